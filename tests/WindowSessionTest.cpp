// The session as the window shows it: what starts, what the log and the status say, and
// what ends it.

#include "WindowFixture.h"

#include <optional>

class SessionInWindowTest : public WindowTest {};

TEST_F(SessionInWindowTest, EmptyIdStartsNothing)
{
    Install("");
    MakeForm();
    form->editID->clear();
    Click(form->btnStartStop);
    QTest::keyClick(form->editID, Qt::Key_Return);
    QTest::qWait(200);
    EXPECT_EQ(Log(), QStringList());
    EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
    EXPECT_EQ(Status(), QString());
    EXPECT_FALSE(form->Server->Active());
    EXPECT_TRUE(NoChildrenLeft());

    // The button shows it, and tells why to whoever cannot see it.
    const QString typeFirst = "Type the ID your supporter gave you first.";
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form->btnStartStop);
    EXPECT_FALSE(form->btnStartStop->isEnabled());
    EXPECT_EQ(button->text(QAccessible::Description), typeFirst);
    QTest::keyClicks(form->editID, "7");
    EXPECT_TRUE(form->btnStartStop->isEnabled());
    EXPECT_EQ(button->text(QAccessible::Description), QString());
    QTest::keyClick(form->editID, Qt::Key_Backspace);
    EXPECT_FALSE(form->btnStartStop->isEnabled());
    EXPECT_EQ(button->text(QAccessible::Description), typeFirst);
}

TEST_F(SessionInWindowTest, SystemVersionChoosesTheServerBuild)
{
    const struct {
        const char* version;
        const char* server;
    } cases[] = {
        {"Mac OS X 10.6.8 (10K549)", kLegacy}, {"Mac OS X 10.5 (9A581)", kLegacy},
        {"Mac OS X 10.7.5 (11G63)", kCurrent}, {"OS X 10.8.2 (12C60)", kCurrent},
        {"OS X 10.10.5 (14F1808)", kCurrent},  {"macOS 11.2.3 (20D91)", kCurrent},
        {"Mac OS X 10.6 beta", kCurrent},
    };
    for (const auto& c : cases) {
        std::remove((dir / "args").c_str());
        Install("", c.server);
        MakeForm(c.version);
        Click(form->btnStartStop);
        EXPECT_EQ(Log().value(0), QString(c.server)) << c.version;
        EXPECT_EQ(ServerArgs().value(0), QString::fromStdString(dir.path() + "/" + c.server)) << c.version;
        form.reset();
    }
}

// The profile is written in the person's language, where the version's key
// is not "System Version: ". The system's own version then chooses the
// build, and the log says where it came from; a profile that names the
// version is still what counts.
TEST_F(SessionInWindowTest, AProfileInThePersonsLanguageTakesTheSystemsOwnVersion)
{
    const QString told = "The system profile names no System Version; the system's own version is 14.6.1 (23G93).";
    const struct {
        const char* profile; // in tests/fixtures/profiles, or empty for the English one
        std::string own;     // what the system says of itself
        QStringList log;     // the log's first lines
        QString error;
    } cases[] = {
        {"de.txt", "14.6.1 (23G93)", {told, kCurrent}, {}},
        {"fr.txt", "14.6.1 (23G93)", {told, kCurrent}, {}},
        {"ja.txt", "14.6.1 (23G93)", {told, kCurrent}, {}},
        {"", "10.6.8 (10K549)", {kCurrent, SessionStart()[1]}, {}},
        {"de.txt", "", {}, DialogText("System Version not available.")},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.profile) + " / " + c.own;
        std::remove((dir / "args").c_str());
        ShownErrorsForTesting().clear();
        Install("");
        system.ownVersion = c.own;
        std::optional<ScopedEnv> localized;
        if (*c.profile)
            localized.emplace("FAKE_PROFILE", std::string(FIXTURES_DIR) + "/profiles/" + c.profile);
        MakeFormOnStandIn();
        Click(form->btnStartStop);
        EXPECT_EQ(Log().mid(0, c.log.size()), c.log) << name;
        if (c.error.isEmpty()) {
            EXPECT_EQ(ServerArgs().value(0), QString::fromStdString(dir.path() + "/" + kCurrent)) << name;
            EXPECT_EQ(Status(), QStringLiteral("waiting for client")) << name;
            // The system as the server was chosen by, named for support.
            const std::string system = *c.profile ? c.own : kVersion;
            EXPECT_TRUE(LogHas(QString::fromStdString(FirstLines("1234", system).back()))) << name;
        } else {
            EXPECT_EQ(ErrorTexts(), QStringList{c.error}) << name;
            EXPECT_FALSE(form->Server->Active()) << name;
        }
        form.reset();
    }
}

TEST_F(SessionInWindowTest, StartLogsInOrderAndPassesTheRepeaterArguments)
{
    Install("echo 'first server line' >&2");
    MakeForm();
    form->editID->clear();
    QTest::keyClicks(form->editID, "4321");
    QTest::keyClick(form->editID, Qt::Key_Return);

    ASSERT_TRUE(WaitFor([&] { return Log().size() > SessionStart().size(); }));
    // The repeater's line tells a supporter reading the log where the server went.
    EXPECT_EQ(Log(), SessionStart("4321") + QStringList{"first server line"});
    EXPECT_EQ(ServerArgs(), RepeaterArgs("4321"));
    EXPECT_EQ(Button(), QStringLiteral("Stop VNC"));
    EXPECT_EQ(Status(), Running());

    // Stop while it waits.
    Click(form->btnStartStop);
    EXPECT_EQ(Log().mid(SessionStart().size() + 1),
              QStringList({"Process finished.", "Session ended: stopped with Stop VNC."}));
    EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
    EXPECT_EQ(Status(), QStringLiteral("stopped."));
    EXPECT_TRUE(NoChildrenLeft());
}

// A line longer than kLineMax comes in pieces, and the texts the window
// watches for are found across a cut too, but only within one line.
TEST_F(SessionInWindowTest, ConnectAndDisconnectAreFoundInLongLinesAcrossACut)
{
    const std::string limit = std::to_string(kLineMax);
    auto xs = [](size_t n) { return "head -c " + std::to_string(n) + " /dev/zero | tr '\\0' x >&2\n"; };
    const struct {
        const char* name;
        std::string output;
        const char* status;
    } cases[] = {
        {"disconnected after a long line", xs(3 * kLineMax + 100) + "printf '\\nClient disconnected\\n' >&2",
         "stopped."},
        {"disconnected cut in two", xs(kLineMax - 4) + "printf 'disconnected\\n' >&2", "stopped."},
        {"connected cut in two", xs(2 * kLineMax - 7) + "printf 'Client Connected\\n' >&2", "connected"},
        // The line ends at the limit: the next line's text is no continuation.
        {"two lines, no word", xs(kLineMax - 7) + "printf 'disconn\\nected\\n' >&2", ""},
    };
    for (const auto& c : cases) {
        Install(c.output + "\nprintf 'marker\\n' >&2");
        MakeForm();
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return LogHas("marker") || Status() == QStringLiteral("stopped."); })) << c.name;
        EXPECT_EQ(Status(), *c.status ? QString(c.status) : Running()) << c.name;
        // Stopped by the window, not by a server that ended by itself.
        EXPECT_FALSE(LogHas("Pipe closed.")) << c.name;
        EXPECT_EQ(form->Server->Active(), Status() != QStringLiteral("stopped.")) << c.name;
        form.reset();
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
    }
}

TEST_F(SessionInWindowTest, ConnectThenDisconnectStopsAndRestartsWhenAsked)
{
    const QStringList session = SessionStart();
    const struct {
        const char* name;
        bool restart;
        const char* runs; // servers started
        QStringList log;
        const char* button;
        const char* status;
    } cases[] = {
        {"stops", false, "1\n",
         session + QStringList{"Client Connected from 10.1.2.3", "Client 10.1.2.3 disconnected", "Process finished.",
                               "Session ended: the viewer disconnected."},
         "Start VNC", "stopped."},
        // The restart keeps the first session in the log; a line marks
        // where the new one begins, and why.
        {"restarts", true, "2\n", QStringList{TryMark("the viewer disconnected")} + session, "Stop VNC", ""},
    };
    for (const auto& c : cases) {
        std::remove((dir / "go").c_str());
        std::remove((dir / "runs").c_str());
        // Only the first run connects and leaves; a restarted one just waits.
        InstallByRun("echo 'Client Connected from 10.1.2.3' >&2\n"
                     "while [ ! -e '" +
                         dir / "go" + "' ]; do sleep 0.05; done\necho 'Client 10.1.2.3 disconnected' >&2",
                     "exec sleep 600");
        MakeForm();
        form->cbAutoRestart->setChecked(c.restart);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("connected"); })) << c.name;

        WriteFile(dir / "go", "");
        const QString status = *c.status ? QString(c.status) : Running();
        EXPECT_TRUE(WaitFor([&] { return Status() == status && ReadFile(dir / "runs") == c.runs; })) << c.name;
        if (c.restart) {
            EXPECT_EQ(LastTry(), c.log) << c.name;
            EXPECT_EQ(Log().mid(0, session.size() + 4), cases[0].log) << c.name;
        } else {
            EXPECT_EQ(Log(), c.log) << c.name;
        }
        EXPECT_EQ(Button(), QString(c.button)) << c.name;
        EXPECT_EQ(form->Server->Active(), c.restart) << c.name;
        form.reset();
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
    }
}

TEST_F(SessionInWindowTest, ServerThatEndsStartsAgainAfterAPauseWithTheSameId)
{
    // The first server cannot reach the repeater and ends; the next one stays.
    InstallByRun("echo 'no repeater' >&2; exit 1", ":");
    system.link = platform::LinkState::NotLinked;
    MakeFormOnStandIn();
    form->editID->setText("4321");
    form->cbAutoRestart->setChecked(true);
    StatusHeard status;
    Click(form->btnStartStop);

    // The pause says why it counts down.
    const QString why = "cannot reach the help service, ";
    ASSERT_TRUE(WaitFor([&] { return Status().contains("starting again"); }));
    EXPECT_EQ(Status(), why + "starting again in 2 s");
    EXPECT_EQ(Button(), QStringLiteral("Stop VNC"));
    EXPECT_TRUE(NoChildrenLeft()) << "a server runs while the window waits";
    const QStringList log = Log();
    EXPECT_EQ(log.mid(SessionStart().size(), 5),
              QStringList({"no repeater", "Pipe closed.", "Process finished.",
                           "Session ended: the VNC server exited with status 1.", kCannotReach}));
    const QRegularExpression when("^Starting again in 2 s, at \\d\\d:\\d\\d:\\d\\d\\.$");
    EXPECT_TRUE(when.match(log.value(SessionStart().size() + 5)).hasMatch())
        << log.value(SessionStart().size() + 5).toStdString();
    // The ID on screen stays the one the next try uses.
    QTest::keyClicks(form->editID, "9");
    EXPECT_EQ(form->editID->text(), QStringLiteral("4321"));

    // The status counts down to the try.
    EXPECT_TRUE(WaitFor([&] { return Status() == why + "starting again in 1 s"; }));
    ASSERT_TRUE(WaitFor([&] { return ReadFile(dir / "runs") == "2\n"; }));
    EXPECT_EQ(Status(), QStringLiteral("connecting to the help service"));
    EXPECT_EQ(ServerArgs(), RepeaterArgs("4321"));
    EXPECT_EQ(LastTry(), QStringList({TryMark("the VNC server exited with status 1")}) + SessionStart("4321"));
    EXPECT_EQ(Log().mid(0, log.size()), log);
    // Each state was spoken once; the countdown was not.
    EXPECT_EQ(status.texts, std::vector<QString>({"connecting to the help service", why + "starting again in 2 s",
                                                  "connecting to the help service"}));
}

TEST_F(SessionInWindowTest, StopUntickingOrClosingEndsAPendingTry)
{
    const struct {
        const char* name;
        std::function<void()> act;
        const char* logged; // the log's last line; none once the window is gone
    } cases[] = {
        {"Stop pressed", [this] { Click(form->btnStartStop); }, "Not starting again: stopped with Stop VNC."},
        {"box unticked", [this] { Click(form->cbAutoRestart); },
         "Not starting again: Restart automatically was turned off."},
        {"window closed",
         [this] {
             form->close();
             form.reset();
         },
         nullptr},
    };
    for (const auto& c : cases) {
        std::remove((dir / "runs").c_str());
        InstallByRun("exit 1", "exit 1");
        MakeForm();
        form->cbAutoRestart->setChecked(true);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return Status().contains("starting again"); })) << c.name;
        c.act();
        if (form) {
            EXPECT_EQ(Log().last(), QString(c.logged)) << c.name;
            EXPECT_EQ(Status(), QStringLiteral("stopped.")) << c.name;
            EXPECT_EQ(Button(), QStringLiteral("Start VNC")) << c.name;
            EXPECT_FALSE(form->editID->isReadOnly()) << c.name;
        }
        // Past the time of the try that was pending.
        QTest::qWait(2500);
        EXPECT_EQ(ReadFile(dir / "runs"), "1\n") << c.name;
        if (form) {
            EXPECT_EQ(Status(), QStringLiteral("stopped.")) << c.name;
        }
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
        form.reset();
    }
}

TEST_F(SessionInWindowTest, WakeFromSleepStartsTheSessionAgainWithTheSameId)
{
    const QString woke = TryMark("the computer woke from sleep, and the link to the repeater does not survive sleep");
    const struct {
        const char* name;
        const char* first;  // what the first server does
        bool restart;       // "Restart automatically"
        const char* before; // the status to wake in
        bool stopFirst;     // the person stops the session before the wake
    } cases[] = {
        {"session running", ":", false, "waiting for client", false},
        {"try pending", "exit 1", true, "starting again in 2 s", false},
        {"stopped", ":", true, "waiting for client", true},
    };
    for (const auto& c : cases) {
        std::remove((dir / "runs").c_str());
        InstallByRun(c.first, ":");
        MakeFormOnStandIn();
        form->editID->setText("4321");
        form->cbAutoRestart->setChecked(c.restart);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return Status() == QString(c.before) && ReadFile(dir / "runs") == "1\n"; }))
            << c.name;
        if (c.stopFirst) {
            // Nothing runs, so a wake is nothing to the window.
            Click(form->btnStartStop);
            EXPECT_FALSE(system.woken) << c.name;
        } else {
            ASSERT_TRUE(system.woken) << c.name;
            system.woken();
            ASSERT_TRUE(WaitFor([&] { return ReadFile(dir / "runs") == "2\n"; })) << c.name;
            // The wake's try, not the one that was pending.
            EXPECT_EQ(LastTry(), QStringList({woke}) + SessionStart("4321")) << c.name;
            EXPECT_EQ(ServerArgs(), RepeaterArgs("4321")) << c.name;
            EXPECT_EQ(Status(), QStringLiteral("waiting for client")) << c.name;
            EXPECT_TRUE(form->Server->Active()) << c.name;
        }
        form.reset();
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
        EXPECT_FALSE(system.woken) << c.name << ": the window still listens once gone";
    }
}

TEST_F(SessionInWindowTest, ConnectAndDisconnectTextsAreCaseSensitive)
{
    Install("printf 'client connected\\nClient Disconnected\\nmarker\\n' >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("marker"); }));
    EXPECT_EQ(Status(), Running());
    EXPECT_TRUE(form->Server->Active());
}

TEST_F(SessionInWindowTest, ServerThatExitsByItselfLeavesTheWindowStopped)
{
    const struct {
        const char* server;
        const char* ended;
        bool crashed;
    } cases[] = {
        {"exit 3", "Session ended: the VNC server exited with status 3.", false},
        {"kill -KILL $$", "Session ended: the VNC server stopped unexpectedly, ended by signal 9 (SIGKILL).", true},
        // Still running once its standard error has ended: the window ends it.
        {"exec 2>&-; exec sleep 600", "Session ended: the VNC server's output ended, so it was stopped.", false},
    };
    // Where the system tells the server's link, one that never reached the
    // repeater says so instead; one that crashed says so whatever its link.
    for (const platform::LinkState link : {platform::LinkState::Unknown, platform::LinkState::NotLinked}) {
        const bool unreached = link == platform::LinkState::NotLinked;
        system.link = link;
        for (const auto& c : cases) {
            Install(std::string("echo 'giving up' >&2; ") + c.server);
            MakeFormOnStandIn();
            Click(form->btnStartStop);
            const QString status = c.crashed   ? "VNC server stopped unexpectedly"
                                   : unreached ? "cannot reach the help service"
                                               : "stopped.";
            ASSERT_TRUE(WaitFor([&] { return Status() == status; })) << c.server;
            QStringList log({"giving up", "Pipe closed.", "Process finished.", c.ended});
            if (unreached && !c.crashed)
                log << kCannotReach;
            EXPECT_EQ(Log().mid(SessionStart().size()), log) << c.server;
            EXPECT_EQ(Button(), QStringLiteral("Start VNC")) << c.server;
            EXPECT_TRUE(form->editID->isEnabled() && !form->editID->isReadOnly()) << c.server;
            form.reset();
        }
    }
}

TEST_F(SessionInWindowTest, RestartFromTheLastWordsOfAStoppedServerShowsTheNewSession)
{
    // Each server's last words are an unterminated disconnect line, which the
    // supervisor hands over only as it stops. One write: once the line before
    // it is logged, the disconnect line is in too.

    // A stop the person asked for stays a stop, whatever the server's last words.
    {
        std::remove((dir / "runs").c_str());
        InstallByRun("printf 'ready\\nClient disconnected' >&2", ":");
        MakeForm();
        form->cbAutoRestart->setChecked(true);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return LogHas("ready"); }));
        Click(form->btnStartStop);
        QTest::qWait(1500);
        EXPECT_EQ(Log().mid(SessionStart().size() + 1),
                  QStringList({"Client disconnected", "Process finished.", "Session ended: stopped with Stop VNC."}));
        EXPECT_EQ(Status(), QStringLiteral("stopped."));
        EXPECT_EQ(ReadFile(dir / "runs"), "1\n");
        form.reset();
    }
    // A server that ends its standard error after them left because its viewer did.
    {
        std::remove((dir / "runs").c_str());
        InstallByRun("printf 'ready\\nClient disconnected' >&2; exec 2>&-",
                     "printf 'second session\\nClient disconnected' >&2");
        MakeForm();
        form->cbAutoRestart->setChecked(true);
        Click(form->btnStartStop);

        ASSERT_TRUE(WaitFor([&] { return LogHas("second session"); }));
        EXPECT_EQ(LastTry(),
                  QStringList({TryMark("the viewer disconnected")}) + SessionStart() + QStringList({"second session"}));
        EXPECT_EQ(Button(), QStringLiteral("Stop VNC"));
        EXPECT_EQ(Status(), Running());
        EXPECT_TRUE(form->Server->Active());

        // Closing the window now, with the second server's disconnect line
        // pending, must not restart once more: the second server was the last.
        form->close();
        form.reset();
        EXPECT_TRUE(NoChildrenLeft());
        EXPECT_EQ(ReadFile(dir / "runs"), "2\n");
    }
}

// However the person ends the program, the server stops as the window goes.
TEST_F(SessionInWindowTest, ClosingTheWindowOrQuittingStopsTheServer)
{
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"window closed", [this] { form->close(); }},
        {"Ctrl+Q", [this] { QTest::keyClick(form->windowHandle(), Qt::Key_Q, Qt::ControlModifier); }},
        // As the Mac's application menu quits (Command-Q there): the
        // application is asked to quit while its event loop runs.
        {"application asked to quit",
         [] {
             QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
             QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
             EXPECT_EQ(QCoreApplication::exec(), 0) << "the event loop did not end";
         }},
    };
    for (const auto& c : cases) {
        std::remove((dir / "term").c_str());
        Install("trap 'echo terminated > \"" + dir / "term" +
                "\"; exit 0' TERM\n"
                "echo armed >&2; while :; do sleep 0.1; done");
        MakeForm();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << c.name;
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return LogHas("armed"); })) << c.name;
        c.act();
        EXPECT_FALSE(form->isVisible()) << c.name;
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
        EXPECT_EQ(ReadFile(dir / "term"), "terminated\n") << c.name;
        form.reset();
    }
}

TEST_F(SessionInWindowTest, ProgramKeepsItsPaceExactlyWhileAServerRuns)
{
    // The system may slow a hidden program's timers (App Nap); the program
    // holds an activity against that from Start until the server has stopped,
    // however the session ends.
    const std::string waitForGo = "while [ ! -e '" + dir / "go" + "' ]; do sleep 0.05; done\n";
    const struct {
        const char* name;
        std::string server;        // after "go" appears
        std::function<void()> end; // what the person does, if anything
    } cases[] = {
        {"Stop pressed", "", [this] { Click(form->btnStartStop); }},
        {"viewer left", "echo 'Client 10.1.2.3 disconnected' >&2", nullptr},
        {"server exited", "exit 0", nullptr},
        {"window closed", "", [this] { form.reset(); }},
    };
    for (const auto& c : cases) {
        std::remove((dir / "go").c_str());
        system.begun = 0;
        Install(waitForGo + c.server);
        MakeFormOnStandIn();
        EXPECT_FALSE(system.holding) << c.name;
        Click(form->btnStartStop);
        EXPECT_TRUE(system.holding) << c.name;
        WriteFile(dir / "go", "");
        if (c.end)
            c.end();
        EXPECT_TRUE(WaitFor([&] { return !system.holding; })) << c.name;
        EXPECT_EQ(system.begun, 1) << c.name;
        if (form) {
            EXPECT_FALSE(form->Server->Active()) << c.name;
        }
        form.reset();
        EXPECT_FALSE(system.holding) << c.name;
    }
}

TEST(Announcements, GoWhereTheScreenReaderHearsThem)
{
    using a11y::AnnouncementWay;
    const struct {
        bool qtAnnounces;
        bool apple;
        AnnouncementWay way;
    } cases[] = {
        {true, true, AnnouncementWay::QtAnnouncement},
        {true, false, AnnouncementWay::QtAnnouncement},
        {false, true, AnnouncementWay::SystemAnnouncement},
        {false, false, AnnouncementWay::NotificationShown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(a11y::WayToAnnounce(c.qtAnnounces, c.apple), c.way) << c.qtAnnounces << c.apple;
}

// The timers that fire in the program while the event loop runs.
class FiredTimers : public QObject {
public:
    FiredTimers() { QCoreApplication::instance()->installEventFilter(this); }
    QStringList Over(int ms)
    {
        fired_.clear();
        QTest::qWait(ms);
        return fired_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Two of Qt's own timers run whatever the program does: the caret
        // blinking in the focused ID field, and the pixmap cache ageing what
        // painting left in it (every 30 s, until it is empty).
        if (event->type() == QEvent::Timer && !watched->inherits("QWidgetLineControl") &&
            !watched->inherits("QPMCache"))
            fired_ << QString(watched->metaObject()->className()) + " " + watched->objectName();
        return false;
    }

private:
    QStringList fired_;
};

TEST_F(SessionInWindowTest, NothingWakesTheWindowWhileNoServerRuns)
{
    Install("");
    MakeForm();
    // The person looks at the window, the caret in the ID field.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    FiredTimers timers;
    EXPECT_EQ(timers.Over(1500), QStringList()) << "idle after opening";

    // A server that writes nothing wakes the window only to read its link
    // to the repeater, which this system does not tell: often, as while it
    // has none.
    Click(form->btnStartStop);
    ASSERT_TRUE(form->Server->Active());
    const QStringList quiet = timers.Over(1000);
    EXPECT_GE(quiet.count("QTimer linkRead"), 1) << quiet.join(", ").toStdString();
    EXPECT_EQ(quiet.count("QTimer linkRead"), quiet.size()) << quiet.join(", ").toStdString();

    Click(form->btnStartStop);
    EXPECT_EQ(timers.Over(1500), QStringList()) << "idle after a session";
}
