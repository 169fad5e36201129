/*
 * Paints the grid's small decorations onto a caller's QPainter and builds the dash regions for a
 * copied range's frame. Colours arrive as TColor values and are split into byte channels before a
 * QColor is made or arithmetic is done on them. Positions are worked out with exclusive edges,
 * right() + 1 and bottom() + 1, then turned back into QRects. The check box saves and restores the
 * whole painter, the gradient puts back just the composition mode, and the arrows leave their
 * black pen set. The one shared variable is the themes switch, which picks how a check box is
 * drawn.
 */
#include "GxCanvasHelper.h"

#include "Screen.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {

std::atomic<bool> GxCanvasHelperThemes{true};

// Red is the lowest byte and blue the third, so 0x0000FF becomes QColor(255, 0, 0).
QColor GxCanvasHelperColor(TColor AColor)
{
    const TColor rgb = plat::ColorToRGB(AColor);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

int GxChannel(TColor AColor, int AShift)
{
    return int((AColor >> AShift) & 0xFF);
}

} // namespace

bool TGxCanvasHelper::ThemesEnabled()
{
    return GxCanvasHelperThemes;
}

void TGxCanvasHelper::SetThemesEnabled(bool AValue)
{
    GxCanvasHelperThemes = AValue;
}

void TGxCanvasHelper::FillRect(QPainter &APainter, const QRect &ARect, TColor AColor)
{
    // clNone means no fill: the pixels already there stay as they are.
    if (AColor != clNone)
        APainter.fillRect(ARect, GxCanvasHelperColor(AColor));
}

void TGxCanvasHelper::DrawGdiLine(QPainter &APainter, int AX1, int AY1, int AX2, int AY2)
{
    const int dx = AX2 - AX1, dy = AY2 - AY1;
    if (dx == 0 && dy == 0)
        return;
    // The last pixel before the end along the major axis.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // steps is at least 1 after the return above. From (0, 0) to (10, 4) it is 10, t is 0.9 and
    // the last pixel drawn is (9, 4); a line of one step draws its start pixel alone.
    const double t = double(steps - 1) / steps;
    APainter.drawLine(QPointF(AX1, AY1), QPointF(AX1 + std::round(dx * t), AY1 + std::round(dy * t)));
}

// Each row's colour comes from a 16.16 fixed-point run from the bottom row
// upwards, truncated as the original's integer division.
void TGxCanvasHelper::PaintGradient(QPainter &APainter, const QRect &ABounds, TColor AColorStart,
                                    TColor AColorStop, QPainter::CompositionMode ARop)
{
    const int left = ABounds.left(), top = ABounds.top();
    const int w = std::abs(ABounds.right() + 1 - left), h = std::abs(ABounds.bottom() + 1 - top);
    // Leaves before the composition mode is touched, and keeps h from being a zero divisor below.
    if (w == 0 || h == 0)
        return;
    const TColor start = plat::ColorToRGB(AColorStart), stop = plat::ColorToRGB(AColorStop);
    int delta[3], base[3];
    for (int c = 0; c < 3; ++c) {
        // Going from 255 at the start to 0 at the stop over h = 4, delta is 4177920 and the rows
        // from the top get 191, 127, 63 and 0. The products stay within 255 * 65536, so int is
        // wide enough.
        base[c] = GxChannel(stop, 8 * c) * 65536;
        delta[c] = (GxChannel(start, 8 * c) - GxChannel(stop, 8 * c)) * 65536 / h;
    }
    const auto rowColor = [&](int y) {
        int rgb[3];
        for (int c = 0; c < 3; ++c)
            rgb[c] = (base[c] + (h - 1 - y) * delta[c]) / 65536;
        return QColor(rgb[0], rgb[1], rgb[2]);
    };
    const QPainter::CompositionMode old = APainter.compositionMode();
    APainter.setCompositionMode(ARop);
    int bandTop = 0;
    QColor band = rowColor(0);
    // Neighbouring rows of equal colour are painted as one band. The loop runs one step past the
    // last row so that y == h flushes the final band; no row is painted twice, which matters for
    // modes that combine with the pixels below.
    for (int y = 1; y <= h; ++y) {
        const QColor next = y < h ? rowColor(y) : QColor();
        if (y < h && next == band)
            continue;
        APainter.fillRect(QRect(left, top + bandTop, w, y - bandTop), band);
        bandTop = y;
        band = next;
    }
    APainter.setCompositionMode(old);
}

void TGxCanvasHelper::PaintGradient2(QPainter &APainter, const QRect &ARect, TColor AColor, int AGradientStart,
                                     int AGradientStop, QPainter::CompositionMode ARop)
{
    PaintGradient(APainter, ARect, LightenColor(AColor, AGradientStart), LightenColor(AColor, AGradientStop), ARop);
}

// Half-way values round to even, as the original's Round does.
TColor TGxCanvasHelper::LightenColor(TColor AColor, int APercent)
{
    TColor rgb = plat::ColorToRGB(AColor) & 0xFFFFFF;
    // White has no room left to lighten, so it starts from black: at 40 percent it gives 102 in
    // each channel.
    if (rgb == 0xFFFFFF)
        rgb = 0;
    // Only the upper end is limited. A negative percent darkens, and the clamp below stops it at
    // 0: channel 100 at -100 percent comes to -55 and is stored as 0.
    const int percent = std::min(APercent, 100);
    TColor result = 0;
    for (int c = 0; c < 3; ++c) {
        const int channel = GxChannel(rgb, 8 * c);
        // Channel 250 at 50 percent adds 2.5, which rounds to 2 and gives 252.
        const int lightened = channel + int(std::nearbyint((255 - channel) * percent / 100.0));
        result |= TColor(std::clamp(lightened, 0, 255)) << (8 * c);
    }
    return result;
}

void TGxCanvasHelper::DrawDownArrow(QPainter &APainter, const QRect &ARect)
{
    // Centres a 5 by 3 pixel box; the rows drawn are 5, 3 and 1 pixels wide. In a 16 by 16
    // rectangle at the origin x0 is 5 and y0 is 6, so the arrow covers rows 6 to 8.
    const int x0 = (ARect.left() + ARect.right() + 1 - 5) / 2, y0 = (ARect.top() + ARect.bottom() + 1 - 3) / 2;
    APainter.setPen(Qt::black);
    for (int row = 0; row < 3; ++row)
        APainter.drawLine(x0 + row, y0 + row, x0 + 4 - row, y0 + row);
}

void TGxCanvasHelper::DrawUpArrow(QPainter &APainter, const QRect &ARect)
{
    const int x0 = (ARect.left() + ARect.right() + 1 - 5) / 2, y0 = (ARect.top() + ARect.bottom() + 1 - 3) / 2;
    APainter.setPen(Qt::black);
    // The widest row is drawn first, at y0 + 3, and the tip last, at y0 + 1. The arrow therefore
    // sits one row lower than the down arrow in the same rectangle.
    for (int row = 0; row < 3; ++row)
        APainter.drawLine(x0 + row, y0 + 3 - row, x0 + 4 - row, y0 + 3 - row);
}

// Calls AProc once, before returning, so AProc must not be empty. Size 5 round 10 covers 8 to 12;
// an even size such as 4 covers 8 to 11, with the spare pixel on the left and top.
void TGxCanvasHelper::ForRect(int ACenterX, int ACenterY, int ASize, const std::function<void(const QRect &)> &AProc)
{
    AProc(QRect(ACenterX - ASize / 2, ACenterY - ASize / 2, ASize, ASize));
}

namespace {

// One dash: two rectangles offset by a pixel, cut at the end; overlaps
// cancel out as in an even-odd filled path.
void GxAddDash(QRegion &ARegion, int AAlong, int AAcross, int AEnd, bool AHorz)
{
    // Along and across are swapped for vertical dashes, so one set of numbers serves all four
    // sides. A piece that AEnd cuts down to nothing is skipped.
    const auto add = [&](int a1, int c1, int a2, int c2) {
        if (a2 > a1)
            ARegion ^= AHorz ? QRect(a1, c1, a2 - a1, c2 - c1) : QRect(c1, a1, c2 - c1, a2 - a1);
    };
    add(AAlong, AAcross, std::min(AAlong + 5, AEnd), AAcross + 2);
    add(AAlong + 1, AAcross + 1, std::min(AAlong + 6, AEnd), AAcross + 3);
}

void GxAddDashes(QRegion &ARegion, int AFrom, int AEnd, int AAcross, bool AHorz)
{
    // A dash starts every 10 pixels and spans up to 6, which leaves room for the other region's
    // dashes starting 5 pixels further on.
    for (int x = AFrom; x < AEnd; x += 10)
        GxAddDash(ARegion, x, AAcross, AEnd, AHorz);
}

} // namespace

void TGxCanvasHelper::CreateCopyFlashRgn(const QRect &R, QRegion &ARgn1, QRegion &ARgn2)
{
    const int left = R.left(), top = R.top(), right = R.right() + 1, bottom = R.bottom() + 1;
    // GxAddDash combines by exclusive or, so both regions must start empty or old dashes would mix
    // with the new ones.
    ARgn1 = QRegion();
    ARgn2 = QRegion();
    // On each side one region starts at the corner and the other 5 pixels later. Along a top edge
    // from 0 to 20, ARgn1 has dashes at 0 and 10 and ARgn2 at 5 and 15. The bottom and right
    // dashes begin on the exclusive edge, just outside R.
    GxAddDashes(ARgn1, left, right, top, true);
    GxAddDashes(ARgn1, top + 5, bottom, left, false);
    GxAddDashes(ARgn1, left + 5, right, bottom, true);
    GxAddDashes(ARgn1, top, bottom, right, false);
    GxAddDashes(ARgn2, left + 5, right, top, true);
    GxAddDashes(ARgn2, left, right, bottom, true);
    GxAddDashes(ARgn2, top, bottom, left, false);
    GxAddDashes(ARgn2, top + 5, bottom, right, false);
}

namespace {

void GxDrawThemedCheckBox(QPainter &APainter, const QRect &ARect, TGxTreeCheckState AState)
{
    QStyleOptionButton option;
    option.rect = ARect;
    option.state = QStyle::State_Enabled;
    option.state |= AState == csChecked ? QStyle::State_On
                    : AState == csPartiallyChecked ? QStyle::State_NoChange
                                                   : QStyle::State_Off;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &APainter);
}

void GxDrawClassicCheckBox(QPainter &APainter, const QRect &ARect, TGxTreeCheckState AState, bool APrinting,
                           const std::function<int(int)> &AScreenToPaper)
{
    // Sizes are scaled only when printing with a converter given; otherwise they stay in screen
    // pixels.
    const auto paper = [&](int AValue) { return APrinting && AScreenToPaper ? AScreenToPaper(AValue) : AValue; };
    const int left = ARect.left(), top = ARect.top(), right = ARect.right() + 1, bottom = ARect.bottom() + 1;
    APainter.setPen(APrinting ? QColor(Qt::black) : plat::SysColor(plat::COLOR_BTNSHADOW));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(QRect(left, top, right - left, bottom - top));
    if (AState == csChecked) {
        const int x0 = (left + right - 7) / 2, y0 = (top + bottom - 7) / 2;
        const int p2 = paper(2), p3 = paper(3), p5 = paper(5), p7 = paper(7);
        const QPoint mark[] = {{x0, y0 + p3}, {x0, y0 + p5}, {x0 + p2, y0 + p7},
                               {x0 + p7, y0 + p2}, {x0 + p7, y0}, {x0 + p2, y0 + p5}};
        APainter.setPen(Qt::black);
        APainter.setBrush(Qt::black);
        APainter.drawPolygon(mark, 6);
    } else if (AState == csPartiallyChecked) {
        const int inset = paper(3);
        // This QRect constructor takes inclusive corners, hence the - 1. A 13 pixel box with inset
        // 3 gets a 7 by 7 square, from 3 to 9.
        const QRect inner(QPoint(left + inset, top + inset), QPoint(right - inset - 1, bottom - inset - 1));
        APainter.fillRect(inner, APrinting ? QColor(Qt::black) : plat::SysColor(plat::COLOR_BTNSHADOW));
    }
}

} // namespace

void TGxCanvasHelper::DrawCheckBox(QPainter &APainter, const QRect &ARect, TGxTreeCheckState AState, bool APrinting,
                                   const std::function<int(int)> &AScreenToPaper)
{
    // Both routes draw between save and restore, so the pen and brush set for the classic box do
    // not leak to the caller. The themed route ignores APrinting and AScreenToPaper.
    APainter.save();
    if (ThemesEnabled() && QApplication::style())
        GxDrawThemedCheckBox(APainter, ARect, AState);
    else
        GxDrawClassicCheckBox(APainter, ARect, AState, APrinting, AScreenToPaper);
    APainter.restore();
}

void TGxCanvasHelper::DrawExtendHandle(QPainter &APainter, const QRect &ARect, bool)
{
    const int x0 = (ARect.left() + ARect.right() + 1 - 50) / 2, y0 = (ARect.top() + ARect.bottom() + 1 - 10) / 2;
    // The grip takes 50 by 10 pixels; when centring would start it left of or above the rectangle,
    // nothing is drawn.
    if (x0 < ARect.left() || y0 < ARect.top())
        return;
    const QColor shadow = plat::SysColor(plat::COLOR_BTNSHADOW), light = plat::SysColor(plat::COLOR_BTNHIGHLIGHT);
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 10; ++i) {
            const int x = x0 + 5 * i, y = y0 + 5 * j;
            // Shadow first, highlight second and one pixel down and right: the highlight covers
            // the shadow's last pixel, which makes the dot look raised.
            APainter.fillRect(QRect(x - 1, y - 1, 2, 2), shadow);
            APainter.fillRect(QRect(x, y, 2, 2), light);
        }
}
