#!/usr/bin/env bash
# files_naming with a source tree at a short path (/w) and at a long one:
# a whole-path reference is found in text and in binary files, and a
# longer name or path that only contains the same characters is not.
set -euo pipefail
. "$(dirname "$0")/tree_references.sh"
work=$1
rm -rf "$work"
mkdir -p "$work/files"
fail() { echo "tree references test: $*" >&2; exit 1; }

write() { printf '%b' "$2" >"$work/files/$1"; }
write plain_lib '/usr/lib/x86_64-linux-gnu/libwetgas.so.0\n'
write wetgas_dir 'prefix=/usr\nlibdir=/usr/lib/wetgas\n'
write usr_w 'see /usr/w/include and /opt/w\n'
write w_prefix 'path /wx/y and /w-old and /w.bak\n'
write in_tree 'include /w/src/state.hpp\n'
write flag 'CFLAGS=-I/w/include -O2\n'
write alone 'source tree: /w\n'
write quoted 'set(dir "/w")\n'
write binary '\x7fELF\x00\x00/w/build/libwetgas.so\x00\x01'
write binary_clean '\x7fELF\x00\x00/usr/lib/wetgas/libwetgas.so\x00\x01'
write binary_chance '\x7fELF\x00\x8c%/w \x93\x00\xa7/w\x00\x01\xee/w/\x02'
write long_path 'RUNPATH /home/dev/wetgas-checkout/build\n'

expect() {  # options and paths, then the expected files after "gives"
  local args=() want=()
  while [ "$1" != gives ]; do args+=("$1"); shift; done
  shift
  want=("$@")
  local got
  got=$(files_naming "${args[@]}" | sed "s|^$work/files/||" | sort | tr '\n' ' ')
  local expected=""
  [ ${#want[@]} -eq 0 ] || expected=$(printf '%s\n' "${want[@]}" | sort | tr '\n' ' ')
  [ "$got" = "$expected" ] || fail "files_naming ${args[*]}: found '$got', expected '$expected'"
}

expect "$work/files" -- /w gives alone binary flag in_tree quoted
expect --text "$work/files" -- /w gives alone flag in_tree quoted
expect "$work/files" -- /w/ gives alone binary flag in_tree quoted
expect "$work/files" -- /home/dev/wetgas-checkout gives long_path
expect "$work/files" -- /home/dev/wetgas gives
expect "$work/files" -- /usr/w /opt gives usr_w
echo "tree references test: passed"
