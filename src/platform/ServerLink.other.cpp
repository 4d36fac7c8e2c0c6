#include "platform/ServerLink.h"

namespace platform {

// This system tells nothing of another process's sockets that the program
// could read.
LinkState ReadServerLink(pid_t, const std::string&, int)
{
    return LinkState::Unknown;
}

} // namespace platform
