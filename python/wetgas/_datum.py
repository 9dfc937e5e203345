"""The datum of enthalpy and entropy, chosen per call.

The library's enthalpies and entropies are in its own datum (dry air zero
at 0 °C and 101325 Pa, liquid water zero at its triple point, 0.01 °C) or,
asked for, in the ASHRAE IP tables' (dry air zero at 0 °F, liquid water zero
at 32 °F): every call of the package passes the datum to the library
(wetgas_eval_batch_datum and the other *_datum calls), which moves the
enthalpies and entropies it takes and gives. What moves is read from the
library too (wetgas_property_datum). This module only names the datums.
"""

from __future__ import annotations

from typing import Optional

from . import _native, _prototypes
from ._errors import InvalidArgumentError

# The datums by name, and their codes of enum wetgas_datum.
CODES = {"library": _prototypes.WETGAS_DATUM_LIBRARY, "ashrae": _prototypes.WETGAS_DATUM_ASHRAE}
DATUMS = tuple(CODES)

# The property codes whose values the datum moves.
MOVED_CODES = frozenset(code for code in range(_native.property_count())
                        if _native.property_datum(code))


def check(datum: str) -> str:
    d = str(datum).lower()
    if d not in CODES:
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
