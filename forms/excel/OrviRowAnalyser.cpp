/*
 * Execute walks the worksheet rows, and AnalyseRow hands each covered cell to CheckLabel or
 * ReadData. The row index kept in each data element picks the record, so the fields of one table
 * fill the same rows. When a vertical data element uses up its span, TestExtension may lengthen
 * the layout; text inside a label's area leads to RemoveRow or RemoveCol instead. These edits
 * change the caller's elements in place, so row membership and limits are worked out again as
 * reading proceeds, and all of it relies on the list staying in descending Top order.
 */
#include "OrviRowAnalyser.h"

#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviExcelElement.h"
#include "OrviExcelSheet.h"
#include "OrviFormatDateTime.h"
#include "OrviSheetPosException.h"
#include "XlsBook.h"

#include <algorithm>
#include <cmath>

namespace OrviRowAnalyserImpl {

QString CellName(int ACol, int ARow)
{
    // The library takes the row first, whereas this code passes column before row throughout.
    return plat::XlsCellName(ARow, ACol);
}

// A quoted cell text longer than 15 characters shows its first 14 and "...".
QString Quoted(const QString &AText)
{
    return AText.size() > 15 ? AText.left(14) + QStringLiteral("...") : AText;
}

[[noreturn]] void RaiseUnknown(const QString &AText, int ACol, int ARow)
{
    // Both values go into one arg call, so a cell text that itself contains "%1" is not
    // substituted again.
    throw EOrviSheetPosException(QStringLiteral("位置【%1】出现未知数据【%2】无法解析后续数据")
                                     .arg(CellName(ACol, ARow), Quoted(AText)),
                                 QPoint(ACol, ARow));
}

bool IsNumberCell(const plat::TXlsCell &ACell)
{
    return ACell.Kind == plat::TXlsCellKind::Float || ACell.Kind == plat::TXlsCellKind::FormulaFloat;
}

bool IsTextCell(const plat::TXlsCell &ACell)
{
    return ACell.Kind == plat::TXlsCellKind::String || ACell.Kind == plat::TXlsCellKind::FormulaString;
}

// A number that is not whole, not finite or beyond 64 bits is no integer:
// rounding it would store another value than the one shown.
bool StoreInteger(TOrviDataRow &ARecord, int AIndex, const plat::TXlsCell &ACell)
{
    if (IsNumberCell(ACell)) {
        const double value = ACell.Value;
        // 2^63 is exact as a double, while the largest 64-bit integer is not. Hence the upper
        // bound is excluded and the lower one, -2^63, is accepted.
        constexpr double limit = 9223372036854775808.0; // 2^63
        if (!std::isfinite(value) || value != std::trunc(value) || value < -limit || value >= limit)
            return false;
        ARecord.SetAsInt64(AIndex, std::int64_t(value));
        return true;
    }
    bool ok = false;
    // Text counts too: " 42 " gives 42. Cells that are neither number nor text leave ok false and
    // fail.
    const qlonglong value = IsTextCell(ACell) ? ACell.Text.trimmed().toLongLong(&ok) : 0;
    if (ok)
        ARecord.SetAsInt64(AIndex, value);
    return ok;
}

bool StoreFloat(TOrviDataRow &ARecord, int AIndex, const plat::TXlsCell &ACell)
{
    bool ok = IsNumberCell(ACell);
    const double value = ok ? ACell.Value : IsTextCell(ACell) ? ACell.Text.trimmed().toDouble(&ok) : 0;
    ok = ok && std::isfinite(value);
    if (ok)
        ARecord.SetAsFloat(AIndex, value);
    return ok;
}

bool StoreBoolean(TOrviDataRow &ARecord, int AIndex, const plat::TXlsCell &ACell)
{
    // Only real boolean cells pass; the number 1 or the text "TRUE" is reported as not fitting.
    const bool ok = ACell.Kind == plat::TXlsCellKind::Bool || ACell.Kind == plat::TXlsCellKind::FormulaBool;
    if (ok)
        ARecord.SetAsBoolean(AIndex, ACell.Bool);
    return ok;
}

bool StoreDateTime(TOrviDataRow &ARecord, int AIndex, const plat::TXlsCell &ACell, const QString &AText,
                   bool AIsDateFormatted)
{
    QString text = AText;
    // Dots and slashes become dashes before parsing: "2024.3.5" and "2024/3/5" both turn into
    // "2024-3-5".
    text.replace(QLatin1Char('.'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
    double value = 0;
    if (!TOrviFormatDateTime::TryStrToDateTime(text, value)) {
        // The shown text has priority. The cell's raw number is the fallback, and only under a
        // date format, so that a plain number such as 12 is not taken for a date.
        if (!AIsDateFormatted || !std::isfinite(ACell.Value))
            return false;
        value = ACell.Value;
    }
    ARecord.SetAsFloat(AIndex, value);
    return true;
}

// The kind of value the cell failed to give; empty when it was stored or is not read.
QString StoreCell(TOrviDataRow &ARecord, int AIndex, TOrviFieldType AType, const plat::TXlsCell &ACell,
                  const QString &AText, bool AIsDateFormatted)
{
    // The returned word ends up in the error message that ConvertCell builds; an empty string
    // means there is nothing to report.
    const auto failed = [](bool AStored, const char16_t *AKind) {
        return AStored ? QString() : QString::fromUtf16(AKind);
    };
    switch (AType) {
    case lftString:
    case lftMemo: ARecord.SetAsString(AIndex, AText); return QString();
    case lftInteger:
    case lftBigInt: return failed(StoreInteger(ARecord, AIndex, ACell), u"数字");
    case lftFloat:
    case lftDouble: return failed(StoreFloat(ARecord, AIndex, ACell), u"数字");
    case lftBoolean: return failed(StoreBoolean(ARecord, AIndex, ACell), u"是否值");
    case lftDate:
    case lftTime:
    case lftTimestamp: return failed(StoreDateTime(ARecord, AIndex, ACell, AText, AIsDateFormatted), u"时间格式");
    default: return QString(); // pictures and files are not read
    }
}

// True for an empty list, which is why TestExtension handles an empty next row before asking.
template <typename TTest>
bool AllOf(const std::vector<TOrviExcelElement *> &AElements, TTest ATest)
{
    return std::all_of(AElements.begin(), AElements.end(), [&](const TOrviExcelElement *AElement) {
        return ATest(*AElement);
    });
}

} // namespace OrviRowAnalyserImpl

using namespace OrviRowAnalyserImpl;

// The list must not be empty, since front() is read at once. That element has the greatest Top,
// but a taller one higher up may end lower, so FLastRow can be less than LayoutBottom().
TOrviRowAnalyser::TOrviRowAnalyser(TElementList &AElements, const TOrviExcelSheet &ASheet)
    : FElements(AElements), FSheet(ASheet), FLastRow(AElements.front()->FRange.Bottom), FLastCol(0)
{
    for (const auto &element : FElements)
        FLastCol = std::max(FLastCol, element->FRange.Right);
}

// Walking from the end meets ascending Tops, so the scan can stop at the first element that starts
// below ARow. An element out of Top order would be missed.
std::vector<TOrviExcelElement *> TOrviRowAnalyser::ElementsOfRow(int ARow) const
{
    std::vector<TOrviExcelElement *> elements;
    for (auto it = FElements.rbegin(); it != FElements.rend() && (*it)->FRange.Top <= ARow; ++it)
        if ((*it)->FRange.Bottom >= ARow)
            elements.push_back(it->get());
    return elements;
}

// The list is not ordered by column, so this scan has no early stop.
std::vector<TOrviExcelElement *> TOrviRowAnalyser::ElementsOfCol(int ACol) const
{
    std::vector<TOrviExcelElement *> elements;
    for (auto it = FElements.rbegin(); it != FElements.rend(); ++it)
        if ((*it)->InCol(ACol))
            elements.push_back(it->get());
    return elements;
}

void TOrviRowAnalyser::SetRow(int ARow)
{
    FRow = ARow;
    FRowElements = ElementsOfRow(ARow);
}

int TOrviRowAnalyser::LayoutBottom() const
{
    int bottom = -1;
    for (const auto &element : FElements)
        bottom = std::max(bottom, element->FRange.Bottom);
    return bottom;
}

int TOrviRowAnalyser::RowRight() const
{
    int right = -1;
    for (const TOrviExcelElement *element : FRowElements)
        right = std::max(right, element->FRange.Right);
    return right;
}

// The reverse search prefers the element with the greater Top where two overlap in a column.
TOrviExcelElement *TOrviRowAnalyser::ElementAt(int ACol) const
{
    const auto found = std::find_if(FRowElements.rbegin(), FRowElements.rend(),
                                    [ACol](const TOrviExcelElement *AElement) { return AElement->InCol(ACol); });
    return found == FRowElements.rend() ? nullptr : *found;
}

void TOrviRowAnalyser::Execute()
{
    const int lastRow = FSheet.LastRow();
    for (int row = 0; row <= lastRow; ++row) {
        // No element reaches the rows below the layout: only the last one counts.
        if (row > LayoutBottom()) {
            // Jumping to the last row lets CheckComplete see that the worksheet reaches past the
            // layout. Text in the skipped rows raises nothing.
            SetRow(lastRow);
            break;
        }
        SetRow(row);
        if (!FRowElements.empty())
            AnalyseRowFully(row);
    }
    CheckComplete();
}

// A row that the worksheet lacks is taken out of the layout and the row read
// again; a row that keeps failing so more often than the layout is high can
// never fit.
void TOrviRowAnalyser::AnalyseRowFully(int ARow)
{
    int again = 0;
    for (std::optional<int> stop; (stop = AnalyseRow(ARow));) {
        // The row number stays the same while the layout shrinks around it, so this bound is what
        // ends the loop when no removal helps.
        if (++again > FLastRow + 1)
            RaiseUnknown(FSheet.CellText(*stop, ARow), *stop, ARow);
        RemoveRow(ARow);
        SetRow(ARow);
        if (FRowElements.empty())
            return;
    }
}

std::optional<int> TOrviRowAnalyser::AnalyseRow(int ARow)
{
    FColRemovals = 0;
    const int lastCol = FSheet.LastCol();
    // RowRight() is asked again for each column because RemoveCol can narrow the layout during the
    // walk.
    for (int col = 0; col <= lastCol && col <= RowRight(); ++col) {
        TOrviExcelElement *element = ElementAt(col);
        if (!element)
            continue;
        if (!element->IsLabel()) {
            ReadData(*element, col, ARow);
            continue;
        }
        if (CheckLabel(*element, col, ARow))
            continue;
        // Equal elements in this row and the one above mean the row only continues areas already
        // begun. With a label on layout rows 2-3 and other text in worksheet row 3, row 3 is
        // dropped, the label ends at 2 and the elements below move up to be matched against row 3.
        if (ElementsOfRow(ARow - 1) == FRowElements)
            return col;
        // A column of the layout the worksheet lacks: the same column is examined again.
        if (ElementsOfCol(col) == ElementsOfCol(col - 1) && ++FColRemovals <= FLastCol + 1) {
            // For a label on columns 1-2 with the next label's text already in worksheet column 2,
            // removing column 2 moves that next label from 3 to 2. Stepping col back makes the
            // loop check it there.
            RemoveCol(col);
            --col;
            continue;
        }
        RaiseUnknown(FSheet.CellText(col, ARow), col, ARow);
    }
    return std::nullopt;
}

// False for text inside the label's area away from its main cell.
bool TOrviRowAnalyser::CheckLabel(TOrviExcelElement &AElement, int ACol, int ARow)
{
    const QString text = TOrviExcelElement::CleanText(FSheet.CellText(ACol, ARow));
    // Only the main cell carries the label's text; the other cells must be blank. A wrong text in
    // the main cell throws, so false has a single meaning for AnalyseRow.
    if (!AElement.IsMainCell(ACol, ARow))
        return text.isEmpty();
    if (text.compare(AElement.FText, Qt::CaseInsensitive) != 0)
        throw EOrviSheetPosException(
            QStringLiteral("位置【%1】缺少【%2】无法解析后续数据").arg(CellName(ACol, ARow), AElement.FText),
            QPoint(ACol, ARow));
    return true;
}

// A data element reads its first column (row, cell) only: the rest of a
// merged area belongs to the same value, not to further records.
void TOrviRowAnalyser::ReadData(TOrviExcelElement &AElement, int ACol, int ARow)
{
    TOrviDataTable &table = AElement.FColumn->DataTable();
    const auto record = [&table](int AIndex) -> TOrviDataRow & {
        // Rows are added up to the index asked for, so the first field to reach a record creates
        // it and the table's other fields reuse it. This happens even for a blank cell, which
        // keeps later records aligned.
        while (table.GetDataRowCount() <= AIndex)
            table.AddDataRow();
        return *table.DataRows(AIndex);
    };
    const plat::TRect &range = AElement.FRange;
    switch (AElement.FFillDirection) {
    case lfdVect:
        if (ACol != range.Left)
            return;
        ConvertCell(AElement, record(AElement.FRowIndex), ACol, ARow);
        // With Top 5 and Bottom 7, reading row 7 raises the index to 3, and 5 + 3 exceeds 7. If
        // that extends the table to row 8, its other fields in row 7 no longer pass this test, so
        // one row adds at most one.
        if (range.Top + ++AElement.FRowIndex > range.Bottom)
            TestExtension(AElement, ARow);
        return;
    case lfdHorz:
        if (ARow != range.Top)
            return;
        // Each column is a record: a range over columns 3-5 fills records 0, 1 and 2.
        ConvertCell(AElement, record(AElement.FRowIndex++), ACol, ARow);
        return;
    default:
        if (AElement.IsMainCell(ACol, ARow))
            ConvertCell(AElement, record(0), ACol, ARow);
        return;
    }
}

void TOrviRowAnalyser::ConvertCell(const TOrviExcelElement &AElement, TOrviDataRow &ARecord, int ACol, int ARow)
{
    const QString text = FSheet.CellText(ACol, ARow);
    // A blank cell is no error; its field is simply not set.
    if (text.trimmed().isEmpty())
        return;
    const QString kind = StoreCell(ARecord, AElement.FColumn->ColumnIndex(), AElement.FColumn->FieldType(),
                                   *FSheet.Cell(ACol, ARow), text, FSheet.IsDateFormatted(ACol, ARow));
    if (!kind.isEmpty() && FOnError)
        FOnError(*this, QStringLiteral("位置【%1】数据【%2】不是有效%3").arg(CellName(ACol, ARow), Quoted(text), kind),
                 QPoint(ACol, ARow));
}

// AElement has filled every row of its span, the last one being ARow.
void TOrviRowAnalyser::TestExtension(TOrviExcelElement &AElement, int ARow)
{
    if (ARow == FSheet.LastRow())
        return;
    // The worksheet goes on but the layout's last element ends here, so the table grows without
    // comparing structure.
    if (ARow >= FLastRow)
        return Extend(AElement);
    // Growth needs the next worksheet row to be merged like the current one. Beyond that, a layout
    // gap below requires a non-empty row, data below requires a differing structure and permission
    // to extend, and labels below require that their texts not match.
    const auto structure = [&] { return SpansMatch(FRowElements, ARow + 1); };
    const std::vector<TOrviExcelElement *> next = ElementsOfRow(ARow + 1);
    bool extend = false;
    if (next.empty())
        extend = !FSheet.IsRowEmpty(ARow + 1) && structure();
    else if (AllOf(next, [](const TOrviExcelElement &AItem) { return !AItem.IsLabel(); }))
        extend = !SpansMatch(next, ARow + 1) && AElement.FIsAllowExtendData && structure();
    else
        extend = !LabelsMatch(next, ARow + 1) && structure();
    if (extend)
        Extend(AElement);
}

// Every element's columns are those of the worksheet's merged area (or
// single cell) at its left column in the row.
bool TOrviRowAnalyser::SpansMatch(const std::vector<TOrviExcelElement *> &AElements, int ARow) const
{
    return AllOf(AElements, [&](const TOrviExcelElement &AItem) {
        const QRect area = FSheet.MergedArea(AItem.FRange.Left, ARow);
        return area.left() == AItem.FRange.Left && area.right() == AItem.FRange.Right;
    });
}

bool TOrviRowAnalyser::LabelsMatch(const std::vector<TOrviExcelElement *> &AElements, int ARow) const
{
    return AllOf(AElements, [&](const TOrviExcelElement &AItem) {
        if (!AItem.IsLabel())
            return true;
        const int col = AItem.FRange.Left;
        // A label to the right of the worksheet's last column counts as a mismatch.
        return col <= FSheet.LastCol() &&
               TOrviExcelElement::CleanText(FSheet.CellText(col, ARow)).compare(AItem.FText, Qt::CaseInsensitive) ==
                   0;
    });
}

void TOrviRowAnalyser::Extend(const TOrviExcelElement &AElement)
{
    // Copied first, because AElement is itself in the list and its Bottom may change during the
    // loop.
    const int bottom = AElement.FRange.Bottom;
    for (const auto &element : FElements) {
        const plat::TRect &range = element->FRange;
        if (range.Top > bottom)
            element->MoveRows(1);
        else if (range.Bottom > bottom || element->IsSameTable(AElement) ||
                 (element->IsLabel() && range.Bottom == bottom))
            element->GrowRow();
    }
    FLastRow = FElements.front()->FRange.Bottom;
}

void TOrviRowAnalyser::RemoveRow(int ARow)
{
    for (const auto &element : FElements) {
        const plat::TRect &range = element->FRange;
        // Of the elements that end exactly at ARow only labels shrink; a data element there keeps
        // its range.
        if (range.Top > ARow)
            element->MoveRows(-1);
        else if (range.Bottom > ARow || (element->IsLabel() && range.Bottom == ARow))
            element->ShrinkRow();
    }
    FLastRow = FElements.front()->FRange.Bottom;
}

void TOrviRowAnalyser::RemoveCol(int ACol)
{
    FLastCol = 0;
    for (const auto &element : FElements) {
        const plat::TRect &range = element->FRange;
        if (range.Left > ACol)
            element->MoveCols(-1);
        else if (range.Right > ACol || (element->IsLabel() && range.Right == ACol))
            element->ShrinkCol();
        // range is a reference, so this reads the right edge after the move or shrink.
        FLastCol = std::max(FLastCol, range.Right);
    }
}

void TOrviRowAnalyser::CheckComplete() const
{
    const TOrviExcelElement *first = FElements.front().get();
    // Reaching the last element is enough. If it covers rows 8-10, a worksheet ending at row 9
    // passes and one ending at row 7 throws.
    if (FRow >= first->FRange.Bottom ||
        std::find(FRowElements.begin(), FRowElements.end(), first) != FRowElements.end())
        return;
    throw EOrviSheetCompleteException();
}
