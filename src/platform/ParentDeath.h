#pragma once

#include <sys/types.h>

namespace platform {

// In a freshly forked child, before it execs (async-signal-safe): asks the
// system to send it SIGTERM when `parent`, the program, ends, where the
// system offers that (Linux). Only a backstop behind the child's guard,
// which every system has. Returns false when the parent has ended already:
// the child must not go on.
bool EndWithParent(pid_t parent);

} // namespace platform
