#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>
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

// True while the process runs: it exists and is not a zombie waiting for
// whoever inherited it to reap it. Asks ps, which every POSIX system has.
inline bool ProcessRuns(pid_t pid)
{
    const std::string command = "ps -o stat= -p " + std::to_string(pid) + " 2>/dev/null";
    FILE* ps = popen(command.c_str(), "r");
    if (!ps)
        return false;
    char state[32] = "";
    const bool listed = std::fgets(state, sizeof state, ps) != nullptr;
    pclose(ps);
    const char* first = state;
    while (*first == ' ')
        ++first;
    return listed && *first != 'Z';
}

// True when this process has no child at all, running or unreaped.
inline bool NoChildrenLeft()
{
    int status;
    return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace testutil
