#pragma once

#include <errno.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

// System calls that carry on when a signal interrupts them (async-signal-safe).

inline ssize_t ReadRetrying(int fd, void* buffer, size_t size)
{
    ssize_t n;
    do {
        n = read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

inline pid_t WaitPidRetrying(pid_t pid, int* status, int options = 0)
{
    pid_t r;
    do {
        r = waitpid(pid, status, options);
    } while (r < 0 && errno == EINTR);
    return r;
}

// Waits for the child to have exited without reaping it (WNOWAIT), so that
// its process id stays its own; with WNOHANG, returns at once. True once it
// has exited, or when it is no child of ours to wait for.
inline bool ExitedUnreaped(pid_t pid, int options = 0)
{
    siginfo_t info{};
    int r;
    do {
        r = waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT | options);
    } while (r < 0 && errno == EINTR);
    return r < 0 || info.si_pid == pid;
}

} // namespace platform
