#!/usr/bin/env python3
"""Draws the grid's mouse cursors into sheet/grid/cursors/.

Run from anywhere: python3 scripts/make_grid_cursors.py
Each cursor is a 32 x 32 picture: a shape filled in one colour and ringed
by one pixel of the other, on a transparent ground. The hot spots live in
sheet/grid/GxGridCursors.cpp. The output is deterministic and checked in.
"""

import os
import struct
import zlib

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sheet", "grid", "cursors")
SIZE = 32
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def png_bytes(pixels):
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def rects(*boxes):
    """The pixels of rectangles given as (left, top, width, height)."""
    return {(x, y) for left, top, w, h in boxes for x in range(left, left + w) for y in range(top, top + h)}


def triangle(tip, base_a, base_b):
    """The pixels inside a triangle (integer corners)."""
    def side(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
    found = set()
    for x in range(SIZE):
        for y in range(SIZE):
            s1, s2, s3 = side((x, y), tip, base_a), side((x, y), base_a, base_b), side((x, y), base_b, tip)
            if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
                found.add((x, y))
    return found


def picture(shape, fill, ring):
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    for x, y in shape:
        pixels[y][x] = fill
    for x, y in shape:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                nx, ny = x + dx, y + dy
                if 0 <= nx < SIZE and 0 <= ny < SIZE and (nx, ny) not in shape:
                    pixels[ny][nx] = ring
    return pixels


def split(vertical_bars):
    """Two bars with arrows pointing away from them; column sizing when vertical."""
    shape = rects((14, 8, 1, 16), (17, 8, 1, 16), (6, 15, 20, 2))
    shape |= triangle((3, 15), (8, 10), (8, 21)) | triangle((28, 15), (23, 10), (23, 21))
    if not vertical_bars:
        shape = {(y, x) for x, y in shape}
    return picture(shape, BLACK, WHITE)


def arrow(down):
    """A thick arrow pointing down (column select) or right (row select)."""
    shape = rects((14, 4, 4, 14)) | triangle((15, 27), (8, 17), (23, 17)) | triangle((16, 27), (8, 17), (23, 17))
    if not down:
        shape = {(y, x) for x, y in shape}
    return picture(shape, BLACK, WHITE)


def hand(kind):
    palm = rects((9, 14, 14, 10), (11, 24, 10, 3))
    if kind == "point":
        fingers = rects((12, 3, 3, 12), (15, 10, 3, 5), (18, 11, 3, 4), (21, 12, 2, 4), (6, 15, 3, 5))
    elif kind == "release":
        fingers = rects((9, 6, 2, 9), (12, 4, 2, 11), (15, 4, 2, 11), (18, 6, 2, 9), (21, 11, 2, 5), (5, 13, 4, 3))
    else:
        fingers = rects((10, 11, 3, 4), (13, 10, 3, 5), (16, 10, 3, 5), (19, 11, 3, 4))
    return picture(palm | fingers, WHITE, BLACK)


CURSORS = {
    "WhiteCross.png": picture(rects((13, 6, 6, 20), (6, 13, 20, 6)), WHITE, BLACK),
    "BlackCross.png": picture(rects((15, 9, 2, 14), (9, 15, 14, 2)), BLACK, WHITE),
    "HandRelease.png": hand("release"),
    "HandHold.png": hand("hold"),
    "HandPoint.png": hand("point"),
    "HSplit.png": split(True),
    "VSplit.png": split(False),
    "ColSel.png": arrow(True),
    "RowSel.png": arrow(False),
}


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, pixels in CURSORS.items():
        with open(os.path.join(OUT_DIR, name), "wb") as out:
            out.write(png_bytes(pixels))


if __name__ == "__main__":
    main()
