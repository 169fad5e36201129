#!/usr/bin/env python3
"""Turns an X window dump (xwd, 24 or 32 bits a pixel, as Xvfb's screens
give it), or the rectangle AREA of it, into a PNG picture.

Usage: python3 scripts/xwd_to_png.py DUMP PICTURE [AREA]
AREA: left,top,width,height in the dump's pixels.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_resources import png_bytes  # noqa: E402


def read_xwd(data):
    """The width, height and rows of (r, g, b, a) pixels of a dump."""
    if len(data) < 100:
        raise ValueError("not an X window dump")
    word = [struct.unpack_from(">I", data, 4 * i)[0] for i in range(25)]
    header, width, height, byte_order, bits, line, colours = (word[0], word[4], word[5], word[7], word[11],
                                                              word[12], word[19])
    if bits not in (24, 32):
        raise ValueError("%d bits a pixel: only 24 and 32 are read" % bits)
    size = bits // 8
    start = header + colours * 12
    if len(data) < start + line * height:
        raise ValueError("the dump is cut short")
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            pixel = data[start + y * line + size * x: start + y * line + size * (x + 1)]
            value = int.from_bytes(pixel, "little" if byte_order == 0 else "big")
            row.append(((value >> 16) & 255, (value >> 8) & 255, value & 255, 255))
        rows.append(row)
    return width, height, rows


def main(dump, picture, area=None):
    with open(dump, "rb") as file:
        width, height, rows = read_xwd(file.read())
    if area:
        left, top, width, height = (int(number) for number in area.split(","))
        rows = [row[left:left + width] for row in rows[top:top + height]]
        if len(rows) != height or any(len(row) != width for row in rows):
            sys.exit("xwd_to_png: the area %s is not inside the dump" % area)
    with open(picture, "wb") as file:
        file.write(png_bytes(width, height, rows))


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip())
    main(*sys.argv[1:])
