"""The same evaluation over dask arrays and dataframes, chunk by chunk.

    >>> import wetgas.dask
    >>> out = wetgas.dask.props(["W", "HM"], tdb=t, rh=rh, p=1.01325)   # dask arrays
    >>> ddf = wetgas.dask.add_properties(ddf, ["W", "HM"], tdb="T", rh="RH")

Nothing is computed until the result is: each chunk (block of an array,
partition of a dataframe) is evaluated by one task with wetgas.props, on
whatever scheduler runs the graph: threads, processes, or the workers of a
distributed cluster (each worker imports wetgas and loads the library
itself). Tasks call the library on their own thread (threads=None, the
default everywhere, means that here), since the scheduler already runs one
task per core.
"""

from __future__ import annotations

from typing import Any, Optional

import dask.array as da
import numpy as np

from . import _core
from . import pandas as _wpandas


def _block(*arrays, codes, names, units, errors, threads, datum, out_dtype, typed,
           block_info=None):
    # Errors name the index in the whole array, not in the chunk.
    offset = None
    if block_info and None in block_info:
        offset = tuple(start for start, _ in block_info[None]["array-location"])
    where = _core._Where(offset=offset, noun="states of its chunk", chunked=True)
    _, out, _, _ = _core._evaluate(codes, units, errors, False, threads,
                                   dict(zip(names, arrays)), where, datum=datum, dtype=out_dtype,
                                   default_threads=1, typed=typed)
    columns = [out[c] for c in codes]
    if any(np.ma.isMaskedArray(c) for c in columns):
        return np.ma.stack(columns, axis=-1)
    return np.stack(columns, axis=-1)


def props(names: _core.Names, *, units: Any = "SI", errors: str = "raise",
          threads: Optional[int] = None, datum: Optional[str] = None, dtype: Any = None,
          **inputs: Any) -> Any:
    """wetgas.props over dask arrays (numpy arrays and scalars mix in).

    Returns a dask array for one name, a dict of them for a list; the
    arrays of one call share one graph, so computing them together
    (dask.compute(*d.values())) evaluates each chunk once. threads=None runs
    each task on its own thread (the scheduler runs one task per core).
    """
    _core._check_errors(errors)
    _core._UnitsSpec(units)
    out_dtype = _core._dtype(dtype)
    _core._threads(threads)
    single, plist = _core._property_list(names)
    names_in, values, p, z = _core._split_inputs(inputs)
    keys = list(names_in)
    vals = list(values)
    if z is not None:
        keys.append("z")
        vals.append(z)
    elif p is not None:
        keys.append("p")
        vals.append(p)
    for key, v in zip(keys, vals):
        if isinstance(v, da.Array):
            _core._check_dtype(key, v.dtype, "a dask array")
        else:
            _core._as_input(key, v)  # refused here as wetgas.props refuses it
    # The numbers typed by the caller, which reach a chunk as arrays.
    typed = _core._typed_inputs(dict(zip(keys, vals)))
    arrays = [v if isinstance(v, da.Array) else da.asarray(np.asarray(v))
              for v in vals]
    arrays = da.broadcast_arrays(*arrays)
    arrays = da.core.unify_chunks(*sum(([a, tuple(range(a.ndim))] for a in arrays), []))[1]
    base = arrays[0]
    m = len(plist)
    stacked = da.map_blocks(
        _block, *arrays,
        codes=[name for name, _ in plist], names=keys, units=units, errors=errors,
        threads=threads, datum=datum, out_dtype=out_dtype, typed=typed, dtype=out_dtype,
        new_axis=base.ndim, chunks=base.chunks + ((m,),),
        meta=np.empty((0,) * (base.ndim + 1), dtype=out_dtype),
    )
    if single:
        return stacked[..., 0]
    return {name: stacked[..., j] for j, (name, _) in enumerate(plist)}


def _partition(df, names, units, errors, threads, codes, prefix, inputs, datum, dtype,
               units_in_names=False):
    extra = _wpandas._properties(df, names, units, errors, threads, codes, prefix, inputs,
                                 noun="rows of its partition", datum=datum, dtype=dtype,
                                 default_threads=1, units_in_names=units_in_names)
    result = df.copy()
    for col in extra.columns:
        result[col] = extra[col]
    return result


def add_properties(ddf: Any, names: _core.Names, *, units: Any = "SI", errors: str = "raise",
                   threads: Optional[int] = None, codes: bool = False, prefix: str = "",
                   datum: Optional[str] = None, dtype: Any = None,
                   units_in_names: bool = False, **inputs: Any) -> Any:
    """wetgas.pandas.add_properties over the partitions of a dask DataFrame.

    Inputs are column names or numbers (a Series or an array would have to
    be split along the partitions: make it a column first)."""
    single, plist = _core._property_list(names)
    for key, value in inputs.items():
        if not isinstance(value, str) and np.ndim(value) != 0:
            raise TypeError(f"{key}: give a column name or a number, not {type(value).__name__}")
    names = [n for n, _ in plist]
    meta = _partition(ddf._meta, names, units, errors, threads, codes, prefix, inputs, datum,
                      dtype, units_in_names)
    return ddf.map_partitions(_partition, names, units, errors, threads, codes, prefix, inputs,
                              datum, dtype, units_in_names, meta=meta)
