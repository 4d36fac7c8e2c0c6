#pragma once

// What the session and window tests share: a fresh program directory whose
// server builds are shell scripts written per test, and a fake system
// profiler, first on PATH, that reads its profile from that directory.

#include "BuildId.h"
#include "OSXVersion.h"
#include "TestUtil.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace testutil {

const char kCurrent[] = "./vnc_lion+/OSXvnc-server";
const char kLegacy[] = "./vnc/OSXvnc-server";
const char kVersion[] = "macOS 14.6.1 (23G93)";

inline std::string Profile(const std::string& version)
{
    return "Software:\n\n    System Software Overview:\n\n      System Version: " + version +
           "\n      Kernel Version: Darwin 23.6.0\n      Boot Volume: Macintosh HD\n      Boot Mode: Normal\n"
           "      Computer Name: Test Mac\n      User Name: Test (test)\n      Secure Virtual Memory: Enabled\n"
           "      System Integrity Protection: Enabled\n      Time since boot: 2 days, 3 hours, 4 minutes\n\n";
}

// The log's first lines once the server from vnc_lion+ has started with an ID
// on the system the profile names: the last says which Zarn Help, by the
// project's version and the commit built, and which system.
inline std::vector<std::string> FirstLines(const std::string& id = "1234", const std::string& system = kVersion)
{
    return {kCurrent, "Repeater " REPEATER_ADDRESS ", port 2011, desktop ID:" + id + ".", "Process started.",
            "Waiting for VNC client to connect.",
            "Zarn Help " PROJECT_VERSION " (build " ZARN_BUILD ") on " + system + "."};
}

// Every server records its argument vector, its path first, in <dir>/args,
// its process id in <dir>/pid, and appends the ID it offers ("ID:1234") to
// <dir>/ids; <dir>/runs counts the runs.
class FakeServers {
public:
    FakeServers() { SetProfile(kVersion); }

    // The profile the fake profiler answers with; empty: one without a version.
    void SetProfile(const std::string& version)
    {
        WriteFile(dir / "profile", (version.empty() ? std::string("Software:\n\n") : Profile(version)) + profileTail);
        ResetProfileCacheForTesting();
    }

    // body runs after the recording prelude; the server then waits to be terminated.
    void Install(const std::string& body, const std::string& relative = kCurrent, mode_t mode = 0755)
    {
        mkdir((dir / relative.substr(2, relative.find('/', 2) - 2)).c_str(), 0755);
        WriteFile(dir / relative,
                  "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + dir / "args" + "'\necho $$ > '" + dir / "pid" +
                      "'\nfor a; do id=$a; done\necho \"$id\" >> '" + dir / "ids" + "'\nn=$(cat '" + dir / "runs" +
                      "' 2>/dev/null || echo 0); echo $((n+1)) > '" + dir / "runs" + "'\n" + body +
                      "\nexec sleep 600\n",
                  mode);
    }

    // A server whose first run does `first` and every later run `later`.
    void InstallByRun(const std::string& first, const std::string& later = ":")
    {
        Install("if [ \"$n\" = 0 ]; then\n" + first + "\nelse\n" + later + "\nfi");
    }

    // Lines the profile ends with besides.
    std::string profileTail;
    TempDir dir;
    ScopedEnv path{"PATH", std::string(FIXTURES_DIR) + "/bin:" + getenv("PATH")};
    ScopedEnv profile{"FAKE_PROFILE", dir / "profile"};
};

} // namespace testutil
