#!/usr/bin/env bash
# Installs the Debian packages of the named lists of scripts/packages.d
# (one package per line or several, # starts a comment), always with
# build.txt (compiler, CMake), skipping those already present:
#
#   scripts/setup.sh [LIST...]     e.g. scripts/setup.sh cli sanitizers
#   scripts/setup.sh --all         every list (what scripts/test.sh runs)
#
# An entry PACKAGE?COMMAND is installed only where no COMMAND is found once
# the other packages are in: for a program that some machines have from
# elsewhere, where Debian's package would conflict (npm, bundled with a
# Node.js of another origin, against Debian's npm).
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

mapfile -t entries < <(cat "${files[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
lock=(-o DPkg::Lock::Timeout=900)
updated=0

install() {  # the packages not installed yet
  local pkg missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "setup: installing ${missing[*]}"
  if [ "$updated" -eq 0 ]; then
    $SUDO apt-get "${lock[@]}" update -qq
    updated=1
  fi
  $SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

plain=()
conditional=()
for entry in "${entries[@]}"; do
  case $entry in
    *\?*) conditional+=("$entry") ;;
    *) plain+=("$entry") ;;
  esac
done
install "${plain[@]}"
wanted=()
for entry in "${conditional[@]}"; do
  command -v "${entry#*\?}" >/dev/null 2>&1 || wanted+=("${entry%%\?*}")
done
install "${wanted[@]}"
