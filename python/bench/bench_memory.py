#!/usr/bin/env python3
"""Memory per state of the xarray route: one chunk of a reanalysis-like field
(float32 2 m temperature and dew point in K, surface pressure in Pa) to RH,
W, HM and TWB, computed as a dask task computes it.

    build/python-wheel/venv/bin/python python/bench/bench_memory.py
    PYTHONPATH=build/release/python /usr/bin/python3 python/bench/bench_memory.py --n 4000000

The peak of the memory allocated while a chunk is evaluated (numpy's
allocations, through tracemalloc), beyond the inputs, which the task holds
anyway, for chunks of --n and 4 --n states: the growth between the two is
the memory per state, the rest what a task needs whatever its size (the
float64 blocks of 65536 states the library is called on). For float64
outputs (the default) and float32 ones (dtype="float32"), with and without
return_codes. With
--by-hand the inputs are converted to degC and bar by xarray arithmetic
first and the call reads no units (the way of a package that takes no
units), for comparison.
"""

import argparse
import os
import sys
import tracemalloc
import warnings

import numpy as np

try:
    import wetgas
except ImportError:  # run from a checkout without PYTHONPATH: the sources beside
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    import wetgas
import xarray as xr  # noqa: E402

import wetgas.xarray  # noqa: E402,F401  (the accessor)


def field(n, seed=5):
    rng = np.random.default_rng(seed)
    t2m = (270.0 + 40.0 * rng.random(n)).astype(np.float32)
    d2m = (t2m - 0.5 - 20.0 * rng.random(n)).astype(np.float32)
    sp = (70000.0 + 33000.0 * rng.random(n)).astype(np.float32)
    dims = ("point",)
    return xr.Dataset({"t2m": (dims, t2m, {"units": "K"}), "d2m": (dims, d2m, {"units": "K"}),
                       "sp": (dims, sp, {"units": "Pa"})})


def peak(n, by_hand=False, **kwargs):
    ds = field(n)
    names = ["RH", "W", "HM", "TWB"]
    tracemalloc.start()
    tracemalloc.reset_peak()
    base = tracemalloc.get_traced_memory()[0]
    if by_hand:
        ds["t2m_c"] = (ds["t2m"] - 273.15).assign_attrs(units="degC")
        ds["d2m_c"] = (ds["d2m"] - 273.15).assign_attrs(units="degC")
        ds["sp_bar"] = (ds["sp"] / 1e5).assign_attrs(units="bar")
        out = ds.wetgas.props(names, tdb="t2m_c", tdew="d2m_c", p="sp_bar", threads=1,
                              **kwargs)
    else:
        out = ds.wetgas.props(names, tdb="t2m", tdew="d2m", p="sp", threads=1, **kwargs)
    if isinstance(out, tuple):
        out = out[0].merge(out[1])
    out = out.compute()
    most = tracemalloc.get_traced_memory()[1] - base
    tracemalloc.stop()
    return most


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--n", type=int, default=1_000_000, help="states in the chunk")
    ap.add_argument("--by-hand", action="store_true",
                    help="convert K and Pa by xarray arithmetic first, as without units")
    args = ap.parse_args()
    warnings.simplefilter("ignore", getattr(wetgas, "WetgasWarning", Warning))
    print(f"library: {wetgas.library_path}")
    print(f"chunks of {args.n} and {4 * args.n} states, inputs float32 (12 bytes per state), "
          f"outputs RH, W, HM, TWB")
    cases = [("by hand, float64 outputs", dict(by_hand=True))] if args.by_hand else [
        ("float64 outputs", {}),
        ("float32 outputs", dict(dtype="float32")),
        ("float32 outputs and codes", dict(dtype="float32", return_codes=True)),
    ]
    n1, n2 = args.n, 4 * args.n
    for label, kwargs in cases:
        p1, p2 = peak(n1, **kwargs), peak(n2, **kwargs)
        per = (p2 - p1) / (n2 - n1)
        fixed = p1 - per * n1
        print(f"{label:<28} {per:6.1f} bytes per state and {fixed / 2**20:5.1f} MiB per task, "
              f"beyond the inputs")


if __name__ == "__main__":
    main()
