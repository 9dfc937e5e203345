#!/usr/bin/env python3
"""Writes wetgas-examples.xlsm: the workbook of gen_workbook.py with the
VBA module windows/wetgas.bas in it, so that Excel has the worksheet
functions as it opens the file (after the user allows its macros).

The module goes in as source: xl/vbaProject.bin is a compound file holding
a VBA project whose _VBA_PROJECT stream carries no compiled code (version
0xFFFF), which makes the host compile the project from the source text of
its module streams. Everything here is the standard library: the compound
file writer, the VBA project's streams and their compression.

    gen_xlsm.py OUTPUT.xlsm [wetgas.bas]
"""

import os
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_workbook  # noqa: E402

# ---------------------------------------------------------------------------
# The compression of VBA streams: a signature byte 1, then chunks of up to
# 4096 bytes of input, each a 2-byte header (size - 3 in bits 0-11, 0b011 in
# bits 12-14, bit 15 set when compressed) and groups of a flag byte and
# eight tokens: a literal byte (flag bit 0) or a 2-byte copy token (flag
# bit 1) of an offset back and a length, whose split between the two
# depends on how far into the chunk the token stands.

CHUNK = 4096


def _split(position):
    """Bits of a copy token's offset at this many bytes into the chunk, and
    the longest copy it can say."""
    bits = max((position - 1).bit_length(), 4)
    return bits, (0xFFFF >> bits) + 3


def compress(data):
    out = bytearray(b"\x01")
    for start in range(0, len(data), CHUNK):
        chunk = data[start:start + CHUNK]
        body = _compress_chunk(chunk)
        if len(body) <= CHUNK:
            out += struct.pack("<H", 0xB000 | (len(body) + 2 - 3)) + body
        elif len(chunk) == CHUNK:
            out += struct.pack("<H", 0x3000 | (CHUNK + 2 - 3)) + chunk
        else:
            # A raw chunk holds 4096 bytes: the last, shorter one must
            # compress, or its reader would append what is not there.
            raise ValueError(f"the last {len(chunk)} bytes do not compress into one chunk")
    return bytes(out)


def _compress_chunk(chunk):
    body = bytearray()
    heads = {}  # 3-byte prefix -> positions where it starts, latest last
    pos, n = 0, len(chunk)
    while pos < n:
        flag_at = len(body)
        body.append(0)
        flags = 0
        for bit in range(8):
            if pos >= n:
                break
            best_len, best_off = 0, 0
            if pos > 0 and pos + 3 <= n:
                _, longest = _split(pos)
                limit = min(longest, n - pos)
                for cand in reversed(heads.get(chunk[pos:pos + 3], ())[-64:]):
                    length = 3
                    while length < limit and chunk[cand + length] == chunk[pos + length]:
                        length += 1
                    if length > best_len:
                        best_len, best_off = length, pos - cand
                        if length == limit:
                            break
            step = best_len if best_len >= 3 else 1
            if step > 1:
                bits, _ = _split(pos)
                body += struct.pack("<H", ((best_off - 1) << (16 - bits)) | (best_len - 3))
                flags |= 1 << bit
            else:
                body.append(chunk[pos])
            for p in range(pos, pos + step):
                if p + 3 <= n:
                    heads.setdefault(chunk[p:p + 3], []).append(p)
            pos += step
        body[flag_at] = flags
    return bytes(body)


def decompress(data):
    if not data or data[0] != 1:
        raise ValueError("not a compressed container: no signature byte 1")
    out = bytearray()
    at = 1
    while at < len(data):
        if at + 2 > len(data):
            raise ValueError(f"a chunk header cut short at byte {at}")
        header, = struct.unpack_from("<H", data, at)
        if (header >> 12) & 7 != 3:
            raise ValueError(f"chunk at byte {at}: signature {(header >> 12) & 7}, not 3")
        end = at + (header & 0xFFF) + 3
        if end > len(data):
            raise ValueError(f"chunk at byte {at} runs past the end")
        at += 2
        start = len(out)
        if not header & 0x8000:
            if end - at != CHUNK:
                raise ValueError(f"a raw chunk of {end - at} bytes, not {CHUNK}")
            out += data[at:end]
            at = end
            continue
        while at < end:
            flags = data[at]
            at += 1
            for bit in range(8):
                if at >= end:
                    break
                if not flags >> bit & 1:
                    out.append(data[at])
                    at += 1
                    continue
                if at + 2 > end:
                    raise ValueError(f"a copy token cut short at byte {at}")
                token, = struct.unpack_from("<H", data, at)
                at += 2
                bits, _ = _split(len(out) - start)
                length = (token & (0xFFFF >> bits)) + 3
                offset = (token >> (16 - bits)) + 1
                if offset > len(out) - start:
                    raise ValueError(f"a copy token reaches before its chunk at byte {at - 2}")
                for _ in range(length):
                    out.append(out[-offset])
        if len(out) - start > CHUNK:
            raise ValueError(f"a chunk gives {len(out) - start} bytes, more than {CHUNK}")
    return bytes(out)


# ---------------------------------------------------------------------------
# The compound file: 512-byte sectors, a FAT of sector chains, a directory
# of 128-byte entries (the children of a storage as a binary search tree,
# all nodes black), and streams under 4096 bytes in 64-byte sectors of the
# mini stream, itself a chain held by the root entry.

SECTOR, MINI, CUTOFF = 512, 64, 4096
FREE, END, FATSECT, NOSTREAM = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF
SIGNATURE = bytes.fromhex("D0CF11E0A1B11AE1")


def _key(name):
    """The order of siblings: shorter names first, then by upper case."""
    return (len(name), name.upper())


def compound_file(streams):
    """A compound file holding STREAMS, a dict of '/'-separated path to
    bytes; storages come from the paths."""
    # Entries: [name, type, children, data]; type 5 root, 1 storage, 2 stream.
    root = ["Root Entry", 5, {}, None]
    for path, data in streams.items():
        node = root
        *dirs, leaf = path.split("/")
        for d in dirs:
            node = node[2].setdefault(d, [d, 1, {}, None])
        node[2][leaf] = [leaf, 2, {}, bytes(data)]
    entries = []

    def number(node):
        entries.append(node)
        node.append(len(entries) - 1)
        for child in node[2].values():
            number(child)
    number(root)

    # The mini stream and the streams of their own sectors.
    mini, minifat, big = bytearray(), [], []
    place = {}
    for e in entries:
        if e[1] != 2:
            continue
        data = e[3]
        if len(data) < CUTOFF:
            if not data:
                place[e[4]] = (END, 0)
                continue
            first = len(minifat)
            count = -(-len(data) // MINI)
            minifat += list(range(first + 1, first + count)) + [END]
            mini += data + bytes(count * MINI - len(data))
            place[e[4]] = (first, len(data))
        else:
            big.append(e)

    def sectors(n):
        return -(-n // SECTOR)
    dir_secs = sectors(len(entries) * 128)
    minifat_secs = sectors(len(minifat) * 4)
    mini_secs = sectors(len(mini))
    big_secs = sum(sectors(len(e[3])) for e in big)
    rest = dir_secs + minifat_secs + mini_secs + big_secs
    fat_secs = 1
    while fat_secs * SECTOR // 4 < fat_secs + rest:
        fat_secs += 1
    if fat_secs > 109:
        raise ValueError("a compound file this large needs DIFAT sectors, which are not written")

    fat = [FATSECT] * fat_secs
    body = bytearray()

    def chain(data):
        first = fat_secs + len(body) // SECTOR
        count = sectors(len(data))
        fat.extend(list(range(first + 1, first + count)) + [END])
        body.extend(data + bytes(count * SECTOR - len(data)))
        return first

    # The directory is written last, once every start is known; its
    # sectors come first after the FAT.
    dir_first = fat_secs
    fat.extend(list(range(dir_first + 1, dir_first + dir_secs)) + [END])
    body.extend(bytes(dir_secs * SECTOR))
    minifat_first = chain(b"".join(struct.pack("<I", v) for v in minifat)) if minifat else END
    mini_first = chain(bytes(mini)) if mini else END
    for e in big:
        place[e[4]] = (chain(e[3]), len(e[3]))
    place[0] = (mini_first, len(mini))
    fat += [FREE] * (fat_secs * SECTOR // 4 - len(fat))

    def tree(children):
        """Root of a balanced tree over the sorted siblings; sets left and right."""
        ordered = sorted(children, key=lambda c: _key(c[0]))
        links = {}

        def build(lo, hi):
            if lo >= hi:
                return NOSTREAM
            mid = (lo + hi) // 2
            links[ordered[mid][4]] = (build(lo, mid), build(mid + 1, hi))
            return ordered[mid][4]
        return build(0, len(ordered)), links

    sibling = {}
    child = {}
    for e in entries:
        top, links = tree(list(e[2].values()))
        child[e[4]] = top
        sibling.update(links)
    directory = bytearray()
    for e in entries:
        name = e[0].encode("utf-16-le")
        if len(name) > 62:
            raise ValueError(f"a name of more than 31 characters: {e[0]}")
        left, right = sibling.get(e[4], (NOSTREAM, NOSTREAM))
        start, size = place.get(e[4], (END, 0)) if e[1] != 1 else (0, 0)
        directory += struct.pack("<64sHBBIII16sIQQIQ", name, len(name) + 2, e[1], 1, left, right,
                                 child[e[4]], bytes(16), 0, 0, 0, start, size)
    directory += b"".join(struct.pack("<64sHBBIII16sIQQIQ", b"", 0, 0, 0, NOSTREAM, NOSTREAM,
                                      NOSTREAM, bytes(16), 0, 0, 0, 0, 0)
                          for _ in range(dir_secs * 4 - len(entries)))
    body[0:len(directory)] = directory

    difat = list(range(fat_secs)) + [FREE] * (109 - fat_secs)
    header = struct.pack("<8s16sHHHHH6sIIIIIIIII", SIGNATURE, bytes(16), 0x003E, 0x0003, 0xFFFE,
                         9, 6, bytes(6), 0, fat_secs, dir_first, 0, CUTOFF, minifat_first,
                         minifat_secs, END, 0)
    header += struct.pack("<109I", *difat)
    return header + struct.pack(f"<{len(fat)}I", *fat) + bytes(body)


# ---------------------------------------------------------------------------
# The VBA project.

PROJECT_ID = "{6E1D2A94-3C5B-4F08-9A71-2B8D5E40C613}"
PROJECT_NAME = "VBAProject"
CODEPAGE = 1252
LCID = 0x0409
STDOLE = ("*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#"
          "C:\\Windows\\System32\\stdole2.tlb#OLE Automation")
# The document modules of the workbook and its sheets (their code names
# are in workbook.xml and the sheets), with the attributes a host gives them.
DOCUMENTS = [("ThisWorkbook", "0{00020819-0000-0000-C000-000000000046}"),
             ("Sheet1", "0{00020820-0000-0000-C000-000000000046}"),
             ("Sheet2", "0{00020820-0000-0000-C000-000000000046}"),
             ("Sheet3", "0{00020820-0000-0000-C000-000000000046}")]


def document_source(name, base):
    lines = [f'Attribute VB_Name = "{name}"', f'Attribute VB_Base = "{base}"',
             "Attribute VB_GlobalNameSpace = False", "Attribute VB_Creatable = False",
             "Attribute VB_PredeclaredId = True", "Attribute VB_Exposed = True",
             "Attribute VB_TemplateDerived = False", "Attribute VB_Customizable = True"]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def module_name(source):
    first = source.split(b"\r\n", 1)[0].decode("cp1252")
    prefix = 'Attribute VB_Name = "'
    if not first.startswith(prefix) or not first.endswith('"'):
        raise ValueError(f"the module does not begin with {prefix}...\": {first!r}")
    return first[len(prefix):-1]


def encrypt(data, seed):
    """The obfuscation of the PROJECT stream's CMG, DPB and GC values, as
    uppercase hex; SEED is the one byte of chance it starts from."""
    key = sum(PROJECT_ID.encode("cp1252")) & 0xFF
    out = [seed, seed ^ 2, seed ^ key]
    plain_prev, enc1, enc2 = key, out[2], out[1]
    payload = bytes((seed & 6) // 2) + struct.pack("<I", len(data)) + data
    for byte in payload:
        enc = byte ^ ((enc2 + plain_prev) & 0xFF)
        out.append(enc)
        enc2, enc1, plain_prev = enc1, enc, byte
    return bytes(out).hex().upper()


def decrypt(text):
    """The data under an encrypt()ed value."""
    raw = bytes.fromhex(text)
    seed, version_enc, key_enc = raw[0], raw[1], raw[2]
    if seed ^ version_enc != 2:
        raise ValueError("not of version 2")
    key = seed ^ key_enc
    plain_prev, enc1, enc2 = key, key_enc, version_enc
    plain = bytearray()
    for enc in raw[3:]:
        byte = enc ^ ((enc2 + plain_prev) & 0xFF)
        plain.append(byte)
        enc2, enc1, plain_prev = enc1, enc, byte
    ignored = (seed & 6) // 2
    length, = struct.unpack_from("<I", plain, ignored)
    data = bytes(plain[ignored + 4:])
    if len(data) != length:
        raise ValueError(f"{len(data)} bytes where the value says {length}")
    return data


def project_stream(module):
    """The PROJECT stream: the project's modules and properties as text.
    Unprotected: protection state 0 (CMG), no password (DPB, one zero
    byte), visible (GC, 0xFF)."""
    lines = [f'ID="{PROJECT_ID}"']
    lines += [f"Document={name}/&H00000000" for name, _ in DOCUMENTS]
    lines += [f"Module={module}", f'Name="{PROJECT_NAME}"', 'HelpContextID="0"',
              'VersionCompatible32="393222000"',
              'CMG="%s"' % encrypt(bytes(4), 0x35), 'DPB="%s"' % encrypt(bytes(1), 0x5A),
              'GC="%s"' % encrypt(bytes([0xFF]), 0x71), "",
              "[Host Extender Info]",
              "&H00000001={3832D640-CF90-11CF-8E43-00A0C911005A};VBE;&H00000000", "",
              "[Workspace]"]
    lines += [f"{name}=0, 0, 0, 0, C" for name, _ in DOCUMENTS] + [f"{module}=0, 0, 0, 0, C"]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def projectwm_stream(names):
    return b"".join(n.encode("cp1252") + b"\0" + n.encode("utf-16-le") + b"\0\0"
                    for n in names) + b"\0\0"


def _record(ident, data):
    return struct.pack("<HI", ident, len(data)) + data


def dir_stream(modules):
    """The uncompressed dir stream: the project's information, its one
    reference (stdole) and a record for each of MODULES, (name, type)
    with type 0x21 procedural or 0x22 document."""
    mbcs = lambda s: s.encode("cp1252")  # noqa: E731
    u16 = lambda s: s.encode("utf-16-le")  # noqa: E731
    out = _record(0x01, struct.pack("<I", 3))  # SYSKIND: 64-bit Windows
    out += _record(0x02, struct.pack("<I", LCID)) + _record(0x14, struct.pack("<I", LCID))
    out += _record(0x03, struct.pack("<H", CODEPAGE))
    out += _record(0x04, mbcs(PROJECT_NAME))
    out += _record(0x05, b"") + _record(0x40, b"")  # doc string, and its Unicode
    out += _record(0x06, b"") + _record(0x3D, b"")  # help file, twice
    out += _record(0x07, struct.pack("<I", 0))  # help context
    out += _record(0x08, struct.pack("<I", 0))  # lib flags
    out += struct.pack("<HIIH", 0x09, 4, 1, 0)  # version 1.0
    out += _record(0x0C, b"") + _record(0x3C, b"")  # constants, and Unicode
    out += _record(0x16, mbcs("stdole")) + _record(0x3E, u16("stdole"))
    libid = mbcs(STDOLE)
    out += _record(0x0D, struct.pack("<I", len(libid)) + libid + struct.pack("<IH", 0, 0))
    out += _record(0x0F, struct.pack("<H", len(modules)))
    out += _record(0x13, struct.pack("<H", 0xFFFF))
    for name, kind in modules:
        out += _record(0x19, mbcs(name)) + _record(0x47, u16(name))
        out += _record(0x1A, mbcs(name)) + _record(0x32, u16(name))
        out += _record(0x1C, b"") + _record(0x48, b"")
        out += _record(0x31, struct.pack("<I", 0))  # the source at offset 0
        out += _record(0x1E, struct.pack("<I", 0))
        out += _record(0x2C, struct.pack("<H", 0xFFFF))
        out += _record(kind, b"")
        out += _record(0x2B, b"")
    out += _record(0x10, b"")
    return out


def vba_streams(source):
    """The streams of the VBA project (path -> bytes) around the module
    SOURCE (the bytes of wetgas.bas)."""
    module = module_name(source)
    sources = {name: document_source(name, base) for name, base in DOCUMENTS}
    sources[module] = source
    kinds = [(name, 0x22) for name, _ in DOCUMENTS] + [(module, 0x21)]
    streams = {
        "PROJECT": project_stream(module),
        "PROJECTwm": projectwm_stream([name for name, _ in kinds]),
        # No compiled code (version 0xFFFF): the host compiles the source.
        "VBA/_VBA_PROJECT": struct.pack("<HHBH", 0x61CC, 0xFFFF, 0, 0),
        "VBA/dir": compress(dir_stream(kinds)),
    }
    for name, text in sources.items():
        streams[f"VBA/{name}"] = compress(text)
    return streams


# ---------------------------------------------------------------------------
# The package.

MACRO_WORKBOOK = "application/vnd.ms-excel.sheet.macroEnabled.main+xml"
VBA_PROJECT = "application/vnd.ms-office.vbaProject"
VBA_RELATIONSHIP = "http://schemas.microsoft.com/office/2006/relationships/vbaProject"


def parts(source):
    base = {name: make() for name, make in gen_workbook.PARTS.items()}
    types = base["[Content_Types].xml"].replace(
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
        MACRO_WORKBOOK)
    types = types.replace("</Types>", '<Default Extension="bin" ContentType="'
                          f'{VBA_PROJECT}"/>\n</Types>')
    base["[Content_Types].xml"] = types
    base["xl/workbook.xml"] = base["xl/workbook.xml"].replace(
        "<sheets>", '<workbookPr codeName="ThisWorkbook"/>\n<sheets>')
    base["xl/_rels/workbook.xml.rels"] = base["xl/_rels/workbook.xml.rels"].replace(
        "</Relationships>", f'<Relationship Id="rId4" Type="{VBA_RELATIONSHIP}" '
        'Target="vbaProject.bin"/>\n</Relationships>')
    for k, (name, _) in enumerate(DOCUMENTS[1:], start=1):
        part = f"xl/worksheets/sheet{k}.xml"
        head, sep, tail = base[part].partition("<cols>")
        base[part] = f'{head}<sheetPr codeName="{name}"/>{sep}{tail}'
    base["xl/vbaProject.bin"] = compound_file(vba_streams(source))
    return base


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    bas = argv[2] if len(argv) == 3 else os.path.join(HERE, "wetgas.bas")
    with open(bas, "rb") as f:
        source = f.read()
    with zipfile.ZipFile(argv[1], "w", zipfile.ZIP_DEFLATED) as book:
        for name, data in parts(source).items():
            book.writestr(name, data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
