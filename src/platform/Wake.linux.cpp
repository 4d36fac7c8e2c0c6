// Linux: logind tells of sleep on the system bus, PrepareForSleep(true)
// before and PrepareForSleep(false) after. Without logind or a system bus
// nothing is told, and a session that slept ends as any other whose link
// broke.
#include "platform/Wake.h"

#include <QDBusConnection>
#include <QObject>

namespace platform {

namespace {

class LogindWake : public QObject {
    Q_OBJECT

public:
    std::function<void()> woken;

public slots:
    void PrepareForSleep(bool sleeping)
    {
        if (sleeping || !woken)
            return;
        // A copy: the call may replace `woken`.
        const std::function<void()> call = woken;
        call();
    }
};

} // namespace

void WatchWake(std::function<void()> woken)
{
    // Lives as long as the program. Only the name's owner is listened to:
    // anyone on the bus may send a signal of that name.
    static LogindWake* watch = [] {
        auto* w = new LogindWake;
        QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
                                             QStringLiteral("/org/freedesktop/login1"),
                                             QStringLiteral("org.freedesktop.login1.Manager"),
                                             QStringLiteral("PrepareForSleep"), w, SLOT(PrepareForSleep(bool)));
        return w;
    }();
    watch->woken = std::move(woken);
}

} // namespace platform

#include "Wake.linux.moc"
