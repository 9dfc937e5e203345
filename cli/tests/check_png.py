"""Checks a chart PNG: its size, that it is not blank, and that each family
of curves shows in its colour. Reads the PNG with zlib alone (8-bit RGB or
RGBA, non-interlaced, as browsers write their screenshots)."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"unsupported PNG layout: depth {depth}, colour type {colour}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def main():
    path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    families = {name: tuple(int(hexa[i:i + 2], 16) for i in (1, 3, 5))
                for name, hexa in (arg.split("=") for arg in sys.argv[4:])}
    width, height, channels, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        raise SystemExit(f"size {width}x{height}, expected {want_w}x{want_h}")
    counts = dict.fromkeys(families, 0)
    inked = 0
    for line in rows:
        for x in range(0, width * channels, channels):
            r, g, b = line[x], line[x + 1], line[x + 2]
            if r < 235 or g < 235 or b < 235:
                inked += 1
            for name, (cr, cg, cb) in families.items():
                if abs(r - cr) + abs(g - cg) + abs(b - cb) < 60:
                    counts[name] += 1
    share = inked / (width * height)
    print(f"{width}x{height}, {share:.1%} of the pixels inked; pixels per family: {counts}")
    if share < 0.03:
        raise SystemExit("the picture is nearly blank")
    missing = [name for name, n in counts.items() if n < 200]
    if missing:
        raise SystemExit(f"no curves drawn in the colours of: {', '.join(missing)}")


main()
