/*
 * Turns fonts sized in points into pixel-sized fonts for a given resolution.
 */
#include "GxCanvas.h"

#include "Screen.h"

#include <algorithm>

TGxCanvas::TGxCanvas(QPainter &APainter) : FontPixelsPerInch(plat::PixelsPerInch()), FPainter(APainter)
{
}

QFont TGxCanvas::ScaledFont(const QFont &AFont, int APixelsPerInch)
{
    QFont font = AFont;
    // A font sized in pixels reports no point size and counts as 9 points, which is 12 pixels at
    // 96 per inch.
    const int points = AFont.pointSize() > 0 ? AFont.pointSize() : 9;
    font.setPixelSize(std::max(1, GxMulDiv(points, APixelsPerInch, 72)));
    return font;
}
