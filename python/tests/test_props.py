"""wetgas.props: broadcasting, agreement with the scalar C call bit for bit,
every input pair, IP units, pressure or altitude, and failed values."""

import numpy as np
import pandas as pd
import pytest

import wetgas
from wetgas import _native

# States of every kind by dry-bulb temperature (degC) and humidity ratio.
T_GRID = np.array([-40.0, -5.0, 0.5, 12.0, 25.0, 38.0, 60.0, 95.0])
W_GRID = np.array([0.0002, 0.003, 0.009, 0.02])
P_GRID = np.array([0.8, 1.01325, 2.5])

ALL = [q.name for q in wetgas.PROPERTIES]
CODE = {q.name: q.code for q in wetgas.PROPERTIES}

# Every input pair of the library's catalogue, by the keywords of its two
# inputs (a then b) and its C pair code.
PAIRS = {
    tuple(wetgas.PROPERTIES[q].name.lower() for q in _native.pair_inputs(code)): code
    for code in range(_native.pair_count())
}


def bits(x):
    return np.asarray(x, dtype=np.float64).view(np.uint64)


def grid_states(units="SI"):
    t, w, p = np.meshgrid(T_GRID, W_GRID, P_GRID, indexing="ij")
    if units == "IP":
        t, p = t * 1.8 + 32.0, p * 14.5038
    return t.ravel(), w.ravel(), p.ravel()


def scalar_reference(pair, a, b, p, names, units):
    flag = 0 if units == "SI" else 1
    vals = np.full((a.size, len(names)), np.nan)
    codes = np.zeros((a.size, len(names)), dtype=np.intc)
    for i in range(a.size):
        for j, name in enumerate(names):
            code, v = _native.eval_scalar(pair, a[i], b[i], p[i], CODE[name], flag)
            codes[i, j] = code
            if code == 0:
                vals[i, j] = v
    return vals, codes




@pytest.mark.parametrize("units", ["SI", "IP"])
@pytest.mark.parametrize("pair", sorted(PAIRS, key=PAIRS.get), ids=lambda p: "+".join(p))
def test_every_pair_agrees_with_the_scalar_call_and_recovers_its_state(pair, units):
    t, w, p = grid_states(units)
    base = wetgas.props([n.upper() for n in pair] + ["TDB", "W", "RH"], tdb=t, w=w, p=p,
                        units=units, errors="nan", datum="library")
    good = np.isfinite(base[pair[0].upper()]) & np.isfinite(base[pair[1].upper()])
    assert good.sum() > t.size // 2, "the grid should give mostly valid inputs"
    a, b = base[pair[0].upper()], base[pair[1].upper()]
    # Bad rows among the good: NaN, far out of range.
    a = np.append(a, [np.nan, -1e6])
    b = np.append(b, [b[0], b[0]])
    pp = np.append(p, [p[0], p[0]])
    got, codes = wetgas.props(ALL, units=units, errors="nan", return_codes=True,
                              datum="library", **{pair[0]: a, pair[1]: b}, p=pp)
    want, want_codes = scalar_reference(PAIRS[pair], a, b, pp, ALL, units)
    # A NaN input (the row added, and grid states the first pair could not
    # give) is missing data: not evaluated.
    want_codes[np.isnan(a) | np.isnan(b)] = wetgas.MISSING
    for j, name in enumerate(ALL):
        assert (codes[name] == want_codes[:, j]).all(), name
        assert (bits(got[name]) == bits(want[:, j])).all(), name
    assert (codes["TDB"][-2:] != 0).all()
    # The state fixed from the pair is the state the grid started from
    # (solver tolerances, far looser than this, are 1e-8 or better). Only
    # ordinary states count here: supersaturated ones have no unique wet
    # bulb, and nearly dry ones leave the wet-bulb pairs ill-conditioned.
    ordinary = (base["RH"] >= 0.05) & (base["RH"] <= 1.0)
    enough = t.size // 3
    if set(pair) == {"rh", "rhw"}:
        # One quantity from 0.01 degC up, where equal values fix no state.
        ordinary &= grid_states("SI")[0] < 0.01
        enough = ordinary.sum() // 2
    ok = good & ordinary & np.isfinite(got["TDB"][:-2])
    assert ok.sum() > enough
    if set(pair) in ({"hm", "sm"}, {"twb", "sm"}):
        # The entropy may peak short of saturation along an isenthalp or a
        # wet-bulb line and meet a value twice: these pairs give the state
        # with the lower dry bulb, which has the given inputs.
        found = {name: got[name.upper()][:-2] for name in pair}
        second = (ok & (got["TDB"][:-2] < base["TDB"] - 1e-5)
                  & np.isclose(found[pair[0]], a[:-2], rtol=1e-9, atol=1e-9)
                  & np.isclose(found[pair[1]], b[:-2], rtol=1e-9, atol=1e-9))
        ok &= ~second
    np.testing.assert_allclose(got["TDB"][:-2][ok], base["TDB"][ok], rtol=0, atol=1e-5)
    np.testing.assert_allclose(got["W"][:-2][ok], base["W"][ok], rtol=1e-5, atol=1e-9)


@pytest.mark.parametrize(
    "tdb, rh, p, shape",
    [
        (25.0, 0.5, 1.01325, ()),
        ([20.0, 25.0, 30.0], 0.5, 1.01325, (3,)),
        (np.linspace(0, 40, 5)[:, None], np.linspace(0.1, 0.9, 4)[None, :], 1.01325, (5, 4)),
        (np.linspace(0, 40, 5)[:, None, None], [0.2, 0.6], [[0.9], [1.0], [1.1]], (5, 3, 2)),
        (np.zeros((0, 3)), 0.5, 1.01325, (0, 3)),
    ],
    ids=["scalars", "vector-scalar", "outer", "three-way", "empty"],
)
def test_broadcasting_gives_the_scalar_answer_at_every_position(tdb, rh, p, shape):
    out = wetgas.props(["HM", "W"], tdb=tdb, rh=rh, p=p)
    t, r, pp = np.broadcast_arrays(np.asarray(tdb, float), np.asarray(rh, float),
                                   np.asarray(p, float))
    for name in ("HM", "W"):
        assert np.shape(out[name]) == shape
        for idx in np.ndindex(shape):
            rc, v = _native.eval_scalar(1, t[idx], r[idx], pp[idx], CODE[name], 0)
            assert rc == 0
            assert bits(np.asarray(out[name])[idx]) == bits(v)
    if shape == ():
        assert isinstance(out["HM"], float)
    single = wetgas.props("HM", tdb=tdb, rh=rh, p=p)
    assert bits(single).tolist() == bits(out["HM"]).tolist()


def test_threads_do_not_change_any_bit():
    t = np.linspace(-30, 90, 20000)
    rh = np.tile([0.05, 0.4, 0.8, 1.0, 2.3], 4000)  # 2.3 fails on every fifth row
    one = wetgas.props(["W", "HM", "TWB"], tdb=t, rh=rh, errors="nan", threads=1)
    for threads in (2, 0):
        many = wetgas.props(["W", "HM", "TWB"], tdb=t, rh=rh, errors="nan", threads=threads)
        for name in one:
            assert (bits(many[name]) == bits(one[name])).all()
    assert np.isnan(one["W"][4::5]).all() and np.isfinite(one["W"][0::5]).all()


def test_bad_rows_among_good_ones():
    tdb = np.array([20.0, 25.0, 500.0, 30.0, 35.0])
    rh = np.array([0.5, 50.0, 0.5, np.nan, 0.4])
    vals, codes = wetgas.props(["W", "HM"], tdb=tdb, rh=rh, errors="nan", return_codes=True)
    bad = np.array([False, True, True, True, False])
    for name in ("W", "HM"):
        assert np.isnan(vals[name][bad]).all() and np.isfinite(vals[name][~bad]).all()
        # Out of range (4); the NaN is missing data (-1), which raises nothing.
        assert codes[name].tolist() == [0, 4, 4, wetgas.MISSING, 0]
    assert np.isnan(wetgas.props("W", tdb=tdb[[0, 3]], rh=rh[[0, 3]])[1])
    good = wetgas.props(["W", "HM"], tdb=tdb[~bad], rh=rh[~bad])
    for name in ("W", "HM"):
        assert (bits(vals[name][~bad]) == bits(good[name])).all()

    with pytest.raises(wetgas.OutOfRangeError) as err:
        wetgas.props(["W", "HM"], tdb=tdb, rh=rh)
    e = err.value
    assert e.code == 4 and e.index == (1,) and isinstance(e, ValueError)
    msg = str(e)
    assert "relative humidity rh = 50 is outside 0..2" in msg and "percentage" in msg
    assert "index (1,)" in msg and "2 of 5 states failed" in msg  # the NaN is missing data
    assert (e.count, e.total, e.inputs) == (2, 5, {"tdb": 25.0, "rh": 50.0, "p": 1.01325})


@pytest.mark.parametrize(
    "inputs, units, expected",
    [
        (dict(tdb=400.0, rh=0.5), "SI", "dry-bulb temperature tdb = 400 °C is outside -100..372 °C"),
        # -100 degC is 173.14999999999998 K, just below the range: the bound is
        # written out in full so that the message does not read "-100 is outside -100..".
        (dict(tdb=-100.00000000000001, rh=0.5), "SI",
         "tdb = -100.00000000000001 °C is outside -100..372 °C"),
        (dict(tdb=800.0, rh=0.5), "IP", "dry-bulb temperature tdb = 800 °F is outside -148..701.6 °F"),
        (dict(tdb=25.0, w=-0.01), "SI", "humidity ratio w = -0.01 kg/kg is negative"),
        (dict(tdb=25.0, w=-1e17), "SI", "humidity ratio w = -1e+17 kg/kg is negative"),
        (dict(w=-1e17, rh=0.5), "SI", "humidity ratio w = -1e+17 kg/kg is negative"),
        (dict(tdb=25.0, rh=0.5, p=80.0), "SI", "total pressure p = 80 bar is outside 0..50 bar"),
        (dict(tdb=25.0, rh=0.5, p=-1.0), "IP", "total pressure p = -1 psi is outside 0..725.19 psi"),
        (dict(tdb=25.0, rh=0.5, z=20000.0), "SI", "altitude z = 20000 m is outside -500..10000 m"),
        (dict(tdb=25.0, twb=30.0), "SI", "wet-bulb temperature twb = 30 °C is above the dry-bulb"),
    ],
)
def test_error_names_quantity_value_and_range(inputs, units, expected):
    with pytest.raises(wetgas.OutOfRangeError, match="no state") as err:
        wetgas.props("HM", units=units, **inputs)
    assert expected in str(err.value)
    assert err.value.index == ()


def test_ip_units():
    # 77 degF comes back through the two temperature formulas as
    # 76.99999999999994; 14.696 psi comes back exactly.
    out = wetgas.props(["TDB", "P", "HM", "W"], tdb=77.0, rh=0.5, p=14.696, units="IP",
                       datum="library")
    assert out["TDB"] == 76.99999999999994 and out["P"] == 14.696
    si = wetgas.props(["HM", "W"], tdb=25.0, rh=0.5, p=14.696 / 14.5038)
    assert out["W"] == pytest.approx(si["W"], rel=1e-4)
    # kJ/kg to Btu/lb, with the reference states of the two systems equal.
    assert out["HM"] == pytest.approx(si["HM"] * 0.42992261392949266, rel=1e-4)
    assert wetgas.props("TDB", tdb=77.0, rh=0.5, units=1) == out["TDB"]


def test_pressure_from_altitude_and_the_default():
    z = np.array([0.0, 1500.0, 1500.0, 3000.0])
    by_z = wetgas.props("P", tdb=20.0, rh=0.5, z=z)
    assert (bits(by_z) == bits(wetgas.pz(z))).all()
    assert by_z[1] < by_z[0]
    assert wetgas.props("P", tdb=20.0, rh=0.5) == 1.01325
    # 101325 Pa in both systems: in psi as the library converts it, so that
    # the library is given 101325 Pa again.
    assert wetgas.props("P", tdb=68.0, rh=0.5, units="IP") == 14.69597535
    assert (wetgas.props("HM", tdb=68.0, rh=0.5, units="IP", datum="library")
            == wetgas.props("HM", tdb=68.0, rh=0.5, p=101325 * 0.000145038, units="IP",
                            datum="library"))
    assert wetgas.pz(0.0) == pytest.approx(1.01325, rel=1e-9)
    assert wetgas.tz(0.0) == pytest.approx(15.0, abs=1e-9)
    with pytest.raises(wetgas.OutOfRangeError, match="altitude z = -600 m is outside"):
        wetgas.pz([0.0, -600.0])


def test_inputs_and_names_are_checked_before_any_call():
    cases = [
        (dict(names="HM", tdb=20.0), TypeError, "exactly two inputs"),
        (dict(names="HM", tdb=20.0, rh=0.5, w=0.01), TypeError, "exactly two inputs"),
        (dict(names="TDB", w=0.01, tdew=10.0), TypeError, "only the water content"),
        (dict(names="TDB", pw=0.02, tdew=10.0), TypeError, "only the water content"),
        (dict(names="HM", tdb=20.0, rh=0.5, p=1.0, z=0.0), TypeError, "not both"),
        (dict(names="HMM", tdb=20.0, rh=0.5), ValueError, "did you mean HM"),
        (dict(names=[], tdb=20.0, rh=0.5), ValueError, "no property"),
        (dict(names="HM", tdb=20.0, rh=0.5, units="metric"), ValueError, "'SI' or 'IP'"),
        (dict(names="HM", tdb=20.0, rh=0.5, errors="ignore"), ValueError, "'raise' or 'nan'"),
        (dict(names="HM", tdb=[1.0, 2.0], rh=[0.1, 0.2, 0.3]), ValueError, "do not broadcast"),
        (dict(names="HM", tdb="warm", rh=0.5), TypeError, "tdb must be a real number"),
        (dict(names="HM", tdb=20.0, humidity=0.5), TypeError, "unknown input 'humidity'"),
    ]
    for kwargs, exc, text in cases:
        with pytest.raises(exc, match=text):
            wetgas.props(**kwargs)


@pytest.mark.parametrize(
    "value, what",
    [
        # numpy would read each of these as a number: a date as days since
        # 1970 (1970-01-26 as 25 degC), True as 1, "25" as 25, the real part
        # of a complex number.
        (np.array(["1970-01-26"], dtype="datetime64[D]"), "an array of dates and times"),
        (pd.Series(pd.to_datetime(["2025-07-01 12:00"])), "of dates and times (datetime64)"),
        (np.datetime64("1970-01-26"), "a date or time"),
        (np.array([25], dtype="timedelta64[D]"), "an array of time spans"),
        ("25", "text, '25'"),
        (["25", "30"], "an array of text"),
        (b"25", "bytes, b'25'"),
        (True, "a boolean, True"),
        (np.array([True, False]), "an array of booleans"),
        (np.array([25.0 + 0j]), "an array of complex numbers"),
        (np.array([25.0, "30"], dtype=object), "str '30'"),
    ],
)
def test_values_that_are_not_real_numbers_are_refused_naming_the_input(value, what):
    for call, name in ((lambda v: wetgas.props("HM", tdb=v, rh=0.5), "tdb"),
                       (lambda v: wetgas.props("HM", tdb=25.0, rh=0.5, p=v), "p"),
                       (lambda v: wetgas.State(tdb=25.0, rh=v), "rh"),
                       (lambda v: wetgas.pz(v), "z")):
        with pytest.raises(TypeError) as err:
            call(value)
        assert str(err.value).startswith(f"{name} must be a real number"), str(err.value)
        assert what in str(err.value)


def test_columns_and_grids_that_are_not_real_numbers_are_refused_naming_the_input():
    import dask.array as da
    import xarray as xr

    import wetgas.dask
    import wetgas.pandas
    import wetgas.xarray

    days = np.array(["1970-01-26", "1970-01-27"], dtype="datetime64[ns]")
    flags = np.array([True, False])
    frame = pd.DataFrame({"when": days, "flag": flags, "text": ["25", "26"],
                          "maybe": pd.array([True, None], dtype="boolean"), "rh": 0.5})
    grid = xr.Dataset({"when": ("x", days), "flag": ("x", flags), "rh": ("x", [0.5, 0.5])})
    by_frame = lambda c: frame.wetgas.props("HM", tdb=c, rh="rh")  # noqa: E731
    by_grid = lambda c: grid.wetgas.props("HM", tdb=c, rh="rh")  # noqa: E731
    by_dask = lambda c: wetgas.dask.props("HM", tdb=da.from_array(c), rh=0.5)  # noqa: E731
    cases = [(by_frame, "when"), (by_frame, "flag"), (by_frame, "text"), (by_frame, "maybe"),
             (by_grid, "when"), (by_grid, "flag"), (by_dask, days), (by_dask, flags)]
    for call, column in cases:
        with pytest.raises(TypeError, match="^tdb must be a real number"):
            call(column)


def test_rh_with_rhw_fixes_a_state_below_the_triple_point_only():
    rh = wetgas.props("RH", tdb=-10.0, w=0.0015)
    rhw = wetgas.props("RHW", tdb=-10.0, w=0.0015)
    assert wetgas.props("TDB", rh=rh, rhw=rhw) == pytest.approx(-10.0, abs=1e-9)
    # From 0.01 degC up the two are one quantity: equal values fix no state.
    with pytest.raises(wetgas.OutOfRangeError):
        wetgas.props("TDB", rh=0.5, rhw=0.5)


def test_aliases_and_case():
    hm = wetgas.props("hm", tdb=30.0, w=0.01)
    assert wetgas.props(" TDB ", h=hm, w=0.01) == pytest.approx(30.0, abs=1e-6)
    assert wetgas.props("TDB", HM=hm, W=0.01) == pytest.approx(30.0, abs=1e-6)


def test_masked_inputs_give_masked_results_and_are_not_evaluated():
    tdb = np.ma.masked_array([20.0, 1e20, 30.0, 35.0], mask=[False, True, False, False])
    rh = np.ma.masked_array([0.5, 0.5, 0.4, 7.0], mask=[False, False, True, False])
    # Nothing masked is evaluated: the 1e20 under the mask does not fail.
    with pytest.raises(wetgas.OutOfRangeError, match=r"at index \(3,\).*1 of 4 states failed"):
        wetgas.props("HM", tdb=tdb, rh=rh)
    vals, codes = wetgas.props(["HM", "W"], tdb=tdb, rh=rh, p=[1.0, 1.0, 1.0, 1.0],
                               errors="nan", return_codes=True)
    for name in ("HM", "W"):
        assert isinstance(vals[name], np.ma.MaskedArray)
        assert vals[name].mask.tolist() == [False, True, True, True]  # masked, masked, failed
        assert codes[name].mask.tolist() == [False, True, True, False]
        assert codes[name][3] == 4
        assert bits(vals[name][0]) == bits(wetgas.props(name, tdb=20.0, rh=0.5, p=1.0))
    # A masked array without a masked element still gives a masked array.
    whole = wetgas.props("W", tdb=np.ma.masked_array([20.0, 25.0]), rh=0.5)
    assert isinstance(whole, np.ma.MaskedArray) and not whole.mask.any()
    # pandas.NA among numbers counts as masked; masked altitudes are refused.
    assert wetgas.props("W", tdb=[20.0, pd.NA], rh=0.5).mask.tolist() == [False, True]
    with pytest.raises(TypeError, match="masked or missing values are not accepted"):
        wetgas.pz(np.ma.masked_array([0.0, 1.0], mask=[True, False]))
