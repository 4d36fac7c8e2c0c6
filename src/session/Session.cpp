#include "session/Session.h"

#include "OSXVersion.h"
#include "platform/CommandLine.h"
#include "session/ThisBuild.h"

#include <QTimer>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#ifndef REPEATER_ADDRESS
#error "REPEATER_ADDRESS must be set by the build"
#endif

namespace {

const char kLegacyServer[] = "./vnc/OSXvnc-server"; // for 10.0 to 10.6
const char kCurrentServer[] = "./vnc_lion+/OSXvnc-server";

int WholeSeconds(TRestartSchedule::Pause pause)
{
    return int(std::chrono::ceil<std::chrono::seconds>(std::max(pause, TRestartSchedule::Pause(0))).count());
}

} // namespace

TSession::TSession(TServerProcess& server, std::string programDir, platform::SystemServices& system, QTimer& tick)
    : server_(server), programDir_(std::move(programDir)), system_(system),
      retry_(new TPendingTry([this] { OnItsOwn([this] { StartAgain(); }); },
                             [this](int secondsLeft) { emit CountdownChanged(secondsLeft); }, this)),
      pump_(new TOutputPump(server, tick, this)), linkRead_(new QTimer(this))
{
    linkRead_->setObjectName(QStringLiteral("linkRead"));
    linkRead_->setSingleShot(true);
    connect(linkRead_, &QTimer::timeout, this, [this] { ReadLink(); });
}

TSession::~TSession()
{
    // The owner closed the session; should it not have, at least the
    // system's activity is not left held.
    if (activityHeld_) {
        system_.EndActivity();
        system_.OnWake({});
    }
}

std::string TSession::ServerName()
{
    TVersionInfo V;
    const std::string own = OSXVersionInfo2(V, [this] { return system_.OwnVersion(); });
    if (!own.empty())
        Log("The system profile names no System Version; the system's own version is " + own + ".");
    if (V.Major != "10")
        return kCurrentServer;
    // The digits may overflow; strtol then saturates, which still means "new".
    return std::strtol(V.Minor.c_str(), nullptr, 10) >= 7 ? kCurrentServer : kLegacyServer;
}

void TSession::Start(const std::string& id)
{
    if (id.empty() || Trying())
        return;
    id_ = id;
    // A start of the person's own: pauses start over, and so does the log.
    schedule_.Reset();
    restartWhy_.clear();
    emit LogCleared();
    Launch();
}

void TSession::Launch()
{
    // An automatic try keeps what came before it, which is what support
    // asks for, and marks where it begins.
    if (!restartWhy_.empty())
        Log(std::string(kTryMark) + " Starting again: " + std::exchange(restartWhy_, {}) + ". " + kTryMark);
    const std::string name = ServerName();
    Log(name);
    const std::string server = programDir_ + name;
    // The server's path goes on its command line in double quotes; a double
    // quote in the folder's path would end them early and the server would
    // get a wrong path or arguments.
    if (!platform::QuotedWordSurvives(server)) {
        std::string folder = programDir_;
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        // In English, as every error of the launcher; the dialog says it in
        // the person's language.
        throw std::runtime_error("Zarn Help cannot start the VNC server from the folder \"" + folder +
                                 "\" because that folder's path contains a double quote (\"). Move Zarn Help to a "
                                 "folder whose path has no double quote, such as Applications, and open it again.");
    }
    if (!CheckPermissions())
        return;
    const std::string desktop = "ID:" + id_;
    Log(std::string("Repeater ") + REPEATER_ADDRESS + ", port 2011, desktop " + desktop + ".");
    const std::string cmd = "\"" + server + "\"" + " -repeater -connectHost " + REPEATER_ADDRESS +
                            " -rfbnoauth -connectPort 2011 -maxDepth 8 -disableScreenSaver -desktop " + desktop;
    server_.Start(cmd);
    schedule_.Started();
    linkKnown_ = linked_ = reached_ = toldUnreachable_ = false;
    trouble_ = Trouble::None;
    unlinkedSince_ = Clock::now();
    KeepPaceWhileActive();
    Log("Waiting for VNC client to connect.");
    // For support: which program, on which system.
    Log(ThisBuild() + " on " + SystemVersionText([this] { return system_.OwnVersion(); }) + ".");
    // Whether this system tells the link at all decides the first status:
    // "connecting" where it does, until the link is up; "waiting" where it
    // does not, since nothing better is known.
    ReadLink(true);
}

bool TSession::Trying() const
{
    return server_.Active() || retry_->Pending();
}

void TSession::Stop()
{
    if (!Trying())
        return;
    const bool ran = server_.Active();
    retry_->Cancel();
    // Its unterminated last line may still tell that the viewer left.
    server_.Stop();
    const SessionEnd how = std::exchange(ending_, SessionEnd::StoppedByUser);
    const ServerEnding ending{server_.EndedByItself(), server_.EndStatus()};
    const std::string why = DescribeEnd(how, ending);
    // A server ended by a signal that the session did not send crashed (or
    // something killed it): that is the server's failure, whatever its link.
    // One that exited by itself without ever having reached the repeater
    // was refused or timed out there, as far as this program can know.
    const bool ended = ran && how == SessionEnd::ServerEnded;
    const bool crashed = ended && ending.byItself && WIFSIGNALED(ending.waitStatus);
    const bool unreached = ended && !crashed && linkKnown_ && !reached_;
    trouble_ = crashed ? Trouble::ServerFailed : unreached ? Trouble::Unreachable : Trouble::None;
    const std::optional<TRestartSchedule::Pause> pause = closing_ ? std::nullopt : schedule_.After(how, autoRestart_);
    if (ran) {
        Log("Session ended: " + why + ".");
        emit Ended(how);
        if (crashed)
            emit ServerFailed(pause.has_value());
        if (connectedSince_) {
            connectedSince_.reset();
            emit SupporterGone(how);
        }
    }
    // A server that ended by itself without ever reaching the repeater says
    // why the supporter could not come, where the person looks.
    if (unreached && !toldUnreachable_)
        LogUnreachable();
    if (pause) {
        TryAgainIn(*pause, why);
        return;
    }
    if (!ran)
        Log("Not starting again: " + why + ".");
    StopTrying(crashed ? State::Failed : unreached ? State::NotReached : State::Stopped);
}

void TSession::Poll()
{
    pump_->Poll();
}

void TSession::ReadLink(bool launched)
{
    if (!server_.Active())
        return;
    linkReadAt_ = Clock::now();
    const platform::LinkState link = system_.ServerLink(server_.Pid(), REPEATER_ADDRESS, 2011);
    if (link != platform::LinkState::Unknown) {
        linkKnown_ = true;
        const std::string where = std::string(" the help service at ") + REPEATER_ADDRESS + ", port 2011.";
        if (link == platform::LinkState::Linked) {
            if (!std::exchange(linked_, true)) {
                reached_ = true;
                Log("Reached" + where);
                emit ServiceReached();
            }
        } else if (std::exchange(linked_, false)) {
            unlinkedSince_ = linkReadAt_;
            Log("Lost the link to" + where);
        }
    }
    ShowLink(launched);
    PaceLinkReads();
}

// Once the viewer is there, the link is the server's business; without a
// server there is none.
void TSession::PaceLinkReads()
{
    if (server_.Active() && state_ != State::Connected)
        linkRead_->start(linked_ ? kLinkReadWhileLinked : kLinkReadWhileUnlinked);
    else
        linkRead_->stop();
}

// A server that runs without its viewer: "waiting for client" while it holds
// its link to the repeater (or where the system does not tell), "connecting"
// while it has none, and after a while without one, that it cannot reach it.
// A link that only goes silent stays a link: nothing here can see that.
// launched: a new server has just started, and the state is told whatever it
// was before.
void TSession::ShowLink(bool launched)
{
    if (!server_.Active() || (state_ == State::Connected && !launched))
        return;
    State now = State::Waiting;
    if (linkKnown_ && !linked_)
        now = linkReadAt_ - unlinkedSince_ >= kReachWithin ? State::Unreachable : State::Connecting;
    if (now == State::Unreachable && !toldUnreachable_)
        LogUnreachable();
    if (launched || now != state_)
        SetState(now);
}

void TSession::LogUnreachable()
{
    toldUnreachable_ = true;
    Log(std::string("Cannot reach the help service at ") + REPEATER_ADDRESS +
        ", port 2011: check the internet connection; a firewall may block port 2011.");
    emit ServiceUnreachable();
}

void TSession::NetworkBack()
{
    if (retry_->Pending()) {
        Log("The network is back: starting again now.");
        retry_->Start(schedule_.UntilClosest());
    } else if (server_.Active() && state_ != State::Connected && !linked_) {
        ending_ = SessionEnd::NetworkBack;
        Stop();
    }
}

void TSession::SetAutoRestart(bool on)
{
    autoRestart_ = on;
    if (!on && retry_->Pending()) {
        ending_ = SessionEnd::RestartOff;
        Stop();
    }
}

void TSession::Close()
{
    closing_ = true;
    retry_->Cancel();
    server_.Stop();
    KeepPaceWhileActive();
}

// The new session begins from the event loop, once the old one has
// finished, so that nothing of the old one reaches the new session's log,
// and a launch that fails shows its error once.
void TSession::TryAgainIn(TRestartSchedule::Pause pause, const std::string& why)
{
    restartWhy_ = why;
    retry_->Start(pause);
    KeepPaceWhileActive();
    if (pause.count() > 0) {
        const std::string countdown = CountdownText(pause);
        // The status's words, as a sentence, and when on the clock.
        Log("S" + countdown.substr(1) + ", at " + retry_->WallClockTime() + ".");
        SetState(State::StartingAgain, WholeSeconds(pause));
    }
}

void TSession::StartAgain()
{
    Launch();
    // Not started after all (a permission the person went to turn on).
    if (!server_.Active())
        StopTrying();
}

template <class Act>
void TSession::OnItsOwn(Act act)
{
    try {
        act();
    } catch (...) {
        // Nobody pressed anything: the owner says what went wrong.
        StopTrying();
        emit Failed(std::current_exception());
    }
}

void TSession::StopTrying(State end)
{
    retry_->Cancel();
    KeepPaceWhileActive();
    SetState(end);
}

// Whatever the session was doing, its link to the repeater is gone.
void TSession::RestartOnWake()
{
    if (!Trying())
        return;
    ending_ = SessionEnd::SystemWoke;
    Stop();
}

// Held from a server's start until it has stopped, however the session
// ends, and while the next try is pending, so that it comes on time: the
// system does not let the program nap, and the server's output is read as it
// comes. Over the same span the session listens for the system waking from
// sleep.
void TSession::KeepPaceWhileActive()
{
    pump_->Follow();
    if (!server_.Active())
        linkRead_->stop();
    const bool active = Trying();
    if (active == activityHeld_)
        return;
    activityHeld_ = active;
    if (active) {
        system_.BeginActivity();
        system_.OnWake([this] { OnItsOwn([this] { RestartOnWake(); }); });
    } else {
        system_.EndActivity();
        system_.OnWake({});
    }
}

void TSession::SetState(State state, int secondsLeft)
{
    state_ = state;
    emit StateChanged(state, secondsLeft);
}

void TSession::ServerEvent(TServerProcess* sender, int32_t Event, const std::string& msg)
{
    Log(msg, Event != seLine || !sender || !sender->LineGoesOn());
    if (Event == seLine) {
        const TServerWords::Said said = words_.Hear(msg, sender && sender->LineContinues());
        if (said == TServerWords::Said::Disconnected) {
            // The last words of a server being stopped (its unterminated
            // line) tell why a server that ended did; a stop the person
            // asked for stays theirs.
            if (server_.Active()) {
                ending_ = SessionEnd::ViewerLeft;
                Stop();
            } else if (ending_ == SessionEnd::ServerEnded) {
                ending_ = SessionEnd::ViewerLeft;
            }
        } else if (said == TServerWords::Said::Connected && server_.Active()) {
            // Only a server that runs has a viewer: the last words of one
            // being stopped are history.
            schedule_.Connected();
            reached_ = true;
            const bool arrived = !connectedSince_;
            if (arrived)
                connectedSince_ = std::chrono::steady_clock::now();
            SetState(State::Connected);
            PaceLinkReads();
            if (arrived)
                emit SupporterArrived();
        }
    } else if (Event == sePipeClosed) {
        ending_ = SessionEnd::ServerEnded;
        Stop();
    }
}

// Without Screen Recording the supporter sees the desktop without a single
// window while the status says "connected"; without Accessibility they can
// watch but not click or type. Both are the program's to ask for, since the
// server is its child. Returns whether the session goes ahead.
bool TSession::CheckPermissions()
{
    const platform::Permissions granted = system_.Granted();
    if (granted.All())
        return true;
    Log(WhyPermissionsAreNeeded(granted, system_.WhereToAllow(), Audience::Log).join(QLatin1Char(' ')).toStdString());
    // Once the person has chosen to start without it, a later session (an
    // automatic restart, say) does not wait on the same question again.
    if (granted == startedWithout_ || !AskAboutPermissions)
        return true;
    system_.RequestMissing(granted);
    using Permission = platform::SystemServices::Permission;
    switch (AskAboutPermissions(granted)) {
    case PermissionAnswer::StartAnyway:
        startedWithout_ = granted;
        return true;
    case PermissionAnswer::Quit:
        // No server has been started; the owner goes away.
        return false;
    case PermissionAnswer::OpenScreenRecordingSettings:
        system_.OpenSettings(Permission::ScreenRecording);
        break;
    case PermissionAnswer::OpenAccessibilitySettings:
        system_.OpenSettings(Permission::Accessibility);
        break;
    }
    // The session waits until the person has turned the permission on and
    // presses Start VNC again (for Screen Recording, in a reopened Zarn Help).
    Log("Not started: press Start VNC once Zarn Help is allowed.");
    return false;
}
