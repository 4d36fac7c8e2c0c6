// Every system but Linux (macOS above all): nothing but POSIX.
#include "platform/Descriptors.h"

namespace platform {

bool OpenPipeCloseOnExec(int fds[2])
{
    return portable::OpenPipeCloseOnExec(fds);
}

void MarkCloseOnExecFrom(int lowest)
{
    portable::MarkCloseOnExecFrom(lowest);
}

void CloseFrom(int lowest)
{
    portable::CloseFrom(lowest);
}

} // namespace platform
