#pragma once

#include "platform/ChildGuard.h"
#include "platform/UniqueFd.h"

#include <sys/types.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace platform {

// Every failure to start a program: the message is shown to the user as is.
class ProcessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What each of the child's standard streams is connected to.
enum class Stdio { Pipe, Null };

struct StdioSetup {
    Stdio in = Stdio::Pipe;
    Stdio out = Stdio::Pipe;
    Stdio err = Stdio::Pipe;
};

// Whether a guard process ends the child when this program dies (crash,
// force quit) or drops the Process without stopping the child.
enum class Orphan { LeftRunning, Stopped };

// Whether the child leads a process group of its own, so that it can be
// ended together with every process it started (TerminateGroup).
enum class Group { Shared, Own };

// One child process at a time, started from a command line, with pipes.
// Every descriptor it creates is close-on-exec, and the child starts with
// exactly its three standard streams open.
class Process {
public:
    Process() = default;
    // Closes our ends of the pipes and sends no signal itself; a guarded
    // child that still runs is then ended by its guard.
    ~Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Splits the command line, finds the program and starts it. Throws
    // ProcessError when the program is not found, cannot be executed, or
    // when pipes or the process cannot be created. The read ends of the
    // child's output pipes are non-blocking. A guarded child runs only once
    // its guard does.
    void Execute(const std::string& commandLine, StdioSetup setup = {}, Orphan orphan = Orphan::Stopped,
                 Group group = Group::Shared);

    int InputFd() const { return input_.get(); }
    int OutputFd() const { return output_.get(); }
    int StderrFd() const { return stderr_.get(); }
    void CloseInput() { input_.reset(); }
    void CloseOutput() { output_.reset(); }
    void CloseStderr() { stderr_.reset(); }

    pid_t Pid() const { return pid_; }
    // True until the child has exited. Does not reap it.
    bool Running() const;
    // SIGTERM, up to a second for the child to exit while its standard error
    // is drained, then SIGKILL; always reaps.
    void Terminate();
    // For a child started with Group::Own: SIGTERM to its whole group, up to
    // a second for the child to exit, then SIGKILL to the group, which ends
    // whatever of it is left; always reaps the child.
    void TerminateGroup();
    // Blocks until the child has exited and reaps it; no-op once reaped.
    void WaitOnExit();
    // The wait status of the reaped child.
    int WaitStatus() const { return status_; }

private:
    UniqueFd input_;
    UniqueFd output_;
    UniqueFd stderr_;
    pid_t pid_ = -1;
    bool reaped_ = true;
    int status_ = 0;
    ChildGuard guard_;
};

// Tests only: called in the program between the fork of a guarded child and
// the fork of its guard, with our end of the pipe on which the child waits
// for the word to go. A hook may close it, standing for a program that dies
// there; the start then fails.
void SetBetweenForksForTesting(void (*hook)(pid_t server, UniqueFd& goWrite));

// Runs a command with no input and its standard error discarded, collects
// its whole standard output until it ends, and reaps it.
std::string RunCommand(const std::string& commandLine);

// The second half of RunCommand, for a command started earlier with its
// standard output on a pipe: reads that output until it ends, closes it and
// reaps the process.
std::string CollectOutput(Process& process);

// CollectOutput with a deadline, for a child started with Group::Own. When
// its output has not ended by then, the child's whole group is ended
// (TerminateGroup) and what it wrote until then is kept.
struct CollectedOutput {
    std::string output;
    bool complete = true; // false: cut short at the deadline
};
CollectedOutput CollectOutputUntil(Process& process, std::chrono::steady_clock::time_point deadline);

} // namespace platform
