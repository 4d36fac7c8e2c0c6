#include "Fvncserver.h"
#include "OSXVersion.h"
#include "TestUtil.h"
#include "platform/ErrorDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

#include <stdexcept>

using namespace testutil;
using platform::ShownErrorsForTesting;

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

std::string Profile(const std::string& version)
{
    return "Software:\n\n    System Software Overview:\n\n      System Version: " + version +
           "\n      Kernel Version: Darwin 23.6.0\n      Computer Name: Test Mac\n\n";
}

bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 20000);
}

// A window in a fresh program directory, with a fake profiler first on PATH
// and fake servers written per test. Every server records its argument
// vector in <dir>/args and its process id in <dir>/pid.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ShownErrorsForTesting().clear(); }

    void TearDown() override
    {
        form.reset();
        EXPECT_TRUE(NoChildrenLeft()) << "a server outlived the window";
    }

    void MakeForm(const std::string& version = "macOS 14.6.1 (23G93)")
    {
        WriteFile(dir / "profile", version.empty() ? std::string("Software:\n\n") : Profile(version));
        ResetProfileCacheForTesting();
        form = std::make_unique<TForm1>(dir.path() + "/");
        form->show();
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
    std::unique_ptr<TForm1> form;
};

QString DialogText(const QString& message)
{
    return message + "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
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

    ASSERT_TRUE(WaitFor([&] { return Log().size() >= 4; }));
    EXPECT_EQ(Log(), QStringList({kCurrent, "Process started.", "Waiting for VNC client to connect.",
                                  "first server line"}));
    EXPECT_EQ(ServerArgs(), QStringList({QString::fromStdString(dir.path() + "/" + kCurrent), "-repeater",
                                         "-connectHost", REPEATER_ADDRESS, "-rfbnoauth", "-connectPort", "2011",
                                         "-maxDepth", "8", "-disableScreenSaver", "-desktop", "ID:4321"}));
    EXPECT_EQ(Button(), QStringLiteral("Stop VNC"));
    EXPECT_EQ(Status(), QStringLiteral("waiting for client"));

    // Stop in Waiting.
    Click(form->btnStartStop);
    EXPECT_EQ(Log().last(), QStringLiteral("Process finished."));
    EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
    EXPECT_EQ(Status(), QStringLiteral("stopped."));
    EXPECT_TRUE(NoChildrenLeft());
}

TEST_F(WindowTest, BurstOfLinesReachesTheLogCompleteAndInOrder)
{
    InstallServer("seq 1 5000 >&2");
    MakeForm();
    Click(form->btnStartStop);
    QStringList expected({kCurrent, "Process started.", "Waiting for VNC client to connect."});
    for (int i = 1; i <= 5000; ++i)
        expected << QString::number(i);
    ASSERT_TRUE(WaitFor([&] { return Log().size() >= expected.size(); }));
    EXPECT_EQ(Log(), expected);
}

TEST_F(WindowTest, ConnectThenDisconnectStopsAndRestartsWhenAsked)
{
    for (const bool restart : {false, true}) {
        std::remove((dir / "go").c_str());
        std::remove((dir / "runs").c_str());
        // Only the first run connects and leaves; a restarted one just waits.
        InstallServer("n=$(cat '" + dir / "runs" + "' 2>/dev/null || echo 0); echo $((n+1)) > '" + dir / "runs" +
                      "'\n[ \"$n\" = 0 ] || exec sleep 600\n"
                      "echo 'Client Connected from 10.1.2.3' >&2\n"
                      "while [ ! -e '" +
                      dir / "go" + "' ]; do sleep 0.05; done\necho 'Client 10.1.2.3 disconnected' >&2");
        MakeForm();
        form->cbAutoRestart->setChecked(restart);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("connected"); }));

        WriteFile(dir / "go", "");
        if (!restart) {
            ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("stopped."); }));
            EXPECT_EQ(Log().mid(3), QStringList({"Client Connected from 10.1.2.3", "Client 10.1.2.3 disconnected",
                                                 "Process finished."}));
            EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
            EXPECT_TRUE(NoChildrenLeft());
        } else {
            ASSERT_TRUE(WaitFor([&] { return ReadFile(dir / "runs") == "2\n"; }));
            // The restart cleared the log: it shows the new session only.
            EXPECT_EQ(Log(), QStringList({kCurrent, "Process started.", "Waiting for VNC client to connect."}));
            EXPECT_EQ(Button(), QStringLiteral("Stop VNC"));
            EXPECT_EQ(Status(), QStringLiteral("waiting for client"));
            EXPECT_TRUE(form->Server->Active());
        }
        form.reset();
    }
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
    InstallServer("echo 'giving up' >&2; exit 3");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("stopped."); }));
    EXPECT_EQ(Log().mid(3), QStringList({"giving up", "Pipe closed.", "Process finished."}));
    EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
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
        {"server missing", "macOS 14.6.1 (23G93)", false, 0, {kCurrent},
         QString::fromStdString("Executable not found: \"" + server + "\".")},
        {"not executable", "macOS 14.6.1 (23G93)", true, 0644, {kCurrent},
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

TEST_F(WindowTest, FailedRestartEndsStopped)
{
    // The server removes itself, so the automatic restart cannot find it.
    InstallServer("rm \"$0\"; echo 'Client disconnected' >&2");
    MakeForm();
    form->cbAutoRestart->setChecked(true);
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return Status() == QStringLiteral("stopped."); }));
    // The failed start cleared the log and wrote the path, then the read
    // loop reported the failure; the old server had already finished.
    EXPECT_EQ(Log(), QStringList({kCurrent, "Pipe closed."}));
    EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
    EXPECT_FALSE(form->Server->Active());
}

TEST_F(WindowTest, RestartFromTheLastWordsOfAStoppedServerShowsTheNewSession)
{
    // One write: once "ready" is logged, the unterminated disconnect line is in too.
    InstallServer("printf 'ready\\nClient disconnected' >&2");
    MakeForm();
    form->cbAutoRestart->setChecked(true);
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("ready"); }));
    const std::string firstPid = ReadFile(dir / "pid");

    Click(form->btnStartStop);
    EXPECT_TRUE(form->Server->Active());
    EXPECT_TRUE(WaitFor([&] { return ReadFile(dir / "pid") != firstPid; }));
    EXPECT_EQ(Button(), QStringLiteral("Stop VNC"));
    EXPECT_EQ(Status(), QStringLiteral("waiting for client"));

    // Closing the window now must not restart once more.
    ASSERT_TRUE(WaitFor([&] { return LogHas("ready"); }));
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
    QTest::sendKeyEvent(QTest::Click, form->editID, Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, form->editID, Qt::Key_unknown, QStringLiteral("\u0663"), Qt::NoModifier);
    EXPECT_EQ(form->editID->text(), QString());
    form->editID->setText("12");
    QTest::keyClick(form->editID, Qt::Key_Backspace);
    EXPECT_EQ(form->editID->text(), QStringLiteral("1"));

    // Pasted text cannot bring anything but digits either.
    for (const auto& paste : {std::make_pair("4a2", "1"), std::make_pair("42", "142")}) {
        QApplication::clipboard()->setText(paste.first);
        form->editID->end(false);
        QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->editID->text(), QString(paste.second)) << paste.first;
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
            WriteFile(dir / "profile", Profile("macOS 14.6.1 (23G93)"));
            ResetProfileCacheForTesting();
            TForm1 window(serverDir + "/");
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
