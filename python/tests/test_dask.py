"""The Dask helpers against wetgas.props: arrays chunk by chunk, dataframes
partition by partition, on the local schedulers and on a local cluster of
worker processes."""

import os
import subprocess
import sys
import textwrap

import numpy as np
import pandas as pd
import pytest
from conftest import library_conversion

import wetgas
import wetgas.dask as wdask
import wetgas.pandas as wpd

dask = pytest.importorskip("dask")
da = pytest.importorskip("dask.array")
dd = pytest.importorskip("dask.dataframe")


def bits(x):
    return np.asarray(x, dtype=np.float64).view(np.uint64)


def inputs(n=3000):
    t = np.linspace(-20.0, 60.0, n).reshape(60, n // 60)
    rh = np.linspace(0.02, 1.2, n // 60)  # the last few above 1 fail
    return t, rh


@pytest.mark.parametrize("scheduler", ["sync", "threads"])
def test_arrays_chunk_by_chunk_equal_numpy(scheduler):
    t, rh = inputs()
    want = wetgas.props(["W", "HM"], tdb=t, rh=rh, p=0.9, errors="nan")
    # Uneven chunks, a dask array broadcast against a numpy one, a scalar.
    dt = da.from_array(t, chunks=(7, 13))
    got = wdask.props(["W", "HM"], tdb=dt, rh=rh, p=0.9, errors="nan")
    assert isinstance(got["W"], da.Array) and got["W"].shape == t.shape
    with dask.config.set(scheduler=scheduler):
        w, hm = dask.compute(got["W"], got["HM"])
    assert (bits(w) == bits(want["W"])).all() and (bits(hm) == bits(want["HM"])).all()
    one = wdask.props("HM", tdb=dt, rh=da.from_array(rh, chunks=5), p=0.9, errors="nan")
    assert (bits(one.compute(scheduler=scheduler)) == bits(want["HM"])).all()


def test_failed_values_raise_when_computed_with_the_index_in_the_whole_array():
    t, _ = inputs()
    rh = np.full(t.shape, 0.5)
    rh[23, 37] = 2.2
    lazy = wdask.props("HM", tdb=da.from_array(t, chunks=(10, 10)), rh=rh)  # nothing runs yet
    with pytest.raises(wetgas.OutOfRangeError) as err:
        lazy.compute(scheduler="sync")
    assert "at index (23, 37)" in str(err.value) and err.value.index == (23, 37)
    assert "relative humidity rh = 2.2 is outside 0..2" in str(err.value)


def test_kelvin_is_judged_as_numpy_judges_it_whatever_the_chunks():
    # A typed number, broadcast into every chunk, stays the caller's own (300
    # degC, as wetgas.props takes it); a kelvin array is refused in chunks of
    # one state as in whole ones.
    rh = np.full((4, 3), 0.001)
    typed = wdask.props("W", tdb=300.0, rh=da.from_array(rh, chunks=2))
    assert (bits(typed.compute()) == bits(wetgas.props("W", tdb=300.0, rh=rh))).all()
    kelvin = da.from_array(np.linspace(280.0, 300.0, 12).reshape(4, 3), chunks=1)
    with pytest.raises(wetgas.UnitError, match="reads as an air temperature in kelvin"):
        wdask.props("W", tdb=kelvin, rh=0.5).compute(scheduler="sync")


def frame(n=2000):
    t = np.linspace(-10.0, 45.0, n)
    rh = np.resize([0.3, 0.6, 0.95, 1.5], n)
    return pd.DataFrame({"T": t, "RH": rh, "site": np.resize(["a", "b"], n)})


@pytest.mark.parametrize("dtype", ["float64", "Float64"])
def test_dataframes_partition_by_partition_equal_pandas(dtype):
    df = frame().astype({"T": dtype})
    if dtype == "Float64":
        df.loc[::17, "T"] = pd.NA  # NA in, NA out, in every partition
    want = wpd.add_properties(df, ["W", "HM"], tdb="T", rh="RH", p=1.0, errors="nan", codes=True)
    ddf = dd.from_pandas(df, npartitions=7)
    lazy = wdask.add_properties(ddf, ["W", "HM"], tdb="T", rh="RH", p=1.0, errors="nan",
                                codes=True)
    assert list(lazy.columns) == list(want.columns)
    got = lazy.compute(scheduler="threads")
    pd.testing.assert_frame_equal(got, want)


CLUSTER_SCRIPT = textwrap.dedent(
    """
    import sys
    import numpy as np, pandas as pd, xarray as xr
    import dask.array as da, dask.dataframe as dd
    from distributed import Client, LocalCluster
    import wetgas.dask as wdask
    import wetgas.xarray

    t = np.linspace(-20.0, 60.0, 3000).reshape(60, 50)
    df = pd.DataFrame({"T": np.linspace(-10.0, 45.0, 2000),
                       "RH": np.resize([0.3, 0.6, 0.95, 1.5], 2000)})
    # A gridded field as a reanalysis gives it: float32, K and Pa, a gap.
    rng = np.random.default_rng(3)
    t2m = (285.0 + 20.0 * rng.random((24, 30, 40))).astype(np.float32)
    d2m = (t2m - 1.0 - 15.0 * rng.random(t2m.shape)).astype(np.float32)
    sp = (90000.0 + 12000.0 * rng.random(t2m.shape)).astype(np.float32)
    t2m[3, 4, 5] = np.nan
    dims = ("time", "lat", "lon")
    grid = xr.Dataset({"t2m": (dims, t2m, {"units": "K"}), "d2m": (dims, d2m, {"units": "K"}),
                       "sp": (dims, sp, {"units": "Pa"})}).chunk({"time": 2, "lat": 15})
    with LocalCluster(n_workers=3, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, \\
         Client(cluster, timeout="60s") as client:
        arr = wdask.props("HM", tdb=da.from_array(t, chunks=(15, 25)), rh=0.5, p=0.9)
        frm = wdask.add_properties(dd.from_pandas(df, npartitions=4), ["W"], tdb="T",
                                   rh="RH", errors="nan")
        moist = grid.wetgas.props(["RH", "W", "HM", "TWB"], tdb="t2m", tdew="d2m", p="sp")
        a, f, m = client.compute([arr, frm, moist])
        hm = a.result(timeout=120)
        wf = f.result(timeout=120)
        grid_out = m.result(timeout=120)
        pids = client.run(lambda: __import__("os").getpid())
    np.save(sys.argv[1] + "/hm.npy", hm)
    np.save(sys.argv[1] + "/w.npy", wf["W"].to_numpy())
    for name in ("RH", "W", "HM", "TWB"):
        np.save(sys.argv[1] + f"/grid_{name}.npy", grid_out[name].values)
    np.save(sys.argv[1] + "/grid_in.npy", np.stack([t2m, d2m, sp]))
    print(len(set(pids.values())))
    """
)


def test_local_cluster_of_worker_processes(tmp_path):
    pytest.importorskip("distributed")
    # The workers import wetgas themselves: they find it as this process does.
    env = dict(os.environ)
    package_root = os.path.dirname(os.path.dirname(os.path.abspath(wetgas.__file__)))
    env["PYTHONPATH"] = os.pathsep.join(filter(None, [package_root, env.get("PYTHONPATH")]))
    env["WETGAS_LIBRARY"] = wetgas.library_path
    # Bounded: a cluster that does not come up is killed, not waited for.
    done = subprocess.run([sys.executable, "-c", CLUSTER_SCRIPT, str(tmp_path)], env=env,
                          capture_output=True, text=True, timeout=240)
    assert done.returncode == 0, done.stderr[-3000:]
    assert done.stdout.strip().splitlines()[-1] == "3"  # three worker processes
    t = np.linspace(-20.0, 60.0, 3000).reshape(60, 50)
    want_hm = wetgas.props("HM", tdb=t, rh=0.5, p=0.9)
    assert (bits(np.load(tmp_path / "hm.npy")) == bits(want_hm)).all()
    df = frame()
    want_w = wetgas.props("W", tdb=df["T"].to_numpy(), rh=df["RH"].to_numpy(), errors="nan")
    assert (bits(np.load(tmp_path / "w.npy")) == bits(want_w)).all()
    # The gridded field through the xarray route, its units read from the
    # attributes: the bits of the serial numpy call.
    t2m, d2m, sp = np.load(tmp_path / "grid_in.npy").astype(np.float64)
    serial = wetgas.props(["RH", "W", "HM", "TWB"], tdb=library_conversion("TDB", t2m),
                          tdew=library_conversion("TDEW", d2m), p=library_conversion("P", sp))
    for name, values in serial.items():
        assert (bits(np.load(tmp_path / f"grid_{name}.npy")) == bits(values)).all(), name
