#!/usr/bin/python3
"""Prints the layout and cell formats of the first sheet of an .xlsx file as
openpyxl reads them, as JSON on standard output: {"merges": ["B4:E4"],
"freeze": "B2" or null, "widths": {"B": characters}, "heights": {"3":
points}, "cells": {"A1": {"font", "size" (points), "bold", "fill"
("RRGGBB" or null), "borders": [left, right, top, bottom]}}} for the
cells named on the command line. Usage: xlsx_formats.py FILE CELL..."""
import json
import sys

import openpyxl


def fill(cell):
    if cell.fill is None or cell.fill.fill_type != "solid":
        return None
    rgb = cell.fill.fgColor.rgb
    return rgb[-6:] if isinstance(rgb, str) else None


def cell_json(cell):
    border = cell.border
    return {"font": cell.font.name, "size": cell.font.sz, "bold": bool(cell.font.b), "fill": fill(cell),
            "borders": [side.style for side in (border.left, border.right, border.top, border.bottom)]}


def main():
    ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
    json.dump({
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "freeze": ws.freeze_panes,
        "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth},
        "heights": {str(i): d.height for i, d in ws.row_dimensions.items() if d.height is not None},
        "cells": {ref: cell_json(ws[ref]) for ref in sys.argv[2:]},
    }, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
