#include "platform/TerminationSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

namespace platform {

namespace {

int wakeFds[2] = {-1, -1};

void OnSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    ssize_t ignored = write(wakeFds[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

bool MakeWakePipe()
{
    if (wakeFds[0] >= 0)
        return true;
    if (pipe(wakeFds) != 0)
        return false;
    for (int fd : wakeFds) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace

void OnTerminationSignal(QObject* context, std::function<void()> onSignal)
{
    if (!MakeWakePipe())
        return;
    auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onSignal = std::move(onSignal)] {
        char buf[64];
        while (read(wakeFds[0], buf, sizeof buf) > 0) {
        }
        onSignal();
    });

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

} // namespace platform
