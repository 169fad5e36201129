#!/usr/bin/python3
"""The peer of the grid's .xlsx exchange tests.
  dump FILE        prints the first sheet as openpyxl reads it, as JSON:
                   {"freeze", "selection" (active cell), "defaultRowHeight"
                   (points), "heights": {"4": points}, "maxRow", "maxCol",
                   "merges", "cells": {"C3": {"value", "type", "fill"
                   ("FFRRGGBB" or null), "font": {"name", "size", "bold",
                   "underline", "color"}, "top": {"style", "color"}, "wrap",
                   "link"}}, "images": [{"col", "colOff", "row", "rowOff"
                   (EMU), "cx", "cy" (EMU)}]} with the drawing read from the
                   package itself
  make MODE OUT    writes a workbook with openpyxl:
                   import  A1 1, A2 2, A3 =SUM(A1:A2) (cached 3), B1 a bold
                           text, D1 the error #DIV/0! on a yellow fill, panes
                           frozen at B2, the sheet protected with a password,
                           a 4 x 3 PNG picture at C3
                   plain   A1 "x", nothing frozen
                   emf     "plain" with a PNG at B2 and an EMF at D4
                   gif     "plain" with a GIF at B2
                   junk    "plain" with a picture at B2 whose bytes are
                           no picture
                   formulas A1 1, A2 2, A3 =SUM(A1:A2), A4 =A3*2, stored
                           without results as openpyxl stores them
"""
import io
import json
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

import openpyxl
from openpyxl.drawing.image import Image
from openpyxl.styles import Font, PatternFill
from PIL import Image as PILImage

XDR = "{http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing}"
A = "{http://schemas.openxmlformats.org/drawingml/2006/main}"


def color(c):
    return c.rgb if c is not None and isinstance(c.rgb, str) else None


def cell_json(cell):
    fill = cell.fill.fgColor.rgb if cell.fill is not None and cell.fill.fill_type == "solid" else None
    value = cell.value
    if not isinstance(value, (str, int, float, bool)) and value is not None:
        value = str(value)
    return {
        "value": value,
        "type": cell.data_type,
        "fill": fill,
        "font": {"name": cell.font.name, "size": cell.font.sz, "bold": bool(cell.font.b),
                 "underline": cell.font.u, "color": color(cell.font.color)},
        "top": {"style": cell.border.top.style, "color": color(cell.border.top.color)},
        "wrap": bool(cell.alignment.wrap_text),
        "link": cell.hyperlink.target if cell.hyperlink is not None else None,
    }


def drawing_images(path):
    images = []
    with zipfile.ZipFile(path) as zf:
        for name in sorted(n for n in zf.namelist() if re.match(r"xl/drawings/drawing\d+\.xml$", n)):
            root = ET.fromstring(zf.read(name))
            for anchor in root:
                start = anchor.find(XDR + "from")
                ext = anchor.find(XDR + "ext")
                if ext is None:
                    ext = anchor.find(".//" + A + "ext")
                if start is None or ext is None:
                    continue
                images.append({key: int(start.find(XDR + key).text) for key in ("col", "colOff", "row", "rowOff")})
                images[-1].update({"cx": int(ext.get("cx")), "cy": int(ext.get("cy"))})
    return images


def dump(path):
    ws = openpyxl.load_workbook(path).worksheets[0]
    selection = ws.sheet_view.selection
    print(json.dumps({
        "freeze": ws.freeze_panes,
        "selection": selection[-1].activeCell if selection else None,
        "defaultRowHeight": ws.sheet_format.defaultRowHeight,
        "heights": {str(i): d.height for i, d in ws.row_dimensions.items() if d.height is not None},
        "maxRow": ws.max_row,
        "maxCol": ws.max_column,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "cells": {cell.coordinate: cell_json(cell) for row in ws.iter_rows() for cell in row
                  if cell.value is not None or cell.has_style},
        "images": drawing_images(path),
    }, ensure_ascii=False))


def picture(fmt, size=(4, 3)):
    out = io.BytesIO()
    PILImage.new("RGB", size, (255, 0, 0)).save(out, fmt)
    out.seek(0)
    return out


def emf_bytes():
    header = bytearray(108)
    header[0] = 1
    header[4] = 108
    header[40:44] = b" EMF"
    return bytes(header)


def replace_media(path, old_suffix, new_name, data):
    """Puts DATA in place of the picture whose name ends in OLD_SUFFIX."""
    with zipfile.ZipFile(path) as zf:
        entries = {name: zf.read(name) for name in zf.namelist()}
    old = next(n for n in entries if n.startswith("xl/media/") and n.endswith(old_suffix))
    del entries[old]
    entries["xl/media/" + new_name] = data
    for name in list(entries):
        if name.endswith(".rels"):
            entries[name] = entries[name].replace(old[3:].encode(), ("media/" + new_name).encode())
    types = entries["[Content_Types].xml"].decode()
    if 'Extension="emf"' not in types:
        types = types.replace("</Types>", '<Default Extension="emf" ContentType="image/x-emf"/></Types>')
    entries["[Content_Types].xml"] = types.encode()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as zf:
        for name, content in entries.items():
            zf.writestr(name, content)


def make(mode, out):
    book = openpyxl.Workbook()
    ws = book.active
    if mode == "formulas":
        ws["A1"] = 1
        ws["A2"] = 2
        ws["A3"] = "=SUM(A1:A2)"
        ws["A4"] = "=A3*2"
    elif mode == "import":
        ws["A1"] = 1
        ws["A2"] = 2
        ws["A3"] = "=SUM(A1:A2)"
        ws["B1"] = "text"
        ws["B1"].font = Font(bold=True)
        ws["D1"] = "#DIV/0!"
        ws["D1"].fill = PatternFill("solid", fgColor="FFFFFF00")
        ws.freeze_panes = "B2"
        ws.protection.password = "secret"
        ws.protection.sheet = True
        ws.add_image(Image(picture("PNG")), "C3")
    else:
        ws["A1"] = "x"
    if mode == "emf":
        ws.add_image(Image(picture("PNG")), "B2")
        ws.add_image(Image(picture("JPEG")), "D4")
    if mode == "gif":
        ws.add_image(Image(picture("GIF")), "B2")
    if mode == "junk":
        ws.add_image(Image(picture("PNG")), "B2")
    book.save(out)
    if mode == "emf":
        replace_media(out, ".jpeg", "image9.emf", emf_bytes())
    if mode == "junk":
        replace_media(out, ".png", "image9.png", b"XXXXXXXX")


def main():
    if sys.argv[1] == "dump":
        dump(sys.argv[2])
    else:
        make(sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    main()
