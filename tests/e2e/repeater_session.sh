#!/usr/bin/env bash
# Remote help through a real chain: the built program starts a real VNC
# server (x11vnc, through tests/e2e/x11vnc-server in the bundle's server
# slot) that offers the program's own X display through an ID repeater of
# the test's own (tests/fixtures/id_repeater.py), and a real viewer
# (ssvncviewer, on an X server of its own) asks the repeater for the same
# ID. What the window says is read over the accessibility bus, as a screen
# reader reads it. The cases:
#   down-at-start       "Restart automatically" ticked, the repeater down at
#                       Start: while a try is pending no server runs, the
#                       window says when it starts again, offers "Stop VNC"
#                       and keeps the ID, and the log says how the server
#                       ended; tries are at least 1 s apart and grow apart,
#                       and the program stays idle between them;
#                       once the repeater is up the server reaches it with no
#                       key pressed, and the viewer sees the desktop;
#   killed-mid-session  ticked, the repeater killed while the viewer watches
#                       and back a few seconds later: the server reaches it
#                       again, a viewer sees the desktop again and the status
#                       is "connected" again, with no key pressed;
#   stop-pending        ticked, "Stop VNC" pressed while a try is pending:
#                       "stopped.", and nothing starts afterwards;
#   untick-pending      ticked, the box unticked while a try is pending: the
#                       same;
#   unticked            the box unticked: a repeater that dies mid-session
#                       ends the session ("stopped."), and so does one that
#                       is down at Start ("cannot reach the help service"),
#                       and nothing starts afterwards;
#   close-pending       ticked, the window closed while a try is pending:
#                       the program exits and nothing is left running.
#   unreachable         in a network of its own whose firewall drops every
#                       packet to port 2011: the server hangs in its connect,
#                       and the window says "connecting to the help service",
#                       then "cannot reach the help service" after 8 s, never
#                       "waiting for client"; the rule lifted, it says
#                       "waiting for client" once the server has reached the
#                       repeater; a new session with the repeater there says
#                       "connecting", then "waiting for client", and never
#                       that it cannot reach it.
#   refused             the repeater's port refuses connections: the server
#                       exits at once; unticked, the window says "connecting"
#                       then "cannot reach the help service", ticked, "cannot
#                       reach the help service, starting again in … s"; never
#                       "waiting for client";
#   crash               the repeater up, a server that dies by SIGSEGV half a
#                       second after Start, before it reached the repeater,
#                       and then one that reached it killed by SIGKILL: each
#                       time "VNC server stopped unexpectedly", the log naming
#                       the signal, never "cannot reach the help service".
# Cases that wait for the repeater print "measured:" lines: the time from the
# repeater listening again to the server registered there, and the pause
# before the try that got through. The repeater stays away for the seconds
# given, counted from the first try (down-at-start, 10 s unless given) or
# from its death (killed-mid-session, 5 s); given, down-at-start only
# measures (bench/repeater_return.sh). The repeater's server port is 2011,
# as the program has it.
#
# usage: repeater_session.sh <zarn-help executable> <source dir> <work dir>
#        <repeater address> <case> [seconds the repeater stays away]
# Exits 77 (skipped) only when there is no Xvfb to run on, or, for the
# unreachable case, where no network namespace can be made.
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail

program=$1
source_dir=$2
work=$3
repeater_address=$4
case_name=$5
away=${6:-}
here=$(cd "$(dirname "$0")" && pwd)

# The unreachable case blocks port 2011 with a firewall rule, in a network of
# its own so that nothing else on the machine meets the rule: every process
# of the test (X servers, buses, the program, the repeater) runs in it.
# A container without the right to make one (Docker's default) skips it.
if [ "$case_name" = unreachable ] && [ -z "${ZARN_OWN_NET:-}" ]; then
  unshare --net true 2>/dev/null || { echo "no network namespace can be made here: skipped"; exit 77; }
  ZARN_OWN_NET=1 exec unshare --net -- bash "$0" "$@"
fi
if [ -n "${ZARN_OWN_NET:-}" ]; then
  ip link set lo up
fi

# The system's Python, which has the accessibility bindings (pyatspi).
python=/usr/bin/python3

xvfb_pid='' wm_pid='' app_pid='' bus_pid='' a11y_pid='' watch_pid='' repeater_pid='' viewer_pid='' viewer_xvfb_pid='' app_display=''
bundle="$work/Zarn Help"
# shellcheck source=SCRIPTDIR/../../scripts/x-session.sh
source "$source_dir/scripts/x-session.sh"

# The servers of this session, x11vnc on this session's display (the wrapper
# in the server slot becomes x11vnc at once; each start is in $work/starts).
servers() { pgrep -f "^x11vnc -display $app_display " || true; }

cleanup() {
  # shellcheck disable=SC2046 # one process id a word
  end_session "$watch_pid" "$viewer_pid" "$app_pid" "$repeater_pid" "$a11y_pid" "$bus_pid" \
    "$viewer_xvfb_pid" $(servers)
}
begin_test

fail() { fail_with_logs "$*" zarn-help.log status.log repeater.log starts viewer.log openbox.log xvfb.log; }

lay_out_bundle "$program" "$here/x11vnc-server"
mkdir -p "$work/home"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
export NO_AT_BRIDGE=0 GTK_A11Y=atspi
cat >"$work/profile" <<'PROFILE'
Software:

    System Software Overview:

      System Version: macOS 14.6.1 (23G93)
PROFILE

# The viewer's own X server, larger than the desktop it shows, so that the
# whole desktop fits in its window; then the program's, with a window manager.
XVFB_SCREEN=1280x1024x24 start_xvfb
viewer_display=$DISPLAY viewer_xvfb_pid=$xvfb_pid
XVFB_SCREEN=1024x768x24 start_x
app_display=$DISPLAY
start_accessibility_bus

id=2468
viewer_port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
: >"$work/repeater.log"
: >"$work/starts"

# The repeater, up: returns once it listens.
repeater_up() {
  local before
  before=$(grep -c ' listening ' "$work/repeater.log" || true)
  "$python" "$source_dir/tests/fixtures/id_repeater.py" "$repeater_address" 2011 "$viewer_port" \
    "$work/repeater.log" 2>>"$work/repeater.err" &
  repeater_pid=$!
  listening() { [ "$(grep -c ' listening ' "$work/repeater.log")" -gt "$before" ]; }
  wait_for 10 listening || { cat "$work/repeater.err" >&2; fail "the repeater did not start (is port 2011 free?)"; }
}
# The repeater, gone at once, as in a crash or a dropped network.
repeater_down() {
  kill -KILL "$repeater_pid"
  wait "$repeater_pid" 2>/dev/null || true
  repeater_pid=
}
registrations() { grep -c " server registered ID:$id\$" "$work/repeater.log" || true; }
starts() { wc -l <"$work/starts"; }

# What the window says, as the accessibility bus reads it: "status|button|id
# editable or read-only", the newest line of status.log.
window_says() { tail -n 1 "$work/status.log" | cut -d ' ' -f 2-; }
status() { window_says | cut -d '|' -f 1; }
button() { window_says | cut -d '|' -f 2; }
status_is() { [ "$(status)" = "$1" ]; }
# The statuses the window showed since the wall-clock time $1, each once in a
# row, comma-separated; and whether one of them matches $2.
statuses_since() { awk -v since="$1" '$1 >= since' "$work/status.log" | cut -d ' ' -f 2- | cut -d '|' -f 1 | uniq | tr '\n' ','; }
said_since() { awk -v since="$1" '$1 >= since' "$work/status.log" | cut -d ' ' -f 2- | cut -d '|' -f 1 | grep -q "$2"; }
# A try pending, at least $1 seconds away (the status may say first why).
pending_for() {
  local left
  left=$(status | sed -n 's/^\(.*, \)\{0,1\}starting again in \([0-9][0-9]*\) s$/\2/p')
  [ -n "$left" ] && [ "$left" -ge "${1:-0}" ]
}
expect_status() {
  wait_for "$1" status_is "$2" || fail "the status did not become '$2' within $1 s; it says '$(window_says)'"
}

start_program() {
  PATH="$source_dir/tests/fixtures/bin:$PATH" FAKE_PROFILE="$work/profile" X11VNC_STARTS="$work/starts" \
    X11VNC_CRASH_ONCE="$work/crash-once" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$bundle/zarn-help" >"$work/zarn-help.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) || true
  [ -n "$wid" ] || fail "the program's window did not appear"
  timeout 10 xdotool windowactivate --sync "$wid" || fail "the window could not be activated"
  "$python" "$here/status_watch.py" "$app_pid" >"$work/status.log" 2>"$work/status.err" &
  watch_pid=$!
  watching() { [ -s "$work/status.log" ]; }
  wait_for 30 watching || { cat "$work/status.err" >&2; fail "the window could not be read over the accessibility bus"; }
  # The ID typed over whatever the field holds.
  xdotool mousemove --window "$wid" 60 27 click 1
  xdotool key ctrl+a
  xdotool type --delay 50 "$id"
}
# Clicks as a person does: "Start VNC" / "Stop VNC" (x 96, y 10, 96x28) and
# the box "Restart automatically" (x 203, y 40).
press_button() { xdotool mousemove --window "$wid" 144 24 click 1; }
click_restart_box() { xdotool mousemove --window "$wid" 211 49 click 1; }

# A viewer asking the repeater for the ID, on its own X server.
start_viewer() {
  stop_pid "$viewer_pid"
  DISPLAY=$viewer_display ssvncviewer -repeater "ID:$id" "127.0.0.1:$viewer_port" >>"$work/viewer.log" 2>&1 &
  viewer_pid=$!
}
# Whether the viewer's screen shows the desktop: at least a quarter of it in
# the desktop's background colour ($1, "#rrggbb"), give or take what lossy
# encodings change. The viewer's screen is black until the viewer draws.
viewer_shows() {
  DISPLAY=$viewer_display import -window root -depth 8 "ppm:$work/viewer.ppm" 2>/dev/null || return 1
  "$python" - "$work/viewer.ppm" "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
header = data.split(b"\n", 3)
width, height = map(int, header[1].split())
pixels = header[3]
want = bytes.fromhex(sys.argv[2].lstrip("#"))
near = sum(1 for i in range(0, len(pixels), 3)
           if all(abs(pixels[i + k] - want[k]) <= 12 for k in range(3)))
sys.exit(0 if near * 4 >= width * height else 1)
PY
}
desktop_colour() { DISPLAY=$app_display xsetroot -solid "$1"; }

# The chain up with the repeater: the server registered, a viewer paired and
# shown the desktop in $1, and the window says "connected".
expect_viewer_sees_desktop() {
  local colour=$1 registered=$2
  has_registered() { [ "$(registrations)" -ge "$registered" ]; }
  wait_for 60 has_registered || fail "no server registered at the repeater"
  desktop_colour "$colour"
  start_viewer
  paired() { [ "$(grep -c " paired ID:$id\$" "$work/repeater.log")" -ge "$registered" ]; }
  wait_for 30 paired || fail "the viewer was not paired with the server"
  wait_for 30 viewer_shows "$colour" || fail "the viewer does not show the desktop"
  expect_status 30 connected
  # What tells that no server runs must see the one that does.
  [ -n "$(servers)" ] || fail "the server that the viewer sees is not found among the processes"
}

# No server of this session runs, now and for $1 seconds, and none starts.
expect_nothing_starts() {
  local seconds=$1 starts_before registered_before _
  starts_before=$(starts) registered_before=$(registrations)
  for _ in $(seq $((seconds * 5))); do
    [ -z "$(servers)" ] || fail "a VNC server runs: $(servers)"
    sleep 0.2
  done
  [ "$(starts)" -eq "$starts_before" ] || fail "a VNC server was started: $(tail -n 1 "$work/starts")"
  [ "$(registrations)" -eq "$registered_before" ] || fail "a server registered at the repeater"
}

# How long the repeater was away (from the wall-clock time $1, the first try
# or its death) and back before the server registered there; and the pause
# before the try that got through.
report_return() {
  local back registered pause
  back=$(grep ' listening ' "$work/repeater.log" | tail -n 1 | cut -d ' ' -f 1)
  registered=$(awk -v back="$back" -v what="server registered ID:$id" \
    '$1 >= back && substr($0, index($0, " ") + 1) == what { print $1; exit }' "$work/repeater.log")
  pause=$(tail -n 2 "$work/starts" | awk 'NR == 1 { t = $1 } NR == 2 { printf "%.1f", $1 - t }')
  awk -v since="$1" -v back="$back" -v registered="$registered" -v pause="$pause" 'BEGIN {
    printf "measured: repeater back -> server registered: %.2f s (away %.1f s; the try that got through came %s s after the one before)\n",
      registered - back, back - since, pause }'
}

# The start times of the servers, tries apart by at least a second; during
# one outage ($1 = the first of its tries, counted from 1) the pauses never
# shrink and none is longer than half a minute, give or take the start of a
# process.
check_tries() {
  local first=$1
  awk -v first="$first" '
    NR >= first { if (NR > first) { gap = $1 - t; printf "%s%.1f", sep, gap; sep = ", "
                    if (gap < 0.95) bad = bad " closer than 1 s (" gap ")"
                    if (gap > 31.5) bad = bad " longer than 30 s (" gap ")"
                    if (NR > first + 1 && gap < last - 0.5) bad = bad " shrinking (" last " then " gap ")"
                    last = gap }
                  t = $1 }
    END { print ""; if (bad != "") { print "tries:" bad > "/dev/stderr"; exit 1 } }' "$work/starts"
}

# Sleeps until $2 seconds after the wall-clock time $1.
sleep_until() {
  sleep "$(awk -v since="$1" -v away="$2" -v now="$(date +%s.%N)" 'BEGIN { t = since + away - now; print (t > 0 ? t : 0) }')"
}

# The program's processor time (user and system, in clock ticks) so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }

# A try pending, at least $1 seconds away: no server runs, the window says
# so, offers to stop, and keeps the ID in use; its log says how the server
# ended (x11vnc exits with status 1 when it cannot reach the repeater) and
# when the next try is.
expect_pending() {
  wait_for 30 pending_for "$1" || fail "no try is pending: the window says '$(window_says)'"
  [ -z "$(servers)" ] || fail "a VNC server runs while the window says '$(status)': $(servers)"
  [ "$(button)" = "Stop VNC" ] || fail "while a try is pending the button reads '$(button)', not 'Stop VNC'"
  [ "$(window_says | cut -d '|' -f 3)" = "id read-only" ] || fail "the ID can be changed while a try is pending"
  local tries
  tries=$(starts)
  "$python" "$here/a11y_check.py" text "text | Server log" "$app_pid" >"$work/server-log.txt" ||
    fail "the server log could not be read"
  [ "$(starts)" -eq "$tries" ] || fail "the next try came before the log could be read (the machine is slow?)"
  if ! grep -E 'status 1([^0-9]|$)' "$work/server-log.txt" >/dev/null ||
    ! grep -i 'starting again in [0-9]* s' "$work/server-log.txt" >/dev/null; then
    fail "the log does not say how the server ended and when it starts again: $(tail -n 3 "$work/server-log.txt" | tr '\n' '/')"
  fi
}

start_program
case $case_name in
  down-at-start)
    click_restart_box
    press_button
    # Given how long the repeater stays away, this only measures.
    if [ -z "$away" ]; then
      expect_pending 3
      # The program idles while it waits: a stretch of a longer pause, with
      # the accessibility reader paused, so that only the program's own
      # work counts.
      wait_for 30 pending_for 6 || fail "the pauses between tries do not grow: the window says '$(window_says)'"
      kill -STOP "$watch_pid"
      before=$(cpu_ticks) starts_before=$(starts)
      sleep 4
      ticks=$(($(cpu_ticks) - before))
      kill -CONT "$watch_pid"
      echo "measured: the program's processor time over 4 s of a pending try: $((ticks * 10)) ms"
      [ "$(starts)" -eq "$starts_before" ] || fail "a server started within a pause"
      [ "$ticks" -le 40 ] || fail "the program is busy while it waits: $((ticks * 10)) ms of processor time in 4 s"
    fi
    wait_for 10 test -s "$work/starts" || fail "Start VNC did not start the VNC server"
    sleep_until "$(head -n 1 "$work/starts" | cut -d ' ' -f 1)" "${away:-10}"
    repeater_up
    expect_viewer_sees_desktop "#3c8c50" 1
    report_return "$(head -n 1 "$work/starts" | cut -d ' ' -f 1)"
    tries=$(check_tries 1) || fail "the tries were not spaced as they should be"
    echo "tries apart (s): $tries"
    ;;
  killed-mid-session)
    click_restart_box
    repeater_up
    press_button
    expect_viewer_sees_desktop "#3c8c50" 1
    tries_before=$(starts)
    killed=$(date +%s.%N)
    repeater_down
    wait_for 30 pending_for 1 || fail "no try is pending after the repeater went away: the window says '$(window_says)'"
    sleep_until "$killed" "${away:-5}"
    repeater_up
    # A new colour, so that only a desktop sent anew matches.
    expect_viewer_sees_desktop "#a03c78" 2
    report_return "$killed"
    tries=$(check_tries $((tries_before + 1))) || fail "the tries were not spaced as they should be"
    echo "tries apart (s): $tries"
    ;;
  stop-pending | untick-pending)
    click_restart_box
    press_button
    # Inside a pause long enough that the press cannot meet a try.
    expect_pending 3
    if [ "$case_name" = stop-pending ]; then press_button; else click_restart_box; fi
    expect_status 10 stopped.
    [ "$(button)" = "Start VNC" ] || fail "after it stopped the button reads '$(button)', not 'Start VNC'"
    # Nothing starts, even with the repeater there to be found.
    repeater_up
    expect_nothing_starts 10
    status_is stopped. || fail "the status became '$(status)' after it stopped"
    ;;
  unticked)
    repeater_up
    press_button
    expect_viewer_sees_desktop "#3c8c50" 1
    repeater_down
    expect_status 30 stopped.
    [ "$(button)" = "Start VNC" ] || fail "after the session ended the button reads '$(button)', not 'Start VNC'"
    repeater_up
    expect_nothing_starts 8
    # Started with the repeater down: the server ends, and so does the
    # session, which says why.
    repeater_down
    press_button
    expect_status 30 "cannot reach the help service"
    [ "$(button)" = "Start VNC" ] || fail "after the session ended the button reads '$(button)', not 'Start VNC'"
    repeater_up
    expect_nothing_starts 8
    [ "$(starts)" -eq 2 ] || fail "$(starts) servers started for two presses of Start VNC"
    ;;
  unreachable)
    # Port 2011 drops every packet, as behind a firewall or a dead route:
    # the server hangs in its connect, and the window says nobody can reach
    # this desktop.
    nft add table inet zarn_test
    nft add chain inet zarn_test out '{ type filter hook output priority 0; }'
    nft add rule inet zarn_test out tcp dport 2011 drop
    repeater_up
    pressed=$(date +%s.%N)
    press_button
    expect_status 5 "connecting to the help service"
    expect_status 12 "cannot reach the help service"
    awk -v pressed="$pressed" -v now="$(date +%s.%N)" 'BEGIN { printf "measured: Start -> cannot reach the help service: %.1f s\n", now - pressed }'
    [ "$(button)" = "Stop VNC" ] || fail "the server still tries, yet the button reads '$(button)'"
    sleep 3
    # Never "waiting for client" while the port is blocked.
    ! said_since "$pressed" 'waiting for client' ||
      fail "the window said 'waiting for client' while the repeater could not be reached: $(statuses_since "$pressed")"
    # The rule lifted: the server's next attempt gets through.
    nft delete table inet zarn_test
    lifted=$(date +%s.%N)
    expect_status 40 "waiting for client"
    has_registered() { [ "$(registrations)" -ge 1 ]; }
    wait_for 10 has_registered || fail "the server did not register at the repeater once the port was open"
    awk -v lifted="$lifted" -v now="$(date +%s.%N)" 'BEGIN { printf "measured: port open -> waiting for client: %.1f s (the server'"'"'s own connect retries)\n", now - lifted }'
    # From the server's link up (its registration at the repeater) to the
    # window saying so, as the accessibility bus reads it.
    registered=$(grep -m 1 " server registered ID:$id\$" "$work/repeater.log" | cut -d ' ' -f 1)
    shown=$(awk -v since="$registered" '$1 >= since && index($0, " waiting for client|") { print $1; exit }' "$work/status.log")
    awk -v registered="$registered" -v shown="$shown" 'BEGIN { printf "measured: server registered -> waiting for client: %.2f s\n", shown - registered }'
    # With the repeater there, a new session says "waiting for client" at
    # once and never that it cannot reach it.
    press_button
    expect_status 10 stopped.
    started=$(date +%s.%N)
    press_button
    expect_status 10 "waiting for client"
    sleep 10
    ! said_since "$started" 'cannot reach' || fail "the window said it cannot reach a repeater that is there"
    [ "$(statuses_since "$started")" = "connecting to the help service,waiting for client," ] ||
      [ "$(statuses_since "$started")" = "waiting for client," ] ||
      fail "a new session with the repeater there said: $(statuses_since "$started")"
    ;;
  refused)
    # Nothing listens on port 2011: the server's connect is refused and it
    # exits at once, without ever reaching the repeater.
    pressed=$(date +%s.%N)
    press_button
    expect_status 30 "cannot reach the help service"
    [ "$(button)" = "Start VNC" ] || fail "after the server ended the button reads '$(button)', not 'Start VNC'"
    "$python" "$here/a11y_check.py" text "text | Server log" "$app_pid" >"$work/server-log.txt" ||
      fail "the server log could not be read"
    if ! grep -q '^Session ended: the VNC server exited with status 1\.$' "$work/server-log.txt" ||
      ! grep -q '^Cannot reach the help service at ' "$work/server-log.txt"; then
      fail "the log does not say how the server ended and why: $(tail -n 4 "$work/server-log.txt" | tr '\n' '/')"
    fi
    # Ticked: each pause says why it counts down.
    click_restart_box
    press_button
    pause_says_why() { status | grep -Eq '^cannot reach the help service, starting again in [0-9]+ s$'; }
    wait_for 30 pause_says_why || fail "the pause does not say why: the window says '$(window_says)'"
    wait_for 30 pending_for 3 || fail "no second pause: the window says '$(window_says)'"
    pause_says_why || fail "the second pause does not say why: the window says '$(window_says)'"
    ! said_since "$pressed" 'waiting for client' ||
      fail "the window said 'waiting for client' while the repeater refused: $(statuses_since "$pressed")"
    ! said_since "$pressed" '^starting again' || fail "a pause did not say why: $(statuses_since "$pressed")"
    echo "window, in order: $(statuses_since "$pressed")"
    press_button
    expect_status 10 stopped.
    ;;
  crash)
    repeater_up
    : >"$work/crash-once"
    pressed=$(date +%s.%N)
    press_button
    expect_status 30 "VNC server stopped unexpectedly"
    [ "$(button)" = "Start VNC" ] || fail "after the server crashed the button reads '$(button)', not 'Start VNC'"
    [ "$(registrations)" -eq 0 ] || fail "the server that crashed had registered at the repeater"
    "$python" "$here/a11y_check.py" text "text | Server log" "$app_pid" >"$work/server-log.txt" ||
      fail "the server log could not be read"
    grep -q '^Session ended: the VNC server stopped unexpectedly, ended by signal 11 (SIGSEGV)\.$' \
      "$work/server-log.txt" || fail "the log does not name the signal: $(tail -n 3 "$work/server-log.txt" | tr '\n' '/')"
    ! grep -q 'Cannot reach' "$work/server-log.txt" || fail "the log blames the network for a crash"
    ! said_since "$pressed" 'cannot reach' || fail "the window blamed the network: $(statuses_since "$pressed")"
    # A server that reached the repeater, then killed.
    press_button
    expect_status 30 "waiting for client"
    has_registered() { [ "$(registrations)" -ge 1 ]; }
    wait_for 10 has_registered || fail "the server did not register at the repeater"
    kill -KILL "$(servers)"
    expect_status 30 "VNC server stopped unexpectedly"
    "$python" "$here/a11y_check.py" text "text | Server log" "$app_pid" >"$work/server-log.txt" ||
      fail "the server log could not be read"
    grep -q '^Session ended: the VNC server stopped unexpectedly, ended by signal 9 (SIGKILL)\.$' \
      "$work/server-log.txt" || fail "the log does not name the signal: $(tail -n 3 "$work/server-log.txt" | tr '\n' '/')"
    ! said_since "$pressed" 'cannot reach' || fail "the window blamed the network: $(statuses_since "$pressed")"
    ;;
  close-pending)
    click_restart_box
    press_button
    expect_pending 3
    wmctrl -i -c "$wid"
    expect_clean_exit "window closed while a try was pending"
    repeater_up
    expect_nothing_starts 8
    ;;
  *) fail "unknown case '$case_name'" ;;
esac

echo "window, in order: $(cut -d ' ' -f 2- "$work/status.log" | cut -d '|' -f 1 | uniq | tr '\n' ',')"
echo "PASS: $case_name"
