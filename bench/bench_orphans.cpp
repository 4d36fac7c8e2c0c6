// Whether a server outlives a program killed at a random moment: a program
// starts, polls and stops a long-running server in a loop and is SIGKILLed
// 0 to 80 ms after it began, while two busy loops keep both cores of a small
// machine occupied. A server still running 2 s after the kill was left behind.
//
//   bench_orphans [TRIALS] [term|ignore] [SEED]
//
// term: the server ends on SIGTERM; ignore: it ignores SIGTERM, so its guard
// has to wait out the grace and kill it. Prints the servers left behind.
#include "BenchUtil.h"
#include "TestUtil.h"
#include "UServerProcess.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<pid_t> ReadPids(const std::string& path)
{
    std::vector<pid_t> pids;
    std::ifstream in(path);
    for (pid_t pid; in >> pid;)
        pids.push_back(pid);
    return pids;
}

[[noreturn]] void Program(const std::string& command)
{
    TServerProcess server;
    for (;;) {
        server.Start(command);
        for (int i = 0; i < 3; ++i) {
            server.Poll();
            usleep(1000);
        }
        server.Stop();
    }
}

pid_t Spin()
{
    const pid_t pid = fork();
    if (pid == 0) {
        for (volatile unsigned long n = 0;; n = n + 1) {
        }
    }
    return pid;
}

} // namespace

int main(int argc, char** argv)
{
    const int trials = argc > 1 ? std::atoi(argv[1]) : 600;
    const bool ignore = argc > 2 && std::strcmp(argv[2], "ignore") == 0;
    const unsigned seed = argc > 3 ? unsigned(std::strtoul(argv[3], nullptr, 10)) : std::random_device{}();
    if (trials < 1)
        return 2;

    char dirTemplate[] = "/tmp/zarn-orphans-XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    const std::string pids = dir + "/pids";
    // Each server notes its process id once it runs, then becomes sleep.
    const std::string command = std::string("sh -c \"") + (ignore ? "trap '' TERM; " : "") + "echo $$ >> " +
                                pids + "; exec sleep 600\"";

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterUs(0, 80000);
    const pid_t spinners[2] = {Spin(), Spin()};

    int left = 0, servers = 0;
    for (int trial = 0; trial < trials; ++trial) {
        std::remove(pids.c_str());
        const pid_t program = fork();
        if (program == 0)
            Program(command);
        usleep(useconds_t(killAfterUs(random)));
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);

        const std::vector<pid_t> started = ReadPids(pids);
        servers += int(started.size());
        const int64_t deadline = NowNs() + 2000LL * 1000 * 1000;
        std::vector<pid_t> running;
        do {
            running.clear();
            for (pid_t pid : started) {
                if (testutil::ProcessRuns(pid))
                    running.push_back(pid);
            }
            if (!running.empty())
                usleep(10000);
        } while (!running.empty() && NowNs() < deadline);
        for (pid_t pid : running) {
            ++left;
            std::printf("trial %d: server %d still runs 2 s after the kill\n", trial, int(pid));
            kill(pid, SIGKILL);
        }
    }
    for (pid_t pid : spinners) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::system(("rm -rf '" + dir + "'").c_str());
    std::printf("servers that ran: %d in %d trials (%s SIGTERM, seed %u)\n", servers, trials,
                ignore ? "ignoring" : "ending on", seed);
    std::printf("RESULT left_running %d of %d trials\n", left, trials);
    return left == 0 ? 0 : 1;
}
