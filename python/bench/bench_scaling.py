#!/usr/bin/env python3
"""States per second of the xarray route on a dask.distributed LocalCluster,
from one worker process to one per core.

    build/python-wheel/venv/bin/python python/bench/bench_scaling.py
    PYTHONPATH=build/release/python /usr/bin/python3 python/bench/bench_scaling.py --n 4000000

A reanalysis-like field (float32 2 m temperature and dew point in K,
surface pressure in Pa), made on the workers by dask's random generator in
chunks of --chunk states, to RH, W, HM and TWB through ds.wetgas.props; the
results are summed on the workers, so that only numbers come back. Each
cluster has k worker processes of one thread each; its first run warms it
(imports, the library loaded) and the best of --repeat runs after it counts.
The serial figure is wetgas.props on one thread over the same states in
memory.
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
import dask  # noqa: E402
import dask.array as da  # noqa: E402
import xarray as xr  # noqa: E402
from distributed import Client, LocalCluster  # noqa: E402

import wetgas.xarray  # noqa: E402,F401  (the accessor)

NAMES = ["RH", "W", "HM", "TWB"]


def field(n, chunk, seed=11):
    rs = da.random.RandomState(seed)
    t2m = (270.0 + 40.0 * rs.random_sample(n, chunks=chunk)).astype(np.float32)
    d2m = (t2m - 0.5 - 20.0 * rs.random_sample(n, chunks=chunk)).astype(np.float32)
    sp = (70000.0 + 33000.0 * rs.random_sample(n, chunks=chunk)).astype(np.float32)
    dims = ("point",)
    return xr.Dataset({"t2m": (dims, t2m, {"units": "K"}), "d2m": (dims, d2m, {"units": "K"}),
                       "sp": (dims, sp, {"units": "Pa"})})


def run(client, ds):
    out = ds.wetgas.props(NAMES, tdb="t2m", tdew="d2m", p="sp", errors="nan")
    sums = [out[name].sum() for name in NAMES]
    start = time.perf_counter()
    client.compute(sums, sync=True)
    return time.perf_counter() - start


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--n", type=int, default=2_000_000, help="number of states")
    ap.add_argument("--chunk", type=int, default=50_000, help="states per chunk")
    ap.add_argument("--workers", default="", help="worker counts, e.g. 1,2,4 (default: "
                                                  "1, 2, 4, 8 ... and every core)")
    ap.add_argument("--repeat", type=int, default=2, help="timed runs per cluster")
    args = ap.parse_args()
    warnings.simplefilter("ignore", wetgas.WetgasWarning)
    cores = os.cpu_count() or 1
    counts = ([int(k) for k in args.workers.split(",")] if args.workers else
              sorted({k for k in (1, 2, 4, 8, 16, 32) if k < cores} | {cores}))
    print(f"library: {wetgas.library_path}")
    print(f"{args.n} states of (t2m, d2m, sp) to {', '.join(NAMES)}, chunks of {args.chunk}; "
          f"{cores} cores")

    with dask.config.set(scheduler="sync"):
        values = field(args.n, args.chunk).compute()
    start = time.perf_counter()
    wetgas.props(NAMES, tdb=values.t2m.values, tdew=values.d2m.values, p=values.sp.values,
                 units={"tdb": "K", "tdew": "K", "p": "Pa"}, threads=1, errors="nan")
    serial = time.perf_counter() - start
    print(f"serial, one thread      {args.n / serial / 1e6:7.3f} M states/s")
    print("workers   time (s)   M states/s   speed-up   efficiency")
    first = None
    for k in counts:
        with LocalCluster(n_workers=k, threads_per_worker=1, processes=True,
                          dashboard_address=None) as cluster, Client(cluster) as client:
            ds = field(args.n, args.chunk)
            run(client, ds)  # warm: imports and the library on every worker
            best = min(run(client, ds) for _ in range(args.repeat))
        rate = args.n / best
        first = first or rate
        print(f"{k:7d}   {best:8.2f}   {rate / 1e6:10.3f}   {rate / first:8.2f}   "
              f"{rate / first / k:10.0%}")


if __name__ == "__main__":
    main()
