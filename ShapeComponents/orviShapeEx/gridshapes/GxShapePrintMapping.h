#pragma once
// How a grid shape finds its place on a printed page: the part of the shape
// inside the printed cells, mapped from grid pixels to device pixels with
// each edge rounded half to even.

#include <QtCore/QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace GxShapeBases {

// Edges of the window system's rectangles: right and bottom exclusive.
struct TGxEdges
{
    std::int64_t Left, Top, Right, Bottom;

    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
};

// The printer's rectangles give their end lines as right() and bottom().
inline TGxEdges GxEdgesOf(const QRect &ARect)
{
    return {ARect.left(), ARect.top(), ARect.right(), ARect.bottom()};
}

inline TGxEdges GxIntersection(const TGxEdges &A, const TGxEdges &B)
{
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
}

// Grid pixels to device pixels, rounded half to even.
class TGxPrintMapping
{
public:
    TGxPrintMapping(const TGxEdges &AGrid, const TGxEdges &APrint)
        : FGrid(AGrid), FPrint(APrint), FScaleX(double(APrint.Width()) / double(AGrid.Width())),
          FScaleY(double(APrint.Height()) / double(AGrid.Height()))
    {
    }

    TGxEdges Map(const TGxEdges &ARect) const
    {
        return {MapX(ARect.Left), MapY(ARect.Top), MapX(ARect.Right), MapY(ARect.Bottom)};
    }

private:
    std::int64_t MapX(std::int64_t X) const { return FPrint.Left + std::int64_t(std::nearbyint(double(X - FGrid.Left) * FScaleX)); }
    std::int64_t MapY(std::int64_t Y) const { return FPrint.Top + std::int64_t(std::nearbyint(double(Y - FGrid.Top) * FScaleY)); }

    TGxEdges FGrid;
    TGxEdges FPrint;
    double FScaleX;
    double FScaleY;
};

} // namespace GxShapeBases
