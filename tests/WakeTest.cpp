// The program's watch for the system waking, on Linux: logind's signal on
// the system bus. The system bus here is a private dbus-daemon on which the
// test plays logind.
#include "TestUtil.h"
#include "platform/SystemServices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace testutil;

namespace {

const QString kLogind = "org.freedesktop.login1";

void SendPrepareForSleep(QDBusConnection& connection, bool sleeping)
{
    QDBusMessage signal =
        QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
    signal << sleeping;
    ASSERT_TRUE(connection.send(signal));
}

// Returns once the bus has taken in everything `connection` sent before.
void RoundTrip(QDBusConnection& connection)
{
    const QDBusMessage reply = connection.call(QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Peer", "Ping"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
}

} // namespace

TEST(WakeOnLinux, LogindsWakeSignalReachesTheProgram)
{
    TempDir dir;
    QProcess bus;
    bus.start("dbus-daemon", {"--config-file=" FIXTURES_DIR "/system-bus.conf", "--nofork", "--print-address",
                              QString::fromStdString("--address=unix:path=" + dir / "bus")});
    ASSERT_TRUE(bus.waitForStarted()) << bus.errorString().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.canReadLine() || bus.state() == QProcess::NotRunning; }, 20000));
    ASSERT_TRUE(bus.canReadLine()) << bus.readAllStandardError().toStdString();
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    // Before anything in the program reaches for the system bus.
    ScopedEnv systemBus("DBUS_SYSTEM_BUS_ADDRESS", address.toStdString());

    QDBusConnection logind = QDBusConnection::connectToBus(address, "logind");
    ASSERT_TRUE(logind.isConnected());
    ASSERT_TRUE(logind.registerService(kLogind));
    QDBusConnection other = QDBusConnection::connectToBus(address, "other");
    ASSERT_TRUE(other.isConnected());

    int woken = 0;
    platform::ThisSystem().OnWake([&] { ++woken; });
    QDBusConnection program = QDBusConnection::systemBus();
    ASSERT_TRUE(program.isConnected());
    // The program's subscription is in place once the bus has answered it.
    RoundTrip(program);

    // Anyone else on the bus may send the same signal; only logind counts.
    // Then logind going to sleep, and waking. Each is on the bus before the
    // next is sent, so the program gets them in this order.
    SendPrepareForSleep(other, false);
    RoundTrip(other);
    SendPrepareForSleep(logind, true);
    SendPrepareForSleep(logind, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return woken > 0; }, 20000));
    RoundTrip(logind);
    QTest::qWait(200);
    EXPECT_EQ(woken, 1);

    // A window that is gone hears nothing more.
    platform::ThisSystem().OnWake({});
    SendPrepareForSleep(logind, false);
    RoundTrip(logind);
    QTest::qWait(200);
    EXPECT_EQ(woken, 1);

    QDBusConnection::disconnectFromBus("logind");
    QDBusConnection::disconnectFromBus("other");
    bus.terminate();
    bus.waitForFinished();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
