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


def vba_name(name):
    """The VBA name of export `name`. VBA names ignore case, so an export
    whose name is that of a worksheet function (wetgas_pz and WETGAS_PZ)
    is declared as name_dll, with the export's name as its alias: one
    module cannot hold both."""
    if name.upper() in {n.upper() for n in WORKSHEET_NAMES}:
        return name + "_dll"
    return name


def declare_lines(functions):
    lines = []
    for name, params in functions:
        args = ", ".join(f"{VBA_TYPES[t][0]} {n} As {VBA_TYPES[t][1]}" for t, n in params)
        alias = f' Alias "{name}"' if vba_name(name) != name else ""
        lines.append(f'Public Declare PtrSafe Function {vba_name(name)} Lib "wetgas.dll"{alias} '
                     f'({args}) As Long')
    return lines


def ctypes_lines(functions):
    lines = []
    for name, params in functions:
        args = ", ".join(CTYPES[t] for t, _ in params)
        lines.append(f"lib.{name}.argtypes = ({args}{',' if len(params) == 1 else ''})")
        lines.append(f"lib.{name}.restype = ctypes.c_int")
    return lines


def constant_lines(enums, functions):
    """The enums as constants, but for a member whose name is that of an
    export (WETGAS_PAIR_COUNT and wetgas_pair_count): VBA names ignore case,
    and the export gives the count of the library that is loaded."""
    exports = {name.upper(): name for name, _ in functions}
    lines = []
    for enum, members in enums:
        lines.append(f"' enum {enum}")
        for member, value, comment in members:
            if member.upper() in exports:
                lines.append(f"' {member} ({value} in the header): call {exports[member.upper()]}, "
                             "as VBA names ignore case")
                continue
            line = f"Public Const {member} As Long = {value}"
            if comment:
                line = f"{line:<48} ' {comment}"
            lines.append(line)
        lines.append("")
    return lines


# Written by hand, checked against the header below: every function it
# calls must be declared with the arguments it passes.
WORKSHEET_FUNCTIONS = r'''
' ---------------------------------------------------------------------------
' Worksheet functions. In a cell:
'   =WETGAS("HM", "tdb", 30, "rh", 0.5)  enthalpy at 30 degC, 50 % RH, sea level
'   =WETGAS("RH", "tdb", 86, "twb", 70, "alt", 5000, "IP")
'                                        RH from dry and wet bulb at 5000 ft, IP
'   =WETGAS("HM", "tdb", 95, "twb", 75, "IP")  38.41 Btu/lb, the ASHRAE datum
'   =WETGAS("HM", "tdb", 95, "twb", 75, "IP", "library")
'                                        30.72 Btu/lb, the library's datum
'   =WETGAS("enthalpy", "tdb", 30, "rh", 0.5)  a common word for HM
'   =WETGAS(1, 30, 0.5, 1.01325, "HM")   by pair code, at 1.01325 bar
'   =WETGAS_WHY("HM", "tdb", 30, "rh", 50)  the relative humidity is outside
'                                        0 to 2 (for 50 % write 0.5)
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

' WETGAS and WETGAS_WHY take either form:
'   WETGAS(prop, name1, value1, name2, value2 [, "p" | "alt", value] [, units]
'          [, datum])
'     prop a property name ("HM"), code or common word ("enthalpy"); the
'     inputs by the names of the catalogue ("tdb", "rh", "twb", "w", "hm",
'     ...) in either order; the total pressure "p" (bar, psi) or the
'     altitude "alt" (m, ft), the standard sea-level pressure when neither
'     is given; units "SI" (the default) or "IP"; the datum of enthalpies
'     and entropies, "library" or "ashrae": by default the ASHRAE datum in
'     IP, as the IP tables and charts, and the library's in SI.
'   WETGAS(pair, a, b, p, prop [, units])
'     by pair code, as sheets written before the names were accepted, in the
'     library's datum in both unit systems.
' Any of the values and the property may be a range or an array: the result
' is then an array of the same shape (a row spread over the rows of a
' column, and the other way round), which Excel 365 spills into the cells
' below and to the right; older Excel takes it as an array formula
' (Ctrl+Shift+Enter). The cells of each property are computed by one call
' of wetgas_eval_batch.
Public Function WETGAS(ParamArray args() As Variant) As Variant
    Dim list As Variant
    list = args
    WETGAS = WetgasCall(list, False)
End Function

' The sentence saying why WETGAS with the same arguments gives an error
' ("the relative humidity is outside 0 to 2"); "no failure" where it gives a
' number.
Public Function WETGAS_WHY(ParamArray args() As Variant) As Variant
    Dim list As Variant
    list = args
    WETGAS_WHY = WetgasCall(list, True)
End Function

' A cell, a range, an array constant or a value as a 2-D array of values
' with bounds 1 To rows, 1 To columns.
Private Function WetgasGrid(ByVal x As Variant) As Variant
    Dim g() As Variant
    Dim i As Long, j As Long
    If IsObject(x) Then x = x.Value
    If Not IsArray(x) Then
        ReDim g(1 To 1, 1 To 1)
        g(1, 1) = x
    ElseIf WetgasDimensions(x) = 1 Then
        ReDim g(1 To 1, 1 To UBound(x) - LBound(x) + 1)
        For j = LBound(x) To UBound(x)
            g(1, j - LBound(x) + 1) = x(j)
        Next j
    Else
        ReDim g(1 To UBound(x, 1) - LBound(x, 1) + 1, 1 To UBound(x, 2) - LBound(x, 2) + 1)
        For i = LBound(x, 1) To UBound(x, 1)
            For j = LBound(x, 2) To UBound(x, 2)
                g(i - LBound(x, 1) + 1, j - LBound(x, 2) + 1) = x(i, j)
            Next j
        Next i
    End If
    WetgasGrid = g
End Function

' The number of dimensions of an array.
Private Function WetgasDimensions(ByRef x As Variant) As Long
    Dim d As Long, bound As Long
    On Error GoTo Done
    For d = 1 To 60
        bound = UBound(x, d)
        WetgasDimensions = d
    Next d
Done:
End Function

' The element of grid g for cell (i, j) of the result: a grid of one row or
' one column is spread along the other direction.
Private Function WetgasAt(ByRef g As Variant, ByVal i As Long, ByVal j As Long) As Variant
    If UBound(g, 1) = 1 Then i = 1
    If UBound(g, 2) = 1 Then j = 1
    WetgasAt = g(i, j)
End Function

' Widens the result's extent n (rows or columns) to a grid's extent k;
' False when the two cannot be combined.
Private Function WetgasSpread(ByRef n As Long, ByVal k As Long) As Boolean
    WetgasSpread = True
    If k = 1 Or k = n Then Exit Function
    If n = 1 Then
        n = k
    Else
        WetgasSpread = False
    End If
End Function

Private Function WetgasIsNumber(ByVal x As Variant) As Boolean
    Select Case VarType(x)
        Case vbDouble, vbSingle, vbInteger, vbLong, vbCurrency, vbDecimal: WetgasIsNumber = True
    End Select
End Function

' The unit system given as "SI" or "IP" (any case) or as 0 (SI) or another
' number (IP); -1 for anything else.
Private Function WetgasUnits(ByVal x As Variant) As Long
    WetgasUnits = -1
    If IsObject(x) Then x = x.Value
    If VarType(x) = vbString Then
        Select Case UCase$(Trim$(x))
            Case "SI": WetgasUnits = WETGAS_SI
            Case "IP": WetgasUnits = WETGAS_IP
        End Select
    ElseIf WetgasIsNumber(x) Then
        If x = 0 Then WetgasUnits = WETGAS_SI Else WetgasUnits = WETGAS_IP
    End If
End Function

' The datum given as "library" or "ashrae" (any case); -1 for anything else.
Private Function WetgasDatum(ByVal x As Variant) As Long
    WetgasDatum = -1
    If IsObject(x) Then x = x.Value
    If VarType(x) = vbString Then
        Select Case LCase$(Trim$(x))
            Case "library": WetgasDatum = WETGAS_DATUM_LIBRARY
            Case "ashrae": WetgasDatum = WETGAS_DATUM_ASHRAE
        End Select
    End If
End Function

' The datum of the functions by name when none is given: ASHRAE's in IP,
' as the IP tables and charts, the library's in SI.
Private Function WetgasDefaultDatum(ByVal units As Long) As Long
    If units = WETGAS_IP Then
        WetgasDefaultDatum = WETGAS_DATUM_ASHRAE
    Else
        WetgasDefaultDatum = WETGAS_DATUM_LIBRARY
    End If
End Function

' Whether list(k) stands where the unit system goes: last, or last but one
' before a datum.
Private Function WetgasAtUnits(ByRef list As Variant, ByVal k As Long) As Boolean
    If k = UBound(list) Then
        WetgasAtUnits = True
    ElseIf k = UBound(list) - 1 Then
        WetgasAtUnits = WetgasDatum(list(UBound(list))) >= 0
    End If
End Function

' The names of the inputs of every pair, from the catalogue: "TDB, TWB, ...".

Private Function WetgasInputNames() As String
    Dim count As Long, pair As Long, ia As Long, ib As Long, k As Long
    Dim names As String, name As Variant
    names = ", "
    If wetgas_pair_count(count) = WETGAS_OK Then
        For pair = 0 To count - 1
            If wetgas_pair_inputs(pair, ia, ib) = WETGAS_OK Then
                For k = 0 To 1
                    If k = 0 Then name = WetgasText(0, ia, WETGAS_SI) Else name = WetgasText(0, ib, WETGAS_SI)
                    If Not IsError(name) Then
                        If InStr(names, ", " & name & ", ") = 0 Then names = names & name & ", "
                    End If
                Next k
            End If
        Next pair
    End If
    If Len(names) > 2 Then WetgasInputNames = Mid$(names, 3, Len(names) - 4)
End Function

' The property code of input `position`, named x, through code if some pair
' takes it; "" then, or else the sentence that says what it must be.
Private Function WetgasInput(ByVal x As Variant, ByVal position As Long, ByRef code As Long) As String
    Dim count As Long, pair As Long, ia As Long, ib As Long
    If IsObject(x) Then x = x.Value
    code = -1
    If VarType(x) = vbString Then code = WetgasPropertyCode(x)
    If code >= 0 And wetgas_pair_count(count) = WETGAS_OK Then
        For pair = 0 To count - 1
            If wetgas_pair_inputs(pair, ia, ib) = WETGAS_OK Then
                If ia = code Or ib = code Then Exit Function
            End If
        Next pair
    End If
    code = -1
    WetgasInput = "input " & position & " must be the name of an input: " & WetgasInputNames()
End Function

' Reads the arguments of WETGAS: the pair, the grids of the inputs a and b,
' of the pressure p (of the altitude when altitude is True) and of the
' property, the unit system and the datum. Returns "", or the sentence of
' what is wrong.
Private Function WetgasRead(ByRef list As Variant, ByRef pair As Long, ByRef a As Variant, _
                            ByRef b As Variant, ByRef p As Variant, ByRef altitude As Boolean, _
                            ByRef prop As Variant, ByRef units As Long, ByRef datum As Long) As String

    Dim n As Long, k As Long, first As Long, second As Long
    Dim count As Long, code As Long, ia As Long, ib As Long, swapped As Long
    Dim key As Variant, head As Variant, standard As Double, havePressure As Boolean
    Dim haveUnits As Boolean
    Const UNITS_TEXT As String = "the unit system must be ""SI"" or ""IP"""
    Const AFTER_INPUTS As String = "after the two inputs come ""p"" or ""alt"" with a value, then the unit system (""SI"" or ""IP""), then the datum (""library"" or ""ashrae"")"
    n = UBound(list) - LBound(list) + 1
    k = LBound(list)
    units = WETGAS_SI
    datum = WETGAS_DATUM_LIBRARY
    altitude = False
    If n = 0 Then
        WetgasRead = "WETGAS needs a property and two inputs"
        Exit Function
    End If
    head = list(k)
    If IsObject(head) Then head = head.Value
    If WetgasIsNumber(head) Then
        ' WETGAS(pair, a, b, p, prop [, units])
        If n < 5 Or n > 6 Then
            WetgasRead = "WETGAS with a pair code takes pair, a, b, p, property and optionally the unit system"
            Exit Function
        End If
        If head <> Int(head) Or head < 0 Or head > 2147483647# Then
            WetgasRead = "the pair code must be a whole number"
            Exit Function
        End If
        pair = CLng(head)
        a = WetgasGrid(list(k + 1))
        b = WetgasGrid(list(k + 2))
        p = WetgasGrid(list(k + 3))
        prop = WetgasGrid(list(k + 4))
        If n = 6 Then units = WetgasUnits(list(k + 5))
        If units < 0 Then WetgasRead = UNITS_TEXT
        Exit Function
    End If
    ' WETGAS(prop, name1, value1, name2, value2 [, "p" | "alt", value] [, units])
    If n < 5 Then
        WetgasRead = "WETGAS needs a property and two inputs, each a name and a value"
        Exit Function
    End If
    prop = WetgasGrid(list(k))
    WetgasRead = WetgasInput(list(k + 1), 1, first)
    If WetgasRead <> "" Then Exit Function
    WetgasRead = WetgasInput(list(k + 3), 2, second)
    If WetgasRead <> "" Then Exit Function
    pair = -1
    swapped = -1
    If wetgas_pair_count(count) = WETGAS_OK Then
        For code = 0 To count - 1
            If wetgas_pair_inputs(code, ia, ib) = WETGAS_OK Then
                If ia = first And ib = second Then
                    pair = code
                    Exit For
                End If
                If ia = second And ib = first And swapped < 0 Then swapped = code
            End If
        Next code
    End If
    If pair >= 0 Then
        a = WetgasGrid(list(k + 2))
        b = WetgasGrid(list(k + 4))
    ElseIf swapped >= 0 Then
        pair = swapped
        a = WetgasGrid(list(k + 4))
        b = WetgasGrid(list(k + 2))
    Else
        WetgasRead = "no input pair takes " & WetgasText(0, first, WETGAS_SI) & " and " & _
                     WetgasText(0, second, WETGAS_SI)
        Exit Function
    End If
    k = k + 5
    datum = -1
    Do While k <= UBound(list)
        key = list(k)
        If IsObject(key) Then key = key.Value
        If VarType(key) = vbString Then key = LCase$(Trim$(key))
        If VarType(key) = vbString And (key = "p" Or key = "alt") And Not havePressure _
           And Not haveUnits And datum < 0 And k < UBound(list) Then
            p = WetgasGrid(list(k + 1))
            altitude = (key = "alt")
            havePressure = True
            k = k + 2
        ElseIf k = UBound(list) And WetgasDatum(key) >= 0 Then
            datum = WetgasDatum(key)
            k = k + 1
        ElseIf Not haveUnits And WetgasAtUnits(list, k) Then
            units = WetgasUnits(key)
            If units < 0 Then
                WetgasRead = UNITS_TEXT
                Exit Function
            End If
            haveUnits = True
            k = k + 1
        Else
            WetgasRead = AFTER_INPUTS
            Exit Function
        End If
    Loop
    If datum < 0 Then datum = WetgasDefaultDatum(units)
    If Not havePressure Then
        If wetgas_pz_dll(0, units, standard) <> WETGAS_OK Then
            WetgasRead = WetgasReason()
            Exit Function
        End If
        p = WetgasGrid(standard)
    End If
End Function

' The sentence of the calling thread's last failure.
Private Function WetgasReason() As String
    Dim reason As Long
    Dim text As Variant
    If wetgas_last_reason(reason) <> WETGAS_OK Then Exit Function
    text = WetgasText(3, reason, WETGAS_SI)
    If Not IsError(text) Then WetgasReason = text
End Function

' The sentence of the calling thread's last failure ("no failure" after a
' success), with the library's hint for the value of the input it concerns
' when that value reads as another unit or as a percentage: a and b the
' inputs of the state, a2 and b2 those of a second state (the leaving air of
' a coil), x and y the parameters of a process, p the pressure, which gets
' no hint when it came from an altitude (pGiven False).
Private Function WetgasFailure(ByVal units As Long, ByVal a As Double, ByVal b As Double, _
                               ByVal a2 As Double, ByVal b2 As Double, ByVal x As Double, _
                               ByVal y As Double, ByVal p As Double, ByVal pGiven As Boolean) As String
    Dim reason As Long, inp As Long, quantity As Long, index As LongPtr
    Dim lower As Double, upper As Double, value As Double, known As Boolean, hint As String
    WetgasFailure = WetgasReason()
    If wetgas_last_failure(reason, inp, index, quantity, lower, upper) <> WETGAS_OK Then Exit Function
    known = True
    Select Case inp
        Case WETGAS_INPUT_A
            If index = 0 Then value = a Else value = a2
        Case WETGAS_INPUT_B
            If index = 0 Then value = b Else value = b2
        Case WETGAS_INPUT_X
            value = x
        Case WETGAS_INPUT_Y
            value = y
        Case WETGAS_INPUT_P
            value = p
            known = pGiven
        Case Else
            known = False
    End Select
    If Not known Then Exit Function
    hint = WetgasHint(quantity, units, value, lower, upper)
    If hint <> "" Then WetgasFailure = WetgasFailure & " (" & hint & ")"
End Function

' The library's hint for a value refused as an input, as a sentence ("for 50
' % write 0.5", "101325 looks like Pa: 1.01325 bar"); "" for none.
Private Function WetgasHint(ByVal quantity As Long, ByVal units As Long, ByVal value As Double, _
                            ByVal lower As Double, ByVal upper As Double) As String
    Dim bytes(0 To WETGAS_TEXT_SIZE - 1) As Byte
    Dim length As LongPtr
    If wetgas_input_hint(quantity, units, value, lower, upper, bytes(0), WETGAS_TEXT_SIZE, length) _
       <> WETGAS_OK Then Exit Function
    WetgasHint = WetgasFromUtf8(bytes, length)
End Function

' The sentence for a text that names no property, with the property the
' library suggests for it: no property is named "ENTHALPIE"; did you mean
' HM (enthalpy of humid air per unit mass of dry air)?
Private Function WetgasUnknownProperty(ByVal text As String) As String
    Dim code As Long
    WetgasUnknownProperty = "no property is named """ & text & """"
    If wetgas_property_nearest(text, code) = WETGAS_OK Then
        WetgasUnknownProperty = WetgasUnknownProperty & "; did you mean " & _
            WetgasText(0, code, WETGAS_SI) & " (" & WetgasText(1, code, WETGAS_SI) & ")?"
    End If
End Function

' WETGAS (why False) and WETGAS_WHY (why True) over the argument list.
Private Function WetgasCall(ByRef list As Variant, ByVal why As Boolean) As Variant
    Dim pair As Long, units As Long, datum As Long, altitude As Boolean
    Dim a As Variant, b As Variant, p As Variant, prop As Variant
    Dim message As String
    Dim rows As Long, cols As Long, i As Long, j As Long, ii As Long, jj As Long
    Dim k As Long, n As Long, code As Long, rc As Long
    Dim codes() As Long, done() As Boolean, result() As Variant
    Dim av() As Double, bv() As Double, pv() As Double
    Dim sa() As Double, sb() As Double, sp() As Double, ov() As Double, cv() As Long
    Dim ri() As Long, rj() As Long, props(0 To 0) As Long
    Dim pz As Double, x As Variant, value As Double

    WetgasEnsureLoaded
    message = WetgasRead(list, pair, a, b, p, altitude, prop, units, datum)
    If message <> "" Then
        If why Then WetgasCall = message Else WetgasCall = CVErr(xlErrValue)
        Exit Function
    End If
    rows = 1
    cols = 1
    If Not (WetgasSpread(rows, UBound(a, 1)) And WetgasSpread(rows, UBound(b, 1)) And _
            WetgasSpread(rows, UBound(p, 1)) And WetgasSpread(rows, UBound(prop, 1)) And _
            WetgasSpread(cols, UBound(a, 2)) And WetgasSpread(cols, UBound(b, 2)) And _
            WetgasSpread(cols, UBound(p, 2)) And WetgasSpread(cols, UBound(prop, 2))) Then
        If why Then
            WetgasCall = "the ranges have different numbers of rows or columns"
        Else
            WetgasCall = CVErr(xlErrValue)
        End If
        Exit Function
    End If

    ' Each cell's inputs and property code; a cell that fails before the
    ' library is asked gets its error (or sentence) here and code -1.
    ReDim result(1 To rows, 1 To cols)
    ReDim codes(1 To rows, 1 To cols)
    ReDim done(1 To rows, 1 To cols)
    ReDim av(0 To rows * cols - 1)
    ReDim bv(0 To rows * cols - 1)
    ReDim pv(0 To rows * cols - 1)
    For i = 1 To rows
        For j = 1 To cols
            codes(i, j) = -1
            message = ""
            rc = WETGAS_INVALID_ARGUMENT
            x = WetgasAt(p, i, j)
            If Not WetgasIsNumber(x) Then
                If altitude Then message = "the altitude must be a number" Else message = "the pressure must be a number"
            ElseIf altitude Then
                rc = wetgas_pz_dll(CDbl(x), units, pz)
                If rc <> WETGAS_OK Then message = WetgasReason()
            Else
                pz = CDbl(x)
            End If
            If message = "" And Not WetgasIsNumber(WetgasAt(a, i, j)) Then message = "the first input must be a number"
            If message = "" And Not WetgasIsNumber(WetgasAt(b, i, j)) Then message = "the second input must be a number"
            If message = "" Then
                k = (i - 1) * cols + (j - 1)
                av(k) = CDbl(WetgasAt(a, i, j))
                bv(k) = CDbl(WetgasAt(b, i, j))
                pv(k) = pz
                x = WetgasAt(prop, i, j)
                If why Then
                    code = WetgasPropertyCode(x)
                    If code < 0 And VarType(x) = vbString Then
                        result(i, j) = WetgasUnknownProperty(CStr(x))
                    Else
                        rc = wetgas_eval_datum(pair, av(k), bv(k), pv(k), code, units, datum, value)
                        result(i, j) = WetgasFailure(units, av(k), bv(k), 0, 0, 0, 0, pv(k), Not altitude)
                    End If
                Else
                    codes(i, j) = WetgasPropertyCode(x)
                    If codes(i, j) < 0 Then result(i, j) = CVErr(xlErrValue)
                End If
            ElseIf why Then
                result(i, j) = message
            ElseIf rc = WETGAS_INVALID_ARGUMENT Then
                result(i, j) = CVErr(xlErrValue)
            Else
                result(i, j) = WetgasResult(rc, 0)
            End If
        Next j
    Next i

    ' One batch call for the cells of each property.
    If Not why Then
        ReDim sa(0 To rows * cols - 1)
        ReDim sb(0 To rows * cols - 1)
        ReDim sp(0 To rows * cols - 1)
        ReDim ov(0 To rows * cols - 1)
        ReDim cv(0 To rows * cols - 1)
        ReDim ri(0 To rows * cols - 1)
        ReDim rj(0 To rows * cols - 1)
        For i = 1 To rows
            For j = 1 To cols
                If codes(i, j) >= 0 And Not done(i, j) Then
                    code = codes(i, j)
                    n = 0
                    For ii = 1 To rows
                        For jj = 1 To cols
                            If codes(ii, jj) = code And Not done(ii, jj) Then
                                k = (ii - 1) * cols + (jj - 1)
                                sa(n) = av(k)
                                sb(n) = bv(k)
                                sp(n) = pv(k)
                                ri(n) = ii
                                rj(n) = jj
                                done(ii, jj) = True
                                n = n + 1
                            End If
                        Next jj
                    Next ii
                    props(0) = code
                    rc = wetgas_eval_batch_datum(pair, n, sa(0), sb(0), sp(0), 1, props(0), units, datum, _
                                                 0, ov(0), cv(0))
                    For k = 0 To n - 1
                        If rc <> WETGAS_OK Then
                            result(ri(k), rj(k)) = WetgasResult(rc, 0)
                        Else
                            result(ri(k), rj(k)) = WetgasResult(cv(k), ov(k))
                        End If
                    Next k
                End If
            Next j
        Next i
    End If
    If rows = 1 And cols = 1 Then WetgasCall = result(1, 1) Else WetgasCall = result
End Function

' A cooling and dehumidifying coil, one library call per cell formula:
'   WETGAS_COIL(output, name1, value1, name2, value2, leaving1, x, leaving2, y
'               [, "mass" | "volume", flow] [, "p" | "alt", value] [, units]
'               [, datum])
'     output the name of a process output ("SHR", "KW", "WATER_FLOW", the
'     leaving "TDB", "W", ...; see WetgasOutputCode), or a range or array of
'     them, which gives an array of the same shape; the entering state by two
'     input names and values as WETGAS takes them; the leaving side either as
'     the leaving state (two input names and values), or "adp", the apparatus
'     dew point, and "bf", the bypass factor, or "ts", the surface
'     temperature, and "cf", the contact factor; the dry-air mass flow
'     ("mass", kg/s or lb/h) or the volume flow of the entering air
'     ("volume", m3/s or cfm), none (per mass of dry air, flows 0) by
'     default; pressure, units and datum as for WETGAS (the datum of the
'     leaving HM, DH and WATER_H).
'   =WETGAS_COIL("SHR", "tdb", 27, "twb", 19.5, "tdb", 13, "twb", 12.5, "mass", 1)
Public Function WETGAS_COIL(ParamArray args() As Variant) As Variant
    Dim list As Variant
    list = args
    WETGAS_COIL = WetgasCoilCall(list, False)
End Function

' The sentence saying why WETGAS_COIL with the same arguments gives an
' error; "no failure" where it gives a number.
Public Function WETGAS_COIL_WHY(ParamArray args() As Variant) As Variant
    Dim list As Variant
    list = args
    WETGAS_COIL_WHY = WetgasCoilCall(list, True)
End Function

' The pair that takes input codes first and second, in this order (swapped
' False) or the other (True); -1 for none.
Private Function WetgasPairOf(ByVal first As Long, ByVal second As Long, ByRef swapped As Boolean) As Long
    Dim count As Long, code As Long, ia As Long, ib As Long
    WetgasPairOf = -1
    swapped = False
    If wetgas_pair_count(count) <> WETGAS_OK Then Exit Function
    For code = 0 To count - 1
        If wetgas_pair_inputs(code, ia, ib) = WETGAS_OK Then
            If ia = first And ib = second Then
                WetgasPairOf = code
                swapped = False
                Exit Function
            End If
            If ia = second And ib = first And WetgasPairOf < 0 Then
                WetgasPairOf = code
                swapped = True
            End If
        End If
    Next code
End Function

' Reads the number x (a cell or a value) into value; "" or the sentence
' saying what must be a number.
Private Function WetgasNumber(ByVal x As Variant, ByVal what As String, ByRef value As Double) As String
    If IsObject(x) Then x = x.Value
    If WetgasIsNumber(x) Then
        value = CDbl(x)
    Else
        WetgasNumber = what & " must be a number"
    End If
End Function

' A state by the input names and values at list(k) .. list(k + 3): its pair
' and values a, b in the pair's order; "" or the sentence of what is wrong.
Private Function WetgasState(ByRef list As Variant, ByVal k As Long, ByVal position As Long, _
                             ByRef pair As Long, ByRef a As Double, ByRef b As Double) As String
    Dim first As Long, second As Long, swapped As Boolean
    WetgasState = WetgasInput(list(k), position, first)
    If WetgasState = "" Then WetgasState = WetgasInput(list(k + 2), position + 1, second)
    If WetgasState <> "" Then Exit Function
    pair = WetgasPairOf(first, second, swapped)
    If pair < 0 Then
        WetgasState = "no input pair takes " & WetgasText(0, first, WETGAS_SI) & " and " & _
                      WetgasText(0, second, WETGAS_SI)
    ElseIf swapped Then
        WetgasState = WetgasNumber(list(k + 3), "input " & position, a)
        If WetgasState = "" Then WetgasState = WetgasNumber(list(k + 1), "input " & (position + 1), b)
    Else
        WetgasState = WetgasNumber(list(k + 1), "input " & position, a)
        If WetgasState = "" Then WetgasState = WetgasNumber(list(k + 3), "input " & (position + 1), b)
    End If
End Function

' The lower-case text of x, or "" when it is no text.
Private Function WetgasKey(ByVal x As Variant) As String
    If IsObject(x) Then x = x.Value
    If VarType(x) = vbString Then WetgasKey = LCase$(Trim$(x))
End Function

' Reads the arguments of WETGAS_COIL and calls the library: the grid of the
' outputs asked, the result code rc and, when it is WETGAS_OK, the outputs
' in out. Returns "", or the sentence of what is wrong with the arguments.
Private Function WetgasCoilRun(ByRef list As Variant, ByRef outputs As Variant, _
                               ByRef out() As Double, ByRef rc As Long, ByRef why As String) As String
    Dim n As Long, k As Long, pair As Long, pairOut As Long, coil As Long, units As Long
    Dim datum As Long, haveUnits As Boolean
    Dim a As Double, b As Double, x As Double, y As Double, flow As Double, kind As Long
    Dim p As Double, z As Double, havePressure As Boolean, haveAltitude As Boolean
    Dim haveFlow As Boolean, key As String, partner As String, message As String
    n = UBound(list) - LBound(list) + 1
    k = LBound(list)
    If n < 9 Then
        WetgasCoilRun = "WETGAS_COIL needs an output, the entering state (two names and values) " & _
                        "and the leaving side (two names and values)"
        Exit Function
    End If
    outputs = WetgasGrid(list(k))
    message = WetgasState(list, k + 1, 1, pair, a, b)
    If message <> "" Then
        WetgasCoilRun = message
        Exit Function
    End If
    key = WetgasKey(list(k + 5))
    coil = -1
    If key = "adp" Then
        coil = WETGAS_PROCESS_COIL_ADP
        partner = "bf"
    ElseIf key = "ts" Then
        coil = WETGAS_PROCESS_COIL_SURFACE
        partner = "cf"
    End If
    If coil >= 0 Then
        If WetgasKey(list(k + 7)) <> partner Then
            message = """" & key & """ must be followed by """ & partner & """ and its value"
        Else
            message = WetgasNumber(list(k + 6), "the value of """ & key & """", x)
            If message = "" Then message = WetgasNumber(list(k + 8), "the value of """ & partner & """", y)
        End If
    Else
        message = WetgasState(list, k + 5, 3, pairOut, x, y)
    End If
    If message <> "" Then
        WetgasCoilRun = message
        Exit Function
    End If
    units = WETGAS_SI
    datum = -1
    kind = WETGAS_FLOW_MASS
    k = k + 9
    Do While k <= UBound(list)
        key = WetgasKey(list(k))
        If (key = "mass" Or key = "volume") And Not haveFlow And Not haveUnits And datum < 0 _
           And k < UBound(list) Then
            message = WetgasNumber(list(k + 1), "the value of """ & key & """", flow)
            If key = "volume" Then kind = WETGAS_FLOW_VOLUME
            haveFlow = True
            k = k + 2
        ElseIf (key = "p" Or key = "alt") And Not (havePressure Or haveAltitude) And Not haveUnits _
               And datum < 0 And k < UBound(list) Then
            If key = "p" Then
                message = WetgasNumber(list(k + 1), "the value of ""p""", p)
                havePressure = True
            Else
                message = WetgasNumber(list(k + 1), "the value of ""alt""", z)
                haveAltitude = True
            End If
            k = k + 2
        ElseIf k = UBound(list) And WetgasDatum(list(k)) >= 0 Then
            datum = WetgasDatum(list(k))
            k = k + 1
        ElseIf Not haveUnits And WetgasAtUnits(list, k) Then
            units = WetgasUnits(list(k))
            If units < 0 Then message = "the unit system must be ""SI"" or ""IP"""
            haveUnits = True
            k = k + 1
        Else
            message = "after the leaving side come ""mass"" or ""volume"" with a flow, ""p"" or " & _
                      """alt"" with a value, then the unit system, then the datum (""library"" or " & _
                      """ashrae"")"
        End If
        If message <> "" Then
            WetgasCoilRun = message
            Exit Function
        End If
    Loop
    If datum < 0 Then datum = WetgasDefaultDatum(units)
    If Not havePressure Then
        rc = wetgas_pz_dll(z, units, p)
        If rc <> WETGAS_OK Then
            why = WetgasReason()
            Exit Function
        End If
    End If
    If coil >= 0 Then
        rc = wetgas_process_opt(coil, pair, a, b, p, flow, kind, x, y, units, _
                                datum, WETGAS_OPTION_NONE, out(0))
    Else
        rc = wetgas_coil_opt(pair, a, b, pairOut, x, y, p, flow, kind, units, _
                             datum, WETGAS_OPTION_NONE, out(0))
    End If
    why = WetgasFailure(units, a, b, x, y, x, y, p, havePressure)
End Function

' True for a NaN, the value of an output that does not apply (a comparison
' with NaN is False, or raises an error).
Private Function WetgasIsNaN(ByVal x As Double) As Boolean
    On Error GoTo Failed
    WetgasIsNaN = Not (x = x)
    Exit Function
Failed:
    WetgasIsNaN = True
End Function

' WETGAS_COIL (why False) and WETGAS_COIL_WHY (why True) over the argument
' list: one library call, its outputs in the shape of the output argument.
Private Function WetgasCoilCall(ByRef list As Variant, ByVal why As Boolean) As Variant
    Dim out(0 To WETGAS_PROC_OUTPUTS - 1) As Double
    Dim outputs As Variant, result() As Variant, x As Variant
    Dim message As String, reason As String
    Dim rc As Long, i As Long, j As Long, code As Long
    WetgasEnsureLoaded
    message = WetgasCoilRun(list, outputs, out, rc, reason)
    If message <> "" Then
        If why Then WetgasCoilCall = message Else WetgasCoilCall = CVErr(xlErrValue)
        Exit Function
    End If
    ReDim result(1 To UBound(outputs, 1), 1 To UBound(outputs, 2))
    For i = 1 To UBound(outputs, 1)
        For j = 1 To UBound(outputs, 2)
            x = outputs(i, j)
            code = -1
            If VarType(x) = vbString Then code = WetgasOutputCode(x)
            If code < 0 Then
                If why Then
                    result(i, j) = "the output must be one of " & WetgasOutputNames()
                Else
                    result(i, j) = CVErr(xlErrValue)
                End If
            ElseIf rc <> WETGAS_OK Then
                If why Then result(i, j) = reason Else result(i, j) = WetgasResult(rc, 0)
            ElseIf WetgasIsNaN(out(code)) Then
                If why Then
                    result(i, j) = "the output " & UCase$(Trim$(x)) & " does not apply to this process"
                Else
                    result(i, j) = CVErr(xlErrNA)
                End If
            ElseIf why Then
                result(i, j) = reason
            Else
                result(i, j) = out(code)
            End If
        Next j
    Next i
    If UBound(result, 1) = 1 And UBound(result, 2) = 1 Then
        WetgasCoilCall = result(1, 1)
    Else
        WetgasCoilCall = result
    End If
End Function

' Pressure of the standard atmosphere at altitude z (m or ft).
Public Function WETGAS_PZ(ByVal z As Double, Optional ByVal units As Long = WETGAS_SI) As Variant
    Dim value As Double
    WetgasEnsureLoaded
    WETGAS_PZ = WetgasResult(wetgas_pz_dll(z, units, value), value)
End Function

' Temperature of the standard atmosphere at altitude z (m or ft).
Public Function WETGAS_TZ(ByVal z As Double, Optional ByVal units As Long = WETGAS_SI) As Variant
    Dim value As Double
    WetgasEnsureLoaded
    WETGAS_TZ = WetgasResult(wetgas_tz_dll(z, units, value), value)
End Function

' The code of a property given by name ("HM", " rh"), common word
' ("enthalpy", "dew point") or code (19, "19"); -1 for none of them.
Private Function WetgasPropertyCode(ByVal prop As Variant) As Long
    Dim code As Long
    Dim key As Variant
    WetgasPropertyCode = -1
    key = prop
    Select Case VarType(key)
        Case vbString
            If wetgas_property_lookup(CStr(key), code) = WETGAS_OK Then WetgasPropertyCode = code
        Case vbDouble, vbSingle, vbInteger, vbLong, vbCurrency, vbDecimal
            If key = Int(key) And Abs(key) <= 2147483647# Then WetgasPropertyCode = CLng(key)
    End Select
End Function

' Text `which` (0 name, 1 description, 2 unit of property code prop; 3 the
' sentence of reason code prop), from the UTF-8 bytes the DLL writes; the
' Excel error of the result otherwise.
Private Function WetgasText(ByVal which As Long, ByVal prop As Long, ByVal units As Long) As Variant
    Dim bytes(0 To WETGAS_TEXT_SIZE - 1) As Byte
    Dim length As LongPtr
    Dim rc As Long
    Select Case which
        Case 0: rc = wetgas_property_name(prop, bytes(0), WETGAS_TEXT_SIZE, length)
        Case 1: rc = wetgas_property_description(prop, bytes(0), WETGAS_TEXT_SIZE, length)
        Case 3: rc = wetgas_reason_text(prop, bytes(0), WETGAS_TEXT_SIZE, length)
        Case Else: rc = wetgas_property_unit(prop, units, bytes(0), WETGAS_TEXT_SIZE, length)
    End Select
    If rc <> WETGAS_OK Then
        WetgasText = WetgasResult(rc, 0)
        Exit Function
    End If
    WetgasText = WetgasFromUtf8(bytes, length)
End Function

' The text of the first `length` UTF-8 bytes the DLL wrote into bytes.
Private Function WetgasFromUtf8(ByRef bytes() As Byte, ByVal length As LongPtr) As String
    Dim s As String
    Dim n As Long
    If length = 0 Then Exit Function
    ' UTF-16 needs no more units than UTF-8 has bytes.
    s = String$(CLng(length), vbNullChar)
    n = WetgasUtf8ToUtf16(65001, 0, bytes(LBound(bytes)), CLng(length), StrPtr(s), CLng(length))
    WetgasFromUtf8 = Left$(s, n)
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
    WETGAS_CONST = WetgasResult(wetgas_const_dll(which, units, value), value)
End Function
'''

# The calls the worksheet functions make, with the VBA types of their
# arguments, checked against the declarations.
WORKSHEET_CALLS = {
    "wetgas_eval_datum": ["Long", "Double", "Double", "Double", "Long", "Long", "Long", "Double"],
    "wetgas_eval_batch_datum": ["Long", "LongPtr", "Double", "Double", "Double", "LongPtr", "Long",
                                "Long", "Long", "Long", "Double", "Long"],
    "wetgas_pair_count": ["Long"],
    "wetgas_pair_inputs": ["Long", "Long", "Long"],
    "wetgas_last_reason": ["Long"],
    "wetgas_last_failure": ["Long", "Long", "LongPtr", "Long", "Double", "Double"],
    "wetgas_reason_text": ["Long", "Byte", "LongPtr", "LongPtr"],
    "wetgas_input_hint": ["Long", "Long", "Double", "Double", "Double", "Byte", "LongPtr", "LongPtr"],
    "wetgas_pz": ["Double", "Long", "Double"],
    "wetgas_coil_opt": ["Long", "Double", "Double", "Long", "Double", "Double", "Double",
                        "Double", "Long", "Long", "Long", "Long", "Double"],
    "wetgas_process_opt": ["Long", "Long", "Double", "Double", "Double", "Double", "Long",
                           "Double", "Double", "Long", "Long", "Long", "Double"],
    "wetgas_tz": ["Double", "Long", "Double"],
    "wetgas_const": ["Long", "Long", "Double"],
    "wetgas_property_lookup": ["String", "Long"],
    "wetgas_property_nearest": ["String", "Long"],
    "wetgas_property_name": ["Long", "Byte", "LongPtr", "LongPtr"],
    "wetgas_property_description": ["Long", "Byte", "LongPtr", "LongPtr"],
    "wetgas_property_unit": ["Long", "Long", "Byte", "LongPtr", "LongPtr"],
}


# The worksheet functions themselves.
WORKSHEET_NAMES = ("WETGAS_WHY", "WETGAS_COIL", "WETGAS_COIL_WHY", "WETGAS_PZ", "WETGAS_TZ", "WETGAS_CONST", "WETGAS_NAME", "WETGAS_DESCRIPTION",
                   "WETGAS_UNIT")


def check_worksheet_calls(functions, enums):
    declared = {name: [VBA_TYPES[t][1] for t, _ in params] for name, params in functions}
    for name, types in WORKSHEET_CALLS.items():
        if declared.get(name) != types:
            raise HeaderError(f"the worksheet functions call {name}({', '.join(types)}), "
                              f"the header declares {declared.get(name)}")
        if not re.search(rf"\b{vba_name(name)}\(", WORKSHEET_FUNCTIONS):
            raise HeaderError(f"{name} is listed but not called by the worksheet functions")
    constants = {member for _, members in enums for member, _, _ in members}
    exports = {name.upper() for name, _ in functions}
    for used in set(re.findall(r"\bwetgas_\w+\b", WORKSHEET_FUNCTIONS)):
        if used.upper() in {n.upper() for n in WORKSHEET_NAMES} or (
                used.upper() in exports and vba_name(used) != used):
            raise HeaderError(f"the worksheet functions call {used}, which is declared as "
                              f"{vba_name(used)}")
    for used in set(re.findall(r"\bWETGAS_[A-Z_]+\b", WORKSHEET_FUNCTIONS)):
        if (used not in constants and used not in WORKSHEET_NAMES) or (
                used in constants and used.upper() in exports):
            raise HeaderError(f"the worksheet functions use {used}, which the header lacks")


OUTPUT_PREFIX = "WETGAS_PROC_"


def output_lines(enums):
    """The process outputs by name, from enum wetgas_process_output: each
    member less its prefix ("SHR" for WETGAS_PROC_SHR), the count excepted."""
    members = dict(enums).get("wetgas_process_output")
    if not members:
        raise HeaderError("the header has no enum wetgas_process_output")
    names = [m for m, _, _ in members if m.startswith(OUTPUT_PREFIX) and m != "WETGAS_PROC_OUTPUTS"]
    if [int(v) for m, v, _ in members if m in names] != list(range(len(names))):
        raise HeaderError("enum wetgas_process_output is not numbered 0, 1, ... in order")
    short = [m[len(OUTPUT_PREFIX):] for m in names]
    lines = ["",
             "' The code of a process output named as in enum wetgas_process_output less",
             f"' {OUTPUT_PREFIX} (\"SHR\", \"KW\", \"WATER_FLOW\"; any case); -1 for none.",
             "Private Function WetgasOutputCode(ByVal name As String) As Long",
             "    Select Case UCase$(Trim$(name))"]
    lines += [f'        Case "{n}": WetgasOutputCode = {m}' for n, m in zip(short, names)]
    lines += ["        Case Else: WetgasOutputCode = -1",
              "    End Select",
              "End Function",
              "",
              "' The names WetgasOutputCode knows, for the sentence of an unknown one.",
              "Private Function WetgasOutputNames() As String",
              f'    WetgasOutputNames = "{", ".join(short)}"',
              "End Function"]
    return lines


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
    lines += constant_lines(enums, functions)
    lines.append("' The exported functions. Every one returns a result code (WETGAS_OK")
    lines.append("' on success) and writes its answer to the ByRef out only on success.")
    lines += declare_lines(functions)
    lines += WORKSHEET_FUNCTIONS.rstrip("\n").split("\n")
    lines += output_lines(enums)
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
