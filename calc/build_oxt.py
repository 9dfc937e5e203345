#!/usr/bin/env python3
"""Builds wetgas.oxt, the LibreOffice Calc extension: the type library of
calc/XWetgas.idl (compiled with the SDK's unoidl-write), the Python
component calc/wetgas_calc.py with the module of the Python package it
shares (its pythonpath), and the shared library it loads, shipped beside
it.

    build_oxt.py LIBRARY OUTPUT.oxt [--sdk DIR] [--program DIR]

LIBRARY is the libwetgas.so to ship; the extension is marked for the
platform it was built for (linux_x86_64, linux_aarch64).
"""

import argparse
import os
import platform
import re
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PLATFORMS = {"x86_64": "linux_x86_64", "aarch64": "linux_aarch64"}
# The module of the Python package that the component imports: the ctypes
# prototypes generated from the header.
SHARED = (("_prototypes.py", "wetgas_prototypes.py"),)


def version():
    text = open(os.path.join(ROOT, "include", "wetgas.h"), encoding="utf-8").read()
    parts = [re.search(rf"#define WETGAS_VERSION_{p} (\d+)", text).group(1)
             for p in ("MAJOR", "MINOR", "PATCH")]
    return ".".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("library")
    parser.add_argument("output")
    parser.add_argument("--sdk", default="/usr/lib/libreoffice/sdk")
    parser.add_argument("--program", default="/usr/lib/libreoffice/program")
    args = parser.parse_args()

    machine = platform.machine()
    if machine not in PLATFORMS:
        sys.exit(f"build_oxt: no extension platform known for {machine}")
    with tempfile.TemporaryDirectory() as tmp:
        rdb = os.path.join(tmp, "wetgas.rdb")
        subprocess.run([os.path.join(args.sdk, "bin", "unoidl-write"),
                        os.path.join(args.program, "types.rdb"),
                        os.path.join(HERE, "XWetgas.idl"), rdb], check=True)
        description = open(os.path.join(HERE, "description.xml.in"), encoding="utf-8").read()
        description = description.replace("@VERSION@", version()).replace(
            "@PLATFORM@", PLATFORMS[machine])
        os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
        with zipfile.ZipFile(args.output, "w", zipfile.ZIP_DEFLATED) as oxt:
            oxt.write(os.path.join(HERE, "META-INF", "manifest.xml"), "META-INF/manifest.xml")
            oxt.writestr("description.xml", description)
            oxt.write(rdb, "wetgas.rdb")
            oxt.write(os.path.join(HERE, "wetgas_calc.py"), "wetgas_calc.py")
            # The Python package's modules the component shares, in the
            # extension's pythonpath, which LibreOffice puts on sys.path.
            for source, name in SHARED:
                oxt.write(os.path.join(ROOT, "python", "wetgas", source), f"pythonpath/{name}")
            oxt.write(args.library, "libwetgas.so")


if __name__ == "__main__":
    main()
