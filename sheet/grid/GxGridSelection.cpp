// Moving the current cell and the end point, keyboard steps, whole lines,
// extra ranges and the range operations over all of them.

#include "GxGridSelection.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFont.h"
#include "GxGridPaint_p.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "Unions.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <set>

namespace {

// The points may be any two opposite corners and are inclusive, while the result ends one past
// them: (5,2) and (3,4) give left 3, top 2, right 6, bottom 5.
TGxBounds GxSpanBounds(const QPoint &AFrom, const QPoint &ATo)
{
    return {std::min(AFrom.x(), ATo.x()), std::min(AFrom.y(), ATo.y()), std::max(AFrom.x(), ATo.x()) + 1,
            std::max(AFrom.y(), ATo.y()) + 1};
}

// The inclusive range a position covers: its merged region, or itself.
QRect GxCoveredRange(const TGxCustomGrid &AGrid, const QPoint &ACoord)
{
    QRect range(ACoord, QSize(1, 1));
    AGrid.Unions().ReCalcRange(range);
    return range;
}

} // namespace

TGxGridSelection::TGxGridSelection(TGxCustomGrid &AGrid) : TGxCellRangeOf<TGxGridRange>(AGrid, 1, 1, 1, 1) {}

TGxGridSelection::~TGxGridSelection() = default;

// An absent position answers as a stored empty cell of its kind would.
bool TGxGridSelection::CanSelectAt(const QPoint &ACoord) const
{
    TGxScratchCells cells(Grid());
    return cells.At(ACoord.x(), ACoord.y()).CanSelect();
}

void TGxGridSelection::SetCurCol(std::int32_t AValue)
{
    // During loading the column is only noted; ApplyLoadedCurrent later makes one move for both
    // axes.
    if (Grid().IsLoading())
        FLoadCurrent.setX(AValue);
    else
        SetCurrent(QPoint(AValue, FCurrent.y()));
}

void TGxGridSelection::SetCurRow(std::int32_t AValue)
{
    if (Grid().IsLoading())
        FLoadCurrent.setY(AValue);
    else
        SetCurrent(QPoint(FCurrent.x(), AValue));
}

void TGxGridSelection::ApplyLoadedCurrent()
{
    TGxCustomGrid &grid = Grid();
    // Inside an update MoveCurrent neither asks DoCurrentChanging nor raises the changed event, so
    // a loaded position is not announced as a user's move would be.
    grid.BeginUpdate();
    // A negative coordinate stands for none loaded, and that axis keeps its present one.
    SetCurrent(QPoint(FLoadCurrent.x() < 0 ? FCurrent.x() : FLoadCurrent.x(),
                      FLoadCurrent.y() < 0 ? FCurrent.y() : FLoadCurrent.y()));
    if (!CanSelectAt(FCurrent))
        Move(gdRight, false);
    grid.EndUpdate();
}

// Moves the current cell once the change is allowed. The end point and bounds stay behind unless
// ASetEndSel is set, so a caller passing false has to follow up with MoveEndSel.
void TGxGridSelection::MoveCurrent(const QPoint &APoint, bool ASetEndSel, bool AScrollInView)
{
    TGxCustomGrid &grid = Grid();
    if (APoint != FCurrent && grid.InClientRange(APoint)) {
        FRawCurrent = APoint;
        QPoint target = APoint;
        grid.ReCalcCoord(target);
        if (target != FCurrent && CanSelectAt(target)) {
            grid.DeactivateCell();
            if (grid.IsUpdating() || grid.DoCurrentChanging(target)) {
                // Both copies are needed: a handler that moves the cell again overwrites
                // FOldCurrent, while the local one still names the cell to repaint.
                const QPoint old = FCurrent;
                FOldCurrent = FCurrent;
                FCurrent = target;
                // A target left of the scrolled columns is brought into view even when
                // AScrollInView is false; locked columns need no scrolling.
                if (target.x() < grid.LeftCol() && target.x() >= grid.ViewLockCol())
                    grid.SetLeftCol(target.x());
                grid.ActivateCell(target);
                if (grid.HandleAllocated() && AScrollInView)
                    grid.ScrollInView(target, true, true);
                if (ASetEndSel)
                    SetEndSel(FCurrent);
                if (!grid.IsUpdating()) {
                    grid.DoCurrentChanged(target);
                    // The old current cell takes the tint, the new one loses it.
                    grid.InvalidateRange(GxCoveredRange(grid, old));
                    grid.InvalidateRange(GxCoveredRange(grid, target));
                }
            }
        }
    }
    // Placed after the tests, so the editor also opens when the move was refused or led nowhere.
    if (grid.Options().Contains(goAlwaysShowEditor) && !grid.Editing())
        grid.ShowEditor(true);
}

void TGxGridSelection::MoveEndSel(const QPoint &APoint, bool AScrollInView)
{
    if (APoint == FEndSel && APoint.x() != FCurrent.x() && APoint.y() != FCurrent.y())
        return;
    TGxCustomGrid &grid = Grid();
    if (!grid.InClientRange(APoint) || !CanSelectAt(APoint))
        return;
    FEndSel = APoint;
    if (AScrollInView && FEndSel != FCurrent && grid.HandleAllocated())
        grid.ScrollInView(FEndSel, true, true);
    // The bounds are spanned from the current cell, which is why callers move that one first.
    SetBounds(GxSpanBounds(FCurrent, FEndSel));
}

void TGxGridSelection::SetBounds(const TGxBounds &ABounds)
{
    TGxCustomGrid &grid = Grid();
    const TGxBounds old = FBounds;
    FBounds = ABounds;
    // Widened to whole merged regions before the comparison, so a change that such a region
    // swallows counts as none and raises no event.
    grid.Unions().ExpandRangeToUnions(FBounds);
    if (FBounds == old)
        return;
    // Comes before the handle test, so it also runs for a grid without a handle, where the
    // repainting and the event below are skipped.
    RangesChanged();
    if (!grid.HandleAllocated())
        return;
    InvalidateChange(old);
    InvalidateHeaders(old);
    if (!grid.IsUpdating() && grid.OnSelectionChange)
        grid.OnSelectionChange(&grid, Bounds());
}

void TGxGridSelection::Select(const QRect &ARange, bool AScrollInView)
{
    const TGxCustomGrid &grid = Grid();
    // The corners are confined to the cells beyond the fixed ones: with 10 columns, 1 of them
    // fixed, 0 to 20 becomes 1 to 9.
    MoveCurrent(QPoint(std::max(ARange.left(), grid.FixedColCount()), std::max(ARange.top(), grid.FixedRowCount())),
                false, AScrollInView);
    MoveEndSel(QPoint(std::min(ARange.right(), grid.ColCount() - 1), std::min(ARange.bottom(), grid.RowCount() - 1)),
               false);
}

void TGxGridSelection::SelectAll()
{
    const TGxCustomGrid &grid = Grid();
    Select(QRect(QPoint(grid.FixedColCount(), grid.FixedRowCount()), QPoint(grid.ColCount() - 1, grid.RowCount() - 1)),
           true);
}

void TGxGridSelection::SelectCol(std::int32_t AFrom, std::int32_t ATo)
{
    const TGxCustomGrid &grid = Grid();
    const std::int32_t last = grid.ColCount() - 1;
    // -1 keeps the present end. The lower limit is applied last, so it wins if the grid has no
    // column beyond the fixed ones.
    const std::int32_t from = std::max(grid.FixedColCount(), std::min(AFrom == -1 ? FCurrent.x() : AFrom, last));
    const std::int32_t to = std::max(grid.FixedColCount(), std::min(ATo == -1 ? FEndSel.x() : ATo, last));
    const QPoint current(from, grid.FixedRowCount());
    const QPoint end(to, grid.RowCount() - 1);
    if (FCurrent == current && FEndSel == end)
        return;
    MoveCurrent(current, false, false);
    MoveEndSel(end, false);
}

void TGxGridSelection::SelectRow(std::int32_t AFrom, std::int32_t ATo)
{
    const TGxCustomGrid &grid = Grid();
    const std::int32_t last = grid.RowCount() - 1;
    const std::int32_t from = std::max(grid.FixedRowCount(), std::min(AFrom == -1 ? FCurrent.y() : AFrom, last));
    // SelectRow(-1, 6) stretches the selection from the current row to row 6, whichever of the two
    // lies higher.
    const std::int32_t to = std::max(grid.FixedRowCount(), std::min(ATo == -1 ? FEndSel.y() : ATo, last));
    const QPoint current(grid.FixedColCount(), from);
    const QPoint end(grid.ColCount() - 1, to);
    if (FCurrent == current && FEndSel == end)
        return;
    MoveCurrent(current, false, false);
    MoveEndSel(end, false);
}

TSelectionState TGxGridSelection::State() const
{
    const TGxCustomGrid &grid = Grid();
    // The current cell has to be in the first free column and the end point in the last; the
    // bounds are not consulted.
    const bool fullRows = FCurrent.x() == grid.FixedColCount() && FEndSel.x() == grid.ColCount() - 1;
    const bool fullCols = FCurrent.y() == grid.FixedRowCount() && FEndSel.y() == grid.RowCount() - 1;
    if (fullRows && fullCols)
        return ssAll;
    if (fullRows)
        return ssFullRow;
    return fullCols ? ssFullCol : ssNormal;
}

void TGxGridSelection::CorrectRange(bool AScrollInView)
{
    TGxCustomGrid &grid = Grid();
    TGxBounds bounds = FBounds;
    // AHigh is one past the last line, and a point on that last line follows it. With 10 rows
    // left, bottom 12 and the end point in row 11, the end point goes to 9 and the bottom to 10.
    // If the range lay wholly beyond, ALow moves to 9 and one line remains.
    const auto fitEnd = [](std::int32_t &ALow, std::int32_t &AHigh, std::int32_t ACount, int &ACur, int &AEnd) {
        if (AHigh <= ACount)
            return;
        if (ACur == AHigh - 1)
            ACur = ACount - 1;
        if (AEnd == AHigh - 1)
            AEnd = ACount - 1;
        AHigh = ACount;
        if (ALow >= ACount)
            ALow = ACount - 1;
    };
    fitEnd(bounds.Left, bounds.Right, grid.ColCount(), FCurrent.rx(), FEndSel.rx());
    fitEnd(bounds.Top, bounds.Bottom, grid.RowCount(), FCurrent.ry(), FEndSel.ry());
    if (bounds.Top < grid.FixedRowCount()) {
        FCurrent.setY(std::max(FCurrent.y(), grid.FixedRowCount()));
        FEndSel.setY(std::max(FEndSel.y(), grid.FixedRowCount()));
        bounds.Top = grid.FixedRowCount();
        // Keeps the range at least one row high when it lay wholly in the fixed rows.
        bounds.Bottom = std::max(bounds.Bottom, grid.FixedRowCount() + 1);
    }
    // Points the bounds no longer reach come back inside the client cells.
    const auto clamp = [&grid](QPoint &APoint) {
        // std::clamp needs a lower limit no higher than the upper one, hence the inner max for a
        // grid without columns beyond the fixed ones.
        APoint.setX(std::clamp(APoint.x(), grid.FixedColCount(), std::max(grid.FixedColCount(), grid.ColCount() - 1)));
        APoint.setY(std::clamp(APoint.y(), grid.FixedRowCount(), std::max(grid.FixedRowCount(), grid.RowCount() - 1)));
    };
    clamp(FCurrent);
    clamp(FRawCurrent);
    clamp(FEndSel);
    SetBounds(bounds);
    if (AScrollInView && grid.HandleAllocated())
        grid.ScrollInView(FCurrent, true, true);
}

// Moves the points and the bounds by the same step. It bypasses SetBounds, so nothing is widened
// to merged regions, repainted here or reported through OnSelectionChange.
void TGxGridSelection::Shift(const QPoint &ADelta)
{
    FCurrent += ADelta;
    FRawCurrent += ADelta;
    FEndSel += ADelta;
    FOldCurrent += ADelta;
    FBounds = {FBounds.Left + ADelta.x(), FBounds.Top + ADelta.y(), FBounds.Right + ADelta.x(),
               FBounds.Bottom + ADelta.y()};
    RangesChanged();
}

void TGxGridSelection::SetSelecting(bool AValue)
{
    FSelecting = AValue;
    if (!AValue)
        FAutoScrollTimer.reset();
}

void TGxGridSelection::CancelMode()
{
    SetSelecting(false);
    // Has to come before the flags are cleared, as they are what tells that a frame is in use.
    if (FDragging || FDragAnchorBox)
        DrawDragFrame(DragTargetRange());
    FDragging = false;
    FWantDrag = false;
    FDragAnchorBox = false;
    SetFlashSelect(false);
    Invalidate();
}

void TGxGridSelection::SetActive(bool AValue)
{
    if (FActive == AValue)
        return;
    FActive = AValue;
    Invalidate();
}

void TGxGridSelection::SetVisible(bool AValue)
{
    if (FVisible == AValue)
        return;
    FVisible = AValue;
    Invalidate();
}

// A range inside an extra one adds nothing; one strictly containing extra
// ranges replaces them.
void TGxGridSelection::AddRange(const QRect &ARange)
{
    const TGxBounds added = TGxBounds::OfRange(ARange);
    // Erasing invalidates the iterators, so the search starts over after a removal until a pass
    // removes nothing.
    for (bool removed = true; removed;) {
        removed = false;
        for (auto it = FRangeList.rbegin(); it != FRangeList.rend(); ++it) {
            const QRect range = (*it)->GetRange();
            if (range.contains(ARange))
                return;
            // The new range must reach beyond the old one on all four sides: added columns 2 to 8
            // have Right 9, so a range ending in column 7 can be replaced, while one ending in 8
            // stays. Partly overlapping ranges remain side by side.
            if (added.Left < range.left() && added.Top < range.top() && added.Right > range.right() + 1 &&
                added.Bottom > range.bottom() + 1) {
                // The base of a reverse iterator lies one element further on, so stepping ahead
                // first makes it name the element found.
                FRangeList.erase(std::next(it).base());
                removed = true;
                break;
            }
        }
    }
    FRangeList.push_back(std::make_unique<TGxGridRange>(Grid(), ARange.left(), ARange.top(), ARange.right(),
                                                        ARange.bottom()));
    FRangeList.back()->Invalidate();
    RangesChanged();
}

void TGxGridSelection::ClearRanges()
{
    // The ranges are invalidated while they still exist, as each one knows its own area. The main
    // selection is not in the list and stays.
    for (const auto &range : FRangeList)
        range->Invalidate();
    FRangeList.clear();
    RangesChanged();
}

// An index outside the list gives the selection itself, so counting from 0 up to and including the
// list's size visits the extra ranges and then the main one.
TGxGridRange &TGxGridSelection::Ranges(std::int32_t AIndex)
{
    if (AIndex >= 0 && AIndex < std::int32_t(FRangeList.size()))
        return *FRangeList[std::size_t(AIndex)];
    return *this;
}

std::int32_t TGxGridSelection::SelectedRowCount() const
{
    const TGxCustomGrid &grid = Grid();
    // The cache also follows goRowSelect, which counts every range's rows.
    const bool rowSelect = grid.Options().Contains(goRowSelect);
    if (FSelectedRows && FSelectedRowsRowSelect != rowSelect)
        FSelectedRows.reset();
    if (!FSelectedRows) {
        FSelectedRowsRowSelect = rowSelect;
        // A set counts a row once however many ranges cover it: rows 2 to 5 and 4 to 7 give 6, not
        // 8.
        std::set<std::int32_t> rows;
        const auto addRows = [&grid, &rows, rowSelect](const TGxGridRange &ARange) {
            if (rowSelect ||
                (ARange.GetLeft() == grid.FixedColCount() && ARange.GetRight() + 1 == grid.ColCount()))
                for (std::int32_t row = ARange.GetTop(); row <= ARange.GetBottom(); ++row)
                    rows.insert(row);
        };
        for (const auto &range : FRangeList)
            addRows(*range);
        addRows(*this);
        FSelectedRows = std::make_unique<std::vector<std::int32_t>>(rows.begin(), rows.end());
    }
    return std::int32_t(FSelectedRows->size());
}

void TGxGridSelection::ForEachRange(const std::function<void(TGxGridRange &)> &AProc)
{
    for (const auto &range : FRangeList)
        AProc(*range);
}

void TGxGridSelection::ForAll(const std::function<void(TGxCell &)> &AProc)
{
    ForEachRange([&AProc](TGxGridRange &ARange) { ARange.ForAll(AProc); });
    // The qualified name reaches the base version for the main range; unqualified, this method
    // would call itself without end. A cell lying in two ranges is visited twice.
    TGxGridRange::ForAll(AProc);
}

void TGxGridSelection::SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor, bool AInerRow,
                                 bool AInnerCol)
{
    // Borders are set range by range, so the sides follow the edges of each range and not a common
    // outline.
    ForEachRange([&](TGxGridRange &ARange) { ARange.SetBorder(ASides, AStyle, AColor, AInerRow, AInnerCol); });
    TGxGridRange::SetBorder(ASides, AStyle, AColor, AInerRow, AInnerCol);
}

void TGxGridSelection::SetBgColor(TColor AValue)
{
    ForEachRange([AValue](TGxGridRange &ARange) { ARange.SetBgColor(AValue); });
    TGxGridRange::SetBgColor(AValue);
}

void TGxGridSelection::SetFontName(const QString &AName)
{
    ForEachRange([&AName](TGxGridRange &ARange) { ARange.SetFontName(AName); });
    TGxGridRange::SetFontName(AName);
}

void TGxGridSelection::ClearStyle(bool AEditMode)
{
    ForEachRange([AEditMode](TGxGridRange &ARange) { ARange.ClearStyle(AEditMode); });
    TGxGridRange::ClearStyle(AEditMode);
}

void TGxGridSelection::Clear(bool AEditMode)
{
    ForEachRange([AEditMode](TGxGridRange &ARange) { ARange.Clear(AEditMode); });
    TGxGridRange::Clear(AEditMode);
}

void TGxGridSelection::SetRowHeight(std::int32_t AValue, bool ASetCustomHeight)
{
    TGxCustomGrid &grid = Grid();
    bool wholeRows = IsFullRow();
    // A single range that is not made of whole rows is enough to limit the change to the current
    // cell's row.
    ForEachRange([&wholeRows](TGxGridRange &ARange) { wholeRows = wholeRows && ARange.IsFullRow(); });
    std::set<std::int32_t> rows;
    if (wholeRows) {
        const auto addRows = [&rows](const TGxGridRange &ARange) {
            for (std::int32_t row = ARange.GetTop(); row <= ARange.GetBottom(); ++row)
                rows.insert(row);
        };
        ForEachRange(addRows);
        addRows(*this);
    } else {
        rows.insert(FCurrent.y());
    }
    grid.BeginUpdate();
    for (std::int32_t row : rows) {
        grid.SetRowHeights(row, AValue);
        if (ASetCustomHeight)
            grid.GetRowObject(row).SetOption(roCustomHeight, true);
    }
    grid.EndUpdate(false);
    if (!grid.IsUpdating()) {
        // The set is ordered, so its first element is the topmost changed row. Repainting runs
        // from there, or from the top row if that lies lower, to the end, because a new height
        // shifts the rows below.
        const std::int32_t top = std::max(*rows.begin(), grid.TopRow());
        grid.InvalidateRange(QRect(QPoint(0, top), QPoint(grid.ColCount() - 1, grid.RowCount() - 1)));
    }
}

// Answers for the current cell alone, as do the two alignment getters; other selected cells may
// differ.
TFontStyles TGxGridSelection::GetFontStyle() { return Grid().CurCell().GetRealStyle(uaFont).Font().Style(); }

TGxGridHorzAlign TGxGridSelection::GetHorzAlign()
{
    return Grid().CurCell().GetRealStyle(uaAlignment).HorzAlign();
}

TGxGridVertAlign TGxGridSelection::GetVertAlign()
{
    return Grid().CurCell().GetRealStyle(uaAlignment).VertAlign();
}

bool TGxGridSelection::Merged() const { return Grid().Unions().FindUnionByBounds(FBounds) != nullptr; }

void TGxGridSelection::SetMerged(bool AValue)
{
    if (AValue)
        Merge();
    else
        Split();
}

void TGxGridSelection::AdjustRowHeightAuto() { Grid().AdjustRowHeightAuto(GetTop(), GetBottom()); }

void TGxGridSelection::AdjustColWidthAuto() { Grid().AdjustColWidthAuto(GetLeft(), GetRight()); }

// Insertion goes by the current cell and deletion by the bounds: with the current cell in row 7
// and the end point in row 4, InsertRow works at 7 and DeleteRow starts at 4. Extra ranges are
// left out of both.
void TGxGridSelection::InsertRow(std::int32_t ACount) { Grid().InsertRow(FCurrent.y(), ACount, false); }

void TGxGridSelection::InsertCol(std::int32_t ACount) { Grid().InsertCol(FCurrent.x(), ACount); }

void TGxGridSelection::DeleteRow() { Grid().DeleteRow(GetTop(), RowCount()); }

void TGxGridSelection::DeleteCol() { Grid().DeleteCol(GetLeft(), ColCount()); }

// Copies the blending and transparency settings; the target keeps its own points, bounds and extra
// ranges.
void TGxGridSelection::AssignTo(TGxGridSelection &ADest) const
{
    ADest.AlphaBlend = AlphaBlend;
    ADest.AlphaBlendValue = AlphaBlendValue;
    ADest.TransparentColor = TransparentColor;
    ADest.TransparentColorValue = TransparentColorValue;
}
