"""The Calc add-in through a running LibreOffice: writes a sheet that uses
every worksheet function (by name and by pair code, every pair of the
library's catalogue, pressures by value and by altitude, IP units, array
formulas, errors and their reasons), saves it as .ods, loads that file
again, recalculates, exports it as CSV, and compares each cell with what
the library itself gives through ctypes.

It also asks WETGAS every request of the shared table of requests
(tests/requests/requests.txt, the C call's answers) by the inputs' names,
with their units and datum, and compares the cells' doubles bit for bit.

In the same run it builds the worked example of the spreadsheet guide from
the tables of windows/gen_workbook.py (every function, and a year of
hourly weather through one array formula per property), checks every
weather cell against the library, and opens the Excel workbook that script
writes, which must come in with all its formulas, and the macro-enabled one
of windows/gen_xlsm.py, whose VBA project must come in as Basic with the
module's source.

    roundtrip.py LIBRARY PIPE OUTDIR EXAMPLES.xlsx wetgas.bas EXAMPLES.xlsm REQUESTS.txt

LIBRARY is the libwetgas.so inside the extension under test, PIPE the name
of the UNO pipe soffice accepts on. Writes OUTDIR/roundtrip.ods,
OUTDIR/roundtrip.csv and OUTDIR/wetgas-examples.ods; exits 1 on any
difference.
"""

import csv
import ctypes
import math
import os
import re
import struct
import sys

import uno
from com.sun.star.beans import PropertyValue

# windows/gen_workbook.py, beside this file or in the checkout.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "..", "windows")]
import gen_workbook  # noqa: E402
from uno_pipe import connect  # noqa: E402

# The prototypes the extension ships (its pythonpath, beside the library).
sys.path.insert(0, os.path.join(os.path.dirname(sys.argv[1]), "pythonpath"))
import wetgas_prototypes as proto  # noqa: E402

LIB = proto.declare(ctypes.CDLL(sys.argv[1]))
PIPE, OUTDIR, XLSX, VBA_MODULE, XLSM, REQUESTS = sys.argv[2:8]
d = ctypes.c_double
ASHRAE = proto.WETGAS_DATUM_ASHRAE
ERRORS = {1: "#VALUE!", 2: "#N/A", 3: "#N/A", 4: "#NUM!"}


def text(function, *args):
    buf = ctypes.create_string_buffer(128)
    assert function(*args, buf, 128, None) == 0
    return buf.value.decode("utf-8")


def call(function, *args):
    """What a cell shows for a library call: the number or the error."""
    out = ctypes.c_double()
    rc = function(*args, ctypes.byref(out))
    return out.value if rc == 0 else ERRORS[rc]


def reason(function, *args):
    """The sentence of the reason of a library call."""
    function(*args, ctypes.byref(ctypes.c_double()))
    r = ctypes.c_int()
    LIB.wetgas_last_reason(ctypes.byref(r))
    return text(LIB.wetgas_reason_text, r.value)


n = ctypes.c_int()
LIB.wetgas_property_count(ctypes.byref(n))
NAMES = [text(LIB.wetgas_property_name, c) for c in range(n.value)]
CODE = {name: c for c, name in enumerate(NAMES)}
LIB.wetgas_pair_count(ctypes.byref(n))
PAIRS = []
for pair in range(n.value):
    a, b = ctypes.c_int(), ctypes.c_int()
    LIB.wetgas_pair_inputs(pair, ctypes.byref(a), ctypes.byref(b))
    PAIRS.append((pair, NAMES[a.value], NAMES[b.value]))
P0 = call(LIB.wetgas_pz, 0.0, 0)        # standard sea-level pressure, bar
P0_IP = call(LIB.wetgas_pz, 0.0, 1)     # and in psi
EV = LIB.wetgas_eval
TDB_TWB = next(pair for pair, first, second in PAIRS if (first, second) == ("TDB", "TWB"))
EVD = LIB.wetgas_eval_datum
# The process outputs by name, from the catalogue.
LIB.wetgas_process_output_count(ctypes.byref(n))
OUTPUT_NAMES = [text(LIB.wetgas_process_output_name, k) for k in range(n.value)]


def process(function, *args):
    """{output name: what its cell shows} of a coil or process call, and the
    sentence of its reason."""
    out = (d * len(OUTPUT_NAMES))()
    rc = function(*args, out)
    r = ctypes.c_int()
    LIB.wetgas_last_reason(ctypes.byref(r))
    shown = {name: (out[k] if not math.isnan(out[k]) else "#N/A") if rc == 0 else ERRORS[rc]
             for k, name in enumerate(OUTPUT_NAMES)}
    return shown, text(LIB.wetgas_reason_text, r.value)


# The coil of the header's example: 1 kg/s from 27 degC, 19.5 degC wet bulb
# to 13 degC, 12.5 degC wet bulb at 1.01325 bar; the same air through a coil
# of apparatus dew point and bypass factor at standard pressure, one of
# surface temperature and contact factor in IP with a volume flow at 5000 ft,
# and a coil that would warm the air.
COIL, _ = process(LIB.wetgas_coil, TDB_TWB, 27, 19.5, TDB_TWB, 13, 12.5, 1.01325, 1.0, 0, 0)
COIL_ADP, _ = process(LIB.wetgas_process, 3, TDB_TWB, 27, 19.5, P0, 0.0, 0, 10, 0.2, 0)
COIL_TS, _ = process(LIB.wetgas_process, 4, TDB_TWB, 80, 67, call(LIB.wetgas_pz, 5000.0, 1),
                     2000.0, 1, 50, 0.8, 1)
COIL_TS_ASHRAE, _ = process(LIB.wetgas_process_datum, 4, TDB_TWB, 80, 67,
                            call(LIB.wetgas_pz, 5000.0, 1), 2000.0, 1, 50, 0.8, 1, ASHRAE)
COIL_WARM, COIL_WARM_WHY = process(LIB.wetgas_coil, TDB_TWB, 27, 19.5, TDB_TWB, 30, 20, P0, 0.0,
                                   0, 0)
COIL_ARGS = '"tdb";27;"twb";19.5;"tdb";13;"twb";12.5;"mass";1;"p";1.01325'
# A coil whose bypassed and saturated air mix beyond saturation: refused, or
# with "fog" leaving with drops (wetgas_process_opt with WETGAS_OPTION_FOG).
TDB_RH = next(pair for pair, first, second in PAIRS if (first, second) == ("TDB", "RH"))
COIL_FOG, _ = process(LIB.wetgas_process_opt, 3, TDB_RH, 25, 0.98, P0, 2.0, 0, 10, 0.5, 0, 0,
                      proto.WETGAS_OPTION_FOG)
_, COIL_NO_FOG_WHY = process(LIB.wetgas_process, 3, TDB_RH, 25, 0.98, P0, 2.0, 0, 10, 0.5, 0)
COIL_FOG_ARGS = '"tdb";25;"rh";0.98;"adp";10;"bf";0.5;"mass";2'


def hint(quantity, units, value, lower, upper):
    """The library's hint for a refused value, as the functions add it."""
    buf = ctypes.create_string_buffer(128)
    assert LIB.wetgas_input_hint(quantity, units, value, lower, upper, buf, 128, None) == 0
    return f" ({buf.value.decode('utf-8')})"


def input_range(prop, units):
    lo, hi = ctypes.c_double(), ctypes.c_double()
    assert LIB.wetgas_input_range(prop, units, ctypes.byref(lo), ctypes.byref(hi)) == 0
    return lo.value, hi.value


def reason_hinted(pair, a, b, p, prop, units):
    """The sentence of a failed evaluation with the library's hint for its
    input a or b, as WETGAS_WHY gives it."""
    out = ctypes.c_double()
    rc = EV(pair, a, b, p, prop, units, ctypes.byref(out))
    r, which, quantity = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    index, lo, hi = ctypes.c_size_t(), ctypes.c_double(), ctypes.c_double()
    LIB.wetgas_last_failure(ctypes.byref(r), ctypes.byref(which), ctypes.byref(index),
                            ctypes.byref(quantity), ctypes.byref(lo), ctypes.byref(hi))
    sentence = text(LIB.wetgas_reason_text, r.value)
    value = {proto.WETGAS_INPUT_A: a, proto.WETGAS_INPUT_B: b}.get(which.value)
    if rc == 0 or value is None or math.isnan(lo.value):
        return sentence
    return sentence + hint(quantity.value, units, value, lo.value, hi.value).replace(" ()", "")


def nearest(text_given):
    """The sentence for a property name that names none, with the library's
    suggestion."""
    code = ctypes.c_int()
    sentence = f'no property is named "{text_given}"'
    if LIB.wetgas_property_nearest(text_given.encode(), ctypes.byref(code)) == 0:
        sentence += (f"; did you mean {NAMES[code.value]} "
                     f"({text(LIB.wetgas_property_description, code.value)})?")
    return sentence

# (formula, what the cell must show). Inputs of every pair are taken from
# one state, 30 degC and 50 % RH, so that each pair meets a real state, and
# written with six significant digits, which Calc reads as exactly the
# double Python does (some pairs, such as wet bulb and enthalpy, move the
# dry bulb by 1e-12 for an input one ulp away).
cases = [
    ('=WETGAS("HM";"tdb";30;"rh";0.5)', call(EV, 1, 30, 0.5, P0, CODE["HM"], 0)),
    ('=WETGAS("hm";"RH";0.5;"Tdb";30)', call(EV, 1, 30, 0.5, P0, CODE["HM"], 0)),
    ('=WETGAS(1;30;0.5;1.01325;"HM")', call(EV, 1, 30, 0.5, 1.01325, CODE["HM"], 0)),
    ('=WETGAS(0;86;70;14.696;13;1)', call(EV, 0, 86, 70, 14.696, 13, 1)),
    ('=WETGAS("W";"tdb";25;"twb";18;"p";0.9)', call(EV, 0, 25, 18, 0.9, CODE["W"], 0)),
    ('=WETGAS("TDEW";"tdb";25;"rh";0.4;"alt";1500)',
     call(EV, 1, 25, 0.4, call(LIB.wetgas_pz, 1500.0, 0), CODE["TDEW"], 0)),
    # IP means the ASHRAE datum in the functions by name (38.41 Btu/lb at
    # 95/75 degF, as the ASHRAE chart reads), unless the library's is asked
    # for; the form by pair code keeps the library's.
    ('=WETGAS("HM";"tdb";86;"twb";70;"IP")', call(EVD, 0, 86, 70, P0_IP, CODE["HM"], 1, ASHRAE)),
    ('=WETGAS("HM";"tdb";95;"twb";75;"IP")', call(EVD, 0, 95, 75, P0_IP, CODE["HM"], 1, ASHRAE)),
    ('=WETGAS("HM";"tdb";95;"twb";75;"IP";"library")',
     call(EVD, 0, 95, 75, P0_IP, CODE["HM"], 1, 0)),
    ('=WETGAS("SM";"tdb";95;"twb";75;"alt";1000;"IP";"ashrae")',
     call(EVD, 0, 95, 75, call(LIB.wetgas_pz, 1000.0, 1), CODE["SM"], 1, ASHRAE)),
    ('=WETGAS("HM";"tdb";30;"rh";0.5;"SI";"ashrae")',
     call(EVD, 1, 30, 0.5, P0, CODE["HM"], 0, ASHRAE)),
    ('=WETGAS(0;95;75;14.69597535;"HM";"IP")', call(EV, 0, 95, 75, 14.69597535, CODE["HM"], 1)),
    ('=WETGAS("HM";"tdb";30;"rh";0.5;"IP";"datum")', "#VALUE!"),
    ('=WETGAS("enthalpy";"tdb";30;"rh";0.5)', call(EV, 1, 30, 0.5, P0, CODE["HM"], 0)),
    ('=WETGAS("dew point";"tdb";30;"rh";0.5)', call(EV, 1, 30, 0.5, P0, CODE["TDEW"], 0)),
    ('=WETGAS("Humidity Ratio";"tdb";30;"rh";0.5)', call(EV, 1, 30, 0.5, P0, CODE["W"], 0)),
    ('=WETGAS("VM";"twb";70;"tdb";86;"alt";5000;"ip")',
     call(EV, 0, 86, 70, call(LIB.wetgas_pz, 5000.0, 1), CODE["VM"], 1)),
    ('=WETGAS("RH";"tdb";86;"twb";70;"p";12;"IP")', call(EV, 0, 86, 70, 12, CODE["RH"], 1)),
    ('=WETGAS("HM";"tdb";30;"rh";5)', "#NUM!"),
    ('=WETGAS("HM";"tdb";30;"zz";5)', "#VALUE!"),
    ('=WETGAS("XX";"tdb";30;"rh";0.5)', "#VALUE!"),
    ('=WETGAS("HM";"tdb";30;"tdb";20)', "#VALUE!"),
    ('=WETGAS("HM";"tdb";30;"rh";0.5;"SX")', "#VALUE!"),
    ('=WETGAS("HM";"tdb";30;"rh";0.5;"alt";20000)', "#NUM!"),
    ('=WETGAS_WHY("HM";"tdb";30;"rh";5)', reason_hinted(1, 30, 5, P0, CODE["HM"], 0)),
    ('=WETGAS_WHY("HM";"tdb";30;"twb";35)', reason(EV, 0, 30, 35, P0, CODE["HM"], 0)),
    ('=WETGAS_WHY(1;30;0.5;1.01325;"XX")', nearest("XX")),
    ('=WETGAS_WHY("ENTHALPIE";"tdb";30;"rh";0.5)', nearest("ENTHALPIE")),
    ('=WETGAS("Dew-point temperature";"tdb";30;"rh";0.5)',
     call(EV, 1, 30, 0.5, P0, CODE["TDEW"], 0)),
    ('=WETGAS_WHY("HM";"tdb";30;"rh";50)', reason(EV, 1, 30, 50, P0, CODE["HM"], 0)
     + hint(CODE["RH"], 0, 50, *input_range(CODE["RH"], 0))),
    ('=WETGAS_WHY("HM";"tdb";293.15;"twb";283.15)',
     reason(EV, 0, 293.15, 283.15, P0, CODE["HM"], 0)),
    ('=WETGAS_WHY("HM";"tdb";30;"rh";0.5)', text(LIB.wetgas_reason_text, 0)),
    ('=WETGAS_WHY("HM";"tdb";30;"rh";0.5;"alt";20000)',
     reason(LIB.wetgas_pz, 20000.0, 0)),
    ('=WETGAS_WHY("HM";"tdb";30;"tdb";20)', "no input pair takes TDB and TDB"),
    # The command's warnings where WETGAS gives a number, and the hint of a
    # pressure in Pa.
    ('=WETGAS_WHY("TWB";"tdb";25;"rh";1.4)', text(LIB.wetgas_reason_text, 0)
     + "; but the state is supersaturated: relative humidity 1.4, more water vapour than "
       "saturated air holds"),
    ('=WETGAS_WHY("W";"tdb";-10;"rh";0.9)', text(LIB.wetgas_reason_text, 0)
     + "; rh is taken over ice below 0.01 °C: for the relative humidity over liquid water, "
       "as weather data give it, name the input \"rhw\""),
    ('=WETGAS_WHY("W";"tdb";-20;"rhw";0.9)', text(LIB.wetgas_reason_text, 0)
     + "; but the state is supersaturated: relative humidity 1.095, more water vapour than "
       "saturated air holds"),
    ('=WETGAS_WHY("HM";"tdb";30;"rh";0.5;"p";101325)',
     reason(EV, 1, 30, 0.5, 101325, CODE["HM"], 0)
     + hint(CODE["P"], 0, 101325, *input_range(CODE["P"], 0))),
    ('=WETGAS_WHY("HM";"tdb";86;"rh";0.5;"p";101325;"IP")',
     reason(EV, 1, 86, 0.5, 101325, CODE["HM"], 1)
     + hint(CODE["P"], 1, 101325, *input_range(CODE["P"], 1))),
    (f'=WETGAS_COIL("SHR";{COIL_ARGS})', COIL["SHR"]),
    (f'=WETGAS_COIL("kw";{COIL_ARGS})', COIL["KW"]),
    ('=WETGAS_COIL("WATER_FLOW";"twb";19.5;"tdb";27;"twb";12.5;"tdb";13;"p";1.01325;"mass";1)',
     COIL["WATER_FLOW"]),
    ('=WETGAS_COIL("TDB";"tdb";27;"twb";19.5;"adp";10;"bf";0.2)', COIL_ADP["TDB"]),
    ('=WETGAS_COIL("W";"tdb";80;"twb";67;"ts";50;"cf";0.8;"volume";2000;"alt";5000;"IP")',
     COIL_TS["W"]),
    ('=WETGAS_COIL("SHR";"tdb";27;"twb";19.5;"tdb";30;"twb";20)', COIL_WARM["SHR"]),
    ('=WETGAS_COIL("HM";"tdb";80;"twb";67;"ts";50;"cf";0.8;"volume";2000;"alt";5000;"IP")',
     COIL_TS_ASHRAE["HM"]),
    ('=WETGAS_COIL("HM";"tdb";80;"twb";67;"ts";50;"cf";0.8;"volume";2000;"alt";5000;"IP";'
     '"library")', COIL_TS["HM"]),
    ('=WETGAS_COIL_WHY("SHR";"tdb";27;"twb";19.5;"tdb";30;"twb";20)', COIL_WARM_WHY),
    (f'=WETGAS_COIL("XX";{COIL_ARGS})', "#VALUE!"),
    # Fog only when asked; the hint for a bypass factor given in per cent.
    (f'=WETGAS_COIL("FOG";{COIL_FOG_ARGS})', "#NUM!"),
    (f'=WETGAS_COIL_WHY("FOG";{COIL_FOG_ARGS})', COIL_NO_FOG_WHY),
    (f'=WETGAS_COIL("FOG";{COIL_FOG_ARGS};"fog")', COIL_FOG["FOG"]),
    (f'=WETGAS_COIL("FOG_FLOW";{COIL_FOG_ARGS[:-9]};"fog";"mass";2)', COIL_FOG["FOG_FLOW"]),
    (f'=WETGAS_COIL("HM";{COIL_FOG_ARGS};"fog")', COIL_FOG["HM"]),
    (f'=WETGAS_COIL("FOG_H";{COIL_ARGS};"fog")', "#N/A"),
    (f'=WETGAS_COIL("FOG";{COIL_ARGS})', "#N/A"),
    ('=WETGAS_COIL_WHY("TDB";"tdb";27;"twb";19.5;"adp";10;"bf";20)',
     process(LIB.wetgas_process, 3, TDB_TWB, 27, 19.5, P0, 0.0, 0, 10, 20, 0)[1]
     + hint(-1, 0, 20, 0.0, 1.0)),
    ('=WETGAS_COIL("TDB";"tdb";27;"twb";19.5;"adp";10;"cf";0.2)', "#VALUE!"),
    ('=WETGAS_PZ(1500)', call(LIB.wetgas_pz, 1500.0, 0)),
    ('=WETGAS_PZ(5000;"IP")', call(LIB.wetgas_pz, 5000.0, 1)),
    ('=WETGAS_TZ(1500)', call(LIB.wetgas_tz, 1500.0, 0)),
    ('=WETGAS_PZ(20000)', "#NUM!"),
    ('=WETGAS_NAME(19)', NAMES[19]),
    ('=WETGAS_NAME(" rh")', "RH"),
    ('=WETGAS_NAME(100000)', "#VALUE!"),
    ('=WETGAS_DESCRIPTION("TDEW")', text(LIB.wetgas_property_description, CODE["TDEW"])),
    ('=WETGAS_UNIT("HM")', text(LIB.wetgas_property_unit, CODE["HM"], 0)),
    ('=WETGAS_UNIT("HM";"IP")', text(LIB.wetgas_property_unit, CODE["HM"], 1)),
    ('=WETGAS_CONST(2;1)', call(LIB.wetgas_const, 2, 1)),
    ('=WETGAS_CONST(99)', "#VALUE!"),
]
for pair, first, second in PAIRS:
    va = float(f"{call(EV, 1, 30, 0.5, P0, CODE[first], 0):.6g}")
    vb = float(f"{call(EV, 1, 30, 0.5, P0, CODE[second], 0):.6g}")
    want = call(EV, pair, va, vb, P0, CODE["TDB"], 0)
    cases.append((f'=WETGAS("TDB";"{first}";{va!r};"{second}";{vb!r})', want))

# An array formula: a column of dry bulbs and relative humidities (one of
# them out of range) against a row of property names.
ARRAY_ROWS = [(20.0, 0.3), (25.0, 0.5), (30.0, 3.0), (35.0, 0.9)]
ARRAY_PROPS = ["HM", "W", "TWB"]
first_array_row = len(cases) + 2          # 1-based row of the first input
array_ref = f"A{first_array_row}:A{first_array_row + len(ARRAY_ROWS) - 1}"
rh_ref = f"B{first_array_row}:B{first_array_row + len(ARRAY_ROWS) - 1}"
names = ";".join(f'"{p}"' for p in ARRAY_PROPS)
array_formula = f'=WETGAS({{{names}}};"tdb";{array_ref};"rh";{rh_ref})'
why_formula = f'=WETGAS_WHY({{{names}}};"tdb";{array_ref};"rh";{rh_ref})'
pz_formula = f"=WETGAS_PZ({array_ref})"
# A row of coil outputs from one array formula, below the array.
COIL_ROW_OUTPUTS = ["TDB", "W", "RH", "SHR", "KW", "WATER_FLOW", "ADP", "BYPASS"]
coil_row = first_array_row + len(ARRAY_ROWS) + 1          # 1-based
coil_formula = "=WETGAS_COIL({%s};%s)" % (";".join(f'"{o}"' for o in COIL_ROW_OUTPUTS), COIL_ARGS)


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


def main():
    ctx = connect(PIPE)
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    ods, csv_path = os.path.join(OUTDIR, "roundtrip.ods"), os.path.join(OUTDIR, "roundtrip.csv")
    try:
        doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                           (prop("Hidden", True),))
        sheet = doc.Sheets.getByIndex(0)
        for row, (formula, _) in enumerate(cases):
            sheet.getCellByPosition(0, row).setFormula(formula)
        for k, (tdb, rh) in enumerate(ARRAY_ROWS):
            sheet.getCellByPosition(0, first_array_row - 1 + k).setValue(tdb)
            sheet.getCellByPosition(1, first_array_row - 1 + k).setValue(rh)
        last = first_array_row + len(ARRAY_ROWS) - 1
        width = len(ARRAY_PROPS)
        col = lambda c: chr(ord("A") + c)
        sheet.getCellRangeByName(f"C{first_array_row}:{col(1 + width)}{last}").setArrayFormula(
            array_formula)
        sheet.getCellRangeByName(
            f"{col(2 + width)}{first_array_row}:{col(1 + 2 * width)}{last}").setArrayFormula(
            why_formula)
        sheet.getCellRangeByName(f"{col(2 + 2 * width)}{first_array_row}:"
                                 f"{col(2 + 2 * width)}{last}").setArrayFormula(pz_formula)
        sheet.getCellRangeByName(f"A{coil_row}:{col(len(COIL_ROW_OUTPUTS) - 1)}{coil_row}"
                                 ).setArrayFormula(coil_formula)
        doc.storeToURL(url(ods), (prop("FilterName", "calc8"),))
        doc.close(True)

        # The saved file, loaded as a user opens it, recalculated, as CSV:
        # comma-separated, quoted texts, UTF-8, formulas' values at full
        # precision rather than as shown.
        doc = desktop.loadComponentFromURL(url(ods), "_blank", 0, (prop("Hidden", True),))
        doc.calculateAll()
        doc.storeToURL(url(csv_path), (prop("FilterName", "Text - txt - csv (StarCalc)"),
                                       prop("FilterOptions", "44,34,76,1,,0,false,true,false")))
        doc.close(True)
        example_failures = (examples(desktop) + vba_module(desktop) + xlsm_project(desktop)
                            + shared_requests(desktop))
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass  # soffice ends as it answers; the bridge goes with it

    with open(csv_path, encoding="utf-8", newline="") as f:
        grid = list(csv.reader(f))
    failures = list(example_failures)

    def check(row, column, want, where):
        got = grid[row][column] if row < len(grid) and column < len(grid[row]) else "(missing)"
        if isinstance(want, float):
            ok = got not in ERRORS.values() and _close(got, want)
        else:
            ok = got == want
        if not ok:
            failures.append(f"{where}: shows {got!r}, the library gives {want!r}")

    for row, (formula, want) in enumerate(cases):
        check(row, 0, want, formula)
    for k, (tdb, rh) in enumerate(ARRAY_ROWS):
        row = first_array_row - 1 + k
        for j, name in enumerate(ARRAY_PROPS):
            check(row, 2 + j, call(EV, 1, tdb, rh, P0, CODE[name], 0),
                  f"{array_formula} row {k + 1} {name}")
            check(row, 2 + width + j, reason_hinted(1, tdb, rh, P0, CODE[name], 0),
                  f"{why_formula} row {k + 1} {name}")
        check(row, 2 + 2 * width, call(LIB.wetgas_pz, tdb, 0), f"{pz_formula} row {k + 1}")
    for j, name in enumerate(COIL_ROW_OUTPUTS):
        check(coil_row - 1, j, COIL[name], f"{coil_formula} {name}")
    for line in failures:
        print("calc round trip:", line)
    checked = len(cases) + len(ARRAY_ROWS) * (2 * width + 1) + len(COIL_ROW_OUTPUTS)
    print(f"calc round trip: {checked} cells, {len(failures)} differ from the library")
    return 1 if failures else 0


# Calc's error numbers by the library's result codes: #VALUE!, #N/A, #NUM!.
CALC_ERRORS = {1: 519, 2: 32767, 3: 32767, 4: 503}


def shared_requests(desktop):
    """Every request of the shared table that a formula can make (not those
    with a NaN or infinite input, which no cell holds), the inputs in cells:
    the double of each cell, or its error, against the C call's."""
    rows = [line.rstrip("\n").split("\t") for line in open(REQUESTS, encoding="utf-8")
            if not line.startswith("#")]
    rows = [r for r in rows if all(math.isfinite(float(r[k])) for k in (2, 4, 5))]
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                       (prop("Hidden", True),))
    failures = []
    try:
        sheet = doc.Sheets.getByIndex(0)
        for k, r in enumerate(rows):
            a_name, a, b_name, b, p, name, units, datum = r[1:9]
            sheet.getCellRangeByName(f"B{k + 1}:D{k + 1}").setDataArray(
                ((float(a), float(b), float(p)),))
            sheet.getCellByPosition(0, k).setFormula(
                f'=WETGAS("{name}";"{a_name}";B{k + 1};"{b_name}";C{k + 1};"p";D{k + 1};'
                f'"{units}";"{datum}")')
        doc.calculateAll()
        for k, r in enumerate(rows):
            cell = sheet.getCellByPosition(0, k)
            code, bits = int(r[9]), r[15]
            where = f"request {' '.join(r[:9])}"
            if code != 0:
                if cell.getError() != CALC_ERRORS[code]:
                    failures.append(f"{where}: shows {cell.getString()!r}, the C call gives "
                                    f"result {code}")
            elif cell.getError() != 0 or \
                    struct.pack(">d", cell.getValue()).hex() != bits:
                failures.append(f"{where}: shows {cell.getString()!r}, the C call gives "
                                f"{struct.unpack('>d', bytes.fromhex(bits))[0]!r}")
    finally:
        doc.close(True)
    print(f"calc round trip: {len(rows)} requests of the shared table, "
          f"{len(failures)} differ from the C call")
    return failures


def vba_module(desktop):
    """The VBA module (windows/wetgas.bas) compiled by LibreOffice Basic in its VBA mode,
    with each Declare of the DLL (which Basic cannot load on Linux) as an
    empty function of the same name and arguments, and its helpers that
    need no DLL called: a name declared twice (VBA names ignore case), a
    syntax error or a helper that answers wrongly fails here, as it would
    in Excel. The differences found."""
    code = open(VBA_MODULE, encoding="utf-8").read().replace("\r\n", "\n")
    code = re.sub(r" _\n\s*", " ", code).replace("LongPtr", "Long")

    def stub(m):
        args = re.sub(r"(ByVal|ByRef) (\w+)", r"\1 stub_\2", m.group(3))
        return f"{m.group(1)} Function {m.group(2)}{args} As {m.group(4)}\nEnd Function"
    code = re.sub(r'(Public|Private) Declare PtrSafe Function (\w+) Lib "[^"]+"'
                  r'(?: Alias "\w+")? (\(.*\)) As (\w+)', stub, code)
    lines = [line for line in code.split("\n") if not line.startswith("Attribute ")]
    # Helpers without a cell or a range (LibreOffice Basic raises error 91
    # on a Variant's .Value even where the branch is not taken).
    probe = """
Public Function WetgasProbe() As String
    Dim n As Long, g(1 To 1, 1 To 3) As Variant, name As Variant
    On Error GoTo Failed
    n = 1
    g(1, 2) = "W"
    WetgasProbe = WetgasSpread(n, 3) & " " & n & " " & WetgasSpread(n, 1) & " "
    WetgasProbe = WetgasProbe & WetgasSpread(n, 4) & " " & WetgasAt(g, 5, 2) & " "
    WetgasProbe = WetgasProbe & WetgasDimensions(g) & WetgasDimensions(Array(1, 2)) & " "
    WetgasProbe = WetgasProbe & WetgasIsNumber(2.5) & WetgasIsNumber("2.5") & " "
    For Each name In Split(WetgasOutputNames(), ", ")
        WetgasProbe = WetgasProbe & WetgasOutputCode(LCase$(name)) & ","
    Next name
    WetgasProbe = WetgasProbe & WetgasOutputCode("XX") & " " & WetgasIsNaN(2.5) & " "
    WetgasProbe = WetgasProbe & WetgasDefaultDatum(WETGAS_IP) & WetgasDefaultDatum(WETGAS_SI)
    Exit Function
Failed:
    WetgasProbe = WetgasProbe & " (error " & Err.Number & ": " & Err.Description & ")"
End Function
"""
    # ... and the coil's output names in the order of the header, whose
    # names the component holds (build_oxt.py checks them); the datum of the
    # functions by name in IP (ASHRAE's, 1) and SI (the library's, 0).
    want = ("True 3 True False W 21 TrueFalse "
            + "".join(f"{OUTPUT_NAMES.index(n)}," for n in OUTPUT_NAMES) + "-1 False 10")
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                       (prop("Hidden", True),))
    try:
        libraries = doc.BasicLibraries
        library = (libraries.getByName("Standard") if libraries.hasByName("Standard")
                   else libraries.createLibrary("Standard"))
        library.insertByName("WetgasDll", "Option VBASupport 1\n" + "\n".join(lines) + probe)
        script = doc.getScriptProvider().getScript(
            "vnd.sun.star.script:Standard.WetgasDll.WetgasProbe?language=Basic&location=document")
        try:
            got = script.invoke((), (), ())[0]
        except Exception as e:  # a module that does not compile has no script to call
            got = f"no result ({type(e).__name__})"
    finally:
        doc.close(True)
    if got != want:
        return [f"windows/wetgas.bas in LibreOffice Basic: {got!r}, not {want!r} (a module that "
                "does not compile gives None)"]
    print("calc round trip: windows/wetgas.bas compiles in LibreOffice Basic, helpers answer")
    return []


def xlsm_project(desktop):
    """The .xlsm opened as a user opens it: LibreOffice imports its
    vbaProject.bin into a Basic library, which must hold the document
    modules and the module, the module's text that of wetgas.bas (less
    the Attribute lines, which Basic drops). The differences found."""
    bas = open(VBA_MODULE, encoding="cp1252", newline="").read()
    name = re.match(r'Attribute VB_Name = "(\w+)"', bas).group(1)
    want = [line for line in bas.split("\r\n") if not line.startswith("Attribute ")]
    doc = desktop.loadComponentFromURL(url(XLSM), "_blank", 0, (prop("Hidden", True),))
    try:
        libraries = doc.BasicLibraries
        if not libraries.hasByName("VBAProject"):
            return [f"{XLSM}: no VBA project imported (libraries {libraries.getElementNames()})"]
        libraries.loadLibrary("VBAProject")
        library = libraries.getByName("VBAProject")
        modules = sorted(library.getElementNames())
        if modules != sorted(["ThisWorkbook", "Sheet1", "Sheet2", "Sheet3", name]):
            return [f"{XLSM}: the VBA project holds {modules}"]
        got = library.getByName(name).split("\n")
    finally:
        doc.close(True)
    head = ["Rem Attribute VBA_ModuleType=VBAModule", "Option VBASupport 1"]
    while got and not got[-1].strip():
        got.pop()  # the line ends at the end of either text
    while want and not want[-1].strip():
        want.pop()
    if got[:2] != head or [line.rstrip() for line in got[2:]] != [line.rstrip() for line in want]:
        diff = next((k for k, (a, b) in enumerate(zip(got[2:], want)) if a != b),
                    min(len(got) - 2, len(want)))
        return [f"{XLSM}: module {name} as imported differs from {VBA_MODULE} at line "
                f"{diff + 1}: {got[2 + diff:3 + diff]} against {want[diff:diff + 1]}"]
    print(f"calc round trip: {XLSM} opens with its VBA project, module {name} as in "
          f"{VBA_MODULE}")
    return []


def calc_syntax(formula):
    """An Excel formula of gen_workbook (no commas inside its texts) in
    Calc's syntax."""
    return "=" + formula.replace(",", ";")


def examples(desktop):
    """Builds the worked example, checks it, and opens the Excel workbook;
    the differences found."""
    failures = []
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                       (prop("Hidden", True),))
    sheets = doc.Sheets
    sheets.insertNewByName("Weather", 1)
    sheets.getByIndex(0).setName("Functions")
    functions, weather = sheets.getByName("Functions"), sheets.getByName("Weather")
    functions.getCellRangeByName("A1:C1").setDataArray((("what", "result", "formula"),))
    for row, (what, formula) in enumerate(gen_workbook.FUNCTIONS, start=1):
        functions.getCellByPosition(0, row).setString(what)
        functions.getCellByPosition(1, row).setFormula(calc_syntax(formula))
        functions.getCellByPosition(2, row).setString(calc_syntax(formula))
    hours = gen_workbook.HOURS
    rows = [gen_workbook.weather(h) for h in range(hours)]
    weather.getCellRangeByName("A1:C1").setDataArray(
        (("hour", "dry bulb, degC", "relative humidity"),))
    weather.getCellRangeByName(f"A2:C{hours + 1}").setDataArray(
        tuple((float(h), tdb, rh) for h, (tdb, rh) in enumerate(rows)))
    for k, (name, label) in enumerate(gen_workbook.WEATHER_COLUMNS):
        col = gen_workbook.column(3 + k)
        weather.getCellByPosition(3 + k, 0).setString(label)
        weather.getCellRangeByName(f"{col}2:{col}{hours + 1}").setArrayFormula(
            f'=WETGAS("{name}";"tdb";B2:B{hours + 1};"rh";C2:C{hours + 1})')
    doc.calculateAll()
    grid = weather.getCellRangeByName(f"D2:G{hours + 1}").getDataArray()
    for h, (tdb, rh) in enumerate(rows):
        for k, (name, _) in enumerate(gen_workbook.WEATHER_COLUMNS):
            want = call(EV, 1, tdb, rh, P0, CODE[name], 0)
            got = grid[h][k]
            if not (isinstance(want, float) and isinstance(got, float) and got == want):
                failures.append(f"weather hour {h} {name}: {got!r}, the library gives {want!r}")
    for row in range(1, len(gen_workbook.FUNCTIONS) + 1):
        cell = functions.getCellByPosition(1, row)
        what = functions.getCellByPosition(0, row).getString()
        if (cell.getError() != 0) != what.endswith(("#NUM!", "#VALUE!")):
            failures.append(f"example {what!r} shows {cell.getString()!r}")
    failures += coil_example(doc)
    doc.storeToURL(url(os.path.join(OUTDIR, "wetgas-examples.ods")),
                   (prop("FilterName", "calc8"),))
    doc.close(True)

    # The Excel workbook opens, with every formula of the two tables.
    doc = desktop.loadComponentFromURL(url(XLSX), "_blank", 0, (prop("Hidden", True),))
    try:
        book_functions = doc.Sheets.getByName("Functions")
        for row, (_, formula) in enumerate(gen_workbook.FUNCTIONS, start=1):
            got = book_functions.getCellByPosition(1, row).getFormula()
            if got.upper() != calc_syntax(formula).upper():
                failures.append(f"{XLSX}: Functions row {row + 1} holds {got!r}")
        book_weather = doc.Sheets.getByName("Weather")
        for k, (name, _) in enumerate(gen_workbook.WEATHER_COLUMNS):
            cell = book_weather.getCellByPosition(3 + k, 1)
            formula = cell.getFormula()
            want = f'{{=WETGAS("{name}";"TDB";B2:B{hours + 1};"RH";C2:C{hours + 1})}}'
            if formula.upper() != want.upper():
                failures.append(f"{XLSX}: Weather column {name} holds {formula!r}")
            end = book_weather.getCellByPosition(3 + k, hours).getFormula()
            if end.upper() != want.upper():
                failures.append(f"{XLSX}: the array formula of {name} does not reach hour "
                                f"{hours - 1} ({end!r})")
        book_coil = doc.Sheets.getByName("Coil")
        for row, (_, formula) in enumerate(gen_workbook.COIL, start=1):
            got = book_coil.getCellByPosition(1, row).getFormula()
            if got.upper() != calc_syntax(formula).upper():
                failures.append(f"{XLSX}: Coil row {row + 1} holds {got!r}")
        r = gen_workbook.coil_row_number()
        want = "{" + calc_syntax(gen_workbook.coil_row_formula()) + "}"
        for k in range(len(gen_workbook.COIL_ROW)):
            got = book_coil.getCellByPosition(k, r - 1).getFormula()
            if got.upper() != want.upper():
                failures.append(f"{XLSX}: Coil array formula, column {k + 1}, holds {got!r}")
        values = book_weather.getCellRangeByName(f"A2:C{hours + 1}").getDataArray()
        if [tuple(r[1:]) for r in values] != rows:
            failures.append(f"{XLSX}: the weather data differ from gen_workbook.weather")
    finally:
        doc.close(True)
    print(f"calc round trip: examples of {hours} hours and {len(gen_workbook.FUNCTIONS)} "
          f"functions, {len(failures)} differences")
    return failures


def coil_example(doc):
    """The Coil sheet of the worked example: its table (errors where the
    text says so), and its array formula's row, each cell the library's
    value for the coil of the header's example. The differences found."""
    failures = []
    sheets = doc.Sheets
    sheets.insertNewByName("Coil", 2)
    coil = sheets.getByName("Coil")
    coil.getCellRangeByName("A1:C1").setDataArray((("what", "result", "formula"),))
    for row, (what, formula) in enumerate(gen_workbook.COIL, start=1):
        coil.getCellByPosition(0, row).setString(what)
        coil.getCellByPosition(1, row).setFormula(calc_syntax(formula))
        coil.getCellByPosition(2, row).setString(calc_syntax(formula))
    r = gen_workbook.coil_row_number()
    names = gen_workbook.COIL_ROW
    for k, name in enumerate(names):
        coil.getCellByPosition(k, r - 2).setString(name)
    last = gen_workbook.column(len(names) - 1)
    coil.getCellRangeByName(f"A{r}:{last}{r}").setArrayFormula(
        calc_syntax(gen_workbook.coil_row_formula()))
    doc.calculateAll()
    for row in range(1, len(gen_workbook.COIL) + 1):
        cell = coil.getCellByPosition(1, row)
        what = coil.getCellByPosition(0, row).getString()
        if (cell.getError() != 0) != what.endswith("#NUM!"):
            failures.append(f"coil example {what!r} shows {cell.getString()!r}")
    got = coil.getCellRangeByName(f"A{r}:{last}{r}").getDataArray()[0]
    for k, name in enumerate(names):
        if not (isinstance(got[k], float) and got[k] == COIL[name]):
            failures.append(f"coil example {name}: {got[k]!r}, the library gives {COIL[name]!r}")
    return failures


def _close(got, want):
    """The CSV's number is the library's: the same to the 15 significant
    digits that Calc writes at full precision."""
    try:
        value = float(got)
    except ValueError:
        return False
    return math.isclose(value, want, rel_tol=1e-14, abs_tol=1e-300)


if __name__ == "__main__":
    sys.exit(main())
