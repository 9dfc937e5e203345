"""Vectorised evaluation (props), the State object, and readable errors."""

from __future__ import annotations

import decimal
import difflib
import math
import numbers
from typing import Any, Callable, Dict, List, Optional, Sequence, Tuple, Union

import numpy as np
from numpy.typing import ArrayLike

from . import _datum, _native
from ._catalog import (
    ALTITUDE,
    INPUT_ALIASES,
    INPUTS,
    PAIRS,
    PRESSURE,
    PROPERTIES,
    PROPERTY_CODES,
)
from ._errors import InvalidArgumentError, WetgasError, error_type

# The library's result codes in words.
RESULTS = {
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
    if isinstance(name, str):
        key = name.strip().upper()
        if key in PROPERTY_CODES:
            return key, PROPERTY_CODES[key]
        near = difflib.get_close_matches(key, PROPERTY_CODES, n=3)
        hint = f"; did you mean {', '.join(near)}?" if near else ""
        raise InvalidArgumentError(
            f"unknown property {name!r}{hint} (the names are {', '.join(PROPERTY_CODES)})"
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


# The highest relative humidity the library accepts in every pair that takes
# one (wetgas.h): above 1 a supersaturated state.
_RH_MAX = 2.0


# Standard sea-level pressure in bar and in psi, used when neither p nor z is given.
STANDARD_PRESSURE = (1.01325, 14.696)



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


def _refuse_kind(name: str, what: str) -> TypeError:
    return TypeError(f"{name} must be a real number or an array of real numbers, not {what}")


def _check_dtype(name: str, dtype: Any, what: str = "an array") -> None:
    """The TypeError of _as_input for a column or a lazy array, from its dtype
    alone (object columns are read element by element by _as_input)."""
    kind = np.dtype(dtype).kind if not hasattr(dtype, "kind") else dtype.kind
    if kind in _NOT_NUMBERS:
        raise _refuse_kind(name, f"{what} of {_NOT_NUMBERS[kind][1]} (dtype {dtype})")


def _as_input(name: str, value: Any) -> Tuple[np.ndarray, Optional[np.ndarray]]:
    """(values as float64, mask or None): the mask is that of a masked array, or
    True where a sequence holds None or pandas.NA. Booleans, dates, time spans,
    text, bytes and complex numbers are refused with a TypeError naming the
    input, never read as numbers."""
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
        data = filled.astype(np.float64).reshape(data.shape)
        if missing.any():
            gaps = missing.reshape(data.shape)
            mask = gaps if mask is None else (mask | gaps)
        return data, mask
    return data.astype(np.float64, copy=False), mask


def _as_float_array(name: str, value: Any) -> np.ndarray:
    data, mask = _as_input(name, value)
    if mask is not None:
        raise TypeError(f"{name} must be numbers; masked or missing values are not accepted here")
    return data


# The standard atmosphere is defined from -500 m to 10000 m.
_ALTITUDE_RANGE_M = (-500.0, 10000.0)
_FEET_PER_METRE = 3.280839895013123


def _altitude_range(flag):
    f = 1.0 if flag == 0 else _FEET_PER_METRE
    lo, hi = (x * f for x in _ALTITUDE_RANGE_M)
    return f"{lo:.6g}..{hi:.6g} {_unit(ALTITUDE, flag)}"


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
                 nan: str = "NaN", place: Callable[[Any], str] = "row {}".format) -> None:
        self.offset = offset
        self.labels = labels
        self.noun = noun
        self.nan = nan
        self.place = place


_EVERYWHERE = _Where()


class _Request:
    """A batch of states: the pair, the broadcast inputs, the pressures and the
    mask of the states not to evaluate (masked or missing inputs)."""

    def __init__(self, inputs, flag, datum="library"):
        names, values, p, z = _split_inputs(inputs)
        self.flag = flag
        self.shift = _datum.shift(datum, flag)
        self.names = names
        self.pair = PAIRS[names]
        a, mask_a = _as_input(names[0], values[0])
        b, mask_b = _as_input(names[1], values[1])
        self.z = None
        mask_p = None
        if z is not None:
            self.z, mask_p = _as_input("z", z)
            p = _atmosphere(_native.pz, self.z, flag)[0]
        elif p is None:
            p = STANDARD_PRESSURE[flag]
            p = np.asarray(p, dtype=np.float64)
        else:
            p, mask_p = _as_input("p", p)
        try:
            arrays = np.broadcast_arrays(a, b, p, *(() if self.z is None else (self.z,)))
        except ValueError:
            shapes = {names[0]: a.shape, names[1]: b.shape, "p" if z is None else "z": p.shape}
            raise ValueError(
                "the inputs do not broadcast to one shape: "
                + ", ".join(f"{k} {v}" for k, v in shapes.items())
            ) from None
        self.shape = arrays[0].shape
        self.a = np.ascontiguousarray(arrays[0]).reshape(-1)
        self.b = np.ascontiguousarray(arrays[1]).reshape(-1)
        self.p = np.ascontiguousarray(arrays[2]).reshape(-1)
        if self.z is not None:
            self.z = np.ascontiguousarray(arrays[3]).reshape(-1)
        if self.shift is not None:
            self._inputs_to_library_datum()
        masks = [m for m in (mask_a, mask_b, mask_p) if m is not None]
        self.mask = None
        if masks:
            mask = np.zeros(self.shape, dtype=bool)
            for m in masks:
                mask |= np.broadcast_to(m, self.shape)
            self.mask = mask.reshape(-1)

    def _inputs_to_library_datum(self):
        """Enthalpy and entropy inputs given in another datum, in the library's:
        the water's part of the shift needs W, known from a W input or from
        fixing the state (twice: W moves by some 1e-6 of itself the first time)."""
        moved = [i for i, n in enumerate(self.names) if PROPERTY_CODES.get(n.upper()) in
                 _datum.MOVED_CODES]
        shift = self.shift
        if not moved or shift is None:
            return
        given = [self.a.copy(), self.b.copy()]
        w_known = "w" in self.names
        w = (self.a if self.names[0] == "w" else self.b) if w_known else np.zeros(self.a.size)
        for _ in range(1 if w_known else 3):
            for i in moved:
                code = PROPERTY_CODES[self.names[i].upper()]
                value = _datum.from_datum(code, given[i], w, shift)
                if i == 0:
                    self.a = value
                else:
                    self.b = value
            if w_known:
                break
            _, out, codes = _native.eval_batch(self.pair, self.a, self.b, self.p,
                                               np.array([_datum.W_CODE], dtype=np.intc),
                                               self.flag, 0)
            w = np.where(codes[:, 0] == 0, out[:, 0], w)

    def run(self, codes, threads):
        """(out, codes), both (n, m); masked states are not evaluated (NaN, code 0).
        Enthalpies and entropies come in the request's datum."""
        extra = self.shift is not None and _datum.W_CODE not in codes
        if extra:
            codes = np.append(codes, np.intc(_datum.W_CODE)).astype(np.intc)
        out, element_codes = self._run(codes, threads)
        if self.shift is not None:
            j_w = int(np.flatnonzero(codes == _datum.W_CODE)[0])
            w = out[:, j_w]
            for j, code in enumerate(codes):
                if int(code) in _datum.MOVED_CODES:
                    out[:, j] = _datum.to_datum(int(code), out[:, j], w, self.shift)
        if extra:
            out, element_codes = out[:, :-1], element_codes[:, :-1]
        return out, element_codes

    def _run(self, codes, threads):
        if self.mask is None:
            rc, out, element_codes = _native.eval_batch(
                self.pair, self.a, self.b, self.p, codes, self.flag, threads)
        else:
            keep = np.flatnonzero(~self.mask)
            rc, kept_out, kept_codes = _native.eval_batch(
                self.pair, self.a[keep], self.b[keep], self.p[keep], codes, self.flag, threads)
            out = np.full((self.a.size, len(codes)), np.nan)
            element_codes = np.zeros((self.a.size, len(codes)), dtype=np.intc)
            out[keep] = kept_out
            element_codes[keep] = kept_codes
        if rc != 0:  # only a bad pair code or a null pointer, neither possible here
            raise WetgasError(f"wetgas_eval_batch refused the call (result {rc})", code=rc)
        return out, element_codes

    # -- messages ----------------------------------------------------------

    def _fmt(self, entry, value):
        unit = _unit(entry, self.flag)
        unit = "" if unit.startswith("(") or unit == "1" else " " + unit
        return f"{value:.10g}{unit}"

    def inputs_of(self, i):
        """The inputs of state i by name, as given."""
        inputs = {name: float(arr[i]) for name, arr in zip(self.names, (self.a, self.b))}
        if self.z is not None:
            inputs["z"] = float(self.z[i])
        else:
            inputs["p"] = float(self.p[i])
        return inputs

    def describe_state(self, i):
        parts = []
        for name, arr in zip(self.names, (self.a, self.b)):
            parts.append(f"{name} = {self._fmt(INPUTS[name], arr[i])}")
        if self.z is not None:
            parts.append(f"z = {self._fmt(ALTITUDE, self.z[i])}")
        else:
            parts.append(f"p = {self._fmt(PRESSURE, self.p[i])}")
        return ", ".join(parts)

    def _range(self, lo_which, hi_which, entry, value=None):
        lo = _native.const(lo_which, self.flag)[1]
        hi = _native.const(hi_which, self.flag)[1]

        def bound(b):
            # Short, unless the value would then read as equal to the bound it
            # lies beyond (-100 °C is below -99.99999999999997 °C, 173.15 K).
            short = f"{b:.6g}"
            return short if value is None or f"{value:.10g}" != short else repr(float(b))

        return lo, hi, f"{bound(lo)}..{bound(hi)} {_unit(entry, self.flag)}"

    def input_faults(self, i):
        """Statements of fact about inputs of state i that lie outside their ranges."""
        faults = []
        values = dict(zip(self.names, (self.a[i], self.b[i])))
        for name, v in values.items():
            if math.isnan(v):
                faults.append(f"the {INPUTS[name].description} {name} is NaN")
        if self.z is not None:
            zi = self.z[i]
            if _native.pz(zi, self.flag)[0] != 0:
                faults.append(
                    f"the altitude z = {self._fmt(ALTITUDE, zi)} is outside "
                    f"{_altitude_range(self.flag)}"
                )
        pi = self.p[i]
        if math.isnan(pi) and self.z is None:
            faults.append("the total pressure p is NaN")
        elif not math.isnan(pi):
            lo, hi, text = self._range(4, 5, PRESSURE, pi)
            if not lo <= pi <= hi:
                faults.append(f"the total pressure p = {self._fmt(PRESSURE, pi)} is outside {text}")
        for name in ("tdb", "twb", "tdew"):
            v = values.get(name)
            # The library compares a temperature with its limits as printed,
            # to six digits (-100 °C, -148 °F, 701.6 °F), in the caller's unit.
            t_lo, t_hi, _ = self._range(2, 3, INPUTS["tdb"])
            t_lo, t_hi = (float(f"{x:.6g}") for x in (t_lo, t_hi))
            t_text = f"{t_lo:g}..{t_hi:g} {_unit(INPUTS['tdb'], self.flag)}"
            if v is not None and not math.isnan(v) and not t_lo <= v <= t_hi:
                shown = self._fmt(INPUTS[name], v)
                if f"{v:.10g}" in (f"{t_lo:g}", f"{t_hi:g}"):
                    # Just past a limit: every digit, or it reads as the limit.
                    shown = shown.replace(f"{v:.10g}", repr(float(v)), 1)
                faults.append(
                    f"the {INPUTS[name].description} {name} = {shown} is outside {t_text}"
                )
        rh = values.get("rh")
        if rh is not None and not math.isnan(rh) and not 0.0 <= rh <= _RH_MAX:
            hint = " (a fraction, not a percentage)" if _RH_MAX < rh <= 100.0 else ""
            faults.append(f"the relative humidity rh = {rh:.10g} is outside 0..{_RH_MAX:g}{hint}")
        w = values.get("w")
        if w is not None and w < 0.0:
            faults.append(
                f"the humidity ratio w = {self._fmt(INPUTS['w'], w)} is negative "
                "(accepted: 0 and above)"
            )
        tdb = values.get("tdb")
        for name in ("twb", "tdew"):
            v = values.get(name)
            if tdb is not None and v is not None and v > tdb:
                faults.append(
                    f"the {INPUTS[name].description} {name} = {self._fmt(INPUTS[name], v)} is "
                    f"above the dry-bulb temperature tdb = {self._fmt(INPUTS['tdb'], tdb)} "
                    f"(accepted: {name} ≤ tdb)"
                )
        return faults

    def failure(self, out_codes, props, where=_EVERYWHERE, hint=""):
        """The exception for the first failed state of an (n, m) code array."""
        rows = np.flatnonzero(out_codes.any(axis=1))
        i = int(rows[0])
        j = int(np.flatnonzero(out_codes[i])[0])
        code = int(out_codes[i, j])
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
        count = rows.size
        total = out_codes.shape[0]
        counted = f"; {count} of {total} {where.noun} failed" if total > 1 else ""
        # The state alone, then the property: the library's reason for the
        # failure is that of the call that failed, on this thread.
        state_code, _ = _native.eval_scalar(
            self.pair, self.a[i], self.b[i], self.p[i], PROPERTY_CODES["P"], self.flag
        )
        if state_code == 0:
            code, _ = _native.eval_scalar(
                self.pair, self.a[i], self.b[i], self.p[i], PROPERTY_CODES[name], self.flag)
        reason = _native.last_reason()
        sentence = _native.reason_text(reason) if reason else RESULTS.get(code, "failure")
        state = self.describe_state(i)
        failed_property = None
        if state_code != 0:
            code = state_code
            faults = self.input_faults(i) if state_code == 4 else []
            if faults:
                text = f"no state{place}: {faults[0]} ({state})"
            else:
                text = f"no state{place} with {state}: {sentence}"
        else:
            failed_property = name
            prop = PROPERTIES[PROPERTY_CODES[name]]
            text = f"{name} ({prop.description}) cannot be evaluated{place} for {state}: {sentence}"
        return error_type(code)(
            text + counted + hint,
            code=code, reason=reason, sentence=sentence, inputs=self.inputs_of(i),
            units="SI" if self.flag == 0 else "IP", property=failed_property, index=index,
            label=label, count=int(count), total=int(total),
        )


# ---------------------------------------------------------------------------
# Public calls


def _check_errors(errors):
    if errors not in ("raise", "nan"):
        raise ValueError(f"errors must be 'raise' or 'nan', not {errors!r}")


def _unpack(arr2d, j, shape):
    col = np.ascontiguousarray(arr2d[:, j]).reshape(shape)
    return col[()] if col.ndim == 0 else col


def _unpack_masked(out, codes, j, mask, shape):
    failed = codes[:, j] != 0
    values: Any = np.ma.MaskedArray(out[:, j].reshape(shape), mask=(mask | failed).reshape(shape))
    result_codes: Any = np.ma.MaskedArray(codes[:, j].reshape(shape), mask=mask.reshape(shape))
    if not shape:
        return values[()], result_codes[()]
    return values, result_codes


def _evaluate(names, units, errors, return_codes, threads, inputs, where=_EVERYWHERE,
              datum="library"):
    _check_errors(errors)
    flag = _units_flag(units)
    single, plist = _property_list(names)
    req = _Request(inputs, flag, datum)
    codes_in = np.array([c for _, c in plist], dtype=np.intc)
    out, codes = req.run(codes_in, int(threads))
    if errors == "raise" and codes.any():
        raise req.failure(codes, plist, where,
                          f"; errors='nan' gives {where.nan} for failed values instead")
    values: Dict[str, Any] = {}
    result_codes: Dict[str, Any] = {}
    for j, (name, _) in enumerate(plist):
        if req.mask is None:
            values[name] = _unpack(out, j, req.shape)
            result_codes[name] = _unpack(codes, j, req.shape)
        else:
            values[name], result_codes[name] = _unpack_masked(out, codes, j, req.mask, req.shape)
    if single:
        (name, _), = plist
        values, result_codes = values[name], result_codes[name]
    return (values, result_codes) if return_codes else values


def props(names: Names, *, units: str = "SI", errors: str = "raise", return_codes: bool = False,
          threads: int = 0, datum: str = "library", **inputs: ArrayLike) -> Any:
    """Properties of states given by two inputs and a pressure (or altitude).

    names   a property name ("HM") or a list of names (["HM", "RH"]), any case
    inputs  two of tdb, twb, tdew, rh, w, hm (h), sm (s), vm (v), and p (bar or
            psi) or z (m or ft; standard atmosphere); scalars or arrays of any
            shapes that broadcast together. Without p or z the pressure is
            1.01325 bar (14.696 psi).
    units   "SI" or "IP"
    errors  "raise": an OutOfRangeError, ConvergenceError or NotApplicableError
            for the first state that failed; "nan": NaN there instead
    return_codes  also return the library's result codes (0 where a value was
            computed), shaped like the values
    threads 0: every core, 1: the calling thread only, k: at most k threads
    datum   "library" (dry air zero at 0 °C and 101325 Pa, liquid water zero at
            0.01 °C) or "ashrae" (dry air zero at 0 °F, liquid water zero at
            32 °F, as the ASHRAE IP tables): the datum of the enthalpies and
            entropies, inputs and outputs alike
    rhw     (an input, with any of tdb, tdew, w, pw, twb, hm, sm, vm, ah) the
            relative humidity over liquid water, as weather data give it
            below 0 °C (rh is over ice there), from -40 °C

    Returns an array (a float for scalar inputs) for one name, a dict of them
    keyed by upper-case name for a list; with return_codes, (values, codes).
    The values are bit for bit those of the scalar C call.

    Masked arrays are honoured: a state with a masked input (or None or
    pandas.NA in a sequence) is not evaluated, and the results are masked
    arrays, masked there and wherever a value failed; the codes are masked
    where the inputs were.
    """
    return _evaluate(names, units, errors, return_codes, threads, inputs, datum=datum)


_ALL_CODES = np.arange(len(PROPERTIES), dtype=np.intc)
_ALL_PROPS = [(p.name, p.code) for p in PROPERTIES]


class State:
    """One humid-air state with every property as an attribute.

    >>> s = wetgas.State(tdb=30, twb=20, p=1.01325)
    >>> round(s.rh, 4)
    0.3971

    Inputs as for props (two of tdb, twb, tdew, rh, w, hm, sm, vm; p or z);
    units "SI" or "IP". Properties are attributes in lower or upper case
    (s.hm, s.HM) and items (s["HM"]); a property that cannot be evaluated
    for this state raises its error when read.
    """

    units: str

    def __init__(self, units: str = "SI", datum: str = "library", **inputs: float) -> None:
        flag = _units_flag(units)
        req = _Request(inputs, flag, datum)
        if req.shape != ():
            raise TypeError("State takes scalar inputs; use wetgas.props for arrays")
        if req.mask is not None:
            raise TypeError("State takes numbers: a masked or missing input fixes no state")
        out, codes = req.run(_ALL_CODES, 1)
        state_fixed = codes[0, PROPERTY_CODES["P"]] == 0
        if not state_fixed:
            raise req.failure(codes, _ALL_PROPS)
        self._req = req
        self._values = out[0]
        self._codes = codes[0]
        self.units = "SI" if flag == 0 else "IP"
        self._label = req.describe_state(0)

    def __getattr__(self, name: str) -> float:
        key = name.upper()
        if name.startswith("_") or key not in PROPERTY_CODES:
            raise AttributeError(f"State has no property {name!r}")
        return self[key]

    def __getitem__(self, name: str) -> float:
        key, code = _property_code(name)
        if self._codes[code] != 0:
            mask = np.zeros((1, len(PROPERTIES)), dtype=np.intc)
            mask[0, code] = self._codes[code]
            raise self._req.failure(mask, _ALL_PROPS)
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
        lines = [f"wetgas.State: {self._label} ({self.units})"]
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
        code, _ = fn(zk, flag)  # again, for the library's reason
        reason = _native.last_reason()
        raise error_type(code)(
            f"no {what}{where}: the altitude z = {zk:.10g} {_unit(ALTITUDE, flag)} is outside "
            f"{_altitude_range(flag)}{counted}",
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
