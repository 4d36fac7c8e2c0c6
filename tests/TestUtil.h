#pragma once

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace testutil {

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir()
    {
        char name[] = "/tmp/zarn-test-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& content, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << content;
    chmod(path.c_str(), mode);
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Calls step until done() holds or the generous limit passes (only there to
// keep a broken build from hanging). Returns done().
inline bool Eventually(const std::function<bool()>& done, const std::function<void()>& step = {},
                       std::chrono::milliseconds interval = std::chrono::milliseconds(10),
                       std::chrono::seconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (step)
            step();
        std::this_thread::sleep_for(interval);
    }
    return true;
}

// The message of what `action` throws, or "(no error)".
inline std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

namespace detail {

// Whether the process is gone: false while it exists, even as a zombie.
inline bool Gone(pid_t pid)
{
    if (kill(pid, 0) == 0 || errno == EPERM)
        return false;
    if (errno == ESRCH)
        return true;
    throw std::runtime_error("cannot ask whether process " + std::to_string(pid) + " runs: " + std::strerror(errno));
}

} // namespace detail

// ProcessRuns as Linux answers it: the state from /proc.
#ifdef __linux__
inline bool ProcessRunsPerProc(pid_t pid)
{
    if (detail::Gone(pid))
        return false;
    // "pid (name) state ...", and the name may hold anything, ")" too.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (std::getline(stat, line)) {
        const size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size())
            return line[close + 2] != 'Z';
    }
    if (detail::Gone(pid)) // it ended meanwhile
        return false;
    throw std::runtime_error("cannot read the state of process " + std::to_string(pid) + " in /proc");
}
#endif

// ProcessRuns as every other system answers it: the state from ps, run by
// its full path (the same on macOS and Linux), so that a test's own PATH
// cannot hide it. Compiled everywhere, so that Linux runs it too.
inline bool ProcessRunsPerPs(pid_t pid)
{
    if (detail::Gone(pid))
        return false;
    const std::string command = "/bin/ps -o stat= -p " + std::to_string(pid);
    FILE* ps = popen(command.c_str(), "r");
    if (!ps)
        throw std::runtime_error("cannot run ps: " + std::string(std::strerror(errno)));
    char state[32] = "";
    const bool listed = std::fgets(state, sizeof state, ps) != nullptr;
    const int status = pclose(ps);
    if (!listed || status != 0) {
        if (detail::Gone(pid)) // it ended meanwhile, and ps found nothing to list
            return false;
        throw std::runtime_error("ps cannot tell the state of process " + std::to_string(pid) + " (" + command +
                                 " exited with status " + std::to_string(status) + ")");
    }
    const char* first = state;
    while (*first == ' ')
        ++first;
    return *first != 'Z';
}

// True while the process runs: it exists and is not a zombie waiting for
// whoever inherited it to reap it. A state that cannot be read raises: a
// missing tool must never make a process count as gone.
inline bool ProcessRuns(pid_t pid)
{
#ifdef __linux__
    return ProcessRunsPerProc(pid);
#else
    return ProcessRunsPerPs(pid);
#endif
}

// A process a test started, ended however the test leaves its scope (a
// failed ASSERT, an exception): SIGKILL, then reaped if it is this process's
// own child. A child left running keeps ctest's output pipe open, and ctest
// waits for it until the test's timeout.
class EndedAtScopeExit {
public:
    enum class Kind { Child, NotOurs };
    explicit EndedAtScopeExit(pid_t pid, Kind kind = Kind::Child) : pid_(pid), kind_(kind) {}
    ~EndedAtScopeExit() { End(); }
    EndedAtScopeExit(const EndedAtScopeExit&) = delete;
    EndedAtScopeExit& operator=(const EndedAtScopeExit&) = delete;

    // The test reaped it itself: nothing is left to end.
    void Reaped() { pid_ = -1; }
    void End()
    {
        if (pid_ <= 0)
            return;
        // Another's process is only signalled while it still exists, so
        // that a process id freed meanwhile is not taken for it.
        if (kind_ == Kind::Child || kill(pid_, 0) == 0)
            kill(pid_, SIGKILL);
        if (kind_ == Kind::Child) {
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }

private:
    pid_t pid_;
    Kind kind_;
};

// True when this process has no child at all, running or unreaped.
inline bool NoChildrenLeft()
{
    int status;
    return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace testutil
