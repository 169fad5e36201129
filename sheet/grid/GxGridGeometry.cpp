// The geometry of the grid: cell coordinates to viewport pixels and back,
// the scroll position and the frozen boundary.

#include "GxCustomGrid.h"
#include "GxGridCopyState_p.h"
#include "GxGridEventSink.h"
#include "GxGridRowColumn.h"
#include "GxGridShapes.h"
#include "GxStyleRecord.h"

#include <algorithm>
#include <limits>

std::int32_t TGxCustomGrid::ClientWidth() const
{
    return viewport()->width();
}

std::int32_t TGxCustomGrid::ClientHeight() const
{
    return viewport()->height();
}

std::int32_t TGxCustomGrid::GetViewColWidth(std::int32_t ACol) const
{
    return FColWidths->GetViewSize(ACol);
}

std::int32_t TGxCustomGrid::GetViewRowHeight(std::int32_t ARow) const
{
    return FRowHeights->GetViewHeight(ARow);
}

// Finds the left edge of the scrolled columns, which is where the frozen ones end. With three
// frozen columns of 50 pixels and the grid's origin at 10 it is 160.
std::int32_t TGxCustomGrid::CalcViewLockX() const
{
    return FColWidths->SummTo(0, ViewLockCol()) + FGridRectLeft;
}

std::int32_t TGxCustomGrid::CalcViewLockY() const
{
    return FRowHeights->SummTo(0, ViewLockRow()) + FGridRectTop;
}

std::int32_t TGxCustomGrid::CalcLeft(std::int32_t ACol) const
{
    // Frozen columns do not scroll, so they are measured from the grid's origin. The others are
    // measured from LeftCol(), starting at the pixel where that column is drawn.
    if (ACol < ViewLockCol())
        return FColWidths->SummTo(0, ACol) + FGridRectLeft;
    const std::int32_t col = ACol > FColCount ? FColCount - 1 : ACol;
    return FColWidths->SummTo(LeftCol(), col) + CalcViewLeftColX();
}

std::int32_t TGxCustomGrid::CalcTop(std::int32_t ARow) const
{
    if (ARow < ViewLockRow())
        return FRowHeights->SummTo(0, ARow) + FGridRectTop;
    // FRowCount itself is a valid argument and gives the bottom edge of the last row;
    // UpdatePageRect and FitTopRowToView depend on that.
    return FRowHeights->SummTo(TopRow(), std::min(ARow, FRowCount)) + CalcViewTopRowY();
}

// Picks the pane by comparing the pixel with the lock point, then scans that pane alone. Unlike
// PtToCoordInClient, it does not raise the result past the fixed rows and columns.
QPoint TGxCustomGrid::PtToCoord(const QPoint &APoint) const
{
    std::int32_t x = APoint.x(), y = APoint.y();
    const std::int32_t col = x < CalcViewLockX() ? FColWidths->ScanIndex(0, x, FGridRectLeft)
                                                 : FColWidths->ScanIndex(LeftCol(), x, CalcViewLeftColX());
    const std::int32_t row = y < CalcViewLockY() ? FRowHeights->ScanIndex(0, y, FGridRectTop)
                                                 : FRowHeights->ScanIndex(TopRow(), y, CalcViewTopRowY());
    return QPoint(col, row);
}

// The frozen part is scanned from the grid's origin, the scrolled part from
// the left column (top row) at the lock point; with nothing frozen every
// point is scanned in the scrolled part.
QPoint TGxCustomGrid::PtToCoordInClient(const QPoint &APoint) const
{
    const auto scan = [](const auto &ASizes, std::int32_t AAt, std::int32_t AOrigin, std::int32_t ALock,
                         bool AFrozen, std::int32_t AFirst, std::int32_t AOffset, std::int32_t AFixed) {
        // ScanIndex changes the pixel it is given, so it works on a copy.
        std::int32_t at = AAt;
        const std::int32_t index = AAt < ALock && AFrozen ? ASizes.ScanIndex(0, at, AOrigin)
                                                          : ASizes.ScanIndex(AFirst, at, ALock - AOffset);
        // A hit on the fixed cells counts as the first cell behind them: with two fixed columns, a
        // point over column 0 answers 2.
        return std::max(index, AFixed);
    };
    return QPoint(scan(*FColWidths, APoint.x(), FGridRectLeft, CalcViewLockX(), ViewLockCol() > FFixedColCount,
                       LeftCol(), FTopLeftOffset.x(), FFixedColCount),
                  scan(*FRowHeights, APoint.y(), FGridRectTop, CalcViewLockY(), ViewLockRow() > FFixedRowCount,
                       TopRow(), FTopLeftOffset.y(), FFixedRowCount));
}

// ScanIndex leaves in edge the pixel where the found column starts. With columns of 100 pixels
// drawn from 0 and a client width of 250, column 2 is found at 200; it is the answer if it may be
// cut off, otherwise column 1 is.
std::int32_t TGxCustomGrid::CalcRightCol(bool AHorzMustFullVisible, bool AClipInGridRange) const
{
    std::int32_t edge = ClientWidth();
    std::int32_t col = FColWidths->ScanIndex(LeftCol(), edge, CalcViewLeftColX());
    // A column that starts exactly at the client edge shows no pixel, so it is not counted even
    // when partial columns are. If the left column alone does not fit, asking for full visibility
    // gives LeftCol() - 1.
    if (AHorzMustFullVisible || edge == ClientWidth())
        --col;
    return AClipInGridRange ? std::min(col, GetViewColCount() - 1) : col;
}

std::int32_t TGxCustomGrid::CalcBottomRow(bool AVertMustFullVisible, bool AClipInGridRange) const
{
    // The footer covers the bottom of the window, so rows end above it. The limit is kept apart
    // from edge because the scan overwrites edge.
    const std::int32_t limit = ClientHeight() - GetFooterHeight();
    std::int32_t edge = limit;
    std::int32_t row = FRowHeights->ScanIndex(TopRow(), edge, CalcViewTopRowY());
    if (AVertMustFullVisible || edge == limit)
        --row;
    return AClipInGridRange ? std::min(row, GetViewRowCount() - 1) : row;
}

QPoint TGxCustomGrid::BottomRightCoord(bool AHorzMustFullVisible, bool AVertMustFullVisible,
                                       bool AClipInGridRange) const
{
    return QPoint(CalcRightCol(AHorzMustFullVisible, AClipInGridRange),
                  CalcBottomRow(AVertMustFullVisible, AClipInGridRange));
}

// Finds the top row that lets the rows before AEndRow fill the view, walking upwards from the end
// and taking each height off the room left. With 100 pixels free, no frozen rows and ten rows of
// 30, room goes 70, 40, 10, -20 at row 6, and the answer is 7.
std::int32_t TGxCustomGrid::GetTopRowToFill(std::int32_t AEndRow) const
{
    const std::int32_t top = CalcViewLockY();
    std::int32_t room = ClientHeight() - GetFooterHeight();
    std::int32_t row = std::min(AEndRow, GetViewRowCount());
    while (room > top && row > ViewLockRow())
        room -= GetViewRowHeight(--row);
    // The last row taken used up the room, so the walk went one row too far.
    if (room <= top)
        ++row;
    // A hidden row has no height and cannot serve as the top row, so the next visible one is
    // taken; if there is none, the result equals GetViewRowCount().
    while (row < GetViewRowCount() && GetRowHeights(row) == 0)
        ++row;
    return row;
}

std::int32_t TGxCustomGrid::GetMaxTopRow() const
{
    // The largest integer is cut down to the row count, so the fill is measured from the last row.
    return GetTopRowToFill(std::numeric_limits<std::int32_t>::max());
}

std::int32_t TGxCustomGrid::GetLeftColToFill(std::int32_t AEndCol) const
{
    // The same walk as in GetTopRowToFill, along columns and without a footer to subtract.
    const std::int32_t left = CalcViewLockX();
    std::int32_t room = ClientWidth();
    std::int32_t col = std::min(AEndCol, GetViewColCount());
    while (room > left && col > ViewLockCol())
        room -= GetViewColWidth(--col);
    if (room <= left)
        ++col;
    while (col < GetViewColCount() && GetColWidths(col) == 0)
        ++col;
    return col;
}

std::int32_t TGxCustomGrid::GetMaxLeftCol() const
{
    return GetLeftColToFill(std::numeric_limits<std::int32_t>::max());
}

namespace {

// Steps an index off hidden entries in the direction it moved, then once
// off a hidden frozen edge.
template <class THidden>
std::int32_t GxGeometrySkipHidden(std::int32_t AIndex, std::int32_t AOld, std::int32_t ALock, std::int32_t ACount,
                                  THidden AHidden)
{
    // With rows 4 and 5 hidden, moving from 3 to 4 lands on 6, and moving from 6 to 5 lands on 3.
    // An unchanged index that has become hidden steps forward.
    if (AIndex != AOld || AHidden(AIndex)) {
        const std::int32_t step = AIndex < AOld ? -1 : 1;
        while (AHidden(AIndex) && AIndex > ALock && AIndex < ACount)
            AIndex += step;
        // Moving backwards can stop on a hidden lock index; the frozen part lies before it, so the
        // only way out is forward.
        if (AIndex == ALock && AHidden(AIndex))
            ++AIndex;
    }
    return AIndex;
}

} // namespace

// Y is bounded by the last row as X by the last column: an unbounded top
// row would make the scroll range count to the largest integer.
void TGxCustomGrid::SetTopLeftCoord(const QPoint &AValue)
{
    if (FDestroying)
        return;
    const QPoint old = FTopLeftCoord;
    // The inner max keeps the upper bound from dropping below the lower one when nothing lies
    // behind the frozen part; std::clamp requires that order.
    std::int32_t x = std::clamp(AValue.x(), ViewLockCol(), std::max(ViewLockCol(), GetViewColCount() - 1));
    std::int32_t y = std::clamp(AValue.y(), ViewLockRow(), std::max(ViewLockRow(), GetViewRowCount() - 1));
    y = GxGeometrySkipHidden(y, old.y(), ViewLockRow(), GetViewRowCount(),
                             [this](std::int32_t ARow) { return GetRowHeights(ARow) == 0; });
    x = GxGeometrySkipHidden(x, old.x(), ViewLockCol(), GetViewColCount(),
                             [this](std::int32_t ACol) { return GetColWidths(ACol) == 0; });
    // Skipping hidden entries forward can run up to the count, one past the last index, so both
    // values are bounded again.
    y = std::min(y, std::max(ViewLockRow(), GetViewRowCount() - 1));
    x = std::min(x, std::max(ViewLockCol(), GetViewColCount() - 1));
    if (QPoint(x, y) == old)
        return;
    FIsScrolling = true;
    // The new position is stored before scrolling, because ScrollViewContent reads it through
    // LeftCol() and TopRow() and gets the previous one as an argument.
    FTopLeftCoord = QPoint(x, y);
    if (HandleAllocated()) {
        ScrollViewContent(old, FOldTopLeftOffset);
    } else {
        // Without a window there are no pixels to move, but shapes and scroll handlers are still
        // told, once for each axis that changed.
        if (x != old.x())
            Scrolled(x, true);
        if (y != old.y())
            Scrolled(y, false);
    }
    FIsScrolling = false;
}

void TGxCustomGrid::SetViewLockCoord(const QPoint &AValue)
{
    if (AValue.x() != FViewLockCoord.x()) {
        // A lock inside the fixed columns or past the last column falls back to the fixed count,
        // meaning nothing extra is frozen.
        const std::int32_t x = AValue.x() > FFixedColCount && AValue.x() < FColCount ? AValue.x() : FFixedColCount;
        FViewLockCoord.setX(x);
        // The scrolled pane must start at or behind the lock, so its first column is reset to the
        // new boundary. This is set directly, without the scroll events of SetTopLeftCoord.
        FTopLeftCoord.setX(x);
        UpdateScrollBar(false, false);
        InvalidateView();
        ViewLockColChanged();
    }
    if (AValue.y() != FViewLockCoord.y()) {
        const std::int32_t y = AValue.y() > FFixedRowCount && AValue.y() < FRowCount ? AValue.y() : FFixedRowCount;
        FViewLockCoord.setY(y);
        FTopLeftCoord.setY(y);
        UpdateScrollBar(true, false);
        InvalidateView();
    }
}

void TGxCustomGrid::ScrollInView(const QPoint &ACoord, bool AHorzMustFullVisible, bool AVertMustFullVisible)
{
    if (!HandleAllocated())
        return;
    const QPoint bottomRight = BottomRightCoord(AHorzMustFullVisible, AVertMustFullVisible, false);
    if (ACoord.x() < LeftCol() && ACoord.x() >= ViewLockCol()) {
        SetTopLeftCoord(QPoint(ACoord.x(), TopRow()));
    } else if (ACoord.x() > bottomRight.x()) {
        // Walks left from the target while there is room, so that the target ends up at the right
        // edge. With a client width of 300, nothing frozen and columns of 100, target 5 stops the
        // walk at column 2 and makes 3 the left column.
        std::int32_t room = ClientWidth() - GetViewColWidth(ACoord.x());
        std::int32_t col = ACoord.x();
        while (col > ViewLockCol() && room >= CalcViewLockX())
            room -= GetViewColWidth(--col);
        SetLeftCol(col + 1);
    }
    if (ACoord.y() < TopRow() && ACoord.y() >= ViewLockRow())
        SetTopLeftCoord(QPoint(LeftCol(), std::min(ACoord.y(), GetMaxTopRow())));
    else if (ACoord.y() >= bottomRight.y())
        SetTopRow(std::min(ACoord.y() + TopRow() - bottomRight.y(), GetMaxTopRow()));
}

void TGxCustomGrid::Scrolled(std::int32_t APos, bool AIsHorz)
{
    // Shapes are moved first, so handlers find them at their new places. APos is the new left
    // column or top row, not a pixel distance.
    if (IGxGridShapeManager *shapes = ShapeManager())
        shapes->RelocateAll();
    if (OnScroll)
        OnScroll(APos, AIsHorz);
    const auto &event = AIsHorz ? OnHorzScroll : OnVertScroll;
    if (event)
        event(this, APos);
}

void TGxCustomGrid::SetViewZoom(std::int32_t AValue)
{
    // Zoom is a percentage, and values of 4 or less are ignored, which keeps zero from becoming
    // the divisor in ViewToRaw.
    if (AValue <= 4)
        return;
    // While loading, the value is only stored; sizes, scroll bars and the window are left alone.
    if (IsLoading()) {
        FZoom = AValue;
        return;
    }
    if (AValue == FZoom)
        return;
    FZoom = AValue;
    FColWidths->SetViewZoom(AValue);
    FRowHeights->SetZoom(AValue);
    HiddenRowsChanged();
    UpdateScrollBar(false, true);
    UpdateScrollBar(true, true);
    InvalidateView();
}

std::int32_t TGxCustomGrid::RawToView(std::int32_t ASize) const
{
    // At a zoom of 150, a raw size of 20 becomes 30, and ViewToRaw turns 30 back into 20.
    return GxMulDiv(ASize, FZoom, 100);
}

std::int32_t TGxCustomGrid::ViewToRaw(std::int32_t ASize) const
{
    return GxMulDiv(ASize, 100, FZoom);
}

// AValue is a pixel distance from the start of the current top row. It is split into whole rows
// and a rest: with rows of 20, a value of 50 moves two rows on and leaves an offset of 10.
void TGxCustomGrid::SetTopRowOffset(std::int32_t AValue)
{
    std::int32_t top = AValue;
    const std::int32_t row = FRowHeights->ScanIndex(TopRow(), top, 0);
    // The previous offset must be saved before the row is set, since SetTopLeftCoord passes it on
    // to work out the pixel distance. Afterwards both are made equal, so that a later scroll by
    // whole rows sees no offset change.
    FOldTopLeftOffset = FTopLeftOffset;
    FTopLeftOffset.setY(AValue - top);
    SetTopRow(row);
    FOldTopLeftOffset = FTopLeftOffset;
}

void TGxCustomGrid::SetLeftColOffset(std::int32_t AValue)
{
    std::int32_t left = AValue;
    const std::int32_t col = FColWidths->ScanIndex(LeftCol(), left, 0);
    FOldTopLeftOffset = FTopLeftOffset;
    FTopLeftOffset.setX(AValue - left);
    SetLeftCol(col);
    FOldTopLeftOffset = FTopLeftOffset;
}

void TGxCustomGrid::SetViewScrollX(std::int32_t AValue)
{
    if (AValue == FViewScrollX)
        return;
    // Only the difference to the last scroll position is applied, so FViewScrollX must be updated
    // afterwards. Going from 100 to 130 with an offset of 5 asks for an offset of 35.
    SetLeftColOffset(LeftColOffset() + AValue - FViewScrollX);
    FViewScrollX = AValue;
}

void TGxCustomGrid::SetViewScrollY(std::int32_t AValue)
{
    if (AValue == FViewScrollY)
        return;
    SetTopRowOffset(TopRowOffset() + AValue - FViewScrollY);
    FViewScrollY = AValue;
}

// Per axis: the window content moves and the scroll bar, the sinks and the
// scroll events follow.
void TGxCustomGrid::ScrollViewContent(const QPoint &AOldCoord, const QPoint &AOldOffset)
{
    if (AOldCoord.x() != LeftCol() || AOldOffset.x() != FTopLeftOffset.x()) {
        // The distance the drawn content moves, positive to the right. Going back from column 3
        // with offset 5 to column 1 with offset 0, at 100 pixels a column, gives 205.
        const std::int32_t dx = AOldOffset.x() + FColWidths->SummTo(LeftCol(), AOldCoord.x()) - FTopLeftOffset.x();
        ScrollViewAxis(false, dx, AOldCoord.x() == FSelection.Bounds().left());
    }
    if (AOldCoord.y() != TopRow() || AOldOffset.y() != FTopLeftOffset.y()) {
        const std::int32_t dy = AOldOffset.y() + FRowHeights->SummTo(TopRow(), AOldCoord.y()) - FTopLeftOffset.y();
        ScrollViewAxis(true, dy, AOldCoord.y() == FSelection.Bounds().top());
    }
    // The copy marquee is drawn over the cells: moved pixels would carry it.
    if (FCopyState && FCopyState->FRangeFlashTimer)
        viewport()->update();
}

// Pixels already drawn move and Qt repaints the strips uncovered. Behind a
// see-through background or over a background picture nothing can move:
// the scrolled pane and the strip beside the frozen part are repainted.
void TGxCustomGrid::ScrollViewAxis(bool AIsVert, std::int32_t ADelta, bool AOldWasSelectionEdge)
{
    const QPoint lock = GetViewLockPoint();
    const QRect cells = GetVisibleCellRect();
    if (TransparentBackground() || HasBackgroundImage()) {
        if (AIsVert) {
            InvalidateRect(QRect(0, lock.y(), ClientWidth(), ClientHeight() - lock.y()));
            InvalidateRect(QRect(cells.left(), 0, ClientWidth() - cells.left(), lock.y()));
        } else {
            InvalidateRect(QRect(lock.x(), 0, ClientWidth() - lock.x(), ClientHeight()));
            InvalidateRect(QRect(0, cells.top(), lock.x(), ClientHeight() - cells.top()));
        }
    } else {
        if (HasEventSinks())
            FEventSinkList->ScrollNotify(this, AIsVert ? 1 : 0, false);
        // A moved selection edge at the frozen boundary is drawn again.
        constexpr std::int32_t edgeStrip = 10;
        if (AIsVert) {
            const std::int32_t top = lock.y() + 1;
            // QRect::bottom() is the last row of pixels inside the rectangle, hence the first + 1.
            // In page view the moved area ends near the inner margin, so the page's lower border
            // stays in place.
            const std::int32_t bottom = FViewModel == vmPage ? FPageRect.bottom() + 1 - PageInnerMargin + 1 : ClientHeight();
            viewport()->scroll(0, ADelta, QRect(0, top, ClientWidth(), std::max(bottom - top, 0)));
            if (ADelta > 0 && AOldWasSelectionEdge)
                InvalidateRect(QRect(0, top - edgeStrip / 2, ClientWidth(), edgeStrip));
        } else {
            const std::int32_t left = lock.x() + 1;
            viewport()->scroll(ADelta, 0, QRect(left, 0, std::max(ClientWidth() - left, 0), ClientHeight()));
            if (ADelta > 0 && AOldWasSelectionEdge)
                InvalidateRect(QRect(CalcViewLeftColX() - edgeStrip / 2, 0, edgeStrip, ClientHeight()));
        }
    }
    // The cached corner and the scroll bar are brought up to date before sinks and handlers run,
    // so those see the new state.
    UpdateCachedBottomRight();
    UpdateScrollBar(AIsVert, true);
    if (HasEventSinks())
        FEventSinkList->ScrollNotify(this, AIsVert ? 1 : 0, true);
    Scrolled(AIsVert ? TopRow() : LeftCol(), !AIsVert);
}

void TGxCustomGrid::SetViewModel(TGxGridViewModel AValue)
{
    if (AValue == FViewModel)
        return;
    FViewModel = AValue;
    InvalidateView();
}

void TGxCustomGrid::UpdatePageRect()
{
    if (FViewModel != vmPage)
        return;
    const std::int32_t width = PageIsAutoWidth ? FColWidths->SummTo(0, FColCount) : ClientWidth();
    std::int32_t height = PageIsAutoHeight ? CalcTop(FRowCount) : std::max(CalcTop(FRowCount), ClientHeight() - 2 * PageVertMargin);
    const std::int32_t margins = 2 * PageInnerMargin;
    // The page is centred only if it fits with its margins: 600 pixels of columns and inner
    // margins of 10 in a client width of 800 give a left of 90, and the cells start at 100.
    const std::int32_t left = PageIsHorzCenterAlign && width + margins < ClientWidth() ? (ClientWidth() - width - margins) / 2 : 0;
    height += margins;
    std::int32_t top = 0;
    if (height > ClientHeight())
        height = ClientHeight();
    else if (PageIsVertCenterAlign || ClientHeight() - height < 2 * PageVertMargin)
        top = (ClientHeight() - height) / 2;
    else
        top = PageVertMargin;
    FPageRect = QRect(left, top, width + margins, height);
    // Cells are placed and hit-tested from this origin, so it has to move together with the page.
    FGridRectLeft = left + PageInnerMargin;
    FGridRectTop = top + PageInnerMargin;
    InvalidateView();
}

// Pulls rows back into view when space is left under the last row, for example after the window
// grew. It does nothing if the grid is not scrolled or the last row is not in view.
void TGxCustomGrid::FitTopRowToView()
{
    if (TopRow() <= ViewLockRow() || CalcBottomRow(false, true) < FRowCount - 1)
        return;
    // Free pixels below the last row. With 50 free and rows of 20, two rows are pulled in and 10
    // pixels remain; if the last row is cut off, this is negative and the top row stays.
    std::int32_t room = ClientHeight() - GetFooterHeight() - CalcTop(FRowCount);
    std::int32_t row = TopRow() - 1;
    while (row >= ViewLockRow() && room - GetViewRowHeight(row) >= 0) {
        room -= GetViewRowHeight(row);
        --row;
    }
    SetTopRow(row + 1);
}

void TGxCustomGrid::FitLeftColToView()
{
    if (LeftCol() <= ViewLockCol() || CalcRightCol(false, true) < FColCount - 1)
        return;
    // Free pixels to the right of the last column, spent on whole columns from LeftCol()
    // backwards, never past the lock.
    std::int32_t room = ClientWidth() - CalcLeft(FColCount - 1) - GetViewColWidth(FColCount - 1);
    std::int32_t col = LeftCol() - 1;
    while (col >= ViewLockCol() && room - GetViewColWidth(col) >= 0) {
        room -= GetViewColWidth(col);
        --col;
    }
    SetLeftCol(col + 1);
}
