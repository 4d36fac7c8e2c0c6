#!/usr/bin/env bash
# How soon a supporter can reach the desktop again once the repeater is back,
# with "Restart automatically" ticked: the real chain of the end-to-end test
# (tests/e2e/repeater_session.sh: x11vnc, the test's ID repeater, ssvncviewer,
# the built program on Xvfb) with the repeater away for a range of times,
# down at Start (counted from the first try) and killed mid-session (counted
# from its death). For each run: how long it was away as asked and as it
# came out, the time from the repeater listening again to the server
# registered there, and the pause before the try that got through.
#
# usage: bench/repeater_return.sh <build dir> [runs per case, 3 unless given]
set -euo pipefail

usage() {
  echo "usage: ${0##*/} BUILD_DIR [RUNS]"
  echo "Measures how soon a supporter reaches the desktop again once the repeater is"
  echo "back, through the end-to-end test's real chain, RUNS times per case (3)."
  echo "Needs a build whose repeater is this machine, and port 2011 free."
}
case ${1:-} in
  -h | --help) usage; exit 0 ;;
  -* | "") usage >&2; exit 2 ;;
esac
[ $# -le 2 ] || { usage >&2; exit 2; }

build=$(cd "$1" && pwd)
runs=${2:-3}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
address=$(sed -n 's/^REPEATER_ADDRESS:STRING=//p' "$build/CMakeCache.txt")

printf '%-20s %6s %8s %12s %14s\n' case "away s" "was away" "back->reg s" "pause before s"
for case_away in down-at-start:1 down-at-start:4 down-at-start:10 down-at-start:20 down-at-start:40 \
  down-at-start:70 killed-mid-session:1 killed-mid-session:5 killed-mid-session:20; do
  case_name=${case_away%%:*} away=${case_away##*:}
  for run in $(seq "$runs"); do
    out=$(bash "$source_dir/tests/e2e/repeater_session.sh" "$build/zarn-help" "$source_dir" \
      "$build/bench-repeater/$case_name-$away-$run" "$address" "$case_name" "$away" 2>&1) || {
      echo "$case_name, away $away s, run $run failed:" >&2
      echo "$out" | tail -n 20 >&2
      exit 1
    }
    echo "$out" |
      sed -n 's/^measured: repeater back -> server registered: \([0-9.]*\) s (away \([0-9.]*\) s; the try that got through came \([0-9.]*\) s after.*/\1 \2 \3/p' |
      while read -r took was_away pause; do
        printf '%-20s %6s %8s %12s %14s\n' "$case_name" "$away" "$was_away" "$took" "$pause"
      done
  done
done
