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
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench-release}
only=${2:-}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF \
        -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS=bench >/dev/null
fi
cmake --build "$build" --target wetgas_callgrind_workload -j "$(nproc)" >/dev/null
workload="$build/bench/wetgas_callgrind_workload"

out="$build/callgrind"
rm -rf "$out"
mkdir -p "$out"
# Each target zeroes the counters before its calls and dumps them after, so
# every dump file holds one target.
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
         "$workload" $only >"$out/calls.txt" 2>"$out/valgrind.log"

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
    file=$(grep -l "^desc: Trigger: Client Request: $name\$" "$out"/callgrind.out.* | head -n 1)
    ir=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$file" | head -n 1)
    [ -n "$ir" ] || ir=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file" | head -n 1)
    read -r n_exp n_log n_pow < <(count_calls "$file")
    printf '%-22s %8d %16d %12d %8.1f %8.1f %8.1f\n' "$name" "$calls" "$ir" $(( ir / calls )) \
      "$(echo "$n_exp / $calls" | bc -l)" "$(echo "$n_log / $calls" | bc -l)" \
      "$(echo "$n_pow / $calls" | bc -l)"
  done <"$out/calls.txt"
} | tee "$out/summary.txt"
