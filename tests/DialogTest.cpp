// Errors and questions: the error dialog, the permission question and what follows them.

#include "Translations.h"
#include "WindowFixture.h"

class ErrorDialogTest : public WindowTest {};

TEST_F(ErrorDialogTest, StartFailuresShowTheErrorAndLeaveTheCaptions)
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
        {"build for 10.6 left out",
         "Mac OS X 10.6.8 (10K549)",
         true,
         0755,
         {kLegacy, SessionStart()[1]},
         QString::fromStdString("Executable not found: \"" + dir.path() + "/" + kLegacy + "\".")},
        {"not executable", kVersion, true, 0644, SessionStart().mid(0, 2),
         QString::fromStdString("Cannot execute \"" + server + "\": Permission denied.")},
    };
    for (const auto& c : cases) {
        std::remove(server.c_str());
        if (c.install)
            Install("", kCurrent, c.mode);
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

TEST_F(ErrorDialogTest, FailedRestartShowsItsErrorOnceAndEndsStopped)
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
        Install(std::string("rm \"$0\"; ") + c.ending);
        MakeForm();
        form->cbAutoRestart->setChecked(true);
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return !ErrorTexts().isEmpty(); })) << c.ending;
        EXPECT_EQ(LastTry(), QStringList({TryMark(c.why)}) + SessionStart().mid(0, 2)) << c.ending;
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

TEST_F(ErrorDialogTest, FolderWhosePathTheCommandLineCannotCarryIsRefused)
{
    const struct {
        const char* folder; // inside the test's directory
        bool refused;
    } cases[] = {
        {"my \"apps", true},
        {"my apps\" -x \"y", true},
        {"my \"new apps\"", true}, // paired, but a blank inside the
                                   // pair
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
            ASSERT_TRUE(WaitFor([&] { return ReadFile(dir / "args").find("ID:") != std::string::npos; })) << c.folder;
            EXPECT_EQ(ReadFile(dir / "args").substr(0, server.size() + 1), server + "\n") << c.folder;
        }
        form.reset();
    }
}

TEST_F(ErrorDialogTest, ProfilerThatCannotStartIsReportedAndTheWindowStillOpens)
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

TEST_F(ErrorDialogTest, ProfilerThatHangsIsCutShortAndTheWindowOpens)
{
    SetProfilerLimitForTesting(std::chrono::seconds(1));
    ScopedEnv hang("FAKE_PROFILE_HANG", dir / "pids");
    Install("echo armed >&2");
    const QString cutShort = "(The system profiler did not finish in time and was stopped: this profile is cut short.)";
    // The version, when it arrived before the profiler hung, starts the session as always.
    MakeForm(kVersion);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MemoSystemProfile->toPlainText(),
              cutShort + "\n" + QString::fromStdString(Profile(kVersion)).chopped(1));
    Click(form->btnStartStop);
    EXPECT_TRUE(WaitFor([&] { return LogHas("armed"); }));
    EXPECT_EQ(Status(), Running());
    form.reset();

    MakeForm("");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->MemoSystemProfile->toPlainText().startsWith(cutShort));
    Click(form->btnStartStop);
    EXPECT_EQ(ErrorTexts(), QStringList({DialogText("System Version not available.")}));
    EXPECT_FALSE(form->Server->Active());
    SetProfilerLimitForTesting(std::chrono::seconds(10));
}

TEST_F(ErrorDialogTest, CancelInTheErrorDialogStopsTheServerAndEnds)
{
    Install("trap 'echo terminated > \"" + dir / "term" +
            "\"; exit 0' TERM\n"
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

QString WithoutInvisibleMarks(QString text)
{
    return text.remove(QChar(0x200B)).remove(QChar(0x2060)).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
}

} // namespace

TEST_F(ErrorDialogTest, EscapeReturnReturnToTheWindowAndTheSessionGoesOn)
{
    Install("echo armed >&2");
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
        EXPECT_EQ(Status(), Running()) << c.name;
    }
}

TEST_F(ErrorDialogTest, CancelClickedInTheRealErrorDialogQuits)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        WithTheRealDialog([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton); },
                          [] { platform::ShowError(std::make_exception_ptr(std::runtime_error("boom"))); }),
        ::testing::ExitedWithCode(1), "");
}

TEST_F(ErrorDialogTest, LongPathInTheErrorDialogWrapsOnlyAfterASlash)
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

// In a language written right to left, what a dialog fills into its sentence
// (a path, the system's reason, where in the settings) reads as one piece in
// its own direction between isolates; a copy of the text leaves them out.
TEST_F(ErrorDialogTest, RightToLeftDialogsIsolateWhatTheyFillIn)
{
    i18n::Install(QStringLiteral("ar"));
    struct English {
        ~English() { i18n::Install(QString()); }
    } afterwards;
    const QString path = "/Applications/Zarn Help.app/Contents/MacOS/./vnc_lion+/OSXvnc-server";
    const auto inArabic = [](const char* place) {
        QStringList names = QString(place).split(" > ");
        for (QString& name : names)
            name = QCoreApplication::translate("macOS", name.toUtf8().constData());
        return names.join(" > ");
    };
    system.granted = {false, true};
    Install("");
    MakeFormOnStandIn();
    const struct {
        const char* name;
        std::function<void()> show;
        QStringList filledIn;
    } cases[] = {
        {"error",
         [&] {
             platform::ShowError(std::make_exception_ptr(
                 std::runtime_error(("Cannot execute \"" + path + "\": Permission denied").toStdString())));
         },
         {path, "Permission denied"}},
        {"permission question",
         [&] {
             platform::AnswerQuestionsForTesting(std::nullopt);
             Click(form->btnStartStop);
         },
         {inArabic("System Settings > Privacy & Security > Screen Recording")}},
    };
    for (const auto& c : cases) {
        QString shown;
        QString copied;
        WithTheRealDialog(
            [&](QMessageBox* box) {
                for (QLabel* label : box->findChildren<QLabel*>()) {
                    if (label->text() != box->text())
                        continue;
                    shown = label->text();
                    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                    label->setSelection(0, int(shown.size()));
                    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
                    copied = QGuiApplication::clipboard()->text();
                }
                Press(box, Qt::Key_Escape);
            },
            c.show);
        ASSERT_FALSE(shown.isEmpty()) << c.name << ": no dialog";
        EXPECT_TRUE(shown.isRightToLeft()) << c.name << ": not in Arabic";
        for (const QString& filledIn : c.filledIn) {
            EXPECT_TRUE(WithoutInvisibleMarks(shown).contains(QChar(0x2068) + filledIn + QChar(0x2069)))
                << c.name << ": \"" << filledIn.toStdString() << "\" is not isolated in " << shown.toStdString();
            EXPECT_TRUE(copied.contains(filledIn)) << c.name << ": " << copied.toStdString();
        }
        EXPECT_FALSE(copied.contains(QChar(0x2068)) || copied.contains(QChar(0x2069)))
            << c.name << ": the copy holds the isolates";
    }
}

namespace {

const QString kNoScreen = "Zarn Help is not allowed to record the screen, so your supporter would see no windows. "
                          "Turn on Zarn Help in System Settings > Privacy & Security > Screen Recording; macOS "
                          "then asks you to quit and reopen Zarn Help.";
const QString kNoInput = "Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only "
                         "watch. Turn on Zarn Help in System Settings > Privacy & Security > Accessibility.";

} // namespace

TEST_F(ErrorDialogTest, MissingPermissionIsAskedAboutBeforeTheServerStarts)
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
        Install("");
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

TEST_F(ErrorDialogTest, OpeningTheSettingsOpensThePaneAndStartsNothing)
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
        Install("");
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

TEST_F(ErrorDialogTest, QuitOnAMissingPermissionClosesTheWindowWithoutAServer)
{
    Install("");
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
