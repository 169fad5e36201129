#pragma once
// Draws a platform chart (Chart.h) with QPainter into any rectangle: a
// widget, a QImage, a printer page. One Draw paints the whole chart and
// keeps the layout it used (ChartLayout below) until the next Draw, in the
// painter's coordinates, so that callers and tests read where things went
// rather than look at pixels. Drawing is deterministic: the same chart into
// the same rectangle paints the same pixels.
//
// What a draw paints, back to front: the panel (chart colour and bevels),
// the title on top, the legend on its side, the walls, the grid, the axes
// (line, ticks, minor ticks, labels), the series, their marks, the legend.
// Sizes are logical pixels; fonts are measured in pixels from their points
// at PixelsPerInch(). Drawing into a rectangle of another size than the
// layout's scales the whole drawing, text and pens included. Text, walls
// and the round kinds are smoothed; the series on the axes are not, which
// keeps bars crisp and long lines cheap.
//
// Rules of this renderer:
// - Axes. A series runs along two axes: its values on the left axis and its
//   points (0, 1, 2...) on the bottom one, or the other way round for the
//   horizontal kinds. Pie, donut and radar series use no axes; the axes
//   show when a series uses them, the chart's AxesVisible is set and the
//   axis is Visible. A hidden axis reserves no band.
// - Automatic range: from the smallest to the largest value of the shown
//   series on that axis (bars, areas and their stacks include 0; candles
//   their highs and lows; the points of bars and candles reach half a step
//   beyond the first and the last). The increment is the smallest of 1, 2
//   or 5 x 10^k that keeps at most 10 intervals and labels apart by the
//   labels separation (a percent of the label size), and at least one place
//   on the points' axis; the round flags widen the range to multiples of
//   the increment; offsets are pixels added beyond the range. A fixed
//   increment is taken as given, only widened (doubled) where it
//   would give more ticks than the axis has pixels. A range of no width
//   widens its automatic ends by 1 each way. The automatic ends found are
//   written back into the chart's axis (ChartAxis.h says why).
// - Labels of the points' axis are the points' labels where any series has
//   one (CR LF or LF break them into lines), laid from the first series that
//   labels a place; a label closer to the previous one than the separation
//   is left out, unless an increment is set, which takes every n-th. Values
//   are written "#,##0.###". LabelsOnAxis leaves out labels outside the
//   range. LabelsSize, when above 0, is the labels' band as given.
// - Value labels (marks, legend) use the series' value format when set, else
//   "#,##0.###" (ChartValueFormat_p.h); percents, of the series' total of
//   absolute values, "##0.##%"; the legend styles join label and value or
//   percent with one blank ("A 30%"). Marks join their parts with a blank,
//   or a line break when multi-line; "percent total" reads "30% of 100".
//   A mark that would cross the chart's edge moves inside it.
// - Legend: one entry per point when one series shows in the legend (its
//   text style applies, a point's LegendText replaces the entry's text),
//   else one per series (its title). Entries that do not fit are left out.
// - Colours: a series colour of clDefault takes the palette colour of the
//   series' index, a point colour of clDefault the series colour, or the
//   palette colour of the point's index when each point has its own
//   colour; clNone paints nothing; system colours come through SysColor.
// - Multi-bar, multi-area and stacking modes are the first series' of each
//   kind: bars side by side share 70 % of a step, stacks add up in series
//   order (stacked 100: as percents of the place's total of absolute
//   values), side-all places the series' bars one after another, self-stack
//   stacks each series' points into one bar at the series' place.
// - 3-D: the view is oblique (also when not orthogonal): the depth is the
//   3-D percent (1 to 100) of the plot's smaller side, at least 1 pixel,
//   laid at the ortho angle (counter-clockwise from the right). Bars that
//   share a place in a multi-bar mode share the depth; every other series
//   on the axes gets its own slice of it, the first in front. Walls show
//   when View3DWalls is set; a flat chart always shows its back wall. A pie
//   in 3-D is tilted (its height 60 % of its width) over a side band of its
//   Depth in pixels (-1: the chart's depth). Radars stay flat.
// - Non-finite values are not drawn, break lines and areas, and do not
//   widen a range; an empty chart (no series) draws its frame, title and
//   walls only. Absurd sizes, angles and percents are brought into range.

#include "Screen.h"

#include <QtCore/QLineF>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

class QImage;
class QPainter;
class QSize;

namespace plat {

class Chart;
class ChartSeries;
enum class TLegendTextStyle : std::uint8_t;

// The entry a legend in AStyle gives point AIndex of ASeries when it lists
// that series' points, the point's own LegendText aside; an index outside
// the points gives the empty text.
QString ChartLegendString(const ChartSeries &ASeries, int AIndex, TLegendTextStyle AStyle);

struct ChartAxisLabel
{
    // The value or the point position the label stands at.
    double Value = 0;
    QString Text;
    QRectF Rect;
};

struct ChartAxisLayout
{
    bool Visible = false;
    // The range drawn and the step between ticks.
    double Minimum = 0;
    double Maximum = 0;
    double Increment = 0;
    std::vector<double> Ticks;
    std::vector<ChartAxisLabel> Labels;
    // Ticks and labels beside the plot; empty for a hidden axis.
    QRectF Band;
};

struct ChartLegendEntry
{
    QString Text;
    TColor Color = clDefault;
    QRectF Symbol;
    QRectF TextRect;
};

struct ChartPointLayout
{
    bool Drawn = false;
    // A bar's or candle's front face, a marker's or slice's bounds; a point
    // without a marker has an empty rectangle at its position.
    QRectF Rect;
    // Where the value sits: a bar's value end, a line's vertex, the middle of
    // a slice's rim.
    QPointF Position;
};

struct ChartMarkLayout
{
    QString Text;
    // Null for a point without a mark.
    QRectF Box;
    // Null when no arrow is drawn.
    QLineF Arrow;
};

struct ChartSeriesLayout
{
    std::vector<ChartPointLayout> Points;
    std::vector<ChartMarkLayout> Marks;
};

struct ChartLayout
{
    QRectF Bounds;
    QRectF Title;
    // The plot's front rectangle, inside the axes' bands.
    QRectF Plot;
    // Empty when no legend is drawn.
    QRectF Legend;
    std::vector<ChartLegendEntry> LegendEntries;
    // From the front of the 3-D view to its back; (0, 0) when flat.
    QPointF Depth;
    ChartAxisLayout LeftAxis;
    ChartAxisLayout BottomAxis;
    // One per series of the chart, in its order.
    std::vector<ChartSeriesLayout> Series;
};

class ChartRenderer
{
public:
    // Draws the chart filling ATarget, laid out at ATarget's size.
    void Draw(Chart &AChart, QPainter &APainter, const QRectF &ATarget);
    // Draws the chart laid out at ALogicalSize and scaled into ATarget: a
    // printer's page gets the layout the screen shows, finer. Nothing for
    // an empty target or size.
    void Draw(Chart &AChart, QPainter &APainter, const QRectF &ATarget, const QSizeF &ALogicalSize);
    // A new image of ASize holding the chart; a null image for an empty
    // size or one too big to allocate.
    QImage DrawImage(Chart &AChart, const QSize &ASize);

    // The layout of the last draw.
    const ChartLayout &Layout() const { return FLayout; }

private:
    ChartLayout FLayout;
};

} // namespace plat
