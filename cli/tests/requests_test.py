#!/usr/bin/env python3
"""The shared table of requests (tests/requests/requests.txt) through the
wetgas command: every request as `wetgas get` asks it, and the requests of
each input pair, unit system and datum as one `wetgas batch`, must give the
C call's answer bit for bit (with --digits 17, which prints every bit; the
batch in the unit system's default datum where the request is in it) and
its failures as the command's: a state or property that the library refuses
(code 4) exits with status 1 and a message naming the input the library
names, a property the library does not know (code 1) or an input that is no
finite number with status 2; a batch leaves a refused property's cell empty.

    requests_test.py WETGAS REQUESTS_TXT
"""

import collections
import csv
import io
import math
import struct
import subprocess
import sys

WETGAS_INPUT_A, WETGAS_INPUT_B, WETGAS_INPUT_P = 2, 3, 4


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def run(wetgas, args, stdin=None):
    r = subprocess.run([wetgas] + args, input=stdin, capture_output=True, text=True,
                       timeout=60)
    return r.returncode, r.stdout, r.stderr


class Request:
    def __init__(self, fields):
        (pair, self.a_name, a, self.b_name, b, p, self.prop, self.units, self.datum, code,
         reason, failed_input, _index, quantity, _text, bits_hex) = fields
        self.pair, self.code, self.reason = int(pair), int(code), int(reason)
        self.input, self.quantity = int(failed_input), int(quantity)
        self.a_text, self.b_text, self.p_text = a, b, p
        self.bits = None if bits_hex == "-" else int(bits_hex, 16)
        self.finite = all(math.isfinite(float(v)) for v in (a, b, p))

    def where(self):
        return (f"{self.prop} of {self.a_name}={self.a_text}, {self.b_name}={self.b_text}, "
                f"p={self.p_text} ({self.units}, {self.datum} datum)")

    def options(self):
        """The state, pressure, units and datum as the command takes them."""
        out = [f"--{self.a_name.lower()}", self.a_text, f"--{self.b_name.lower()}", self.b_text,
               "--p", self.p_text, "--datum", self.datum]
        return out + (["--ip"] if self.units == "IP" else [])


def quantity_words(wetgas):
    """Property code -> its description without the parenthetical remark, as
    the command's messages name a quantity (`wetgas properties`)."""
    _, listing, _ = run(wetgas, ["properties"])
    words = {}
    for line in listing.splitlines()[1:]:
        code, _name, description = int(line[:5]), line[6:11].strip(), line[12:77].strip()
        words[code] = description.split(" (")[0]
    return words


def check_get(wetgas, requests, words, failures):
    for r in requests:
        status, out, err = run(wetgas, ["get", r.prop] + r.options() + ["--digits", "17"])
        if not r.finite:
            # The command refuses a text that is no finite number before any call.
            if status != 2 or "is not a number" not in err:
                failures.append(f"get {r.where()}: status {status}, {err.strip()!r}; expected 2, "
                                "'is not a number'")
        elif r.code == 0:
            if status != 0 or bits(float(out)) != r.bits:
                failures.append(f"get {r.where()}: status {status}, {out.strip()!r}; expected the "
                                f"bits {r.bits:016x} ({struct.unpack('<d', struct.pack('<Q', r.bits))[0]!r})")
        elif r.code == 1:
            if status != 2 or "unknown property" not in err:
                failures.append(f"get {r.where()}: status {status}, {err.strip()!r}; expected 2, "
                                "'unknown property'")
        else:
            # Refused by the library: status 1, and the message names the
            # input the library names as at fault.
            named = r.quantity >= 0 and r.input in (WETGAS_INPUT_A, WETGAS_INPUT_B, WETGAS_INPUT_P)
            if status != 1 or out or (named and words[r.quantity] not in err):
                failures.append(f"get {r.where()}: status {status}, {err.strip()!r}; expected 1"
                                + (f", naming {words[r.quantity]!r}" if named else ""))


def check_batch(wetgas, requests, failures):
    # One batch per input pair, unit system and datum: the requests' states
    # as lines, with their pressures as a column, every property asked of
    # them as a column.
    groups = collections.OrderedDict()
    for r in requests:
        if r.finite and r.code != 1:
            groups.setdefault((r.pair, r.a_name, r.b_name, r.units, r.datum), []).append(r)
    for (_, a_name, b_name, units, datum), rows in groups.items():
        props = list(dict.fromkeys(r.prop for r in rows))
        text = f"{a_name},{b_name},p\n" + "".join(
            f"{r.a_text},{r.b_text},{r.p_text}\n" for r in rows)
        # The datum named where it is not the unit system's default (the
        # library's in SI, the ASHRAE one in IP), which the batch takes
        # unasked; get names it always.
        default = "ashrae" if units == "IP" else "library"
        args = (["batch", "--props", ",".join(props), "--digits", "17", "--threads", "2"]
                + ([] if datum == default else ["--datum", datum])
                + (["--ip"] if units == "IP" else []))
        status, out, err = run(wetgas, args, stdin=text)
        table = list(csv.reader(io.StringIO(out)))
        if status not in (0, 1) or len(table) != len(rows) + 1:
            failures.append(f"batch {a_name}+{b_name} {units} {datum}: status {status}, "
                            f"{len(table)} lines: {err.strip()!r}")
            continue
        for r, line in zip(rows, table[1:]):
            cell = line[3 + props.index(r.prop)]
            if r.code == 0 and (cell == "" or bits(float(cell)) != r.bits):
                failures.append(f"batch {r.where()}: {cell!r}; expected the bits {r.bits:016x}")
            if r.code != 0 and cell != "":
                failures.append(f"batch {r.where()}: {cell!r} where the library refuses it")
            if r.code == 4 and r.input in (WETGAS_INPUT_A, WETGAS_INPUT_B, WETGAS_INPUT_P) \
                    and line[-1] == "":
                failures.append(f"batch {r.where()}: no message for a refused input")
        if status != (1 if any(line[-1] for line in table[1:]) else 0):
            failures.append(f"batch {a_name}+{b_name} {units} {datum}: status {status}")


def main():
    wetgas, table = sys.argv[1], sys.argv[2]
    with open(table, encoding="utf-8") as f:
        requests = [Request(line.rstrip("\n").split("\t")) for line in f if not line.startswith("#")]
    # Every kind of request is in the table: both unit systems and datums,
    # successes and each kind of failure.
    kinds = {(r.units, r.datum) for r in requests} | {r.code for r in requests}
    assert {("SI", "library"), ("SI", "ashrae"), ("IP", "library"), ("IP", "ashrae"), 0, 1, 4} <= kinds, kinds
    words = quantity_words(wetgas)
    failures = []
    check_get(wetgas, requests, words, failures)
    check_batch(wetgas, requests, failures)
    for f in failures[:40]:
        print("FAIL", f)
    print(f"{len(requests)} requests asked through get and batch, {len(failures)} disagreements "
          "with the C calls")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
