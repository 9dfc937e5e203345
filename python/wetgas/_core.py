"""Vectorised evaluation (props), the State object, and readable errors."""

import difflib
import math

import numpy as np

from . import _native
from ._tables import (
    ALTITUDE,
    INPUT_ALIASES,
    INPUTS,
    PAIRS,
    PRESSURE,
    PROPERTIES,
    PROPERTY_CODES,
    RESULTS,
)

# ---------------------------------------------------------------------------
# Errors


class WetgasError(Exception):
    """A state or a property that the library could not evaluate.

    ``code`` is the library's result code, ``index`` the position of the
    first failed element in the broadcast inputs (``()`` for scalars) and
    ``property`` the name of the property asked for.
    """

    code = None

    def __init__(self, message, code=None, index=None, property=None):
        super().__init__(message)
        if code is not None:
            self.code = code
        self.index = index
        self.property = property


class OutOfRangeError(WetgasError, ValueError):
    """An input, or a quantity derived from the inputs, left its valid range (result 4)."""

    code = 4


class ConvergenceError(WetgasError, ArithmeticError):
    """An iteration did not converge, or another internal failure (result 2)."""

    code = 2


class NotApplicableError(WetgasError, ValueError):
    """The quantity does not apply to the state (result 3)."""

    code = 3


_ERROR_TYPES = {2: ConvergenceError, 3: NotApplicableError, 4: OutOfRangeError}

# ---------------------------------------------------------------------------
# Units, names and inputs


def _units_flag(units):
    if isinstance(units, str):
        key = units.strip().upper()
        if key in ("SI", "IP"):
            return 0 if key == "SI" else 1
    elif isinstance(units, (int, np.integer)) and not isinstance(units, bool) and units in (0, 1):
        return int(units)
    raise ValueError(f"units must be 'SI' or 'IP', not {units!r}")


def _unit(entry, flag):
    return entry.si_unit if flag == 0 else entry.ip_unit


def _property_code(name):
    if isinstance(name, str):
        key = name.strip().upper()
        if key in PROPERTY_CODES:
            return key, PROPERTY_CODES[key]
        near = difflib.get_close_matches(key, PROPERTY_CODES, n=3)
        hint = f"; did you mean {', '.join(near)}?" if near else ""
        raise ValueError(
            f"unknown property {name!r}{hint} (the names are {', '.join(PROPERTY_CODES)})"
        )
    raise TypeError(f"a property is named by a string such as 'HM', not {name!r}")


def _property_list(names):
    """(single, [(name, code), ...]) for a name or a sequence of names."""
    if isinstance(names, str):
        return True, [_property_code(names)]
    try:
        items = list(names)
    except TypeError:
        raise TypeError(f"props takes a property name or a list of names, not {names!r}") from None
    if not items:
        raise ValueError("no property was asked for")
    return False, [_property_code(n) for n in items]


_PAIR_CHOICES = ", ".join(f"{a}+{b}" for a, b in PAIRS)


def _split_inputs(inputs):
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
    else:
        raise TypeError(
            f"{n1} and {n2} do not fix a state together; the pairs are {_PAIR_CHOICES}"
        )
    if p is not None and z is not None:
        raise TypeError("give the pressure p or the altitude z, not both")
    return names, values, p, z


# Standard sea-level pressure in bar and in psi, used when neither p nor z is given.
STANDARD_PRESSURE = (1.01325, 14.696)


def _as_float_array(name, value):
    try:
        return np.asarray(value, dtype=np.float64)
    except (TypeError, ValueError):
        raise TypeError(f"{name} must be a number or an array of numbers, not {value!r}") from None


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


class _Request:
    """A batch of states: the pair, the broadcast inputs and the pressures."""

    def __init__(self, inputs, flag):
        names, values, p, z = _split_inputs(inputs)
        self.flag = flag
        self.names = names
        # Position of these inputs in a larger array (a chunk of a dask
        # array), so that errors give the index in the whole array.
        self.index_offset = None
        self.pair = PAIRS[names]
        a = _as_float_array(names[0], values[0])
        b = _as_float_array(names[1], values[1])
        self.z = None
        if z is not None:
            self.z = _as_float_array("z", z)
            p = _atmosphere(_native.pz, self.z, flag)[0]
        elif p is None:
            p = STANDARD_PRESSURE[flag]
        p = _as_float_array("p", p)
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

    def run(self, codes, threads):
        rc, out, element_codes = _native.eval_batch(
            self.pair, self.a, self.b, self.p, codes, self.flag, threads
        )
        if rc != 0:  # only a bad pair code or a null pointer, neither possible here
            raise RuntimeError(f"wetgas_eval_batch refused the call (result {rc})")
        return out, element_codes

    # -- messages ----------------------------------------------------------

    def _fmt(self, entry, value):
        unit = _unit(entry, self.flag)
        unit = "" if unit.startswith("(") or unit == "1" else " " + unit
        return f"{value:.10g}{unit}"

    def describe_state(self, i):
        parts = []
        for name, arr in zip(self.names, (self.a, self.b)):
            parts.append(f"{name} = {self._fmt(INPUTS[name], arr[i])}")
        if self.z is not None:
            parts.append(f"z = {self._fmt(ALTITUDE, self.z[i])}")
        else:
            parts.append(f"p = {self._fmt(PRESSURE, self.p[i])}")
        return ", ".join(parts)

    def _range(self, lo_which, hi_which, entry):
        lo = _native.const(lo_which, self.flag)[1]
        hi = _native.const(hi_which, self.flag)[1]
        return lo, hi, f"{lo:.6g}..{hi:.6g} {_unit(entry, self.flag)}"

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
            lo, hi, text = self._range(4, 5, PRESSURE)
            if not lo <= pi <= hi:
                faults.append(f"the total pressure p = {self._fmt(PRESSURE, pi)} is outside {text}")
        t_lo, t_hi, t_text = self._range(2, 3, INPUTS["tdb"])
        for name in ("tdb", "twb", "tdew"):
            v = values.get(name)
            if v is not None and not math.isnan(v) and not t_lo <= v <= t_hi:
                faults.append(
                    f"the {INPUTS[name].description} {name} = {self._fmt(INPUTS[name], v)} "
                    f"is outside {t_text}"
                )
        rh = values.get("rh")
        if rh is not None and not math.isnan(rh) and not 0.0 <= rh <= 1.0:
            hint = " (a fraction, not a percentage)" if 1.0 < rh <= 100.0 else ""
            faults.append(f"the relative humidity rh = {rh:.10g} is outside 0..1{hint}")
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

    def failure(self, out_codes, props):
        """The exception for the first failed element of an (n, m) code array."""
        flat = np.flatnonzero(out_codes)
        first = int(flat[0])
        m = out_codes.shape[1]
        i, j = divmod(first, m)
        code = int(out_codes[i, j])
        name = props[j][0]
        index = np.unravel_index(i, self.shape) if self.shape else ()
        index = tuple(int(k) + o for k, o in zip(index, self.index_offset or (0,) * len(index)))
        where = f" at index {index}" if self.shape else ""
        count = ""
        if flat.size > 1:
            count = f" ({flat.size} of {out_codes.size} values failed)"
        state_code, _ = _native.eval_scalar(
            self.pair, self.a[i], self.b[i], self.p[i], PROPERTY_CODES["P"], self.flag
        )
        state = self.describe_state(i)
        if state_code != 0:
            faults = self.input_faults(i) if state_code == 4 else []
            if faults:
                text = f"no state{where}: {faults[0]} ({state})"
            elif state_code == 4:
                t_text = self._range(2, 3, INPUTS["tdb"])[2]
                p_text = self._range(4, 5, PRESSURE)[2]
                text = (
                    f"no state{where} with {state}: it would lie outside the valid range "
                    f"(dry-bulb temperature {t_text}, pressure {p_text}, "
                    "relative humidity at most 1)"
                )
            else:
                text = f"no state{where} with {state}: {RESULTS.get(state_code, 'failure')}"
            code = state_code
        else:
            prop = PROPERTIES[PROPERTY_CODES[name]]
            text = (
                f"{name} ({prop.description}) cannot be evaluated{where} for {state}: "
                f"{RESULTS.get(code, 'failure')}"
            )
        cls = _ERROR_TYPES.get(code, WetgasError)
        return cls(
            text + count + "; errors='nan' gives NaN for failed values instead",
            code=code, index=index, property=name,
        )


# ---------------------------------------------------------------------------
# Public calls


def _check_errors(errors):
    if errors not in ("raise", "nan"):
        raise ValueError(f"errors must be 'raise' or 'nan', not {errors!r}")


def _unpack(arr2d, j, shape):
    col = np.ascontiguousarray(arr2d[:, j]).reshape(shape)
    return col[()] if col.ndim == 0 else col


def props(names, *, units="SI", errors="raise", return_codes=False, threads=0,
          _index_offset=None, **inputs):
    """Properties of states given by two inputs and a pressure (or altitude).

    names   a property name ("HM") or a list of names (["HM", "RH"]), any case
    inputs  two of tdb, twb, tdew, rh, w, hm (h), sm (s), vm (v), and p (bar or
            psi) or z (m or ft; standard atmosphere); scalars or arrays of any
            shapes that broadcast together. Without p or z the pressure is
            1.01325 bar (14.696 psi).
    units   "SI" or "IP"
    errors  "raise": an OutOfRangeError, ConvergenceError or NotApplicableError
            for the first value that failed; "nan": NaN there instead
    return_codes  also return the library's result codes (0 where a value was
            computed), shaped like the values
    threads 0: every core, 1: the calling thread only, k: at most k threads

    Returns an array (a float for scalar inputs) for one name, a dict of them
    keyed by upper-case name for a list; with return_codes, (values, codes).
    The values are bit for bit those of the scalar C call.
    """
    _check_errors(errors)
    flag = _units_flag(units)
    single, plist = _property_list(names)
    req = _Request(inputs, flag)
    req.index_offset = _index_offset
    codes_in = np.array([c for _, c in plist], dtype=np.intc)
    out, codes = req.run(codes_in, int(threads))
    if errors == "raise" and codes.any():
        raise req.failure(codes, plist)
    if single:
        values = _unpack(out, 0, req.shape)
        result_codes = _unpack(codes, 0, req.shape)
    else:
        values = {name: _unpack(out, j, req.shape) for j, (name, _) in enumerate(plist)}
        result_codes = {name: _unpack(codes, j, req.shape) for j, (name, _) in enumerate(plist)}
    return (values, result_codes) if return_codes else values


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

    def __init__(self, units="SI", **inputs):
        flag = _units_flag(units)
        req = _Request(inputs, flag)
        if req.shape != ():
            raise TypeError("State takes scalar inputs; use wetgas.props for arrays")
        out, codes = req.run(_ALL_CODES, 1)
        state_fixed = codes[0, PROPERTY_CODES["P"]] == 0
        if not state_fixed:
            raise req.failure(codes, _ALL_PROPS)
        self._req = req
        self._values = out[0]
        self._codes = codes[0]
        self.units = "SI" if flag == 0 else "IP"
        self._label = req.describe_state(0)

    def __getattr__(self, name):
        key = name.upper()
        if name.startswith("_") or key not in PROPERTY_CODES:
            raise AttributeError(f"State has no property {name!r}")
        return self[key]

    def __getitem__(self, name):
        key, code = _property_code(name)
        if self._codes[code] != 0:
            mask = np.zeros((1, len(PROPERTIES)), dtype=np.intc)
            mask[0, code] = self._codes[code]
            raise self._req.failure(mask, _ALL_PROPS)
        return float(self._values[code])

    def __dir__(self):
        return sorted(set(super().__dir__()) | {p.name.lower() for p in PROPERTIES})

    def as_dict(self):
        """Every property by upper-case name; NaN where it cannot be evaluated."""
        return {p.name: float(self._values[p.code]) for p in PROPERTIES}

    def codes(self):
        """The library's result code of every property by upper-case name."""
        return {p.name: int(self._codes[p.code]) for p in PROPERTIES}

    def __repr__(self):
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
}


def const(name, units="SI"):
    """Molar masses (kg/kmol) and the limits of the valid range in the chosen units.

    name: molar_mass_water, molar_mass_air, t_min, t_max (°C or °F), p_min, p_max
    (bar or psi).
    """
    flag = _units_flag(units)
    if name not in _CONSTANTS:
        raise ValueError(f"unknown constant {name!r} (the names are {', '.join(_CONSTANTS)})")
    code, value = _native.const(_CONSTANTS[name], flag)
    if code != 0:
        raise RuntimeError(f"wetgas_const failed for {name} (result {code})")
    return value


def _atmosphere_call(fn, what, z, units, errors):
    _check_errors(errors)
    flag = _units_flag(units)
    zarr = _as_float_array("z", z)
    values, codes = _atmosphere(fn, zarr, flag)
    if errors == "raise" and codes.any():
        k = int(np.flatnonzero(codes)[0])
        zk = float(zarr.reshape(-1)[k])
        index = tuple(int(x) for x in np.unravel_index(k, zarr.shape)) if zarr.shape else ()
        where = f" at index {index}" if zarr.shape else ""
        raise OutOfRangeError(
            f"no {what}{where}: the altitude z = {zk:.10g} {_unit(ALTITUDE, flag)} is outside "
            f"{_altitude_range(flag)}",
            code=int(codes.reshape(-1)[k]),
            index=index,
        )
    return values[()] if values.ndim == 0 else values


def pz(z, units="SI", errors="raise"):
    """Pressure of the standard atmosphere (bar or psi) at altitude z (m or ft)."""
    return _atmosphere_call(_native.pz, "standard-atmosphere pressure", z, units, errors)


def tz(z, units="SI", errors="raise"):
    """Temperature of the standard atmosphere (°C or °F) at altitude z (m or ft)."""
    return _atmosphere_call(_native.tz, "standard-atmosphere temperature", z, units, errors)
