#!/usr/bin/env bash
# The session outside the window, on a real X server (Xvfb with openbox), a
# private session bus on which no service starts by itself, a real tray host
# (trayer) and a real notification service (dunst), with the demo server and
# real input (xdotool):
#   item     the status item is not there before Start, is docked in the tray
#            from Start on; its menu's "Stop VNC" stops the server and the
#            item goes; "Show Zarn Help" brings the minimized window back to
#            the front; the item goes when the session ends by itself;
#   menu     the session ends by itself while the item's menu is open: the
#            item and its menu stay until the menu closes, and "Down,
#            Return" pressed in it, meant for "Stop VNC", starts nothing;
#            then the item goes;
#   second   a second start, with the first's window minimized and a
#            session running, brings that window to the front and ends; one
#            window and one server stay, and the first program runs on; a
#            start after it has ended is a program of its own again;
#   notices  with another window in front, the service receives a notice
#            when the supporter connects and one when they leave, with their
#            texts and no ID, the second in place of the first; with the
#            program's window in front, it receives none;
#   action   the connect notice's "Stop VNC", clicked in dunst, stops the
#            session and the notice goes;
#   none     with neither a tray nor a notification service, a session
#            starts, follows its supporter and ends as always, and the
#            program says nothing of either.
#   exit     a notice taken back just before the program ends, while the
#            service has yet to answer for it, is closed all the same: here
#            <executable> is tests/e2e/notice_at_exit.cpp's program, which
#            shows a notice, then on a line of input shows a second in its
#            place, takes it back at once and ends.
# Screenshots of the item with its menu and of a notice go to the work dir
# (tray-icon.png, tray-menu.png, notice.png).
#
# usage: outside_session.sh <executable> <source dir> <work dir> <item|menu|second|notices|action|none|exit>
# Exits 77 (skipped) only when there is no Xvfb to run on.
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail

program=$1
source_dir=$2
work=$3
mode=$4

# A session bus of the test's own for everything below.
if [ -z "${ZARN_OWN_BUS:-}" ]; then
  ZARN_OWN_BUS=1 exec dbus-run-session --config-file="$source_dir/tests/fixtures/session-bus.conf" -- \
    bash "$0" "$@"
fi

xvfb_pid='' wm_pid='' app_pid='' tray_pid='' dunst_pid='' monitor_pid='' cover_pid='' second_pid=''
bundle="$work/Zarn Help"
# shellcheck source=SCRIPTDIR/../../scripts/x-session.sh
source "$source_dir/scripts/x-session.sh"

cleanup() { end_session "$app_pid" "$second_pid" "$cover_pid" "$tray_pid" "$dunst_pid" "$monitor_pid"; }
begin_test

fail() { fail_with_logs "$*" zarn-help.log notify-calls.log dunst.log trayer.log openbox.log xvfb.log; }

# The demo server: a viewer connects after DEMO_CONNECT_AFTER seconds and
# leaves DEMO_DISCONNECT_AFTER seconds later.
lay_out_bundle "$program" "$source_dir/demo/OSXvnc-server"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
export PATH="$source_dir/demo:$PATH" QT_QPA_PLATFORM=xcb

start_x

if [ "$mode" != none ]; then
  command -v trayer >/dev/null || fail "trayer is not installed (scripts/install-deps.sh test)"
  command -v dunst >/dev/null || fail "dunst is not installed (scripts/install-deps.sh test)"
  trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
    --transparent false --tint 0x808080 >"$work/trayer.log" 2>&1 &
  tray_pid=$!
  # A left click on a notice does its one action, as a person expects.
  printf '[global]\n    mouse_left_click = do_action, close_current\n' >"$work/dunstrc"
  dunst -config "$work/dunstrc" >"$work/dunst.log" 2>&1 &
  dunst_pid=$!
  notices_up() { dunstctl is-paused >/dev/null 2>&1; }
  wait_for 10 notices_up || fail "dunst did not start"
  tray_up() { xdotool search --classname trayer >/dev/null 2>&1; }
  wait_for 10 tray_up || fail "trayer did not start"
fi
# Every call to the notification service, as it receives them.
dbus-monitor "type=method_call,interface=org.freedesktop.Notifications" >"$work/notify-calls.log" 2>&1 &
monitor_pid=$!
sleep 0.5

start_program() {
  "$bundle/zarn-help" >"$work/zarn-help.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 30 xdotool search --all --sync --onlyvisible --pid "$app_pid" --name '^Veloran Remote Help$' | head -n 1) || true
  [ -n "$wid" ] || fail "the program's window did not appear"
  front
}
front() { timeout 10 xdotool windowactivate --sync "$wid" >/dev/null || fail "the window could not be activated"; }
in_front() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ]; }
start_session() {
  front
  xdotool key Return
  wait_for 10 has_server || fail "Return did not start the server"
}
has_server() { [ -n "$(server_pids)" ]; }

# The status item: the program's window in the tray, named after the program.
# (A search by name does not find it once the tray has taken it in.)
item() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" != "Zarn Help" ] || { echo "$w"; return; }
  done
}
item_shown() { [ -n "$(item)" ]; }
item_gone() { [ -z "$(item)" ]; }
docked() {
  local root parent
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  parent=$(xwininfo -tree -id "$(item)" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$parent" ] && [ "$parent" != "$root" ]
}
windows() {
  local w
  for w in $(xdotool search --pid "$app_pid"); do
    echo "$w '$(xdotool getwindowname "$w")' $(xwininfo -id "$w" | grep -E 'Map State|geometry' | tr '\n' ' ')"
  done
}
# Open: a window of the program's other than the window and the item.
menu_open() { xdotool search --onlyvisible --pid "$app_pid" | grep -vxF -e "$wid" -e "$1" >/dev/null; }
# Opens the item's menu and chooses its n-th item that can be chosen.
choose() {
  local it
  it=$(item)
  # The item in the tray.
  [ -z "${2:-}" ] || import -window root -crop 100x36+1180+0 "$work/tray-icon.png"
  xdotool mousemove --window "$it" 10 10 click 3
  wait_for 10 menu_open "$it" || fail "the status item's menu did not open: $(windows)"
  [ -z "${2:-}" ] || { sleep 0.3; import -window root -crop 420x140+860+0 "$work/$2"; }
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

# Another window in front of the program's.
cover() {
  xmessage -geometry 500x300+200+150 "another program" >/dev/null 2>&1 &
  cover_pid=$!
  local cw
  cw=$(timeout 10 xdotool search --sync --onlyvisible --classname xmessage | head -n 1) || true
  [ -n "$cw" ] || fail "the covering window did not appear"
  timeout 10 xdotool windowactivate --sync "$cw" >/dev/null || fail "the covering window could not be activated"
}

notify_calls() { grep -c 'member=Notify$' "$work/notify-calls.log" || true; }
one_notice() { [ "$(notify_calls)" -ge 1 ]; }
# The texts of each notice received, one "summary | body" a line.
notices() {
  awk '/member=Notify$/ { n = 0; on = 1; next }
       on && /^   string / { n++; sub(/^   string "/, ""); sub(/"$/, "");
                              if (n == 3) s = $0; if (n == 4) { print s " | " $0; on = 0 } }' "$work/notify-calls.log"
}
# The number each notice asked to replace, one a line.
replaces() { awk '/member=Notify$/ { getline; getline; print $2 }' "$work/notify-calls.log"; }
connected_text="Your supporter is connected. | They can see and use this computer."
left_text="Your supporter has left. | They can no longer see or use this computer."

case $mode in
  item)
    export DEMO_CONNECT_AFTER=1 DEMO_DISCONNECT_AFTER=10
    start_program
    sleep 1
    item_gone || fail "the status item was there before Start"
    start_session
    wait_for 10 item_shown || fail "the status item did not appear at Start"
    wait_for 10 docked || fail "the status item is not docked in the tray"
    sleep 3 # connected for a while
    choose 1 tray-menu.png
    wait_for 10 no_server || fail "the menu's Stop VNC did not stop the server"
    wait_for 10 item_gone || fail "the status item stayed after Stop VNC"
    alive "$app_pid" || fail "the program ended"

    start_session
    wait_for 10 item_shown || fail "the status item did not appear at the second Start"
    wait_for 10 docked || fail "the status item is not docked in the tray at the second Start"
    xdotool windowminimize --sync "$wid"
    choose 2
    wait_for 10 in_front || fail "Show Zarn Help did not bring the window to the front"
    xwininfo -id "$wid" | grep 'Map State: IsViewable' >/dev/null || fail "the window is not shown"
    # The viewer leaves; unticked, nothing starts again and the item goes.
    wait_for 15 no_server || fail "the session did not end when the viewer left"
    wait_for 10 item_gone || fail "the status item stayed after the session ended"
    ;;
  menu)
    export DEMO_CONNECT_AFTER=1 DEMO_DISCONNECT_AFTER=4
    start_program
    start_session
    wait_for 10 item_shown || fail "the status item did not appear at Start"
    wait_for 10 docked || fail "the status item is not docked in the tray"
    it=$(item)
    xdotool mousemove --window "$it" 10 10 click 3
    wait_for 10 menu_open "$it" || fail "the status item's menu did not open: $(windows)"
    # The viewer leaves while the person reads the menu.
    wait_for 15 no_server || fail "the session did not end when the viewer left"
    sleep 1
    menu_open "$it" || fail "the menu closed when the session ended: $(windows)"
    item_shown || fail "the status item went with its menu open"
    # "Stop VNC", as the person meant it.
    xdotool key Down
    xdotool key Return
    wait_for 10 item_gone || fail "the status item stayed after its menu closed"
    sleep 2
    has_server && fail "a key pressed in the menu reached the window and started a session"
    alive "$app_pid" || fail "the program ended"
    ;;
  second)
    export DEMO_CONNECT_AFTER=600
    start_program
    start_session
    xdotool windowminimize --sync "$wid"
    "$bundle/zarn-help" >"$work/second.log" 2>&1 &
    second_pid=$!
    ended() { ! alive "$second_pid"; }
    wait_for 10 ended || fail "the second start did not end"
    wait "$second_pid" || fail "the second start failed: $(cat "$work/second.log")"
    wait_for 10 in_front || fail "the second start did not bring the first window to the front"
    [ "$(xdotool search --onlyvisible --name '^Veloran Remote Help$' | wc -l)" = 1 ] ||
      fail "not one window: $(xdotool search --onlyvisible --name '^Veloran Remote Help$')"
    [ "$(server_pids | wc -w)" = 1 ] || fail "not one server: $(server_pids)"
    alive "$app_pid" || fail "the first program ended"
    wmctrl -i -c "$wid"
    expect_clean_exit close
    # Its socket gone with it, the next start is the first again.
    start_program
    alive "$app_pid" || fail "a start after the first ended did not stay"
    ;;
  notices)
    # Time enough to cover the window before the supporter comes, on a busy machine too.
    export DEMO_CONNECT_AFTER=4 DEMO_DISCONNECT_AFTER=2
    start_program
    start_session
    cover
    two_notices() { [ "$(notify_calls)" -ge 2 ]; }
    wait_for 10 one_notice || fail "no notice when the supporter connected"
    sleep 0.5
    import -window root -crop 420x120+860+30 "$work/notice.png"
    wait_for 10 two_notices || fail "no notice when the supporter left"
    wait_for 10 no_server || fail "the session did not end when the viewer left"
    [ "$(notices)" = "$connected_text"$'\n'"$left_text" ] || fail "the notices' texts differ: $(notices)"
    grep -q '1234' <(notices) && fail "a notice carries the ID"
    first=$(replaces | sed -n 1p) second=$(replaces | sed -n 2p)
    if [ "$first" != 0 ] || [ "$second" = 0 ]; then
      fail "the second notice did not replace the first ($first, $second)"
    fi
    [ "$(dunstctl count displayed)" = 1 ] || fail "dunst shows $(dunstctl count displayed) notices, not one"
    dunstctl close
    # What dunst showed, now in its history: the notice that left, under
    # the number of the one it replaced.
    shown=$(dunstctl history | python3 -c 'import json, sys
n = json.load(sys.stdin)["data"][0][0]
print(n["id"]["data"], n["summary"]["data"])')
    [ "$shown" = "$second Your supporter has left." ] || fail "dunst did not show the leave notice in place of the other: $shown"

    # The window in front: the supporter comes and goes without a notice.
    stop_pid "$cover_pid"
    cover_pid=
    start_session
    wait_for 15 no_server || fail "the second session did not end when the viewer left"
    sleep 0.5
    [ "$(notify_calls)" = 2 ] || fail "notices came with the window in front: $(notices)"
    ;;
  action)
    export DEMO_CONNECT_AFTER=4 DEMO_DISCONNECT_AFTER=600
    start_program
    start_session
    cover
    wait_for 10 one_notice || fail "no notice when the supporter connected"
    grep -A8 'member=Notify$' "$work/notify-calls.log" | grep -F 'string "Stop VNC"' >/dev/null ||
      fail "the notice offers no Stop VNC"
    dunst_window() { xdotool search --onlyvisible --classname dunst 2>/dev/null | head -n 1; }
    wait_for 10 dunst_window >/dev/null || fail "dunst shows no notice"
    xdotool mousemove --window "$(dunst_window)" 30 10 click 1
    wait_for 10 no_server || fail "the notice's Stop VNC did not stop the session"
    alive "$app_pid" || fail "the program ended"
    none_shown() { [ "$(dunstctl count displayed)" = 0 ]; }
    wait_for 10 none_shown || fail "the notice stayed"
    ;;
  none)
    export DEMO_CONNECT_AFTER=1 DEMO_DISCONNECT_AFTER=1
    start_program
    start_session
    cover
    wait_for 15 no_server || fail "the session did not end when the viewer left"
    item_gone || fail "a status item without a tray"
    wmctrl -i -c "$wid"
    expect_clean_exit close
    if grep -iE 'tray|notif|dbus' "$work/zarn-help.log"; then
      fail "the program complained of the missing tray or notification service"
    fi
    ;;
  exit)
    mkfifo "$work/notice-input"
    "$program" <"$work/notice-input" >"$work/zarn-help.log" 2>&1 &
    app_pid=$!
    exec 3>"$work/notice-input"
    displayed() { [ "$(dunstctl count displayed)" = "$1" ]; }
    wait_for 10 displayed 1 || fail "the first notice was not shown"
    echo >&3
    exec 3>&-
    wait "$app_pid" || fail "the notice program failed"
    app_pid=
    # Whatever the service still had to do, done.
    sleep 1
    displayed 0 || fail "a notice outlived the program: dunst shows $(dunstctl count displayed)"
    grep -q 'member=CloseNotification$' "$work/notify-calls.log" || fail "the notice was not closed"
    ;;
  *) fail "unknown mode '$mode'" ;;
esac

echo "PASS: $mode"
