// The grid paints itself: every update rectangle is painted pane by pane
// (frozen panes, scrolled pane, header strips, corner, surroundings) into
// one scratch image, which is then copied to the viewport.
//
// Pixel conventions: a column starting at pixel x with view width w has its
// grid line at x + w (the first pixel of the next column); its cell draws in
// the pixels between its left and right lines, x + 1 .. x + w - 1. Painting
// never creates a cell or a row storage: absent positions are drawn by a
// scratch cell of their registered kind, kept out of the storage.

#include "GxGridPaint_p.h"

#include "CellClassManager.h"
#include "Cells.h"
#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxCellBorders.h"
#include "GxFixedCellStyle.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "Screen.h"
#include "Unions.h"

#include <QtCore/QLine>
#include <QtCore/QList>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

// Right and bottom are exclusive here, while QRect's corners are inclusive: from 10 to 30 gives
// the pixels 10 to 29, a width of 20. Equal edges give an empty rectangle, which the pane code
// relies on to skip panes without area.
QRect GxGridPaintRect(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight - 1, ABottom - 1));
}

QColor GxGridPaintColor(TColor AColor)
{
    return plat::ToQColor(AColor);
}

// Rectangles grown by one pixel take in every rectangle they meet, until
// nothing changes.
std::vector<QRect> GxMergeRects(std::vector<QRect> ARects)
{
    bool merged = true;
    // After each merge the search starts again, since the larger rectangle may now meet one it
    // missed before. It ends because each merge removes a rectangle. Pixels 0 to 9 and 10 to 19
    // become one; with 11 to 19 the gap of one pixel keeps them apart.
    while (merged && ARects.size() > 1) {
        merged = false;
        for (std::size_t i = 0; i < ARects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < ARects.size(); ++j)
                if (ARects[i].adjusted(-1, -1, 1, 1).intersects(ARects[j])) {
                    ARects[i] = ARects[i].united(ARects[j]);
                    ARects.erase(ARects.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
    }
    return ARects;
}

} // namespace

TGxGridPainter::TGxGridPainter(TGxCustomGrid &AGrid) : FGrid(AGrid)
{
}

TGxGridPainter::~TGxGridPainter() = default;

std::vector<QRect> TGxGridPainter::UpdateRects(const QRegion &ARegion) const
{
    std::vector<QRect> rects(ARegion.begin(), ARegion.end());
    // An empty region stands for the whole client area.
    if (rects.empty())
        return {QRect(0, 0, FGrid.ClientWidth(), FGrid.ClientHeight())};
    // A single rectangle is grown by 2 pixels on each side, so lines and frames at its edge are
    // painted along with it.
    if (rects.size() == 1)
        return {rects.front().adjusted(-2, -2, 2, 2)};
    rects = GxMergeRects(std::move(rects));
    // Several rectangles are moved back to cell starts, which can make them meet, so they are
    // merged a second time. Otherwise the same cells could be painted twice in one pass.
    if (rects.size() > 1) {
        for (QRect &rect : rects)
            rect = SnapRectToCells(rect);
        rects = GxMergeRects(std::move(rects));
    }
    return rects;
}

// Edges inside the cell area move back to the start of their column or row.
QRect TGxGridPainter::SnapRectToCells(const QRect &ARect) const
{
    const QRect cells = FGrid.GetVisibleCellRect();
    QRect rect = ARect;
    // Only the left and top edges move, and only if that corner lies in the cell area; in the
    // headers or outside, the rectangle stays as it is. The opposite corner is kept, so the
    // rectangle can only grow.
    if (cells.contains(rect.topLeft())) {
        const QPoint coord = FGrid.PtToCoord(rect.topLeft());
        rect.setTopLeft(QPoint(FGrid.CalcLeft(coord.x()), FGrid.CalcTop(coord.y())));
    }
    return rect;
}

void TGxGridPainter::Paint(QPaintDevice &ADevice, const QRegion &ARegion)
{
    const std::vector<QRect> rects = UpdateRects(ARegion);
    // These three are read once and shared by all rectangles of this pass; the pane methods below
    // take their edges from them and do not ask the grid again.
    FCells = FGrid.GetVisibleCellRect();
    FLock = FGrid.GetViewLockPoint();
    FClient = QRect(0, 0, FGrid.ClientWidth(), FGrid.ClientHeight());
    QPainter painter(&ADevice);
    TGxCanvas canvas(painter);
    for (const QRect &rect : rects) {
        // Each rectangle gets its own clip, and restoring the painter keeps it from narrowing the
        // next one.
        painter.save();
        painter.setClipRect(rect);
        PaintUpdateRect(canvas, rect);
        painter.restore();
    }
    painter.save();
    // What follows lies over the finished cells and is drawn once for all rectangles. The overlays
    // and the copy marquee are clipped to start at the lock point, so they do not run over the
    // headers or the frozen panes.
    painter.setClipRect(GxGridPaintRect(FLock.x(), FLock.y(), FClient.right() + 1, FClient.bottom() + 1));
    FGrid.PaintOverlays(painter, FClient);
    FGrid.PaintCopyMarquee(painter);
    painter.restore();
    painter.save();
    // The boxes of formula references are clipped to the whole cell area instead, so they show in
    // the frozen panes too.
    painter.setClipRect(FCells);
    FGrid.ForEachFormulaRef([this, &painter](std::int32_t AIndex, const QRect &ARange) {
        FGrid.DrawFormulaRefBox(painter, AIndex, ARange);
    });
    painter.restore();
    FGrid.DrawShapes(painter, GxGridPaintRect(FLock.x(), FLock.y(), FCells.right() + 1, FCells.bottom() + 1));
    FGrid.Paint(painter);
}

void TGxGridPainter::PaintUpdateRect(TGxCanvas &ACanvas, const QRect &AUpdate)
{
    // The rectangle is kept twice: in the grid for the grid's own drawing code, and in FUpdate for
    // the methods of this class.
    FGrid.FUpdateRect = AUpdate;
    FUpdate = AUpdate;
    QPainter &painter = ACanvas.Painter();
    FGrid.PaintBackgroundImage(painter, AUpdate);
    // Fonts follow the zoom through the resolution: 96 pixels per inch at 150 percent give 144.
    // FontPixelsPerInch works out the same value for the borders, so the two have to change
    // together.
    ACanvas.FontPixelsPerInch = GxMulDiv(plat::PixelsPerInch(), FGrid.ViewZoom(), 100);
    // The background image lies beneath, then come the cells, the headers, the corner and the
    // surroundings. The page frame is last because it lies over the edge of what was painted
    // before.
    PaintCellPanes(ACanvas);
    PaintHeaderStrips(ACanvas);
    PaintCorner(ACanvas);
    if (!FGrid.TransparentBackground())
        PaintSurroundings(painter);
    if (FGrid.ViewModel() == vmPage)
        PaintPageFrame(painter);
}

void TGxGridPainter::PaintCellPanes(TGxCanvas &ACanvas)
{
    // Lines are frozen when the lock lies beyond the fixed ones. There are then up to four panes:
    // the one where both directions are frozen, one that scrolls vertically, one that scrolls
    // horizontally, and the scrolled pane, which is painted in any case.
    const bool frozenCols = FGrid.ViewLockCol() > FGrid.FixedColCount();
    const bool frozenRows = FGrid.ViewLockRow() > FGrid.FixedRowCount();
    const QPoint offset = FGrid.TopLeftOffset();
    const QPoint fixed(FGrid.FixedColCount(), FGrid.FixedRowCount());
    const int left = FCells.left(), top = FCells.top(), right = FCells.right() + 1, bottom = FCells.bottom() + 1;
    if (frozenCols && frozenRows)
        PaintPane(ACanvas, TGxPaneKind::Client, GxGridPaintRect(left, top, FLock.x(), FLock.y()), fixed,
                  QPoint(left, top));
    if (frozenCols) {
        // This pane starts at TopRow and is moved up by the part of that row already scrolled
        // away: with the lock at y = 60 and an offset of 8, the row starts at 52 and the pane cuts
        // off its first 8 pixels.
        PaintPane(ACanvas, TGxPaneKind::Client, GxGridPaintRect(left, FLock.y(), FLock.x(), bottom),
                  QPoint(fixed.x(), FGrid.TopRow()), QPoint(left, FLock.y() - offset.y()));
        // The frozen line lies on the first pixel row of the pane just painted, so drawing it any
        // earlier would let that pane cover it. The other three segments wait for their panes in
        // the same way.
        if (frozenRows)
            DrawFrozenLine(ACanvas.Painter(), true, left, FLock.x());
    }
    if (frozenRows) {
        PaintPane(ACanvas, TGxPaneKind::Client, GxGridPaintRect(FLock.x(), top, right, FLock.y()),
                  QPoint(FGrid.LeftCol(), fixed.y()), QPoint(FLock.x() - offset.x(), top));
        if (frozenCols)
            DrawFrozenLine(ACanvas.Painter(), false, top, FLock.y());
    }
    PaintPane(ACanvas, TGxPaneKind::Client, GxGridPaintRect(FLock.x(), FLock.y(), right, bottom),
              FGrid.TopLeftCoord(), FLock - offset);
    if (frozenRows)
        DrawFrozenLine(ACanvas.Painter(), true, FLock.x(), right);
    if (frozenCols)
        DrawFrozenLine(ACanvas.Painter(), false, FLock.y(), bottom);
}

void TGxGridPainter::PaintHeaderStrips(TGxCanvas &ACanvas)
{
    const QPoint offset = FGrid.TopLeftOffset();
    const int originX = FGrid.GridRectLeft(), originY = FGrid.GridRectTop();
    const int left = FCells.left(), top = FCells.top(), right = FCells.right() + 1, bottom = FCells.bottom() + 1;
    // Header rows: the frozen columns from the first client column, the
    // scrolled ones from LeftCol.
    if (FLock.x() > left)
        PaintPane(ACanvas, TGxPaneKind::HeaderRows, GxGridPaintRect(left, originY, FLock.x(), top),
                  QPoint(FGrid.FixedColCount(), 0), QPoint(left, originY));
    // Header rows move sideways only: the base takes the horizontal offset, while the rows start
    // at row 0 and at the grid's top edge. The header columns below do the reverse.
    PaintPane(ACanvas, TGxPaneKind::HeaderRows, GxGridPaintRect(FLock.x(), originY, right, top),
              QPoint(FGrid.LeftCol(), 0), QPoint(FLock.x() - offset.x(), originY));
    if (FGrid.ViewLockCol() > FGrid.FixedColCount())
        DrawFrozenLine(ACanvas.Painter(), false, originY, top);
    if (FLock.y() > top)
        PaintPane(ACanvas, TGxPaneKind::HeaderCols, GxGridPaintRect(originX, top, left, FLock.y()),
                  QPoint(0, FGrid.FixedRowCount()), QPoint(originX, top));
    PaintPane(ACanvas, TGxPaneKind::HeaderCols, GxGridPaintRect(originX, FLock.y(), left, bottom),
              QPoint(0, FGrid.TopRow()), QPoint(originX, FLock.y() - offset.y()));
    if (FGrid.ViewLockRow() > FGrid.FixedRowCount())
        DrawFrozenLine(ACanvas.Painter(), true, originX, left);
}

void TGxGridPainter::PaintCorner(TGxCanvas &ACanvas)
{
    const QPoint origin(FGrid.GridRectLeft(), FGrid.GridRectTop());
    const QRect corner = GxGridPaintRect(origin.x(), origin.y(), FCells.left(), FCells.top());
    // Without header rows or header columns the corner has no area, and nothing is painted.
    if (corner.isEmpty() || !corner.intersects(FUpdate))
        return;
    // The face colour goes down first, so pixels that no corner cell covers do not keep what was
    // there before.
    ACanvas.Painter().fillRect(corner & FUpdate, plat::SysColor(plat::COLOR_BTNFACE));
    PaintPane(ACanvas, TGxPaneKind::Corner, corner, QPoint(0, 0), origin);
}

// Outside the cells: the grid's background colour, the page colour inside
// the page in page view.
void TGxGridPainter::PaintSurroundings(QPainter &APainter)
{
    const int width = FClient.width(), height = FClient.height();
    const int originX = FGrid.GridRectLeft(), originY = FGrid.GridRectTop();
    // The strips above, left of, right of and below the cells. The last grid line lies at
    // FCells.right() + 1, so the right strip starts one pixel further: with the cells ending at
    // 199, the line is at 200 and the fill starts at 201. The bottom strip follows the same rule.
    const QRect areas[] = {
        GxGridPaintRect(0, 0, width + 1, originY),
        GxGridPaintRect(0, 0, originX, height + 1),
        GxGridPaintRect(FCells.right() + 2, 0, width + 1, height + 1),
        GxGridPaintRect(0, FCells.bottom() + 2, FGrid.CalcLeft(FGrid.ColCount()) + 1, height + 1),
    };
    const bool page = FGrid.ViewModel() == vmPage;
    for (const QRect &area : areas) {
        const QRect part = area & FUpdate;
        if (part.isEmpty())
            continue;
        // The background goes over the whole part first; in page view the part inside the page is
        // then covered with the grid's colour.
        APainter.fillRect(part, GxGridPaintColor(FGrid.BgColor()));
        if (page)
            APainter.fillRect(part & FGrid.PageRect(), GxGridPaintColor(FGrid.Color()));
    }
}

void TGxGridPainter::PaintPageFrame(QPainter &APainter)
{
    const QRect page = FGrid.PageRect();
    const int margin = FGrid.PageInnerMargin;
    // The frame is the page less its inner area. With this as the clip, filling the whole page
    // colours just the margin and leaves the cells inside untouched; IntersectClip keeps the
    // update rectangle in force as well.
    const QRegion frame = QRegion(page) - QRegion(page.adjusted(margin, margin, 1 - margin, 1 - margin));
    APainter.save();
    APainter.setClipRegion(frame, Qt::IntersectClip);
    APainter.fillRect(page, GxGridPaintColor(FGrid.Color()));
    APainter.setPen(GxGridPaintColor(0xAF8C68));
    // With a pen one pixel wide, drawRect covers one pixel more than the rectangle's width and
    // height, so both are cut by one to keep the outline on the page.
    APainter.drawRect(page.adjusted(0, 0, -1, -1));
    APainter.restore();
}

void TGxGridPainter::DrawFrozenLine(QPainter &APainter, bool AHorz, int AFrom, int ATo)
{
    if (!FGrid.IsShowViewLockLine())
        return;
    APainter.setPen(Qt::black);
    // AFrom and ATo run along the line, and its place across comes from FLock. The line is cut to
    // the update rectangle so that no more than needed is drawn.
    if (AHorz)
        APainter.drawLine(std::max(AFrom, FUpdate.left()), FLock.y(), std::min(ATo, FUpdate.right()), FLock.y());
    else
        APainter.drawLine(FLock.x(), std::max(AFrom, FUpdate.top()), FLock.x(), std::min(ATo, FUpdate.bottom()));
}

// The cells of one pane: positions of the columns and rows of its range,
// and the cell at each position (stored, or a scratch cell).
void TGxGridPainter::PaintPane(TGxCanvas &ACanvas, TGxPaneKind AKind, const QRect &APane, const QPoint &AStart,
                               const QPoint &ABase)
{
    // The painted area takes one pixel more to the right and below for the closing grid lines. The
    // cells are looked up from the area without that pixel, since it already belongs to the next
    // column or row.
    const QRect pixels = APane.adjusted(0, 0, 1, 1) & FUpdate;
    const QRect inside = APane & FUpdate;
    if (inside.isEmpty())
        return;
    TGxPane pane;
    pane.Kind = AKind;
    pane.Pixels = pixels;
    pane.Bounds = APane;
    pane.Range = FGrid.PixelRectToRange(inside, AStart, ABase);
    // The range is held between the pane's first line and the grid's last one, so pixels past the
    // last column or row bring in no cells.
    pane.Range &= QRect(QPoint(AStart.x(), AStart.y()),
                        QPoint(FGrid.GetViewColCount() - 1, FGrid.GetViewRowCount() - 1));
    if (pane.Range.isEmpty())
        return;
    pane.ColLefts = Positions(false, pane.Range.left(), pane.Range.right(), AStart.x(), ABase.x());
    pane.RowTops = Positions(true, pane.Range.top(), pane.Range.bottom(), AStart.y(), ABase.y());
    pane.Start = AStart;
    pane.Base = ABase;
    // The cells have to be collected before the regions, because CollectMergedRegions may look for
    // the regions through them.
    CollectCells(pane);
    CollectMergedRegions(pane);
    QPainter &painter = ACanvas.Painter();
    painter.save();
    // The clip is added to the update rectangle's clip, and the restore below takes it away before
    // the next pane.
    painter.setClipRect(pixels, Qt::IntersectClip);
    if (AKind == TGxPaneKind::Client)
        PaintClientPane(ACanvas, pane);
    else
        PaintHeaderPane(ACanvas, pane);
    painter.restore();
}

std::vector<int> TGxGridPainter::Positions(bool ARows, int AFirst, int ALast, int AStart, int ABase) const
{
    std::vector<int> positions;
    // There is one position more than there are lines, so the end of line i is entry i + 1 even
    // for the last one. Lines of 50, 0 and 30 pixels from 40 on give 40, 90, 90, 120; two equal
    // neighbours mark a hidden line.
    positions.reserve(std::size_t(ALast - AFirst + 2));
    int position = ABase + (ARows ? FGrid.RowHeights().SummTo(AStart, AFirst) : FGrid.ColWidths().SummTo(AStart, AFirst));
    for (int index = AFirst; index <= ALast + 1; ++index) {
        positions.push_back(position);
        if (index <= ALast)
            position += ARows ? FGrid.GetViewRowHeight(index) : FGrid.GetViewColWidth(index);
    }
    return positions;
}

void TGxGridPainter::CollectCells(TGxPane &APane)
{
    const QRect &range = APane.Range;
    // The cells lie row by row: in a range 4 columns wide, the third column of the second row is
    // entry 1 * 4 + 2 = 6. Entries of hidden rows and columns stay null, so whoever reads them has
    // to test for it.
    APane.Cells.assign(std::size_t(range.width()) * std::size_t(range.height()), nullptr);
    for (int row = range.top(); row <= range.bottom(); ++row) {
        if (APane.RowTops[std::size_t(row - range.top() + 1)] == APane.RowTops[std::size_t(row - range.top())])
            continue;
        for (int col = range.left(); col <= range.right(); ++col)
            if (APane.ColLefts[std::size_t(col - range.left() + 1)] != APane.ColLefts[std::size_t(col - range.left())])
                APane.Cells[std::size_t((row - range.top()) * range.width() + col - range.left())] = &FScratch.At(col, row);
    }
}

TGxScratchCells::~TGxScratchCells() = default;

TGxCell &TGxScratchCells::At(std::int32_t ACol, std::int32_t ARow)
{
    TGxCell *cell = nullptr;
    if (FGrid.SeekCell(ACol, ARow, cell))
        return *cell;
    // In delay load mode an absent client cell is really made by the grid and goes on the count in
    // FPaintCreatedCells; it is not a scratch cell. Header cells do not take this way.
    if (FGrid.DelayLoadMode() && FGrid.CoordHitTest(QPoint(ACol, ARow)) == grClient) {
        ++FGrid.FPaintCreatedCells;
        return FGrid.GetCells(ACol, ARow);
    }
    TGqGridRow *row = FGrid.CellStorage().RowIfAny(ARow);
    if (!row) {
        // The cell is made on a row object, so a missing row gets a detached one. FRows holds it,
        // which keeps the row there for the cell while this object lives.
        FRows.push_back(FGrid.CellStorage().DetachedRow(ARow));
        row = FRows.back().get();
    }
    // FCells owns the new cell, so the reference is good as long as this object is. Earlier
    // scratch cells are not searched: two calls for one absent position give two cells.
    FCells.push_back(FGrid.CellClass().GetCellClass(ACol, ARow).CreateForGrid(*row, ACol));
    return *FCells.back();
}

// With many regions they are found through the cells of the range (never
// making one), else by testing every region.
void TGxGridPainter::CollectMergedRegions(TGxPane &APane) const
{
    const TUnions &unions = FGrid.Unions();
    std::vector<const TUnion *> found;
    // Going through the cells costs by the size of the pane, testing the regions by their number.
    // A region shows up once for each of its cells, hence the search for doubles.
    if (unions.Count() > 100) {
        for (const TGxCell *cell : APane.Cells)
            if (cell && cell->Union() && std::find(found.begin(), found.end(), cell->Union()) == found.end())
                found.push_back(cell->Union());
    } else {
        for (std::int32_t i = 0; i < unions.Count(); ++i)
            if (unions.Items(i).RangeRect().intersects(APane.Range))
                found.push_back(&unions.Items(i));
    }
    for (const TUnion *item : found) {
        // The view is measured from this pane's start and base, so it can reach beyond the pane;
        // those who draw it cut it. A region with no visible pixel is dropped, and DrawCellBorders
        // counts on finding it missing.
        const QRect view = FGrid.RangeToPixelRect(item->RangeRect(), APane.Start, APane.Base);
        if (!view.isEmpty())
            APane.Regions.push_back({item, view});
    }
}

// The regions less their left and top grid lines (kept at column or row 0),
// cut at the pane's edges: grid lines never cross a region.
std::vector<QRect> TGxGridPainter::MergedInteriors(const TGxPane &APane) const
{
    std::vector<QRect> interiors;
    for (const TGxPaintRegion &region : APane.Regions) {
        const TGxBounds &bounds = region.Union->BoundsRect();
        // A view from 50 to 149 becomes 51 to 149: the lines at 50 and 150 outside it are drawn,
        // and those between are left out.
        const QRect inner = region.View.adjusted(bounds.Left == 0 ? 0 : 1, bounds.Top == 0 ? 0 : 1, 0, 0) & APane.Bounds;
        if (!inner.isEmpty())
            interiors.push_back(inner);
    }
    return interiors;
}

void TGxGridPainter::PaintClientPane(TGxCanvas &ACanvas, const TGxPane &APane)
{
    // Switched-off grid lines are still drawn, in the grid's colour. The cell backgrounds stop
    // short of the line pixels, which would otherwise keep their old content.
    const TColor lineColor = FGrid.ShowGridLine() ? FGrid.GridLineColor() : FGrid.Color();
    // The order is lines, backgrounds, contents, borders. Borders come after the backgrounds
    // because they lie on the grid lines and may be wider than them; the selection goes over
    // everything.
    DrawGridLines(ACanvas.Painter(), APane, lineColor);
    DrawCellBackgrounds(ACanvas.Painter(), APane);
    DrawCellContents(ACanvas, APane);
    DrawCellBorders(ACanvas.Painter(), APane, lineColor);
    TGxGridSelection &selection = FGrid.Selection();
    selection.PaintHighlight(ACanvas.Painter(), APane.Pixels);
    // The selection's bounds are grown by one cell, since its frame runs on the edge and so
    // reaches into a pane that holds only the neighbouring cells.
    if (selection.Bounds().adjusted(-1, -1, 1, 1).intersects(APane.Range))
        selection.PaintFrame(ACanvas.Painter());
    selection.PaintFlashFrame(ACanvas.Painter());
    selection.PaintDragFrame(ACanvas.Painter(), APane.Pixels);
}

void TGxGridPainter::PaintHeaderPane(TGxCanvas &ACanvas, const TGxPane &APane)
{
    DrawGridLines(ACanvas.Painter(), APane, FGrid.FixedCellStyle().GridLineColor());
    // The corner alone has its backgrounds filled in a separate pass here; the two header strips
    // go from the lines straight to the contents.
    if (APane.Kind == TGxPaneKind::Corner)
        DrawCellBackgrounds(ACanvas.Painter(), APane);
    DrawCellContents(ACanvas, APane);
    DrawMovingBar(ACanvas.Painter(), APane);
}

// While columns (rows) are dragged, the drop column (row) shows a 5-pixel
// inverted bar at its left (top) edge across the header cells.
void TGxGridPainter::DrawMovingBar(QPainter &APainter, const TGxPane &APane)
{
    const int hot = FGrid.HotColRowIndex();
    const QRect &range = APane.Range;
    QRect bar;
    // The range test also guards the access to the positions, which are counted from the pane's
    // first column or row.
    if (FGrid.State() == gsColMoving && APane.Kind == TGxPaneKind::HeaderRows && hot >= range.left() && hot <= range.right())
        bar = QRect(APane.ColLefts[std::size_t(hot - range.left())], APane.RowTops.front(), 5,
                    APane.RowTops.back() - APane.RowTops.front());
    else if (FGrid.State() == gsRowMoving && APane.Kind == TGxPaneKind::HeaderCols && hot >= range.top() && hot <= range.bottom())
        bar = QRect(APane.ColLefts.front(), APane.RowTops[std::size_t(hot - range.top())],
                    APane.ColLefts.back() - APane.ColLefts.front(), 5);
    if (bar.isEmpty())
        return;
    APainter.save();
    // This mode inverts the pixels already there, so the bar shows on any header colour and the
    // black of the fill does not matter.
    APainter.setCompositionMode(QPainter::RasterOp_NotDestination);
    APainter.fillRect(bar, Qt::black);
    APainter.restore();
}

// The pixels between a cell's grid lines.
QRect TGxGridPainter::CellRect(const TGxPane &APane, int ACol, int ARow) const
{
    const std::size_t c = std::size_t(ACol - APane.Range.left()), r = std::size_t(ARow - APane.Range.top());
    const int left = APane.ColLefts[c], top = APane.RowTops[r];
    // With column positions 40 and 90 the cell gets the pixels 41 to 89; the lines at 40 and 90
    // stay outside.
    return GxGridPaintRect(left + 1, top + 1, APane.ColLefts[c + 1], APane.RowTops[r + 1]);
}

TColor TGxGridPainter::BackgroundOf(const TGxCell &ACell, bool AMerged) const
{
    // A background set on the cell itself goes before the colour for locked cells; one that comes
    // from elsewhere does not.
    const bool ownBg = ACell.HasOwnStyle() &&
                       const_cast<TGxCell &>(ACell).GetStyle().UseAttributes().Contains(uaBackground);
    TColor color = FGrid.Color();
    if (FGrid.UseLockedCellColor() && !ownBg && ACell.GetRealStyle(uaProtection).Locked()) {
        color = FGrid.LockedCellColor();
    } else {
        const TGxGridStyle &style = ACell.GetRealStyle(uaBackground);
        if (style.UseAttributes().Contains(uaBackground))
            color = style.BgColor();
    }
    // A colour equal to the default style's background counts as not set and gives way to the
    // grid's own colour.
    if (color == DefaultGridStyle().BgColor())
        color = FGrid.Color();
    // Zebra colours apply only where no colour was chosen, and not to merged regions, which may
    // span odd and even rows. The row index counts from 0 with the header rows included, so row 3
    // is odd.
    if (!AMerged && FGrid.ZebraRowColor() && (color == clNone || color == FGrid.Style().BgColor()))
        color = ACell.GetRow() % 2 ? FGrid.OddRowColor() : FGrid.EvenRowColor();
    // The grid's colour hook is called last and with the result so far, after all the rules above.
    FGrid.DoCellGetColor(ACell.Coord(), color);
    return color;
}

void TGxGridPainter::PaintHeaderBackground(QPainter &APainter, const TGxCell &ACell, const QRect &ARect) const
{
    const TGxFixedCellStyle &style = FGrid.FixedCellStyle();
    // Flat painting applies from the first body row down, which means the header columns; the
    // header rows keep their gradient.
    const bool flat = style.ShowFlatCol() && ACell.GetRow() >= FGrid.FixedRowCount();
    if (FGrid.VisualStyle() == vsExcel2007 && ACell.IsFixedCornerCell())
        TGxCanvasHelper::FillRect(APainter, ARect, 0xE9C4A9);
    else if (!style.ShowGradient() || flat)
        TGxCanvasHelper::FillRect(APainter, ARect, style.GetBgColors(0));
    else if (style.UseGradientColorValue())
        TGxCanvasHelper::PaintGradient(APainter, ARect, style.GetGradientStartColors(0), style.GetGradientStopColors(0));
    else
        TGxCanvasHelper::PaintGradient2(APainter, ARect, style.GetBgColors(0), style.GradientStart(), style.GradientStop());
}

void TGxGridPainter::FillBackground(QPainter &APainter, const TGxCell &ACell, const QRect &ARect, bool AHeader,
                                    bool AMerged) const
{
    QRect rect = ARect;
    // When the outer left line is not drawn, the first column spreads over its pixel, which
    // nothing else here would fill. The top row does the same below.
    if (!FGrid.NeedDrawLeftGridLine() && rect.left() - 1 == FGrid.GridRectLeft())
        rect.setLeft(FGrid.GridRectLeft());
    if (!FGrid.NeedDrawTopGridLine() && rect.top() - 1 == FGrid.GridRectTop())
        rect.setTop(FGrid.GridRectTop());
    if (AHeader) {
        PaintHeaderBackground(APainter, ACell, rect);
        return;
    }
    const TColor color = BackgroundOf(ACell, AMerged);
    // On a transparent grid a cell in the grid's own colour, or in none, stays unpainted, so the
    // parent's background shows through it.
    if (FGrid.TransparentBackground() && (color == FGrid.Color() || color == clNone))
        return;
    const int edge = FGrid.IsShowCellEdge() ? ACell.GetRealStyle(uaBackground).EdgeWidth() : 0;
    // With a cell edge the whole cell is filled in the grid's colour first and the inner part in
    // its own, which leaves a rim of edge pixels around it.
    if (edge > 0) {
        TGxCanvasHelper::FillRect(APainter, rect, FGrid.Color());
        rect.adjust(edge, edge, -edge, -edge);
    }
    TGxCanvasHelper::FillRect(APainter, rect, color);
}

void TGxGridPainter::DrawCellBackgrounds(QPainter &APainter, const TGxPane &APane)
{
    const bool header = APane.Kind != TGxPaneKind::Client;
    // A region is filled once over its whole area with its main cell's colour; the loop after it
    // passes over cells that belong to a region, so they cannot cover it.
    for (const TGxPaintRegion &region : APane.Regions)
        FillBackground(APainter, region.Union->MainCell(), region.View.adjusted(1, 1, 0, 0), header, true);
    ForVisibleCells(APane, [&](TGxCell &ACell, const QRect &ARect) { FillBackground(APainter, ACell, ARect, header, false); });
}

void TGxGridPainter::DrawContent(TGxCanvas &ACanvas, TGxCell &ACell, const QRect &ARect, bool AClient)
{
    QRect rect = ARect;
    if (FGrid.IsShowCellEdge() && AClient) {
        const int edge = ACell.GetRealStyle(uaBackground).EdgeWidth();
        rect.adjust(edge, edge, -edge, -edge);
    }
    const QPoint coord = ACell.Coord();
    // A false answer before the painting replaces the cell's own drawing. The call after it comes
    // in either case.
    if (FGrid.DoDrawCell(ACanvas, rect, cdPrePaint, coord))
        ACell.DrawCell(ACanvas, rect);
    FGrid.DoDrawCell(ACanvas, rect, cdPostPaint, coord);
    // The marker takes the full rectangle, not the one reduced by the cell edge, so it sits in the
    // cell's outer corner.
    if (ACell.PropStates().Contains(cpsHasPostil))
        DrawCommentMarker(ACanvas.Painter(), ARect);
}

// A region cut by the pane edge draws clipped to its visible part.
void TGxGridPainter::DrawMergedRegion(TGxCanvas &ACanvas, const TGxPane &APane, const TGxPaintRegion &ARegion)
{
    const QRect rect = ARegion.View.adjusted(1, 1, 0, 0);
    const QRect cut = rect & APane.Bounds;
    QPainter &painter = ACanvas.Painter();
    painter.save();
    // The content is laid out in the full rectangle and only clipped, so a text centred in the
    // region keeps its place while the region scrolls out of the pane.
    if (cut != rect)
        painter.setClipRect(cut.adjusted(0, -1, 1, 1), Qt::IntersectClip);
    DrawContent(ACanvas, ARegion.Union->MainCell(), rect, APane.Kind == TGxPaneKind::Client);
    painter.restore();
}

void TGxGridPainter::DrawCellContents(TGxCanvas &ACanvas, const TGxPane &APane)
{
    for (const TGxPaintRegion &region : APane.Regions)
        DrawMergedRegion(ACanvas, APane, region);
    const bool client = APane.Kind == TGxPaneKind::Client;
    ForVisibleCells(APane, [&](TGxCell &ACell, const QRect &ARect) { DrawContent(ACanvas, ACell, ARect, client); });
}

// The filled triangle (Right - 1, Top), (Right - 1, Top + 4), (Right - 5, Top),
// row by row.
void TGxGridPainter::DrawCommentMarker(QPainter &APainter, const QRect &ARect)
{
    // With the last pixel at 99, right is 100: the first line runs from 95 to 99, each next one
    // starts a pixel later, and the fifth is the single pixel 99.
    const int right = ARect.right() + 1, top = ARect.top();
    APainter.setPen(Qt::red);
    for (int row = 0; row <= 4; ++row)
        APainter.drawLine(right - 5 + row, top + row, right - 1, top + row);
}

// A merged cell draws its region's outer sides over the region's lines.
void TGxGridPainter::DrawCellBorders(QPainter &APainter, const TGxPane &APane, TColor ADefaultColor)
{
    const auto draw = [&](TGxCell &ACell, const QRect &ARect) {
        // The rectangle grows back onto the surrounding grid lines, 41 to 89 becoming 40 to 90,
        // since borders are drawn on the lines and not inside the cell.
        QRect lines = ARect.adjusted(-1, -1, 1, 1);
        if (ACell.Union()) {
            const auto region = std::find_if(APane.Regions.begin(), APane.Regions.end(),
                                             [&](const TGxPaintRegion &AItem) { return AItem.Union == ACell.Union(); });
            // A region that was not collected has no visible pixel in this pane, so there is
            // nothing to outline.
            if (region == APane.Regions.end())
                return;
            // A region's view already starts on its left and top lines, so only the right and
            // bottom sides need another pixel.
            lines = region->View.adjusted(0, 0, 1, 1);
        }
        if (FGrid.IsShowCellEdge()) {
            const int edge = ACell.GetRealStyle(uaBackground).EdgeWidth();
            lines.adjust(edge, edge, -edge, -edge);
        }
        PaintCellBorders(APainter, ACell, ACell.GetRealStyle(uaBorder), lines, ADefaultColor, FontPixelsPerInch());
    };
    // Merged cells are included here: each one in the pane's range comes with its own border style
    // but with the outline of the whole region.
    ForVisibleCells(APane, draw, true);
}

int TGxGridPainter::FontPixelsPerInch() const
{
    return GxMulDiv(plat::PixelsPerInch(), FGrid.ViewZoom(), 100);
}

void TGxGridPainter::ForVisibleCells(const TGxPane &APane, const std::function<void(TGxCell &, const QRect &)> &AProc,
                                     bool AWithMerged)
{
    const QRect &range = APane.Range;
    for (int row = range.top(); row <= range.bottom(); ++row)
        for (int col = range.left(); col <= range.right(); ++col) {
            TGxCell *cell = APane.Cells[std::size_t((row - range.top()) * range.width() + col - range.left())];
            // Null entries are hidden cells. Merged cells are passed only on request, because
            // their region is drawn as one piece elsewhere.
            if (cell && (AWithMerged || !cell->Union()))
                AProc(*cell, CellRect(APane, col, row));
        }
}

namespace {

// A grid line with the parts inside merged regions left out.
void GxAddGridLine(QList<QLine> &ALines, bool AHorz, int AAt, int AFrom, int ATo, const std::vector<QRect> &AInteriors)
{
    std::vector<std::pair<int, int>> cuts;
    for (const QRect &inner : AInteriors) {
        // A line is cut by an interior when its fixed coordinate falls within it; AHorz chooses
        // which pair of sides is tested and which pair gives the cut.
        const bool crosses = AHorz ? inner.top() <= AAt && AAt <= inner.bottom() : inner.left() <= AAt && AAt <= inner.right();
        if (crosses)
            cuts.emplace_back(AHorz ? inner.left() : inner.top(), AHorz ? inner.right() : inner.bottom());
    }
    std::sort(cuts.begin(), cuts.end());
    int from = AFrom;
    const auto add = [&](int AEnd) {
        if (AEnd >= from)
            ALines.append(AHorz ? QLine(from, AAt, AEnd, AAt) : QLine(AAt, from, AAt, AEnd));
    };
    // The cuts are sorted, and from only moves forward, so overlapping cuts do no harm. A line
    // from 0 to 200 with cuts 51 to 149 and 120 to 160 gives 0 to 50 and 161 to 200.
    for (const auto &[cutFrom, cutTo] : cuts) {
        add(std::min(cutFrom - 1, ATo));
        from = std::max(from, cutTo + 1);
    }
    // The rest after the last cut; nothing is added when a cut reaches the end of the line.
    add(ATo);
}

} // namespace

// Grid lines never cross a merged region.
void TGxGridPainter::DrawGridLines(QPainter &APainter, const TGxPane &APane, TColor AColor)
{
    const bool client = APane.Kind == TGxPaneKind::Client;
    const TGridOptionsEx options = FGrid.OptionsEx();
    // In client panes a hidden line takes the grid's colour instead of being left out, for the
    // same reason as in PaintClientPane: its pixels belong to no cell.
    const QColor horz = GxGridPaintColor(client && options.Contains(goxHideHorzLine) ? FGrid.Color() : AColor);
    QColor vert = GxGridPaintColor(client && options.Contains(goxHideVertLine) ? FGrid.Color() : AColor);
    if (client && options.Contains(goxHideVertLine) && options.Contains(goxHideHorzLine))
        vert = horz;
    const QRect &bounds = APane.Bounds;
    // A pane at the grid's origin owns its first pixel. Any other pane starts one pixel later,
    // because that pixel holds the closing line of the pane before it.
    const bool atOriginX = bounds.left() == FGrid.GridRectLeft(), atOriginY = bounds.top() == FGrid.GridRectTop();
    const int left = atOriginX ? bounds.left() : bounds.left() + 1, right = bounds.right() + 1;
    const int top = atOriginY ? bounds.top() : bounds.top() + 1, bottom = bounds.bottom() + 1;
    const std::vector<QRect> interiors = MergedInteriors(APane);
    QList<QLine> horzLines, vertLines;
    if (atOriginY && FGrid.NeedDrawTopGridLine())
        GxAddGridLine(horzLines, true, bounds.top(), left, right, interiors);
    // The loop starts at 1: entry 0 is where the first line begins, and that line belongs to what
    // lies before it. Equal neighbours are hidden rows, which would draw the same line twice.
    for (std::size_t r = 1; r < APane.RowTops.size(); ++r)
        if (APane.RowTops[r] != APane.RowTops[r - 1])
            GxAddGridLine(horzLines, true, APane.RowTops[r], left, right, interiors);
    if (atOriginX && FGrid.NeedDrawLeftGridLine())
        GxAddGridLine(vertLines, false, bounds.left(), top, bottom, interiors);
    for (std::size_t c = 1; c < APane.ColLefts.size(); ++c)
        if (APane.ColLefts[c] != APane.ColLefts[c - 1])
            GxAddGridLine(vertLines, false, APane.ColLefts[c], top, bottom, interiors);
    // Vertical lines are drawn second, so their colour wins where the two cross.
    APainter.setPen(horz);
    APainter.drawLines(horzLines);
    APainter.setPen(vert);
    APainter.drawLines(vertLines);
    if (!client)
        DrawHeaderHighlightLines(APainter, APane);
}

// The line under the last header row runs in the highlight colour below
// the selected columns, the line right of the last header column beside
// the selected rows.
void TGxGridPainter::DrawHeaderHighlightLines(QPainter &APainter, const TGxPane &APane)
{
    const QRect selection = FGrid.Selection().Bounds();
    const QRect &range = APane.Range;
    APainter.setPen(GxGridPaintColor(FGrid.FixedCellStyle().GridLineHightlightColor()));
    const int lastRow = FGrid.FixedRowCount() - 1, lastCol = FGrid.FixedColCount() - 1;
    // With no header rows lastRow is -1, which no pane range contains, so the position below is
    // read only when the row is there.
    if (APane.Kind == TGxPaneKind::HeaderRows && range.top() <= lastRow && range.bottom() >= lastRow) {
        // The extra last position is needed here: the entry after lastRow is its lower edge, even
        // when it is the last row of the range.
        const int y = APane.RowTops[std::size_t(lastRow - range.top() + 1)];
        // Only columns both selected and in this pane are visited; if there are none the loop does
        // not run.
        for (int col = std::max(range.left(), selection.left()); col <= std::min(range.right(), selection.right()); ++col) {
            const std::size_t c = std::size_t(col - range.left());
            APainter.drawLine(APane.ColLefts[c], y, APane.ColLefts[c + 1], y);
        }
    }
    if (APane.Kind == TGxPaneKind::HeaderCols && range.left() <= lastCol && range.right() >= lastCol) {
        const int x = APane.ColLefts[std::size_t(lastCol - range.left() + 1)];
        for (int row = std::max(range.top(), selection.top()); row <= std::min(range.bottom(), selection.bottom()); ++row) {
            const std::size_t r = std::size_t(row - range.top());
            APainter.drawLine(x, APane.RowTops[r], x, APane.RowTops[r + 1]);
        }
    }
}

void TGxCustomGrid::paintEvent(QPaintEvent *AEvent)
{
    TGxGridPainter painter(*this);
    if (TransparentBackground()) {
        {
            // This painter has its own block so that it ends before Paint opens another on the
            // viewport, as Qt allows one active painter per device. Painting goes straight to the
            // viewport because the scratch image is opaque and would hide the parent.
            QPainter background(viewport());
            PaintTransparentBackground(background, AEvent->region());
        }
        painter.Paint(*viewport(), AEvent->region());
        return;
    }
    QPainter screen(viewport());
    // As many pixels as the device has, so that a HiDPI screen shows the
    // cells' text and pictures sharp; the cells paint in logical pixels.
    const qreal ratio = screen.device()->devicePixelRatioF();
    // At least one pixel each way, as a QImage of size 0 is null and cannot be painted on.
    const QSize size(std::max(ClientWidth(), 1), std::max(ClientHeight(), 1));
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    // The image is kept between paints and made again only when its size or pixel ratio changes.
    // For 100 x 50 logical pixels at a ratio of 1.5 it holds 150 x 75.
    if (!FPaintImage || FPaintImage->size() != pixels || FPaintImage->devicePixelRatio() != ratio) {
        FPaintImage = std::make_unique<QImage>(pixels, QImage::Format_RGB32);
        FPaintImage->setDevicePixelRatio(ratio);
        // A new image holds whatever its memory held: the pixels no cell
        // paints (the edge of a header without its outer grid line) show the
        // grid's background as the surroundings do.
        FPaintImage->fill(GxGridPaintColor(BgColor()));
    }
    painter.Paint(*FPaintImage, AEvent->region());
    // Paint may cover more than was asked for, as it grows and merges rectangles; the clip copies
    // only the requested region to the screen.
    screen.setClipRegion(AEvent->region());
    screen.drawImage(QPoint(0, 0), *FPaintImage);
}

// The parent paints itself beneath the cells, so that a grab of the grid
// alone shows what the screen shows; the header strips paint their own
// background.
void TGxCustomGrid::PaintTransparentBackground(QPainter &APainter, const QRegion &ARegion)
{
    QWidget *parent = parentWidget();
    if (!TransparentBackground() || !parent)
        return;
    const QRect cells = GetVisibleCellRect();
    QRegion region = ARegion;
    // The header strips are taken out of the region, and if nothing else was to be painted the
    // parent is not rendered at all.
    if (FFixedRowCount > 0)
        region -= QRect(0, 0, ClientWidth(), cells.top());
    if (FFixedColCount > 0)
        region -= QRect(0, 0, cells.left(), ClientHeight());
    if (region.isEmpty())
        return;
    const QPoint origin = viewport()->mapTo(parent, QPoint(0, 0));
    // The offset is in viewport coordinates, the region in the parent's. With the viewport at (30,
    // 40) in the parent, a region from (10, 10) is taken from (40, 50) and drawn at (10, 10).
    // DrawWindowBackground without DrawChildren leaves out the parent's children, so the grid is
    // not rendered from within its own paint.
    parent->render(&APainter, region.boundingRect().topLeft(), region.translated(origin), QWidget::DrawWindowBackground);
}
