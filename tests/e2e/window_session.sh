#!/usr/bin/env bash
# One remote-help session with the built program, on a real X server with a
# real window manager, driven by real input events:
#   - the program runs from a bundle of its own whose servers are fakes that
#     record how they were started, and finds a fake profiler on PATH;
#   - a person types an ID into the window and presses Return;
#   - the server from vnc_lion+ must have been started with exactly the
#     arguments the repeater expects, for the ID as typed;
#   - ending the program, by closing the window through the window manager,
#     by Ctrl+Q in the window or by SIGTERM, SIGINT or SIGHUP, must end it
#     cleanly and stop the server with SIGTERM, leaving no server behind;
#   - killing the program (SIGKILL) must still stop the server with SIGTERM,
#     also when every process of the program's name is killed with it, as
#     killall does (killall: here only the program and its own children, so
#     that no other test's program is touched);
#   - with the log shown, a server that writes a 32 MiB line without a line
#     feed and then says its client "disconnected" must be stopped by the
#     program, which stays small and then closes cleanly (disconnect).
#
# usage: window_session.sh <zarn-help executable> <fake server> <dir holding
#        system_profiler> <work dir> <repeater address> <close|ctrl-q|TERM|INT|HUP|KILL|killall|disconnect>
# Exits 77 (skipped) only when there is no Xvfb to run on.
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail

program=$1
fake_server=$2
profiler_dir=$3
work=$4
repeater=$5
way_out=$6


xvfb_pid='' wm_pid='' app_pid='' server_pid=''
bundle="$work/Zarn Help"
# shellcheck source=SCRIPTDIR/../../scripts/x-session.sh
source "$(dirname "$0")/../../scripts/x-session.sh"

cleanup() { end_session "$app_pid" "$server_pid"; }
begin_test

fail() { fail_with_logs "$*" zarn-help.log openbox.log xvfb.log; }

# A fresh bundle laid out as the real one: the program, with a server build in
# vnc/ (old systems) and vnc_lion+/ (all others). The space in the folder's
# name makes the program quote the server's path.
lay_out_bundle "$program" "$fake_server"

cat >"$work/profile" <<'PROFILE'
Software:

    System Software Overview:

      System Version: macOS 14.6.1 (23G93)
      Kernel Version: Darwin 23.6.0
PROFILE

start_x

args="$work/server-args"
long_line=
[ "$way_out" = disconnect ] && long_line=$((32 * 1024 * 1024))
PATH="$profiler_dir:$PATH" FAKE_PROFILE="$work/profile" FAKE_SERVER_ARGS="$args" FAKE_SERVER_LONG_LINE=$long_line \
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
  "$bundle/zarn-help" >"$work/zarn-help.log" 2>&1 &
app_pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) || true
[ -n "$wid" ] || fail "the program's window did not appear"
caption=$(xdotool getwindowname "$wid")
[ "$caption" = "Veloran Remote Help" ] || fail "window caption is '$caption', expected 'Veloran Remote Help'"

# Click into the ID field (x 40, y 16, 40x22), select its text and type over
# it; the letter must be refused and the digits kept as typed, leading zero
# included. Return anywhere in the window starts the session.
timeout 10 xdotool windowactivate --sync "$wid" || fail "the window could not be activated"
xdotool mousemove --window "$wid" 60 27 click 1
xdotool key ctrl+a
xdotool type --delay 50 "08x15"
xdotool key Return

wait_for 30 test -s "$args" || fail "Return did not start the VNC server"
server_pid=$(cat "$args.pid")

expected=$(printf '%s\n' "$bundle/./vnc_lion+/OSXvnc-server" \
  -repeater -connectHost "$repeater" -rfbnoauth -connectPort 2011 -maxDepth 8 \
  -disableScreenSaver -desktop ID:0815)
actual=$(cat "$args")
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the server's arguments differ from the expected ones (- expected, + actual)"
fi
alive "$server_pid" || fail "the VNC server did not keep running"

if [ "$way_out" = disconnect ]; then
  # Show the log (the "Show Log" box at x 352, y 40), so that every line is
  # laid out and painted, then let the server write.
  xdotool mousemove --window "$wid" 379 49 click 1
  log_shown() { [ "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')" -gt 400 ]; }
  wait_for 10 log_shown || fail "'Show Log' did not show the log"
  touch "$args.go"
  wait_for 90 test -s "$args.term" || fail "the program did not stop the VNC server after it said 'disconnected'"
  peak=$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$app_pid/status")
  # It needs about 40 MiB; holding the line whole took 165 MiB.
  [ "$peak" -lt 100 ] || fail "the program grew to $peak MiB with a 32 MiB line"
  echo "the program's peak resident memory: $peak MiB"
fi

# Close the window as a person does, through the window manager or with the
# Quit keys, or ask the program to end as the system does at logout or
# shutdown.
case $way_out in
  close | disconnect) wmctrl -i -c "$wid" ;;
  killall)
    [ -x "$bundle/zh-server-guard" ] || fail "no server guard in the bundle"
    # Every process named as the program among it and its children, at once.
    victims=$(ps -A -o pid= -o ppid= -o comm= | awk -v app="$app_pid" \
      '($1 == app || $2 == app) && $3 == "zarn-help" { print $1 }')
    # shellcheck disable=SC2086 # one process id a word
    kill -KILL $victims
    ;;
  ctrl-q) xdotool key ctrl+q ;;
  *) kill -s "$way_out" "$app_pid" ;;
esac
if [ "$way_out" = KILL ] || [ "$way_out" = killall ]; then
  # A crash or a force quit: the program gets no say, its guard must act.
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  server_gone() { ! alive "$server_pid"; }
  wait_for 5 server_gone || fail "the VNC server (pid $server_pid) outlived the killed program"
else
  expect_clean_exit "$way_out"
fi
alive "$server_pid" && fail "the VNC server (pid $server_pid) outlived the program"
[ -s "$args.term" ] || fail "the VNC server was killed instead of being asked to stop (no SIGTERM)"
echo "PASS: session started with the expected arguments; ending the program ($way_out) stopped it"
