#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz harnesses into fuzz/corpus/<harness>/.

Each seed is laid out as fuzz_input.hpp reads it: a code byte (the code plus
2, below 200), doubles as a selector byte 0 followed by their eight bytes
(big-endian bits), a unit byte (0 SI, 120 IP) and two MXCSR bytes. The
states are ordinary ones for every input pair in SI and IP, and the edges of
the ranges; the fuzzer mutates from there. The folders also keep the inputs
that fuzzing runs found to reach new code (merged with libFuzzer's -merge=1,
named by their SHA-1 as libFuzzer names them); this script only adds its own.
"""
import hashlib
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def code(c):
    return bytes([c + 2])


def real(x):
    return bytes([0]) + struct.pack(">d", x)


def units(u):
    return bytes([0 if u == 0 else 120])


def mxcsr(v=0x1F80):
    return struct.pack(">H", v & 0xFFFF)


def write(harness, seeds):
    folder = os.path.join(HERE, "corpus", harness)
    os.makedirs(folder, exist_ok=True)
    for seed in seeds:
        name = hashlib.sha1(seed).hexdigest()
        with open(os.path.join(folder, name), "wb") as f:
            f.write(seed)
    return len(seeds)


# One ordinary state per pair (SI: degC, bar, kJ/kg, kJ/(kg K), m3/kg).
STATES_SI = [
    (0, 30.0, 20.0), (1, 25.0, 0.5), (2, 20.0, 0.01), (3, 25.0, 50.0),
    (4, 25.0, 0.18), (5, 25.0, 0.86), (6, 25.0, 15.0), (7, 0.01, 20.0),
    (8, 0.01, 25.0), (9, 0.01, 0.5), (10, 0.01, 50.0), (11, 0.01, 0.18),
    (12, 0.01, 0.86), (13, 0.5, 20.0), (14, 0.5, 25.0), (15, 0.5, 0.01),
    (16, 0.5, 50.0), (17, 0.5, 0.18), (18, 0.5, 0.86),
]
STATES_IP = [
    (0, 86.0, 68.0), (1, 77.0, 0.5), (2, 68.0, 0.01), (3, 77.0, 21.5),
    (6, 77.0, 59.0), (9, 0.01, 0.5), (16, 0.5, 21.5),
]
EDGES = [  # pair, a, b, p in SI
    (2, -99.99999999999997, 0.0, 1.01325), (2, 372.0, 0.0, 50.0),
    (2, -99.99999999999997, 1.0, 1.01325), (2, 20.0, 0.01, 0.0),
    (2, 20.0, 0.01, 50.00000000000001), (2, 100.0, 0.5, 1.01325),
    (1, 0.0, 1.0, 1.01325), (1, 99.974, 1.0, 1.01325), (6, 20.0, 20.0, 1.01325),
    (0, 20.0, 20.0, 1.01325), (0, -60.0, -61.0, 1.01325), (9, 0.0, 0.0, 1.01325),
]


def eval_prefix(pair, a, b, p, u):
    return code(pair) + real(a) + real(b) + real(p)


def main():
    counts = {}
    seeds = []
    for pair, a, b in STATES_SI:
        seeds.append(eval_prefix(pair, a, b, 1.01325, 0) + code(19) + units(0) + mxcsr())
    for pair, a, b in STATES_IP:
        seeds.append(eval_prefix(pair, a, b, 14.696, 1) + code(13) + units(1) + mxcsr(0x7F80))
    for pair, a, b, p in EDGES:
        seeds.append(eval_prefix(pair, a, b, p, 0) + code(46) + units(0) + mxcsr(0x9FC0))
    counts["fuzz_eval"] = write("fuzz_eval", seeds)

    names = [b"RH", b" hm\t", b"Tdew", b"19", b"019", b"46", b"99999999999", b"", b"H M",
             b"+19", b"\xff\xfeRH", b"tWb  ", b"scm"]
    seeds = []
    for i, name in enumerate(names):
        pair, a, b = STATES_SI[i % len(STATES_SI)]
        seeds.append(eval_prefix(pair, a, b, 1.01325, 0) + units(0) + mxcsr() + name)
    counts["fuzz_eval_str"] = write("fuzz_eval_str", seeds)

    seeds = [code(w) + units(u) + mxcsr(m) for w in range(-1, 7) for u in (0, 1)
             for m in (0x1F80, 0xFFC0)]
    counts["fuzz_const"] = write("fuzz_const", seeds)

    for harness in ("fuzz_pz", "fuzz_tz"):
        seeds = [real(z) + units(u) + mxcsr(m) for z in (-500.0, 0.0, 1500.0, 10000.0, 10000.5,
                                                         -1640.42, 32808.4)
                 for u in (0, 1) for m in (0x1F80, 0x3F80)]
        counts[harness] = write(harness, seeds)

    seeds = []
    for pair, a, b in STATES_SI[:8]:
        n, m = 3, 4
        body = code(pair) + bytes([n, m]) + units(0) + bytes([2])
        for k in range(n):
            body += real(a) + real(b + 0.001 * k) + real(1.01325)
        for prop in (0, 13, 19, 46):
            body += code(prop)
        seeds.append(body + mxcsr())
    counts["fuzz_eval_batch"] = write("fuzz_eval_batch", seeds)

    # The processes: a selector byte (0 process, 1 coil, 2 mix, 3 recovery;
    # 4 to 7 the same through the calls with options, an options byte after),
    # units, MXCSR, flow kind and pressure, then the call's own arguments.
    def process_head(which, u, kind, p, m=0x1F80):
        return bytes([which]) + units(u) + mxcsr(m) + code(kind) + real(p)

    seeds = []
    processes = [  # process, pair, a, b, flow, x, y (SI)
        (0, 1, 20.0, 0.5, 1.0, 30.0, 0.0), (1, 1, 20.0, 0.5, 1.0, -5.0, 0.0),
        (2, 1, 20.0, 0.5, 1.2, 10.0, 0.0), (3, 0, 27.0, 19.5, 2.0, 10.0, 0.15),
        (4, 0, 27.0, 19.5, 2.0, 8.0, 0.9), (5, 1, 0.0, 0.5, 1.5, 100.0, 0.0035),
        (6, 1, 0.0, 0.5, 1.5, 2700.0, 0.003), (7, 1, 35.0, 0.2, 0.9, 0.85, 0.0),
        (8, 1, 35.0, 0.2, 0.9, 0.9, 0.0), (9, 2, 25.0, 0.01, 2.0, 0.01, 0.65),
        (0, 1, 20.0, 0.5, 0.0, 5.0, 0.0), (3, 1, 27.0, 0.5, 1.0, 20.0, 0.1),
        (5, 1, 20.0, 0.5, 1.0, 100.0, 0.001),
    ]
    for process, pair, a, b, flow, x, y in processes:
        for kind in (0, 1):
            seeds.append(process_head(0, 0, kind, 1.01325) + code(process) + code(pair) + real(a)
                         + real(b) + real(flow) + real(x) + real(y))
    seeds.append(process_head(0, 1, 0, 14.696, 0xFFC0) + code(4) + code(0) + real(80.6)
                 + real(67.1) + real(7000.0) + real(46.4) + real(0.9))
    for pair_out, a_out, b_out in ((0, 13.0, 12.5), (1, 30.0, 0.2), (2, 26.5, 0.007)):
        seeds.append(process_head(1, 0, 0, 1.01325) + code(0) + real(27.0) + real(19.5)
                     + code(pair_out) + real(a_out) + real(b_out) + real(1.0))
    for streams in (((0, 35.0, 24.0, 1.0), (1, 24.0, 0.5, 3.0)),
                    ((1, 40.0, 1.0, 1.0), (1, -10.0, 1.0, 1.0)), ((1, 20.0, 0.5, 0.0),)):
        body = process_head(2, 0, 0, 1.01325) + bytes([len(streams)])
        for pair, a, b, flow in streams:
            body += code(pair) + real(a) + real(b) + real(flow)
        seeds.append(body)
    for t_e, rh_e, flow_e, sensible, latent in ((22.0, 0.4, 0.9, 0.75, 0.6),
                                                (30.0, 0.9, 1.0, 0.9, 0.0),
                                                (22.0, 0.4, 0.0, 0.7, 0.5)):
        seeds.append(process_head(3, 0, 0, 1.01325) + code(1) + real(-5.0) + real(0.8)
                     + real(1.0) + code(1) + real(t_e) + real(rh_e) + real(flow_e)
                     + real(sensible) + real(latent))
    # The same calls with options: the selector plus 4, then 0 none, 1 fog or
    # 2 an unknown bit. Fog: mixing cold air into warm humid air, steam
    # beyond saturation, coils whose leaving air lies beyond saturation.
    def with_options(seed, pick):
        return bytes([seed[0] + 4, pick]) + seed[1:]
    fog = [process_head(2, 0, 0, 1.01325) + bytes([2]) + code(1) + real(-10.0) + real(0.9)
           + real(1.0) + code(1) + real(35.0) + real(0.9) + real(1.0),
           process_head(0, 0, 0, 1.01325) + code(5) + code(1) + real(20.0) + real(0.5)
           + real(1.0) + real(100.0) + real(0.03),
           process_head(0, 0, 0, 1.01325) + code(3) + code(1) + real(30.0) + real(0.9)
           + real(1.0) + real(10.0) + real(0.5),
           process_head(0, 0, 0, 1.01325) + code(4) + code(1) + real(20.0) + real(0.98)
           + real(1.0) + real(5.0) + real(0.5)]
    seeds += [with_options(seed, pick) for seed in fog for pick in (0, 1)]
    seeds.append(with_options(fog[0], 2))
    counts["fuzz_process"] = write("fuzz_process", seeds)

    # The catalogue: a selector byte (0 name, 1 description, 2 unit, 3
    # reason text, 4 pair inputs, 5 counts), MXCSR, a wetgas_const
    # selector, then the code, unit flag, declared size and nulls.
    seeds = []
    for which, c in ((0, 19), (1, 2), (2, 31), (2, 44), (3, 12), (3, 0), (0, 53), (3, 99)):
        for size in (0, 3, 128):
            for nulls in (0, 1, 2):
                seeds.append(bytes([which]) + mxcsr() + code(0) + code(c) + units(1)
                             + bytes([size, nulls]))
    for pair in (0, 26, 54, 55):
        seeds.append(bytes([4]) + mxcsr(0x7F80) + code(99) + code(pair) + bytes([0]))
    seeds.append(bytes([5]) + mxcsr() + code(0) + bytes([0]))
    counts["fuzz_catalog"] = write("fuzz_catalog", seeds)

    for harness, n in sorted(counts.items()):
        print(f"{harness}: {n} seeds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
