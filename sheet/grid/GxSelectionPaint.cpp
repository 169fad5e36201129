// How the selection draws itself over the painted cells: a tint (or a blend
// written straight into the scratch image) and an inverted frame with its
// fill handle.

#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "Screen.h"
#include "Unions.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

namespace {

QRect GxSelectionRect(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight - 1, ABottom - 1));
}

// Per channel: colour + (old - colour) * weight / 255.
void GxBlend(QImage &AImage, const QRegion &AArea, TColor AColor, int AWeight)
{
    const TColor rgb = plat::ColorToRGB(AColor);
    const int colour[3] = {int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)};
    for (const QRect &rect : AArea & AImage.rect())
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(AImage.scanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const int old[3] = {qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
                int mixed[3];
                for (int c = 0; c < 3; ++c)
                    mixed[c] = colour[c] + GxMulDiv(old[c] - colour[c], AWeight, 255);
                line[x] = qRgb(mixed[0], mixed[1], mixed[2]);
            }
        }
}

} // namespace

QRect TGxGridSelection::MergedBounds() const
{
    QRect bounds = Bounds();
    FGrid.Unions().ReCalcRange(bounds);
    return bounds;
}

void TGxGridSelection::MoveEndSel(const QPoint &APoint)
{
    if (APoint == FEndPoint)
        return;
    Invalidate();
    FEndPoint = APoint;
    Invalidate();
}

void TGxGridSelection::Invalidate() const
{
    if (!FGrid.HandleAllocated() || FGrid.IsUpdating())
        return;
    const QRect bounds = MergedBounds();
    for (const QRect &rect : FrameRegion(bounds))
        FGrid.InvalidateRect(rect);
    FGrid.InvalidateRange(bounds);
    // The header cells beside the selection show it highlighted.
    if (FGrid.FixedRowCount() > 0)
        FGrid.InvalidateRange(QRect(QPoint(bounds.left(), 0), QPoint(bounds.right(), FGrid.FixedRowCount() - 1)));
    if (FGrid.FixedColCount() > 0)
        FGrid.InvalidateRange(QRect(QPoint(0, bounds.top()), QPoint(FGrid.FixedColCount() - 1, bounds.bottom())));
}

QRegion TGxGridSelection::FrameRegion(const QRect &ARange) const
{
    const QRect pixels = FGrid.CalcRangeRect(ARange);
    const int left = pixels.left(), top = pixels.top(), right = pixels.right() + 1, bottom = pixels.bottom() + 1;
    QRegion frame = QRegion(GxSelectionRect(left - 1, top - 1, right + 2, bottom + 2)) -
                    QRegion(GxSelectionRect(left + 2, top + 2, right - 1, bottom - 1));
    frame -= QRegion(GxSelectionRect(right - 3, bottom - 3, right + 4, bottom + 4));
    frame += QRegion(GxSelectionRect(right - 2, bottom - 2, right + 3, bottom + 3));
    const auto clipEdge = [this](int AFirst, int AFixed, int ALock, int AScrolled, int AClientStart, int ALockPixel,
                                 int AOrigin) {
        if (AFirst == AFixed)
            return AClientStart + (AOrigin < AClientStart ? 1 : 0);
        if (AFirst == AScrolled && ALock > AFixed)
            return ALockPixel + (AOrigin < ALockPixel ? 1 : 0);
        return -1;
    };
    const int clipX = clipEdge(ARange.left(), FGrid.FixedColCount(), FGrid.ViewLockCol(), FGrid.LeftCol(),
                               FGrid.ClientViewLeft(), FGrid.CalcViewLockX(), FGrid.GridRectLeft());
    const int clipY = clipEdge(ARange.top(), FGrid.FixedRowCount(), FGrid.ViewLockRow(), FGrid.TopRow(),
                               FGrid.ClientViewTop(), FGrid.CalcViewLockY(), FGrid.GridRectTop());
    if (clipX >= 0 || clipY >= 0)
        frame &= QRegion(GxSelectionRect(std::max(clipX, 0), std::max(clipY, 0), FGrid.ClientWidth(), FGrid.ClientHeight()));
    return frame;
}

void TGxGridSelection::PaintFrame(QPainter &APainter) const
{
    const TGridOptions options = FGrid.Options();
    if (!Visible || HideBorder || options.Contains(goRowSelect) || options.Contains(goColSelect))
        return;
    const bool active = FGrid.hasFocus();
    if (!active && !options.Contains(goAlwaysShowSelection))
        return;
    const QRegion frame = FrameRegion(MergedBounds()) & QRegion(FGrid.GetVisibleCellRect().adjusted(1, 1, 0, 0));
    APainter.save();
    APainter.setClipRegion(frame, Qt::IntersectClip);
    if (active) {
        APainter.setCompositionMode(QPainter::RasterOp_NotDestination);
        APainter.fillRect(frame.boundingRect(), Qt::black);
    } else {
        APainter.fillRect(frame.boundingRect(), QColor(0xA0, 0xA0, 0xA4));
    }
    APainter.restore();
}

// With row (column) selection the whole rows (columns) of the main range
// are tinted; otherwise the range inside its frame, less the current cell.
void TGxGridSelection::PaintHighlight(QPainter &APainter, const QRect &AClipRect) const
{
    if (!Visible)
        return;
    const QRect bounds = MergedBounds();
    const TGridOptions options = FGrid.Options();
    QRegion area;
    if (options.Contains(goRowSelect) || options.Contains(goColSelect)) {
        const QRect client = FGrid.GetClientRange();
        const QRect whole = options.Contains(goRowSelect) ? QRect(QPoint(client.left(), bounds.top()), QPoint(client.right(), bounds.bottom()))
                                                          : QRect(QPoint(bounds.left(), client.top()), QPoint(bounds.right(), client.bottom()));
        area = FGrid.CalcRangeRect(whole);
    } else {
        const QRect pixels = FGrid.CalcRangeRect(bounds);
        area = GxSelectionRect(pixels.left() + 3, pixels.top() + 3, pixels.right(), pixels.bottom() - 1);
        QRect current(FCurrent, QSize(1, 1));
        FGrid.Unions().ReCalcRange(current);
        area -= FGrid.CalcRangeRect(current);
    }
    area &= AClipRect;
    if (area.isEmpty())
        return;
    auto *image = dynamic_cast<QImage *>(APainter.device());
    if ((AlphaBlend || TransparentColor) && image) {
        GxBlend(*image, area, TransparentColor ? TransparentColorValue : FGrid.SelectColor(), AlphaBlendValue);
        return;
    }
    const TColor tint = TGxCanvasHelper::LightenColor(FGrid.SelectColor(), 100 - FGrid.SelectColorAlpha());
    APainter.save();
    APainter.setClipRegion(area, Qt::IntersectClip);
    APainter.setCompositionMode(image ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_Multiply);
    APainter.fillRect(area.boundingRect(), plat::ToQColor(tint));
    APainter.restore();
}
