#!/usr/bin/python3
"""Workbooks of sales orders in the layout of the fixture template 销售订单
(testing/fixtures/templates/sales_order.style.json), written by openpyxl,
for the batch import of forms:

  order_books.py OUT SPEC   SPEC is JSON: {"sheets": [{"name", "rows"
                            (detail rows, 1 unless given), "state"
                            ("visible" or "hidden"), "omit": cells left
                            empty (["A2"]), "cut": the last row kept,
                            "seed": varies the values}]}; when every
                            sheet is hidden, the package is edited after
                            openpyxl, which keeps one visible
  order_books.py OUT --bench N
                            N visible sheets "订单-1"... of one record
                            each, their values varied

A sheet, rows counted from 1, the template's client range from A1:
  1  订单编号 [B]   下单日期 [D]
  2  客户     [B]   联系人   [D]
  3  金额合计 [B]
  4  商品 数量 单价 金额        (A:D)
  5… 订单明细, one row per record (A:D)
  then an empty row, 期数 [B:F] and 收款金额 [B:F]
"""
import datetime
import json
import re
import sys
import zipfile

import openpyxl


def put_order(rows, seed):
    values = {
        "A1": "订单编号", "B1": "SO-%04d" % seed, "C1": "下单日期",
        "D1": datetime.date(2024, 3, 1) + datetime.timedelta(days=seed % 28),
        "A2": "客户", "B2": "客户%d" % seed, "C2": "联系人", "D2": "联系人%d" % seed,
        "A3": "金额合计", "B3": 100.5 + seed,
        "A4": "商品", "B4": "数量", "C4": "单价", "D4": "金额",
    }
    for index in range(rows):
        row = 5 + index
        values.update({"A%d" % row: "商品%d" % (index + 1), "B%d" % row: index + 1, "C%d" % row: 2.5,
                       "D%d" % row: (index + 1) * 2.5})
    period = 5 + rows + 1
    values.update({"A%d" % period: "期数", "B%d" % period: 1, "C%d" % period: 2,
                   "A%d" % (period + 1): "收款金额", "B%d" % (period + 1): 60, "C%d" % (period + 1): 40.5})
    return values


def add_sheet(book, spec, seed):
    sheet = book.create_sheet(spec["name"])
    sheet.sheet_state = spec.get("state", "visible")
    values = put_order(spec.get("rows", 1), spec.get("seed", seed))
    cut = spec.get("cut")
    for cell, value in values.items():
        if cell in spec.get("omit", []):
            continue
        if cut is not None and int("".join(ch for ch in cell if ch.isdigit())) > cut:
            continue
        sheet[cell] = value
        if isinstance(value, datetime.date):
            sheet[cell].number_format = "yyyy-mm-dd"


def main():
    out = sys.argv[1]
    if sys.argv[2] == "--bench":
        count = int(sys.argv[3])
        specs = [{"name": "订单-%d" % (i + 1)} for i in range(count)]
    else:
        specs = json.loads(sys.argv[2])["sheets"]
    book = openpyxl.Workbook(write_only=False)
    book.remove(book.active)
    for seed, spec in enumerate(specs):
        add_sheet(book, spec, seed + 1)
    all_hidden = all(spec.get("state") == "hidden" for spec in specs)
    if all_hidden:
        book.worksheets[0].sheet_state = "visible"
    book.save(out)
    if all_hidden:
        hide_all(out)


def hide_all(out):
    """openpyxl keeps one sheet visible; Excel files can hide them all."""
    with zipfile.ZipFile(out) as package:
        parts = {name: package.read(name) for name in package.namelist()}
    workbook = parts["xl/workbook.xml"].decode("utf-8")
    parts["xl/workbook.xml"] = re.sub(r'(<sheet [^>]*)state="visible"', r'\1state="hidden"', workbook).encode("utf-8")
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as package:
        for name, data in parts.items():
            package.writestr(name, data)


if __name__ == "__main__":
    main()
