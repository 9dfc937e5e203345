#!/usr/bin/env bash
# The MATLAB/Octave binding as Octave users get it: builds and installs the
# library into a prefix of its own, builds the Octave package's tarball from
# matlab/ (DESCRIPTION, COPYING, the .m files of inst/, the MEX gateway in
# src/), installs it with pkg install into a package tree of its own (which
# builds the gateway with mkoctfile --mex against the installed library,
# found through its pkg-config file), and runs the binding's tests and the
# examples of docs/matlab.md headless with octave-cli against the
# installed package. The tests compare the binding with the C calls over
# the shared table of requests, tests/requests/requests.txt. Prints the time of
# each step.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh octave
root=$(pwd)
jobs=${WETGAS_JOBS:-$(nproc)}
step_start=$(date +%s)

step() {
  local now
  now=$(date +%s)
  echo "octave suite: $1 ($(( now - step_start )) s)"
  step_start=$now
}

tree=$root/build/octave
rm -rf "$tree/package" "$tree/packages"
mkdir -p "$tree/package/wetgas" "$tree/packages"
PKG_CONFIG_PATH=$(scripts/install_library.sh "$tree" "$jobs")
export PKG_CONFIG_PATH
step "built and installed the library in $tree/prefix"

export WETGAS_REQUESTS=$root/tests/requests/requests.txt

# The package's version is the header's.
header=$(sed -n 's/^#define WETGAS_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' include/wetgas.h |
         paste -sd.)
version=$(sed -n 's/^Version: //p' matlab/DESCRIPTION)
[ "$version" = "$header" ] ||
  { echo "octave suite: matlab/DESCRIPTION has version $version, the header $header" >&2; exit 1; }

# The gateway compiles without a warning, as C99 (MATLAB's mex compiles it
# with its own flags).
CFLAGS="-std=c99 -pedantic -Wall -Wextra -Werror" mkoctfile --mex -Iinclude \
  -o "$tree/gateway-check.mex" matlab/src/wetgas_mex.c -L"$tree/library" -lwetgas >/dev/null

cp -r matlab/DESCRIPTION matlab/COPYING matlab/inst matlab/src "$tree/package/wetgas/"
tarball=$tree/package/wetgas-$version.tar.gz
tar -C "$tree/package" -czf "$tarball" wetgas
step "built $(basename "$tarball")"

# A package tree of its own (pkg prefix and local_list), so that the user's
# packages are neither used nor touched.
octave=(octave-cli --no-gui --norc --quiet)
# And a data folder of its own: at exit Octave 7 writes its history into
# $XDG_DATA_HOME/octave (~/.local/share/octave), making only that last
# folder, and where the one above is missing (a fresh home, as on a new
# machine) prints "error: ignoring const execution_exception& while
# preparing to exit" after every run, which the examples' check takes for
# output.
export XDG_DATA_HOME=$tree/data
mkdir -p "$XDG_DATA_HOME"
setup="pkg prefix '$tree/packages/share' '$tree/packages/lib'; pkg local_list '$tree/packages/list';"
"${octave[@]}" --eval "$setup pkg install '$tarball'" >"$tree/install.log" 2>&1 ||
  { cat "$tree/install.log"; exit 1; }
step "installed the package with pkg install"

cd "$tree"
set +e
timeout --kill-after=30 600 "${octave[@]}" --eval "$setup pkg load wetgas;
  addpath ('$root/matlab/tests'); run_tests"
rc=$?
set -e
[ "$rc" -eq 0 ] || { echo "octave suite: the tests failed" >&2; exit 1; }
step "ran the tests"
cd "$root"
python3 docs/check_examples.py --front matlab --octave-setup "$setup pkg load wetgas"
step "ran the MATLAB examples of the README and the docs"
