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
#include <QtGui/QTransform>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <functional>

namespace {

// Takes right and bottom edges one past the area and turns them into QRect's inclusive corners:
// edges 0, 0, 10, 5 give columns 0 to 9 and rows 0 to 4.
QRect GxSelectionRect(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight - 1, ABottom - 1));
}

// Per channel: colour + (old - colour) * weight / 255.
// The image's own pixels under a region of logical pixels.
QRegion GxDevicePixels(const QImage &AImage, const QRegion &AArea)
{
    // At a ratio of 2, logical columns 0 to 9 become device columns 0 to 19. The cut to the
    // image's rectangle keeps the scan line and pixel indexes of the callers' loops in range.
    const qreal ratio = AImage.devicePixelRatio();
    return (ratio == 1.0 ? AArea : QTransform::fromScale(ratio, ratio).map(AArea)) & AImage.rect();
}

// AWeight is the share of the old pixel: 255 keeps it and 0 gives the plain colour. Colour 200
// over old 100 at weight 51 gives 200 - 20 = 180. The pixels are written past the painter, so its
// clip has no effect here and the caller must cut the area itself.
void GxBlend(QImage &AImage, const QRegion &AArea, TColor AColor, int AWeight)
{
    const TColor rgb = plat::ColorToRGB(AColor);
    // The lowest byte is red, the reverse of QRgb, so the channels are unpacked in the same order
    // as the old pixel's below.
    const int colour[3] = {int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)};
    for (const QRect &rect : GxDevicePixels(AImage, AArea))
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // The cast needs an image with 32 bits per pixel.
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

// Darkens the cells by the tint: pattern AND destination.
void GxSelectionTint(QPainter &APainter, const QRegion &AArea, TColor ATint)
{
    if (AArea.isEmpty())
        return;
    // Qt's bitwise raster operations depend on the paint engine, so a device that is not an image
    // gets multiply instead. Over white both modes give exactly the tint.
    const bool raster = dynamic_cast<QImage *>(APainter.device()) != nullptr;
    APainter.save();
    APainter.setClipRegion(AArea, Qt::IntersectClip);
    APainter.setCompositionMode(raster ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_Multiply);
    APainter.fillRect(AArea.boundingRect(), plat::ToQColor(ATint));
    APainter.restore();
}

} // namespace

void TGxGridSelection::Invalidate()
{
    TGxCustomGrid &grid = Grid();
    if (!grid.HandleAllocated() || grid.IsUpdating())
        return;
    const QRect bounds = Bounds();
    // The frame reaches past the range's cells, and its handle further still, so its rectangles
    // are invalidated apart from the range.
    for (const QRect &rect : FrameRegion(bounds))
        grid.InvalidateRect(rect);
    TGxGridRange::Invalidate();
    // The header cells beside the selection show it highlighted.
    if (grid.FixedRowCount() > 0)
        grid.InvalidateRange(QRect(QPoint(bounds.left(), 0), QPoint(bounds.right(), grid.FixedRowCount() - 1)));
    if (grid.FixedColCount() > 0)
        grid.InvalidateRange(QRect(QPoint(0, bounds.top()), QPoint(grid.FixedColCount() - 1, bounds.bottom())));
}

// The part inside the frame that takes the tint: cell pixels 0 to 99 across and 0 to 19 down give
// columns 3 to 98 and rows 3 to 17. PaintHighlight uses the same insets; if the two differed,
// InvalidateChange would miss pixels whose tint changes.
QRegion TGxGridSelection::InteriorRegion(const TGxBounds &ABounds) const
{
    const QRect pixels = Grid().CalcRangeRect(ABounds.RangeRect());
    return QRegion(GxSelectionRect(pixels.left() + 3, pixels.top() + 3, pixels.right(), pixels.bottom() - 1));
}

// Only what differs between the old and the new look.
void TGxGridSelection::InvalidateChange(const TGxBounds &AOld)
{
    TGxCustomGrid &grid = Grid();
    if (grid.IsUpdating())
        return;
    const TGridOptions options = grid.Options();
    QRegion changed;
    if (options.Contains(goRowSelect) || options.Contains(goColSelect)) {
        const bool rows = options.Contains(goRowSelect);
        const auto band = [&grid, rows](const TGxBounds &ABounds) {
            const QRect client = grid.GetClientRange();
            const QRect range = ABounds.RangeRect();
            return QRegion(grid.CalcRangeRect(rows ? QRect(QPoint(client.left(), range.top()), QPoint(client.right(), range.bottom()))
                                                   : QRect(QPoint(range.left(), client.top()), QPoint(range.right(), client.bottom()))));
        };
        // The exclusive or leaves the pixels in just one of the two bands, so a selection growing
        // by one row repaints that row alone.
        changed = band(AOld) ^ band(FBounds);
    } else {
        // Interior and frame are compared separately and then joined. If they were joined first, a
        // pixel turning from frame to interior would be in both looks, cancel out and keep its old
        // picture.
        changed = (InteriorRegion(AOld) ^ InteriorRegion(FBounds)) |
                  (FrameRegion(AOld.RangeRect()) ^ FrameRegion(FBounds.RangeRect()));
    }
    for (const QRect &rect : changed & QRegion(grid.viewport()->rect()))
        grid.InvalidateRect(rect);
}

// The header strips beside the changed columns and rows.
void TGxGridSelection::InvalidateHeaders(const TGxBounds &AOld)
{
    TGxCustomGrid &grid = Grid();
    // Repaints the part of one header strip that a change from the old to the new bounds affects.
    // The high ends are exclusive, one past the last selected line; ARange turns inclusive line
    // numbers into the cells of the strip.
    const auto strip = [&grid](std::int32_t AOldLow, std::int32_t AOldHigh, std::int32_t ANewLow,
                               std::int32_t ANewHigh, bool AWhole, const std::function<QRect(std::int32_t, std::int32_t)> &ARange) {
        if (AOldLow == ANewLow && AOldHigh == ANewHigh && !AWhole)
            return;
        const std::int32_t low = std::min(AOldLow, ANewLow), high = std::max(AOldHigh, ANewHigh);
        if (AWhole) {
            grid.InvalidateRange(ARange(0, high - 1));
            return;
        }
        // The lines in one range but not in the other, and the header cell
        // beside each change, whose edge shows where the selection ends.
        if (AOldLow != ANewLow)
            grid.InvalidateRange(ARange(low - 1, std::max(AOldLow, ANewLow)));
        // Going from columns 2 to 5 (end 6) to columns 2 to 7 (end 8) repaints 5 to 8: the former
        // last header, the added ones and the one after them.
        if (AOldHigh != ANewHigh)
            grid.InvalidateRange(ARange(std::min(AOldHigh, ANewHigh) - 1, high));
    };
    const TGxBounds &now = FBounds;
    if (grid.FixedRowCount() > 0) {
        const std::int32_t row = grid.FixedRowCount() - 1;
        const auto fullCols = [&grid](const TGxBounds &AB) { return AB.Top == grid.FixedRowCount() && AB.Bottom == grid.RowCount(); };
        strip(AOld.Left, AOld.Right, now.Left, now.Right, fullCols(AOld) || fullCols(now),
              [row](std::int32_t ALow, std::int32_t AHigh) { return QRect(QPoint(ALow, row), QPoint(AHigh, row)); });
    }
    if (grid.FixedColCount() > 0) {
        const std::int32_t col = grid.FixedColCount() - 1;
        const auto fullRows = [&grid](const TGxBounds &AB) { return AB.Left == grid.FixedColCount() && AB.Right == grid.ColCount(); };
        strip(AOld.Top, AOld.Bottom, now.Top, now.Bottom, fullRows(AOld) || fullRows(now),
              [col](std::int32_t ALow, std::int32_t AHigh) { return QRect(QPoint(col, ALow), QPoint(col, AHigh)); });
    }
}

// Builds the frame as an outer rectangle less a hole, after making the right and bottom edges
// exclusive. Cell pixels 10 to 49 give an outer span of 9 to 51 and a hole of 12 to 48, so the
// bands cover 9 to 11 and 49 to 51, three pixels each. Painting and invalidation both use this
// region, which keeps them in agreement.
QRegion TGxGridSelection::FrameRegion(const QRect &ARange) const
{
    const TGxCustomGrid &grid = Grid();
    const QRect pixels = grid.CalcRangeRect(ARange);
    const int left = pixels.left(), top = pixels.top(), right = pixels.right() + 1, bottom = pixels.bottom() + 1;
    QRegion frame = QRegion(GxSelectionRect(left - 1, top - 1, right + 2, bottom + 2)) -
                    QRegion(GxSelectionRect(left + 2, top + 2, right - 1, bottom - 1));
    // A 7-pixel square is cut out of the corner and a 5-pixel handle put in its middle, which
    // leaves a one-pixel gap round the handle. The order matters, as the cut would erase a handle
    // added first.
    frame -= QRegion(GxSelectionRect(right - 3, bottom - 3, right + 4, bottom + 4));
    frame += QRegion(GxSelectionRect(right - 2, bottom - 2, right + 3, bottom + 3));
    // Finds where the frame is cut on one axis, or -1 for no cut. A range starting at the first
    // line after the fixed ones is cut at the client start, and one starting at the first scrolled
    // line behind locked lines at the lock edge, so the outer pixels stay off the cells before it.
    // The cut moves one pixel further when the origin lies before that edge.
    const auto clipEdge = [](int AFirst, int AFixed, int ALock, int AScrolled, int AClientStart, int ALockPixel,
                                 int AOrigin) {
        if (AFirst == AFixed)
            return AClientStart + (AOrigin < AClientStart ? 1 : 0);
        if (AFirst == AScrolled && ALock > AFixed)
            return ALockPixel + (AOrigin < ALockPixel ? 1 : 0);
        return -1;
    };
    const int clipX = clipEdge(ARange.left(), grid.FixedColCount(), grid.ViewLockCol(), grid.LeftCol(),
                               grid.ClientViewLeft(), grid.CalcViewLockX(), grid.GridRectLeft());
    const int clipY = clipEdge(ARange.top(), grid.FixedRowCount(), grid.ViewLockRow(), grid.TopRow(),
                               grid.ClientViewTop(), grid.CalcViewLockY(), grid.GridRectTop());
    // An axis without a cut has -1, which becomes 0, so a cut on one axis does not trim the start
    // of the other.
    if (clipX >= 0 || clipY >= 0)
        frame &= QRegion(GxSelectionRect(std::max(clipX, 0), std::max(clipY, 0), grid.ClientWidth(), grid.ClientHeight()));
    return frame;
}

void TGxGridSelection::PaintFrame(QPainter &APainter) const
{
    const TGxCustomGrid &grid = Grid();
    const TGridOptions options = grid.Options();
    if (!FVisible || HideBorder || options.Contains(goRowSelect) || options.Contains(goColSelect))
        return;
    const bool active = FActive;
    if (!active && !options.Contains(goAlwaysShowSelection))
        return;
    const QRegion frame = FrameRegion(Bounds()) & QRegion(grid.GetVisibleCellRect().adjusted(1, 1, 0, 0));
    APainter.save();
    APainter.setClipRegion(frame, Qt::IntersectClip);
    if (active) {
        // This mode inverts what is already painted and ignores the fill colour. Inverting twice
        // would restore the pixels, so the frame is one region filled once, and a pixel shared by
        // a band and the handle is still inverted a single time.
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
    const TGxCustomGrid &grid = Grid();
    if (!FVisible)
        return;
    const QRect bounds = Bounds();
    const TGridOptions options = grid.Options();
    QRegion area;
    if (options.Contains(goRowSelect) || options.Contains(goColSelect)) {
        const QRect client = grid.GetClientRange();
        // Rows win when both options are set, the same choice InvalidateChange makes for its
        // bands.
        const QRect whole = options.Contains(goRowSelect) ? QRect(QPoint(client.left(), bounds.top()), QPoint(client.right(), bounds.bottom()))
                                                          : QRect(QPoint(bounds.left(), client.top()), QPoint(bounds.right(), client.bottom()));
        area = grid.CalcRangeRect(whole);
    } else {
        const QRect pixels = grid.CalcRangeRect(bounds);
        area = GxSelectionRect(pixels.left() + 3, pixels.top() + 3, pixels.right(), pixels.bottom() - 1);
        // The current cell is adjusted by the unions before it is taken out, since leaving out the
        // bare one-cell rectangle could tint part of a merged cell.
        QRect current(FCurrent, QSize(1, 1));
        grid.Unions().ReCalcRange(current);
        area -= grid.CalcRangeRect(current);
    }
    // GxBlend does not see the painter's clip, so this cut keeps it from blending pixels outside
    // the repainted part, which would take the colour a second time.
    area &= AClipRect;
    auto *image = dynamic_cast<QImage *>(APainter.device());
    // Blending reads and rewrites pixels, so it needs an image; on another device the selection
    // falls through to the tint. TransparentColor takes precedence over the grid's selection
    // colour, and both use AlphaBlendValue as the share kept of the cell's own pixels.
    if ((AlphaBlend || TransparentColor) && image) {
        GxBlend(*image, area, TransparentColor ? TransparentColorValue : grid.SelectColor(), AlphaBlendValue);
        return;
    }
    // A higher alpha asks for less lightening: 30 passes 70, and 100 passes 0.
    const TColor tint = TGxCanvasHelper::LightenColor(grid.SelectColor(), 100 - grid.SelectColorAlpha());
    GxSelectionTint(APainter, area, tint);
    // The additional ranges are tinted one by one. On an image, an AND with the same tint twice
    // gives the same result as once, so overlapping ranges get no darker there. The painter's
    // existing clip still limits them, because GxSelectionTint only narrows it.
    for (const auto &range : FRangeList) {
        QRect cells = range->GetRange();
        if (options.Contains(goRowSelect))
            cells = QRect(QPoint(grid.FixedColCount(), cells.top()), QPoint(grid.ColCount() - 1, cells.bottom()));
        const QRect pixels = grid.CalcRangeRect(cells);
        GxSelectionTint(APainter, GxSelectionRect(pixels.left() + 2, pixels.top() + 2, pixels.right(), pixels.bottom()), tint);
    }
}

// The picked range of a formula reference: the first dash set of a copy
// frame round it, not marching.
QRegion TGxGridSelection::FlashFrameRegion() const
{
    if (FFlashSelectRange.isEmpty())
        return {};
    QRegion first, second;
    TGxCanvasHelper::CreateCopyFlashRgn(Grid().CalcRangeRect(FFlashSelectRange), first, second);
    return first;
}

// The dashes' bounding rectangle: single dashes along grid lines would
// leave the cells under them half repainted.
void TGxGridSelection::InvalidateFlashFrame()
{
    Grid().InvalidateRect(FlashFrameRegion().boundingRect().adjusted(-1, -1, 1, 1));
}

void TGxGridSelection::PaintFlashFrame(QPainter &APainter) const
{
    const QRegion frame = FlashFrameRegion();
    if (frame.isEmpty())
        return;
    APainter.save();
    APainter.setClipRegion(frame, Qt::IntersectClip);
    // With red in the lowest byte, this value is blue.
    APainter.fillRect(frame.boundingRect(), plat::ToQColor(0xFF0000));
    APainter.restore();
}

void TGxGridSelection::SetFlashSelect(bool AValue)
{
    FFlashSelect = AValue;
    if (AValue)
        return;
    // The frame is worked out from FFlashSelectRange, so it must be invalidated before the range
    // is cleared, or the dashes would stay on screen.
    InvalidateFlashFrame();
    FFlashSelectRange = QRect();
}

void TGxGridSelection::FlashSelectStart(const QPoint &ACoord)
{
    // Sets the anchor and lets the grid adjust it, then runs the end step with the same
    // coordinate, so a pick begins with a range and a callback before the pointer moves.
    FFlashSelectCurrent = ACoord;
    Grid().ReCalcCoord(FFlashSelectCurrent);
    FlashSelectEnd(ACoord);
}

void TGxGridSelection::FlashSelectEnd(const QPoint &ACoord)
{
    TGxCustomGrid &grid = Grid();
    FFlashSelectEndSel = ACoord;
    QRect range = QRect(FFlashSelectCurrent, FFlashSelectEndSel).normalized();
    grid.Unions().ReCalcRange(range);
    // Pointer moves that leave the range as it was cause no repaint, editor update or callback.
    if (range == FFlashSelectRange)
        return;
    // Called once while the old range is still stored and again below with the new one, so both
    // the vanished and the new dashes are repainted.
    InvalidateFlashFrame();
    FFlashSelectRange = range;
    grid.UpdateEditorFormulaRef(range);
    if (grid.OnFlashSelect)
        grid.OnFlashSelect(&grid, range);
    InvalidateFlashFrame();
}

// Four 3-pixel bands inside the target's rectangle grown by one pixel (and
// one more at the right and bottom), cut to the scrolled cell area.
QRegion TGxGridSelection::DragFrameRegion(const QRect &ATarget) const
{
    const TGxCustomGrid &grid = Grid();
    const QRect pixels = grid.CalcRangeRect(ATarget);
    const int left = pixels.left() - 1, top = pixels.top() - 1;
    const int right = pixels.right() + 3, bottom = pixels.bottom() + 3;
    // Each band leaves one corner to its neighbour, so they meet without overlapping. For cell
    // pixels 10 to 49 across, the top band covers columns 12 to 51 and the left band 9 to 11.
    QRegion bands = QRegion(GxSelectionRect(left + 3, top, right, top + 3));
    bands += GxSelectionRect(right - 3, top + 3, right, bottom);
    bands += GxSelectionRect(left, bottom - 3, right - 3, bottom);
    bands += GxSelectionRect(left, top, left + 3, bottom - 3);
    return bands & GxSelectionRect(grid.CalcViewLockX(), grid.CalcViewLockY(), grid.ClientWidth(), grid.ClientHeight());
}

// Works as a toggle: the first call with a target shows its frame and a second call with the same
// target takes it away. A caller moving the frame therefore passes the old target again as well as
// the new one. Either way the bands are invalidated, and PaintDragFrame draws what is left in the
// list.
void TGxGridSelection::DrawDragFrame(const QRect &ATarget)
{
    const auto shown = std::find(FDragFrames.begin(), FDragFrames.end(), ATarget);
    if (shown != FDragFrames.end())
        FDragFrames.erase(shown);
    else
        FDragFrames.push_back(ATarget);
    for (const QRect &rect : DragFrameRegion(ATarget))
        Grid().InvalidateRect(rect);
}

// The alternating-pixel pattern inverts every other pixel of the bands.
void TGxGridSelection::PaintDragFrame(QPainter &APainter, const QRect &AClipRect) const
{
    // The inversion works on pixels directly, so a device that is not an image gets no drag frame.
    auto *image = dynamic_cast<QImage *>(APainter.device());
    if (!image)
        return;
    for (const QRect &target : FDragFrames)
        for (const QRect &rect : GxDevicePixels(*image, DragFrameRegion(target) & AClipRect))
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(image->scanLine(y));
                // Starts at the first column where x + y is even: left 5 on row 2 starts at 6.
                // Tying the pattern to image coordinates rather than to each rectangle keeps the
                // dots aligned where bands meet and when only part of a frame is repainted.
                for (int x = rect.left() + (rect.left() + y) % 2; x <= rect.right(); x += 2)
                    line[x] = qRgb(255 - qRed(line[x]), 255 - qGreen(line[x]), 255 - qBlue(line[x]));
            }
}
