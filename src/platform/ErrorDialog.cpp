#include "platform/ErrorDialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <unistd.h>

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

QString MessageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

DialogAnswer Ask(const QString& caption, const QString& text)
{
    if (TestAnswer()) {
        ShownErrorsForTesting().push_back({caption, text});
        return *TestAnswer();
    }
    const auto button = QMessageBox::critical(nullptr, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                                              QMessageBox::Ok);
    return button == QMessageBox::Cancel ? DialogAnswer::Cancel : DialogAnswer::Ok;
}

} // namespace

QString ErrorDialogText(const QString& message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\nPress OK to go back to the window."
                                 "\nPress Cancel to stop any session and quit Zarn Help.");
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

void AnswerErrorDialogsForTesting(DialogAnswer answer)
{
    TestAnswer() = answer;
}

std::vector<ShownError>& ShownErrorsForTesting()
{
    static std::vector<ShownError> shown;
    return shown;
}

void AnswerQuestionsForTesting(const QString& answer)
{
    TestChoice() = answer;
}

std::vector<ShownQuestion>& ShownQuestionsForTesting()
{
    static std::vector<ShownQuestion> shown;
    return shown;
}

} // namespace platform
