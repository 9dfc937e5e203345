#!/usr/bin/env bash
# Sets up and runs every test: the library's own suites through CTest, then
# each further suite of scripts/suites/ (Windows build under Wine,
# sanitizers, fuzzing, Python, ...), those in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

scripts/setup.sh

start=$(date +%s)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
echo "main suites took $(( $(date +%s) - start )) s"

logs="$root/build/suites"
rm -rf "$logs"
mkdir -p "$logs"
declare -A pids
for suite in scripts/suites/*.sh; do
  [ -e "$suite" ] || continue
  name=$(basename "$suite" .sh)
  ( s=$(date +%s); bash "$suite" >"$logs/$name.log" 2>&1; rc=$?;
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
echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
