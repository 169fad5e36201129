#pragma once
// The six page margins of a page setup in millimetres, by margin side.

#include "GxPageLayout.h"

#include <array>

class TGxPageMargins
{
public:
    TGxPageMargins() { FPageMargins.fill(12.7); }

    void Assign(const TGxPageMargins &ASource) { FPageMargins = ASource.FPageMargins; }
    double GetByIndex(TGxMarginSide ASide) const { return FPageMargins[ASide]; }
    void SetByIndex(TGxMarginSide ASide, double AMillimetres) { FPageMargins[ASide] = AMillimetres; }
    bool operator==(const TGxPageMargins &) const = default;

private:
    std::array<double, GxMarginSideCount> FPageMargins;
};
