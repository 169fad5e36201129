/*
 * Draws small corner marks in grid cells and tells whether a column or row is the first one shown
 * from a given side. The drawing methods take a pen from a cache kept for each thread and put it
 * on the painter through a scope object, which restores the old pen when the method ends. The
 * column and row tests share one search that reads sizes through a callable, so the same code
 * serves both axes and both directions.
 */
#include "OrviGridDrawHelper.h"

#include "GxCustomGrid.h"
#include "Screen.h"

#include <QtCore/QLine>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <functional>
#include <vector>

namespace OrviGridDrawHelperMarks {

constexpr int MarkLength = 5;

// Pens of the marks, made once per colour and width: designer grids draw
// marks in every cell they paint, so drawing one allocates nothing after
// the first.
const QPen &MarkPen(TColor AColor, int AWidth)
{
    thread_local std::vector<QPen> pens;
    const QColor color = plat::ToQColor(AColor);
    for (const QPen &pen : pens)
        if (pen.color() == color && pen.width() == AWidth)
            return pen;
    // A later addition can reallocate the vector and invalidate references returned earlier, so a
    // caller must use the pen before asking for another. TPenScope does, by passing it to the
    // painter in its constructor.
    QPen &pen = pens.emplace_back(color);
    pen.setWidth(AWidth);
    return pen;
}

// The pen for a block; the painter's own comes back after.
class TPenScope
{
public:
    // FPen copies the old pen before the body replaces it; a reference to the painter's pen would
    // not keep the old one.
    TPenScope(QPainter &APainter, const QPen &APen) : FPainter(APainter), FPen(APainter.pen())
    {
        FPainter.setPen(APen);
    }
    ~TPenScope() { FPainter.setPen(FPen); }
    TPenScope(const TPenScope &) = delete;
    TPenScope &operator=(const TPenScope &) = delete;

private:
    QPainter &FPainter;
    QPen FPen;
};

// A line is shown with a size above 0; a hidden one reads 0.
bool AnyShown(std::int32_t AFrom, std::int32_t ATo, const std::function<std::int32_t(std::int32_t)> &ASize)
{
    // An empty range, AFrom above ATo, shows nothing, so a target standing at the very start or
    // end can still be the first.
    for (std::int32_t i = AFrom; i <= ATo; ++i)
        if (ASize(i) > 0)
            return true;
    return false;
}

bool IsFirstShown(bool AForward, std::int32_t ATarget, std::int32_t AStart, std::int32_t AEnd,
                  const std::function<std::int32_t(std::int32_t)> &ASize)
{
    if (ASize(ATarget) <= 0)
        return false;
    // With sizes 0, 0, 40 for columns 1 to 3, column 3 is first going forward from 1, since 1 and
    // 2 read 0. Going backward with end 3, the range 4 to 3 is empty and column 3 is first again.
    return AForward ? !AnyShown(AStart, ATarget - 1, ASize) : !AnyShown(ATarget + 1, AEnd, ASize);
}

} // namespace OrviGridDrawHelperMarks

void TOrviGridDrawHelper::DrawCellAngelHandle(QPainter &ACanvas, const QRect &ARect, const QMargins &AMargin,
                                              TOrviCellAngelPosition APosition, TColor AColor)
{
    using OrviGridDrawHelperMarks::MarkLength;
    // capBottomRight matches neither test and so takes the right and bottom sides.
    const bool left = APosition == capLeftTop || APosition == capLeftBottom;
    const bool top = APosition == capLeftTop || APosition == capTopRight;
    // The rectangle's right and bottom are its edges, past the last pixel.
    const int x = left ? ARect.left() + AMargin.left() : ARect.left() + ARect.width() - AMargin.right();
    // With top 0, height 20 and a bottom margin of 2, y is 18; QRect::bottom() is 19 and would
    // give 17.
    const int y = top ? ARect.top() + AMargin.top() : ARect.top() + ARect.height() - AMargin.bottom();
    const OrviGridDrawHelperMarks::TPenScope pen(ACanvas, OrviGridDrawHelperMarks::MarkPen(AColor, 2));
    // Both arms start at the corner and run inwards, so their signs follow the side.
    ACanvas.drawLine(x, y, left ? x + MarkLength : x - MarkLength, y);
    ACanvas.drawLine(x, y, x, top ? y + MarkLength : y - MarkLength);
}

void TOrviGridDrawHelper::DrawCellHandle(QPainter &ACanvas, const QRect &ARect, const QMargins &AMargin,
                                         TColor AColor)
{
    for (TOrviCellAngelPosition position : {capLeftTop, capLeftBottom, capBottomRight, capTopRight})
        DrawCellAngelHandle(ACanvas, ARect, AMargin, position, AColor);
}

// Row by row, which rasterises far faster than a filled polygon of the same pixels.
void TOrviGridDrawHelper::DrawCellLeftTopTriggle(QPainter &ACanvas, const QRect &ARect, TColor AColor)
{
    const OrviGridDrawHelperMarks::TPenScope pen(ACanvas, OrviGridDrawHelperMarks::MarkPen(AColor, 1));
    const QPoint corner = ARect.topLeft();
    QLine rows[5];
    // Row 0 runs from offset 0 to 4, and each next row ends one pixel earlier, until row 4 is the
    // single point at offset 0.
    for (int row = 0; row < 5; ++row)
        rows[row] = QLine(corner + QPoint(0, row), corner + QPoint(4 - row, row));
    ACanvas.drawLines(rows, 5);
}

bool TOrviGridDrawHelper::CheckIsFirstValidateCol(TGxCustomGrid &AGrid, bool IsLeftToRight,
                                                  std::int32_t ATargetCol, std::int32_t AStartCol,
                                                  std::int32_t AEndCol)
{
    return OrviGridDrawHelperMarks::IsFirstShown(IsLeftToRight, ATargetCol, AStartCol, AEndCol,
                                                 [&](std::int32_t ACol) { return AGrid.GetColWidths(ACol); });
}

bool TOrviGridDrawHelper::CheckIsFirstValidateRow(TGxCustomGrid &AGrid, bool IsTopToBottom,
                                                  std::int32_t ATargetRow, std::int32_t AStartRow,
                                                  std::int32_t AEndRow)
{
    return OrviGridDrawHelperMarks::IsFirstShown(IsTopToBottom, ATargetRow, AStartRow, AEndRow,
                                                 [&](std::int32_t ARow) { return AGrid.GetRowHeights(ARow); });
}
