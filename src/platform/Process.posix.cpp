#include "platform/Process.h"

#include "platform/CommandLine.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <chrono>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// Moves a fresh descriptor above 0..2 (which the child's streams replace)
// and makes it close-on-exec. Returns an empty UniqueFd on failure.
UniqueFd Guarded(int fd)
{
    UniqueFd owned(fd);
    if (!owned)
        return owned;
    if (fd < 3) {
        UniqueFd moved(fcntl(fd, F_DUPFD_CLOEXEC, 3));
        return moved;
    }
    int flags = fcntl(fd, F_GETFD);
    if (flags < 0 || fcntl(fd, F_SETFD, flags | FD_CLOEXEC) < 0)
        return UniqueFd();
    return owned;
}

bool MakePipe(UniqueFd& readEnd, UniqueFd& writeEnd)
{
    int fds[2];
#ifdef __linux__
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
#else
    if (pipe(fds) != 0)
        return false;
#endif
    readEnd = Guarded(fds[0]);
    writeEnd = Guarded(fds[1]);
    return readEnd && writeEnd;
}

bool SetNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Opens what the child gets for one stream: a pipe end (our end goes to
// `ours`) or /dev/null.
bool OpenStream(Stdio kind, bool childReads, UniqueFd& childEnd, UniqueFd& ours)
{
    if (kind == Stdio::Null) {
        childEnd = Guarded(open("/dev/null", O_RDWR | O_CLOEXEC));
        return bool(childEnd);
    }
    UniqueFd readEnd, writeEnd;
    if (!MakePipe(readEnd, writeEnd))
        return false;
    if (childReads) {
        childEnd = std::move(readEnd);
        ours = std::move(writeEnd);
        return true;
    }
    childEnd = std::move(writeEnd);
    ours = std::move(readEnd);
    return SetNonBlocking(ours.get());
}

bool IsFile(const std::string& path, struct stat* st)
{
    return stat(path.c_str(), st) == 0;
}

// A name with a slash is a path and is used as it stands; only a bare name is
// looked up along PATH, as execvp does, so a file in the working directory
// never shadows a system command. An existing but non-executable match is
// kept as a last resort so that the failure names the real reason.
std::string FindProgram(const std::string& name)
{
    struct stat st;
    if (name.find('/') != std::string::npos)
        return IsFile(name, &st) ? name : std::string();
    if (name.empty())
        return std::string();

    const char* env = getenv("PATH");
    const std::string path = env ? env : "/bin:/usr/bin";
    std::string fallback;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find(':', start);
        std::string dir = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (dir.empty())
            dir = ".";
        const std::string candidate = dir + "/" + name;
        if (IsFile(candidate, &st) && S_ISREG(st.st_mode)) {
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
            if (fallback.empty())
                fallback = candidate;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fallback;
}

// In the child, between fork and exec: nothing of the program's may leak
// into the server, whatever flags the rest of the program used.
void MarkInheritedCloseOnExec()
{
#if defined(__linux__) && defined(CLOSE_RANGE_CLOEXEC)
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    long max = sysconf(_SC_OPEN_MAX);
    if (max < 0 || max > 65536)
        max = 65536;
    for (int fd = 3; fd < max; ++fd) {
        int flags = fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

[[noreturn]] void ChildFail(int errorFd)
{
    int error = errno;
    ssize_t ignored = write(errorFd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// Runs in the forked child: only async-signal-safe calls from here on.
[[noreturn]] void ExecChild(const char* program, char* const argv[], const int streams[3],
                            int errorFd, pid_t parent)
{
    struct sigaction dfl;
    memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP)
            sigaction(sig, &dfl, nullptr);
    }
#ifdef __linux__
    // The server must not outlive the program, even when the program is
    // killed. If the parent died before the request took hold, give up now.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        ChildFail(errorFd);
    if (getppid() != parent)
        _exit(127);
#else
    (void)parent;
#endif
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    for (int target = 0; target < 3; ++target) {
        if (dup2(streams[target], target) < 0)
            ChildFail(errorFd);
    }
    MarkInheritedCloseOnExec();
    execve(program, argv, environ);
    ChildFail(errorFd);
}

ssize_t ReadRetrying(int fd, void* buf, size_t size)
{
    ssize_t n;
    do {
        n = read(fd, buf, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

} // namespace

void Process::Execute(const std::string& commandLine, StdioSetup setup)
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

    UniqueFd childEnds[3], ours[3], errorRead, errorWrite;
    const Stdio kinds[3] = {setup.in, setup.out, setup.err};
    for (int i = 0; i < 3; ++i) {
        if (!OpenStream(kinds[i], i == 0, childEnds[i], ours[i]))
            throw ProcessError("Failed to create pipes");
    }
    if (!MakePipe(errorRead, errorWrite))
        throw ProcessError("Failed to create pipes");
    const int streams[3] = {childEnds[0].get(), childEnds[1].get(), childEnds[2].get()};

    // Block signals across fork so that no handler of the program runs in the
    // child before it has reset them.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        ExecChild(program.c_str(), argv.data(), streams, errorWrite.get(), parent);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (pid < 0)
        throw ProcessError("Failed to Fork process");

    errorWrite.reset();
    for (UniqueFd& end : childEnds)
        end.reset();

    // End of file on the error pipe means exec succeeded; an int is the
    // child's errno from a failed exec.
    int childError = 0;
    const ssize_t got = ReadRetrying(errorRead.get(), &childError, sizeof childError);
    if (got > 0) {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        throw ProcessError("Cannot execute \"" + program + "\": " + strerror(childError));
    }

    input_ = std::move(ours[0]);
    output_ = std::move(ours[1]);
    stderr_ = std::move(ours[2]);
    pid_ = pid;
    reaped_ = false;
    status_ = 0;
}

void Process::Reaped(int status)
{
    reaped_ = true;
    status_ = status;
}

bool Process::Running()
{
    if (reaped_)
        return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0)
        return true;
    if (r == pid_)
        Reaped(status);
    else if (errno != EINTR)
        Reaped(0); // not our child any more: nothing left to reap
    else
        return true;
    return false;
}

void Process::WaitOnExit()
{
    if (reaped_)
        return;
    int status = 0;
    pid_t r;
    while ((r = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    Reaped(r == pid_ ? status : 0);
}

void Process::Terminate()
{
    if (!Running())
        return;
    if (kill(pid_, SIGTERM) == 0) {
        // A server that exits on SIGTERM gets up to a second to clean up;
        // short naps keep the common case at a few milliseconds.
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        long napNs = 200 * 1000;
        while (Running()) {
            if (Clock::now() >= deadline)
                break;
            const struct timespec nap = {0, napNs};
            nanosleep(&nap, nullptr);
            if (napNs < 10 * 1000 * 1000)
                napNs *= 2;
        }
        if (!Running())
            return;
    }
    kill(pid_, SIGKILL);
    WaitOnExit();
}

std::string RunCommand(const std::string& commandLine)
{
    Process process;
    process.Execute(commandLine, StdioSetup{Stdio::Null, Stdio::Pipe, Stdio::Null});
    return CollectOutput(process);
}

std::string CollectOutput(Process& process)
{
    std::string output;
    char buf[65536];
    struct pollfd pfd = {process.OutputFd(), POLLIN, 0};
    for (;;) {
        const ssize_t n = ReadRetrying(pfd.fd, buf, sizeof buf);
        if (n > 0) {
            output.append(buf, size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            while (poll(&pfd, 1, -1) < 0 && errno == EINTR) {
            }
        } else {
            break;
        }
    }
    process.CloseOutput();
    process.WaitOnExit();
    return output;
}

} // namespace platform
