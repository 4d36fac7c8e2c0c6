#!/usr/bin/env bash
# Where the window opens, on a real X server (Xvfb with openbox) of a given
# size and pixel density. The density is set as a desktop set to 200 % does:
# Xft.dpi in the server's resources, from which Qt takes its scale factor.
#   designed  the window, log shown, fits at its designed place: it opens
#             there (its frame's top left at 310, 228, in the screen's points);
#   moved     it does not fit there but fits the screen: it opens moved just
#             enough, so that with the log shown the whole frame is on the
#             screen and touches its edge;
#   top       it is taller than the screen: it opens at the screen's top,
#             title bar and controls on the screen, moved just enough
#             sideways.
# Each case then shows the log ("Show Log") and reads the frame again.
#
# usage: placement_session.sh <zarn-help executable> <source dir> <work dir>
#        <screen WxHxD> <Xft.dpi> <designed|moved|top>
# Exits 77 (skipped) only when there is no Xvfb to run on.
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail

program=$1
source_dir=$2
work=$3
screen=$4
dpi=$5
expect=$6


xvfb_pid='' wm_pid='' app_pid=''
bundle="$work/Zarn Help"
# shellcheck source=SCRIPTDIR/../../scripts/x-session.sh
source "$source_dir/scripts/x-session.sh"

cleanup() { end_session "$app_pid"; }
begin_test

fail() { fail_with_logs "$*" zarn-help.log openbox.log xvfb.log; }

lay_out_bundle "$program" "$source_dir/tests/e2e/fake-vnc-server"
printf 'Software:\n\n    System Software Overview:\n\n      System Version: macOS 14.6.1 (23G93)\n' >"$work/profile"

XVFB_SCREEN=$screen start_x
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"
scale=$((dpi / 96))
read -r screen_w screen_h < <(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')

PATH="$source_dir/tests/fixtures/bin:$PATH" FAKE_PROFILE="$work/profile" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=xcb "$bundle/zarn-help" >"$work/zarn-help.log" 2>&1 &
app_pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) || true
[ -n "$wid" ] || fail "the program's window did not appear"

# The frame's left, top, right and bottom edges on the screen, in pixels:
# the window's own area widened by the frame the window manager drew.
frame() {
  local x y w h extents l r t b
  x=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$wid" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$wid" | sed -n 's/.*Height: *//p')
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
  read -r l r t b <<<"$extents"
  echo $((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))
}
framed() { xprop -id "$wid" _NET_FRAME_EXTENTS | grep -q ' = '; }
wait_for 10 framed || fail "the window manager did not frame the window"
# The program may place the window once more when it learns its frame.
settled() {
  local now
  now=$(frame)
  [ "$now" = "${last:-}" ] && return 0
  last=$now
  return 1
}
last=
wait_for 10 settled || true
sleep 0.5
read -r left top right bottom < <(frame)
echo "screen ${screen_w}x${screen_h} at scale $scale; frame with the log folded away: $left,$top to $right,$bottom"

# Show the log: a click on "Show Log" (352, 40, 81 x 18).
timeout 10 xdotool windowactivate --sync "$wid" || fail "the window could not be activated"
xdotool mousemove --window "$wid" $((379 * scale)) $((49 * scale)) click 1
full_height() { [ "$(xwininfo -id "$wid" | sed -n 's/.*Height: *//p')" -eq $((544 * scale)) ]; }
wait_for 10 full_height || fail "Show Log did not show the log"
read -r full_left full_top full_right full_bottom < <(frame)
echo "frame with the log shown: $full_left,$full_top to $full_right,$full_bottom"
[ "$full_left,$full_top" = "$left,$top" ] || fail "showing the log moved the window"

on_screen() { [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ "$3" -le "$screen_w" ] && [ "$4" -le "$screen_h" ]; }
# Scaled frames round to a pixel either way.
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
case $expect in
  designed)
    [ "$left,$top" = "$((310 * scale)),$((228 * scale))" ] ||
      fail "the window is not at its designed place: its frame starts at $left,$top"
    on_screen "$full_left" "$full_top" "$full_right" "$full_bottom" || fail "the window with its log is not on the screen"
    ;;
  moved)
    on_screen "$full_left" "$full_top" "$full_right" "$full_bottom" ||
      fail "the window with its log reaches past the screen: $full_left,$full_top to $full_right,$full_bottom"
    # Just enough: along each direction it is at its designed place or
    # touches the screen's edge.
    { [ "$left" -eq $((310 * scale)) ] || near "$full_right" "$screen_w"; } ||
      fail "the window moved sideways further than needed: $left"
    { [ "$top" -eq $((228 * scale)) ] || near "$full_bottom" "$screen_h"; } ||
      fail "the window moved up further than needed: $top"
    [ "$left,$top" != "$((310 * scale)),$((228 * scale))" ] || fail "the case does not need a move: the screen is too large"
    ;;
  top)
    [ "$top" -eq 0 ] || fail "the window taller than the screen does not start at its top: $top"
    on_screen "$left" "$top" "$right" "$bottom" ||
      fail "the window with its log folded away is not on the screen: $left,$top to $right,$bottom"
    if [ "$full_left" -lt 0 ] || [ "$full_right" -gt "$screen_w" ]; then
      fail "the window reaches past the screen's sides"
    fi
    { [ "$left" -eq $((310 * scale)) ] || near "$right" "$screen_w"; } ||
      fail "the window moved sideways further than needed: $left"
    ;;
  *) fail "unknown expectation '$expect'" ;;
esac
echo "PASS: $expect"
