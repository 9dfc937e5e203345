#!/usr/bin/env python3
"""Compares two golden tables and prints, for every output, how many values
moved and the largest change: absolute, and relative to the old value.
Temperatures in IP rows are in degF; their changes are converted to kelvin.
Result codes that changed are counted per output, with one example each.

The rows of one base state start with its (TDB, W) row and follow with the
pairs fixed from its outputs; a pair whose input is an output that failed has
no row. Rows are matched by base state, pair code and unit system; rows in
one table only are counted.

    tests/golden/compare_golden.py OLD NEW [--band K]

With --band K the maxima are also given over the rows fixed from the same
inputs in both tables whose dry-bulb, wet-bulb and dew-point temperatures
(old and new) all lie more than K kelvin from the triple point, 0.01 degC:
the agreement on one state outside the freezing band. --where prints the row
of each largest change.
"""
import argparse
import math
import re
import struct

TEMPERATURES = {"TDB", "TWB", "TDEW"}
FIELD = re.compile(r"^([A-Z]+):(\d+)(?::([0-9a-f]{16})\(([^)]*)\))?$")


def value(bits):
    return struct.unpack(">d", bytes.fromhex(bits))[0]


def parse(path):
    rows = []
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.split()
            fields = {}
            for part in parts[5:]:
                m = FIELD.match(part)
                if m:
                    code = int(m.group(2))
                    fields[m.group(1)] = (code, value(m.group(3)) if m.group(3) else None)
            rows.append((parts[0], parts[1], " ".join(parts[2:5]), fields))
    return rows


def keyed(rows):
    """Rows by (base state, pair, units, occurrence within the base state)."""
    out, group, seen = {}, -1, {}
    for row in rows:
        if row[0] == "02":
            group += 1
            seen = {}
        k = (row[0], row[1])
        seen[k] = seen.get(k, 0) + 1
        out[(group, row[0], row[1], seen[k])] = row
    return out


def celsius(units, t):
    return t if units == "SI" else (t - 32.0) / 1.8


def outside_band(units, old, new, band):
    for fields in (old, new):
        for name in TEMPERATURES:
            code, v = fields.get(name, (1, None))
            if code == 0 and abs(celsius(units, v) - 0.01) <= band:
                return False
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--band", type=float, default=None)
    ap.add_argument("--where", action="store_true")
    args = ap.parse_args()
    old_rows, new_rows = keyed(parse(args.old)), keyed(parse(args.new))
    only_old = [k for k in old_rows if k not in new_rows]
    only_new = [k for k in new_rows if k not in old_rows]
    names = list(next(iter(old_rows.values()))[3].keys())
    stats = {n: {"moved": 0, "abs": 0.0, "rel": 0.0, "abs_out": 0.0, "rel_out": 0.0,
                 "codes": 0, "example": "", "where": "", "where_out": ""} for n in names}
    inputs_moved = 0
    for key, (pair, units, inputs, old) in old_rows.items():
        if key not in new_rows:
            continue
        inputs2, new = new_rows[key][2], new_rows[key][3]
        if inputs != inputs2:
            inputs_moved += 1
        # Outside the band, and fixed from the same inputs: the agreement of
        # the two versions on one state.
        out = (args.band is not None and inputs == inputs2 and
               outside_band(units, old, new, args.band))
        for n in names:
            (c0, v0), (c1, v1) = old[n], new[n]
            s = stats[n]
            if c0 != c1:
                s["codes"] += 1
                s.setdefault("moves", {})
                s["moves"]["%d->%d" % (c0, c1)] = s["moves"].get("%d->%d" % (c0, c1), 0) + 1
                if not s["example"]:
                    s["example"] = "%s %s %s: %d -> %d" % (pair, units, inputs2, c0, c1)
                continue
            if c0 != 0 or v0 == v1 or (math.isnan(v0) and math.isnan(v1)):
                continue
            s["moved"] += 1
            d = abs(v1 - v0)
            if n in TEMPERATURES and units == "IP":
                d /= 1.8
            r = d / abs(v0) if v0 != 0 else math.inf
            if d > s["abs"]:
                s["abs"] = d
                s["where"] = "%s %s %s" % (pair, units, inputs2)
            s["rel"] = max(s["rel"], r)
            if out:
                if d > s["abs_out"]:
                    s["where_out"] = "%s %s %s" % (pair, units, inputs2)
                s["abs_out"] = max(s["abs_out"], d)
                s["rel_out"] = max(s["rel_out"], r)
    print("rows only in the old table: %d (pairs %s); only in the new: %d (pairs %s)"
          % (len(only_old), sorted({k[1] for k in only_old}), len(only_new),
             sorted({k[1] for k in only_new})))
    print("%d rows matched; %d of them with other inputs (taken from outputs that moved)"
          % (sum(1 for k in old_rows if k in new_rows), inputs_moved))
    head = "%-5s %6s %11s %11s" % ("out", "moved", "max abs", "max rel")
    if args.band is not None:
        head += " %11s %11s" % ("abs out", "rel out")
    print(head + "  codes changed")
    for n in names:
        s = stats[n]
        line = "%-5s %6d %11.3g %11.3g" % (n, s["moved"], s["abs"], s["rel"])
        if args.band is not None:
            line += " %11.3g %11.3g" % (s["abs_out"], s["rel_out"])
        moves = ", ".join("%s: %d" % kv for kv in sorted(s.get("moves", {}).items()))
        line += "  %d%s" % (s["codes"], (" (" + moves + ")") if s["codes"] else "")
        print(line)
        if args.where and s["codes"]:
            print("      first code change at %s" % s["example"])
        if args.where and s["moved"]:
            print("      largest at %s%s" % (s["where"], ("; outside the band at " + s["where_out"])
                                            if s["where_out"] else ""))


if __name__ == "__main__":
    main()
