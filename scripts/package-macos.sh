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
# Every piece of code is signed before what contains it: the two server
# builds, Qt's plug-ins and frameworks, then the app, each with the hardened
# runtime and a secure timestamp, as notarization requires. The app goes to
# the notary service and gets its ticket stapled, so it passes Gatekeeper
# offline once copied out; then the disk image is made, signed, notarized
# and stapled the same way.
set -euo pipefail

me=${0##*/}
usage="usage: $me IDENTITY NOTARY_PROFILE [APP] [DMG]"

fail() {
  echo "$me: $*" >&2
  exit 1
}

# --- The arguments first, before anything is touched. ----------------------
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
if [ ! -d "$app/Contents/MacOS" ] || [ ! -f "$app/Contents/Info.plist" ]; then
  fail "no app bundle at '$app': lay it out first with  cmake --install build --prefix dist"
fi
macos="$app/Contents/MacOS"
servers=("$macos/vnc/OSXvnc-server" "$macos/vnc_lion+/OSXvnc-server")
for server in "${servers[@]}"; do
  [ -f "$server" ] || fail "the bundle has no server build at '$server'"
done

for tool in codesign xcrun ditto hdiutil otool spctl security /usr/libexec/PlistBuddy; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool not found: this runs on a Mac with Xcode or its command-line tools (xcode-select --install)"
done
security find-identity -v -p codesigning | grep -qF "$identity" ||
  fail "no valid signing identity '$identity' in the keychain (security find-identity -v -p codesigning)"
xcrun notarytool history --keychain-profile "$profile" >/dev/null ||
  fail "the notary profile '$profile' does not work: make it with xcrun notarytool store-credentials '$profile'"

plist_value() { /usr/libexec/PlistBuddy -c "Print :$2" "$1"; }
if [ -z "$dmg" ]; then
  dmg="$(dirname "$app")/Zarn Help $(plist_value "$app/Contents/Info.plist" CFBundleShortVersionString).dmg"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

sign() {
  codesign --force --options runtime --timestamp --sign "$identity" "$1"
}

# The notary service refuses code linked against an SDK older than macOS
# 10.9, which a server build made for 10.0 to 10.6 may well be; say so before
# the upload rather than after it. otool prints "sdk 10.6" (or "sdk n/a").
warn_old_sdk() {
  local sdk major minor
  for sdk in $(otool -arch all -l "$1" | awk '$1 == "sdk" { print $2 }'); do
    major=${sdk%%.*}
    minor=${sdk#*.}
    minor=${minor%%.*}
    if ! [[ $major =~ ^[0-9]+$ && $minor =~ ^[0-9]+$ ]] || ((major < 10 || (major == 10 && minor < 9))); then
      echo "$me: warning: '$1' was built with SDK $sdk; the notary service refuses code built with an SDK older than 10.9" >&2
      return
    fi
  done
}

# notarize FILE: sends FILE to the notary service and waits for its verdict.
# notarytool exits 0 for any verdict it received, so the status is read.
notarize() {
  local file=$1 result="$work/notary.plist" status id
  xcrun notarytool submit "$file" --keychain-profile "$profile" --wait --output-format plist >"$result" ||
    fail "could not submit '$file' to the notary service"
  status=$(plist_value "$result" status)
  id=$(plist_value "$result" id)
  if [ "$status" != "Accepted" ]; then
    echo "$me: notarization of '$file' ended '$status'; the notary service's log:" >&2
    xcrun notarytool log "$id" --keychain-profile "$profile" >&2 || true
    exit 1
  fi
  echo "Notarized: $file ($id)"
}

# --- Signing, from the inside out. ------------------------------------------
echo "Signing the server builds"
for server in "${servers[@]}"; do
  warn_old_sdk "$server"
  sign "$server"
done

echo "Signing Qt's plug-ins and libraries"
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
rm -f "$dmg"
hdiutil create -volname "Zarn Help" -srcfolder "$work/image" -fs HFS+ -format UDZO "$dmg"
codesign --force --timestamp --sign "$identity" "$dmg"
notarize "$dmg"
xcrun stapler staple "$dmg"

spctl --assess --type execute --verbose "$app"
spctl --assess --type open --context context:primary-signature --verbose "$dmg"
echo "Ready: $dmg"
