# Shared by the stand-ins for the Mac's tools that the packaging checks put
# first on PATH. Each records its call, one line, in $MAC_TOOLS_STATE/calls.
# A stand-in executable is a file that starts with a Mach-O magic number
# followed by one line per architecture it holds:
#   slice ARCH build SDK MINOS       (LC_BUILD_VERSION)
#   slice ARCH versionmin SDK MINOS  (LC_VERSION_MIN_MACOSX)
#   slice ARCH none                  (no version command at all)
# and, for every architecture alike, what it links:
#   id NAME       its own install name (LC_ID_DYLIB)
#   load NAME     a library it loads (LC_LOAD_DYLIB)
#   weak NAME     a library it loads weakly (LC_LOAD_WEAK_DYLIB)
#   rpath PATH    a run path (LC_RPATH), in order
# shellcheck shell=bash
set -euo pipefail
# --help: the stand-in's own comment, and nothing recorded.
if [ "${1:-}" = --help ]; then
  echo "usage: ${0##*/} ARGUMENT... (with MAC_TOOLS_STATE naming a directory)"
  sed -n '2,/^[^#]/{/^# shellcheck/d;s/^# \{0,1\}//p;}' "$0"
  exit 0
fi
: "${MAC_TOOLS_STATE:?MAC_TOOLS_STATE must name a directory}"
{
  printf '%s' "${0##*/}"
  printf ' %q' "$@"
  echo
} >>"$MAC_TOOLS_STATE/calls"

# slices FILE: the "slice" lines of a stand-in executable.
slices() {
  grep -a '^slice ' "$1" || true
}

# linked FILE: its "id", "load", "weak" and "rpath" lines.
linked() {
  grep -a -e '^id ' -e '^load ' -e '^weak ' -e '^rpath ' "$1" || true
}
