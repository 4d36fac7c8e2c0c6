#include "TestUtil.h"
#include "platform/Process.h"
#include "platform/Retrying.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using platform::Process;
using platform::RunCommand;
using platform::Stdio;
using platform::StdioSetup;
using namespace testutil;

namespace {

std::string LaunchError(const std::string& commandLine)
{
    return ErrorOf([&] {
        Process process;
        process.Execute(commandLine);
    });
}

// Reads a non-blocking pipe until `done` holds for what came, or end of file.
std::string ReadUntil(int fd, const std::function<bool(const std::string&)>& done)
{
    std::string out;
    char buf[4096];
    Eventually([&] {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0)
            out.append(buf, size_t(n));
        return n == 0 || done(out);
    });
    return out;
}

std::string ReadAll(int fd)
{
    return ReadUntil(fd, [](const std::string&) { return false; });
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(Launcher, ReportsWhyAProgramCannotStart)
{
    TempDir dir;
    WriteFile(dir / "not-executable", "#!/bin/sh\necho hi\n", 0644);
    WriteFile(dir / "bad-format", "this is no program\n", 0755);

    const struct {
        std::string commandLine;
        std::string error;
    } cases[] = {
        {"./no/such/OSXvnc-server -repeater", "Executable not found: \"./no/such/OSXvnc-server\""},
        {"zarn-no-such-program-anywhere", "Executable not found: \"zarn-no-such-program-anywhere\""},
        {"", "Executable not found: \"\""},
        {"\"" + dir / "not-executable" + "\" -x",
         "Cannot execute \"" + dir / "not-executable" + "\": Permission denied"},
        {dir / "bad-format", "Cannot execute \"" + dir / "bad-format" + "\": Exec format error"},
        {dir.path() + "/", "Cannot execute \"" + dir.path() + "/\": Permission denied"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LaunchError(c.commandLine), c.error) << c.commandLine;
    EXPECT_TRUE(NoChildrenLeft());
}

TEST(Launcher, LooksUpOnlyBareNamesAlongPath)
{
    TempDir dir;
    WriteFile(dir / "zarn-probe", "#!/bin/sh\necho \"from $0\"\n", 0755);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);

    // A program lying in the working directory does not shadow PATH, not
    // even through an empty element of PATH, which once meant "here".
    for (const char* path : {"/usr/bin:/bin", "/usr/bin:/bin:", ":/usr/bin:/bin", "/usr/bin::/bin"}) {
        ScopedEnv env("PATH", path);
        EXPECT_EQ(LaunchError("zarn-probe"), "Executable not found: \"zarn-probe\"") << "PATH=" << path;
    }
    // With a slash the name is a path, relative to the working directory.
    EXPECT_EQ(RunCommand("./zarn-probe"), "from ./zarn-probe\n");
    {
        ScopedEnv path("PATH", "/nonexistent::" + dir.path() + ":/usr/bin:/bin");
        EXPECT_EQ(RunCommand("zarn-probe"), "from " + dir / "zarn-probe" + "\n");
    }
    ASSERT_EQ(chdir(cwd), 0);
}

TEST(Launcher, ChildStartsWithOnlyItsThreeStreams)
{
    // A descriptor the program opened without close-on-exec must not leak,
    // nor may the guard's pipe.
    const int leaky = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaky, 3);

    const struct {
        const char* name;
        StdioSetup setup;
        platform::Orphan orphan;
    } cases[] = {
        {"three pipes, unguarded", {}, platform::Orphan::LeftRunning},
        {"as the server runs: output to /dev/null, guarded", {Stdio::Pipe, Stdio::Null, Stdio::Pipe},
         platform::Orphan::Stopped},
    };
    for (const auto& c : cases) {
        Process process;
        process.Execute(FD_LISTER, c.setup, c.orphan);
        EXPECT_EQ(ReadAll(process.StderrFd()), "fds: 0 1 2\n") << c.name;
        process.WaitOnExit();
        EXPECT_TRUE(WIFEXITED(process.WaitStatus())) << c.name;
    }
    close(leaky);
    EXPECT_TRUE(NoChildrenLeft());
}

TEST(Launcher, TerminateEndsAndReapsTheChild)
{
    const struct {
        std::string commandLine;
        std::string ready; // said once its trap or handler is in place
        int signal;        // what ended it; 0: it exited by itself with status 0
    } cases[] = {
        {"sh -c \"echo ready >&2; exec sleep 30\"", "ready\n", SIGTERM},
        // Ignoring SIGTERM only delays the end: it is killed after the grace period.
        {"sh -c \"trap '' TERM; echo ready >&2; exec sleep 30\"", "ready\n", SIGKILL},
        // A server that logs while it shuts down, into a pipe that is full:
        // the pipe is read meanwhile, so it finishes by itself instead of
        // being killed. It says "full" on standard output.
        {std::string(SERVER_STUB) + " flood", "full\n", 0},
    };
    for (const auto& c : cases) {
        Process process;
        process.Execute(c.commandLine);
        const int saysOn = c.signal ? process.StderrFd() : process.OutputFd();
        ASSERT_EQ(ReadUntil(saysOn, [](auto& out) { return Contains(out, "\n"); }), c.ready) << c.commandLine;
        EXPECT_TRUE(process.Running());
        process.Terminate();
        EXPECT_FALSE(process.Running());
        const int status = process.WaitStatus();
        if (c.signal)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.commandLine;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.commandLine << ": status " << status;
        EXPECT_TRUE(NoChildrenLeft()) << c.commandLine;
    }
}

namespace {

// Kills `program` and, at the same moment, each of its children that has its
// name, as killall or a force quit of every process of a name does.
void KillByName(pid_t program)
{
    FILE* ps = popen("/bin/ps -A -o pid= -o ppid= -o comm=", "r");
    ASSERT_NE(ps, nullptr);
    std::vector<std::pair<pid_t, std::string>> children;
    std::string name;
    char line[512];
    while (std::fgets(line, sizeof line, ps)) {
        int pid = 0, parent = 0, used = 0;
        if (std::sscanf(line, " %d %d %n", &pid, &parent, &used) < 2)
            continue;
        std::string comm(line + used);
        comm.erase(comm.find_last_not_of(" \n") + 1);
        if (pid == program)
            name = comm;
        else if (parent == program)
            children.emplace_back(pid, comm);
    }
    pclose(ps);
    ASSERT_FALSE(name.empty()) << "ps does not list the program";
    kill(program, SIGKILL);
    for (const auto& [pid, comm] : children) {
        if (comm == name)
            kill(pid, SIGKILL);
    }
}

} // namespace

TEST(Launcher, GuardStopsTheChildWhenTheProgramIsKilled)
{
    const struct {
        const char* mode;
        bool byName; // every process of the program's name is killed with it
        const char* how;
    } cases[] = {
        {"record", false, "ends on SIGTERM"},
        // It dies of nothing but SIGKILL, and only the guard is left to send it.
        {"ignore", false, "ignores SIGTERM, so it is killed after the grace"},
        // The guard, a program of another name, is not among them.
        {"ignore", true, "ignores SIGTERM, and the program is killed by name"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        // The program: starts a server, waits until the server has its
        // handler in place, tells us the server's process id, then waits to
        // be killed. Nothing of it runs after SIGKILL: only the guard can act.
        const pid_t program = fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            // Nothing may leave this branch: the tests would go on in the copy.
            try {
                platform::SetGuardProgram(GUARD_PROGRAM);
                Process process;
                process.Execute(std::string(SERVER_STUB) + " " + c.mode + " " + dir / "signals");
                ReadUntil(process.StderrFd(), [](auto& out) { return Contains(out, "ready\n"); });
                const pid_t server = process.Pid();
                ssize_t ignored = write(report[1], &server, sizeof server);
                (void)ignored;
                for (;;)
                    pause();
            } catch (...) {
            }
            _exit(1);
        }
        EndedAtScopeExit programEnded(program);
        close(report[1]);
        pid_t server = -1;
        const ssize_t got = read(report[0], &server, sizeof server);
        close(report[0]);
        ASSERT_EQ(got, ssize_t(sizeof server)) << c.how;
        EndedAtScopeExit serverEnded(server, EndedAtScopeExit::Kind::NotOurs);
        ASSERT_TRUE(ProcessRuns(server)) << c.how;
        EXPECT_EQ(ReadFile(dir / "signals"), "") << c.how << ": asked to stop while the program ran";

        if (c.byName)
            KillByName(program);
        programEnded.End();
        // How soon is bench_orphans' question; here: that it ends at all.
        EXPECT_TRUE(Eventually([&] { return !ProcessRuns(server); })) << c.how;
        // Asked first, as Stop asks: by the guard, and on Linux by the
        // system too, as the program ends.
        const std::string signals = ReadFile(dir / "signals");
        EXPECT_TRUE(signals == "TERM\n" || signals == "TERM\nTERM\n") << c.how << ": " << signals;
    }
}

namespace {
int serverReport = -1;
} // namespace

TEST(Launcher, ChildWhoseProgramDiesBeforeItsGuardStartsNeverRuns)
{
    // The program lets go of the go pipe between the server's fork and the
    // guard's, as a program killed there does, but stays alive, so that it
    // remains the server's parent: the server must not take end of file for
    // the word to go, whoever its parent is.
    TempDir dir;
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    serverReport = report[1];
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        platform::SetBetweenForksForTesting([](pid_t server, platform::UniqueFd& goWrite) {
            goWrite.reset();
            ssize_t ignored = write(serverReport, &server, sizeof server);
            (void)ignored;
            for (;;)
                pause();
        });
        // Nothing may leave this branch: the tests would go on in the copy.
        try {
            Process process;
            process.Execute("sh -c \"echo ran > '" + dir / "ran" + "'; exec sleep 30\"");
        } catch (...) {
        }
        _exit(1);
    }
    EndedAtScopeExit programEnded(program);
    close(report[1]);
    pid_t server = -1;
    const ssize_t got = read(report[0], &server, sizeof server);
    close(report[0]);
    ASSERT_EQ(got, ssize_t(sizeof server));
    EndedAtScopeExit serverEnded(server, EndedAtScopeExit::Kind::NotOurs);

    EXPECT_TRUE(Eventually([&] { return !ProcessRuns(server); })) << "the server runs without a guard";
    EXPECT_EQ(ReadFile(dir / "ran"), "");
}

TEST(Launcher, OnlyAnExitOfTheChildCountsAsItsEnd)
{
    const pid_t child = 4242;
    auto info = [](pid_t pid, int code) {
        siginfo_t i{};
        i.si_pid = pid;
        i.si_code = code;
        return i;
    };
    const struct {
        const char* name;
        int result;
        int error;
        siginfo_t info;
        bool exited;
    } cases[] = {
        {"exited", 0, 0, info(child, CLD_EXITED), true},
        {"killed by a signal", 0, 0, info(child, CLD_KILLED), true},
        {"dumped core", 0, 0, info(child, CLD_DUMPED), true},
        {"stopped", 0, 0, info(child, CLD_STOPPED), false},
        {"continued", 0, 0, info(child, CLD_CONTINUED), false},
        {"trapped", 0, 0, info(child, CLD_TRAPPED), false},
        {"still running (WNOHANG)", 0, 0, info(0, 0), false},
        {"another process", 0, 0, info(child + 1, CLD_EXITED), false},
        {"no such child", -1, ECHILD, info(0, 0), true},
        {"options refused", -1, EINVAL, info(0, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::WaitidReportsExit(child, c.result, c.error, c.info), c.exited) << c.name;
}

// The tests' own check for a server's end: it must tell a running process
// from a zombie and from one gone, with no tool to help it on PATH, each way
// it can ask (ps is how every system but Linux answers).
TEST(ProcessRuns, TellsRunningFromZombieAndFromGoneWithoutTools)
{
    const struct {
        const char* way;
        bool (*runs)(pid_t);
    } ways[] = {
#ifdef __linux__
        {"/proc", ProcessRunsPerProc},
#endif
        {"ps", ProcessRunsPerPs},
    };
    ScopedEnv noTools("PATH", "/nonexistent");
    for (const auto& w : ways) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pause();
            _exit(0);
        }
        EndedAtScopeExit childEnded(child);
        EXPECT_TRUE(w.runs(child)) << w.way;
        kill(child, SIGKILL);
        siginfo_t info;
        ASSERT_EQ(waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0); // ended, not reaped
        EXPECT_FALSE(w.runs(child)) << w.way << ": a zombie";
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
        childEnded.Reaped();
        EXPECT_FALSE(w.runs(child)) << w.way << ": reaped";
    }
}

TEST(RunCommand, CollectsStandardOutputWithoutInputOrStderrBackPressure)
{
    // No input: cat sees end of file at once. Megabytes on standard error
    // would fill a pipe nobody reads.
    EXPECT_EQ(RunCommand("sh -c \"cat; head -c 4000000 /dev/zero >&2; echo done\""), "done\n");
    const std::string big = RunCommand(std::string(LINE_WRITER) + " 1 3000000 80");
    EXPECT_EQ(big.size(), 3000000u);
    EXPECT_TRUE(NoChildrenLeft());
}
