#!/usr/bin/env bash
# Sets up and runs every test: installs the packages of every list of
# scripts/packages.d, checks that those lists bring every program the
# scripts run, runs the library's own suites through CTest (build/dev),
# then each further suite of scripts/suites/ (Windows build under Wine,
# 64-bit ARM under qemu, sanitizers, fuzzing, Python, ...), those in
# parallel.
#
# The cores are shared: WETGAS_JOBS (default: every core) is the number of
# jobs of the main build and its tests; each further suite gets a share of
# it in WETGAS_JOBS, twice the even share (they wait on the network, the
# emulators and the clock for much of their time), at least one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${WETGAS_JOBS:-$(nproc)}
run_start=$(date +%s)

scripts/setup.sh --all
mkdir -p build
bash scripts/check_commands.sh >build/commands.log 2>&1 || { cat build/commands.log; exit 1; }

start=$(date +%s)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
echo "main suites took $(( $(date +%s) - start )) s"

logs="$root/build/suites"
rm -rf "$logs"
mkdir -p "$logs"
suites=()
for suite in scripts/suites/*.sh; do
  [ -e "$suite" ] && suites+=("$suite")
done
share=$(( (2 * jobs + ${#suites[@]} - 1) / ${#suites[@]} ))
[ "$share" -ge 1 ] || share=1
echo "running ${#suites[@]} suites at once, $share jobs each"
declare -A pids
for suite in "${suites[@]}"; do
  name=$(basename "$suite" .sh)
  ( s=$(date +%s); WETGAS_JOBS=$share bash "$suite" >"$logs/$name.log" 2>&1; rc=$?;
    echo "suite $name took $(( $(date +%s) - s )) s" >>"$logs/$name.log"; exit $rc ) &
  pids[$name]=$!
done
passed=0
failed=0
for name in $(printf '%s\n' "${!pids[@]}" | sort); do
  if wait "${pids[$name]}"; then
    passed=$((passed + 1)); status=passed
  else
    failed=$((failed + 1)); status=FAILED
  fi
  echo "===== suite $name: $status"
  cat "$logs/$name.log"
done
echo "suites: $passed passed, $failed failed; the whole run took $(( $(date +%s) - run_start )) s"
[ "$failed" -eq 0 ]
