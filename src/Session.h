#pragma once

#include "PendingTry.h"
#include "PermissionQuestion.h"
#include "RestartSchedule.h"
#include "UServerProcess.h"
#include "platform/SystemServices.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One person's offer of their desktop, from "Start VNC" until it is stopped:
// the server it runs, what the server's lines mean, why a session ends and
// whether and when the next one starts by itself. It tells what happens
// through its signals and knows nothing of how that is shown.
//
// The owner hands the server's events to ServerEvent, and, as long as the
// session may start a server, keeps the supervisor alive and calls Close
// before it goes.
class TSession : public QObject {
    Q_OBJECT

public:
    enum class State {
        Idle,          // nothing has been started yet
        Waiting,       // the server runs and waits at the repeater for the viewer
        Connected,     // the server reported that the viewer connected
        StartingAgain, // no server runs; the next one starts after a pause
        Stopped,       // no server runs and none will start by itself
    };

    // What the person answered when a permission the session needs is missing.
    using PermissionAnswer = ::PermissionAnswer;

    // programDir is where the server builds lie, ending in "/".
    TSession(TServerProcess& server, std::string programDir, platform::SystemServices& system);
    ~TSession() override;

    // The server build for this system, relative to the program's directory.
    std::string ServerName();
    // Stands on both sides of the line that begins an automatic try in the log.
    static constexpr const char* kTryMark = "----";

    // Starts a session that offers the desktop as `id`. Errors propagate:
    // a version that cannot be read, a folder the command line cannot carry,
    // a server that cannot be launched.
    void Start(const std::string& id);
    // Ends the session, and any try pending, as the person asked.
    void Stop();
    // Whether a session that ends by itself is tried again. Turned off while
    // a try is pending, it ends the session.
    void SetAutoRestart(bool on);
    // The window is going away: the server stops and nothing starts again.
    void Close();

    // A server runs, or the next one is due to start.
    bool Trying() const;
    State Now() const { return state_; }
    // Since when the supporter's viewer has been connected, on the steady
    // clock; empty while none is.
    std::optional<std::chrono::steady_clock::time_point> ConnectedSince() const { return connectedSince_; }

    // Each event of the supervisor, as it comes.
    void ServerEvent(TServerProcess* sender, int32_t Event, const std::string& msg);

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
    // The supporter's viewer had connected to the server that has just
    // ended, `how`: told after Ended, before the state changes.
    void SupporterGone(SessionEnd how);
    // A server was started or stopped: its output comes from elsewhere now.
    void ServerChanged();

private:
    void Launch();
    bool CheckPermissions();
    void TryAgainIn(RestartSchedule::Pause pause, const std::string& why);
    void StartAgain();
    void StopTrying();
    void RestartOnWake();
    void KeepPaceWhileActive();
    void SetState(State state, int secondsLeft = 0);
    void Log(const std::string& line, bool endsLine = true) { emit Logged(line, endsLine); }
    bool LineSays(const std::string& msg, bool continues, const char* word) const;

    TServerProcess& server_;
    const std::string programDir_;
    platform::SystemServices& system_;
    // The ID offered; it cannot change while the session runs, so an
    // automatic restart offers the same.
    std::string id_;
    std::optional<std::chrono::steady_clock::time_point> connectedSince_;
    bool autoRestart_ = false;
    State state_ = State::Idle;
    // What was granted when the person last chose to start without what
    // was missing, so that an automatic restart does not ask again.
    platform::Permissions startedWithout_;
    bool activityHeld_ = false;
    // Set once the owner is going away: no restart may outlive it.
    bool closing_ = false;
    // Why the session under way is ending, told before it is stopped.
    SessionEnd ending_ = SessionEnd::StoppedByUser;
    RestartSchedule schedule_;
    // The next try while one is pending, and why the session starts again
    // (the first line of its log).
    TPendingTry* retry_;
    std::string restartWhy_;
    // The end of the server's last line, as long as the longest word looked
    // for less one, for words that a line's cut splits.
    static constexpr size_t kLineEndKept = sizeof "Client Connected" - 2;
    std::string lineEnd_;
};
