// Starts window programs on an X server and measures them from outside, the
// same way for each, so that the main window and its floors compare.
//
//   bench_start startup RUNS LABEL=PROGRAM...
//     Per run: the time from just before fork() to the window being mapped
//     and to the first pixels drawn into it, and the CPU time the program
//     had used by then (all its threads; not its children, such as the
//     profiler), which a busy machine moves less than the time. Programs
//     take turns, run by run, so drift on the machine spreads over all of
//     them.
//   bench_start idle SECONDS REPEATS SETTLE_MS LABEL=PROGRAM...
//     Once the window is painted and SETTLE_MS have passed, the CPU time
//     (all threads, from /proc/PID/task/*/schedstat, in nanoseconds) and
//     the wakeups (context switches) over SECONDS of idling, and the
//     memory resident at the end (VmRSS; and its anonymous part, which the
//     program's own allocations make).
//
// "First pixels" come from the DAMAGE extension: a damage object on the root
// window reports every drawing on the screen, the client's drawing into its
// top-level included, because windows that are not redirected share the
// screen's pixmap. Nothing else draws on the runner's private Xvfb, so the
// first damage inside the new top-level after its MapNotify is the program's
// first frame reaching the server. Qt creates its windows without a
// background, so mapping alone draws nothing.
//
// Lines starting with "RESULT" are for run-window-bench.sh; the rest is
// detail. Exit status 0 when every run produced its figures, 1 otherwise.
#include "BenchUtil.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

void SleepMs(int ms)
{
    timespec ts = {ms / 1000, long(ms % 1000) * 1000000};
    while (nanosleep(&ts, &ts) < 0 && errno == EINTR) {
    }
}

struct Program {
    std::string label;
    std::string path;
};

class Display {
public:
    bool Open()
    {
        conn_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(conn_)) {
            std::fprintf(stderr, "bench_start: cannot open the display named by DISPLAY\n");
            return false;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn_, &xcb_damage_id);
        if (!ext || !ext->present) {
            std::fprintf(stderr, "bench_start: the X server has no DAMAGE extension\n");
            return false;
        }
        damageEvent_ = ext->first_event + XCB_DAMAGE_NOTIFY;

        // The server accepts no other DAMAGE request before the version.
        xcb_generic_error_t* err = nullptr;
        free(xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), &err));
        if (!Check(err, "DAMAGE QueryVersion"))
            return false;
        const xcb_void_cookie_t create = xcb_damage_create_checked(conn_, xcb_generate_id(conn_), root_,
                                                                   XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        if (!Check(xcb_request_check(conn_, create), "DAMAGE Create"))
            return false;

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t c = xcb_change_window_attributes_checked(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t* e = xcb_request_check(conn_, c)) {
            std::fprintf(stderr, "bench_start: cannot watch the root window (error %d)\n", e->error_code);
            free(e);
            return false;
        }
        return true;
    }

    ~Display()
    {
        if (conn_)
            xcb_disconnect(conn_);
    }

    // Waits for the next event up to the deadline; null on timeout.
    std::unique_ptr<xcb_generic_event_t, decltype(&free)> Next(int64_t deadlineNs)
    {
        for (;;) {
            if (xcb_generic_event_t* ev = xcb_poll_for_event(conn_))
                return {ev, &free};
            if (xcb_connection_has_error(conn_))
                return {nullptr, &free};
            const int64_t left = deadlineNs - NowNs();
            if (left <= 0)
                return {nullptr, &free};
            pollfd pfd = {xcb_get_file_descriptor(conn_), POLLIN, 0};
            poll(&pfd, 1, int(std::min<int64_t>(left / 1000000 + 1, 50)));
        }
    }

    void Drain()
    {
        xcb_flush(conn_);
        while (xcb_generic_event_t* ev = xcb_poll_for_event(conn_))
            free(ev);
    }

    xcb_connection_t* conn() const { return conn_; }
    uint8_t damageEvent() const { return damageEvent_; }

private:
    static bool Check(xcb_generic_error_t* err, const char* request)
    {
        if (!err)
            return true;
        std::fprintf(stderr, "bench_start: %s failed (error %d)\n", request, err->error_code);
        free(err);
        return false;
    }

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damageEvent_ = 0;
};

struct Launch {
    pid_t pid = -1;
    int64_t startNs = 0;
    int64_t mapNs = -1;
    int64_t paintNs = -1;
    xcb_window_t window = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::string problem;
};

// Starts the program and returns once its top-level has its first pixels,
// the program has ended, or 30 s have gone by.
Launch StartAndWaitForPaint(Display& display, const std::string& path)
{
    Launch l;
    display.Drain();
    l.startNs = NowNs();
    l.pid = fork();
    if (l.pid < 0) {
        l.problem = "fork failed";
        return l;
    }
    if (l.pid == 0) {
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const int64_t deadline = l.startNs + int64_t(30) * 1000000000;
    for (;;) {
        auto ev = display.Next(std::min(deadline, NowNs() + 100000000));
        if (!ev) {
            int status;
            if (waitpid(l.pid, &status, WNOHANG) == l.pid) {
                l.pid = -1;
                l.problem = "the program ended before painting";
                return l;
            }
            if (NowNs() >= deadline) {
                l.problem = "no painted window within 30 s";
                return l;
            }
            continue;
        }
        const int64_t at = NowNs();
        const uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY && l.mapNs < 0) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(ev.get());
            if (map->override_redirect)
                continue;
            l.mapNs = at;
            l.window = map->window;
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(display.conn(), xcb_get_geometry(display.conn(), map->window), nullptr);
            if (g) {
                l.x = g->x;
                l.y = g->y;
                l.width = g->width + 2 * g->border_width;
                l.height = g->height + 2 * g->border_width;
                free(g);
            }
        } else if (type == display.damageEvent() && l.mapNs >= 0) {
            const xcb_rectangle_t& d = reinterpret_cast<xcb_damage_notify_event_t*>(ev.get())->area;
            const bool inside =
                d.x < l.x + l.width && d.x + d.width > l.x && d.y < l.y + l.height && d.y + d.height > l.y;
            if (inside && d.width > 0 && d.height > 0) {
                l.paintNs = at;
                return l;
            }
        }
    }
}

void End(Display& display, Launch& l)
{
    if (l.pid > 0) {
        kill(l.pid, SIGTERM);
        const int64_t deadline = NowNs() + int64_t(5) * 1000000000;
        int status;
        while (waitpid(l.pid, &status, WNOHANG) == 0) {
            if (NowNs() > deadline) {
                kill(l.pid, SIGKILL);
                waitpid(l.pid, &status, 0);
                break;
            }
            SleepMs(5);
        }
    }
    l.pid = -1;
    // Let the server finish tearing the window down before the next start.
    SleepMs(300);
    display.Drain();
}

struct Usage {
    int64_t cpuNs = 0;
    long long switches = 0;
    int threads = 0;
};

// Sums over every thread of the process: schedstat's first field is the time
// on CPU in ns, the context-switch counts are how often a thread woke up.
Usage ReadUsage(pid_t pid)
{
    Usage u;
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(taskDir.c_str());
    if (!dir)
        return u;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string base = taskDir + "/" + e->d_name;
        std::ifstream sched(base + "/schedstat");
        long long ns = 0;
        if (sched >> ns)
            u.cpuNs += ns;
        std::ifstream status(base + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                u.switches += std::atoll(line.c_str() + line.find(':') + 1);
        }
        ++u.threads;
    }
    closedir(dir);
    return u;
}

std::vector<Program> ParsePrograms(int argc, char** argv, int first)
{
    std::vector<Program> programs;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0)
            return {};
        programs.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
    }
    return programs;
}

int Startup(Display& display, int runs, const std::vector<Program>& programs)
{
    std::vector<std::vector<double>> map(programs.size()), paint(programs.size()), cpu(programs.size());
    bool ok = true;
    // One unmeasured start each, so that no program pays alone for a cold
    // page cache or font cache.
    for (const Program& p : programs) {
        Launch l = StartAndWaitForPaint(display, p.path);
        End(display, l);
    }
    for (int run = 1; run <= runs; ++run) {
        for (size_t i = 0; i < programs.size(); ++i) {
            Launch l = StartAndWaitForPaint(display, programs[i].path);
            if (l.problem.empty()) {
                cpu[i].push_back(Ms(ReadUsage(l.pid).cpuNs));
                map[i].push_back(Ms(l.mapNs - l.startNs));
                paint[i].push_back(Ms(l.paintNs - l.startNs));
                std::printf("startup %-6s run %2d  mapped %7.1f ms  painted %7.1f ms  cpu %6.1f ms  window %dx%d+%d+%d\n",
                            programs[i].label.c_str(), run, map[i].back(), paint[i].back(), cpu[i].back(), l.width,
                            l.height, l.x, l.y);
            } else {
                std::printf("startup %-6s run %2d  FAILED: %s\n", programs[i].label.c_str(), run, l.problem.c_str());
                ok = false;
            }
            std::fflush(stdout);
            End(display, l);
        }
    }
    for (size_t i = 0; i < programs.size(); ++i) {
        if (paint[i].empty())
            continue;
        std::printf("RESULT startup %s paint_median_ms %.1f paint_min_ms %.1f paint_max_ms %.1f map_median_ms %.1f "
                    "cpu_median_ms %.1f runs %zu\n",
                    programs[i].label.c_str(), Median(paint[i]), *std::min_element(paint[i].begin(), paint[i].end()),
                    *std::max_element(paint[i].begin(), paint[i].end()), Median(map[i]), Median(cpu[i]),
                    paint[i].size());
    }
    return ok ? 0 : 1;
}

int Idle(Display& display, int seconds, int repeats, int settleMs, const std::vector<Program>& programs)
{
    std::vector<std::vector<double>> cpu(programs.size()), wakeups(programs.size()), rss(programs.size()),
        anon(programs.size());
    bool ok = true;
    for (int run = 1; run <= repeats; ++run) {
        for (size_t i = 0; i < programs.size(); ++i) {
            Launch l = StartAndWaitForPaint(display, programs[i].path);
            if (!l.problem.empty()) {
                std::printf("idle %-6s run %d  FAILED: %s\n", programs[i].label.c_str(), run, l.problem.c_str());
                ok = false;
                End(display, l);
                continue;
            }
            SleepMs(settleMs);
            const Usage before = ReadUsage(l.pid);
            const int64_t t0 = NowNs();
            SleepMs(seconds * 1000);
            const Usage after = ReadUsage(l.pid);
            const double wall = double(NowNs() - t0) / 1e9;
            cpu[i].push_back(Ms(after.cpuNs - before.cpuNs));
            wakeups[i].push_back(double(after.switches - before.switches) / wall);
            rss[i].push_back(double(ProcStatusKiB(std::to_string(l.pid), "VmRSS")) / 1024);
            anon[i].push_back(double(ProcStatusKiB(std::to_string(l.pid), "RssAnon")) / 1024);
            std::printf("idle %-6s run %d  cpu %8.2f ms over %.2f s  wakeups %7.1f /s  threads %d  "
                        "resident %.1f MiB (anonymous %.1f MiB)\n",
                        programs[i].label.c_str(), run, cpu[i].back(), wall, wakeups[i].back(), after.threads,
                        rss[i].back(), anon[i].back());
            std::fflush(stdout);
            End(display, l);
        }
    }
    for (size_t i = 0; i < programs.size(); ++i) {
        if (cpu[i].empty())
            continue;
        std::printf("RESULT idle %s cpu_median_ms %.2f cpu_max_ms %.2f wakeups_per_s %.1f rss_median_mib %.2f "
                    "rss_max_mib %.2f anon_median_mib %.2f seconds %d runs %zu\n",
                    programs[i].label.c_str(), Median(cpu[i]), *std::max_element(cpu[i].begin(), cpu[i].end()),
                    Median(wakeups[i]), Median(rss[i]), *std::max_element(rss[i].begin(), rss[i].end()),
                    Median(anon[i]), seconds, cpu[i].size());
    }
    return ok ? 0 : 1;
}

int UsageError()
{
    std::fprintf(stderr, "usage: bench_start startup RUNS LABEL=PROGRAM...\n"
                         "       bench_start idle SECONDS REPEATS SETTLE_MS LABEL=PROGRAM...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return UsageError();
    const std::string mode = argv[1];
    Display display;
    if (mode == "startup" && argc >= 4) {
        const int runs = std::atoi(argv[2]);
        const std::vector<Program> programs = ParsePrograms(argc, argv, 3);
        if (runs < 1 || programs.empty())
            return UsageError();
        if (!display.Open())
            return 2;
        return Startup(display, runs, programs);
    }
    if (mode == "idle" && argc >= 6) {
        const int seconds = std::atoi(argv[2]);
        const int repeats = std::atoi(argv[3]);
        const int settle = std::atoi(argv[4]);
        const std::vector<Program> programs = ParsePrograms(argc, argv, 5);
        if (seconds < 1 || repeats < 1 || settle < 0 || programs.empty())
            return UsageError();
        if (!display.Open())
            return 2;
        return Idle(display, seconds, repeats, settle, programs);
    }
    return UsageError();
}
