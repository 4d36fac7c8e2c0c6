#include "platform/ErrorDialog.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::function<void()>& CancelCleanup()
{
    static std::function<void()> cleanup;
    return cleanup;
}

std::optional<DialogAnswer>& TestAnswer()
{
    static std::optional<DialogAnswer> answer;
    return answer;
}

std::optional<QString>& TestChoice()
{
    static std::optional<QString> answer;
    return answer;
}

// A button's text as it shows: without the access key's mark.
QString Shown(QString text)
{
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return text.replace(mark, QStringLiteral("\\1"));
}

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

// A path or a system's message filled into a sentence written right to left
// reads left to right: isolated, it keeps its own order as one piece, instead
// of lending its punctuation to the sentence around it (the leading "/" at
// the far end, the quote and the colon mixed into the path).
QString FilledIn(const QString& sentence, const QString& inserted)
{
    return sentence.isRightToLeft() ? kFirstStrongIsolate + inserted + kPopDirectionalIsolate : inserted;
}

// The launcher and the version probe say what failed in English, as the
// log has it; the dialog says it in the person's language. A message of
// another kind is shown as it is.
QString InPersonsLanguage(const QString& message)
{
    struct Known {
        QRegularExpression english;
        const char* text;
    };
    static const Known known[] = {
        {QRegularExpression(QStringLiteral("^Executable not found: \"(.*)\"\\.?$")),
         QT_TRANSLATE_NOOP("ErrorDialog", "Executable not found: \"%1\".")},
        {QRegularExpression(QStringLiteral("^Cannot execute \"(.*)\": (.*?)\\.?$")),
         QT_TRANSLATE_NOOP("ErrorDialog", "Cannot execute \"%1\": %2.")},
        {QRegularExpression(QStringLiteral("^Failed to create pipes\\.?$")),
         QT_TRANSLATE_NOOP("ErrorDialog", "Failed to create pipes.")},
        {QRegularExpression(QStringLiteral("^Failed to Fork process\\.?$")),
         QT_TRANSLATE_NOOP("ErrorDialog", "Failed to Fork process.")},
        {QRegularExpression(QStringLiteral("^System Version not available\\.?$")),
         QT_TRANSLATE_NOOP("ErrorDialog", "System Version not available.")},
        {QRegularExpression(
             QStringLiteral("^Zarn Help cannot start the VNC server from the folder \"(.*)\" because that "
                            "folder's path contains a double quote \\(\"\\)\\. Move Zarn Help to a "
                            "folder whose path has no double quote, such as Applications, and open it "
                            "again\\.$")),
         QT_TRANSLATE_NOOP("ErrorDialog",
                           "Zarn Help cannot start the VNC server from the folder \"%1\" because that folder's path "
                           "contains a double quote (\"). Move Zarn Help to a folder whose path has no double quote, "
                           "such as Applications, and open it again.")},
    };
    for (const Known& k : known) {
        const QRegularExpressionMatch match = k.english.match(message);
        if (!match.hasMatch())
            continue;
        const QString sentence = QCoreApplication::translate("ErrorDialog", k.text);
        QString text = sentence;
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            text = text.arg(FilledIn(sentence, match.captured(i)));
        return text;
    }
    return message;
}

QString MessageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return InPersonsLanguage(QString::fromUtf8(e.what()));
    } catch (...) {
        return QCoreApplication::translate("ErrorDialog", "Unknown error");
    }
}

constexpr QChar kZeroWidthSpace(0x200B);
constexpr QChar kWordJoiner(0x2060);

// A path in the dialog wraps only after a "/", so that a line never ends in
// the middle of a folder's or file's name ("OSXvnc-" above "server"): a
// zero-width space after each "/", and the other places where lines may
// break (a space, a hyphen) glued with a no-break space or a word joiner.
QString PathWithBreaksAtSeparators(const QString& path)
{
    QString shown;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        shown += c == QLatin1Char(' ') ? QChar(QChar::Nbsp) : c;
        if (i + 1 == path.size())
            break;
        const QChar next = path[i + 1];
        if (c == QLatin1Char('/'))
            shown += kZeroWidthSpace;
        else if (next != QLatin1Char('/') && !(c.isLetterOrNumber() && next.isLetterOrNumber()))
            shown += kWordJoiner;
    }
    return shown;
}

// The paths in a message are the double-quoted parts that hold a "/", each
// perhaps isolated as a whole.
QString WithBreaksAtSeparators(const QString& text)
{
    QString shown;
    qsizetype done = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('"'), done);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0)
            break;
        QString quoted = text.mid(open + 1, close - open - 1);
        const bool isolated =
            quoted.size() >= 2 && quoted.front() == kFirstStrongIsolate && quoted.back() == kPopDirectionalIsolate;
        if (isolated)
            quoted = quoted.mid(1, quoted.size() - 2);
        if (quoted.contains(QLatin1Char('/')))
            quoted = PathWithBreaksAtSeparators(quoted);
        shown += text.mid(done, open + 1 - done);
        shown += isolated ? kFirstStrongIsolate + quoted + kPopDirectionalIsolate : quoted;
        shown += QLatin1Char('"');
        done = close + 1;
    }
    return shown + text.mid(done);
}

// The marks above, and the isolates around what was filled in, are not part
// of the text a person copies from a dialog; a selection's line ends are
// copied as line feeds.
QString WithoutBreakMarks(QString text)
{
    return text.remove(kZeroWidthSpace)
        .remove(kWordJoiner)
        .remove(kFirstStrongIsolate)
        .remove(kPopDirectionalIsolate)
        .replace(QChar(QChar::Nbsp), QLatin1Char(' '))
        .replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'))
        .replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
}

class CleanCopy : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
            label->hasSelectedText()) {
            QGuiApplication::clipboard()->setText(WithoutBreakMarks(label->selectedText()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

DialogAnswer Ask(const QString& caption, const QString& text)
{
    if (TestAnswer()) {
        ShownErrorsForTesting().push_back({caption, text});
        return *TestAnswer();
    }
    QMessageBox box(QMessageBox::Critical, caption, WithBreaksAtSeparators(text));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // From Qt 6.6 a plain-text box is the Mac's own alert, which makes the
    // whole message its bold title and copies it with the break marks left
    // in: the widget dialog keeps the copy filter below.
    box.setOption(QMessageBox::Option::DontUseNativeDialog);
#endif
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(ok);
    // Escape, or closing the dialog, goes back to the window: only a
    // deliberate Cancel ends the program.
    box.setEscapeButton(ok);
    CleanCopy cleanCopy;
    for (QLabel* label : box.findChildren<QLabel*>())
        label->installEventFilter(&cleanCopy);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Cancel) ? DialogAnswer::Cancel : DialogAnswer::Ok;
}

} // namespace

QString ErrorDialogText(const QString& message)
{
    QString text = message;
    // A message ends as a sentence, in the full stop of its language.
    static const QRegularExpression ended(QStringLiteral("[.\u3002!?\u061F]$"));
    if (!ended.match(text).hasMatch())
        text += QCoreApplication::translate("ErrorDialog", ".", "the full stop that ends a sentence");
    // The buttons as the dialog names them.
    return text + QStringLiteral("\n\n") +
           QCoreApplication::translate("ErrorDialog", "Press OK to go back to the window.\n"
                                                      "Press Cancel to stop any session and quit Zarn Help.");
}

int Choose(const QString& text, const std::vector<QString>& answers)
{
    const QString caption = QCoreApplication::applicationName();
    if (TestChoice()) {
        std::vector<QString> shown;
        for (const QString& answer : answers)
            shown.push_back(Shown(answer));
        ShownQuestionsForTesting().push_back({caption, text, shown});
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == *TestChoice())
                return int(i);
        return int(answers.size()) - 1;
    }
    QMessageBox box(QMessageBox::Warning, caption, text);
    CleanCopy cleanCopy;
    for (QLabel* label : box.findChildren<QLabel*>())
        label->installEventFilter(&cleanCopy);
    std::vector<QPushButton*> buttons;
    for (const QString& answer : answers)
        buttons.push_back(box.addButton(answer, QMessageBox::ActionRole));
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? int(buttons.size()) - 1 : int(chosen - buttons.begin());
}

void ShowError(std::exception_ptr error)
{
    const QString text = ErrorDialogText(MessageOf(error));
    if (Ask(QCoreApplication::applicationName(), text) == DialogAnswer::Ok)
        return;
    // The server must not outlive the program, whatever state it was left in.
    if (CancelCleanup())
        CancelCleanup()();
    std::fflush(nullptr);
    _exit(1);
}

void SetCancelCleanup(std::function<void()> cleanup)
{
    CancelCleanup() = std::move(cleanup);
}

void AnswerErrorDialogsForTesting(std::optional<DialogAnswer> answer)
{
    TestAnswer() = answer;
}

std::vector<ShownError>& ShownErrorsForTesting()
{
    static std::vector<ShownError> shown;
    return shown;
}

void AnswerQuestionsForTesting(std::optional<QString> answer)
{
    TestChoice() = std::move(answer);
}

std::vector<ShownQuestion>& ShownQuestionsForTesting()
{
    static std::vector<ShownQuestion> shown;
    return shown;
}

} // namespace platform
