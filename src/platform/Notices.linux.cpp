// Linux: the desktop's notification service, org.freedesktop.Notifications
// on the session bus. The service may start only when first called (D-Bus
// activation), so nothing is asked of it before the first notice, and the
// bus itself is not joined before then either: a person who never gets a
// notice has the program wait on no bus for it. Calls go
// out one at a time, each once the last has been answered, so that a notice
// replaces the one before it by the number the service gave that one.
#include "platform/Notices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace platform {

namespace {

const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
const char kInterface[] = "org.freedesktop.Notifications";
// The stop action's key, as the service hands it back.
const char kStopKey[] = "stop";

// What a click on a notice's action does; told before any notice is shown.
std::function<void(SystemServices::NoticeAction)>& Acted()
{
    static std::function<void(SystemServices::NoticeAction)> acted;
    return acted;
}

class DesktopNotices : public QObject {
    Q_OBJECT

public:
    DesktopNotices()
    {
        // Only the name's owner is listened to: anyone on the bus may send
        // a signal of that name.
        bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                     SLOT(ActionInvoked(uint, QString)));
        bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                     SLOT(NotificationClosed(uint, uint)));
    }

    void Show(const SystemServices::Notice& notice)
    {
        next_ = notice;
        withdraw_ = false;
        Pump();
    }

    // Waits, briefly: the program may be about to end, and the notice must
    // not stay behind and say that a supporter is connected. A notice still
    // on its way is waited for within the same time, so that it can be
    // closed by the number the service gives it.
    void Withdraw()
    {
        next_.reset();
        withdraw_ = true;
        const QDeadlineTimer deadline(kWithdrawWait);
        if (pending_ && pendingIsNotice_) {
            // The answer is received apart from this thread's event loop,
            // which may not turn again.
            while (!pending_->isFinished() && !deadline.hasExpired())
                QThread::msleep(5);
            if (pending_->isFinished()) {
                const QDBusMessage reply = pending_->reply();
                // With it goes its queued signal: the answer is taken here.
                delete std::exchange(pending_, nullptr);
                std::exchange(answered_, nullptr)(reply);
            }
        }
        Pump(deadline);
    }

public slots:
    void ActionInvoked(uint id, const QString& key)
    {
        if (id == 0 || id != shown_ || !Acted())
            return;
        const auto call = Acted(); // the call may replace it
        if (key == QLatin1String(kStopKey))
            call(SystemServices::NoticeAction::Stop);
        else if (key == QLatin1String("default"))
            call(SystemServices::NoticeAction::Open);
    }

    void NotificationClosed(uint id, uint)
    {
        if (id == shown_)
            shown_ = 0;
    }

private:
    QDBusMessage Call(const char* method) const
    {
        return QDBusMessage::createMethodCall(kService, kPath, kInterface, QLatin1String(method));
    }

    // Sends what is due next, unless a call is still unanswered. A withdraw
    // waits for its answer until `deadline`.
    void Pump(QDeadlineTimer deadline = QDeadlineTimer(kWithdrawWait))
    {
        if (pending_ || !bus_.isConnected())
            return;
        if (next_ && !capabilities_) {
            Send(Call("GetCapabilities"), !kNotice, [this](const QDBusMessage& reply) {
                capabilities_ = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                                    ? reply.arguments().first().toStringList()
                                    : QStringList();
            });
        } else if (next_) {
            const SystemServices::Notice notice = *std::exchange(next_, std::nullopt);
            QString body = QString::fromStdString(notice.body);
            if (capabilities_->contains(QLatin1String("body-markup")))
                body = body.toHtmlEscaped();
            QStringList actions;
            if (!notice.stopLabel.empty() && capabilities_->contains(QLatin1String("actions")))
                actions << QLatin1String(kStopKey) << QString::fromStdString(notice.stopLabel);
            QDBusMessage call = Call("Notify");
            call << QCoreApplication::applicationName() << shown_ << QString() << QString::fromStdString(notice.title)
                 << body << actions << QVariantMap() << -1;
            Send(call, kNotice, [this](const QDBusMessage& reply) {
                shown_ = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                             ? reply.arguments().first().toUInt()
                             : 0;
            });
        } else if (withdraw_) {
            withdraw_ = false;
            if (shown_ == 0)
                return;
            QDBusMessage call = Call("CloseNotification");
            call << std::exchange(shown_, 0u);
            // Waited for (see Withdraw), even when the wait is used up: a
            // call only sent might never leave a program that ends.
            bus_.call(call, QDBus::Block, std::max(1, int(deadline.remainingTime())));
        }
    }

    static constexpr bool kNotice = true;
    void Send(const QDBusMessage& call, bool notice, std::function<void(const QDBusMessage&)> answered)
    {
        pending_ = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
        pendingIsNotice_ = notice;
        answered_ = std::move(answered);
        connect(pending_, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* self) {
            self->deleteLater();
            if (self != pending_)
                return;
            pending_ = nullptr;
            std::exchange(answered_, nullptr)(self->reply());
            Pump();
        });
    }

    // How long a withdraw waits for the service, a notice on its way included.
    static constexpr int kWithdrawWait = 1000;

    QDBusConnection bus_ = QDBusConnection::sessionBus();
    // What the service can do, once it has said so.
    std::optional<QStringList> capabilities_;
    // The number of the notice shown last; 0 for none.
    uint shown_ = 0;
    // The call still unanswered, whether it is a notice, and what its
    // answer is for.
    QDBusPendingCallWatcher* pending_ = nullptr;
    bool pendingIsNotice_ = false;
    std::function<void(const QDBusMessage&)> answered_;
    std::optional<SystemServices::Notice> next_;
    bool withdraw_ = false;
};

// Made at the first notice, and lives as long as the program.
DesktopNotices* notices = nullptr;

DesktopNotices& Notices()
{
    if (!notices)
        notices = new DesktopNotices;
    return *notices;
}

} // namespace

void ShowDesktopNotice(const SystemServices::Notice& notice)
{
    Notices().Show(notice);
}

// Before the first notice there is none to withdraw.
void WithdrawDesktopNotice()
{
    if (notices)
        notices->Withdraw();
}

void OnDesktopNoticeAction(std::function<void(SystemServices::NoticeAction)> acted)
{
    Acted() = std::move(acted);
}

} // namespace platform

#include "Notices.linux.moc"
