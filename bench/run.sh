#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench-release) and runs them;
# arguments go to the benchmark program, e.g.
#   bench/run.sh --benchmark_filter='new_state/2:'
# The library's benchmarks run on one thread. With --batch first, the batch
# benchmarks run instead: the library's batch call against the command's
# batch, on one thread and on every core.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh cli bench
build=build/bench-release
program=wetgas_bench
if [ "${1:-}" = "--batch" ]; then
  program=wetgas_batch_bench
  shift
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF \
      -DWETGAS_EXAMPLES=OFF "-DWETGAS_TOOLS=cli;bench" >/dev/null
cmake --build "$build" --target "$program" -j "$(nproc)" >/dev/null
exec "$build/bench/$program" "$@"
