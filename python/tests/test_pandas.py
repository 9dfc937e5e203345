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
    with pytest.raises(wetgas.OutOfRangeError, match="rh = 55 is outside 0..2"):
        wpd.add_properties(weather, "HM", tdb="T", rh="RH", p="P")
    with pytest.raises(KeyError, match="no column 'Tdb'"):
        wpd.add_properties(weather, "HM", tdb="Tdb", rh="RH")
    # Too few inputs: the TypeError of wetgas.props, empty frames included.
    for df, kwargs in ((weather, {}), (weather, {"p": 1.0}), (weather.iloc[:0], {"tdb": "T"})):
        with pytest.raises(TypeError, match="a state needs exactly two inputs"):
            df.wetgas.props("W", **kwargs)


def test_empty_frame_gets_typed_columns():
    empty = pd.DataFrame({"T": pd.Series([], dtype=float), "W": pd.Series([], dtype=float)})
    out = wpd.add_properties(empty, ["RH"], tdb="T", w="W", codes=True)
    assert list(out.columns) == ["T", "W", "RH", "RH_code"]
    assert out["RH"].dtype == np.float64 and len(out) == 0


def test_series_values_are_matched_by_index_label(weather):
    # The pressures in reverse order of their labels: matched by label, not position.
    p = pd.Series(np.linspace(0.9, 1.1, 24), index=weather.index)
    out = weather.wetgas.props("W", tdb="T", rh="RH", p=p.iloc[::-1], errors="nan")
    want = wetgas.props("W", tdb=weather["T"].to_numpy(), rh=weather["RH"].to_numpy(),
                        p=p.to_numpy(), errors="nan")
    np.testing.assert_array_equal(out["W"].to_numpy(), want)
    # A Series that lacks some of the frame's rows, or repeats labels, is refused.
    with pytest.raises(ValueError, match=r"no value for 2 of the 24 rows of the frame, "
                       r"the first at row 2026-07-01 00:00:00"):
        weather.wetgas.props("W", tdb="T", rh="RH", p=p.iloc[2:])
    with pytest.raises(ValueError, match="repeated index labels"):
        weather.wetgas.props("W", tdb="T", rh="RH", p=pd.concat([p, p]))


def test_nullable_columns_give_na_in_and_out(weather):
    df = weather.astype({"T": "Float64", "RH": "Float64"})
    df.loc[df.index[3], "T"] = pd.NA
    # NA is no failure: it passes through even with errors="raise"; row 7
    # (rh = 55) is a failure, and names its row label.
    with pytest.raises(wetgas.OutOfRangeError,
                       match=r"at row 2026-07-01 07:00:00: .*rh = 55 .*1 of 24 rows failed; "
                             r"errors='nan' gives NA"):
        df.wetgas.props("HM", tdb="T", rh="RH")
    out = df.wetgas.add_props(["HM", "W"], tdb="T", rh="RH", errors="nan", codes=True)
    assert out["HM"].dtype == "Float64" and out["HM_code"].dtype == "Int32"
    assert out["HM"].isna().tolist() == [i in (3, 7) for i in range(24)]
    assert out["HM_code"].isna().tolist() == [i == 3 for i in range(24)]
    assert out["HM_code"].iloc[7] == 4
    plain = weather.wetgas.props("HM", tdb="T", rh="RH", errors="nan")
    keep = ~out["HM"].isna().to_numpy()
    np.testing.assert_array_equal(out["HM"].to_numpy(dtype=float, na_value=np.nan)[keep],
                                  plain["HM"].to_numpy()[keep])
    # Nullable integers are numbers too.
    ints = pd.DataFrame({"T": pd.array([20, None, 30], dtype="Int64"), "RH": [0.5, 0.5, 0.5]})
    assert ints.wetgas.props("W", tdb="T", rh="RH")["W"].isna().tolist() == [False, True, False]


@pytest.mark.parametrize("units, datum, hm", [
    ("SI", None, "HM [kJ/kg, library datum]"), ("IP", None, "HM [Btu/lb, ASHRAE datum]"),
    ("IP", "library", "HM [Btu/lb, library datum]"),
])
def test_units_in_names_carry_unit_and_datum_into_a_csv_file(weather, units, datum, hm):
    # attrs do not reach a CSV file; the column names do.
    out = weather.drop(index=weather.index[7]).wetgas.add_props(
        ["W", "HM", "TWB"], tdb="T", rh="RH", units=units, datum=datum, codes=True,
        units_in_names=True)
    header = out.to_csv(index=False).splitlines()[0]
    w = "W [kg/kg]" if units == "SI" else "W [lb/lb]"
    twb = "TWB [°C]" if units == "SI" else "TWB [°F]"
    assert header == f'T,RH,P,{w},W_code,"{hm}",HM_code,{twb},TWB_code'
    plain = weather.drop(index=weather.index[7]).wetgas.props("HM", tdb="T", rh="RH",
                                                             units=units, datum=datum)
    np.testing.assert_array_equal(out[hm].to_numpy(), plain["HM"].to_numpy())
    assert set(out.attrs["wetgas"]["columns"]) == {w, hm, twb}
