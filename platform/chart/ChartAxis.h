#pragma once
// One axis of a platform chart: its range, its labels and its four lines
// (grid, axis line, ticks, minor ticks).
//
// Minimum and Maximum are the axis range as it stands: a fixed end as its
// caller last set it, an automatic end as the renderer found it the last
// time it drew. The axis keeps the values as set and never reorders them;
// callers that fix both ends set them in an order that never leaves the
// minimum above the maximum.

#include "ChartPen.h"

#include <cstdint>

namespace plat {

// Where the labels sit against the axis line: on the usual side, on the
// other side, or centred on it.
enum class TAxisLabelAlign : std::uint8_t { Default, Opposite, Center };

struct ChartAxis
{
    bool Visible = true;

    bool AutomaticMaximum = true;
    bool AutomaticMinimum = true;
    double Maximum = 0;
    double Minimum = 0;
    // Automatic ends rounded outwards to a label step.
    bool MaximumRound = false;
    bool MinimumRound = false;
    // Pixels left free beyond each end.
    int MaximumOffset = 0;
    int MinimumOffset = 0;

    bool Labels = true;
    TAxisLabelAlign LabelsAlign = TAxisLabelAlign::Default;
    // Room the labels take across the axis, in pixels; 0 measures them.
    int LabelsSize = 0;
    // Labels drawn only within the range (rather than clipped to the chart).
    bool LabelsOnAxis = true;
    // The least gap between two labels, in percent of a label's size.
    int LabelsSeparation = 10;
    // The value step between labels; 0 chooses one.
    double Increment = 0;
    // Degrees, counter-clockwise.
    int LabelsAngle = 0;
    bool TickOnLabelsOnly = true;

    ChartPen Grid{true, 0x808080, 1, TChartPenStyle::Dash};
    ChartPen AxisLine{true, 0x000000, 2, TChartPenStyle::Solid};
    ChartPen Ticks{true, 0x808080, 1, TChartPenStyle::Solid};
    ChartPen MinorTicks{true, 0x808080, 1, TChartPenStyle::Solid};
};

} // namespace plat
