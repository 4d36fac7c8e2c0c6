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

// The flags are set after pipe(), so a process forked in between would keep
// copies of both ends without them, through any exec, for as long as it
// runs: an end of file of ours would wait on it. The program's own children
// cannot come in between: every fork of the program (a server, its guard, the
// profiler) happens on the GUI thread, the one that makes these pipes, and
// each child marks or closes every descriptor above its standard streams
// itself. Only a fork by another thread, which the program never does, could.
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
