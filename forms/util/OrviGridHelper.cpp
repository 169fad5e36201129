// Sizes, visibility, neighbours, empty tests, copies, row moves and
// statistics of the grid utilities.

#include "OrviGridHelper.h"
#include "OrviGridHelper_p.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGrid.h"
#include "GxDataGridColumn.h"
#include "GxEditor.h"
#include "GxGridRowColumn.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxMultiColumnCell.h"

#include <QtWidgets/QWidget>

#include <unordered_set>

namespace OrviGridHelperCells {

// The region is measured in cells with both ends inclusive: one over columns 2 to 4 has left 2,
// width 3 and right 4. The neighbour methods rely on this when they add or subtract 1.
QRect BoundsAt(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    return AGrid.GetCellBounds(AGrid.GetCells(ACol, ARow));
}

// ReCalcCoord rewrites the point it is given, so a local one is passed and its column read back.
// For a position covered by a merged cell that is the column of the main cell.
std::int32_t MainColOf(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    QPoint coord(ACol, ARow);
    AGrid.ReCalcCoord(coord);
    return coord.x();
}

std::int32_t MainRowOf(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    QPoint coord(ACol, ARow);
    AGrid.ReCalcCoord(coord);
    return coord.y();
}

// A cell of the position that holds a value.
bool HoldsValue(const TGxCell *ACell)
{
    // A formula does not count as a value, so a row or column holding nothing but formulas still
    // passes as empty.
    return ACell && !ACell->IsFormula() && !TOrviGridHelper::IsCellEmpty(*ACell);
}

void CopyItems(TGxCell &ASrcCell, TGxCell &ADestCell)
{
    // The destination is cleared before the source is read, so the two must be different cells.
    ADestCell.ClearItems();
    for (std::int32_t i = 0; i < ASrcCell.GetItemCount(); ++i)
        ADestCell.AddItem(ASrcCell.GetItem(i));
}

void CopyItemsAndColumns(TGxCell &ASrcCell, TGxCell &ADestCell)
{
    CopyItems(ASrcCell, ADestCell);
    auto *src = dynamic_cast<TGxBaseMultiColumnCell *>(&ASrcCell);
    auto *dest = dynamic_cast<TGxBaseMultiColumnCell *>(&ADestCell);
    // The column count is copied just when both cells have multi-column contents and the source
    // has items. With an empty source the destination loses its items but keeps its column count.
    if (src && dest && ASrcCell.GetItemCount() > 0)
        dest->SetColumnCount(src->ColumnCount());
}

// Each cell of one edge of a region, from AFrom to ATo on the other axis.
void ForEdge(TGxCustomGrid &AGrid, bool AIsColumn, std::int32_t AFixed, std::int32_t AFrom, std::int32_t ATo,
             const std::function<void(TGxCell &)> &AProc)
{
    // AFixed is the column when AIsColumn is set and the row otherwise. Both ends are included, so
    // corner cells are visited once for each edge that meets there.
    for (std::int32_t i = AFrom; i <= ATo; ++i)
        AProc(AIsColumn ? AGrid.GetCells(AFixed, i) : AGrid.GetCells(i, AFixed));
}

} // namespace OrviGridHelperCells

void TOrviGridHelper::AdjustRowHeight(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t AMinRowHeight,
                                      bool IsTrimSizeMode)
{
    const std::int32_t height = AGrid.GetRowHeights(ARow);
    // A hidden row reads 0, and giving it a height here would bring it back into view.
    if (height <= 0)
        return;
    const std::int32_t needed = std::max(AGrid.CalcRowHeight(ARow), AMinRowHeight);
    // Without trimming the row can only grow. At height 20, with 15 calculated and a minimum of
    // 18, needed is 18: trimming sets 18, otherwise the row stays at 20.
    if (IsTrimSizeMode || needed > height)
        AGrid.SetRowHeights(ARow, needed);
}

void TOrviGridHelper::AdjustColWidth(TGxCustomGrid &AGrid, std::int32_t ACol, bool IsTrimSizeMode)
{
    const std::int32_t width = AGrid.GetColWidths(ACol);
    // As with rows, a column of width 0 is left hidden.
    if (width <= 0)
        return;
    const std::int32_t needed = AGrid.CalcColWidth(ACol);
    if (IsTrimSizeMode || needed > width)
        AGrid.SetColWidths(ACol, needed);
}

void TOrviGridHelper::AdjustFixedRowHeight(TGxCustomGrid &AGrid)
{
    for (std::int32_t row = 0; row < AGrid.FixedRowCount(); ++row)
        AGrid.AdjustRowHeightAuto(row);
}

std::int32_t TOrviGridHelper::GetVisibleColWidth(TGxCustomGrid &AGrid, bool InCludeFixedCol)
{
    std::int32_t result = 0;
    // Visibility is asked separately from the width, and leaving out the fixed columns just moves
    // the starting index.
    for (std::int32_t col = InCludeFixedCol ? 0 : AGrid.FixedColCount(); col < AGrid.ColCount(); ++col)
        if (AGrid.GetColVisible(col))
            result += AGrid.GetColWidths(col);
    return result;
}

std::int32_t TOrviGridHelper::GetVisibleRowHeight(TGxCustomGrid &AGrid, bool InCludeFixedRow)
{
    std::int32_t result = 0;
    for (std::int32_t row = InCludeFixedRow ? 0 : AGrid.FixedRowCount(); row < AGrid.RowCount(); ++row)
        if (AGrid.GetRowVisible(row))
            result += AGrid.GetRowHeights(row);
    return result;
}

void TOrviGridHelper::VisibleGridFixedRow(TGxCustomGrid &AGrid, bool AVisible)
{
    // Without fixed rows the end is -1 and the loop in VisibleGridRow does not run.
    VisibleGridRow(AGrid, 0, AGrid.FixedRowCount() - 1, AVisible);
}

void TOrviGridHelper::VisibleGridFixedCol(TGxCustomGrid &AGrid, bool AVisible)
{
    VisibleGridCol(AGrid, 0, AGrid.FixedColCount() - 1, AVisible);
}

void TOrviGridHelper::VisibleGridRow(TGxCustomGrid &AGrid, std::int32_t AStartRow, std::int32_t AEndRow,
                                     bool AVisible)
{
    for (std::int32_t row = AStartRow; row <= AEndRow; ++row)
        AGrid.SetRowVisible(row, AVisible);
}

void TOrviGridHelper::VisibleGridCol(TGxCustomGrid &AGrid, std::int32_t AStartCol, std::int32_t AEndCol,
                                     bool AVisible)
{
    for (std::int32_t col = AStartCol; col <= AEndCol; ++col)
        AGrid.SetColVisible(col, AVisible);
}

void TOrviGridHelper::ClearGridColFormatStr(TGxCustomGrid &AGrid)
{
    // Starts at 1, so column 0 keeps its format.
    for (std::int32_t col = 1; col < AGrid.ColCount(); ++col)
        AGrid.GetColumns(col).Style().SetFormatIndex(0);
}

std::int32_t TOrviGridHelper::GetColumnColIndex(TGxCustomDataGrid &AGrid, const QString &AColName,
                                                bool IsRaiseError)
{
    TGxDataGridColumn *column = nullptr;
    // The column pointer is read only after a successful search. Callers that do not ask for the
    // error must test for -1 before using the result as an index.
    if (AGrid.FindColumnByName(AColName, column))
        return column->ColIndex();
    if (IsRaiseError)
        RaiseColumnNotFound(AColName);
    return -1;
}

void TOrviGridHelper::RaiseColumnNotFound(const QString &AColName)
{
    throw Exception(QStringLiteral("未能找到表格的列[%1]").arg(AColName));
}

std::int32_t TOrviGridHelper::GetColCount(TGxCustomGrid &AGrid, const QRect &AFillRange)
{
    // The end is moved to the main column of the last cell, since the loop steps from one main
    // column to the next. For a range over columns 1 to 3 with 2 to 4 merged, last is 2; the loop
    // visits 1 and 2, steps to 5 and answers 2.
    const std::int32_t last = OrviGridHelperCells::MainColOf(AGrid, AFillRange.right(), AFillRange.top());
    std::int32_t result = 0;
    for (std::int32_t col = AFillRange.left(); col <= last; col = GetRightCol(AGrid, col, AFillRange.top()))
        ++result;
    return result;
}

std::int32_t TOrviGridHelper::GetLeftCol(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    const QRect bounds = OrviGridHelperCells::BoundsAt(AGrid, ACol, ARow);
    // The position just left of the region may lie inside another merged cell, so it is mapped to
    // that cell's main column. With columns 1 to 3 merged, the left neighbour of column 4 is 1,
    // not 3.
    return OrviGridHelperCells::MainColOf(AGrid, bounds.left() - 1, ARow);
}

std::int32_t TOrviGridHelper::GetRightCol(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    // No mapping is needed on this side, because a cell beginning right after this region has its
    // first column there. For a region that reaches the last column the answer equals ColCount,
    // which ends loops such as the one in GetColCount but is not a valid index.
    return OrviGridHelperCells::BoundsAt(AGrid, ACol, ARow).right() + 1;
}

std::int32_t TOrviGridHelper::GetUpsideRow(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACol)
{
    const QRect bounds = OrviGridHelperCells::BoundsAt(AGrid, ACol, ARow);
    // Mapped to the main row for the same reason as in GetLeftCol: the row above may be the lower
    // part of a merged cell.
    return OrviGridHelperCells::MainRowOf(AGrid, ACol, bounds.top() - 1);
}

std::int32_t TOrviGridHelper::GetUndersideRow(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACol)
{
    // Below the last row this answers RowCount, so check it before using it to fetch a cell.
    return OrviGridHelperCells::BoundsAt(AGrid, ACol, ARow).bottom() + 1;
}

bool TOrviGridHelper::IsCellEmpty(const TGxCell &ACell)
{
    // An image cell is judged by its image index alone, where -1 stands for no image; its IsEmpty
    // is not asked.
    if (ACell.GetCellType() == cellImageBox)
        return ACell.GetImageIndex() == -1;
    return ACell.IsEmpty();
}

bool TOrviGridHelper::IsEmptyDataRow(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ALeftCol,
                                     std::int32_t ARightCol)
{
    std::vector<std::int32_t> cols;
    for (std::int32_t col = ALeftCol; col <= ARightCol; ++col)
        cols.push_back(col);
    // A range with ALeftCol above ARightCol gives an empty list, and the row then counts as empty.
    return IsEmptyDataRow(AGrid, ARow, cols);
}

bool TOrviGridHelper::IsEmptyDataRow(TGxCustomGrid &AGrid, std::int32_t ARow,
                                     const std::vector<std::int32_t> &AColList)
{
    for (std::int32_t col : AColList) {
        TGxCell *cell = nullptr;
        // SeekCell has to succeed before the cell is looked at. Positions covered by a merged cell
        // are skipped, so a merged value counts only in the row and column of its main cell.
        if (AGrid.SeekCell(col, ARow, cell) && IsOwnMainCell(*cell) &&
            OrviGridHelperCells::HoldsValue(cell))
            return false;
    }
    return true;
}

bool TOrviGridHelper::IsEmptyDataCol(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ATopRow,
                                     std::int32_t ABottomRow)
{
    for (std::int32_t row = ATopRow; row <= ABottomRow; ++row) {
        TGxCell *cell = nullptr;
        // Unlike the row test this does not ask for a main cell: whatever cell SeekCell finds at
        // the position is judged.
        if (AGrid.SeekCell(ACol, row, cell) && OrviGridHelperCells::HoldsValue(cell))
            return false;
    }
    return true;
}

void TOrviGridHelper::CopyBorderSide(TGxCell &ADestCell, TGxCell &ASrcCell, TGxGridBorderSide ABorderSide)
{
    // The source side is the effective border from GetRealStyle, while the result is written into
    // the destination's own style.
    CopyBorderSide(ADestCell.GetStyle(), ASrcCell.GetRealStyle(uaBorder), ABorderSide);
}

void TOrviGridHelper::CopyBorderSide(TGxGridStyle &ADestStyle, const TGxGridStyle &ASrcStyle,
                                     TGxGridBorderSide ABorderSide)
{
    ADestStyle.SetBorder(ABorderSide, ASrcStyle.GetBorderStyle(ABorderSide), ASrcStyle.GetBorderColor(ABorderSide));
}

void TOrviGridHelper::CopyCellBorderStyle(TGxCell &ADestCell, TGxCell &ASrcCell)
{
    TGxGridStyle &dest = ADestCell.GetStyle();
    // The main cell's four outer sides are cleared before the edge loops write them again. In a
    // merged destination the main cell touches just the left and top edges, so its inner right and
    // bottom sides stay without a line.
    dest.SetBorder(TGxGridBorderSides{gbLeft, gbTop, gbRight, gbBottom}, gbsNone);
    // The loop starts at the first diagonal, so the four outer sides just cleared are not copied
    // here.
    for (int side = gbDiagonalDown; side < GxBorderSideCount; ++side)
        CopyBorderSide(dest, ASrcCell.GetRealStyle(uaBorder), TGxGridBorderSide(side));
    TGxCustomGrid &grid = ADestCell.Grid();
    const QRect area = grid.GetCellBounds(ADestCell);
    const QRect srcArea = ASrcCell.Grid().GetCellBounds(ASrcCell);
    // Source and destination may differ in span: the source is read at fixed cells, while the
    // loops below walk the destination's own edges.
    TGxCell &srcBottomRight = ASrcCell.Grid().GetCells(srcArea.right(), srcArea.bottom());
    using OrviGridHelperCells::ForEdge;
    ForEdge(grid, true, area.left(), area.top(), area.bottom(),
            [&](TGxCell &ACell) { CopyBorderSide(ACell, ASrcCell, gbLeft); });
    ForEdge(grid, true, area.right(), area.top(), area.bottom(),
            [&](TGxCell &ACell) { CopyBorderSide(ACell, srcBottomRight, gbRight); });
    ForEdge(grid, false, area.top(), area.left(), area.right(),
            [&](TGxCell &ACell) { CopyBorderSide(ACell, ASrcCell, gbTop); });
    ForEdge(grid, false, area.bottom(), area.left(), area.right(),
            [&](TGxCell &ACell) { CopyBorderSide(ACell, ASrcCell, gbBottom); });
}

void TOrviGridHelper::SetMergedCellBorderSide(TGxCell &ASrcCell)
{
    TGxCustomGrid &grid = ASrcCell.Grid();
    const QRect area = grid.GetCellBounds(ASrcCell);
    const TGxGridStyle &style = ASrcCell.GetRealStyle(uaBorder);
    const auto spread = [&](TGxGridBorderSide ASide, bool AIsColumn, std::int32_t AFixed, std::int32_t AFrom,
                            std::int32_t ATo) {
        // A side without a line is not spread, so edge cells keep whatever they already had on
        // that side. Calling this does not remove borders.
        if (style.GetBorderStyle(ASide) == gbsNone)
            return;
        OrviGridHelperCells::ForEdge(grid, AIsColumn, AFixed, AFrom, ATo, [&](TGxCell &ACell) {
            // The main cell is the source of the copy and already has the side.
            if (&ACell != &ASrcCell)
                CopyBorderSide(ACell, ASrcCell, ASide);
        });
    };
    spread(gbLeft, true, area.left(), area.top(), area.bottom());
    spread(gbRight, true, area.right(), area.top(), area.bottom());
    spread(gbTop, false, area.top(), area.left(), area.right());
    spread(gbBottom, false, area.bottom(), area.left(), area.right());
}

void TOrviGridHelper::CopyCellStyle(TGxCell &ADestCell, TGxCell &ASrcCell, bool IsincludeBorder)
{
    TGxGridStyle &dest = ADestCell.GetStyle();
    // Each group of properties is read through GetRealStyle with its own attribute, because the
    // answer depends on the attribute asked for. A property added here needs the attribute it
    // belongs to.
    dest.SetFont(ASrcCell.GetRealStyle(uaFont).Font());
    const TGxGridStyle &alignment = ASrcCell.GetRealStyle(uaAlignment);
    dest.SetHorzAlign(alignment.HorzAlign());
    dest.SetVertAlign(alignment.VertAlign());
    dest.SetBgColor(ASrcCell.GetRealStyle(uaBackground).BgColor());
    dest.SetOptions(ASrcCell.GetRealStyle(uaOptions).Options());
    dest.SetFormatString(ASrcCell.GetRealStyle(uaFormat).FormatString());
    // Borders also change the other edge cells of a merged destination, whereas everything above
    // touches the one cell's style.
    if (IsincludeBorder)
        CopyCellBorderStyle(ADestCell, ASrcCell);
}

void TOrviGridHelper::CopyComboboxCellItems(TGxCell &ASrcCell, TGxCell &ADestCell)
{
    OrviGridHelperCells::CopyItems(ASrcCell, ADestCell);
}

void TOrviGridHelper::CopyRadioBoxCellItems(TGxCell &ASrcCell, TGxCell &ADestCell)
{
    OrviGridHelperCells::CopyItemsAndColumns(ASrcCell, ADestCell);
}

void TOrviGridHelper::CopyMultiCheckCellItems(TGxCell &ASrcCell, TGxCell &ADestCell)
{
    OrviGridHelperCells::CopyItemsAndColumns(ASrcCell, ADestCell);
}

void TOrviGridHelper::CopyCellsValue(TGxCustomGrid &ASrc, TGxCustomGrid &ADest, const QRect &ASrcRect,
                                     const QRect &ADestRect)
{
    // Only the top-left corner of ADestRect matters; the size comes from ASrcRect. With sources
    // starting at (1, 1) and a destination at (4, 10), the offset is (3, 9) and cell (2, 3) goes
    // to (5, 12).
    const QPoint offset = ADestRect.topLeft() - ASrcRect.topLeft();
    // Cells are read while others are written, top to bottom and left to right. Within one grid, a
    // destination overlapping the source further down or right would read values already replaced.
    for (std::int32_t row = ASrcRect.top(); row <= ASrcRect.bottom(); ++row)
        for (std::int32_t col = ASrcRect.left(); col <= ASrcRect.right(); ++col)
            ADest.GetCells(col + offset.x(), row + offset.y())
                .CopyCell(ASrc.GetCells(col, row), pmPasteValue, false);
}

bool TOrviGridHelper::UpdateRowColSpan(TGxCell &ATarget, TGxCell &AStyle)
{
    TGxCustomGrid &grid = ATarget.Grid();
    // Only the sizes in cells are compared; the two cells may sit at different places or in
    // different grids.
    const QSize target = grid.GetCellBounds(ATarget).size();
    const QSize style = AStyle.Grid().GetCellBounds(AStyle).size();
    if (target == style)
        return false;
    // The old region is split before the new one is merged from the target's coordinate. For a
    // style cell of 1 by 1 the split alone is enough, and the answer is still true because the
    // layout changed.
    grid.Split(ATarget);
    if (style.width() > 1 || style.height() > 1)
        grid.Merge(QRect(ATarget.Coord(), style));
    return true;
}

void TOrviGridHelper::MoveSelectionRowDown(TGxCustomGrid &AGrid)
{
    // With at most one row below the fixed ones there is nothing to swap, and the selection is not
    // read.
    if (AGrid.RowCount() <= AGrid.FixedRowCount() + 1)
        return;
    const QRect range = AGrid.Selection().Ranges(0).GetRange();
    const std::int32_t below = range.bottom() + 1;
    // The last row of the grid never moves up past the selection. With 10 rows and rows 7 to 8
    // selected, below is 9 and nothing happens.
    if (below >= AGrid.RowCount() - 1)
        return;
    // Moving the one row below is enough to shift the whole block. With rows 3 to 4 selected, row
    // 5 goes to 3 and the selection becomes 4 to 5. The range was copied before the move, so it
    // can still be shifted afterwards.
    AGrid.MoveRow(below, range.top());
    AGrid.SelectRange(range.translated(0, 1));
}

void TOrviGridHelper::MoveSelectionRowUp(TGxCustomGrid &AGrid)
{
    if (AGrid.RowCount() <= AGrid.FixedRowCount() + 1)
        return;
    const QRect range = AGrid.Selection().Ranges(0).GetRange();
    const std::int32_t above = range.top() - 1;
    // The row above must be a data row, otherwise a fixed row would be carried into the data.
    if (above < AGrid.FixedRowCount())
        return;
    // The mirror of moving down: with rows 3 to 4 selected, row 2 goes to 4 and the selection
    // becomes 2 to 3.
    AGrid.MoveRow(above, range.bottom());
    AGrid.SelectRange(range.translated(0, -1));
}

void TOrviGridHelper::SetEditorText(TGxCustomGrid &AGrid, const QString &AText, bool IsFinish)
{
    TGxEditor &editor = AGrid.Editor();
    editor.SetEditorText(AText);
    // Finishing hides the editor right after the text is set; otherwise it stays open with the
    // caret behind the last character, ready for more typing.
    if (IsFinish)
        AGrid.HideEditor(true);
    else
        editor.SetSelStart(std::int32_t(AText.size()));
}

QRect TOrviGridHelper::GetScreenEditRect(TGxCustomGrid &AGrid)
{
    const QRect view = AGrid.CurCell().GetViewRect();
    // The cell's rectangle is relative to the viewport, so the viewport and not the grid widget
    // maps it to the screen.
    const QPoint topLeft = AGrid.viewport()->mapToGlobal(view.topLeft());
    // The width is that of the current column, while the height comes from the cell's own
    // rectangle.
    return QRect(topLeft, QSize(AGrid.GetViewColWidth(AGrid.CurCol()), view.height()));
}

namespace OrviGridHelperCells {

// The non-empty cells met in the selection, each cell object once.
struct TSelectionStat
{
    // Holds bare pointers used for identity, so the grid must keep its cells while the statistics
    // are gathered.
    std::unordered_set<const TGxCell *> Met;
    std::int32_t Count = 0;
    std::int32_t Numbers = 0;
    long double Sum = 0;

    void Add(TGxCustomGrid &AGrid, QPoint ACoord)
    {
        // Covered positions are first mapped to their main cell, so a merged cell reached from
        // several positions, or from overlapping ranges, is found in Met and counted once.
        AGrid.ReCalcCoord(ACoord);
        TGxCell *cell = nullptr;
        // The order matters: cell is valid only after SeekCell succeeds, and an empty cell is left
        // out before it enters Met.
        if (!AGrid.SeekCell(ACoord.x(), ACoord.y(), cell) || cell->IsEmpty() || !Met.insert(cell).second)
            return;
        ++Count;
        if (cell->IsNumberValue()) {
            ++Numbers;
            Sum += cell->GetAsFloat();
        }
    }
    void AddRange(TGxCustomGrid &AGrid, const QRect &ARange, bool AWithHidden)
    {
        for (std::int32_t row = ARange.top(); row <= ARange.bottom(); ++row)
            for (std::int32_t col = ARange.left(); col <= ARange.right(); ++col)
                if (AWithHidden || (AGrid.GetRowVisible(row) && AGrid.GetColVisible(col)))
                    Add(AGrid, QPoint(col, row));
    }
};

} // namespace OrviGridHelperCells

QString TOrviGridHelper::StatSelectInfo(TGxCustomGrid &AGrid, bool IsStatHideColRow)
{
    OrviGridHelperCells::TSelectionStat stat;
    TGxGridSelection &selection = AGrid.Selection();
    for (std::int32_t i = 0; i < selection.RangeCount(); ++i)
        stat.AddRange(AGrid, selection.Ranges(i).GetRange(), IsStatHideColRow);
    QString result;
    // Handled apart because the average below divides by Numbers, which is 0 here.
    if (stat.Count > 1 && stat.Numbers == 0) {
        result = QStringLiteral("计数: %1").arg(stat.Count);
    } else if (stat.Count > 1) {
        const TGxGridStyle &format = AGrid.CurCell().GetRealStyle(uaFormat);
        // The average is over the numeric cells, while the count includes texts. For cells 2, 4
        // and a text it is 6 / 2 = 3 with a count of 3 and a sum of 6.
        result = QStringLiteral("平均值: %1  计数: %2  求和: %3")
                     .arg(format.FormatNumber(double(stat.Sum / stat.Numbers)))
                     .arg(stat.Count)
                     .arg(format.FormatNumber(double(stat.Sum)));
    }
    // With no or one counted cell the result is just the blank, so a caller cannot test for an
    // empty string.
    return result + u' ';
}
