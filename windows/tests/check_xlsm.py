#!/usr/bin/env python3
"""Checks wetgas-examples.xlsm as windows/gen_xlsm.py writes it, with a
compound file reader of its own: the package's parts, content types and
relationships; the compound file's header, chains and directory tree; and
every VBA stream decompressed and read back to what it was built from, the
module's source equal to windows/wetgas.bas. Also the compression's round
trip on edge inputs.

    check_xlsm.py BOOK.xlsm wetgas.bas
"""

import os
import random
import struct
import sys
import zipfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..")]
import gen_xlsm  # noqa: E402

failures = []


def expect(ok, what):
    if not ok:
        failures.append(what)


def compression():
    """compress then decompress gives the input back; a chunk that does
    not shrink goes raw; a long run compresses to almost nothing."""
    rng = random.Random(24)
    noise = bytes(rng.randrange(256) for _ in range(3 * 4096 + 17))
    with open(sys.argv[2], "rb") as f:
        bas = f.read()
    cases = [("empty", b""), ("one byte", b"A"), ("4096 bytes", bytes(range(256)) * 16),
             ("4097 bytes", b"x" * 4097), ("a run of 100000", b"\0" * 100000),
             ("random 3 chunks and 17 bytes", noise[:3 * 4096] + b"a" * 17),
             ("every length of copy", b"".join(bytes([65 + k % 26]) * k for k in range(300))),
             ("the module", bas)]
    for name, data in cases:
        packed = gen_xlsm.compress(data)
        expect(gen_xlsm.decompress(packed) == data, f"compression round trip: {name}")
    expect(len(gen_xlsm.compress(b"\0" * 100000)) < 1200, "a run of zeros does not compress")
    # A random chunk is stored raw: its header says uncompressed, 4096 bytes.
    header, = struct.unpack_from("<H", gen_xlsm.compress(noise[:4096]), 1)
    expect(header == 0x3FFF, f"a random chunk's header is {header:#06x}, not raw 0x3fff")
    try:
        gen_xlsm.compress(noise[:4000])
        failures.append("a short chunk that cannot compress is written anyway")
    except ValueError:
        pass
    # A known container: "abcabcabc" as three literals and one copy token
    # (offset 3, length 6: ((3 - 1) << 12) | (6 - 3) at 3 bytes in, 4 bits).
    known = bytes([1, 0x05, 0xB0, 0x08]) + b"abc" + struct.pack("<H", 0x2003)
    expect(gen_xlsm.decompress(known) == b"abcabcabc", "a hand-made container reads wrongly")
    expect(gen_xlsm.compress(b"abcabcabc") == known,
           f"abcabcabc compresses to {gen_xlsm.compress(b'abcabcabc').hex()}")


def read_cfb(data):
    """The streams of a compound file, path -> bytes, checking its
    structure on the way."""
    sig, _, minor, major, order, shift, mshift = struct.unpack_from("<8s16sHHHHH", data)
    expect(sig == gen_xlsm.SIGNATURE and major == 3 and order == 0xFFFE and shift == 9
           and mshift == 6, "compound file header")
    (ndir, nfat, dir_first, _, cutoff, minifat_first, nminifat, difat_first,
     ndifat) = struct.unpack_from("<9I", data, 0x28)
    expect(ndir == 0 and cutoff == 4096 and ndifat == 0 and difat_first == gen_xlsm.END,
           "header fields")
    expect((len(data) - 512) % 512 == 0, "the file is not whole sectors")
    difat = struct.unpack_from("<109I", data, 0x4C)
    sector = lambda n: data[512 + n * 512:512 + (n + 1) * 512]  # noqa: E731
    fat = []
    for n in difat[:nfat]:
        fat += struct.unpack("<128I", sector(n))
    expect(all(fat[n] == gen_xlsm.FATSECT for n in difat[:nfat]), "FAT sectors not marked")
    expect(len(fat) * 512 >= len(data) - 512, "the FAT does not cover the file")

    def chain(first, table, size_of):
        out, seen, n = [], set(), first
        while n != gen_xlsm.END:
            if n in seen or n >= len(table):
                failures.append(f"a broken chain through {n}")
                break
            seen.add(n)
            out.append(size_of(n))
            n = table[n]
        return b"".join(out)
    directory = chain(dir_first, fat, sector)
    entries = []
    for k in range(len(directory) // 128):
        (name, nlen, kind, color, left, right, child, _, _, _, _, start,
         size) = struct.unpack_from("<64sHBBIII16sIQQIQ", directory, k * 128)
        entries.append((name[:max(nlen - 2, 0)].decode("utf-16-le"), kind, color, left, right,
                        child, start, size))
    root = entries[0]
    expect(root[0] == "Root Entry" and root[1] == 5, "the first entry is not the root")
    ministream = chain(root[6], fat, sector)[:root[7]]
    minifat = list(struct.unpack(f"<{nminifat * 128}I", chain(minifat_first, fat, sector)))
    mini = lambda n: ministream[n * 64:(n + 1) * 64]  # noqa: E731

    streams = {}

    def walk(k, prefix, lo, hi):
        """In-order over a sibling tree: each name between its neighbours."""
        if k == gen_xlsm.NOSTREAM:
            return
        name, kind, color, left, right, child, start, size = entries[k]
        key = gen_xlsm._key(name)
        expect((lo is None or lo < key) and (hi is None or key < hi),
               f"{prefix}{name} out of order among its siblings")
        expect(color == 1, f"{prefix}{name} is not black")
        walk(left, prefix, lo, key)
        walk(right, prefix, key, hi)
        if kind == 1:
            walk(child, f"{prefix}{name}/", None, None)
        elif kind == 2:
            if size < cutoff:
                streams[prefix + name] = chain(start, minifat, mini)[:size] if size else b""
            else:
                streams[prefix + name] = chain(start, fat, sector)[:size]
            expect(len(streams[prefix + name]) == size, f"{prefix}{name} is cut short")
    walk(root[5], "", None, None)
    return streams


def package():
    with open(sys.argv[2], "rb") as f:
        bas = f.read()
    book = zipfile.ZipFile(sys.argv[1])
    names = set(book.namelist())
    want = {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
            "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/vbaProject.bin"}
    sheets = range(1, len(gen_xlsm.DOCUMENTS))
    want |= {f"xl/worksheets/sheet{k}.xml" for k in sheets}
    expect(names == want, f"parts {sorted(names ^ want)} differ")
    ct = "{http://schemas.openxmlformats.org/package/2006/content-types}"
    types = ET.fromstring(book.read("[Content_Types].xml"))
    overrides = {e.get("PartName"): e.get("ContentType") for e in types.iter(ct + "Override")}
    defaults = {e.get("Extension"): e.get("ContentType") for e in types.iter(ct + "Default")}
    expect(overrides.get("/xl/workbook.xml") == gen_xlsm.MACRO_WORKBOOK,
           f"workbook content type {overrides.get('/xl/workbook.xml')}")
    expect(defaults.get("bin") == gen_xlsm.VBA_PROJECT, "no content type for vbaProject.bin")
    rel = "{http://schemas.openxmlformats.org/package/2006/relationships}Relationship"
    rels = ET.fromstring(book.read("xl/_rels/workbook.xml.rels"))
    targets = {e.get("Type"): e.get("Target") for e in rels.iter(rel)}
    expect(targets.get(gen_xlsm.VBA_RELATIONSHIP) == "vbaProject.bin",
           "no vbaProject relationship from the workbook")
    expect(len({e.get("Id") for e in rels.iter(rel)}) == len(list(rels.iter(rel))),
           "relationship ids repeat")
    main = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    code_names = [ET.fromstring(book.read("xl/workbook.xml")).find(main + "workbookPr")]
    code_names += [ET.fromstring(book.read(f"xl/worksheets/sheet{k}.xml")).find(main + "sheetPr")
                   for k in sheets]
    expect([e.get("codeName") if e is not None else None for e in code_names]
           == [name for name, _ in gen_xlsm.DOCUMENTS], "code names of workbook and sheets")

    streams = read_cfb(book.read("xl/vbaProject.bin"))
    module = gen_xlsm.module_name(bas)
    modules = [name for name, _ in gen_xlsm.DOCUMENTS] + [module]
    expect(set(streams) == {"PROJECT", "PROJECTwm", "VBA/_VBA_PROJECT", "VBA/dir"}
           | {f"VBA/{m}" for m in modules}, f"streams {sorted(streams)}")
    expect(streams.get("VBA/_VBA_PROJECT") == bytes.fromhex("cc61ffff000000"),
           "_VBA_PROJECT is not the source-only header")
    expect(gen_xlsm.decompress(streams[f"VBA/{module}"]) == bas,
           f"the module stream is not {sys.argv[2]}")
    for name, base in gen_xlsm.DOCUMENTS:
        expect(gen_xlsm.decompress(streams[f"VBA/{name}"])
               == gen_xlsm.document_source(name, base), f"document module {name}")
    expect(streams["PROJECTwm"] == gen_xlsm.projectwm_stream(modules), "PROJECTwm")

    # dir: the records in order, and each module's stream name and offset 0.
    d = gen_xlsm.decompress(streams["VBA/dir"])
    records, at = [], 0
    while at < len(d):
        ident, size = struct.unpack_from("<HI", d, at)
        size = 6 if ident == 0x09 else size  # PROJECTVERSION: its size field is fixed
        records.append((ident, d[at + 6:at + 6 + size]))
        at += 6 + size
    expect(at == len(d) and records[-1] == (0x10, b""), "dir does not end in its terminator")
    ids = [r[0] for r in records]
    expect(ids[:4] == [0x01, 0x02, 0x14, 0x03] and records[0][1] == struct.pack("<I", 3),
           "dir: SYSKIND 3 (64-bit Windows), LCID, LCIDINVOKE, CODEPAGE first")
    expect(records[3][1] == struct.pack("<H", 1252), "dir: code page not 1252")
    expect(dict(records)[0x04] == b"VBAProject", "dir: project name")
    expect(dict(records)[0x0F] == struct.pack("<H", len(modules)), "dir: module count")
    names = [r[1].decode("cp1252") for r in records if r[0] == 0x19]
    streamnames = [r[1].decode("cp1252") for r in records if r[0] == 0x1A]
    unicode = [r[1].decode("utf-16-le") for r in records if r[0] == 0x47]
    offsets = [r[1] for r in records if r[0] == 0x31]
    kinds = [r[0] for r in records if r[0] in (0x21, 0x22)]
    expect(names == modules == streamnames == unicode, f"dir: modules {names}, {streamnames}")
    expect(offsets == [bytes(4)] * len(modules), "dir: a module not at offset 0")
    expect(kinds == [0x22] * len(gen_xlsm.DOCUMENTS) + [0x21], f"dir: module types {kinds}")
    expect(ids.count(0x2B) == len(modules), "dir: module terminators")

    project = streams["PROJECT"].decode("cp1252")
    lines = project.split("\r\n")
    expect(f"Module={module}" in lines and "Document=ThisWorkbook/&H00000000" in lines,
           "PROJECT: the module lines")
    values = dict(line.split("=", 1) for line in lines if line.startswith(("CMG=", "DPB=", "GC=")))
    try:
        got = {k: gen_xlsm.decrypt(v.strip('"')) for k, v in values.items()}
    except ValueError as e:
        got = str(e)
    expect(got == {"CMG": bytes(4), "DPB": b"\0", "GC": b"\xff"},
           f"PROJECT: protection values decrypt to {got}")


def main():
    compression()
    package()
    for line in failures:
        print("xlsm check:", line)
    print(f"xlsm check: {sys.argv[1]}, {len(failures)} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
