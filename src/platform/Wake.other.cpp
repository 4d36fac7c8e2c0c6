#include "platform/Wake.h"

namespace platform {

// This system tells of no sleep that the program could listen to.
void WatchWake(std::function<void()>) {}

} // namespace platform
