// A program that ends right after it has taken back a notice still on its
// way to the desktop's notification service, for the end-to-end test that
// no notice outlives the program. It shows a first notice, waits for a line
// on its standard input (the test has seen the notice by then), shows a
// second one in its place and takes it back at once, before the service has
// answered, and ends.
#include "platform/Notices.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zarn Help"));
    platform::ShowDesktopNotice({"Your supporter is connected.", "They can see and use this computer.", ""});
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64];
        (void)!read(STDIN_FILENO, line, sizeof line);
        input.setEnabled(false);
        platform::ShowDesktopNotice({"Your supporter has left.", "They can no longer see or use this computer.", ""});
        platform::WithdrawDesktopNotice();
        app.quit();
    });
    return app.exec();
}
