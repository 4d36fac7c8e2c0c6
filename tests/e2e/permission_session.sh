#!/usr/bin/env bash
# What the window asks a person whose Mac has not yet allowed the program to
# record the screen or to control the mouse and keyboard, on a real X server
# with a real window manager and real key presses. The program is a test
# build whose system answers "not granted" for both (permission_standin.cpp)
# and writes down each settings pane it is asked to open:
#   - Return in the window must first bring up the program's question,
#     captioned "Zarn Help", naming both permissions and where to turn them
#     on, with a button to open each one's settings, "Start Anyway" and
#     "Quit", while no server runs yet; the log gets the same as one line;
#   - start: Start Anyway (its access key, Alt+S) carries on: the server
#            starts with exactly the arguments it always gets, and closing
#            the window stops it;
#   - open:  Return presses the first button, which opens the Screen
#            Recording settings; no server starts and the window stays;
#   - quit:  Quit (Escape) ends the program cleanly, and no server ever ran.
#
# usage: permission_session.sh <program> <fake server> <dir holding
#        system_profiler> <work dir> <repeater address> <start|open|quit>
# Exits 77 (skipped) only when there is no Xvfb to run on.
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail

program=$1
fake_server=$2
profiler_dir=$3
work=$4
repeater=$5
answer=$6


xvfb_pid='' wm_pid='' app_pid='' bus_pid='' a11y_pid=''
bundle="$work/Zarn Help"
# shellcheck source=SCRIPTDIR/../../scripts/x-session.sh
source "$(dirname "$0")/../../scripts/x-session.sh"

cleanup() { end_session "$app_pid" "$a11y_pid" "$bus_pid"; }
begin_test

fail() { fail_with_logs "$*" zarn-help.log bus.log a11y-bus.log openbox.log xvfb.log; }

lay_out_bundle "$program" "$fake_server"
printf 'Software:\n\n    System Software Overview:\n\n      System Version: macOS 14.6.1 (23G93)\n' >"$work/profile"

export XDG_RUNTIME_DIR="$work/runtime"
start_x
# The dialog is read back over the accessibility bus.
start_accessibility_bus

args="$work/server-args"
opened="$work/opened"
PATH="$profiler_dir:$PATH" FAKE_PROFILE="$work/profile" FAKE_SERVER_ARGS="$args" \
  ZARN_STANDIN_MISSING="screen input" ZARN_STANDIN_OPENED="$opened" QT_QPA_PLATFORM=xcb \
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

# The dialog's text and buttons, as a screen reader reads them.
text=$(/usr/bin/python3 "$(dirname "$0")/a11y_check.py" labels "Zarn Help" "$app_pid") ||
  fail "the dialog could not be read: $text"
for expected in \
  "Zarn Help is not allowed to record the screen, so your supporter would see no windows." \
  "Turn on Zarn Help in System Settings > Privacy & Security > Screen Recording; macOS then asks you to quit and reopen Zarn Help." \
  "Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch." \
  "Turn on Zarn Help in System Settings > Privacy & Security > Accessibility."; do
  grep -F -- "$expected" <<<"$text" >/dev/null || fail "the dialog does not say: $expected
--- it says ---
$text"
done
if grep -F "Press" <<<"$text" >/dev/null; then fail "the question still speaks of OK and Cancel: $text"; fi
buttons=$(/usr/bin/python3 - "$(dirname "$0")" "$app_pid" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import pyatspi
from a11y_check import find_app, walk
app = find_app(int(sys.argv[2]))
dialog = next(w for w in app if w is not None and w.name == "Zarn Help")
print("\n".join(sorted(o.name for o in walk(dialog) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON)))
PY
) || fail "the dialog's buttons could not be read: $buttons"
[ "$buttons" = $'Open Accessibility Settings\nOpen Screen Recording Settings\nQuit\nStart Anyway' ] ||
  fail "the dialog's buttons are not as expected: $(tr '\n' ',' <<<"$buttons")"

app_gone() { ! alive "$app_pid"; }
case $answer in
  start)
    xdotool key alt+s
    wait_for 30 test -s "$args" || fail "Start Anyway did not start the VNC server"
    expected=$(printf '%s\n' "$bundle/./vnc_lion+/OSXvnc-server" \
      -repeater -connectHost "$repeater" -rfbnoauth -connectPort 2011 -maxDepth 8 \
      -disableScreenSaver -desktop ID:4321)
    [ "$(cat "$args")" = "$expected" ] || fail "the server's arguments differ: $(tr '\n' ' ' <"$args")"
    [ ! -e "$opened" ] || fail "Start Anyway opened settings: $(cat "$opened")"
    wmctrl -i -c "$wid"
    expect_clean_exit "window closed after Start Anyway"
    ;;
  open)
    xdotool key Return
    wait_for 30 test -s "$opened" || fail "the first button did not open the settings"
    [ "$(cat "$opened")" = screen ] || fail "the settings opened were not Screen Recording's: $(cat "$opened")"
    dialog_gone() { ! dialog_active; }
    wait_for 10 dialog_gone || fail "the dialog stayed"
    sleep 1
    [ ! -e "$args" ] || fail "a VNC server started although the person went to the settings"
    alive "$app_pid" || fail "the program ended although the person went to the settings"
    wmctrl -i -c "$wid"
    expect_clean_exit "window closed after opening the settings"
    ;;
  quit)
    xdotool key Escape
    wait_for 30 app_gone || fail "Quit did not end the program"
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status after Quit, not 0"
    [ ! -e "$args" ] || fail "a VNC server ran although the person pressed Quit"
    [ ! -e "$opened" ] || fail "Quit opened settings: $(cat "$opened")"
    [ -z "$(server_pids)" ] || fail "a VNC server outlived the program: $(server_pids)"
    ;;
  *) fail "unknown answer '$answer'" ;;
esac
echo "PASS: the dialog named both permissions and offered their settings; $answer did as it should"
