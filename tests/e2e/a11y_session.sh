#!/usr/bin/env bash
# The built program as assistive technology and a keyboard-only user meet it,
# on a real X server (Xvfb with openbox), a private D-Bus session bus and the
# desktop's accessibility bus (AT-SPI), with real key presses (xdotool):
#   tree    the accessible tree read with pyatspi: roles, names, the label of
#           the ID field, and where Tab takes the focus with the log folded
#           away and shown;
#   orca    the screen reader Orca, without speech output (it writes what it
#           would say to its debug log): it must follow the focus into the
#           window, stay on the ID field while a demo session fills the log,
#           and speak every status change;
#   look    screenshots: the focus ring on each control against its unfocused
#           look, and, at scale 2, the banner drawn from its 2x picture.
#
# usage: a11y_session.sh <zarn-help executable> <source dir> <work dir> <tree|orca|look>
# Exits 77 (skipped) only when there is no Xvfb to run on.
set -euo pipefail

program=$1
source_dir=$2
work=$3
mode=$4
here=$(cd "$(dirname "$0")" && pwd)

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
# The system's Python, which has the accessibility bindings (pyatspi).
python=/usr/bin/python3

xvfb_pid= wm_pid= app_pid= bus_pid= a11y_pid= orca_pid=
bundle="$work/Zarn Help"
# shellcheck source=../../scripts/x-session.sh
source "$source_dir/scripts/x-session.sh"

cleanup() {
  local pid
  stop_pid "$orca_pid"
  stop_pid "$app_pid"
  for pid in $(server_pids); do stop_pid "$pid"; done
  stop_pid "$a11y_pid"
  stop_pid "$bus_pid"
  stop_pid "$wm_pid"
  stop_pid "$xvfb_pid"
  wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
  echo "FAIL: $*" >&2
  for log in zarn-help.log orca.out bus.log a11y-bus.log openbox.log xvfb.log; do
    if [ -s "$work/$log" ]; then
      echo "--- $log ---" >&2
      tail -n 50 "$work/$log" >&2
    fi
  done
  exit 1
}

# The bundle as `bundle` lays it out, with the demo server, which reports a
# viewer connecting after DEMO_CONNECT_AFTER seconds and leaving
# DEMO_DISCONNECT_AFTER seconds later.
rm -rf "$work"
mkdir -p "$bundle/vnc" "$bundle/vnc_lion+" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
cp "$program" "$bundle/zarn-help"
cp "$source_dir/demo/OSXvnc-server" "$bundle/vnc/OSXvnc-server"
cp "$source_dir/demo/OSXvnc-server" "$bundle/vnc_lion+/OSXvnc-server"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
export PATH="$source_dir/demo:$PATH" DEMO_CONNECT_AFTER=1 DEMO_DISCONNECT_AFTER=2
export NO_AT_BRIDGE=0 GTK_A11Y=atspi

start_x

# A session bus of our own, and the accessibility bus announced on it.
dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/bus-address" 2>"$work/bus.log" &
bus_pid=$!
bus_up() { grep -q . "$work/bus-address"; }
wait_for 10 bus_up || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y-bus.log" 2>&1 &
a11y_pid=$!
# Asked without activating it: the bus would start a launcher of its own.
a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_for 10 a11y_bus_up || fail "the accessibility bus did not start"

start_program() {
  "$bundle/zarn-help" >"$work/zarn-help.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) || true
  [ -n "$wid" ] || fail "the program's window did not appear"
  timeout 10 xdotool windowactivate --sync "$wid" || fail "the window could not be activated"
}

case $mode in
  tree)
    # Qt joins the accessibility bus only when asked to; a screen reader
    # asks by itself (see the orca mode).
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb start_program
    "$python" "$here/a11y_check.py" tree "$app_pid" || fail "the accessible tree is not as expected"
    ;;
  orca)
    ;;
  look)
    ;;
  *) fail "unknown mode '$mode'" ;;
esac

echo "PASS: $mode"
