#include "session/RestartSchedule.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>

void TRestartSchedule::Started()
{
    started_ = now_();
    connected_ = false;
}

TRestartSchedule::Pause TRestartSchedule::UntilClosest() const
{
    if (!started_)
        return Pause(0);
    const Clock::duration ran = now_() - *started_;
    return std::max(Pause(0), kClosestTries - std::chrono::duration_cast<Pause>(ran));
}

std::optional<TRestartSchedule::Pause> TRestartSchedule::After(SessionEnd how, bool autoRestart)
{
    const Clock::duration ran = started_ ? now_() - *started_ : Clock::duration::max();
    // The next try comes no sooner than this after the last one.
    const Pause floor = UntilClosest();
    // However it ended, a session that connected or ran for a minute was one
    // worth the name: the pauses start over.
    if (connected_ || ran >= kLongEnough)
        failures_ = 0;
    switch (how) {
    case SessionEnd::SystemWoke:
    case SessionEnd::NetworkBack:
        failures_ = 0;
        return floor;
    case SessionEnd::ViewerLeft:
        if (!autoRestart)
            return std::nullopt;
        // A viewer that came and went is answered at once. A server that
        // says "disconnected" with no viewer since its start (a repeater
        // that drops it) would say it again at every start: it is a server
        // that ended, tried again after growing pauses.
        if (connected_)
            return floor;
        [[fallthrough]];
    case SessionEnd::ServerEnded: {
        if (!autoRestart)
            return std::nullopt;
        Pause pause = kFirstPause;
        for (int i = 0; i < failures_ && pause < kLongestPause; ++i)
            pause *= 2;
        ++failures_;
        return std::max(floor, std::min(pause, kLongestPause));
    }
    case SessionEnd::StoppedByUser:
    case SessionEnd::RestartOff:
    case SessionEnd::LaunchFailed:
        break;
    }
    return std::nullopt;
}

namespace {

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGHUP:
        return "SIGHUP";
    case SIGINT:
        return "SIGINT";
    case SIGQUIT:
        return "SIGQUIT";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGKILL:
        return "SIGKILL";
    case SIGSEGV:
        return "SIGSEGV";
    case SIGPIPE:
        return "SIGPIPE";
    case SIGTERM:
        return "SIGTERM";
    default:
        return nullptr;
    }
}

} // namespace

std::string DescribeEnd(SessionEnd how, const ServerEnding& ending)
{
    switch (how) {
    case SessionEnd::StoppedByUser:
        return "stopped with Stop VNC";
    case SessionEnd::RestartOff:
        return "Restart automatically was turned off";
    case SessionEnd::ViewerLeft:
        return "the viewer disconnected";
    case SessionEnd::SystemWoke:
        return "the computer woke from sleep, and the link to the repeater does not survive sleep";
    case SessionEnd::NetworkBack:
        return "the network came back while the VNC server had no link to the repeater";
    case SessionEnd::LaunchFailed:
        return "the VNC server could not be started";
    case SessionEnd::ServerEnded:
        break;
    }
    if (!ending.byItself)
        return "the VNC server's output ended, so it was stopped";
    if (WIFEXITED(ending.waitStatus))
        return "the VNC server exited with status " + std::to_string(WEXITSTATUS(ending.waitStatus));
    if (WIFSIGNALED(ending.waitStatus)) {
        const int signal = WTERMSIG(ending.waitStatus);
        const char* name = SignalName(signal);
        return "the VNC server stopped unexpectedly, ended by signal " + std::to_string(signal) +
               (name ? std::string(" (") + name + ")" : std::string());
    }
    return "the VNC server ended";
}

std::string CountdownText(TRestartSchedule::Pause remaining)
{
    const long long seconds = (std::max<long long>(0, remaining.count()) + 999) / 1000;
    return "starting again in " + std::to_string(seconds) + " s";
}
