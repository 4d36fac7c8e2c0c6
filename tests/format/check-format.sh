#!/usr/bin/env bash
# Checks that the program's sources (src/) are laid out as .clang-format
# says, with the clang-format that package-lock.json pins, so that every
# machine judges the same way. scripts/install-deps.sh puts it beside this
# script; to lay a file out, run node_modules/.bin/clang-format -i on it.
#
# usage: check-format.sh SOURCE_DIR
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail
source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)

command -v node >/dev/null 2>&1 || { echo "node not found (scripts/install-deps.sh installs it)" >&2; exit 1; }
cmp -s "$here/package-lock.json" "$here/node_modules/.installed.lock" ||
  { echo "the clang-format that package-lock.json pins is not installed: run scripts/install-deps.sh" >&2; exit 1; }

cd "$source_dir"
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' -o -name '*.mm' | sort)
[ ${#sources[@]} -gt 0 ] || { echo "no sources under $source_dir/src" >&2; exit 1; }
exec "$here/node_modules/.bin/clang-format" --style=file --dry-run --Werror "${sources[@]}"
