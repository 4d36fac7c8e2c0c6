#pragma once

#include "platform/UniqueFd.h"

#include <sys/types.h>

#include <initializer_list>
#include <string>

namespace platform {

// In a freshly forked child (async-signal-safe): every signal handler of the
// program back to the default, the `ignored` ones ignored, none blocked.
void ResetSignalsAfterFork(std::initializer_list<int> ignored = {});

// The steps that end a child: SIGTERM, then up to a second, in short naps,
// for exited(pid) to hold, reading and discarding the child's standard error
// meanwhile (stderrFd, non-blocking, or -1) so that a child that logs while
// it shuts down cannot block on a full pipe; then SIGKILL if it still runs.
// Async-signal-safe, so a forked child may run it too. Does not reap.
void EndChild(pid_t pid, int stderrFd, bool (*exited)(pid_t));

// Keeps a child from outliving this program on any POSIX system. A small
// forked process waits on a pipe whose only write end this program holds;
// when that pipe reaches end of file, because the program died or dropped
// the guard without releasing it, the guard ends the child with EndChild.
// The guard reads nothing but its pipe and the child's standard error and
// holds no other descriptor of the program's. It becomes the guard program
// (SetGuardProgram), so that it does not carry the program's name: killing
// every process of that name (killall, a force quit of each) leaves it to
// end the child. Without that program it stays a fork of this one.
class ChildGuard {
public:
    ChildGuard() = default;
    // Without Release() the guard goes on and ends the child.
    ~ChildGuard() = default;
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;

    // Forks the guard for `child`; childStderr is our end of the child's
    // standard error or -1. False when the guard could not be started.
    bool Start(pid_t child, int childStderr);
    // Ends the guard before it can act. Call it before the child is reaped:
    // the guard signals by process id, which is only safe while the child
    // is ours and unreaped. A no-op when there is no guard.
    void Release();
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    UniqueFd lifeline_;
};

// The guard's own program, by its full path: the small executable beside the
// program (src/guard). Set once, before the first guarded child starts; an
// empty path, or one that cannot be run, leaves the guard a plain fork.
void SetGuardProgram(const std::string& path);
// The guard program's name, the same everywhere, and unlike the program's.
constexpr const char kGuardProgramName[] = "zh-server-guard";

// The guard program's work, once the fork has made it that program: its
// lifeline at descriptor 3 and, when hasStderr, the child's standard error
// at descriptor 4, as the fork leaves them. Returns the exit status: 0 once
// it has done its work, 2 when it was not started as a guard.
int RunGuardProgram(int argc, char** argv);

} // namespace platform
