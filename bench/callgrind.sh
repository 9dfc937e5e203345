#!/usr/bin/env bash
# Instruction counts of the fixed workload of callgrind_workload.cpp under
# valgrind's callgrind: one figure per target, the instructions executed
# (Ir) in its calls and per call. Unlike a timing, the count does not drift
# with the load of the machine, so two builds can be compared exactly.
#
#   bench/callgrind.sh [BUILD_DIR] [TARGET]
#
# BUILD_DIR defaults to build/bench (Release, configured and built here when
# absent); TARGET runs one target of the workload only. The table is printed
# and kept in BUILD_DIR/callgrind/summary.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
only=${2:-}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF \
        -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS=bench >/dev/null
fi
cmake --build "$build" --target wetgas_callgrind_workload -j "$(nproc)" >/dev/null
workload="$build/bench/wetgas_callgrind_workload"

out="$build/callgrind"
rm -rf "$out"
mkdir -p "$out"
# Each target zeroes the counters before its calls and dumps them after, so
# every dump file holds one target.
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
         "$workload" $only >"$out/calls.txt" 2>"$out/valgrind.log"

{
  printf '%-22s %8s %16s %12s\n' target calls Ir Ir/call
  while read -r name calls _; do
    file=$(grep -l "^desc: Trigger: Client Request: $name\$" "$out"/callgrind.out.* | head -n 1)
    ir=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$file" | head -n 1)
    [ -n "$ir" ] || ir=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file" | head -n 1)
    printf '%-22s %8d %16d %12d\n' "$name" "$calls" "$ir" $(( ir / calls ))
  done <"$out/calls.txt"
} | tee "$out/summary.txt"
