// Lines per second through a child's standard error, for the supervisor and
// for two hand-written readers that bracket it: a plain 64 KiB read loop that
// only counts line feeds (the cost of moving the bytes at all) and a reader
// that checks readability and reads one byte at a time (what a naive line
// reader does).
//
// Usage: bench_server_lines [REPEATS]   (default 3; the best run is reported,
// with the median beside it)
// Exit status 0 when every run delivered exactly the lines written, 1 when a
// count was wrong, 2 on a usage or launch error. Missing a throughput target
// is reported but does not fail the run: timings depend on the machine.
#include "BenchUtil.h"
#include "UServerProcess.h"
#include "platform/Process.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long long kLineLength = 80;
// A whole number of lines just under 64 MiB, so that every line ends with a
// line feed and arrives through Poll, not as Stop's unterminated remainder.
constexpr long long kBulkLines = (64LL * 1024 * 1024) / kLineLength;       // 838860
constexpr long long kBulkBytes = kBulkLines * kLineLength;                 // 67108800
// The one-byte reader makes two system calls per byte; a 4 MiB run already
// takes seconds and its rate does not depend on the total.
constexpr long long kBytewiseLines = (4LL * 1024 * 1024) / kLineLength;    // 52428
constexpr long long kBytewiseBytes = kBytewiseLines * kLineLength;         // 4194240
// A reader that hangs must fail the benchmark instead of stalling it.
constexpr auto kRunLimit = std::chrono::seconds(120);

struct Result {
    long long bytes = 0;
    long long lines = 0;
    long long badLines = 0; // lines whose length is not kLineLength - 1
    double seconds = 0;
    bool ok = false;
    std::string problem;

    double LinesPerSecond() const { return seconds > 0 ? double(lines) / seconds : 0; }
};

std::string WriterCommand(long long bytes)
{
    return std::string("\"") + LINE_WRITER + "\" 2 " + std::to_string(bytes) + " " +
           std::to_string(kLineLength);
}

void Check(Result& r, long long expectedBytes, long long expectedLines)
{
    if (!r.problem.empty())
        return;
    if (r.bytes != expectedBytes)
        r.problem = "bytes " + std::to_string(r.bytes) + " != " + std::to_string(expectedBytes);
    else if (r.lines != expectedLines)
        r.problem = "lines " + std::to_string(r.lines) + " != " + std::to_string(expectedLines);
    else if (r.badLines != 0)
        r.problem = std::to_string(r.badLines) + " lines of the wrong length";
    r.ok = r.problem.empty();
}

// Blocks until fd is readable or hung up; false on a poll error.
bool WaitReadable(int fd, short* revents = nullptr)
{
    struct pollfd pfd = {fd, POLLIN, 0};
    int n;
    while ((n = poll(&pfd, 1, -1)) < 0 && errno == EINTR) {
    }
    if (revents)
        *revents = pfd.revents;
    return n > 0;
}

Result RunServerProcess(long long bytes)
{
    Result r;
    int started = 0, closed = 0, finished = 0, other = 0;
    TServerProcess server;
    server.OnServerEvent = [&](TServerProcess*, int32_t event, const std::string& msg) {
        switch (event) {
        case seLine:
            ++r.lines;
            r.bytes += (long long)msg.size() + 1;
            if ((long long)msg.size() != kLineLength - 1)
                ++r.badLines;
            break;
        case seStarted: ++started; break;
        case sePipeClosed: ++closed; break;
        case seFinished: ++finished; break;
        default: ++other; break;
        }
    };

    const auto t0 = Clock::now();
    server.Start(WriterCommand(bytes));
    // Tight loop on purpose: this measures the supervisor's own cost per line,
    // not how often a GUI timer would call it.
    while (!server.Poll()) {
        if (Clock::now() - t0 > kRunLimit) {
            r.problem = "timed out";
            break;
        }
    }
    const auto t1 = Clock::now();
    r.seconds = std::chrono::duration<double>(t1 - t0).count();

    // Stop is outside the timing: after end of file it only reaps the child.
    const long long linesBeforeStop = r.lines;
    server.Stop();
    if (r.lines != linesBeforeStop && r.problem.empty())
        r.problem = "Stop delivered " + std::to_string(r.lines - linesBeforeStop) + " extra lines";
    if (r.problem.empty() && (started != 1 || closed != 1 || finished != 1 || other != 0))
        r.problem = "unexpected events: started " + std::to_string(started) + ", pipe closed " +
                    std::to_string(closed) + ", finished " + std::to_string(finished) +
                    ", other " + std::to_string(other);
    Check(r, bytes, bytes / kLineLength);
    return r;
}

Result RunRawPipe(long long bytes)
{
    Result r;
    platform::Process child;
    const auto t0 = Clock::now();
    child.Execute(WriterCommand(bytes),
                  platform::StdioSetup{platform::Stdio::Null, platform::Stdio::Null,
                                       platform::Stdio::Pipe});
    const int fd = child.StderrFd();
    std::vector<char> buf(64 * 1024);
    for (;;) {
        const ssize_t n = read(fd, buf.data(), buf.size());
        if (n > 0) {
            r.bytes += n;
            r.lines += std::count(buf.data(), buf.data() + n, '\n');
        } else if (n == 0) {
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitReadable(fd)) {
                r.problem = std::string("poll: ") + std::strerror(errno);
                break;
            }
        } else if (errno != EINTR) {
            r.problem = std::string("read: ") + std::strerror(errno);
            break;
        }
    }
    const auto t1 = Clock::now();
    r.seconds = std::chrono::duration<double>(t1 - t0).count();
    child.CloseStderr();
    child.WaitOnExit();
    // Line lengths are not looked at here: the point is the floor cost of
    // moving the bytes, and the byte and line totals already pin them down.
    Check(r, bytes, bytes / kLineLength);
    return r;
}

Result RunBytewise(long long bytes)
{
    Result r;
    platform::Process child;
    // Lines go through a callback into a string, as a line reader would hand
    // them on, so the comparison with the supervisor is per delivered line.
    std::function<void(const std::string&)> deliver = [&](const std::string& line) {
        ++r.lines;
        if ((long long)line.size() != kLineLength - 1)
            ++r.badLines;
    };
    const auto t0 = Clock::now();
    child.Execute(WriterCommand(bytes),
                  platform::StdioSetup{platform::Stdio::Null, platform::Stdio::Null,
                                       platform::Stdio::Pipe});
    const int fd = child.StderrFd();
    std::string line;
    for (;;) {
        int available = 0;
        if (ioctl(fd, FIONREAD, &available) != 0) {
            r.problem = std::string("ioctl: ") + std::strerror(errno);
            break;
        }
        if (available == 0) {
            short revents = 0;
            if (!WaitReadable(fd, &revents)) {
                r.problem = std::string("poll: ") + std::strerror(errno);
                break;
            }
            // Hung up with nothing readable: the writer is gone and the pipe
            // is drained.
            if (!(revents & POLLIN))
                break;
            continue;
        }
        char c;
        const ssize_t n = read(fd, &c, 1);
        if (n == 1) {
            ++r.bytes;
            if (c == '\n') {
                deliver(line);
                line.clear();
            } else {
                line += c;
            }
        } else if (n == 0) {
            break;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            r.problem = std::string("read: ") + std::strerror(errno);
            break;
        }
    }
    const auto t1 = Clock::now();
    r.seconds = std::chrono::duration<double>(t1 - t0).count();
    if (!line.empty() && r.problem.empty())
        r.problem = "unterminated last line of " + std::to_string(line.size()) + " bytes";
    child.CloseStderr();
    child.WaitOnExit();
    Check(r, bytes, bytes / kLineLength);
    return r;
}

// All runs of one reader: the fastest is the figure reported, the median
// shows how much the machine's scheduling moved it. A wrong run is kept
// apart so that a miscount is never hidden behind a good one.
struct Runs {
    std::vector<Result> all;
    Result wrong;

    void Add(const Result& r)
    {
        if (!r.ok && wrong.problem.empty())
            wrong = r;
        all.push_back(r);
    }
    bool Ok() const { return wrong.problem.empty() && !all.empty(); }
    Result Best() const
    {
        if (!Ok())
            return wrong;
        return *std::min_element(all.begin(), all.end(), [](const Result& a, const Result& b) {
            return a.seconds < b.seconds;
        });
    }
    double MedianSeconds() const
    {
        std::vector<double> s;
        for (const Result& r : all)
            s.push_back(r.seconds);
        return Median(s);
    }
    double MedianLinesPerSecond() const
    {
        const double m = MedianSeconds();
        return m > 0 && Ok() ? double(all.front().lines) / m : 0;
    }
};

void PrintRow(const char* name, const Runs& runs)
{
    const Result r = runs.Best();
    std::printf("%-16s %10lld %9lld %9.4f %14.0f %15.0f  %s\n", name, r.bytes, r.lines, r.seconds,
                r.LinesPerSecond(), runs.MedianLinesPerSecond(),
                r.ok ? "ok" : ("WRONG: " + r.problem).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    int repeats = 3;
    if (argc > 2 || (argc == 2 && (repeats = std::atoi(argv[1])) < 1)) {
        std::fprintf(stderr, "usage: %s [REPEATS]\n", argv[0]);
        return 2;
    }

    Runs server, raw, bytewise;
    try {
        // Interleaved, so that load from other work on the machine falls on
        // all three readers alike rather than on whichever ran at the time.
        for (int i = 0; i < repeats; ++i) {
            server.Add(RunServerProcess(kBulkBytes));
            raw.Add(RunRawPipe(kBulkBytes));
            bytewise.Add(RunBytewise(kBytewiseBytes));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    std::printf("%d run(s) each, %lld-byte lines; seconds and lines/s of the best run\n", repeats,
                kLineLength);
    std::printf("%-16s %10s %9s %9s %14s %15s\n", "reader", "bytes", "lines", "seconds", "lines/s",
                "median lines/s");
    PrintRow("TServerProcess", server);
    PrintRow("raw pipe", raw);
    PrintRow("byte-by-byte", bytewise);

    const bool countsOk = server.Ok() && raw.Ok() && bytewise.Ok();
    if (countsOk) {
        const double vsRaw = server.Best().LinesPerSecond() / raw.Best().LinesPerSecond();
        const double vsBytewise =
            server.Best().LinesPerSecond() / bytewise.Best().LinesPerSecond();
        const double vsRawMedian = server.MedianLinesPerSecond() / raw.MedianLinesPerSecond();
        const double vsBytewiseMedian =
            server.MedianLinesPerSecond() / bytewise.MedianLinesPerSecond();
        std::printf("TServerProcess / raw pipe:     best %6.2fx, median %6.2fx  (target >= 0.5x: %s)\n",
                    vsRaw, vsRawMedian, vsRaw >= 0.5 ? "met" : "MISSED");
        std::printf("TServerProcess / byte-by-byte: best %6.1fx, median %6.1fx  (target >= 50x: %s)\n",
                    vsBytewise, vsBytewiseMedian, vsBytewise >= 50 ? "met" : "MISSED");
    }
    return countsOk ? 0 : 1;
}
