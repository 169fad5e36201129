/*
 * Gives a data grid's header cell its sort button: painting, hit test, cursor and click.
 * HasSortButton decides for both sides whether the cell has one; the paint path then goes through
 * ButtonRect, the mouse path through PtInActiveButton. The cell keeps no sort state of its own.
 * MouseUp writes the new sort type to the column before asking the grid to sort, and
 * DrawHeaderExtra reads it back from there.
 */
#include "GxDataHeaderCell.h"

#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxFixedCellStyle.h"
#include "GxGridCursors.h"
#include "Screen.h"
#include "Unions.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace {

constexpr int GxSortButtonWidth = 15;
constexpr TColor GxClBtnShadow = 0xFF000010;
constexpr TColor GxClBtnHighlight = 0xFF000014;

// Red and green lowered, blue raised, each modulo 256.
TColor GxShiftChannels(TColor AColor, int ARedGreen, int ABlue)
{
    const TColor rgb = plat::ToQColor(AColor).rgb();
    // The mask wraps rather than clamps: a red of 50 lowered by 100 is -50, which becomes 206.
    const int red = (int((rgb >> 16) & 0xFF) + ARedGreen) & 0xFF;
    const int green = (int((rgb >> 8) & 0xFF) + ARedGreen) & 0xFF;
    const int blue = (int(rgb & 0xFF) + ABlue) & 0xFF;
    // TColor has red in the low byte, the reverse of the QRgb order read above.
    return TColor(red | (green << 8) | (blue << 16));
}

void GxHeaderLine(QPainter &APainter, TColor AColor, int AX1, int AY1, int AX2, int AY2)
{
    APainter.setPen(plat::ToQColor(AColor));
    APainter.drawLine(AX1, AY1, AX2, AY2);
}

void GxDrawSortGlyph(QPainter &APainter, const QRect &AButton, bool ADown)
{
    // Centres a glyph 8 wide and 7 high: a button from 85 to 99 gives (85 + 99 + 1 - 8) / 2 = 88.
    const int x0 = (AButton.left() + AButton.right() + 1 - 8) / 2;
    const int y0 = (AButton.top() + AButton.bottom() + 1 - 7) / 2;
    if (ADown) {
        GxHeaderLine(APainter, GxClBtnShadow, x0 + 8, y0, x0, y0);
        GxHeaderLine(APainter, GxClBtnShadow, x0 + 4, y0 + 6, x0, y0 - 1);
        GxHeaderLine(APainter, GxClBtnHighlight, x0 + 8, y0, x0 + 5, y0 + 7);
    } else {
        GxHeaderLine(APainter, GxClBtnShadow, x0 + 4, y0 + 1, x0, y0 + 8);
        GxHeaderLine(APainter, GxClBtnHighlight, x0 + 8, y0 + 7, x0 + 5, y0);
        GxHeaderLine(APainter, GxClBtnHighlight, x0 + 1, y0 + 7, x0 + 8, y0 + 7);
    }
}

} // namespace

const TGxCellClass &TGxDataHeaderCell2::Class()
{
    static const TGxCellClassOf<TGxDataHeaderCell2> cellClass(QStringLiteral("TGxDataHeaderCell2"));
    return cellClass;
}

bool TGxDataHeaderCell2::HasSortButton() const
{
    const auto *grid = dynamic_cast<const TGxCustomDataGrid *>(&Grid());
    if (!grid || !grid->ShowHeaderMenu() || GetCol() < grid->FixedColCount())
        return false;
    // A merged cell counts when its last row is the last header row: with 3 fixed rows, a cell at
    // row 1 spanning 2 gives 1 + 2 = 3.
    const std::int32_t rowSpan = Union() ? Union()->RangeRect().height() : 1;
    return GetRow() + 1 == grid->FixedRowCount() || GetRow() + rowSpan == grid->FixedRowCount();
}

QRect TGxDataHeaderCell2::ButtonRect(const QRect &ACellRect) const
{
    const TGxCustomGrid &grid = Grid();
    const int left = ACellRect.right() + 1 - grid.RawToView(GxSortButtonWidth);
    if (left < ACellRect.left())
        return {};
    // In a tall cell the button takes one row's height at the bottom: for a cell from 0 to 59 and
    // a row of 20, top is 40, then 41 to leave the line above it visible.
    int top = std::max(ACellRect.top(), ACellRect.bottom() + 1 - grid.GetViewRowHeight(GetRow()));
    if (top > ACellRect.top() || grid.NeedDrawTopGridLine())
        ++top;
    return QRect(QPoint(left, top), QPoint(ACellRect.right(), ACellRect.bottom()));
}

bool TGxDataHeaderCell2::PtInActiveButton(int X, int Y) const
{
    if (!HasSortButton())
        return false;
    const QRect cell = GetViewRect();
    const QFontMetrics metrics(TGxCanvas::ScaledFont(RealFont(), plat::PixelsPerInch()));
    // Text of 80 pixels needs a cell of at least 95; in a narrower one the button may still be
    // painted but takes no mouse.
    if (cell.width() < metrics.horizontalAdvance(HeaderText()) + GxSortButtonWidth)
        return false;
    return QRect(QPoint(cell.right() + 1 - GxSortButtonWidth, cell.top()), cell.bottomRight()).contains(X, Y);
}

void TGxDataHeaderCell2::DrawHotBackground(QPainter &APainter, const QRect &AButton) const
{
    const TGxCustomGrid &grid = Grid();
    const TGxFixedCellStyle &style = grid.FixedCellStyle();
    const TColor background = GxShiftChannels(style.GetBgColors(0), -100, 0);
    if (!style.ShowGradient()) {
        TGxCanvasHelper::FillRect(APainter, AButton, TGxCanvasHelper::LightenColor(background, 55));
        GxHeaderLine(APainter, grid.GridLineColor(), AButton.left(), AButton.top(), AButton.left(), AButton.bottom());
        return;
    }
    const int start = style.GradientStart(), stop = style.GradientStop();
    TGxCanvasHelper::PaintGradient(APainter, AButton, TGxCanvasHelper::LightenColor(background, start),
                                   TGxCanvasHelper::LightenColor(background, stop));
    const TColor edge = GxShiftChannels(grid.GridLineColor(), -100, 100);
    const TColor edgeStart = TGxCanvasHelper::LightenColor(edge, start);
    const TColor edgeStop = TGxCanvasHelper::LightenColor(edge, stop);
    for (const int x : {AButton.left(), AButton.right()})
        TGxCanvasHelper::PaintGradient(APainter, QRect(x, AButton.top(), 1, AButton.height()), edgeStart, edgeStop);
    GxHeaderLine(APainter, edgeStop, AButton.left(), AButton.bottom(), AButton.right(), AButton.bottom());
}

void TGxDataHeaderCell2::DrawHeaderExtra(TGxCanvas &ACanvas, const QRect &ARect)
{
    if (Grid().State() != gsNormal || !HasSortButton())
        return;
    const QRect button = ButtonRect(ARect);
    if (button.isEmpty())
        return;
    QPainter &painter = ACanvas.Painter();
    // The cast holds because HasSortButton has already found the grid to be a TGxCustomDataGrid.
    const TGxColumnSortType sort = static_cast<TGxCustomDataGrid &>(Grid()).Columns(GetCol()).SortType();
    if (IsHotCell()) {
        DrawHotBackground(painter, button);
        // An unsorted column previews the ascending glyph, which is what the first click gives.
        if (sort == cstNone)
            GxDrawSortGlyph(painter, button, false);
    }
    // Comes after the hot background, which would otherwise cover the glyph.
    if (sort != cstNone)
        GxDrawSortGlyph(painter, button, sort == cstDescending);
}

bool TGxDataHeaderCell2::GetCursor(int X, int Y, TCursor &ACursor) const
{
    if (!PtInActiveButton(X, Y))
        return TGqProFixedCell::GetCursor(X, Y, ACursor);
    ACursor = crDefault;
    return true;
}

void TGxDataHeaderCell2::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    auto &grid = static_cast<TGxCustomDataGrid &>(Grid());
    // The grid's handler is asked last, so it runs only for a left click on the button; when it
    // returns true the sort is skipped.
    if (AButton == Qt::LeftButton && GetCol() < grid.ColCount() && PtInActiveButton(X, Y) &&
        !grid.DoHeaderMenuClick(GetCol())) {
        TGxDataGridColumn &column = grid.Columns(GetCol());
        const bool ascending = column.SortType() != cstAscending;
        column.SetSortType(ascending ? cstAscending : cstDescending);
        grid.SortByColumn(GetCol(), ascending);
    }
    // The inherited handling runs for every release, sorted or not.
    TGqProFixedCell::MouseUp(AButton, AShift, X, Y);
}
