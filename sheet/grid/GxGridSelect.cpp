/*
 * Turns a request for a range, whole columns, whole rows or the entire grid into two moves: the
 * grid first brings the current cell to one corner, then the end point goes to the opposite one.
 * Corners are kept off the fixed cells and inside the grid. The count of selected rows is read
 * from the bounds, not from those two points.
 */
#include "GxCustomGrid.h"

#include <algorithm>

void TGxGridSelection::Select(const QRect &ARange, bool AScrollInView)
{
    FGrid.ChangeCurrent(QPoint(std::max(ARange.left(), FGrid.FixedColCount()),
                               std::max(ARange.top(), FGrid.FixedRowCount())),
                        AScrollInView, false);
    MoveEndSel(QPoint(std::min(ARange.right(), FGrid.ColCount() - 1),
                      std::min(ARange.bottom(), FGrid.RowCount() - 1)));
}

void TGxGridSelection::SelectAll()
{
    Select(QRect(QPoint(FGrid.FixedColCount(), FGrid.FixedRowCount()),
                 QPoint(FGrid.ColCount() - 1, FGrid.RowCount() - 1)),
           true);
}

void TGxGridSelection::SelectCol(std::int32_t AFrom, std::int32_t ATo)
{
    const std::int32_t last = FGrid.ColCount() - 1;
    // -1 keeps the present column. With 10 columns, 1 of them fixed, a request for 0 to 30 becomes
    // 1 to 9.
    const std::int32_t from = std::max(FGrid.FixedColCount(), std::min(AFrom == -1 ? FCurrent.x() : AFrom, last));
    const std::int32_t to = std::max(FGrid.FixedColCount(), std::min(ATo == -1 ? FEndPoint.x() : ATo, last));
    const QPoint current(from, FGrid.FixedRowCount());
    const QPoint end(to, FGrid.RowCount() - 1);
    if (FCurrent == current && FEndPoint == end)
        return;
    FGrid.ChangeCurrent(current, false, false);
    MoveEndSel(end);
}

void TGxGridSelection::SelectRow(std::int32_t AFrom, std::int32_t ATo)
{
    const std::int32_t last = FGrid.RowCount() - 1;
    const std::int32_t from = std::max(FGrid.FixedRowCount(), std::min(AFrom == -1 ? FCurrent.y() : AFrom, last));
    const std::int32_t to = std::max(FGrid.FixedRowCount(), std::min(ATo == -1 ? FEndPoint.y() : ATo, last));
    const QPoint current(FGrid.FixedColCount(), from);
    const QPoint end(FGrid.ColCount() - 1, to);
    if (FCurrent == current && FEndPoint == end)
        return;
    FGrid.ChangeCurrent(current, false, false);
    MoveEndSel(end);
}

std::int32_t TGxGridSelection::SelectedRowCount() const
{
    const QRect bounds = Bounds();
    const bool wholeRows = bounds.left() == FGrid.FixedColCount() && bounds.right() + 1 == FGrid.ColCount();
    // A partial selection counts no rows unless goRowSelect is on, which makes its full height
    // count.
    return wholeRows || FGrid.Options().Contains(goRowSelect) ? bounds.height() : 0;
}
