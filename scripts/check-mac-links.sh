#!/usr/bin/env bash
# Whether "Zarn Help.app" would start on a Mac that has nothing but the
# system: every library that each piece of code in the bundle loads (the
# program, the server builds, Qt's frameworks and plug-ins) must be found
# inside the bundle or be the system's own, the way dyld finds it.
#
#   scripts/check-mac-links.sh APP
#
# Needs otool (Xcode's command-line tools) and PlistBuddy. Prints each fault,
# naming the file and the library, and exits 1 if there is any.
#
# Read with `otool -arch all -l`, as dyld reads the load commands:
#   - @executable_path/ is the program's folder (for a server build, its own);
#   - @loader_path/ is the folder of the file that holds the load command;
#   - @rpath/ is tried against the file's own run paths (LC_RPATH) and then,
#     for a library or plug-in, the program's: dyld searches the run paths of
#     every image in the chain that loaded it, and the program heads every
#     chain. Qt's plug-ins keep run paths that point into the Qt install they
#     came from, so they find Qt's frameworks through the program's.
#   - /usr/lib/ and /System/Library/ are the system's, in the dyld shared
#     cache rather than on disk, so they are taken as found.
# The first run path under which the library exists is the one dyld takes;
# it must be inside the bundle, or a Mac without the build machine's Qt would
# not start the app. A library loaded weakly may be missing. A run path
# listed twice in one file is a fault too: dyld of macOS 15.4 and later
# refuses to load such a file.
set -euo pipefail

me=${0##*/}
usage="usage: $me APP"
case ${1:-} in
  -h | --help)
    echo "$usage"
    echo "Checks that every library the code in the app bundle APP loads is found inside the bundle or the system."
    exit 0
    ;;
  -*) echo "$me: unknown option '$1'" >&2; echo "$usage" >&2; exit 2 ;;
  "") echo "$usage" >&2; exit 2 ;;
esac
app=${1%/}
if [ ! -d "$app/Contents/MacOS" ] || [ ! -f "$app/Contents/Info.plist" ]; then
  echo "$me: no app bundle at '$app'" >&2
  exit 2
fi

# PlistBuddy is not on PATH on a Mac; one found on PATH first is used.
PATH="$PATH:/usr/libexec"
for tool in otool PlistBuddy; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "$me: $tool not found: this runs on a Mac with Xcode or its command-line tools" >&2; exit 2; }
done

root=$(cd "$app" && pwd -P)
program_name=$(PlistBuddy -c "Print :CFBundleExecutable" "$app/Contents/Info.plist") ||
  { echo "$me: '$app/Contents/Info.plist' names no CFBundleExecutable" >&2; exit 2; }
program="$root/Contents/MacOS/$program_name"
[ -f "$program" ] || { echo "$me: the bundle has no program at '$program'" >&2; exit 2; }

# is_code FILE: whether FILE is Mach-O code, thin or universal.
is_code() {
  case $(od -An -tx1 -N4 "$1" 2>/dev/null | tr -d ' \n') in
    feedface | cefaedfe | feedfacf | cffaedfe | cafebabe | bebafeca) return 0 ;;
  esac
  return 1
}

# links FILE: what FILE's load commands say, one per line, over all its
# architectures: "rpath PATH", "twice PATH" (a run path listed again in the
# same architecture), "load NAME" and "weak NAME" (a library loaded weakly).
links() {
  local load
  load=$(otool -arch all -l "$1") || { echo "unreadable"; return; }
  awk -v file="$1" '
    function value(line, key) {
      sub("^[ \t]*" key " ", "", line)
      sub(/ \(offset [0-9]+\)$/, "", line)
      return line
    }
    $0 == file ":" || index($0, file " (architecture ") == 1 { slice++; cmd = ""; next }
    $1 == "cmd" { cmd = $2; next }
    cmd == "LC_RPATH" && $1 == "path" {
      path = value($0, "path")
      if ((slice SUBSEP path) in listed) print "twice " path
      else if (!(path in rpaths)) print "rpath " path
      listed[slice SUBSEP path] = 1; rpaths[path] = 1
    }
    (cmd == "LC_LOAD_DYLIB" || cmd == "LC_REEXPORT_DYLIB" || cmd == "LC_LOAD_UPWARD_DYLIB" ||
     cmd == "LC_LAZY_LOAD_DYLIB" || cmd == "LC_LOAD_WEAK_DYLIB") && $1 == "name" {
      name = value($0, "name")
      kind = (cmd == "LC_LOAD_WEAK_DYLIB") ? "weak" : "load"
      if (!((kind SUBSEP name) in seen)) print kind " " name
      seen[kind SUBSEP name] = 1
    }' <<<"$load"
}

# expand PATH LOADER_DIR EXECUTABLE_DIR: PATH with dyld's prefixes replaced.
expand() {
  case $1 in
    @loader_path/* | @loader_path) echo "$2${1#@loader_path}" ;;
    @executable_path/* | @executable_path) echo "$3${1#@executable_path}" ;;
    *) echo "$1" ;;
  esac
}

is_system() {
  case $1 in
    /usr/lib/* | /System/Library/*) return 0 ;;
  esac
  return 1
}

# inside FILE: whether the existing FILE lies inside the bundle.
inside() {
  local dir
  dir=$(cd "$(dirname "$1")" && pwd -P) || return 1
  [[ $dir/ == "$root"/* ]]
}

faults=0
fault() {
  echo "$me: '${file#"$root"/}' $*" >&2
  faults=$((faults + 1))
}

# The program's run paths, which every library and plug-in also searches.
program_dir=$(dirname "$program")
program_rpaths=()
while read -r kind rest; do
  [ "$kind" = rpath ] && program_rpaths+=("$(expand "$rest" "$program_dir" "$program_dir")")
done < <(links "$program")

checked=0
while IFS= read -r -d '' file; do
  is_code "$file" || continue
  checked=$((checked + 1))
  file="$(cd "$(dirname "$file")" && pwd -P)/$(basename "$file")"
  dir=$(dirname "$file")
  # Code in Contents/MacOS is an executable of its own (the program, a server
  # build); everything else is loaded into the program.
  if [[ $file == "$root/Contents/MacOS/"* ]]; then
    executable_dir=$dir
    inherited=()
  else
    executable_dir=$program_dir
    inherited=(${program_rpaths[@]+"${program_rpaths[@]}"})
  fi
  own=()
  loads=()
  while read -r kind rest; do
    case $kind in
      unreadable) fault "cannot be read by otool" ;;
      twice) fault "lists the run path $rest twice: dyld of macOS 15.4 and later refuses to load it" ;;
      rpath) own+=("$(expand "$rest" "$dir" "$executable_dir")") ;;
      load | weak) loads+=("$kind $rest") ;;
    esac
  done < <(links "$file")
  searched=(${own[@]+"${own[@]}"} ${inherited[@]+"${inherited[@]}"})

  for entry in ${loads[@]+"${loads[@]}"}; do
    kind=${entry%% *}
    name=${entry#* }
    is_system "$name" && continue
    found=""
    case $name in
      @rpath/*)
        for rpath in ${searched[@]+"${searched[@]}"}; do
          if [ -e "$rpath/${name#@rpath/}" ]; then
            found="$rpath/${name#@rpath/}"
            break
          fi
        done
        if [ -z "$found" ]; then
          system_rpath=false
          for rpath in ${searched[@]+"${searched[@]}"}; do
            is_system "$rpath/" && system_rpath=true
          done
          $system_rpath && continue
          [ "$kind" = weak ] && continue
          if [ ${#searched[@]} -eq 0 ]; then
            fault "loads $name, but neither it nor the program has a run path (LC_RPATH): dyld stops the app with \"no LC_RPATH's found\""
          else
            fault "loads $name, which is under none of the run paths it searches: ${searched[*]}"
          fi
          continue
        fi
        ;;
      @loader_path/* | @executable_path/*)
        found=$(expand "$name" "$dir" "$executable_dir")
        if [ ! -e "$found" ]; then
          [ "$kind" = weak ] || fault "loads $name, which is not there: $found"
          continue
        fi
        ;;
      *)
        fault "loads $name, which is neither in the bundle nor the system's"
        continue
        ;;
    esac
    inside "$found" || fault "loads $name from $found, outside the bundle: a Mac without it would not start the app"
  done
done < <(find "$root/Contents" -type f -print0)

if [ "$faults" -gt 0 ]; then
  echo "$me: $faults fault(s) in $checked pieces of code in '$app'" >&2
  exit 1
fi
echo "Links: every library that the $checked pieces of code in '$app' load is in the bundle or the system"
