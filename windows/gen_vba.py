#!/usr/bin/env python3
"""Writes the bindings that Windows users paste into their programs, from
include/wetgas.h, so that they cannot drift from the header:

- windows/wetgas.bas, the VBA module: the header's enums as constants, a
  Declare PtrSafe Function line for every exported function, and the
  worksheet functions (=WETGAS(1, 30, 0.5, 1.01325, "HM") and friends);
- in docs/windows.md, the Declare lines and the ctypes prototypes, between
  their BEGIN and END markers, and the table of exports with their ordinals
  from windows/wetgas.def.

    gen_vba.py            rewrites both files
    gen_vba.py --check    fails when either differs from what it would write
    gen_vba.py --run-python LIBRARY
                          runs the Python example of docs/windows.md with
                          LIBRARY in place of wetgas.dll (so the ctypes
                          prototypes are exercised against a real build)
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = os.path.join(ROOT, "include", "wetgas.h")
MODULE = os.path.join(ROOT, "windows", "wetgas.bas")
DOCS = os.path.join(ROOT, "docs", "windows.md")
DEF = os.path.join(ROOT, "windows", "wetgas.def")

# C parameter types and how VBA (64-bit, VBA7) and ctypes pass them.
VBA_TYPES = {
    "int": ("ByVal", "Long"),
    "double": ("ByVal", "Double"),
    "size_t": ("ByVal", "LongPtr"),
    "const char*": ("ByVal", "String"),  # VBA passes a NUL-terminated ANSI copy
    "char*": ("ByRef", "Byte"),  # the first element of a Byte array the DLL writes into
    "size_t*": ("ByRef", "LongPtr"),
    "double*": ("ByRef", "Double"),  # a variable, or the first element of an array
    "const double*": ("ByRef", "Double"),
    "int*": ("ByRef", "Long"),
    "const int*": ("ByRef", "Long"),
}
CTYPES = {
    "int": "ctypes.c_int",
    "double": "ctypes.c_double",
    "size_t": "ctypes.c_size_t",
    "const char*": "ctypes.c_char_p",
    "char*": "ctypes.c_char_p",  # a buffer from ctypes.create_string_buffer
    "size_t*": "ctypes.POINTER(ctypes.c_size_t)",
    "double*": "ctypes.POINTER(ctypes.c_double)",
    "const double*": "ctypes.POINTER(ctypes.c_double)",
    "int*": "ctypes.POINTER(ctypes.c_int)",
    "const int*": "ctypes.POINTER(ctypes.c_int)",
}


class HeaderError(Exception):
    pass


def strip_comments(text):
    return re.sub(r"/\*.*?\*/", lambda m: " " * len(m.group(0)), text, flags=re.S)


def parse_enums(text):
    """[(enum name, [(member, value, comment)])] in header order."""
    enums = []
    for m in re.finditer(r"enum\s+(\w+)\s*\{(.*?)\};", text, flags=re.S):
        members = []
        for line in m.group(2).splitlines():
            mm = re.match(r"\s*(\w+)\s*=\s*(-?\d+)\s*,?\s*(?:/\*\s*(.*?)\s*\*/)?\s*$", line)
            if mm:
                members.append((mm.group(1), int(mm.group(2)), mm.group(3) or ""))
            elif line.strip() and not line.strip().startswith("/*"):
                raise HeaderError(f"enum {m.group(1)}: cannot read {line.strip()!r}")
        enums.append((m.group(1), members))
    return enums


def parse_functions(text):
    """[(name, [(C type, parameter name)])] of every exported function."""
    code = strip_comments(text)
    functions = []
    pattern = r"WETGAS_API\s+int\s+WETGAS_CALL\s+(\w+)\s*\(([^)]*)\)\s*;"
    for m in re.finditer(pattern, code):
        params = []
        for raw in m.group(2).split(","):
            pm = re.match(r"\s*((?:const\s+)?\w+\s*\*?)\s*(\w+)\s*$", raw)
            if not pm:
                raise HeaderError(f"{m.group(1)}: cannot read parameter {raw.strip()!r}")
            ctype = re.sub(r"\s*\*", "*", " ".join(pm.group(1).split()))
            if ctype not in VBA_TYPES:
                raise HeaderError(f"{m.group(1)}: no VBA type for {ctype!r}")
            params.append((ctype, pm.group(2)))
        functions.append((m.group(1), params))
    # Every use of the export macro outside its own definition must be a
    # function read above: a declaration of another shape fails loudly
    # instead of going missing from the bindings.
    uses = len(re.findall(r"^\s*WETGAS_API\b", code, flags=re.M))
    if uses != len(functions) or not functions:
        raise HeaderError(f"{uses} declarations with WETGAS_API, {len(functions)} understood")
    return functions


def declare_lines(functions):
    lines = []
    for name, params in functions:
        args = ", ".join(f"{VBA_TYPES[t][0]} {n} As {VBA_TYPES[t][1]}" for t, n in params)
        lines.append(f'Public Declare PtrSafe Function {name} Lib "wetgas.dll" ({args}) As Long')
    return lines


def ctypes_lines(functions):
    lines = []
    for name, params in functions:
        args = ", ".join(CTYPES[t] for t, _ in params)
        lines.append(f"lib.{name}.argtypes = ({args}{',' if len(params) == 1 else ''})")
        lines.append(f"lib.{name}.restype = ctypes.c_int")
    return lines


def constant_lines(enums):
    lines = []
    for enum, members in enums:
        lines.append(f"' enum {enum}")
        for member, value, comment in members:
            line = f"Public Const {member} As Long = {value}"
            if comment:
                line = f"{line:<48} ' {comment}"
            lines.append(line)
        lines.append("")
    return lines


# Written by hand, checked against the header below: every function it
# calls must be declared with the arguments it passes.
WORKSHEET_FUNCTIONS = r"""
' ---------------------------------------------------------------------------
' Worksheet functions. In a cell:
'   =WETGAS(1, 30, 0.5, 1.01325, "HM")   enthalpy at 30 degC, 50 % RH, 1.01325 bar
'   =WETGAS(0, 86, 70, 14.696, 13, 1)    RH from dry and wet bulb in IP units
'   =WETGAS_PZ(1500)                     standard-atmosphere pressure at 1500 m
'   =WETGAS_UNIT("HM")                   kJ/kg; WETGAS_NAME(19) is HM
' A result code other than 0 shows as an Excel error: 1 (invalid argument)
' as #VALUE!, 4 (out of range) as #NUM!, 2 and 3 (no result) as #N/A.
' ---------------------------------------------------------------------------

Private Declare PtrSafe Function WetgasLoadLibrary Lib "kernel32" Alias "LoadLibraryW" _
    (ByVal lpLibFileName As LongPtr) As LongPtr
Private Declare PtrSafe Function WetgasUtf8ToUtf16 Lib "kernel32" Alias "MultiByteToWideChar" _
    (ByVal CodePage As Long, ByVal dwFlags As Long, ByRef lpMultiByteStr As Byte, _
     ByVal cbMultiByte As Long, ByVal lpWideCharStr As LongPtr, ByVal cchWideChar As Long) As Long

Private wetgasLoaded As Boolean

' Loads wetgas.dll from the folder of the workbook (or add-in) that holds
' this module, if it is there; otherwise Windows' search path decides. Once
' loaded, the Declare lines above bind to it.
Private Sub WetgasEnsureLoaded()
    If wetgasLoaded Then Exit Sub
    WetgasLoadLibrary StrPtr(ThisWorkbook.Path & "\wetgas.dll")
    wetgasLoaded = True
End Sub

Private Function WetgasResult(ByVal rc As Long, ByVal value As Double) As Variant
    Select Case rc
        Case WETGAS_OK: WetgasResult = value
        Case WETGAS_INVALID_ARGUMENT: WetgasResult = CVErr(xlErrValue)
        Case WETGAS_OUT_OF_RANGE: WetgasResult = CVErr(xlErrNum)
        Case Else: WetgasResult = CVErr(xlErrNA)
    End Select
End Function

' Property prop of the state given by input pair `pair` (inputs a and b) at
' total pressure p. prop is a property name ("HM", "rh") or code (19).
' units: 0 SI (default), 1 IP.
Public Function WETGAS(ByVal pair As Long, ByVal a As Double, ByVal b As Double, _
                       ByVal p As Double, ByVal prop As Variant, _
                       Optional ByVal units As Long = WETGAS_SI) As Variant
    Dim value As Double
    Dim rc As Long
    Dim key As Variant
    WetgasEnsureLoaded
    key = prop  ' a cell's value, not the cell
    Select Case VarType(key)
        Case vbString
            rc = wetgas_eval_str(pair, a, b, p, CStr(key), units, value)
        Case vbDouble, vbSingle, vbInteger, vbLong, vbCurrency, vbDecimal
            If key <> Int(key) Or Abs(key) > 2147483647# Then
                rc = WETGAS_INVALID_ARGUMENT
            Else
                rc = wetgas_eval(pair, a, b, p, CLng(key), units, value)
            End If
        Case Else
            rc = WETGAS_INVALID_ARGUMENT
    End Select
    WETGAS = WetgasResult(rc, value)
End Function

' Pressure of the standard atmosphere at altitude z (m or ft).
Public Function WETGAS_PZ(ByVal z As Double, Optional ByVal units As Long = WETGAS_SI) As Variant
    Dim value As Double
    WetgasEnsureLoaded
    WETGAS_PZ = WetgasResult(wetgas_pz(z, units, value), value)
End Function

' Temperature of the standard atmosphere at altitude z (m or ft).
Public Function WETGAS_TZ(ByVal z As Double, Optional ByVal units As Long = WETGAS_SI) As Variant
    Dim value As Double
    WetgasEnsureLoaded
    WETGAS_TZ = WetgasResult(wetgas_tz(z, units, value), value)
End Function

' The code of a property given by name ("HM", " rh") or code (19); -1 for
' neither.
Private Function WetgasPropertyCode(ByVal prop As Variant) As Long
    Dim count As Long, code As Long
    Dim key As Variant
    WetgasPropertyCode = -1
    key = prop
    Select Case VarType(key)
        Case vbString
            If wetgas_property_count(count) <> WETGAS_OK Then Exit Function
            For code = 0 To count - 1
                If WetgasText(0, code, WETGAS_SI) = UCase$(Trim$(CStr(key))) Then
                    WetgasPropertyCode = code
                    Exit Function
                End If
            Next code
        Case vbDouble, vbSingle, vbInteger, vbLong, vbCurrency, vbDecimal
            If key = Int(key) And Abs(key) <= 2147483647# Then WetgasPropertyCode = CLng(key)
    End Select
End Function

' Text `which` (0 name, 1 description, 2 unit) of property code prop, from
' the UTF-8 bytes the DLL writes; the Excel error of the result otherwise.
Private Function WetgasText(ByVal which As Long, ByVal prop As Long, ByVal units As Long) As Variant
    Dim bytes(0 To WETGAS_TEXT_SIZE - 1) As Byte
    Dim length As LongPtr
    Dim rc As Long, n As Long
    Dim s As String
    Select Case which
        Case 0: rc = wetgas_property_name(prop, bytes(0), WETGAS_TEXT_SIZE, length)
        Case 1: rc = wetgas_property_description(prop, bytes(0), WETGAS_TEXT_SIZE, length)
        Case Else: rc = wetgas_property_unit(prop, units, bytes(0), WETGAS_TEXT_SIZE, length)
    End Select
    If rc <> WETGAS_OK Then
        WetgasText = WetgasResult(rc, 0)
        Exit Function
    End If
    ' UTF-16 needs no more units than UTF-8 has bytes.
    s = String$(CLng(length), vbNullChar)
    n = WetgasUtf8ToUtf16(65001, 0, bytes(0), CLng(length), StrPtr(s), CLng(length))
    WetgasText = Left$(s, n)
End Function

' Name of a property ("HM" for 19).
Public Function WETGAS_NAME(ByVal prop As Variant) As Variant
    WetgasEnsureLoaded
    WETGAS_NAME = WetgasText(0, WetgasPropertyCode(prop), WETGAS_SI)
End Function

' What a property is, in words.
Public Function WETGAS_DESCRIPTION(ByVal prop As Variant) As Variant
    WetgasEnsureLoaded
    WETGAS_DESCRIPTION = WetgasText(1, WetgasPropertyCode(prop), WETGAS_SI)
End Function

' Unit of a property in the unit system (0 SI, the default; 1 IP).
Public Function WETGAS_UNIT(ByVal prop As Variant, Optional ByVal units As Long = WETGAS_SI) As Variant
    WetgasEnsureLoaded
    WETGAS_UNIT = WetgasText(2, WetgasPropertyCode(prop), units)
End Function

' Molar masses (0 water, 1 dry air) and range limits (2, 3 temperature;
' 4, 5 pressure).
Public Function WETGAS_CONST(ByVal which As Long, Optional ByVal units As Long = WETGAS_SI) As Variant
    Dim value As Double
    WetgasEnsureLoaded
    WETGAS_CONST = WetgasResult(wetgas_const(which, units, value), value)
End Function
"""

# The calls the worksheet functions make, with the VBA types of their
# arguments, checked against the declarations.
WORKSHEET_CALLS = {
    "wetgas_eval_str": ["Long", "Double", "Double", "Double", "String", "Long", "Double"],
    "wetgas_eval": ["Long", "Double", "Double", "Double", "Long", "Long", "Double"],
    "wetgas_pz": ["Double", "Long", "Double"],
    "wetgas_tz": ["Double", "Long", "Double"],
    "wetgas_const": ["Long", "Long", "Double"],
    "wetgas_property_count": ["Long"],
    "wetgas_property_name": ["Long", "Byte", "LongPtr", "LongPtr"],
    "wetgas_property_description": ["Long", "Byte", "LongPtr", "LongPtr"],
    "wetgas_property_unit": ["Long", "Long", "Byte", "LongPtr", "LongPtr"],
}


# The worksheet functions themselves.
WORKSHEET_NAMES = ("WETGAS_PZ", "WETGAS_TZ", "WETGAS_CONST", "WETGAS_NAME", "WETGAS_DESCRIPTION",
                   "WETGAS_UNIT")


def check_worksheet_calls(functions, enums):
    declared = {name: [VBA_TYPES[t][1] for t, _ in params] for name, params in functions}
    for name, types in WORKSHEET_CALLS.items():
        if declared.get(name) != types:
            raise HeaderError(f"the worksheet functions call {name}({', '.join(types)}), "
                              f"the header declares {declared.get(name)}")
        if not re.search(rf"\b{name}\(", WORKSHEET_FUNCTIONS):
            raise HeaderError(f"{name} is listed but not called by the worksheet functions")
    constants = {member for _, members in enums for member, _, _ in members}
    for used in set(re.findall(r"\bWETGAS_[A-Z_]+\b", WORKSHEET_FUNCTIONS)):
        if used not in constants and used not in WORKSHEET_NAMES:
            raise HeaderError(f"the worksheet functions use {used}, which the header lacks")


def module_text(functions, enums):
    lines = [
        'Attribute VB_Name = "WetgasDll"',
        "' wetgas.dll for Excel VBA (64-bit Office, VBA7). Generated from",
        "' include/wetgas.h by windows/gen_vba.py: edit those, not this file.",
        "' Import into a workbook (File > Import File in the VBA editor) and put",
        "' wetgas.dll next to the workbook or on the PATH.",
        "Option Explicit",
        "",
    ]
    lines += constant_lines(enums)
    lines.append("' The exported functions. Every one returns a result code (WETGAS_OK")
    lines.append("' on success) and writes its answer to the ByRef out only on success.")
    lines += declare_lines(functions)
    lines += WORKSHEET_FUNCTIONS.rstrip("\n").split("\n")
    # VBA modules are CRLF text.
    return "\r\n".join(lines) + "\r\n"


def export_table(def_text, functions):
    """The docs' table of exports: ordinal and name, from the .def file, each
    one a function of the header."""
    rows = re.findall(r"^\s+(\w+)\s+@(\d+)\s*$", def_text, flags=re.M)
    names = [name for name, _ in functions]
    if sorted(name for name, _ in rows) != sorted(names):
        raise HeaderError(f"windows/wetgas.def exports {sorted(n for n, _ in rows)}, "
                          f"the header declares {sorted(names)}")
    lines = ["| ordinal | function |", "|---|---|"]
    lines += [f"| {ordinal} | `{name}` |" for name, ordinal in sorted(rows, key=lambda r: int(r[1]))]
    return "\n".join(lines) + "\n"


def replace_block(text, tag, body, path, source="include/wetgas.h"):
    begin = f"<!-- BEGIN {tag} (generated by windows/gen_vba.py from {source}) -->"
    end = f"<!-- END {tag} -->"
    pattern = re.compile(re.escape(begin) + r"\n.*?" + re.escape(end), flags=re.S)
    if len(pattern.findall(text)) != 1:
        raise HeaderError(f"{path}: needs exactly one block {begin} ... {end}")
    return pattern.sub(lambda _: f"{begin}\n{body}{end}", text)


def docs_text(current, functions, def_text):
    declares = "```vb\n" + "\n".join(declare_lines(functions)) + "\n```\n"
    prototypes = "```python\n" + "\n".join(ctypes_lines(functions)) + "\n```\n"
    text = replace_block(current, "exports", export_table(def_text, functions), DOCS,
                         "windows/wetgas.def")
    text = replace_block(text, "VBA declarations", declares, DOCS)
    return replace_block(text, "ctypes prototypes", prototypes, DOCS)


def read(path, newline=None):
    with open(path, encoding="utf-8", newline=newline) as f:
        return f.read()


def run_python_example(library):
    """Runs the docs' Python example: the loading line, then the generated
    prototypes, then the calls, with `library` for the DLL's path."""
    docs = read(DOCS)
    blocks = re.findall(r"```python\n(.*?)```", docs, flags=re.S)
    code = "\n".join(blocks)
    loading = re.compile(r'ctypes\.CDLL\(r?"[^"]*wetgas\.dll"\)')
    if len(loading.findall(code)) != 1:
        raise HeaderError("docs/windows.md: the Python example must load wetgas.dll exactly once")
    code = loading.sub(lambda _: f"ctypes.CDLL({library!r})", code)
    exec(compile(code, "docs/windows.md", "exec"), {"__name__": "__main__"})


def main(argv):
    header = read(HEADER)
    enums = parse_enums(header)
    functions = parse_functions(header)
    check_worksheet_calls(functions, enums)
    module = module_text(functions, enums)
    docs_now = read(DOCS)
    docs = docs_text(docs_now, functions, read(DEF))

    if argv[1:2] == ["--run-python"] and len(argv) == 3:
        run_python_example(argv[2])
        return 0
    if argv[1:] == ["--check"]:
        stale = []
        if not os.path.exists(MODULE) or read(MODULE, newline="") != module:
            stale.append(os.path.relpath(MODULE, ROOT))
        if docs_now != docs:
            stale.append(os.path.relpath(DOCS, ROOT))
        if stale:
            print(f"not derived from include/wetgas.h as it is now: {', '.join(stale)}; "
                  "run windows/gen_vba.py", file=sys.stderr)
            return 1
        print(f"{len(functions)} declarations current in windows/wetgas.bas and docs/windows.md")
        return 0
    if argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    with open(MODULE, "w", encoding="utf-8", newline="") as f:
        f.write(module)
    with open(DOCS, "w", encoding="utf-8") as f:
        f.write(docs)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except HeaderError as e:
        print(f"gen_vba.py: {e}", file=sys.stderr)
        sys.exit(1)
