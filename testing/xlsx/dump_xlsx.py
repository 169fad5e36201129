#!/usr/bin/python3
"""Prints an .xlsx workbook as openpyxl reads it, as one JSON object:
{"active": index, "sheets": [{"name", "state", "cells": {"A1": {"value",
"type", "format"}}, "merged": ["B2:C3"], "freeze": "B2", "hiddenRows": [4],
"hiddenCols": ["D"], "widths": {"A": chars}, "heights": {"1": points}}]}.
Formula values are their text with "=", or with --values their cached
results. Usage: dump_xlsx.py [--values] FILE
"""
import json
import sys

import openpyxl


def sheet_json(ws):
    cells = {}
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = cell.value
            if not isinstance(value, (str, int, float, bool)):
                value = str(value)
            cells[cell.coordinate] = {"value": value, "type": cell.data_type, "format": cell.number_format}
    return {
        "name": ws.title,
        "state": ws.sheet_state,
        "cells": cells,
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "freeze": ws.freeze_panes,
        "hiddenRows": sorted(i for i, d in ws.row_dimensions.items() if d.hidden),
        "hiddenCols": sorted(k for k, d in ws.column_dimensions.items() if d.hidden),
        "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth},
        "heights": {str(i): d.height for i, d in ws.row_dimensions.items() if d.height is not None},
    }


def main():
    values = sys.argv[1] == "--values"
    book = openpyxl.load_workbook(sys.argv[-1], data_only=values)
    print(json.dumps({"active": book.index(book.active), "sheets": [sheet_json(ws) for ws in book.worksheets]},
                     ensure_ascii=False))


if __name__ == "__main__":
    main()
