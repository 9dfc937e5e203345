# The wetgas add-in for LibreOffice Calc: the worksheet functions WETGAS,
# WETGAS_WHY, WETGAS_COIL, WETGAS_COIL_WHY, WETGAS_PZ, WETGAS_TZ, WETGAS_NAME, WETGAS_DESCRIPTION,
# WETGAS_UNIT and WETGAS_CONST over libwetgas through ctypes.
#
# The library is the libwetgas.so shipped beside this file inside the
# extension; WETGAS_LIBRARY names another one. Names of properties, inputs
# and process outputs come from the library's catalogue, so a library with
# more pairs or properties serves them without a change here; so do the
# common words for properties, the suggestion for a name that names none and
# the hints for a value given in another unit (wetgas_property_lookup,
# wetgas_property_nearest, wetgas_input_hint). The ctypes prototypes
# (generated from include/wetgas.h) are the Python package's, shipped in the
# extension's pythonpath as wetgas_prototypes.py.
#
# The name-based functions take the datum of enthalpies and entropies:
# "library" or "ashrae" after the unit system; without it, IP means the
# ASHRAE datum (as the IP tables and charts) and SI the library's. The
# older form by pair code keeps the library's datum.
#
# A failed result shows as the error a spreadsheet user expects:
#   result 1 (invalid argument: unknown name, bad code) -> #VALUE!
#   result 4 (out of range: no such state)             -> #NUM!
#   result 2 and 3 (no result: no convergence)          -> #N/A
# and so does an argument this file cannot read (#VALUE!). WETGAS_WHY,
# with the same arguments, gives the sentence of the reason instead.

import ctypes
import math
import os
import struct
import threading

import unohelper
import wetgas_prototypes as proto
from com.sun.star.lang import XServiceInfo, XServiceName
from com.sun.star.sheet import XAddIn
from org.wetgas.calc import XWetgas

IMPLEMENTATION = "org.wetgas.calc.AddIn"
SERVICES = ("com.sun.star.sheet.AddIn",)

OK, INVALID_ARGUMENT = proto.WETGAS_OK, proto.WETGAS_INVALID_ARGUMENT
OUT_OF_RANGE = proto.WETGAS_OUT_OF_RANGE
SI, IP = proto.WETGAS_SI, proto.WETGAS_IP
LIBRARY, ASHRAE = proto.WETGAS_DATUM_LIBRARY, proto.WETGAS_DATUM_ASHRAE
DATUMS = {"library": LIBRARY, "ashrae": ASHRAE}
TEXT_SIZE = proto.WETGAS_TEXT_SIZE


def _error_value(code):
    """The double Calc reads as an error cell: a quiet NaN whose low 32 bits
    carry Calc's error number."""
    return struct.unpack("<d", struct.pack("<Q", 0x7FF8000000000000 | code))[0]


# Calc's error numbers: #VALUE! (519), #NUM! (503), #N/A (32767).
ERR_VALUE = _error_value(519)
ERR_NUM = _error_value(503)
ERR_NA = _error_value(32767)


def _error_for(rc):
    if rc == INVALID_ARGUMENT:
        return ERR_VALUE
    if rc == OUT_OF_RANGE:
        return ERR_NUM
    return ERR_NA


class ArgumentError(Exception):
    """An argument of a worksheet function that cannot be read; its text is
    what WETGAS_WHY shows."""


# ---------------------------------------------------------------------------
# The library.

_lock = threading.Lock()
_lib = None


def _library():
    global _lib
    with _lock:
        if _lib is not None:
            return _lib
        path = os.environ.get("WETGAS_LIBRARY") or os.path.join(
            os.path.dirname(os.path.abspath(__file__)), "libwetgas.so")
        lib = proto.declare(ctypes.CDLL(path))
        _lib = lib
        return lib


def _text(function, *args):
    """(result code, text) of a catalogue function."""
    buf = ctypes.create_string_buffer(TEXT_SIZE)
    rc = function(*args, buf, TEXT_SIZE, None)
    return rc, buf.value.decode("utf-8") if rc == OK else ""


def _last_reason_text():
    lib = _library()
    reason = ctypes.c_int(0)
    lib.wetgas_last_reason(ctypes.byref(reason))
    return _text(lib.wetgas_reason_text, reason.value)[1]


def _lookup(function, text):
    """The property code wetgas_property_lookup (or _nearest) gives for a
    text, or None."""
    try:
        raw = text.encode("utf-8")
    except UnicodeEncodeError:  # a lone surrogate names nothing
        return None
    if b"\0" in raw:
        return None
    code = ctypes.c_int(0)
    return code.value if function(raw, ctypes.byref(code)) == OK else None


def _unknown_property(text):
    """The sentence for a text that names no property, with the property the
    library suggests: no property is named "ENTHALPIE"; did you mean HM
    (enthalpy of humid air per unit mass of dry air)?"""
    lib = _library()
    sentence = f"no property is named \"{text}\""
    near = _lookup(lib.wetgas_property_nearest, text)
    if near is not None:
        sentence += (f"; did you mean {_text(lib.wetgas_property_name, near)[1]} "
                     f"({_text(lib.wetgas_property_description, near)[1]})?")
    return sentence


def _input_hint(quantity, units, value, lower, upper):
    """The library's hint for a refused value, as the end of a sentence:
    " (101325 looks like Pa: 1.01325 bar)", " (for 50 % write 0.5)"; ""."""
    rc, hint = _text(_library().wetgas_input_hint, quantity, units, value, lower, upper)
    return f" ({hint})" if rc == OK and hint else ""


class Catalogue:
    """Property names and input pairs of the loaded library."""

    def __init__(self, lib):
        count = ctypes.c_int(0)
        lib.wetgas_property_count(ctypes.byref(count))
        self.names = [_text(lib.wetgas_property_name, code)[1] for code in range(count.value)]
        self.codes = {name.upper(): code for code, name in enumerate(self.names)}
        lib.wetgas_pair_count(ctypes.byref(count))
        self.pairs = {}
        for pair in range(count.value):
            a, b = ctypes.c_int(0), ctypes.c_int(0)
            if lib.wetgas_pair_inputs(pair, ctypes.byref(a), ctypes.byref(b)) == OK:
                self.pairs.setdefault((a.value, b.value), pair)
        self.inputs = sorted({code for key in self.pairs for code in key})
        lib.wetgas_process_output_count(ctypes.byref(count))
        self.outputs = [_text(lib.wetgas_process_output_name, k)[1] for k in range(count.value)]

    def property_code(self, prop):
        """Code of a property given by name (any case), common word ("dew
        point") or code, as the library reads them; None for none."""
        if isinstance(prop, str):
            return _lookup(_library().wetgas_property_lookup, prop)
        if isinstance(prop, float) and prop.is_integer() and abs(prop) < 2**31:
            return int(prop)
        return None

    def input_code(self, name, position):
        if not isinstance(name, str) or self.codes.get(name.strip().upper()) not in self.inputs:
            raise ArgumentError(
                f"input {position} must be the name of an input: "
                + ", ".join(self.names[c] for c in self.inputs)
                + (f", not {name!r}" if isinstance(name, str) else ""))
        return self.codes[name.strip().upper()]

    def pair(self, first, second):
        """(pair code, swapped) for two input codes in either order."""
        if (first, second) in self.pairs:
            return self.pairs[(first, second)], False
        if (second, first) in self.pairs:
            return self.pairs[(second, first)], True
        raise ArgumentError(f"no input pair takes {self.names[first]} and {self.names[second]}")


_catalogue = None


def _cat():
    global _catalogue
    if _catalogue is None:
        _catalogue = Catalogue(_library())
    return _catalogue


# ---------------------------------------------------------------------------
# Arguments: a cell's value, a range (rows of values) or nothing.

def _is_range(x):
    return isinstance(x, tuple)


def _shape(x):
    if _is_range(x):
        return len(x), (len(x[0]) if x else 0)
    return 1, 1


def _broadcast(args):
    """The common shape of the arguments, each one value or a range; a range
    of one row or one column is spread along the other direction, as array
    formulas do."""
    rows, cols = 1, 1
    for x in args:
        r, c = _shape(x)
        for have, got, what in ((rows, r, "rows"), (cols, c, "columns")):
            if got != 1 and have != 1 and got != have:
                raise ArgumentError(f"ranges of {have} and {got} {what} cannot be combined")
        rows, cols = max(rows, r), max(cols, c)
    return rows, cols


def _at(x, i, j):
    if not _is_range(x):
        return x
    r, c = _shape(x)
    return x[i if r > 1 else 0][j if c > 1 else 0]


def _number(x, what):
    if isinstance(x, bool):
        return float(x)
    if isinstance(x, (int, float)):
        return float(x)
    if isinstance(x, str):
        try:
            return float(x.strip())
        except ValueError:
            pass
    raise ArgumentError(f"{what} must be a number" + (f", not {x!r}" if isinstance(x, str) else ""))


def _units(x):
    if isinstance(x, str):
        text = x.strip().upper()
        if text in ("SI", "IP"):
            return SI if text == "SI" else IP
    elif isinstance(x, (int, float)) and not isinstance(x, bool) and math.isfinite(x):
        return SI if x == 0 else IP
    raise ArgumentError("the unit system must be \"SI\" or \"IP\"")


def _datum(x):
    """A datum word, or None for anything else."""
    return DATUMS.get(x.strip().lower()) if isinstance(x, str) else None


def _is_units(x):
    if isinstance(x, str):
        return x.strip().upper() in ("SI", "IP")
    return isinstance(x, (int, float)) and not isinstance(x, bool)


def _trim(args):
    args = list(args)
    while args and args[-1] is None:
        args.pop()
    return args


class Request:
    """One call of WETGAS or WETGAS_WHY read: the pair, the units, and per
    argument a value or a range for the two inputs, the pressure and the
    property."""

    def __init__(self, args):
        lib, cat = _library(), _cat()
        args = _trim(args)
        if not args:
            raise ArgumentError("WETGAS needs a property and two inputs")
        first = args[0]
        if isinstance(first, (int, float)) and not isinstance(first, bool):
            self._numeric(args, cat)
        else:
            self._named(args, lib, cat)

    def _numeric(self, args, cat):
        # WETGAS(pair; a; b; p; prop [; units]), the form of older sheets.
        if len(args) < 5 or len(args) > 6:
            raise ArgumentError("WETGAS with a pair code takes pair, a, b, p, property and "
                                "optionally the unit system")
        pair = args[0]
        if not float(pair).is_integer() or not 0 <= pair < 2**31:
            raise ArgumentError("the pair code must be a whole number")
        self.pair = int(pair)
        self.a, self.b, self.p, self.prop = args[1], args[2], args[3], args[4]
        self.units = _units(args[5]) if len(args) == 6 and args[5] is not None else SI
        self.datum = LIBRARY  # the older form keeps the library's datum
        self.pressure_given = self.p

    def _named(self, args, lib, cat):
        # WETGAS(prop; name1; v1; name2; v2 [; "p"|"alt"; value] [; units]).
        if len(args) < 5:
            raise ArgumentError("WETGAS needs a property and two inputs, each a name and a value")
        self.prop = args[0]
        first, second = cat.input_code(args[1], 1), cat.input_code(args[3], 2)
        self.pair, swapped = cat.pair(first, second)
        self.a, self.b = (args[4], args[2]) if swapped else (args[2], args[4])
        self.units = SI
        pressure, altitude, units, datum = None, None, None, None
        rest = args[5:]
        i = 0
        while i < len(rest):
            key = rest[i].strip().lower() if isinstance(rest[i], str) else rest[i]
            if key in ("p", "alt") and pressure is None and altitude is None and units is None:
                if i + 1 >= len(rest) or rest[i + 1] is None:
                    raise ArgumentError(f"\"{key}\" must be followed by its value")
                if key == "p":
                    pressure = rest[i + 1]
                else:
                    altitude = rest[i + 1]
                i += 2
            elif units is None and datum is None and _is_units(rest[i]):
                units = _units(rest[i])
                i += 1
            elif datum is None and _datum(rest[i]) is not None:
                datum = _datum(rest[i])
                i += 1
            else:
                raise ArgumentError("after the two inputs come \"p\" or \"alt\" with a value, "
                                    "then the unit system, then the datum (\"library\" or "
                                    "\"ashrae\")")
        self.units = SI if units is None else units
        # IP means the ASHRAE datum unless the library's is asked for.
        self.datum = datum if datum is not None else (ASHRAE if self.units == IP else LIBRARY)
        self.pressure_given = pressure
        if pressure is not None:
            self.p = pressure
        elif altitude is not None:
            self.p = self._pressures(lib, altitude)
        else:
            out = ctypes.c_double(0.0)
            rc = lib.wetgas_pz(0.0, self.units, ctypes.byref(out))
            if rc != OK:
                raise ArgumentError(_last_reason_text())
            self.p = out.value

    def _pressures(self, lib, altitude):
        """The standard-atmosphere pressure at each altitude; an altitude
        out of range keeps its failure as (code, reason) for its cells."""
        def one(z):
            z = _number(z, "the altitude")
            out = ctypes.c_double(0.0)
            rc = lib.wetgas_pz(z, self.units, ctypes.byref(out))
            return out.value if rc == OK else Failed(rc, _last_reason_text())
        if _is_range(altitude):
            return tuple(tuple(one(z) for z in row) for row in altitude)
        return one(altitude)

    def cells(self):
        """The shape, and for each cell in row order (a, b, p, prop) or the
        failure of that cell."""
        rows, cols = _broadcast((self.a, self.b, self.p, self.prop))
        cells = []
        for i in range(rows):
            for j in range(cols):
                try:
                    p = _at(self.p, i, j)
                    if isinstance(p, Failed):
                        cells.append(p)
                        continue
                    cells.append((_number(_at(self.a, i, j), "the first input"),
                                  _number(_at(self.b, i, j), "the second input"),
                                  _number(p, "the pressure"), _at(self.prop, i, j)))
                except ArgumentError as e:
                    cells.append(Failed(INVALID_ARGUMENT, str(e)))
        return rows, cols, cells


class Failed:
    def __init__(self, rc, why):
        self.rc, self.why = rc, why


def _shaped(rows, cols, values):
    """Rows of values, as every function returns them: one row of one value
    for a single cell, which Calc shows in that cell; the whole grid for an
    array formula, which Calc spreads over its cells."""
    return tuple(tuple(values[i * cols:(i + 1) * cols]) for i in range(rows))


def _one(value):
    return ((value,),)


def evaluate(args):
    """WETGAS: every cell through one wetgas_eval_batch call over the
    distinct states and properties."""
    try:
        request = Request(args)
        rows, cols, cells = request.cells()
    except ArgumentError:
        return _one(ERR_VALUE)
    lib, cat = _library(), _cat()
    states, props = {}, {}
    for cell in cells:
        if isinstance(cell, Failed):
            continue
        states.setdefault(cell[:3], len(states))
        code = cat.property_code(cell[3])
        if code is not None:
            props.setdefault(code, len(props))
    n, m = len(states), len(props)
    if n and m:
        keys = list(states)
        a = (ctypes.c_double * n)(*(k[0] for k in keys))
        b = (ctypes.c_double * n)(*(k[1] for k in keys))
        p = (ctypes.c_double * n)(*(k[2] for k in keys))
        codes_in = (ctypes.c_int * m)(*props)
        out = (ctypes.c_double * (n * m))()
        codes = (ctypes.c_int * (n * m))()
        rc = lib.wetgas_eval_batch_datum(request.pair, n, a, b, p, m, codes_in, request.units,
                                         request.datum, 0, out, codes)
        if rc != OK:
            return _one(_error_for(INVALID_ARGUMENT))
    values = []
    for cell in cells:
        if isinstance(cell, Failed):
            values.append(_error_for(cell.rc))
            continue
        code = cat.property_code(cell[3])
        if code is None:
            values.append(ERR_VALUE)
            continue
        k = states[cell[:3]] * m + props[code]
        values.append(out[k] if codes[k] == OK else _error_for(codes[k]))
    return _shaped(rows, cols, values)


def why(args):
    """WETGAS_WHY: the sentence of each cell's reason, "no failure" where
    WETGAS gives a number, with a note where the number needs one (a
    supersaturated state, an rh or a dew point below 0.01 degC, taken over
    ice) or a hint where an error has an obvious cause (a pressure in Pa)."""
    try:
        request = Request(args)
        rows, cols, cells = request.cells()
    except ArgumentError as e:
        return _one(str(e))
    lib, cat = _library(), _cat()
    texts = []
    out = ctypes.c_double(0.0)
    for cell in cells:
        if isinstance(cell, Failed):
            texts.append(cell.why)
            continue
        a, b, p, prop = cell
        if isinstance(prop, str) and cat.property_code(prop) is None:
            texts.append(_unknown_property(prop))
            continue
        code = cat.property_code(prop)
        rc = lib.wetgas_eval_datum(request.pair, a, b, p, -1 if code is None else code,
                                   request.units, request.datum, ctypes.byref(out))
        failure = _last_failure()
        text = _text(lib.wetgas_reason_text, failure[0])[1]
        if rc == OK:
            text += "".join(_notes(request, a, b, p))
        else:
            given = {proto.WETGAS_INPUT_A: a, proto.WETGAS_INPUT_B: b}
            if getattr(request, "pressure_given", None) is not None:
                given[proto.WETGAS_INPUT_P] = p  # not a pressure of an altitude
            text += _hint(given, request.units, failure)
        texts.append(text)
    return _shaped(rows, cols, texts)


# The relative humidity above which a state is supersaturated (the command's
# rule), and the triple point, below which rh and tdew are over ice, in the
# units of a call.
SUPERSATURATED_RH = 1.0 + 1e-9
TRIPLE = {SI: (0.01, "0.01 °C"), IP: (32.018, "32.018 °F")}


def _notes(request, a, b, p):
    """What WETGAS_WHY adds to "no failure": the command's warnings."""
    lib, cat = _library(), _cat()
    out = ctypes.c_double(0.0)
    names = [cat.names[c] for c in _pair_codes(request.pair)]
    notes = []
    if lib.wetgas_eval(request.pair, a, b, p, cat.codes["RH"], request.units,
                       ctypes.byref(out)) == OK and out.value > SUPERSATURATED_RH:
        notes.append(f"; but the state is supersaturated: relative humidity {out.value:.4g}, "
                     "more water vapour than saturated air holds")
    limit, shown = TRIPLE[request.units]
    values = dict(zip(names, (a, b)))
    if "RH" in values and lib.wetgas_eval(request.pair, a, b, p, cat.codes["TDB"],
                                          request.units, ctypes.byref(out)) == OK \
            and out.value < limit:
        notes.append(f"; rh is taken over ice below {shown}: for the relative humidity over "
                     "liquid water, as weather data give it, name the input \"rhw\"")
    if "TDEW" in values and values["TDEW"] < limit:
        notes.append(f"; tdew below {shown} is taken as a frost point, over ice, while "
                     "weather data give the dew point over liquid water")
    return notes


def _hint(given, units, failure):
    """The library's hint after an error's sentence, for the value of the
    input the failure concerns (given maps enum wetgas_input to the value
    of the call), when it reads as another unit or as a percentage."""
    reason, which, index, quantity, lower, upper = failure
    if which not in given or math.isnan(lower) or math.isnan(upper):
        return ""
    value = given[which]
    if isinstance(value, tuple):
        value = value[index] if index < len(value) else None
    return "" if value is None else _input_hint(quantity, units, value, lower, upper)


def _pair_codes(pair):
    lib = _library()
    a, b = ctypes.c_int(0), ctypes.c_int(0)
    lib.wetgas_pair_inputs(pair, ctypes.byref(a), ctypes.byref(b))
    return a.value, b.value


def _last_failure():
    """(reason, input, index, quantity, lower, upper) of the calling thread's
    last failure (wetgas_last_failure)."""
    lib = _library()
    reason, which, quantity = ctypes.c_int(0), ctypes.c_int(0), ctypes.c_int(0)
    index = ctypes.c_size_t(0)
    lower, upper = ctypes.c_double(0.0), ctypes.c_double(0.0)
    lib.wetgas_last_failure(ctypes.byref(reason), ctypes.byref(which), ctypes.byref(index),
                            ctypes.byref(quantity), ctypes.byref(lower), ctypes.byref(upper))
    return (reason.value, which.value, index.value, quantity.value, lower.value,
            upper.value)


# The coil processes (enum wetgas_process) and the flow kinds (enum
# wetgas_flow); the outputs' names are the catalogue's (Catalogue.outputs).
PROCESS_COIL_ADP = proto.WETGAS_PROCESS_COIL_ADP
PROCESS_COIL_SURFACE = proto.WETGAS_PROCESS_COIL_SURFACE
FLOW_MASS, FLOW_VOLUME = proto.WETGAS_FLOW_MASS, proto.WETGAS_FLOW_VOLUME
# The leaving side of a coil given by its process parameters: the first
# name, the second it must come with, and the process.
COIL_PARAMETERS = {"adp": ("bf", PROCESS_COIL_ADP), "ts": ("cf", PROCESS_COIL_SURFACE)}


class Coil:
    """One call of WETGAS_COIL or WETGAS_COIL_WHY read and computed: the
    outputs asked (a value or a range), and the result code, the outputs
    and the reason of the library's call."""

    def __init__(self, args):
        lib, cat = _library(), _cat()
        args = _trim(args)
        if len(args) < 9:
            raise ArgumentError("WETGAS_COIL needs an output, the entering state (two names "
                                "and values) and the leaving side (two names and values)")
        self.output = args[0]
        pair, swapped = cat.pair(cat.input_code(args[1], 1), cat.input_code(args[3], 2))
        a, b = (args[4], args[2]) if swapped else (args[2], args[4])
        a, b = _number(a, "the first entering value"), _number(b, "the second entering value")
        key = args[5].strip().lower() if isinstance(args[5], str) else None
        if key in COIL_PARAMETERS:
            second, process = COIL_PARAMETERS[key]
            if not isinstance(args[7], str) or args[7].strip().lower() != second:
                raise ArgumentError(f"\"{key}\" must be followed by \"{second}\" and its value")
            x, y = _number(args[6], f"the value of \"{key}\""), _number(args[8], f"the value of "
                                                                         f"\"{second}\"")
            leaving = None
        else:
            pair_out, swapped = cat.pair(cat.input_code(args[5], 3), cat.input_code(args[7], 4))
            x, y = (args[8], args[6]) if swapped else (args[6], args[8])
            x, y = _number(x, "the first leaving value"), _number(y, "the second leaving value")
            leaving = pair_out
        flow, kind, pressure, altitude, units, datum = 0.0, FLOW_MASS, None, None, None, None
        options = proto.WETGAS_OPTION_NONE
        rest, i, seen = args[9:], 0, set()
        while i < len(rest):
            key = rest[i].strip().lower() if isinstance(rest[i], str) else rest[i]
            group = {"mass": "flow", "volume": "flow", "p": "p", "alt": "p"}.get(key)
            if key == "fog" and "fog" not in seen:
                # Leaving air beyond saturation leaves as fog instead of #NUM!.
                seen.add("fog")
                options = proto.WETGAS_OPTION_FOG
                i += 1
            elif group and group not in seen and units is None and i + 1 < len(rest):
                value = _number(rest[i + 1], f"the value of \"{key}\"")
                seen.add(group)
                if group == "flow":
                    flow, kind = value, FLOW_VOLUME if key == "volume" else FLOW_MASS
                elif key == "p":
                    pressure = value
                else:
                    altitude = value
                i += 2
            elif units is None and datum is None and key is not None and _is_units(rest[i]):
                units = _units(rest[i])
                i += 1
            elif datum is None and _datum(rest[i]) is not None:
                datum = _datum(rest[i])
                i += 1
            else:
                raise ArgumentError("after the leaving side come \"mass\" or \"volume\" with "
                                    "a flow, \"p\" or \"alt\" with a value, then the unit "
                                    "system, then the datum; \"fog\" anywhere among them")
        units = SI if units is None else units
        datum = datum if datum is not None else (ASHRAE if units == IP else LIBRARY)
        self.outputs = cat.outputs
        self.out = (ctypes.c_double * len(self.outputs))()
        if pressure is None:
            p = ctypes.c_double(0.0)
            self.rc = lib.wetgas_pz(altitude or 0.0, units, ctypes.byref(p))
            if self.rc != OK:
                self.why = _last_reason_text()
                return
            pressure = p.value
        # The calls with options write every output of the catalogue (those
        # without write the outputs before the fog outputs alone); without
        # the fog option they refuse fog and give NaN for its outputs.
        if leaving is None:
            self.rc = lib.wetgas_process_opt(process, pair, a, b, pressure, flow, kind, x, y,
                                             units, datum, options, self.out)
            given = {proto.WETGAS_INPUT_A: a, proto.WETGAS_INPUT_B: b,
                     proto.WETGAS_INPUT_X: x, proto.WETGAS_INPUT_Y: y}
        else:
            self.rc = lib.wetgas_coil_opt(pair, a, b, leaving, x, y, pressure, flow, kind, units,
                                          datum, options, self.out)
            given = {proto.WETGAS_INPUT_A: (a, x), proto.WETGAS_INPUT_B: (b, y)}
        failure = _last_failure()
        self.why = _text(lib.wetgas_reason_text, failure[0])[1]
        if self.rc != OK:
            given[proto.WETGAS_INPUT_FLOW] = flow
            if "p" in seen and altitude is None:
                given[proto.WETGAS_INPUT_P] = pressure
            self.why += _hint(given, units, failure)

    def cell(self, name, why):
        """What one output cell shows: the value or its error, or with why
        the sentence."""
        key = name.strip().upper() if isinstance(name, str) else None
        if key not in self.outputs:
            return ("the output must be one of " + ", ".join(self.outputs)) if why else ERR_VALUE
        if self.rc != OK:
            return self.why if why else _error_for(self.rc)
        value = self.out[self.outputs.index(key)]
        if math.isnan(value):
            return f"the output {key} does not apply to this process" if why else ERR_NA
        return self.why if why else value


def coil(args, why):
    """WETGAS_COIL (why False) and WETGAS_COIL_WHY: one library call, its
    outputs in the shape of the output argument."""
    try:
        request = Coil(args)
    except ArgumentError as e:
        return _one(str(e) if why else ERR_VALUE)
    rows, cols = _shape(request.output)
    return _shaped(rows, cols, [request.cell(_at(request.output, i, j), why)
                                for i in range(rows) for j in range(cols)])


def _elementwise(function, *args):
    """A function of single values applied over ranges as WETGAS is."""
    try:
        rows, cols = _broadcast(args)
    except ArgumentError:
        return _one(ERR_VALUE)
    values = []
    for i in range(rows):
        for j in range(cols):
            try:
                values.append(function(*(_at(x, i, j) for x in args)))
            except ArgumentError:
                values.append(ERR_VALUE)
    return _shaped(rows, cols, values)


def _scalar(function, *args):
    out = ctypes.c_double(0.0)
    rc = function(*args, ctypes.byref(out))
    return out.value if rc == OK else _error_for(rc)


def _catalogue_text(which, prop, units):
    lib, cat = _library(), _cat()
    code = cat.property_code(prop)
    if code is None:
        return ERR_VALUE
    if which == "unit":
        rc, text = _text(lib.wetgas_property_unit, code, _units(units) if units is not None else SI)
    else:
        function = lib.wetgas_property_name if which == "name" else lib.wetgas_property_description
        rc, text = _text(function, code)
    return text if rc == OK else _error_for(rc)


def _units_or_si(units):
    return SI if units is None else _units(units)


# What Calc shows in its function wizard: name, description, and the
# arguments with theirs.
FUNCTIONS = {
    "wetgas": ("WETGAS", "A property of humid air from two inputs given by name "
               "(\"tdb\", 30, \"rh\", 0.5), with an optional pressure (\"p\" or \"alt\" and a "
               "value, standard sea-level pressure otherwise), unit system (\"SI\" or \"IP\") "
               "and datum (\"library\" or \"ashrae\"; IP takes the ASHRAE datum unless told); "
               "or, as older sheets write it, pair code, a, b, p, property and units",
               [("property", "property name such as \"HM\", or a pair code"),
                ("input 1", "name of the first input, such as \"tdb\""),
                ("value 1", "value of the first input"),
                ("input 2", "name of the second input, such as \"rh\""),
                ("value 2", "value of the second input"),
                ("option", "\"p\" or \"alt\", or the unit system"),
                ("value", "the pressure or the altitude"),
                ("units", "\"SI\" (default) or \"IP\""),
                ("datum", "\"library\" or \"ashrae\" (the default in IP): the datum of "
                          "enthalpies and entropies")]),
    "wetgasWhy": ("WETGAS_WHY", "Why WETGAS with the same arguments gives an error, in a "
                  "sentence; \"no failure\" when it gives a number", None),
    "wetgasCoil": ("WETGAS_COIL", "A cooling coil: an output (\"SHR\", \"KW\", \"WATER_FLOW\", "
                   "the leaving \"TDB\" ...) or a row of them, from the entering state (two "
                   "names and values), the leaving state (two names and values) or \"adp\" "
                   "and \"bf\" or \"ts\" and \"cf\" with values, an optional flow "
                   "(\"mass\" or \"volume\" and a value), pressure, unit system and "
                   "datum, and \"fog\" for leaving air beyond saturation to leave as fog "
                   "(the outputs FOG, FOG_H, FOG_FLOW) instead of #NUM!",
                   [("output", "output name such as \"SHR\", or a range of them"),
                    ("input 1", "name of the first entering input, such as \"tdb\""),
                    ("value 1", "value of the first entering input"),
                    ("input 2", "name of the second entering input, such as \"twb\""),
                    ("value 2", "value of the second entering input"),
                    ("leaving 1", "name of the first leaving input, or \"adp\" or \"ts\""),
                    ("value 3", "its value"),
                    ("leaving 2", "name of the second leaving input, or \"bf\" or \"cf\""),
                    ("value 4", "its value"),
                    ("option", "\"mass\" or \"volume\", \"p\" or \"alt\", or the unit system"),
                    ("value", "the flow, the pressure or the altitude"),
                    ("option", "\"p\" or \"alt\", or the unit system"),
                    ("value", "the pressure or the altitude"),
                    ("units", "\"SI\" (default) or \"IP\""),
                    ("datum", "\"library\" or \"ashrae\" (the default in IP)"),
                    ("fog", "\"fog\": leaving air beyond saturation leaves saturated with "
                            "drops; without it such a coil gives #NUM!")]),
    "wetgasCoilWhy": ("WETGAS_COIL_WHY", "Why WETGAS_COIL with the same arguments gives an "
                      "error, in a sentence; \"no failure\" when it gives a number", None),
    "wetgasPz": ("WETGAS_PZ", "Pressure of the standard atmosphere at an altitude",
                 [("altitude", "m (SI) or ft (IP)"), ("units", "\"SI\" (default) or \"IP\"")]),
    "wetgasTz": ("WETGAS_TZ", "Temperature of the standard atmosphere at an altitude",
                 [("altitude", "m (SI) or ft (IP)"), ("units", "\"SI\" (default) or \"IP\"")]),
    "wetgasName": ("WETGAS_NAME", "Name of a property given by code or name",
                   [("property", "code or name")]),
    "wetgasDescription": ("WETGAS_DESCRIPTION", "What a property is, in words",
                          [("property", "code or name")]),
    "wetgasUnit": ("WETGAS_UNIT", "Unit of a property in a unit system",
                   [("property", "code or name"), ("units", "\"SI\" (default) or \"IP\"")]),
    "wetgasConst": ("WETGAS_CONST", "Molar masses, range limits and datum states of the library",
                    [("selector", "0 molar mass of water, 1 of dry air, 2 and 3 temperature "
                      "limits, 4 and 5 pressure limits, 6 to 9 datum states"),
                     ("units", "\"SI\" (default) or \"IP\"")]),
}


class WetgasAddIn(unohelper.Base, XWetgas, XAddIn, XServiceName, XServiceInfo):
    def __init__(self, ctx):
        self.ctx = ctx
        self.locale = None

    # XWetgas
    def wetgas(self, *args):
        return evaluate(args)

    def wetgasWhy(self, *args):
        return why(args)

    def wetgasCoil(self, *args):
        return coil(args, False)

    def wetgasCoilWhy(self, *args):
        return coil(args, True)

    def wetgasPz(self, z, units):
        lib = _library()
        return _elementwise(lambda z, u: _scalar(lib.wetgas_pz, _number(z, "the altitude"),
                                                 _units_or_si(u)), z, units)

    def wetgasTz(self, z, units):
        lib = _library()
        return _elementwise(lambda z, u: _scalar(lib.wetgas_tz, _number(z, "the altitude"),
                                                 _units_or_si(u)), z, units)

    def wetgasName(self, prop):
        return _elementwise(lambda x: _catalogue_text("name", x, None), prop)

    def wetgasDescription(self, prop):
        return _elementwise(lambda x: _catalogue_text("description", x, None), prop)

    def wetgasUnit(self, prop, units):
        return _elementwise(lambda x, u: _catalogue_text("unit", x, u), prop, units)

    def wetgasConst(self, which, units):
        lib = _library()

        def one(w, u):
            w = _number(w, "the selector")
            if not w.is_integer() or abs(w) >= 2**31:
                return ERR_VALUE
            return _scalar(lib.wetgas_const, int(w), _units_or_si(u))
        return _elementwise(one, which, units)

    # XAddIn
    def getProgrammaticFuntionName(self, display):
        for name, (shown, _, _) in FUNCTIONS.items():
            if shown == display.upper():
                return name
        return ""

    def getDisplayFunctionName(self, name):
        return FUNCTIONS[name][0] if name in FUNCTIONS else ""

    def getFunctionDescription(self, name):
        return FUNCTIONS[name][1] if name in FUNCTIONS else ""

    def _argument(self, name, index):
        if name not in FUNCTIONS:
            return None
        args = FUNCTIONS[name][2] or FUNCTIONS[name.replace("Why", "")][2]
        return args[index] if 0 <= index < len(args) else None

    def getDisplayArgumentName(self, name, index):
        arg = self._argument(name, index)
        return arg[0] if arg else ""

    def getArgumentDescription(self, name, index):
        arg = self._argument(name, index)
        return arg[1] if arg else ""

    def getProgrammaticCategoryName(self, name):
        return "Add-In"

    def getDisplayCategoryName(self, name):
        return "Add-In"

    # XLocalizable
    def setLocale(self, locale):
        self.locale = locale

    def getLocale(self):
        return self.locale

    # XServiceName, XServiceInfo
    def getServiceName(self):
        return IMPLEMENTATION

    def getImplementationName(self):
        return IMPLEMENTATION

    def supportsService(self, name):
        return name in SERVICES

    def getSupportedServiceNames(self):
        return SERVICES


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(WetgasAddIn, IMPLEMENTATION, SERVICES)
