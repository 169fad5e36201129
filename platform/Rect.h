#pragma once
// The platform's integer rectangle: four sides as written in settings and
// JSON, Right and Bottom being coordinates (or a side's width for paddings).
// Not normalised: Left may exceed Right.

namespace plat {

struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TRect &, const TRect &) = default;
};

} // namespace plat
