#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The application's top-level error handler. Handlers of the window do not
// catch; whatever escapes one ends up here and is shown in a modal dialog
// captioned with the application name. OK, Escape and closing the dialog
// return to the event loop; only Cancel runs the cleanup (which stops a
// running server) and ends the program.
void ShowError(std::exception_ptr error);

// The dialog's text for an error message.
QString ErrorDialogText(const QString& message);

// A question of the program's own, in a dialog captioned like the error
// dialog, with one button per answer (a "&" marks a button's access key).
// Return presses the first answer and Escape the last. Returns the index of
// the answer chosen.
int Choose(const QString& text, const std::vector<QString>& answers);

// What must happen before Cancel ends the program; empty to clear.
void SetCancelCleanup(std::function<void()> cleanup);

// Wraps a handler so that an escaping error reaches ShowError instead of
// unwinding through the GUI library's event dispatch.
template <class Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)]() {
        try {
            handler();
        } catch (...) {
            ShowError(std::current_exception());
        }
    };
}

// Tests answer the dialog instead of a person: from this call on, every error
// is recorded (caption, text) and answered without showing a dialog; with
// no answer, the dialog is shown again.
enum class DialogAnswer { Ok, Cancel };
struct ShownError {
    QString caption;
    QString text;
};
void AnswerErrorDialogsForTesting(std::optional<DialogAnswer> answer);
std::vector<ShownError>& ShownErrorsForTesting();

// Likewise for Choose: from this call on, every question is recorded
// (caption, text, the answers as their buttons show them) and answered with
// the answer whose button shows `answer`, or the last when none does; with
// no answer, the question is shown again.
struct ShownQuestion {
    QString caption;
    QString text;
    std::vector<QString> answers;
};
void AnswerQuestionsForTesting(std::optional<QString> answer);
std::vector<ShownQuestion>& ShownQuestionsForTesting();

} // namespace platform
