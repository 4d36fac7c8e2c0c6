#!/usr/bin/env bash
# A contact sheet of the window in English and in every language the program
# speaks, as each appears on a virtual screen: the built bundle started once
# per language with LANG set, each window's picture labelled with its
# language, all on one sheet (docs/languages.png by default).
#
#   BUILD_DIR  build directory with the bundle built, absolute or relative to
#              the source folder (default: build)
set -euo pipefail

usage() {
  echo "usage: ${0##*/} [OUTPUT.png]"
  echo "Pictures the built window in English and each translated language on a"
  echo "virtual screen and puts them on one sheet (default: docs/languages.png)."
  echo "Environment: BUILD_DIR (build)."
}
case ${1:-} in
  -h | --help) usage; exit 0 ;;
  -*) usage >&2; exit 2 ;;
esac
[ $# -le 1 ] || { usage >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/languages.png}
case $out in /*) ;; *) out=$PWD/$out ;; esac
BUILD_DIR=${BUILD_DIR:-build}
case $BUILD_DIR in /*) ;; *) BUILD_DIR=$root/$BUILD_DIR ;; esac
program="$BUILD_DIR/Zarn Help/zarn-help"
[ -x "$program" ] || { echo "no built program at $program: build the bundle target first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-sheet.XXXXXX")
bundle="$work/Zarn Help"
xvfb_pid='' wm_pid='' app_pid=''
# shellcheck source=scripts/x-session.sh
source "$root/scripts/x-session.sh"
fail() { fail_with_logs "$*" zarn-help.log xvfb.log openbox.log; }
cleanup() {
  end_session "$app_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

lay_out_bundle "$program" "$root/demo/OSXvnc-server"
export PATH="$root/demo:$PATH" XDG_RUNTIME_DIR="$work/runtime"
unset LC_ALL LC_MESSAGES LANGUAGE
start_x

pictures=()
for language in en_US de fr es it pt_BR nl pl ru tr ja zh_CN ar; do
  LANG=$language.UTF-8 QT_QPA_PLATFORM=xcb "$bundle/zarn-help" >"$work/zarn-help.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) || true
  [ -n "$wid" ] || fail "the window did not appear in $language"
  sleep 1
  import -window "$wid" "$work/$language.png"
  pictures+=(-label "${language%_US}" "$work/$language.png")
  stop_pid "$app_pid"
  app_pid=
done
mkdir -p "$(dirname "$out")"
montage "${pictures[@]}" -tile 3x -geometry +6+6 -pointsize 16 "$out"
echo "Contact sheet: $out"
