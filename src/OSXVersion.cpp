#include "OSXVersion.h"

#include "platform/Process.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Created before the profiler's output is collected and never refilled, so a
// failed run is not repeated at every session start.
std::unique_ptr<std::vector<std::string>> ProfileCache;

// A profiler run started ahead of its first use, until it is collected:
// either the running process or the error of starting it.
struct PendingRun {
    std::unique_ptr<platform::Process> process;
    std::exception_ptr startError;
    std::chrono::steady_clock::time_point started;
};
std::unique_ptr<PendingRun> Pending;

// The profiler has been seen to hang for hours on some Macs; the window waits
// for it this long from its start, then shows what it wrote.
std::chrono::milliseconds ProfilerLimit = std::chrono::seconds(10);
platform::CollectedOutput Collect(PendingRun& run)
{
    return platform::CollectOutputUntil(*run.process, run.started + ProfilerLimit);
}

const char kProfilerCommand[] = "sh -c \"system_profiler SPSoftwareDataType\"";
const char kVersionKey[] = "System Version: ";

} // namespace

const char kCutShortNote[] = "(The system profiler did not finish in time and was stopped: this profile is cut short.)";

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.push_back(text.substr(start));
    return lines;
}

void StartSystemProfiler()
{
    if (ProfileCache || Pending)
        return;
    Pending = std::make_unique<PendingRun>();
    Pending->started = std::chrono::steady_clock::now();
    try {
        auto process = std::make_unique<platform::Process>();
        // It is waited for, and ended with all it started when it hangs, so
        // it needs no guard; `sh -c` runs it, hence a group of its own.
        process->Execute(kProfilerCommand,
                         platform::StdioSetup{platform::Stdio::Null, platform::Stdio::Pipe, platform::Stdio::Null},
                         platform::Orphan::LeftRunning, platform::Group::Own);
        Pending->process = std::move(process);
    } catch (...) {
        Pending->startError = std::current_exception();
    }
}

void SystemProfiler(std::vector<std::string>& Lines)
{
    if (!ProfileCache) {
        StartSystemProfiler();
        ProfileCache = std::make_unique<std::vector<std::string>>();
        const std::unique_ptr<PendingRun> run = std::move(Pending);
        if (run->startError)
            std::rethrow_exception(run->startError);
        const platform::CollectedOutput collected = Collect(*run);
        if (!collected.complete)
            ProfileCache->push_back(kCutShortNote);
        const std::vector<std::string> lines = SplitLines(collected.output);
        ProfileCache->insert(ProfileCache->end(), lines.begin(), lines.end());
    }
    Lines.insert(Lines.end(), ProfileCache->begin(), ProfileCache->end());
}

namespace {

// The text after "System Version: ", empty when the profile has none.
std::string ProfileVersion()
{
    std::vector<std::string> lines;
    SystemProfiler(lines);
    for (const std::string& line : lines) {
        const size_t at = line.find(kVersionKey);
        if (at != std::string::npos)
            return line.substr(at + sizeof kVersionKey - 1);
    }
    return {};
}

const char kNoVersion[] = "System Version not available.";

} // namespace

std::string OSXVersionInfo()
{
    std::string result = ProfileVersion();
    if (result.empty())
        throw std::runtime_error(kNoVersion);
    return result;
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAlnum(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Advances `at` over a run of characters that pass `is`; false when the run
// is empty.
bool SkipRun(const std::string& text, size_t& at, bool (*is)(char))
{
    const size_t start = at;
    while (at < text.size() && is(text[at]))
        ++at;
    return at > start;
}

bool SkipChar(const std::string& text, size_t& at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

} // namespace

// Finds the leftmost "N.N[.N] (BUILD)", digit runs taken whole. A regular
// expression engine that backtracks recursively overflows its stack on a long
// build text and takes quadratic time on a long run of digits; this reads each
// character a bounded number of times, without recursion. Every run is taken
// whole because the character after a digit run must be a dot, a blank or
// nothing, and after the build a parenthesis: giving a character back never
// helps. So a match can only start where a digit run starts, and whether it
// matches does not depend on where in that run it starts.
bool ParseVersion(const std::string& text, TVersionInfo& V)
{
    for (size_t start = 0; start < text.size(); ++start) {
        if (!IsDigit(text[start]) || (start > 0 && IsDigit(text[start - 1])))
            continue;
        size_t at = start;
        size_t marks[4][2];
        SkipRun(text, at, IsDigit);
        marks[0][0] = start, marks[0][1] = at;
        if (!SkipChar(text, at, '.'))
            continue;
        marks[1][0] = at;
        if (!SkipRun(text, at, IsDigit))
            continue;
        marks[1][1] = at;
        // The first release of a version has no third number: "10.5 (9A581)".
        marks[2][0] = marks[2][1] = at;
        if (SkipChar(text, at, '.')) {
            marks[2][0] = at;
            if (!SkipRun(text, at, IsDigit))
                continue;
            marks[2][1] = at;
        }
        if (!SkipChar(text, at, ' ') || !SkipChar(text, at, '('))
            continue;
        marks[3][0] = at;
        if (!SkipRun(text, at, IsAlnum))
            continue;
        marks[3][1] = at;
        if (!SkipChar(text, at, ')'))
            continue;
        std::string* fields[4] = {&V.Major, &V.Minor, &V.Patch, &V.Build};
        for (int i = 0; i < 4; ++i)
            fields[i]->assign(text, marks[i][0], marks[i][1] - marks[i][0]);
        return true;
    }
    return false;
}

void OSXVersionInfo2(TVersionInfo& V)
{
    ParseVersion(OSXVersionInfo(), V);
}

std::string OSXVersionInfo2(TVersionInfo& V, const std::function<std::string()>& ownVersion)
{
    if (const std::string text = ProfileVersion(); !text.empty()) {
        ParseVersion(text, V);
        return {};
    }
    std::string text = ownVersion();
    if (text.empty())
        throw std::runtime_error(kNoVersion);
    ParseVersion(text, V);
    return text;
}

std::string SystemVersionText(const std::function<std::string()>& ownVersion)
{
    const std::string text = ProfileVersion();
    return text.empty() ? ownVersion() : text;
}

void ResetProfileCacheForTesting()
{
    if (Pending && Pending->process)
        Collect(*Pending);
    Pending.reset();
    ProfileCache.reset();
}

void SetProfilerLimitForTesting(std::chrono::milliseconds limit)
{
    ProfilerLimit = limit;
}
