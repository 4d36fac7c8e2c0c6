#pragma once

#include <errno.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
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

// What one waitid(P_PID, pid, ..., WEXITED | WNOWAIT ...) said: true for an
// exit of that child, or when there is no such child of ours to wait for
// (ECHILD). Some systems also report a stopped child there, and WNOHANG
// answers with no process id while it runs; neither is an exit, nor is an
// error other than ECHILD.
inline bool WaitidReportsExit(pid_t pid, int result, int error, const siginfo_t& info)
{
    if (result < 0)
        return error == ECHILD;
    return info.si_pid == pid &&
           (info.si_code == CLD_EXITED || info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED);
}

// Waits for the child to have exited without reaping it (WNOWAIT), so that
// its process id stays its own; with WNOHANG, returns at once. True once it
// has exited, or when it is no child of ours to wait for.
inline bool ExitedUnreaped(pid_t pid, int options = 0)
{
    for (;;) {
        siginfo_t info{};
        const int r = waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT | options);
        const int error = errno;
        if (r < 0 && error == EINTR)
            continue;
        if (WaitidReportsExit(pid, r, error, info))
            return true;
        if ((options & WNOHANG) || r < 0)
            return false;
        // Told of a stop while waiting for the end: WNOWAIT leaves that
        // report in place, so ask again after a pause rather than at once.
        const struct timespec pause = {0, 1000L * 1000};
        nanosleep(&pause, nullptr);
    }
}

} // namespace platform
