#pragma once
// Lines and rectangles as the class library's canvas draws them on a
// QPainter without antialiasing: a line stops one pixel before its end
// point, a dotted line sets every second pixel from its start, a rectangle
// covers Left .. Right - 1 and Top .. Bottom - 1 (its outline in the pen
// colour, its inside in the brush when there is one). Only horizontal and
// vertical lines are drawn this way.

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace GxCanvasLines {

// The pixels from AFrom towards ATo, ATo excluded, every AStep-th one.
inline QPolygon LinePixels(QPoint AFrom, QPoint ATo, int AStep)
{
    QPolygon pixels;
    const int dx = ATo.x() > AFrom.x() ? 1 : ATo.x() < AFrom.x() ? -1 : 0;
    const int dy = ATo.y() > AFrom.y() ? 1 : ATo.y() < AFrom.y() ? -1 : 0;
    const int length = std::max(std::abs(ATo.x() - AFrom.x()), std::abs(ATo.y() - AFrom.y()));
    for (int i = 0; i < length; i += AStep)
        pixels << QPoint(AFrom.x() + i * dx, AFrom.y() + i * dy);
    return pixels;
}

inline void Line(QPainter &APainter, const QColor &AColor, QPoint AFrom, QPoint ATo)
{
    const QPolygon pixels = LinePixels(AFrom, ATo, 1);
    if (pixels.isEmpty())
        return;
    const QPoint last = pixels.back();
    APainter.fillRect(QRect(QPoint(std::min(AFrom.x(), last.x()), std::min(AFrom.y(), last.y())),
                            QPoint(std::max(AFrom.x(), last.x()), std::max(AFrom.y(), last.y()))),
                      AColor);
}

inline void DottedLine(QPainter &APainter, const QColor &AColor, QPoint AFrom, QPoint ATo)
{
    APainter.save();
    APainter.setPen(AColor);
    APainter.drawPoints(LinePixels(AFrom, ATo, 2));
    APainter.restore();
}

inline void Rectangle(QPainter &APainter, const QColor &APen, std::optional<QColor> ABrush, int ALeft, int ATop,
                      int ARight, int ABottom)
{
    if (ARight <= ALeft || ABottom <= ATop)
        return;
    if (ABrush)
        APainter.fillRect(QRect(ALeft, ATop, ARight - ALeft, ABottom - ATop), *ABrush);
    APainter.fillRect(QRect(ALeft, ATop, ARight - ALeft, 1), APen);
    APainter.fillRect(QRect(ALeft, ABottom - 1, ARight - ALeft, 1), APen);
    APainter.fillRect(QRect(ALeft, ATop, 1, ABottom - ATop), APen);
    APainter.fillRect(QRect(ARight - 1, ATop, 1, ABottom - ATop), APen);
}

} // namespace GxCanvasLines
