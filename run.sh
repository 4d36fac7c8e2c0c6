#!/usr/bin/env bash
# Installs what is missing, builds Zarn Help with the demo stand-ins for the
# VNC server and the system profiler, and starts it.
#
# With a display ($DISPLAY set) the program simply runs there. Without one
# (a fresh server, a container) the script brings up its own X server and
# window manager, plays one short session the way a person would — types an
# ID, presses Return, waits for the viewer, opens the log — saves screenshots
# of the window, closes it through the window manager, and fails unless the
# program exited and left no VNC server behind. That session runs a copy of
# the bundle in the neutral folder "/tmp/Zarn Help", so that no path of this
# machine shows in the pictures.
#
#   BUILD_DIR  build directory, absolute or relative to this folder (default: build)
#   OUT_DIR    where the screenshots go when there is no display, likewise (default: out)
#   DEMO_ID    the ID typed into the window (default: 4321)
set -euo pipefail

usage() {
  echo "usage: ${0##*/}"
  echo "Installs what building and running need (as root, when some is missing),"
  echo "builds Zarn Help with demo stand-ins and starts it. Without a display it"
  echo "plays one session on a virtual screen and saves screenshots in OUT_DIR."
  echo "Environment: BUILD_DIR (build), OUT_DIR (out), DEMO_ID (4321)."
}
case ${1:-} in
  "") ;;
  -h | --help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")"
root=$PWD

BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-out}
DEMO_ID=${DEMO_ID:-4321}
case $BUILD_DIR in /*) ;; *) BUILD_DIR=$root/$BUILD_DIR ;; esac
case $OUT_DIR in /*) ;; *) OUT_DIR=$root/$OUT_DIR ;; esac
case $DEMO_ID in
  [0-9] | [0-9][0-9] | [0-9][0-9][0-9] | [0-9][0-9][0-9][0-9]) ;;
  *) echo "DEMO_ID must be one to four digits, not '$DEMO_ID'" >&2; exit 2 ;;
esac

scripts/install-deps.sh run
# Configured as ./test.sh configures build/, so that neither command
# recompiles what the other built. A new build tree leaves the tests out,
# which need what only ./test.sh installs; one that has them keeps them.
testing=()
[ -f "$BUILD_DIR/CMakeCache.txt" ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}"
cmake --build "$BUILD_DIR" --target bundle

bundle="$BUILD_DIR/Zarn Help"
program="$bundle/zarn-help"
# The program finds system_profiler on PATH; the demo one answers for it.
export PATH="$root/demo:$PATH"

# Nobody is at the other end: the demo server plays the supporter.
demo_note="The demo VNC server stand-in plays the supporter: ${DEMO_CONNECT_AFTER:-3} s after Start it reports a viewer as connected, but no viewer is there and nobody sees this desktop."

if [ -n "${DISPLAY:-}" ]; then
  echo "$demo_note"
  exec "$program"
fi

# --- No display: a session of our own on a virtual screen. ---------------

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-run.XXXXXX")
# shellcheck source=scripts/x-session.sh
source "$root/scripts/x-session.sh"
xvfb_pid='' wm_pid='' app_pid='' neutral=''

cleanup() {
  end_session "$app_pid"
  rm -rf "$work"
  [ -z "$neutral" ] || rm -rf "$neutral"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The log shows the server's path, so the pictures are taken of a copy of the
# bundle in a folder whose name says nothing of this machine; one such
# session at a time owns it.
exec 9>/tmp/zarn-help-demo.lock
flock -w 300 9 || { echo "run.sh: another session holds /tmp/Zarn Help" >&2; exit 1; }
neutral="/tmp/Zarn Help"
rm -rf "$neutral"
cp -R "$bundle" "$neutral"
bundle=$neutral
program="$bundle/zarn-help"

fail() {
  echo "run.sh: $*" >&2
  if [ -s "$work/zarn-help.log" ]; then
    echo "--- program output ---" >&2
    cat "$work/zarn-help.log" >&2
  fi
  exit 1
}

start_x
echo "X server on $DISPLAY"

mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$program" >"$work/zarn-help.log" 2>&1 &
app_pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) || true
[ -n "$wid" ] || fail "the program's window did not appear"
timeout 10 xdotool windowactivate --sync "$wid" || fail "the window could not be activated"
# Give the window a moment to paint before its picture is taken.
sleep 1

mkdir -p "$OUT_DIR"
collapsed="$OUT_DIR/window-collapsed.png"
expanded="$OUT_DIR/window-expanded.png"
# -frame: with the window manager's frame, whose title bar names the window.
import -frame -window "$wid" "$collapsed"

# Into the ID field (x 40, y 16, 40x22), replace its text, and Return.
xdotool mousemove --window "$wid" 60 27 click 1
xdotool key ctrl+a
xdotool type --delay 50 "$DEMO_ID"
xdotool key Return

our_server_running() { [ -n "$(server_pids)" ]; }
wait_for 30 our_server_running || fail "Return did not start the VNC server"
grep -q "ID:$DEMO_ID" "/proc/$(server_pids | head -n 1)/cmdline" 2>/dev/null ||
  fail "the VNC server was not started for ID $DEMO_ID"
echo "VNC server started for ID:$DEMO_ID; waiting for the demo viewer to connect"
# The demo server reports the viewer DEMO_CONNECT_AFTER seconds after it starts.
sleep $(( ${DEMO_CONNECT_AFTER:-3} + 1 ))
echo "$demo_note"

# "Show Log" (x 352, y 40, 81x18) opens the log below the profile.
xdotool mousemove --window "$wid" 379 49 click 1
window_expanded() { xdotool getwindowgeometry "$wid" | grep -q 'Geometry: [0-9]*x544$'; }
wait_for 10 window_expanded || fail "ticking Show Log did not open the log"
sleep 1
import -frame -window "$wid" "$expanded"
echo "Screenshots:"
echo "  $collapsed"
echo "  $expanded"

# Close the window as a person does: through the window manager.
wmctrl -i -c "$wid"
expect_clean_exit "window closed"
echo "The window was closed, the program exited and no VNC server remains."
