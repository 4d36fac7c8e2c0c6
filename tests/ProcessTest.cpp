#include "TestUtil.h"
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>

using platform::Process;
using platform::ProcessError;
using platform::RunCommand;
using namespace testutil;

namespace {

std::string LaunchError(const std::string& commandLine)
{
    try {
        Process process;
        process.Execute(commandLine);
    } catch (const ProcessError& e) {
        return e.what();
    }
    return "(started)";
}

std::string ReadAll(int fd)
{
    std::string out;
    char buf[4096];
    Eventually([&] {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0)
            out.append(buf, size_t(n));
        return n == 0;
    });
    return out;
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

    // A program lying in the working directory does not shadow PATH.
    EXPECT_EQ(LaunchError("zarn-probe"), "Executable not found: \"zarn-probe\"");
    // With a slash the name is a path, relative to the working directory.
    EXPECT_EQ(RunCommand("./zarn-probe"), "from ./zarn-probe\n");
    {
        ScopedEnv path("PATH", "/nonexistent:" + dir.path() + ":/usr/bin:/bin");
        EXPECT_EQ(RunCommand("zarn-probe"), "from " + dir / "zarn-probe" + "\n");
    }
    ASSERT_EQ(chdir(cwd), 0);
}

TEST(Launcher, ChildStartsWithOnlyItsThreeStreams)
{
    // A descriptor the program opened without close-on-exec must not leak.
    const int leaky = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaky, 3);

    Process process;
    process.Execute(FD_LISTER);
    EXPECT_EQ(ReadAll(process.StderrFd()), "fds: 0 1 2\n");
    process.WaitOnExit();
    EXPECT_TRUE(WIFEXITED(process.WaitStatus()));
    close(leaky);
}

TEST(Launcher, TerminateEndsAndReapsTheChild)
{
    const struct {
        const char* commandLine;
        int signal;
    } cases[] = {
        {"sleep 30", SIGTERM},
        // Ignoring SIGTERM only delays the end: it is killed after the grace period.
        {"sh -c \"trap '' TERM; exec sleep 30\"", SIGKILL},
    };
    for (const auto& c : cases) {
        Process process;
        process.Execute(c.commandLine);
        // Let the shell install its trap before it is signalled.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(process.Running());
        process.Terminate();
        EXPECT_FALSE(process.Running());
        EXPECT_TRUE(WIFSIGNALED(process.WaitStatus()) && WTERMSIG(process.WaitStatus()) == c.signal)
            << c.commandLine;
        EXPECT_TRUE(NoChildrenLeft()) << c.commandLine;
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

#ifdef __linux__
TEST(Launcher, ChildDiesWithTheProgram)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t program = fork();
    if (program == 0) {
        Process process;
        process.Execute("sleep 60");
        const pid_t child = process.Pid();
        ssize_t ignored = write(report[1], &child, sizeof child);
        (void)ignored;
        pause();
        _exit(0);
    }
    close(report[1]);
    pid_t child = -1;
    ASSERT_EQ(read(report[0], &child, sizeof child), ssize_t(sizeof child));
    close(report[0]);

    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);

    // Gone, or a zombie waiting for whoever inherited it.
    auto dead = [child] {
        const std::string stat = ReadFile("/proc/" + std::to_string(child) + "/stat");
        const size_t paren = stat.rfind(')');
        return stat.empty() || (paren != std::string::npos && stat.compare(paren + 2, 1, "Z") == 0);
    };
    EXPECT_TRUE(Eventually(dead));
    if (!dead())
        kill(child, SIGKILL);
}
#endif
