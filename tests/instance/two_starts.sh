#!/usr/bin/env bash
# One Zarn Help per person, under any timing, with the built program on Qt's
# offscreen platform and a runtime folder of the test's own:
#   - two starts at the same moment, several times over: exactly one runs,
#     the other ends at once (status 0) having asked it to come forward;
#   - a later start ends and leaves the one that runs;
#   - once that one has ended, a start runs again, even over the socket
#     file a killed copy left behind.
#
# usage: two_starts.sh <zarn-help executable> <dir holding system_profiler> <work dir>
set -euo pipefail
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
[ $# -eq 3 ] || { sed -n '10s/^# //p' "$0" >&2; exit 2; }

program=$1
profiler_dir=$2
work=$3

rm -rf "$work"
mkdir -p "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
cat >"$work/profile" <<'PROFILE'
Software:

    System Software Overview:

      System Version: macOS 14.6.1 (23G93)
PROFILE
export PATH="$profiler_dir:$PATH" FAKE_PROFILE="$work/profile" XDG_RUNTIME_DIR="$work/runtime" \
  HOME="$work/home" QT_QPA_PLATFORM=offscreen
# No session bus: nothing of the person's own desktop is reached.
unset DBUS_SESSION_BUS_ADDRESS

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  exit 1
}

# Running, and not merely a zombie waiting to be reaped.
alive() {
  local state
  kill -0 "$1" 2>/dev/null || return 1
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

running_of() {
  local pid out=()
  for pid in "$@"; do alive "$pid" && out+=("$pid"); done
  echo "${out[@]}"
}

for round in 1 2 3 4 5; do
  "$program" >"$work/a$round.log" 2>&1 &
  a=$!
  "$program" >"$work/b$round.log" 2>&1 &
  b=$!
  pids=("$a" "$b")
  # The one that does not run ends as soon as it has asked the other; give
  # both time enough on a busy machine.
  for _ in $(seq 1 150); do
    [ "$(running_of "$a" "$b" | wc -w)" -le 1 ] && break
    sleep 0.1
  done
  sleep 2
  running=$(running_of "$a" "$b")
  [ "$(echo "$running" | wc -w)" = 1 ] || fail "round $round: not exactly one copy runs: '$running' of $a $b"
  ended=$a
  [ "$running" = "$a" ] && ended=$b
  wait "$ended" || fail "round $round: the copy that did not run exited $?"

  # A later start reaches the one that runs, at once, and ends.
  started=$SECONDS
  "$program" >"$work/c$round.log" 2>&1 &
  c=$!
  pids+=("$c")
  for _ in $(seq 1 150); do alive "$c" || break; sleep 0.1; done
  alive "$c" && fail "round $round: a later start runs beside the first"
  # One that finds nobody listening gives up only after 10 s.
  [ $((SECONDS - started)) -lt 8 ] || fail "round $round: the later start did not reach the running copy"
  wait "$c" || fail "round $round: the later start exited $?"
  alive "$running" || fail "round $round: the copy that ran ended"

  # Ended cleanly, or killed (which leaves its socket file): the next round's
  # start must run all the same.
  if [ $((round % 2)) = 1 ]; then kill -TERM "$running"; else kill -KILL "$running"; fi
  wait "$running" 2>/dev/null || true
done
echo "PASS: of two starts at once exactly one ran, five times; later starts ended"
