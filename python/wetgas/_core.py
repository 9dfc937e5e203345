"""Vectorised evaluation (props), the State object, and readable errors."""

from __future__ import annotations

import decimal
import math
import numbers
import warnings
from collections.abc import Mapping
from typing import Any, Callable, Dict, List, Optional, Sequence, Tuple, Union

import numpy as np
from numpy.typing import ArrayLike

from . import _datum, _native, _prototypes, _units
from ._catalog import (
    ALTITUDE,
    INPUT_ALIASES,
    INPUTS,
    PAIRS,
    PRESSURE,
    PROPERTIES,
    PROPERTY_CODES,
)
from ._errors import (
    IceWarning,
    InvalidArgumentError,
    SupersaturatedWarning,
    WetgasError,
    error_type,
)

# The result code of a state with a missing input (NaN, a masked value, None
# or pandas.NA): it is not evaluated, its values are NaN (masked, NA) and no
# error is raised for it. The library's own codes are 0 to 4.
MISSING = -1

# The result codes in words: the library's, and the package's MISSING.
RESULTS = {
    MISSING: "not evaluated: an input is missing (NaN, masked or NA)",
    0: "success",
    1: "invalid argument",
    2: "the calculation did not converge",
    3: "not applicable to this state",
    4: "an input or an intermediate quantity is outside its valid range",
}

Names = Union[str, Sequence[str]]

# ---------------------------------------------------------------------------
# Units, names and inputs


def _units_flag(units: Union[str, int]) -> int:
    if isinstance(units, str):
        key = units.strip().upper()
        if key in ("SI", "IP"):
            return 0 if key == "SI" else 1
    elif isinstance(units, (int, np.integer)) and not isinstance(units, bool) and units in (0, 1):
        return int(units)
    raise InvalidArgumentError(f"units must be 'SI' or 'IP', not {units!r}", code=1)


def _unit(entry, flag):
    return entry.si_unit if flag == 0 else entry.ip_unit


def _property_code(name: str) -> Tuple[str, int]:
    """(name, code) of the property a text names: a name of the catalogue in
    any case or one of the library's common words for it ("dew point"), as
    wetgas_property_lookup reads them; else the library's suggestion."""
    if isinstance(name, str):
        code = _native.property_lookup(name)
        if code is not None and 0 <= code < len(PROPERTIES):
            return PROPERTIES[code].name, code
        near = _native.property_nearest(name)
        hint = (f"; did you mean {PROPERTIES[near].name} ({PROPERTIES[near].description})?"
                if near is not None and 0 <= near < len(PROPERTIES) else "")
        raise InvalidArgumentError(
            f"unknown property {name!r}{hint} (the names are {', '.join(PROPERTY_CODES)})",
            reason=_prototypes.WETGAS_REASON_PROPERTY_NAME,
        )
    raise TypeError(f"a property is named by a string such as 'HM', not {name!r}")


def _property_list(names: Names) -> Tuple[bool, List[Tuple[str, int]]]:
    """(single, [(name, code), ...]) for a name or a sequence of names."""
    if isinstance(names, str):
        return True, [_property_code(names)]
    try:
        items = list(names)
    except TypeError:
        raise TypeError(f"props takes a property name or a list of names, not {names!r}") from None
    if not items:
        raise InvalidArgumentError("no property was asked for")
    return False, [_property_code(n) for n in items]


# Inputs that fix the water content and nothing else: no two of them fix a
# state.
_WATER_CONTENT_ONLY = {"w", "tdew", "pw"}
_PAIR_CHOICES = ", ".join(f"{a}+{b}" for a, b in PAIRS)


def _split_inputs(inputs: Dict[str, Any]):
    """Canonical state inputs, pressure and altitude from keyword arguments."""
    state = {}
    p = z = None
    for key, value in inputs.items():
        if value is None:
            continue
        k = key.lower()
        k = INPUT_ALIASES.get(k, k)
        if k == "p":
            p = value
        elif k == "z":
            z = value
        elif k in INPUTS:
            if k in state:
                raise TypeError(f"{key} given twice")
            state[k] = value
        else:
            raise TypeError(
                f"unknown input {key!r}: a state is given by two of "
                f"{', '.join(INPUTS)} (h, s, v for hm, sm, vm) and by p or z"
            )
    if len(state) != 2:
        given = ", ".join(state) if state else "none"
        raise TypeError(
            f"a state needs exactly two inputs, one of the pairs {_PAIR_CHOICES}; given: {given}"
        )
    (n1, v1), (n2, v2) = state.items()
    if (n1, n2) in PAIRS:
        names, values = (n1, n2), (v1, v2)
    elif (n2, n1) in PAIRS:
        names, values = (n2, n1), (v2, v1)
    elif {n1, n2} <= _WATER_CONTENT_ONLY:
        raise TypeError(
            f"{n1} and {n2} both give only the water content and leave the temperature "
            f"open; give one of them with a temperature, rh, h, s or v"
        )
    else:
        raise TypeError(
            f"{n1} and {n2} do not fix a state together; the pairs are {_PAIR_CHOICES}"
        )
    if p is not None and z is not None:
        raise TypeError("give the pressure p or the altitude z, not both")
    return names, values, p, z



# Standard sea-level pressure, 101325 Pa, in bar and in psi as the library
# converts it (wetgas_pz at sea level), used when neither p nor z is given.
STANDARD_PRESSURE = (_native.pz(0.0, 0)[1], _native.pz(0.0, 1)[1])



Values = Union[float, np.ndarray]


def _is_missing(x: Any) -> bool:
    # None, pandas.NA and numpy's masked constant, without importing pandas.
    return x is None or x is np.ma.masked or type(x).__name__ == "NAType"


# Array kinds that numpy would turn into float64 without complaint but that
# hold no quantity: a date as days since 1970, True as 1, "25" as 25, the
# real part of a complex number.
_NOT_NUMBERS = {
    "b": ("a boolean", "booleans"),
    "M": ("a date or time", "dates and times (datetime64)"),
    "m": ("a time span", "time spans (timedelta64)"),
    "U": ("text", "text"),
    "S": ("bytes", "bytes"),
    "c": ("a complex number", "complex numbers"),
    "V": ("a structured value", "structured or raw values"),
}


def _is_real_number(x: Any) -> bool:
    return (isinstance(x, (numbers.Real, decimal.Decimal))
            and not isinstance(x, (bool, np.bool_)))


def _typed(x: Any) -> bool:
    """Whether a value is one number as a caller types it (a Python int,
    float, Decimal or Fraction), not one taken from data: a numpy scalar
    (what a reduction of an array gives), an array or a sequence of any
    length, a Series, a DataArray. The rule for values plainly in another
    unit judges the values from data, however few."""
    return _is_real_number(x) and not isinstance(x, np.generic)


def _typed_inputs(inputs: Mapping) -> frozenset:
    """The names (tdb, hm, p, ...) of the inputs of a call given as typed numbers."""
    return frozenset(INPUT_ALIASES.get(k.lower(), k.lower()) for k, v in inputs.items()
                     if isinstance(k, str) and _typed(v))


def _beyond_double(x: Any) -> float:
    """x as a double, an infinity where its magnitude is beyond every double."""
    try:
        return float(x)
    except OverflowError:
        return math.inf if x > 0 else -math.inf


def _refuse_kind(name: str, what: str) -> TypeError:
    return TypeError(f"{name} must be a real number or an array of real numbers, not {what}")


def _check_dtype(name: str, dtype: Any, what: str = "an array") -> None:
    """The TypeError of _as_input for a column or a lazy array, from its dtype
    alone (object columns are read element by element by _as_input)."""
    kind = np.dtype(dtype).kind if not hasattr(dtype, "kind") else dtype.kind
    if kind in _NOT_NUMBERS:
        raise _refuse_kind(name, f"{what} of {_NOT_NUMBERS[kind][1]} (dtype {dtype})")


def _as_input(name: str, value: Any,
              keep_dtype: bool = False) -> Tuple[np.ndarray, Optional[np.ndarray]]:
    """(values as float64, mask or None): the mask is that of a masked array, or
    True where a sequence holds None or pandas.NA. Booleans, dates, time spans,
    text, bytes and complex numbers are refused with a TypeError naming the
    input, never read as numbers. With keep_dtype, integer and floating
    arrays keep their dtype (float32 stays float32), for reading in blocks."""
    if np.ma.isMaskedArray(value):
        data = np.asarray(np.ma.getdata(value))
        mask: Optional[np.ndarray] = np.ma.getmaskarray(value)
    else:
        try:
            data = np.asarray(value)
        except (TypeError, ValueError):
            raise _refuse_kind(name, repr(value)) from None
        mask = None
    kind = data.dtype.kind
    if kind in _NOT_NUMBERS:
        one, many = _NOT_NUMBERS[kind]
        raise _refuse_kind(name, f"an array of {many}" if data.ndim else f"{one}, {value!r}")
    if kind == "O":
        flat = data.reshape(-1)
        missing = np.fromiter((_is_missing(x) for x in flat), dtype=bool, count=flat.size)
        for x, gap in zip(flat, missing):
            if not gap and not _is_real_number(x):
                raise _refuse_kind(name, f"{type(x).__name__} {x!r}")
        filled = np.where(missing, np.nan, flat)
        try:
            data = filled.astype(np.float64).reshape(data.shape)
        except OverflowError:
            # An integer (or fraction) beyond the largest double: the
            # infinity of its sign, as IEEE rounding makes it and as a float
            # literal too large (1e400) already is; refused as out of range.
            data = np.array([_beyond_double(x) for x in filled],
                            dtype=np.float64).reshape(data.shape)
        if missing.any():
            gaps = missing.reshape(data.shape)
            mask = gaps if mask is None else (mask | gaps)
        return data, mask
    if keep_dtype and kind in "iuf":
        return data, mask
    return data.astype(np.float64, copy=False), mask


def _as_float_array(name: str, value: Any) -> np.ndarray:
    data, mask = _as_input(name, value)
    if mask is not None:
        raise TypeError(f"{name} must be numbers; masked or missing values are not accepted here")
    return data


def _atmosphere(fn, z, flag):
    """fn (pz or tz) over an array of altitudes: (values, codes), NaN where it failed."""
    z = np.asarray(z, dtype=np.float64)
    flat = z.reshape(-1)
    # Altitudes are few distinct values (one per site) in practice.
    uniq, inverse = np.unique(flat, return_inverse=True)
    vals = np.full(uniq.shape, np.nan)
    codes = np.zeros(uniq.shape, dtype=np.intc)
    for k, zk in enumerate(uniq.tolist()):
        code, v = fn(zk, flag)
        codes[k] = code
        if code == 0:
            vals[k] = v
    return vals[inverse].reshape(z.shape), codes[inverse].reshape(z.shape)


class _Where:
    """How a front end names the states of a call in its messages: the offset of
    a dask chunk in its whole array, the labels of the states (the row labels
    of a frame, the coordinates of a grid) and what they are called."""

    def __init__(self, offset: Optional[Tuple[int, ...]] = None,
                 labels: Any = None, noun: str = "states",
                 nan: str = "NaN", place: Callable[[Any], str] = "row {}".format,
                 chunked: bool = False) -> None:
        self.chunked = chunked
        self.offset = offset
        self.labels = labels
        self.noun = noun
        self.nan = nan
        self.place = place


_EVERYWHERE = _Where()


# States evaluated per call of the library: the float64 inputs, outputs and
# codes of one block are all the memory a call needs beyond its results.
_BLOCK = 1 << 16

# Relative humidity above which a state is supersaturated: the command's rule.
_SUPERSATURATED_RH = 1.0 + 1e-9


def _dtype(dtype: Any) -> np.dtype:
    if dtype is None:
        return np.dtype(np.float64)
    try:
        d = np.dtype(dtype)
    except TypeError:
        d = None
    if d not in (np.dtype(np.float32), np.dtype(np.float64)):
        raise ValueError(f"dtype must be float64 (the default) or float32, not {dtype!r}")
    return d


def _threads(threads: Optional[int], default: int = 0) -> int:
    if threads is None:
        return default
    if isinstance(threads, bool) or not isinstance(threads, (int, np.integer)) or threads < 0:
        raise ValueError(f"threads must be None, 0 (every core) or a positive count, "
                         f"not {threads!r}")
    return int(threads)


class _UnitsSpec:
    """The unit system of a call and the units stated for some of its inputs."""

    def __init__(self, units: Any) -> None:
        self.stated: Dict[str, Tuple[str, str]] = {}
        if isinstance(units, Mapping):
            system = "SI"
            for key, text in units.items():
                if not isinstance(key, str):
                    raise TypeError(f"units: the keys name inputs, not {key!r}")
                if key.lower() == "system":
                    system = text
                    continue
                canonical = INPUT_ALIASES.get(key.lower(), key.lower())
                if canonical not in INPUTS and canonical not in ("p", "z"):
                    raise TypeError(f"units: {key!r} is no input (the inputs are "
                                    f"{', '.join(INPUTS)}, p and z)")
                self.stated[canonical] = (key, _units.unit_for(key, canonical, text))
            self.flag = _units_flag(system)
        else:
            self.flag = _units_flag(units)

    def with_attrs(self, attrs: Dict[str, Tuple[str, str]]) -> "_UnitsSpec":
        """These units, with those read from data for the inputs not stated here."""
        out = _UnitsSpec.__new__(_UnitsSpec)
        out.flag = self.flag
        out.stated = dict(attrs)
        out.stated.update(self.stated)
        return out


def _block_of(x: np.ndarray, shape: Tuple[int, ...], lo: int, hi: int) -> np.ndarray:
    """States lo..hi (flat, C order) of x broadcast to shape, as a new float64 array."""
    if x.shape == shape and x.flags.c_contiguous:
        return np.array(x.reshape(-1)[lo:hi], dtype=np.float64)
    if x.size == 1:
        return np.full(hi - lo, x.reshape(-1)[0], dtype=np.float64)
    return np.asarray(np.broadcast_to(x, shape).flat[lo:hi], dtype=np.float64)


class _Input:
    """One input as given: its values (not copied), its mask and how its unit
    becomes the call's."""

    def __init__(self, key: str, name: str, value: Any, spec: _UnitsSpec, kind: str) -> None:
        self.key = key
        self.name = name
        self.data, self.mask = _as_input(name, value, keep_dtype=True)
        stated = spec.stated.get(name)
        self.unit = stated[1] if stated else None
        self.convert = (_units.converter(kind, stated[1], spec.flag) if stated else None)
        self.kind = kind

    def block(self, shape, lo, hi):
        x = _block_of(self.data, shape, lo, hi)
        if self.mask is not None:
            x[_block_of(self.mask, shape, lo, hi).astype(bool)] = np.nan
        if self.convert is not None:
            x = self.convert(x)
        return x

    def given(self, shape, i):
        """The value of state i as given, in its own unit (a text)."""
        if self.convert is None:
            return None
        v = float(np.broadcast_to(self.data, shape).flat[i])
        return f"{v:.10g} {self.unit}"


class _Request:
    """A batch of states: the pair, the inputs as given, how each comes into the
    call's units, and the pressures (or altitudes). Evaluated block by block."""

    def __init__(self, inputs, units: Any = "SI", datum: Optional[str] = None,
                 spec: Optional[_UnitsSpec] = None, check_plain_units: bool = True,
                 typed: frozenset = frozenset()):
        names, values, p, z = _split_inputs(inputs)
        # The inputs typed as numbers: those given here, and those a front
        # end turned into arrays on the way (typed, by their names).
        self.typed = frozenset(typed) | _typed_inputs(inputs)
        self.spec = spec if spec is not None else _UnitsSpec(units)
        flag = self.flag = self.spec.flag
        self.datum = _datum.resolve(datum, flag)
        self.datum_code = _datum.CODES[self.datum]
        self.names = names
        self.pair = PAIRS[names]
        self.inputs = [_Input(names[i], names[i], values[i], self.spec, _units.KIND[names[i]])
                       for i in range(2)]
        self.z = self.p = None
        if z is not None:
            self.z = _Input("z", "z", z, self.spec, "length")
        elif p is not None:
            self.p = _Input("p", "p", p, self.spec, "pressure")
        else:
            # 101325 Pa as the library converts it: wetgas_pz at sea level.
            self.p_default = _native.pz(0.0, flag)[1]
        given = [i.data for i in self.inputs] + [x.data for x in (self.p, self.z) if x is not None]
        try:
            self.shape = np.broadcast_shapes(*(g.shape for g in given))
        except ValueError:
            shapes = {i.name: i.data.shape for i in self.inputs}
            for x in (self.p, self.z):
                if x is not None:
                    shapes[x.name] = x.data.shape
            raise ValueError(
                "the inputs do not broadcast to one shape: "
                + ", ".join(f"{k} {v}" for k, v in shapes.items())
            ) from None
        self.size = int(np.prod(self.shape, dtype=np.int64))
        self.masked = any(x.mask is not None for x in self._all())
        if check_plain_units:
            self._check_plain_units()

    def _all(self):
        return [x for x in (*self.inputs, self.p, self.z) if x is not None]

    def _check_plain_units(self):
        # A temperature of the call in kelvin (stated, or by its units
        # attribute) makes the unlabelled ones suspect, typed numbers too.
        kelvin = [x.name for x in self._all() if x.kind == "temperature" and x.unit == "K"]
        for x in self._all():
            if x.unit is None:
                data = x.data if x.mask is None else np.where(x.mask, np.nan, x.data)
                _units.plain_unit_check(x.name, x.kind, data, self.flag,
                                        typed=x.name in self.typed, kelvin=kelvin)

    # -- evaluation ------------------------------------------------------------

    def _pressure(self, lo, hi):
        """(p in the call's units, the inputs that mark a state missing) of a block."""
        if self.z is not None:
            z = self.z.block(self.shape, lo, hi)
            return _atmosphere(_native.pz, z, self.flag)[0], z
        if self.p is not None:
            p = self.p.block(self.shape, lo, hi)
            return p, p
        return np.full(hi - lo, self.p_default), None

    def sample(self, i, j=0, code=0):
        """State i in the call's units, as the messages describe it."""
        a = self.inputs[0].block(self.shape, i, i + 1)[0]
        b = self.inputs[1].block(self.shape, i, i + 1)[0]
        p, z = self._pressure(i, i + 1)
        return _Sample(i, j, code, float(a), float(b), float(p[0]),
                       None if self.z is None else float(z[0]))

    def evaluate(self, codes, threads, dtype=np.dtype(np.float64), keep_codes=True,
                 watch=True, missing=True, targets=None, code_targets=None):
        """The properties of every state, block by block: (values, codes, report)
        with values and codes lists of flat arrays (one per property; codes
        None unless keep_codes), and the report of failures and warnings.
        targets (and code_targets) are flat arrays, or strided views, that the
        values (codes) are written into instead of new arrays."""
        codes = np.asarray(codes, dtype=np.intc)
        m = codes.size
        n = self.size
        values = targets if targets is not None else [np.empty(n, dtype=dtype)
                                                      for _ in range(m)]
        out_codes = code_targets if code_targets is not None else (
            [np.empty(n, dtype=np.intc) for _ in range(m)] if keep_codes else None)
        report = _Report()
        rh_given = "rh" in self.names
        watch_ice = watch and "rh" in self.names and self.shape != ()
        watch_frost = watch and "tdew" in self.names and self.shape != ()
        extra = []
        if watch and not rh_given:
            extra += [c for c in (_XW, _PWS) if c not in codes]
        if watch_ice and "tdb" not in self.names:
            extra += [c for c in (_TDB,) if c not in codes and c not in extra]
        all_codes = np.concatenate([codes, np.array(extra, dtype=np.intc)]).astype(np.intc)
        col = {int(c): j for j, c in reversed(list(enumerate(all_codes)))}
        for lo in range(0, n, _BLOCK):
            hi = min(n, lo + _BLOCK)
            a = self.inputs[0].block(self.shape, lo, hi)
            b = self.inputs[1].block(self.shape, lo, hi)
            p, p_marks = self._pressure(lo, hi)
            gaps = np.isnan(a) | np.isnan(b)
            if p_marks is not None:
                gaps |= np.isnan(p_marks)
            if not missing:
                gaps[:] = False
            rc, out, element_codes = _native.eval_batch(self.pair, a, b, p, all_codes,
                                                        self.flag, threads, self.datum_code)
            if rc != 0:  # only a bad pair code or a null pointer, neither possible here
                raise WetgasError(f"wetgas_eval_batch refused the call (result {rc})", code=rc)
            if gaps.any():
                out[gaps] = np.nan
                element_codes[gaps] = MISSING
            for j in range(m):
                values[j][lo:hi] = out[:, j]
                if out_codes is not None:
                    out_codes[j][lo:hi] = element_codes[:, j]
            failed = (element_codes[:, :m] > 0).any(axis=1)
            report.count(lo, failed, element_codes[:, :m], a, b, p,
                         None if self.z is None else p_marks)
            if watch:
                fixed = element_codes[:, col[_XW] if not rh_given else 0] == 0
                if rh_given:
                    rh = a if self.names[0] == "rh" else b
                    over = fixed & (rh > _SUPERSATURATED_RH)
                    rh_over = rh[over]
                else:
                    near = fixed & (out[:, col[_XW]] * p >= out[:, col[_PWS]])
                    over = np.zeros(hi - lo, dtype=bool)
                    rh_over = np.empty(0)
                    if near.any():
                        k = np.flatnonzero(near)
                        _, rh_near, rh_codes = _native.eval_batch(
                            self.pair, a[k], b[k], p[k], np.array([_RH], dtype=np.intc),
                            self.flag, threads, self.datum_code)
                        hit = (rh_codes[:, 0] == 0) & (rh_near[:, 0] > _SUPERSATURATED_RH)
                        over[k[hit]] = True
                        rh_over = rh_near[hit, 0]
                report.supersaturated(lo, over, rh_over)
                if watch_ice:
                    tdb = a if self.names[0] == "tdb" else (
                        b if self.names[1] == "tdb" else out[:, col[_TDB]])
                    report.ice(int(np.count_nonzero(fixed & (tdb < _TRIPLE[self.flag]))))
                if watch_frost:
                    tdew = a if self.names[0] == "tdew" else b
                    report.frost(int(np.count_nonzero(fixed & (tdew < _TRIPLE[self.flag]))))
        return values, out_codes, report

    # -- messages ----------------------------------------------------------

    def _fmt(self, entry, value):
        unit = _unit(entry, self.flag)
        unit = "" if unit.startswith("(") or unit == "1" else " " + unit
        return f"{value:.10g}{unit}"

    def inputs_of(self, s):
        """The inputs of a state by name, in the call's units."""
        inputs = {name: float(v) for name, v in zip(self.names, (s.a, s.b))}
        if self.z is not None:
            inputs["z"] = float(s.z)
        else:
            inputs["p"] = float(s.p)
        return inputs

    def describe_state(self, s):
        parts = []
        for x, v in zip(self.inputs, (s.a, s.b)):
            given = x.given(self.shape, s.i)
            parts.append(f"{x.name} = {self._fmt(INPUTS[x.name], v)}"
                         + (f" ({given} as given)" if given else ""))
        if self.z is not None:
            parts.append(f"z = {self._fmt(ALTITUDE, s.z)}")
        else:
            parts.append(f"p = {self._fmt(PRESSURE, s.p)}")
        return ", ".join(parts)

    def _fault(self, s, failure):
        """The library's failed input (wetgas_last_failure) of state s, in words
        that name it as given, its value and its range; None where the failure
        concerns no input alone."""
        which = {_prototypes.WETGAS_INPUT_A: (self.names[0], s.a),
                 _prototypes.WETGAS_INPUT_B: (self.names[1], s.b),
                 _prototypes.WETGAS_INPUT_P: ("p", s.p),
                 _prototypes.WETGAS_INPUT_Z: ("z", s.z)}.get(failure.input)
        if which is None or which[1] is None:
            return None
        name, v = which
        entry = {"p": PRESSURE, "z": ALTITUDE}.get(name) or INPUTS[name]
        what = f"the {entry.description} {name}"
        if name == "p" and self.z is not None:
            # The pressure of an altitude that the atmosphere gave.
            return None
        if math.isnan(v):
            return f"{what} is NaN"
        unit = _unit(entry, self.flag)
        unit = "" if unit == "1" else f" {unit}"
        lo, hi = failure.lower, failure.upper
        if math.isinf(v):
            # An infinity, or a number typed beyond the largest double (10**400),
            # which the package takes as one: named with the input's range.
            infinite = f"{what} is {'+' if v > 0 else '-'}infinite"
            if not math.isfinite(hi if v > 0 else lo):
                return infinite
            accepted = ("0 and above" if lo == 0.0 and math.isinf(hi)
                        else f"{lo:.6g}..{hi:.6g}{unit}")
            return f"{infinite} (or beyond the largest double; accepted: {accepted})"
        shown = self._fmt(entry, v)
        if failure.reason == _prototypes.WETGAS_REASON_WET_BULB_ABOVE_DRY_BULB:
            tdb = dict(zip(self.names, (s.a, s.b))).get("tdb")
            if tdb is not None:
                return (f"{what} = {shown} is above the dry-bulb temperature tdb = "
                        f"{self._fmt(INPUTS['tdb'], tdb)} (accepted: {name} ≤ tdb)")
            return f"{what} = {shown} is above the dry-bulb temperature"
        if math.isnan(lo) or math.isnan(hi):
            return None
        if math.isinf(hi) and lo == 0.0:
            return f"{what} = {shown} is negative (accepted: 0 and above)"
        if f"{v:.10g}" in (f"{lo:.6g}", f"{hi:.6g}"):
            # Just past a limit (-100.00000000000001 °C): every digit, or the
            # value reads as the limit it lies beyond.
            shown = shown.replace(f"{v:.10g}", repr(float(v)), 1)
        given = {x.name: x for x in self._all()}.get(name)
        hint = ""
        if given is not None and given.unit is None:
            hint = _units.hint(name, given.kind, failure.quantity, v, lo, hi, self.flag)
        return f"{what} = {shown} is outside {lo:.6g}..{hi:.6g}{unit}{hint}"

    def _state_hints(self, s):
        """The library's hints for the inputs of a state that none fixes, each
        within its range alone (293.15 and 283.15 as tdb and twb in °C): those
        given without a unit that read as another one."""
        hints = []
        for x, v in zip(self.inputs, (s.a, s.b)):
            if x.unit is None and math.isfinite(v):
                code = PROPERTY_CODES[x.name.upper()]
                lo, hi = _native.input_range(code, self.flag)
                hints.append(_units.hint(x.name, x.kind, code, v, lo, hi, self.flag))
        return "".join(hints)

    def failure(self, report, props, where=_EVERYWHERE, hint=""):
        """The exception for the first failed state of a report."""
        s = report.first
        i, j = s.i, s.j
        name = props[j][0]
        index = tuple(int(k) for k in np.unravel_index(i, self.shape)) if self.shape else ()
        if where.offset:
            index = tuple(k + o for k, o in zip(index, where.offset))
        label = None
        if where.labels is not None:
            label = where.labels[i]
            place = f" at {where.place(label)}"
        elif self.shape:
            place = f" at index {index}"
        else:
            place = ""
        count = report.failed
        total = self.size
        counted = f"; {count} of {total} {where.noun} failed" if total > 1 else ""
        # The state alone, then the property: the library's reason for the
        # failure, and the input it concerns, are those of the call that
        # failed, on this thread.
        fault = None
        z_code = _native.pz(s.z, self.flag)[0] if self.z is not None else 0
        if z_code != 0:
            state_code = z_code
            fault = self._fault(s, _native.Failure())
        else:
            state_code, _ = _native.eval_scalar(self.pair, s.a, s.b, s.p, PROPERTY_CODES["P"],
                                                self.flag, self.datum_code)
        code = s.code
        if state_code == 0:
            code, _ = _native.eval_scalar(self.pair, s.a, s.b, s.p, PROPERTY_CODES[name],
                                          self.flag, self.datum_code)
        failed = _native.Failure()
        reason = failed.reason
        sentence = _native.reason_text(reason) if reason else RESULTS.get(code, "failure")
        state = self.describe_state(s)
        failed_property = None
        if state_code != 0:
            code = state_code
            if fault is None:
                fault = self._fault(s, failed)
            if fault:
                text = f"no state{place}: {fault} ({state})"
            else:
                text = f"no state{place} with {state}: {sentence}{self._state_hints(s)}"
        else:
            failed_property = name
            prop = PROPERTIES[PROPERTY_CODES[name]]
            text = f"{name} ({prop.description}) cannot be evaluated{place} for {state}: {sentence}"
        return error_type(code)(
            text + counted + hint,
            code=code, reason=reason, sentence=sentence, inputs=self.inputs_of(s),
            units="SI" if self.flag == 0 else "IP", property=failed_property, index=index,
            label=label, count=int(count), total=int(total),
        )


# The triple point of water in the call's units: rh is over ice below it.
_TRIPLE = (0.01, 32.018)
_TRIPLE_TEXT = ("0.01 °C", "32.018 °F")
_TDB, _XW, _PWS, _RH = (PROPERTY_CODES[n] for n in ("TDB", "XW", "PWS", "RH"))


class _Sample:
    """One state of a request in the call's units: its flat index, the first
    property that failed for it, that code and its inputs."""

    def __init__(self, i, j, code, a, b, p, z):
        self.i, self.j, self.code = i, j, code
        self.a, self.b, self.p, self.z = a, b, p, z


# The warnings given in this process from chunks of lazy arrays.
_SAID_IN_CHUNKS: set = set()


class _Report:
    """What the blocks of a request found: the failed states (the first of them
    kept), the supersaturated ones and the rh met below the triple point."""

    def __init__(self) -> None:
        self.failed = 0
        self.first: Optional[_Sample] = None
        self.over = 0
        self.over_first: Optional[int] = None
        self.over_max = 0.0
        self.icy = 0
        self.frosty = 0

    def count(self, lo, failed, codes, a, b, p, z):
        k = int(np.count_nonzero(failed))
        if not k:
            return
        self.failed += k
        if self.first is None:
            r = int(np.flatnonzero(failed)[0])
            j = int(np.flatnonzero(codes[r] > 0)[0])
            self.first = _Sample(lo + r, j, int(codes[r, j]), float(a[r]), float(b[r]),
                                 float(p[r]), None if z is None else float(z[r]))

    def supersaturated(self, lo, over, rh):
        k = int(np.count_nonzero(over))
        if not k:
            return
        if self.over_first is None:
            self.over_first = lo + int(np.flatnonzero(over)[0])
        self.over += k
        self.over_max = max(self.over_max, float(np.max(rh)))

    def ice(self, k):
        self.icy += k

    def frost(self, k):
        self.frosty += k

    def warn(self, request, where=_EVERYWHERE, stacklevel=4):
        """The warnings of the command's rules, once per call. In a chunk of a
        lazy array each is given once per process, its text without what
        differs between chunks: schedulers reset the warning filters around
        their tasks, which would repeat it for every chunk."""
        if where.chunked:
            say = warnings.warn

            def once(text, category, stacklevel):
                if (category, text) not in _SAID_IN_CHUNKS:
                    _SAID_IN_CHUNKS.add((category, text))
                    say(text, category, stacklevel=stacklevel + 1)
            warn = once
        else:
            warn = warnings.warn
        if self.over:
            if where.chunked:
                some, rh, first = "states of a chunk are", "relative humidity above 1", ""
            else:
                i = int(self.over_first or 0)
                if where.labels is not None:
                    place = where.place(where.labels[i])
                elif request.shape:
                    index = np.unravel_index(i, request.shape)
                    place = f"index {tuple(int(k) for k in index)}"
                else:
                    place = ""
                if request.size > 1:
                    some = (f"{self.over} of {request.size} {where.noun} "
                            f"{'is' if self.over == 1 else 'are'}")
                    rh = f"relative humidity up to {self.over_max:.4g}"
                else:
                    some, rh = "the state is", f"relative humidity {self.over_max:.4g}"
                first = f", the first at {place}" if place else ""
            warn(
                f"{some} supersaturated ({rh}, more water vapour than saturated air "
                f"holds{first}): computed as the gas the inputs describe, with a dew point "
                f"above the dry bulb; the surplus would be fog or liquid water",
                SupersaturatedWarning, stacklevel)
        t = _TRIPLE_TEXT[request.flag]

        def how_many(k):
            if where.chunked:
                return "states of a chunk have"
            return f"{k} of {request.size} {where.noun} {'has' if k == 1 else 'have'}"
        if self.icy:
            warn(
                f"rh is taken over ice below {t}, as in the psychrometric tables, and "
                f"{how_many(self.icy)} a dry bulb below it; weather stations and reanalyses "
                f"give the relative humidity over liquid water: give it as rhw", IceWarning,
                stacklevel)
        if self.frosty:
            warn(
                f"tdew is taken over ice below {t}, a frost point, and {how_many(self.frosty)} "
                f"one below it; reanalyses (ERA5's d2m among them) and most stations give the "
                f"dew point over liquid water, which holds more water vapour (about 10 % more "
                f"at -10 °C): for those states give the relative humidity over water as rhw",
                IceWarning, stacklevel)


# ---------------------------------------------------------------------------
# Public calls


def _check_errors(errors):
    if errors not in ("raise", "nan"):
        raise ValueError(f"errors must be 'raise' or 'nan', not {errors!r}")


def _is_series(x: Any) -> bool:
    return type(x).__name__ == "Series" and type(x).__module__.split(".")[0] == "pandas"


def _from_series(inputs: Dict[str, Any]):
    """(index, inputs with each pandas Series as its values, nullable): the
    Series of one call share one index, which the results carry."""
    index = None
    nullable = False
    out = {}
    for key, value in inputs.items():
        if _is_series(value):
            from . import pandas as _wpandas

            if index is None:
                index = value.index
            elif not value.index.equals(index):
                raise ValueError(
                    f"{key}: the Series of one call must share one index, and this one's "
                    "differs from the first's; align them first (a, b = a.align(b)) or use "
                    "the DataFrame accessor df.wetgas.props, which matches rows by label")
            nullable |= _wpandas._is_nullable(value)
            value = _wpandas._numbers(key, value)
        out[key] = value
    return index, out, nullable


def _shaped(req, flat, shape_mask):
    """A flat result in the request's shape, masked where shape_mask is."""
    arr = flat.reshape(req.shape)
    if shape_mask is not None:
        arr = np.ma.MaskedArray(arr, mask=shape_mask)
    return arr[()] if arr.ndim == 0 else arr


def _input_mask(req) -> Optional[np.ndarray]:
    if not req.masked:
        return None
    mask = np.zeros(req.shape, dtype=bool)
    for x in req._all():
        if x.mask is not None:
            mask |= np.broadcast_to(x.mask, req.shape)
    return mask


def _evaluate(names, units, errors, return_codes, threads, inputs, where=_EVERYWHERE,
              datum=None, dtype=None, spec=None, check_plain_units=True, default_threads=0,
              stacklevel=4, into=None, nan_says=None, typed=frozenset()):
    """(values, codes or None, request): the properties by name, shaped like the
    broadcast inputs (masked arrays where an input was masked). With into, a
    function of the request's shape that gives (targets, code_targets) to
    write into (see _Request.evaluate), nothing is returned but the request.
    typed names the inputs the caller typed as numbers that a front end has
    made arrays of (see _typed)."""
    _check_errors(errors)
    single, plist = _property_list(names)
    out_dtype = _dtype(dtype)
    nthreads = _threads(threads, default_threads)
    req = _Request(inputs, units, datum, spec=spec, check_plain_units=check_plain_units,
                   typed=typed)
    codes_in = np.array([c for _, c in plist], dtype=np.intc)
    keep = return_codes or req.masked
    targets, code_targets = into(req.shape) if into is not None else (None, None)
    values, codes, report = req.evaluate(codes_in, nthreads, out_dtype, keep_codes=keep,
                                         targets=targets, code_targets=code_targets)
    if errors == "raise" and report.failed:
        raise req.failure(report, plist, where, "; errors='nan' " + (
            nan_says or f"gives {where.nan} for failed values instead"))
    report.warn(req, where, stacklevel=stacklevel)
    if into is not None:
        return single, None, None, req
    mask = _input_mask(req)
    vals: Dict[str, Any] = {}
    result_codes: Dict[str, Any] = {}
    for j, (name, _) in enumerate(plist):
        value_mask = None if mask is None else (mask | (codes[j].reshape(req.shape) != 0))
        vals[name] = _shaped(req, values[j], value_mask)
        if return_codes:
            result_codes[name] = _shaped(req, codes[j], mask)
    return single, vals, (result_codes if return_codes else None), req


def props(names: Names, *, units: Any = "SI", errors: str = "raise", return_codes: bool = False,
          threads: Optional[int] = None, datum: Optional[str] = None, dtype: Any = None,
          **inputs: ArrayLike) -> Any:
    """Properties of states given by two inputs and a pressure (or altitude).

    names   a property name ("HM") or a list of names (["HM", "RH"]), any case,
            or the common words for them ("enthalpy", "humidity ratio",
            "wet bulb", "dew point", ...)
    inputs  two of tdb, twb, tdew, rh, rhw, w, hm (h), sm (s), vm (v), pw, ah,
            and p (bar or psi) or z (m or ft; standard atmosphere); scalars,
            arrays or pandas Series of shapes that broadcast together.
            Without p or z the pressure is 101325 Pa (1.01325 bar,
            14.69597535 psi as the library converts it).
    units   "SI" or "IP": the units of the outputs and of the inputs; or a
            dict that states the unit of some inputs, {"tdb": "K", "p": "Pa"}
            (any of K, degC, degF, Pa, hPa, kPa, mbar, bar, psi, %, g/kg,
            J/kg ... in their CF/UDUNITS spellings), converted in double
            precision, with "system": "IP" for IP outputs. Inputs without a
            stated unit whose values are plainly in another (temperatures
            from data, or any beside one in K, that all read as kelvin;
            every pressure a Pa or hPa value, every relative humidity a
            percentage) raise a UnitError; a number typed alone is taken
            as given (tdb=300 is 300 °C)
    errors  "raise": an OutOfRangeError, ConvergenceError or NotApplicableError
            for the first state that failed; "nan": NaN there instead.
            A NaN input is missing data either way: NaN out, no error
    return_codes  also return the library's result codes (0 where a value was
            computed, -1 where an input was missing), shaped like the values
    threads None or 0: every core, 1: the calling thread only, k: at most k
    datum   None: the ASHRAE datum in IP, the library's in SI (which are the
            same as the ASHRAE SI tables'); "library" (dry air zero at 0 °C
            and 101325 Pa, liquid water zero at 0.01 °C) or "ashrae" (dry air
            zero at 0 °F, liquid water zero at 32 °F): the datum of the
            enthalpies and entropies, inputs and outputs alike
    dtype   of the values: float64 (the default) or float32 (each value
            rounded once from the library's double)

    Returns an array (a float for scalar inputs; a Series with the index of
    Series inputs, named after the property) for one name, a dict of them
    keyed by upper-case name for a list; with return_codes, (values, codes).
    The values are bit for bit those of the scalar C call.

    Masked arrays are honoured: a state with a masked input (or None or
    pandas.NA in a sequence) is not evaluated, and the results are masked
    arrays, masked there and wherever a value failed; the codes are masked
    where the inputs were.

    Supersaturated states (relative humidity above 1) are computed and
    warned of (wetgas.SupersaturatedWarning), and so is an rh met below
    0.01 °C in an array, which is taken over ice there (wetgas.IceWarning).
    """
    index, inputs, nullable = _from_series(inputs)
    single, values, codes, _ = _evaluate(names, units, errors, return_codes, threads, inputs,
                                         datum=datum, dtype=dtype)
    if index is not None:
        values, codes = _as_series(values, codes, index, nullable)
    if single:
        (name,) = values
        return (values[name], codes[name]) if return_codes else values[name]
    return (values, codes) if return_codes else values


def _as_series(values, codes, index, nullable):
    from . import pandas as _wpandas
    import pandas as pd

    def series(data, name, code=False):
        if np.ndim(data) == 0:
            data = np.broadcast_to(data, (len(index),))
        column = (_wpandas._codes_column(data, nullable) if code
                  else _wpandas._column(data, nullable))
        return pd.Series(column, index=index, name=name)

    out = {name: series(v, name) for name, v in values.items()}
    out_codes = None if codes is None else {
        name: series(c, f"{name}_code", code=True) for name, c in codes.items()}
    return out, out_codes


_ALL_CODES = np.arange(len(PROPERTIES), dtype=np.intc)
_ALL_PROPS = [(p.name, p.code) for p in PROPERTIES]


class State:
    """One humid-air state with every property as an attribute.

    >>> s = wetgas.State(tdb=30, twb=20, p=1.01325)
    >>> round(s.rh, 4)
    0.3971

    Inputs, units and datum as for props (two of tdb, twb, tdew, rh, rhw, w,
    hm, sm, vm, pw, ah; p or z). Properties are attributes in lower or upper case
    (s.hm, s.HM) and items (s["HM"]); a property that cannot be evaluated
    for this state raises its error when read.
    """

    units: str

    def __init__(self, units: Any = "SI", datum: Optional[str] = None,
                 **inputs: float) -> None:
        req = _Request(inputs, units, datum)
        if req.shape != ():
            raise TypeError("State takes scalar inputs; use wetgas.props for arrays")
        if req.masked:
            raise TypeError("State takes numbers: a masked or missing input fixes no state")
        values, codes, report = req.evaluate(_ALL_CODES, 1, missing=False)
        if codes[PROPERTY_CODES["P"]][0] != 0:
            raise req.failure(report, _ALL_PROPS)
        report.warn(req, stacklevel=3)
        self._req = req
        self._sample = req.sample(0)
        self._values = np.array([v[0] for v in values])
        self._codes = np.array([c[0] for c in codes])
        self.units = "SI" if req.flag == 0 else "IP"
        self.datum = req.datum
        self._label = req.describe_state(self._sample)

    def __getattr__(self, name: str) -> float:
        key = name.upper()
        if name.startswith("_") or key not in PROPERTY_CODES:
            raise AttributeError(f"State has no property {name!r}")
        return self[key]

    def __getitem__(self, name: str) -> float:
        key, code = _property_code(name)
        if self._codes[code] != 0:
            report = _Report()
            report.failed = 1
            report.first = self._req.sample(0, code, int(self._codes[code]))
            raise self._req.failure(report, _ALL_PROPS)
        return float(self._values[code])

    def __dir__(self):
        return sorted(set(super().__dir__()) | {p.name.lower() for p in PROPERTIES})

    def as_dict(self) -> Dict[str, float]:
        """Every property by upper-case name; NaN where it cannot be evaluated."""
        return {p.name: float(self._values[p.code]) for p in PROPERTIES}

    def codes(self) -> Dict[str, int]:
        """The library's result code of every property by upper-case name."""
        return {p.name: int(self._codes[p.code]) for p in PROPERTIES}

    def __repr__(self) -> str:
        flag = 0 if self.units == "SI" else 1
        lines = [f"wetgas.State: {self._label} ({self.units}; "
                 f"{_datum.describe(self.datum)})"]
        for p in PROPERTIES:
            code = int(self._codes[p.code])
            value = f"{self._values[p.code]:.6g}" if code == 0 else "-"
            note = "" if code == 0 else f"  [{RESULTS.get(code, 'failure')}]"
            lines.append(f"  {p.name:<5} {value:>12}  {_unit(p, flag):<13} {p.description}{note}")
        return "\n".join(lines)


_CONSTANTS = {
    "molar_mass_water": 0,
    "molar_mass_air": 1,
    "t_min": 2,
    "t_max": 3,
    "p_min": 4,
    "p_max": 5,
    "h_air_0f": 6,
    "h_water_32f": 7,
    "s_air_0f": 8,
    "s_water_32f": 9,
}


def const(name: str, units: str = "SI") -> float:
    """Molar masses (kg/kmol) and the limits of the valid range in the chosen units.

    name: molar_mass_water, molar_mass_air, t_min, t_max (°C or °F), p_min, p_max
    (bar or psi); h_air_0f, h_water_32f (kJ/kg or Btu/lb), s_air_0f, s_water_32f
    (kJ/(kg K) or Btu/(lb °F)): the library's enthalpy and entropy of dry air
    at 0 °F and 101325 Pa and of liquid water at 32 °F, the reference states
    of the ASHRAE datum.
    """
    flag = _units_flag(units)
    if name not in _CONSTANTS:
        raise InvalidArgumentError(
            f"unknown constant {name!r} (the names are {', '.join(_CONSTANTS)})")
    code, value = _native.const(_CONSTANTS[name], flag)
    if code != 0:
        raise error_type(code)(f"wetgas_const failed for {name}: {RESULTS.get(code)}", code=code)
    return value


def _atmosphere_call(fn, what, z, units, errors):
    _check_errors(errors)
    flag = _units_flag(units)
    zarr = _as_float_array("z", z)
    values, codes = _atmosphere(fn, zarr, flag)
    if errors == "raise" and codes.any():
        failed = np.flatnonzero(codes)
        k = int(failed[0])
        zk = float(zarr.reshape(-1)[k])
        index = tuple(int(x) for x in np.unravel_index(k, zarr.shape)) if zarr.shape else ()
        where = f" at index {index}" if zarr.shape else ""
        counted = f"; {failed.size} of {codes.size} altitudes failed" if codes.size > 1 else ""
        code, _ = fn(zk, flag)  # again, for the library's reason and range
        failure = _native.Failure()
        reason = failure.reason
        raise error_type(code)(
            f"no {what}{where}: the altitude z = {zk:.10g} {_unit(ALTITUDE, flag)} is outside "
            f"{failure.lower:.6g}..{failure.upper:.6g} {_unit(ALTITUDE, flag)}{counted}",
            code=code, reason=reason, sentence=_native.reason_text(reason), inputs={"z": zk},
            units="SI" if flag == 0 else "IP", index=index, count=int(failed.size),
            total=int(codes.size),
        )
    return values[()] if values.ndim == 0 else values


def pz(z: ArrayLike, units: str = "SI", errors: str = "raise") -> Values:
    """Pressure of the standard atmosphere (bar or psi) at altitude z (m or ft)."""
    return _atmosphere_call(_native.pz, "standard-atmosphere pressure", z, units, errors)


def tz(z: ArrayLike, units: str = "SI", errors: str = "raise") -> Values:
    """Temperature of the standard atmosphere (°C or °F) at altitude z (m or ft)."""
    return _atmosphere_call(_native.tz, "standard-atmosphere temperature", z, units, errors)
