"""The same evaluation over dask arrays and dataframes, chunk by chunk.

    >>> import wetgas.dask
    >>> out = wetgas.dask.props(["W", "HM"], tdb=t, rh=rh, p=1.01325)   # dask arrays
    >>> ddf = wetgas.dask.add_properties(ddf, ["W", "HM"], tdb="T", rh="RH")

Nothing is computed until the result is: each chunk (block of an array,
partition of a dataframe) is evaluated by one task with wetgas.props, on
whatever scheduler runs the graph: threads, processes, or the workers of a
distributed cluster (each worker imports wetgas and loads the library
itself). Tasks call the library on their own thread (threads=1 by default),
since the scheduler already runs one task per core.
"""

import dask.array as da
import numpy as np

from . import _core
from . import pandas as _wpandas


def _block(*arrays, codes, names, units, errors, threads, block_info=None):
    # Errors name the index in the whole array, not in the chunk.
    offset = None
    if block_info and None in block_info:
        offset = tuple(start for start, _ in block_info[None]["array-location"])
    out = _core.props(codes, units=units, errors=errors, threads=threads,
                      _index_offset=offset, **dict(zip(names, arrays)))
    return np.stack([out[c] for c in codes], axis=-1)


def props(names, *, units="SI", errors="raise", threads=1, **inputs):
    """wetgas.props over dask arrays (numpy arrays and scalars mix in).

    Returns a dask array for one name, a dict of them for a list; the
    arrays of one call share one graph, so computing them together
    (dask.compute(*d.values())) evaluates each chunk once.
    """
    _core._check_errors(errors)
    _core._units_flag(units)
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
    arrays = [da.asarray(v, dtype=np.float64) if not isinstance(v, da.Array) else v
              for v in vals]
    arrays = da.broadcast_arrays(*arrays)
    arrays = da.core.unify_chunks(*sum(([a, tuple(range(a.ndim))] for a in arrays), []))[1]
    base = arrays[0]
    m = len(plist)
    stacked = da.map_blocks(
        _block, *arrays,
        codes=[name for name, _ in plist], names=keys, units=units, errors=errors,
        threads=threads,
        dtype=np.float64, new_axis=base.ndim, chunks=base.chunks + ((m,),),
        meta=np.empty((0,) * (base.ndim + 1), dtype=np.float64),
    )
    if single:
        return stacked[..., 0]
    return {name: stacked[..., j] for j, (name, _) in enumerate(plist)}


def add_properties(ddf, names, *, units="SI", errors="raise", threads=1, codes=False, prefix="",
                   **inputs):
    """wetgas.pandas.add_properties over the partitions of a dask DataFrame."""
    single, plist = _core._property_list(names)
    meta = _wpandas.add_properties(ddf._meta, [n for n, _ in plist], units=units, errors=errors,
                                   threads=threads, codes=codes, prefix=prefix, **inputs)
    return ddf.map_partitions(
        _wpandas.add_properties, [n for n, _ in plist], units=units, errors=errors,
        threads=threads, codes=codes, prefix=prefix, meta=meta, **inputs
    )
