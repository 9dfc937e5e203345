#!/usr/bin/env bash
# Builds the library alone (Release: the shared and static libraries, no
# tests, examples or tools) in TREE/library and installs it into TREE/prefix,
# as a user installs it, for the suites that test a binding against an
# installed library. Prints the folder of the installed wetgas.pc.
#
#   scripts/install_library.sh TREE [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$1
jobs=${2:-$(nproc)}
rm -rf "$tree/prefix"
cmake -S . -B "$tree/library" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$tree/prefix" \
      -DWETGAS_TESTS=OFF -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS= >/dev/null
cmake --build "$tree/library" -j "$jobs" >"$tree/library.log" 2>&1 || { cat "$tree/library.log" >&2; exit 1; }
cmake --install "$tree/library" >/dev/null
dirname "$(find "$tree/prefix" -name wetgas.pc)"
