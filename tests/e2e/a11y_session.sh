#!/usr/bin/env bash
# The built program as assistive technology and a keyboard-only user meet it,
# on a real X server (Xvfb with openbox), a private D-Bus session bus and the
# desktop's accessibility bus (AT-SPI), with real key presses (xdotool):
#   tree    the accessible tree read with pyatspi: roles, names, the label of
#           the ID field, and where Tab takes the focus with the log folded
#           away and shown; a click into the ID field it opens with selects
#           that ID whole, which the accessibility bus tells;
#   orca    the screen reader Orca, speech on but no speech server (it writes
#           what it says to its debug log): it must follow the focus into the
#           window, read the ID whole whenever the focus comes to it, stay on
#           the ID field while a demo session fills the log, speak every
#           status change, and say why the ID field refuses a key;
#   look    screenshots: the focus ring on each control against its unfocused
#           look, and, at scale 2, the banner drawn from its 2x picture;
#   language-de, language-ar, language-C, language-en_US
#           the program started with LANG set so: in German its controls have
#           German names, which Orca speaks as the focus moves, while the
#           log stays English; in Arabic the window is mirrored; with C or
#           en_US it is in English as ever.
#
# usage: a11y_session.sh <zarn-help executable> <source dir> <work dir> <tree|orca|look|language-LANG>
# Exits 77 (skipped) only when there is no Xvfb to run on.
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail

program=$1
source_dir=$2
work=$3
mode=$4
here=$(cd "$(dirname "$0")" && pwd)

# The system's Python, which has the accessibility bindings (pyatspi).
python=/usr/bin/python3

xvfb_pid='' wm_pid='' app_pid='' bus_pid='' a11y_pid='' orca_pid=''
bundle="$work/Zarn Help"
# shellcheck source=SCRIPTDIR/../../scripts/x-session.sh
source "$source_dir/scripts/x-session.sh"

# Orca runs under `script`, and refuses to start while any process named orca
# of this user exists, a zombie too. So Orca itself ends first, while
# `script` is still there to reap it; ended through `script` alone, it was
# left an orphan that the next Orca saw.
stop_orca() {
  local pid
  [ -n "$orca_pid" ] || return 0
  for pid in $(pgrep -P "$orca_pid" -x orca); do stop_pid "$pid"; done
}
cleanup() {
  stop_orca
  end_session "$orca_pid" "$app_pid" "$a11y_pid" "$bus_pid"
}
begin_test

fail() { fail_with_logs "$*" zarn-help.log orca.log bus.log a11y-bus.log openbox.log xvfb.log; }

# The bundle as `bundle` lays it out, with the demo server, which reports a
# viewer connecting after DEMO_CONNECT_AFTER seconds and leaving
# DEMO_DISCONNECT_AFTER seconds later.
lay_out_bundle "$program" "$source_dir/demo/OSXvnc-server"
mkdir -p "$work/home"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
export PATH="$source_dir/demo:$PATH" DEMO_CONNECT_AFTER=1 DEMO_DISCONNECT_AFTER=2
export NO_AT_BRIDGE=0 GTK_A11Y=atspi

start_x

start_accessibility_bus

start_program() {
  "$bundle/zarn-help" >"$work/zarn-help.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) || true
  [ -n "$wid" ] || fail "the program's window did not appear"
  timeout 10 xdotool windowactivate --sync "$wid" || fail "the window could not be activated"
}

# Orca with speech on but no speech server, and readers of its log.
start_orca() {
  local others
  others=$(pgrep -u "$(id -u)" -x orca | tr '\n' ' ') || true
  [ -z "$others" ] || fail "another Orca of this user is there (process $others), and Orca runs only once per user"
  SPEECHD_CMD="$work/no-speech-server" \
    script -qfc "exec orca --enable speech --disable braille --user-prefs '$work/orca-prefs' --debug-file /dev/tty" \
    "$work/orca.log" </dev/null >/dev/null 2>&1 &
  orca_pid=$!
  # Orca's log read by what it means, in the words of Orca 43 and of Orca 48.
  # What Orca took as the focus, one "role | name" a line: "ORCA: Changing
  # locusOfFocus from ... to [role | name]. Notify: ..." before, "FOCUS
  # MANAGER: Changing locus of focus from ... to [role: 'name']. Notify: ..."
  # now; and a push button's role, named "push button" before AT-SPI 2.56
  # and "button" since, by one name.
  loci() {
    tr -d '\r' <"$work/orca.log" | sed -n \
      -e 's/.*ORCA: Changing locusOfFocus from .* to \[\(.*\)\]\. Notify: .*/\1/p' \
      -e "s/.*FOCUS MANAGER: Changing locus of focus from .* to \\[\\([^]:]*\\): '\\(.*\\)'\\]\\. Notify:.*/\\1 | \\2/p" \
      -e 's/.*FOCUS MANAGER: Changing locus of focus from .* to \[\([^]:]*\)\]\. Notify:.*/\1 | /p' |
      sed 's/^button | /push button | /'
  }
  # What it said: "SPEECH OUTPUT: 'text'{voice}" before, "... 'text' {voice}" now.
  spoken() { tr -d '\r' <"$work/orca.log" | sed -n "s/.*SPEECH OUTPUT: '\\(.*\\)' \\{0,1\\}{.*/\\1/p"; }
  orca_on() { [ "$(loci | tail -n 1)" = "$1" ]; }
  # Never grep -q at the end of a pipe: it may stop reading early, and the
  # writer's SIGPIPE then fails the pipe (pipefail) although it matched.
  said() { spoken | grep -xF "$1" >/dev/null; }
  # Ready once it enters its main loop: "ORCA: Starting registry" (43),
  # "ORCA: Starting Atspi main event loop" (48).
  orca_ready() { grep -E 'ORCA: Starting (registry|Atspi main event loop)' "$work/orca.log" >/dev/null 2>&1; }
  wait_for 30 orca_ready || fail "Orca did not start"
}

case $mode in
  tree)
    # Qt joins the accessibility bus only when asked to; a screen reader
    # asks by itself (see the orca mode).
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb start_program
    WINDOW_ID=$wid "$python" "$here/a11y_check.py" tree "$app_pid" || fail "the accessible tree is not as expected"
    ;;
  orca)
    # Speech on, as a person has it, but no speech server to speak with:
    # none runs on this bus, and the one the speech library would start by
    # itself is named by a path that does not exist (SPEECHD_CMD). Without
    # a sound device a real one could block Orca's main loop; Orca still
    # writes every utterance to its debug log. (Orca 48 presents Qt 6.8's
    # announcements only with speech on.) That log goes to a terminal of its
    # own (script), where Orca writes it line by line rather than in blocks,
    # so it can be read as it grows.
    start_orca
    # No QT_LINUX_ACCESSIBILITY_ALWAYS_ON: the running screen reader is what
    # makes Qt join the accessibility bus, as on a user's desktop.
    QT_QPA_PLATFORM=xcb start_program

    wait_for 20 orca_on "text | ID" || fail "Orca did not follow the focus into the ID field: $(loci | tr '\n' ',')"
    # The ID the window opens with, read whole, and selected: typing replaces it.
    id=$("$python" "$here/a11y_check.py" text "text | ID" "$app_pid") || fail "the ID field's text could not be read"
    wait_for 10 said "$id selected." || fail "Orca did not read the ID '$id' whole and selected: $(spoken | tr '\n' ',')"
    # A key the ID field refuses: the sign below it is spoken, and the focus
    # stays in the field.
    before=$(loci | wc -l)
    xdotool key x
    said_refused() { spoken | grep -E '^(notification )?The ID is one to four digits\.+$' >/dev/null; }
    wait_for 10 said_refused || fail "Orca did not say why the ID field refused the key: $(spoken | tail -n 3 | tr '\n' ',')"
    [ "$(loci | wc -l)" -eq "$before" ] || fail "the refused key moved Orca's focus: $(loci | tail -n 2 | tr '\n' ',')"
    # Show the log from the keyboard, so that it fills in view, and back, a
    # key at a time as a person listening would: a busy Orca 48 passes over a
    # focus that has moved on before it got to it.
    key_to() {
      xdotool key "$1"
      wait_for 10 orca_on "$2" || fail "Orca did not follow $1 to $2: $(loci | tail -n 3 | tr '\n' ',')"
    }
    key_to Tab "push button | Start VNC"
    key_to Tab "check box | Show Log"
    xdotool key space
    key_to shift+Tab "push button | Start VNC"
    key_to shift+Tab "text | ID"
    path=$(loci | sed -n '/^text | ID$/,$p')
    [ "$path" = $'text | ID\npush button | Start VNC\ncheck box | Show Log\npush button | Start VNC\ntext | ID' ] ||
      fail "Orca's focus did not go with the keyboard: $(echo "$path" | tr '\n' ',')"

    # Type an ID and start; the demo viewer connects and leaves again.
    before=$(loci | wc -l)
    xdotool key ctrl+a
    xdotool type --delay 100 42
    xdotool key Return
    # A status change is spoken as the status line's text: Orca 43 (Qt 6.4
    # showing the status line anew) puts its role before it and a full stop
    # after it; Orca 48 (Qt 6.8's announcement) says the text as it stands
    # ("connecting to the help service", "connected", "stopped."): the demo
    # server never reaches the repeater, and says that its viewer came.
    statuses() {
      spoken | sed -n 's/^\(notification \)\{0,1\}\(connecting to the help service\|waiting for client\|connected\|stopped\)\.\{0,1\}$/\2/p'
    }
    said_stopped() { statuses | grep -x 'stopped' >/dev/null; }
    wait_for 30 said_stopped || fail "Orca did not say that the session stopped: $(spoken | tail -n 5 | tr '\n' ',')"
    statuses=$(statuses)
    [ "$statuses" = $'connecting to the help service\nconnected\nstopped' ] ||
      fail "Orca did not say each status once: $(echo "$statuses" | tr '\n' ',')"
    [ "$(loci | wc -l)" -eq "$before" ] || fail "Orca's focus left the ID field: $(loci | tail -n +$((before + 1)) | tr '\n' ',')"
    focus=$("$python" "$here/a11y_check.py" wait "focused text | ID" "$app_pid" 2>&1) ||
      fail "the keyboard focus left the ID field: $focus"
    "$python" "$here/a11y_check.py" text "text | Server log" "$app_pid" | grep 'Client Connected' >/dev/null ||
      fail "the session's lines did not reach the log"

    # A full ID, the focus away and back (Tab selects it): Orca reads it whole.
    xdotool key ctrl+a
    xdotool type --delay 100 1234
    moved=$(loci | wc -l) mark=$(spoken | wc -l)
    xdotool key --delay 150 shift+Tab Tab
    back_in_id() { [ "$(loci | wc -l)" -ge $((moved + 2)) ] && orca_on "text | ID"; }
    wait_for 10 back_in_id || fail "Orca did not follow the focus away and back: $(loci | tail -n +$((moved + 1)) | tr '\n' ',')"
    since() { spoken | tail -n +$((mark + 1)); }
    said_since() { since | grep -xF "$1" >/dev/null; }
    wait_for 10 said_since "1234 selected." || fail "Orca did not read the whole ID: $(since | tr '\n' ',')"
    echo "Orca's focus: $(loci | tr '\n' ',')"
    echo "Orca said: $(spoken | grep -v ' $' | tr '\n' ',')"
    ;;
  look)
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb start_program
    sleep 1
    WINDOW_ID=$wid "$python" "$here/a11y_check.py" look "$work" "$app_pid" || fail "the focus is not clearly visible"
    stop_pid "$app_pid"

    # A screen with twice the pixel density: the 2x artwork, not the 1x scaled up.
    convert "$source_dir/resources/banner@2x.png" -depth 8 "ppm:$work/banner@2x.ppm"
    QT_SCALE_FACTOR=2 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb start_program
    # Twice the size at the designed place would reach past the screen's edge.
    xdotool windowmove --sync "$wid" 0 0
    sleep 1
    WINDOW_ID=$wid "$python" "$here/a11y_check.py" banner2x "$work/banner@2x.ppm" "$app_pid" || fail "the banner is not sharp at scale 2"
    xprop -id "$wid" _NET_WM_ICON | grep 'Icon (64 x 64)' >/dev/null ||
      fail "the window icon offers no 64 x 64 picture: $(xprop -id "$wid" _NET_WM_ICON | grep Icon)"
    ;;
  language-*)
    # The program in a language the person's system asks for, through LANG
    # alone, as a desktop session sets it.
    unset LC_ALL LC_MESSAGES LANGUAGE
    case ${mode#language-} in
      de) lang=de_DE.UTF-8 ;;
      ar) lang=ar_EG.UTF-8 ;;
      C) lang=C ;;
      en_US) lang=en_US.UTF-8 ;;
      *) fail "unknown language in '$mode'" ;;
    esac
    names() { "$python" "$here/a11y_check.py" names "$app_pid"; }
    has_name() { names | grep -xF "$1" >/dev/null; }
    left() { "$python" "$here/a11y_check.py" left "$1" "$app_pid"; }
    case $lang in
      de*)
        # Orca as a person who uses it has it, the program in German.
        start_orca
        LANG=$lang QT_QPA_PLATFORM=xcb start_program
        for name in "push button | VNC starten" "check box | Protokoll anzeigen" \
          "check box | Automatisch neu starten" "text | Systemprofil" "text | Serverprotokoll" "label | ID" \
          "frame | Veloran Remote Help"; do
          wait_for 10 has_name "$name" || fail "no control '$name': $(names | tr '\n' ',')"
        done
        wait_for 20 orca_on "text | ID" || fail "Orca did not follow the focus into the ID field: $(loci | tr '\n' ',')"
        for step in "push button | VNC starten" "check box | Protokoll anzeigen" "check box | Automatisch neu starten"; do
          xdotool key Tab
          wait_for 10 orca_on "$step" || fail "Orca did not follow Tab to '$step': $(loci | tail -n 3 | tr '\n' ',')"
          spoken_name() { spoken | grep -F "${step#* | }" >/dev/null; }
          wait_for 10 spoken_name || fail "Orca did not say '${step#* | }': $(spoken | tail -n 3 | tr '\n' ',')"
        done
        # A session with the demo server: the status in German, the log in
        # English for support.
        xdotool key shift+Tab space Return
        in_log() { "$python" "$here/a11y_check.py" text "text | Serverprotokoll" "$app_pid" | grep -xF "$1" >/dev/null; }
        wait_for 20 in_log "Process started." || fail "the log does not say 'Process started.'"
        said_stopped() { spoken | grep -F "beendet" >/dev/null; }
        wait_for 30 said_stopped || fail "Orca did not say the German status: $(spoken | tail -n 5 | tr '\n' ',')"
        echo "Orca said: $(spoken | grep -v ' $' | tr '\n' ',')"
        ;;
      ar*)
        LANG=$lang QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb start_program
        button="push button | بدء VNC"
        wait_for 10 has_name "$button" || fail "no control '$button': $(names | tr '\n' ',')"
        # Read from the right: the label, then the ID, then the button.
        label=$(left "label | ID") field=$(left "text | ID") start=$(left "$button")
        { [ "$label" -gt "$field" ] && [ "$field" -gt "$start" ]; } ||
          fail "the window is not mirrored: label at $label, ID at $field, button at $start"
        ;;
      *)
        LANG=$lang QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb start_program
        for name in "push button | Start VNC" "check box | Show Log" "check box | Restart automatically" \
          "text | System profile" "text | Server log" "label | ID" "frame | Veloran Remote Help"; do
          wait_for 10 has_name "$name" || fail "no control '$name': $(names | tr '\n' ',')"
        done
        label=$(left "label | ID") field=$(left "text | ID") start=$(left "push button | Start VNC")
        { [ "$label" -lt "$field" ] && [ "$field" -lt "$start" ]; } ||
          fail "the window is not laid out left to right: label at $label, ID at $field, button at $start"
        ;;
    esac
    ;;
  *) fail "unknown mode '$mode'" ;;
esac

echo "PASS: $mode"
