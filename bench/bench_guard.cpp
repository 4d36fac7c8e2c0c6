// What the guard costs at Start: the time to launch a server as the window
// does (pipes, /dev/null for standard output), with and without the guard
// process that stops the server if the program dies.
//
//   bench_guard [RUNS] [RESIDENT_MIB]
//
// A fork copies the page tables of the forking process, so the program is
// first made about as large as the running window (RESIDENT_MIB, default 30:
// the window with its profile shown holds about 28 MiB).
#include "BenchUtil.h"
#include "platform/Process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using platform::Orphan;
using platform::Process;
using platform::Stdio;
using platform::StdioSetup;

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
    const size_t residentMib = argc > 2 ? size_t(std::atoi(argv[2])) : 30;
    if (runs < 1)
        return 2;
    const size_t residentBytes = residentMib << 20;
    std::unique_ptr<char[]> resident(new char[residentBytes]);
    std::memset(resident.get(), 1, residentBytes);

    const struct {
        const char* name;
        Orphan orphan;
    } ways[] = {{"unguarded", Orphan::LeftRunning}, {"guarded", Orphan::Stopped}};
    double medians[2];
    for (int w = 0; w < 2; ++w) {
        std::vector<double> starts;
        for (int i = 0; i < runs; ++i) {
            Process process;
            const int64_t t0 = NowNs();
            process.Execute("sleep 30", StdioSetup{Stdio::Pipe, Stdio::Null, Stdio::Pipe}, ways[w].orphan);
            starts.push_back(Ms(NowNs() - t0));
            process.Terminate();
        }
        medians[w] = Median(starts);
        std::printf("start %-10s median %.3f ms over %d runs (%zu MiB resident)\n", ways[w].name, medians[w], runs,
                    residentMib);
    }
    std::printf("RESULT guard_cost_ms %.3f\n", medians[1] - medians[0]);
    return resident[residentBytes - 1] == 1 ? 0 : 1;
}
