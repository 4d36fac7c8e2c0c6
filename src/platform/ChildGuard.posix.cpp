#include "platform/ChildGuard.h"

#include "platform/Descriptors.h"
#include "platform/Retrying.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr long kGraceNs = 1000L * 1000 * 1000;
constexpr long kFirstNapNs = 200L * 1000;
constexpr long kLongestNapNs = 10L * 1000 * 1000;

long NowNs()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L * 1000 * 1000 + now.tv_nsec;
}

void Discard(int fd)
{
    char buffer[4096];
    if (fd >= 0) {
        while (ReadRetrying(fd, buffer, sizeof buffer) > 0) {
        }
    }
}

// Once the program is gone the child is no longer ours to wait for; it is
// gone when its process id is. (An exited child may linger as a zombie until
// its new parent reaps it; then the guard waits out the grace for nothing.)
bool Gone(pid_t pid)
{
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// The guard's fixed descriptors, chosen after 0..2.
constexpr int kLifelineFd = 3;
constexpr int kStderrFd = 4;

[[noreturn]] void RunGuard(pid_t child, int lifeline, int childStderr)
{
    // Nothing of the program's runs here: default handlers, and the signals
    // a terminal or a logout sends to the whole group are ignored, so that
    // the guard stays until it is released or its work is done.
    ResetSignalsAfterFork({SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE});

    // Keep the two descriptors at fixed numbers and drop every other one,
    // so the guard never holds a pipe or terminal of the program's open.
    if (childStderr == kLifelineFd)
        childStderr = fcntl(childStderr, F_DUPFD, kStderrFd + 1);
    if (dup2(lifeline, kLifelineFd) < 0)
        _exit(1);
    const bool hasStderr = childStderr >= 0 && dup2(childStderr, kStderrFd) >= 0;
    CloseFrom(hasStderr ? kStderrFd + 1 : kLifelineFd + 1);
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3 && null >= 0; ++fd)
        dup2(null, fd);
    if (null > 2)
        close(null);

    // Nothing is ever written to the lifeline: end of file (or an error)
    // means the program is gone without having released the guard.
    char byte;
    while (ReadRetrying(kLifelineFd, &byte, 1) > 0) {
    }
    EndChild(child, hasStderr ? kStderrFd : -1, Gone);
    _exit(0);
}

} // namespace

void ResetSignalsAfterFork(std::initializer_list<int> ignored)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP)
            sigaction(sig, &action, nullptr);
    }
    action.sa_handler = SIG_IGN;
    for (int sig : ignored)
        sigaction(sig, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

void EndChild(pid_t pid, int stderrFd, bool (*exited)(pid_t))
{
    if (exited(pid))
        return;
    if (kill(pid, SIGTERM) == 0) {
        const long deadline = NowNs() + kGraceNs;
        long nap = kFirstNapNs;
        for (;;) {
            Discard(stderrFd);
            if (exited(pid))
                return;
            if (NowNs() >= deadline)
                break;
            const struct timespec pause = {0, nap};
            nanosleep(&pause, nullptr);
            if (nap < kLongestNapNs)
                nap *= 2;
        }
    }
    kill(pid, SIGKILL);
}

bool ChildGuard::Start(pid_t child, int childStderr)
{
    Release();
    UniqueFd lifelineRead, lifelineWrite;
    if (!OpenPipe(lifelineRead, lifelineWrite))
        return false;
    // The caller blocks every signal across the fork, as for the child.
    const pid_t pid = fork();
    if (pid == 0)
        RunGuard(child, lifelineRead.get(), childStderr);
    if (pid < 0)
        return false;
    pid_ = pid;
    lifeline_ = std::move(lifelineWrite);
    return true;
}

void ChildGuard::Release()
{
    if (pid_ <= 0)
        return;
    // Killed before its lifeline closes, so that it can never take the
    // closing for the program's end; reaped, so that nothing is left.
    kill(pid_, SIGKILL);
    int status;
    WaitPidRetrying(pid_, &status);
    pid_ = -1;
    lifeline_.reset();
}

} // namespace platform
