#pragma once
// The print report rounds to the nearest integer with halves going to the
// even neighbour (the default rounding mode), wherever it rounds. Sizes
// read from a damaged file may be out of range or not numbers: they end at
// the int range's edges, respectively at 0.

#include <cmath>
#include <limits>

inline int GxRoundEven(double AValue)
{
    if (std::isnan(AValue))
        return 0;
    const double rounded = std::nearbyint(AValue);
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(rounded);
}
