#include "platform/ChildGuard.h"

#include "platform/Descriptors.h"
#include "platform/Retrying.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace platform {

namespace {

constexpr long kGraceNs = 1000L * 1000 * 1000;
constexpr long kFirstNapNs = 200L * 1000;
constexpr long kLongestNapNs = 10L * 1000 * 1000;

long NowNs()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L * 1000 * 1000 + now.tv_nsec;
}

void Discard(int fd)
{
    char buffer[4096];
    if (fd >= 0) {
        while (ReadRetrying(fd, buffer, sizeof buffer) > 0) {
        }
    }
}

// Once the program is gone the child is no longer ours to wait for; it is
// gone when its process id is. (An exited child may linger as a zombie until
// its new parent reaps it; then the guard waits out the grace for nothing.)
bool Gone(pid_t pid)
{
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// The guard's fixed descriptors, chosen after 0..2.
constexpr int kLifelineFd = 3;
constexpr int kStderrFd = 4;

// The guard program's path, set before any guard is forked and never after.
std::string guardProgram;

// Waits on the lifeline; once it ends, ends the child.
[[noreturn]] void GuardChild(pid_t child, bool hasStderr)
{
    // Nothing is ever written to the lifeline: end of file (or an error)
    // means the program is gone without having released the guard.
    char byte;
    while (ReadRetrying(kLifelineFd, &byte, 1) > 0) {
    }
    EndChild(child, hasStderr ? kStderrFd : -1, Gone);
    _exit(0);
}

// What the guard program is given: its name, the child's process id and
// whether descriptor 4 is the child's standard error; made before the fork.
struct GuardArgs {
    char pid[24];
    char* argv[4];
    char* env[1];
};

[[noreturn]] void RunGuard(pid_t child, int lifeline, int childStderr, GuardArgs& args)
{
    // Nothing of the program's runs here: default handlers, and the signals
    // a terminal or a logout sends to the whole group are ignored, so that
    // the guard stays until it is released or its work is done.
    ResetSignalsAfterFork({SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE});

    // Keep the two descriptors at fixed numbers and drop every other one,
    // so the guard never holds a pipe or terminal of the program's open.
    if (childStderr == kLifelineFd)
        childStderr = fcntl(childStderr, F_DUPFD, kStderrFd + 1);
    if (dup2(lifeline, kLifelineFd) < 0)
        _exit(1);
    const bool hasStderr = childStderr >= 0 && dup2(childStderr, kStderrFd) >= 0;
    CloseFrom(hasStderr ? kStderrFd + 1 : kLifelineFd + 1);
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3 && null >= 0; ++fd)
        dup2(null, fd);
    if (null > 2)
        close(null);

    // Becomes the guard program, with nothing of the program's environment;
    // the descriptors and ignored signals stay. Should that fail, it guards
    // as it is.
    if (!guardProgram.empty()) {
        static char yes[] = "1", no[] = "0";
        args.argv[2] = hasStderr ? yes : no;
        execve(guardProgram.c_str(), args.argv, args.env);
    }
    GuardChild(child, hasStderr);
}

} // namespace

void SetGuardProgram(const std::string& path)
{
    guardProgram = path;
}

int RunGuardProgram(int argc, char** argv)
{
    // Only ever started by the program's fork, which leaves the lifeline a
    // pipe at descriptor 3: run any other way, it does nothing at all.
    struct stat lifeline;
    if (argc != 3 || fstat(kLifelineFd, &lifeline) != 0 || !S_ISFIFO(lifeline.st_mode))
        return 2;
    char* end = nullptr;
    errno = 0;
    const long child = strtol(argv[1], &end, 10);
    if (errno != 0 || end == argv[1] || *end != '\0' || child <= 1 || pid_t(child) != child)
        return 2;
    ResetSignalsAfterFork({SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE});
    GuardChild(pid_t(child), argv[2][0] == '1');
}

void ResetSignalsAfterFork(std::initializer_list<int> ignored)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP)
            sigaction(sig, &action, nullptr);
    }
    action.sa_handler = SIG_IGN;
    for (int sig : ignored)
        sigaction(sig, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

void EndChild(pid_t pid, int stderrFd, bool (*exited)(pid_t))
{
    if (exited(pid))
        return;
    if (kill(pid, SIGTERM) == 0) {
        const long deadline = NowNs() + kGraceNs;
        long nap = kFirstNapNs;
        for (;;) {
            Discard(stderrFd);
            if (exited(pid))
                return;
            if (NowNs() >= deadline)
                break;
            const struct timespec pause = {0, nap};
            nanosleep(&pause, nullptr);
            if (nap < kLongestNapNs)
                nap *= 2;
        }
    }
    kill(pid, SIGKILL);
}

bool ChildGuard::Start(pid_t child, int childStderr)
{
    Release();
    UniqueFd lifelineRead, lifelineWrite;
    if (!OpenPipe(lifelineRead, lifelineWrite))
        return false;
    GuardArgs args{};
    static char name[] = "zh-server-guard";
    static_assert(sizeof name == sizeof kGuardProgramName, "the guard program's name");
    const std::string pidText = std::to_string(child);
    pidText.copy(args.pid, sizeof args.pid - 1);
    args.argv[0] = name;
    args.argv[1] = args.pid;
    // The caller blocks every signal across the fork, as for the child.
    const pid_t pid = fork();
    if (pid == 0)
        RunGuard(child, lifelineRead.get(), childStderr, args);
    if (pid < 0)
        return false;
    pid_ = pid;
    lifeline_ = std::move(lifelineWrite);
    return true;
}

void ChildGuard::Release()
{
    if (pid_ <= 0)
        return;
    // Killed before its lifeline closes, so that it can never take the
    // closing for the program's end; reaped, so that nothing is left.
    kill(pid_, SIGKILL);
    int status;
    WaitPidRetrying(pid_, &status);
    pid_ = -1;
    lifeline_.reset();
}

} // namespace platform
