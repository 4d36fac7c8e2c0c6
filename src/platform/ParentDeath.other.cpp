#include "platform/ParentDeath.h"

namespace platform {

// No such request on this system: the guard alone ends the child.
bool EndWithParent(pid_t)
{
    return true;
}

} // namespace platform
