#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// The application's top-level error handler. Handlers of the window do not
// catch; whatever escapes one ends up here and is shown in a modal dialog
// captioned with the application name. OK returns to the event loop, Cancel
// runs the cleanup (which stops a running server) and ends the program.
void ShowError(std::exception_ptr error);

// The same dialog for a message of the program's own that is no error.
void ShowMessage(const QString& message);

// The dialog's text for an error message.
QString ErrorDialogText(const QString& message);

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
// is recorded (caption, text) and answered without showing a dialog.
enum class DialogAnswer { Ok, Cancel };
struct ShownError {
    QString caption;
    QString text;
};
void AnswerErrorDialogsForTesting(DialogAnswer answer);
std::vector<ShownError>& ShownErrorsForTesting();

} // namespace platform
