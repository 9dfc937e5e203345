#!/usr/bin/env python3
"""Writes the parts of dotnet/Wetgas.cs that follow include/wetgas.h, so that
the C# binding cannot drift from the header: the header's enums as C#
enums, its counts and text size as constants, and a P/Invoke declaration
for every exported function. They go between the file's
"// BEGIN GENERATED <part>" and "// END GENERATED <part>" lines; the rest of
the file is written by hand on top of them.

    gen_cs.py            rewrites those parts of dotnet/Wetgas.cs
    gen_cs.py --check    fails when they differ from what it would write

The header is read by the parser of windows/gen_vba.py, which writes the
VBA module from it.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "windows"))
import gen_vba  # noqa: E402  (the header's parser)

TARGET = os.path.join(ROOT, "dotnet", "Wetgas.cs")

# Each enum of the header: its C# name, the prefix its members lose, and
# how they are written: "symbol" keeps the upper-case name (Pair.TDB_RH,
# Property.HM: the catalogue's names), "words" makes it Pascal case
# (Reason.RhRange). A member named as a count (its comment starts with
# "number of" or "the length of") becomes a constant of class Header
# instead. An enum of the header missing here fails the generator, so
# that a new one is given its C# form on purpose.
ENUMS = {
    "wetgas_result": ("Result", "WETGAS_", "words"),
    "wetgas_units": ("Units", "WETGAS_", "symbol"),
    "wetgas_pair": ("Pair", "WETGAS_PAIR_", "symbol"),
    "wetgas_property": ("Property", "WETGAS_PROP_", "symbol"),
    "wetgas_constant": ("Constant", "WETGAS_CONST_", "words"),
    "wetgas_reason": ("Reason", "WETGAS_REASON_", "words"),
    "wetgas_text": (None, "WETGAS_", "words"),
    "wetgas_flow": ("Flow", "WETGAS_FLOW_", "words"),
    "wetgas_process": ("Process", "WETGAS_PROCESS_", "words"),
    "wetgas_process_output": ("ProcessOutput", "WETGAS_PROC_", "symbol"),
    "wetgas_datum": ("Datum", "WETGAS_DATUM_", "words"),
    "wetgas_process_option": ("ProcessOption", "WETGAS_OPTION_", "words"),
    "wetgas_input": ("Input", "WETGAS_INPUT_", "words"),
    "wetgas_quantity": ("Quantity", "WETGAS_QUANTITY_", "words"),
}

# C parameter types as P/Invoke passes them. Every pointer is an array (a
# scalar output is one element), pinned by the marshaller for the call:
# blittable arrays are neither copied in nor out. Texts go as UTF-8 bytes,
# NUL-terminated.
CS_TYPES = {
    "int": "int",
    "double": "double",
    "size_t": "UIntPtr",
    "const char*": "byte[]",
    "char*": "byte[]",
    "size_t*": "UIntPtr[]",
    "double*": "double[]",
    "const double*": "double[]",
    "int*": "int[]",
    "const int*": "int[]",
}

CS_KEYWORDS = {"out", "in", "ref", "params", "base", "object", "string", "event", "operator",
               "fixed", "checked", "lock", "internal", "namespace"}


def pascal(words):
    return "".join(w[:1] + w[1:].lower() for w in words.split("_"))


def is_count(comment):
    return re.match(r"(number of|the length of)\b", comment) is not None


def doc_comment(text, indent):
    """A one-line XML doc comment; < > & escaped."""
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return f"{indent}/// <summary>{text}</summary>"


def version(header):
    parts = [re.search(rf"^#define WETGAS_VERSION_{part} (\d+)$", header, flags=re.M)
             for part in ("MAJOR", "MINOR", "PATCH")]
    if not all(parts):
        raise gen_vba.HeaderError("no WETGAS_VERSION_MAJOR, _MINOR and _PATCH")
    return ".".join(m.group(1) for m in parts)


def enum_lines(enums, header):
    lines = []
    constants = []
    for cname, members in enums:
        if cname not in ENUMS:
            raise gen_vba.HeaderError(f"enum {cname} has no C# form in dotnet/gen_cs.py")
        csname, prefix, style = ENUMS[cname]
        body = []
        for member, value, comment in members:
            if not member.startswith("WETGAS_"):
                raise gen_vba.HeaderError(f"{cname}: member {member} without the prefix WETGAS_")
            if is_count(comment) or csname is None:
                name = pascal(member[len("WETGAS_"):])
                constants.append((name, value, comment, member))
                continue
            if not member.startswith(prefix):
                raise gen_vba.HeaderError(f"{cname}: member {member} without the prefix {prefix}")
            short = member[len(prefix):]
            name = short if style == "symbol" else pascal(short)
            body.append(doc_comment(comment or f"{member} of wetgas.h", "        "))
            body.append(f"        {name} = {value},")
        if csname is None:
            continue
        lines.append(f"    /// <summary>enum {cname} of wetgas.h.</summary>")
        lines.append(f"    public enum {csname}")
        lines.append("    {")
        lines += body
        lines.append("    }")
        lines.append("")
    lines.append("    /// <summary>The counts and sizes of the header the binding was generated from; "
                 "the loaded library's counts come from its catalogue (Catalog).</summary>")
    lines.append("    public static class Header")
    lines.append("    {")
    lines.append(doc_comment("WETGAS_VERSION_STRING: the version of the header", "        "))
    lines.append(f'        public const string Version = "{version(header)}";')
    for name, value, comment, member in constants:
        lines.append(doc_comment(f"{member}: {comment}", "        "))
        lines.append(f"        public const int {name} = {value};")
    lines.append("    }")
    return lines


def native_lines(functions):
    lines = []
    for name, params in functions:
        args = []
        for ctype, pname in params:
            if ctype not in CS_TYPES:
                raise gen_vba.HeaderError(f"{name}: no C# type for {ctype!r}")
            pname = "@" + pname if pname in CS_KEYWORDS else pname
            args.append(f"{CS_TYPES[ctype]} {pname}")
        lines.append(f'        [DllImport(Library, EntryPoint = "{name}", '
                     f"CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]")
        lines.append(f"        internal static extern int {name}({', '.join(args)});")
        lines.append("")
    return lines[:-1]


def replace_part(text, part, lines):
    begin = f"// BEGIN GENERATED {part} (dotnet/gen_cs.py, from include/wetgas.h)"
    end = f"// END GENERATED {part}"
    pattern = re.compile(r"^([ \t]*)" + re.escape(begin) + r"\n.*?^[ \t]*" + re.escape(end) + "$",
                         flags=re.S | re.M)
    found = pattern.findall(text)
    if len(found) != 1:
        raise gen_vba.HeaderError(f"dotnet/Wetgas.cs: needs exactly one block {begin} ... {end}")
    indent = found[0]
    body = "\n".join(lines)
    return pattern.sub(lambda _: f"{indent}{begin}\n{body}\n{indent}{end}", text)


def generated(current, header):
    enums = gen_vba.parse_enums(header)
    functions = gen_vba.parse_functions(header)
    text = replace_part(current, "enums", enum_lines(enums, header))
    return replace_part(text, "declarations", native_lines(functions)), functions


def main(argv):
    header = gen_vba.read(gen_vba.HEADER)
    current = gen_vba.read(TARGET, newline="")
    text, functions = generated(current, header)
    if argv[1:] == ["--check"]:
        if text != current:
            print("dotnet/Wetgas.cs: not derived from include/wetgas.h as it is now; "
                  "run dotnet/gen_cs.py", file=sys.stderr)
            return 1
        print(f"{len(functions)} declarations current in dotnet/Wetgas.cs")
        return 0
    if argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    with open(TARGET, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except gen_vba.HeaderError as e:
        print(f"gen_cs.py: {e}", file=sys.stderr)
        sys.exit(1)
