#!/usr/bin/env bash
# Shell helpers for driving the program on a virtual X server; sourced by
# run.sh and the end-to-end test. Callers set $work (a scratch folder),
# $bundle (the program's folder) and define fail().
# shellcheck disable=SC2154 # $work, $bundle and $app_pid are the caller's

# Sourced, not run; run directly, it only says what it is.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  x_session_usage() {
    echo "usage: source scripts/x-session.sh   (helpers for run.sh and the end-to-end tests)"
    echo "Sourced by a bash script that sets \$work (a scratch folder) and \$bundle (the"
    echo "program's folder) and defines fail(). Among its helpers: start_x (Xvfb and openbox),"
    echo "start_accessibility_bus, wait_for SECONDS COMMAND..., server_pids, expect_clean_exit,"
    echo "end_session. Environment: XVFB_SCREEN (1280x900x24)."
  }
  case ${1:-} in
    -h | --help) x_session_usage; exit 0 ;;
    *) x_session_usage >&2; exit 2 ;;
  esac
fi

# The opening of every end-to-end test: skipped (exit 77) where there is no
# Xvfb to run on; the caller's cleanup() runs however the test ends.
begin_test() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
  trap 'end_watch; cleanup' EXIT
  trap 'exit 130' INT TERM HUP
  watch_over "${E2E_REPORT_AFTER:-110}"
}

# A test still running after $1 seconds is stuck in some step, and ctest is
# about to end it without a word: this says which processes run and what
# the logs hold, while its output is still read. It only reports.
watch_over() {
  local limit=$1 log
  {
    sleep "$limit" >/dev/null 2>&1
    echo "still running after $limit s; its processes:" >&2
    ps -eo pid,ppid,stat,etime,args --forest >&2 || true
    for log in "$work"/*.log; do
      [ -f "$log" ] && { echo "--- ${log##*/} ---"; tail -n 20 "$log"; } >&2
    done
  } &
  watchdog_pid=$!
}
end_watch() { [ -z "${watchdog_pid:-}" ] || kill "$watchdog_pid" 2>/dev/null || true; }

# A fresh $work with a bundle at $bundle laid out as the real one: the program
# ($1), with the server ($2) in vnc/ (old systems) and vnc_lion+/ (all
# others); and a private runtime folder, $work/runtime.
lay_out_bundle() {
  rm -rf "$work"
  mkdir -p "$bundle/vnc" "$bundle/vnc_lion+" "$work/runtime"
  chmod 700 "$work/runtime"
  cp "$1" "$bundle/zarn-help"
  # The server's guard, built beside the program.
  if [ -f "$(dirname "$1")/zh-server-guard" ]; then
    cp "$(dirname "$1")/zh-server-guard" "$bundle/"
  fi
  cp "$2" "$bundle/vnc/OSXvnc-server"
  cp "$2" "$bundle/vnc_lion+/OSXvnc-server"
}

# Running, and not merely a zombie waiting to be reaped. The system says
# whether the process exists (kill -0 fails only for one that is gone, since
# every process asked about is this script's own); its state comes from /proc
# on Linux and from ps elsewhere. A state that cannot be read fails the
# caller: a missing tool must never make a process count as gone.
alive() {
  local stat='' state=''
  kill -0 "$1" 2>/dev/null || return 1
  if [ -d /proc/self ]; then
    read -r stat 2>/dev/null <"/proc/$1/stat" || stat=
    # "pid (name) state ...", and the name may hold anything, ")" too.
    state=${stat##*) }
  else
    state=$(ps -o stat= -p "$1") || state=
  fi
  if [ -z "$stat$state" ]; then
    kill -0 "$1" 2>/dev/null || return 1 # it ended meanwhile
    fail "cannot read the state of process $1"
  fi
  case $state in Z*) return 1 ;; esac
}

# SIGTERM, up to five seconds, then SIGKILL.
stop_pid() {
  local pid=$1 _
  [ -n "$pid" ] && alive "$pid" || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do alive "$pid" || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
}

# Every process whose command line names one of this bundle's servers.
server_pids() {
  local dir cmd
  for dir in /proc/[0-9]*; do
    cmd=$(tr '\0' ' ' 2>/dev/null <"$dir/cmdline") || continue
    case $cmd in *"$bundle/./vnc"*"/OSXvnc-server "*) echo "${dir#/proc/}" ;; esac
  done
}

# Polls "$@" every 0.1 s until it succeeds; gives up after $1 seconds.
wait_for() {
  local seconds=$1 _
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Ends a session: the processes given first (the program and whatever talks
# to it), then every server of this bundle, the window manager and the X
# server.
end_session() {
  local pid
  for pid in "$@" $(server_pids); do stop_pid "$pid"; done
  stop_pid "$wm_pid"
  stop_pid "$xvfb_pid"
  wait 2>/dev/null || true
}

# Fails with a message, then the end of each of the logs named that $work holds.
fail_with_logs() {
  local log
  echo "FAIL: $1" >&2
  shift
  for log in "$@"; do
    if [ -s "$work/$log" ]; then
      echo "--- $log ---" >&2
      tail -n 50 "$work/$log" >&2
    fi
  done
  exit 1
}

# Starts Xvfb and openbox on it (see start_xvfb); sets wm_pid too.
start_x() {
  start_xvfb
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for 30 wmctrl -m >/dev/null 2>&1 || { cat "$work/openbox.log" >&2; fail "the window manager did not start"; }
}

# Starts Xvfb on a display it picks itself, with a screen of $XVFB_SCREEN
# (width x height x depth, 1280x900x24 unless set); exports DISPLAY and sets
# xvfb_pid for the caller's cleanup. Servers started at the same moment can
# race for one display number, so starts are taken one at a time and a
# server that does not answer is started again.
# -noreset: by default the server resets whenever its last client leaves,
# and a client connecting during that reset is turned away.
start_xvfb() {
  local lock_fd _
  exec {lock_fd}>"${TMPDIR:-/tmp}/zarn-xvfb-start.lock"
  flock "$lock_fd"
  for _ in 1 2 3; do
    try_start_xvfb && break
    stop_pid "$xvfb_pid"
    xvfb_pid=
  done
  exec {lock_fd}>&-
  [ -n "$xvfb_pid" ] || { cat "$work/xvfb.log" >&2; fail "the X server did not start"; }
}

display_written() { grep -q '^[0-9][0-9]*$' "$work/display"; }

try_start_xvfb() {
  local display_fd
  : >"$work/display"
  exec {display_fd}>"$work/display"
  # The start lock stays with us: an X server holding it would keep every
  # other start waiting for as long as it runs.
  Xvfb -displayfd "$display_fd" -screen 0 "${XVFB_SCREEN:-1280x900x24}" -nolisten tcp -noreset >>"$work/xvfb.log" 2>&1 {lock_fd}>&- &
  xvfb_pid=$!
  exec {display_fd}>&-
  wait_for 30 display_written || return 1
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  wait_for 10 xdpyinfo >/dev/null 2>&1
}

app_gone() { ! alive "$app_pid"; }
no_server() { [ -z "$(server_pids)" ]; }

# Waits for the program ($app_pid) to exit, requires status 0 and that no
# server of this bundle remains.
expect_clean_exit() {
  local how=$1 status=0
  wait_for 30 app_gone || fail "the program did not exit ($how)"
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "the program exited with status $status"
  wait_for 5 no_server || fail "a VNC server outlived the program: $(server_pids)"
}

bus_up() { grep -q . "$work/bus-address"; }

# Asked without activating it: the bus would start a launcher of its own.
a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep 'boolean true' >/dev/null
}

# A session bus of our own, and the desktop's accessibility bus announced on
# it, as a screen reader finds them; exports DBUS_SESSION_BUS_ADDRESS and sets
# bus_pid and a11y_pid for the caller's cleanup.
start_accessibility_bus() {
  dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/bus-address" 2>"$work/bus.log" &
  # shellcheck disable=SC2034 # the caller's cleanup ends it
  bus_pid=$!
  wait_for 10 bus_up || fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y-bus.log" 2>&1 &
  # shellcheck disable=SC2034 # the caller's cleanup ends it
  a11y_pid=$!
  wait_for 10 a11y_bus_up || fail "the accessibility bus did not start"
}
