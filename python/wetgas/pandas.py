"""Property columns for pandas DataFrames.

    >>> import wetgas.pandas
    >>> df = wetgas.pandas.add_properties(weather, ["W", "HM"], tdb="T_out", rh="RH_out",
    ...                                   p=1.01325)

Each input is a column name (a string) or a value (a number or an array the
length of the frame) broadcast over the rows.
"""

import numpy as np
import pandas as pd

from . import _core


def _inputs_of(df, inputs):
    values = {}
    for key, value in inputs.items():
        if isinstance(value, str):
            if value not in df.columns:
                raise KeyError(f"{key}={value!r}: the frame has no column {value!r}")
            values[key] = df[value].to_numpy(dtype=np.float64)
        else:
            values[key] = value
    return values


def properties(df, names, *, units="SI", errors="raise", threads=0, codes=False, prefix="",
               **inputs):
    """The properties as a DataFrame with the index of df.

    Columns are prefix + upper-case name; with codes=True a column
    prefix + name + "_code" holds the library's result code of each value
    (0 where it was computed). errors, units and threads as for wetgas.props.
    """
    single, plist = _core._property_list(names)
    if len(df) == 0:
        # Nothing to evaluate, but the columns and their types are known.
        cols = {}
        for name, _ in plist:
            cols[prefix + name] = np.empty(0)
            if codes:
                cols[prefix + name + "_code"] = np.empty(0, dtype=np.intc)
        return pd.DataFrame(cols, index=df.index)
    values, result_codes = _core.props(
        [name for name, _ in plist], units=units, errors=errors, return_codes=True,
        threads=threads, **_inputs_of(df, inputs)
    )
    n = len(df)

    def column(v):
        # Scalar inputs give one value: repeat it down the frame.
        return v if np.shape(v) == (n,) else np.full(n, v)

    cols = {}
    for name, _ in plist:
        cols[prefix + name] = column(values[name])
        if codes:
            cols[prefix + name + "_code"] = column(result_codes[name])
    return pd.DataFrame(cols, index=df.index)


def add_properties(df, names, *, units="SI", errors="raise", threads=0, codes=False, prefix="",
                   **inputs):
    """A copy of df with property columns added (see properties)."""
    extra = properties(df, names, units=units, errors=errors, threads=threads, codes=codes,
                       prefix=prefix, **inputs)
    result = df.copy()
    for col in extra.columns:
        result[col] = extra[col]
    return result
