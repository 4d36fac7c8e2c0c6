#pragma once

#include "UServerProcess.h"
#include "platform/SystemServices.h"
#include "session/OutputPump.h"
#include "session/PendingTry.h"
#include "session/PermissionNeeds.h"
#include "session/RestartSchedule.h"
#include "session/ServerWords.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

class QTimer;

// One person's offer of their desktop, from "Start VNC" until it is stopped:
// the server it runs, what the server's lines mean, why a session ends and
// whether and when the next one starts by itself. It tells what happens
// through its signals and knows nothing of how that is shown. Every call is
// safe in any state: what there is nothing to do for does nothing.
//
// The owner hands the server's events to ServerEvent and each tick of its
// poll timer to Poll (the session runs that timer only while the server's
// output needs it), and, as long as the session may start a server, keeps
// the supervisor alive and calls Close before it goes.
class TSession : public QObject {
    Q_OBJECT

public:
    enum class State {
        Idle,          // nothing has been started yet
        Connecting,    // the server runs and has no link to the repeater yet, or lost it
        Waiting,       // the server runs and waits at the repeater for the viewer (where
                       // the system does not tell the link: the server runs)
        Connected,     // the server reported that the viewer connected
        StartingAgain, // no server runs; the next one starts after a pause
        Stopped,       // no server runs and none will start by itself
        Unreachable,   // the server runs but has not reached the repeater for a while
        NotReached,    // as Stopped, but the server ended without ever reaching the repeater
        Failed,        // as Stopped, but the server was ended by a signal: it crashed
    };
    // What went wrong with the last server, which the status tells while the
    // next try is pending: none, it never reached the repeater, or it crashed.
    enum class Trouble { None, Unreachable, ServerFailed };
    // How long a server may go without a link to the repeater before the
    // session says it cannot reach it.
    static constexpr std::chrono::seconds kReachWithin{8};
    // How often the link is read while a server waits for its viewer, each
    // read on a timer of its own: often while it has none, so that the status
    // changes as soon as it has; rarely once it has, so that a server that
    // waits long for its viewer seldom wakes the program, yet often enough
    // that a link that closes is told within two seconds. A read costs a
    // millisecond or two (docs/performance.md).
    static constexpr std::chrono::milliseconds kLinkReadWhileUnlinked{250};
    static constexpr std::chrono::milliseconds kLinkReadWhileLinked{1500};

    // What the person answered when a permission the session needs is missing.
    using PermissionAnswer = ::PermissionAnswer;

    // programDir is where the server builds lie, ending in "/". `tick` is the
    // owner's poll timer, which the session starts and stops.
    TSession(TServerProcess& server, std::string programDir, platform::SystemServices& system, QTimer& tick);
    ~TSession() override;

    // The server build for this system, relative to the program's directory.
    std::string ServerName();
    // Stands on both sides of the line that begins an automatic try in the log.
    static constexpr const char* kTryMark = "----";

    // Starts a session that offers the desktop as `id`, unless one is under
    // way or there is no ID. Errors propagate: a version that cannot be
    // read, a folder the command line cannot carry, a server that cannot be
    // launched.
    void Start(const std::string& id);
    // Ends the session, and any try pending, as the person asked.
    void Stop();
    // Reads what the server wrote since; each tick of the poll timer.
    void Poll();
    // The network came back: a pending try starts now (a second after the
    // last at the soonest), and a server without a link starts again.
    void NetworkBack();
    // Whether a session that ends by itself is tried again. Turned off while
    // a try is pending, it ends the session.
    void SetAutoRestart(bool on);
    // The window is going away: the server stops and nothing starts again.
    void Close();

    // A server runs, or the next one is due to start.
    bool Trying() const;
    State CurrentState() const { return state_; }
    // Why the pending try follows, or why the session ended as it did.
    Trouble CurrentTrouble() const { return trouble_; }
    // Since when the supporter's viewer has been connected, on the steady
    // clock; empty while none is.
    std::optional<std::chrono::steady_clock::time_point> ConnectedSince() const { return connectedSince_; }

    // Each event of the supervisor, as it comes.
    void ServerEvent(TServerProcess* sender, int32_t Event, const std::string& msg);
    // A line of another part of the program for the session's log.
    void Note(const std::string& line) { Log(line); }
    // Whoever shows the server's output may take a turn before each read.
    void ShowOutputFirst(std::function<bool()> show) { pump_->ShowFirst = std::move(show); }

    // Asks the person what to do when permissions that `granted` lacks are
    // missing; without it, the session starts anyway.
    std::function<PermissionAnswer(const platform::Permissions& granted)> AskAboutPermissions;

signals:
    // The session moved to `state`; while StartingAgain, secondsLeft is the
    // pause in whole seconds, rounded up.
    void StateChanged(TSession::State state, int secondsLeft);
    // While starting again, the whole seconds left went down to secondsLeft.
    void CountdownChanged(int secondsLeft);
    // The log begins anew, with a session the person started.
    void LogCleared();
    // A line for the log: the server's own or the session's. endsLine is
    // false for a piece of a server's line that goes on in the next.
    void Logged(const std::string& line, bool endsLine);
    // A server that ran has ended, `how`.
    void Ended(SessionEnd how);
    // The supporter's viewer connected: told once per server, after the
    // state changed to Connected.
    void SupporterArrived();
    // The supporter's viewer had connected to the server that has just
    // ended, `how`: told after Ended, before the state changes.
    void SupporterGone(SessionEnd how);
    // The server could not reach the repeater: told once the session says
    // so, or when a server ends without having reached it.
    void ServiceUnreachable();
    // The server reached the repeater: its link came up, or its viewer came.
    void ServiceReached();
    // The server was ended by a signal it did not get from the session: it
    // crashed. Told after Ended, before SupporterGone; startsAgain: the
    // session tries again by itself.
    void ServerFailed(bool startsAgain);
    // A try that the session began by itself (after a pause, at a wake)
    // failed; it tries no more.
    void Failed(std::exception_ptr error);

private:
    void Launch();
    bool CheckPermissions();
    void TryAgainIn(TRestartSchedule::Pause pause, const std::string& why);
    void StartAgain();
    void StopTrying(State end = State::Stopped);
    void RestartOnWake();
    // launched: a server has just started.
    void ReadLink(bool launched = false);
    void PaceLinkReads();
    void ShowLink(bool launched = false);
    void LogUnreachable();
    void KeepPaceWhileActive();
    void SetState(State state, int secondsLeft = 0);
    void Log(const std::string& line, bool endsLine = true) { emit Logged(line, endsLine); }
    // Runs what the session began by itself; a failure ends the session.
    template <class Act>
    void OnItsOwn(Act act);

    TServerProcess& server_;
    const std::string programDir_;
    platform::SystemServices& system_;
    // The ID offered; it cannot change while the session runs, so an
    // automatic restart offers the same.
    std::string id_;
    std::optional<std::chrono::steady_clock::time_point> connectedSince_;
    bool autoRestart_ = false;
    State state_ = State::Idle;
    Trouble trouble_ = Trouble::None;
    // What was granted when the person last chose to start without what
    // was missing, so that an automatic restart does not ask again.
    platform::Permissions startedWithout_;
    bool activityHeld_ = false;
    // Set once the owner is going away: no restart may outlive it.
    bool closing_ = false;
    // Why the session under way is ending, told before it is stopped.
    SessionEnd ending_ = SessionEnd::StoppedByUser;
    TRestartSchedule schedule_;
    // The next try while one is pending, and why the session starts again
    // (the first line of its log).
    TPendingTry* retry_;
    std::string restartWhy_;
    TOutputPump* pump_;
    TServerWords words_;
    // The running server's link to the repeater, as its sockets tell: whether
    // the system tells at all, whether it holds one now, whether it ever
    // did (or its viewer came, which is proof enough), and since when it has
    // held none.
    using Clock = std::chrono::steady_clock;
    bool linkKnown_ = false;
    bool linked_ = false;
    bool reached_ = false;
    bool toldUnreachable_ = false;
    Clock::time_point unlinkedSince_;
    Clock::time_point linkReadAt_;
    // The next read of the link, while the server runs without its viewer.
    QTimer* linkRead_;
};
