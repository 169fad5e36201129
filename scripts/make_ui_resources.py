#!/usr/bin/env python3
"""Draws the program's own pictures into resources/rcdata/.

Run from anywhere: python3 scripts/make_ui_resources.py
The output is deterministic (same bytes on every run) and checked in, so the
build never needs this script. Besides the pictures it writes the program's
built-in shape documents (the login and about pages, the member login
window's two faces and the member login page's error face), their pictures
inline, the folder page's toolbar, whose one picture stands in the
document's resource list, and the folder page's tiles.
"""

import colorsys
import hashlib
import json
import math
import os
import struct
import zlib

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "rcdata")


def png_bytes(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def canvas(width, height, colour):
    return [[colour for _ in range(width)] for _ in range(height)]


def blend(under, over, coverage):
    """Source-over of `over` at `coverage` (0..1) onto `under`."""
    alpha = over[3] / 255.0 * coverage
    out_alpha = alpha + under[3] / 255.0 * (1 - alpha)
    if out_alpha == 0:
        return (0, 0, 0, 0)
    mix = [round((over[i] * alpha + under[i] * under[3] / 255.0 * (1 - alpha)) / out_alpha) for i in range(3)]
    return (mix[0], mix[1], mix[2], round(out_alpha * 255))


def fill(pixels, inside, colour, samples=4, columns=None):
    """Fills where inside(x, y) holds, anti-aliased by supersampling; only
    the columns range(*columns) when given."""
    height, width = len(pixels), len(pixels[0])
    step = 1.0 / samples
    for y in range(height):
        for x in range(*(columns or (0, width))):
            hits = sum(inside(x + (i + 0.5) * step, y + (j + 0.5) * step)
                       for i in range(samples) for j in range(samples))
            if hits:
                pixels[y][x] = blend(pixels[y][x], colour, hits / (samples * samples))


def rounded_box(left, top, right, bottom, radius):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def ring(outer, inner):
    return lambda x, y: outer(x, y) and not inner(x, y)


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def thick_line(points, half_width):
    def near(x, y):
        for (x1, y1), (x2, y2) in zip(points, points[1:]):
            dx, dy = x2 - x1, y2 - y1
            t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            if math.hypot(x - (x1 + t * dx), y - (y1 + t * dy)) <= half_width:
                return True
        return False
    return near


def def_image():
    """198 x 194: a framed landscape, the picture an image control shows
    before it has one of its own."""
    width, height = 198, 194
    pixels = canvas(width, height, (0, 0, 0, 0))
    fill(pixels, rounded_box(1, 1, width - 1, height - 1, 10), (236, 241, 247, 255))
    fill(pixels, ring(rounded_box(1, 1, width - 1, height - 1, 10), rounded_box(3, 3, width - 3, height - 3, 8)),
         (160, 174, 190, 255))
    fill(pixels, lambda x, y: (x - 142) ** 2 + (y - 56) ** 2 <= 19 ** 2, (244, 183, 64, 255))
    fill(pixels, triangle((16, 160), (76, 74), (136, 160)), (121, 160, 196, 255))
    fill(pixels, triangle((82, 160), (128, 100), (182, 160)), (84, 126, 168, 255))
    fill(pixels, rounded_box(14, 158, 184, 168, 2), (96, 140, 104, 255))
    return png_bytes(width, height, pixels)


def check_frame(pixels, left, checked):
    box = rounded_box(left + 1, 1, left + 14, 14, 2)
    fill(pixels, box, (255, 255, 255, 255))
    fill(pixels, ring(box, rounded_box(left + 2, 2, left + 13, 13, 1.5)), (112, 112, 112, 255))
    if checked:
        fill(pixels, thick_line([(left + 4, 7.5), (left + 6.5, 10.5), (left + 11.5, 4.5)], 1.1), (38, 98, 201, 255))


def def_check_box():
    """30 x 15: the unchecked box left, the checked box right."""
    pixels = canvas(30, 15, (0, 0, 0, 0))
    check_frame(pixels, 0, False)
    check_frame(pixels, 15, True)
    return png_bytes(30, 15, pixels)


# The band colours of the file-type pictures, by image index: 0 any file,
# then txt, doc, xls, pdf, jpg, another picture, png.
FILE_TYPE_BANDS = [None, (128, 128, 128, 255), (43, 87, 154, 255), (33, 115, 70, 255), (200, 38, 38, 255),
                   (230, 145, 30, 255), (0, 140, 150, 255), (130, 70, 170, 255)]


def file_type_strip(size):
    """A strip of size x size pictures, one per file type: a sheet of paper
    with a folded corner and, for a known type, a band of its colour."""
    pixels = canvas(size * len(FILE_TYPE_BANDS), size, (0, 0, 0, 0))
    k = size / 16.0
    for index, band in enumerate(FILE_TYPE_BANDS):
        left = index * size
        corner = 4 * k

        def paper(x, y, left=left, corner=corner):
            x -= left
            return 3 * k <= x <= 13 * k and k <= y <= 15 * k and not (x - (13 * k - corner)) > (y - k)
        fill(pixels, paper, (255, 255, 255, 255))
        fill(pixels, lambda x, y, left=left: paper(x, y) and not paper_inner(x - left, y, k), (120, 120, 120, 255))
        fill(pixels, triangle((left + 13 * k - corner, k), (left + 13 * k - corner, k + corner),
                              (left + 13 * k, k + corner)), (200, 200, 200, 255))
        if band:
            fill(pixels, rounded_box(left + 1.5 * k, 8.5 * k, left + 14.5 * k, 13 * k, k), band)
    return png_bytes(size * len(FILE_TYPE_BANDS), size, pixels)


def paper_inner(x, y, k):
    corner = 4 * k
    return 4 * k <= x <= 12 * k and 2 * k <= y <= 14 * k and not (x - (13 * k - corner)) > (y - 2 * k)


def def_state():
    """16 x 16: the mark of a picture that failed to load, a frame crossed out."""
    pixels = canvas(16, 16, (0, 0, 0, 0))
    fill(pixels, rounded_box(1, 2, 15, 14, 1.5), (245, 245, 245, 255))
    fill(pixels, ring(rounded_box(1, 2, 15, 14, 1.5), rounded_box(2, 3, 14, 13, 1)), (150, 150, 150, 255))
    fill(pixels, thick_line([(4.5, 5.5), (11.5, 11.5)], 1.1), (210, 40, 40, 255))
    fill(pixels, thick_line([(11.5, 5.5), (4.5, 11.5)], 1.1), (210, 40, 40, 255))
    return png_bytes(16, 16, pixels)


# The browser window's tool pictures share one ink.
TOOL_INK = (72, 96, 128, 255)


def home_button():
    """16 x 16: the Home button's house, a roof over a wall with a door."""
    pixels = canvas(16, 16, (0, 0, 0, 0))
    fill(pixels, thick_line([(1.5, 8.0), (8.0, 1.8), (14.5, 8.0)], 1.1), TOOL_INK)
    wall = rounded_box(3.5, 7.5, 12.5, 14.5, 0.8)
    fill(pixels, lambda x, y: wall(x, y) and not (6.8 <= x <= 9.2 and y >= 10.0), TOOL_INK)
    return png_bytes(16, 16, pixels)


def menu_button():
    """16 x 16: the settings menu's three bars."""
    pixels = canvas(16, 16, (0, 0, 0, 0))
    for top in (3, 7, 11):
        fill(pixels, rounded_box(2, top, 14, top + 2, 1), TOOL_INK)
    return png_bytes(16, 16, pixels)


def polygon(points):
    """Inside the closed polygon (even-odd rule)."""
    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def disk(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def circle_line(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= half_width


def regular(cx, cy, r, count, turn=0.0):
    """The corners of a regular polygon, the first one up (turned by `turn`)."""
    return [(cx + r * math.sin(2 * math.pi * (i + turn) / count), cy - r * math.cos(2 * math.pi * (i + turn) / count))
            for i in range(count)]


def closed(points):
    return points + points[:1]


class Strip:
    """A row of square cells; each glyph is drawn in its cell's coordinates."""

    def __init__(self, size, count):
        self.size, self.count = size, count
        self.pixels = canvas(size * count, size, (0, 0, 0, 0))

    def draw(self, cell, inside, colour):
        left = cell * self.size
        fill(self.pixels, lambda x, y: inside(x - left, y), colour, columns=(left, left + self.size))

    def png(self):
        return png_bytes(self.size * self.count, self.size, self.pixels)


INK = (40, 40, 40, 255)
PAPER = (255, 255, 255, 255)
ACCENT = (34, 102, 170, 255)
WARN = (200, 60, 40, 255)


def envelope(strip, cell, body, ink):
    strip.draw(cell, rounded_box(3, 5, 15, 13, 1), body)
    strip.draw(cell, ring(rounded_box(3, 5, 15, 13, 1), rounded_box(4, 6, 14, 12, 0.5)), ink)
    strip.draw(cell, thick_line([(3.8, 5.8), (9, 9.6), (14.2, 5.8)], 0.6), PAPER if body == INK else ink)


def outlined(strip, cell, points, ink, half_width=0.7):
    strip.draw(cell, thick_line(closed(points), half_width), ink)


def filled(strip, cell, points, ink):
    strip.draw(cell, polygon(points), ink)


SIGNAL = [(9, 3.5), (15, 14), (3, 14)]
ESCALATION = [(9, 3.5), (13.5, 14.5), (9, 10), (4.5, 14.5)]
LINK = [(3, 7), (10, 7), (10, 4), (15, 9), (10, 14), (10, 11), (3, 11)]
COMPENSATION = [(2.5, 9), (8.5, 4.5), (8.5, 9), (14.5, 4.5), (14.5, 13.5), (8.5, 9), (8.5, 13.5)]
LIGHTNING = [(3, 15.5), (6.5, 3.5), (10.5, 8), (15, 2.5), (11.5, 14.5), (7.5, 10.5)]
MULTIPLE = regular(9, 9.5, 5.5, 5)


def cross(half_width, size=18, reach=4.5, turn=True):
    c = size / 2
    if turn:
        return lambda x, y: (thick_line([(c - reach, c - reach), (c + reach, c + reach)], half_width)(x, y) or
                             thick_line([(c - reach, c + reach), (c + reach, c - reach)], half_width)(x, y))
    return lambda x, y: (thick_line([(c, c - reach), (c, c + reach)], half_width)(x, y) or
                         thick_line([(c - reach, c), (c + reach, c)], half_width)(x, y))


def event_icons():
    """20 cells of 18: the event markers, caught (outlined) 0-9, thrown
    (filled) 10-18, and the terminate disk 19."""
    strip = Strip(18, 20)
    envelope(strip, 0, PAPER, INK)
    strip.draw(1, disk(9, 9, 7), PAPER)
    strip.draw(1, circle_line(9, 9, 6.6, 0.7), INK)
    strip.draw(1, thick_line([(9, 4.5), (9, 9), (12.5, 10.5)], 0.7), ACCENT)
    outlined(strip, 2, ESCALATION, INK)
    outlined(strip, 3, SIGNAL, INK)
    strip.draw(4, rounded_box(4, 3, 14, 15, 1), PAPER)
    strip.draw(4, ring(rounded_box(4, 3, 14, 15, 1), rounded_box(5, 4, 13, 14, 0.5)), INK)
    for y in (6.5, 9, 11.5):
        strip.draw(4, thick_line([(6.5, y), (11.5, y)], 0.5), INK)
    outlined(strip, 5, LINK, INK, 0.6)
    outlined(strip, 6, COMPENSATION, INK, 0.6)
    outlined(strip, 7, LIGHTNING, INK, 0.6)
    strip.draw(8, cross(1.3), INK)
    outlined(strip, 9, MULTIPLE, INK)
    filled(strip, 10, SIGNAL, INK)
    envelope(strip, 11, INK, INK)
    filled(strip, 12, ESCALATION, INK)
    filled(strip, 13, LINK, INK)
    filled(strip, 14, [(2.5, 9), (8.5, 4.5), (8.5, 13.5)], INK)
    filled(strip, 14, [(8.5, 9), (14.5, 4.5), (14.5, 13.5)], INK)
    filled(strip, 15, MULTIPLE, INK)
    strip.draw(16, cross(2), INK)
    filled(strip, 17, LIGHTNING, WARN)
    strip.draw(18, cross(1, turn=False), INK)
    strip.draw(19, disk(9, 9, 6), INK)
    return strip.png()


def gateway_icons():
    """7 cells of 24: exclusive, inclusive, parallel, complex, event-based,
    exclusive event-based and parallel event-based markers."""
    strip = Strip(24, 7)
    strip.draw(0, cross(2, 24, 5.5), INK)
    strip.draw(1, circle_line(12, 12, 6.5, 1.5), INK)
    strip.draw(2, cross(2, 24, 7, turn=False), INK)
    strip.draw(3, lambda x, y: cross(1.3, 24, 5.5)(x, y) or cross(1.3, 24, 7.5, turn=False)(x, y), INK)
    for cell in (4, 5, 6):
        strip.draw(cell, circle_line(12, 12, 9, 0.7), INK)
    strip.draw(4, circle_line(12, 12, 7.5, 0.6), INK)
    outlined(strip, 4, regular(12, 12.5, 4.5, 5), INK, 0.6)
    outlined(strip, 5, regular(12, 12.5, 5, 5), INK, 0.6)
    outlined(strip, 6, [(10, 5.5), (14, 5.5), (14, 10), (18.5, 10), (18.5, 14), (14, 14), (14, 18.5), (10, 18.5),
                        (10, 14), (5.5, 14), (5.5, 10), (10, 10)], INK, 0.6)
    return strip.png()


def activity_icons():
    """9 cells of 18: the collapsed and ad-hoc markers, then the service,
    mail, receive, user, manual, business rule and script task icons."""
    strip = Strip(18, 9)
    strip.draw(0, rounded_box(2.5, 2.5, 15.5, 15.5, 1), PAPER)
    strip.draw(0, ring(rounded_box(2.5, 2.5, 15.5, 15.5, 1), rounded_box(3.5, 3.5, 14.5, 14.5, 0.5)), INK)
    strip.draw(0, cross(0.8, reach=3.5, turn=False), INK)
    strip.draw(1, thick_line([(3 + i / 2, 9 - 2.5 * math.sin(i / 2 * 2 * math.pi / 6)) for i in range(25)], 0.8),
               INK)
    strip.draw(2, lambda x, y: any(thick_line([(9, 9), p], 1.2)(x, y) for p in regular(9, 9, 7, 8)), INK)
    strip.draw(2, disk(9, 9, 5), INK)
    strip.draw(2, disk(9, 9, 2.2), PAPER)
    envelope(strip, 3, INK, INK)
    envelope(strip, 4, PAPER, INK)
    strip.draw(5, disk(9, 6, 3), ACCENT)
    strip.draw(5, lambda x, y: y >= 10 and (x - 9) ** 2 / 36 + (y - 15) ** 2 / 25 <= 1 and y <= 15.5, ACCENT)
    for left, top in ((4, 6), (6.5, 4.5), (9, 4), (11.5, 5)):
        strip.draw(6, rounded_box(left, top, left + 2, 11, 1), INK)
    strip.draw(6, rounded_box(4, 9, 14, 15, 2.5), INK)
    strip.draw(7, rounded_box(2.5, 4, 15.5, 14, 0.5), PAPER)
    strip.draw(7, ring(rounded_box(2.5, 4, 15.5, 14, 0.5), rounded_box(3.3, 4.8, 14.7, 13.2, 0.2)), INK)
    strip.draw(7, rounded_box(2.5, 4, 15.5, 7, 0.5), INK)
    strip.draw(7, thick_line([(2.5, 10.5), (15.5, 10.5)], 0.4), INK)
    strip.draw(7, thick_line([(6.5, 7), (6.5, 14)], 0.4), INK)
    strip.draw(8, polygon([(5, 3), (14, 3), (12, 15), (3, 15)]), PAPER)
    outlined(strip, 8, [(5, 3), (14, 3), (12, 15), (3, 15)], INK, 0.5)
    for y in (6.5, 9, 11.5):
        strip.draw(8, thick_line([(6.5 - (y - 6.5) * 0.17, y), (11.5 - (y - 6.5) * 0.17, y)], 0.45), INK)
    return strip.png()


def palette_icons():
    """7 cells of 18: user task, intermediate event, end event, gateway,
    text annotation, sequence flow and association, as the designer's
    palette offers them."""
    strip = Strip(18, 7)
    strip.draw(0, rounded_box(2, 4, 16, 14, 2.5), PAPER)
    strip.draw(0, ring(rounded_box(2, 4, 16, 14, 2.5), rounded_box(3, 5, 15, 13, 1.5)), INK)
    strip.draw(1, disk(9, 9, 7), PAPER)
    strip.draw(1, circle_line(9, 9, 6.5, 0.6), INK)
    strip.draw(1, circle_line(9, 9, 4.8, 0.6), INK)
    strip.draw(2, disk(9, 9, 7), PAPER)
    strip.draw(2, circle_line(9, 9, 6, 1.4), INK)
    filled(strip, 3, [(9, 2), (16, 9), (9, 16), (2, 9)], PAPER)
    outlined(strip, 3, [(9, 2), (16, 9), (9, 16), (2, 9)], INK, 0.6)
    strip.draw(4, thick_line([(11, 3), (5, 3), (5, 15), (11, 15)], 0.8), INK)
    strip.draw(5, thick_line([(2, 15), (12, 5)], 0.7), INK)
    filled(strip, 5, [(16, 2), (14, 9), (9, 4)], INK)
    strip.draw(6, lambda x, y: thick_line([(2, 15), (16, 3)], 0.7)(x, y) and int((x - 2) / 2.2) % 2 == 0, INK)
    return strip.png()


# ---- the built-in shape documents

def vertical_gradient(width, height, top, bottom):
    """Rows from `top` to `bottom`, each of one colour."""
    pixels = []
    for y in range(height):
        t = y / max(height - 1, 1)
        colour = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        pixels.append([colour] * width)
    return pixels


def login_background():
    """722 x 441: a blue field with two soft circles on the left and a white
    card on the right, where the login boxes sit in their grey frames."""
    width, height = 722, 441
    pixels = vertical_gradient(width, height, (44, 110, 196), (24, 70, 146))
    fill(pixels, disk(150, 330, 120), (255, 255, 255, 28), samples=2, columns=(20, 280))
    fill(pixels, disk(250, 120, 70), (255, 255, 255, 36), samples=2, columns=(170, 330))
    fill(pixels, rounded_box(392, 40, 692, 401, 8), (255, 255, 255, 255), samples=2, columns=(390, 694))
    fill(pixels, rounded_box(420, 126, 664, 129, 1.5), (44, 110, 196, 255), samples=2, columns=(418, 666))
    for top in (150, 204):
        # The frames of the user name and password boxes, 244 x 34 at x 420.
        fill(pixels, ring(rounded_box(418, top - 2, 666, top + 36, 3), rounded_box(419, top - 1, 665, top + 35, 2)),
             (190, 198, 210, 255), samples=2, columns=(417, 667))
    return png_bytes(width, height, pixels)


def login_button():
    """258 x 43: the login button's normal, hover and pressed looks side by side."""
    width, height = 86, 43
    pixels = canvas(width * 3, height, (0, 0, 0, 0))
    for frame, colour in enumerate(((36, 110, 220, 255), (62, 136, 240, 255), (24, 84, 178, 255))):
        left = frame * width
        fill(pixels, rounded_box(left + 1, 1, left + width - 1, height - 1, 5), colour,
             columns=(left, left + width))
    return png_bytes(width * 3, height, pixels)


def about_background():
    """720 x 440, stretched: a dark blue field with a lighter band behind the title."""
    width, height = 720, 440
    pixels = vertical_gradient(width, height, (30, 64, 120), (16, 36, 78))
    fill(pixels, rounded_box(0, 150, width, 250, 0), (255, 255, 255, 24), samples=1)
    fill(pixels, disk(620, 80, 60), (255, 255, 255, 30), samples=2, columns=(556, 684))
    return png_bytes(width, height, pixels)


def picture(data):
    """A document's inline picture: its MD5 as id and its bytes as upper-case hex."""
    return {"id": hashlib.md5(data).hexdigest().upper(), "data": data.hex().upper()}


def font(height, colour="#000000", name="宋体"):
    return {"charset": 1, "color": colour, "name": name, "orientation": 0, "pitch": "fpDefault", "height": height}


def placed(class_name, name, width, height, left, top):
    return {"className": class_name, "objectName": name, "z": 0, "w": width, "h": height,
            "position": {"left": str(left), "top": str(top)}}


def edit(name, top, hint, mask=None):
    control = placed("OrviEdit", name, 244, 34, 420, top)
    control.update({"padding": {"left": 6, "top": 0, "right": 6, "bottom": 0}, "style": "isStretch",
                    "color": "#FFFFFFFF", "font": font(16), "alignment": "ovLeft", "hintText": hint})
    if mask:
        control["maskText"] = mask
    return control


def document(name, members, tail, colour="#00000000"):
    """A shape form document: the root's keys, its controls, then the page keys."""
    doc = {"className": "", "objectName": name, "hidden": False}
    doc.update(members)
    doc.update({"version": "1.2.0", "color": colour})
    doc.update(tail)
    return (json.dumps(doc, ensure_ascii=False, separators=(",", ":")) + "\n").encode("utf-8")


def login_ui():
    """The login page: a centred panel with the user name, password, remember
    and submit controls that the page finds by name."""
    panel = {"className": "OrviBox", "objectName": "loginPanel", "z": 0, "w": "722", "h": "441",
             "align": "alsCenter", "style": "isCenter", "image": picture(login_background())}
    title = placed("OrviLabel", "titleLabel", 244, 30, 420, 90)
    title.update({"style": "isStretch", "font": font(20, "#1C4690"), "alignment": "ovLeft", "text": "用户登录"})
    panel["titleLabel"] = title
    panel["userNameBox"] = edit("userNameBox", 150, "请输入用户名")
    panel["passwordBox"] = edit("passwordBox", 204, "请输入密码", "*")
    remember = placed("OrviCheckBox", "rememberPwdBox", "15", "15", 420, 262)
    remember.update({"style": "isStretch", "image": picture(def_check_box()), "checked": False})
    panel["rememberPwdBox"] = remember
    remember_text = placed("OrviLabel", "rememberPwdLabel", 80, 15, 440, 262)
    remember_text.update({"style": "isStretch", "font": font(14, "#505050"), "alignment": "ovLeft",
                          "text": "记住密码"})
    panel["rememberPwdLabel"] = remember_text
    submit = placed("OrviButton", "submitBtn", "86", "43", 499, 310)
    submit.update({"caption": "登录", "style": "isStretch", "image": picture(login_button()),
                   "skinStyle": "ssDefault", "colorDefault": "#FF246EDC", "colorOver": "#FF3E88F0",
                   "colorHint": "#FF1854B2", "font": font(16, "#FFFFFF")})
    panel["submitBtn"] = submit
    return document("LoginUI", {"loginPanel": panel},
                    {"fillType": "bsCenter", "formClass": "login", "caption": "login"})


def about_ui():
    """The about page: a centred panel with the program's title and version."""
    panel = {"className": "OrviBox", "objectName": "aboutPanel", "z": 0, "w": "720", "h": "440",
             "align": "alsCenter", "style": "isStretch", "image": picture(about_background())}
    title = placed("OrviLabel", "titleLabel", 400, 40, 160, 170)
    title.update({"style": "isStretch", "font": font(28, "#FFFFFF"), "text": "企业浏览器"})
    panel["titleLabel"] = title
    version = placed("OrviVersionLabel", "versionLabel", 400, 24, 160, 220)
    version.update({"style": "isStretch", "font": font(16, "#D0DCF0")})
    panel["versionLabel"] = version
    # A page window removes it; a dialog closes by it.
    close = placed("OrviButton", "CloseBtn", "60", "28", 650, 10)
    close.update({"caption": "关闭", "style": "isStretch", "skinStyle": "ssDefault",
                  "colorDefault": "#00000000", "colorOver": "#40FFFFFF", "colorHint": "#60FFFFFF",
                  "font": font(14, "#FFFFFF")})
    panel["CloseBtn"] = close
    return document("AboutUI", {"aboutPanel": panel},
                    {"fillType": "bsStretch", "formClass": "about", "caption": "关于企业浏览器"})


# ---- the member login faces: plain controls on white, no pictures

MEMBER_BLUE = "#FF246EDC"


def member_label(name, text, left, top, width, height, size=14, colour="#505050"):
    label = placed("OrviLabel", name, width, height, left, top)
    label.update({"style": "isColor", "color": "#00FFFFFF", "font": font(size, colour), "alignment": "ovLeft",
                  "text": text})
    return label


def member_box(name, left, top, width, mask=None):
    """A light grey box the member types into, its colour filling
    left..left + width inside its padding; the window finds it by name."""
    box = placed("OrviEdit", name, width + 12, 32, left - 6, top)
    box.update({"padding": {"left": 6, "top": 0, "right": 6, "bottom": 0}, "style": "isColor",
                "color": "#FFF0F3F8", "font": font(14), "alignment": "ovLeft"})
    if mask:
        box["maskText"] = mask
    return box


def member_button(name, caption, left, top, width, height, filled=True):
    """A button in colours: a blue one with white text, else a white one with blue text."""
    button = placed("OrviButton", name, width, height, left, top)
    colours = (MEMBER_BLUE, "#FF3E88F0", "#FF1854B2") if filled else ("#FFFFFFFF", "#FFEEF3FB", "#FFDDE6F6")
    button.update({"caption": caption, "style": "isColor", "skinStyle": "ssColor", "colorDefault": colours[0],
                   "colorOver": colours[1], "colorHint": colours[2],
                   "font": font(14, "#FFFFFF" if filled else "#246EDC")})
    return button


def member_face(name, caption, panel_name, controls):
    """A 692 x 419 white panel at the window's corner holding the face's controls."""
    panel = {"className": "OrviBox", "objectName": panel_name, "z": 0, "w": "692", "h": "419",
             "position": {"left": "0", "top": "0"}, "style": "isColor", "color": "#FFFFFFFF"}
    title = member_label("titleLabel", caption[1], 40, 30, 300, 32, 20, "#1C4690")
    close = member_button("CloseBtn", "×", 652, 8, 32, 28, filled=False)
    for control in [title, close] + controls:
        panel[control["objectName"]] = control
    return document(name, {panel_name: panel}, {"fillType": "bsStretch", "formClass": "vipLogin",
                                                 "caption": caption[0]}, "#FFFFFFFF")


def login_vip_ui():
    """The member login window's login face."""
    check = placed("OrviCheckBox", "autoLogincheckbox", "15", "15", 256, 215)
    check.update({"style": "isStretch", "checked": False})
    return member_face("LoginVIPUI", ("会员登录", "栖格会员登录"), "loginPanel", [
        member_label("userNameLabel", "账号", 196, 110, 60, 32),
        member_box("userNameBox", 256, 110, 240),
        member_label("passwordLabel", "密码", 196, 160, 60, 32),
        member_box("passwordBox", 256, 160, 240, "*"),
        check,
        member_label("autoLoginLabel", "自动登录", 276, 212, 100, 20),
        member_button("resetPwdBtn", "找回密码", 406, 208, 90, 24, filled=False),
        member_button("submitBtn", "登录", 256, 250, 240, 36),
        member_button("regBtn", "注册账号", 256, 300, 240, 28, filled=False)])


def register_ui():
    """The member login window's registration face."""
    return member_face("RegisterUI", ("会员注册", "注册栖格会员"), "registerPanel", [
        member_label("userNameLabel", "手机号码", 176, 90, 80, 32),
        member_box("userNameBox", 256, 90, 240),
        member_label("dynamicCodeLabel", "验证码", 176, 136, 80, 32),
        member_box("dynamicCodeBox", 256, 136, 130),
        member_button("getCodeBtn", "获取验证码", 396, 136, 100, 32),
        member_label("passwordLabel", "密码", 176, 182, 80, 32),
        member_box("passwordBox", 256, 182, 240, "*"),
        member_label("nicknameLabel", "昵称", 176, 228, 80, 32),
        member_box("nicknameBox", 256, 228, 240),
        member_button("registerBtn", "注册", 256, 284, 240, 36)])


def login_err_ui():
    """The member login page's error face: the message and a retry button,
    centred in the page."""
    panel = {"className": "OrviBox", "objectName": "errorPanel", "z": 0, "w": "480", "h": "200",
             "align": "alsCenter", "style": "isColor", "color": "#FFFFFFFF"}
    for control in (member_label("titleLabel", "登录失败", 40, 30, 400, 32, 20, "#1C4690"),
                    member_label("错误信息", "", 40, 72, 400, 48),
                    member_button("重试按钮", "重试", 40, 136, 100, 32)):
        panel[control["objectName"]] = control
    return document("LoginErrUI", {"errorPanel": panel},
                    {"fillType": "bsStretch", "formClass": "vipLogin", "caption": "登录失败"}, "#FFFFFFFF")

# The colour dialog's palette: swatches in a grid of 1-pixel lines of the
# separator colour (1, 1, 1), which the dialog skips when the pointer moves.
PALETTE_SEPARATOR = (1, 1, 1, 255)


def palette_cell_colour(column, row, rows):
    """Column 0 greys from white to black; columns 1-10 hues, rows from
    light to dark."""
    if column == 0:
        level = round(255 * (rows - 1 - row) / (rows - 1))
        return (level, level, level, 255)
    r, g, b = colorsys.hls_to_rgb((column - 1) / 10.0, 0.88 - row * 0.1, 0.85)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def colour_palette():
    """200 x 137: 11 columns (17 wide, the last 18) and 8 rows of 16."""
    width, height, columns, rows = 200, 137, 11, 8
    pixels = canvas(width, height, PALETTE_SEPARATOR)
    lefts = [1 + 18 * c for c in range(columns)]
    rights = [left + 17 for left in lefts[:-1]] + [width - 1]
    for row in range(rows):
        top = 1 + 17 * row
        for column in range(columns):
            colour = palette_cell_colour(column, row, rows)
            for y in range(top, top + 16):
                for x in range(lefts[column], rights[column]):
                    pixels[y][x] = colour
    return png_bytes(width, height, pixels)


def colour_select_buttons():
    """2 cells of 16: the system colour dialog (a ring of hues), then no
    colour (a white square struck through in red)."""
    strip = Strip(16, 2)
    for i in range(6):
        hue = colorsys.hls_to_rgb(i / 6.0, 0.5, 1.0)
        colour = tuple(round(c * 255) for c in hue) + (255,)
        start, end = i * math.pi / 3, (i + 1) * math.pi / 3

        def slice_of(x, y, start=start, end=end):
            angle = math.atan2(y - 8, x - 8) % (2 * math.pi)
            return start <= angle < end and (x - 8) ** 2 + (y - 8) ** 2 <= 6.5 ** 2
        strip.draw(0, slice_of, colour)
    strip.draw(0, disk(8, 8, 2.5), PAPER)
    strip.draw(1, rounded_box(2, 2, 14, 14, 1), PAPER)
    strip.draw(1, ring(rounded_box(2, 2, 14, 14, 1), rounded_box(3, 3, 13, 13, 0.5)), (120, 120, 120, 255))
    strip.draw(1, thick_line([(3.5, 12.5), (12.5, 3.5)], 1.0), WARN)
    return strip.png()


# ---- the application's icons and the table list

def scaled(inside, scale):
    return lambda x, y: inside(x / scale, y / scale)


def app_icon_glyph(index):
    """The white mark of icon `index` on a 16-unit cell, one of seven."""
    kind = index % 7
    if kind == 0:
        return disk(8, 8, 3.5)
    if kind == 1:
        return polygon([(8, 4), (12, 11.5), (4, 11.5)])
    if kind == 2:
        return polygon([(8, 3.5), (12.5, 8), (8, 12.5), (3.5, 8)])
    if kind == 3:
        return circle_line(8, 8, 3.3, 0.9)
    if kind == 4:
        return cross(0.9, 16, 3.5, turn=False)
    if kind == 5:
        return lambda x, y: 4 <= x <= 12 and any(abs(y - row) <= 0.8 for row in (5, 8, 11))
    return polygon(regular(8, 8.4, 4.2, 5))


def app_icons(size):
    """91 cells of `size` (the palette's 7 rows of 13): a rounded square in
    its own hue with one of seven marks, the same drawing at both sizes."""
    strip = Strip(size, 91)
    scale = size / 16.0
    for index in range(91):
        hue = colorsys.hls_to_rgb((index * 0.618034) % 1.0, 0.45 + 0.1 * ((index // 7) % 2), 0.65)
        colour = tuple(round(c * 255) for c in hue) + (255,)
        strip.draw(index, scaled(rounded_box(1, 1, 15, 15, 3), scale), colour)
        strip.draw(index, scaled(app_icon_glyph(index), scale), PAPER)
    return strip.png()


def table_grid(strip, cell, ink):
    strip.draw(cell, rounded_box(2, 3, 14, 13, 1), PAPER)
    strip.draw(cell, ring(rounded_box(2, 3, 14, 13, 1), rounded_box(3, 4, 13, 12, 0.5)), ink)
    strip.draw(cell, thick_line([(2.5, 6.5), (13.5, 6.5)], 0.5), ink)
    strip.draw(cell, thick_line([(6.5, 3.5), (6.5, 12.5)], 0.5), ink)


def table_icons():
    """10 cells of 16 for the table lists: a table by fill direction (0 a
    single record, 1 rows downwards, 2 columns rightwards, 3 a cross
    table), 4 and 5 a table and a detail table outline, 6 a field, 7 a key
    field, 8 a formula field, 9 a state field (a flag)."""
    strip = Strip(16, 10)
    for cell in range(4):
        table_grid(strip, cell, ACCENT)
    strip.draw(1, polygon([(9, 8), (13, 8), (11, 12)]), WARN)
    strip.draw(2, polygon([(8, 7.5), (8, 11.5), (12, 9.5)]), WARN)
    strip.draw(3, cross(0.7, 16, 2.2), WARN)
    table_grid(strip, 4, INK)
    table_grid(strip, 5, INK)
    strip.draw(5, thick_line([(8.5, 9.5), (12, 9.5)], 0.6), INK)
    for cell, ink in ((6, ACCENT), (7, ACCENT), (8, ACCENT)):
        strip.draw(cell, rounded_box(2, 5, 14, 11, 1), PAPER)
        strip.draw(cell, ring(rounded_box(2, 5, 14, 11, 1), rounded_box(3, 6, 13, 10, 0.5)), ink)
    strip.draw(6, thick_line([(4.5, 8), (10, 8)], 0.6), INK)
    strip.draw(7, circle_line(6, 8, 1.4, 0.5), INK)
    strip.draw(7, thick_line([(7.4, 8), (11.5, 8)], 0.5), INK)
    strip.draw(8, thick_line([(5, 10), (7, 6), (9, 10), (11, 6)], 0.5), INK)
    strip.draw(9, thick_line([(4, 2.5), (4, 14)], 0.6), INK)
    strip.draw(9, polygon([(4.5, 3), (13, 5.5), (4.5, 8.5)]), WARN)
    return strip.png()


def join_on_table_cell(selected):
    """140 x 80: the background of a table in the join-on editor's data
    source grid, a card with a title band; the selected table's is blue."""
    edge, band, body = (((51, 122, 204, 255), (196, 222, 250, 255), (236, 244, 253, 255)) if selected
                        else ((176, 176, 176, 255), (226, 226, 226, 255), (248, 248, 248, 255)))
    pixels = canvas(140, 80, (255, 255, 255, 0))
    outer = rounded_box(1, 1, 139, 79, 6)
    fill(pixels, outer, edge)
    fill(pixels, rounded_box(3 if selected else 2, 3 if selected else 2, 137 if selected else 138,
                             77 if selected else 78, 5), body)
    fill(pixels, lambda x, y: outer(x, y) and 4 <= y <= 18 and 4 <= x <= 136, band)
    return png_bytes(140, 80, pixels)

# ---- the folder page's drawn toolbar

def arrow(strip, cell, points, ink):
    """A stroke with a filled head at its last point."""
    (x1, y1), (x2, y2) = points[-2], points[-1]
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    base = (x2 - 4 * ux, y2 - 4 * uy)
    strip.draw(cell, thick_line(points[:-1] + [base], 0.9), ink)
    filled(strip, cell, [(x2 + ux, y2 + uy), (base[0] - 3.5 * uy, base[1] + 3.5 * ux),
                         (base[0] + 3.5 * uy, base[1] - 3.5 * ux)], ink)


def folder_shape(strip, cell, ink, open_=False):
    strip.draw(cell, polygon([(1.5, 4), (6, 4), (7.5, 5.5), (14.5, 5.5), (14.5, 13.5), (1.5, 13.5)]), ink)
    if open_:
        strip.draw(cell, polygon([(4, 8), (15.5, 8), (13, 13.5), (1.5, 13.5)]), (244, 183, 64, 255))
    else:
        strip.draw(cell, rounded_box(2.5, 7, 13.5, 12.5, 0.5), (244, 183, 64, 255))


def sheet(strip, cell, ink):
    strip.draw(cell, rounded_box(3, 1.5, 13, 14.5, 1), PAPER)
    strip.draw(cell, ring(rounded_box(3, 1.5, 13, 14.5, 1), rounded_box(4, 2.5, 12, 13.5, 0.5)), ink)


def folder_toolbar_icons():
    """20 cells of 16, the folder page's toolbar icons by image index: 0 new,
    1 save style, 2 back, 3 forward, 4 open, 5 design, 6 delete, 7 refresh,
    8 folder properties, 9 folder view, 10 navigation view, 11 up, 12 search,
    13 home, 14 list, 15 help, 16 settings, 17 export style, 18 import style,
    19 use the upper folder's style."""
    strip = Strip(16, 20)
    strip.draw(0, cross(1.1, 16, 5, turn=False), ACCENT)
    strip.draw(1, rounded_box(2, 2, 14, 14, 1.5), ACCENT)
    strip.draw(1, rounded_box(5, 3, 10.5, 6.5, 0.5), PAPER)
    strip.draw(1, rounded_box(4, 9, 12, 12.5, 0.5), PAPER)
    arrow(strip, 2, [(14, 8), (2, 8)], ACCENT)
    arrow(strip, 3, [(2, 8), (14, 8)], ACCENT)
    folder_shape(strip, 4, ACCENT, open_=True)
    strip.draw(5, thick_line([(3, 13), (12, 4)], 1.6), ACCENT)
    filled(strip, 5, [(1.5, 14.5), (2.2, 11.2), (4.8, 13.8)], INK)
    strip.draw(6, cross(1.2, 16, 4.5), WARN)
    strip.draw(7, lambda x, y: circle_line(8, 8, 5, 0.9)(x, y) and not (x > 8 and y < 8), ACCENT)
    filled(strip, 7, [(8, 0.5), (12.5, 3), (8, 5.5)], ACCENT)
    folder_shape(strip, 8, ACCENT)
    for y in (9, 11):
        strip.draw(8, thick_line([(4.5, y), (11.5, y)], 0.5), INK)
    for left, top in ((2, 2), (9, 2), (2, 9), (9, 9)):
        strip.draw(9, rounded_box(left, top, left + 5, top + 5, 1), (49, 166, 107, 255))
    strip.draw(10, rounded_box(1.5, 2, 5, 14, 0.5), (49, 166, 107, 255))
    for y in (4, 8, 12):
        strip.draw(10, thick_line([(7, y), (14.5, y)], 0.7), ACCENT)
    arrow(strip, 11, [(8, 14), (8, 2)], ACCENT)
    strip.draw(12, circle_line(6.5, 6.5, 4, 0.9), ACCENT)
    strip.draw(12, thick_line([(9.5, 9.5), (14, 14)], 1.3), INK)
    strip.draw(13, thick_line([(1.5, 8.0), (8.0, 1.8), (14.5, 8.0)], 1.1), ACCENT)
    strip.draw(13, rounded_box(4, 8, 12, 14.5, 0.5), ACCENT)
    for y in (4, 8, 12):
        strip.draw(14, disk(3, y, 1.2), ACCENT)
        strip.draw(14, thick_line([(6, y), (14, y)], 0.7), INK)
    strip.draw(15, circle_line(8, 8, 6.2, 0.8), ACCENT)
    strip.draw(15, thick_line([(5.8, 6.2), (6.5, 4.5), (8, 4), (9.7, 4.6), (10.2, 6.2), (8, 8), (8, 9.5)], 0.8),
               ACCENT)
    strip.draw(15, disk(8, 12, 0.9), ACCENT)
    strip.draw(16, polygon(regular(8, 8, 7, 16)), INK)
    strip.draw(16, polygon([p for i, p in enumerate(regular(8, 8, 5, 16)) if i % 2 == 0]), PAPER)
    strip.draw(16, disk(8, 8, 2.5), INK)
    for cell in (17, 18):
        sheet(strip, cell, INK)
    arrow(strip, 17, [(6, 8), (15.5, 8)], ACCENT)
    arrow(strip, 18, [(15.5, 8), (6, 8)], ACCENT)
    strip.draw(19, rounded_box(2, 1.5, 14, 3, 0.5), INK)
    arrow(strip, 19, [(8, 14.5), (8, 4)], ACCENT)
    return strip.png()


def drop_down_arrow():
    """7 x 4: the drop-down button's small arrow."""
    pixels = canvas(7, 4, (0, 0, 0, 0))
    fill(pixels, polygon([(0, 0), (7, 0), (3.5, 4)]), (80, 80, 80, 255))
    return png_bytes(7, 4, pixels)


def box(name, align, **keys):
    control = {"className": "OrviBox", "objectName": name, "z": 0, "align": align, "style": "isColor"}
    control.update(keys)
    return control


def hot(name, width, children, z=0):
    """A toolbar button template: a hot control in the default button colours."""
    control = {"className": "OrviHotCtl", "objectName": name, "z": z, "w": width, "align": "alsLeft", "url": "",
               "colorDefault": "#FFE2F1EB", "colorOver": "#FFDDE0DF", "colorHint": "#FFDDE0FF"}
    for child in children:
        control[child["objectName"]] = child
    return control


def sprite(name, image=None):
    """A centred 16 x 16 sprite of 16 x 16 frames."""
    control = {"className": "OrviSpirit", "objectName": name, "z": 0, "w": "16", "h": "16", "align": "alsCenter",
               "style": "isStretch", "frameWidth": 16, "frameHeight": 16}
    if image:
        control.update({"image": {"id": image["id"]}, "w": "7", "h": "4", "frameWidth": 7, "frameHeight": 4})
    return control


def caption(name, z=1):
    label = {"className": "OrviLabel", "objectName": name, "z": z, "w": 40, "h": 12, "align": "alsLeft",
             "padding": {"left": 0, "top": 0, "right": 10, "bottom": 0}, "style": "isColor",
             "font": font(12, name="微软雅黑"), "alignment": "ovAuto", "text": "按钮"}
    return label


def toolbar_ui():
    """The folder page's toolbar: the panel 工具栏 over the border 下边框, the
    three button templates the toolbar copies and two composites it hides."""
    arrow_picture = picture(drop_down_arrow())
    icon_box = box("按钮左图标", "alsLeft", w="31")
    icon_box["工具栏按钮图标"] = sprite("工具栏按钮图标")
    templates = [
        hot("工具栏按钮", "auto", [icon_box, caption("工具栏按钮标题")]),
        hot("图片按钮", "40", [sprite("图片按钮图标")], z=1),
        hot("下拉按钮", "16", [sprite("下拉图标", arrow_picture)], z=2),
    ]
    for z, (name, parts) in enumerate((("图片标题下拉组合", ("组合图标", "组合标题")), ("图片下拉组合", ("组合图片图标",))),
                                      start=3):
        combo = box(name, "alsLeft", w="auto", z=z)
        first = hot(name + "按钮", "auto", [sprite(parts[0])] + ([caption(parts[1])] if len(parts) > 1 else []))
        combo[first["objectName"]] = first
        drop = hot(name + "下拉", "16", [sprite(name + "下拉图标", arrow_picture)], z=1)
        combo[drop["objectName"]] = drop
        templates.append(combo)
    toolbar = box("工具栏", "alsClient", color="#FFE2F1EB")
    for template in templates:
        toolbar[template["objectName"]] = template
    border = box("下边框", "alsBottom", h="2", z=1, color="#FFC8C9C9")
    return document("ToolbarUI", {"工具栏": toolbar, "下边框": border},
                    {"fillType": "bsStretch", "formClass": "toolbar", "caption": "toolbar",
                     "resource": [arrow_picture]})


# ---- the folder page's tiles

def folder_list_ui():
    """The folder page's tiles: the list box 文件夹列表, whose item template
    文件夹 (a 103 x 100 tile) holds the icon 文件夹图标, the caption 文件夹标题 and
    the frame 文件夹边框. The page colours the tiles and captions by its skin."""
    icon = {"className": "OrviSpirit", "objectName": "文件夹图标", "z": 0, "w": "32", "h": "32",
            "position": {"left": "36", "top": "23"}, "style": "isStretch", "frameWidth": 32, "frameHeight": 32}
    title = {"className": "OrviLabel", "objectName": "文件夹标题", "z": 1, "w": 102, "h": 45,
             "position": {"left": "0", "top": "54", "right": "1", "bottom": "1"},
             "padding": {"left": 4, "top": 0, "right": 4, "bottom": 0}, "style": "isColor",
             "font": font(13, name="微软雅黑"), "vAlignment": "lvaTop", "wordWrap": False, "text": "文件夹"}
    frame = {"className": "OrviHotCtl", "objectName": "文件夹边框", "z": 2, "align": "alsClient", "url": "",
             "border": 5, "colorBorderOver": "#40FFFFFF", "colorBorderChecked": "#80FFFFFF"}
    tile = {"className": "OrviHotCtl", "objectName": "文件夹", "z": 0, "w": "103", "h": "100", "align": "alsAuto",
            "margin": {"left": 0, "top": 0, "right": 8, "bottom": 8}, "url": "", "cornerRadius": 3,
            "colorDefault": "#FF31A66B", "colorOver": "#FF31A66B", "colorHint": "#FFFFA600",
            "colorChecked": "#FFFFA66B"}
    for child in (icon, title, frame):
        tile[child["objectName"]] = child
    tiles = {"className": "OrviListBox", "objectName": "文件夹列表", "z": 0, "align": "alsClient",
             "padding": {"left": 8, "top": 8, "right": 0, "bottom": 0}, "文件夹": tile}
    return document("FolderListUI", {"文件夹列表": tiles},
                    {"fillType": "bsStretch", "formClass": "folder", "caption": "folder"})


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, data in (("DefImage.png", def_image()), ("DefCheckBox.png", def_check_box()),
                       ("FileType16.png", file_type_strip(16)), ("FileType32.png", file_type_strip(32)),
                       ("DefState.png", def_state()), ("HomeBtn.png", home_button()),
                       ("MenuButton.png", menu_button()), ("BPMNEventIcons.png", event_icons()),
                       ("BPMNGatewayIcons.png", gateway_icons()), ("BPMNActivityIcons.png", activity_icons()),
                       ("BPMNIcons.png", palette_icons()),
                       ("ColorPalette.png", colour_palette()), ("ColorSelectButtons.png", colour_select_buttons()),
                       ("AppIcons16.png", app_icons(16)), ("AppIcons32.png", app_icons(32)),
                       ("TableIcons.png", table_icons()),
                       ("JoinOnTableSelected.png", join_on_table_cell(True)),
                       ("JoinOnTableUnselected.png", join_on_table_cell(False)),
                       ("LoginUI.json", login_ui()), ("AboutUI.json", about_ui()),
                       ("LoginVIPUI.json", login_vip_ui()), ("RegisterUI.json", register_ui()),
                       ("LoginErrUI.json", login_err_ui()),
                       ("FolderToolBarUI.png", folder_toolbar_icons()), ("ToolbarUI.json", toolbar_ui()),
                       ("FolderListUI.json", folder_list_ui())):
        with open(os.path.join(OUT_DIR, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
