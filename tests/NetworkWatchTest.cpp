// The watch for the network coming back, on Linux: Qt's NetworkManager
// backend on a private bus standing in for the system bus, on which the test
// plays NetworkManager (its manager object, active connections and devices,
// with their properties and PropertiesChanged) as Qt reads it. Qt loads its
// account of the network once per process, on the bus it finds first, so
// each test needs a process of its own, as ctest runs them.
#include "NetworkWatch.h"
#include "FakeServer.h"
#include "Fvncserver.h"
#include "NetworkWatchLoader.h"
#include "StandInSystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInformation>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace testutil;

namespace {

const QString kService = "org.freedesktop.NetworkManager";
const QString kManagerPath = "/org/freedesktop/NetworkManager";

// NetworkManager's numbers.
enum : uint {
    kDisconnected = 20,
    kConnecting = 40,
    kConnectedSite = 60,
    kConnectedGlobal = 70, // NM_STATE_*
    kConnectivityNone = 1,
    kConnectivityLimited = 3,
    kConnectivityFull = 4, // NM_CONNECTIVITY_*
    kEthernet = 1,
    kWifi = 2, // NM_DEVICE_TYPE_*
};

class Manager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(uint State MEMBER state)
    Q_PROPERTY(uint Connectivity MEMBER connectivity)
    Q_PROPERTY(QDBusObjectPath PrimaryConnection MEMBER primaryConnection)

public:
    uint state = kDisconnected;
    uint connectivity = kConnectivityNone;
    QDBusObjectPath primaryConnection{"/"};
};

class ActiveConnection : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Connection.Active")
    Q_PROPERTY(QList<QDBusObjectPath> Devices MEMBER devices)

public:
    QList<QDBusObjectPath> devices;
};

class Device : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device")
    Q_PROPERTY(uint DeviceType MEMBER deviceType)
    Q_PROPERTY(uint Metered MEMBER metered)

public:
    uint deviceType = 0;
    uint metered = 0;
};

// A dbus-daemon of the test's own, standing in for the system bus; set as
// the system bus before anything in the program reaches for it.
class PrivateSystemBus {
public:
    PrivateSystemBus(const std::string& address = {})
    {
        daemon_.start("dbus-daemon", {"--config-file=" FIXTURES_DIR "/system-bus.conf", "--nofork", "--print-address",
                                      QString::fromStdString("--address=unix:path=" + dir_ / "bus")});
        if (!daemon_.waitForStarted() ||
            !QTest::qWaitFor([&] { return daemon_.canReadLine() || daemon_.state() == QProcess::NotRunning; }, 20000) ||
            !daemon_.canReadLine())
            throw std::runtime_error("no dbus-daemon: " + daemon_.readAllStandardError().toStdString());
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        systemBus_ =
            std::make_unique<ScopedEnv>("DBUS_SYSTEM_BUS_ADDRESS", address.empty() ? address_.toStdString() : address);
    }
    ~PrivateSystemBus()
    {
        daemon_.terminate();
        daemon_.waitForFinished();
    }
    const QString& Address() const { return address_; }

private:
    TempDir dir_;
    QProcess daemon_;
    QString address_;
    std::unique_ptr<ScopedEnv> systemBus_;
};

// NetworkManager on the bus, answering from a thread of its own: Qt reads
// its properties with calls that block the program's thread until answered.
class NetworkManager {
public:
    explicit NetworkManager(const QString& address) : bus_(QDBusConnection::connectToBus(address, "network-manager"))
    {
        wired_.deviceType = kEthernet;
        wireless_.deviceType = kWifi;
        wiredConnection_.devices = {QDBusObjectPath(kManagerPath + "/Devices/1")};
        wirelessConnection_.devices = {QDBusObjectPath(kManagerPath + "/Devices/2")};
        for (QObject* object : Objects())
            object->moveToThread(&thread_);
        thread_.start();
        const auto all = QDBusConnection::ExportAllProperties;
        if (!bus_.isConnected() || !bus_.registerObject(kManagerPath, &manager_, all) ||
            !bus_.registerObject(kManagerPath + "/ActiveConnection/1", &wiredConnection_, all) ||
            !bus_.registerObject(kManagerPath + "/ActiveConnection/2", &wirelessConnection_, all) ||
            !bus_.registerObject(kManagerPath + "/Devices/1", &wired_, all) ||
            !bus_.registerObject(kManagerPath + "/Devices/2", &wireless_, all) || !bus_.registerService(kService))
            throw std::runtime_error("cannot play NetworkManager: " + bus_.lastError().message().toStdString());
    }
    ~NetworkManager()
    {
        QDBusConnection::disconnectFromBus("network-manager");
        thread_.quit();
        thread_.wait();
    }

    static QString Wired() { return kManagerPath + "/ActiveConnection/1"; }
    static QString Wireless() { return kManagerPath + "/ActiveConnection/2"; }
    static QString NoConnection() { return "/"; }

    // The manager's properties change, and it tells so in one signal, as
    // NetworkManager does.
    void Change(uint state, uint connectivity, const QString& primaryConnection)
    {
        QMetaObject::invokeMethod(
            &manager_,
            [&] {
                manager_.state = state;
                manager_.connectivity = connectivity;
                manager_.primaryConnection = QDBusObjectPath(primaryConnection);
            },
            Qt::BlockingQueuedConnection);
        QDBusMessage signal =
            QDBusMessage::createSignal(kManagerPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
        QVariantMap changed{{"State", state},
                            {"Connectivity", connectivity},
                            {"PrimaryConnection", QVariant::fromValue(QDBusObjectPath(primaryConnection))}};
        signal << kService << changed << QStringList();
        if (!bus_.send(signal))
            throw std::runtime_error("cannot send PropertiesChanged");
    }

private:
    std::vector<QObject*> Objects()
    {
        return {&manager_, &wiredConnection_, &wirelessConnection_, &wired_, &wireless_};
    }

    QDBusConnection bus_;
    QThread thread_;
    Manager manager_;
    ActiveConnection wiredConnection_;
    ActiveConnection wirelessConnection_;
    Device wired_;
    Device wireless_;
};

// Qt's account of the network is the process's own, loaded once; a second
// test in the same process would find it loaded from the first one's bus.
bool FirstInThisProcess()
{
    static bool first = true;
    return std::exchange(first, false);
}

} // namespace

TEST(NetworkWatch, TellsWhenTheNetworkComesBackOrMovesToAnotherMedium)
{
    if (!FirstInThisProcess())
        GTEST_SKIP() << "needs a process of its own; ctest gives it one";
    PrivateSystemBus bus;
    NetworkManager networkManager(bus.Address());

    TNetworkWatch watch;
    ASSERT_TRUE(watch.Watching());
    int back = 0;
    QObject::connect(&watch, &TNetworkWatch::Back, [&] { ++back; });

    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    const struct {
        const char* what;
        uint state;
        uint connectivity;
        QString primaryConnection;
        Reachability reachability; // Qt's account once the change is in
        Medium medium;
        int back; // how often the watch has told so far
    } steps[] = {
        {"online over the cable", kConnectedGlobal, kConnectivityFull, NetworkManager::Wired(), Reachability::Online,
         Medium::Ethernet, 1},
        {"the cable pulled, online over Wi-Fi", kConnectedGlobal, kConnectivityFull, NetworkManager::Wireless(),
         Reachability::Online, Medium::WiFi, 2},
        {"briefly no primary connection", kConnectedGlobal, kConnectivityFull, NetworkManager::NoConnection(),
         Reachability::Online, Medium::Unknown, 2},
        {"the same Wi-Fi again", kConnectedGlobal, kConnectivityFull, NetworkManager::Wireless(), Reachability::Online,
         Medium::WiFi, 2},
        {"the cable plugged in, its connection still coming up", kConnecting, kConnectivityFull,
         NetworkManager::Wired(), Reachability::Unknown, Medium::Ethernet, 2},
        {"the cable's connection up", kConnectedGlobal, kConnectivityFull, NetworkManager::Wired(),
         Reachability::Online, Medium::Ethernet, 3},
        {"gone", kDisconnected, kConnectivityNone, NetworkManager::NoConnection(), Reachability::Disconnected,
         Medium::Unknown, 3},
        {"the local network only", kConnectedSite, kConnectivityLimited, NetworkManager::Wireless(), Reachability::Site,
         Medium::WiFi, 3},
        {"online again", kConnectedGlobal, kConnectivityFull, NetworkManager::Wireless(), Reachability::Online,
         Medium::WiFi, 4},
    };
    QNetworkInformation* information = QNetworkInformation::instance();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        networkManager.Change(step.state, step.connectivity, step.primaryConnection);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return information->reachability() == step.reachability &&
                       information->transportMedium() == step.medium;
            },
            20000));
        // The watch weighs a change once the event loop has come round.
        QTest::qWait(100);
        EXPECT_EQ(back, step.back);
    }
}

TEST(NetworkWatch, WithoutNetworkManagerNothingIsTold)
{
    if (!FirstInThisProcess())
        GTEST_SKIP() << "needs a process of its own; ctest gives it one";
    PrivateSystemBus bus;
    TNetworkWatch watch;
    EXPECT_FALSE(watch.Watching());
    int back = 0;
    QObject::connect(&watch, &TNetworkWatch::Back, [&] { ++back; });

    // Someone on the bus says what NetworkManager would; nobody listens.
    QDBusConnection other = QDBusConnection::connectToBus(bus.Address(), "other");
    QDBusMessage signal =
        QDBusMessage::createSignal(kManagerPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    signal << kService << QVariantMap{{"State", kConnectedGlobal}, {"Connectivity", kConnectivityFull}}
           << QStringList();
    ASSERT_TRUE(other.send(signal));
    QTest::qWait(300);
    EXPECT_EQ(back, 0);
    QDBusConnection::disconnectFromBus("other");
}

TEST(NetworkWatch, WithoutASystemBusNothingIsTold)
{
    if (!FirstInThisProcess())
        GTEST_SKIP() << "needs a process of its own; ctest gives it one";
    TempDir dir;
    ScopedEnv systemBus("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + dir / "no-bus-here");
    TNetworkWatch watch;
    EXPECT_FALSE(watch.Watching());
}

// The window, its session waiting out the longest pause yet before the next
// try (the repeater was out of reach with the network), starts the next
// server as soon as the network is back: told by the watch's module, which
// the window loads at its first Start, as the program does.
TEST(NetworkWatch, ThePauseBeforeTheNextTryEndsWhenTheNetworkComesBack)
{
    if (!FirstInThisProcess())
        GTEST_SKIP() << "needs a process of its own; ctest gives it one";
    networkwatch::SetModule(NETWORK_WATCH_MODULE);
    PrivateSystemBus bus;
    NetworkManager networkManager(bus.Address());
    networkManager.Change(kDisconnected, kConnectivityNone, NetworkManager::NoConnection());
    FakeServers servers;
    // Four servers find no repeater; the fifth, after the network, stays.
    servers.InstallByRun("exit 1", "if [ \"$n\" -lt 4 ]; then exit 1; fi");
    StandInSystem system;
    TForm1 form(servers.dir.path() + "/", system);
    form.cbAutoRestart->setChecked(true);
    form.editID->setText("1234");
    form.btnStartStop->click();
    // Pauses of 2, 4 and 8 s, then one of 16 s.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ReadFile(servers.dir / "runs") == "4\n" && form.lbStatus->text() == "starting again in 16 s"; },
        60000));
    const auto back = std::chrono::steady_clock::now();
    networkManager.Change(kConnectedGlobal, kConnectivityFull, NetworkManager::Wired());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadFile(servers.dir / "runs") == "5\n"; }, 20000));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - back);
    std::printf("measured: network back -> next server started: %lld ms\n", static_cast<long long>(took.count()));
    EXPECT_LT(took, std::chrono::seconds(8)) << "the next server waited out its pause";
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.lbStatus->text() == "waiting for client"; }, 5000));
    form.close();
}

// Where the watch's module does not load, the session runs all the same,
// and the log says at every session that the network's return goes untold.
TEST(NetworkWatch, WithoutItsModuleTheSessionRunsAndTheLogSaysSo)
{
    if (!FirstInThisProcess())
        GTEST_SKIP() << "needs a process of its own; ctest gives it one";
    TempDir dir;
    const std::string missing = dir / "zarn-network-watch.so";
    networkwatch::SetModule(QString::fromStdString(missing));
    FakeServers servers;
    servers.Install(":");
    StandInSystem system;
    TForm1 form(servers.dir.path() + "/", system);
    form.editID->setText("1234");
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        form.btnStartStop->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return form.lbStatus->text() == "waiting for client" &&
                       form.Memo1->toPlainText().contains("Process started.");
            },
            20000))
            << form.Memo1->toPlainText().toStdString();
        const QStringList log = form.Memo1->toPlainText().split('\n');
        EXPECT_TRUE(log.front().startsWith("Zarn Help cannot tell when the network comes back ("))
            << log.front().toStdString();
        EXPECT_TRUE(log.front().contains(QString::fromStdString(missing))) << log.front().toStdString();
        EXPECT_TRUE(log.contains("Process started.")) << log.join('\n').toStdString();
        form.btnStartStop->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.lbStatus->text() == "stopped."; }, 20000));
    }
    form.close();
}

int main(int argc, char** argv)
{
    // The window's test runs on Qt's offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "NetworkWatchTest.moc"
