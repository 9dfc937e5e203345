"""The worksheet formulas of the docs, computed by a running LibreOffice
Calc with the add-in: each formula in a cell of a new sheet, and what the
cell holds written out, for docs/check_examples.py to compare with what the
page shows.

    doc_formulas.py PIPE FORMULAS.json RESULTS.json

FORMULAS.json is the list check_examples.py --front sheet --emit writes
({"id", "formula"} in Calc's syntax); RESULTS.json gets {"id", "value"}
for each, the value a number, a text, or the error the cell shows (#NUM!).
Leaves soffice running: roundtrip.py, run after it, ends it.
"""

import json
import os
import sys

import uno  # noqa: F401 (it makes the com.sun.star modules importable)
from com.sun.star.beans import PropertyValue

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uno_pipe import connect  # noqa: E402

PIPE, FORMULAS, RESULTS = sys.argv[1:4]
# com.sun.star.sheet.FormulaResult
VALUE, STRING, ERROR = 1, 2, 4


def main():
    with open(FORMULAS, encoding="utf-8") as f:
        cells = json.load(f)
    ctx = connect(PIPE)
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    hidden = PropertyValue()
    hidden.Name, hidden.Value = "Hidden", True
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
    try:
        sheet = doc.Sheets.getByIndex(0)
        for row, cell in enumerate(cells):
            sheet.getCellByPosition(0, row).setFormula(cell["formula"])
        doc.calculateAll()
        results = []
        for row, cell in enumerate(cells):
            c = sheet.getCellByPosition(0, row)
            kind = c.FormulaResultType2
            if c.getError() != 0 or kind == ERROR:
                value = c.getString()
            elif kind == STRING:
                value = c.getString()
            else:
                value = c.getValue()
            results.append({"id": cell["id"], "formula": cell["formula"], "value": value})
    finally:
        doc.close(True)
    with open(RESULTS, "w", encoding="utf-8") as f:
        json.dump(results, f, indent=1, ensure_ascii=False)
    print(f"doc formulas: {len(results)} cells computed by Calc")


if __name__ == "__main__":
    main()
