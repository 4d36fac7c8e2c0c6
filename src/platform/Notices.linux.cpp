// Linux: the desktop's notification service, org.freedesktop.Notifications
// on the session bus. The service may start only when first called (D-Bus
// activation), so nothing is asked of it before the first notice. Calls go
// out one at a time, each once the last has been answered, so that a notice
// replaces the one before it by the number the service gave that one.
#include "platform/Notices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace platform {

namespace {

const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
const char kInterface[] = "org.freedesktop.Notifications";
// The stop action's key, as the service hands it back.
const char kStopKey[] = "stop";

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

    void Withdraw()
    {
        next_.reset();
        withdraw_ = true;
        Pump();
    }

    std::function<void(SystemServices::NoticeAction)> acted;

public slots:
    void ActionInvoked(uint id, const QString& key)
    {
        if (id == 0 || id != shown_ || !acted)
            return;
        const auto call = acted; // the call may replace `acted`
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

    // Sends what is due next, unless a call is still unanswered.
    void Pump()
    {
        if (busy_ || !bus_.isConnected())
            return;
        if (next_ && !capabilities_) {
            Send(Call("GetCapabilities"), [this](const QDBusMessage& reply) {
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
            Send(call, [this](const QDBusMessage& reply) {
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
            // Waited for, briefly: the program may be about to end, and the
            // notice must not stay behind and say that a supporter is connected.
            bus_.call(call, QDBus::Block, 1000);
        }
    }

    void Send(const QDBusMessage& call, std::function<void(const QDBusMessage&)> answered)
    {
        busy_ = true;
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, answered = std::move(answered)](QDBusPendingCallWatcher* self) {
                    self->deleteLater();
                    answered(self->reply());
                    busy_ = false;
                    Pump();
                });
    }

    QDBusConnection bus_ = QDBusConnection::sessionBus();
    // What the service can do, once it has said so.
    std::optional<QStringList> capabilities_;
    // The number of the notice shown last; 0 for none.
    uint shown_ = 0;
    bool busy_ = false;
    std::optional<SystemServices::Notice> next_;
    bool withdraw_ = false;
};

DesktopNotices& Notices()
{
    // Lives as long as the program.
    static DesktopNotices* notices = new DesktopNotices;
    return *notices;
}

} // namespace

void ShowDesktopNotice(const SystemServices::Notice& notice)
{
    Notices().Show(notice);
}

void WithdrawDesktopNotice()
{
    Notices().Withdraw();
}

void OnDesktopNoticeAction(std::function<void(SystemServices::NoticeAction)> acted)
{
    Notices().acted = std::move(acted);
}

} // namespace platform

#include "Notices.linux.moc"
