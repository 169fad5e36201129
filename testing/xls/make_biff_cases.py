#!/usr/bin/python3
"""Writes a BIFF8 workbook stream (the bytes of the "Workbook" stream, not a
compound file) whose one sheet "Cases" holds what real files hold and simple
writers never make: error cells and formulas with error results, shared and
array formulas whose text result follows their SHRFMLA or ARRAY record, a data
table's formula whose text result follows its TABLE record, and a formula text
result continued in a CONTINUE record.
Usage: make_biff_cases.py <stream file>"""
import struct
import sys

ERRORS = [0x07, 0x2A, 0x17, 0x00, 0x0F, 0x1D, 0x24]  # #DIV/0! #N/A #REF! #NULL! #VALUE! #NAME? #NUM!


def rec(rid, data):
    return struct.pack("<HH", rid, len(data)) + data


def bof(kind):
    return rec(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 6))


def short_text(text):
    return struct.pack("<BB", len(text), 0) + text.encode("latin-1")


def globals_records(sheet_offset):
    font = rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + short_text("Arial"))
    style_xf = rec(0x00E0, struct.pack("<HHHBBBBIIH", 0, 0, 0xFFF5, 0x20, 0, 0, 0, 0, 0, 0x20C0))
    cell_xf = rec(0x00E0, struct.pack("<HHHBBBBIIH", 0, 0, 0x0001, 0x20, 0, 0, 0, 0, 0, 0x20C0))
    sheet = rec(0x0085, struct.pack("<IBB", sheet_offset, 0, 0) + short_text("Cases"))
    return (bof(0x0005) + rec(0x0042, struct.pack("<H", 1200)) + font * 5 + style_xf * 15 + cell_xf
            + sheet + rec(0x000A, b""))


def formula(row, col, result, tokens, options=0):
    return rec(0x0006, struct.pack("<HHH", row, col, 15) + result + struct.pack("<HIH", options, 0, len(tokens))
               + tokens)


def text_result():
    return bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF])


def error_result(code):
    return bytes([2, 0, code, 0, 0, 0, 0xFF, 0xFF])


def string_record(text):
    return rec(0x0207, struct.pack("<HB", len(text), 0) + text.encode("latin-1"))


def continued_string(text, split):
    first = struct.pack("<HB", len(text), 0) + text[:split].encode("latin-1")
    return rec(0x0207, first) + rec(0x003C, b"\x01" + text[split:].encode("utf-16-le"))


def ptg_str(text):
    return b"\x17" + short_text(text)


def ptg_exp(row, col):
    return struct.pack("<BHH", 0x01, row, col)


def ptg_tbl(row, col):
    return struct.pack("<BHH", 0x02, row, col)


def sheet_records():
    cells = []
    for col, code in enumerate(ERRORS):
        cells.append(rec(0x0205, struct.pack("<HHHBB", 0, col, 15, code, 1)))
    cells.append(rec(0x0205, struct.pack("<HHHBB", 0, len(ERRORS), 15, 1, 0)))
    # 1/0 with its cached #DIV/0!, and NA() with #N/A.
    cells.append(formula(1, 0, error_result(0x07), b"\x1e\x01\x00\x1e\x00\x00\x06"))
    cells.append(formula(1, 1, error_result(0x2A), b"\x42\x00\x0a\x00"))
    # A shared formula over B3:C3 whose first cell's text follows the SHRFMLA.
    cells.append(formula(2, 1, text_result(), ptg_exp(2, 1), 0x0008))
    cells.append(rec(0x04BC, struct.pack("<HHBBBBH", 2, 2, 1, 2, 0, 2, 4) + ptg_str("sh")))
    cells.append(string_record("shared text"))
    cells.append(formula(2, 2, text_result(), ptg_exp(2, 1), 0x0008))
    cells.append(string_record("shared text"))
    # An array formula in A4 whose text follows the ARRAY record.
    cells.append(formula(3, 0, text_result(), ptg_exp(3, 0)))
    cells.append(rec(0x0221, struct.pack("<HHBBHIH", 3, 3, 0, 0, 0, 0, 4) + ptg_str("ar")))
    cells.append(string_record("array text"))
    # A text result whose characters go on in a CONTINUE record.
    cells.append(formula(4, 0, text_result(), ptg_str("co")))
    cells.append(continued_string("continued text 文字", 10))
    # A6 the number 2; B6 a one-cell data table over it, its text after the TABLE.
    cells.append(rec(0x0203, struct.pack("<HHHd", 5, 0, 15, 2.0)))
    cells.append(formula(5, 1, text_result(), ptg_tbl(5, 1)))
    cells.append(rec(0x0236, struct.pack("<HHBBHHHHH", 5, 5, 1, 1, 0, 5, 0, 0, 0)))
    cells.append(string_record("ab"))
    dimensions = rec(0x0200, struct.pack("<IIHHH", 0, 6, 0, len(ERRORS) + 1, 0))
    return bof(0x0010) + dimensions + b"".join(cells) + rec(0x000A, b"")


def main():
    size = len(globals_records(0))
    with open(sys.argv[1], "wb") as out:
        out.write(globals_records(size) + sheet_records())


if __name__ == "__main__":
    main()
