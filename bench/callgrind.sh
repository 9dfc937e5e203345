#!/usr/bin/env bash
# Instruction counts of the fixed workload of callgrind_workload.cpp under
# valgrind's callgrind: one figure per target, the instructions executed
# (Ir) in its calls and per call. Unlike a timing, the count does not drift
# with the load of the machine, so two builds can be compared exactly.
#
#   bench/callgrind.sh [BUILD_DIR] [TARGET]
#
# BUILD_DIR defaults to build/bench-release (Release, configured and built here when
# absent); TARGET runs one target of the workload only. The table is printed
# and kept in BUILD_DIR/callgrind/summary.txt.
#
# Every figure must come out: a tool that is missing, a target without its
# dump or a count that is empty or not a number ends the run with an error
# instead of printing a zero.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench-release}
only=${2:-}

for tool in valgrind perl awk; do
  command -v "$tool" >/dev/null || { echo "callgrind: $tool is not installed" >&2; exit 1; }
done
fail() { echo "callgrind: $*" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF \
        -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS=bench >/dev/null
fi
cmake --build "$build" --target wetgas_callgrind_workload -j "${WETGAS_JOBS:-$(nproc)}" >/dev/null
workload="$build/bench/wetgas_callgrind_workload"

out="$build/callgrind"
rm -rf "$out"
mkdir -p "$out"
# Each target zeroes the counters before its calls and dumps them after, so
# every dump file holds one target.
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
         "$workload" $only >"$out/calls.txt" 2>"$out/valgrind.log" ||
  { cat "$out/valgrind.log" >&2; fail "the workload failed under valgrind"; }
[ -s "$out/calls.txt" ] || fail "the workload named no targets"

# Per target: the instructions, and the calls of exp, log and pow of the
# mathematical library per call of the target (read from the call records of
# the dump; callgrind names a function in full once and by number after).
count_calls() {
  perl -ne '
    if (/^(c?fn)=\((\d+)\)(?: (\S+))?/) {
      $name{$2} = $3 if defined $3;
      $callee = $1 eq "cfn" ? $2 : undef;
      next;
    }
    if (defined $callee && /^calls=(\d+)/) { $calls{$name{$callee}} += $1; undef $callee; }
    END {
      for $f ("exp", "log", "pow") {
        $n = 0;
        for $k (keys %calls) { $n += $calls{$k} if $k =~ /^\Q$f\E(\@|$)/; }
        print "$n ";
      }
      print "\n";
    }' "$1"
}

{
  printf '%-22s %8s %16s %12s %8s %8s %8s\n' target calls Ir Ir/call exp/call log/call pow/call
  while read -r name calls _; do
    file=$(grep -l "^desc: Trigger: Client Request: $name\$" "$out"/callgrind.out.* | head -n 1 || true)
    [ -n "$file" ] || fail "$name: no callgrind dump"
    ir=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$file" | head -n 1)
    [ -n "$ir" ] || ir=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file" | head -n 1)
    counts=$(count_calls "$file")
    # Whole numbers only: the calls of the target, its instructions and the
    # three call counts; awk works out the ratios (and prints the counts as
    # %.0f: mawk clamps %d at 2^31 - 1).
    row=$(echo "$name $calls $ir $counts" | awk '
      NF != 6 { exit 1 }
      { for (i = 2; i <= 6; ++i) if ($i !~ /^[0-9]+$/) exit 1 }
      $2 == 0 { exit 1 }
      { printf "%-22s %8.0f %16.0f %12.0f %8.1f %8.1f %8.1f\n", $1, $2, $3, int($3 / $2),
               $4 / $2, $5 / $2, $6 / $2 }') ||
      fail "$name: a figure is missing or not a number (calls '$calls', Ir '$ir', exp log pow '$counts')"
    echo "$row"
  done <"$out/calls.txt"
} >"$out/summary.txt"
cat "$out/summary.txt"
