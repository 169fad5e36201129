#pragma once

#include <QtCore/QRect>
#include <QtGui/QImage>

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

} // namespace quilltest
