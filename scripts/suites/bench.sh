#!/usr/bin/env bash
# Smoke run of the benchmarks: builds them in Release (build/bench-smoke),
# runs every benchmark very briefly and the instruction-count workload under
# callgrind once, and measures the command's memory on inputs that are no
# CSV (bench/batch_limits.py, which fails past 64 MB), and the memory per
# state of the Python package's xarray route on small chunks
# (python/bench/bench_memory.py, against the package staged in the build
# tree). It checks that they build and run to the end; the numbers of such
# a short run mean nothing, and nothing here is timed. The scaling over
# dask worker processes (python/bench/bench_scaling.py) needs the machine
# to itself for minutes and is run by hand (docs/performance.md). The golden
# table is checked on the same tree: the optimized build that is shipped and
# timed (link-time optimization included) must give every result bit.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh main cli bench python
build=build/bench-smoke

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=ON \
      -DWETGAS_EXAMPLES=OFF "-DWETGAS_TOOLS=cli;bench;python" >/dev/null
cmake --build "$build" -j "${WETGAS_JOBS:-$(nproc)}" --target wetgas_bench wetgas_batch_bench \
      wetgas_callgrind_workload wetgas_ulp_dump golden_tool wetgas_cli wetgas_python
"$build/tests/golden/golden_tool" --check tests/golden/golden.txt

# A benchmark whose call fails reports an error; the run must have none.
"$build/bench/wetgas_bench" --benchmark_min_time=0.002 \
    --benchmark_out="$build/bench.json" --benchmark_out_format=json | tee "$build/bench.txt"
"$build/bench/wetgas_batch_bench" --benchmark_min_time=0.002 \
    --benchmark_out="$build/batch_bench.json" --benchmark_out_format=json |
  tee "$build/batch_bench.txt"
if grep -q '"error_occurred": true' "$build/bench.json" "$build/batch_bench.json"; then
  echo "bench suite: a benchmark reported an error" >&2
  exit 1
fi
bench/callgrind.sh "$build"
# The comparison in ulps: a build against itself moves nothing, and one
# value moved by 5 ulps (a copy of the answers with one double changed) is
# found.
ulp="$build/bench/wetgas_ulp_dump"
"$ulp" inputs 100 7 "$build/ulp_inputs.bin"
"$ulp" eval "$build/ulp_inputs.bin" "$build/ulp_a.bin"
"$ulp" eval "$build/ulp_inputs.bin" "$build/ulp_b.bin"
"$ulp" compare "$build/ulp_inputs.bin" "$build/ulp_a.bin" "$build/ulp_b.bin" >"$build/ulp.txt"
grep -q ' 0 values moved, 0 beyond 4 ulps' "$build/ulp.txt"
python3 - "$build/ulp_inputs.bin" "$build/ulp_b.bin" <<'PY'
import struct, sys
states = struct.unpack_from("<Q", open(sys.argv[1], "rb").read())[0]
path = sys.argv[2]
data = bytearray(open(path, "rb").read())
# After the count, one record (int32 code, 4 bytes, double) per property of
# each state in code order; the first answered humidity ratio (property 11,
# counted in its own ulps where a temperature's are counted in kelvin)
# moves by 5 ulps.
props = struct.unpack_from("<Q", data)[0] // states
for off in range(8 + 16 * 11, len(data), 16 * props):
    if struct.unpack_from("<i", data, off)[0] == 0:
        bits = struct.unpack_from("<q", data, off + 8)[0]
        struct.pack_into("<q", data, off + 8, bits + 5)
        break
open(path, "wb").write(data)
PY
if "$ulp" compare "$build/ulp_inputs.bin" "$build/ulp_a.bin" "$build/ulp_b.bin" >"$build/ulp.txt"; then
  echo "bench suite: a value moved by 5 ulps went unnoticed" >&2
  exit 1
fi
grep -q ' 1 values moved, 1 beyond 4 ulps' "$build/ulp.txt"
# The command on inputs that are no CSV: refused in bounded memory.
python3 bench/batch_limits.py "$build/cli/wetgas"
# The Python package's memory per state, on chunks of 70 000 and 280 000
# states (more than one block of 65 536 each), with the conversion by hand
# beside it. Debian's interpreter, which has numpy and xarray (the python3
# first on PATH may be another).
PYTHONPATH="$build/python" /usr/bin/python3 python/bench/bench_memory.py --n 70000 |
  tee "$build/bench_memory.txt"
PYTHONPATH="$build/python" /usr/bin/python3 python/bench/bench_memory.py --n 70000 --by-hand |
  tee -a "$build/bench_memory.txt"
if [ "$(grep -c 'bytes per state and' "$build/bench_memory.txt")" -ne 4 ]; then
  echo "bench suite: bench_memory.py gave no figure for some of its four cases" >&2
  exit 1
fi
echo "bench suite: passed"
