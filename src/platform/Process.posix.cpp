#include "platform/Process.h"

#include "platform/CommandLine.h"
#include "platform/Descriptors.h"
#include "platform/ParentDeath.h"
#include "platform/Retrying.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {

namespace {

bool SetNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

enum class Direction { ChildReads, ChildWrites };

// Opens what the child gets for one stream: a pipe end (our end goes to
// `ours`) or /dev/null. Our end of a pipe the child writes is non-blocking.
bool OpenStream(Stdio kind, Direction direction, UniqueFd& childEnd, UniqueFd& ours)
{
    if (kind == Stdio::Null) {
        childEnd = CloseOnExecAboveStdio(open("/dev/null", O_RDWR | O_CLOEXEC));
        return bool(childEnd);
    }
    UniqueFd readEnd, writeEnd;
    if (!OpenPipe(readEnd, writeEnd))
        return false;
    if (direction == Direction::ChildReads) {
        childEnd = std::move(readEnd);
        ours = std::move(writeEnd);
        return true;
    }
    childEnd = std::move(writeEnd);
    ours = std::move(readEnd);
    return SetNonBlocking(ours.get());
}

bool Exists(const std::string& path, struct stat* st)
{
    return stat(path.c_str(), st) == 0;
}

// A name with a slash is a path and is used as it stands; only a bare name is
// looked up along PATH, as execvp does, so a file in the working directory
// never shadows a system command. An empty element of PATH, which would mean
// the working directory, is skipped for the same reason. An existing but
// non-executable match is kept as a last resort so that the failure names
// the real reason.
std::string FindProgram(const std::string& name)
{
    struct stat st;
    if (name.find('/') != std::string::npos)
        return Exists(name, &st) ? name : std::string();
    if (name.empty())
        return std::string();

    const char* env = getenv("PATH");
    const std::string path = env ? env : "/bin:/usr/bin";
    std::string fallback;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string dir = path.substr(start, end - start);
        start = end + 1;
        if (dir.empty())
            continue;
        const std::string candidate = dir + "/" + name;
        if (Exists(candidate, &st) && S_ISREG(st.st_mode)) {
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
            if (fallback.empty())
                fallback = candidate;
        }
    }
    return fallback;
}

[[noreturn]] void ChildFail(int errorFd)
{
    int error = errno;
    ssize_t ignored = write(errorFd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// What the forked child needs before it becomes the program.
struct ChildSetup {
    const char* program;
    char* const* argv;
    int streams[3];
    int errorFd;   // gets errno when exec fails
    int goFd;      // read end of the go pipe, or -1: exec at once
    int goWriteFd; // our copy of its write end, closed so that end of file can come
    bool ownGroup; // leads a process group of its own
    pid_t parent;  // the program
};

// Between the server's fork and its guard's; tests only.
void (*betweenForks)(pid_t server, UniqueFd& goWrite) = nullptr;

// Runs in the forked child: only async-signal-safe calls from here on.
[[noreturn]] void ExecChild(const ChildSetup& setup)
{
    ResetSignalsAfterFork();
    if (setup.ownGroup)
        setpgid(0, 0);

    // A guarded child waits until its guard runs: the parent then writes
    // one byte to the go pipe. End of file without it means the parent died
    // first, and nothing would ever stop this child: it ends here. (Who the
    // parent is says nothing: a dying process closes its descriptors before
    // its children are handed to another parent.) Where the system can,
    // it is also sent SIGTERM when the program ends, a backstop should the
    // guard be gone too.
    if (setup.goFd >= 0) {
        if (!EndWithParent(setup.parent))
            _exit(127);
        close(setup.goWriteFd);
        char go;
        if (ReadRetrying(setup.goFd, &go, 1) != 1)
            _exit(127);
    }

    for (int target = 0; target < 3; ++target) {
        if (dup2(setup.streams[target], target) < 0)
            ChildFail(setup.errorFd);
    }
    MarkCloseOnExecFrom(3);
    execve(setup.program, setup.argv, environ);
    ChildFail(setup.errorFd);
}

bool HasExited(pid_t pid)
{
    return ExitedUnreaped(pid, WNOHANG);
}

} // namespace

void Process::Execute(const std::string& commandLine, StdioSetup setup, Orphan orphan, Group group)
{
    const std::vector<std::string> words = SplitCommandLine(commandLine);
    const std::string name = words.empty() ? std::string() : words.front();
    const std::string program = FindProgram(name);
    if (program.empty())
        throw ProcessError("Executable not found: \"" + name + "\"");

    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    UniqueFd childEnds[3], ours[3], errorRead, errorWrite, goRead, goWrite;
    const Stdio kinds[3] = {setup.in, setup.out, setup.err};
    const Direction directions[3] = {Direction::ChildReads, Direction::ChildWrites, Direction::ChildWrites};
    for (int i = 0; i < 3; ++i) {
        if (!OpenStream(kinds[i], directions[i], childEnds[i], ours[i]))
            throw ProcessError("Failed to create pipes");
    }
    const bool guarded = orphan == Orphan::Stopped;
    if (!OpenPipe(errorRead, errorWrite) || (guarded && !OpenPipe(goRead, goWrite)))
        throw ProcessError("Failed to create pipes");
    const ChildSetup child = {program.c_str(),
                              argv.data(),
                              {childEnds[0].get(), childEnds[1].get(), childEnds[2].get()},
                              errorWrite.get(),
                              guarded ? goRead.get() : -1,
                              goWrite.get(),
                              group == Group::Own,
                              getpid()};

    // Block signals across the forks so that no handler of the program runs
    // in the child or the guard before they have reset them.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = fork();
    if (pid == 0)
        ExecChild(child);
    // Here too, so that the group exists however the two are scheduled; it
    // fails harmlessly once the child has made it itself and run exec.
    if (pid > 0 && group == Group::Own)
        setpgid(pid, pid);
    errorWrite.reset();
    for (UniqueFd& end : childEnds)
        end.reset();
    if (pid > 0 && guarded && betweenForks)
        betweenForks(pid, goWrite);
    // The child is told to go only once its guard runs. Our copy of the go
    // pipe's read end stays open until then, so that the byte can always
    // be written: a pipe without a reader would raise SIGPIPE instead.
    const char go = 1;
    const bool guardRuns =
        pid > 0 && guarded && guard_.Start(pid, ours[2].get()) && goWrite && write(goWrite.get(), &go, 1) == 1;
    goRead.reset();
    goWrite.reset();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (pid < 0)
        throw ProcessError("Failed to Fork process");
    if (guarded && !guardRuns) {
        // Still waiting on the go pipe: it never becomes the program.
        kill(pid, SIGKILL);
        guard_.Release();
        int status;
        WaitPidRetrying(pid, &status);
        throw ProcessError("Failed to Fork process");
    }

    // End of file on the error pipe means exec succeeded; an int is the
    // child's errno from a failed exec.
    int childError = 0;
    const ssize_t got = ReadRetrying(errorRead.get(), &childError, sizeof childError);
    if (got > 0) {
        guard_.Release();
        int status;
        WaitPidRetrying(pid, &status);
        throw ProcessError("Cannot execute \"" + program + "\": " + strerror(childError));
    }

    input_ = std::move(ours[0]);
    output_ = std::move(ours[1]);
    stderr_ = std::move(ours[2]);
    pid_ = pid;
    reaped_ = false;
    status_ = 0;
}

bool Process::Running() const
{
    return !reaped_ && !HasExited(pid_);
}

void Process::WaitOnExit()
{
    if (reaped_)
        return;
    ExitedUnreaped(pid_);
    // The guard goes first: once the child is reaped, its process id may be
    // given to another process.
    guard_.Release();
    int status = 0;
    if (WaitPidRetrying(pid_, &status) != pid_)
        status = 0; // not our child any more: nothing left to reap
    reaped_ = true;
    status_ = status;
}

void Process::Terminate()
{
    if (reaped_)
        return;
    EndChild(pid_, stderr_.get(), HasExited);
    WaitOnExit();
}

void Process::TerminateGroup()
{
    if (reaped_)
        return;
    kill(-pid_, SIGTERM);
    for (int nap = 0; nap < 100 && !HasExited(pid_); ++nap)
        poll(nullptr, 0, 10);
    // The child is not reaped yet, so the group's id still names its group
    // and no other.
    kill(-pid_, SIGKILL);
    WaitOnExit();
}

void SetBetweenForksForTesting(void (*hook)(pid_t server, UniqueFd& goWrite))
{
    betweenForks = hook;
}

std::string RunCommand(const std::string& commandLine)
{
    Process process;
    // Ends by itself; nothing to guard.
    process.Execute(commandLine, StdioSetup{Stdio::Null, Stdio::Pipe, Stdio::Null}, Orphan::LeftRunning);
    return CollectOutput(process);
}

std::string CollectOutput(Process& process)
{
    return CollectOutputUntil(process, std::chrono::steady_clock::time_point::max()).output;
}

CollectedOutput CollectOutputUntil(Process& process, std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    CollectedOutput collected;
    char buf[65536];
    struct pollfd pfd = {process.OutputFd(), POLLIN, 0};
    // Reads what is there without waiting; false at end of file or a failure.
    auto readAvailable = [&] {
        for (;;) {
            const ssize_t n = ReadRetrying(pfd.fd, buf, sizeof buf);
            if (n > 0)
                collected.output.append(buf, size_t(n));
            else
                return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    };
    while (readAvailable()) {
        int timeout = -1;
        if (deadline != steady_clock::time_point::max()) {
            const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
            if (left <= 0) {
                collected.complete = false;
                break;
            }
            timeout = int(std::min<long long>(left + 1, 60 * 1000));
        }
        poll(&pfd, 1, timeout);
    }
    // A command may close its output and go on running: its end is waited
    // for only until the deadline too. (A shell that runs a single command
    // replaces itself with it, so the command's own exit is what ends it.)
    if (collected.complete && deadline != steady_clock::time_point::max()) {
        // Naps from 0.1 ms, doubled up to 10 ms: most commands end at once.
        microseconds nap(100);
        while (process.Running()) {
            const auto left = duration_cast<microseconds>(deadline - steady_clock::now());
            if (left.count() <= 0) {
                collected.complete = false;
                break;
            }
            std::this_thread::sleep_for(std::min(nap, left));
            nap = std::min(nap * 2, microseconds(10 * 1000));
        }
    }
    if (!collected.complete) {
        process.TerminateGroup();
        readAvailable(); // what it wrote before it ended
    }
    process.CloseOutput();
    process.WaitOnExit();
    return collected;
}

} // namespace platform
