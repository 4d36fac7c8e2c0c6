#include "platform/ErrorDialog.h"

#include <QCoreApplication>
#include <QMessageBox>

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
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
}

void ShowError(std::exception_ptr error)
{
    ShowMessage(MessageOf(error));
}

void ShowMessage(const QString& message)
{
    const QString text = ErrorDialogText(message);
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

} // namespace platform
