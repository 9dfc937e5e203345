#!/usr/bin/env bash
# Installs the Debian packages of the named lists of scripts/packages.d
# (one package per line or several, # starts a comment), always with
# build.txt (compiler, CMake), skipping those already present:
#
#   scripts/setup.sh [LIST...]     e.g. scripts/setup.sh cli sanitizers
#   scripts/setup.sh --all         every list (what scripts/test.sh runs)
#
# apt waits for a dpkg lock held by another installation instead of failing.
set -euo pipefail
cd "$(dirname "$0")/.."

lists=(build)
if [ "${1:-}" = "--all" ]; then
  for f in scripts/packages.d/*.txt; do lists+=("$(basename "$f" .txt)"); done
else
  lists+=("$@")
fi
files=()
for list in "${lists[@]}"; do
  f=scripts/packages.d/$list.txt
  [ -f "$f" ] || { echo "setup: no package list $f" >&2; exit 2; }
  files+=("$f")
done

mapfile -t wanted < <(cat "${files[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
lock=(-o DPkg::Lock::Timeout=900)
$SUDO apt-get "${lock[@]}" update -qq
$SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
