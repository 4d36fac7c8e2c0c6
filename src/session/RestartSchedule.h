#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// How a remote-help session came to an end.
enum class SessionEnd {
    StoppedByUser, // Stop VNC, or the window closed
    RestartOff,    // "Restart automatically" unticked while a try was pending
    ViewerLeft,    // the server said "disconnected"
    ServerEnded,   // the server ended by itself, or its standard error did
    SystemWoke,    // the system woke from sleep; the link to the repeater is gone
    NetworkBack,   // the network came back while the server had no link to the repeater
    LaunchFailed,  // the server could not be started; an error dialog says why
};

// When a session that ended starts again by itself. A viewer that left is
// answered at once; a server that ends (the repeater is away, say), or says
// its viewer disconnected when none had connected since its start, is tried
// again after a pause that doubles from 2 s up to 30 s, and starts over once
// a session has reached "connected" or run for a minute, so a repeater that
// is away for hours is tried twice a minute and the program stays idle in
// between. Tries are never closer than a second apart, and that holds for a
// wake too: a system can report wakes in quick succession (a wake reported
// twice, brief wakes one after another), and each would otherwise tear down
// the server that the wake before had just started. A person back at the
// computer does not notice the second.
class TRestartSchedule {
public:
    using Clock = std::chrono::steady_clock;
    using Pause = std::chrono::milliseconds;

    static constexpr Pause kFirstPause{2000};
    static constexpr Pause kLongestPause{30000};
    static constexpr Pause kClosestTries{1000};
    static constexpr std::chrono::seconds kLongEnough{60};

    explicit TRestartSchedule(std::function<Clock::time_point()> now = Clock::now) : now_(std::move(now)) {}

    // The person started a session: pauses start over.
    void Reset() { failures_ = 0; }
    // A server was started, and a viewer reached it.
    void Started();
    void Connected()
    {
        connected_ = true;
        failures_ = 0;
    }

    // How long the next try must still wait to come a second after the last.
    Pause UntilClosest() const;

    // After a session ended `how`: how long to wait before the next try, or
    // nothing when no try follows. A wake starts the session again whether
    // or not the person asked for automatic restarts: the session they
    // started is still theirs, only its link is gone.
    std::optional<Pause> After(SessionEnd how, bool autoRestart);

private:
    std::function<Clock::time_point()> now_;
    std::optional<Clock::time_point> started_;
    bool connected_ = false;
    int failures_ = 0; // servers that ended in a row without a session worth the name
};

// How a server's child ended, as the supervisor saw it.
struct ServerEnding {
    bool byItself = false; // it had ended before it was told to
    int waitStatus = 0;
};

// For the log: what ended the session, as a phrase ("the viewer
// disconnected", "the VNC server exited with status 1").
std::string DescribeEnd(SessionEnd how, const ServerEnding& ending);

// The status while a try is pending: "starting again in 8 s", the seconds
// rounded up.
std::string CountdownText(TRestartSchedule::Pause remaining);
