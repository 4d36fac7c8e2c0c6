#!/usr/bin/env bash
# Runs the README's test command (./test.sh), or its run command (./run.sh),
# on a fresh machine of a given Debian release: a new minimal root made with
# debootstrap, a clean clone of the commit checked out here (what is not
# committed stays out), and inside it, as root, first the package install
# that the command begins with, then the command itself. Each step's time is
# told as it ends.
#
# usage: scripts/clean-room.sh [--run] [--keep DIR] RELEASE      (as root)
#   RELEASE      a Debian release by name: bookworm, trixie, ...
#   --run        ./run.sh instead of ./test.sh: with no display there, it
#                plays its session on a virtual screen
#   --keep DIR   make the root in DIR and keep it afterwards, to look into or
#                to run again: a DIR that already holds one from an earlier
#                run is reused (its installed packages too), with a new clone.
#                The run owns DIR/root and DIR/src. Without the option the
#                root is made in /var/tmp and deleted.
# CLEAN_ROOM_MIRROR overrides the Debian mirror (http://deb.debian.org/debian).
# Needs git, python3, util-linux (unshare, setpriv, findmnt) and iproute2 (ip) here;
# debootstrap is installed when missing.
#
# Everything runs in a mount, PID and IPC namespace of its own (debootstrap too):
# every mount vanishes with the namespace and every process inside (X
# servers, buses, the screen reader) dies with it, however this script ends;
# even when it is killed outright, its namespace is killed after it. The
# tests run in a network namespace of their own besides, with only loopback,
# so their X servers, buses and ports cannot meet the host's; the package
# install before them is the one step that reaches the mirror.
set -euo pipefail

usage() {
  echo "usage: $0 [--run] [--keep DIR] RELEASE   (as root; RELEASE: bookworm, trixie, ...)"
  echo "  --run       run ./run.sh there instead of ./test.sh"
  echo "  --keep DIR  make the root in DIR and keep it, or reuse the one there"
}
refuse() { usage >&2; exit 2; }

keep=
job="test"
while [ $# -gt 0 ]; do
  case $1 in
    --keep) [ $# -ge 2 ] || refuse; keep=$2; shift 2 ;;
    --run) job=run; shift ;;
    -h | --help) usage; exit 0 ;;
    -*) refuse ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || refuse
release=$1
mirror=${CLEAN_ROOM_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "$0: must run as root (debootstrap, chroot and mounts)" >&2; exit 1; }
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain)" ]; then
  echo "Note: $repo has changes that are not committed; the clean room tests commit $commit without them." >&2
fi

if ! command -v debootstrap >/dev/null; then
  echo "Installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap ||
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap; }
fi

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  scratch=$(cd "$keep" && pwd)
else
  scratch=$(mktemp -d /var/tmp/zarn-clean-room.XXXXXX)
fi
root=$scratch/root

ns_pid=
# shellcheck disable=SC2317 # called by the traps below
cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  set +e
  if [ -n "$ns_pid" ]; then
    echo "=== clean room: Debian $release: stopped (status $status)" >&2
    # The namespace's first process takes every other one with it.
    kill -KILL "$ns_pid" 2>/dev/null || true
    wait "$ns_pid" 2>/dev/null || true
  fi
  # Mounts live only in the namespace; should one have reached the host all
  # the same, it is undone here, innermost first.
  findmnt -rn -o TARGET | grep -F "$root/" | sort -r | while read -r target; do
    umount -l "$target"
  done
  if [ -z "$keep" ]; then
    rm -rf --one-file-system "$scratch"
  else
    echo "The root is kept in $root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The steps inside the namespaces; run by bash as the PID namespace's first
# process, with the root as $1, the release as $2, the mirror as $3, the
# clone as $4 and the command (run or test) as $5.
# shellcheck disable=SC2016 # expanded by that inner bash, not here
inside='
set -euo pipefail
root=$1 release=$2 mirror=$3 src=$4 job=$5
took() { echo "=== $1 took $(((SECONDS - $2) / 60)) min $(((SECONDS - $2) % 60)) s"; }

if [ ! -e "$root/.clean-room-ready" ]; then
  rm -rf --one-file-system "$root"
  echo "=== debootstrap --variant=minbase $release into $root"
  began=$SECONDS
  debootstrap --variant=minbase "$release" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 30 "$root.debootstrap.log" >&2; exit 1; }
  printf "127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n" >"$root/etc/hosts"
  touch "$root/.clean-room-ready"
  took debootstrap "$began"
fi

mkdir -p "$root/src"
mount --bind "$src" "$root/src"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
# A /dev of its own: the usual devices and a private set of terminals.
mount -t tmpfs -o mode=755,nosuid dev "$root/dev"
for device in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
  IFS=: read -r name major minor <<<"$device"
  mknod -m 666 "$root/dev/$name" c "$major" "$minor"
done
mkdir "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"

# The certificate authorities this machine adds to the system'"'"'s (a site'"'"'s
# proxy, say) are trusted inside too: the root reaches the registries
# through the same network. The certificates package takes them in as it is
# installed; a root made before takes them in here.
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -R /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS="$NODE_EXTRA_CA_CERTS"} \
    /bin/bash -c "cd /src && $1"
}
in_root "if command -v update-ca-certificates >/dev/null; then update-ca-certificates >/dev/null; fi"
echo "=== scripts/install-deps.sh $job (the first step of ./$job.sh)"
began=$SECONDS
in_root "scripts/install-deps.sh $job"
took "scripts/install-deps.sh $job" "$began"
echo "=== ./$job.sh, with loopback only"
began=$SECONDS
export -f in_root
export root
unshare --net bash -c "ip link set lo up && in_root ./$job.sh"
took "./$job.sh after the install" "$began"
'

start=$SECONDS
echo "=== clean room: Debian $release, ./$job.sh, commit $commit, in $root"
if [ -e "$root/.clean-room-ready" ]; then echo "Reusing the root made before"; fi
# The clone stays beside the root (debootstrap wants an empty folder) and is
# mounted into it as /src.
rm -rf --one-file-system "$scratch/src"
git clone -q --no-checkout "$repo" "$scratch/src"
git -C "$scratch/src" checkout -q --detach "$commit"

# Killed with this script (parent death signal) and killing its namespace
# with it (--kill-child): nothing of the run outlives it. The namespace's
# first process waits for the run alone and reaps no orphan, as a
# container's may not: a process left behind stays there as a zombie, and
# whatever looks for it by name still finds it.
setpriv --pdeathsig KILL -- unshare --mount --pid --ipc --fork --kill-child --mount-proc --propagation private \
  python3 -c 'import subprocess, sys; sys.exit(subprocess.call(sys.argv[1:]))' bash -c "$inside" bash "$root" "$release" "$mirror" "$scratch/src" "$job" &
ns_pid=$!
status=0
wait "$ns_pid" || status=$?
ns_pid=
echo "=== clean room: Debian $release: $([ "$status" -eq 0 ] && echo passed || echo "FAILED (status $status)") in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
exit "$status"
