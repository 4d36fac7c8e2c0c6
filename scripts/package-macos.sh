#!/usr/bin/env bash
# Signs, notarizes and packs "Zarn Help.app" into a disk image for people to
# download. For the distributor, on a Mac with Xcode (or its command-line
# tools), after the bundle was laid out with
#   cmake --install build --prefix dist
#
#   scripts/package-macos.sh IDENTITY NOTARY_PROFILE [APP] [DMG]
#
#   IDENTITY        the distributor's Developer ID Application certificate in
#                   the keychain, by name ("Developer ID Application: Veloran
#                   (TEAMID)") or by its SHA-1, as
#                   `security find-identity -v -p codesigning` lists it
#   NOTARY_PROFILE  the notarytool keychain profile holding the notary service
#                   credentials, made once with
#                   `xcrun notarytool store-credentials NOTARY_PROFILE ...`
#   APP             the bundle (default: dist/Zarn Help.app); it is signed
#                   and stapled in place
#   DMG             the disk image to write (default: "Zarn Help VERSION.dmg"
#                   beside APP)
#
# NOTARY_KEYCHAIN, if set in the environment, is the keychain that holds the
# notary profile; without it notarytool looks in the login keychain only, so
# a profile stored with --keychain in another one (a build machine's own
# keychain) must be named here.
#
# Before anything is signed or sent, the bundle is checked, and the script
# stops at the first fault, naming it:
#   - a development build (the demo server stand-ins, or a repeater on the
#     build machine: the ZarnDevelopmentBuild entry of its Info.plist) is
#     refused, with the options to set;
#   - every executable must hold each architecture the app holds, be linked
#     against the macOS 10.9 SDK or later (the oldest the notary service
#     takes), and run on the oldest macOS the app claims
#     (LSMinimumSystemVersion);
#   - every library that the code in the bundle loads must be found inside
#     the bundle or the system (scripts/check-mac-links.sh).
# Every piece of code is then signed before what contains it: the server
# builds and the server guard (zh-server-guard, which must be there), the
# network watch (PlugIns/zarn-network-watch.dylib, which must be there too)
# with Qt's plug-ins, Qt's frameworks, then the app, each with the hardened
# runtime and a secure timestamp, as notarization requires. The app goes to
# the notary service and gets its ticket stapled, so it passes Gatekeeper
# offline once copied out; then the disk image is made, signed, notarized
# and stapled the same way.
set -euo pipefail

me=${0##*/}
usage="usage: $me IDENTITY NOTARY_PROFILE [APP] [DMG]"

help() {
  echo "$usage"
  echo "Checks, signs and notarizes Zarn Help.app and packs it into a signed, notarized disk"
  echo "image, on a Mac with Xcode's tools, after: cmake --install build --prefix dist"
  echo "  IDENTITY        the Developer ID Application certificate, by name or SHA-1, as"
  echo "                  'security find-identity -v -p codesigning' lists it"
  echo "  NOTARY_PROFILE  the notarytool keychain profile, made once with"
  echo "                  'xcrun notarytool store-credentials NOTARY_PROFILE ...'"
  echo "  APP             the bundle, signed and stapled in place (default: dist/Zarn Help.app)"
  echo "  DMG             the disk image to write (default: 'Zarn Help VERSION.dmg' beside APP)"
  echo "Environment:"
  echo "  NOTARY_KEYCHAIN the keychain that holds NOTARY_PROFILE, when it is not the login"
  echo "                  keychain (a profile stored with --keychain, as on a build machine)"
  echo "A development build (demo server stand-ins, a repeater on 127.x) is refused."
}

fail() {
  echo "$me: $*" >&2
  exit 1
}

# --- The arguments first, before anything is touched. ----------------------
case ${1:-} in
  -h | --help) help; exit 0 ;;
  -*) echo "$me: unknown option '$1'" >&2; echo "$usage" >&2; exit 2 ;;
esac
identity=${1:-}
profile=${2:-}
app=${3:-dist/Zarn Help.app}
app=${app%/}
dmg=${4:-}

if [ -z "$identity" ]; then
  echo "$me: no signing identity given: name the Developer ID Application certificate" \
       "(security find-identity -v -p codesigning lists them)" >&2
  echo "$usage" >&2
  exit 2
fi
if [ -z "$profile" ]; then
  echo "$me: no notary profile given: name the keychain profile made with" \
       "xcrun notarytool store-credentials" >&2
  echo "$usage" >&2
  exit 2
fi
# Only a Developer ID Application certificate makes an app that Gatekeeper
# lets run outside the Mac App Store; its SHA-1 is accepted as well.
case $identity in
  "Developer ID Application: "*) ;;
  *)
    if ! [[ $identity =~ ^[0-9A-Fa-f]{40}$ ]]; then
      echo "$me: '$identity' is not a Developer ID Application identity: notarization needs" \
           "\"Developer ID Application: NAME (TEAMID)\" or that certificate's SHA-1" >&2
      exit 2
    fi
    ;;
esac
notary=(--keychain-profile "$profile")
if [ -n "${NOTARY_KEYCHAIN:-}" ]; then
  if [ ! -f "$NOTARY_KEYCHAIN" ]; then
    echo "$me: NOTARY_KEYCHAIN names no keychain: '$NOTARY_KEYCHAIN'" >&2
    exit 2
  fi
  notary+=(--keychain "$NOTARY_KEYCHAIN")
fi
if [ ! -d "$app/Contents/MacOS" ] || [ ! -f "$app/Contents/Info.plist" ]; then
  fail "no app bundle at '$app': lay it out first with  cmake --install build --prefix dist"
fi
macos="$app/Contents/MacOS"
info="$app/Contents/Info.plist"
# The build for systems 10.0 to 10.6 may be left out (ZARN_LEGACY_SERVER=OFF);
# the one for every other system may not.
servers=("$macos/vnc_lion+/OSXvnc-server")
[ -f "${servers[0]}" ] || fail "the bundle has no server build at '${servers[0]}'"
if [ -e "$macos/vnc/OSXvnc-server" ]; then
  servers=("$macos/vnc/OSXvnc-server" "${servers[@]}")
fi
# The small program that ends the server should Zarn Help be killed.
guard="$macos/zh-server-guard"
[ -f "$guard" ] || fail "the bundle has no server guard at '$guard'"
# The module that tells the program when the network comes back, loaded at
# the first Start; signed with Qt's plug-ins.
watch="$app/Contents/PlugIns/zarn-network-watch.dylib"
[ -f "$watch" ] || fail "the bundle has no network watch at '$watch'"

# PlistBuddy is not on PATH on a Mac; one found on PATH first is used.
PATH="$PATH:/usr/libexec"
for tool in codesign xcrun ditto hdiutil lipo otool spctl security PlistBuddy; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool not found: this runs on a Mac with Xcode or its command-line tools (xcode-select --install)"
done

plist_value() { PlistBuddy -c "Print :$2" "$1"; }

# --- What is in the bundle, before anything is signed or sent. --------------
if development=$(plist_value "$info" ZarnDevelopmentBuild 2>/dev/null); then
  fail "this is a development build, not one to hand out: $development; configure with those options set, build, install and package again"
fi

# version_older A B: whether dotted version A is older than B (10.9 < 10.10).
version_older() {
  local -a a b
  local i
  IFS=. read -ra a <<<"$1"
  IFS=. read -ra b <<<"$2"
  for i in 0 1 2; do
    if ((10#${a[i]:-0} != 10#${b[i]:-0})); then
      ((10#${a[i]:-0} < 10#${b[i]:-0}))
      return
    fi
  done
  return 1
}

# is_code FILE: whether FILE is a Mach-O executable or library, thin or
# universal, by its first four bytes.
is_code() {
  case $(od -An -tx1 -N4 "$1" 2>/dev/null | tr -d ' \n') in
    feedface | cefaedfe | feedfacf | cffaedfe | cafebabe | bebafeca) return 0 ;;
  esac
  return 1
}

# The notary service refuses code linked against an SDK older than macOS
# 10.9, which a server build made for 10.0 to 10.6 may well be.
notary_oldest_sdk=10.9
program=$(plist_value "$info" CFBundleExecutable) || fail "'$info' names no CFBundleExecutable"
minimum=$(plist_value "$info" LSMinimumSystemVersion) || fail "'$info' has no LSMinimumSystemVersion"
[ -f "$macos/$program" ] || fail "the bundle has no program at '$macos/$program'"
read -ra app_archs <<<"$(lipo -archs "$macos/$program")"
[ ${#app_archs[@]} -gt 0 ] || fail "lipo finds no architecture in '$macos/$program'"

# check_code FILE: stops unless FILE runs wherever the app does and the
# notary service takes it.
check_code() {
  local file=$1 arch slice sdk oldest
  local -a archs
  read -ra archs <<<"$(lipo -archs "$file")"
  for arch in "${app_archs[@]}"; do
    [[ " ${archs[*]} " == *" $arch "* ]] ||
      fail "'$file' holds ${archs[*]:-no architecture} but not $arch, which the app is built for: it cannot run on every Mac the app is for"
  done
  # Per architecture, the SDK and the oldest macOS: from LC_BUILD_VERSION
  # (sdk, minos) or the older LC_VERSION_MIN_MACOSX (sdk, version). otool
  # prints "sdk n/a" for none.
  local load slices
  load=$(otool -arch all -l "$file") || fail "otool cannot read '$file'"
  slices=$(awk -v file="$file" '
    function flush() { if (slice != "") print slice, (sdk == "" ? "-" : sdk), (oldest == "" ? "-" : oldest) }
    $0 == file ":" || index($0, file " (architecture ") == 1 {
      flush(); slice = "one"; sdk = ""; oldest = ""; cmd = ""
      if (match($0, /\(architecture [^)]*\)/)) slice = substr($0, RSTART + 14, RLENGTH - 15)
      next
    }
    $1 == "cmd" { cmd = $2; next }
    cmd == "LC_BUILD_VERSION" && $1 == "minos" { oldest = $2 }
    cmd == "LC_VERSION_MIN_MACOSX" && $1 == "version" { oldest = $2 }
    (cmd == "LC_BUILD_VERSION" || cmd == "LC_VERSION_MIN_MACOSX") && $1 == "sdk" { sdk = $2 }
    END { flush() }' <<<"$load")
  [ -n "$slices" ] || fail "otool shows no load commands for '$file'"
  while read -r slice sdk oldest; do
    if [ "$sdk" = - ] || ! [[ $oldest =~ ^[0-9]+(\.[0-9]+)*$ ]]; then
      fail "'$file' ($slice) states no SDK or oldest macOS: it was built with an SDK older than $notary_oldest_sdk, which the notary service refuses"
    fi
    if ! [[ $sdk =~ ^[0-9]+(\.[0-9]+)*$ ]] || version_older "$sdk" "$notary_oldest_sdk"; then
      fail "'$file' ($slice) was built with SDK $sdk; the notary service refuses code built with an SDK older than $notary_oldest_sdk"
    fi
    if version_older "$minimum" "$oldest"; then
      fail "'$file' ($slice) needs macOS $oldest, but the app claims to run on macOS $minimum (LSMinimumSystemVersion)"
    fi
  done <<<"$slices"
}

echo "Checking every executable in the bundle"
checked=0
while IFS= read -r -d '' file; do
  if is_code "$file"; then
    check_code "$file"
    checked=$((checked + 1))
  fi
done < <(find "$app/Contents" -type f -print0)
for server in "${servers[@]}" "$guard" "$watch"; do
  is_code "$server" || fail "'$server' is no macOS executable"
done
echo "Checked $checked executables: ${app_archs[*]}, SDK $notary_oldest_sdk or later, macOS $minimum or older"
# Every library that the code loads must be found inside the bundle or the
# system, or the app stops at launch on every Mac but the build machine.
links=$(bash "$(dirname "$0")/check-mac-links.sh" "$app" 2>&1) ||
  fail "the app would not start on a Mac without the build machine's Qt:"$'\n'"$links"
echo "$links"

# --- The distributor's keys. -------------------------------------------------
# Read whole before it is searched: grep -q stops reading at the first
# match, and with pipefail the writer's broken pipe would count as a failure.
identities=$(security find-identity -v -p codesigning) || identities=""
grep -qF "$identity" <<<"$identities" ||
  fail "no valid signing identity '$identity' in the keychain (security find-identity -v -p codesigning)"
xcrun notarytool history "${notary[@]}" >/dev/null ||
  fail "the notary profile '$profile' does not work${NOTARY_KEYCHAIN:+ from the keychain $NOTARY_KEYCHAIN}: make it with xcrun notarytool store-credentials '$profile', and name the keychain it is in, if not the login keychain, in NOTARY_KEYCHAIN"

if [ -z "$dmg" ]; then
  dmg="$(dirname "$app")/Zarn Help $(plist_value "$info" CFBundleShortVersionString).dmg"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

sign() {
  codesign --force --options runtime --timestamp --sign "$identity" "$1"
}

# make_image: the disk image from the folder laid out for it. hdiutil create
# fails now and then with "Resource busy" on a busy Mac (build machines above
# all), and a later try goes through.
make_image() {
  local try tries=5
  for ((try = 1; try <= tries; try++)); do
    rm -f "$dmg"
    if hdiutil create -volname "Zarn Help" -srcfolder "$work/image" -fs HFS+ -format UDZO "$dmg"; then
      return
    fi
    echo "hdiutil create failed (try $try of $tries)" >&2
    [ "$try" -eq "$tries" ] || sleep "$try"
  done
  fail "hdiutil could not create '$dmg' in $tries tries"
}

# notarize FILE: sends FILE to the notary service and waits for its verdict.
# notarytool exits 0 for any verdict it received, so the status is read.
notarize() {
  local file=$1 result="$work/notary.plist" status id
  xcrun notarytool submit "$file" "${notary[@]}" --wait --output-format plist >"$result" ||
    fail "could not submit '$file' to the notary service"
  status=$(plist_value "$result" status)
  id=$(plist_value "$result" id)
  if [ "$status" != "Accepted" ]; then
    echo "$me: notarization of '$file' ended '$status'; the notary service's log:" >&2
    xcrun notarytool log "$id" "${notary[@]}" >&2 || true
    exit 1
  fi
  echo "Notarized: $file ($id)"
}

# --- Signing, from the inside out. ------------------------------------------
echo "Signing the server builds and the server guard"
for server in "${servers[@]}" "$guard"; do
  sign "$server"
done

echo "Signing the network watch, Qt's plug-ins and libraries"
while IFS= read -r -d '' library; do
  sign "$library"
done < <(find "$app/Contents/PlugIns" "$app/Contents/Frameworks" -type f -name '*.dylib' -print0 2>/dev/null)

echo "Signing Qt's frameworks"
for framework in "$app/Contents/Frameworks/"*.framework; do
  if [ -d "$framework" ]; then
    sign "$framework"
  fi
done

echo "Signing the app"
sign "$app"
codesign --verify --deep --strict --verbose=2 "$app"

# --- The app: notarized and stapled. ----------------------------------------
ditto -c -k --keepParent "$app" "$work/Zarn Help.zip"
notarize "$work/Zarn Help.zip"
xcrun stapler staple "$app"

# --- The disk image: the app and a link to /Applications to drag it to. ----
mkdir "$work/image"
ditto "$app" "$work/image/$(basename "$app")"
ln -s /Applications "$work/image/Applications"
make_image
codesign --force --timestamp --sign "$identity" "$dmg"
notarize "$dmg"
xcrun stapler staple "$dmg"

spctl --assess --type execute --verbose "$app"
spctl --assess --type open --context context:primary-signature --verbose "$dmg"
echo "Ready: $dmg"
