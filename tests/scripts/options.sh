#!/usr/bin/env bash
# Every script of the project (every file that starts with "#!") answers
# --help with its usage on standard output and status 0, and changes nothing
# then: it installs, builds, draws and fetches nothing (stand-ins for the
# tools that would, first on PATH, note each call), writes nothing where it
# runs, and leaves every file of the source tree as it was. The scripts a
# person runs (run.sh, test.sh, .ci/run, scripts/*, resources/*, bench/)
# also answer -h so, and refuse an option they do not know with their usage
# and a failing status. A script whose --help the documentation sends readers
# to names there what they need to run it.
#
# usage: options.sh SOURCE_DIR WORK_DIR
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail

source_dir=$(cd "$1" && pwd) work=$2
rm -rf "$work" && mkdir -p "$work/bin" "$work/cwd"

# The files of the source tree, one a line: as git knows them, or, outside a
# checkout, every file but those of git, npm and build trees.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source_dir" ls-files
else
  (cd "$source_dir" && find . \( -name .git -o -name node_modules -o -name 'build*' -o -name out \) -prune \
    -o -type f -print | sed 's|^\./||')
fi | sort >"$work/files"

scripts=()
while IFS= read -r name; do
  [ -f "$source_dir/$name" ] && [ "$(head -c 2 "$source_dir/$name")" = '#!' ] && scripts+=("$name")
done <"$work/files"
[ ${#scripts[@]} -gt 0 ] || { echo "no scripts found in $source_dir" >&2; exit 1; }

# What every file of the source tree holds now.
fingerprint() {
  (cd "$source_dir" && tr '\n' '\0' <"$work/files" | xargs -0 cksum 2>/dev/null) || true
}

for tool in apt-get apt dpkg dpkg-query cmake ninja ctest npm node debootstrap git \
            xcrun codesign hdiutil Xvfb convert magick png2icns import xdotool openbox \
            dbus-run-session dbus-daemon unshare trayer dunst x11vnc ssvncviewer orca; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\nexit 1\n' "$tool" "$work/calls" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Run as its first line says, whether or not it is executable; one that
# takes --help for something to do and goes on doing it is ended.
run() {
  local script=$1 option=$2 interpreter
  read -r interpreter <"$source_dir/$script"
  read -r -a interpreter <<<"${interpreter#\#!}"
  (cd "$work/cwd" && timeout -k 5 20 "${interpreter[@]}" "$source_dir/$script" "$option" \
    >"$work/out" 2>"$work/err" </dev/null)
}

before=$(fingerprint)
for name in "${scripts[@]}"; do
  cases=("--help|0|out")
  case $name in
    run.sh | test.sh | .ci/* | scripts/* | resources/* | bench/*)
      cases+=("-h|0|out" "--no-such-option|fail|any") ;;
  esac
  # option | status wanted (0, or "fail") | the stream that shows the usage
  for case in "${cases[@]}"; do
    IFS='|' read -r option want stream <<<"$case"
    rc=0
    run "$name" "$option" || rc=$?
    shown=$(cat "$work/out")
    [ "$stream" = out ] || shown+=$(cat "$work/err")
    if [ "$want" = 0 ] && [ "$rc" -ne 0 ]; then
      fail "$name $option exited $rc: $(cat "$work/err")"
    elif [ "$want" = fail ] && [ "$rc" -eq 0 ]; then
      fail "$name $option exited 0"
    fi
    [[ ${shown,,} == *usage* ]] || fail "$name $option shows no usage; said: $(cat "$work/out" "$work/err")"
    if [ -s "$work/calls" ]; then
      fail "$name $option ran: $(tr '\n' ';' <"$work/calls")"
      rm -f "$work/calls"
    fi
    written=$(find "$work/cwd" -mindepth 1 -printf '%P ')
    if [ -n "$written" ]; then
      fail "$name $option wrote where it ran: $written"
      rm -rf "$work/cwd" && mkdir "$work/cwd"
    fi
    after=$(fingerprint)
    if [ "$after" != "$before" ]; then
      fail "$name $option changed the source tree: $(diff <(echo "$before") <(echo "$after") | sed -n 's/^> //p' |
        awk '{ print $3 }' | tr '\n' ' ')"
      before=$after
    fi
  done
done

# script | what its --help must name
for case in "scripts/package-macos.sh|IDENTITY NOTARY_PROFILE APP DMG NOTARY_KEYCHAIN" \
            "run.sh|BUILD_DIR OUT_DIR DEMO_ID" \
            "scripts/clean-room.sh|--run --keep RELEASE"; do
  IFS='|' read -r name words <<<"$case"
  shown=$(cd "$work/cwd" && "$source_dir/$name" --help 2>&1) || true
  for word in $words; do
    [[ $shown == *"$word"* ]] || fail "$name --help does not name $word; said: $shown"
  done
done

[ "$failures" -eq 0 ] || exit 1
echo "${#scripts[@]} scripts answer --help without side effects; those a person runs answer -h and refuse an" \
  "unknown option"
