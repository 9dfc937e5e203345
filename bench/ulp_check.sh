#!/usr/bin/env bash
# Checks that this tree's library gives the results of another revision up
# to rounding: every result code the same, every value within K ulps (4
# unless given) of that revision's or of its fully converged reference.
#
#   bench/ulp_check.sh [REV] [N] [SEED] [K]
#
# REV (default main) is built from `git archive` in build/ulp/REV, and its
# reference in build/ulp/REV-converged: the same sources with the
# enhancement-factor iteration run until a pass no longer moves f (REV stops
# it at a tolerance of 1e-8) and every root search run to its root. A value
# of REV that stopped short of its fixed point may move to that point; any
# other move is rounding and must stay within K ulps. Old trees are removed:
# build/ulp keeps REV's alone. This tree is built as
# bench/run.sh builds it (Release, in build/bench-release). N random
# base states (default 20000, seed SEED, default 1) give the states of every
# pair (bench/ulp_dump.cpp); the table per property and any violation are
# printed, and the run fails on a violation.
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:-main}
n=${2:-20000}
seed=${3:-1}
k=${4:-4}
jobs=${WETGAS_JOBS:-4}
root=build/ulp
mkdir -p "$root"
fail() { echo "ulp_check: $*" >&2; exit 1; }

configure_build() {  # source tree, build tree, tools
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF -DWETGAS_EXAMPLES=OFF \
        "-DWETGAS_TOOLS=${3:-}" >/dev/null
  cmake --build "$2" --target wetgas -j "$jobs" >/dev/null
}

# Replaces one exact text in a file, failing unless it occurs exactly once.
replace_once() {  # file, text, replacement
  python3 - "$@" <<'PY' || fail "$1: the text to replace is not there exactly once: $2"
import sys
path, old, new = sys.argv[1:4]
text = open(path).read()
if text.count(old) != 1:
    sys.exit(1)
open(path, "w").write(text.replace(old, new))
PY
}

# The body of the function that starts with a line of this text (up to the
# first line that is a closing brace alone) in long double: the
# enhancement-factor iteration carried to 64-bit significands, where the
# rounding of its terms in double (up to a few ulps of f at 50 bar) would
# blur the root it is compared with.
in_long_double() {  # file, first line
  python3 - "$@" <<'PY' || fail "$1: no function starts with: $2"
import re, sys
path, head = sys.argv[1:3]
text = open(path).read()
start = text.find(head + "\n")
if start < 0 or text.count(head + "\n") != 1:
    sys.exit(1)
body_start = start + len(head) + 1
end = text.index("\n}\n", body_start)
body = re.sub(r"\bdouble\b", "long double", text[body_start:end])
open(path, "w").write(text[:body_start] + body + text[end:])
PY
}

sha=$(git rev-parse --short "$rev")
for old in "$root"/src-* "$root"/build-* "$root"/inputs-*; do
  case "$old" in *"-$sha"|*"-$sha-converged"|*"-$sha-"*.bin|*"-$sha.tmp") ;; *) rm -rf "$old" ;; esac
done
base_src="$root/src-$sha"
ref_src="$root/src-$sha-converged"
if [ ! -d "$base_src" ]; then
  mkdir -p "$base_src.tmp"
  git archive "$rev" | tar -x -C "$base_src.tmp"
  mv "$base_src.tmp" "$base_src"
fi
if [ ! -d "$ref_src" ]; then
  rm -rf "$ref_src.tmp"
  cp -r "$base_src" "$ref_src.tmp"
  # The enhancement-factor iteration in long double until a pass moves f by
  # no more than four of its ulps (two of a double's thousandth); Brent's
  # bracket closed to two ulps, and the Newton and secant searches run until
  # their step is lost in rounding or their bracket has closed. The molar
  # volume's iteration is left as it is: its tolerance is part of the
  # functions whose roots are compared.
  replace_once "$ref_src.tmp/src/formulations/saturation.cpp" \
      'if (std::fabs(f - f_prev) < 1e-8) {' 'if (std::fabs(f - f_prev) <= 4e-19L * f) {'
  in_long_double "$ref_src.tmp/src/formulations/saturation.cpp" \
      'saturated_air saturate(const mixture& m, double ps, bool liquid) {'
  replace_once "$ref_src.tmp/src/solvers/brent_solver.cpp" \
      'tol = xtol * scale;' 'tol = 4.5e-16 * scale;'
  replace_once "$ref_src.tmp/src/solvers/root_search.cpp" \
      'std::fabs(step) <= step_tolerance' 'std::fabs(step) < 0.0'
  mv "$ref_src.tmp" "$ref_src"
fi
configure_build "$base_src" "$root/build-$sha"
configure_build "$ref_src" "$root/build-$sha-converged"
# This tree as bench/run.sh configures it.
configure_build . build/bench-release "cli;bench"

dump() {  # library build tree, program
  g++ -std=c++17 -O2 -Iinclude bench/ulp_dump.cpp -L"$1" -lwetgas -Wl,-rpath,"$PWD/$1" -o "$2"
}
dump "$root/build-$sha" "$root/dump-base"
dump "$root/build-$sha-converged" "$root/dump-ref"
dump build/bench-release "$root/dump-new"

inputs="$root/inputs-$sha-$n-$seed.bin"
[ -f "$inputs" ] || "$root/dump-base" inputs "$n" "$seed" "$inputs"
"$root/dump-base" eval "$inputs" "$root/base.bin"
"$root/dump-ref" eval "$inputs" "$root/ref.bin"
"$root/dump-new" eval "$inputs" "$root/new.bin"
"$root/dump-new" compare "$inputs" "$root/base.bin" "$root/new.bin" "$root/ref.bin" --ulps "$k"
