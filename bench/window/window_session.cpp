// The main window with a server session, measured in process: the window is
// the real TForm1 from zarn_gui, started with its own Start/Stop button, and
// the server is a stand-in script at the place the window looks for it
// (<programDir>/vnc_lion+/OSXvnc-server), so every line takes the path a real
// server's line takes: pipe, TServerProcess::Poll, the log.
//
//   window_session flood [BYTES]        a server writes BYTES (default
//       100 MiB) of 80-byte lines and one more line to standard error and
//       stays; the longest stall of the event loop until that last line is in
//       the log (which keeps the newest), the time it took and the memory the
//       program needs
//   window_session stop KIND REPEATS    how long "Stop VNC" takes to end the
//       server, KIND idle (a server that only waits), demo (the demo
//       stand-in, a shell script that traps SIGTERM), flood (a server
//       writing without pause) or stubborn (one that ignores SIGTERM)
//   window_session burst LINES REPEATS  the time from the click on Start
//       until LINES lines written at once, and one more line after them,
//       have reached the log
//   window_session shape SHAPE [BYTES [LIMIT_S]]  a server writes BYTES
//       (default 100 MiB) of one shape of output, then a line feed and one
//       more line, and stays: nolf (no line feed at all), progress
//       ("progress 42%" and a carriage return, again and again), mib (1 MiB
//       lines) or lines (80-byte lines); the time from the click on Start
//       until that last line is in the log, the longest stall of the event
//       loop meanwhile and the program's peak memory. Gives up after LIMIT_S
//       seconds (default 300).
//   window_session engine SHAPE [BYTES [REPEATS]]  the reference for shape
//       SHAPE: the same server, its output read by the supervisor alone,
//       polled in a tight loop without a window; the time from Start until
//       the line after the BYTES is delivered, median of REPEATS (default 3)
//   window_session wakeups SECONDS REPEATS  how often the program wakes up
//       (context switches of all its threads, from /proc) per second over
//       SECONDS, REPEATS times each: idle with the window in the background,
//       idle with the window active and the caret in the ID field, during a
//       quiet session (a server that waits and writes nothing), and idle
//       again after it
//   window_session linked SECONDS REPEATS  how often the program wakes up
//       while its server holds its link to the repeater and waits for the
//       supporter, writing nothing: a stand-in server connects to a
//       listener at the repeater's address and port, in a network of the
//       benchmark's own where one can be made; once the window has seen the
//       link, the wakeups over SECONDS, REPEATS times, with where they come
//       from (each thread's, the switches where it slept and was woken
//       apart from those where it was preempted; the poll's ticks; the
//       reads of the link)
//   --log-hidden (before the mode) leaves the log folded away, as the window
//       starts; by default "Logging" is ticked so the log is on screen and
//       laid out and painted.
//
// The event loop's responsiveness is sampled by a 1 ms precise timer on the
// window's thread: a gap between two of its ticks is a time the loop could
// not have reacted to input either.
//
// Lines starting with "RESULT" are for run-window-bench.sh. Exit status 0
// when every run finished with the expected lines and states, 1 otherwise.
#include "BenchUtil.h"

#include "Fvncserver.h"
#include "StatusWords.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <arpa/inet.h>
#include <errno.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifndef LINE_WRITER
#error "LINE_WRITER must name the line_writer program"
#endif
#ifndef DEMO_DIR
#error "DEMO_DIR must name the demo stand-ins' directory"
#endif
#ifndef TCP_CLIENT
#error "TCP_CLIENT must name the tcp_client program"
#endif
#ifndef REPEATER_ADDRESS
#error "REPEATER_ADDRESS must name the repeater's address the program is built with"
#endif

namespace {

constexpr long long kLineLength = 80;

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p / 100 * double(v.size())))];
}

// A program directory with both server builds replaced by a script that
// records its pid, runs the shell lines in prelude and then becomes command.
class FakeServer {
public:
    explicit FakeServer(const std::string& command, const std::string& prelude = "")
    {
        char name[] = "/tmp/zarn-winbench-XXXXXX";
        if (!mkdtemp(name)) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        dir_ = name;
        const std::string script = "#!/bin/sh\necho $$ > '" + PidFile() + "'\n" + prelude + "exec " + command + "\n";
        for (const char* sub : {"/vnc", "/vnc_lion+"}) {
            const std::string d = dir_ + sub;
            mkdir(d.c_str(), 0755);
            const std::string path = d + "/OSXvnc-server";
            std::ofstream(path) << script;
            chmod(path.c_str(), 0755);
        }
    }
    ~FakeServer() { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string ProgramDir() const { return dir_ + "/"; }
    std::string PidFile() const { return dir_ + "/server.pid"; }
    void ForgetPid() const { unlink(PidFile().c_str()); }
    pid_t Pid() const
    {
        long pid = 0;
        std::ifstream(PidFile()) >> pid;
        return pid_t(pid);
    }

private:
    std::string dir_;
};

std::string Quoted(const std::string& s)
{
    return "'" + s + "'";
}

struct Stalls {
    int64_t maxGapNs = 0;
    int64_t maxGapAtNs = 0; // since the start of the run
    std::vector<double> gapsMs;
    long long over50 = 0;
    int64_t elapsedNs = 0;
    bool timedOut = false;
};

// Runs the event loop until done() holds or the time limit passes, with a
// 1 ms precise timer recording the gaps between its ticks.
Stalls RunUntil(const std::function<bool()>& done, int64_t limitNs, int64_t startNs = NowNs())
{
    Stalls s;
    QEventLoop loop;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    int64_t last = NowNs();
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const int64_t now = NowNs();
        const int64_t gap = now - last;
        last = now;
        s.gapsMs.push_back(Ms(gap));
        if (gap > 50000000)
            ++s.over50;
        if (gap > s.maxGapNs) {
            s.maxGapNs = gap;
            s.maxGapAtNs = now - startNs;
        }
        if (done()) {
            s.elapsedNs = now - startNs;
            loop.quit();
        } else if (now - startNs > limitNs) {
            s.elapsedNs = now - startNs;
            s.timedOut = true;
            loop.quit();
        }
    });
    probe.start();
    loop.exec();
    return s;
}

void Spin(int ms)
{
    const int64_t until = NowNs() + int64_t(ms) * 1000000;
    RunUntil([&] { return NowNs() >= until; }, int64_t(ms + 1000) * 1000000);
}

bool Reaped(pid_t pid)
{
    return pid > 0 && kill(pid, 0) < 0 && errno == ESRCH;
}

struct Session {
    Session(const FakeServer& server, bool logShown, platform::SystemServices& system = platform::ThisSystem())
        : form(server.ProgramDir(), system)
    {
        form.editID->setText(QStringLiteral("1234"));
        form.cbLogging->setChecked(logShown);
        form.show();
        Spin(300); // the first paint and whatever start-up left queued
    }
    TForm1 form;
};

// The flooding servers say this first, so that their lines can be counted
// in the log whatever the window itself writes there, and whenever.
const char kMarker[] = "zarn-bench: lines follow";
const std::string kMarkerLine = std::string("printf '%s\\n' '") + kMarker + "' >&2\n";

// Counts the server's lines after the marker as the window takes them in.
// The log keeps only its newest lines, so they are counted on their way to
// it; a new session starts the count again.
class LineCounter {
public:
    explicit LineCounter(TForm1& form) : form_(form), window_(form.Server->OnServerEvent)
    {
        form.Server->OnServerEvent = [this](TServerProcess* sender, int32_t event, const std::string& msg) {
            if (event == seStarted) {
                counting_ = false;
                lines_ = 0;
            } else if (event == seLine) {
                lines_ += counting_;
                counting_ = counting_ || msg == kMarker;
            }
            window_(sender, event, msg);
        };
    }
    ~LineCounter() { form_.Server->OnServerEvent = window_; }
    LineCounter(const LineCounter&) = delete;
    LineCounter& operator=(const LineCounter&) = delete;

    long Lines() const { return lines_; }

private:
    TForm1& form_;
    TServerEvent window_;
    long lines_ = 0;
    bool counting_ = false;
};

std::string Writer(long long bytes, bool stay = true)
{
    return Quoted(LINE_WRITER) + " 2 " + std::to_string(bytes) + " " + std::to_string(kLineLength) +
           (stay ? " stay" : "");
}

// The line a server writes after its output, and whose arrival in the log
// ends the run.
const char kAfterLine[] = "zarn-bench: the line after";
const std::string kAfterLineCommand = std::string("printf '%s\\n' '") + kAfterLine + "' >&2\n";

bool AfterLineInLog(const TForm1& form)
{
    return form.Memo1->document()->lastBlock().text() == QLatin1String(kAfterLine);
}

int Flood(bool logShown, long long bytes)
{
    const long long lines = bytes / kLineLength;
    // Every line, and the one after, counted: the first to the last line
    // through the log.
    FakeServer server("sleep 100000", kMarkerLine + Writer(bytes, false) + "\n" + kAfterLineCommand);
    Session session(server, logShown);
    TForm1& form = session.form;

    const long rssBefore = ProcStatusKiB("self", "VmRSS");
    LineCounter counter(form);
    const int64_t t0 = NowNs();
    form.btnStartStop->click();
    if (!form.Server->Active()) {
        std::printf("flood: the server did not start\n");
        return 1;
    }
    const Stalls s = RunUntil([&] { return AfterLineInLog(form); }, int64_t(900) * 1000000000, t0);
    const long rssAfter = ProcStatusKiB("self", "VmRSS");
    const long hwm = ProcStatusKiB("self", "VmHWM");
    const long got = counter.Lines() - 1; // the line after

    const pid_t pid = server.Pid();
    const int64_t s0 = NowNs();
    form.btnStartStop->click();
    const int64_t stopNs = NowNs() - s0;
    const bool stopped = !form.Server->Active() && Reaped(pid);

    std::printf("flood: %lld bytes, %ld of %lld lines in %.2f s (%.0f lines/s)%s, log %s\n", bytes, got, lines,
                Ms(s.elapsedNs) / 1000, double(got) / (Ms(s.elapsedNs) / 1000), s.timedOut ? " TIMED OUT" : "",
                logShown ? "shown" : "hidden");
    std::printf("flood: event loop gaps: max %.1f ms (at %.2f s), p99 %.2f ms, p99.9 %.2f ms, %lld over 50 ms, "
                "%zu ticks\n",
                Ms(s.maxGapNs), Ms(s.maxGapAtNs) / 1000, Percentile(s.gapsMs, 99), Percentile(s.gapsMs, 99.9),
                s.over50, s.gapsMs.size());
    std::printf("flood: memory: RSS %.0f MiB before, %.0f MiB at the end, peak %.0f MiB\n", rssBefore / 1024.0,
                rssAfter / 1024.0, hwm / 1024.0);
    std::printf("flood: stop afterwards took %.2f ms, %s\n", Ms(stopNs), stopped ? "server reaped" : "NOT STOPPED");
    std::printf("RESULT flood log_%s max_gap_ms %.1f p999_gap_ms %.2f over50 %lld seconds %.2f "
                "lines %ld of %lld rss_before_mib %.0f rss_after_mib %.0f peak_mib %.0f\n",
                logShown ? "shown" : "hidden", Ms(s.maxGapNs), Percentile(s.gapsMs, 99.9), s.over50,
                Ms(s.elapsedNs) / 1000, got, lines, rssBefore / 1024.0, rssAfter / 1024.0, hwm / 1024.0);
    return !s.timedOut && got == lines && stopped ? 0 : 1;
}

int Stop(bool logShown, const std::string& kind, int repeats)
{
    std::string command = Writer(0), prelude;
    if (kind == "stubborn") {
        // Ignored signals stay ignored across exec: only SIGKILL ends it.
        prelude = "trap '' TERM\n";
    } else if (kind == "flood") {
        command = Writer(1LL << 50); // writes until it is stopped
    } else if (kind == "demo") {
        command = Quoted(std::string(DEMO_DIR) + "/OSXvnc-server") + " \"$@\"";
    } else if (kind != "idle") {
        return 2;
    }
    FakeServer server(command, prelude);
    Session session(server, logShown);
    TForm1& form = session.form;

    std::vector<double> totals, waits;
    bool ok = true;
    for (int r = 1; r <= repeats; ++r) {
        server.ForgetPid();
        form.btnStartStop->click();
        if (!form.Server->Active()) {
            std::printf("stop %s: the server did not start\n", kind.c_str());
            return 1;
        }
        // The click arrives from outside while the loop does whatever the
        // session keeps it busy with, as a person's click would: posted from
        // another thread after 300 ms of running.
        std::atomic<int64_t> postedNs{0};
        int64_t inNs = 0, outNs = 0;
        bool done = false;
        std::thread clicker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            postedNs = NowNs();
            QMetaObject::invokeMethod(
                &form,
                [&] {
                    inNs = NowNs();
                    form.btnStartStop->click();
                    outNs = NowNs();
                    done = true;
                },
                Qt::QueuedConnection);
        });
        RunUntil([&] { return done; }, int64_t(30) * 1000000000);
        clicker.join();
        const pid_t pid = server.Pid();
        const bool stopped = done && !form.Server->Active() && Reaped(pid) &&
                             form.btnStartStop->text() == QStringLiteral("Start VNC");
        ok = ok && stopped;
        totals.push_back(Ms(outNs - postedNs));
        waits.push_back(Ms(inNs - postedNs));
        std::printf("stop %-5s run %2d  %7.2f ms (waiting for the loop %6.2f ms, in the handler %7.2f ms)  %s\n",
                    kind.c_str(), r, totals.back(), waits.back(), Ms(outNs - inNs),
                    stopped ? "reaped" : "NOT STOPPED");
        std::fflush(stdout);
        Spin(100);
    }
    std::printf("RESULT stop %s median_ms %.2f max_ms %.2f max_wait_ms %.2f runs %d ok %d\n", kind.c_str(),
                Median(totals), *std::max_element(totals.begin(), totals.end()),
                *std::max_element(waits.begin(), waits.end()), repeats, ok ? 1 : 0);
    return ok ? 0 : 1;
}

int Burst(bool logShown, long long lines, int repeats)
{
    FakeServer server("sleep 100000", kMarkerLine + Writer(lines * kLineLength, false) + "\n" + kAfterLineCommand);
    Session session(server, logShown);
    TForm1& form = session.form;

    std::vector<double> seconds;
    int64_t maxGap = 0;
    bool ok = true;
    LineCounter counter(form);
    for (int r = 1; r <= repeats; ++r) {
        // The previous run's log goes before the clock starts: a fresh
        // window starts with an empty one.
        form.Memo1->clear();
        Spin(50);
        const int64_t t0 = NowNs();
        form.btnStartStop->click();
        const Stalls s = RunUntil([&] { return AfterLineInLog(form); }, int64_t(300) * 1000000000, t0);
        const long got = counter.Lines() - 1; // the line after
        ok = ok && !s.timedOut && got == lines;
        seconds.push_back(Ms(s.elapsedNs) / 1000);
        maxGap = std::max(maxGap, s.maxGapNs);
        std::printf("burst run %d  %ld of %lld lines in %.3f s (%.0f lines/s), longest event loop gap %.1f ms%s\n", r,
                    got, lines, seconds.back(), double(got) / seconds.back(), Ms(s.maxGapNs),
                    s.timedOut ? " TIMED OUT" : "");
        std::fflush(stdout);
        form.btnStartStop->click();
        ok = ok && !form.Server->Active();
    }
    std::printf("RESULT burst log_%s lines %lld median_s %.3f max_s %.3f max_gap_ms %.1f runs %d ok %d\n",
                logShown ? "shown" : "hidden", lines, Median(seconds),
                *std::max_element(seconds.begin(), seconds.end()), Ms(maxGap), repeats, ok ? 1 : 0);
    return ok ? 0 : 1;
}

// The shell lines with which a server writes BYTES of a shape, a line feed
// and the line after; empty for an unknown shape.
std::string ShapeScript(const std::string& shape, long long bytes)
{
    const std::string n = std::to_string(bytes);
    std::string output;
    if (shape == "nolf")
        output = "head -c " + n + " /dev/zero | tr '\\0' x >&2\n";
    else if (shape == "progress")
        output = "yes 'progress 42%' | tr '\\n' '\\r' | head -c " + n + " >&2\n";
    else if (shape == "mib")
        output = Quoted(LINE_WRITER) + " 2 " + n + " 1048576\n";
    else if (shape == "lines")
        output = Quoted(LINE_WRITER) + " 2 " + n + " " + std::to_string(kLineLength) + "\n";
    else
        return "";
    // A line feed first: the shape may end without one.
    return output + "printf '\\n' >&2\n" + kAfterLineCommand;
}

int Shape(bool logShown, const std::string& shape, long long bytes, int limitS)
{
    const std::string script = ShapeScript(shape, bytes);
    if (script.empty())
        return 2;
    FakeServer server("sleep 100000", script);
    Session session(server, logShown);
    TForm1& form = session.form;

    const long rssBefore = ProcStatusKiB("self", "VmRSS");
    const int64_t t0 = NowNs();
    form.btnStartStop->click();
    if (!form.Server->Active()) {
        std::printf("shape %s: the server did not start\n", shape.c_str());
        return 1;
    }
    const Stalls s = RunUntil([&] { return AfterLineInLog(form); }, int64_t(limitS) * 1000000000, t0);
    const long rssAfter = ProcStatusKiB("self", "VmRSS");
    const long hwm = ProcStatusKiB("self", "VmHWM");
    const QTextDocument* log = form.Memo1->document();
    const long long logChars = log->characterCount();
    const int logLines = log->blockCount();

    const pid_t pid = server.Pid();
    const int64_t s0 = NowNs();
    form.btnStartStop->click();
    const int64_t stopNs = NowNs() - s0;
    const bool stopped = !form.Server->Active() && Reaped(pid);

    const double seconds = Ms(s.elapsedNs) / 1000;
    std::printf("shape %s: %lld bytes, the line after in the log %s %.2f s (%.1f MiB/s), log %s\n",
                shape.c_str(), bytes, s.timedOut ? "NOT YET after" : "after", seconds,
                double(bytes) / 1048576 / seconds, logShown ? "shown" : "hidden");
    std::printf("shape %s: event loop gaps: max %.1f ms (at %.2f s), p99 %.2f ms, p99.9 %.2f ms, %lld over 50 ms, "
                "%zu ticks\n",
                shape.c_str(), Ms(s.maxGapNs), Ms(s.maxGapAtNs) / 1000, Percentile(s.gapsMs, 99),
                Percentile(s.gapsMs, 99.9), s.over50, s.gapsMs.size());
    std::printf("shape %s: memory: RSS %.0f MiB before, %.0f MiB at the end, peak %.0f MiB; log %d lines, "
                "%lld characters\n",
                shape.c_str(), rssBefore / 1024.0, rssAfter / 1024.0, hwm / 1024.0, logLines, logChars);
    std::printf("shape %s: stop afterwards took %.2f ms, %s\n", shape.c_str(), Ms(stopNs),
                stopped ? "server reaped" : "NOT STOPPED");
    std::printf("RESULT shape %s seconds %.2f timed_out %d max_gap_ms %.1f p999_gap_ms %.2f over50 %lld "
                "peak_mib %.0f rss_after_mib %.0f log_lines %d log_chars %lld\n",
                shape.c_str(), seconds, s.timedOut ? 1 : 0, Ms(s.maxGapNs), Percentile(s.gapsMs, 99.9), s.over50,
                hwm / 1024.0, rssAfter / 1024.0, logLines, logChars);
    return !s.timedOut && stopped ? 0 : 1;
}

// What the window's reading of shape lines is measured against: the same
// server, its output read by the supervisor alone, polled in a tight loop.
int Engine(const std::string& shape, long long bytes, int repeats)
{
    const std::string script = ShapeScript(shape, bytes);
    if (script.empty())
        return 2;
    FakeServer fake("sleep 100000", script);
    const std::string command = "\"" + fake.ProgramDir() + "vnc_lion+/OSXvnc-server\"";
    std::vector<double> seconds;
    bool ok = true;
    for (int r = 1; r <= repeats; ++r) {
        TServerProcess server;
        long lines = 0;
        bool done = false;
        server.OnServerEvent = [&](TServerProcess*, int32_t event, const std::string& msg) {
            if (event == seLine) {
                ++lines;
                done = done || msg == kAfterLine;
            }
        };
        const int64_t t0 = NowNs();
        server.Start(command);
        while (!done && NowNs() - t0 < int64_t(300) * 1000000000)
            server.Poll();
        const int64_t t1 = NowNs();
        server.Stop();
        ok = ok && done;
        seconds.push_back(Ms(t1 - t0) / 1000);
        std::printf("engine run %d  %ld lines, the line after delivered after %.3f s (%.1f MiB/s)%s\n", r, lines,
                    seconds.back(), double(bytes) / 1048576 / seconds.back(), done ? "" : " TIMED OUT");
        std::fflush(stdout);
    }
    std::printf("RESULT engine %s seconds %.3f min_s %.3f max_s %.3f runs %d ok %d\n", shape.c_str(), Median(seconds),
                *std::min_element(seconds.begin(), seconds.end()), *std::max_element(seconds.begin(), seconds.end()),
                repeats, ok ? 1 : 0);
    return ok ? 0 : 1;
}

// Context switches, voluntary and not, summed over the program's threads: a
// thread that sleeps in the event loop switches each time something wakes it.
long long ContextSwitches()
{
    long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atoll(line.c_str() + line.find(':') + 1);
        }
    }
    return total;
}

// The wakeups a second while the event loop runs for `seconds` undisturbed;
// the one timer that ends the wait counts among them.
double WakeupsPerSecond(int seconds)
{
    QEventLoop loop;
    const long long before = ContextSwitches();
    const int64_t startNs = NowNs();
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = double(NowNs() - startNs) / 1e9;
    return double(ContextSwitches() - before) / wall;
}

int Wakeups(bool logShown, int seconds, int repeats)
{
    FakeServer server(Writer(0));
    Session session(server, logShown);
    TForm1& form = session.form;
    bool ok = true;
    auto measure = [&](const char* what) {
        std::vector<double> runs;
        for (int r = 1; r <= repeats; ++r) {
            runs.push_back(WakeupsPerSecond(seconds));
            std::printf("wakeups %-22s run %d  %6.1f /s\n", what, r, runs.back());
            std::fflush(stdout);
        }
        std::printf("RESULT wakeups %s per_s_median %.1f per_s_max %.1f seconds %d runs %d\n", what, Median(runs),
                    *std::max_element(runs.begin(), runs.end()), seconds, repeats);
    };
    // Another window in front, as when the person works elsewhere.
    QWidget front;
    front.resize(200, 100);
    front.show();
    front.activateWindow();
    Spin(300);
    ok = ok && !form.isActiveWindow();
    measure("idle-background");
    front.hide();
    form.activateWindow();
    form.editID->setFocus();
    Spin(300);
    measure("idle-active-caret");
    form.btnStartStop->click();
    ok = ok && form.Server->Active();
    Spin(300);
    measure("quiet-session");
    form.btnStartStop->click();
    ok = ok && !form.Server->Active();
    form.editID->setFocus();
    Spin(300);
    measure("idle-after-session");
    return ok ? 0 : 1;
}

// The system as it is, counting the reads of the server's link.
class CountingSystem final : public platform::SystemServices {
public:
    explicit CountingSystem(SystemServices& real) : real_(real) {}

    platform::Permissions Granted() override { return real_.Granted(); }
    void RequestMissing(const platform::Permissions& granted) override { real_.RequestMissing(granted); }
    Places WhereToAllow() const override { return real_.WhereToAllow(); }
    void OpenSettings(Permission permission) override { real_.OpenSettings(permission); }
    void BeginActivity() override { real_.BeginActivity(); }
    void EndActivity() override { real_.EndActivity(); }
    void Announce(const std::string& text) override { real_.Announce(text); }
    void OnWake(std::function<void()> woken) override { real_.OnWake(std::move(woken)); }
    void CanNotify(std::function<void(NoticesAllowed)> told) override { real_.CanNotify(std::move(told)); }
    void AskToNotify(std::function<void(NoticeAnswer, const NoticeError&)> answered) override
    {
        real_.AskToNotify(std::move(answered));
    }
    void Notify(const Notice& notice) override { real_.Notify(notice); }
    void WithdrawNotice() override { real_.WithdrawNotice(); }
    void OnNoticeAction(std::function<void(NoticeAction)> acted) override { real_.OnNoticeAction(std::move(acted)); }
    platform::LinkState ServerLink(pid_t pid, const std::string& address, int port) override
    {
        ++linkReads;
        return real_.ServerLink(pid, address, port);
    }
    std::string OwnVersion() override { return real_.OwnVersion(); }
    void YieldActivationToRunningCopy() override { real_.YieldActivationToRunningCopy(); }
    void ActivateProgram() override { real_.ActivateProgram(); }

    long linkReads = 0;

private:
    SystemServices& real_;
};

constexpr int kRepeaterPort = 2011;

// A network of this process's own, with its loopback up and the repeater's
// address on it, so that the repeater's port is free whatever else runs on
// the machine. Before any thread starts: the threads made later share it.
std::string OwnNetwork()
{
    if (unshare(CLONE_NEWNET) != 0)
        return std::string("no network of its own (") + std::strerror(errno) + "): the machine's is used";
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request{};
    std::strcpy(request.ifr_name, "lo");
    bool up = s >= 0 && ioctl(s, SIOCGIFFLAGS, &request) == 0;
    if (up) {
        request.ifr_flags |= IFF_UP | IFF_RUNNING;
        up = ioctl(s, SIOCSIFFLAGS, &request) == 0;
    }
    if (s >= 0)
        close(s);
    if (!up)
        return "the loopback of its own network did not come up";
    if (std::strncmp(REPEATER_ADDRESS, "127.", 4) != 0 &&
        std::system((std::string("ip addr add ") + REPEATER_ADDRESS + "/32 dev lo").c_str()) != 0)
        return "the repeater's address could not be put on the loopback";
    return "in a network of its own";
}

// Listens at the repeater's address and port; the kernel completes the
// server's connection, which is all its link is. -1 when it cannot.
int ListenAsRepeater()
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(kRepeaterPort);
    inet_pton(AF_INET, REPEATER_ADDRESS, &address.sin_addr);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s, 8) != 0) {
        std::printf("linked: cannot listen at %s port %d: %s\n", REPEATER_ADDRESS, kRepeaterPort,
                    std::strerror(errno));
        if (s >= 0)
            close(s);
        return -1;
    }
    return s;
}

// Each thread's context switches: those where it went to sleep (after each
// it was woken), and those where it was preempted.
struct Switches {
    long long slept = 0;
    long long preempted = 0;
};

// Each thread's name and context switches.
std::vector<std::pair<std::string, Switches>> ThreadSwitches()
{
    std::vector<std::pair<std::string, Switches>> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        Switches switches;
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                switches.slept = std::atoll(line.c_str() + line.find(':') + 1);
            else if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                switches.preempted = std::atoll(line.c_str() + line.find(':') + 1);
        }
        threads.emplace_back(task.path().filename().string() + " " + name, switches);
    }
    return threads;
}

int Linked(bool logShown, int seconds, int repeats, const std::string& network)
{
    std::printf("linked: %s\n", network.c_str());
    const int listener = ListenAsRepeater();
    if (listener < 0)
        return 1;
    // A server holds about 36 descriptors; the link is read through them.
    FakeServer server(Quoted(TCP_CLIENT) + " 4 " + REPEATER_ADDRESS + " " + std::to_string(kRepeaterPort) + " 32");
    CountingSystem system(platform::ThisSystem());
    Session session(server, logShown, system);
    TForm1& form = session.form;
    long ticks = 0;
    QObject::connect(form.Timer1, &QTimer::timeout, [&ticks] { ++ticks; });

    const int64_t t0 = NowNs();
    form.btnStartStop->click();
    const QString waiting = status::Text(TSession::State::Waiting);
    const Stalls s = RunUntil(
        [&] {
            return form.lbStatus->text() == waiting &&
                   form.Memo1->toPlainText().contains(QLatin1String("Reached the help service"));
        },
        int64_t(30) * 1000000000, t0);
    if (s.timedOut) {
        std::printf("linked: the window did not see the link within 30 s; status \"%s\"\n",
                    qPrintable(form.lbStatus->text()));
        close(listener);
        return 1;
    }
    std::printf("linked: \"%s\" and the link in the log %.2f s after Start\n", qPrintable(waiting),
                Ms(s.elapsedNs) / 1000);
    Spin(2000); // whatever the start left to do

    std::vector<double> wakeups, tickRates, readRates, preemptedRates;
    bool ok = true;
    for (int r = 1; r <= repeats; ++r) {
        const auto threadsBefore = ThreadSwitches();
        const long ticksBefore = ticks, readsBefore = system.linkReads;
        const int64_t start = NowNs();
        wakeups.push_back(WakeupsPerSecond(seconds));
        const double wall = double(NowNs() - start) / 1e9;
        tickRates.push_back(double(ticks - ticksBefore) / wall);
        readRates.push_back(double(system.linkReads - readsBefore) / wall);
        std::printf("linked run %d  %6.2f wakeups/s over %.1f s; poll ticks %.2f/s, link reads %.2f/s\n", r,
                    wakeups.back(), wall, tickRates.back(), readRates.back());
        double preempted = 0;
        for (const auto& [thread, after] : ThreadSwitches()) {
            Switches before;
            for (const auto& [name, count] : threadsBefore)
                before = name == thread ? count : before;
            const double slept = double(after.slept - before.slept) / wall;
            const double lost = double(after.preempted - before.preempted) / wall;
            preempted += lost;
            std::printf("linked run %d    thread %-24s %6.2f switches/s: %.2f woken, %.2f preempted\n", r,
                        thread.c_str(), slept + lost, slept, lost);
        }
        preemptedRates.push_back(preempted);
        std::fflush(stdout);
        ok = ok && form.lbStatus->text() == waiting && form.Server->Active();
    }
    form.btnStartStop->click();
    ok = ok && !form.Server->Active();
    close(listener);
    std::printf("RESULT linked wakeups per_s_median %.2f per_s_max %.2f ticks_per_s %.2f link_reads_per_s %.2f "
                "linked_after_s %.2f preempted_per_s %.2f seconds %d runs %d ok %d\n",
                Median(wakeups), *std::max_element(wakeups.begin(), wakeups.end()), Median(tickRates),
                Median(readRates), Ms(s.elapsedNs) / 1000, Median(preemptedRates), seconds, repeats, ok ? 1 : 0);
    return ok ? 0 : 1;
}

int UsageError()
{
    std::fprintf(stderr, "usage: window_session [--log-hidden] flood [BYTES]\n"
                         "       window_session [--log-hidden] stop idle|demo|flood|stubborn REPEATS\n"
                         "       window_session [--log-hidden] burst LINES REPEATS\n"
                         "       window_session [--log-hidden] shape nolf|progress|mib|lines [BYTES [LIMIT_S]]\n"
                         "       window_session engine nolf|progress|mib|lines [BYTES [REPEATS]]\n"
                         "       window_session [--log-hidden] wakeups SECONDS REPEATS\n"
                         "       window_session [--log-hidden] linked SECONDS REPEATS\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool logShown = true;
    if (!args.empty() && args[0] == "--log-hidden") {
        logShown = false;
        args.erase(args.begin());
    }
    if (args.empty())
        return UsageError();

    std::string network;
    if (args[0] == "linked")
        network = OwnNetwork();

    // The profiler stand-in answers at once; a display is not needed.
    const char* path = std::getenv("PATH");
    setenv("PATH", (std::string(DEMO_DIR) + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    const std::string& mode = args[0];
    if (mode == "flood" && args.size() <= 2) {
        const long long bytes = args.size() == 2 ? std::atoll(args[1].c_str()) : 100LL * 1024 * 1024;
        if (bytes < kLineLength || bytes % kLineLength)
            return UsageError();
        return Flood(logShown, bytes);
    }
    if (mode == "stop" && args.size() == 3) {
        const int repeats = std::atoi(args[2].c_str());
        if (repeats < 1 || (args[1] != "idle" && args[1] != "demo" && args[1] != "flood" && args[1] != "stubborn"))
            return UsageError();
        return Stop(logShown, args[1], repeats);
    }
    if (mode == "burst" && args.size() == 3) {
        const long long lines = std::atoll(args[1].c_str());
        const int repeats = std::atoi(args[2].c_str());
        if (lines < 1 || repeats < 1)
            return UsageError();
        return Burst(logShown, lines, repeats);
    }
    if (mode == "shape" && args.size() >= 2 && args.size() <= 4) {
        const long long bytes = args.size() >= 3 ? std::atoll(args[2].c_str()) : 100LL * 1024 * 1024;
        const int limitS = args.size() == 4 ? std::atoi(args[3].c_str()) : 300;
        if (bytes < 1 || limitS < 1 ||
            (args[1] != "nolf" && args[1] != "progress" && args[1] != "mib" && args[1] != "lines"))
            return UsageError();
        return Shape(logShown, args[1], bytes, limitS);
    }
    if (mode == "engine" && args.size() >= 2 && args.size() <= 4) {
        const long long bytes = args.size() >= 3 ? std::atoll(args[2].c_str()) : 100LL * 1024 * 1024;
        const int repeats = args.size() == 4 ? std::atoi(args[3].c_str()) : 3;
        if (bytes < 1 || repeats < 1 || ShapeScript(args[1], 1).empty())
            return UsageError();
        return Engine(args[1], bytes, repeats);
    }
    if (mode == "wakeups" && args.size() == 3) {
        const int seconds = std::atoi(args[1].c_str());
        const int repeats = std::atoi(args[2].c_str());
        if (seconds < 1 || repeats < 1)
            return UsageError();
        return Wakeups(logShown, seconds, repeats);
    }
    if (mode == "linked" && args.size() == 3) {
        const int seconds = std::atoi(args[1].c_str());
        const int repeats = std::atoi(args[2].c_str());
        if (seconds < 1 || repeats < 1)
            return UsageError();
        return Linked(logShown, seconds, repeats, network);
    }
    return UsageError();
}
