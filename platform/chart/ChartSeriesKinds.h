#pragma once
// The series kinds of the chart platform and what each draws by. Families
// share a base: CustomSeries (points with markers, joined or stacked: point,
// bubble, line, area), CustomBarSeries (bars), CircledSeries (round kinds:
// pie, donut, radar). A donut is a pie with a hole; the horizontal kinds
// are their upright kinds turned, with the same settings.

#include "ChartSeries.h"

#include <cstdint>
#include <vector>

namespace plat {

enum class TSeriesStack : std::uint8_t { None, Overlap, Stack, Stack100 };

class CustomSeries : public ChartSeries
{
public:
    ChartPointer Pointer;
    TSeriesStack Stacked = TSeriesStack::None;
};

class PointSeries : public CustomSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::Point; }
};

class BubbleSeries : public PointSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::Bubble; }
    // Bubbles kept round whatever the axes' scales.
    bool Squared = true;
};

class LineSeries : public CustomSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::Line; }
    // Each segment in the colour of the point it starts at.
    bool ColorEachLine = false;
    ChartPen LinePen;
};

class HorizLineSeries : public LineSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::HorizLine; }
    bool IsHorizontal() const override { return true; }
};

enum class TMultiArea : std::uint8_t { None, Stacked, Stacked100 };

class AreaSeries : public CustomSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::Area; }
    // Steps instead of slopes; inverted steps rise before the point.
    bool Stairs = false;
    bool InvertedStairs = false;
    TMultiArea MultiArea = TMultiArea::None;
};

class HorizAreaSeries : public AreaSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::HorizArea; }
    bool IsHorizontal() const override { return true; }
};

// A plain line without markers, for many points.
class FastLineSeries : public ChartSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::FastLine; }
    bool Stairs = false;
    bool InvertedStairs = false;
    ChartPen LinePen;
};

// How bars of several series share a category: behind each other, side by
// side, stacked, stacked to 100 %, side by side across all series, or each
// series stacking its own points.
enum class TMultiBar : std::uint8_t { None, Side, Stacked, Stacked100, SideAll, SelfStack };

enum class TBarStyle : std::uint8_t {
    Rectangle,
    Pyramid,
    InvPyramid,
    Cilinder,
    Ellipse,
    Arrow,
    RectGradient,
    Cone,
    Bevel,
    SlantCube,
    Diamond,
    InvArrow,
    InvCone,
};

class CustomBarSeries : public ChartSeries
{
public:
    TMultiBar MultiBar = TMultiBar::Side;
    TBarStyle BarStyle = TBarStyle::Rectangle;
    // The outline of each bar.
    ChartPen BarPen;
};

class BarSeries : public CustomBarSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::Bar; }
};

class HorizBarSeries : public CustomBarSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::HorizBar; }
    bool IsHorizontal() const override { return true; }
};

class CircledSeries : public ChartSeries
{
public:
    // The background inside the circle; clDefault the chart's.
    TColor CircleBackColor = clDefault;
    // Kept round whatever the chart's proportions.
    bool Circled = false;
};

class PieSeries : public CircledSeries
{
public:
    PieSeries() { ColorEachPoint = true; }
    TChartSeriesKind Kind() const override { return TChartSeriesKind::Pie; }
    // How far the biggest slice is pulled out, in percent of the radius.
    int ExplodeBiggest = 0;
    // The outline of each slice.
    ChartPen PiePen;
    bool EmbossVisible = false;
    bool ShadowVisible = false;
    // Degrees of the circle the slices fill, and where the first one starts.
    int AngleSize = 360;
    int RotationAngle = 0;
    // Marks moved apart where they would overlap.
    bool AutoMarkPosition = true;
    bool MarksInsideSlice = false;
};

class DonutSeries : public PieSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::Donut; }
    // The hole's size, in percent of the radius.
    int DonutPercent = 50;
};

class RadarSeries : public CircledSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::Radar; }
    // The last point joined back to the first.
    bool CloseCircle = true;
    ChartPointer Pointer;
};

enum class TCandleStyle : std::uint8_t { CandleStick, CandleBar, OpenClose, Line };

// The rest of a candle; its close is the point's value.
struct ChartCandle
{
    double Open = 0;
    double High = 0;
    double Low = 0;
};

// Candles, one per point, kept beside the points: a point added with a value
// alone is a candle whose four values are that value.
class CandleSeries : public ChartSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::Candle; }
    TCandleStyle CandleStyle = TCandleStyle::CandleStick;
    // In pixels.
    int CandleWidth = 4;
    TColor UpCloseColor = 0xFFFFFF;
    TColor DownCloseColor = 0x0000FF;

    const std::vector<ChartCandle> &Candles() const { return FCandles; }
    int Add(double AValue, const QString &ALabel = {}, TColor AColor = clDefault) override;
    int AddCandle(double AOpen, double AHigh, double ALow, double AClose);
    void Clear() override;

protected:
    void AddSampleValue(std::uint64_t ARandom) override;

private:
    std::vector<ChartCandle> FCandles;
};

// A surface coloured from the start colour at the lowest values through the
// middle colour (clNone: none) to the end colour at the highest.
class TriSurfaceSeries : public ChartSeries
{
public:
    TChartSeriesKind Kind() const override { return TChartSeriesKind::TriSurface; }
    TColor StartColor = 0x800000;
    TColor MidColor = clNone;
    TColor EndColor = 0xFFFFFF;
    // The triangles' edges not drawn.
    bool HideTriangles = false;
    // Coloured by the three colours rather than by the series colour.
    bool UseColorRange = true;
};

} // namespace plat
