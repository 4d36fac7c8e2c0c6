#include "Notifier.h"

#include <QPointer>

#include <string>
#include <utility>

TNotifier::TNotifier(TSession& session, platform::SystemServices& system, std::function<bool()> inFront,
                     QObject* parent)
    : QObject(parent), session_(session), system_(system), inFront_(std::move(inFront))
{
    connect(&session, &TSession::StateChanged, this, [this](TSession::State state) {
        if (state == TSession::State::Connecting || state == TSession::State::Waiting)
            AskOnce();
        // The person ended it: what the notice said is over.
        if (state == TSession::State::Stopped)
            WithdrawUnreachable();
    });
    connect(&session, &TSession::ServiceReached, this, &TNotifier::WithdrawUnreachable);
    connect(&session, &TSession::SupporterArrived, this, &TNotifier::SupporterArrived);
    connect(&session, &TSession::ServiceUnreachable, this, &TNotifier::ServiceUnreachable);
    connect(&session, &TSession::ServerFailed, this, &TNotifier::ServerFailed);
    // A session the person starts is told anew whether it reaches the
    // service, and whether its server fails.
    connect(&session, &TSession::LogCleared, this, [this] { toldUnreachable_ = toldFailed_ = false; });
    connect(&session, &TSession::SupporterGone, this, &TNotifier::SupporterGone);
    QPointer<TNotifier> self(this);
    system_.OnNoticeAction([self](platform::SystemServices::NoticeAction action) {
        if (!self)
            return;
        if (action == platform::SystemServices::NoticeAction::Stop)
            emit self->StopAsked();
        else
            emit self->OpenAsked();
    });
}

TNotifier::~TNotifier()
{
    system_.OnNoticeAction({});
    // Whatever it said is over with the window.
    Withdraw();
}

void TNotifier::SupporterArrived()
{
    if (!inFront_())
        Notify(tr("Your supporter is connected."), tr("They can see and use this computer."), tr("Stop VNC"));
}

// Once for each session the person starts, not at each try of it.
void TNotifier::ServiceUnreachable()
{
    if (inFront_() || std::exchange(toldUnreachable_, true))
        return;
    Notify(tr("Zarn Help cannot reach the help service."), tr("Check the internet connection."));
    unreachableShown_ = shown_;
}

// A notice that the service cannot be reached is untrue once it is.
void TNotifier::WithdrawUnreachable()
{
    if (std::exchange(unreachableShown_, false))
        Withdraw();
}

// A server that crashed is the program's failure, not the network's: the
// notice says so, and whether it starts again. Once for each session the
// person starts, unless it ends the supporter's visit, which is told each time.
void TNotifier::ServerFailed(bool startsAgain)
{
    const bool visited = session_.ConnectedSince().has_value();
    failedJustNow_ = visited;
    if (inFront_() || (!visited && std::exchange(toldFailed_, true)))
        return;
    const QString title = tr("The VNC server stopped unexpectedly.");
    if (visited)
        Notify(title, tr("They can no longer see or use this computer."));
    else if (startsAgain)
        Notify(title, tr("Zarn Help starts it again by itself."));
    else
        Notify(title, tr("Press Start VNC to try again."));
}

void TNotifier::SupporterGone(SessionEnd how)
{
    // Told already, as the server's failure.
    if (std::exchange(failedJustNow_, false) && !inFront_())
        return;
    // The person ended it themselves, or is looking at the window, which
    // says so: a notice that the supporter is connected would be untrue now.
    if (how == SessionEnd::StoppedByUser || inFront_()) {
        Withdraw();
        return;
    }
    const QString after = tr("They can no longer see or use this computer.");
    if (how == SessionEnd::ViewerLeft)
        Notify(tr("Your supporter has left."), after);
    else
        Notify(tr("The connection to your supporter was lost."), after);
}

// The setting is read first, which shows nothing; only a person who has not
// been asked yet sees the system's question.
void TNotifier::AskOnce()
{
    if (std::exchange(asked_, true))
        return;
    QPointer<TNotifier> self(this);
    system_.CanNotify([self](platform::SystemServices::NoticesAllowed allowed) {
        if (!self)
            return;
        using Allowed = platform::SystemServices::NoticesAllowed;
        if (allowed == Allowed::No)
            self->Refused();
        else if (allowed == Allowed::NotAsked)
            self->system_.AskToNotify([self](platform::SystemServices::NoticeAnswer answer,
                                             const platform::SystemServices::NoticeError& why) {
                if (!self || answer == platform::SystemServices::NoticeAnswer::Allowed)
                    return;
                if (answer == platform::SystemServices::NoticeAnswer::NotAllowed)
                    self->NotAllowed(why);
                else
                    self->Refused();
            });
    });
}

// Nothing else changes: the window and the status item say what they say.
void TNotifier::Refused()
{
    allowed_ = false;
    if (std::exchange(toldOff_, true))
        return;
    // The log is support's, in English.
    session_.Note("Notifications are off for Zarn Help, so it cannot tell you when your supporter connects or "
                  "leaves while this window is not in front.");
}

// No switch the person turned: the system itself refused, and says why
// only here. A missing release signature is one reason among several (a
// policy, a management profile, a first launch before approval), so support
// gets the system's own words rather than a guess.
void TNotifier::NotAllowed(const platform::SystemServices::NoticeError& why)
{
    allowed_ = false;
    if (std::exchange(toldOff_, true))
        return;
    std::string reason;
    if (!why.domain.empty() || why.code != 0 || !why.description.empty()) {
        reason = " (" + (why.domain.empty() ? std::string() : why.domain + " ") + "error " + std::to_string(why.code) +
                 (why.description.empty() ? std::string() : ": " + why.description) + ")";
    }
    session_.Note("macOS does not allow notifications for this copy of Zarn Help" + reason +
                  ", so it cannot tell you when your supporter connects or leaves while this window is not in front.");
}

void TNotifier::Notify(const QString& title, const QString& body, const QString& stopLabel)
{
    if (!allowed_)
        return;
    system_.Notify({title.toStdString(), body.toStdString(), stopLabel.toStdString()});
    shown_ = true;
    // It replaced whatever was shown.
    unreachableShown_ = false;
}

void TNotifier::Withdraw()
{
    if (std::exchange(shown_, false))
        system_.WithdrawNotice();
}
