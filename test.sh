#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail

usage() {
  echo "usage: ${0##*/}"
  echo "Installs what the build and the tests need (as root, when some is missing),"
  echo "builds everything in build/ and runs every test there."
}
case ${1:-} in
  "") ;;
  -h | --help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build --parallel 2
cd build
ctest --output-on-failure --parallel 2 --timeout 300
