#!/usr/bin/env python3
"""Compiles and runs the C# examples of Markdown files against a build of
Wetgas.cs and compares what they print with the output shown in them, so
that the docs cannot drift:

    check_docs.py WETGAS_DLL WORK_DIR FILE.md...

Each ```csharp block is a program: one that declares no Main is put in
the Main of a class with `using System;` and `using Wetgas;` in front.
Its lines starting with "//>" are the output it must print (without the
"//> "); a block with none must compile and run without an error. mcs
compiles it, mono runs it (the library from LD_LIBRARY_PATH). Prints
"N passed, N failed" and fails when any failed.
"""

import os
import re
import subprocess
import sys


def programs(path):
    text = open(path, encoding="utf-8").read()
    for m in re.finditer(r"^```csharp\n(.*?)^```$", text, flags=re.S | re.M):
        line = text[: m.start()].count("\n") + 1
        body = m.group(1)
        shown = [re.sub(r"^//> ?", "", l) for l in body.splitlines() if l.startswith("//>")]
        code = "\n".join(l for l in body.splitlines() if not l.startswith("//>"))
        if "static void Main" not in code and "static int Main" not in code:
            code = ("using System;\nusing Wetgas;\n\ninternal static class Example\n{\n"
                    "    private static void Main()\n    {\n" + code + "\n    }\n}\n")
        yield line, code, shown


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    dll, work, files = os.path.abspath(argv[1]), argv[2], argv[3:]
    os.makedirs(work, exist_ok=True)
    passed = failed = 0
    for path in files:
        found = 0
        for line, code, shown in programs(path):
            found += 1
            where = f"{path}:{line}"
            stem = os.path.join(work, f"example{passed + failed}")
            with open(stem + ".cs", "w", encoding="utf-8") as f:
                f.write(code)
            built = subprocess.run(["mcs", "-langversion:7", "-warnaserror+", f"-r:{dll}",
                                    f"-out:{stem}.exe", stem + ".cs"],
                                   capture_output=True, text=True)
            if built.returncode != 0:
                print(f"{where}: the example does not compile:\n{built.stdout}{built.stderr}")
                failed += 1
                continue
            env = dict(os.environ, MONO_PATH=os.path.dirname(dll))
            ran = subprocess.run(["mono", stem + ".exe"], capture_output=True, text=True, env=env)
            got = ran.stdout.rstrip("\n").splitlines()
            if ran.returncode != 0:
                print(f"{where}: the example fails:\n{ran.stdout}{ran.stderr}")
                failed += 1
            elif shown and [g.rstrip() for g in got] != [s.rstrip() for s in shown]:
                print(f"{where}: the example prints\n" + "\n".join(got) +
                      "\nwhere the text shows\n" + "\n".join(shown))
                failed += 1
            else:
                passed += 1
        if not found:
            print(f"{path}: no C# example")
            failed += 1
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
