// What only a Mac can answer, run on a real one: the version its own
// system_profiler reports and the server build chosen for it, and the
// system's privacy permissions, App Nap activity and screen reader
// announcements through the program's own services. Built on macOS only, on
// the cocoa platform: the announcements go to the application's main window.
#include "Fvncserver.h"
#include "OSXVersion.h"
#include "TestUtil.h"
#include "platform/Process.h"
#include "platform/SystemServices.h"

#include <QApplication>
#include <QOperatingSystemVersion>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

using namespace testutil;

namespace {

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Whether the power manager lists an assertion of this program's activity.
bool ActivityListed()
{
    return platform::RunCommand("pmset -g assertions").find("Remote help session") != std::string::npos;
}

} // namespace

// The real profile, not a fixture: its "System Version" line parses, agrees
// with what sw_vers reports, and chooses the build for 10.7 and later, since
// no system this program runs on is older.
TEST(MacVersion, TheRealProfileGivesTheSystemVersionAndTheCurrentServer)
{
    ResetProfileCacheForTesting();
    const std::string text = OSXVersionInfo();
    TVersionInfo V;
    OSXVersionInfo2(V);
    std::cout << "System Version: " << text << "\n";
    ASSERT_FALSE(V.Major.empty()) << "no version in '" << text << "'";
    EXPECT_FALSE(V.Build.empty()) << text;
    const std::string parsed = V.Major + "." + V.Minor + (V.Patch.empty() ? "" : "." + V.Patch);
    EXPECT_EQ(parsed, Trimmed(platform::RunCommand("sw_vers -productVersion"))) << text;
    // What the system states of itself, for a profile in another language:
    // the same version and build.
    TVersionInfo own;
    ASSERT_TRUE(ParseVersion(platform::ThisSystem().OwnVersion(), own)) << platform::ThisSystem().OwnVersion();
    EXPECT_EQ(own.Major + "." + own.Minor + (own.Patch.empty() ? "" : "." + own.Patch), parsed);
    EXPECT_EQ(own.Build, V.Build);

    TempDir dir;
    TForm1 form(dir.path() + "/");
    EXPECT_EQ(form.GetVNCServerName(), "./vnc_lion+/OSXvnc-server") << text;
}

// Reading the permissions shows no prompt and changes nothing: the same
// answer twice. Where to allow them is named as this system names it.
TEST(MacServices, PermissionsAreReadWithoutAPrompt)
{
    platform::SystemServices& system = platform::ThisSystem();
    const platform::Permissions first = system.Granted();
    std::cout << "Screen Recording: " << (first.screenRecording ? "granted" : "not granted")
              << ", Accessibility: " << (first.accessibility ? "granted" : "not granted") << "\n";
    EXPECT_TRUE(system.Granted() == first);

    const platform::SystemServices::Places places = system.WhereToAllow();
    const int major = QOperatingSystemVersion::current().majorVersion();
    const std::string settings = major >= 13 ? "System Settings > Privacy & Security > "
                                             : "System Preferences > Security & Privacy > Privacy > ";
    EXPECT_EQ(places.screenRecording.rfind(settings, 0), 0u) << places.screenRecording;
    EXPECT_EQ(places.accessibility, settings + "Accessibility");
    EXPECT_EQ(places.screenRecording,
              settings + (major >= 15 ? "Screen & System Audio Recording" : "Screen Recording"));
}

// The activity keeps the Mac awake while held: the power manager lists it
// from its beginning to its end, once however often it is begun.
TEST(MacServices, AnActivityIsHeldFromItsBeginningToItsEnd)
{
    platform::SystemServices& system = platform::ThisSystem();
    ASSERT_FALSE(ActivityListed()) << "an activity was held before the test";
    system.BeginActivity();
    system.BeginActivity();
    EXPECT_TRUE(Eventually(ActivityListed, {}, std::chrono::milliseconds(200)))
        << platform::RunCommand("pmset -g assertions");
    system.EndActivity();
    EXPECT_TRUE(Eventually([] { return !ActivityListed(); }, {}, std::chrono::milliseconds(200)))
        << platform::RunCommand("pmset -g assertions");
    system.EndActivity();
}

// An announcement goes to the main window, or to the application while it
// has none; either way the program goes on.
TEST(MacServices, AnnouncementsGoOutWithAndWithoutAWindow)
{
    platform::SystemServices& system = platform::ThisSystem();
    system.Announce("waiting for client");
    system.Announce(std::string("\xff not UTF-8"));

    // A Mac does not always hand the focus to a process started from a
    // shell, the first time it asks (hosted build machines least of all), so
    // it asks again while it waits. One that never gives it leaves nothing
    // to try: the test says so as a skip.
    QWidget window;
    window.resize(200, 100);
    window.show();
    bool active = false;
    for (int ask = 0; ask < 20 && !active; ++ask) {
        window.raise();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window, 500);
    }
    if (!active)
        GTEST_SKIP() << "this Mac made the test's window active in none of 20 tries over 10 s, so an "
                        "announcement with a window could not be tried";
    system.Announce("connected");
    system.Announce("stopped.");
    QTest::qWait(200);
    EXPECT_TRUE(window.isVisible());
}

// Whether the program may notify is read from the settings without a prompt:
// the answer comes, and twice the same. The test program runs in a bundle of
// its own, as the notification center requires.
TEST(MacServices, NotificationPermissionIsReadWithoutAPrompt)
{
    using Allowed = platform::SystemServices::NoticesAllowed;
    platform::SystemServices& system = platform::ThisSystem();
    std::vector<Allowed> read;
    for (int i = 0; i < 2; ++i) {
        system.CanNotify([&read](Allowed allowed) { read.push_back(allowed); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return read.size() == size_t(i + 1); }, 10000))
            << "the notification settings were not read";
    }
    const char* names[] = {"allowed", "refused", "not asked yet"};
    std::cout << "Notifications: " << names[int(read[0])] << "\n";
    EXPECT_EQ(read[0], read[1]);
    // A notice to withdraw, and none shown: neither fails.
    system.WithdrawNotice();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no window server.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "cocoa");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn Help"));
    return RUN_ALL_TESTS();
}
