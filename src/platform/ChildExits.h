#pragma once

namespace platform {

// A descriptor that turns readable whenever a child of this program ends,
// for an event loop to watch: the end of a child is then noticed even where
// nothing else would wake the loop (a child whose standard error another
// process still holds). A SIGCHLD handler writes a byte to a pipe; it reaps
// nothing, so whoever waits for their own children (waitpid on a process
// id) goes on as before, and it passes each signal on to the handler that
// was there before it. Set up by the first call, on the GUI thread; -1 when
// it cannot be, or where SIGCHLD is ignored (the system then reaps every
// child by itself, which a handler would change).
int ChildExitFd();

// Reads away what woke the watcher, before looking at the children.
void DrainChildExits();

} // namespace platform
