#!/usr/bin/env bash
# Checks that every program the project's scripts, tests and builds run is
# there on a fresh Debian once scripts/setup.sh has installed the package
# lists: each must come with an essential or required package (what
# debootstrap --variant=minbase installs) or with a package of
# scripts/packages.d or one that such a package depends on. Run after
# scripts/setup.sh --all. Prints each program with the package that brings
# it, and fails on any that nothing listed brings.
#
# The programs are those scripts/programs.py finds (the commands of the
# shell scripts wherever bash runs them, the programs that the JavaScript
# and Python files start, find_program and COMMAND of the CMake files),
# and those below that tools run themselves. A program run must be on
# this machine; one only looked for (command -v) is checked where it is.
#
# What this machine has from elsewhere than Debian (a package installed by
# hand, of another origin) proves nothing of a fresh Debian: for a program
# of such a package, Debian's package of the same name must bring it (its
# file list is read from the package, downloaded into build/commands), or
# a list must name a Debian package that does as PACKAGE?PROGRAM.
#
#   scripts/check_commands.sh [--lists DIR] [--programs FILE]
#
# --lists reads the package lists of DIR instead of scripts/packages.d;
# --programs checks the programs of FILE (lines as scripts/programs.py
# prints them) instead of those of the tree and the tools.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=build/commands
mkdir -p "$cache"
lists=scripts/packages.d
given=""
while [ $# -gt 0 ]; do
  case $1 in
    --lists) lists=$2; shift 2 ;;
    --programs) given=$2; shift 2 ;;
    *) echo "check commands: unknown argument $1" >&2; exit 2 ;;
  esac
done

# Programs that tools run themselves, which no script names.
declared=(
  "file	CPack's Debian generator runs it on every packaged file"
  "dpkg-shlibdeps	CPack's Debian generator runs it on the ELF files"
  "nm	CMake's CMAKE_NM, the test of the exported symbols"
  "emcc	the wasm preset's C compiler, from Emscripten's toolchain file"
  "em++	the wasm preset's C++ compiler"
  "chromium	the browser test (playwright-core) and wetgas chart --png find it on PATH"
  "rsvg-convert	wetgas chart --png renders with it"
)
# Programs that no list brings, and why.
declare -A exempt=(
  [sudo]="setup.sh reaches root through it for a user who is not root: that user's own"
)

# KIND NAMES PATHS WHERE, one program a line.
if [ -n "$given" ]; then
  programs=$(cat "$given")
else
  programs=$(python3 scripts/programs.py .)
  for entry in "${declared[@]}"; do
    programs+=$'\n'"run	${entry%%	*}	-	(${entry#*	})"
  done
fi

mapfile -t entries < <(cat "$lists"/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
declare -A where_missing=()  # program -> the Debian package a list installs where it is missing
listed=()
for entry in "${entries[@]}"; do
  case $entry in
    *\?*)
      where_missing[${entry#*\?}]=${entry%%\?*}
      dpkg-query -W -f='${Status}' "${entry%%\?*}" 2>/dev/null | grep -q "install ok installed" &&
        listed+=("${entry%%\?*}")
      ;;
    *) listed+=("$entry") ;;
  esac
done
closure=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
            --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null |
          sed -n 's/^\([a-z0-9][a-z0-9+.-]*\)\(:[a-z0-9]*\)\?$/\1/p' | sort -u)

owner() {  # the package of a file, trying the path as given and without /usr
  local f=$1 pkg candidate
  for candidate in "$f" "$(readlink -f "$f")" "${f#/usr}" "$(readlink -f "$f" | sed 's|^/usr||')"; do
    pkg=$(dpkg-query -S "$candidate" 2>/dev/null | grep -v '^diversion' | head -n 1 | cut -d: -f1) || true
    if [ -n "$pkg" ]; then echo "$pkg"; return 0; fi
  done
}

debian_version() {  # the newest version of a package that Debian's archives have
  apt-cache madison "$1" 2>/dev/null | awk -F'|' 'NR == 1 { gsub(/ /, "", $2); print $2 }'
}

# The installed packages whose installed version no archive has (apt's
# "local" ones: installed by hand, or from a source since removed).
local_packages=$(apt list --installed 2>/dev/null | sed -n 's|^\([^/]*\)/.*\[installed.*local\]$|\1|p')
from_debian() {  # whether the installed version of a package comes from an archive
  ! grep -qx "$1" <<<"$local_packages"
}

# Whether Debian's package $1 holds program $2: at its path if it is one
# (in /usr or not), on the PATH of a fresh Debian if it is a name.
brings() {
  local pkg=$1 program=$2 version list
  local -a places
  case $program in
    /*) places=("/usr${program#/usr}" "${program#/usr}") ;;
    *) places=("/usr/bin/$program" "/bin/$program" "/usr/sbin/$program" "/sbin/$program") ;;
  esac
  version=$(debian_version "$pkg")
  [ -n "$version" ] || return 1
  list="$cache/${pkg}_${version//:/%3a}.files"
  if [ ! -s "$list" ]; then
    rm -rf "$cache/download" && mkdir -p "$cache/download"
    (cd "$cache/download" && apt-get download -qq "$pkg=$version" >/dev/null 2>&1) || {
      echo "check commands: cannot download Debian's $pkg $version to read its files" >&2
      return 1
    }
    dpkg-deb -c "$cache"/download/*.deb | awk '{ print $6 }' | sed 's|^\./|/|' >"$list"
    rm -rf "$cache/download"
  fi
  grep -qxF "${places[@]/#/-e}" "$list"
}

# Judges one program found at a path: prints the package and how it comes,
# or fails with why not.
judge() {
  local program=$1 path=$2 pkg essential priority
  pkg=$(owner "$path")
  if [ -z "$pkg" ]; then
    reason="$path: no package owns it"
    return 1
  fi
  if ! from_debian "$pkg"; then
    local mine=$pkg
    if brings "$pkg" "$program"; then
      :  # Debian's package of the same name brings it
    elif [ -n "${where_missing[$program]:-}" ] && brings "${where_missing[$program]}" "$program"; then
      verdict="${where_missing[$program]}	package lists, where it is missing"
      return 0
    else
      reason="$path comes with $mine $(dpkg-query -W -f='${Version}' "$mine"), not Debian's, and Debian's $mine does not bring it: name a package that does in a list (PACKAGE?$program where another origin may bring it)"
      return 1
    fi
  fi
  read -r essential priority < <(dpkg-query -W -f='${Essential} ${Priority}\n' "$pkg" 2>/dev/null | head -n 1) || true
  if [ "$essential" = yes ] || [ "$priority" = required ]; then
    verdict="$pkg	minimal Debian"
  elif grep -qx "$pkg" <<<"$closure"; then
    verdict="$pkg	package lists"
  else
    reason="$path (package $pkg) is in no package list"
    return 1
  fi
}

failed=0
declare -A done_names=()
# Each program once, as run where it is run anywhere.
while IFS=$'\t' read -r kind names paths where; do
  [ -n "$kind" ] || continue
  [ -z "${done_names[$names]:-}" ] || continue
  done_names[$names]=1
  first=${names%%|*}
  [ -z "${exempt[$first]:-}" ] || { printf 'check commands: %-28s %s\n' "$first" "not listed: ${exempt[$first]}"; continue; }
  # A path of the tree (a script, a program of the build): not a package's.
  case $first in /*) ;; */*) continue ;; esac
  search=/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  [ "$paths" = - ] || search="$search:$paths"
  found=0 ok=0 reasons=()
  IFS='|' read -r -a alternatives <<<"$names"
  for program in "${alternatives[@]}"; do
    if [ "${program#/}" != "$program" ]; then
      path=$program
      [ -e "$path" ] || continue
    else
      # Where a fresh Debian looks (the PATH here may put other programs first).
      path=$(PATH=$search command -v "$program" 2>/dev/null) || continue
      case $path in /*) ;; *) continue ;; esac  # a builtin of this shell
    fi
    found=1
    reason="" verdict=""
    if judge "$program" "$path"; then
      printf 'check commands: %-28s %-28s %s\n' "$program" "${verdict%%	*}" "${verdict#*	}"
      ok=1
      break
    fi
    reasons+=("$reason")
  done
  if [ "$ok" -eq 1 ]; then continue; fi
  if [ "$found" -eq 0 ]; then
    if [ "$kind" = probe ]; then
      printf 'check commands: %-28s %s\n' "$names" "looked for, not on this machine"
      continue
    fi
    echo "check commands: $names ($where) is not on this machine: which package of a list brings it?" >&2
  else
    echo "check commands: $names ($where): ${reasons[*]}" >&2
  fi
  failed=1
done < <(sort -t $'\t' -k2,2 -k1,1r <<<"$programs")
exit "$failed"
