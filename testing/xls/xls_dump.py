#!/usr/bin/python3
"""Dumps an .xls file as xlrd reads it, as JSON on standard output:
{"datemode": 0, "sheets": [{"name", "cells": [[row, col, type, value]],
"merges": [[first row, last row + 1, first col, last col + 1]],
"widths": {col: width}}]}. Types are xlrd's cell types (1 text, 2 number,
3 date, 4 Boolean, 5 error, 6 blank)."""
import json
import sys

import xlrd


def dump_sheet(sheet):
    cells = []
    for row in range(sheet.nrows):
        for col in range(sheet.ncols):
            cell = sheet.cell(row, col)
            if cell.ctype != xlrd.XL_CELL_EMPTY:
                cells.append([row, col, cell.ctype, cell.value])
    widths = {str(col): info.width for col, info in sheet.colinfo_map.items()}
    return {"name": sheet.name, "cells": cells, "merges": [list(m) for m in sheet.merged_cells],
            "widths": widths}


def main():
    book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
    json.dump({"datemode": book.datemode, "sheets": [dump_sheet(s) for s in book.sheets()]},
              sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
