#include "platform/ChildExits.h"

#include "platform/Descriptors.h"
#include "platform/Retrying.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

namespace platform {

namespace {

// Open for the program's life, as the handler is installed for it.
int readFd = -1;
int writeFd = -1;
struct sigaction previous;

// Only async-signal-safe calls: a write that never blocks (a full pipe wakes
// the watcher all the same), and the handler that was there before.
void OnChildExit(int sig, siginfo_t* info, void* context)
{
    const int saved = errno;
    const char byte = 1;
    ssize_t ignored = write(writeFd, &byte, 1);
    (void)ignored;
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction)
            previous.sa_sigaction(sig, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(sig);
    }
    errno = saved;
}

bool SetNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

int ChildExitFd()
{
    if (readFd >= 0)
        return readFd;
    struct sigaction before;
    if (sigaction(SIGCHLD, nullptr, &before) != 0)
        return -1;
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN)
        return -1;
    UniqueFd pipeRead, pipeWrite;
    if (!OpenPipe(pipeRead, pipeWrite) || !SetNonBlocking(pipeRead.get()) || !SetNonBlocking(pipeWrite.get()))
        return -1;
    previous = before;
    writeFd = pipeWrite.release();
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = OnChildExit;
    action.sa_mask = before.sa_mask;
    // Stops and continues of a child are no end; a handler that was there
    // keeps hearing of them if it asked to.
    const bool hadHandler = (before.sa_flags & SA_SIGINFO) || before.sa_handler != SIG_DFL;
    action.sa_flags = SA_SIGINFO | SA_RESTART | (before.sa_flags & SA_NOCLDWAIT) |
                      (hadHandler ? before.sa_flags & SA_NOCLDSTOP : SA_NOCLDSTOP);
    if (sigaction(SIGCHLD, &action, nullptr) != 0) {
        close(writeFd);
        writeFd = -1;
        return -1;
    }
    readFd = pipeRead.release();
    return readFd;
}

void DrainChildExits()
{
    char buffer[64];
    if (readFd >= 0) {
        while (ReadRetrying(readFd, buffer, sizeof buffer) > 0) {
        }
    }
}

} // namespace platform
