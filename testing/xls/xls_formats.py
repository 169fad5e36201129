#!/usr/bin/python3
"""Prints the layout and cell formats of an .xls file as xlrd reads them, as
JSON on standard output: {"sheets": [{"name", "nrows", "ncols", "merges":
["B4:E4"], "freeze": "B2" or null, "widths": {"B": 1/256 of the digit zero},
"heights": {"3": twips}, "cells": {"A1": {"value", "font", "height" (twips),
"bold", "fill" ("RRGGBB" or null), "borders": [left, right, top, bottom]}}}]}.
Borders are xlrd's line style codes (1 thin)."""
import json
import sys

import xlrd


def name(row, col):
    letters = ""
    col += 1
    while col:
        col, rest = divmod(col - 1, 26)
        letters = chr(65 + rest) + letters
    return "%s%d" % (letters, row + 1)


def fill(book, xf):
    if xf.background.fill_pattern == 0:
        return None
    rgb = book.colour_map.get(xf.background.pattern_colour_index)
    return None if rgb is None else "%02X%02X%02X" % rgb


def cell_json(book, sheet, row, col):
    xf = book.xf_list[sheet.cell_xf_index(row, col)]
    font = book.font_list[xf.font_index]
    border = xf.border
    return {"value": sheet.cell_value(row, col), "font": font.name, "height": font.height,
            "bold": bool(font.bold), "fill": fill(book, xf),
            "borders": [border.left_line_style, border.right_line_style, border.top_line_style,
                        border.bottom_line_style]}


def sheet_json(book, sheet):
    freeze = None
    if sheet.panes_are_frozen:
        freeze = name(sheet.horz_split_pos, sheet.vert_split_pos)
    return {
        "name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols,
        "merges": [name(r0, c0) + ":" + name(r1 - 1, c1 - 1) for r0, r1, c0, c1 in sheet.merged_cells],
        "freeze": freeze,
        "widths": {name(0, col)[:-1]: info.width for col, info in sheet.colinfo_map.items()},
        "heights": {str(row + 1): info.height for row, info in sheet.rowinfo_map.items()},
        "cells": {name(row, col): cell_json(book, sheet, row, col)
                  for row in range(sheet.nrows) for col in range(sheet.ncols)},
    }


def main():
    book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
    json.dump({"sheets": [sheet_json(book, s) for s in book.sheets()]}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
