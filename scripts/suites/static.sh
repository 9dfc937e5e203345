#!/usr/bin/env bash
# Static analysis of the library (src/) and the fuzz harnesses (fuzz/):
# clang-tidy with the checked-in .clang-tidy (bug-prone, performance and
# modernize families; every finding is an error), then cppcheck's warning,
# performance and portability checks. Its style checks are left out: most of
# what they report here is a local variable named like an accessor (xa, ws),
# which is the physics' own name. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh static
root=$(pwd)
tree=build/static
jobs=${WETGAS_JOBS:-$(nproc)}
start=$(date +%s)

# Only configured, never built: clang-tidy needs the compile commands.
CC=clang-14 CXX=clang++-14 cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWETGAS_TESTS=OFF -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS=fuzz -DWETGAS_FUZZ=ON >/dev/null

failed=0
log="$tree/clang-tidy.log"
if run-clang-tidy-14 -p "$tree" -quiet -j "$jobs" "$root/src/" "$root/fuzz/" >"$log" 2>&1; then
  tidy_rc=0
else
  tidy_rc=$?
fi
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error): ' | sort -u || true)
if [ "$tidy_rc" -ne 0 ] || [ -n "$findings" ]; then
  echo "static suite: clang-tidy FAILED (exit $tidy_rc):"
  if [ -n "$findings" ]; then echo "$findings"; else tail -40 "$log"; fi
  failed=1
else
  echo "static suite: clang-tidy clean on $(grep -c '"file"' "$tree/compile_commands.json") files ($(( $(date +%s) - start )) s)"
fi

if cppcheck --enable=warning,performance,portability --std=c++17 --inline-suppr \
     --error-exitcode=1 --quiet -j "$jobs" -I include -I src src fuzz; then
  echo "static suite: cppcheck clean ($(( $(date +%s) - start )) s)"
else
  echo "static suite: cppcheck FAILED"
  failed=1
fi
exit "$failed"
