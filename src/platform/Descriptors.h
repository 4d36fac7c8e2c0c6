#pragma once

#include "platform/UniqueFd.h"

namespace platform {

// Descriptor plumbing for the launcher. What differs per system lives in
// Descriptors.<system>.cpp; the portable forms are the fallback everywhere.

// A pipe whose two ends are close-on-exec and above 0..2, the numbers a
// child's standard streams replace. False when it cannot be made.
bool OpenPipe(UniqueFd& readEnd, UniqueFd& writeEnd);

// Per system: a pipe with both ends close-on-exec.
bool OpenPipeCloseOnExec(int fds[2]);

// Takes ownership of a fresh descriptor, moves it above 0..2 and makes it
// close-on-exec; empty on failure.
UniqueFd CloseOnExecAboveStdio(int fd);

// Between fork and exec (async-signal-safe): every descriptor from `lowest`
// up is marked close-on-exec, whatever flags the rest of the program used.
void MarkCloseOnExecFrom(int lowest);

// In a forked child that does not exec (async-signal-safe): closes every
// descriptor from `lowest` up.
void CloseFrom(int lowest);

namespace portable {
// The per-system calls with nothing but POSIX: what non-Linux systems use,
// and the fallback when a faster Linux call is missing.
bool OpenPipeCloseOnExec(int fds[2]);
void MarkCloseOnExecFrom(int lowest);
void CloseFrom(int lowest);
} // namespace portable

} // namespace platform
