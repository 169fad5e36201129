// Where cells are on screen for painting, and how the grid asks for
// repainting: every request becomes an update of viewport pixels, held back
// inside the update bracket.

#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "Unions.h"

#include <algorithm>

namespace {

// Takes edges whose right and bottom lie just outside, while a QRect built from points includes
// both corners. Edges 10 and 30 give pixels 10 to 29, width 20. Equal edges give an empty
// rectangle, which InvalidateRect ignores.
QRect GxPixels(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight - 1, ABottom - 1));
}

} // namespace

std::int32_t TGxCustomGrid::ClientViewLeft() const
{
    // SummTo leaves out its end index, so this adds the widths of the fixed columns alone: two of
    // 40 and 60 pixels with a grid edge at 5 give 105.
    return FColWidths->SummTo(0, FFixedColCount) + FGridRectLeft;
}

std::int32_t TGxCustomGrid::ClientViewTop() const
{
    return FRowHeights->SummTo(0, FFixedRowCount) + FGridRectTop;
}

// The right edge is where the columns end or the client area does; rows
// likewise, unless the row count grows on demand.
QRect TGxCustomGrid::GetVisibleCellRect() const
{
    // Set afresh in both branches below, so nothing ScanIndex may leave in it reaches the result;
    // bottom is handled likewise.
    std::int32_t right = ClientWidth();
    if (FColWidths->ScanIndex(LeftCol(), right, CalcViewLeftColX()) >= GetViewColCount())
        right = std::min(ClientWidth(), CalcLeft(GetViewColCount()));
    else
        right = ClientWidth();
    std::int32_t bottom = ClientHeight();
    // With FAutoRowCount the scan is skipped and the cell area reaches the bottom of the client
    // area, whatever FRowCount is.
    if (!FAutoRowCount && FRowHeights->ScanIndex(TopRow(), bottom, CalcViewTopRowY()) >= FRowCount)
        bottom = std::min(ClientHeight(), CalcTop(FRowCount));
    else
        bottom = ClientHeight();
    return GxPixels(ClientViewLeft(), ClientViewTop(), right, bottom);
}

QRect TGxCustomGrid::CalcRangeRect(const QRect &ARange) const
{
    // Gives the pixel just past the last index, for either direction. Locked cells are summed from
    // 0; scrolling ones from the first in view, less the part of it scrolled off; an end hidden
    // between the two falls on the lock edge. With 2 locked, first 10, lock edge 120, offset 15
    // and cells of 50, end 12 gives 100 + 120 - 15 = 205 and end 8 gives 120.
    const auto edge = [](std::int32_t AEnd, std::int32_t ALock, std::int32_t AFirst, std::int32_t ALockPixel,
                         std::int32_t AOrigin, std::int32_t AOffset, auto ASumm) {
        if (AEnd <= ALock)
            return ASumm(0, AEnd) + AOrigin;
        // The max keeps the edge from moving into the locked cells when the offset exceeds the
        // summed width.
        if (AEnd > AFirst)
            return std::max(ASumm(AFirst, AEnd) + ALockPixel - AOffset, ALockPixel);
        return ALockPixel;
    };
    const std::int32_t right = edge(ARange.right() + 1, ViewLockCol(), LeftCol(), CalcViewLockX(), FGridRectLeft,
                                    FTopLeftOffset.x(), [this](std::int32_t A, std::int32_t B) { return FColWidths->SummTo(A, B); });
    const std::int32_t bottom = edge(ARange.bottom() + 1, ViewLockRow(), TopRow(), CalcViewLockY(), FGridRectTop,
                                     FTopLeftOffset.y(), [this](std::int32_t A, std::int32_t B) { return FRowHeights->SummTo(A, B); });
    return GxPixels(CalcLeft(ARange.left()), CalcTop(ARange.top()), right, bottom);
}

// Measures from a given cell placed at a given pixel, without the grid's scroll position or locked
// cells. With column 3 starting at x 100 and columns of 50, columns 4 to 5 cover pixels 150 to
// 249.
QRect TGxCustomGrid::RangeToPixelRect(const QRect &ARange, const QPoint &AStart, const QPoint &ABase) const
{
    return GxPixels(ABase.x() + FColWidths->SummTo(AStart.x(), ARange.left()),
                    ABase.y() + FRowHeights->SummTo(AStart.y(), ARange.top()),
                    ABase.x() + FColWidths->SummTo(AStart.x(), ARange.right() + 1),
                    ABase.y() + FRowHeights->SummTo(AStart.y(), ARange.bottom() + 1));
}

// The way back from RangeToPixelRect for the same start and base. The right and bottom pixels are
// inclusive, so they are scanned without adding 1. The edges are copied to locals that ScanIndex
// can take by reference.
QRect TGxCustomGrid::PixelRectToRange(const QRect &ARect, const QPoint &AStart, const QPoint &ABase) const
{
    std::int32_t left = ARect.left(), top = ARect.top(), right = ARect.right(), bottom = ARect.bottom();
    return QRect(QPoint(FColWidths->ScanIndex(AStart.x(), left, ABase.x()), FRowHeights->ScanIndex(AStart.y(), top, ABase.y())),
                 QPoint(FColWidths->ScanIndex(AStart.x(), right, ABase.x()),
                        FRowHeights->ScanIndex(AStart.y(), bottom, ABase.y())));
}

// Inside the update bracket the old corner stays, so a range test made there works with the view
// as it was before.
void TGxCustomGrid::UpdateCachedBottomRight()
{
    if (!IsUpdating() && HandleAllocated())
        FCachedBottomRightCoord = BottomRightCoord(false, false, true);
}

// The cached corner is refreshed before a request beyond it is dropped, so
// rows that came into view since the last scroll are not missed.
bool TGxCustomGrid::PastCachedView(std::int32_t ACol, std::int32_t ARow)
{
    const auto past = [&] { return ACol > FCachedBottomRightCoord.x() || ARow > FCachedBottomRightCoord.y(); };
    if (past())
        UpdateCachedBottomRight();
    // Asked again because the refresh may have moved the corner: with the cache at row 20 and a
    // request for row 25, a new corner at row 30 lets the request through.
    return past();
}

// The one pixel request that does not look at the update bracket; callers that must hold back test
// IsUpdating themselves. QWidget::update schedules a paint event, so nothing is drawn during the
// call.
void TGxCustomGrid::InvalidateRect(const QRect &ARect)
{
    if (HandleAllocated() && !ARect.isEmpty())
        viewport()->update(ARect);
}

void TGxCustomGrid::InvalidateView()
{
    // A request made during an update is dropped here, not remembered.
    if (HandleAllocated() && !IsUpdating())
        viewport()->update();
}

void TGxCustomGrid::InvalidateCell(std::int32_t ACol, std::int32_t ARow)
{
    InvalidateRange(QRect(ACol, ARow, 1, 1));
}

// The update bracket is tested here and not in InvalidateVisibleRange, so a range that has to
// respect the bracket comes in this way.
void TGxCustomGrid::InvalidateRange(const QRect &ARange)
{
    if (HandleAllocated() && !IsUpdating())
        InvalidateVisibleRange(ARange);
}

// Ranges that lie wholly out of view are dropped; others are cut to the view.
void TGxCustomGrid::InvalidateVisibleRange(const QRect &ARange)
{
    if (!HandleAllocated() || ARange.isEmpty())
        return;
    // A range counts as scrolled away only if it starts beyond the locked cells. With 2 locked
    // columns and the view starting at 10, columns 3 to 8 are dropped, but 1 to 8 stay because
    // column 1 is in view.
    const bool scrolledLeft = ARange.left() >= ViewLockCol() && ARange.right() < LeftCol();
    const bool scrolledUp = ARange.top() >= ViewLockRow() && ARange.bottom() < TopRow();
    if (scrolledLeft || scrolledUp || PastCachedView(ARange.left(), ARange.top()))
        return;
    QRect range = ARange;
    // The cut applies to a start in the hidden stretch; a range that starts in the locked cells
    // keeps its start.
    if (range.left() >= ViewLockCol() && range.left() < LeftCol())
        range.setLeft(LeftCol());
    if (range.top() >= ViewLockRow() && range.top() < TopRow())
        range.setTop(TopRow());
    range.setRight(std::min(range.right(), FCachedBottomRightCoord.x() + 1));
    range.setBottom(std::min(range.bottom(), FCachedBottomRightCoord.y() + 1));
    // Comes after the cut to the view, so anything the unions add to the range is not cut off
    // again.
    FUnions->ReCalcRange(range);
    InvalidateRect(CalcRangeRect(range).adjusted(0, 0, 1, 1));
}

// A negative ACount repaints from the row down to the bottom of the client area, as needed when
// the rows below have moved.
void TGxCustomGrid::InvalidateRow(std::int32_t AIndex, std::int32_t ACount)
{
    if (!HandleAllocated() || IsUpdating() || PastCachedView(0, AIndex))
        return;
    // One pixel higher, so the line above the row is repainted too. A row at 100 followed by two
    // more, all 20 high, with ACount 3 gives pixels 99 to 159.
    const std::int32_t top = CalcTop(AIndex) - 1;
    std::int32_t bottom = ClientHeight();
    if (ACount >= 0)
        bottom = std::min(bottom, CalcTop(AIndex) + FRowHeights->SummTo(AIndex, AIndex + ACount));
    InvalidateRect(GxPixels(0, top, ClientWidth(), bottom));
    // A union crossing the row can reach outside the strip, so the row is also sent through the
    // range path, which takes unions into account.
    if (FUnions->Count() > 0)
        InvalidateVisibleRange(QRect(QPoint(0, AIndex), QPoint(CalcRightCol(false, true), AIndex)));
}

// The same as InvalidateRow across columns: the strip starts one pixel to the left, and a negative
// ACount extends it to the right edge.
void TGxCustomGrid::InvalidateCol(std::int32_t AIndex, std::int32_t ACount)
{
    if (!HandleAllocated() || IsUpdating() || PastCachedView(AIndex, 0))
        return;
    const std::int32_t left = CalcLeft(AIndex) - 1;
    const std::int32_t right = ACount < 0 ? ClientWidth() : CalcLeft(AIndex) + FColWidths->SummTo(AIndex, AIndex + ACount);
    InvalidateRect(GxPixels(left, 0, right, ClientHeight()));
    if (FUnions->Count() > 0)
        InvalidateVisibleRange(QRect(QPoint(AIndex, 0), QPoint(AIndex, CalcBottomRow(true, true))));
}

// Everything after the resized row or column shifts, so the repaint runs from its start to the end
// of the client area. The last row or column is fitted afterwards, once the new size is in place.
void TGxCustomGrid::RepaintAfterSizeChange(bool AIsRow, std::int32_t AIndex, std::int32_t)
{
    if (!HandleAllocated() || IsUpdating())
        return;
    if (AIsRow) {
        InvalidateRect(GxPixels(0, CalcTop(AIndex), ClientWidth(), ClientHeight()));
        FitLastRowToClient();
    } else {
        InvalidateRect(GxPixels(CalcLeft(AIndex), 0, ClientWidth(), ClientHeight()));
        FitLastColToClient();
    }
}

void TGxCustomGrid::ApplyTransparency()
{
    const bool transparent = TransparentBackground();
    // An opaque viewport promises Qt that painting covers every pixel, so what lies behind is not
    // drawn first. A transparent one must give up both the promise and the automatic fill, or the
    // fill would hide the background.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    viewport()->setAutoFillBackground(!transparent);
}

bool TGxCustomGrid::DoDrawCell(TGxCanvas &ACanvas, const QRect &ARect, TGqCustomDrawStage AStage, const QPoint &ACoord)
{
    // With a handler the default drawing is off unless the handler turns it on; without one it is
    // on. DoDrawCellText starts from true in both cases.
    bool defaultDraw = !OnDrawCell;
    if (OnDrawCell)
        OnDrawCell(this, ACanvas, ARect, ACoord, AStage, defaultDraw);
    return defaultDraw;
}

bool TGxCustomGrid::DoDrawCellText(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, const QPoint &ACoord)
{
    bool defaultDraw = true;
    // OnDrawCellTextW takes precedence; when both are set, OnDrawCellText is not called.
    if (const auto &handler = OnDrawCellTextW ? OnDrawCellTextW : OnDrawCellText)
        handler(this, ACanvas, ARect, ACoord, AText, defaultDraw);
    return defaultDraw;
}

bool TGxCustomGrid::DoCellGetFont(std::int32_t ACol, std::int32_t ARow, QFont &AFont, TColor &AFontColor) const
{
    if (!OnCellGetFont)
        return false;
    // The cast is needed because the handler takes a grid it may change, while this query is
    // const. The result true says that a handler ran, not that it changed the font or colour.
    OnCellGetFont(const_cast<TGxCustomGrid *>(this), QPoint(ACol, ARow), AFont, AFontColor);
    return true;
}

void TGxCustomGrid::DoCellGetColor(const QPoint &ACoord, TColor &AColor) const
{
    if (OnCellGetColor)
        OnCellGetColor(const_cast<TGxCustomGrid *>(this), ACoord, AColor);
}
