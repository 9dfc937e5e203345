"""Properties of xarray DataArrays and Datasets, lazy over Dask chunks.

    >>> import wetgas.xarray
    >>> w = wetgas.xarray.props("W", tdb=ds["t2m_degC"], rh=ds["rh"], p=ds["sp_bar"])
    >>> out = ds.wetgas.props(["W", "HM"], tdb="t2m_degC", rh="rh", p="sp_bar")  # a Dataset
    >>> ds = ds.wetgas.add_props(["W", "HM"], tdb="t2m_degC", rh="rh", p="sp_bar")

Inputs are DataArrays, numbers, or (through the Dataset accessor, or with
ds=) names of a Dataset's variables. They are broadcast by dimension name
and must have the same coordinates (xarray.apply_ufunc with join="exact").
The results keep the coordinates (with their attributes) and carry the
property's unit and description as the attributes "units" and "long_name".
Importing this module registers the accessor ``Dataset.wetgas``.

Dask-backed inputs give dask-backed results: nothing is computed until they
are, one task per chunk, and the values equal those of the numpy inputs bit
for bit.

NaN is xarray's missing value: a state with a NaN input is not evaluated
and its properties are NaN, without an error. An input whose "units"
attribute names another unit than the one the call takes (a temperature in
K, a relative humidity in %) is refused: convert it first, or pass
check_units=False.
"""

from __future__ import annotations

from typing import Any, Dict, Hashable, List, Optional, Tuple, Union

import numpy as np
import xarray as xr

from . import _core
from ._catalog import ALTITUDE, INPUT_ALIASES, INPUTS, PRESSURE, PROPERTIES, PROPERTY_CODES

# Spellings of the units each input is taken in, by kind and unit system, in
# lower case ("1" and "" mean a plain number).
_ACCEPTED = {
    "temperature": ({"°c", "degc", "deg_c", "deg c", "c", "celsius", "degree_celsius",
                     "degrees_celsius", "degree celsius", "degrees celsius"},
                    {"°f", "degf", "deg_f", "deg f", "f", "fahrenheit", "degree_fahrenheit",
                     "degrees_fahrenheit", "degree fahrenheit", "degrees fahrenheit"}),
    "rh": ({"1", "", "fraction", "0-1"},) * 2,
    "w": ({"kg/kg", "kg kg-1", "kg kg**-1", "kg kg^-1", "1", ""},
          {"lb/lb", "1", ""}),
    "hm": ({"kj/kg", "kj kg-1", "kj kg**-1"}, {"btu/lb"}),
    "sm": ({"kj/(kg·k)", "kj/(kg k)", "kj/kg/k", "kj kg-1 k-1", "kj kg**-1 k**-1"},
           {"btu/(lb·°f)", "btu/(lb °f)", "btu/lb/°f", "btu/(lb·f)", "btu/(lb f)"}),
    "vm": ({"m³/kg", "m3/kg", "m3 kg-1", "m**3 kg**-1"}, {"ft³/lb", "ft3/lb"}),
    "p": ({"bar"}, {"psi"}),
    "z": ({"m"}, {"ft"}),
}
_KIND = {"tdb": "temperature", "twb": "temperature", "tdew": "temperature", "rh": "rh",
         "w": "w", "hm": "hm", "sm": "sm", "vm": "vm", "p": "p", "z": "z"}


def _check_units(key: str, value: xr.DataArray, flag: int) -> None:
    given = value.attrs.get("units")
    if given is None:
        return
    canonical = INPUT_ALIASES.get(key.lower(), key.lower())
    kind = _KIND.get(canonical)
    if kind is None:
        return
    if str(given).strip().lower() in _ACCEPTED[kind][flag]:
        return
    entry = {"p": PRESSURE, "z": ALTITUDE}.get(canonical) or INPUTS[canonical]
    want = entry.si_unit if flag == 0 else entry.ip_unit
    want = "a fraction (1)" if want == "1" else want
    hint = ""
    if kind == "temperature" and str(given).strip() == "K":
        hint = f" (for °C: {key} - 273.15)"
    elif kind == "rh" and str(given).strip() == "%":
        hint = f" (for a fraction: {key} / 100)"
    elif kind == "p" and str(given).strip() == "Pa":
        hint = f" (for bar: {key} / 1e5)"
    raise ValueError(
        f"{key} ({value.name or 'a DataArray'}) has units {given!r}, but this call takes "
        f"{want}{hint}: convert it first, or pass check_units=False")


def _coordinate_text(value: Any) -> str:
    if isinstance(value, np.datetime64):
        return np.datetime_as_string(value, unit="auto")
    if isinstance(value, (float, np.floating)):
        return f"{value:g}"
    return str(value)


class _GridLabels:
    """The coordinates of the states of a chunk, by flat position in it."""

    def __init__(self, shape, offset, dims, coords):
        self.shape = shape
        self.offset = offset or (0,) * len(shape)
        self.dims = dims
        self.coords = coords

    def __getitem__(self, i):
        index = np.unravel_index(i, self.shape) if self.shape else ()
        label = {}
        for dim, k, o in zip(self.dims, index, self.offset):
            values = self.coords.get(dim)
            label[dim] = values[k + o] if values is not None else int(k + o)
        return label


def _place(label: Dict[Hashable, Any]) -> str:
    return ", ".join(f"{dim}={_coordinate_text(v)}" for dim, v in label.items())


def _chunk(*arrays, props, input_names, units, errors, threads, grid_dims, grid_coords,
           block_info=None):
    """The properties of one block, stacked along a last axis; NaN inputs give NaN."""
    offset = None
    if block_info and None in block_info:
        offset = tuple(start for start, _ in block_info[None]["array-location"][:len(grid_dims)])
    shape = np.broadcast_shapes(*(np.shape(a) for a in arrays))
    labels = _GridLabels(shape, offset, grid_dims, grid_coords)
    noun = "states of its chunk" if offset is not None else "states"
    where = _core._Where(offset=offset, labels=labels, noun=noun, place=_place)
    inputs = {}
    for key, a in zip(input_names, arrays):
        a = np.asarray(a, dtype=np.float64)
        missing = np.isnan(a)
        inputs[key] = np.ma.MaskedArray(a, mask=missing) if missing.any() else a
    out = _core._evaluate(props, units, errors, False, threads, inputs, where)
    return np.stack([np.ma.filled(np.ma.asarray(out[c], dtype=np.float64), np.nan)
                     for c in props], axis=-1)


def _apply(codes, keys, values, units, errors, threads):
    """The (..., m) DataArray of the properties through xarray.apply_ufunc."""
    arrays = [v for v in values if isinstance(v, xr.DataArray)]
    if not arrays:
        raise TypeError("wetgas.xarray.props needs at least one DataArray among the inputs; "
                        "use wetgas.props for numbers and numpy arrays")
    # The dimensions of the result, in the order apply_ufunc gives them.
    dims: List[Hashable] = []
    for a in arrays:
        dims.extend(d for d in a.dims if d not in dims)
    coords = {}
    for dim in dims:
        for a in arrays:
            if dim in a.coords:
                coords[dim] = a.coords[dim].values
                break
    lazy = any(a.chunks is not None for a in arrays)
    kwargs = dict(props=codes, input_names=keys, units=units, errors=errors, threads=threads,
                  grid_dims=tuple(dims), grid_coords=coords)
    m = len(codes)

    def kernel(*data):
        if not lazy:
            return _chunk(*data, **kwargs)
        import dask.array as da

        blocks = [d if isinstance(d, da.Array) else da.asarray(np.asarray(d, dtype=np.float64))
                  for d in data]
        blocks = da.broadcast_arrays(*blocks)
        blocks = da.core.unify_chunks(*sum(([b, tuple(range(b.ndim))] for b in blocks), []))[1]
        base = blocks[0]
        return da.map_blocks(
            _chunk, *blocks, **kwargs, dtype=np.float64, new_axis=base.ndim,
            chunks=base.chunks + ((m,),), meta=np.empty((0,) * (base.ndim + 1)))

    # keep_attrs keeps the coordinates' attributes; the variables get their own.
    return xr.apply_ufunc(kernel, *values, output_core_dims=[["property"]],
                          dask="allowed", join="exact", keep_attrs=True)


def _resolve(ds: Optional[xr.Dataset], inputs: Dict[str, Any], flag: int,
             check_units: bool) -> Tuple[List[str], List[Any]]:
    keys, values = [], []
    for key, value in inputs.items():
        if value is None:
            continue
        if isinstance(value, str):
            if ds is None:
                raise TypeError(f"{key}={value!r}: a variable name needs a Dataset (ds=)")
            if value not in ds.variables:
                raise KeyError(f"{key}={value!r}: the Dataset has no variable {value!r}")
            value = ds[value]
        elif isinstance(value, xr.Dataset):
            raise TypeError(f"{key}: give a DataArray (ds[name]) or a variable name, "
                            "not a Dataset")
        elif not isinstance(value, xr.DataArray) and np.ndim(value) != 0:
            raise TypeError(f"{key}: give a DataArray or a number, not {type(value).__name__} "
                            "(wrap arrays in DataArrays with their dimensions)")
        if isinstance(value, xr.DataArray):
            _core._check_dtype(key, value.dtype, f"the DataArray {value.name!r}"
                               if value.name is not None else "a DataArray")
        else:
            _core._as_input(key, value)  # a number: refused as props refuses it
        if isinstance(value, xr.DataArray) and check_units:
            _check_units(key, value, flag)
        keys.append(key)
        values.append(value)
    return keys, values


def _dataset(names, ds, units, errors, threads, check_units, inputs) -> Tuple[bool, xr.Dataset]:
    _core._check_errors(errors)
    flag = _core._units_flag(units)
    single, plist = _core._property_list(names)
    keys, values = _resolve(ds, inputs, flag, check_units)
    _core._split_inputs(dict(zip(keys, values)))  # the pair, checked before anything runs
    codes = [name for name, _ in plist]
    stacked = _apply(codes, keys, values, units, errors, threads)
    out = {}
    for j, name in enumerate(codes):
        prop = PROPERTIES[PROPERTY_CODES[name]]
        var = stacked.isel(property=j, drop=True)
        var.attrs = {"units": prop.si_unit if flag == 0 else prop.ip_unit,
                     "long_name": prop.description}
        out[name] = var.rename(name)
    return single, xr.Dataset(out)


def props(names: _core.Names, ds: Optional[xr.Dataset] = None, *, units: str = "SI",
          errors: str = "raise", threads: int = 0, check_units: bool = True,
          **inputs: Any) -> Union[xr.DataArray, xr.Dataset]:
    """Properties of the states given by DataArrays (or variables of ds, by name).

    names, units, errors and threads as for wetgas.props (threads applies to
    each chunk; 1 is best on a dask scheduler that runs a task per core).
    Returns a DataArray named after the property for one name, a Dataset of
    them for a list. An error names the coordinates of the first failed state.
    """
    single, out = _dataset(names, ds, units, errors, threads, check_units, inputs)
    if single:
        return out[next(iter(out.data_vars))]
    return out


@xr.register_dataset_accessor("wetgas")
class WetgasAccessor:
    """``ds.wetgas``: properties of the states held by a Dataset's variables.

    >>> ds.wetgas.props(["W", "HM"], tdb="t2m", rh="rh")       # a Dataset of the properties
    >>> ds.wetgas.add_props(["W", "HM"], tdb="t2m", rh="rh")   # ds with them added
    """

    def __init__(self, ds: xr.Dataset) -> None:
        self._ds = ds

    def props(self, names: _core.Names, **kwargs: Any) -> xr.Dataset:
        """The properties as a Dataset (inputs name variables of this one)."""
        _, out = _dataset(names, self._ds, kwargs.pop("units", "SI"),
                          kwargs.pop("errors", "raise"), kwargs.pop("threads", 0),
                          kwargs.pop("check_units", True), kwargs)
        return out

    def add_props(self, names: _core.Names, **kwargs: Any) -> xr.Dataset:
        """This Dataset with the property variables added."""
        return self._ds.assign(self.props(names, **kwargs).data_vars)
