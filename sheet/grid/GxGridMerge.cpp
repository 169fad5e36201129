// The grid's direct merge and split, and the lookups of merged regions.

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "Unions.h"

void TGxCustomGrid::Merge(const QRect &ARange)
{
    // Clipping comes first: a range reaching past the last column or row is merged only as far as
    // the grid goes, and one wholly outside does nothing.
    QRect range = ARange & QRect(0, 0, FColCount, FRowCount);
    if (range.isEmpty())
        return;
    FUnions->ReCalcRange(range);
    GetCells(range.left(), range.top()).SetUnionRange(range);
    // Inside an update bracket the union is already set, but the repaint and the selection's
    // correction are skipped here.
    if (IsUpdating())
        return;
    InvalidateRange(range);
    FSelection.CorrectRange();
}

void TGxCustomGrid::Split(const QRect &ARange)
{
    FUnions->RemoveUnionsIn(TGxBounds::OfRange(ARange));
    InvalidateRange(ARange);
}

void TGxCustomGrid::Split(TGxCell &ACell)
{
    Split(GetCellBounds(ACell));
}

std::int32_t TGxCustomGrid::GetMergedCellCount() const
{
    return FUnions->Count();
}

QRect TGxCustomGrid::GetMergedRange(std::int32_t AIndex) const
{
    return FUnions->Items(AIndex).RangeRect();
}

bool TGxCustomGrid::IsUnionMainCell(const TGxCell &ACell) const
{
    return ACell.Union() && &ACell.Union()->MainCell() == &ACell;
}

bool TGxCustomGrid::ReCalcCoord(QPoint &ACoord) const
{
    return FUnions->ReCalcCoord(ACoord);
}

QRect TGxCustomGrid::GetCellBounds(const TGxCell &ACell) const
{
    // An unmerged cell counts as a 1 x 1 range, so callers such as Split and CellHint need no case
    // of their own.
    return ACell.Union() ? ACell.Union()->RangeRect() : QRect(ACell.Coord(), QSize(1, 1));
}
