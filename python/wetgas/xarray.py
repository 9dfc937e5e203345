"""Properties of xarray DataArrays and Datasets, lazy over Dask chunks.

    >>> import wetgas.xarray
    >>> ds = xr.open_dataset("reanalysis.nc", chunks={"time": 24})   # t2m, d2m in K, sp in Pa
    >>> out = ds.wetgas.props(["RH", "W", "HM", "TWB"], tdb="t2m", tdew="d2m", p="sp")
    >>> w = wetgas.xarray.props("W", tdb=ds["t2m"], tdew=ds["d2m"], p=ds["sp"])

Inputs are DataArrays, numbers, or (through the Dataset accessor, or with
ds=) names of a Dataset's variables. They are broadcast by dimension name
and must have the same coordinates (xarray.apply_ufunc with join="exact").

Units come from the data: an input's CF/UDUNITS ``units`` attribute (K,
degC, degrees_C, celsius, degF, Pa, hPa, kPa, mbar, millibar, bar, psi, %,
1, kg kg-1, g kg-1, J kg-1 ...) is read and the values converted in double
precision, block by block inside the call; an unknown unit is refused. An
input without the attribute is taken in the call's units (°C and bar in SI,
°F and psi in IP) unless its values are plainly in another (every value a
kelvin temperature, a single one too, a Pa or hPa pressure, a percentage),
which is refused with a hint, as is a number typed beside a temperature in
K; ``units={"tdb": "K"}`` states the unit of an input and overrides its
attribute.

One name gives a DataArray named after the property, a list a Dataset of
them, from wetgas.xarray.props and the accessor alike; with return_codes,
(values, codes) of the same kinds, the codes int8 variables named
``<NAME>_code`` (0 computed, -1 missing input, 1 to 4 the library's codes).
Every output carries CF ``standard_name`` (where CF defines the quantity),
``long_name`` and ASCII UDUNITS ``units``, and enthalpies and entropies the
``datum`` they are in; Datasets keep the global attributes of the input
Dataset and get a ``history`` line.

Dask-backed inputs give dask-backed results with the same chunks: nothing
is computed until they are, one task per chunk, evaluated in blocks of 65536
states, and the values equal those of the numpy inputs bit for bit. A chunk
that would need more than MAX_CHUNK_BYTES to evaluate is warned of
(wetgas.ChunkSizeWarning) with a smaller chunking. NaN is the missing
value: a state with a NaN input is not evaluated and its properties are NaN
(code -1), without an error. Importing this module registers the accessor
``Dataset.wetgas``.
"""

from __future__ import annotations

import datetime
import warnings
from typing import Any, Dict, Hashable, List, Optional, Tuple, Union

import numpy as np
import xarray as xr

from . import _core, _datum, _units
from ._catalog import INPUT_ALIASES, INPUTS, PROPERTIES, PROPERTY_CODES
from ._errors import ChunkSizeWarning, UnitError

# The most memory one chunk may take in its task (the inputs as stored and
# the stacked outputs, see _point_bytes) before the call warns.
MAX_CHUNK_BYTES = 1 << 30

# CF standard names of the properties CF defines. TDEW is left out: below
# 0.01 °C it is the frost point (over ice), while CF's dew_point_temperature
# (and reanalyses' d2m) is over liquid water; a dew point over liquid water,
# when the library gives one, takes that name here.
STANDARD_NAMES = {
    "TDB": "air_temperature",
    "TWB": "wet_bulb_temperature",
    "P": "air_pressure",
    "RH": "relative_humidity",
    "RHW": "relative_humidity",
    "W": "humidity_mixing_ratio",
    "MW": "specific_humidity",
    "XW": "mole_fraction_of_water_vapor_in_air",
    "PW": "water_vapor_partial_pressure_in_air",
    "AH": "mass_concentration_of_water_vapor_in_air",
    "RHO": "air_density",
}
_COMMENTS = {
    "RH": "over ice below 0.01 degC, over liquid water above",
    "TDEW": "the frost point (over ice) below 0.01 degC",
    "TWB": "thermodynamic wet-bulb temperature; over ice below 0.01 degC",
}


def udunits(text: str) -> str:
    """The catalogue's unit text in ASCII UDUNITS: "kJ/(kg·K)" -> "kJ kg-1 K-1"."""
    t = text.replace("°", "deg").replace("³", "3").replace("²", "2")
    if "/" not in t:
        return t.replace("·", " ")
    num, den = t.split("/", 1)
    den = den.strip("()")

    def negated(factor: str) -> str:
        base = factor.rstrip("0123456789")
        power = factor[len(base):] or "1"
        return f"{base}-{power}"

    return " ".join([*num.split("·"), *(negated(f) for f in den.split("·"))])


def _output_attrs(name: str, flag: int, datum: str) -> Dict[str, str]:
    prop = PROPERTIES[PROPERTY_CODES[name]]
    attrs = {"long_name": prop.description,
             "units": udunits(prop.si_unit if flag == 0 else prop.ip_unit)}
    if name in STANDARD_NAMES:
        attrs["standard_name"] = STANDARD_NAMES[name]
    if name in _COMMENTS:
        attrs["comment"] = _COMMENTS[name]
    if prop.code in _datum.MOVED_CODES:
        # In ASCII, as CF attributes are: "0 degF", as UDUNITS spells it.
        attrs["datum"] = _datum.describe(datum).replace("°", "deg")
    return attrs


def _code_attrs(name: str) -> Dict[str, Any]:
    return {"long_name": f"result code of {name}",
            "flag_values": np.array([_core.MISSING, 0, 1, 2, 3, 4], dtype=np.int8),
            "flag_meanings": "missing_input computed invalid_argument not_converged "
                             "not_applicable out_of_range"}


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


def _chunk(*arrays, props, input_names, spec, errors, threads, datum, out_dtype, codes,
           grid_dims, grid_coords, typed, block_info=None):
    """The properties of one block, stacked along a last axis (then their codes,
    as numbers of the same dtype, where asked)."""
    offset = None
    if block_info and None in block_info:
        offset = tuple(start for start, _ in block_info[None]["array-location"][:len(grid_dims)])
    shape = np.broadcast_shapes(*(np.shape(a) for a in arrays))
    labels = _GridLabels(shape, offset, grid_dims, grid_coords)
    noun = "states of its chunk" if offset is not None else "states"
    where = _core._Where(offset=offset, labels=labels, noun=noun, place=_place,
                         chunked=offset is not None)
    k = len(props) * (2 if codes else 1)
    stacked = np.empty(shape + (k,), dtype=out_dtype)
    flat = stacked.reshape(-1, k)

    def into(_shape):
        # Each property's column of the stacked block, written in place: the
        # block's outputs are the only memory per state beyond its inputs.
        m = len(props)
        return ([flat[:, j] for j in range(m)],
                [flat[:, m + j] for j in range(m)] if codes else None)

    _core._evaluate(props, spec, errors, codes, threads, dict(zip(input_names, arrays)), where,
                    datum=datum, dtype=out_dtype, spec=spec, default_threads=1, stacklevel=3,
                    into=into, typed=typed)
    return stacked


def _point_bytes(values: List[Any], m: int, itemsize: int) -> int:
    """Bytes a chunk's task holds per state: its inputs as stored and the
    stacked outputs (the float64 blocks of the evaluation are bounded and
    left out)."""
    stored = sum(np.dtype(v.dtype).itemsize for v in values if isinstance(v, xr.DataArray))
    return stored + m * itemsize


def _warn_chunk_size(arrays: List[xr.DataArray], per_point: int) -> None:
    """Warn where the largest output chunk, over the broadcast dimensions of
    the inputs, would need more than MAX_CHUNK_BYTES."""
    largest: Dict[Hashable, int] = {}
    for a in arrays:
        sizes = a.chunks if a.chunks is not None else tuple((n,) for n in a.shape)
        for dim, dim_chunks in zip(a.dims, sizes):
            largest[dim] = max(largest.get(dim, 0), max(dim_chunks) if dim_chunks else 0)
    points = int(np.prod(list(largest.values()), dtype=np.int64)) if largest else 1
    need = points * per_point
    if need <= MAX_CHUNK_BYTES:
        return
    factor = int(np.ceil(need / MAX_CHUNK_BYTES))
    # The outermost dimension (time, in most files) that can be split.
    outer = max(arrays, key=lambda a: a.ndim).dims
    dim = next((d for d in outer if largest[d] > 1), outer[0])
    size = largest[dim]
    warnings.warn(
        f"a chunk of {points} states would need about {need / 2**20:.3g} MiB in its task "
        f"({per_point} bytes per state), more than wetgas.xarray.MAX_CHUNK_BYTES "
        f"({MAX_CHUNK_BYTES / 2**20:.3g} MiB); chunk more finely, for example "
        f"chunks={{{dim!r}: {max(1, size // factor)}}}", ChunkSizeWarning, stacklevel=5)


def _apply(props, keys, values, spec, errors, threads, datum, out_dtype, codes):
    """The (..., k) DataArray of the properties (and codes) through apply_ufunc."""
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
    m = len(props)
    if lazy:
        _warn_chunk_size(arrays, _point_bytes(values, m * (2 if codes else 1),
                                              out_dtype.itemsize))
    # The numbers typed by the caller, which reach a chunk as arrays.
    typed = _core._typed_inputs(dict(zip(keys, values)))
    kwargs = dict(props=props, input_names=keys, spec=spec, errors=errors, threads=threads,
                  datum=datum, out_dtype=out_dtype, codes=codes, grid_dims=tuple(dims),
                  grid_coords=coords, typed=typed)
    k = m * (2 if codes else 1)

    def kernel(*data):
        if not lazy:
            return _chunk(*data, **kwargs)
        import dask.array as da

        blocks = [d if isinstance(d, da.Array) else da.asarray(np.asarray(d)) for d in data]
        blocks = da.broadcast_arrays(*blocks)
        blocks = da.core.unify_chunks(*sum(([b, tuple(range(b.ndim))] for b in blocks), []))[1]
        base = blocks[0]
        return da.map_blocks(
            _chunk, *blocks, **kwargs, dtype=out_dtype, new_axis=base.ndim,
            chunks=base.chunks + ((k,),), meta=np.empty((0,) * (base.ndim + 1), out_dtype))

    # keep_attrs keeps the coordinates' attributes; the variables get their own.
    return xr.apply_ufunc(kernel, *values, output_core_dims=[["property"]],
                          dask="allowed", join="exact", keep_attrs=True)


def _attr_unit(key: str, canonical: str, value: xr.DataArray) -> Optional[Tuple[str, str]]:
    """The unit an input's units attribute names, as (key, unit), or None."""
    given = value.attrs.get("units")
    if given is None:
        return None
    kind = _units.KIND.get(canonical)
    if kind is None:
        return None
    unit = _units.canonical(kind, given)
    if unit is None:
        raise UnitError(
            f"{key} ({value.name or 'a DataArray'}) has units {str(given)!r}, which is no "
            f"{kind} unit this call knows (the units are {_units.spellings(kind)}, in their "
            f"CF/UDUNITS spellings); state the unit with units={{{key!r}: ...}}, or pass "
            f"check_units=False to take the values in the call's units")
    return key, unit


def _resolve(ds: Optional[xr.Dataset], inputs: Dict[str, Any], check_units: bool
             ) -> Tuple[List[str], List[Any], Dict[str, Tuple[str, str]]]:
    keys, values, attr_units = [], [], {}
    for key, value in inputs.items():
        if value is None:
            continue
        if isinstance(value, str):
            if ds is None:
                raise TypeError(f"{key}={value!r}: a variable name needs a Dataset (ds=, or "
                                "the accessor ds.wetgas.props)")
            if value not in ds.variables:
                raise KeyError(f"{key}={value!r}: the Dataset has no variable {value!r}")
            value = ds[value]
        elif isinstance(value, xr.Dataset):
            raise TypeError(f"{key}: give a DataArray (ds[name]) or a variable name, "
                            "not a Dataset")
        elif not isinstance(value, xr.DataArray) and np.ndim(value) != 0:
            raise TypeError(f"{key}: give a DataArray or a number, not {type(value).__name__} "
                            "(wrap arrays in DataArrays with their dimensions)")
        canonical = INPUT_ALIASES.get(key.lower(), key.lower())
        if isinstance(value, xr.DataArray):
            _core._check_dtype(key, value.dtype, f"the DataArray {value.name!r}"
                               if value.name is not None else "a DataArray")
            if check_units:
                found = _attr_unit(key, canonical, value)
                if found is not None:
                    attr_units[canonical] = found
        else:
            _core._as_input(key, value)  # a number: refused as props refuses it
        keys.append(key)
        values.append(value)
    return keys, values, attr_units


def _history(call: str) -> str:
    from . import __version__

    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    return f"{when}: wetgas {__version__} {call}"


def _call_text(names, inputs, datum, units) -> str:
    """The call for the history attribute, in ASCII (a unit typed as "°C"
    is written with its escape)."""
    shown = ", ".join(f"{k}={ascii(v)}" if isinstance(v, (str, int, float)) else
                      f"{k}={getattr(v, 'name', None) or type(v).__name__}"
                      for k, v in inputs.items() if v is not None)
    return f"props({ascii(names)}, {shown}, units={ascii(units)}, datum={ascii(datum)})"


def _compute(names, ds, units, errors, threads, datum, dtype, return_codes, check_units,
             inputs):
    """(single, Dataset of values, Dataset of codes or None)."""
    _core._check_errors(errors)
    spec = _core._UnitsSpec(units)
    out_dtype = _core._dtype(dtype)
    _core._threads(threads)
    single, plist = _core._property_list(names)
    keys, values, attr_units = _resolve(ds, inputs, check_units)
    # The pair and the datum, checked before anything runs.
    _core._split_inputs(dict(zip(keys, values)))
    chosen = _datum.resolve(datum, spec.flag)
    call_spec = spec.with_attrs(attr_units)
    props = [name for name, _ in plist]
    stacked = _apply(props, keys, values, call_spec, errors, threads, datum, out_dtype,
                     return_codes)
    out, codes = {}, {}
    m = len(props)
    for j, name in enumerate(props):
        var = stacked.isel(property=j, drop=True)
        var.attrs = _output_attrs(name, spec.flag, chosen)
        out[name] = var.rename(name)
        if return_codes:
            code = stacked.isel(property=m + j, drop=True).astype(np.int8)
            code.attrs = _code_attrs(name)
            codes[f"{name}_code"] = code.rename(f"{name}_code")
    attrs = dict(ds.attrs) if ds is not None else {}
    line = _history(_call_text(names, inputs, datum, units))
    attrs["history"] = f"{attrs['history']}\n{line}" if attrs.get("history") else line
    values_ds = xr.Dataset(out, attrs=attrs)
    codes_ds = xr.Dataset(codes, attrs=attrs) if return_codes else None
    return single, values_ds, codes_ds


def props(names: _core.Names, ds: Optional[xr.Dataset] = None, *, units: Any = "SI",
          errors: str = "raise", threads: Optional[int] = None, datum: Optional[str] = None,
          dtype: Any = None, return_codes: bool = False, check_units: bool = True,
          **inputs: Any) -> Any:
    """Properties of the states given by DataArrays (or variables of ds, by name).

    names, units, errors, threads, datum, dtype and return_codes as for
    wetgas.props (threads=None: every core for numpy-backed inputs, one
    thread per task for dask-backed ones). Units come from the inputs'
    units attributes unless units= states them; check_units=False ignores
    the attributes. Returns a DataArray named after the property for one
    name, a Dataset of them for a list; with return_codes, (values, codes).
    An error names the coordinates of the first failed state.
    """
    single, values, codes = _compute(names, ds, units, errors, threads, datum, dtype,
                                     return_codes, check_units, inputs)
    if single:
        (name,) = values.data_vars
        one = values[name]
        return (one, codes[f"{name}_code"]) if return_codes else one
    return (values, codes) if return_codes else values


@xr.register_dataset_accessor("wetgas")
class WetgasAccessor:
    """``ds.wetgas``: properties of the states held by a Dataset's variables.

    >>> ds.wetgas.props("W", tdb="t2m", tdew="d2m", p="sp")            # a DataArray
    >>> ds.wetgas.props(["W", "HM"], tdb="t2m", tdew="d2m", p="sp")    # a Dataset
    >>> ds.wetgas.add_props(["W", "HM"], tdb="t2m", tdew="d2m", p="sp")  # ds with them
    """

    def __init__(self, ds: xr.Dataset) -> None:
        self._ds = ds

    def props(self, names: _core.Names, **kwargs: Any) -> Any:
        """wetgas.xarray.props with inputs named by this Dataset's variables."""
        return props(names, self._ds, **kwargs)

    def add_props(self, names: _core.Names, **kwargs: Any) -> xr.Dataset:
        """This Dataset with the property variables (and, with return_codes,
        their code variables) added, its attributes kept and a history line
        added."""
        return_codes = kwargs.pop("return_codes", False)
        single, values, codes = _compute(
            names, self._ds, kwargs.pop("units", "SI"), kwargs.pop("errors", "raise"),
            kwargs.pop("threads", None), kwargs.pop("datum", None), kwargs.pop("dtype", None),
            return_codes, kwargs.pop("check_units", True), kwargs)
        out = self._ds.assign(values.data_vars)
        if codes is not None:
            out = out.assign(codes.data_vars)
        out.attrs = values.attrs
        return out


__all__ = ["MAX_CHUNK_BYTES", "STANDARD_NAMES", "WetgasAccessor", "props", "udunits"]
