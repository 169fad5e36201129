#pragma once
// The working parts of one chart draw, shared by the renderer's sources: the
// scene (the chart, the painter, the layout being kept, the plot and the
// axes), each series' plan (where its points sit on the axes, in axis units,
// after stacking and multi-bar placing), and the small drawing helpers.
// Everything here is in logical pixels; ChartRenderer maps the kept layout
// into the painter's coordinates once the draw is done.
//
// A draw runs in steps, each in its own source: plan the series
// (ChartRenderPlan.cpp), place title, legend, 3-D depth and axes, then paint
// walls, grid and axes (ChartRenderAxes.cpp), the series by family (bars,
// lines and other point kinds, round kinds), the marks and the legend.

#include "Chart.h"
#include "ChartRenderer.h"
#include "ChartSeriesKinds.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPen>

#include <limits>
#include <map>
#include <vector>

class QPainter;

namespace plat::chartdraw {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double Margin = 8;
// Between title, legend and plot.
inline constexpr double Gap = 4;
inline constexpr double TickLength = 4;
inline constexpr double MinorTickLength = 2;
inline constexpr int MinorTicksBetween = 3;
inline constexpr double LabelGap = 2;
// Axis labels, legend and marks.
inline constexpr int TextPoints = 8;
inline constexpr double BarWidthShare = 0.7;
inline constexpr double PieTilt = 0.6;

// A text broken into its lines (at CR LF or LF) and measured.
struct TextBlock
{
    QStringList Lines;
    QSizeF Size;
};

TextBlock MeasureText(const QFontMetricsF &AMetrics, const QString &AText);
// Lines centred, or flush with the rectangle's left side.
enum class TLineAlign : std::uint8_t { Centre, Left };
void DrawText(QPainter &APainter, const QFontMetricsF &AMetrics, const TextBlock &ABlock, const QRectF &ARect,
              TLineAlign AAlign = TLineAlign::Centre);
// A font of the application's family at APoints, in pixels, no taller than AMaxPixels.
QFont ChartFont(int APoints, double AMaxPixels);

// Invalid for clNone and clDefault.
QColor ColorOf(TColor AColor);
QBrush BrushOf(const QColor &AColor);
// The pen's looks in its own colour or in another; no pen when hidden.
QPen PenOf(const ChartPen &APen);
QPen PenOf(const ChartPen &APen, const QColor &AColor);

// One axis range laid onto pixels: AFrom is the pixel of the minimum, ATo
// the maximum's. Pixels of values far outside are held near the plot, so
// that absurd values never reach the painter.
class AxisScale
{
public:
    AxisScale() = default;
    AxisScale(double AMinimum, double AMaximum, double AFrom, double ATo);
    double Minimum() const { return FMinimum; }
    double Maximum() const { return FMaximum; }
    double Pixel(double AValue) const;
    // Pixels per unit, never negative.
    double UnitPixels() const;

private:
    double FMinimum = 0;
    double FMaximum = 1;
    double FFrom = 0;
    double FTo = 0;
};

// Where one series' points sit: per point its place on the points' axis, the
// value it starts from (the base of a bar or area, the stack below) and the
// value it reaches, NaN where the point is not drawn.
struct SeriesPlan
{
    ChartSeries *Series = nullptr;
    int Index = 0;
    bool OnAxes = false;
    bool Horizontal = false;
    // Bars and areas fill from Start to End.
    bool FromBase = false;
    std::vector<double> X;
    std::vector<double> Start;
    std::vector<double> End;
    // The series' total of absolute values, for percents.
    double Total = 0;
    // Bars side by side: this series' slot of Slots.
    int Slot = 0;
    int Slots = 1;
    // Bars placed together share the depth rather than take a slice.
    bool SharesDepth = false;
    // The slice of the 3-D depth, 0 front to 1 back.
    double ZFront = 0;
    double ZBack = 1;
};

std::vector<SeriesPlan> PlanSeries(const Chart &AChart);
bool IsRoundKind(TChartSeriesKind AKind);

// One axis through a draw.
struct AxisState
{
    ChartAxis *Model = nullptr;
    ChartAxisLayout *Out = nullptr;
    bool Vertical = false;
    bool Shown = false;
    // The data found on this axis; NaN when none.
    double Low = NaN;
    double High = NaN;
    // The axis carries the points' places (0, 1, 2...): its step is whole.
    bool Places = false;
    // Points' labels by place, when the axis carries points that have any.
    std::map<double, QString> Texts;
    std::vector<TextBlock> Blocks;
    AxisScale Scale;
};

// A mark to draw once every series is drawn: at the anchor, away from it
// along the direction by the arrow's length, or centred on it (Inside).
struct PendingMark
{
    int Series = 0;
    int Point = 0;
    QPointF Anchor;
    QPointF Direction;
    bool Inside = false;
};

struct Scene
{
    Scene(Chart &AChart, QPainter &APainter, ChartLayout &ALayout, const QRectF &ABounds);

    Chart &Model;
    QPainter &Painter;
    ChartLayout &Layout;
    QRectF Bounds;
    QFont Font;
    QFontMetricsF Metrics;
    std::vector<SeriesPlan> Plans;
    AxisState Left;
    AxisState Bottom;
    QRectF Plot;
    // The full 3-D depth, front to back; (0, 0) when flat.
    QPointF Depth;
    // Its length, also for pies when the chart has no axes.
    double DepthPixels = 0;
    std::vector<PendingMark> Marks;

    bool HasAxes() const;
    const AxisScale &ValueScale(const SeriesPlan &APlan) const;
    const AxisScale &PlaceScale(const SeriesPlan &APlan) const;
    // The pixel of a place and a value of the series, at the front of the
    // view.
    QPointF At(const SeriesPlan &APlan, double APlace, double AValue) const;
    // Front and back of the series' slice of the depth.
    QPointF Front(const SeriesPlan &APlan) const { return Depth * APlan.ZFront; }
    QPointF Back(const SeriesPlan &APlan) const { return Depth * APlan.ZBack; }
    TColor SeriesColor(const SeriesPlan &APlan) const;
    TColor PointColor(const SeriesPlan &APlan, int APoint) const;
    // Records a drawn point in the kept layout.
    void KeepPoint(const SeriesPlan &APlan, int APoint, const QRectF &ARect, const QPointF &APosition);
    void AddMark(const SeriesPlan &APlan, int APoint, const QPointF &AAnchor, const QPointF &ADirection,
                 bool AInside = false);
    // Up for upright kinds, right for horizontal ones; reversed below the base.
    QPointF MarkDirection(const SeriesPlan &APlan, int APoint) const;
};

// Value texts of marks and legend entries.
QString ValueText(const ChartSeries &ASeries, double AValue);
QString PercentText(double AValue, double ATotal);
// The two joined by a blank, or the one that is not empty.
QString JoinBlank(const QString &AFirst, const QString &ASecond);

void PlaceLegend(Scene &AScene, QRectF &AArea);
void DrawLegend(Scene &AScene);

void PlaceAxes(Scene &AScene, QRectF &AArea);
void DrawWalls(Scene &AScene);
void DrawGrid(Scene &AScene);
void DrawAxes(Scene &AScene);

void DrawBars(Scene &AScene, const SeriesPlan &APlan);
void DrawLines(Scene &AScene, const SeriesPlan &APlan);
void DrawFastLine(Scene &AScene, const SeriesPlan &APlan);
void DrawAreas(Scene &AScene, const SeriesPlan &APlan);
void DrawPoints(Scene &AScene, const SeriesPlan &APlan);
void DrawCandles(Scene &AScene, const SeriesPlan &APlan);
void DrawTriSurface(Scene &AScene, const SeriesPlan &APlan);
void DrawPie(Scene &AScene, const SeriesPlan &APlan);
void DrawRadar(Scene &AScene, const SeriesPlan &APlan);
// A marker of the pointer's style and size centred at APosition; answers
// its bounds.
QRectF DrawPointer(QPainter &APainter, const ChartPointer &APointer, const QPointF &APosition, const QColor &AColor,
                   bool ASquared = false);

void DrawMarks(Scene &AScene);

// Rounded step of 1, 2 or 5 x 10^k, the smallest giving at most AIntervals
// intervals over ASpan.
double NiceStep(double ASpan, int AIntervals);

} // namespace plat::chartdraw
