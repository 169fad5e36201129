#!/usr/bin/python3
"""Checks a form style file from outside the client: the workbook's record
stream (little-endian u16 id and u16 size, 0xFFFF: a u32 size follows), the
globals' BOF first and the custom text record 0x2035 second, whose UTF-16LE
text is the layout JSON naming the description's sheets, and one bound sheet
record per grid sheet of the description.

usage: check_style_file.py <description.json> <file.qgs>
"""
import json
import struct
import sys


def records(data):
    at = 0
    while at + 4 <= len(data):
        ident, size = struct.unpack_from("<HH", data, at)
        at += 4
        if size == 0xFFFF:
            (size,) = struct.unpack_from("<I", data, at)
            at += 4
        yield ident, data[at:at + size]
        at += size


def main(description_name, file_name):
    with open(description_name, encoding="utf-8") as f:
        description = json.load(f)
    with open(file_name, "rb") as f:
        found = list(records(f.read()))
    assert found[0][0] == 0x0809, "the globals do not start with BOF"
    assert found[1][0] == 0x2035, "the layout is not the second record"
    payload = found[1][1]
    (count,) = struct.unpack_from("<H", payload, 0)
    layout = json.loads(payload[2:2 + 2 * count].decode("utf-16-le"))
    assert layout["version"] == 1 and layout["fileType"] == "qgs"
    sheets = description["sheets"]
    items = layout["content"]["sheetList"]["itemList"]
    assert [i["name"] for i in items] == [s["name"] for s in sheets], items
    assert layout["content"]["layout"] == description.get("layout")
    bound = []
    for ident, body in found:
        if ident == 0x0085:
            length = body[6]
            bound.append(body[7:7 + 2 * length].decode("utf-16-le"))
    grids = [s["name"] for s in sheets if s.get("sheetType", "dataGrid") != "browser"]
    assert bound == grids, (bound, grids)
    print("ok: %d sheets, %d grids" % (len(items), len(bound)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
