// The selection under the mouse: selecting cells, whole rows and columns,
// adding ranges with Ctrl, moving the selection by its frame, filling by
// its handle, picking a formula reference, and scrolling while the mouse
// is held outside the cells.

#include "GxGridSelection.h"

#include "GxCustomGrid.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "Unions.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdlib>

namespace {

// Starts from the one cell and lets the unions widen it in place, so a press on a merged header
// that covers columns 3 to 5 works on all three.
QRect GxMouseCellRange(const TGxCustomGrid &AGrid, const QPoint &ACoord)
{
    QRect range(ACoord, QSize(1, 1));
    AGrid.Unions().ReCalcRange(range);
    return range;
}

// Right and Bottom are exclusive here. Moving by the negated grabbed cell gives offsets: columns 2
// to 4 (Left 2, Right 5) grabbed at column 3 become -1 and 2, and MoveTarget adds the pointer's
// cell back.
TGxBounds GxMovedBounds(const TGxBounds &ABounds, int ADx, int ADy)
{
    return {ABounds.Left + ADx, ABounds.Top + ADy, ABounds.Right + ADx, ABounds.Bottom + ADy};
}

} // namespace

// For cells whose pixels span x 100 to 199, the handle takes 198 to 204 and the frame takes 98 to
// 102 and 198 to 203. The handle is tested first because the two overlap at the corner.
int TGxGridSelection::HitTestFrame(int X, int Y) const
{
    const QRect pixels = Grid().CalcRangeRect(Bounds());
    const int right = pixels.right() + 2, bottom = pixels.bottom() + 2;
    if (X >= right - 3 && X <= right + 3 && Y >= bottom - 3 && Y <= bottom + 3)
        return 2;
    const QRect outer(QPoint(pixels.left() - 2, pixels.top() - 2), QPoint(right + 2, bottom + 2));
    const QRect inner(QPoint(pixels.left() + 3, pixels.top() + 3), QPoint(right - 4, bottom - 4));
    return outer.contains(X, Y) && !inner.contains(X, Y) ? 1 : 0;
}

// The fixed cells beside the primary range's rows or above its columns; the exclusive Right and
// Bottom make the upper tests strict.
bool TGxGridSelection::InSelectionHeaders(const QPoint &ACoord) const
{
    const TGxCustomGrid &grid = Grid();
    const bool rowStrip = ACoord.x() < grid.FixedColCount() && ACoord.y() >= FBounds.Top && ACoord.y() < FBounds.Bottom;
    const bool colStrip = ACoord.y() < grid.FixedRowCount() && ACoord.x() >= FBounds.Left && ACoord.x() < FBounds.Right;
    return rowStrip || colStrip;
}

// Decides which gesture a press begins, the first match winning: picking a reference, a double
// click, ending a running gesture, the frame or handle, headers, then cells. MouseMove carries the
// gesture on and MouseUp completes it, both by the flags set here.
void TGxGridSelection::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    TGxCustomGrid &grid = Grid();
    const QPoint coord = grid.PtToCoord(QPoint(X, Y));
    if (FFlashSelect && !FSelecting) {
        if (AButton == Qt::LeftButton && grid.InClientRange(coord)) {
            FlashSelectStart(coord);
            SetSelecting(true);
        }
        return;
    }
    const bool dbl = AShift.testFlag(plat::ssDouble);
    // A double click does something on the fill handle alone; elsewhere it is swallowed, so the
    // selection stays as it was.
    if (dbl && !FSelecting && !grid.Editing()) {
        if (AButton == Qt::LeftButton && !DisableDrag && !HideBorder && HitTestFrame(X, Y) == 2)
            FillDownFromLeft();
        return;
    }
    // A press during selecting or editing only ends the selecting; it does not also move the
    // current cell.
    if (FSelecting || grid.Editing() || dbl) {
        SetSelecting(false);
        return;
    }
    // Selecting must not outlive an exception from a handler or a selection change, or later mouse
    // moves would go on extending the range with no button held.
    try {
        if (AButton == Qt::LeftButton && !DisableDrag && !HideBorder) {
            const int hit = HitTestFrame(X, Y);
            if (hit == 1) {
                // The frame reaches past the cells, so the press may fall on a neighbour: with
                // columns 2 to 4 selected, column 5 is clamped to 4. The grabbed cell is thus one
                // of the range's own.
                FDragCoord = QPoint(std::clamp(coord.x(), FBounds.Left, FBounds.Right - 1),
                                    std::clamp(coord.y(), FBounds.Top, FBounds.Bottom - 1));
                // Only arms the move; MouseMove starts it once the pointer has gone far enough.
                // Returning here keeps the extra ranges, which a press on a cell without Ctrl
                // would clear.
                FWantDrag = true;
                FDragTargetBounds = FBounds;
                FBeginDragPos = QPoint(X, Y);
                FDragBoundsOffset = GxMovedBounds(FBounds, -FDragCoord.x(), -FDragCoord.y());
                return;
            }
            if (hit == 2) {
                if (grid.Editing())
                    grid.HideEditor(true);
                FDragAnchorBox = true;
                FDragCoord = QPoint(FDragTargetBounds.Right - 1, FDragTargetBounds.Bottom - 1);
                // The target starts as the selection itself, so a release without movement fills
                // nothing. The frame drawn next is the one FillDragTo or DropFill later toggles
                // off.
                FDragTargetBounds = FBounds;
                DrawDragFrame(DragTargetRange());
                return;
            }
        }
        // Another button inside the primary range or its headers leaves the selection alone;
        // outside, it selects like a click but does not start selecting by dragging over cells.
        if (AButton != Qt::LeftButton && (IncludeCoord(coord) || InSelectionHeaders(coord)))
            return;
        if (grid.OnStartSelect)
            grid.OnStartSelect(&grid);
        // The old primary range has to be stored before the calls below replace it.
        if (AShift.testFlag(plat::ssCtrl))
            AddRange(Bounds());
        else
            ClearRanges();
        if (!grid.InClientRange(coord)) {
            MouseDownOnHeader(AButton, AShift, coord, X);
            return;
        }
        if (AButton == Qt::LeftButton && !grid.Editing())
            SetSelecting(true);
        // Shift keeps the current cell as the anchor and moves the end point alone.
        if (grid.Options().Contains(goRangeSelect) && AShift.testFlag(plat::ssShift)) {
            SetEndSel(coord);
        } else {
            MoveCurrent(coord, true, false);
            // Without goRangeSelect there is nothing to extend, so the selecting begun above ends
            // at once.
            if (!grid.Options().Contains(goRangeSelect))
                SetSelecting(false);
        }
        // ExtendTo goes by this state; a value left from an earlier header press would make the
        // drag select whole rows or columns.
        FState = ssNormal;
    } catch (...) {
        SetSelecting(false);
        throw;
    }
}

// Header clicks select whole rows or columns (from the current one with
// Shift), or start moving them.
void TGxGridSelection::MouseDownOnHeader(Qt::MouseButton AButton, plat::TShiftState AShift, const QPoint &ACoord,
                                         int X)
{
    TGxCustomGrid &grid = Grid();
    const TGridOptions options = grid.Options();
    const bool left = AButton == Qt::LeftButton, shift = AShift.testFlag(plat::ssShift);
    const bool alt = AShift.testFlag(plat::ssAlt);
    const QRect cell = GxMouseCellRange(grid, ACoord);
    if (ACoord.x() < grid.FixedColCount() && ACoord.y() >= grid.FixedRowCount() && options.Contains(goRangeSelect)) {
        const bool lastCol = ACoord.x() == grid.FixedColCount() - 1;
        if (options.Contains(goColSelect)) {
            MoveCurrent(QPoint(FCurrent.x(), ACoord.y()), true, false);
            return;
        }
        if (left) {
            // A press on a row already selected whole picks it up for moving instead of selecting
            // again. Only the header column next to the cells does this.
            if (options.Contains(goRowMoving) && lastCol && State() == ssFullRow && IncludeCoord(QPoint(FBounds.Left, ACoord.y()))) {
                grid.SetGridState(gsRowMoving);
                return;
            }
            SetSelecting(true);
            FState = ssFullRow;
        }
        // Shift selects to the far edge of a merged header: from current row 10, a header over
        // rows 4 to 6 gives 10 to 4, one over 14 to 16 gives 10 to 16.
        if (shift)
            SelectRow(FCurrent.y(), cell.top() < FCurrent.y() ? cell.top() : cell.bottom());
        else
            SelectRow(cell.top(), cell.bottom());
        // Alt selects and starts the move in one press, so the selection has to be made first.
        if (options.Contains(goRowMoving) && alt && lastCol)
            grid.SetGridState(gsRowMoving);
        return;
    }
    if ((ACoord.y() < grid.FixedRowCount() && ACoord.x() >= grid.FixedColCount()) || !options.Contains(goRangeSelect)) {
        if (ACoord.y() >= grid.FixedRowCount())
            return;
        const bool lastRow = ACoord.y() == grid.FixedRowCount() - 1;
        if (options.Contains(goRowSelect)) {
            MoveCurrent(QPoint(ACoord.x(), FCurrent.y()), true, false);
            // Compared after MoveCurrent, which may have settled on another column, such as the
            // main cell of a merged region.
            if (options.Contains(goColMoving) && lastRow && ACoord.x() == FCurrent.x())
                grid.SetGridState(gsColMoving);
            return;
        }
        if (options.Contains(goRangeSelect) && left) {
            // The right end of a wide last-row header belongs to its menu.
            const QRect pixels = grid.CalcRangeRect(cell);
            // Headers of 30 pixels or less have no menu part, so their whole width still selects.
            if (grid.ShowHeaderMenu() && cell.bottom() == grid.FixedRowCount() - 1 && pixels.width() > 30 &&
                X > pixels.right() - grid.RawToView(15))
                return;
            const bool prior = grid.OptionsEx().Contains(goxColMovePrior);
            // With goxColMovePrior the first press already moves the column; otherwise it must be
            // the current column of a whole-column selection.
            if (options.Contains(goColMoving) && lastRow && (prior || (State() == ssFullCol && ACoord.x() == FCurrent.x()))) {
                if (prior && ACoord.x() != FCurrent.x())
                    MoveCurrent(QPoint(ACoord.x(), FCurrent.y()), true, false);
                grid.SetGridState(gsColMoving);
                return;
            }
            SetSelecting(true);
            FState = ssFullCol;
        }
        if (shift)
            SelectCol(FCurrent.x(), cell.left() < FCurrent.x() ? cell.left() : cell.right());
        else
            SelectCol(cell.left(), cell.right());
        if (options.Contains(goColMoving) && alt && lastRow)
            grid.SetGridState(gsColMoving);
        return;
    }
    if (ACoord.x() < grid.FixedColCount() && ACoord.y() < grid.FixedRowCount() && options.Contains(goRangeSelect))
        SelectAll();
}

// Shared by mouse moves and scrolling ticks. Picking a reference comes first because it does not
// set FState; the other cases keep the current row, column or cell as the anchor. No scrolling
// into view here, as the edge timer does that.
void TGxGridSelection::ExtendTo(const QPoint &ACoord)
{
    if (FFlashSelect) {
        FlashSelectEnd(ACoord);
        return;
    }
    switch (FState) {
    case ssFullRow: SelectRow(FCurrent.y(), ACoord.y()); break;
    case ssFullCol: SelectCol(FCurrent.x(), ACoord.x()); break;
    default: MoveEndSel(ACoord, false); break;
    }
}

void TGxGridSelection::MouseMove(plat::TShiftState /*AShift*/, int X, int Y)
{
    if (!FSelecting && !FDragging && !FDragAnchorBox && !FWantDrag)
        return;
    TGxCustomGrid &grid = Grid();
    // Directions are bits and may combine: past the bottom right corner gives 4 + 8 = 12. A
    // whole-column state ignores the vertical edges, a whole-row state the horizontal ones.
    int direct = 0;
    if (FState != ssFullCol) {
        direct |= Y > grid.ClientHeight() ? sdDown : 0;
        direct |= Y < grid.CalcViewLockY() ? sdUp : 0;
    }
    if (FState != ssFullRow) {
        direct |= X > grid.ClientWidth() ? sdRight : 0;
        direct |= X < grid.CalcViewLockX() ? sdLeft : 0;
    }
    // Called with 0 as well, so coming back over the cells stops the timer. While outside, the
    // ticks advance the gesture instead of this method.
    SetAutoScroll(direct);
    if (direct)
        return;
    const QPoint coord = grid.PtToCoord(QPoint(X, Y));
    if (FSelecting)
        ExtendTo(coord);
    if (FWantDrag) {
        const int threshold = QApplication::startDragDistance();
        const bool near = std::abs(X - FBeginDragPos.x()) <= threshold && std::abs(Y - FBeginDragPos.y()) <= threshold;
        // The move needs both a distance beyond the platform's drag threshold and a cell other
        // than the grabbed one.
        if (near || coord == FDragCoord)
            return;
        FDragCoord = coord;
        FDragTargetBounds = MoveTarget();
        DrawDragFrame(DragTargetRange());
        FDragging = true;
        FWantDrag = false;
        UpdateDragCursor();
    } else if (FDragging) {
        DragTo(coord);
    } else if (FDragAnchorBox) {
        FillDragTo(coord, X, Y);
    }
}

// DrawDragFrame toggles, so the old target is drawn again to remove it before the bounds change;
// the other order would leave the old frame standing.
void TGxGridSelection::DragTo(const QPoint &ACoord)
{
    if (ACoord == FDragCoord)
        return;
    DrawDragFrame(DragTargetRange());
    FDragCoord = ACoord;
    FDragTargetBounds = MoveTarget();
    DrawDragFrame(DragTargetRange());
    UpdateDragCursor();
}

void TGxGridSelection::DragOverEnter(const QRect &ADragBoundsOffset, const QPoint &ACoord)
{
    if (FDragging)
        return;
    FDragBoundsOffset = TGxBounds::OfRange(ADragBoundsOffset);
    FDragCoord = ACoord;
    FDragTargetBounds = MoveTarget();
    DrawDragFrame(DragTargetRange());
    FDragging = true;
}

// The stored target must still be the one last drawn, since this second call is what removes its
// frame.
void TGxGridSelection::DragOverLeave()
{
    if (!FDragging)
        return;
    FDragging = false;
    DrawDragFrame(DragTargetRange());
}

// The bounds with the grabbed cell at the mouse, kept inside the client cells.
TGxBounds TGxGridSelection::MoveTarget() const
{
    TGxCustomGrid &grid = Grid();
    TGxBounds target = GxMovedBounds(FDragBoundsOffset, FDragCoord.x(), FDragCoord.y());
    // With client columns 1 to 9 (ColCount 10), a target with Left 8 and Right 12 gets dx -2 and
    // becomes 6 to 10; Left -1 and Right 3 get 2. For a range that fits, at most one term is
    // nonzero.
    const int dx = std::max(grid.FixedColCount() - target.Left, 0) - std::max(target.Right - grid.ColCount(), 0);
    const int dy = std::max(grid.FixedRowCount() - target.Top, 0) - std::max(target.Bottom - grid.RowCount(), 0);
    target = GxMovedBounds(target, dx, dy);
    // The handler's range is taken as it is, after the clamping.
    if (grid.OnSelectionCalcDragDestRange) {
        QRect range = target.RangeRect();
        grid.OnSelectionCalcDragDestRange(&grid, range);
        target = TGxBounds::OfRange(range);
    }
    return target;
}

// A refusal changes only the cursor here; DropDrag asks the handler again.
void TGxGridSelection::UpdateDragCursor()
{
    TGxCustomGrid &grid = Grid();
    bool accept = true;
    if (grid.OnSelectionDragMove)
        grid.OnSelectionDragMove(&grid, DragTargetRange(), accept);
    grid.viewport()->setCursor(accept ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

// The fill runs down when the mouse is further down than right of the
// selection's top-left, else to the right.
void TGxGridSelection::FillDragTo(const QPoint &ACoord, int X, int Y)
{
    TGxCustomGrid &grid = Grid();
    if (ACoord.x() < FBounds.Left || ACoord.y() < FBounds.Top)
        return;
    const QRect cell = grid.CalcRangeRect(QRect(ACoord, QSize(1, 1)));
    // A cell counts once the mouse passes its middle: in column 5, left of the centre still gives
    // column 4.
    const QPoint coord(ACoord.x() - (X < cell.center().x() ? 1 : 0), ACoord.y() - (Y < cell.center().y() ? 1 : 0));
    const QRect selection = grid.CalcRangeRect(Bounds());
    if (coord == FDragCoord || Y == selection.top())
        return;
    FDragCoord = coord;
    // Within the selection's own columns the fill runs down whatever the distances.
    const bool down = (coord.x() >= FBounds.Left && coord.x() < FBounds.Right) ||
                      X - selection.left() < Y - selection.top();
    // Starting from the selection changes one side only: rows 2 to 4 with the mouse past the
    // middle of row 8 give Bottom 9, while the columns stay.
    TGxBounds target = FBounds;
    if (down)
        target.Bottom = std::min(coord.y() + 1, grid.RowCount());
    else
        target.Right = std::min(coord.x() + 1, grid.ColCount());
    if (target == FDragTargetBounds)
        return;
    DrawDragFrame(DragTargetRange());
    FDragTargetBounds = target;
    DrawDragFrame(DragTargetRange());
}

void TGxGridSelection::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int /*X*/, int /*Y*/)
{
    if (AButton != Qt::LeftButton)
        return;
    TGxCustomGrid &grid = Grid();
    if (FSelecting) {
        SetSelecting(false);
        if (grid.OnEndSelect)
            grid.OnEndSelect(&grid);
    }
    FWantDrag = false;
    if (FDragging)
        DropDrag(AShift);
    else if (FDragAnchorBox)
        DropFill(AShift);
}

// Without Ctrl the cells move, with it they are copied.
void TGxGridSelection::DropDrag(plat::TShiftState AShift)
{
    TGxCustomGrid &grid = Grid();
    FDragging = false;
    grid.SetGridState(gsNormal);
    grid.viewport()->unsetCursor();
    // Removes the frame before any early return below, so a refused or unchanged drop leaves none
    // behind.
    DrawDragFrame(DragTargetRange());
    if (FDragTargetBounds == FBounds)
        return;
    const QRect dest = DragTargetRange();
    bool accept = true;
    if (grid.OnSelectionDragMove)
        grid.OnSelectionDragMove(&grid, dest, accept);
    if (!accept)
        return;
    // A handler that sets handled replaces the grid's own command; without a registered command an
    // unhandled drop does nothing.
    bool handled = false;
    if (grid.OnSelectionDragDrop)
        grid.OnSelectionDragDrop(&grid, dest, handled);
    const auto &entry = TGxGridCommandFactory::Instance().DragDropCommand;
    if (!handled && entry)
        grid.ExecuteCommand(entry(grid, grid, Bounds(), dest, grid.DefaultPasteMode(), !AShift.testFlag(plat::ssCtrl)));
}

// DoDragFill can refuse the fill. Afterwards the selection covers the filled range, or, without
// goRangeSelect, the current cell goes to its bottom right.
void TGxGridSelection::DropFill(plat::TShiftState AShift)
{
    TGxCustomGrid &grid = Grid();
    FDragAnchorBox = false;
    const QRect dest = DragTargetRange();
    DrawDragFrame(dest);
    if (!(FDragTargetBounds == FBounds)) {
        if (grid.DoDragFill(Bounds(), dest)) {
            grid.DragFill(Bounds(), dest, AShift.testFlag(plat::ssCtrl), grid.DefaultPasteMode());
            if (grid.Options().Contains(goRangeSelect)) {
                MoveCurrent(dest.topLeft(), false, false);
                MoveEndSel(dest.bottomRight(), false);
            } else {
                MoveCurrent(dest.bottomRight(), true, false);
            }
        }
    }
    Invalidate();
}

// The timer exists just while scrolling is wanted. Its first tick comes after 30 ms; further moves
// outside only change the direction and do not restart the wait.
void TGxGridSelection::SetAutoScroll(int ADirect)
{
    FScrollDirect = ADirect;
    if (!ADirect) {
        FAutoScrollTimer.reset();
        return;
    }
    if (!FAutoScrollTimer) {
        FAutoScrollTimer = std::make_unique<QTimer>();
        FAutoScrollTimer->setInterval(30);
        QObject::connect(FAutoScrollTimer.get(), &QTimer::timeout, [this] { AutoScrollTick(); });
        FAutoScrollTimer->start();
    }
}

// The gesture follows the line scrolled into view at the edge: AAt is the
// cell at the mouse's place clamped to the visible cells.
void TGxGridSelection::AutoScrollTick()
{
    TGxCustomGrid &grid = Grid();
    // Read afresh on each tick, because a mouse held still sends no moves.
    const QPoint pos = CursorPos ? CursorPos() : grid.viewport()->mapFromGlobal(QCursor::pos());
    const bool framed = FDragging || FDragAnchorBox;
    if (framed)
        DrawDragFrame(DragTargetRange());
    // Stays -1 when no line could be scrolled or the mouse is no longer past that edge, which ends
    // the timer below.
    int distance = -1;
    const auto scrolled = [&](bool AVert, int ADistance) {
        const QPoint mouse = grid.PtToCoord(QPoint(std::clamp(pos.x(), grid.CalcViewLockX(), grid.ClientWidth() - 1),
                                                   std::clamp(pos.y(), grid.CalcViewLockY(), grid.ClientHeight() - 1)));
        const int line = AVert ? (ADistance > 0 && pos.y() >= grid.ClientHeight() ? grid.CalcBottomRow(false, true) : grid.TopRow())
                               : (ADistance > 0 && pos.x() >= grid.ClientWidth() ? grid.CalcRightCol(false, true) : grid.LeftCol());
        // Selecting keeps the end point's other coordinate, so scrolling down does not shift its
        // column; moves and fills take it from the mouse.
        const QPoint at = AVert ? QPoint(FSelecting ? FEndSel.x() : mouse.x(), line) : QPoint(line, FSelecting ? FEndSel.y() : mouse.y());
        if (FSelecting)
            ExtendTo(at);
        if (FDragging) {
            FDragCoord = at;
            FDragTargetBounds = MoveTarget();
        } else if (FDragAnchorBox) {
            (AVert ? FDragTargetBounds.Bottom : FDragTargetBounds.Right) =
                std::min(line + 1, AVert ? grid.RowCount() : grid.ColCount());
        }
        distance = std::max(distance, ADistance);
    };
    if (FScrollDirect & sdDown) {
        if (grid.TopRow() < grid.GetMaxTopRow()) {
            grid.SetTopRow(grid.TopRow() + 1);
            scrolled(true, pos.y() - grid.ClientHeight());
        }
    } else if (FScrollDirect & sdUp) {
        if (grid.TopRow() > grid.ViewLockRow()) {
            grid.SetTopRow(grid.TopRow() - 1);
            scrolled(true, grid.CalcViewLockY() - pos.y());
        }
    }
    if (FScrollDirect & sdRight) {
        if (grid.LeftCol() < grid.GetMaxLeftCol()) {
            grid.SetLeftCol(grid.LeftCol() + 1);
            scrolled(false, pos.x() - grid.ClientWidth());
        }
    } else if (FScrollDirect & sdLeft) {
        if (grid.LeftCol() > grid.ViewLockCol()) {
            grid.SetLeftCol(grid.LeftCol() - 1);
            scrolled(false, grid.CalcViewLockX() - pos.x());
        }
    }
    if (framed)
        DrawDragFrame(DragTargetRange());
    if (distance < 0) {
        FAutoScrollTimer.reset();
        return;
    }
    // The farther out, the faster: 0 pixels give 500 ms, 10 give 400, and 49 or more give 10, so
    // the interval never reaches zero.
    if (FAutoScrollTimer)
        FAutoScrollTimer->setInterval(500 - std::min(distance, 49) * 500 / 50);
}

int TGxGridSelection::AutoScrollInterval() const { return FAutoScrollTimer ? FAutoScrollTimer->interval() : 0; }
