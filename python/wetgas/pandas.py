"""Property columns for pandas DataFrames.

    >>> import wetgas.pandas
    >>> weather.wetgas.props(["W", "HM"], tdb="T_out", rh="RH_out", p=1.01325)
    >>> df = wetgas.pandas.add_properties(weather, ["W", "HM"], tdb="T_out", rh="RH_out")

Each input is a column name (a string), a Series (aligned with the frame by
its index), or a value (a number, or an array the length of the frame, taken
by position) broadcast over the rows. Importing this module registers the
accessor ``DataFrame.wetgas``.

A NaN (or NA) input is missing data: the row is not evaluated and its
properties are NaN (code -1), without an error. Nullable columns (Float64,
Int64, ...) are honoured: the property columns are then nullable too, NA
where an input was NA (and, with errors="nan", wherever a value failed).
"""

from __future__ import annotations

from typing import Any, Dict, Optional, Tuple

import numpy as np
import pandas as pd

from . import _core, _datum


def _is_nullable(series: pd.Series) -> bool:
    return pd.api.types.is_extension_array_dtype(series.dtype) or series.dtype == object


def _aligned(df: pd.DataFrame, key: str, series: pd.Series) -> pd.Series:
    """The Series with the rows of df, matched by index label."""
    if series.index.equals(df.index):
        return series
    if not series.index.is_unique:
        raise ValueError(f"{key}: the Series has repeated index labels, so its rows cannot "
                         "be matched to the frame's")
    missing = ~df.index.isin(series.index)
    if missing.any():
        first = df.index[np.flatnonzero(missing)[0]]
        raise ValueError(
            f"{key}: the Series has no value for {int(missing.sum())} of the {len(df)} rows "
            f"of the frame, the first at row {first} (its values are matched by index label)")
    return series.reindex(df.index)


def _numbers(key: str, series: pd.Series) -> Any:
    """float64 values of a column: a masked array (masked at NA) for a nullable
    one. Booleans, dates, time spans and text are refused, never read as
    numbers."""
    _core._check_dtype(key, series.dtype, "a Series" if series.name is None
                       else f"the column {series.name!r}")
    if series.dtype.kind == "O":
        # Objects (text, mixed values, None, NA): each must be a number.
        data, mask = _core._as_input(key, series.to_numpy(dtype=object))
        return data if mask is None else np.ma.MaskedArray(data, mask=mask)
    if _is_nullable(series):
        mask = series.isna().to_numpy()
        return np.ma.MaskedArray(series.to_numpy(dtype=np.float64, na_value=np.nan), mask=mask)
    return series.to_numpy(dtype=np.float64)


def _inputs_of(df: pd.DataFrame, inputs: Dict[str, Any]) -> Tuple[Dict[str, Any], bool]:
    """The inputs as values for wetgas.props, and whether any is nullable."""
    values = {}
    nullable = False
    for key, value in inputs.items():
        if isinstance(value, str):
            if value not in df.columns:
                raise KeyError(f"{key}={value!r}: the frame has no column {value!r}")
            value = df[value]
        elif isinstance(value, pd.Series):
            value = _aligned(df, key, value)
        elif isinstance(value, pd.DataFrame):
            raise TypeError(f"{key}: give a column (its name or a Series), not a DataFrame")
        if isinstance(value, pd.Series):
            nullable |= _is_nullable(value)
            value = _numbers(key, value)
        else:
            nullable |= np.ma.isMaskedArray(value)
        values[key] = value
    return values, nullable


def _column(values: np.ndarray, nullable: bool) -> Any:
    if not nullable:
        return np.asarray(values)
    data = np.ma.getdata(values)
    if data.dtype != np.float32:
        data = data.astype(np.float64)
    mask = np.ma.getmaskarray(values) | np.isnan(data)
    return pd.arrays.FloatingArray(np.where(mask, data.dtype.type(0), data), mask)


def _codes_column(codes: np.ndarray, nullable: bool) -> Any:
    if not nullable:
        return np.asarray(codes, dtype=np.intc)
    return pd.arrays.IntegerArray(np.ma.getdata(codes).astype(np.int32),
                                  np.ma.getmaskarray(codes))


def _unit_of(code, units_flag):
    from ._catalog import PROPERTIES

    return PROPERTIES[code].si_unit if units_flag == 0 else PROPERTIES[code].ip_unit


def _labels(plist, units_flag, datum, prefix, units_in_names):
    """The column name of each property: prefix + name, or with
    units_in_names its unit and, for an enthalpy or entropy, its datum
    ("HM [kJ/kg, library datum]"), which a CSV file keeps where attrs go."""
    if not units_in_names:
        return {name: prefix + name for name, _ in plist}
    short = _datum.describe(datum).split(":")[0]
    return {name: f"{prefix}{name} [{_unit_of(code, units_flag)}"
                  f"{', ' + short if code in _datum.MOVED_CODES else ''}]"
            for name, code in plist}


def _describe(plist, units_flag, datum, labels):
    """The frame's attrs["wetgas"]: the unit system, the datum and each column's unit."""
    return {"units": "SI" if units_flag == 0 else "IP", "datum": _datum.describe(datum),
            "columns": {labels[name]: _unit_of(code, units_flag) for name, code in plist}}


def _properties(df, names, units, errors, threads, codes, prefix, inputs, noun="rows",
                datum=None, dtype=None, default_threads=0, units_in_names=False):
    single, plist = _core._property_list(names)
    values, nullable = _inputs_of(df, inputs)
    # The pair, checked as wetgas.props checks it, before anything is read.
    _core._split_inputs(values)
    # The numbers typed by the caller, which may be broadcast over the rows.
    typed = _core._typed_inputs(inputs)
    n = len(df)
    if n == 0:
        # Nothing to evaluate, but the columns and their types are known.
        out_dtype = _core._dtype(dtype)
        flag = _core._UnitsSpec(units).flag
        resolved = _datum.resolve(datum, flag)
        labels = _labels(plist, flag, resolved, prefix, units_in_names)
        cols = {}
        for name, _ in plist:
            cols[labels[name]] = _column(np.empty(0, dtype=out_dtype), nullable)
            if codes:
                cols[prefix + name + "_code"] = _codes_column(np.empty(0, dtype=np.intc),
                                                              nullable)
        frame = pd.DataFrame(cols, index=df.index)
        frame.attrs["wetgas"] = _describe(plist, flag, resolved, labels)
        return frame
    for key, value in values.items():
        if np.ndim(value) > 1:
            raise ValueError(f"{key}: a column holds one value per row, not an array of shape "
                             f"{np.shape(value)}")
    if not any(np.shape(v) == (n,) for v in values.values()):
        # Every input the same for all rows: still one state per row, so that
        # failures name the first row and count them all.
        key = next(k for k in values if k.lower() not in ("p", "z"))
        values[key] = np.broadcast_to(values[key], (n,)) if not np.ma.isMaskedArray(
            values[key]) else np.ma.resize(values[key], (n,))
    where = _core._Where(labels=df.index, noun=noun, nan="NA" if nullable else "NaN")
    _, out, result_codes, req = _core._evaluate(
        [name for name, _ in plist], units, errors, True, threads, values, where, datum=datum,
        dtype=dtype, default_threads=default_threads, stacklevel=5, typed=typed)
    labels = _labels(plist, req.flag, req.datum, prefix, units_in_names)
    cols = {}
    for name, _ in plist:
        if np.shape(out[name]) != (n,):
            raise ValueError(f"the inputs give {np.shape(out[name])} values for the {n} rows")
        cols[labels[name]] = _column(out[name], nullable)
        if codes:
            cols[prefix + name + "_code"] = _codes_column(result_codes[name], nullable)
    frame = pd.DataFrame(cols, index=df.index)
    frame.attrs["wetgas"] = _describe(plist, req.flag, req.datum, labels)
    return frame


def properties(df: pd.DataFrame, names: _core.Names, *, units: Any = "SI",
               errors: str = "raise", threads: Optional[int] = None, codes: bool = False,
               prefix: str = "", datum: Optional[str] = None, dtype: Any = None,
               units_in_names: bool = False, **inputs: Any) -> pd.DataFrame:
    """The properties as a DataFrame with the index of df.

    Columns are prefix + upper-case name; with codes=True a column
    prefix + name + "_code" holds the result code of each value (0 where it
    was computed, -1 where an input was missing). units, errors, threads,
    datum and dtype as for wetgas.props; an error names the row label of the
    first failed row and counts the failed rows. A NaN or NA input is missing
    data: NaN (NA) out, no error. The frame's attrs["wetgas"] names the unit
    system, the datum of the enthalpies and entropies and each column's unit;
    attrs do not go into a CSV file, so units_in_names=True names each column
    with its unit and, for the enthalpies and entropies, their datum:
    "W [kg/kg]", "HM [kJ/kg, library datum]".
    """
    return _properties(df, names, units, errors, threads, codes, prefix, inputs, datum=datum,
                       dtype=dtype, units_in_names=units_in_names)


def add_properties(df: pd.DataFrame, names: _core.Names, *, units: Any = "SI",
                   errors: str = "raise", threads: Optional[int] = None, codes: bool = False,
                   prefix: str = "", datum: Optional[str] = None, dtype: Any = None,
                   units_in_names: bool = False, **inputs: Any) -> pd.DataFrame:
    """A copy of df with property columns added (see properties)."""
    extra = _properties(df, names, units, errors, threads, codes, prefix, inputs, datum=datum,
                        dtype=dtype, units_in_names=units_in_names)
    result = df.copy()
    for col in extra.columns:
        result[col] = extra[col]
    result.attrs["wetgas"] = extra.attrs["wetgas"]
    return result


@pd.api.extensions.register_dataframe_accessor("wetgas")
class WetgasAccessor:
    """``df.wetgas``: properties of the states in the rows of a frame.

    >>> weather.wetgas.props(["W", "HM"], tdb="T", rh="RH", p=0.98)      # the new columns
    >>> weather.wetgas.add_props(["W", "HM"], tdb="T", rh="RH", p=0.98)  # the frame with them
    >>> weather.wetgas.zones([{"kind": "envelope", "envelope": "A1"}], tdb="T", rh="RH")
    """

    def __init__(self, df: pd.DataFrame) -> None:
        self._df = df

    def props(self, names: _core.Names, **kwargs: Any) -> pd.DataFrame:
        """wetgas.pandas.properties of this frame."""
        return properties(self._df, names, **kwargs)

    def add_props(self, names: _core.Names, **kwargs: Any) -> pd.DataFrame:
        """wetgas.pandas.add_properties of this frame."""
        return add_properties(self._df, names, **kwargs)

    def zones(self, zones: Any, **kwargs: Any) -> pd.DataFrame:
        """wetgas.chart.zones of the states in this frame's rows: the hours
        inside each zone and outside it on each side."""
        from . import chart

        return chart.zones(self._df, zones, **kwargs)
