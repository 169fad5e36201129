#pragma once
// One worksheet of a workbook model as the Excel import reads it: cells by
// column and row (both from 0), each cell's display text, merged areas.
//
// A cell's display text is its value shown with its number format, as a
// spreadsheet program shows it; a cell the sheet does not hold has empty
// text. The last row and column come from the cells the sheet holds, counted
// once. Number formats are parsed once per format of the book. Merged areas
// are found by a scan of the sheet's list. The book must outlive the view.

#include <QtCore/QRect>
#include <QtCore/QString>

#include <memory>
#include <vector>

namespace plat {
struct TXlsBook;
struct TXlsCell;
struct TXlsSheet;
}
class TGxNumberFormatMask;

class TOrviExcelSheet
{
public:
    // Raises EListError for an index that names no sheet of the book.
    TOrviExcelSheet(const plat::TXlsBook &ABook, int ASheetIndex);
    ~TOrviExcelSheet();
    TOrviExcelSheet(const TOrviExcelSheet &) = delete;
    TOrviExcelSheet &operator=(const TOrviExcelSheet &) = delete;

    const plat::TXlsBook &Book() const { return FBook; }
    const plat::TXlsSheet &Sheet() const { return FSheet; }
    // −1 when the sheet holds no cell.
    int LastRow() const { return FLastRow; }
    int LastCol() const { return FLastCol; }

    const plat::TXlsCell *Cell(int ACol, int ARow) const;
    QString CellText(int ACol, int ARow) const;
    // Whether every cell of the row has empty text.
    bool IsRowEmpty(int ARow) const;
    // A number cell (a formula's number result included) whose format shows a date or a time.
    bool IsDateFormatted(int ACol, int ARow) const;
    // The merged area holding the cell, or the cell alone.
    QRect MergedArea(int ACol, int ARow) const;

private:
    const TGxNumberFormatMask &MaskOf(int AFormat) const;

    const plat::TXlsBook &FBook;
    const plat::TXlsSheet &FSheet;
    int FLastRow;
    int FLastCol;
    mutable std::vector<std::unique_ptr<TGxNumberFormatMask>> FMasks;
};
