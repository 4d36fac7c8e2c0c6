#!/bin/bash
# Builds the window benchmarks and runs them all, in one go on this machine,
# then prints a table of the figures with their targets.
#
# usage: bench/window/run-window-bench.sh [--quick] [--start]
#
# --quick takes fewer runs and smaller loads (a check that everything works,
# not figures to quote). --start runs start-up and idle alone (a few
# minutes), for repeating them on a busy machine. Environment: BUILD_DIR
# (default build-winbench in the source tree); SESSION_QPA, the Qt platform
# of the in-process session benchmarks (default offscreen; "xcb" runs them
# on the private X server). Detailed output of each benchmark goes to
# $BUILD_DIR/window-bench/*.log.
#
# Start-up and idle run on a private Xvfb (scripts/x-session.sh, without a
# window manager) on a free display, stopped at the end. Both compare the
# main window with its floors (bare_window.cpp): start-up with a window that
# shows one line of text and runs the profiler stand-in before it is shown,
# idle CPU with a bare window that has the same 100 ms timer, idle memory
# with the window that shows one line of text. A missed
# target is reported in the table, not by the exit status, which is non-zero
# only when a benchmark failed to produce its figures.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-winbench}
SESSION_QPA=${SESSION_QPA:-offscreen}

STARTUP_RUNS=20
IDLE_SECONDS=10
IDLE_REPEATS=3
IDLE_SETTLE_MS=2000
FLOOD_BYTES=$((100 * 1024 * 1024))
STOP_REPEATS=20
BURST_LINES=100000
BURST_REPEATS=3
SHAPE_BYTES=$((100 * 1024 * 1024))
LINKED_SECONDS=60
quick=
only_start=
for arg in "$@"; do
  case $arg in
    -h | --help)
      sed -n '2,13s/^# \{0,1\}//p' "$0"
      exit 0
      ;;
    --quick) quick=1 ;;
    --start) only_start=1 ;;
    *)
      sed -n '2,13s/^# \{0,1\}//p' "$0" >&2
      exit 2
      ;;
  esac
done
if [ -n "$quick" ]; then
  STARTUP_RUNS=3
  IDLE_SECONDS=2
  IDLE_REPEATS=1
  IDLE_SETTLE_MS=500
  FLOOD_BYTES=$((80 * 20000))
  STOP_REPEATS=3
  BURST_LINES=10000
  BURST_REPEATS=1
  SHAPE_BYTES=$((4 * 1024 * 1024))
  LINKED_SECONDS=5
fi

echo "== building in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target bundle bench_timer_window bench_text_window bench_profiled_window \
  bench_start bench_window_session >/dev/null

BIN=$BUILD/bench/window
ZARN="$BUILD/Zarn Help/zarn-help"
LOGS=$BUILD/window-bench
mkdir -p "$LOGS"
rm -f "$LOGS"/*.log

WORK=$(mktemp -d /tmp/zarn-winbench-run-XXXXXX)
# What the shared X-session helpers expect of their caller.
work=$WORK
bundle=$(dirname "$ZARN")
fail() {
  echo "$*" >&2
  exit 1
}
# shellcheck source=../../scripts/x-session.sh
source "$ROOT/scripts/x-session.sh"
xvfb_pid=
cleanup() {
  stop_pid "$xvfb_pid"
  [ -f "$WORK/xvfb.log" ] && cp "$WORK/xvfb.log" "$LOGS/xvfb.log"
  rm -rf "$WORK"
}
trap cleanup EXIT

start_xvfb
echo "== Xvfb on $DISPLAY (pid $xvfb_pid)"

# The same environment for every program: the profiler stand-in first on
# PATH, a private runtime directory, nothing inherited from a desktop.
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR=$WORK/runtime
export PATH=$ROOT/demo:$PATH
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS DEMO_SYSTEM_VERSION

failed=0
run() { # LOGNAME COMMAND...: output to the log, progress to the terminal
  local name=$1
  shift
  echo "== $name: $*" | sed "s|$ROOT/||g"
  local rc=0
  "$@" >"$LOGS/$name.log" 2>&1 || rc=$?
  if [ $rc -ne 0 ]; then
    echo "   FAILED (exit $rc), see $LOGS/$name.log"
    failed=1
  fi
}

run startup "$BIN/bench_start" startup "$STARTUP_RUNS" "text=$BIN/bench_text_window" \
  "floor=$BIN/bench_profiled_window" "zarn=$ZARN"
run idle "$BIN/bench_start" idle "$IDLE_SECONDS" "$IDLE_REPEATS" "$IDLE_SETTLE_MS" \
  "floor=$BIN/bench_timer_window" "text=$BIN/bench_text_window" "zarn=$ZARN"
export QT_QPA_PLATFORM=$SESSION_QPA
if [ -z "$only_start" ]; then
  # A server that holds its link to the repeater and waits for the supporter.
  run linked "$BIN/bench_window_session" --log-hidden linked "$LINKED_SECONDS" 1
  run flood "$BIN/bench_window_session" flood "$FLOOD_BYTES"
  run stop-idle "$BIN/bench_window_session" stop idle "$STOP_REPEATS"
  run stop-demo "$BIN/bench_window_session" stop demo "$STOP_REPEATS"
  run stop-flood "$BIN/bench_window_session" stop flood "$STOP_REPEATS"
  run stop-stubborn "$BIN/bench_window_session" stop stubborn 3
  run burst "$BIN/bench_window_session" burst "$BURST_LINES" "$BURST_REPEATS"
  run burst-hidden "$BIN/bench_window_session" --log-hidden burst "$BURST_LINES" "$BURST_REPEATS"
  # Each shape through the window, and read by the supervisor alone (the
  # reference: how fast the server writes it and the supervisor takes it).
  for shape in lines nolf progress mib; do
    run "shape-$shape" "$BIN/bench_window_session" shape "$shape" "$SHAPE_BYTES"
    run "engine-$shape" "$BIN/bench_window_session" engine "$shape" "$SHAPE_BYTES" 3
  done
fi
unset QT_QPA_PLATFORM

cat "$LOGS"/*.log | grep '^RESULT' >"$WORK/results" || true

# RESULT lines are "RESULT <bench> <label> key value key value ...".
field() { # BENCH LABEL KEY
  awk -v b="$1" -v l="$2" -v k="$3" '$2 == b && $3 == l { for (i = 4; i < NF; i += 2) if ($i == k) print $(i + 1) }' \
    "$WORK/results" | head -n1
}
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    if (a == "" || b == "") print "n/a"
    else if (b + 0 == 0) print (a + 0 == 0 ? "1.00x" : "inf")
    else printf "%.2fx", a / b }'
}
verdict() { # VALUE OP LIMIT
  awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN {
    if (v == "" || v == "n/a") { print "no figure"; exit }
    if (v == "inf") { print "MISSED"; exit }
    sub(/x$/, "", v); ok = (op == "<=") ? v + 0 <= t + 0 : v + 0 < t + 0
    print ok ? "met" : "MISSED" }'
}

s_floor=$(field startup floor paint_median_ms)
s_zarn=$(field startup zarn paint_median_ms)
s_text=$(field startup text paint_median_ms)
s_ratio=$(ratio "$s_zarn" "$s_floor")
s_cpu_floor=$(field startup floor cpu_median_ms)
s_cpu_zarn=$(field startup zarn cpu_median_ms)
i_floor=$(field idle floor cpu_median_ms)
i_zarn=$(field idle zarn cpu_median_ms)
i_wake=$(field idle zarn wakeups_per_s)
i_wake_floor=$(field idle floor wakeups_per_s)
i_ratio=$(ratio "$i_zarn" "$i_floor")
m_zarn=$(field idle zarn rss_median_mib)
m_text=$(field idle text rss_median_mib)
m_ratio=$(ratio "$m_zarn" "$m_text")
l_wake=$(field linked wakeups per_s_median)
l_ticks=$(field linked wakeups ticks_per_s)
l_reads=$(field linked wakeups link_reads_per_s)
f_gap=$(field flood log_shown max_gap_ms)
f_p999=$(field flood log_shown p999_gap_ms)
f_s=$(field flood log_shown seconds)
f_rss=$(field flood log_shown rss_after_mib)
f_rss0=$(field flood log_shown rss_before_mib)
st_idle=$(field stop idle max_ms)
st_demo=$(field stop demo max_ms)
st_flood=$(field stop flood max_ms)
st_stub=$(field stop stubborn max_ms)
b_s=$(field burst log_shown median_s)
b_hidden=$(field burst log_hidden median_s)

sh_lines=$(field shape lines seconds)

row() { printf '%-50s | %-44s | %-8s | %s\n' "$@"; }
echo
echo "Window benchmarks, $(nproc) cores, $(date '+%Y-%m-%d %H:%M'), session platform $SESSION_QPA"
# Which code was measured: the commit, and the sources changed since.
if git -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1; then
  changed=$(git -C "$ROOT" status --porcelain -- src resources | awk '{ print $2 }' | tr '\n' ' ')
  echo "Source: $(git -C "$ROOT" log -1 --format='%h %s')${changed:+ + uncommitted changes in: $changed}"
fi
row "figure" "measured" "target" "result"
row "------" "--------" "------" "------"
row "1 start-up to first painted window (median of $STARTUP_RUNS)" \
  "$s_zarn ms vs floor $s_floor ms = $s_ratio" "<= 1.1x" "$(verdict "$s_ratio" '<=' 1.1)"
row "  floor: one label + profiler run; label alone" "$s_floor ms; $s_text ms" "-" "-"
row "  CPU time by the first paint (median)" "$s_cpu_zarn ms vs floor $s_cpu_floor ms = $(ratio "$s_cpu_zarn" "$s_cpu_floor")" \
  "-" "-"
row "2 idle CPU over ${IDLE_SECONDS} s (median of $IDLE_REPEATS)" \
  "$i_zarn ms vs floor $i_floor ms = $i_ratio" "<= 1.5x" "$(verdict "$i_ratio" '<=' 1.5)"
row "  wakeups a second" "$i_wake vs floor $i_wake_floor" "-" "-"
row "  memory resident at the end (median of $IDLE_REPEATS)" "$m_zarn MiB vs text window $m_text MiB = $m_ratio" \
  "<= 1.1x" "$(verdict "$m_ratio" '<=' 1.1)"
if [ -n "$only_start" ]; then
  echo
  echo "Details: $LOGS/*.log"
  exit $failed
fi
row "  wakeups a second, linked and waiting ${LINKED_SECONDS} s" \
  "$l_wake (poll ticks $l_ticks, link reads $l_reads)" "<= 1" "$(verdict "$l_wake" '<=' 1)"
row "3 longest event-loop stall, $((FLOOD_BYTES / 1048576)) MiB flood" \
  "$f_gap ms (p99.9 $f_p999 ms; all lines in $f_s s)" "< 100 ms" "$(verdict "$f_gap" '<' 100)"
row "  memory at the end of the flood" "RSS $f_rss MiB (before $f_rss0 MiB)" "-" "-"
row "4 Stop VNC to server reaped, worst of $STOP_REPEATS" "idle $st_idle ms, demo $st_demo ms" "< 200 ms" \
  "$(verdict "$(printf '%s\n%s\n' "$st_idle" "$st_demo" | sort -g | tail -n1)" '<' 200)"
row "  ... while the server floods" "$st_flood ms" "< 200 ms" "$(verdict "$st_flood" '<' 200)"
row "  ... a server that ignores SIGTERM, worst of 3" "$st_stub ms (killed after the 1 s grace)" "-" "-"
row "5 $BURST_LINES-line burst into the log (median of $BURST_REPEATS)" "$b_s s" "< 0.5 s" "$(verdict "$b_s" '<' 0.5)"
row "  ... with the log folded away" "$b_hidden s" "< 0.5 s" "$(verdict "$b_hidden" '<' 0.5)"
shape_name() {
  case $1 in
    lines) echo "80-byte lines" ;; nolf) echo "no line feed at all" ;;
    progress) echo "progress and CR, no line feed" ;; mib) echo "1 MiB lines" ;;
  esac
}
row "6 $((SHAPE_BYTES / 1048576)) MiB of one shape, then a line, log shown:" \
  "peak memory; line in the log after; stall" "" ""
for shape in lines nolf progress mib; do
  peak=$(field shape "$shape" peak_mib)
  secs=$(field shape "$shape" seconds)
  gap=$(field shape "$shape" max_gap_ms)
  alone=$(field engine "$shape" seconds)
  took="$secs s ($(ratio "$secs" "$sh_lines") lines)"
  against=$(ratio "$secs" "$alone")
  if [ "$(field shape "$shape" timed_out)" = 1 ]; then
    took="not in after $secs s"
    secs=inf
    against=inf
  fi
  row "  $(shape_name "$shape")" "$peak MiB; $took; $gap ms" \
    "<150 MiB; <3 s; <100 ms" "$(verdict "$peak" '<' 150)/$(verdict "$secs" '<' 3)/$(verdict "$gap" '<' 100)"
  row "    the supervisor alone, median of 3" "$alone s: the window takes $against" "<= 10x" \
    "$(verdict "$against" '<=' 10)"
done
echo
echo "Details: $LOGS/*.log"
exit $failed
