#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quilltest {

// The pixels of AArea (edges included) whose colour is AColour, alpha ignored.
inline int CountColour(const QImage &AImage, const QRect &AArea, QRgb AColour)
{
    int count = 0;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            count += (AImage.pixel(x, y) & 0xFFFFFF) == (AColour & 0xFFFFFF);
    return count;
}

// Whether AIcon drawn at ASize pixels shows somewhere in AArea of the
// picture: each of its pixels at least AMinAlpha opaque, laid over
// ABackground, is there in the same shade (within a little, for the
// renderer's rounding). A thin line icon has few wholly opaque pixels: a
// lower AMinAlpha takes its edges in as well.
inline bool ShowsIconOfSize(const QImage &APicture, const QRect &AArea, const QIcon &AIcon, int ASize,
                            int AMinAlpha = 255, const QColor &ABackground = Qt::white)
{
    const int background = qGray(ABackground.rgb());
    const QImage icon = AIcon.pixmap(ASize, ASize).toImage().convertToFormat(QImage::Format_ARGB32);
    QList<std::pair<QPoint, int>> shades;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (const int alpha = qAlpha(icon.pixel(x, y)); alpha >= AMinAlpha)
                shades.append({QPoint(x, y), (qGray(icon.pixel(x, y)) * alpha + background * (255 - alpha)) / 255});
    if (shades.size() < 8)
        return false;
    for (int top = AArea.top(); top + icon.height() <= AArea.bottom(); ++top)
        for (int left = AArea.left(); left + icon.width() <= AArea.right(); ++left)
            if (std::all_of(shades.begin(), shades.end(), [&](const std::pair<QPoint, int> &AShade) {
                    const QPoint at(left + AShade.first.x(), top + AShade.first.y());
                    return std::abs(qGray(APicture.pixel(at)) - AShade.second) < 48;
                }))
                return true;
    return false;
}

// Whether AIcon shows at one of the sizes a tool bar or a tab draws.
inline bool ShowsIcon(const QImage &APicture, const QRect &AArea, const QIcon &AIcon, int AMinAlpha = 255,
                      const QColor &ABackground = Qt::white)
{
    for (int size = 16; size <= 24; ++size)
        if (ShowsIconOfSize(APicture, AArea, AIcon, size, AMinAlpha, ABackground))
            return true;
    return false;
}

} // namespace quilltest
