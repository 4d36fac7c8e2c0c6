#pragma once

#include "platform/SystemServices.h"
#include "session/Session.h"

#include <QObject>

#include <functional>
#include <string>

// Tells the person, in the system's notices, when their supporter connects,
// when a session the supporter had reached ends, when the help service
// cannot be reached and when the VNC server fails, while the window is not in
// front: covered by the very programs the supporter opens, or minimized, it
// would not show them. A notice replaces the one before, so they do not
// pile up, and carries no ID, since it may show on a locked screen. The
// system asks the person whether the program may notify at the first Start,
// when the reason is plain, not at launch.
class TNotifier : public QObject {
    Q_OBJECT

public:
    // inFront: whether the window is in front of the person now.
    TNotifier(TSession& session, platform::SystemServices& system, std::function<bool()> inFront,
              QObject* parent = nullptr);
    ~TNotifier() override;

signals:
    // The person chose the notice's "Stop VNC".
    void StopAsked();
    // The person clicked the notice to see the program.
    void OpenAsked();

private:
    void SupporterArrived();
    void ServiceUnreachable();
    void ServerFailed(bool startsAgain);
    void WithdrawUnreachable();
    void SupporterGone(SessionEnd how);
    void AskOnce();
    void Refused();
    void NotAllowed(const platform::SystemServices::NoticeError& why);
    void Notify(const QString& title, const QString& body, const QString& stopLabel = {});
    void Withdraw();

    TSession& session_;
    platform::SystemServices& system_;
    const std::function<bool()> inFront_;
    bool asked_ = false;
    // Not known to be refused.
    bool allowed_ = true;
    bool toldOff_ = false;
    bool toldUnreachable_ = false;
    bool toldFailed_ = false;
    // The server that just crashed had the supporter's viewer: its notice
    // told that they are gone.
    bool failedJustNow_ = false;
    bool unreachableShown_ = false;
    bool shown_ = false;
};
