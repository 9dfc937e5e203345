#!/usr/bin/env python3
"""Writes wetgas-examples.xlsx, the worked example for the worksheet
functions of windows/wetgas.bas (Excel) and of the Calc add-in:

- sheet "Functions": every worksheet function in a cell, each with what it
  shows;
- sheet "Weather": a year of hourly weather (8760 hours of dry-bulb
  temperature and relative humidity, a smooth made-up climate with a
  yearly and a daily swing, not a measured record) and, by one array
  formula per column, its humidity ratio, enthalpy, wet bulb and dew point;
- sheet "Coil": a cooling coil by WETGAS_COIL, given by its leaving state,
  by apparatus dew point and bypass factor, by surface temperature and
  contact factor, in IP, an error and its reason, and a row of its outputs
  from one array formula.

The file holds formulas only, no macros (an .xlsx cannot) and no cached
results: windows/gen_xlsm.py writes the same parts with the VBA module as
wetgas-examples.xlsm, or in Excel import windows/wetgas.bas into it and save
it as .xlsm (see docs/spreadsheets.md); in Calc with the wetgas extension
it computes as it opens.

    gen_workbook.py OUTPUT.xlsx
"""

import math
import sys
import zipfile
from xml.sax.saxutils import escape

HOURS = 8760

# (what the cell shows, formula), in Excel's syntax.
FUNCTIONS = [
    ("enthalpy at 30 degC and 50 % RH, sea level, kJ/kg", 'WETGAS("HM","tdb",30,"rh",0.5)'),
    ("the same, inputs in the other order", 'WETGAS("HM","rh",0.5,"tdb",30)'),
    ("the same by pair code at 1.01325 bar", 'WETGAS(1,30,0.5,1.01325,"HM")'),
    ("humidity ratio from dry and wet bulb at 0.9 bar", 'WETGAS("W","tdb",25,"twb",18,"p",0.9)'),
    ("dew point at 1500 m", 'WETGAS("TDEW","tdb",25,"rh",0.4,"alt",1500)'),
    ("relative humidity in IP units at 5000 ft", 'WETGAS("RH","tdb",86,"twb",70,"alt",5000,"IP")'),
    ("enthalpy at 95 F, 75 F wet bulb in IP: the ASHRAE datum, Btu/lb",
     'WETGAS("HM","tdb",95,"twb",75,"IP")'),
    ("the same in the library's datum", 'WETGAS("HM","tdb",95,"twb",75,"IP","library")'),
    ("the enthalpy by its common word", 'WETGAS("enthalpy","tdb",30,"rh",0.5)'),
    ("an impossible state: #NUM!", 'WETGAS("HM","tdb",30,"rh",5)'),
    ("... and why", 'WETGAS_WHY("HM","tdb",30,"rh",5)'),
    ("a relative humidity in percent: #NUM!", 'WETGAS("HM","tdb",30,"rh",50)'),
    ("... and why, with a hint", 'WETGAS_WHY("HM","tdb",30,"rh",50)'),
    ("an unknown input: #VALUE!", 'WETGAS("HM","tdb",30,"humidity",0.5)'),
    ("... and why", 'WETGAS_WHY("HM","tdb",30,"humidity",0.5)'),
    ("standard-atmosphere pressure at 1500 m, bar", "WETGAS_PZ(1500)"),
    ("standard-atmosphere temperature at 1500 m, degC", "WETGAS_TZ(1500)"),
    ("name of property 19", "WETGAS_NAME(19)"),
    ("what TDEW is", 'WETGAS_DESCRIPTION("TDEW")'),
    ("unit of HM in IP", 'WETGAS_UNIT("HM","IP")'),
    ("lowest temperature accepted, degF", 'WETGAS_CONST(2,"IP")'),
]

# The coil of the header's example: 1 kg/s of air from 27 degC, 19.5 degC wet
# bulb to 13 degC, 12.5 degC wet bulb at 1.01325 bar.
COIL_ARGS = '"tdb",27,"twb",19.5,"tdb",13,"twb",12.5,"mass",1,"p",1.01325'
COIL = [
    ("sensible heat ratio of the coil", f'WETGAS_COIL("SHR",{COIL_ARGS})'),
    ("its heat flow, kW (negative: removed)", f'WETGAS_COIL("KW",{COIL_ARGS})'),
    ("the same in tons of refrigeration", f'WETGAS_COIL("TONS",{COIL_ARGS})'),
    ("condensate flow, kg/s (negative: removed)", f'WETGAS_COIL("WATER_FLOW",{COIL_ARGS})'),
    ("its apparatus dew point, degC", f'WETGAS_COIL("ADP",{COIL_ARGS})'),
    ("its bypass factor", f'WETGAS_COIL("BYPASS",{COIL_ARGS})'),
    ("leaving dry bulb of a coil of ADP 10 degC, bypass factor 0.2",
     'WETGAS_COIL("TDB","tdb",27,"twb",19.5,"adp",10,"bf",0.2)'),
    ("leaving humidity ratio of a coil surface at 11 degC, contact factor 0.85",
     'WETGAS_COIL("W","tdb",27,"twb",19.5,"ts",11,"cf",0.85)'),
    ("heat flow, Btu/h, of 2000 cfm at 80 F, 67 F wet bulb to 55 F, 54 F, 5000 ft",
     'WETGAS_COIL("BTUH","tdb",80,"twb",67,"tdb",55,"twb",54,"volume",2000,"alt",5000,"IP")'),
    ("a coil that would warm the air: #NUM!",
     'WETGAS_COIL("SHR","tdb",27,"twb",19.5,"tdb",30,"twb",20)'),
    ("... and why", 'WETGAS_COIL_WHY("SHR","tdb",27,"twb",19.5,"tdb",30,"twb",20)'),
]
# A row of outputs of the same coil from one array formula.
COIL_ROW = ["TDB", "W", "RH", "SHR", "KW", "WATER_FLOW"]


def coil_row_formula():
    names = ",".join(f'"{o}"' for o in COIL_ROW)
    return f"WETGAS_COIL({{{names}}},{COIL_ARGS})"


WEATHER_COLUMNS = [("W", "humidity ratio, kg/kg"), ("HM", "enthalpy, kJ/kg"),
                   ("TWB", "wet bulb, degC"), ("TDEW", "dew point, degC")]


def weather(hour):
    """Dry bulb (degC, 0.1) and relative humidity (0.01) of a made-up
    temperate climate: coldest mid-January, warmest at 15:00, the air
    driest when warmest."""
    day = hour / 24.0
    season = -math.cos(2 * math.pi * (day - 15) / 365)
    daily = math.cos(2 * math.pi * (hour % 24 - 15) / 24)
    tdb = 10 + 9 * season + 4 * daily + 2 * math.sin(2 * math.pi * day / 5.3)
    rh = 0.72 - 0.05 * season - 0.15 * daily + 0.08 * math.sin(2 * math.pi * day / 3.7)
    return round(tdb, 1), round(min(max(rh, 0.05), 1.0), 2)


def column(index):
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[index]


def text_cell(ref, text):
    return f'<c r="{ref}" t="inlineStr"><is><t>{escape(text)}</t></is></c>'


def number_cell(ref, value):
    return f'<c r="{ref}"><v>{value!r}</v></c>'


def formula_cell(ref, formula, array=None):
    kind = f' t="array" ref="{array}"' if array else ""
    return f'<c r="{ref}"><f{kind}>{escape(formula)}</f></c>'


def sheet(rows, widths):
    cols = "".join(f'<col min="{i + 1}" max="{i + 1}" width="{w}" customWidth="1"/>'
                   for i, w in enumerate(widths))
    body = "".join(f'<row r="{r}">{"".join(cells)}</row>' for r, cells in rows)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            f"<cols>{cols}</cols><sheetData>{body}</sheetData></worksheet>")


def table_rows(table):
    rows = [(1, [text_cell("A1", "what"), text_cell("B1", "result"), text_cell("C1", "formula")])]
    for i, (what, formula) in enumerate(table, start=2):
        rows.append((i, [text_cell(f"A{i}", what), formula_cell(f"B{i}", formula),
                         text_cell(f"C{i}", "=" + formula)]))
    return rows


def functions_sheet():
    return sheet(table_rows(FUNCTIONS), [48, 40, 56])


def coil_row_number():
    """The row (1-based) of the array formula of the Coil sheet; its labels
    are in the row above."""
    return len(COIL) + 4


def coil_sheet():
    rows = table_rows(COIL)
    r = coil_row_number()
    last = column(len(COIL_ROW) - 1)
    rows.append((r - 1, [text_cell(f"{column(k)}{r - 1}", name) for k, name in enumerate(COIL_ROW)]))
    rows.append((r, [formula_cell(f"A{r}", coil_row_formula(), f"A{r}:{last}{r}")]))
    return sheet(rows, [48, 40, 56, 14, 14, 14])


def weather_sheet():
    last = HOURS + 1
    header = [text_cell("A1", "hour"), text_cell("B1", "dry bulb, degC"),
              text_cell("C1", "relative humidity")]
    header += [text_cell(f"{column(3 + k)}1", label) for k, (_, label) in enumerate(WEATHER_COLUMNS)]
    rows = [(1, header)]
    for hour in range(HOURS):
        r = hour + 2
        tdb, rh = weather(hour)
        cells = [number_cell(f"A{r}", hour), number_cell(f"B{r}", tdb), number_cell(f"C{r}", rh)]
        if hour == 0:
            for k, (prop, _) in enumerate(WEATHER_COLUMNS):
                col = column(3 + k)
                cells.append(formula_cell(f"{col}2", f'WETGAS("{prop}","tdb",B2:B{last},'
                                          f'"rh",C2:C{last})', f"{col}2:{col}{last}"))
        rows.append((r, cells))
    return sheet(rows, [8, 16, 18, 22, 18, 16, 18])


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/worksheets/sheet3.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>
"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>
"""

WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets>
<sheet name="Functions" sheetId="1" r:id="rId1"/>
<sheet name="Weather" sheetId="2" r:id="rId2"/>
<sheet name="Coil" sheetId="3" r:id="rId5"/>
</sheets>
<calcPr fullCalcOnLoad="1"/>
</workbook>
"""

WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet3.xml"/>
</Relationships>
"""

STYLES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>
</styleSheet>
"""

PARTS = {
    "[Content_Types].xml": lambda: CONTENT_TYPES,
    "_rels/.rels": lambda: ROOT_RELS,
    "xl/workbook.xml": lambda: WORKBOOK,
    "xl/_rels/workbook.xml.rels": lambda: WORKBOOK_RELS,
    "xl/styles.xml": lambda: STYLES,
    "xl/worksheets/sheet1.xml": functions_sheet,
    "xl/worksheets/sheet2.xml": weather_sheet,
    "xl/worksheets/sheet3.xml": coil_sheet,
}


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with zipfile.ZipFile(argv[1], "w", zipfile.ZIP_DEFLATED) as book:
        for name, part in PARTS.items():
            book.writestr(name, part())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
