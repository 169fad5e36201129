/*
 * Reads one worksheet of a workbook model without copying it: lookups go to the sheet's ordered
 * cell map, and numbers are turned into text by the mask of their format. The masks are built on
 * first use and shared by the text and the date test.
 */
#include "OrviExcelSheet.h"

#include "Exception.h"
#include "GxNumberFormatMask.h"
#include "XlsBook.h"

#include <limits>

// FSheet is a reference, so a bad index has to throw before it is bound; the sign is tested before
// the cast to an unsigned type. FMasks gets one empty slot per format.
TOrviExcelSheet::TOrviExcelSheet(const plat::TXlsBook &ABook, int ASheetIndex)
    : FBook(ABook),
      FSheet(ASheetIndex >= 0 && std::size_t(ASheetIndex) < ABook.Sheets.size()
                 ? ABook.Sheets[std::size_t(ASheetIndex)]
                 : throw EListError(ASheetIndex)),
      FLastRow(FSheet.LastRow()),
      FLastCol(FSheet.LastCol()),
      FMasks(ABook.Formats.size())
{
}

TOrviExcelSheet::~TOrviExcelSheet() = default;

const plat::TXlsCell *TOrviExcelSheet::Cell(int ACol, int ARow) const
{
    // The model takes the row first, this class the column first.
    return FSheet.FindCell(ARow, ACol);
}

const TGxNumberFormatMask &TOrviExcelSheet::MaskOf(int AFormat) const
{
    // A format index outside the book's list is shown with format 0.
    if (AFormat < 0 || std::size_t(AFormat) >= FMasks.size())
        AFormat = 0;
    std::unique_ptr<TGxNumberFormatMask> &mask = FMasks[std::size_t(AFormat)];
    // FMasks is mutable so that const calls can fill a slot; later calls reuse the parsed mask.
    if (!mask) {
        mask = std::make_unique<TGxNumberFormatMask>();
        mask->SetMask(plat::XlsDisplayNumberFormat(FBook.Formats[std::size_t(AFormat)]));
    }
    return *mask;
}

QString TOrviExcelSheet::CellText(int ACol, int ARow) const
{
    const plat::TXlsCell *cell = Cell(ACol, ARow);
    if (!cell)
        return QString();
    switch (cell->Kind) {
    case plat::TXlsCellKind::Blank: return QString();
    case plat::TXlsCellKind::Bool:
    case plat::TXlsCellKind::FormulaBool: return cell->Bool ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case plat::TXlsCellKind::Float:
    case plat::TXlsCellKind::FormulaFloat: return MaskOf(cell->Format).FormatNumber(cell->Value);
    // The remaining kinds show their stored text unformatted.
    default: return cell->Text;
    }
}

bool TOrviExcelSheet::IsRowEmpty(int ARow) const
{
    // Cells are ordered by row and then column, so the two bounds enclose just this row. Blank
    // cells have no text, so a row of nothing else counts as empty.
    const auto end = FSheet.Cells.lower_bound({ARow + 1, std::numeric_limits<int>::min()});
    for (auto it = FSheet.Cells.lower_bound({ARow, std::numeric_limits<int>::min()}); it != end; ++it)
        if (!CellText(it->first.second, ARow).isEmpty())
            return false;
    return true;
}

bool TOrviExcelSheet::IsDateFormatted(int ACol, int ARow) const
{
    const plat::TXlsCell *cell = Cell(ACol, ARow);
    return cell && (cell->Kind == plat::TXlsCellKind::Float || cell->Kind == plat::TXlsCellKind::FormulaFloat) &&
           MaskOf(cell->Format).IsDateTime();
}

QRect TOrviExcelSheet::MergedArea(int ACol, int ARow) const
{
    // A QRect made from two points includes both: columns 1 to 3 give a width of 3, in line with
    // the 1 × 1 result for an unmerged cell.
    for (const plat::TXlsRange &range : FSheet.Merges)
        if (range.FirstCol <= ACol && ACol <= range.LastCol && range.FirstRow <= ARow && ARow <= range.LastRow)
            return QRect(QPoint(range.FirstCol, range.FirstRow), QPoint(range.LastCol, range.LastRow));
    return QRect(ACol, ARow, 1, 1);
}
