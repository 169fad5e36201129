#pragma once
// What the grid's drawing code keeps of a drawing surface beside the
// painter: the text font in points with a pixels-per-inch of its own (zoom
// and printing scale text through it, as a canvas font's resolution does)
// and the text colour. Cells receive one per paint; it owns nothing.

#include "GxStyleRecord.h"

#include <QtGui/QFont>

class QPainter;

class TGxCanvas
{
public:
    // The font starts at the screen's pixels per inch.
    explicit TGxCanvas(QPainter &APainter);

    QPainter &Painter() const { return FPainter; }

    // Points; the drawn size follows FontPixelsPerInch.
    QFont Font;
    TColor FontColor = clWindowText;
    int FontPixelsPerInch;

    // The font as drawn: pixel size GxMulDiv(points, FontPixelsPerInch, 72).
    QFont PixelFont() const { return ScaledFont(Font, FontPixelsPerInch); }
    static QFont ScaledFont(const QFont &AFont, int APixelsPerInch);

private:
    QPainter &FPainter;
};
