/*
 * Cuts a grid range into column and row bands, lists the merged regions that reach over several
 * bands, and can impose the same structure on another place in the grid. Init measures rows and
 * columns with one routine that takes the axis as a parameter; InitMergeCells runs last because it
 * looks regions up in the finished band lists. CreateClone and LayOut fill the lists without
 * measuring. FixedGrid, SplitGrid and ClearGridStyleAndValue then change the grid at the positions
 * the bands name, so the lists must be filled first. The functions at the end widen a plain
 * rectangle over merged cells and need no table.
 */
#include "OrviDragTable.h"

#include "OrviDragRange_p.h"
#include "OrviRowColAxis_p.h"

#include "FileLog.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxGridRange.h"
#include "OrviException.h"
#include "OrviReporter.h"

#include <algorithm>

namespace {

using orvidrag::CellArea;

// The span of a band before any cell measured it.
constexpr int UnmeasuredSpan = 100000;

void ReportBandError(const QString &AText)
{
    WriteLog(AText, TLogLevel::Error);
    OrviReporter().ShowMessage(TOrviMsgKind::Information, AText);
}

// Bands along AAxis: from a band's first line the cells of that line are
// visited across the area, each step the width of the cell's region, and the
// band is as long as the shortest stretch of a region from that line on.
void MeasureBands(const TGxCustomGrid &AGrid, const TOrviRowColAxis &AAxis, const plat::TRect &AArea,
                  TOrviDragTableColRowList &AList)
{
    const TOrviRowColAxis across = AAxis.Other();
    // The list is rebuilt from empty, so a table can be measured again for another area.
    AList.Clear();
    for (int line = AAxis.Lo(AArea); line <= AAxis.Hi(AArea);) {
        int span = UnmeasuredSpan;
        for (int at = across.Lo(AArea); at <= across.Hi(AArea);) {
            const QPoint cell = AAxis.Cell(line, at);
            const QRect area = CellArea(AGrid, cell.x(), cell.y());
            span = std::min(span, AAxis.Hi(area) - line + 1);
            // Jumping past the region's far edge visits each region once per line, however wide it
            // is.
            at = across.Hi(area) + 1;
        }
        // An area with no lines across never shrinks the span. The band then enters the list
        // 100000 long, which normally ends the loop after this round.
        if (span == UnmeasuredSpan)
            ReportBandError(AAxis.IsCol() ? QStringLiteral("Col error") : QStringLiteral("Row error"));
        AList.AddItem(line, span);
        line += span;
    }
}

} // namespace

int TOrviDragTableColRowList::GetIndexByGridPos(int AGridPos) const
{
    // The bands are in ascending order, so only the one before the first band starting after the
    // position can hold it. With bands 2..4 and 5..5, position 4 gives index 0, while position 6
    // lies past the last band and throws.
    const auto after = std::upper_bound(FItems.begin(), FItems.end(), AGridPos,
                                        [](int APos, const TOrviDragTableColRow &ABand) {
                                            return APos < ABand.GridPosition;
                                        });
    if (after == FItems.begin() || !std::prev(after)->IsIn(AGridPos))
        throw EOrviException(QStringLiteral("grid pos%1不在列表中，不应该存存这种情况").arg(AGridPos));
    return int(std::prev(after) - FItems.begin());
}

// The arguments come in pairs, column with its span and then row with its span, not column and row
// first.
void TOrviTableMergeCell::Init(int ACol, int AColSpan, int ARow, int ARowSpan)
{
    Col = ACol;
    ColSpan = AColSpan;
    Row = ARow;
    RowSpan = ARowSpan;
}

bool TOrviTableMergeCell::IsSame(const TOrviTableMergeCell &ACell) const
{
    return Col == ACell.Col && Row == ACell.Row && ColSpan == ACell.ColSpan && RowSpan == ACell.RowSpan;
}

bool TOrviTableMergeCell::IsIn(int ACol, int ARow) const
{
    return ACol >= Col && ACol < Col + ColSpan && ARow >= Row && ARow < Row + RowSpan;
}

bool TOrviTableMergeCell::IsInSpan(int ACol, int ARow) const
{
    return IsIn(ACol, ARow) && !(ACol == Col && ARow == Row);
}

bool TOrviTableMergeCellList::IsIn(int ACol, int ARow) const
{
    return std::any_of(FItems.begin(), FItems.end(), [&](const auto &ACell) { return ACell.IsIn(ACol, ARow); });
}

bool TOrviTableMergeCellList::IsInSpan(int ACol, int ARow) const
{
    return std::any_of(FItems.begin(), FItems.end(), [&](const auto &ACell) { return ACell.IsInSpan(ACol, ARow); });
}

void TOrviDragTable::Init(const plat::TRect &AArea)
{
    MeasureBands(*FGrid, RowAxis, AArea, FRowList);
    MeasureBands(*FGrid, ColAxis, AArea, FColList);
    InitMergeCells();
}

// From the last band cell back, so that the first cell of a region met is
// its far corner; a region inside one band is the band's and not recorded.
void TOrviDragTable::InitMergeCells()
{
    FMegerCellList.Clear();
    for (int col = GetColCount() - 1; col >= 0; --col)
        for (int row = RowCount() - 1; row >= 0; --row) {
            // The region was already recorded from its far corner, and each region goes into the
            // list once.
            if (FMegerCellList.IsIn(col, row))
                continue;
            const QRect area = CellArea(*FGrid, FColList[col].GridPosition, FRowList[row].GridPosition);
            // A region that starts here and reached into later bands would have been recorded from
            // there. What is left is a single cell or a region within this band.
            if (area.topLeft() == QPoint(FColList[col].GridPosition, FRowList[row].GridPosition))
                continue;
            // A region over column bands 1 and 2 is met at band 2, so firstCol is 1 and the span
            // is 2 - 1 + 1 = 2. A region that starts left of or above the measured area has no
            // band there, and the lookup throws.
            const int firstCol = FColList.GetIndexByGridPos(area.left());
            const int firstRow = FRowList.GetIndexByGridPos(area.top());
            TOrviTableMergeCell merge;
            merge.Init(firstCol, col - firstCol + 1, firstRow, row - firstRow + 1);
            FMegerCellList.Add(merge);
        }
}

TGxCell &TOrviDragTable::GetGridCell(int ACol, int ARow) const
{
    return FGrid->GetCells(FColList[ACol].GridPosition, FRowList[ARow].GridPosition);
}

plat::TRect TOrviDragTable::GetGridArea() const
{
    // Right and Bottom of -1 make loops from Left to Right and Top to Bottom run zero times.
    if (FColList.IsEmpty() || FRowList.IsEmpty())
        return {0, 0, -1, -1};
    return {FColList[0].GridPosition, FRowList[0].GridPosition, FColList.Last().GetSpanPosition(),
            FRowList.Last().GetSpanPosition()};
}

plat::TRect TOrviDragTable::GetMergeGridRange(const TOrviTableMergeCell &AMerge) const
{
    // With column bands 3..3, 4..6 and 7..7, a merge at Col 1 with ColSpan 2 covers grid columns 4
    // to 7.
    return {FColList[AMerge.Col].GridPosition, FRowList[AMerge.Row].GridPosition,
            FColList[AMerge.Col + AMerge.ColSpan - 1].GetSpanPosition(),
            FRowList[AMerge.Row + AMerge.RowSpan - 1].GetSpanPosition()};
}

plat::TRect TOrviDragTable::BandCellGridRange(int ACol, int ARow) const
{
    return {FColList[ACol].GridPosition, FRowList[ARow].GridPosition, FColList[ACol].GetSpanPosition(),
            FRowList[ARow].GetSpanPosition()};
}

void TOrviDragTable::CreateClone(TOrviDragTable &ATable) const
{
    // The copied bands keep this table's grid positions, and ATable keeps its own grid pointer.
    FColList.CreateClone(ATable.FColList);
    FRowList.CreateClone(ATable.FRowList);
    FMegerCellList.CreateClone(ATable.FMegerCellList);
}

// ASpans has to be a different table, because each list is emptied before the source list is read.
// Spans 2, 1, 3 laid out from 10 start at 10, 12 and 13.
void TOrviDragTable::LayOut(const TOrviDragTable &ASpans, int ALeft, int ATop)
{
    const auto layOut = [](const TOrviDragTableColRowList &ASource, int AFirst, TOrviDragTableColRowList &AList) {
        AList.Clear();
        for (int i = 0, at = AFirst; i < ASource.Count(); at += ASource[i].GridSpan, ++i)
            AList.AddItem(at, ASource[i].GridSpan);
    };
    layOut(ASpans.FColList, ALeft, FColList);
    layOut(ASpans.FRowList, ATop, FRowList);
    FMegerCellList.Clear();
}

// Every region meeting a band cell is split before the band is merged, so
// that the merge cannot swallow a neighbour's region.
void TOrviDragTable::FixedGrid()
{
    for (int col = 0; col < GetColCount(); ++col)
        for (int row = 0; row < RowCount(); ++row) {
            const QRect band = orvidrag::ToQRect(BandCellGridRange(col, row));
            // The band cell already has its shape, either as one merged region or as a lone
            // unmerged cell.
            if (CellArea(*FGrid, band.left(), band.top()) == band)
                continue;
            // Uniting the band with the region at its first cell covers a region that begins
            // outside the band: for rows 3..4 and a region over rows 2..3, rows 2..4 are split.
            FGrid->Split(band | CellArea(*FGrid, band.left(), band.top()));
            if (band.width() > 1 || band.height() > 1)
                FGrid->Merge(band);
        }
    // Emptying waits until all bands have their final shape. SeekCell finds existing cells only,
    // so no cell is made just to be cleared.
    for (int col = 0; col < GetColCount(); ++col)
        for (int row = 0; row < RowCount(); ++row) {
            TGxCell *cell = nullptr;
            if (FGrid->SeekCell(FColList[col].GridPosition, FRowList[row].GridPosition, cell))
                cell->Clear(false, false);
        }
}

void TOrviDragTable::SplitGrid()
{
    orvidrag::SplitInside(*FGrid, GetGridArea());
}

void TOrviDragTable::ClearGridStyleAndValue()
{
    const plat::TRect area = GetGridArea();
    for (int row = area.Top; row <= area.Bottom; ++row)
        for (int col = area.Left; col <= area.Right; ++col) {
            TGxCell *cell = nullptr;
            // The comparison relies on the order of the cell type enum: moving a type across
            // cellCheckBox changes which cells are reset here.
            if (FGrid->SeekCell(col, row, cell) && cell->GetCellType() >= cellCheckBox)
                FGrid->SetCellTypes(col, row, cellTextBox);
        }
    TGxGridRange range(*FGrid, area.Left, area.Top, area.Right, area.Bottom);
    range.Clear(false);
    range.ClearStyle(false);
}

TOrviDragAreaTableFrame::TOrviDragAreaTableFrame(TGxCustomDataGrid *AGrid, const plat::TRect &AArea)
    : TOrviDragTable(AGrid)
{
    // During construction this virtual call reaches no further than this class, so an override in
    // a derived class would not run.
    Init(AArea);
}

void TOrviGridRectRange::Fixed(const TGxCustomGrid &AGrid, plat::TRect &ARect)
{
    QRect range = orvidrag::ToQRect(ARect);
    AGrid.Unions().ReCalcRange(range);
    ARect = orvidrag::ToRect(range);
}

void TOrviGridRectRange::Fixed(const TGxCustomGrid &AGrid, TOrviRectSide ASide, plat::TRect &ARect)
{
    const TOrviRowColAxis axis = ASide == rsTop || ASide == rsBottom ? RowAxis : ColAxis;
    const bool low = ASide == rsTop || ASide == rsLeft;
    const TOrviRowColAxis across = axis.Other();
    const int line = low ? axis.Lo(ARect) : axis.Hi(ARect);
    int edge = line;
    for (int at = across.Lo(ARect); at <= across.Hi(ARect); ++at) {
        const QPoint cell = axis.Cell(line, at);
        const QRect area = CellArea(AGrid, cell.x(), cell.y());
        edge = low ? std::min(edge, axis.Lo(area)) : std::max(edge, axis.Hi(area));
    }
    // An unmoved side returns at once, even if merged regions cross the other sides.
    if (edge == line)
        return;
    // With Top at 5 and a region over rows 3..6 crossing it, Top becomes 3. The added rows may cut
    // further regions, so the whole rectangle is widened again.
    ARect = low ? axis.WithLo(ARect, edge) : axis.WithHi(ARect, edge);
    Fixed(AGrid, ARect);
}
