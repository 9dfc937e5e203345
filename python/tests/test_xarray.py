"""wetgas.xarray on a small grid: coordinates and attributes kept, values
equal to wetgas.props bit for bit, lazy over dask chunks, errors located by
coordinates, NaN as missing, units checked."""

import numpy as np
import pytest

import wetgas

xr = pytest.importorskip("xarray")
dask = pytest.importorskip("dask")
import wetgas.xarray as wx  # noqa: E402


def bits(x):
    return np.asarray(x, dtype=np.float64).view(np.uint64)


@pytest.fixture
def grid():
    time = np.array(["2026-07-01T00", "2026-07-01T06", "2026-07-01T12", "2026-07-01T18"],
                    dtype="datetime64[ns]")
    lat = xr.DataArray([40.0, 45.0, 50.0], dims="lat", attrs={"units": "degrees_north"})
    lon = xr.DataArray([0.0, 5.0, 10.0, 15.0, 20.0], dims="lon", attrs={"units": "degrees_east"})
    coords = {"time": time, "lat": lat, "lon": lon}
    t = 10.0 + 15.0 * np.sin(np.arange(60).reshape(4, 3, 5) / 7.0)
    rh = np.linspace(0.2, 0.95, 15).reshape(3, 5)
    p = np.array([1.0, 0.98, 0.95])
    return xr.Dataset(
        {"t2m": (("time", "lat", "lon"), t, {"units": "degC"}),
         "rh": (("lat", "lon"), rh, {"units": "1"}),
         "p": (("lat",), p, {"units": "bar"})},
        coords=coords, attrs={"source": "made for the test"})


def reference(ds, name):
    t, rh, p = xr.broadcast(ds["t2m"], ds["rh"], ds["p"])
    return wetgas.props(name, tdb=t.values, rh=rh.values, p=p.values, errors="nan")


def test_props_keep_coordinates_and_carry_units(grid):
    w = wx.props("W", tdb=grid["t2m"], rh=grid["rh"], p=grid["p"])
    assert isinstance(w, xr.DataArray) and w.name == "W" and w.dims == ("time", "lat", "lon")
    assert w.attrs == {"units": "kg/kg", "long_name": "humidity ratio"}
    assert w.lat.attrs == {"units": "degrees_north"} and (w.time == grid.time).all()
    assert (bits(w) == bits(reference(grid, "W"))).all()
    both = grid.wetgas.props(["W", "HM"], tdb="t2m", rh="rh", p="p", units="SI")
    assert isinstance(both, xr.Dataset) and both["HM"].attrs["units"] == "kJ/kg"
    assert (bits(both["W"]) == bits(w)).all()
    added = grid.wetgas.add_props(["HM"], tdb="t2m", rh="rh", p="p")
    assert set(added.data_vars) == {"t2m", "rh", "p", "HM"} and added.attrs == grid.attrs


def test_chunked_round_trip_is_lazy_and_equal(grid):
    chunked = grid.chunk({"time": 1, "lat": 2, "lon": 3})
    out = chunked.wetgas.add_props(["W", "HM", "TWB"], tdb="t2m", rh="rh", p="p", threads=1)
    for name in ("W", "HM", "TWB"):
        assert dask.is_dask_collection(out[name])
        assert out[name].chunks == chunked["t2m"].chunks
    done = out.compute(scheduler="threads")
    for name in ("W", "HM", "TWB"):
        assert (bits(done[name]) == bits(reference(grid, name))).all(), name
    assert done["W"].lon.attrs == {"units": "degrees_east"}


def test_failure_names_the_coordinates_and_nan_is_missing(grid):
    bad = grid.copy()
    bad["t2m"] = grid["t2m"].copy()
    bad["t2m"][2, 1, 3] = 500.0       # out of range
    bad["t2m"][0, 0, 0] = np.nan      # missing: NaN out, no error
    lazy = bad.chunk({"time": 2, "lon": 2}).wetgas.props("HM", tdb="t2m", rh="rh", p="p")
    with pytest.raises(wetgas.OutOfRangeError) as err:
        lazy.compute(scheduler="sync")
    e = err.value
    assert "no state at time=2026-07-01T12:00, lat=45, lon=15: the dry-bulb temperature tdb = 500" \
        in str(e)
    assert e.index == (2, 1, 3) and e.label["lon"] == 15.0
    assert "1 of 12 states of its chunk failed" in str(e)
    hm = wx.props("HM", tdb=bad["t2m"], rh=bad["rh"], p=bad["p"], errors="nan")
    assert np.isnan(hm.values[0, 0, 0]) and np.isnan(hm.values[2, 1, 3])
    assert np.isfinite(hm.values).sum() == hm.size - 2


@pytest.mark.parametrize("var, units, message", [
    ("t2m", "K", r"tdb \(t2m\) has units 'K', but this call takes °C \(for °C: tdb - 273.15\)"),
    ("rh", "%", r"rh \(rh\) has units '%', but this call takes a fraction \(1\)"),
    ("p", "Pa", r"p \(p\) has units 'Pa', but this call takes bar \(for bar: p / 1e5\)"),
])
def test_inputs_in_other_units_are_refused(grid, var, units, message):
    other = grid.copy()
    other[var] = grid[var].assign_attrs(units=units)
    with pytest.raises(ValueError, match=message):
        other.wetgas.props("W", tdb="t2m", rh="rh", p="p")
    # Told that the numbers are right as they are, it computes.
    assert other.wetgas.props("W", tdb="t2m", rh="rh", p="p", check_units=False)["W"].size == 60


def test_inputs_must_share_their_coordinates(grid):
    shifted = grid["rh"].assign_coords(lon=grid.lon + 1.0)
    with pytest.raises(ValueError, match="exact"):
        wx.props("W", tdb=grid["t2m"], rh=shifted)
    with pytest.raises(TypeError, match="needs at least one DataArray"):
        wx.props("W", tdb=20.0, rh=0.5)
    with pytest.raises(KeyError, match="no variable 'T'"):
        grid.wetgas.props("W", tdb="T", rh="rh")
