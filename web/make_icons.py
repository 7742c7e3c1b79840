#!/usr/bin/env python3
"""Draws the page's icons (a raft under sail at sea, a gold coin for a sun) as PNGs:
    make_icons.py OUTDIR   ->   OUTDIR/icon-192.png, OUTDIR/icon-512.png
Full bleed, so a launcher may cut them to any shape (the manifest says "maskable")."""
import math
import struct
import sys
import zlib

NIGHT, SEA, FOAM = (16, 38, 61), (36, 90, 138), (120, 170, 205)
WOOD, DARK_WOOD, SAIL, GOLD = (150, 98, 50), (95, 60, 28), (245, 234, 210), (242, 193, 78)


def colour(x, y):
    """The picture on a unit square, y down."""
    if (x - 0.74) ** 2 + (y - 0.24) ** 2 < 0.10 ** 2:
        return GOLD
    mast = 0.47 <= x <= 0.50 and 0.18 <= y <= 0.66
    sail = 0.51 <= x and y <= 0.62 and (x - 0.51) < (y - 0.22) * 0.62 and y >= 0.22
    if sail:
        return SAIL
    if mast:
        return DARK_WOOD
    if 0.22 <= x <= 0.78 and 0.64 <= y <= 0.72:
        plank = int((x - 0.22) / 0.07)
        return WOOD if plank % 2 == 0 else DARK_WOOD
    wave = 0.70 + 0.015 * math.sin(x * 25.0)
    if y > wave:
        return FOAM if y < wave + 0.02 else SEA
    return NIGHT


def png(size):
    rows = []
    samples = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0]
            for sx, sy in samples:
                c = colour((px + sx) / size, (py + sy) / size)
                acc[0] += c[0]
                acc[1] += c[1]
                acc[2] += c[2]
            row += bytes(v // 4 for v in acc)
        rows.append(bytes(row))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    for size in (192, 512):
        with open(f"{sys.argv[1]}/icon-{size}.png", "wb") as f:
            f.write(png(size))
