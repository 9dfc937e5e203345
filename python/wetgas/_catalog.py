"""Property codes, input quantities and input pairs, read from the library's
catalogue when the package is imported: the package holds no copy of them."""

from collections import namedtuple
from typing import Dict, Tuple

from . import _native

Property = namedtuple("Property", "code name description si_unit ip_unit")

PROPERTIES = tuple(
    Property(code, _native.property_name(code), _native.property_description(code),
             _native.property_unit(code, 0), _native.property_unit(code, 1))
    for code in range(_native.property_count())
)
PROPERTY_CODES = {p.name: p.code for p in PROPERTIES}

Input = namedtuple("Input", "name description si_unit ip_unit")


def _input(prop):
    # The quantity in words, without the remark in parentheses of the
    # property's description ("relative humidity (fraction)").
    description = prop.description.split(" (")[0]
    return Input(prop.name, description, prop.si_unit, prop.ip_unit)


_PAIR_INPUTS = [_native.pair_inputs(code) for code in range(_native.pair_count())]

# The quantities that name a state, by keyword: the names of the pairs'
# inputs in lower case, in code order; h, s and v are accepted for hm, sm
# and vm.
INPUTS = {
    PROPERTIES[code].name.lower(): _input(PROPERTIES[code])
    for code in sorted({code for pair in _PAIR_INPUTS for code in pair})
}
INPUT_ALIASES = {"h": "hm", "s": "sm", "v": "vm"}

PRESSURE = _input(PROPERTIES[PROPERTY_CODES["P"]])

# The altitude of the standard-atmosphere calls, which is no property of a
# state and so not in the catalogue.
ALTITUDE = Input("Z", "altitude", "m", "ft")

# Input-pair codes by their two inputs, in the order the C call takes them.
# Pairs that the library lists twice with the inputs exchanged (2 and 8, 1
# and 14, 9 and 15) fix the same state; the first code is used.
PAIRS: Dict[Tuple[str, str], int] = {}
for _code, (_a, _b) in enumerate(_PAIR_INPUTS):
    key = (PROPERTIES[_a].name.lower(), PROPERTIES[_b].name.lower())
    if key[::-1] not in PAIRS:
        PAIRS.setdefault(key, _code)
del _a, _b, _code, key
