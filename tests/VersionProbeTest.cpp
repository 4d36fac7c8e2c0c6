#include "OSXVersion.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

using namespace testutil;
using Lines = std::vector<std::string>;

namespace {

// A profile as the profiler prints it: keys indented under two headings,
// a blank line at the end, names that are not ASCII.
std::string Profile(const std::string& versionLine)
{
    return "Software:\n"
           "\n"
           "    System Software Overview:\n"
           "\n" +
           versionLine +
           "\n"
           "      Kernel Version: Darwin 10.8.0\n"
           "      Boot Volume: Macintosh HD\n"
           "      Computer Name: Jos\xc3\xa9's MacBook\n"
           "      User Name: Jos\xc3\xa9 M\xc3\xbcller (jose)\n"
           "      Time since boot: 2 days 3:04\n"
           "\n";
}

// Puts the fake profiler first on PATH with the given output, and forgets
// whatever an earlier profiler run left in the cache.
class VersionProbeTest : public ::testing::Test {
protected:
    void UseProfile(const std::string& text)
    {
        WriteFile(dir / "profile", text);
        ResetProfileCacheForTesting();
    }

    std::string VersionError()
    {
        return ErrorOf([] { OSXVersionInfo(); });
    }

    TempDir dir;
    ScopedEnv path{"PATH", std::string(FIXTURES_DIR) + "/bin:" + getenv("PATH")};
    ScopedEnv profile{"FAKE_PROFILE", dir / "profile"};
    ScopedEnv runs{"FAKE_PROFILE_RUNS", dir / "runs"};
};

} // namespace

TEST(SplitLines, BreaksAtLfCrAndCrLf)
{
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
        {"\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << ::testing::PrintToString(c.text);
}

TEST_F(VersionProbeTest, ReadsTheVersionOfRealProfiles)
{
    const struct {
        std::string line;
        TVersionInfo version;
    } cases[] = {
        {"      System Version: Mac OS X 10.6.8 (10K549)", {"10", "6", "8", "10K549"}},
        {"      System Version: Mac OS X 10.5 (9A581)", {"10", "5", "", "9A581"}},
        {"      System Version: Mac OS X 10.7.4 (11E53)", {"10", "7", "4", "11E53"}},
        {"      System Version: OS X 10.10.5 (14F1808)", {"10", "10", "5", "14F1808"}},
        {"      System Version: macOS 13.0 (22A380)", {"13", "0", "", "22A380"}},
        {"      System Version: macOS 14.6.1 (23G93)", {"14", "6", "1", "23G93"}},
        {"      System Version: Mac OS X Server 10.4.11 (8S2167)", {"10", "4", "11", "8S2167"}},
        // No build in parentheses, no dotted numbers: nothing to read.
        {"      System Version: macOS 14.6.1", {}},
        {"      System Version: macOS Sequoia (24A335)", {}},
        {"      System Version: 1.2.3.4 (5B)", {"2", "3", "4", "5B"}},
        {"      System Version: 10.6. (10K549) 10.7.5 (11G63)", {"10", "7", "5", "11G63"}},
        // Texts of any length are read in one pass, without deep recursion.
        {"      System Version: Mac OS X 10.6.8 (" + std::string(30000, 'K') + ")",
         {"10", "6", "8", std::string(30000, 'K')}},
        {"      System Version: " + std::string(20000, '7'), {}},
    };
    for (const auto& c : cases) {
        UseProfile(Profile(c.line));
        TVersionInfo v;
        OSXVersionInfo2(v);
        EXPECT_EQ(std::vector<std::string>({v.Major, v.Minor, v.Patch, v.Build}),
                  std::vector<std::string>(
                      {c.version.Major, c.version.Minor, c.version.Patch, c.version.Build}))
            << c.line;
    }
}

TEST_F(VersionProbeTest, TakesTheTextAfterTheFirstVersionKey)
{
    UseProfile("System Version: Mac OS X 10.6.8 (10K549)\r\nSystem Version: macOS 13.0 (22A380)\r\n");
    EXPECT_EQ(OSXVersionInfo(), "Mac OS X 10.6.8 (10K549)");

    // An empty first match is not rescued by a later one.
    UseProfile(Profile("      System Version: \n      System Version: Mac OS X 10.6.8 (10K549)"));
    EXPECT_EQ(VersionError(), "System Version not available.");

    // The key is case-sensitive and needs its blank.
    UseProfile(Profile("      system version: Mac OS X 10.6.8 (10K549)\n      System Version:10.6.8 (x)"));
    EXPECT_EQ(VersionError(), "System Version not available.");

    UseProfile("");
    EXPECT_EQ(VersionError(), "System Version not available.");
}

TEST_F(VersionProbeTest, RunsTheProfilerOnceAndAppendsItsLinesEachTime)
{
    UseProfile(Profile("      System Version: Mac OS X 10.6.8 (10K549)"));
    Lines lines{"kept"};
    SystemProfiler(lines);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "kept");
    EXPECT_EQ(lines[1], "Software:");
    EXPECT_EQ(lines[5], "      System Version: Mac OS X 10.6.8 (10K549)");
    EXPECT_EQ(lines[11], "");

    // A changed profile is not seen again: the first run is what counts.
    WriteFile(dir / "profile", "System Version: macOS 13.0 (22A380)\n");
    SystemProfiler(lines);
    EXPECT_EQ(lines.size(), 23u);
    EXPECT_EQ(OSXVersionInfo(), "Mac OS X 10.6.8 (10K549)");
    EXPECT_EQ(ReadFile(dir / "runs"), "run\n");
}

TEST_F(VersionProbeTest, AProfilerStartedAtProgramStartIsCollectedOnceByTheFirstCall)
{
    UseProfile(Profile("      System Version: Mac OS X 10.6.8 (10K549)"));
    StartSystemProfiler();
    Lines lines;
    {
        // Nothing can be started now: the lines can only come from the run
        // begun above.
        ScopedEnv noShell("PATH", "/nonexistent");
        StartSystemProfiler();
        SystemProfiler(lines);
    }
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4], "      System Version: Mac OS X 10.6.8 (10K549)");

    StartSystemProfiler();
    SystemProfiler(lines);
    EXPECT_EQ(lines.size(), 22u);
    ResetProfileCacheForTesting(); // waits for a run that should not have started
    EXPECT_EQ(ReadFile(dir / "runs"), "run\n");
}

TEST_F(VersionProbeTest, AProfilerThatCannotStartFailsOnceAndLeavesNoVersion)
{
    for (const bool startedEarly : {false, true}) {
        SCOPED_TRACE(startedEarly ? "started at program start" : "started by the first call");
        UseProfile(Profile("      System Version: Mac OS X 10.6.8 (10K549)"));
        Lines lines;
        std::string error;
        {
            ScopedEnv noShell("PATH", "/nonexistent");
            if (startedEarly)
                StartSystemProfiler();
            else
                error = ErrorOf([&] { SystemProfiler(lines); });
        }
        // Started early, the failure reaches the first call, even though the
        // profiler could start by now.
        if (startedEarly)
            error = ErrorOf([&] { SystemProfiler(lines); });
        EXPECT_EQ(error, "Executable not found: \"sh\"");
        EXPECT_TRUE(lines.empty());
        // Not tried again for the rest of the run, even now that it could start.
        StartSystemProfiler();
        EXPECT_EQ(VersionError(), "System Version not available.");
        ResetProfileCacheForTesting(); // waits for a run that should not have started
        EXPECT_EQ(ReadFile(dir / "runs"), "");
    }
}

TEST_F(VersionProbeTest, AProfilerThatHangsIsEndedWithAllItStartedAndWhatItWroteIsKept)
{
    const std::string cutShort = "(The system profiler did not finish in time and was stopped: this profile is cut short.)";
    const struct {
        const char* name;
        std::string profile;
        Lines lines;
        std::string version; // or the error
    } cases[] = {
        {"version written", "Software:\n      System Version: Mac OS X 10.6.8 (10K549)\n",
         {cutShort, "Software:", "      System Version: Mac OS X 10.6.8 (10K549)"}, "Mac OS X 10.6.8 (10K549)"},
        {"nothing written", "", {cutShort}, "System Version not available."},
    };
    SetProfilerLimitForTesting(std::chrono::milliseconds(1500));
    ScopedEnv hang("FAKE_PROFILE_HANG", dir / "pids");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove((dir / "pids").c_str());
        UseProfile(c.profile);
        const auto before = std::chrono::steady_clock::now();
        StartSystemProfiler();
        Lines lines;
        SystemProfiler(lines);
        const auto waited = std::chrono::steady_clock::now() - before;
        EXPECT_EQ(lines, c.lines);
        std::string version;
        const std::string error = ErrorOf([&] { version = OSXVersionInfo(); });
        EXPECT_EQ(version.empty() ? error : version, c.version);
        // Bounded: the limit, and the second that SIGTERM is given.
        EXPECT_GE(waited, std::chrono::milliseconds(1400));
        EXPECT_LT(waited, std::chrono::seconds(10));
        // The profiler and the helper that ignored SIGTERM are both gone.
        std::istringstream pids(ReadFile(dir / "pids"));
        pid_t pid;
        int count = 0;
        while (pids >> pid) {
            ++count;
            EXPECT_TRUE(Eventually([pid] { return !ProcessRuns(pid); })) << "process " << pid << " still runs";
        }
        EXPECT_EQ(count, 2);
    }
    SetProfilerLimitForTesting(std::chrono::seconds(10));
}

// A shell that runs a single command becomes that command, as bash does (the
// Mac's sh): a profiler that closes its output and then hangs is then the
// only process left, and its end is what the window would wait for.
TEST_F(VersionProbeTest, AProfilerThatClosesItsOutputAndHangsIsEndedAtTheLimit)
{
    const std::string bash = "/bin/bash";
    ASSERT_EQ(access(bash.c_str(), X_OK), 0) << "the test needs bash";
    const std::string shells = dir / "shells";
    mkdir(shells.c_str(), 0755);
    ASSERT_EQ(symlink(bash.c_str(), (shells + "/sh").c_str()), 0);
    ScopedEnv bashAsSh("PATH", shells + ":" + getenv("PATH"));
    ScopedEnv close("FAKE_PROFILE_CLOSE", dir / "pid");
    SetProfilerLimitForTesting(std::chrono::milliseconds(1500));
    UseProfile("Software:\n      System Version: Mac OS X 10.6.8 (10K549)\n");

    const auto before = std::chrono::steady_clock::now();
    StartSystemProfiler();
    Lines lines;
    SystemProfiler(lines);
    const auto waited = std::chrono::steady_clock::now() - before;
    SetProfilerLimitForTesting(std::chrono::seconds(10));

    EXPECT_EQ(lines, (Lines{"(The system profiler did not finish in time and was stopped: this profile is cut short.)",
                            "Software:", "      System Version: Mac OS X 10.6.8 (10K549)"}));
    EXPECT_EQ(OSXVersionInfo(), "Mac OS X 10.6.8 (10K549)");
    EXPECT_GE(waited, std::chrono::milliseconds(1400));
    EXPECT_LT(waited, std::chrono::seconds(10));
    const pid_t pid = std::atoi(ReadFile(dir / "pid").c_str());
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Eventually([pid] { return !ProcessRuns(pid); })) << "the profiler still runs";
}
