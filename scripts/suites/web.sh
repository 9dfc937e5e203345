#!/usr/bin/env bash
# The browser side: builds the library for WebAssembly once with Debian's
# Emscripten (preset wasm, build/wasm; the module lands in web/dist), writes
# the golden table under Node and holds it to the committed one (identical
# result codes, every value within 1e-10 relative), packs the npm package,
# installs it offline into an empty folder and uses it from Node, checks the
# arguments it refuses and its TypeScript declarations against it, runs the
# shared table of requests through it (in both datums), then
# loads the page in Debian's Chromium through playwright-core (web/test).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh web
jobs=${WETGAS_JOBS:-$(nproc)}
step_start=$(date +%s)

step() {
  local now
  now=$(date +%s)
  echo "web suite: $1 ($(( now - step_start )) s)"
  step_start=$now
}

# Emscripten's optimizer needs Debian's acorn, which this Node does not
# look for by itself.
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$jobs" >build/wasm/build.log 2>&1 ||
  { cat build/wasm/build.log; exit 1; }
step "built build/wasm and web/dist"
ls -l web/dist/wetgas.wasm web/dist/wetgas.mjs

failed=0
ctest --preset wasm || failed=1
cat build/wasm/web/golden_wasm.txt.comparison 2>/dev/null || { echo "web suite: no comparison written" >&2; failed=1; }
step "the golden table under Node"

(cd web && npm ci --no-audit --no-fund >/dev/null)
step "npm ci (playwright-core, typescript)"
(cd web && node test/package.test.mjs) || failed=1
step "npm pack, installed offline and used from Node"
(cd web && node --test --test-reporter=spec test/arguments.test.mjs test/types.test.mjs test/requests.test.mjs \
   test/entry.test.mjs) ||
  failed=1
step "the arguments the package takes, its TypeScript declarations, the shared table of requests, values typed by people"
# The browser run is bounded: a stuck Chromium fails the suite, never CI.
(cd web && WETGAS_WEB_ARTIFACTS="$PWD/../build/web" timeout 600 node --test --test-reporter=spec \
   test/browser.test.mjs) || failed=1
step "the page in Chromium (screenshot: build/web/chart.png)"
exit "$failed"
