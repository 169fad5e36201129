#pragma once
// A data series of a platform chart: its points (value, label, colour) and
// the settings every kind shares (title, colour, legend entry, outline,
// value marks, value format). The kinds (ChartSeriesKinds.h) add what they
// draw by.
//
// A series belongs to the chart it was added to (Chart::AddSeries), which
// is its parent chart and frees it. Points live in a vector in the order
// they were added. Nothing here draws.

#include "ChartPen.h"
#include "Screen.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace plat {

class Chart;

enum class TChartSeriesKind : std::uint8_t {
    Pie,
    Point,
    Bar,
    HorizBar,
    Line,
    HorizLine,
    Area,
    HorizArea,
    FastLine,
    Radar,
    Candle,
    TriSurface,
    Donut,
    Bubble,
};

// What a value mark says: the value, its percent of the series total, the
// point's label, the two together, the percent with the total, or the label
// when the point has one and else the value.
enum class TSeriesMarksStyle : std::uint8_t {
    Value,
    Percent,
    Label,
    LabelPercent,
    LabelValue,
    PercentTotal,
    LabelPercentTotal,
    LabelOrValue,
};

// The value labels drawn at the points, joined to them by an arrow.
struct ChartMarks
{
    bool Visible = false;
    bool Transparent = false;
    // Percent of see-through of the mark's background, 0 opaque.
    int Transparency = 0;
    bool ArrowVisible = true;
    TColor ArrowColor = 0xFFFFFF;
    int ArrowLength = 8;
    TColor BackColor = SystemColor(COLOR_INFOBK);
    TSeriesMarksStyle Style = TSeriesMarksStyle::Label;
    bool MultiLine = false;
    bool ShadowVisible = true;
};

enum class TSeriesPointerStyle : std::uint8_t {
    Rectangle,
    Circle,
    Triangle,
    DownTriangle,
    Cross,
    DiagCross,
    Star,
    Diamond,
    SmallDot,
    Nothing,
    LeftTriangle,
    RightTriangle,
    Hexagon,
};

// The marker drawn at each point of point, line and radar series; sizes are
// half the marker's width and height, in pixels.
struct ChartPointer
{
    bool Visible = true;
    int HorizSize = 4;
    int VertSize = 4;
    TSeriesPointerStyle Style = TSeriesPointerStyle::Rectangle;
};

struct ChartPoint
{
    double Value = 0;
    QString Label;
    // clDefault: the series colour, or the palette's when each point has its own.
    TColor Color = clDefault;
    // The point's legend entry in place of the one its text style makes; empty
    // for that one.
    QString LegendText;
};

class ChartSeries
{
public:
    virtual ~ChartSeries();
    ChartSeries(const ChartSeries &) = delete;
    ChartSeries &operator=(const ChartSeries &) = delete;

    virtual TChartSeriesKind Kind() const = 0;
    // Values run along the bottom axis and categories down the left one.
    virtual bool IsHorizontal() const { return false; }
    // The chart the series was added to; none before.
    Chart *ParentChart() const { return FParentChart; }

    QString Title;
    // clDefault: the parent chart's palette colour for the series' place.
    TColor SeriesColor = clDefault;
    bool ShowInLegend = true;
    bool ColorEachPoint = false;
    // The series' depth in a 3-D view, in pixels; -1 chooses one.
    int Depth = -1;
    // The outline of the series' bars, slices or area as a whole.
    ChartPen Pen;
    ChartMarks Marks;
    // How marks and legend entries write values, in the class library's
    // number format ("#,##0.###").
    QString ValueFormat = QStringLiteral("#,##0.###");

    const std::vector<ChartPoint> &Points() const { return FPoints; }
    int Count() const { return int(FPoints.size()); }
    // An index outside the points raises EListError.
    void SetLabel(int AIndex, const QString &ALabel);
    void SetLegendText(int AIndex, const QString &AText);

    // Appends a point and answers its index.
    virtual int Add(double AValue, const QString &ALabel = {}, TColor AColor = clDefault);
    virtual void Clear();
    // Replaces the points by ACount made-up ones (none for 0 or less), the
    // same each time for a series of this kind at this place in its chart.
    void FillSampleValues(int ACount);

protected:
    ChartSeries() = default;
    // Adds one made-up point from 64 random bits.
    virtual void AddSampleValue(std::uint64_t ARandom);

private:
    friend class Chart;

    ChartPoint &PointAt(int AIndex);

    Chart *FParentChart = nullptr;
    std::vector<ChartPoint> FPoints;
};

} // namespace plat
