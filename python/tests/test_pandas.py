"""The pandas helper against wetgas.props."""

import numpy as np
import pandas as pd
import pytest

import wetgas
import wetgas.pandas as wpd


@pytest.fixture
def weather():
    # A day of hourly readings, one reading out of range (RH as a percentage).
    hours = pd.date_range("2026-07-01", periods=24, freq="H")
    t = 18.0 + 9.0 * np.sin(np.linspace(0, 2 * np.pi, 24))
    rh = 0.9 - 0.5 * np.sin(np.linspace(0, 2 * np.pi, 24)) ** 2
    rh[7] = 55.0
    return pd.DataFrame({"T": t, "RH": rh, "P": np.full(24, 0.98)}, index=hours)


def test_columns_equal_props_and_index_is_kept(weather):
    out = wpd.add_properties(weather, ["W", "HM"], tdb="T", rh="RH", p="P", errors="nan",
                             codes=True)
    want, codes = wetgas.props(["W", "HM"], tdb=weather["T"].to_numpy(),
                               rh=weather["RH"].to_numpy(), p=0.98, errors="nan",
                               return_codes=True)
    assert list(out.columns) == ["T", "RH", "P", "W", "W_code", "HM", "HM_code"]
    assert out.index.equals(weather.index)
    for name in ("W", "HM"):
        np.testing.assert_array_equal(out[name].to_numpy(), want[name])
        np.testing.assert_array_equal(out[name + "_code"].to_numpy(), codes[name])
    assert np.isnan(out["W"].iloc[7]) and out["W_code"].iloc[7] == 4
    assert "W" not in weather.columns  # the input frame is not changed


def test_scalar_inputs_prefix_and_errors(weather):
    out = wpd.properties(weather.drop(index=weather.index[7]), "HM", tdb="T", rh="RH", p=0.98,
                         prefix="out_")
    assert list(out.columns) == ["out_HM"]
    # All inputs scalar: one value down the whole frame.
    const = wpd.add_properties(weather, "W", tdb=20.0, rh=0.5)
    assert (const["W"] == wetgas.props("W", tdb=20.0, rh=0.5)).all()
    with pytest.raises(wetgas.OutOfRangeError, match="rh = 55 is outside 0..1"):
        wpd.add_properties(weather, "HM", tdb="T", rh="RH", p="P")
    with pytest.raises(KeyError, match="no column 'Tdb'"):
        wpd.add_properties(weather, "HM", tdb="Tdb", rh="RH")


def test_empty_frame_gets_typed_columns():
    empty = pd.DataFrame({"T": pd.Series([], dtype=float), "W": pd.Series([], dtype=float)})
    out = wpd.add_properties(empty, ["RH"], tdb="T", w="W", codes=True)
    assert list(out.columns) == ["T", "W", "RH", "RH_code"]
    assert out["RH"].dtype == np.float64 and len(out) == 0
