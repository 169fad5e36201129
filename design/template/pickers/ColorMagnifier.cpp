/*
 * Works out which part of the screen to enlarge, stretches it over the target picture and reads
 * the colour at the centre. DrawMagnifier uses MagnifierSourceRect for the area, so a caller that
 * grabs the area itself gets the same rectangle.
 */
#include "ColorMagnifier.h"

#include "Screen.h"

#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace ColorMagnifierImpl {

constexpr int ZoomPercent = 20;

// Rounds to the nearest pixel: 100 gives 20, 13 gives 2.6 and so 3, and 2 gives 0.4 and so 0.
int Scaled(int ALength)
{
    return int(std::lround(ALength * ZoomPercent / 100.0));
}

// Lines as the platform's line drawing makes them: the end point is left out.
void DrawCrossHair(QImage &ATarget, int X, int Y)
{
    QPainter painter(&ATarget);
    painter.setPen(QColor(Qt::black));
    // With X at 50 the line runs from 25 to 74. A half length of 0 would put the end before the
    // start, so nothing is drawn.
    if (X / 2 > 0)
        painter.drawLine(X - X / 2, Y, X + X / 2 - 1, Y);
    if (Y / 2 > 0)
        painter.drawLine(X, Y - Y / 2, X, Y + Y / 2 - 1);
}

} // namespace ColorMagnifierImpl

using namespace ColorMagnifierImpl;

QRect MagnifierSourceRect(const QSize &ATarget, const QPoint &APointer)
{
    const int width = Scaled(ATarget.width());
    const int height = Scaled(ATarget.height());
    return QRect(APointer.x() - width / 2, APointer.y() - height / 2, width, height);
}

std::uint32_t DrawMagnifier(const QImage &AScreen, const QPoint &APointer, QImage &ATarget)
{
    if (ATarget.isNull())
        return 0;
    ATarget.fill(Qt::black);
    const QRect source = MagnifierSourceRect(ATarget.size(), APointer);
    // A target less than 3 pixels wide or high has an empty source and stays black.
    if (!source.isEmpty()) {
        const QImage area = AScreen.convertToFormat(QImage::Format_RGB32).copy(source);
        QPainter(&ATarget).drawImage(ATarget.rect(), area.scaled(ATarget.size()));
    }
    const int x = ATarget.width() / 2;
    const int y = ATarget.height() / 2;
    // Read before the cross-hair is drawn, since its black lines cross at this very pixel.
    const std::uint32_t color = plat::FromQColor(ATarget.pixelColor(x, y));
    DrawCrossHair(ATarget, x, y);
    return color;
}
