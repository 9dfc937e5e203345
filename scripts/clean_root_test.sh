#!/usr/bin/env bash
# The quick start on a plain Debian: makes a minimal Debian root with
# debootstrap (the release this machine runs, or WETGAS_CLEAN_SUITE), puts a
# fresh clone of this checkout's commit into it and runs the README's test
# command there (scripts/test.sh, or the command given), as root, with
# nothing of this machine's but the kernel and its network setting (name
# servers, local certificate authorities). Prints the time of each step.
#
#   scripts/clean_root_test.sh [--keep] [DIR] [-- COMMAND...]
#
# DIR (default build/clean-root) must not exist; --keep leaves it in place
# afterwards. Only what a fresh clone holds is tested: commit first.
# /proc (Node, Chromium, Wine and CTest read it) and a pseudo-terminal file
# system of the root's own (the command's progress bar is tested on a
# terminal) are mounted into the root while the command runs, and
# unmounted afterwards; nothing else is.
# Needs root, debootstrap and the network to Debian's and npm's registries.
set -euo pipefail
cd "$(dirname "$0")/.."
source_tree=$(pwd)

keep=0
if [ "${1:-}" = "--keep" ]; then keep=1; shift; fi
dir=build/clean-root
if [ $# -gt 0 ] && [ "$1" != "--" ]; then dir=$1; shift; fi
[ "${1:-}" = "--" ] && shift
run=("$@")
[ ${#run[@]} -gt 0 ] || run=(scripts/test.sh)

[ "$(id -u)" -eq 0 ] || { echo "clean root: chroot needs root" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "clean root: debootstrap missing (scripts/setup.sh release)" >&2; exit 2; }
[ ! -e "$dir" ] || { echo "clean root: $dir exists; remove it or name another folder" >&2; exit 2; }
suite=${WETGAS_CLEAN_SUITE:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
[ -n "$suite" ] || { echo "clean root: not a Debian release; set WETGAS_CLEAN_SUITE" >&2; exit 2; }
mirror=http://deb.debian.org/debian
commit=$(git rev-parse HEAD)
mkdir -p "$(dirname "$dir")"
root=$(cd "$(dirname "$dir")" && pwd)/$(basename "$dir")

step_start=$(date +%s)
step() {
  local now
  now=$(date +%s)
  echo "clean root: $1 ($(( now - step_start )) s)"
  step_start=$now
}

mounted() { grep -q " $1 " /proc/mounts; }
cleanup() {
  local m
  for m in "$root/dev/pts" "$root/proc"; do
    if mounted "$m"; then umount "$m" || umount -l "$m"; fi
  done
  if grep -q " $root[/ ]" /proc/mounts; then
    echo "clean root: something is still mounted in $root; left in place" >&2
  elif [ "$keep" -eq 0 ]; then
    rm -rf "$root"
  fi
}
trap cleanup EXIT

debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log"; echo "clean root: debootstrap of $suite failed" >&2; exit 1; }
rm -f "$root.debootstrap.log"
# The sources of an installed Debian: the release, its updates and security.
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
SOURCES
# The machine's network setting: its name servers, and the certificates of
# its local certificate authorities (a site's proxy to the registries, say),
# which the root's ca-certificates takes in when it is installed.
cp /etc/resolv.conf "$root/etc/resolv.conf"
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi
step "made a minimal $suite root in $root"

git clone --quiet --no-hardlinks "$source_tree" "$root/root/wetgas"
git -C "$root/root/wetgas" checkout --quiet --detach "$commit"
step "cloned $commit into it"

mount -t proc proc "$root/proc"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
ln -sf pts/ptmx "$root/dev/ptmx"
set +e
# A clean environment: what a root login on that machine has.
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  ${CI:+CI=$CI} ${WETGAS_JOBS:+WETGAS_JOBS=$WETGAS_JOBS} \
  /bin/bash -c 'cd /root/wetgas && exec "$@"' bash "${run[@]}"
rc=$?
set -e
step "ran ${run[*]} (exit $rc)"
exit "$rc"
