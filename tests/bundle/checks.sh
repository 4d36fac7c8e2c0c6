#!/usr/bin/env bash
# Checks of what is handed to people: the installed layout, the bundle's
# icon and Info.plist, and the packaging script's refusals.
#
# usage, one check a run:
#   checks.sh install BUILD_DIR PROGRAM LEGACY_SERVER CURRENT_SERVER WORK_DIR MODULE
#       `cmake --install BUILD_DIR` into WORK_DIR/prefix puts the program
#       (PROGRAM, relative to the prefix) with the two server builds beside it,
#       executable and the very files configured (LEGACY_SERVER empty: that
#       build left out, and no vnc/ folder), the server guard
#       zh-server-guard beside it, executable, and the network watch's module
#       at MODULE (relative to the prefix), which the program does not link
#       but the module does, with Qt Network; on macOS the bundle is also
#       self-contained (Qt's frameworks and the cocoa plug-in inside, and
#       every library any of its code loads found inside it or the system).
#   checks.sh mac-links SCRIPT MAC_TOOLS_DIR WORK_DIR RUN_PATHS
#       with stand-ins for otool and PlistBuddy first on PATH, SCRIPT
#       (scripts/check-mac-links.sh) passes a bundle laid out as macdeployqt
#       lays out Qt 6's, whose program has the run paths RUN_PATHS (a CMake
#       list: what the Mac build gives the installed program), and names the
#       file and the library in each bundle that would not start.
#   checks.sh mac-deploy SCRIPT BUNDLE_NAME WORK_DIR MODULE
#       the deploy script a Mac build installs with, run as `cmake --install`
#       runs it into WORK_DIR/prefix, hands the bundle "BUNDLE_NAME.app" to
#       macdeployqt (a stand-in that records its call) as one argument, and
#       the module MODULE (a path inside the bundle) as one more executable
#       whose Qt it deploys.
#   checks.sh icon ICNS ICON_PNG ICON_2X_PNG WORK_DIR
#       the .icns holds the icon at 16 to 512 points at 1x and 2x, the
#       32-point ones exactly the window icon's 1x and 2x pictures, and
#       icnsutils reads it back.
#   checks.sh plist PLIST RESOURCES_DIR EXPECTED_MINIMUM development|release VERSION
#       Info.plist parses, every value is filled in, it carries VERSION (the
#       project's, which the log names too), it asks for the local
#       network with a purpose string, names an icon that ships, declares
#       English and every language translations/ holds, each with the
#       purpose in that language (RESOURCES_DIR/LANG.lproj/InfoPlist.strings),
#       and is
#       marked as a development build exactly when it is one.
#   checks.sh package-args SCRIPT WORK_DIR
#       the packaging script refuses missing or wrong arguments with a clear
#       message and a failing status, before it touches anything.
#   checks.sh package-refusals SCRIPT MAC_TOOLS_DIR WORK_DIR
#       with stand-ins for the Mac's tools first on PATH, the packaging
#       script refuses a development build, a bundle without its server
#       guard, and any executable that would not
#       run on every Mac the app is for or that the notary service refuses,
#       naming it, before it signs anything; a sound bundle goes all the way
#       through, the disk image made even when hdiutil is busy at first.
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

check_install() {
  local build=$1 program=$2 legacy=$3 current=$4 work=$5 module=$6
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
    if [ -z "$source" ]; then
      [ ! -e "$dir/$name" ] || fail "$dir/$name was installed, but that server build was left out"
      continue
    fi
    [ -f "$server" ] || fail "no server build at $server"
    [ -x "$server" ] || fail "$server is not executable"
    cmp -s "$source" "$server" || fail "$server is not the configured build $source"
  done
  # The guard that ends the server should the program be killed.
  [ -f "$dir/zh-server-guard" ] || fail "no server guard at $dir/zh-server-guard"
  [ -x "$dir/zh-server-guard" ] || fail "$dir/zh-server-guard is not executable"
  # The network watch, loaded at the first Start: the module brings Qt
  # Network, the program does not.
  [ -f "$prefix/$module" ] || fail "no network watch at $prefix/$module"
  if [ "$(uname -s)" != Darwin ]; then
    local needs
    needs=$(ldd "$prefix/$module") || fail "ldd cannot read $prefix/$module"
    grep -q 'libQt6Network' <<<"$needs" || fail "$prefix/$module does not load Qt Network"
    needs=$(ldd "$prefix/$program") || fail "ldd cannot read $prefix/$program"
    ! grep -q 'libQt6Network' <<<"$needs" || fail "$prefix/$program loads Qt Network at launch"
  fi

  if [ "$(uname -s)" = Darwin ]; then
    local contents="$dir/.."
    [ -f "$contents/Resources/icon.icns" ] || fail "no icon.icns in $contents/Resources"
    [ -d "$contents/Frameworks/QtCore.framework" ] || fail "Qt's frameworks were not deployed into $contents/Frameworks"
    [ -f "$contents/PlugIns/platforms/libqcocoa.dylib" ] || fail "the cocoa platform plug-in was not deployed"
    # The network's return (src/NetworkWatch.h): the folder, since the
    # plug-in's file name changes between Qt releases.
    compgen -G "$contents/PlugIns/networkinformation/*.dylib" >/dev/null ||
      fail "no network-information plug-in in $contents/PlugIns/networkinformation/"
    # Everything in it loads Qt from inside the bundle, not from the build
    # machine, and finds it there.
    bash "$(dirname "$0")/../../scripts/check-mac-links.sh" "$contents/.." ||
      fail "the installed bundle would not start on a Mac without the build machine's Qt"
  fi
  echo "installed: $program with ${legacy:+vnc/OSXvnc-server, }vnc_lion+/OSXvnc-server, zh-server-guard and $module"
}

check_mac_deploy() {
  local script=$1 name=$2 work=$3 module=$4
  local prefix="$work/prefix"
  rm -rf "$work" && mkdir -p "$prefix/$name.app/Contents/MacOS" "$work/state"
  export MAC_TOOLS_STATE="$work/state"
  : >"$MAC_TOOLS_STATE/calls"
  cmake "-DCMAKE_INSTALL_PREFIX=$prefix" -P "$script" >"$work/deploy.log" 2>&1 ||
    { cat "$work/deploy.log" >&2; fail "the deploy script failed"; }
  local call
  call=$(grep '^macdeployqt ' "$MAC_TOOLS_STATE/calls") || { cat "$work/deploy.log" >&2; fail "macdeployqt was not run"; }
  eval "set -- ${call#macdeployqt }"
  [ "$1" = "$name.app" ] || fail "macdeployqt was given '$1' for the bundle, not '$name.app': $call"
  local arg given=
  for arg in "$@"; do
    [ "$arg" != "-executable=$name.app/$module" ] || given=1
  done
  [ -n "$given" ] || fail "macdeployqt was not given the module $module: $call"
  echo "deployed: $call"
}

check_icon() {
  local icns=$1 one=$2 two=$3 work=$4
  # The container: 'icns', the total length, then type/length/data elements,
  # each a PNG: the icon at 16, 32, 128, 256 and 512 points, at 1x and 2x,
  # the 32-point ones the window icon's own pictures.
  python3 - "$icns" "$one" "$two" <<'EOF' || fail "$icns is not the icon it should be"
import struct, sys
data = open(sys.argv[1], "rb").read()
one, two = (open(p, "rb").read() for p in sys.argv[2:4])
magic, total = struct.unpack(">4sI", data[:8])
assert magic == b"icns", f"starts with {magic!r}"
assert total == len(data), f"says {total} bytes, has {len(data)}"
elements, at = {}, 8
while at < len(data):
    kind, size = struct.unpack(">4sI", data[at:at + 8])
    assert size >= 8 and at + size <= len(data), f"element {kind!r} runs past the end"
    elements[kind.decode()] = data[at + 8:at + size]
    at += size
pixels = {"icp4": 16, "ic11": 32, "icp5": 32, "ic12": 64, "ic07": 128,
          "ic13": 256, "ic08": 256, "ic14": 512, "ic09": 512, "ic10": 1024}
assert sorted(elements) == sorted(pixels), f"elements {sorted(elements)}, want {sorted(pixels)}"
for kind, png in elements.items():
    assert png[:8] == b"\x89PNG\r\n\x1a\n", f"{kind} is no PNG"
    width, height = struct.unpack(">II", png[16:24])
    assert (width, height) == (pixels[kind], pixels[kind]), f"{kind} is {width} x {height}"
assert elements["icp5"] == one, "the 32-point 1x element is not the 1x picture"
assert elements["ic12"] == two, "the 32-point 2x element is not the 2x picture"
EOF
  # Read back with icnsutils: every element listed, and those it decodes
  # (256 points and up) the size they claim.
  local listed kind
  listed=$(icns2png -l "$icns" 2>&1) || fail "icns2png cannot read $icns"
  for kind in icp4 ic11 icp5 ic12 ic07 ic13 ic08 ic14 ic09 ic10; do
    grep -q "'$kind'" <<<"$listed" || fail "icns2png finds no '$kind' in $icns: $listed"
  done
  rm -rf "$work/icns" && mkdir -p "$work/icns"
  icns2png -x -o "$work/icns" "$icns" >/dev/null 2>&1 || fail "icns2png cannot read $icns"
  local px decoded
  for px in 256 512 1024; do
    decoded=$(find "$work/icns" -name "*_${px}x${px}x32.png" | head -n 1)
    [ -n "$decoded" ] || fail "icns2png decodes no $px x $px picture from $icns"
    [ "$(identify -format '%w %h' "$decoded")" = "$px $px" ] || fail "$decoded is not $px x $px"
  done
  echo "icon: $icns holds 16 to 512 points at 1x and 2x, with $one and $two"
}

check_plist() {
  local plist=$1 resources=$2 minimum=$3 kind=$4 version=$5
  python3 - "$plist" "$resources" "$minimum" "$kind" "$version" "$(dirname "$0")/../../translations" <<'EOF' || fail "$plist is not right"
import glob, os, plistlib, sys
path, resources, minimum, kind, version, translations = sys.argv[1:]
with open(path, "rb") as f:
    info = plistlib.load(f)
for key, value in info.items():
    if isinstance(value, str):
        assert value.strip() and "${" not in value and "@" not in value, f"{key} is {value!r}"
for key in ("CFBundleShortVersionString", "CFBundleVersion"):
    assert info.get(key) == version, f"{key} is {info.get(key)!r}, want {version}"
assert info["LSMinimumSystemVersion"] == minimum, f"LSMinimumSystemVersion {info['LSMinimumSystemVersion']}, want {minimum}"
purpose = info.get("NSLocalNetworkUsageDescription", "")
assert len(purpose.split()) >= 5 and purpose.endswith("."), f"local network purpose {purpose!r}"
# English and every language translations/ holds, by Apple's names.
apple = {"pt_BR": "pt-BR", "zh_CN": "zh-Hans"}
spoken = sorted(apple.get(n, n) for n in (os.path.basename(f)[len("zarn-help_"):-3]
                                          for f in glob.glob(os.path.join(translations, "zarn-help_*.ts"))))
assert spoken, f"no translations found in {translations}"
languages = info.get("CFBundleLocalizations", [])
assert languages[:1] == ["en"] and sorted(languages) == sorted(["en"] + spoken), \
    f"CFBundleLocalizations {languages}, want en and {spoken}"
# The prompt's reason in each of those languages (RESOURCES_DIR/LANG.lproj/
# InfoPlist.strings): nothing but comments and "key" = "value"; entries, the
# English one Info.plist's own, every other one translated.
import re
entry = re.compile(r'\s*"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;')
for language in languages:
    strings = os.path.join(resources, language + ".lproj", "InfoPlist.strings")
    assert os.path.isfile(strings), f"no {strings}"
    text = re.sub(r"/\*.*?\*/", "", open(strings, encoding="utf-8").read(), flags=re.S)
    pairs, at = {}, 0
    while text[at:].strip():
        m = entry.match(text, at)
        assert m, f"{strings} does not parse at {text[at:at + 40]!r}"
        pairs[m.group(1)] = m.group(2)
        at = m.end()
    assert set(pairs) == {"NSLocalNetworkUsageDescription"}, f"{strings} holds {sorted(pairs)}"
    said = pairs["NSLocalNetworkUsageDescription"]
    assert "Zarn Help" in said and len(said) >= 30 and said[-1] in ".\u3002", f"{strings}: {said!r}"
    if language == "en":
        assert said == purpose, f"{strings} differs from Info.plist: {said!r}"
    else:
        assert said != purpose, f"{strings} is not translated"
icon = info["CFBundleIconFile"]
assert os.path.isfile(os.path.join(resources, icon)), f"icon {icon} is not in {resources}"
assert icon.endswith(".icns"), f"icon {icon} is not an .icns"
# The packaging script refuses a development build by this entry.
development = info.get("ZarnDevelopmentBuild", "")
if kind == "development":
    assert "-D" in development, f"a development build, but ZarnDevelopmentBuild is {development!r}"
else:
    assert "ZarnDevelopmentBuild" not in info, f"a build to hand out marked as development: {development!r}"
EOF
  echo "plist: $plist ($kind build)"
}

check_package_args() {
  local script=$1 work=$2
  local app="$work/Zarn Help.app"
  rm -rf "$work/app-before" "$app" && mkdir -p "$work"
  mkdir -p "$app/Contents/MacOS/vnc" "$app/Contents/MacOS/vnc_lion+" "$app/Contents/PlugIns"
  touch "$app/Contents/Info.plist" "$app/Contents/MacOS/vnc/OSXvnc-server" "$app/Contents/MacOS/vnc_lion+/OSXvnc-server" \
    "$app/Contents/MacOS/zh-server-guard" "$app/Contents/PlugIns/zarn-network-watch.dylib"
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

# code FILE SLICE...: a stand-in executable for the stand-in lipo and otool
# (tests/bundle/mac-tools/_common.sh), each SLICE "ARCH KIND [SDK MINOS]".
code() {
  local file=$1 slice
  shift
  mkdir -p "$(dirname "$file")"
  printf '\xcf\xfa\xed\xfe\n' >"$file"
  for slice in "$@"; do
    echo "slice $slice" >>"$file"
  done
  chmod 755 "$file"
}

# linking FILE LINE...: what the stand-in FILE links ("load NAME", "weak
# NAME", "id NAME", "rpath PATH"), in place of what it linked before.
linking() {
  local file=$1 slices
  shift
  slices=$(grep -a '^slice ' "$file")
  printf '\xcf\xfa\xed\xfe\n%s\n' "$slices" >"$file"
  [ $# -eq 0 ] || printf '%s\n' "$@" >>"$file"
}

# framework APP NAME LINE...: the Qt framework NAME as macdeployqt copies it
# in, with its install name, Qt's own run path (its lib folder from
# Versions/A) and what else it links.
framework() {
  local app=$1 name=$2
  shift 2
  local root="$app/Contents/Frameworks/$name.framework"
  code "$root/Versions/A/$name" "arm64 build 15.0 12.0"
  linking "$root/Versions/A/$name" "id @rpath/$name.framework/Versions/A/$name" "$@" \
    "load /usr/lib/libc++.1.dylib" "rpath @loader_path/../../../"
  ln -sfn A "$root/Versions/Current"
  ln -sfn "Versions/Current/$name" "$root/$name"
}

# program APP RUN_PATH...: the program of a Qt Widgets app, linking Qt's
# frameworks by @rpath/ names, with these run paths.
program() {
  local app=$1 rpath
  shift
  local lines=("load @rpath/QtWidgets.framework/Versions/A/QtWidgets"
    "load @rpath/QtGui.framework/Versions/A/QtGui" "load @rpath/QtCore.framework/Versions/A/QtCore"
    "load /System/Library/Frameworks/AppKit.framework/Versions/C/AppKit"
    "load /usr/lib/libc++.1.dylib" "load /usr/lib/libSystem.B.dylib")
  for rpath in "$@"; do
    lines+=("rpath $rpath")
  done
  linking "$app/Contents/MacOS/Zarn Help" "${lines[@]}"
}

# make_qt_app APP RUN_PATH...: a bundle as Qt 6.8's macdeployqt leaves it
# (arm64 only), the program with these run paths. The plug-ins keep the run
# path they had in the Qt install (plugins/platforms to lib), which points
# nowhere in the bundle; the offscreen one is copied in as the start check
# in the macOS workflow does.
make_qt_app() {
  local app=$1 plugin
  shift
  make_sound_app "$app"
  code "$app/Contents/MacOS/Zarn Help" "arm64 build 15.2 12.0"
  program "$app" "$@"
  framework "$app" QtCore
  framework "$app" QtGui "load @rpath/QtCore.framework/Versions/A/QtCore"
  framework "$app" QtWidgets "load @rpath/QtGui.framework/Versions/A/QtGui" \
    "load @rpath/QtCore.framework/Versions/A/QtCore"
  for plugin in libqcocoa libqoffscreen; do
    code "$app/Contents/PlugIns/platforms/$plugin.dylib" "arm64 build 15.0 12.0"
    linking "$app/Contents/PlugIns/platforms/$plugin.dylib" "id $plugin.dylib" \
      "load @rpath/QtGui.framework/Versions/A/QtGui" "load @rpath/QtCore.framework/Versions/A/QtCore" \
      "load /System/Library/Frameworks/AppKit.framework/Versions/C/AppKit" "rpath @loader_path/../../lib"
  done
  # The network watch's module, with Qt Network, which the program does not
  # link; it has no run path of its own once installed.
  framework "$app" QtNetwork "load @rpath/QtCore.framework/Versions/A/QtCore"
  code "$app/Contents/PlugIns/zarn-network-watch.dylib" "arm64 build 15.2 12.0"
  linking "$app/Contents/PlugIns/zarn-network-watch.dylib" "load @rpath/QtNetwork.framework/Versions/A/QtNetwork" \
    "load @rpath/QtCore.framework/Versions/A/QtCore"
  code "$app/Contents/MacOS/vnc_lion+/OSXvnc-server" "arm64 build 14.0 11.0"
  linking "$app/Contents/MacOS/vnc_lion+/OSXvnc-server" "load /usr/lib/libSystem.B.dylib" \
    "load /System/Library/Frameworks/ApplicationServices.framework/Versions/A/ApplicationServices"
}

check_mac_links() {
  local script=$1 tools=$2 work=$3 run_paths=() configured
  IFS=';' read -ra run_paths <<<"$4"
  configured="${run_paths[*]:-no run path}"
  local app="$work/Zarn Help.app"
  # The cases below name these through eval.
  # shellcheck disable=SC2034
  local frameworks="$app/Contents/Frameworks" cocoa="$app/Contents/PlugIns/platforms/libqcocoa.dylib"
  export MAC_TOOLS_STATE="$work/state"
  # name | what is changed in the bundle as the Mac build makes it (shell) | exit status | what it must say
  local cases=(
    "run paths of the Mac build ($configured)||0|Links: every library that the 11 pieces of code"
    "no run path in the program|program \"\$app\"|1|'Contents/MacOS/Zarn Help' loads @rpath/QtWidgets.framework/Versions/A/QtWidgets, but neither it nor the program has a run path (LC_RPATH)"
    "the build machine's Qt first|program \"\$app\" \"\$work/Qt/lib\" \"\${run_paths[@]}\"|1|'Contents/MacOS/Zarn Help' loads @rpath/QtCore.framework/Versions/A/QtCore from $work/Qt/lib/QtCore.framework/Versions/A/QtCore, outside the bundle"
    "a run path listed twice|program \"\$app\" \"\${run_paths[@]}\" \"\${run_paths[@]}\"|1|'Contents/MacOS/Zarn Help' lists the run path ${run_paths[0]:-?} twice"
    "a framework left out|rm -r \"\$frameworks/QtGui.framework\"|1|'Contents/Frameworks/QtWidgets.framework/Versions/A/QtWidgets' loads @rpath/QtGui.framework/Versions/A/QtGui, which is under none of the run paths it searches"
    "a library from Homebrew|echo 'load /opt/homebrew/opt/zstd/lib/libzstd.1.dylib' >>\"\$cocoa\"|1|'Contents/PlugIns/platforms/libqcocoa.dylib' loads /opt/homebrew/opt/zstd/lib/libzstd.1.dylib, which is neither in the bundle nor the system's"
    "a library beside a plug-in missing, another loaded weakly|printf 'load @loader_path/libqmacextras.dylib\nweak @loader_path/libmaybe.dylib\n' >>\"\$cocoa\"|1|'Contents/PlugIns/platforms/libqcocoa.dylib' loads @loader_path/libqmacextras.dylib, which is not there|libmaybe"
  )
  local case name change want_rc want unwanted out rc
  for case in "${cases[@]}"; do
    IFS='|' read -r name change want_rc want unwanted <<<"$case"
    rm -rf "$work" && mkdir -p "$MAC_TOOLS_STATE"
    # The build machine's Qt, where the frameworks came from.
    code "$work/Qt/lib/QtCore.framework/Versions/A/QtCore" "arm64 build 15.0 12.0"
    make_qt_app "$app" ${run_paths[@]+"${run_paths[@]}"}
    eval "$change"
    rc=0
    out=$(PATH="$tools:$PATH" bash "$script" "$app" 2>&1) || rc=$?
    [ "$rc" -eq "$want_rc" ] || fail "$name: exit status $rc, want $want_rc: $out"
    [[ $out == *"$want"* ]] || fail "$name: want '$want', said: $out"
    # Only what stops the app is named: a library loaded weakly may be missing.
    [ -z "$unwanted" ] || [[ $out != *"$unwanted"* ]] || fail "$name: names $unwanted: $out"
    echo "$name: exit $rc: $(head -n 1 <<<"$out")"
  done
}

# A sound universal bundle for macOS 12: the program, both server builds
# (the older linked against the 10.10 SDK, which is not older than 10.9),
# one Qt framework and the cocoa plug-in.
make_sound_app() {
  local app=$1
  rm -rf "$app"
  mkdir -p "$app/Contents/Resources"
  cat >"$app/Contents/Info.plist" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CFBundleExecutable</key>
  <string>Zarn Help</string>
  <key>CFBundleShortVersionString</key>
  <string>1.0</string>
  <key>LSMinimumSystemVersion</key>
  <string>12</string>
</dict>
</plist>
EOF
  echo icon >"$app/Contents/Resources/icon.icns"
  code "$app/Contents/MacOS/Zarn Help" "x86_64 build 15.2 12.0" "arm64 build 15.2 12.0"
  code "$app/Contents/MacOS/vnc_lion+/OSXvnc-server" "x86_64 build 14.0 10.13" "arm64 build 14.0 11.0"
  code "$app/Contents/MacOS/zh-server-guard" "x86_64 build 15.2 12.0" "arm64 build 15.2 12.0"
  code "$app/Contents/MacOS/vnc/OSXvnc-server" "x86_64 versionmin 10.10 10.6" "arm64 build 11.0 11.0"
  code "$app/Contents/Frameworks/QtCore.framework/Versions/A/QtCore" "x86_64 build 15.0 12.0" "arm64 build 15.0 12.0"
  ln -s A "$app/Contents/Frameworks/QtCore.framework/Versions/Current"
  code "$app/Contents/PlugIns/platforms/libqcocoa.dylib" "x86_64 build 15.0 12.0" "arm64 build 15.0 12.0"
  code "$app/Contents/PlugIns/zarn-network-watch.dylib" "x86_64 build 15.2 12.0" "arm64 build 15.2 12.0"
  # Qt by @rpath/ names, found through the program's run path.
  printf '%s\n' "load @rpath/QtCore.framework/Versions/A/QtCore" "rpath @executable_path/../Frameworks" \
    >>"$app/Contents/MacOS/Zarn Help"
  printf '%s\n' "id @rpath/QtCore.framework/Versions/A/QtCore" "rpath @loader_path/../../../" \
    >>"$app/Contents/Frameworks/QtCore.framework/Versions/A/QtCore"
  printf '%s\n' "load @rpath/QtCore.framework/Versions/A/QtCore" "rpath @loader_path/../../lib" \
    >>"$app/Contents/PlugIns/platforms/libqcocoa.dylib"
  # The network watch finds Qt through the program's run path alone.
  printf '%s\n' "load @rpath/QtCore.framework/Versions/A/QtCore" >>"$app/Contents/PlugIns/zarn-network-watch.dylib"
}

# in_keychain KEYCHAIN: the notary profile is stored in KEYCHAIN, not in the
# login keychain (the stand-in notarytool looks there only when told to).
in_keychain() {
  touch "$1"
  echo "$1" >"$MAC_TOOLS_STATE/notary-keychain"
}

# mark_development PLIST: the entry a development build's Info.plist carries.
mark_development() {
  local plist
  plist=$(<"$1")
  local mark='<key>ZarnDevelopmentBuild</key><string>REPEATER_ADDRESS 127.0.0.1 is this machine: set -DREPEATER_ADDRESS=&lt;the repeater&gt;</string>'
  printf '%s%s</dict>%s\n' "${plist%%</dict>*}" "$mark" "${plist#*</dict>}" >"$1"
}

check_package_refusals() {
  local script=$1 tools=$2 work=$3
  local app="$work/Zarn Help.app"
  # The cases below name these through eval.
  # shellcheck disable=SC2034
  local macos="$app/Contents/MacOS" frameworks="$app/Contents/Frameworks" plugins="$app/Contents/PlugIns"
  local id="Developer ID Application: Veloran (ABCDE12345)"
  export MAC_TOOLS_STATE="$work/state"
  # name | what is changed in the sound bundle (shell) | exit status | what it must say
  local cases=(
    "sound, hdiutil busy twice||0|Ready: $work/Zarn Help 1.0.dmg"
    "sound, no build for 10.0 to 10.6|rm -r \"\$macos/vnc\"|0|Ready:"
    "sound, notary profile in another keychain, named|in_keychain \"\$work/build.keychain-db\"; export NOTARY_KEYCHAIN=\"\$work/build.keychain-db\"|0|Ready:"
    "notary profile in another keychain, not named|in_keychain \"\$work/build.keychain-db\"|1|the notary profile 'notary' does not work: make it with xcrun notarytool store-credentials 'notary', and name the keychain it is in"
    "notary keychain named that is not there|export NOTARY_KEYCHAIN=\"\$work/nowhere.keychain-db\"|2|NOTARY_KEYCHAIN names no keychain: '$work/nowhere.keychain-db'"
    "development build|mark_development \"\$app/Contents/Info.plist\"|1|development build, not one to hand out: REPEATER_ADDRESS 127.0.0.1 is this machine: set -DREPEATER_ADDRESS=<the repeater>"
    "server for Intel only|code \"\$macos/vnc_lion+/OSXvnc-server\" 'x86_64 build 14.0 10.13'|1|vnc_lion+/OSXvnc-server' holds x86_64 but not arm64"
    "framework for Apple silicon only|code \"\$frameworks/QtCore.framework/Versions/A/QtCore\" 'arm64 build 15.0 12.0'|1|QtCore' holds arm64 but not x86_64"
    "server with the 10.6 SDK|code \"\$macos/vnc/OSXvnc-server\" 'x86_64 versionmin 10.6 10.4' 'arm64 build 11.0 11.0'|1|vnc/OSXvnc-server' (x86_64) was built with SDK 10.6; the notary service refuses code built with an SDK older than 10.9"
    "server with no SDK|code \"\$macos/vnc/OSXvnc-server\" 'x86_64 build n/a 10.13' 'arm64 build 11.0 11.0'|1|vnc/OSXvnc-server' (x86_64) was built with SDK n/a"
    "server with no version command|code \"\$macos/vnc/OSXvnc-server\" 'x86_64 none' 'arm64 build 11.0 11.0'|1|vnc/OSXvnc-server' (x86_64) states no SDK or oldest macOS"
    "plug-in for a newer macOS|code \"\$plugins/platforms/libqcocoa.dylib\" 'x86_64 build 15.0 12.0' 'arm64 build 15.0 13.0'|1|libqcocoa.dylib' (arm64) needs macOS 13.0, but the app claims to run on macOS 12"
    "program for a newer macOS|code \"\$macos/Zarn Help\" 'x86_64 build 15.2 12.1' 'arm64 build 15.2 12.0'|1|MacOS/Zarn Help' (x86_64) needs macOS 12.1"
    "program without a run path|linking \"\$macos/Zarn Help\" 'load @rpath/QtCore.framework/Versions/A/QtCore'|1|the app would not start on a Mac without the build machine's Qt"
    "server that is a script|printf '#!/bin/sh\n' >\"\$macos/vnc_lion+/OSXvnc-server\"|1|vnc_lion+/OSXvnc-server' is no macOS executable"
    "no server guard|rm \"\$macos/zh-server-guard\"|1|the bundle has no server guard at"
    "no network watch|rm \"\$plugins/zarn-network-watch.dylib\"|1|the bundle has no network watch at"
    "hdiutil busy every time|echo 9 >\"\$MAC_TOOLS_STATE/hdiutil-busy\"|1|hdiutil could not create '$work/Zarn Help 1.0.dmg' in 5 tries"
  )
  local case name change want_rc want out rc calls signed server line
  for case in "${cases[@]}"; do
    IFS='|' read -r name change want_rc want <<<"$case"
    unset NOTARY_KEYCHAIN
    rm -rf "$work" && mkdir -p "$MAC_TOOLS_STATE"
    : >"$MAC_TOOLS_STATE/calls"
    make_sound_app "$app"
    echo 2 >"$MAC_TOOLS_STATE/hdiutil-busy"
    eval "$change"
    cp -a "$app" "$work/app-before"
    rc=0
    out=$(PATH="$tools:$PATH" "$script" "$id" notary "$app" 2>&1) || rc=$?
    calls=$(cat "$MAC_TOOLS_STATE/calls")
    [ "$rc" -eq "$want_rc" ] || fail "$name: exit status $rc, want $want_rc: $out"
    [[ $out == *"$want"* ]] || fail "$name: want '$want', said: $out"
    if [ "$want_rc" -eq 0 ]; then
      # Inside out: each server build and library before the app, the app
      # signed last before the image; both sent to the notary service.
      # What each codesign call signed: its last argument, as recorded.
      signed=$(grep '^codesign --force' <<<"$calls" | while read -r line; do
        eval "set -- $line"
        echo "${!#}"
      done)
      [ "$(tail -n 2 <<<"$signed" | head -n 1)" = "$app" ] ||
        fail "$name: the app was not signed after what it holds: $signed"
      for server in "$macos/vnc_lion+/OSXvnc-server" "$macos/vnc/OSXvnc-server" "$macos/zh-server-guard" \
        "$plugins/zarn-network-watch.dylib"; do
        [ ! -e "$server" ] || grep -qxF "$server" <<<"$signed" ||
          fail "$name: $server was not signed: $signed"
      done
      [ "$(grep -c '^xcrun notarytool submit' <<<"$calls")" -eq 2 ] || fail "$name: not notarized twice: $calls"
      [ "$(grep -c '^hdiutil create' <<<"$calls")" -eq 3 ] || fail "$name: hdiutil create was not tried again: $calls"
      [ -f "$work/Zarn Help 1.0.dmg" ] || fail "$name: no disk image"
    elif [[ $name != hdiutil* ]]; then
      # Refused before anything was signed, sent or made, with one complaint.
      ! grep -q -e '^codesign' -e '^xcrun notarytool submit' -e '^hdiutil' <<<"$calls" ||
        fail "$name: went on to sign or send after the fault: $calls"
      diff -r "$work/app-before" "$app" >/dev/null || fail "$name: the bundle was changed"
      [ "$(grep -c '^package-macos.sh: ' <<<"$out")" -eq 1 ] || fail "$name: more than one complaint: $out"
    fi
    echo "$name: exit $rc: $(grep -m 1 -e '^package-macos.sh: ' -e '^Ready: ' <<<"$out")"
  done
}

what=${1:-}
shift || true
case $what in
  install) check_install "$@" ;;
  mac-deploy) check_mac_deploy "$@" ;;
  mac-links) check_mac_links "$@" ;;
  icon) check_icon "$@" ;;
  plist) check_plist "$@" ;;
  package-args) check_package_args "$@" ;;
  package-refusals) check_package_refusals "$@" ;;
  *) echo "usage: $0 install|mac-deploy|mac-links|icon|plist|package-args|package-refusals ..." >&2; exit 2 ;;
esac
