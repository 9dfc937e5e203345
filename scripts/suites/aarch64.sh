#!/usr/bin/env bash
# 64-bit ARM Linux: cross-builds the library and its test suite with
# Debian's aarch64 GCC (preset aarch64, build/aarch64; GoogleTest built there
# from /usr/src/googletest) and runs every test under qemu-user, among them
# the golden table written by the aarch64 build and compared with the
# committed one: identical result codes, every value within 1e-12 relative
# (the test that any cross build runs). With Debian's glibc the table comes
# out bit for bit as on x86-64, and this suite asserts that: it fails unless
# the aarch64 table is the committed one byte for byte. Prints the
# comparison (per value: how many differ, in how many bits, and the largest
# relative difference) and the time of each step.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh aarch64
jobs=${WETGAS_JOBS:-$(nproc)}
step_start=$(date +%s)

step() {
  local now
  now=$(date +%s)
  echo "aarch64 suite: $1 ($(( now - step_start )) s)"
  step_start=$now
}

command -v qemu-aarch64 >/dev/null || { echo "aarch64 suite: qemu-aarch64 missing" >&2; exit 1; }
cmake --preset aarch64 >/dev/null
cmake --build --preset aarch64 -j "$jobs" >build/aarch64/build.log 2>&1 ||
  { cat build/aarch64/build.log; exit 1; }
step "cross-built build/aarch64"

failed=0
ctest --preset aarch64 -j "$jobs" --timeout 1200 || failed=1
step "ran the tests under qemu-aarch64"

report=build/aarch64/tests/golden/golden_target.txt.comparison
if [ -s "$report" ]; then
  echo "aarch64 suite: the golden table of the aarch64 build against tests/golden/golden.txt:"
  cat "$report"
  if cmp -s build/aarch64/tests/golden/golden_target.txt tests/golden/golden.txt; then
    echo "aarch64 suite: the golden table is identical byte for byte"
  else
    echo "aarch64 suite: FAILED: the golden table of the aarch64 build differs from tests/golden/golden.txt:" >&2
    diff build/aarch64/tests/golden/golden_target.txt tests/golden/golden.txt | head -20 >&2 || true
    failed=1
  fi
else
  echo "aarch64 suite: FAILED: no comparison of the golden table was written" >&2
  failed=1
fi
exit "$failed"
