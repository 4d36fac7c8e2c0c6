#!/usr/bin/env bash
# Checks of what is handed to people: the installed layout, the bundle's
# icon and Info.plist, and the packaging script's refusals. One check a run:
#
#   checks.sh install BUILD_DIR PROGRAM LEGACY_SERVER CURRENT_SERVER WORK_DIR
#       `cmake --install BUILD_DIR` into WORK_DIR/prefix puts the program
#       (PROGRAM, relative to the prefix) with the two server builds beside it,
#       executable and the very files configured; on macOS the bundle is also
#       self-contained (Qt's frameworks and the cocoa plug-in inside).
#   checks.sh icon ICNS ICON_PNG ICON_2X_PNG WORK_DIR
#       the .icns holds exactly the 1x and 2x icon pictures.
#   checks.sh plist PLIST RESOURCES_DIR EXPECTED_MINIMUM
#       Info.plist parses, every value is filled in, it asks for the local
#       network with a purpose string, and names an icon that ships.
#   checks.sh package-args SCRIPT WORK_DIR
#       the packaging script refuses missing or wrong arguments with a clear
#       message and a failing status, before it touches anything.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

check_install() {
  local build=$1 program=$2 legacy=$3 current=$4 work=$5
  local prefix="$work/prefix"
  rm -rf "$prefix" && mkdir -p "$work"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }

  local dir
  dir=$(dirname "$prefix/$program")
  [ -f "$prefix/$program" ] || fail "no program at $prefix/$program"
  [ -x "$prefix/$program" ] || fail "$prefix/$program is not executable"
  local name source
  for name in vnc vnc_lion+; do
    source=$current
    [ "$name" = vnc ] && source=$legacy
    local server="$dir/$name/OSXvnc-server"
    [ -f "$server" ] || fail "no server build at $server"
    [ -x "$server" ] || fail "$server is not executable"
    cmp -s "$source" "$server" || fail "$server is not the configured build $source"
  done

  if [ "$(uname -s)" = Darwin ]; then
    local contents="$dir/.."
    [ -f "$contents/Resources/icon.icns" ] || fail "no icon.icns in $contents/Resources"
    [ -d "$contents/Frameworks/QtCore.framework" ] || fail "Qt's frameworks were not deployed into $contents/Frameworks"
    [ -f "$contents/PlugIns/platforms/libqcocoa.dylib" ] || fail "the cocoa platform plug-in was not deployed"
    # The program must load Qt from inside the bundle, not from the build machine.
    if otool -L "$prefix/$program" | grep '^[[:space:]]' |
        grep -v -e '@rpath/' -e '@executable_path/' -e '@loader_path/' -e '/usr/lib/' -e '/System/Library/' |
        grep -q .; then
      otool -L "$prefix/$program" >&2
      fail "the installed program links libraries from outside the bundle and the system"
    fi
  fi
  echo "installed: $program, vnc/OSXvnc-server, vnc_lion+/OSXvnc-server"
}

check_icon() {
  local icns=$1 one=$2 two=$3 work=$4
  # The container: 'icns', the total length, then type/length/data elements.
  python3 - "$icns" "$two" <<'EOF' || fail "$icns is not the icon it should be"
import struct, sys
data = open(sys.argv[1], "rb").read()
two = open(sys.argv[2], "rb").read()
magic, total = struct.unpack(">4sI", data[:8])
assert magic == b"icns", f"starts with {magic!r}"
assert total == len(data), f"says {total} bytes, has {len(data)}"
elements, at = {}, 8
while at < len(data):
    kind, size = struct.unpack(">4sI", data[at:at + 8])
    assert size >= 8 and at + size <= len(data), f"element {kind!r} runs past the end"
    elements[kind.decode()] = data[at + 8:at + size]
    at += size
assert sorted(elements) == ["ic12", "il32", "l8mk"], f"elements {sorted(elements)}"
assert elements["ic12"] == two, "the 2x element is not the 2x picture"
EOF
  # The 1x element, decoded, against the 1x picture pixel by pixel.
  rm -rf "$work/icns" && mkdir -p "$work/icns"
  icns2png -x -o "$work/icns" "$icns" >/dev/null 2>&1 || fail "icns2png cannot read $icns"
  local decoded
  decoded=$(find "$work/icns" -name '*32x32*.png' | head -n 1)
  [ -n "$decoded" ] || fail "no 32 x 32 picture in $icns"
  local differ
  differ=$(compare -metric AE -alpha off "$decoded" "$one" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "the 1x picture in $icns differs from $one in $differ pixels"
  echo "icon: $icns holds $one and $two"
}

check_plist() {
  local plist=$1 resources=$2 minimum=$3
  python3 - "$plist" "$resources" "$minimum" <<'EOF' || fail "$plist is not right"
import os, plistlib, sys
path, resources, minimum = sys.argv[1:]
with open(path, "rb") as f:
    info = plistlib.load(f)
for key, value in info.items():
    if isinstance(value, str):
        assert value.strip() and "${" not in value and "@" not in value, f"{key} is {value!r}"
assert info["LSMinimumSystemVersion"] == minimum, f"LSMinimumSystemVersion {info['LSMinimumSystemVersion']}, want {minimum}"
purpose = info.get("NSLocalNetworkUsageDescription", "")
assert len(purpose.split()) >= 5 and purpose.endswith("."), f"local network purpose {purpose!r}"
icon = info["CFBundleIconFile"]
assert os.path.isfile(os.path.join(resources, icon)), f"icon {icon} is not in {resources}"
assert icon.endswith(".icns"), f"icon {icon} is not an .icns"
EOF
  echo "plist: $plist"
}

check_package_args() {
  local script=$1 work=$2
  local app="$work/Zarn Help.app"
  rm -rf "$work/app-before" "$app" && mkdir -p "$work"
  mkdir -p "$app/Contents/MacOS/vnc" "$app/Contents/MacOS/vnc_lion+"
  touch "$app/Contents/Info.plist" "$app/Contents/MacOS/vnc/OSXvnc-server" "$app/Contents/MacOS/vnc_lion+/OSXvnc-server"
  cp -a "$app" "$work/app-before"

  local id="Developer ID Application: Veloran (ABCDE12345)"
  # arguments (one per line, "-" for none) | the words the refusal must say
  local cases=(
    "-|no signing identity given"
    "$id|no notary profile given"
    "|no signing identity given"
    "Apple Development: Veloran (ABCDE12345)
notary|is not a Developer ID Application identity"
    "$id
|no notary profile given"
    "$id
notary
$work/nowhere.app|no app bundle at"
  )
  # Where the Mac's tools are missing, a complete and valid call still stops
  # before signing, naming the first missing tool.
  if ! command -v codesign >/dev/null 2>&1; then
    cases+=("0123456789abcdef0123456789ABCDEF01234567
notary
$app|codesign not found")
  fi

  local case args want out rc
  for case in "${cases[@]}"; do
    want=${case##*|}
    args=()
    if [ "${case%|*}" != "-" ]; then
      mapfile -t args <<<"${case%|*}"
    fi
    rc=0
    out=$(cd "$work" && "$script" "${args[@]}" 2>&1) || rc=$?
    [ "$rc" -ne 0 ] || fail "package-macos.sh ${args[*]@Q} exited 0"
    [[ $out == *"$want"* ]] || fail "package-macos.sh ${args[*]@Q}: want '$want', said: $out"
    # It stops at the first thing wrong: one complaint, not one per check.
    [ "$(grep -c '^package-macos.sh: ' <<<"$out")" -eq 1 ] ||
      fail "package-macos.sh ${args[*]@Q} went on after refusing: $out"
    echo "refused (${rc}): ${args[*]@Q}: ${out%%$'\n'*}"
  done
  diff -r "$work/app-before" "$app" >/dev/null || fail "package-macos.sh changed the bundle while refusing"
  [ -z "$(find "$work" -maxdepth 1 -name '*.dmg')" ] || fail "package-macos.sh left a disk image while refusing"
}

what=${1:-}
shift || true
case $what in
  install) check_install "$@" ;;
  icon) check_icon "$@" ;;
  plist) check_plist "$@" ;;
  package-args) check_package_args "$@" ;;
  *) echo "usage: $0 install|icon|plist|package-args ..." >&2; exit 2 ;;
esac
