"""Units of the inputs: the spellings a caller or a file's ``units`` attribute
may use (CF/UDUNITS and the common ones), the conversion of each into the
unit the library call takes, in double precision, and the rule that refuses
unlabelled values plainly in another unit.

A unit is stated per input (``units={"tdb": "K", "p": "Pa"}``), or read from
the ``units`` attribute of an xarray variable. Without either, an input is
in the call's unit system (°C and bar in SI, °F and psi in IP), and values
that are plausible only in another unit are refused: temperatures that all
read as kelvin, pressures that all read as Pa or hPa, relative humidities
that all read as percentages.
"""

from __future__ import annotations

import re
from typing import Callable, Dict, Optional, Tuple

import numpy as np

from . import _native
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

# Each unit of a kind as (offset, factor): the value in the kind's base unit
# (K, Pa, 1, kg/kg, kJ/kg, kJ/(kg K), m3/kg, kg/m3, m) is (x + offset) *
# factor. The IP units are those of their definitions: 1 lb = 0.45359237 kg,
# 1 ft = 0.3048 m, 1 Btu/lb = 2.326 kJ/kg, 1 Btu/(lb °F) = 4.1868 kJ/(kg K).
_PSI_PA = 0.45359237 * 9.80665 / 0.0254 ** 2
_UNITS: Dict[str, Dict[str, Tuple[float, float]]] = {
    "temperature": {"K": (0.0, 1.0), "degC": (273.15, 1.0), "degF": (459.67, 1.0 / 1.8),
                    "degR": (0.0, 1.0 / 1.8)},
    "pressure": {"Pa": (0.0, 1.0), "hPa": (0.0, 100.0), "kPa": (0.0, 1000.0),
                 "MPa": (0.0, 1e6), "mbar": (0.0, 100.0), "bar": (0.0, 1e5),
                 "atm": (0.0, 101325.0), "psi": (0.0, _PSI_PA)},
    "fraction": {"1": (0.0, 1.0), "%": (0.0, 0.01)},
    "mass ratio": {"kg/kg": (0.0, 1.0), "g/kg": (0.0, 0.001), "lb/lb": (0.0, 1.0),
                   "gr/lb": (0.0, 1.0 / 7000.0)},
    "energy": {"kJ/kg": (0.0, 1.0), "J/kg": (0.0, 0.001), "Btu/lb": (0.0, 2.326)},
    "entropy": {"kJ/(kg K)": (0.0, 1.0), "J/(kg K)": (0.0, 0.001),
                "Btu/(lb degF)": (0.0, 4.1868)},
    "volume": {"m3/kg": (0.0, 1.0), "ft3/lb": (0.0, 0.3048 ** 3 / 0.45359237)},
    "density": {"kg/m3": (0.0, 1.0), "g/m3": (0.0, 0.001),
                "lb/ft3": (0.0, 0.45359237 / 0.3048 ** 3)},
    "length": {"m": (0.0, 1.0), "km": (0.0, 1000.0), "ft": (0.0, 0.3048)},
}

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


# Pa per psi as the library converts: it takes a pressure in psi as psi /
# (its factor), and its standard pressure in psi, wetgas_pz(0), is 101325 Pa
# times that factor; a pressure stated in Pa reaches it as that Pa.
_LIBRARY_PSI_PA = 101325.0 / _native.pz(0.0, 1)[1]


def converter(kind: str, unit: str, flag: int) -> Optional[Callable[[np.ndarray], np.ndarray]]:
    """The float64 function from a unit to the call's (None where they are one)."""
    target = CALL_UNIT[kind][flag]
    if unit == target:
        return None
    off_in, f_in = _UNITS[kind][unit]
    off_out, f_out = _UNITS[kind][target]
    if kind == "pressure" and target == "psi":
        f_out = _LIBRARY_PSI_PA
    if kind == "temperature":
        # Through kelvin, as the library writes its own conversions: the
        # offsets added and removed in the units they belong to.
        def temperature(x, off_in=off_in, f_in=f_in, off_out=off_out, f_out=f_out):
            k = (x + off_in) * f_in if off_in else x * f_in
            return k / f_out - off_out if off_out else k / f_out
        return temperature
    if f_in == f_out:
        return None

    def scale(x: np.ndarray, a: float = f_in, b: float = f_out) -> np.ndarray:
        # One rounding where a factor is 1: x / 1e5 for Pa to bar.
        if b == 1.0:
            return x * a
        if a == 1.0:
            return x / b
        return x * (a / b)
    return scale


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
# -100 degC, to the boiling point at sea level. Taken as degC (or degF) a
# whole array of them would be air at 173 to 373 degC (78 to 190 degC).
_KELVIN_BAND = (173.15, 373.15)
# Air pressures: 30 to 110 kPa, high mountains to below sea level.
_AIR_PA = (30000.0, 110000.0)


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


def plain_unit_check(key: str, kind: str, values: np.ndarray, flag: int,
                     p_range: Tuple[float, float]) -> None:
    """Refuse, with a hint, values without a stated unit that are plausible only
    in another unit than the call's."""
    stats = _finite_range(values)
    if stats is None:
        return
    lo, hi, count = stats
    call = CALL_UNIT[kind][flag]
    shown = f"{lo:.6g}" if lo == hi else f"{lo:.6g} to {hi:.6g}"
    if kind == "temperature" and count > 1 and _KELVIN_BAND[0] <= lo and hi <= _KELVIN_BAND[1]:
        raise UnitError(
            f"{key}: every value ({shown}) reads as an air temperature in kelvin, not in "
            f"{call}; say which unit they are in, units={{{key!r}: 'K'}} (or "
            f"units={{{key!r}: {call!r}}} if they really are {call})")
    if kind == "fraction" and count > 1 and lo > 2.0 and hi <= 100.0:
        raise UnitError(
            f"{key}: every value ({shown}) reads as a percentage, and the relative humidity "
            f"is a fraction; say so with units={{{key!r}: '%'}}, or divide by 100")
    if kind == "pressure" and key == "p" and lo > p_range[1]:
        # Every value above the library's range and an air pressure in Pa or
        # in hPa: the unit, not the data, is wrong.
        for unit, pa in (("Pa", 1.0), ("hPa", 100.0)):
            if _AIR_PA[0] <= lo * pa and hi * pa <= _AIR_PA[1]:
                raise UnitError(
                    f"{key}: {shown} looks like {unit}, not {call} (the pressure range is "
                    f"{p_range[0]:g} to {p_range[1]:g} {call}); say so with "
                    f"units={{{key!r}: {unit!r}}}, or give {call}")


def pressure_hint(value: float, flag: int) -> str:
    """A hint for a pressure outside the range that reads as an air pressure in
    another unit (the command's rule): "101325 looks like Pa ..."."""
    if not np.isfinite(value):
        return ""
    call = CALL_UNIT["pressure"][flag]
    for unit, pa in (("kPa", 1000.0), ("hPa", 100.0), ("Pa", 1.0)) + (
            (("bar", 1e5),) if flag else (("psi", _PSI_PA),)):
        if _AIR_PA[0] <= value * pa <= _AIR_PA[1]:
            return (f" ({value:g} looks like {unit}, not {call}: say so with "
                    f"units={{'p': {unit!r}}})")
    return ""
