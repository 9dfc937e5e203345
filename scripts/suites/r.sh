#!/usr/bin/env bash
# The R package as users get it: builds and installs the library into a
# prefix of its own, builds the source package (R CMD build) and checks it
# (R CMD check: the package's tests with testthat, its examples, its
# documentation), linked through the installed library's pkg-config file;
# the check must end without errors or warnings. The tests compare the
# package with the C calls over the shared table of requests,
# tests/requests/requests.txt. Then the installed package runs the R examples
# of the README and the docs (docs/check_examples.py). Prints the time of each step.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh r
root=$(pwd)
jobs=${WETGAS_JOBS:-$(nproc)}
step_start=$(date +%s)

step() {
  local now
  now=$(date +%s)
  echo "r suite: $1 ($(( now - step_start )) s)"
  step_start=$now
}

tree=$root/build/r
rm -rf "$tree/check" "$tree/lib" "$tree/no-repository"
mkdir -p "$tree/check" "$tree/lib"
pc=$(scripts/install_library.sh "$tree" "$jobs")
step "built and installed the library in $tree/prefix"

export WETGAS_REQUESTS=$root/tests/requests/requests.txt

# The package's version is the header's.
header=$(sed -n 's/^#define WETGAS_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' include/wetgas.h |
         paste -sd.)
version=$(sed -n 's/^Version: //p' r/DESCRIPTION)
[ "$version" = "$header" ] || { echo "r suite: r/DESCRIPTION has version $version, the header $header" >&2; exit 1; }

cd "$tree/check"
R CMD build --no-manual "$root/r" >build.log 2>&1 || { cat build.log; exit 1; }
tarball=$tree/check/wetgas_$version.tar.gz
[ -f "$tarball" ] || { cat build.log; echo "r suite: no $tarball" >&2; exit 1; }
step "built $(basename "$tarball")"

export PKG_CONFIG_PATH=$pc
# R's repository is a local and empty one: the check looks for the
# package's dependencies there instead of on the network.
mkdir -p "$tree/no-repository/src/contrib"
: >"$tree/no-repository/src/contrib/PACKAGES"
echo "options(repos = c(CRAN = \"file://$tree/no-repository\"))" >"$tree/Rprofile"
export R_PROFILE_USER=$tree/Rprofile
set +e
timeout --kill-after=30 900 R CMD check --no-manual "$tarball" >check.log 2>&1
rc=$?
set -e
cat check.log
if [ "$rc" -ne 0 ] || grep -q '^\* checking .*\(ERROR\|WARNING\)$' check.log; then
  for log in wetgas.Rcheck/00install.out wetgas.Rcheck/tests/testthat.Rout.fail; do
    [ -f "$log" ] && { echo "----- $log"; tail -60 "$log"; }
  done
  echo "r suite: R CMD check failed or warned" >&2
  exit 1
fi
# testthat's summary: the tests ran, and none failed or was skipped.
summary=$(grep '^\[ FAIL' wetgas.Rcheck/tests/testthat.Rout | tail -1)
echo "r suite: testthat: $summary"
case "$summary" in
  "[ FAIL 0 | WARN 0 | SKIP 0 | PASS "*) ;;
  *) echo "r suite: tests failed, warned or were skipped" >&2; exit 1 ;;
esac
step "checked the package (R CMD check)"

R CMD INSTALL -l "$tree/lib" "$tarball" >install.log 2>&1 || { cat install.log; exit 1; }
cd "$root"
R_LIBS="$tree/lib" python3 docs/check_examples.py --front r
step "ran the R examples of the README and the docs"
