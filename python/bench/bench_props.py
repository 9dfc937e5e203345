#!/usr/bin/env python3
"""Speed of wetgas.props against the C batch call, and the batch call's scaling
over threads.

    build/python-wheel/venv/bin/python python/bench/bench_props.py   # the installed wheel
    PYTHONPATH=build/release/python /usr/bin/python3 python/bench/bench_props.py

A million states of dry-bulb temperature and relative humidity at standard
pressure, to humidity ratio and enthalpy: first through the C batch call on
one thread (ctypes straight onto prepared arrays, so only the library's own
time), then through wetgas.props on one thread (everything the package adds:
broadcasting, conversion, code checks, the result dict), then the batch call
on 1, 2, 4 and all cores. Each figure is the best of --repeat runs; the
first two are measured in turn.
"""

import argparse
import os
import sys
import time
import warnings

import numpy as np

try:
    import wetgas
except ImportError:  # run from a checkout without PYTHONPATH: the sources beside
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    import wetgas
from wetgas import _native  # noqa: E402


def best_of(repeat, fn):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--n", type=int, default=1_000_000, help="number of states")
    ap.add_argument("--repeat", type=int, default=3, help="runs per figure; the best counts")
    ap.add_argument("--check", action="store_true",
                    help="exit 1 if props takes more than 1.25 times the C batch call")
    args = ap.parse_args()
    # The states below 0.01 degC given by rh are warned of; not the point here.
    warnings.simplefilter("ignore", getattr(wetgas, "WetgasWarning", Warning))

    rng = np.random.default_rng(20261222)
    tdb = rng.uniform(-10.0, 45.0, args.n)
    rh = rng.uniform(0.05, 1.0, args.n)
    p = np.full(args.n, 1.01325)
    codes_in = np.array([wetgas.PROPERTIES[11].code, wetgas.PROPERTIES[19].code], dtype=np.intc)
    assert [wetgas.PROPERTIES[c].name for c in codes_in] == ["W", "HM"]
    out = np.empty((args.n, 2))
    codes = np.empty((args.n, 2), dtype=np.intc)
    pair = wetgas.PAIRS[("tdb", "rh")]

    def c_batch(threads):
        rc = _native.raw.wetgas_eval_batch(pair, args.n, tdb.ctypes.data, rh.ctypes.data,
                                           p.ctypes.data, 2, codes_in.ctypes.data, 0, threads,
                                           out.ctypes.data, codes.ctypes.data)
        assert rc == 0

    c_batch(1)
    failed = int(np.count_nonzero(codes))
    print(f"library: {wetgas.library_path}")
    print(f"{args.n} states of (tdb, rh) to W and HM; {failed} values failed; "
          f"{os.cpu_count()} cores")

    errors = "nan" if failed else "raise"

    def py_props():
        wetgas.props(["W", "HM"], tdb=tdb, rh=rh, p=1.01325, threads=1, errors=errors)

    # Interleaved, so that a busy machine slows both alike.
    t_c = t_py = float("inf")
    for _ in range(args.repeat):
        t_c = min(t_c, best_of(1, lambda: c_batch(1)))
        t_py = min(t_py, best_of(1, py_props))
    ratio = t_py / t_c
    print(f"C batch call, 1 thread      {t_c:8.3f} s   {t_c / args.n * 1e9:8.1f} ns/state")
    print(f"wetgas.props, 1 thread      {t_py:8.3f} s   {t_py / args.n * 1e9:8.1f} ns/state"
          f"   ratio {ratio:.3f} (limit 1.25)")

    cores = os.cpu_count() or 1
    counts = sorted({1, 2, 4, cores})
    base = None
    print("threads   time (s)   speed-up")
    for k in counts:
        t_k = best_of(args.repeat, lambda: c_batch(k))
        base = base or t_k
        print(f"{k:7d} {t_k:10.3f} {base / t_k:10.2f}")
    t_all = best_of(args.repeat, lambda: c_batch(0))
    print(f"{'0 (all)':>7} {t_all:10.3f} {base / t_all:10.2f}")
    if args.check and ratio > 1.25:
        print("props is more than 1.25 times slower than the C batch call", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
