#pragma once
// The 5-pixel bands along the edges of a shape or of its tool panel, where
// a press sizes instead of moving: a position lies in the near band, the
// middle or the far band of its axis.

#include <cstdint>

namespace GxShapeBases {

enum TGxBand : std::uint8_t { gbNear, gbMiddle, gbFar };

// Whether a position exactly 5 pixels from an edge still lies in its band.
enum class TGxBandEdge { Inclusive, Exclusive };

inline TGxBand GxBandOf(int AValue, int ASize, TGxBandEdge AEdge)
{
    constexpr int band = 5;
    const bool inclusive = AEdge == TGxBandEdge::Inclusive;
    if (inclusive ? AValue <= band : AValue < band)
        return gbNear;
    if (inclusive ? AValue >= ASize - band : AValue > ASize - band)
        return gbFar;
    return gbMiddle;
}

} // namespace GxShapeBases
