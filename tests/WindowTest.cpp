#include "Accessibility.h"
#include "Fvncserver.h"
#include "LogView.h"
#include "OSXVersion.h"
#include "TestUtil.h"
#include "WindowPlacement.h"
#include "platform/ErrorDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace testutil;
using platform::ShownErrorsForTesting;
using platform::ShownQuestionsForTesting;

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (const QString& text : list) {
        PrintTo(text, os);
        *os << ' ';
    }
    *os << '}';
}

namespace {

const char kCurrent[] = "./vnc_lion+/OSXvnc-server";
const char kLegacy[] = "./vnc/OSXvnc-server";
const char kVersion[] = "macOS 14.6.1 (23G93)";

std::string Profile(const std::string& version)
{
    return "Software:\n\n    System Software Overview:\n\n      System Version: " + version +
           "\n      Kernel Version: Darwin 23.6.0\n      Computer Name: Test Mac\n\n";
}

// Answers for the system in place of macOS: what it grants, and whether
// the program holds its activity (App Nap) now.
class StandInSystem : public platform::SystemServices {
public:
    platform::Permissions granted;
    std::vector<std::string> requests; // what the program asked the system to prompt for
    std::vector<std::string> opened;   // the settings panes the program opened
    bool holding = false;
    int begun = 0;

    platform::Permissions Granted() override { return granted; }
    std::function<void()> onRequest;

    void RequestMissing(const platform::Permissions& now) override
    {
        if (onRequest)
            onRequest();
        requests.push_back(std::string(now.screenRecording ? "" : "screen ") + (now.accessibility ? "" : "input"));
    }
    Places WhereToAllow() const override
    {
        return {"System Settings > Privacy & Security > Screen Recording",
                "System Settings > Privacy & Security > Accessibility"};
    }
    void OpenSettings(Permission permission) override
    {
        opened.push_back(permission == Permission::ScreenRecording ? "screen" : "input");
    }
    void BeginActivity() override
    {
        EXPECT_FALSE(holding) << "begun twice";
        holding = true;
        ++begun;
    }
    void EndActivity() override
    {
        EXPECT_TRUE(holding) << "ended without a beginning";
        holding = false;
    }
    void Announce(const std::string&) override {}
    // The window's answer to the system waking from sleep.
    std::function<void()> woken;
    void OnWake(std::function<void()> callback) override { woken = std::move(callback); }
};

bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 20000);
}

// A window in a fresh program directory, with a fake profiler first on PATH
// and fake servers written per test. Every server records its argument
// vector in <dir>/args and its process id in <dir>/pid.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShownErrorsForTesting().clear();
        ShownQuestionsForTesting().clear();
        platform::AnswerQuestionsForTesting("Start Anyway");
    }

    void TearDown() override
    {
        form.reset();
        EXPECT_TRUE(NoChildrenLeft()) << "a server outlived the window";
    }

    // The window with the system's own services; on a Mac, what they grant
    // depends on the machine's privacy settings, so the stand-in answers
    // there and the Mac's services are tested on their own (MacSystemTest).
    void MakeForm(const std::string& version = kVersion)
    {
#ifdef __APPLE__
        OpenForm(version, dir.path(), system);
#else
        OpenForm(version, dir.path(), platform::ThisSystem());
#endif
    }

    // The window with the stand-in answering for the system.
    void MakeFormOnStandIn(const std::string& programDir) { OpenForm(kVersion, programDir, system); }
    void MakeFormOnStandIn() { MakeFormOnStandIn(dir.path()); }

    void OpenForm(const std::string& version, const std::string& programDir, platform::SystemServices& services)
    {
        WriteFile(dir / "profile", version.empty() ? std::string("Software:\n\n") : Profile(version));
        ResetProfileCacheForTesting();
        form = std::make_unique<TForm1>(programDir + "/", services);
        form->show();
    }

    // The log's first lines once the server from vnc_lion+ has started with an ID.
    static QStringList SessionStart(const QString& id = "1234")
    {
        return {kCurrent, "Repeater " REPEATER_ADDRESS ", port 2011, desktop ID:" + id + ".", "Process started.",
                "Waiting for VNC client to connect."};
    }

    // What the server from vnc_lion+ is started with for an ID, its path first.
    QStringList RepeaterArgs(const QString& id) const
    {
        return {QString::fromStdString(dir.path() + "/" + kCurrent),
                "-repeater",
                "-connectHost",
                REPEATER_ADDRESS,
                "-rfbnoauth",
                "-connectPort",
                "2011",
                "-maxDepth",
                "8",
                "-disableScreenSaver",
                "-desktop",
                "ID:" + id};
    }

    // body runs after the recording prelude; the server then waits to be terminated.
    void InstallServer(const std::string& body, const std::string& relative = kCurrent, mode_t mode = 0755)
    {
        const std::string path = dir.path() + "/" + relative;
        mkdir((dir.path() + "/" + relative.substr(2, relative.find('/', 2) - 2)).c_str(), 0755);
        WriteFile(path,
                  "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + dir / "args" + "'\necho $$ > '" + dir / "pid" +
                      "'\n" + body + "\nexec sleep 600\n",
                  mode);
    }

    // A server whose first run does first and every later run does later;
    // <dir>/runs counts the runs.
    void InstallServerByRun(const std::string& first, const std::string& later)
    {
        InstallServer("n=$(cat '" + dir / "runs" + "' 2>/dev/null || echo 0); echo $((n+1)) > '" + dir / "runs" +
                      "'\nif [ \"$n\" = 0 ]; then\n" + first + "\nelse\n" + later + "\nfi");
    }

    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // What the log shows once the window has had its turn.
    QStringList Log() const
    {
        QCoreApplication::processEvents();
        const QString text = form->Memo1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    bool LogHas(const QString& line) const { return Log().contains(line); }
    QString Button() const { return form->btnStartStop->text(); }
    QString Status() const { return form->lbStatus->text(); }

    QStringList ServerArgs()
    {
        EXPECT_TRUE(WaitFor([&] { return ReadFile(dir / "args").find("ID:") != std::string::npos; }));
        return QString::fromStdString(ReadFile(dir / "args")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList ErrorTexts() const
    {
        QStringList texts;
        for (const auto& shown : ShownErrorsForTesting()) {
            EXPECT_EQ(shown.caption, QStringLiteral("Zarn Help"));
            texts << shown.text;
        }
        return texts;
    }

    TempDir dir;
    ScopedEnv path{"PATH", std::string(FIXTURES_DIR) + "/bin:" + getenv("PATH")};
    ScopedEnv profile{"FAKE_PROFILE", dir / "profile"};
    StandInSystem system; // outlives the window, which ends its activity
    std::unique_ptr<TForm1> form;
};

QString DialogText(const QString& message)
{
    return message + "\n\nPress OK to go back to the window.\nPress Cancel to stop any session and quit Zarn Help.";
}

// The attribute runs a screen reader finds in a text box: from the start it
// asks for the run at the first offset not yet covered, and joins adjoining
// runs of equal attributes. It reads a line up to the end of the last run.
std::vector<std::pair<int, int>> AttributeRuns(QWidget* widget)
{
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(widget)->textInterface();
    std::vector<std::pair<int, int>> runs;
    QString previous;
    for (int offset = 0, count = text->characterCount(); offset < count;) {
        int start = -1, end = -1;
        const QString attributes = text->attributes(offset, &start, &end);
        start = std::max(start, offset);
        if (!runs.empty() && attributes == previous && start == runs.back().second)
            runs.back().second = end;
        else
            runs.emplace_back(start, end);
        previous = attributes;
        offset = std::max(end, offset + 1);
    }
    return runs;
}

} // namespace

TEST_F(WindowTest, StartsCollapsedAndShowLogExpandsAndCollapses)
{
    MakeForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Veloran Remote Help"));
    EXPECT_EQ(form->size(), QSize(606, 296));
    EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
    EXPECT_EQ(Status(), QString());
    EXPECT_TRUE(form->MemoSystemProfile->toPlainText().contains("System Version: macOS 14.6.1 (23G93)"));
    // Qt's offscreen screen is 800 x 800 and draws a frame of 2 pixels: the
    // window, log shown, fits there below its designed place (310, 228), but
    // only moved left, frame and all.
    ASSERT_EQ(form->screen()->availableGeometry(), QRect(0, 0, 800, 800));
    ASSERT_EQ(form->windowHandle()->frameMargins(), QMargins(2, 2, 2, 2));
    EXPECT_EQ(form->pos(), QPoint(800 - 2 - 606 - 2, 228));

    Click(form->cbLogging);
    EXPECT_EQ(form->size(), QSize(606, 544));
    EXPECT_TRUE(form->Memo1->isVisibleTo(form.get()));
    EXPECT_EQ(form->Memo1->geometry(), QRect(0, 296, 606, 248));
    Click(form->cbLogging);
    EXPECT_EQ(form->size(), QSize(606, 296));
}

TEST_F(WindowTest, EmptyIdStartsNothing)
{
    InstallServer("");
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

TEST_F(WindowTest, SystemVersionChoosesTheServerBuild)
{
    const struct {
        const char* version;
        const char* server;
    } cases[] = {
        {"Mac OS X 10.6.8 (10K549)", kLegacy},
        {"Mac OS X 10.5 (9A581)", kLegacy},
        {"Mac OS X 10.7.5 (11G63)", kCurrent},
        {"OS X 10.8.2 (12C60)", kCurrent},
        {"OS X 10.10.5 (14F1808)", kCurrent},
        {"macOS 11.2.3 (20D91)", kCurrent},
        {"Mac OS X 10.6 beta", kCurrent},
    };
    for (const auto& c : cases) {
        std::remove((dir / "args").c_str());
        InstallServer("", c.server);
        MakeForm(c.version);
        Click(form->btnStartStop);
        EXPECT_EQ(Log().value(0), QString(c.server)) << c.version;
        EXPECT_EQ(ServerArgs().value(0), QString::fromStdString(dir.path() + "/" + c.server)) << c.version;
        form.reset();
    }
}

TEST_F(WindowTest, StartLogsInOrderAndPassesTheRepeaterArguments)
{
    InstallServer("echo 'first server line' >&2");
    MakeForm();
    form->editID->clear();
    QTest::keyClicks(form->editID, "4321");
    QTest::keyClick(form->editID, Qt::Key_Return);

    ASSERT_TRUE(WaitFor([&] { return Log().size() >= 5; }));
    // The repeater's line tells a supporter reading the log where the server went.
    EXPECT_EQ(Log(), SessionStart("4321") + QStringList{"first server line"});
    EXPECT_EQ(ServerArgs(), RepeaterArgs("4321"));
    EXPECT_EQ(Button(), QStringLiteral("Stop VNC"));
    EXPECT_EQ(Status(), QStringLiteral("waiting for client"));

    // Stop in Waiting.
    Click(form->btnStartStop);
    EXPECT_EQ(Log().mid(5), QStringList({"Process finished.", "Session ended: stopped with Stop VNC."}));
    EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
    EXPECT_EQ(Status(), QStringLiteral("stopped."));
    EXPECT_TRUE(NoChildrenLeft());
}

TEST_F(WindowTest, BurstOfLinesReachesTheLogCompleteAndInOrder)
{
    // The window reads a server's output as it comes, not only at Timer1's
    // ticks: a burst arrives without them too.
    for (const bool ticking : {true, false}) {
        InstallServer("seq 1 5000 >&2");
        MakeForm();
        if (!ticking)
            form->Timer1->stop();
        Click(form->btnStartStop);
        QStringList expected = SessionStart();
        for (int i = 1; i <= 5000; ++i)
            expected << QString::number(i);
        ASSERT_TRUE(WaitFor([&] { return Log().size() >= expected.size(); })) << "ticking " << ticking;
        EXPECT_EQ(Log(), expected) << "ticking " << ticking;
        form.reset();
    }
}

TEST_F(WindowTest, CrLfLinesShowOneLineEachHoweverTheyArrive)
{
    // Two lines in one write, then one on its own, then a line with a
    // carriage return inside.
    const std::string waitFor = "while [ ! -e '" + dir / "go" + "' ]; do sleep 0.05; done; rm '" + dir / "go" + "'\n";
    InstallServer("printf 'a\\r\\nb\\r\\n' >&2\n" + waitFor + "printf 'c\\r\\n' >&2\n" + waitFor +
                  "printf 'progress 1\\rprogress 2\\r\\nend\\n' >&2");
    MakeForm();
    Click(form->btnStartStop);
    const QStringList session = SessionStart();
    ASSERT_TRUE(WaitFor([&] { return LogHas("b"); }));
    WriteFile(dir / "go", "");
    ASSERT_TRUE(WaitFor([&] { return LogHas("c"); }));
    EXPECT_EQ(Log(), session + QStringList({"a", "b", "c"}));
    WriteFile(dir / "go", "");
    ASSERT_TRUE(WaitFor([&] { return LogHas("end"); }));
    EXPECT_EQ(Log(), session + QStringList({"a", "b", "c", "progress 1 progress 2", "end"}));
}

// A carriage return ends a line only with the line feed after it: one that
// ends a piece of a longer line, cut there, shows as a space like any other.
TEST_F(WindowTest, CarriageReturnAtTheEndOfALongLinesPieceShows)
{
    const std::string xs = "head -c " + std::to_string(kLineMax - 1) + " /dev/zero | tr '\\0' x >&2\n";
    const QString x(int(kLineMax - 1), QLatin1Char('x'));
    const struct {
        const char* name;
        std::string then; // written after kLineMax - 1 x
        QStringList lines;
    } cases[] = {
        {"CR at the cut", "printf '\\ryz\\n' >&2", {x + " ", "yz"}},
        {"CR LF after the cut", "printf 'y\\r\\n' >&2", {x + "y", ""}},
        {"CR LF ending the rest", "printf 'yz\\r\\n' >&2", {x + "y", "z"}},
    };
    for (const auto& c : cases) {
        InstallServer(xs + c.then + "\nprintf 'marker\\n' >&2");
        MakeForm();
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return LogHas("marker"); })) << c.name;
        EXPECT_EQ(Log(), SessionStart() + c.lines + QStringList{"marker"}) << c.name;
        form.reset();
    }
}

TEST_F(WindowTest, LogKeepsTheNewestTenThousandLines)
{
    InstallServer("seq 1 15000 >&2; echo done >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return form->Memo1->document()->lastBlock().text() == QStringLiteral("done"); }));
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 10000);
    EXPECT_EQ(log.first(), QStringLiteral("5002"));
    EXPECT_EQ(log.value(9998), QStringLiteral("15000"));
    EXPECT_EQ(log.last(), QStringLiteral("done"));
}

// A server that writes megabytes without a line feed: the log shows them as
// lines of at most kLineMax bytes and keeps only the newest megabyte or so,
// oldest lines first out, without a gap.
TEST_F(WindowTest, LogIsBoundedBySizeAndKeepsTheNewestTextOfALongLine)
{
    // About 2.6 MB: "1 2 3 ... 400000 ".
    InstallServer("seq 1 400000 | tr '\\n' ' ' >&2; printf '\\ndone\\n' >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return form->Memo1->document()->lastBlock().text() == QStringLiteral("done"); }));
    std::string written;
    for (int i = 1; i <= 400000; ++i)
        written += std::to_string(i) + ' ';

    QStringList log = Log();
    log.removeLast();
    QString kept;
    for (const QString& line : log) {
        EXPECT_LE(size_t(line.size()), kLineMax);
        kept += line;
    }
    EXPECT_LE(form->Memo1->document()->characterCount(), 1024 * 1024);
    EXPECT_GE(kept.size(), 1024 * 1024 - 2 * int(kLineMax));
    const std::string keptText = kept.toStdString();
    ASSERT_LT(keptText.size(), written.size());
    EXPECT_EQ(written.substr(written.size() - keptText.size()), keptText) << "the log is no end of what was written";
}

// A line longer than kLineMax comes in pieces, and the texts the window
// watches for are found across a cut too, but only within one line.
TEST_F(WindowTest, ConnectAndDisconnectAreFoundInLongLinesAcrossACut)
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
        {"two lines, no word", xs(kLineMax - 7) + "printf 'disconn\\nected\\n' >&2", "waiting for client"},
    };
    for (const auto& c : cases) {
        InstallServer(c.output + "\nprintf 'marker\\n' >&2");
        MakeForm();
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return LogHas("marker") || Status() == QStringLiteral("stopped."); })) << c.name;
        EXPECT_EQ(Status(), QString(c.status)) << c.name;
        // Stopped by the window, not by a server that ended by itself.
        EXPECT_FALSE(LogHas("Pipe closed.")) << c.name;
        EXPECT_EQ(form->Server->Active(), Status() != QStringLiteral("stopped.")) << c.name;
        form.reset();
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
    }
}

TEST_F(WindowTest, ConnectThenDisconnectStopsAndRestartsWhenAsked)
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
        {"stops",
         false,
         "1\n",
         session + QStringList{"Client Connected from 10.1.2.3", "Client 10.1.2.3 disconnected", "Process finished.",
                               "Session ended: the viewer disconnected."},
         "Start VNC",
         "stopped."},
        // The restart cleared the log: it shows why, then the new session.
        {"restarts", true, "2\n", QStringList{"Starting again: the viewer disconnected."} + session, "Stop VNC",
         "waiting for client"},
    };
    for (const auto& c : cases) {
        std::remove((dir / "go").c_str());
        std::remove((dir / "runs").c_str());
        // Only the first run connects and leaves; a restarted one just waits.
        InstallServerByRun("echo 'Client Connected from 10.1.2.3' >&2\n"
                           "while [ ! -e '" +
                               dir / "go" + "' ]; do sleep 0.05; done\necho 'Client 10.1.2.3 disconnected' >&2",
                           "exec sleep 600");
        MakeForm();
        form->cbAutoRestart->setChecked(c.restart);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("connected"); })) << c.name;

        WriteFile(dir / "go", "");
        EXPECT_TRUE(WaitFor([&] { return Status() == QString(c.status) && ReadFile(dir / "runs") == c.runs; }))
            << c.name;
        EXPECT_EQ(Log(), c.log) << c.name;
        EXPECT_EQ(Button(), QString(c.button)) << c.name;
        EXPECT_EQ(form->Server->Active(), c.restart) << c.name;
        form.reset();
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
    }
}

namespace {

// What a screen reader is told of the status: its text each time the window
// has it spoken.
class StatusHeard {
public:
    StatusHeard()
    {
        a11y::OnAnnounceForTesting([this](const QString& text) { texts.push_back(text); });
    }
    ~StatusHeard() { a11y::OnAnnounceForTesting(nullptr); }
    std::vector<QString> texts;
};

} // namespace

TEST_F(WindowTest, ServerThatEndsStartsAgainAfterAPauseWithTheSameId)
{
    // The first server cannot reach the repeater and ends; the next one stays.
    InstallServerByRun("echo 'no repeater' >&2; exit 1", ":");
    MakeForm();
    form->editID->setText("4321");
    form->cbAutoRestart->setChecked(true);
    StatusHeard status;
    Click(form->btnStartStop);

    ASSERT_TRUE(WaitFor([&] { return Status().startsWith("starting again"); }));
    EXPECT_EQ(Status(), QStringLiteral("starting again in 2 s"));
    EXPECT_EQ(Button(), QStringLiteral("Stop VNC"));
    EXPECT_TRUE(NoChildrenLeft()) << "a server runs while the window waits";
    const QStringList log = Log();
    EXPECT_EQ(log.mid(4, 4), QStringList({"no repeater", "Pipe closed.", "Process finished.",
                                          "Session ended: the VNC server exited with status 1."}));
    const QRegularExpression when("^Starting again in 2 s, at \\d\\d:\\d\\d:\\d\\d\\.$");
    EXPECT_TRUE(when.match(log.value(8)).hasMatch()) << log.value(8).toStdString();
    // The ID on screen stays the one the next try uses.
    QTest::keyClicks(form->editID, "9");
    EXPECT_EQ(form->editID->text(), QStringLiteral("4321"));

    // The status counts down to the try.
    EXPECT_TRUE(WaitFor([&] { return Status() == QStringLiteral("starting again in 1 s"); }));
    ASSERT_TRUE(WaitFor([&] { return ReadFile(dir / "runs") == "2\n"; }));
    EXPECT_EQ(Status(), QStringLiteral("waiting for client"));
    EXPECT_EQ(ServerArgs(), RepeaterArgs("4321"));
    EXPECT_EQ(Log(), QStringList({"Starting again: the VNC server exited with status 1."}) + SessionStart("4321"));
    // Each state was spoken once; the countdown was not.
    EXPECT_EQ(status.texts,
              std::vector<QString>({"waiting for client", "starting again in 2 s", "waiting for client"}));
}

TEST_F(WindowTest, StopUntickingOrClosingEndsAPendingTry)
{
    const struct {
        const char* name;
        std::function<void()> act;
        const char* logged; // the log's last line; none once the window is gone
    } cases[] = {
        {"Stop pressed", [this] { Click(form->btnStartStop); }, "Not starting again: stopped with Stop VNC."},
        {"box unticked", [this] { Click(form->cbAutoRestart); },
         "Not starting again: Restart automatically was turned off."},
        {"window closed", [this] { form->close(); form.reset(); }, nullptr},
    };
    for (const auto& c : cases) {
        std::remove((dir / "runs").c_str());
        InstallServerByRun("exit 1", "exit 1");
        MakeForm();
        form->cbAutoRestart->setChecked(true);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return Status().startsWith("starting again"); })) << c.name;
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

TEST_F(WindowTest, WakeFromSleepStartsTheSessionAgainWithTheSameId)
{
    const QString woke = "Starting again: the computer woke from sleep, and the link to the repeater does not "
                         "survive sleep.";
    const struct {
        const char* name;
        const char* first; // what the first server does
        bool restart;      // "Restart automatically"
        const char* before; // the status to wake in
        bool stopFirst;     // the person stops the session before the wake
    } cases[] = {
        {"session running", ":", false, "waiting for client", false},
        {"try pending", "exit 1", true, "starting again in 2 s", false},
        {"stopped", ":", true, "waiting for client", true},
    };
    for (const auto& c : cases) {
        std::remove((dir / "runs").c_str());
        InstallServerByRun(c.first, ":");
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
            EXPECT_EQ(Log(), QStringList({woke}) + SessionStart("4321")) << c.name;
            EXPECT_EQ(ServerArgs(), RepeaterArgs("4321")) << c.name;
            EXPECT_EQ(Status(), QStringLiteral("waiting for client")) << c.name;
            EXPECT_TRUE(form->Server->Active()) << c.name;
        }
        form.reset();
        EXPECT_TRUE(NoChildrenLeft()) << c.name;
        EXPECT_FALSE(system.woken) << c.name << ": the window still listens once gone";
    }
}

TEST_F(WindowTest, IdCannotChangeWhileASessionRuns)
{
    InstallServer("");
    MakeForm();
    form->editID->setText("4321");
    Click(form->btnStartStop);
    ASSERT_TRUE(form->Server->Active());

    // It can still be reached, selected and copied, and a screen reader reads it.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->editID->isEnabled());
    EXPECT_TRUE(form->editID->focusPolicy() & Qt::TabFocus);
    form->editID->setFocus();
    EXPECT_TRUE(form->editID->hasFocus());
    QApplication::clipboard()->clear();
    QTest::keyClick(form->editID, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->editID, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4321"));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(form->editID);
    EXPECT_EQ(access->text(QAccessible::Value), QStringLiteral("4321"));
    EXPECT_TRUE(access->state().readOnly);

    // Nothing changes it: keys, paste, drop, or the accessibility layer.
    form->editID->end(false);
    QTest::keyClicks(form->editID, "7");
    QTest::keyClick(form->editID, Qt::Key_Backspace);
    QApplication::clipboard()->setText("7777");
    form->editID->selectAll();
    QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
    QMimeData data;
    data.setText("7777");
    const QPointF at(5, form->editID->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->editID, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->editID, &drop);
    access->editableTextInterface()->replaceText(0, 4, "7777");
    access->editableTextInterface()->insertText(0, "7");
    access->setText(QAccessible::Value, "7777");
    EXPECT_EQ(form->editID->text(), QStringLiteral("4321"));

    // Stopped, it takes a new ID again.
    Click(form->btnStartStop);
    form->editID->selectAll();
    QTest::keyClicks(form->editID, "7777");
    EXPECT_EQ(form->editID->text(), QStringLiteral("7777"));
    EXPECT_FALSE(access->state().readOnly);
}

TEST_F(WindowTest, ConnectAndDisconnectTextsAreCaseSensitive)
{
    InstallServer("printf 'client connected\\nClient Disconnected\\nmarker\\n' >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("marker"); }));
    EXPECT_EQ(Status(), QStringLiteral("waiting for client"));
    EXPECT_TRUE(form->Server->Active());
}

TEST_F(WindowTest, ServerThatExitsByItselfLeavesTheWindowStopped)
{
    const struct {
        const char* server;
        const char* ended;
    } cases[] = {
        {"exit 3", "Session ended: the VNC server exited with status 3."},
        {"kill -KILL $$", "Session ended: the VNC server was ended by signal 9 (SIGKILL)."},
        // Still running once its standard error has ended: the window ends it.
        {"exec 2>&-; exec sleep 600", "Session ended: the VNC server's output ended, so it was stopped."},
    };
    for (const auto& c : cases) {
        InstallServer(std::string("echo 'giving up' >&2; ") + c.server);
        MakeForm();
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("stopped."); })) << c.server;
        EXPECT_EQ(Log().mid(4), QStringList({"giving up", "Pipe closed.", "Process finished.", c.ended})) << c.server;
        EXPECT_EQ(Button(), QStringLiteral("Start VNC")) << c.server;
        EXPECT_TRUE(form->editID->isEnabled() && !form->editID->isReadOnly()) << c.server;
        form.reset();
    }
}

TEST_F(WindowTest, StartFailuresShowTheErrorAndLeaveTheCaptions)
{
    const std::string server = dir.path() + "/" + kCurrent;
    const struct {
        const char* name;
        std::string version;
        bool install;
        mode_t mode;
        QStringList log;
        QString message;
    } cases[] = {
        {"no version", "", true, 0755, {}, "System Version not available."},
        {"server missing", kVersion, false, 0, SessionStart().mid(0, 2),
         QString::fromStdString("Executable not found: \"" + server + "\".")},
        // A bundle built without the build for 10.0 to 10.6 (ZARN_LEGACY_SERVER=OFF).
        {"build for 10.6 left out", "Mac OS X 10.6.8 (10K549)", true, 0755, {kLegacy, SessionStart()[1]},
         QString::fromStdString("Executable not found: \"" + dir.path() + "/" + kLegacy + "\".")},
        {"not executable", kVersion, true, 0644, SessionStart().mid(0, 2),
         QString::fromStdString("Cannot execute \"" + server + "\": Permission denied.")},
    };
    for (const auto& c : cases) {
        std::remove(server.c_str());
        if (c.install)
            InstallServer("", kCurrent, c.mode);
        ShownErrorsForTesting().clear();
        MakeForm(c.version);
        Click(form->btnStartStop);
        EXPECT_EQ(ErrorTexts(), QStringList({DialogText(c.message)})) << c.name;
        EXPECT_EQ(Log(), c.log) << c.name;
        EXPECT_EQ(Button(), QStringLiteral("Start VNC")) << c.name;
        EXPECT_EQ(Status(), QString()) << c.name;
        EXPECT_FALSE(form->Server->Active()) << c.name;
        form.reset();
    }
}

TEST_F(WindowTest, FailedRestartShowsItsErrorOnceAndEndsStopped)
{
    const struct {
        const char* ending; // after the server has removed itself
        const char* why;
    } cases[] = {
        {"echo 'Client disconnected' >&2", "the viewer disconnected"},
        {"exit 1", "the VNC server exited with status 1"}, // after a pause
    };
    const QString missing = QString::fromStdString("Executable not found: \"" + dir.path() + "/" + kCurrent + "\".");
    for (const auto& c : cases) {
        ShownErrorsForTesting().clear();
        InstallServer(std::string("rm \"$0\"; ") + c.ending);
        MakeForm();
        form->cbAutoRestart->setChecked(true);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return !ErrorTexts().isEmpty(); })) << c.ending;
        EXPECT_EQ(Log(), QStringList({QString("Starting again: ") + c.why + "."}) + SessionStart().mid(0, 2))
            << c.ending;
        EXPECT_EQ(Button(), QStringLiteral("Start VNC")) << c.ending;
        EXPECT_EQ(Status(), QStringLiteral("stopped.")) << c.ending;
        EXPECT_FALSE(form->editID->isReadOnly()) << c.ending;
        // No further try, and so no second dialog.
        QTest::qWait(2500);
        EXPECT_EQ(ErrorTexts(), QStringList({DialogText(missing)})) << c.ending;
        EXPECT_EQ(Status(), QStringLiteral("stopped.")) << c.ending;
        form.reset();
    }
}

TEST_F(WindowTest, RestartFromTheLastWordsOfAStoppedServerShowsTheNewSession)
{
    // Each server's last words are an unterminated disconnect line, which the
    // supervisor hands over only as it stops. One write: once the line before
    // it is logged, the disconnect line is in too.

    // A stop the person asked for stays a stop, whatever the server's last words.
    {
        std::remove((dir / "runs").c_str());
        InstallServerByRun("printf 'ready\\nClient disconnected' >&2", ":");
        MakeForm();
        form->cbAutoRestart->setChecked(true);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return LogHas("ready"); }));
        Click(form->btnStartStop);
        QTest::qWait(1500);
        EXPECT_EQ(Log().mid(5), QStringList({"Client disconnected", "Process finished.",
                                             "Session ended: stopped with Stop VNC."}));
        EXPECT_EQ(Status(), QStringLiteral("stopped."));
        EXPECT_EQ(ReadFile(dir / "runs"), "1\n");
        form.reset();
    }
    // A server that ends its standard error after them left because its viewer did.
    {
        std::remove((dir / "runs").c_str());
        InstallServerByRun("printf 'ready\\nClient disconnected' >&2; exec 2>&-",
                           "printf 'second session\\nClient disconnected' >&2");
        MakeForm();
        form->cbAutoRestart->setChecked(true);
        Click(form->btnStartStop);

        ASSERT_TRUE(WaitFor([&] { return LogHas("second session"); }));
        EXPECT_EQ(Log(), QStringList({"Starting again: the viewer disconnected."}) + SessionStart() +
                             QStringList({"second session"}));
        EXPECT_EQ(Button(), QStringLiteral("Stop VNC"));
        EXPECT_EQ(Status(), QStringLiteral("waiting for client"));
        EXPECT_TRUE(form->Server->Active());

        // Closing the window now, with the second server's disconnect line
        // pending, must not restart once more: the second server was the last.
        form->close();
        form.reset();
        EXPECT_TRUE(NoChildrenLeft());
        EXPECT_EQ(ReadFile(dir / "runs"), "2\n");
    }
}

TEST_F(WindowTest, IdFieldTakesOnlyDigits)
{
    MakeForm();
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"12", "12"}, {"a-. 1", "1"}, {"123456", "1234"}, {"abc", ""},
    };
    for (const auto& c : cases) {
        form->editID->clear();
        QTest::keyClicks(form->editID, c.typed);
        EXPECT_EQ(form->editID->text(), QString(c.text)) << c.typed;
    }

    // One key at a time, with the text the system gives it, into "12" with
    // the cursor between the digits.
    const struct {
        const char* name;
        Qt::Key key;
        QString text;
        const char* result;
    } keys[] = {
        {"digit", Qt::Key_5, "5", "152"},
        {"letter", Qt::Key_A, "a", "12"},
        {"space", Qt::Key_Space, " ", "12"},
        {"accented letter", Qt::Key_Eacute, "\u00e9", "12"},
        {"digit of another script", Qt::Key_unknown, "\u0663", "12"},
        {"Delete as on X11", Qt::Key_Delete, "\x7f", "1"},
        {"Backspace as on X11", Qt::Key_Backspace, "\b", "2"},
        {"Backspace as on macOS", Qt::Key_Backspace, "\x7f", "2"},
    };
    for (const auto& k : keys) {
        form->editID->setText("12");
        form->editID->setCursorPosition(1);
        QTest::sendKeyEvent(QTest::Click, form->editID, k.key, k.text, Qt::NoModifier);
        EXPECT_EQ(form->editID->text(), QString(k.result)) << k.name;
    }

    // Pasted text cannot bring anything but digits either.
    for (const auto& paste : {std::make_pair("4a2", "1"), std::make_pair("42", "142")}) {
        QApplication::clipboard()->setText(paste.first);
        form->editID->setText("1");
        form->editID->end(false);
        QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->editID->text(), QString(paste.second)) << paste.first;
    }
}

TEST_F(WindowTest, PastedOrDroppedIdIsTakenAsMeant)
{
    MakeForm();
    // Into a field holding "9", all of it selected: what is taken replaces
    // it, anything else leaves it as it was.
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {" 4321 ", "4321"},
        {"ID: 4321", "4321"},
        {"id:4321\n", "4321"},
        {"ID 07", "07"},
        {"\n\t12 34\r\n", "1234"},
        {"\u00a04321\u00a0", "4321"}, // the non-breaking spaces of mail and web pages
        {"5", "5"},
        {"1234 5678", "9"},
        {"12345", "9"},
        {"12-34", "9"},
        {"4321.", "9"},
        {"Your ID is 4321", "9"},
        {"ID: 4321 ID", "9"},
        {"ID:", "9"},
        {"   ", "9"},
        {"\u0664\u0663", "9"}, // digits of another script
    };
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.text));
        form->editID->setText("9");
        form->editID->selectAll();
        QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->editID->text(), QString(c.result)) << "pasted: " << c.text;
    }

    // Pasted beside the digits already there, the ID as a whole counts.
    for (const auto& paste : {std::make_pair(" 34 ", "1234"), std::make_pair("345", "12")}) {
        QApplication::clipboard()->setText(paste.first);
        form->editID->setText("12");
        form->editID->end(false);
        QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->editID->text(), QString(paste.second)) << "pasted after 12: " << paste.first;
        EXPECT_EQ(form->editID->cursorPosition(), int(form->editID->text().size())) << paste.first;
    }

    // Dropped text, and text a screen reader or an on-screen keyboard puts
    // in through the accessibility layer, go by the same rules.
    QAccessibleEditableTextInterface* access =
        QAccessible::queryAccessibleInterface(form->editID)->editableTextInterface();
    ASSERT_NE(access, nullptr);
    for (const auto& given : {std::make_pair(" 4321\n", "4321"), std::make_pair("4321x", "")}) {
        form->editID->clear();
        QMimeData data;
        data.setText(given.first);
        const QPointF at(5, form->editID->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->editID, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->editID, &drop);
        EXPECT_EQ(form->editID->text(), QString(given.second)) << "dropped: " << given.first;

        form->editID->clear();
        access->insertText(0, given.first);
        EXPECT_EQ(form->editID->text(), QString(given.second)) << "put in: " << given.first;
    }
}

TEST_F(WindowTest, FolderWhosePathTheCommandLineCannotCarryIsRefused)
{
    const struct {
        const char* folder; // inside the test's directory
        bool refused;
    } cases[] = {
        {"my \"apps", true},
        {"my apps\" -x \"y", true},
        {"my \"new apps\"", true}, // paired, but a blank inside the pair
        {"my \"apps\"", false},
        {"my \"new\" apps", false},
        {"Zarn Help's \"best\"", false},
        {"it's here", false},
    };
    for (const auto& c : cases) {
        std::remove((dir / "args").c_str());
        ShownErrorsForTesting().clear();
        const std::string folder = dir.path() + "/" + c.folder;
        const std::string server = folder + "/" + kCurrent;
        std::filesystem::create_directories(folder + "/vnc_lion+");
        WriteFile(server, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + dir / "args" + "'\nexec sleep 600\n", 0755);
        MakeFormOnStandIn(folder);
        Click(form->btnStartStop);
        if (c.refused) {
            EXPECT_EQ(ErrorTexts(),
                      QStringList({DialogText(QString::fromStdString(
                          "Zarn Help cannot start the VNC server from the folder \"" + folder +
                          "\" because that folder's path contains a double quote (\"). Move Zarn Help to a folder "
                          "whose path has no double quote, such as Applications, and open it again."))}))
                << c.folder;
            EXPECT_EQ(Log(), QStringList({kCurrent})) << c.folder;
            EXPECT_EQ(Button(), QStringLiteral("Start VNC")) << c.folder;
            EXPECT_FALSE(form->Server->Active()) << c.folder;
            QTest::qWait(100);
            EXPECT_EQ(ReadFile(dir / "args"), "") << c.folder << ": a server was started";
            EXPECT_TRUE(NoChildrenLeft()) << c.folder;
        } else {
            EXPECT_EQ(ErrorTexts(), QStringList()) << c.folder;
            ASSERT_TRUE(WaitFor([&] { return ReadFile(dir / "args").find("ID:") != std::string::npos; }))
                << c.folder;
            EXPECT_EQ(ReadFile(dir / "args").substr(0, server.size() + 1), server + "\n") << c.folder;
        }
        form.reset();
    }
}

TEST_F(WindowTest, TextAttributeRunsSpanTheWholeText)
{
    InstallServer("printf 'first line\\nsecond\\n' >&2");
    MakeForm();

    // The ID field has no attributes: one run over all of its text, whatever
    // offset is asked, the end (where the caret stands after typing) included.
    QAccessibleTextInterface* id = QAccessible::queryAccessibleInterface(form->editID)->textInterface();
    ASSERT_NE(id, nullptr);
    for (const QString text : {"1234", "7", ""}) {
        form->editID->setText(text);
        for (int offset = 0; offset <= text.size(); ++offset) {
            int start = -1, end = -1;
            id->attributes(offset, &start, &end);
            EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, int(text.size())))
                << "\"" << text.toStdString() << "\" at " << offset;
        }
    }

    // The text boxes, read the way a screen reader reads them, end where their text does.
    form->editID->setText("1234");
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("second"); }));
    for (QPlainTextEdit* box : {form->MemoSystemProfile, form->Memo1}) {
        const std::vector<std::pair<int, int>> whole{{0, int(box->toPlainText().size())}};
        EXPECT_EQ(AttributeRuns(box), whole) << box->objectName().toStdString();
    }
}

TEST_F(WindowTest, LogCanBeSelectedAndCopied)
{
    InstallServer("echo 'line to send to support' >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("line to send to support"); }));
    QApplication::clipboard()->clear();
    form->Memo1->setFocus();
    QTest::keyClick(form->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->Memo1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), form->Memo1->toPlainText());
    QTest::keyClicks(form->Memo1, "typed");
    EXPECT_FALSE(form->Memo1->toPlainText().contains("typed"));
}

TEST_F(WindowTest, ClosingTheWindowStopsTheServer)
{
    InstallServer("trap 'echo terminated > \"" + dir / "term" + "\"; exit 0' TERM\n"
                  "echo armed >&2; while :; do sleep 0.1; done");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("armed"); }));
    form->close();
    form.reset();
    EXPECT_TRUE(NoChildrenLeft());
    EXPECT_EQ(ReadFile(dir / "term"), "terminated\n");
}

TEST_F(WindowTest, ProfilerThatCannotStartIsReportedAndTheWindowStillOpens)
{
    {
        ScopedEnv noShell("PATH", "/nonexistent");
        MakeForm();
    }
    EXPECT_EQ(ErrorTexts(), QStringList({DialogText("Executable not found: \"sh\".")}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), QSize(606, 296));
    EXPECT_EQ(form->MemoSystemProfile->toPlainText(), QString());

    Click(form->btnStartStop);
    EXPECT_EQ(ErrorTexts().value(1), DialogText("System Version not available."));
}

TEST_F(WindowTest, ProfilerThatHangsIsCutShortAndTheWindowOpens)
{
    SetProfilerLimitForTesting(std::chrono::seconds(1));
    ScopedEnv hang("FAKE_PROFILE_HANG", dir / "pids");
    InstallServer("echo armed >&2");
    const QString cutShort = "(The system profiler did not finish in time and was stopped: this profile is cut short.)";
    // The version, when it arrived before the profiler hung, starts the session as always.
    MakeForm(kVersion);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MemoSystemProfile->toPlainText(), cutShort + "\n" + QString::fromStdString(Profile(kVersion)).chopped(1));
    Click(form->btnStartStop);
    EXPECT_TRUE(WaitFor([&] { return LogHas("armed"); }));
    EXPECT_EQ(Status(), QStringLiteral("waiting for client"));
    form.reset();

    MakeForm("");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->MemoSystemProfile->toPlainText().startsWith(cutShort));
    Click(form->btnStartStop);
    EXPECT_EQ(ErrorTexts(), QStringList({DialogText("System Version not available.")}));
    EXPECT_FALSE(form->Server->Active());
    SetProfilerLimitForTesting(std::chrono::seconds(10));
}

TEST_F(WindowTest, CancelInTheErrorDialogStopsTheServerAndEnds)
{
    InstallServer("trap 'echo terminated > \"" + dir / "term" + "\"; exit 0' TERM\n"
                  "echo armed >&2; while :; do sleep 0.1; done");
    // The dying program runs in a fresh copy of this test with a directory of
    // its own; it is told where the server lies.
    std::optional<ScopedEnv> programDir;
    if (!getenv("ZARN_TEST_PROGRAM_DIR"))
        programDir.emplace("ZARN_TEST_PROGRAM_DIR", dir.path());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string serverDir = getenv("ZARN_TEST_PROGRAM_DIR");
            WriteFile(dir / "profile", Profile(kVersion));
            ResetProfileCacheForTesting();
            TForm1 window(serverDir + "/", system); // the Mac's own services would wait in a permission prompt
            Click(window.btnStartStop);
            WaitFor([&] { return window.Memo1->toPlainText().contains("armed"); });
            // This copy ends without unwinding: tidy its own directory first.
            std::system(("rm -rf '" + dir.path() + "'").c_str());
            platform::AnswerErrorDialogsForTesting(platform::DialogAnswer::Cancel);
            platform::ShowError(std::make_exception_ptr(std::runtime_error("boom")));
        },
        ::testing::ExitedWithCode(1), "");
    // Stopped by the program, not merely killed when it went away.
    EXPECT_EQ(ReadFile(dir / "term"), "terminated\n");
}

namespace {

// Shows errors in the real dialog while `show` runs; `act` plays the person
// once the dialog is up. A dialog still open ten seconds later fails the test.
void WithTheRealDialog(const std::function<void(QMessageBox*)>& act, const std::function<void()>& show)
{
    platform::AnswerErrorDialogsForTesting(std::nullopt);
    QMessageBox* acted = nullptr;
    QElapsedTimer since;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box != acted) {
            acted = box;
            since.start();
            act(box);
        } else if (since.elapsed() > 10000) {
            ADD_FAILURE() << "the dialog stayed open";
            box->done(0);
        }
    });
    poll.start(10);
    show();
    platform::AnswerErrorDialogsForTesting(platform::DialogAnswer::Ok);
}

// A key as a person presses it: to the dialog's focused control.
void Press(QMessageBox* box, Qt::Key key)
{
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
}

QString WithoutInvisibleMarks(QString text)
{
    return text.remove(QChar(0x200B)).remove(QChar(0x2060)).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
}

} // namespace

TEST_F(WindowTest, EscapeReturnReturnToTheWindowAndTheSessionGoesOn)
{
    InstallServer("echo armed >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("armed"); }));
    const struct {
        const char* name;
        std::function<void(QMessageBox*)> act;
    } cases[] = {
        {"Escape", [](QMessageBox* box) { Press(box, Qt::Key_Escape); }},
        {"Return", [](QMessageBox* box) { Press(box, Qt::Key_Return); }},
        {"OK clicked", [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); }},
        {"dialog closed", [](QMessageBox* box) { box->close(); }},
    };
    for (const auto& c : cases) {
        // Quitting here would end this test's process.
        WithTheRealDialog(c.act, [] { platform::ShowError(std::make_exception_ptr(std::runtime_error("boom"))); });
        EXPECT_TRUE(form->isVisible()) << c.name;
        EXPECT_TRUE(form->Server->Active()) << c.name;
        EXPECT_EQ(Status(), QStringLiteral("waiting for client")) << c.name;
    }
}

TEST_F(WindowTest, CancelClickedInTheRealErrorDialogQuits)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(WithTheRealDialog(
                    [](QMessageBox* box) {
                        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
                    },
                    [] { platform::ShowError(std::make_exception_ptr(std::runtime_error("boom"))); }),
                ::testing::ExitedWithCode(1), "");
}

TEST_F(WindowTest, LongPathInTheErrorDialogWrapsOnlyAfterASlash)
{
    const QString path = "/Users/someone/Downloads/Zarn Help (remote support) copy/Zarn Help.app/Contents/"
                         "MacOS/./vnc_lion+/OSXvnc-server";
    const QString message = "Executable not found: \"" + path + "\"";
    QString shown;
    QFont font;
    int width = 0;
    QString copied;
    WithTheRealDialog(
        [&](QMessageBox* box) {
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (!label->text().contains("OSXvnc"))
                    continue;
                shown = label->text();
                font = label->font();
                width = label->contentsRect().width();
                // Where the dialog's text can be selected (as on a Mac), a
                // copy gives the text as written.
                label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                label->setSelection(0, int(shown.size()));
                QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
                copied = QGuiApplication::clipboard()->text();
            }
            Press(box, Qt::Key_Return);
        },
        [&] { platform::ShowError(std::make_exception_ptr(std::runtime_error(message.toStdString()))); });
    ASSERT_FALSE(shown.isEmpty()) << "no label shows the path";
    EXPECT_EQ(WithoutInvisibleMarks(shown), platform::ErrorDialogText(message));
    EXPECT_EQ(copied, platform::ErrorDialogText(message));

    // Laid out as the dialog lays it out, at its own width and at every other:
    // each line that ends inside the path ends with a "/".
    const qsizetype pathStart = shown.indexOf(QLatin1Char('"')) + 1;
    const qsizetype pathEnd = shown.indexOf(QLatin1Char('"'), pathStart);
    std::vector<int> widths{width};
    for (int w = 40; w <= 700; w += 5)
        widths.push_back(w);
    int breaksInThePath = 0;
    for (int w : widths) {
        QTextLayout layout(shown, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(w);
            const qsizetype end = line.textStart() + line.textLength();
            if (end <= pathStart || end >= pathEnd)
                continue;
            ++breaksInThePath;
            const QString before = WithoutInvisibleMarks(shown.mid(pathStart, end - pathStart));
            EXPECT_TRUE(before.endsWith(QLatin1Char('/')))
                << "at width " << w << " a line ends in \"" << before.toStdString() << "\"";
        }
        layout.endLayout();
    }
    EXPECT_GT(breaksInThePath, 0);
}

namespace {

const QString kNoScreen = "Zarn Help is not allowed to record the screen, so your supporter would see no windows. "
                          "Turn on Zarn Help in System Settings > Privacy & Security > Screen Recording; macOS "
                          "then asks you to quit and reopen Zarn Help.";
const QString kNoInput = "Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only "
                         "watch. Turn on Zarn Help in System Settings > Privacy & Security > Accessibility.";

} // namespace

TEST_F(WindowTest, MissingPermissionIsAskedAboutBeforeTheServerStarts)
{
    using Answers = std::vector<QString>;
    const struct {
        const char* name;
        platform::Permissions granted;
        QStringList told; // one paragraph per missing permission; none: nothing is asked
        Answers answers;
        const char* request;
    } cases[] = {
        {"both granted", {true, true}, {}, {}, nullptr},
        {"no Screen Recording",
         {false, true},
         {kNoScreen},
         {"Open Screen Recording Settings", "Start Anyway", "Quit"},
         "screen "},
        {"no Accessibility",
         {true, false},
         {kNoInput},
         {"Open Accessibility Settings", "Start Anyway", "Quit"},
         "input"},
        {"neither",
         {false, false},
         {kNoScreen, kNoInput},
         {"Open Screen Recording Settings", "Open Accessibility Settings", "Start Anyway", "Quit"},
         "screen input"},
    };
    for (const auto& c : cases) {
        std::remove((dir / "args").c_str());
        ShownQuestionsForTesting().clear();
        system.requests.clear();
        system.granted = c.granted;
        system.onRequest = [] { EXPECT_TRUE(NoChildrenLeft()) << "asked with a server running"; };
        InstallServer("");
        MakeFormOnStandIn();
        form->editID->setText("4321");

        // Start Anyway carries on: the server starts as it always does.
        Click(form->btnStartStop);
        const QStringList session = SessionStart("4321");
        const auto& questions = ShownQuestionsForTesting();
        if (c.told.isEmpty()) {
            EXPECT_TRUE(questions.empty()) << c.name;
            EXPECT_EQ(Log(), session) << c.name;
        } else {
            ASSERT_EQ(questions.size(), 1u) << c.name;
            EXPECT_EQ(questions[0].caption, QStringLiteral("Zarn Help")) << c.name;
            EXPECT_EQ(questions[0].text, c.told.join("\n\n")) << c.name;
            EXPECT_EQ(questions[0].answers, c.answers) << c.name;
            EXPECT_EQ(Log(), QStringList({session[0], c.told.join(' ')}) + session.mid(1)) << c.name;
            EXPECT_EQ(system.requests, std::vector<std::string>({c.request})) << c.name;
        }
        EXPECT_EQ(ErrorTexts(), QStringList()) << c.name;
        EXPECT_EQ(ServerArgs(), RepeaterArgs("4321")) << c.name;
        EXPECT_EQ(Status(), QStringLiteral("waiting for client")) << c.name;

        // Once the person chose to start anyway, the next session (an
        // automatic restart, say) says it in the log only, and does not wait
        // on the question again.
        Click(form->btnStartStop);
        Click(form->btnStartStop);
        EXPECT_EQ(questions.size(), c.told.isEmpty() ? 0u : 1u) << c.name;
        EXPECT_EQ(Log().contains(c.told.join(' ')), !c.told.isEmpty()) << c.name;
        EXPECT_TRUE(form->Server->Active()) << c.name;
        EXPECT_TRUE(system.opened.empty()) << c.name;
        form.reset();
    }
}

TEST_F(WindowTest, OpeningTheSettingsOpensThePaneAndStartsNothing)
{
    const struct {
        const char* name;
        platform::Permissions granted;
        const char* answer;
        const char* pane;
    } cases[] = {
        {"no Screen Recording", {false, true}, "Open Screen Recording Settings", "screen"},
        {"no Accessibility", {true, false}, "Open Accessibility Settings", "input"},
        {"neither, Screen Recording chosen", {false, false}, "Open Screen Recording Settings", "screen"},
        {"neither, Accessibility chosen", {false, false}, "Open Accessibility Settings", "input"},
    };
    for (const auto& c : cases) {
        ShownQuestionsForTesting().clear();
        system.opened.clear();
        system.granted = c.granted;
        platform::AnswerQuestionsForTesting(c.answer);
        InstallServer("");
        MakeFormOnStandIn();

        Click(form->btnStartStop);
        EXPECT_EQ(system.opened, std::vector<std::string>({c.pane})) << c.name;
        const QString told = c.granted.screenRecording ? kNoInput
                             : c.granted.accessibility ? kNoScreen
                                                       : kNoScreen + " " + kNoInput;
        EXPECT_EQ(Log(), QStringList({kCurrent, told, "Not started: press Start VNC once Zarn Help is allowed."}))
            << c.name;
        EXPECT_EQ(Button(), QStringLiteral("Start VNC")) << c.name;
        EXPECT_EQ(Status(), QString()) << c.name;
        EXPECT_FALSE(form->Server->Active()) << c.name;
        EXPECT_TRUE(form->isVisible()) << c.name;

        // Back from the settings, Start VNC asks again while anything is missing.
        platform::AnswerQuestionsForTesting("Start Anyway");
        Click(form->btnStartStop);
        EXPECT_EQ(ShownQuestionsForTesting().size(), 2u) << c.name;
        EXPECT_EQ(ServerArgs(), RepeaterArgs("1234")) << c.name;
        form.reset();
        std::remove((dir / "args").c_str());
    }
    EXPECT_TRUE(NoChildrenLeft());
}

TEST_F(WindowTest, QuitOnAMissingPermissionClosesTheWindowWithoutAServer)
{
    InstallServer("");
    system.granted.accessibility = false;
    platform::AnswerQuestionsForTesting("Quit");
    MakeFormOnStandIn();
    Click(form->btnStartStop);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Server->Active());
    EXPECT_TRUE(system.opened.empty());
    QTest::qWait(200);
    EXPECT_EQ(ReadFile(dir / "args"), "") << "a server was started";
    EXPECT_TRUE(NoChildrenLeft());
}

TEST_F(WindowTest, ProgramKeepsItsPaceExactlyWhileAServerRuns)
{
    // The system may slow a hidden program's timers (App Nap); the program
    // holds an activity against that from Start until the server has stopped,
    // however the session ends.
    const std::string waitForGo = "while [ ! -e '" + dir / "go" + "' ]; do sleep 0.05; done\n";
    const struct {
        const char* name;
        std::string server; // after "go" appears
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
        InstallServer(waitForGo + c.server);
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

// The log's box against what it should show, the newest lines within both
// bounds, however many lines came between two of its updates.
TEST(LogView, ShowsTheNewestLinesWithinItsBounds)
{
    auto numbered = [](int from, int to, const std::string& tail = "") {
        std::vector<std::string> lines;
        for (int i = from; i <= to; ++i)
            lines.push_back(std::to_string(i) + tail);
        return lines;
    };
    // Characters of two bytes, three and four (two characters in the box).
    std::string wide;
    for (int i = 0; i < 100; ++i)
        wide += "\xc3\xa9";
    wide += "\xe2\x82\xac\xf0\x9d\x84\x9e";
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> updates; // the lines appended before each update
    } cases[] = {
        {"a few lines", {{"one", "two"}, {"three"}}},
        {"more lines at once than the box keeps", {numbered(1, 25000)}},
        {"more lines than it keeps over several updates", {numbered(1, 6000), numbered(6001, 12000)}},
        {"the box full, then a few more", {numbered(1, 10000), numbered(10001, 10003)}},
        {"more characters than it keeps", {numbered(1, 8000, " " + wide), numbered(8001, 9000, " " + wide)}},
        {"more characters at once than it keeps", {numbered(1, 12000, " " + wide)}},
        {"megabytes dropped before an update", {numbered(1, 40000, std::string(100, 'y'))}},
    };
    for (const auto& c : cases) {
        QPlainTextEdit box;
        auto* log = new LogView(&box, [] { return false; });
        std::vector<QString> all;
        for (const auto& update : c.updates) {
            for (const std::string& line : update) {
                log->Append(line);
                all.push_back(QString::fromStdString(line));
            }
            QCoreApplication::processEvents();
        }
        // The newest lines that fit both bounds, each with its separator.
        QStringList expected;
        qsizetype characters = 0;
        for (auto line = all.rbegin(); line != all.rend(); ++line) {
            characters += line->size() + 1;
            if (expected.size() == LogView::kMaxLines || characters > LogView::kMaxCharacters)
                break;
            expected.prepend(*line);
        }
        const QStringList shown = box.toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(shown.size(), expected.size()) << c.name;
        EXPECT_TRUE(shown == expected) << c.name << ": from " << shown.first().left(20).toStdString() << " to "
                                       << shown.last().left(20).toStdString();
    }
}

// Each message is one line of the log, whatever line breaks it holds.
TEST(LogView, ShowsEachMessageAsOneLine)
{
    const struct {
        std::string message;
        bool endsLine;
        QString shown;
    } cases[] = {
        {"CR LF\r", true, "CR LF"},
        {"two\r\r", true, "two"},
        {"cut after a CR\r", false, "cut after a CR "},
        {"progress 1\rprogress 2", true, "progress 1 progress 2"},
        {"line\nfeed", true, "line feed"},
        {"line\xe2\x80\xa8separator", true, "line separator"},
        {"paragraph\xe2\x80\xa9separator", true, "paragraph separator"},
    };
    QPlainTextEdit box;
    auto* log = new LogView(&box, [] { return false; });
    QStringList expected;
    for (const auto& c : cases) {
        log->Append(c.message, c.endsLine);
        expected << c.shown;
    }
    log->Flush();
    EXPECT_EQ(box.toPlainText().split(QLatin1Char('\n')), expected);
}

TEST(WindowPlacement, DesignedPlaceUnlessTheWindowWouldNotFit)
{
    // The whole window at its designed place: log shown, frame included.
    const QRect designed(310, 228, 608, 569);
    const struct {
        const char* name;
        QRect available;
        QPoint place;
    } cases[] = {
        {"fits", {0, 0, 1280, 900}, {310, 228}},
        {"fits below a menu bar and above a dock", {0, 25, 1440, 830}, {310, 228}},
        {"fits exactly", {310, 228, 608, 569}, {310, 228}},
        {"too low", {0, 0, 1024, 768}, {310, 199}},
        {"too far right and too low", {0, 0, 800, 600}, {192, 31}},
        {"area starts lower", {0, 300, 1280, 600}, {310, 300}},
        {"area starts further right", {400, 0, 1280, 900}, {400, 228}},
        {"too tall at twice the density", {0, 0, 640, 450}, {32, 0}},
        {"too tall below a menu bar", {0, 25, 720, 425}, {112, 25}},
        {"too wide and too tall", {100, 50, 500, 300}, {100, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceWindow(designed, c.available), c.place) << c.name;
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

void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn Help"));
    platform::AnswerErrorDialogsForTesting(platform::DialogAnswer::Ok);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
