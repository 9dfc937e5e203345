"""wetgas.chart: the chart model as a dict through wetgas_chart, and hourly
states against the zones of the standards as a DataFrame, against the C
call with the same request and against states counted by hand."""

import ctypes
import json

import numpy as np
import pandas as pd
import pytest
from conftest import library_conversion

import wetgas
import wetgas.chart as wc
import wetgas.pandas  # noqa: F401  (the df.wetgas accessor)
from wetgas import _native

ZONES = [{"kind": "comfort", "clo": 0.5, "met": 1.1},
         {"kind": "adaptive", "t_outdoor": 20, "acceptability": 80},
         {"kind": "envelope", "envelope": "A1", "edition": 2021}]
SIDES = ["inside", "too cold", "too hot", "too dry", "too humid", "too cold and dry",
         "too cold and humid", "too hot and dry", "too hot and humid"]


def c_chart(request):
    """The model of the C call, json in and out."""
    raw = json.dumps(request).encode()
    n = ctypes.c_size_t()
    _native.lib.wetgas_chart(raw, None, 0, ctypes.byref(n))
    buf = ctypes.create_string_buffer(n.value + 1)
    assert _native.lib.wetgas_chart(raw, buf, n.value + 1, ctypes.byref(n)) == 0
    return json.loads(buf.value)


@pytest.fixture
def year():
    # A made-up year of hourly readings in K, % (over water) and hPa, with a gap.
    day = np.arange(8760) / 24.0
    t = 14.0 - 9.0 * np.cos(2 * np.pi * day / 365) - 5.0 * np.cos(2 * np.pi * day)
    rh = np.clip(0.65 + 0.2 * np.cos(2 * np.pi * day) - 0.1 * np.cos(2 * np.pi * day / 365),
                 0.05, 1.0)
    frame = pd.DataFrame({"T": t + 273.15, "RH": 100 * rh, "P": 1005.0},
                         index=pd.date_range("2025-01-01", periods=8760, freq="h"))
    frame.iloc[100:106, 0] = np.nan
    return frame


def test_hours_are_those_of_the_c_chart_with_the_same_states(year):
    hours = year.wetgas.zones(ZONES, tdb="T", rhw="RH", p="P",
                              units={"tdb": "K", "rhw": "%", "p": "hPa"})
    ok = year["T"].notna().to_numpy()
    t = library_conversion("TDB", year["T"].to_numpy()[ok])
    p = library_conversion("P", 1005.0 * 100)
    points = [{"pair": wetgas.PAIRS[("rhw", "tdb")], "a": r / 100, "b": x}
              for x, r in zip(t.tolist(), year["RH"].to_numpy()[ok].tolist())]
    want = c_chart({"units": "SI", "datum": "library", "pressure": float(p), "zones": ZONES,
                    "points": points})
    assert list(hours.index.levels[0]) == [z["name"] for z in want["zones"]]
    for z in want["zones"]:
        got = hours.loc[z["name"]]
        assert list(got.index) == SIDES == [s["side"] for s in z["hours"]["sides"]]
        assert got["hours"].tolist() == [s["hours"] for s in z["hours"]["sides"]]
        assert got["fraction"].tolist() == [s["fraction"] for s in z["hours"]["sides"]]
        assert got["hours"].sum() == 8760 - 6
    info = hours.attrs["wetgas"]
    assert (info["hours"], info["missing"], info["failed"]) == (8754, 6, 0)
    assert info["pressure"] == float(p) and info["pressure_unit"] == "bar"
    assert info["zones"]["class A1 (2021)"]["source"].startswith("ASHRAE TC 9.9")
    # A zone a row, the sides in the model's order.
    assert list(hours["hours"].unstack("side").columns) == SIDES


def test_sides_of_states_counted_by_hand():
    # The A1 envelope (2021): 15 to 32 degC dry bulb, dew point -12 degC to
    # 17 degC, RH 8 to 80 %.
    states = pd.DataFrame({"T": [20.0, 25.0, 10.0, 35.0, 24.0, 33.0, np.nan, 500.0],
                           "RH": [0.5, 0.4, 0.5, 0.2, 0.95, 0.9, 0.5, 0.5]})
    envelope = [{"kind": "envelope", "envelope": "A1", "edition": 2021, "name": "A1"}]
    with pytest.raises(wetgas.OutOfRangeError, match=r"at row 7: .*errors='nan' leaves them"):
        wc.zones(states, envelope, tdb="T", rh="RH")
    hours = wc.zones(states, envelope, tdb="T", rh="RH", errors="nan").loc["A1", "hours"]
    assert hours.to_dict() == {"inside": 2, "too cold": 1, "too hot": 1, "too dry": 0,
                               "too humid": 1, "too cold and dry": 0, "too cold and humid": 0,
                               "too hot and dry": 0, "too hot and humid": 1}
    # Arrays instead of a frame, the same count; a chart has one pressure.
    same = wc.zones(None, envelope, tdb=states["T"].to_numpy()[:6], rh=states["RH"][:6])
    assert same.loc["A1", "hours"].to_dict() == hours.to_dict()
    for call, error, text in [
        (lambda: wc.zones(states, envelope, tdb="T", rh="RH", p=[1.0, 0.9] * 4, errors="nan"),
         ValueError, "a chart is at one pressure"),
        (lambda: wc.zones(states, [], tdb="T", rh="RH"), wetgas.InvalidArgumentError,
         "one or more zones"),
        (lambda: wc.zones(states, [{"kind": "comfort", "clo": 0.5, "met": 3}], tdb="T",
                          rh="RH", errors="nan"),
         wetgas.InvalidArgumentError, r'\[here\] 3.*accepted: 1 to 2\)'),
    ]:
        with pytest.raises(error, match=text):
            call()


def test_the_model_as_a_dict_and_its_refusals():
    m = wc.model(units="IP", states=[{"pair": "TDB_RH", "a": 86, "b": 0.5}],
                 points={"tdb": np.array([68.0, np.nan, 77.0]), "rh": [0.5, 0.5, 0.6]},
                 zones=ZONES[2:])
    want = c_chart({"units": "IP", "states": [{"pair": "TDB_RH", "a": 86, "b": 0.5}],
                    "points": [{"pair": wetgas.PAIRS[("tdb", "rh")], "a": 68.0, "b": 0.5},
                               {"pair": wetgas.PAIRS[("tdb", "rh")], "a": 77.0, "b": 0.6}],
                    "zones": ZONES[2:]})
    assert m == want and m["schema"] == "wetgas-chart-1" and m["density"]["points"] == 2
    for call, error, text in [
        (lambda: wc.model(colour="red"), wetgas.InvalidArgumentError,
         r'refused at byte 11: \{"colour":  \[here\] "red"\}'),
        (lambda: wc.model(t_min=float("nan")), ValueError, "NaN or an infinite number"),
        (lambda: wc.model(units="IP", pressure=800.0), wetgas.OutOfRangeError,
         r"accepted: 0 to 725.19 psi"),
        (lambda: wc.model(states=[{"pair": "TDB_RH", "a": 30, "b": 5}]),
         wetgas.OutOfRangeError, "state 0 .* its input b: the relative humidity"),
    ]:
        with pytest.raises(error, match=text):
            call()
