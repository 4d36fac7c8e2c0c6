#pragma once

#include <functional>

namespace platform {

// Calls `woken`, on the event loop's thread, each time the system has woken
// from sleep; a later call replaces it, an empty one ends the watch. Where
// the system tells of no sleep (or its service is absent), nothing is
// called. SystemServices::OnWake on systems other than macOS.
void WatchWake(std::function<void()> woken);

} // namespace platform
