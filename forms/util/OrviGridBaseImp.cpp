// Clearing, locking, text formats, paste mode and row data of the grid
// utilities.

#include "OrviGridHelper.h"

#include "Cells.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviGridUpdateBracket.h"

#include <QtGui/QAction>

#include <algorithm>

namespace OrviGridBaseImpRows {

const QString TextFormat = QStringLiteral("@");

// The row's data pointer, read without making the row.
void *RowData(const TGxCustomGrid &AGrid, std::int32_t ARow)
{
    // A row without storage or without a row object counts as a row without data, so asking about
    // an untouched row is allowed.
    const TGqGridRow *row = AGrid.CellStorage().RowIfAny(ARow);
    const TGxGridRow *handle = row ? row->RowObjectIfAny() : nullptr;
    return handle ? handle->Data : nullptr;
}

// Both ends are included, and nothing happens when AFrom is greater than ATo.
void ForColumns(TGxCustomGrid &AGrid, std::int32_t AFrom, std::int32_t ATo,
                const std::function<void(TGxGridStyle &)> &AChange)
{
    for (std::int32_t col = AFrom; col <= ATo; ++col)
        AChange(AGrid.GetColumns(col).Style());
}

void ForColumns(TGxCustomGrid &AGrid, const TOrviIndexSet &ASet, const std::function<void(TGxGridStyle &)> &AChange)
{
    // The position of a bit is the column index, so a set with bits 2 and 5 changes columns 2 and
    // 5. The set's size bounds the loop, not the grid's column count.
    for (std::size_t col = 0; col < ASet.size(); ++col)
        if (ASet.test(col))
            AChange(AGrid.GetColumns(std::int32_t(col)).Style());
}

void ForRows(TGxCustomGrid &AGrid, std::int32_t AFrom, std::int32_t ATo,
             const std::function<void(TGxGridStyle &)> &AChange)
{
    for (std::int32_t row = AFrom; row <= ATo; ++row)
        AChange(AGrid.GetRowObject(row).Style());
}

void Lock(TGxGridStyle &AStyle)
{
    AStyle.SetLocked(true);
}

void TextFormatOn(TGxGridStyle &AStyle)
{
    AStyle.SetFormatString(TextFormat);
}

// A row with data loses it and the locks of its cells.
void ReleaseRow(TGqGridRow &ARow, std::int32_t AColCount)
{
    TGxGridRow *handle = ARow.RowObjectIfAny();
    if (!handle)
        return;
    // Only the pointer is dropped; the object behind it is not deleted here and stays with whoever
    // owns it. Cell locks are lifted only in rows that had data, while the lock in the row's own
    // style goes in either case.
    if (handle->Data) {
        handle->Data = nullptr;
        for (std::int32_t col = 0; col < AColCount; ++col)
            if (TGxCell *cell = ARow.Cell(col))
                cell->GetStyle().SetLocked(false);
    }
    if (handle->HasOwnStyle())
        handle->Style().SetLocked(false);
}

} // namespace OrviGridBaseImpRows

void TGridBaseImp::SetGridPasteValueMode(TGxCustomGrid &AGrid)
{
    AGrid.SetDefaultPasteMode(pmPasteValue);
    AGrid.SetDefaultPasteFormat(pfText);
}

void TGridBaseImp::DeleteSelectedDataRows(TGxCustomGrid &AGrid)
{
    TGxGridSelection &selection = AGrid.Selection();
    // Only the last range of the selection counts. Row 0 is spared and the end is cut to the grid:
    // with rows 0 to 3 selected in a grid of three rows, top is 1 and bottom 2, so two rows go.
    const TGxGridRange &range = selection.Ranges(selection.RangeCount() - 1);
    const std::int32_t top = std::max(range.GetTop(), 1);
    const std::int32_t bottom = std::min(range.GetBottom(), AGrid.RowCount() - 1);
    if (bottom >= top)
        AGrid.DeleteRow(top, bottom - top + 1);
    // After the deletion the current row may lie past the end, so it is moved to the last row
    // left.
    if (AGrid.CurRow() >= AGrid.RowCount())
        AGrid.SetCurRow(AGrid.RowCount() - 1);
}

bool TGridBaseImp::IsGridRowValueEmpty(TGxCustomGrid &AGrid, std::int32_t ARowIndex, std::int32_t AEndColIndex)
{
    // A negative AEndColIndex means up to the last column. Fixed columns are not looked at, and a
    // cell that is not found or holds only blanks counts as empty.
    const std::int32_t last = AEndColIndex < 0 ? AGrid.ColCount() - 1 : AEndColIndex;
    for (std::int32_t col = AGrid.FixedColCount(); col <= last; ++col) {
        TGxCell *cell = nullptr;
        if (AGrid.SeekCell(col, ARowIndex, cell) && !cell->GetText().trimmed().isEmpty())
            return false;
    }
    return true;
}

bool TGridBaseImp::CheckSelectDataCanDele(TGxCustomGrid &AGrid)
{
    // Looks through all ranges, unlike DeleteSelectedDataRows, and answers true at the first row
    // that carries data.
    TGxGridSelection &selection = AGrid.Selection();
    for (std::int32_t i = 0; i < selection.RangeCount(); ++i) {
        const TGxGridRange &range = selection.Ranges(i);
        for (std::int32_t row = range.GetBottom(); row >= range.GetTop(); --row)
            if (OrviGridBaseImpRows::RowData(AGrid, row))
                return true;
    }
    return false;
}

bool TGridBaseImp::CheckCanDelete(TGxCustomGrid &AGrid, std::int32_t ARowIndex, QAction *AAction)
{
    void *data = nullptr;
    // A tree grid keeps the data on the node of the row, other grids on the row object, so the
    // kind of grid decides where to look.
    if (auto *tree = dynamic_cast<TVornTreeGrid *>(&AGrid)) {
        const TGxTreeNode *node = tree->GetRowNode(ARowIndex);
        data = node ? node->Data() : nullptr;
    } else {
        data = OrviGridBaseImpRows::RowData(AGrid, ARowIndex);
    }
    if (!data)
        return false;
    // The action is only ever switched on. When the answer is false it keeps its state, so a
    // caller that wants it off must disable it beforehand.
    if (AAction)
        AAction->setEnabled(true);
    return true;
}

void TGridBaseImp::ClearGrid(TGxCustomGrid &AGrid)
{
    const bool allowEdit = AGrid.AllowEdit();
    AGrid.SetAllowEdit(true);
    // Puts the caller's edit setting back on every way out of the function, an exception included.
    struct TRestore
    {
        TGxCustomGrid &Grid;
        bool AllowEdit;
        ~TRestore() { Grid.SetAllowEdit(AllowEdit); }
    } restore{AGrid, allowEdit};
    // Data pointers and locks are released first, while the rows and their cells are still there
    // to be visited; ClearAll comes last.
    for (std::int32_t row = 0; row < AGrid.RowCount(); ++row)
        if (TGqGridRow *storage = AGrid.CellStorage().RowIfAny(row))
            OrviGridBaseImpRows::ReleaseRow(*storage, AGrid.ColCount());
    for (std::int32_t col = 0; col < AGrid.ColCount(); ++col)
        if (TGxGridColumn *column = AGrid.ColumnIfAny(col); column && column->HasOwnStyle())
            column->Style().SetLocked(false);
    AGrid.ClearAll();
}

void TGridBaseImp::ClearTreeGrid(TGxCustomTreeGrid &AGrid)
{
    AGrid.Tree().Clear();
}

// Answers true when there is nothing to load: the grid is then cleared and cut to row 0. With data
// the grid is cleared too, but its row count is left to the caller. The clipboard is flushed
// first, while the cells still have their content.
bool TGridBaseImp::CheckIsKeepLoad(TGxCustomGrid &AGrid, const void *AData)
{
    const TOrviGridUpdateBracket bracket(AGrid);
    AGrid.FlushClipboard();
    ClearGrid(AGrid);
    if (!AData)
        AGrid.SetRowCount(1);
    return !AData;
}

std::int32_t TGridBaseImp::GetNewDataRow(TGxCustomGrid &AGrid)
{
    // The search starts below row 0. With data in rows 1 and 2 of a four-row grid the answer is 3;
    // when no row is free it is 1, so that answer alone does not prove row 1 empty.
    for (std::int32_t row = 1; row < AGrid.RowCount(); ++row)
        if (!OrviGridBaseImpRows::RowData(AGrid, row))
            return row;
    return 1;
}

void TGridBaseImp::SetGridColsLockCell(TGxCustomGrid &AGrid, std::int32_t AStartCol, std::int32_t AEndCol)
{
    OrviGridBaseImpRows::ForColumns(AGrid, AStartCol, AEndCol, OrviGridBaseImpRows::Lock);
}

void TGridBaseImp::SetGridColsLockCell(TGxCustomGrid &AGrid, const TOrviIndexSet &AColSet)
{
    OrviGridBaseImpRows::ForColumns(AGrid, AColSet, OrviGridBaseImpRows::Lock);
}

void TGridBaseImp::SetGridRowsLockCell(TGxCustomGrid &AGrid, std::int32_t AStartRow, std::int32_t AEndRow)
{
    OrviGridBaseImpRows::ForRows(AGrid, AStartRow, AEndRow, OrviGridBaseImpRows::Lock);
}

void TGridBaseImp::SetGridRowsLockCell(TGxCustomGrid &AGrid, const TOrviIndexSet &ARowSet)
{
    for (std::size_t row = 0; row < ARowSet.size(); ++row)
        if (ARowSet.test(row))
            AGrid.GetRowObject(std::int32_t(row)).Style().SetLocked(true);
}

void TGridBaseImp::SetGridColsStringCell(TGxCustomGrid &AGrid, std::int32_t AStartCol, std::int32_t AEndCol)
{
    OrviGridBaseImpRows::ForColumns(AGrid, AStartCol, AEndCol, OrviGridBaseImpRows::TextFormatOn);
}

void TGridBaseImp::SetGridColsStringCell(TGxCustomGrid &AGrid, const TOrviIndexSet &AColSet)
{
    OrviGridBaseImpRows::ForColumns(AGrid, AColSet, OrviGridBaseImpRows::TextFormatOn);
}

void TGridBaseImp::SetGridAllStringCell(TGxCustomGrid &AGrid)
{
    // Fixed columns keep their format.
    SetGridColsStringCell(AGrid, AGrid.FixedColCount(), AGrid.ColCount() - 1);
}

// The row argument is ignored: the text format goes to the whole columns from AColStart to
// AColEnd.
void TGridBaseImp::SetCellStringFomate(TGxCustomGrid &AGrid, std::int32_t, std::int32_t AColStart,
                                       std::int32_t AColEnd)
{
    SetGridColsStringCell(AGrid, AColStart, AColEnd);
}

void TGridBaseImp::SetGirdNoValueHint(TGxCustomGrid &AGrid, std::int32_t ARowCount, std::int32_t AColSpan,
                                      const QString &AHint)
{
    // One row is added for row 0. An ARowCount of 2 gives rows 0 to 2, with the hint in row 1 and
    // row 2 hidden.
    AGrid.SetRowCount(ARowCount + 1);
    const std::int32_t col = AGrid.FixedColCount();
    // Both corners belong to the merged area, hence the - 1: with one fixed column and an AColSpan
    // of 3 the hint covers columns 1 to 3.
    AGrid.Merge(QRect(QPoint(col, 1), QPoint(col + AColSpan - 1, 1)));
    AGrid.GetCells(col, 1).SetText(AHint);
    AGrid.SetRowVisible(2, false);
}

// The overloads write at AColIndex and then move the caller's index on by one, so a run of calls
// fills a row from left to right: starting at 1, three calls fill columns 1, 2 and 3 and leave 4.
void TGridBaseImp::SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex,
                                    bool Value)
{
    AGrid.GetCells(AColIndex++, ARowIndex).SetAsBoolean(Value);
}

void TGridBaseImp::SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex,
                                    double Value)
{
    TGxCell &cell = AGrid.GetCells(AColIndex++, ARowIndex);
    // The format limits the display to one decimal place; the value handed to the cell is not
    // rounded.
    cell.GetStyle().SetFormatString(QStringLiteral("0.#"));
    cell.SetAsFloat(Value);
}

void TGridBaseImp::SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex,
                                    std::int32_t Value)
{
    AGrid.GetCells(AColIndex++, ARowIndex).SetAsInteger(Value);
}

void TGridBaseImp::SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex,
                                    const QString &Value)
{
    AGrid.GetCells(AColIndex++, ARowIndex).SetText(Value);
}

void TGridBaseImp::SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex,
                                    const QVariant &Value)
{
    AGrid.GetCells(AColIndex++, ARowIndex).SetValue(Value);
}

namespace OrviGridBaseImpRows {

template <class T> bool SaveCheck(bool &ASaveTag, const T &ADest, const T &ASave)
{
    // Once the tag is true it stays so and later values are not compared. A caller can therefore
    // start with false and run one tag over many fields: 1 against 2 sets it, and 3 against 3
    // afterwards does not clear it. Doubles are compared exactly, without a tolerance, so 0.1 +
    // 0.2 against 0.3 counts as a change.
    if (!ASaveTag)
        ASaveTag = !(ADest == ASave);
    return ASaveTag;
}

} // namespace OrviGridBaseImpRows

bool TGridBaseImp::SaveChecek(bool &ASaveTag, bool ADestValue, bool ASaveValue)
{
    return OrviGridBaseImpRows::SaveCheck(ASaveTag, ADestValue, ASaveValue);
}

bool TGridBaseImp::SaveChecek(bool &ASaveTag, double ADestValue, double ASaveValue)
{
    return OrviGridBaseImpRows::SaveCheck(ASaveTag, ADestValue, ASaveValue);
}

bool TGridBaseImp::SaveChecek(bool &ASaveTag, std::int32_t ADestValue, std::int32_t ASaveValue)
{
    return OrviGridBaseImpRows::SaveCheck(ASaveTag, ADestValue, ASaveValue);
}

bool TGridBaseImp::SaveChecek(bool &ASaveTag, std::int64_t ADestValue, std::int64_t ASaveValue)
{
    return OrviGridBaseImpRows::SaveCheck(ASaveTag, ADestValue, ASaveValue);
}

bool TGridBaseImp::SaveChecek(bool &ASaveTag, const QString &ADestStringValue, const QString &ASaveValue)
{
    return OrviGridBaseImpRows::SaveCheck(ASaveTag, ADestStringValue, ASaveValue);
}

bool TGridBaseImp::SaveChecek(bool &ASaveTag, const QVariant &, const QVariant &)
{
    // Variants are not compared: passing one marks the record as changed even when both values are
    // equal.
    ASaveTag = true;
    return true;
}

void TGridBaseImp::EventGridCellGetColor(TGxCustomGrid *Sender, const QPoint &ACoord, TColor &AColor)
{
    // Rows with data get alternating colours, row 1 the first and row 2 the second. A row without
    // data, or a missing Sender, leaves AColor as it came in.
    if (Sender && OrviGridBaseImpRows::RowData(*Sender, ACoord.y()))
        AColor = ACoord.y() % 2 == 1 ? 0x00FFEEEE : 0x00FFDDDF;
}
