#!/usr/bin/env python3
"""Builds wetgas.oxt, the LibreOffice Calc extension: the type library of
calc/XWetgas.idl (compiled with the SDK's unoidl-write), the Python
component calc/wetgas_calc.py, and the shared library it loads, shipped
beside it.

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


def version():
    text = open(os.path.join(ROOT, "include", "wetgas.h"), encoding="utf-8").read()
    parts = [re.search(rf"#define WETGAS_VERSION_{p} (\d+)", text).group(1)
             for p in ("MAJOR", "MINOR", "PATCH")]
    return ".".join(parts)


def enum_members(header, enum):
    """{member: value} of an enum of the header."""
    body = re.search(rf"enum\s+{enum}\s*\{{(.*?)\}};", header, flags=re.S).group(1)
    return {m: int(v) for m, v in re.findall(r"^\s*(WETGAS_\w+)\s*=\s*(\d+)", body, flags=re.M)}


def check_component():
    """The process outputs, coil processes and flow kinds the component
    names (it is not shipped with the header) are those of the header, in
    its order."""
    header = open(os.path.join(ROOT, "include", "wetgas.h"), encoding="utf-8").read()
    source = open(os.path.join(HERE, "wetgas_calc.py"), encoding="utf-8").read()
    outputs = enum_members(header, "wetgas_process_output")
    count = outputs.pop("WETGAS_PROC_OUTPUTS")
    want = [m[len("WETGAS_PROC_"):] for m, _ in sorted(outputs.items(), key=lambda kv: kv[1])]
    if sorted(outputs.values()) != list(range(count)):
        sys.exit("build_oxt: enum wetgas_process_output is not 0 .. WETGAS_PROC_OUTPUTS - 1")
    block = re.search(r"^PROCESS_OUTPUTS = \((.*?)\)\n", source, flags=re.S | re.M).group(1)
    have = re.findall(r'"(\w+)"', block)
    if have != want:
        sys.exit(f"build_oxt: wetgas_calc.PROCESS_OUTPUTS {have} differ from the header's {want}")
    process, flow = enum_members(header, "wetgas_process"), enum_members(header, "wetgas_flow")
    for line, values in ((r"PROCESS_COIL_ADP, PROCESS_COIL_SURFACE = (\d+), (\d+)",
                          (process["WETGAS_PROCESS_COIL_ADP"], process["WETGAS_PROCESS_COIL_SURFACE"])),
                         (r"FLOW_MASS, FLOW_VOLUME = (\d+), (\d+)",
                          (flow["WETGAS_FLOW_MASS"], flow["WETGAS_FLOW_VOLUME"]))):
        m = re.search(line, source)
        if not m or tuple(int(g) for g in m.groups()) != values:
            sys.exit(f"build_oxt: wetgas_calc.py does not say {line} with {values}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("library")
    parser.add_argument("output")
    parser.add_argument("--sdk", default="/usr/lib/libreoffice/sdk")
    parser.add_argument("--program", default="/usr/lib/libreoffice/program")
    args = parser.parse_args()
    check_component()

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
            oxt.write(args.library, "libwetgas.so")


if __name__ == "__main__":
    main()
