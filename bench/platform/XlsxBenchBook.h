/*
 * Builds the same workbook in memory on every call and returns it by value, so separate timings
 * work on equal content. The formats are added first, because each cell stores an index that
 * AddFormat returned. The sheet is then filled row by row, with one text counter running across
 * all rows.
 */
#pragma once
// The benchmark workbook: one 1,000 × 100 sheet, 60% numbers, 30% strings
// (20,000 distinct), 10% formulas, 200 formats.

#include "XlsBook.h"

inline plat::TXlsBook XlsxBenchBook()
{
    plat::TXlsBook book;
    std::vector<int> formats;
    for (int i = 0; i < 200; ++i) {
        plat::TXlsFormat format;
        format.NumberFormat = QStringLiteral("0.%1").arg(QString(i % 6 + 1, u'0'));
        format.Bold = i % 2;
        format.FillColor = std::uint32_t(i * 0x010203);
        formats.push_back(book.AddFormat(format));
    }
    plat::TXlsSheet &sheet = book.AddSheet(QStringLiteral("Bench"));
    int strings = 0;
    for (int row = 0; row < 1000; ++row)
        for (int col = 0; col < 100; ++col) {
            plat::TXlsCell &cell = sheet.Cell(row, col);
            // As 100 is a multiple of 10, the column alone decides the kind: last digits 0 to 5
            // give numbers, 6 to 8 strings, 9 a formula.
            const int kind = (row * 100 + col) % 10;
            cell.Format = formats[std::size_t((row + col) % 200)];
            if (kind < 6) {
                cell.Kind = plat::TXlsCellKind::Float;
                cell.Value = row * 1.5 + col;
            } else if (kind < 9) {
                cell.Kind = plat::TXlsCellKind::String;
                cell.Text = QStringLiteral("文本%1").arg(strings++ % 20000);
            } else {
                cell.Kind = plat::TXlsCellKind::FormulaFloat;
                cell.Formula = QStringLiteral("SUM(A%1:C%1)").arg(row + 1);
                cell.Value = row;
            }
        }
    return book;
}
