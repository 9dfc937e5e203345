"""What callers give: missing values, units stated or plainly wrong, pandas
Series, the common words for properties, and the warnings of the command's
rules (supersaturated states, rh below the triple point)."""

import warnings

import numpy as np
import pandas as pd
import pytest

import wetgas
import wetgas.pandas  # noqa: F401  (the df.wetgas accessor)
from conftest import library_conversion
from wetgas import _core, _native, _prototypes, _units, processes


def bits(x):
    return np.asarray(x, dtype=np.float64).view(np.uint64)


def test_nan_is_missing_data_in_every_array_call():
    t = np.array([20.0, np.nan, 25.0, 500.0])
    # NaN out, code -1, no error; the value out of range still raises.
    with pytest.raises(wetgas.OutOfRangeError, match=r"at index \(3,\).*1 of 4 states failed"):
        wetgas.props("HM", tdb=t, rh=0.5)
    vals, codes = wetgas.props("HM", tdb=t[:3], rh=[0.5, 0.5, np.nan], return_codes=True)
    assert np.isnan(vals[1:]).all() and codes.tolist() == [0, wetgas.MISSING, wetgas.MISSING]
    assert np.isnan(wetgas.props("W", tdb=20.0, rh=0.5, p=[1.0, np.nan]))[1]
    assert np.isnan(wetgas.props("W", tdb=20.0, rh=0.5, z=[0.0, np.nan]))[1]
    # An altitude out of range is no gap: it fails.
    with pytest.raises(wetgas.OutOfRangeError, match="altitude z = 20000 m"):
        wetgas.props("W", tdb=20.0, rh=0.5, z=[0.0, 20000.0])
    # A frame read from a CSV with gaps: plain float64 columns with NaN.
    frame = pd.DataFrame({"T": [20.0, np.nan, 22.0], "RH": [0.5, 0.6, np.nan]})
    out = frame.wetgas.add_props(["W", "HM"], tdb="T", rh="RH", codes=True)
    assert out["W"].isna().tolist() == [False, True, True]
    assert out["W_code"].tolist() == [0, wetgas.MISSING, wetgas.MISSING]
    assert out["W"].iloc[0] == wetgas.props("W", tdb=20.0, rh=0.5)


def test_blocks_give_the_bits_of_one_call(monkeypatch):
    rng = np.random.default_rng(7)
    t = rng.uniform(-30, 60, (40, 1))
    rh = rng.uniform(0.05, 1.0, (1, 9))
    rh[0, 4] = np.nan
    whole, whole_codes = wetgas.props(["W", "TWB"], tdb=t, rh=rh, p=0.9, errors="nan",
                                      return_codes=True)
    t[17, 0] = 900.0
    monkeypatch.setattr(_core, "_BLOCK", 7)  # 360 states in 52 blocks, a short last one
    got, codes = wetgas.props(["W", "TWB"], tdb=t, rh=rh, p=0.9, errors="nan",
                              return_codes=True)
    assert got["W"].shape == (40, 9)
    keep = np.ones((40, 9), dtype=bool)
    keep[17] = False
    for name in ("W", "TWB"):
        assert (bits(got[name][keep]) == bits(whole[name][keep])).all()
        assert (codes[name][keep] == whole_codes[name][keep]).all()
    assert (codes["W"][17] == [4, 4, 4, 4, wetgas.MISSING, 4, 4, 4, 4]).all()
    with pytest.raises(wetgas.OutOfRangeError, match=r"at index \(17, 0\).*8 of 360 states"):
        wetgas.props("W", tdb=t, rh=rh, p=0.9)
    f32 = wetgas.props("W", tdb=t, rh=rh, p=0.9, errors="nan", dtype="float32")
    assert f32.dtype == np.float32
    np.testing.assert_array_equal(f32[keep], whole["W"][keep].astype(np.float32))
    with pytest.raises(ValueError, match="float64 .* or float32"):
        wetgas.props("W", tdb=t, rh=rh, dtype="float16")


def test_stated_units_are_converted_and_plainly_wrong_ones_refused():
    t_c = np.array([-20.0, 5.0, 20.0, 35.0])
    want = wetgas.props("W", tdb=t_c, rh=0.5)
    # Kelvin and Pa stated: converted in double precision inside the call.
    got = wetgas.props("W", tdb=t_c + 273.15, rh=0.5, p=101325.0, units={"tdb": "K", "p": "Pa"})
    assert (bits(got) == bits(wetgas.props("W", tdb=(t_c + 273.15) - 273.15, rh=0.5))).all()
    np.testing.assert_allclose(got, want, rtol=1e-12)
    np.testing.assert_allclose(wetgas.props("W", tdb=t_c, rh=50.0, units={"rh": "%"}),
                               want, rtol=1e-15)
    # IP outputs with a stated input unit.
    ip = wetgas.props("HM", tdb=t_c, rh=0.5, units={"system": "IP", "tdb": "degC"})
    np.testing.assert_allclose(ip, wetgas.props("HM", tdb=t_c * 1.8 + 32, rh=0.5, units="IP"),
                               rtol=1e-12)
    cases = [
        (dict(tdb=t_c + 273.15, rh=0.5), r"every value \(253.15 to 308.15\) reads as an air "
                                         r"temperature in kelvin"),
        (dict(tdb=20.0, rh=0.5, p=101325.0), "101325 looks like Pa, not bar"),
        (dict(tdb=20.0, rh=0.5, p=[1013.0, 990.0]), "990 to 1013 looks like hPa"),
        (dict(tdb=68.0, rh=0.5, p=101325.0, units="IP"), "101325 looks like Pa, not psi"),
        (dict(tdb=t_c, rh=[40.0, 55.0, 70.0, 90.0]), "reads as a percentage"),
        (dict(tdb=t_c, rh=0.5, units={"tdb": "furlong"}), "unknown temperature unit 'furlong'"),
        (dict(tdb=t_c, rh=0.5, units={"q": "K"}), "'q' is no input"),
    ]
    for kwargs, text in cases:
        with pytest.raises((wetgas.UnitError, TypeError), match=text):
            wetgas.props("W", **kwargs)
    # The refusal holds with errors="nan" too; a single hot state is not judged.
    with pytest.raises(wetgas.UnitError):
        wetgas.props("W", tdb=t_c + 273.15, rh=0.5, errors="nan")
    assert np.isfinite(wetgas.props("W", tdb=300.0, rh=0.001))
    # The same rule for a frame's columns, and the same units= to state them.
    frame = pd.DataFrame({"T": t_c + 273.15, "RH": 0.5})
    with pytest.raises(wetgas.UnitError, match="reads as an air temperature in kelvin"):
        frame.wetgas.props("W", tdb="T", rh="RH")
    np.testing.assert_array_equal(
        frame.wetgas.props("W", tdb="T", rh="RH", units={"tdb": "K"})["W"].to_numpy(), got)
    # Out of range but plausibly a pressure in kPa: the failure says so.
    with pytest.raises(wetgas.OutOfRangeError, match=r"p = 80 bar is outside 0..50 bar "
                                                     r"\(80 looks like kPa"):
        wetgas.props("W", tdb=20.0, rh=0.5, p=80.0)


KELVIN = "reads as an air temperature in kelvin"
props, one_row, two_rows = (wetgas.props, pd.DataFrame({"T": [293.15]}),
                            pd.DataFrame({"T": [293.15, 300.0]}))
# A single value: judged where it comes from data, or beside a temperature
# in kelvin; a number typed alone is the caller's own (case, call, refused).
ONE_VALUE = [
    ("numpy scalar", lambda: props("W", tdb=np.float64(293.15), rh=0.01), True),  # t.mean()
    ("0-d array", lambda: props("W", tdb=np.array(293.15), rh=0.01), True),
    ("array of one", lambda: props("W", tdb=np.array([293.15]), rh=0.01), True),
    ("one finite value", lambda: props("W", tdb=[293.15, np.nan], rh=0.01), True),
    ("Series of one", lambda: props("W", tdb=pd.Series([293.15]), rh=0.01), True),
    ("frame of one row", lambda: one_row.wetgas.props("W", tdb="T", rh=0.01), True),
    ("State of data", lambda: wetgas.State(tdb=np.float64(293.15), rh=0.01), True),
    ("typed beside K", lambda: props("W", tdb=293.15, tdew=283.15, units={"tdew": "K"}), True),
    ("twb typed beside K",
     lambda: props("W", tdb=[293.15, 300.0], twb=283.15, units={"tdb": "K"}), True),
    ("frame, twb beside K",
     lambda: two_rows.wetgas.props("W", tdb="T", twb=283.15, units={"tdb": "K"}), True),
    ("typed", lambda: props("W", tdb=300.0, rh=0.001), False),
    ("State typed", lambda: wetgas.State(tdb=300, rh=0.001), False),
    ("typed beside degC", lambda: props("W", tdb=300.0, tdew=20.0, units={"tdew": "degC"}),
     False),
    ("stated K", lambda: props("W", tdb=np.float64(293.15), rh=0.01, units={"tdb": "K"}),
     False),
    # Typed numbers broadcast over a frame's rows are still typed.
    ("typed over a frame", lambda: two_rows.wetgas.props("W", tdb=300.0, rh=0.001), False),
]


@pytest.mark.parametrize("case, call, refused", ONE_VALUE, ids=[c for c, *_ in ONE_VALUE])
def test_one_temperature_from_data_or_beside_kelvin_is_judged(case, call, refused):
    if refused:
        with pytest.raises(wetgas.UnitError, match=KELVIN):
            call()
    else:
        out = call()
        w = out.w if isinstance(out, wetgas.State) else np.asarray(
            out["W"] if isinstance(out, pd.DataFrame) else out)
        assert np.isfinite(w).all()


# (kind, unit, the property whose quantity it is, the unit it is given in for
# the library's conversion: a unit system, or None for the internal unit, and
# the factor to the internal unit by the unit's definition)
LIBRARY_UNITS = [
    ("temperature", "K", "TDB", None, 1.0), ("temperature", "degC", "TDB", "SI", 1.0),
    ("temperature", "degF", "TDB", "IP", 1.0),
    ("pressure", "Pa", "P", None, 1.0), ("pressure", "hPa", "P", None, 100.0),
    ("pressure", "bar", "P", "SI", 1.0), ("pressure", "psi", "P", "IP", 1.0),
    ("energy", "kJ/kg", "HM", "SI", 1.0), ("energy", "Btu/lb", "HM", "IP", 1.0),
    ("entropy", "Btu/(lb degF)", "SM", "IP", 1.0), ("volume", "ft3/lb", "VM", "IP", 1.0),
    ("density", "lb/ft3", "AH", "IP", 1.0), ("density", "kg/m3", "AH", "SI", 1.0),
]


@pytest.mark.parametrize("kind, unit, prop, given, factor", LIBRARY_UNITS,
                         ids=[u for _, u, *_ in LIBRARY_UNITS])
def test_units_the_library_offers_are_converted_by_it(kind, unit, prop, given, factor):
    # In both unit systems, bit for bit the C interface's conversion value by
    # value (wetgas_to_internal from the unit's system, wetgas_from_internal
    # into the call's), over spread values, repeated ones, the temperature
    # limits in the other system, NaN and an infinity passed on.
    rng = np.random.default_rng(7)
    x = np.concatenate([rng.uniform(-150.0, 700.0, 500), [12.5, 12.5, -148.0, 701.6, 0.0]])
    for flag, system in enumerate(("SI", "IP")):
        convert = _units.converter(kind, unit, flag)
        if given == system:
            assert convert is None
            continue
        want = library_conversion(prop, x * factor, given=given, to=system)
        assert (bits(convert(x)) == bits(want)).all(), (unit, system)
        edges = convert(np.array([np.nan, np.inf]))
        assert np.isnan(edges[0]) and edges[1] == np.inf
    # Gridded data come in K and Pa: those conversions into an SI call run as
    # numpy operations (found to give the library's bits), not value by value.
    if unit in ("K", "Pa", "hPa"):
        code = next(p.code for p in wetgas.PROPERTIES if p.name == prop)
        assert not getattr(_native._forms[("wetgas_from_internal", code, 0)], "per_value", False)


def test_hints_for_values_in_another_unit_come_from_the_library():
    # Refused values that read as another unit or as a percentage: the
    # library's hint (wetgas_input_hint_unit) in the failure's message, for
    # an input out of its range, for inputs that fix no state together, and
    # for a process parameter.
    cases = [
        (lambda: wetgas.props("W", tdb=20.0, rh=0.5, p=80.0),
         r"p = 80 bar is outside 0..50 bar \(80 looks like kPa, 0.8 bar: say so with "
         r"units=\{'p': 'kPa'\}\)"),
        (lambda: wetgas.props("W", tdb=20.0, rh=[0.5, 35.0]),
         r"rh = 35 is outside 0..2 \(a fraction, not a percentage: for 35 % write 0.35"),
        (lambda: wetgas.props("W", tdb=293.15, twb=283.15),
         r"no state with .*\(293.15 looks like K, 20 °C: say so with units=\{'tdb': 'K'\}\) "
         r"\(283.15 looks like K, 10 °C"),
        (lambda: wetgas.props("W", tdb=95.0, rh=0.5, p=14.5, units="IP"), None),
        (lambda: processes.coil({"tdb": 27, "twb": 19.5}, adp=10, bypass=10),
         r"coil: bypass = 10 is outside 0..1 \(for 10 % write 0.1\): "),
        (lambda: processes.heat({"tdb": 20, "rh": 0.5}, tdb=25, p=101325),
         r"heat: p = 101325 bar is outside 0..50 bar \(101325 looks like Pa, 1.01325 bar\)"),
        (lambda: processes.mix([{"tdb": 20, "rh": 0.5}] * 2, [1, -1]),
         r"mix: the flow of stream 2 = -1 is negative"),
    ]
    for call, text in cases:
        if text is None:
            assert np.isfinite(call())
            continue
        with pytest.raises(wetgas.OutOfRangeError, match=text):
            call()
    # A whole array refused and read as Pa or hPa is a UnitError whatever
    # errors= says; as kPa it fails value by value, with the hint.
    with pytest.raises(wetgas.UnitError, match=r"990 to 1013 looks like hPa, not bar "
                                               r"\(0.99 to 1.013 bar"):
        wetgas.props("W", tdb=20.0, rh=0.5, p=[1013.0, 990.0], errors="nan")
    assert np.isnan(wetgas.props("W", tdb=20.0, rh=0.5, p=[101.0, 99.0], errors="nan")).all()


def test_a_series_in_gives_a_series_out():
    hours = pd.date_range("2026-07-01", periods=4, freq="h")
    t = pd.Series([20.0, 25.0, np.nan, 30.0], index=hours, name="T")
    rh = pd.Series([0.5, 0.4, 0.5, 0.3], index=hours)
    w = wetgas.props("W", tdb=t, rh=rh)
    assert isinstance(w, pd.Series) and w.name == "W" and w.index.equals(hours)
    assert (bits(w.to_numpy()) == bits(wetgas.props("W", tdb=t.to_numpy(), rh=rh.to_numpy()))
            ).all()
    both, codes = wetgas.props(["W", "HM"], tdb=t, rh=0.5, return_codes=True)
    assert set(both) == {"W", "HM"} and both["HM"].index.equals(hours)
    assert codes["HM"].name == "HM_code" and codes["HM"].tolist() == [0, 0, -1, 0]
    nullable = wetgas.props("W", tdb=t.astype("Float64"), rh=rh)
    assert nullable.dtype == "Float64" and nullable.isna().tolist() == [False, False, True, False]
    with pytest.raises(ValueError, match="share one index"):
        wetgas.props("W", tdb=t, rh=rh.iloc[::-1])


@pytest.mark.parametrize("word, name", [
    ("enthalpy", "HM"), ("humidity ratio", "W"), ("Humidity_Ratio", "W"), ("wet bulb", "TWB"),
    ("wet-bulb temperature", "TWB"), ("dew point", "TDEW"), ("Dew Point", "TDEW"),
    ("relative humidity", "RH"), ("specific volume", "VM"), (" hm ", "HM"), ("19", "HM"),
])
def test_common_words_name_properties(word, name):
    assert wetgas.props(word, tdb=30.0, rh=0.4) == wetgas.props(name, tdb=30.0, rh=0.4)
    assert wetgas.State(tdb=30.0, rh=0.4)[word] == wetgas.State(tdb=30.0, rh=0.4)[name]


def test_unknown_words_suggest_a_property():
    # The library's suggestion (wetgas_property_nearest), or none where nothing
    # is near; a NUL in the text names nothing.
    for text, near in (("enthalpie", "HM"), ("TWD", "TWB"), ("dew pont", "TDEW"),
                       ("xyzzy", None), ("HM\0", None)):
        with pytest.raises(wetgas.InvalidArgumentError) as info:
            wetgas.props(text, tdb=30.0, rh=0.4)
        message = str(info.value)
        if near is None:
            assert "did you mean" not in message
        else:
            description = next(p.description for p in wetgas.PROPERTIES if p.name == near)
            assert f"did you mean {near} ({description})?" in message
        assert info.value.reason == _prototypes.WETGAS_REASON_PROPERTY_NAME


def test_supersaturated_states_and_rh_below_freezing_are_warned_of_once():
    cases = [
        (lambda: wetgas.props("TWB", tdb=25.0, rh=1.4), "the state is supersaturated"),
        (lambda: wetgas.props("RH", tdb=[25.0, 25.0], w=[0.01, 0.03]),
         r"1 of 2 states is supersaturated \(relative humidity up to 1.465.*index \(1,\)"),
        (lambda: wetgas.State(tdb=20.0, tdew=22.0), "supersaturated"),
        (lambda: pd.DataFrame({"T": [20.0, 21.0], "RH": [1.2, 0.5]}).wetgas.props(
            "W", tdb="T", rh="RH"), r"1 of 2 rows is supersaturated.*the first at row 0"),
    ]
    for call, text in cases:
        with pytest.warns(wetgas.SupersaturatedWarning, match=text) as record:
            call()
        assert len(record) == 1
    with pytest.warns(wetgas.IceWarning, match="2 of 3 states have a dry bulb below it"):
        wetgas.props("W", tdb=[-10.0, -0.5, 5.0], rh=0.9)
    with pytest.warns(wetgas.IceWarning, match="tdew is taken over ice .* 1 of 2 states has one"):
        wetgas.props("W", tdb=[0.0, 5.0], tdew=[-3.0, 2.0])
    # None for saturated air, rhw below freezing, or one state given by rh.
    with warnings.catch_warnings():
        warnings.simplefilter("error", wetgas.WetgasWarning)
        wetgas.props("TWB", tdb=[25.0, 30.0], rh=1.0)
        wetgas.props("W", tdb=[-10.0, -20.0], rhw=0.8)  # below saturation over ice
        wetgas.props("W", tdb=-10.0, rh=0.9)
        wetgas.props("W", tdb=[20.0, 30.0], tdew=[20.0, 10.0])


def test_conversions_value_by_value_are_safe_across_threads():
    # °F into an SI call goes through the library value by value; the threads
    # of a scheduler share that converter.
    from concurrent.futures import ThreadPoolExecutor

    convert = _units.converter("temperature", "degF", 0)
    blocks = [np.linspace(-100.0 + k, 700.0 - k, 20000) for k in range(8)]
    want = [library_conversion("TDB", b, given="IP") for b in blocks]
    with ThreadPoolExecutor(8) as pool:
        got = list(pool.map(convert, blocks))
    for g, w in zip(got, want):
        assert (bits(g) == bits(w)).all()
