"""wetgas.xarray on a small grid: coordinates and attributes kept, values
equal to wetgas.props bit for bit, lazy over dask chunks, errors located by
coordinates, NaN as missing, units read from the attributes and converted,
CF attributes on the outputs, return codes, datum and dtype."""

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


def test_props_keep_coordinates_and_carry_cf_attributes(grid):
    w = wx.props("W", tdb=grid["t2m"], rh=grid["rh"], p=grid["p"])
    assert isinstance(w, xr.DataArray) and w.name == "W" and w.dims == ("time", "lat", "lon")
    assert w.attrs == {"units": "kg kg-1", "long_name": "humidity ratio",
                       "standard_name": "humidity_mixing_ratio"}
    assert w.lat.attrs == {"units": "degrees_north"} and (w.time == grid.time).all()
    assert (bits(w) == bits(reference(grid, "W"))).all()
    # The accessor gives what the function gives: a DataArray for one name,
    # a Dataset for a list, with the global attributes and a history line.
    one = grid.wetgas.props("W", tdb="t2m", rh="rh", p="p")
    assert isinstance(one, xr.DataArray) and (bits(one) == bits(w)).all()
    both = grid.wetgas.props(["W", "HM"], tdb="t2m", rh="rh", p="p", units="SI")
    assert isinstance(both, xr.Dataset) and (bits(both["W"]) == bits(w)).all()
    assert both["HM"].attrs["units"] == "kJ kg-1" and "library datum" in both["HM"].attrs["datum"]
    assert both.attrs["source"] == "made for the test"
    assert "wetgas" in both.attrs["history"] and "props(['W', 'HM']" in both.attrs["history"]
    added = grid.wetgas.add_props(["HM"], tdb="t2m", rh="rh", p="p")
    assert set(added.data_vars) == {"t2m", "rh", "p", "HM"}
    assert added.attrs["source"] == grid.attrs["source"] and "history" in added.attrs
    # Every output's units in ASCII UDUNITS, in both unit systems.
    every = wx.props([q.name for q in wetgas.PROPERTIES], tdb=grid["t2m"], rh=grid["rh"],
                     errors="nan")
    every_ip = wx.props([q.name for q in wetgas.PROPERTIES], tdb=grid["t2m"], rh=grid["rh"],
                        units={"system": "IP", "tdb": "°C"}, errors="nan")
    for out in (every, every_ip):
        for name, var in out.data_vars.items():
            assert var.attrs["units"].isascii() and "/" not in var.attrs["units"], name
            # Every attribute in ASCII, the datum's degrees as UDUNITS spells them.
            assert all(str(v).isascii() for v in var.attrs.values()), (name, var.attrs)
        assert all(str(v).isascii() for v in out.attrs.values()), out.attrs
    assert every["HM"].attrs["datum"].startswith("library datum: dry air zero at 0 degC and")
    assert "zero at 0 degF and" in every_ip["HM"].attrs["datum"]
    assert every["SM"].attrs["units"] == "kJ kg-1 K-1" and every["RHO"].attrs["units"] == "kg m-3"
    assert every_ip["SM"].attrs["units"] == "Btu lb-1 degF-1"
    assert every["TDB"].attrs["standard_name"] == "air_temperature"
    assert "standard_name" not in every["TDEW"].attrs  # a frost point below 0.01 degC


# (variable, units attribute, the values in that unit from the grid's)
UNIT_CASES = [
    ("t2m", "K", lambda x: x + 273.15), ("t2m", "kelvin", lambda x: x + 273.15),
    ("t2m", "degK", lambda x: x + 273.15), ("t2m", "degrees_C", lambda x: x),
    ("t2m", "celsius", lambda x: x), ("t2m", "C", lambda x: x),
    ("t2m", "degF", lambda x: x * 1.8 + 32), ("t2m", "degrees_F", lambda x: x * 1.8 + 32),
    ("p", "Pa", lambda x: x * 1e5), ("p", "hPa", lambda x: x * 1e3),
    ("p", "kPa", lambda x: x * 100), ("p", "mbar", lambda x: x * 1e3),
    ("p", "millibar", lambda x: x * 1e3), ("p", "bar", lambda x: x),
    # psi as the library converts it (its factor is rounded: 0.000145038 psi/Pa)
    ("p", "psi", lambda x: x * wetgas.STANDARD_PRESSURE[1] / wetgas.STANDARD_PRESSURE[0]),
    ("rh", "%", lambda x: x * 100), ("rh", "percent", lambda x: x * 100),
    ("rh", "1", lambda x: x),
]


@pytest.mark.parametrize("var, units, to_unit", UNIT_CASES,
                         ids=[f"{v}-{u}" for v, u, _ in UNIT_CASES])
def test_units_attributes_are_read_and_converted(grid, var, units, to_unit):
    other = grid.copy()
    other[var] = to_unit(grid[var]).assign_attrs(units=units)
    want = reference(grid, "W")
    got = other.wetgas.props("W", tdb="t2m", rh="rh", p="p")
    np.testing.assert_allclose(got.values, want, rtol=1e-12, atol=0)
    # Stated in the call, a unit overrides the attribute; float32 data are
    # converted in double precision, not in float32.
    if units == "K":
        k32 = other["t2m"].astype(np.float32)
        got32 = wx.props("W", tdb=k32, rh=grid["rh"], p=grid["p"])
        want32 = wetgas.props("W", tdb=k32.values.astype(np.float64) - 273.15,
                              rh=grid["rh"].values, p=grid["p"].values[:, None])
        assert (bits(got32) == bits(want32)).all()
        bare = other["t2m"].drop_attrs() if hasattr(other["t2m"], "drop_attrs") else \
            other["t2m"].copy().assign_attrs({})
        bare.attrs = {}
        stated = wx.props("W", tdb=bare, rh=grid["rh"], p=grid["p"], units={"tdb": "K"})
        assert (bits(stated) == bits(got)).all()


def test_units_that_are_unknown_or_plainly_wrong_are_refused(grid):
    odd = grid.copy()
    odd["t2m"] = grid["t2m"].assign_attrs(units="furlongs")
    with pytest.raises(wetgas.UnitError, match=r"tdb \(t2m\) has units 'furlongs'"):
        odd.wetgas.props("W", tdb="t2m", rh="rh", p="p")
    # Kelvin without a units attribute (xarray drops it on arithmetic), or
    # with the attribute ignored: refused, not taken as 293 degC.
    kelvin = grid.copy()
    kelvin["t2m"] = (grid["t2m"] + 273.15).assign_attrs(units="K")
    d2m = (kelvin["t2m"] - 5.0).assign_attrs(units="K")
    lazy_one = (kelvin["t2m"] * 1.0).chunk({"time": 1, "lat": 1, "lon": 1})
    names = ["RH", "HM", "TWB"]
    for call in (lambda: wx.props("W", tdb=kelvin["t2m"] * 1.0, rh=grid["rh"]),
                 lambda: kelvin.wetgas.props("W", tdb="t2m", rh="rh", check_units=False),
                 # One value, which .mean() left without its units, alone or
                 # beside a dew point in K; a typed number beside one in K;
                 # chunks of one state each.
                 lambda: wx.props(names, tdb=kelvin["t2m"].mean(), w=0.01),
                 lambda: wx.props(names, tdb=kelvin["t2m"].mean(), tdew=d2m),
                 lambda: wx.props(names, tdb=293.15, tdew=d2m),
                 lambda: wx.props("W", tdb=lazy_one, rh=grid["rh"]).compute()):
        with pytest.raises(wetgas.UnitError, match="reads as an air temperature in kelvin"):
            call()
    # A typed number beside no kelvin is the caller's own, lazy or not.
    hot = [wx.props("W", tdb=300.0, rh=rh).compute()
           for rh in (grid["rh"] * 0.001, (grid["rh"] * 0.001).chunk({"lat": 1}))]
    assert (bits(hot[0]) == bits(hot[1])).all() and np.isfinite(hot[0]).all()
    pascal = grid.copy()
    pascal["p"] = grid["p"] * 1e5
    with pytest.raises(wetgas.UnitError, match="looks like Pa"):
        pascal.wetgas.props("W", tdb="t2m", rh="rh", p="p")


def test_return_codes_datum_dtype_and_missing_values(grid):
    bad = grid.copy()
    bad["t2m"] = grid["t2m"].copy()
    bad["t2m"][0, 0, 0] = np.nan       # a gap: missing
    bad["t2m"][1, 2, 4] = -9999.0      # a fill value: out of range
    lazy = bad.chunk({"time": 2})
    values, codes = lazy.wetgas.props(["HM", "W"], tdb="t2m", rh="rh", p="p", errors="nan",
                                      return_codes=True, dtype="float32")
    assert set(codes.data_vars) == {"HM_code", "W_code"}
    done = codes.compute()
    code = done["HM_code"].values
    assert done["HM_code"].dtype == np.int8 and "flag_meanings" in done["HM_code"].attrs
    assert code[0, 0, 0] == wetgas.MISSING and code[1, 2, 4] == 4
    assert (np.delete(code.ravel(), [0, 1 * 15 + 2 * 5 + 4]) == 0).all()
    hm = values["HM"].compute()
    assert hm.dtype == np.float32
    want = reference(bad, "HM")
    np.testing.assert_array_equal(hm.values, want.astype(np.float32))
    # IP means the ASHRAE datum unless asked otherwise; the attribute says which.
    ip = wx.props("HM", tdb=grid["t2m"], rh=grid["rh"], units={"system": "IP", "tdb": "degC",
                                                               "p": "bar"}, p=grid["p"])
    assert "ASHRAE datum" in ip.attrs["datum"] and ip.attrs["units"] == "Btu lb-1"
    t, rh, p = xr.broadcast(grid["t2m"], grid["rh"], grid["p"])
    want_ip = wetgas.props("HM", tdb=t.values * 1.8 + 32, rh=rh.values,
                           p=p.values * 1e5 * wetgas.STANDARD_PRESSURE[1] / 101325, units="IP")
    np.testing.assert_allclose(ip.values, want_ip, rtol=1e-12)
    lib = wx.props("HM", tdb=grid["t2m"], rh=grid["rh"], units={"system": "IP", "tdb": "degC"},
                   datum="library")
    assert "library datum" in lib.attrs["datum"]


def test_a_chunk_too_large_is_warned_of(grid, monkeypatch):
    monkeypatch.setattr(wx, "MAX_CHUNK_BYTES", 1000)
    with pytest.warns(wetgas.ChunkSizeWarning, match=r"chunks=\{'time': 1\}"):
        grid.chunk({"time": 4}).wetgas.props(["W", "HM"], tdb="t2m", rh="rh", p="p")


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
    # The same through the numpy call: NaN is missing data there too.
    assert (bits(wetgas.props("HM", tdb=bad["t2m"].values, rh=grid["rh"].values,
                              p=grid["p"].values[:, None], errors="nan")) == bits(hm)).all()


def test_inputs_must_share_their_coordinates(grid):
    shifted = grid["rh"].assign_coords(lon=grid.lon + 1.0)
    with pytest.raises(ValueError, match="exact"):
        wx.props("W", tdb=grid["t2m"], rh=shifted)
    with pytest.raises(TypeError, match="needs at least one DataArray"):
        wx.props("W", tdb=20.0, rh=0.5)
    with pytest.raises(KeyError, match="no variable 'T'"):
        grid.wetgas.props("W", tdb="T", rh="rh")
