"""The component context of a LibreOffice that accepts UNO on a named pipe,
for the Calc drivers of the sheets suite (roundtrip.py, doc_formulas.py)."""

import time

import uno


def connect(pipe, wait=90):
    """The remote component context, waiting up to `wait` seconds for
    soffice to start accepting."""
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.time() + wait
    while True:
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except Exception:
            if time.time() > deadline:
                raise
            time.sleep(0.5)
