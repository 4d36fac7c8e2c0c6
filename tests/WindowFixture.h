#pragma once

// What the window tests share: a window in a fresh program directory, with
// fake servers and a stand-in for the system.

#include "Accessibility.h"
#include "FakeServer.h"
#include "Fvncserver.h"
#include "LogView.h"
#include "StandInSystem.h"
#include "WindowPlacement.h"
#include "platform/ErrorDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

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
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (const QString& text : list) {
        PrintTo(text, os);
        *os << ' ';
    }
    *os << '}';
}
inline void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}

inline bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 20000);
}

// A window in a fresh program directory, with a fake profiler first on PATH
// and fake servers written per test (FakeServer.h).
class WindowTest : public ::testing::Test, protected FakeServers {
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
    void MakeFormOnStandIn(const std::string& programDir)
    {
        OpenForm(kVersion, programDir, system);
    }
    void MakeFormOnStandIn()
    {
        MakeFormOnStandIn(dir.path());
    }

    void OpenForm(const std::string& version, const std::string& programDir, platform::SystemServices& services)
    {
        ownSystem_ = &services != &system;
        SetProfile(version);
        form = std::make_unique<TForm1>(programDir + "/", services);
        form->show();
    }

    // The log's first lines once the server from vnc_lion+ has started with an ID.
    static QStringList SessionStart(const QString& id = "1234")
    {
        QStringList lines;
        for (const std::string& line : FirstLines(id.toStdString()))
            lines << QString::fromStdString(line);
        return lines;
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

    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Text dragged from elsewhere and dropped near the ID field's left end.
    void Drop(const QString& text)
    {
        QMimeData data;
        data.setText(text);
        const QPointF at(5, form->editID->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->editID, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->editID, &drop);
    }

    // What the log shows once the window has had its turn.
    QStringList Log() const
    {
        QCoreApplication::processEvents();
        const QString text = form->Memo1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    bool LogHas(const QString& line) const
    {
        return Log().contains(line);
    }
    // The line with which an automatic try begins in the log, and the log
    // from the last such line on.
    static QString TryMark(const QString& why)
    {
        return "---- Starting again: " + why + ". ----";
    }
    QStringList LastTry() const
    {
        const QStringList log = Log();
        for (qsizetype i = log.size() - 1; i >= 0; --i) {
            if (log[i].startsWith("---- Starting again: "))
                return log.mid(i);
        }
        return {};
    }
    QString Button() const
    {
        return form->btnStartStop->text();
    }
    QString Status() const
    {
        return form->lbStatus->text();
    }
    // The status while a test's server runs and its viewer has not come.
    // These servers never reach the repeater, which the system's own
    // services tell (on Linux); the stand-in, unless told, cannot tell.
    QString Running() const
    {
        return ownSystem_ ? QStringLiteral("connecting to the help service") : QStringLiteral("waiting for client");
    }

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

    StandInSystem system; // outlives the window, which ends its activity
    std::unique_ptr<TForm1> form;

private:
    bool ownSystem_ = false;
};

// What the log says of a server that has not reached the repeater.
const QString kCannotReach = "Cannot reach the help service at " REPEATER_ADDRESS
                             ", port 2011: check the internet connection; a firewall may block port 2011.";

inline QString DialogText(const QString& message)
{
    return message + "\n\nPress OK to go back to the window.\nPress Cancel to stop any session and quit Zarn Help.";
}

// Shows errors in the real dialog while `show` runs; `act` plays the person
// once the dialog is up. A dialog still open ten seconds later fails the test.
inline void WithTheRealDialog(const std::function<void(QMessageBox*)>& act, const std::function<void()>& show)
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
inline void Press(QMessageBox* box, Qt::Key key)
{
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
}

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
