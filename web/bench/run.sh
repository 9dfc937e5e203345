#!/usr/bin/env bash
# Times the speed workload natively and in Node, one thread each:
#   native   web/bench/workload.cpp against the Release library (build/web-bench)
#   wasm     the same program built with Emscripten (build/wasm), under Node
#   package  the same cases through the npm package (web/bench/node_bench.mjs),
#            with each case's ratio to native
# Usage: web/bench/run.sh   (pin it to a core for steadier figures:
#        taskset -c 3 web/bench/run.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
jobs=${WETGAS_JOBS:-4}
cmake -S . -B build/web-bench -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF \
  -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS= >/dev/null
cmake --build build/web-bench --target wetgas_core -j "$jobs" >/dev/null
g++ -std=c++17 -O3 -ffp-contract=off -DWETGAS_STATIC -Iinclude -Isrc -Ibench \
  web/bench/workload.cpp build/web-bench/libwetgas_core.a -pthread -o build/web-bench/workload
cmake --preset wasm -Wno-dev >/dev/null
cmake --build --preset wasm -j "$jobs" >/dev/null
echo "native (ns per call):"
build/web-bench/workload | tee build/web-bench/native.txt
echo "wasm, the same program under Node $(node --version):"
node build/wasm/web/wetgas_web_workload.js
echo "npm package in Node, and its ratio to native:"
node web/bench/node_bench.mjs build/web-bench/native.txt
