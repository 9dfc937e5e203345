#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench-release) and runs them on one thread;
# arguments go to the benchmark program, e.g.
#   bench/run.sh --benchmark_filter='new_state/2:'
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench-release
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF \
        -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS=bench >/dev/null
fi
cmake --build "$build" --target wetgas_bench -j "$(nproc)" >/dev/null
exec "$build/bench/wetgas_bench" "$@"
