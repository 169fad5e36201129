// Keyboard steps of the selection: the current cell to the next selectable
// cell in a direction, or (with Shift) the end point past the merged
// regions the range touches.

#include "GxGridSelection.h"

#include "GxCustomGrid.h"
#include "Unions.h"

#include <algorithm>
#include <functional>

namespace {

// One step along one axis over visible lines; wrapping at the client edge
// when allowed. AWrapped tells whether it did.
struct TGxLineStep
{
    std::int32_t First, Last;
    bool CanWrap;
    std::function<bool(std::int32_t)> Visible;

    std::int32_t Next(std::int32_t AFrom, std::int32_t ADelta, bool &AWrapped) const
    {
        AWrapped = false;
        std::int32_t at = Skip(AFrom + ADelta, ADelta);
        if (at >= First && at <= Last)
            return at;
        if (!CanWrap)
            return AFrom;
        at = Skip(ADelta > 0 ? First : Last, ADelta);
        if (at < First || at > Last)
            return AFrom;
        AWrapped = true;
        return at;
    }

    std::int32_t Skip(std::int32_t AAt, std::int32_t ADelta) const
    {
        while (AAt >= First && AAt <= Last && !Visible(AAt))
            AAt += ADelta;
        return AAt;
    }
};

} // namespace

void TGxGridSelection::Move(TGridDir ADir, bool IsAnchor)
{
    TGxCustomGrid &grid = Grid();
    if (ADir == gdAuto)
        ADir = grid.CurrentMoveDir;
    if (ADir == gdNone || ADir == gdAuto)
        return;
    if (IsAnchor) {
        SetEndSel(AnchorStep(ADir));
        return;
    }
    QPoint start;
    switch (ADir) {
    case gdLeft: start = QPoint(GetLeft(), FRawCurrent.y()); break;
    case gdRight: start = QPoint(GetRight(), FRawCurrent.y()); break;
    case gdUp: start = QPoint(FRawCurrent.x(), GetTop()); break;
    default: start = QPoint(FRawCurrent.x(), GetBottom()); break;
    }
    QPoint target = StepFrom(start, ADir);
    if (grid.OnMoveCurrent)
        grid.OnMoveCurrent(&grid, target, ADir);
    SetCurrent(target);
}

// The end point one line beyond the regions the range touches.
QPoint TGxGridSelection::AnchorStep(TGridDir ADir) const
{
    const QRect range = Bounds();
    QPoint end = FEndSel;
    std::int32_t low = ADir == gdLeft || ADir == gdRight ? end.x() : end.y();
    std::int32_t high = low;
    for (const QRect &region : Grid().Unions().GetRangeList(range, false)) {
        const bool cols = ADir == gdLeft || ADir == gdRight;
        low = std::min(low, cols ? region.left() : region.top());
        high = std::max(high, cols ? region.right() : region.bottom());
    }
    switch (ADir) {
    case gdLeft: end.setX(low - 1); break;
    case gdRight: end.setX(high + 1); break;
    case gdUp: end.setY(low - 1); break;
    default: end.setY(high + 1); break;
    }
    return end;
}

// Steps until a selectable main cell, the start again, or the second
// coordinate wrapped twice.
QPoint TGxGridSelection::StepFrom(QPoint AStart, TGridDir ADir) const
{
    const TGxCustomGrid &grid = Grid();
    const bool cycle = grid.CurrentCycleMove;
    const TGxLineStep cols{grid.FixedColCount(), grid.ColCount() - 1, cycle && !grid.AutoColCount(),
                           [&grid](std::int32_t ACol) { return grid.GetColWidths(ACol) > 0; }};
    const TGxLineStep rows{grid.FixedRowCount(), grid.RowCount() - 1, cycle && !grid.AutoRowCount(),
                           [&grid](std::int32_t ARow) { return grid.GetRowHeights(ARow) > 0; }};
    const bool horz = ADir == gdLeft || ADir == gdRight;
    const std::int32_t delta = ADir == gdLeft || ADir == gdUp ? -1 : 1;
    const TGxLineStep &primary = horz ? cols : rows;
    const TGxLineStep &second = horz ? rows : cols;
    QPoint at = AStart;
    QPoint firstStep(-1, -1);
    int secondWraps = 0;
    for (;;) {
        bool wrapped = false;
        const std::int32_t from = horz ? at.x() : at.y();
        const std::int32_t next = primary.Next(from, delta, wrapped);
        if (next == from)
            return AStart;
        (horz ? at.rx() : at.ry()) = next;
        if (wrapped) {
            bool secondWrapped = false;
            std::int32_t &other = horz ? at.ry() : at.rx();
            other = second.Next(other, delta, secondWrapped);
            secondWraps += secondWrapped ? 1 : 0;
        }
        QPoint candidate = at;
        grid.ReCalcCoord(candidate);
        // A full cycle that never met the start (it lies on a hidden line) ends too.
        if (CanSelectAt(candidate) || at == AStart || at == firstStep || secondWraps >= 2)
            return candidate;
        if (firstStep.x() < 0)
            firstStep = at;
    }
}
