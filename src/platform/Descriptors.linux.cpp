// Linux: the same descriptor plumbing in one system call each, where the
// kernel has it.
#include "platform/Descriptors.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool OpenPipeCloseOnExec(int fds[2])
{
    return pipe2(fds, O_CLOEXEC) == 0;
}

void MarkCloseOnExecFrom(int lowest)
{
    if (close_range(unsigned(lowest), ~0U, CLOSE_RANGE_CLOEXEC) != 0)
        portable::MarkCloseOnExecFrom(lowest);
}

void CloseFrom(int lowest)
{
    if (close_range(unsigned(lowest), ~0U, 0) != 0)
        portable::CloseFrom(lowest);
}

} // namespace platform
