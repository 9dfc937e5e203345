"""The datum of enthalpy and entropy, and the relative humidity over liquid water.

The library's enthalpies and entropies are in its own datum: dry air zero at
0 °C and 101325 Pa, liquid water zero at its triple point (0.01 °C). The
ASHRAE IP tables and charts put dry air zero at 0 °F and liquid water zero at
32 °F; wetgas_const gives the library's values at those reference states
(selectors 6 to 9), and a value moves into that datum by subtracting them:
HM - H_AIR_0F - W * H_WATER_32F, HW - H_WATER_32F, ... (HMH and SMH divided
by 1 + W).
"""

from __future__ import annotations

from typing import Dict, Optional, Tuple

import numpy as np

from . import _native
from ._catalog import PROPERTY_CODES
from ._errors import InvalidArgumentError, error_type

DATUMS = ("library", "ashrae")

# wetgas_const selectors of the ASHRAE reference states.
_H_AIR, _H_WATER, _S_AIR, _S_WATER = 6, 7, 8, 9

# For each property the datum moves: (enthalpy or entropy, counts the dry
# air, counts the water as W, per kg of humid air).
_MOVES: Dict[str, Tuple[bool, bool, bool, bool]] = {
    "HA": (True, True, False, False),
    "SA": (False, True, False, False),
    "HM": (True, True, True, False),
    "SM": (False, True, True, False),
    "HW": (True, False, False, False),
    "HG": (True, False, False, False),
    "SW": (False, False, False, False),
    "SG": (False, False, False, False),
    "HMH": (True, True, True, True),
    "SMH": (False, True, True, True),
}
MOVED_CODES = {PROPERTY_CODES[name]: move for name, move in _MOVES.items()
               if name in PROPERTY_CODES}
W_CODE = PROPERTY_CODES["W"]


def check(datum: str) -> str:
    d = str(datum).lower()
    if d not in DATUMS:
        raise InvalidArgumentError(
            f"unknown datum {datum!r}: 'library' (dry air zero at 0 °C, water at 0.01 °C) "
            f"or 'ashrae' (dry air zero at 0 °F, water at 32 °F)")
    return d


def resolve(datum: Optional[str], flag: int) -> str:
    """The datum of a call: the one asked for, or by default the ASHRAE datum in
    IP (the IP tables and charts use it) and the library's in SI (the same as
    the ASHRAE SI tables')."""
    if datum is None:
        return "ashrae" if flag else "library"
    return check(datum)


def describe(datum: str) -> str:
    """The datum in words, for tables, attributes and column metadata."""
    if datum == "ashrae":
        return "ASHRAE datum: dry air zero at 0 °F and 101325 Pa, liquid water zero at 32 °F"
    return ("library datum: dry air zero at 0 °C and 101325 Pa, liquid water zero at "
            "0.01 °C")


def shift(datum: str, flag: int) -> Optional[Dict[str, float]]:
    """The reference states of the datum in the caller's units, or None for the library's."""
    if check(datum) == "library":
        return None
    out = {}
    for key, which in (("h_air", _H_AIR), ("h_water", _H_WATER), ("s_air", _S_AIR),
                       ("s_water", _S_WATER)):
        code, value = _native.const(which, flag)
        if code != 0:
            raise error_type(code)("wetgas_const gave no datum reference state", code=code)
        out[key] = value
    return out


def _offset(code: int, w, s: Dict[str, float]):
    enthalpy, air, water, per = MOVED_CODES[code]
    a = s["h_air" if enthalpy else "s_air"]
    wat = s["h_water" if enthalpy else "s_water"]
    total = (a if air else 0.0) + (w * wat if water else (0.0 if air else wat))
    return total / (1.0 + w) if per else total


def to_datum(code: int, value, w, s: Dict[str, float]):
    """A property's value (library datum, caller's units) in the datum of s."""
    return value - _offset(code, w, s)


def from_datum(code: int, value, w, s: Dict[str, float]):
    """An enthalpy or entropy input in the datum of s, in the library's."""
    return value + _offset(code, w, s)

