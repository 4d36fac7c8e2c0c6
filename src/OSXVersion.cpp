#include "OSXVersion.h"

#include "platform/Process.h"

#include <memory>
#include <regex>
#include <stdexcept>

namespace {

// Created before the profiler first runs and never refilled, so a failed
// run is not repeated at every session start.
std::unique_ptr<std::vector<std::string>> ProfileCache;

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

void SystemProfiler(std::vector<std::string>& Lines)
{
    if (!ProfileCache) {
        ProfileCache = std::make_unique<std::vector<std::string>>();
        *ProfileCache = SplitLines(platform::RunCommand("sh -c \"system_profiler SPSoftwareDataType\""));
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
    ProfileCache.reset();
}
