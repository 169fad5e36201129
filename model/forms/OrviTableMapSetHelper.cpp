/*
 * Keeps the grid bindings of a table map consistent and answers where a field lies on a form grid.
 * A single-record table is bound field by field, any other table through one grid name of its own,
 * so the look-ups first choose the name by IsSingleData and then ask the grid manager for the
 * grid. Cell, reference name and selection queries build on that look-up, and positions come from
 * FieldArea, which turns the fill direction and GridRange into cells. The adjusting methods work
 * the other way and rewrite field positions and GridRange to fit merged cells. Nothing is cached,
 * so each answer reflects the map as it is at the call.
 */
#include "OrviTableMapSetHelper.h"

#include "GxCustomDataGrid.h"
#include "GxRefName.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"

#include <algorithm>
#include <climits>

namespace {

// Yields the found grid's own name, or an empty one when the list is null or has no such grid; a
// binding to a missing grid is thereby dropped.
QString BoundGridName(const TOrviFormGridManager *AGridList, const QString &AGridName)
{
    if (!AGridList || AGridName.isEmpty())
        return QString();
    const TGxCustomDataGrid *found = AGridList->FindGrid(AGridName);
    return found ? found->objectName() : QString();
}

// The merged region that covers (ACol, ARow), or the cell itself.
QRect CoveringRange(const TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    for (std::int32_t i = 0; i < AGrid.GetMergedCellCount(); ++i) {
        const QRect range = AGrid.GetMergedRange(i);
        if (range.contains(ACol, ARow))
            return range;
    }
    // Width and height of 1 make right() equal left() and bottom() equal top(), so callers can
    // read an inclusive edge without asking whether the cell is merged.
    return QRect(ACol, ARow, 1, 1);
}

// A field without a grid has no position; one without a position no grid.
void SnapSingleField(TOrviFieldMap &AField, const TGxCustomGrid *AGrid)
{
    if (AField.GridName().isEmpty()) {
        AField.Col = -1;
        AField.Row = -1;
    } else if (AField.Col < 0 || AField.Row < 0) {
        AField.SetGridName(QString());
    } else if (AGrid && AGrid->objectName() == AField.GridName()) {
        // Merges are known only for the grid passed in, so fields on other grids keep their
        // position.
        const QRect range = CoveringRange(*AGrid, AField.Col, AField.Row);
        AField.Col = range.left();
        AField.Row = range.top();
    }
}

struct TTitleExtent
{
    std::int32_t Before = -1; // the smallest title position before the range's start
    std::int32_t After = -1;  // the largest title position at or after it
    // Not derivable from the other two: a title at position -1 leaves both of them at -1.
    bool Any = false;
};

void CheckCrossTable(const TOrviTableMap &ATable)
{
    if (ATable.FillDirection != lfdCross)
        throw EOrviException(QStringLiteral("数据表[%1]不是交叉表").arg(ATable.Caption()));
}

TTitleExtent TitleExtent(const TOrviTableMap &ATable, TOrviFieldFillType AType, std::int32_t AStart)
{
    TTitleExtent extent;
    // Starts at INT_MAX because the -1 that stands for "none" would win every min().
    std::int32_t before = INT_MAX;
    for (const auto &field : ATable) {
        if (TOrviTableMapHelper::GetFieldFillType(ATable, *field) != AType)
            continue;
        const std::int32_t at = AType == cftCol ? field->Col : field->Row;
        extent.Any = true;
        if (at < AStart)
            before = std::min(before, at);
        else
            extent.After = std::max(extent.After, at);
    }
    if (before != INT_MAX)
        extent.Before = before;
    return extent;
}

// The inclusive range the field fills on its grid.
QRect FieldArea(const TOrviTableMap &ATable, const TOrviFieldMap &AField)
{
    const plat::TRect &range = ATable.GridRange;
    switch (ATable.FillDirection) {
    case lfdNone:
        return QRect(AField.Col, AField.Row, 1, 1);
    case lfdVect:
        return QRect(QPoint(AField.Col, range.Top), QPoint(AField.Col, range.Bottom));
    case lfdHorz:
        return QRect(QPoint(range.Left, AField.Row), QPoint(range.Right, AField.Row));
    case lfdCross:
        break;
    }
    switch (TOrviTableMapHelper::GetFieldFillType(ATable, AField)) {
    case cftRow:
        return QRect(QPoint(range.Left, AField.Row), QPoint(range.Right, AField.Row));
    case cftCol:
        return QRect(QPoint(AField.Col, range.Top), QPoint(AField.Col, range.Bottom));
    case cftData:
        break;
    }
    return QRect(QPoint(range.Left, range.Top), QPoint(range.Right, range.Bottom));
}

// Picks the next title line outside the range. Without titles, a range 3 to 6 gives 2, and a range
// 1 to 4 gives 5 as there is no room before it. With range 3 to 6, a title at 2 gives 1; titles at
// 1 and 7 give 8, because the front is used up.
std::int32_t FreeTitlePosition(const TTitleExtent &AExtent, std::int32_t AStart, std::int32_t AEnd)
{
    if (!AExtent.Any)
        return AStart == 1 ? AEnd + 1 : AStart - 1;
    if (AExtent.Before == -1 || AExtent.Before == 1)
        return std::max(AEnd + 1, AExtent.After + 1);
    return std::min(AExtent.Before - 1, AStart - 1);
}

} // namespace

void TOrviTableMapSetHelper::FixedupTableMapGrid(TOrviTableMap &ATable, const TOrviFormGridManager *AGridList)
{
    // Exactly one of the two levels keeps a name; the other is cleared. With a null grid list both
    // end up empty.
    if (!ATable.IsSingleData()) {
        ATable.GridName = BoundGridName(AGridList, ATable.GridName);
        for (const auto &field : ATable)
            field->SetGridName(QString());
        return;
    }
    ATable.GridName.clear();
    for (const auto &field : ATable)
        field->SetGridName(BoundGridName(AGridList, field->GridName()));
}

QString TOrviTableMapSetHelper::FindFieldGridName(const TOrviTableMap &ATable, const TOrviFieldMap &AField)
{
    // An unplaced field counts as unbound even if a grid name is still stored, which makes every
    // look-up built on this one come back empty.
    if (AField.Col == -1 || AField.Row == -1)
        return QString();
    return ATable.IsSingleData() ? AField.GridName() : ATable.GridName;
}

TGxCustomDataGrid *TOrviTableMapSetHelper::FindFieldGrid(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                                          const TOrviFormGridManager *AGridList)
{
    const QString gridName = FindFieldGridName(ATable, AField);
    return AGridList && !gridName.isEmpty() ? AGridList->FindGrid(gridName) : nullptr;
}

TGxCell *TOrviTableMapSetHelper::FindFieldMapedGridCell(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                                        const TOrviFormGridManager *AGridList)
{
    TGxCustomDataGrid *grid = FindFieldGrid(ATable, AField, AGridList);
    if (!grid || ATable.FillDirection == lfdCross)
        return nullptr;
    // The first cell of the field's area, so a vertical field answers with its cell in the range's
    // top row. Cross tables were turned away above.
    const QPoint at = FieldArea(ATable, AField).topLeft();
    return &grid->GetCells(at.x(), at.y());
}

QString TOrviTableMapSetHelper::GetCellRefName(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                               const TOrviFormGridManager *AGridList)
{
    return GetCellRefName(ATable, AField, AGridList, AField.Row, AField.Col);
}

QString TOrviTableMapSetHelper::GetCellRefName(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                               const TOrviFormGridManager *AGridList, std::int32_t ARow,
                                               std::int32_t ACol)
{
    const TGxCustomDataGrid *grid = FindFieldGrid(ATable, AField, AGridList);
    // The field itself must be placed too, even when another row and column are asked for, since
    // the grid is found through it. Mind the argument order: row first here, column first in the
    // grid's method.
    if (!grid || (ARow == -1 && ACol == -1))
        return QString();
    return grid->GetCellRefName(ACol, ARow);
}

void TOrviTableMapSetHelper::SelectFieldArea(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                             const TOrviFormGridManager *AGridList)
{
    TGxCustomDataGrid *grid = FindFieldGrid(ATable, AField, AGridList);
    if (!grid)
        return;
    if (ATable.FillDirection == lfdCross && TOrviTableMapHelper::GetFieldFillType(ATable, AField) == cftData)
        grid->SelectRange(QRect(1, 1, 1, 1));
    grid->SelectRange(FieldArea(ATable, AField));
}

bool TOrviTableMapSetHelper::IsMatchGrid(const TOrviTableMap &ATable, const QString &AGridName)
{
    if (!ATable.IsSingleData())
        return !AGridName.isEmpty() && ATable.GridName == AGridName;
    return std::any_of(ATable.begin(), ATable.end(),
                       [&](const auto &AField) { return IsMatchGrid(ATable, *AField, AGridName); });
}

bool TOrviTableMapSetHelper::IsMatchGrid(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                         const QString &AGridName)
{
    // Unlike FindFieldGridName this ignores the position, so a named but unplaced field still
    // matches. The empty name is refused, or it would match every unbound field.
    const QString gridName = ATable.IsSingleData() ? AField.GridName() : ATable.GridName;
    return !AGridName.isEmpty() && gridName == AGridName;
}

QString TOrviTableMapSetHelper::GetColRefName(const TGxCustomGrid *AGrid, std::int32_t ACol)
{
    if (!AGrid || ACol == -1)
        return QString();
    // Numbering starts at 1 with the first column after the fixed ones: with 2 fixed columns,
    // column 2 is number 1.
    return ColNumberToName(ACol - AGrid->FixedColCount() + 1);
}

std::int32_t TOrviTableMapSetHelper::GetRefNameCol(const TGxCustomGrid *AGrid, const QString &ARefName)
{
    const QString name = ARefName.trimmed().toUpper();
    if (!AGrid || name.isEmpty())
        return -1;
    // Searches through GetColRefName instead of parsing the name, so both directions follow the
    // same numbering.
    for (std::int32_t col = AGrid->FixedColCount(); col < AGrid->ColCount(); ++col)
        if (GetColRefName(AGrid, col) == name)
            return col;
    return -1;
}

void TOrviTableMapSetHelper::AjustTableMapGridArea(TOrviTableMap &ATable, const TGxCustomGrid *AGrid)
{
    if (ATable.IsEmpty() || (ATable.FillDirection != lfdVect && ATable.FillDirection != lfdHorz))
        return;
    const bool vertical = ATable.FillDirection == lfdVect;
    std::int32_t low = INT_MAX;
    std::int32_t high = INT_MIN;
    for (const auto &field : ATable) {
        if (TOrviTableMapHelper::IsHidedField(*field))
            continue;
        low = std::min(low, vertical ? field->Col : field->Row);
        high = std::max(high, vertical ? field->Col : field->Row);
    }
    // Every field was hidden, so the range stays as it was.
    if (low == INT_MAX)
        return;
    plat::TRect &range = ATable.GridRange;
    if (vertical) {
        range.Left = low;
        range.Right = high;
        // The last field may sit in a merged cell: fields at columns 2 and 5, with 5 and 6 merged
        // in the top row, give Left 2 and Right 6. Top and Bottom are not touched.
        if (AGrid && range.Right != -1 && range.Top != -1)
            range.Right = CoveringRange(*AGrid, range.Right, range.Top).right();
    } else {
        range.Top = low;
        range.Bottom = high;
        if (AGrid && range.Bottom != -1 && range.Left != -1)
            range.Bottom = CoveringRange(*AGrid, range.Left, range.Bottom).bottom();
    }
}

void TOrviTableMapSetHelper::AjustFieldBindGridArea(TOrviTableMap &ATable, const TGxCustomGrid *AGrid)
{
    if (ATable.FillDirection == lfdCross)
        return;
    if (AGrid && ATable.FillDirection == lfdVect && ATable.GridRange.Top >= 0) {
        for (const auto &field : ATable)
            if (field->Col >= 0) {
                // A field inside a merged cell moves to its first column, judged in the range's
                // top row, and takes that row as its own.
                field->Col = CoveringRange(*AGrid, field->Col, ATable.GridRange.Top).left();
                field->Row = ATable.GridRange.Top;
            }
    } else if (ATable.FillDirection == lfdNone) {
        for (const auto &field : ATable)
            SnapSingleField(*field, AGrid);
    }
    // Must follow the snapping, because the range is computed from the field columns. A lone field
    // at column 6 of a merged 5 to 6 first becomes 5, giving the range 5 to 6; unsnapped, it would
    // start at 6.
    AjustTableMapGridArea(ATable, AGrid);
}

std::int32_t TOrviTableMapSetHelper::GetCrossTableFreeTitleCol(const TOrviTableMap &ATable)
{
    CheckCrossTable(ATable);
    const plat::TRect &range = ATable.GridRange;
    // Column titles are the fields with a column of their own, so the search runs across Left and
    // Right; the row variant does the same with Top and Bottom.
    return FreeTitlePosition(TitleExtent(ATable, cftCol, range.Left), range.Left, range.Right);
}

std::int32_t TOrviTableMapSetHelper::GetCrossTableFreeTitleRow(const TOrviTableMap &ATable)
{
    CheckCrossTable(ATable);
    const plat::TRect &range = ATable.GridRange;
    return FreeTitlePosition(TitleExtent(ATable, cftRow, range.Top), range.Top, range.Bottom);
}
