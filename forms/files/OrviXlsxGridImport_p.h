#pragma once
// The bridge's reading of one sheet of its workbook model into a grid, for
// the other readers of workbooks: sizes, styles, values and formulas,
// merges, frozen panes, pictures as image shapes and protection, with the
// sheet's A1 at ADest, inside an update bracket with automatic row heights
// off. The grid grows to hold the sheet; it never shrinks.

#include <QtCore/QPoint>

namespace plat {
struct TXlsBook;
struct TXlsSheet;
}
class TGxCustomGrid;

void OrviReadXlsSheet(const plat::TXlsBook &ABook, const plat::TXlsSheet &ASheet, TGxCustomGrid &AGrid, QPoint ADest);
