// The session outside the window, for a person whose window is covered or
// minimized: its item in the tray or menu bar, and the notices when the
// supporter comes and goes (given to the stand-in for the system).

#include "StatusItem.h"
#include "WindowFixture.h"
#include "platform/TrayItem.h"

#include <QMenu>

#include <sstream>

namespace {

const char kConnected[] = "Your supporter is connected. | They can see and use this computer. | Stop VNC";
const char kLeft[] = "Your supporter has left. | They can no longer see or use this computer. | ";
const char kUnreachable[] = "Zarn Help cannot reach the help service. | Check the internet connection. | ";
const char kLost[] = "The connection to your supporter was lost. | They can no longer see or use this computer. | ";
const char kFailed[] = "The VNC server stopped unexpectedly. | Press Start VNC to try again. | ";
const char kFailedAgain[] = "The VNC server stopped unexpectedly. | Zarn Help starts it again by itself. | ";
const char kNoticesOff[] = "Notifications are off for Zarn Help, so it cannot tell you when your supporter "
                           "connects or leaves while this window is not in front.";
// The system's refusal with its own reason, whatever it is: not only a
// missing signature.
const char kNotAllowed[] = "macOS does not allow notifications for this copy of Zarn Help (UNErrorDomain error 1: "
                           "Notifications are not allowed for this application), so it cannot tell you when your "
                           "supporter connects or leaves while this window is not in front.";
// The description in the person's language, as the system gives it.
const char kNotAllowedInGerman[] = "macOS does not allow notifications for this copy of Zarn Help (UNErrorDomain "
                                   "error 1: Mitteilungen sind f\u00fcr diese App nicht erlaubt.), so it cannot "
                                   "tell you when your supporter connects or leaves while this window is not in front.";
const char kNotAllowedUnsaid[] = "macOS does not allow notifications for this copy of Zarn Help, so it cannot tell you "
                                 "when your supporter connects or leaves while this window is not in front.";

QImage Picture(const QIcon& icon)
{
    return icon.pixmap(22, 22).toImage();
}

class OutsideTest : public WindowTest {
protected:
    TStatusItem& Item() { return *form->StatusItem(); }
    platform::TrayItem* Tray() { return Item().Item(); }
    // The menu's status line as the menu shows it when opened.
    QString MenuStatus()
    {
        emit Item().Menu()->aboutToShow();
        const QString text = Item().StatusLine()->text();
        emit Item().Menu()->aboutToHide();
        return text;
    }
    void Choose(const QString& text)
    {
        for (QAction* action : Item().Menu()->actions())
            if (action->text() == text) {
                ASSERT_TRUE(action->isEnabled()) << text.toStdString();
                action->trigger();
                return;
            }
        FAIL() << "no menu item " << text.toStdString();
    }
    void StartWithId(const QString& id)
    {
        form->editID->setText(id);
        Click(form->btnStartStop);
    }
    // Another window in front of the program's.
    void Cover()
    {
        cover = std::make_unique<QWidget>();
        cover->show();
        cover->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(cover.get()));
        ASSERT_FALSE(form->isActiveWindow());
    }
    bool Stopped() { return Status() == QStringLiteral("stopped."); }

    std::unique_ptr<QWidget> cover;
};

TEST_F(OutsideTest, TheStatusItemIsThereWhileHelpIsOfferedAndShowsTheState)
{
    // Connects, then the server ends and is tried again after 2 s; the
    // second server waits.
    InstallByRun("sleep 0.3; echo 'Client Connected' >&2; sleep 1.2; exit 1", ":");
    MakeFormOnStandIn();
    form->cbAutoRestart->setChecked(true);
    EXPECT_FALSE(Tray()->Visible());
    const auto waiting = TStatusItem::StateIcon(TSession::State::Waiting);
    const auto connected = TStatusItem::StateIcon(TSession::State::Connected);
    const auto again = TStatusItem::StateIcon(TSession::State::StartingAgain);
    ASSERT_FALSE(Picture(waiting).isNull());
    EXPECT_NE(Picture(waiting), Picture(connected));
    EXPECT_NE(Picture(waiting), Picture(again));
    EXPECT_NE(Picture(connected), Picture(again));

    Click(form->btnStartStop);
    EXPECT_TRUE(Tray()->Visible());
    EXPECT_EQ(Tray()->ToolTip(), QStringLiteral("Zarn Help: waiting for client"));
    EXPECT_EQ(MenuStatus(), QStringLiteral("waiting for client"));
    EXPECT_EQ(Picture(Tray()->Icon()), Picture(waiting));

    ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("connected"); }));
    EXPECT_EQ(Tray()->ToolTip(), QStringLiteral("Zarn Help: connected"));
    EXPECT_EQ(Picture(Tray()->Icon()), Picture(connected));
    QTest::qWait(1100);
    EXPECT_EQ(MenuStatus(), QStringLiteral("connected for 1 s"));
    // The status is a line to read; the rest can be chosen.
    const QList<QAction*> items = Item().Menu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QStringLiteral("Stop VNC"));
    EXPECT_EQ(items[3]->text(), QStringLiteral("Show Zarn Help"));

    ASSERT_TRUE(WaitFor([&] { return Status().startsWith("starting again"); }));
    EXPECT_TRUE(Tray()->Visible()) << "no server runs, but the next is due";
    EXPECT_EQ(Tray()->ToolTip(), QStringLiteral("Zarn Help: starting again in 2 s"));
    EXPECT_EQ(Picture(Tray()->Icon()), Picture(again));
    ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("starting again in 1 s"); }));
    EXPECT_EQ(Tray()->ToolTip(), QStringLiteral("Zarn Help: starting again in 1 s"));
    EXPECT_EQ(MenuStatus(), QStringLiteral("starting again in 1 s"));

    ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("waiting for client"); }));
    EXPECT_TRUE(Tray()->Visible());
    EXPECT_EQ(Picture(Tray()->Icon()), Picture(waiting));
    Click(form->btnStartStop);
    EXPECT_FALSE(Tray()->Visible());
}

TEST_F(OutsideTest, TheTimeConnectedIsCountedInSecondsMinutesAndHours)
{
    const struct {
        int seconds;
        const char* said;
    } cases[] = {
        {0, "connected for 0 s"},
        {59, "connected for 59 s"},
        {60, "connected for 1 min"},
        {3599, "connected for 59 min"},
        {3600, "connected for 1 h 0 min"},
        {3725, "connected for 1 h 2 min"},
        {90061, "connected for 25 h 1 min"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TStatusItem::ConnectedFor(std::chrono::seconds(c.seconds)), QString(c.said)) << c.seconds;
}

// Whether a supporter is connected or the next try is pending, "Stop VNC"
// in the menu ends it all, as the window's button does.
TEST_F(OutsideTest, TheMenusStopVncDoesWhatTheButtonDoes)
{
    const struct {
        const char* name;
        std::string server;
        QString before;
    } cases[] = {
        {"connected", "echo 'Client Connected' >&2", "connected"},
        {"pending", "exit 1", "starting again in 2 s"},
    };
    for (const auto& c : cases) {
        std::remove((dir / "runs").c_str());
        InstallByRun(c.server, c.server);
        MakeFormOnStandIn();
        form->cbAutoRestart->setChecked(true);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return Status() == c.before; })) << c.name;
        Choose("Stop VNC");
        EXPECT_EQ(Button(), QStringLiteral("Start VNC")) << c.name;
        EXPECT_TRUE(Stopped()) << c.name;
        EXPECT_FALSE(Tray()->Visible()) << c.name;
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
        QTest::qWait(2500);
        EXPECT_EQ(ReadFile(dir / "runs"), "1\n") << c.name << ": a server started after the stop";
        form.reset();
    }
}

// The session ends by itself while the person is in the item's menu: the
// item and its menu stay until the menu closes, saying "stopped.", and the
// keys meant for the menu never reach the window, whose Return would offer
// the desktop again.
TEST_F(OutsideTest, TheMenuStaysWhenTheSessionEndsAndKeepsItsKeys)
{
    Install("sleep 0.5; exit 0");
    MakeFormOnStandIn();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Click(form->btnStartStop);
    ASSERT_TRUE(Tray()->Visible());
    QMenu* menu = Item().Menu();
    menu->popup(form->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_TRUE(WaitFor([&] { return Stopped(); }));
    QTest::qWait(100);
    EXPECT_TRUE(menu->isVisible()) << "the menu closed under the person";
    EXPECT_TRUE(Tray()->Visible()) << "the item went with its menu open";
    EXPECT_EQ(Item().StatusLine()->text(), QStringLiteral("stopped."));

    // "Stop VNC", by the keys, as the window gets them.
    QTest::keyClick(form->windowHandle(), Qt::Key_Down);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(Tray()->Visible()) << "the item stayed after its menu closed";
    QTest::qWait(500);
    EXPECT_EQ(ReadFile(dir / "runs"), "1\n") << "a key meant for the menu started a session";
    EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
    EXPECT_TRUE(Stopped());
}

TEST_F(OutsideTest, ShowZarnHelpAndReopeningBringTheWindowBack)
{
    Install("");
    MakeFormOnStandIn();
    Click(form->btnStartStop);
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());
    Choose("Show Zarn Help");
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // The application reopened (on a Mac, a click on its Dock icon).
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

// From a minimized window, "Show Zarn Help" asks the system to show the
// program (a hidden one, on a Mac) and gives the window the focus where it
// was, so the person can type at once; the window then counts as in front,
// and a supporter who connects now brings no notice.
TEST_F(OutsideTest, ShowZarnHelpGivesTheWindowTheFocusAndItCountsAsInFront)
{
    Install("sleep 1.5; echo 'Client Connected' >&2");
    MakeFormOnStandIn();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->editID->setFocus();
    QTest::keyClick(form->editID, Qt::Key_Return);
    ASSERT_EQ(Status(), QStringLiteral("waiting for client"));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused == form->editID || focused == form->btnStartStop);
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());

    Choose("Show Zarn Help");
    EXPECT_EQ(system.activated, 1);
    ASSERT_TRUE(WaitFor([&] { return form->isActiveWindow(); }));
    EXPECT_EQ(QApplication::focusWidget(), focused);
    ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("connected"); }));
    QTest::qWait(50);
    EXPECT_EQ(system.notices, std::vector<std::string>{});
}

TEST_F(OutsideTest, NoticesTellOfTheSupporterOnlyWhileTheWindowIsNotInFront)
{
    const std::string leaves = "echo 'Client Connected' >&2; sleep 0.3; echo 'Client disconnected' >&2";
    const struct {
        const char* name;
        std::function<void()> away;
        std::string server;
        std::vector<std::string> notices;
    } cases[] = {
        {"covered", [this] { Cover(); }, leaves, {kConnected, kLeft}},
        {"minimized",
         [this] { form->showMinimized(); },
         "echo 'Client Connected' >&2; sleep 0.3; exit 3",
         {kConnected, kLost}},
        {"in front", [] {}, leaves, {}},
    };
    for (const auto& c : cases) {
        Install(c.server);
        MakeFormOnStandIn();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        system.notices.clear();
        c.away();
        StartWithId("4321");
        ASSERT_TRUE(WaitFor([&] { return Stopped(); })) << c.name;
        EXPECT_EQ(system.notices, c.notices) << c.name;
        EXPECT_EQ(system.noticeShown, !c.notices.empty()) << c.name;
        // It may show on a locked screen.
        for (const std::string& notice : system.notices)
            EXPECT_EQ(notice.find("4321"), std::string::npos) << notice;
        form.reset();
        EXPECT_FALSE(system.noticeShown) << c.name << ": a notice outlived the window";
        cover.reset();
    }
}

// A notice that the supporter is connected goes when the person ends the
// session, from the notice's own "Stop VNC" or from the window.
TEST_F(OutsideTest, StoppingTakesTheConnectNoticeAwayAndItsStopActionStops)
{
    const struct {
        const char* name;
        std::function<void()> stop;
    } cases[] = {
        {"notice", [this] { system.noticeActed(platform::SystemServices::NoticeAction::Stop); }},
        {"window", [this] { Click(form->btnStartStop); }},
    };
    for (const auto& c : cases) {
        Install("echo 'Client Connected' >&2");
        MakeFormOnStandIn();
        Cover();
        StartWithId("1234");
        ASSERT_TRUE(WaitFor([&] { return system.noticeShown; })) << c.name;
        ASSERT_TRUE(system.noticeActed) << c.name;
        c.stop();
        EXPECT_TRUE(Stopped()) << c.name;
        EXPECT_EQ(Button(), QStringLiteral("Start VNC")) << c.name;
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
        EXPECT_FALSE(system.noticeShown) << c.name;
        EXPECT_EQ(system.notices, std::vector<std::string>{kConnected}) << c.name;
        system.notices.clear();
        form.reset();
        cover.reset();
    }
}

// The system asks the person at the first Start, when the reason is plain,
// never at launch and never twice; a refusal changes nothing but the log,
// which says it once: the person's own refusal as a setting they can change,
// the system's refusal of this build (no question asked) as what it is.
// A help service out of reach is told once for each session the person
// starts, not at each try, and the notice goes once the server reaches it.
TEST_F(OutsideTest, AServiceOutOfReachIsToldOnceAndUntilItIsReached)
{
    for (const bool covered : {true, false}) {
        std::remove((dir / "runs").c_str());
        InstallByRun("exit 1", "if [ \"$n\" -lt 2 ]; then exit 1; fi");
        system.link = platform::LinkState::NotLinked;
        system.notices.clear();
        MakeFormOnStandIn();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        if (covered)
            Cover();
        form->cbAutoRestart->setChecked(true);
        StartWithId("4321");
        // Two tries that end without reaching the repeater, then a third
        // server that reaches it.
        ASSERT_TRUE(WaitFor([&] { return ReadFile(dir / "runs") == "3\n"; })) << covered;
        EXPECT_EQ(system.notices, covered ? std::vector<std::string>{kUnreachable} : std::vector<std::string>())
            << covered;
        EXPECT_EQ(system.noticeShown, covered) << covered;
        system.link = platform::LinkState::Linked;
        ASSERT_TRUE(WaitFor([&] {
            return LogHas(QString("Reached the help service at " REPEATER_ADDRESS ", port 2011."));
        })) << covered;
        EXPECT_FALSE(system.noticeShown) << covered << ": the notice stayed once the service was reached";
        EXPECT_EQ(Status(), QStringLiteral("waiting for client")) << covered;
        form.reset();
        cover.reset();
    }
}

TEST_F(OutsideTest, NoticesAreAskedForAtTheFirstStartAndARefusalIsLoggedOnce)
{
    using Allowed = platform::SystemServices::NoticesAllowed;
    using Answer = platform::SystemServices::NoticeAnswer;
    using Error = platform::SystemServices::NoticeError;
    const Error english{"UNErrorDomain", 1, "Notifications are not allowed for this application"};
    const Error german{"UNErrorDomain", 1, "Mitteilungen sind f\u00fcr diese App nicht erlaubt."};
    const struct {
        const char* name;
        Allowed setting;
        Answer answer;
        Error why;
        int asked;
        const char* logged; // nullptr: notices are shown
    } cases[] = {
        {"refused", Allowed::NotAsked, Answer::Refused, {}, 1, kNoticesOff},
        {"not allowed", Allowed::NotAsked, Answer::NotAllowed, english, 1, kNotAllowed},
        {"not allowed, said in German", Allowed::NotAsked, Answer::NotAllowed, german, 1, kNotAllowedInGerman},
        {"not allowed, no reason given", Allowed::NotAsked, Answer::NotAllowed, {}, 1, kNotAllowedUnsaid},
        {"allowed", Allowed::NotAsked, Answer::Allowed, {}, 1, nullptr},
        {"off", Allowed::No, Answer::Allowed, {}, 0, kNoticesOff},
        {"on", Allowed::Yes, Answer::Refused, {}, 0, nullptr},
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        const bool allowed = !c.logged;
        Install("echo 'Client Connected' >&2");
        system.noticesAllowed = c.setting;
        system.noticeAnswer = c.answer;
        system.noticeError = c.why;
        system.askedToNotify = 0;
        system.notices.clear();
        MakeFormOnStandIn();
        QTest::qWait(50);
        EXPECT_EQ(system.askedToNotify, 0) << name << ": asked at launch";
        Cover();
        for (int start = 0; start < 2; ++start) {
            Click(form->btnStartStop);
            ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("connected"); })) << name;
            QTest::qWait(50);
            EXPECT_EQ(system.askedToNotify, c.asked) << name << ", start " << start;
            for (const char* line : {kNoticesOff, kNotAllowed, kNotAllowedInGerman, kNotAllowedUnsaid})
                EXPECT_EQ(Log().count(line), c.logged == line && start == 0 ? 1 : 0) << name << ", start " << start;
            EXPECT_EQ(system.notices.size(), allowed ? size_t(start + 1) : 0u) << name << ", start " << start;
            EXPECT_EQ(Status(), QStringLiteral("connected")) << name;
            Click(form->btnStartStop);
        }
        form.reset();
        cover.reset();
    }
}

// What the person sees, hears and is told, for each way the server's link to
// the repeater goes (as the system tells it) and each way the server goes.
// The link changes a second after Start; a server that ends does so after
// three and a half.
enum class Link { AtOnce, Late, Never, Lost };
enum class Server { Runs, Exits, Crashes };
struct LinkCase {
    Link link;
    Server server;
    std::vector<QString> heard; // the statuses spoken, in order, until the session ends or is stopped
    std::vector<std::string> notices;
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c)
{
    const char* links[] = {"AtOnce", "Late", "Never", "Lost"};
    const char* servers[] = {"Runs", "Exits", "Crashes"};
    return out << links[int(c.link)] << servers[int(c.server)];
}

class LinkTable : public OutsideTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTable, TheStatusLogAndNoticeSayWhatIsKnown)
{
    const LinkCase& c = GetParam();
    using platform::LinkState;
    const QString reached = "Reached the help service at " REPEATER_ADDRESS ", port 2011.";
    const QString lost = "Lost the link to the help service at " REPEATER_ADDRESS ", port 2011.";
    const char* const ends[] = {"sleep 3.5; exit 1", "sleep 3.5; kill -SEGV $$"};
    Install(c.server == Server::Runs ? ":" : ends[int(c.server) - 1]);
    system.link = c.link == Link::AtOnce || c.link == Link::Lost ? LinkState::Linked : LinkState::NotLinked;
    MakeFormOnStandIn();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Cover();
    StatusHeard heard;
    Click(form->btnStartStop);
    ASSERT_TRUE(Tray()->Visible());
    if (c.link == Link::Late || c.link == Link::Lost)
        QTimer::singleShot(1000, form.get(), [this, &c] {
            system.link = c.link == Link::Late ? LinkState::Linked : LinkState::NotLinked;
        });
    if (c.server == Server::Runs) {
        // Long enough for every change of the link to show; without a link,
        // until the session says it cannot reach the service.
        if (c.link == Link::Never)
            ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("cannot reach the help service"); }));
        else
            QTest::qWait(3500);
        EXPECT_TRUE(form->Server->Active());
        EXPECT_EQ(Tray()->ToolTip(), "Zarn Help: " + Status());
        // Out of reach, the waiting picture wears the warning mark.
        const QIcon expected =
            TStatusItem::StateIcon(c.link == Link::Never ? TSession::State::Unreachable : TSession::State::Waiting);
        EXPECT_EQ(Picture(Tray()->Icon()), Picture(expected));
    } else {
        ASSERT_TRUE(WaitFor([&] { return Button() == QStringLiteral("Start VNC"); }));
    }
    EXPECT_EQ(heard.texts, c.heard);
    EXPECT_EQ(system.notices, c.notices);
    const QStringList log = Log();
    EXPECT_EQ(log.count(reached), c.link == Link::Never ? 0 : 1);
    EXPECT_EQ(log.count(lost), c.link == Link::Lost ? 1 : 0);
    EXPECT_EQ(log.count(kCannotReach), c.link == Link::Never && c.server != Server::Crashes ? 1 : 0);
    const char* const ended[] = {"Session ended: stopped with Stop VNC.",
                                 "Session ended: the VNC server exited with status 1.",
                                 "Session ended: the VNC server stopped unexpectedly, ended by signal 11 (SIGSEGV)."};
    if (c.server == Server::Runs)
        Click(form->btnStartStop);
    EXPECT_EQ(Log().count(ended[int(c.server)]), 1) << Log().join('\n').toStdString();
}

const QString kConnecting = "connecting to the help service";
const QString kWaiting = "waiting for client";
const QString kCannot = "cannot reach the help service";
const QString kServerFailed = "VNC server stopped unexpectedly";

INSTANTIATE_TEST_SUITE_P(
    LinkByServer, LinkTable,
    ::testing::Values(LinkCase{Link::AtOnce, Server::Runs, {kWaiting}, {}},
                      LinkCase{Link::AtOnce, Server::Exits, {kWaiting, "stopped."}, {}},
                      LinkCase{Link::AtOnce, Server::Crashes, {kWaiting, kServerFailed}, {kFailed}},
                      LinkCase{Link::Late, Server::Runs, {kConnecting, kWaiting}, {}},
                      LinkCase{Link::Late, Server::Exits, {kConnecting, kWaiting, "stopped."}, {}},
                      LinkCase{Link::Late, Server::Crashes, {kConnecting, kWaiting, kServerFailed}, {kFailed}},
                      LinkCase{Link::Never, Server::Runs, {kConnecting, kCannot}, {kUnreachable}},
                      LinkCase{Link::Never, Server::Exits, {kConnecting, kCannot}, {kUnreachable}},
                      LinkCase{Link::Never, Server::Crashes, {kConnecting, kServerFailed}, {kFailed}},
                      // A link that closes is told; one that only went silent could not be.
                      LinkCase{Link::Lost, Server::Runs, {kWaiting, kConnecting}, {}},
                      LinkCase{Link::Lost, Server::Exits, {kWaiting, kConnecting, "stopped."}, {}},
                      LinkCase{Link::Lost, Server::Crashes, {kWaiting, kConnecting, kServerFailed}, {kFailed}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) {
        std::ostringstream name;
        name << info.param;
        return name.str();
    });

// While a try is pending after a server that could not reach the service or
// that crashed, the status says so with the countdown, spoken once; the
// item wears the warning mark, as it does while the service is out of reach.
TEST_F(OutsideTest, APauseAfterTroubleSaysWhy)
{
    const struct {
        const char* name;
        std::string server;
        QString why;
        std::string notice;
    } cases[] = {
        {"unreachable", "exit 1", kCannot, kUnreachable},
        {"crashed", "kill -SEGV $$", "server stopped unexpectedly", kFailedAgain},
    };
    const QIcon again = TStatusItem::StateIcon(TSession::State::StartingAgain);
    const QIcon againWarning = TStatusItem::StateIcon(TSession::State::StartingAgain, TSession::Trouble::Unreachable);
    const QIcon waitingWarning = TStatusItem::StateIcon(TSession::State::Unreachable);
    ASSERT_FALSE(Picture(againWarning).isNull());
    ASSERT_FALSE(Picture(waitingWarning).isNull());
    EXPECT_NE(Picture(againWarning), Picture(again));
    EXPECT_NE(Picture(waitingWarning), Picture(TStatusItem::StateIcon(TSession::State::Waiting)));
    EXPECT_EQ(Picture(TStatusItem::StateIcon(TSession::State::Failed)), Picture(waitingWarning));
    for (const auto& c : cases) {
        Install(c.server);
        system.link = platform::LinkState::NotLinked;
        system.notices.clear();
        MakeFormOnStandIn();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Cover();
        form->cbAutoRestart->setChecked(true);
        StatusHeard heard;
        Click(form->btnStartStop);
        const QString two = c.why + ", starting again in 2 s";
        const QString one = c.why + ", starting again in 1 s";
        ASSERT_TRUE(WaitFor([&] { return Status() == two; }))
            << c.name << ": " << Status().toStdString() << " heard " << testing::PrintToString(heard.texts);
        EXPECT_EQ(Tray()->ToolTip(), "Zarn Help: " + two) << c.name;
        EXPECT_EQ(Picture(Tray()->Icon()), Picture(againWarning)) << c.name;
        ASSERT_TRUE(WaitFor([&] { return Status() == one; })) << c.name;
        EXPECT_EQ(MenuStatus(), one) << c.name;
        ASSERT_TRUE(WaitFor([&] { return Status() == kConnecting; })) << c.name;
        EXPECT_EQ(heard.texts, std::vector<QString>({kConnecting, two, kConnecting})) << c.name;
        EXPECT_EQ(system.notices, std::vector<std::string>({c.notice})) << c.name;
        Click(form->btnStartStop);
        form.reset();
        cover.reset();
    }
}

} // namespace
