#!/usr/bin/env bash
# The Windows DLL: cross-builds build/mingw with MinGW-w64, runs its tests
# and the library's test suite under Wine in a throwaway prefix, and
# compares a table of calls, bit for bit, with a Linux build of the same
# sources (build/windows-linux). Prints the time of each step.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh windows
root=$(pwd)
jobs=${WETGAS_JOBS:-$(nproc)}
suite_start=$(date +%s)
step_start=$suite_start

step() {
  local now
  now=$(date +%s)
  echo "windows suite: $1 ($(( now - step_start )) s)"
  step_start=$now
}

wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "windows suite: wine64 is not installed" >&2; exit 1; }
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs" >build/mingw/build.log 2>&1 ||
  { cat build/mingw/build.log; exit 1; }
step "cross-built build/mingw"

# Only the shared library, with the flags of the Windows tree.
cmake -S . -B build/windows-linux -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWETGAS_TESTS=OFF \
      -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS= >/dev/null
cmake --build build/windows-linux -j "$jobs" --target wetgas >/dev/null
cc -std=c11 -O2 -ffp-contract=off -Wall -Wextra -Werror -Iinclude windows/tests/agreement.c \
   -o build/windows-linux/wetgas_agreement -Lbuild/windows-linux -lwetgas \
   -Wl,-rpath,"$root/build/windows-linux" -lm
step "built the Linux side in build/windows-linux"

echo "windows suite: imports and exports of wetgas.dll"
x86_64-w64-mingw32-objdump -p build/mingw/wetgas.dll |
  sed -n -e 's/^\tDLL Name: /  imports /p' -e '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\t/  exports /p'

# A fresh Wine prefix for every run, removed afterwards; one wineserver
# serves every test process of the run.
export WINEPREFIX="$root/build/mingw/wineprefix"
export WINEARCH=win64 WINEDEBUG=fixme-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
# A server left by an interrupted run would outlive its prefix.
[ -d "$WINEPREFIX" ] && { "$wineserver" -k >/dev/null 2>&1 || true; }
rm -rf "$WINEPREFIX"
cleanup() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# Started first and kept until cleanup, so the test processes do not each
# wait for a server to start.
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$wine" wineboot --init >/dev/null 2>&1
step "created the Wine prefix"

failed=0
run() {
  local what=$1
  shift
  if ! "$@"; then
    echo "windows suite: FAILED: $what" >&2
    failed=1
  fi
}

run "VBA module and docs derived from wetgas.h" python3 windows/gen_vba.py --check
run "the Python example of docs/windows.md" \
    python3 windows/gen_vba.py --run-python "$root/build/windows-linux/libwetgas.so" >/dev/null

# Every test of the tree: the DLL tests, the export and import check, and
# the library's test suite, each test case in its own Wine process.
# A Wine process that dies while starting, before the test prints anything,
# has been seen once on a loaded machine; the tests that failed get one
# more run on their own, and the suite fails only if they fail again. The
# same tests run natively and under the sanitizers without a second chance.
if ! ctest --test-dir build/mingw -j "$jobs" --output-on-failure \
      --timeout 300 --no-tests=error; then
  echo "windows suite: rerunning the failed tests once, one at a time" >&2
  run "tests under Wine" ctest --test-dir build/mingw --rerun-failed \
      --output-on-failure --timeout 300
fi
step "ran the tests under Wine"

cases=tests/data/agreement_cases.txt
out=build/mingw/agreement
mkdir -p "$out"
if build/windows-linux/wetgas_agreement eval "$cases" >"$out/linux.txt" &&
   "$wine" build/mingw/wetgas_agreement.exe eval "$cases" >"$out/windows.txt" &&
   "$wine" build/mingw/wetgas_agreement.exe eval "$cases" hostile >"$out/windows-hostile.txt"; then
  echo "windows suite: Linux and Windows on the table of calls:"
  run "Linux and Windows agree" \
      build/windows-linux/wetgas_agreement compare "$out/linux.txt" "$out/windows.txt" 1e-12
  echo "windows suite: Windows with a hostile incoming MXCSR and without:"
  run "results do not depend on the caller's MXCSR" \
      build/windows-linux/wetgas_agreement compare "$out/windows.txt" "$out/windows-hostile.txt" 0
else
  echo "windows suite: FAILED: evaluating the table of calls" >&2
  failed=1
fi
step "compared the Linux and Windows builds"

echo "windows suite: took $(( $(date +%s) - suite_start )) s"
exit "$failed"
