#!/usr/bin/python3
"""Writes an .xls file with xlwt: formulas, runs of numbers (MULRK), a
Boolean and a large shared string table (more strings than one record
holds). Usage: xls_write.py <file> <string count>"""
import sys

import xlwt


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Formulas")
    strings = book.add_sheet("Strings")
    sheet.write(0, 0, 1)
    sheet.write(1, 0, 2)
    sheet.write(2, 0, xlwt.Formula("A1+A2*3"))
    sheet.write(3, 0, xlwt.Formula("SUM(A1:A3)"))
    sheet.write(4, 0, xlwt.Formula('IF(A1>0,"yes","no")'))
    sheet.write(5, 0, xlwt.Formula("Strings!A1&\"-\""))
    sheet.write(6, 0, True)
    for col in range(10):
        sheet.write(7, col, col * 10)
    for row in range(count):
        strings.write(row, 0, "text %d 文字" % row)
    book.save(path)


if __name__ == "__main__":
    main()
