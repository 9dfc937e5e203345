#!/usr/bin/env bash
# Sanitizers: the library and its tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer without recovery (preset asan, build/asan), all
# tests run; and with ThreadSanitizer (preset tsan, build/tsan), the tests
# that call the library from several threads at once and those of the
# command's threaded batch. Any report fails the
# test that triggered it, and so this suite.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh cli sanitizers
jobs=${WETGAS_JOBS:-$(nproc)}
start=$(date +%s)

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

failed=0

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" >build/asan-build.log 2>&1 || { cat build/asan-build.log; exit 1; }
echo "sanitizers suite: built build/asan ($(( $(date +%s) - start )) s)"
ctest --preset asan -j "$jobs" --timeout 600 || failed=1
echo "sanitizers suite: address and undefined behaviour ($(( $(date +%s) - start )) s)"

# The threaded tests: the library's from several threads, and the command's
# batch pipeline.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target interface_tests cli_core_tests \
  >build/tsan-build.log 2>&1 ||
  { cat build/tsan-build.log; exit 1; }
echo "sanitizers suite: built build/tsan ($(( $(date +%s) - start )) s)"
ctest --preset tsan -j "$jobs" --timeout 600 -R '^(Concurrency|Batch|cli\.CliBatch)\.' || failed=1
echo "sanitizers suite: threads ($(( $(date +%s) - start )) s)"

exit "$failed"
