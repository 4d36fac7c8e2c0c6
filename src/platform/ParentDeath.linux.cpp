#include "platform/ParentDeath.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {

bool EndWithParent(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have ended before the request was made: then the
    // child has been handed to another process already.
    return getppid() == parent;
}

} // namespace platform
