#include "platform/Descriptors.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The highest descriptor number worth visiting: OPEN_MAX can be "unlimited".
int DescriptorLimit()
{
    const long max = sysconf(_SC_OPEN_MAX);
    return max < 0 || max > 65536 ? 65536 : int(max);
}

bool SetCloseOnExec(int fd)
{
    const int flags = fcntl(fd, F_GETFD);
    return flags >= 0 && (flags & FD_CLOEXEC || fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0);
}

} // namespace

UniqueFd CloseOnExecAboveStdio(int fd)
{
    UniqueFd owned(fd);
    if (!owned)
        return owned;
    if (fd < 3)
        return UniqueFd(fcntl(fd, F_DUPFD_CLOEXEC, 3));
    return SetCloseOnExec(fd) ? std::move(owned) : UniqueFd();
}

bool OpenPipe(UniqueFd& readEnd, UniqueFd& writeEnd)
{
    int fds[2];
    if (!OpenPipeCloseOnExec(fds))
        return false;
    readEnd = CloseOnExecAboveStdio(fds[0]);
    writeEnd = CloseOnExecAboveStdio(fds[1]);
    return readEnd && writeEnd;
}

namespace portable {

// Another thread may fork between pipe() and the flags: its child can hold
// the ends until it execs, which only delays an end of file.
bool OpenPipeCloseOnExec(int fds[2])
{
    if (pipe(fds) != 0)
        return false;
    for (int i = 0; i < 2; ++i)
        SetCloseOnExec(fds[i]);
    return true;
}

void MarkCloseOnExecFrom(int lowest)
{
    for (int fd = lowest, limit = DescriptorLimit(); fd < limit; ++fd) {
        const int flags = fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

void CloseFrom(int lowest)
{
    for (int fd = lowest, limit = DescriptorLimit(); fd < limit; ++fd)
        close(fd);
}

} // namespace portable

} // namespace platform
