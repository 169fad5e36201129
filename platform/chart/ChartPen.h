#pragma once
// A line style of the chart platform: axis lines, grids, ticks and the
// outlines of bars, slices and areas.

#include "Screen.h"

#include <cstdint>

namespace plat {

enum class TChartPenStyle : std::uint8_t { Solid, Dash };

struct ChartPen
{
    bool Visible = true;
    TColor Color = 0x000000;
    int Width = 1;
    TChartPenStyle Style = TChartPenStyle::Solid;
};

} // namespace plat
