#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer harnesses of fuzz/ with clang-14 in their own
# tree (build/fuzz: AddressSanitizer, UndefinedBehaviorSanitizer, coverage of
# the library) and runs each from its seed corpus fuzz/corpus/<harness> for a
# bounded time, several at once, with a per-input timeout. Prints for each
# harness the executions run, the slowest call it saw and libFuzzer's
# slowest input; fails on any crash, sanitizer report, broken invariant or
# input slower than the timeout. Crashing inputs are left in build/fuzz/artifacts.
#
# WETGAS_FUZZ_SECONDS overrides the time of the long harnesses (default 60 s);
# the processes get half of it, the catalogue and the three small ones a
# quarter.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh fuzz
root=$(pwd)
tree=build/fuzz
seconds=${WETGAS_FUZZ_SECONDS:-60}
short=$(( seconds / 4 > 5 ? seconds / 4 : 5 ))
half=$(( seconds / 2 > 5 ? seconds / 2 : 5 ))
# One input of fuzz_eval is up to 163 calls under the sanitizers, and a state
# that fails is fixed again on every call: the slowest seeds take 3 to 4 s on
# an idle core and over 6 s on a loaded two-core machine. The timeout is there for
# hangs, which it still ends.
per_input_timeout=30  # s
jobs=${WETGAS_JOBS:-$(nproc)}

CC=clang-14 CXX=clang++-14 cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWETGAS_FUZZ=ON -DWETGAS_SANITIZE=address,undefined \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DWETGAS_TESTS=OFF -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS=fuzz >/dev/null
harnesses="fuzz_eval fuzz_eval_str fuzz_eval_batch fuzz_process fuzz_catalog fuzz_const fuzz_pz fuzz_tz"
# shellcheck disable=SC2086
cmake --build "$tree" -j "$jobs" --target $harnesses >"$tree/build.log" 2>&1 ||
  { cat "$tree/build.log"; exit 1; }

rm -rf "$tree/work" "$tree/artifacts" "$tree/logs"
mkdir -p "$tree/artifacts" "$tree/logs"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
  local harness=$1 time=$2 extra=()
  case $harness in
    fuzz_eval_str) extra=(-dict="$root/fuzz/eval_str.dict" -max_len=512) ;;
    fuzz_eval_batch) extra=(-max_len=1024) ;;
    fuzz_process) extra=(-max_len=512) ;;
    *) extra=(-max_len=128) ;;
  esac
  mkdir -p "$tree/work/$harness"
  # The first folder takes the new inputs; the committed seeds stay as they are.
  "$tree/fuzz/$harness" -max_total_time="$time" -timeout="$per_input_timeout" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$tree/artifacts/$harness-" \
    "${extra[@]}" "$tree/work/$harness" "fuzz/corpus/$harness" >"$tree/logs/$harness.log" 2>&1
}
export -f run_one
export tree root per_input_timeout

start=$(date +%s)
set +e
printf '%s\n' "fuzz_eval $seconds" "fuzz_eval_str $seconds" "fuzz_eval_batch $seconds" \
  "fuzz_process $half" "fuzz_catalog $short" "fuzz_const $short" "fuzz_pz $short" "fuzz_tz $short" |
  xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1" || echo "$0" >>"$tree/logs/failed"'
set -e

failed=0
for harness in $harnesses; do
  log="$tree/logs/$harness.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  slowest_unit=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -1)
  slowest_call=$(grep -E "^$harness: [0-9]+ calls" "$log" | tail -1 || true)
  if grep -qx "$harness" "$tree/logs/failed" 2>/dev/null; then
    failed=1
    echo "fuzz suite: $harness FAILED; its log:"
    grep -v -E '^#[0-9]+' "$log" | tail -60
  else
    line="fuzz suite: $harness: ${runs:-?} inputs, slowest input ${slowest_unit:-?} s"
    [ -z "$slowest_call" ] || line="$line; ${slowest_call#"$harness: "}"
    echo "$line"
  fi
done
echo "fuzz suite: fuzzing took $(( $(date +%s) - start )) s on $jobs cores"
exit "$failed"
