#!/usr/bin/env bash
# What the window tells a person whose Mac has not yet allowed the program to
# record the screen or to control the mouse and keyboard, on a real X server
# with a real window manager and real key presses. The program is a test
# build whose system answers "not granted" for both (permission_standin.cpp):
#   - Return in the window must first bring up the program's dialog, captioned
#     "Zarn Help", naming both permissions and where to turn them on, while
#     no server runs yet; the log gets the same as one line;
#   - ok:     OK (Return) carries on: the server starts with exactly the
#             arguments it always gets, and closing the window stops it;
#   - cancel: Cancel (Escape) ends the program, and no server ever ran.
#
# usage: permission_session.sh <program> <fake server> <dir holding
#        system_profiler> <work dir> <repeater address> <ok|cancel>
# Exits 77 (skipped) only when there is no Xvfb to run on.
set -euo pipefail

program=$1
fake_server=$2
profiler_dir=$3
work=$4
repeater=$5
answer=$6

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }

xvfb_pid= wm_pid= app_pid= bus_pid= a11y_pid=
bundle="$work/Zarn Help"
# shellcheck source=../../scripts/x-session.sh
source "$(dirname "$0")/../../scripts/x-session.sh"

cleanup() { end_session "$app_pid" "$a11y_pid" "$bus_pid"; }
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() { fail_with_logs "$*" zarn-help.log bus.log a11y-bus.log openbox.log xvfb.log; }

lay_out_bundle "$program" "$fake_server"
printf 'Software:\n\n    System Software Overview:\n\n      System Version: macOS 14.6.1 (23G93)\n' >"$work/profile"

export XDG_RUNTIME_DIR="$work/runtime"
start_x
# The dialog is read back over the accessibility bus.
start_accessibility_bus

args="$work/server-args"
PATH="$profiler_dir:$PATH" FAKE_PROFILE="$work/profile" FAKE_SERVER_ARGS="$args" \
  ZARN_STANDIN_MISSING="screen input" QT_QPA_PLATFORM=xcb \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$bundle/zarn-help" >"$work/zarn-help.log" 2>&1 &
app_pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Veloran Remote Help$' | head -n 1) || true
[ -n "$wid" ] || fail "the program's window did not appear"
timeout 10 xdotool windowactivate --sync "$wid" || fail "the window could not be activated"
xdotool mousemove --window "$wid" 60 27 click 1
xdotool key ctrl+a
xdotool type --delay 50 "4321"
xdotool key Return

# The dialog comes up modal and takes the focus.
dialog_active() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "Zarn Help" ]; }
wait_for 30 dialog_active || fail "no dialog told what is missing (active: $(xdotool getactivewindow getwindowname 2>&1))"
[ ! -e "$args" ] || fail "the server started before the person was told what is missing"

# The dialog's text, as a screen reader reads it.
text=$(/usr/bin/python3 "$(dirname "$0")/a11y_check.py" labels "Zarn Help" "$app_pid") ||
  fail "the dialog could not be read: $text"
for expected in \
  "Zarn Help is not allowed to record the screen, so your supporter would see no windows." \
  "Turn on Zarn Help in System Settings > Privacy & Security > Screen Recording; macOS then asks you to quit and reopen Zarn Help." \
  "Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch." \
  "Turn on Zarn Help in System Settings > Privacy & Security > Accessibility." \
  "Press OK to ignore and risk data corruption."; do
  grep -F -- "$expected" <<<"$text" >/dev/null || fail "the dialog does not say: $expected
--- it says ---
$text"
done

case $answer in
  ok)
    xdotool key Return
    wait_for 30 test -s "$args" || fail "OK did not start the VNC server"
    expected=$(printf '%s\n' "$bundle/./vnc_lion+/OSXvnc-server" \
      -repeater -connectHost "$repeater" -rfbnoauth -connectPort 2011 -maxDepth 8 \
      -disableScreenSaver -desktop ID:4321)
    [ "$(cat "$args")" = "$expected" ] || fail "the server's arguments differ: $(tr '\n' ' ' <"$args")"
    wmctrl -i -c "$wid"
    expect_clean_exit "window closed after OK"
    ;;
  cancel)
    xdotool key Escape
    app_gone() { ! alive "$app_pid"; }
    wait_for 30 app_gone || fail "Cancel did not end the program"
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 1 ] || fail "the program ended with status $status after Cancel, not 1"
    [ ! -e "$args" ] || fail "a VNC server ran although the person pressed Cancel"
    [ -z "$(server_pids)" ] || fail "a VNC server outlived the program: $(server_pids)"
    ;;
  *) fail "unknown answer '$answer'" ;;
esac
echo "PASS: the dialog named both permissions; $answer did as it should"
