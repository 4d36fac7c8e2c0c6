#!/usr/bin/env bash
# Every script a person runs (run.sh, test.sh, scripts/*) runs as a command
# of its own, answers --help and -h with its usage and status 0, and refuses
# an option it does not know with its usage and a failing status; neither
# installs, builds nor fetches anything: stand-ins for the tools that would,
# first on PATH, note each call. A script whose --help the documentation
# sends readers to names there what they need to run it.
#
#   options.sh SOURCE_DIR WORK_DIR
set -euo pipefail

source_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin"
for tool in apt-get apt dpkg dpkg-query cmake ninja ctest npm node debootstrap git \
            xcrun codesign hdiutil Xvfb; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\nexit 1\n' "$tool" "$work/calls" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

scripts=("$source_dir/run.sh" "$source_dir/test.sh" "$source_dir"/scripts/*)
for script in "${scripts[@]}"; do
  name=${script#"$source_dir/"}
  # option | status wanted (0, or "fail") | the stream that shows the usage
  for case in "--help|0|out" "-h|0|out" "--no-such-option|fail|any"; do
    IFS='|' read -r option want stream <<<"$case"
    rc=0
    (cd "$work" && "$script" "$option" >"$work/out" 2>"$work/err" </dev/null) || rc=$?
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
  done
done

# script | what its --help must name
for case in "scripts/package-macos.sh|IDENTITY NOTARY_PROFILE APP DMG NOTARY_KEYCHAIN" \
            "run.sh|BUILD_DIR OUT_DIR DEMO_ID" \
            "scripts/clean-room.sh|--run --keep RELEASE"; do
  IFS='|' read -r name words <<<"$case"
  shown=$(cd "$work" && "$source_dir/$name" --help 2>&1) || true
  for word in $words; do
    [[ $shown == *"$word"* ]] || fail "$name --help does not name $word; said: $shown"
  done
done

[ "$failures" -eq 0 ] || exit 1
echo "${#scripts[@]} scripts answer --help and -h, and refuse an unknown option"
