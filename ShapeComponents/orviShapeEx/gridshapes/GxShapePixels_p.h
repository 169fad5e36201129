#pragma once
// Pixel arithmetic and drawing shared by the grid's shapes. Anchors come
// from stored files too: the pixels computed from them are held within
// 2^24 of the origin, beyond the end of any grid, so that no sum of
// positions and sizes overflows and no walk over the cells runs long.

#include <QtGui/QPainter>

#include <algorithm>
#include <cstdint>

namespace GxShapeBases {

inline constexpr std::int32_t GxPixelLimit = 1 << 24;

inline std::int32_t GxClampPixels(std::int64_t AValue)
{
    return std::int32_t(std::clamp<std::int64_t>(AValue, -GxPixelLimit, GxPixelLimit));
}

// The window system's rectangle with the painter's pen and brush: the
// outline on the outermost pixels of [ALeft, ARight) x [ATop, ABottom), the
// brush inside.
inline void GxRectangle(QPainter &ACanvas, int ALeft, int ATop, int ARight, int ABottom)
{
    if (ARight > ALeft && ABottom > ATop)
        ACanvas.drawRect(QRect(ALeft, ATop, ARight - ALeft - 1, ABottom - ATop - 1));
}

} // namespace GxShapeBases
