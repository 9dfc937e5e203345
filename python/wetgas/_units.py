"""Units of the inputs: the spellings a caller or a file's ``units`` attribute
may use (CF/UDUNITS and the common ones), how each comes into the unit the
library call takes (through the library's own conversions wherever it has
the unit), and the rule that refuses unlabelled values plainly in another
unit, with the library's hints.

A unit is stated per input (``units={"tdb": "K", "p": "Pa"}``), or read from
the ``units`` attribute of an xarray variable. Without either, an input is
in the call's unit system (°C and bar in SI, °F and psi in IP), and values
that are plausible only in another unit are refused: temperatures from data
(or beside one in kelvin) that all read as kelvin, pressures that all read
as Pa or hPa, relative humidities that all read as percentages.
"""

from __future__ import annotations

import re
from typing import Any, Callable, Dict, Optional, Sequence, Tuple

import numpy as np

from . import _native
from ._catalog import PROPERTIES, PROPERTY_CODES
from ._errors import UnitError

# The kind of quantity of each input keyword.
KIND = {
    "tdb": "temperature", "twb": "temperature", "tdew": "temperature",
    "rh": "fraction", "rhw": "fraction",
    "w": "mass ratio",
    "hm": "energy", "sm": "entropy", "vm": "volume",
    "p": "pressure", "pw": "pressure",
    "ah": "density",
    "z": "length",
}

# How each unit of a kind comes into a call. SI and IP: the unit of the
# calls in that system, which the library converts itself
# (wetgas_to_internal, wetgas_from_internal, for the quantity of the
# property in _QUANTITY). A number k, or ("/", k): the unit is k times (or
# 1/k of) the library's internal unit of the quantity (K, Pa, kJ/kg,
# kJ/(kg K), m3/kg, kg/m3; their SI call units for the last four), by the
# unit's definition (1 hPa = 100 Pa, 1 degR = 1/1.8 K), and is scaled to it
# here before the library's conversion; for the kinds the library does not
# convert (fractions, mass ratios, altitudes) a multiple of the kind's one
# unit (1, kg/kg, m).
_SI, _IP = "SI", "IP"
_UNITS: Dict[str, Dict[str, Any]] = {
    "temperature": {"K": 1.0, "degC": _SI, "degF": _IP, "degR": ("/", 1.8)},
    "pressure": {"Pa": 1.0, "hPa": 100.0, "kPa": 1000.0, "MPa": 1e6, "mbar": 100.0,
                 "bar": _SI, "atm": 101325.0, "psi": _IP},
    "fraction": {"1": 1.0, "%": ("/", 100.0)},
    "mass ratio": {"kg/kg": 1.0, "g/kg": ("/", 1000.0), "lb/lb": 1.0, "gr/lb": ("/", 7000.0)},
    "energy": {"kJ/kg": _SI, "J/kg": ("/", 1000.0), "Btu/lb": _IP},
    "entropy": {"kJ/(kg K)": _SI, "J/(kg K)": ("/", 1000.0), "Btu/(lb degF)": _IP},
    "volume": {"m3/kg": _SI, "ft3/lb": _IP},
    "density": {"kg/m3": _SI, "g/m3": ("/", 1000.0), "lb/ft3": _IP},
    "length": {"m": _SI, "km": 1000.0, "ft": _IP},
}

# The property whose quantity a kind is, for the library's conversions; the
# library converts no fraction or mass ratio, and has no property of length.
_QUANTITY = {"temperature": "TDB", "pressure": "P", "energy": "HM", "entropy": "SM",
             "volume": "VM", "density": "AH"}

# The foot in metres, by its definition: the altitude is the one input the
# library has no conversion for (it is no property of a state).
_M_PER_FT = 0.3048

# The unit each kind is taken in by the library call, SI and IP.
CALL_UNIT = {
    "temperature": ("degC", "degF"), "pressure": ("bar", "psi"), "fraction": ("1", "1"),
    "mass ratio": ("kg/kg", "lb/lb"), "energy": ("kJ/kg", "Btu/lb"),
    "entropy": ("kJ/(kg K)", "Btu/(lb degF)"), "volume": ("m3/kg", "ft3/lb"),
    "density": ("kg/m3", "lb/ft3"), "length": ("m", "ft"),
}

# Other spellings, matched with their case first and then in lower case (the
# lower-case match leaves out what a prefix makes ambiguous: mPa is not MPa).
_SPELLINGS = {
    "temperature": {
        "K": ["K", "kelvin", "kelvins", "degK", "deg_K", "deg K", "°K", "degree_Kelvin",
              "degrees_Kelvin", "degree Kelvin", "degrees Kelvin"],
        "degC": ["degC", "°C", "℃", "C", "deg_C", "deg C", "degrees_C", "degree_C", "degrees C",
                 "degree C", "celsius", "degree_Celsius", "degrees_Celsius", "degree Celsius",
                 "degrees Celsius", "degC_interval"],
        "degF": ["degF", "°F", "℉", "F", "deg_F", "deg F", "degrees_F", "degree_F", "degrees F",
                 "degree F", "fahrenheit", "degree_Fahrenheit", "degrees_Fahrenheit",
                 "degree Fahrenheit", "degrees Fahrenheit"],
        "degR": ["degR", "°R", "R", "deg_R", "rankine", "degree_Rankine", "degrees_Rankine"],
    },
    "pressure": {
        "Pa": ["Pa", "pascal", "pascals", "N m-2", "N/m2"],
        "hPa": ["hPa", "hectopascal", "hectopascals"],
        "kPa": ["kPa", "kilopascal", "kilopascals"],
        "MPa": ["MPa", "megapascal", "megapascals"],
        "mbar": ["mbar", "millibar", "millibars", "mb"],
        "bar": ["bar", "bars"],
        "atm": ["atm", "atmosphere", "atmospheres"],
        "psi": ["psi", "psia", "lbf/in2", "lbf in-2"],
    },
    "fraction": {"1": ["1", "", "fraction", "0-1", "kg kg-1"], "%": ["%", "percent", "pct"]},
    "mass ratio": {
        "kg/kg": ["kg/kg", "kg kg-1", "kg kg**-1", "kg kg^-1", "1", ""],
        "g/kg": ["g/kg", "g kg-1", "g kg**-1", "g kg^-1"],
        "lb/lb": ["lb/lb", "lb lb-1"],
        "gr/lb": ["gr/lb", "grains/lb", "gr lb-1"],
    },
    "energy": {"kJ/kg": ["kJ/kg", "kJ kg-1", "kJ kg**-1", "kJ kg^-1"],
               "J/kg": ["J/kg", "J kg-1", "J kg**-1", "J kg^-1"],
               "Btu/lb": ["Btu/lb", "Btu lb-1", "BTU/lb"]},
    "entropy": {"kJ/(kg K)": ["kJ/(kg K)", "kJ/(kg·K)", "kJ/kg/K", "kJ kg-1 K-1",
                              "kJ kg**-1 K**-1", "kJ kg^-1 K^-1"],
                "J/(kg K)": ["J/(kg K)", "J/(kg·K)", "J/kg/K", "J kg-1 K-1", "J kg**-1 K**-1"],
                "Btu/(lb degF)": ["Btu/(lb degF)", "Btu/(lb·°F)", "Btu/(lb °F)", "Btu/lb/°F",
                                  "Btu/(lb·F)", "Btu/(lb F)", "Btu lb-1 degF-1"]},
    "volume": {"m3/kg": ["m3/kg", "m³/kg", "m3 kg-1", "m**3 kg**-1", "m^3 kg^-1"],
               "ft3/lb": ["ft3/lb", "ft³/lb", "ft3 lb-1"]},
    "density": {"kg/m3": ["kg/m3", "kg/m³", "kg m-3", "kg m**-3", "kg m^-3"],
                "g/m3": ["g/m3", "g/m³", "g m-3", "g m**-3", "g m^-3"],
                "lb/ft3": ["lb/ft3", "lb/ft³", "lb ft-3"]},
    "length": {"m": ["m", "meter", "metre", "meters", "metres"], "km": ["km"],
               "ft": ["ft", "foot", "feet"]},
}
# Lower-case forms that would be read as another unit by case: mPa (milli)
# is not MPa, a "k" or "c" alone is no temperature unit.
_CASE_ONLY = {"MPa", "K", "C", "F", "R", "Pa"}

_LOOKUP: Dict[str, Dict[str, str]] = {}
_LOOKUP_LOWER: Dict[str, Dict[str, str]] = {}
for _kind, _units in _SPELLINGS.items():
    _LOOKUP[_kind] = {}
    _LOOKUP_LOWER[_kind] = {}
    for _unit, _names in _units.items():
        for _name in _names:
            _LOOKUP[_kind][_name] = _unit
            if _name not in _CASE_ONLY:
                _LOOKUP_LOWER[_kind][_name.lower()] = _unit
del _kind, _units, _unit, _names, _name


def _normal(text: str) -> str:
    return re.sub(r"\s+", " ", str(text).strip())


def canonical(kind: str, text: str) -> Optional[str]:
    """The unit a spelling names for a kind of quantity, or None."""
    t = _normal(text)
    return _LOOKUP[kind].get(t) or _LOOKUP_LOWER[kind].get(t.lower())


def spellings(kind: str) -> str:
    return ", ".join(repr(u) for u in _UNITS[kind])


def _scale(how: Any) -> Optional[Callable[[np.ndarray], np.ndarray]]:
    """x times k, or x / k, for a unit that is a multiple of another."""
    if how == 1.0:
        return None
    if isinstance(how, tuple):
        k = how[1]
        return lambda x: x / k
    return lambda x: x * how


def _chain(*steps: Optional[Callable[[np.ndarray], np.ndarray]]
           ) -> Optional[Callable[[np.ndarray], np.ndarray]]:
    given = [s for s in steps if s is not None]
    if not given:
        return None
    if len(given) == 1:
        return given[0]

    def run(x: np.ndarray) -> np.ndarray:
        for step in given:
            x = step(x)
        return x
    return run


def converter(kind: str, unit: str, flag: int) -> Optional[Callable[[np.ndarray], np.ndarray]]:
    """The float64 function from a unit to the call's (None where they are one).

    For a temperature, pressure, enthalpy, entropy, volume or density the
    library converts: a unit of the other system through its internal unit
    (wetgas_to_internal, then wetgas_from_internal), the internal unit
    itself and its multiples (K, Pa, hPa, J/kg, ...) into the call's unit by
    wetgas_from_internal; so a value reaches the calls with the bits any
    host that converts through the library gives them."""
    how = _UNITS[kind][unit]
    system = (_SI, _IP)[flag]
    if how == system:
        return None
    if kind in _QUANTITY:
        prop = PROPERTY_CODES[_QUANTITY[kind]]
        steps = []
        if how in (_SI, _IP):
            steps.append((_native.lib.wetgas_to_internal, prop, 0 if how == _SI else 1))
        steps.append((_native.lib.wetgas_from_internal, prop, flag))
        return _chain(None if how in (_SI, _IP) else _scale(how), _native.converter(steps))
    if kind == "length":
        metres = _scale(_M_PER_FT) if how == _IP else (None if how == _SI else _scale(how))
        return _chain(metres, _scale(("/", _M_PER_FT)) if flag else None)
    return _scale(how)


def unit_for(key: str, canonical_key: str, text: str) -> str:
    """The canonical unit of a stated unit text, or a UnitError naming the input."""
    kind = KIND.get(canonical_key)
    if kind is None:
        raise UnitError(f"{key} takes no unit of its own (units= names inputs such as tdb, rh, p)")
    unit = canonical(kind, text)
    if unit is None:
        raise UnitError(f"{key}: unknown {kind} unit {str(text)!r}; the units are "
                        f"{spellings(kind)} (and their CF/UDUNITS spellings)")
    return unit


# -- Values plainly in another unit -------------------------------------------

# Air temperatures in kelvin: from the library's lowest temperature,
# -100 degC, to the boiling point at sea level. Taken as degC (or degF) they
# would be air at 173 to 373 degC (78 to 190 degC). The library's hint
# speaks of a value it refused, and these it accepts: this rule is the
# package's own. It judges values that come from data (arrays, Series and
# DataArrays of any size, numpy scalars), where a unit attribute lost on the
# way leaves kelvin unlabelled; a number the caller types is the caller's
# statement (tdb=300 is 300 degC) unless another temperature of the same
# call is in kelvin.
_KELVIN_BAND = (173.15, 373.15)


def _finite_range(x: np.ndarray) -> Optional[Tuple[float, float, int]]:
    """(min, max, count) of the finite values, or None when there are none."""
    x = np.asarray(x)
    if x.size == 0:
        return None
    finite = np.isfinite(x)
    count = int(np.count_nonzero(finite))
    if count == 0:
        return None
    if count != x.size:
        x = x[finite]
    return float(x.min()), float(x.max()), count


def _python_unit(kind: str, unit: str) -> str:
    """The spelling units= takes for a unit the library names ("°F": "degF")."""
    return canonical(kind, unit) or unit


def plain_unit_check(key: str, kind: str, values: np.ndarray, flag: int, typed: bool = False,
                     kelvin: Sequence[str] = ()) -> None:
    """Refuse, with a hint, values without a stated unit that are plausible only
    in another unit than the call's: temperatures that all read as kelvin,
    where they come from data (not typed) or where kelvin names the call's
    temperatures in K, and relative humidities or a pressure every value of
    which the library refuses and reads, by its hint
    (wetgas_input_hint_unit), as one other unit."""
    stats = _finite_range(values)
    if stats is None:
        return
    lo, hi, count = stats
    call = CALL_UNIT[kind][flag]
    shown = f"{lo:.6g}" if lo == hi else f"{lo:.6g} to {hi:.6g}"
    if (kind == "temperature" and (kelvin or not typed)
            and _KELVIN_BAND[0] <= lo and hi <= _KELVIN_BAND[1]):
        which = f"every value ({shown})" if count > 1 else f"its value, {shown},"
        named = " and ".join(kelvin)
        beside = f" (as {named} of the same call {'are' if len(kelvin) > 1 else 'is'})" \
            if kelvin else ""
        they, are = ("they", "are") if count > 1 else ("it", "is")
        raise UnitError(
            f"{key}: {which} reads as an air temperature in kelvin{beside}, not in "
            f"{call}; say which unit {they} {are} in, units={{{key!r}: 'K'}} (or "
            f"units={{{key!r}: {call!r}}} if {they} really {are} {call})")
    quantity = {"fraction": key.upper(), "pressure": "P" if key == "p" else None}.get(kind)
    if quantity is None or (kind == "fraction" and count < 2):
        return
    code = PROPERTY_CODES[quantity]
    lower, upper = _native.input_range(code, flag)
    if lo <= upper:
        return  # some value is accepted
    unit, meant_lo = _native.input_hint_unit(code, flag, lo, lower, upper)
    unit_hi, meant_hi = _native.input_hint_unit(code, flag, hi, lower, upper)
    if not unit or unit != unit_hi or (kind == "pressure" and unit not in ("Pa", "hPa")):
        # A pressure that reads as kPa, or as the other system's unit, is
        # refused value by value instead, with the hint in the message.
        return
    if unit == "%":
        raise UnitError(
            f"{key}: every value ({shown}) reads as a percentage, and the relative humidity "
            f"is a fraction; say so with units={{{key!r}: '%'}}, or divide by 100")
    meant = f"{meant_lo:.6g}" if lo == hi else f"{meant_lo:.6g} to {meant_hi:.6g}"
    raise UnitError(
        f"{key}: {shown} looks like {unit}, not {call} ({meant} {call}; the pressure range is "
        f"{lower:g} to {upper:g} {call}); say so with "
        f"units={{{key!r}: {_python_unit(kind, unit)!r}}}, or give {call}")


def hint(key: str, kind: str, quantity: int, value: float, lower: float, upper: float,
         flag: int) -> str:
    """The library's hint for a refused value of an input given without a unit
    (wetgas_input_hint_unit), in the package's words: " (101325 looks like
    Pa, 1.01325 bar: say so with units={'p': 'Pa'})"; "" for none."""
    unit, meant = _native.input_hint_unit(quantity, flag, value, lower, upper)
    if not unit:
        return ""
    if unit == "%":
        return (f" (a fraction, not a percentage: for {value:g} % write {meant:g}, or state "
                f"units={{{key!r}: '%'}})")
    prop = PROPERTIES[quantity]
    call = prop.si_unit if flag == 0 else prop.ip_unit
    return (f" ({value:g} looks like {unit}, {meant:.6g} {call}: say so with "
            f"units={{{key!r}: {_python_unit(kind, unit)!r}}})")
