#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The operating-system version as the system profile states it. All four
// fields stay empty when the version text cannot be parsed.
struct TVersionInfo {
    std::string Major;
    std::string Minor;
    std::string Patch; // empty for the first release of a version, e.g. "10.5 (9A581)"
    std::string Build;
};

// Starts the profiler without waiting for it, so that it runs while the
// program builds its window; the first SystemProfiler call collects its
// output. Errors of starting it are kept for that call. Does nothing once
// the profiler has been started or has run.
void StartSystemProfiler();

// Appends the machine's software profile to Lines. The profiler runs once per
// program run: on the first call, this call collects the run that
// StartSystemProfiler began, or starts one itself and waits for it; every
// later call reads the cached lines, also when the first run failed. Errors
// of starting it propagate from the first call. A profiler that has not
// finished 10 seconds after its start is ended, with everything it started;
// the profile is then a line saying so, followed by what it wrote.
void SystemProfiler(std::vector<std::string>& Lines);

// That line, which the profile begins with when it was cut short.
extern const char kCutShortNote[];

// The text after "System Version: " on the first profile line holding it.
// Throws std::runtime_error("System Version not available.") when it is
// missing or empty.
std::string OSXVersionInfo();

// Fills V from OSXVersionInfo(); leaves V as it was when the text does not
// hold a version.
void OSXVersionInfo2(TVersionInfo& V);

// The same, but where the profile has no "System Version: " (the profile is
// written in the person's language), from what `ownVersion` returns: the
// system's own statement, in the same form. Returns that text when it was
// used, else empty. Throws as OSXVersionInfo() when neither gives a version.
std::string OSXVersionInfo2(TVersionInfo& V, const std::function<std::string()>& ownVersion);

// The system's version as OSXVersionInfo2 takes it, and the server build is
// chosen by: the profile's text, else what `ownVersion` returns; empty when
// neither has one.
std::string SystemVersionText(const std::function<std::string()>& ownVersion);

// Plain helpers behind the functions above.
std::vector<std::string> SplitLines(const std::string& text); // LF, CR and CRLF breaks
bool ParseVersion(const std::string& text, TVersionInfo& V);

// Forgets the cached profile, and any run not yet collected (after waiting
// for it), so that a test can run the profiler again.
void ResetProfileCacheForTesting();

// How long the profiler may run before it is ended (10 seconds).
void SetProfilerLimitForTesting(std::chrono::milliseconds limit);
