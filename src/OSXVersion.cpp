#include "OSXVersion.h"

#include "platform/Process.h"

#include <exception>
#include <memory>
#include <regex>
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
};
std::unique_ptr<PendingRun> Pending;

const char kProfilerCommand[] = "sh -c \"system_profiler SPSoftwareDataType\"";
const char kVersionKey[] = "System Version: ";

} // namespace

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
    try {
        auto process = std::make_unique<platform::Process>();
        process->Execute(kProfilerCommand,
                         platform::StdioSetup{platform::Stdio::Null, platform::Stdio::Pipe, platform::Stdio::Null});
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
        *ProfileCache = SplitLines(platform::CollectOutput(*run->process));
    }
    Lines.insert(Lines.end(), ProfileCache->begin(), ProfileCache->end());
}

std::string OSXVersionInfo()
{
    std::vector<std::string> lines;
    SystemProfiler(lines);
    std::string result;
    for (const std::string& line : lines) {
        const size_t at = line.find(kVersionKey);
        if (at != std::string::npos) {
            result = line.substr(at + sizeof kVersionKey - 1);
            break;
        }
    }
    if (result.empty())
        throw std::runtime_error("System Version not available.");
    return result;
}

bool ParseVersion(const std::string& text, TVersionInfo& V)
{
    // The first release of a version has no third number: "10.5 (9A581)".
    static const std::regex pattern(R"(([0-9]+)[.]([0-9]+)(?:[.]([0-9]+))? \(([0-9A-Za-z]+)\))");
    std::smatch m;
    if (!std::regex_search(text, m, pattern))
        return false;
    V.Major = m[1];
    V.Minor = m[2];
    V.Patch = m[3];
    V.Build = m[4];
    return true;
}

void OSXVersionInfo2(TVersionInfo& V)
{
    ParseVersion(OSXVersionInfo(), V);
}

void ResetProfileCacheForTesting()
{
    if (Pending && Pending->process)
        platform::CollectOutput(*Pending->process);
    Pending.reset();
    ProfileCache.reset();
}
