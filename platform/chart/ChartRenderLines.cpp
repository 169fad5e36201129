// The point kinds on the axes other than bars: lines, fast lines, areas,
// points and bubbles, candles, flat triangle surfaces, and the pointers
// that mark their points.

#include "ChartRender_p.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace plat::chartdraw {

namespace {

// Sizes of a pointer's half, held to something drawable.
constexpr int LargestPointer = 1000;

// None joins neighbouring points directly. The other two put a corner between them, which differs
// in the axis that is followed first.
enum class TStairs : std::uint8_t { None, Stairs, Inverted };

using TRun = std::vector<std::size_t>;

// The points that can be drawn, in runs split where one cannot.
std::vector<TRun> Runs(const SeriesPlan &APlan)
{
    // The list starts with one empty run so that back() is valid from the first point on. A gap
    // opens a new run only when the current one holds points, so leading or neighbouring gaps
    // leave no empty runs. Values 1, 2, NaN, NaN, 5 give the runs {0, 1} and {4}.
    std::vector<TRun> runs(1);
    for (std::size_t j = 0; j < APlan.End.size(); ++j) {
        if (std::isfinite(APlan.End[j]))
            runs.back().push_back(j);
        else if (!runs.back().empty())
            runs.emplace_back();
    }
    // A gap at the end, or a plan with nothing drawable, leaves an empty run behind. Dropping it
    // lets callers such as DrawAreaSides take the last point of a run without checking.
    if (runs.back().empty())
        runs.pop_back();
    return runs;
}

// A run through the given values, stepping along the places first (stairs)
// or along the values first (inverted stairs).
QPolygonF Path(const Scene &AScene, const SeriesPlan &APlan, const TRun &ARun, const std::vector<double> &AValues,
               TStairs AStairs)
{
    // Without stairs the path has one point per index. With stairs each step adds a corner, so n
    // indices give 2n - 1 points.
    QPolygonF path;
    for (std::size_t k = 0; k < ARun.size(); ++k) {
        const std::size_t j = ARun[k];
        // From value 1 at place 0 to value 3 at place 1, Stairs turns at place 1, value 1, while
        // Inverted turns at place 0, value 3. The first point has no predecessor and so gets no
        // corner.
        if (k > 0 && AStairs == TStairs::Stairs)
            path << AScene.At(APlan, APlan.X[j], AValues[ARun[k - 1]]);
        else if (k > 0 && AStairs == TStairs::Inverted)
            path << AScene.At(APlan, APlan.X[ARun[k - 1]], AValues[j]);
        path << AScene.At(APlan, APlan.X[j], AValues[j]);
    }
    return path;
}

// A path as one line per step: Qt strokes a long wide polyline as a single
// outline, which costs many times what its steps cost one by one.
void DrawSteps(QPainter &APainter, const QPolygonF &APath)
{
    // Each step is stroked by itself, so corners show line caps rather than joins. A path of one
    // point gives no line at all; such a lone point can only show through its pointer.
    QList<QLineF> lines;
    lines.reserve(APath.size());
    for (qsizetype k = 1; k < APath.size(); ++k)
        lines.append(QLineF(APath[k - 1], APath[k]));
    APainter.drawLines(lines);
}

TStairs StairsOf(bool AStairs, bool AInverted)
{
    // Inverted stairs win when both flags are set, and they need no AStairs to take effect.
    return AInverted ? TStairs::Inverted : AStairs ? TStairs::Stairs : TStairs::None;
}

QPointF Vertex(const Scene &AScene, const SeriesPlan &APlan, std::size_t AJ)
{
    // End is the value after stacking, so the vertex of a stacked point lies on top of its pile
    // and not at the point's own value.
    return AScene.At(APlan, APlan.X[AJ], APlan.End[AJ]);
}

// Keeps every drawable point at its vertex, with its marker when one is
// drawn, and queues its mark.
void KeepVertices(Scene &AScene, const SeriesPlan &APlan, const ChartPointer *APointer, bool ASquared = false)
{
    // Goes through all points rather than the runs, so that lone points are kept too. Callers run
    // it after their lines or fills, which puts the markers on top of them.
    for (std::size_t j = 0; j < APlan.End.size(); ++j) {
        if (!std::isfinite(APlan.End[j]))
            continue;
        const QPointF at = Vertex(AScene, APlan, j);
        const QColor color = ColorOf(AScene.PointColor(APlan, int(j)));
        // Without a visible pointer the point is still kept, with an empty rectangle at its
        // vertex. DrawPointer both paints the marker and returns the area it takes up.
        const QRectF rect = APointer && APointer->Visible ? DrawPointer(AScene.Painter, *APointer, at, color, ASquared)
                                                          : QRectF(at, QSizeF());
        AScene.KeepPoint(APlan, int(j), rect, at);
        AScene.AddMark(APlan, int(j), at, AScene.MarkDirection(APlan, int(j)));
    }
}

QColor SegmentColor(const Scene &AScene, const SeriesPlan &APlan, const LineSeries &ASeries, std::size_t AJ)
{
    // The index is that of the point where the segment starts. With a colour for each line, the
    // last point of a run therefore colours no segment.
    return ColorOf(ASeries.ColorEachLine ? AScene.PointColor(APlan, int(AJ)) : AScene.SeriesColor(APlan));
}

void DrawFlatLine(Scene &AScene, const SeriesPlan &APlan, const LineSeries &ASeries, const TRun &ARun)
{
    QPainter &painter = AScene.Painter;
    // One colour needs one pen, so the whole run can go out in a single call. Otherwise the pen
    // has to change before each segment.
    if (!ASeries.ColorEachLine) {
        painter.setPen(PenOf(ASeries.LinePen, ColorOf(AScene.SeriesColor(APlan))));
        DrawSteps(painter, Path(AScene, APlan, ARun, APlan.End, TStairs::None));
        return;
    }
    for (std::size_t k = 1; k < ARun.size(); ++k) {
        painter.setPen(PenOf(ASeries.LinePen, SegmentColor(AScene, APlan, ASeries, ARun[k - 1])));
        painter.drawLine(Vertex(AScene, APlan, ARun[k - 1]), Vertex(AScene, APlan, ARun[k]));
    }
}

// A line in 3-D: a band through the series' slice of the depth.
void DrawRibbon(Scene &AScene, const SeriesPlan &APlan, const LineSeries &ASeries, const TRun &ARun,
                const QPointF &ADepth)
{
    QPainter &painter = AScene.Painter;
    // The pen only outlines the bands here and gets no series colour to fall back on; the colour
    // goes into the brush of each segment.
    painter.setPen(PenOf(ASeries.LinePen));
    for (std::size_t k = 1; k < ARun.size(); ++k) {
        const QPointF a = Vertex(AScene, APlan, ARun[k - 1]);
        const QPointF b = Vertex(AScene, APlan, ARun[k]);
        painter.setBrush(BrushOf(SegmentColor(AScene, APlan, ASeries, ARun[k - 1])));
        // The corners go round the band: along the front edge, back in depth, then along the rear
        // edge in reverse. Another order would make the edges cross.
        painter.drawPolygon(QPolygonF({a, b, b + ADepth, a + ADepth}));
    }
}

QPolygonF Region(const Scene &AScene, const SeriesPlan &APlan, const TRun &ARun, TStairs AStairs)
{
    // The outline runs forwards along the tops and returns backwards along the starts, which
    // closes it without crossing itself. Both edges use the same stairs, so in a stack the lower
    // edge follows the upper edge of the area below it wherever both have drawable points.
    QPolygonF region = Path(AScene, APlan, ARun, APlan.End, AStairs);
    const QPolygonF base = Path(AScene, APlan, ARun, APlan.Start, AStairs);
    for (auto point = base.rbegin(); point != base.rend(); ++point)
        region << *point;
    return region;
}

// The top of an area seen along the depth, and its far end.
void DrawAreaSides(Scene &AScene, const SeriesPlan &APlan, const TRun &ARun, TStairs AStairs, const QPointF &ADepth)
{
    QPainter &painter = AScene.Painter;
    const QPolygonF top = Path(AScene, APlan, ARun, APlan.End, AStairs);
    const QColor color = ColorOf(AScene.SeriesColor(APlan));
    // The top is a little darker than the front face and the end darker still, which sets the
    // three faces apart. An invalid colour is handed on as it is, without shading.
    painter.setBrush(BrushOf(color.isValid() ? color.darker(115) : color));
    // With stairs, the path's corners count as points too, so each tread and each riser gets its
    // own face.
    for (qsizetype k = 1; k < top.size(); ++k)
        painter.drawPolygon(QPolygonF({top[k - 1], top[k], top[k] + ADepth, top[k - 1] + ADepth}));
    // The run must not be empty here, which Runs sees to. Only the end at the last point is drawn,
    // from its top down to its start value.
    const std::size_t last = ARun.back();
    const QPointF high = top.back();
    const QPointF low = AScene.At(APlan, APlan.X[last], APlan.Start[last]);
    painter.setBrush(BrushOf(color.isValid() ? color.darker(140) : color));
    painter.drawPolygon(QPolygonF({high, high + ADepth, low + ADepth, low}));
}

void FillArea(Scene &AScene, const SeriesPlan &APlan, const AreaSeries &ASeries, const TRun &ARun, TStairs AStairs)
{
    QPainter &painter = AScene.Painter;
    // With one colour the whole run is a single polygon, so the pen draws no borders between its
    // steps.
    if (!ASeries.ColorEachPoint) {
        painter.setBrush(BrushOf(ColorOf(AScene.SeriesColor(APlan))));
        painter.drawPolygon(Region(AScene, APlan, ARun, AStairs));
        return;
    }
    // Each step becomes a region of its own, coloured by the point where it begins. A run of one
    // point has no step and fills nothing here.
    for (std::size_t k = 1; k < ARun.size(); ++k) {
        painter.setBrush(BrushOf(ColorOf(AScene.PointColor(APlan, int(ARun[k - 1])))));
        // The braces make a run of two indices, not a count and a fill value.
        painter.drawPolygon(Region(AScene, APlan, {ARun[k - 1], ARun[k]}, AStairs));
    }
}

QColor Mix(const QColor &AFrom, const QColor &ATo, double AShare)
{
    // If only one colour is valid it is used unmixed; if neither is, the result is invalid as
    // well.
    if (!AFrom.isValid() || !ATo.isValid())
        return AFrom.isValid() ? AFrom : ATo;
    // A share of 0 gives the first colour and 1 the second: from 100 to 200, a share of 0.25 gives
    // 125. Only red, green and blue are mixed, so the result is opaque.
    const auto mix = [AShare](int A, int B) { return int(std::lround(A + (B - A) * AShare)); };
    return QColor(mix(AFrom.red(), ATo.red()), mix(AFrom.green(), ATo.green()), mix(AFrom.blue(), ATo.blue()));
}

QColor RangeColor(const TriSurfaceSeries &ASeries, double AShare)
{
    // The share can leave the range, for example when the axis' minimum lies above the highest
    // value, and Mix would then compute channels beyond its two colours.
    const double share = std::clamp(AShare, 0.0, 1.0);
    if (ASeries.MidColor == clNone)
        return Mix(ColorOf(ASeries.StartColor), ColorOf(ASeries.EndColor), share);
    // Each half of the range is stretched to a full mix of its own. A share of 0.25 is halfway
    // from start to middle, 0.75 is halfway from middle to end, and 0.5 gives the middle colour
    // itself.
    if (share < 0.5)
        return Mix(ColorOf(ASeries.StartColor), ColorOf(ASeries.MidColor), share * 2);
    return Mix(ColorOf(ASeries.MidColor), ColorOf(ASeries.EndColor), share * 2 - 1);
}

// The lowest and highest values drawn.
std::pair<double, double> Span(const SeriesPlan &APlan)
{
    // NaN stands for "nothing seen yet", so the first finite value becomes both bounds. With no
    // finite value both stay NaN, but then Runs is empty too and no step uses them.
    double low = NaN;
    double high = NaN;
    for (const double value : APlan.End)
        if (std::isfinite(value)) {
            low = std::isnan(low) ? value : std::min(low, value);
            high = std::isnan(high) ? value : std::max(high, value);
        }
    return {low, high};
}

void DrawTriangle(Scene &AScene, const QPolygonF &ATriangle, const QColor &AColor)
{
    // Leaves the pen alone: DrawTriSurface sets it once for all triangles, visible or not.
    AScene.Painter.setBrush(BrushOf(AColor));
    AScene.Painter.drawPolygon(ATriangle);
}

// Each step between two points, down to the axis' minimum, as two
// triangles coloured by the values at their corners.
void DrawSurfaceStep(Scene &AScene, const SeriesPlan &APlan, std::size_t AJ0, std::size_t AJ1,
                     const std::pair<double, double> &ASpan)
{
    const auto &series = static_cast<const TriSurfaceSeries &>(*APlan.Series);
    // The surface stands on the lower end of the value axis, not on zero or on the plan's start
    // values.
    const double base = AScene.ValueScale(APlan).Minimum();
    const double x0 = APlan.X[AJ0];
    const double x1 = APlan.X[AJ1];
    const double v0 = APlan.End[AJ0];
    const double v1 = APlan.End[AJ1];
    const double width = ASpan.second - ASpan.first;
    const auto colorAt = [&](double AValue) {
        // When all drawn values are equal the width is 0, and a share of 0 avoids dividing by it.
        // Without a colour range both triangles take the colour of the step's first point.
        return series.UseColorRange ? RangeColor(series, width > 0 ? (AValue - ASpan.first) / width : 0)
                                    : ColorOf(AScene.PointColor(APlan, int(AJ0)));
    };
    const QPointF low0 = AScene.At(APlan, x0, base);
    const QPointF low1 = AScene.At(APlan, x1, base);
    const QPointF high0 = AScene.At(APlan, x0, v0);
    const QPointF high1 = AScene.At(APlan, x1, v1);
    // The two triangles share the diagonal from the first low corner to the second high one.
    DrawTriangle(AScene, QPolygonF({low0, high0, high1}), colorAt((v0 + v1) / 2));
    // The base is raised to the lowest drawn value before averaging, so an axis that starts far
    // below the data does not pull the colour to the start of the range. With values from 10 to
    // 20, a base of 0 and corners of 12 and 16, the first triangle averages 14 (share 0.4) and the
    // second (16 + 10) / 2 = 13 (share 0.3).
    DrawTriangle(AScene, QPolygonF({low0, high1, low1}), colorAt((v1 + std::max(base, ASpan.first)) / 2));
}

// A candle's four values in pixels, at its place.
struct CandlePixels
{
    // These are painter coordinates, where y grows downwards: on an axis rising upwards, High is
    // the smallest y and Low the largest.
    double X = 0;
    double Open = 0;
    double High = 0;
    double Low = 0;
    double Close = 0;

    QRectF Body(double AWidth) const
    {
        // Open may lie above or below Close, so the smaller y becomes the top and the rectangle
        // never has a negative height. Equal values give a body of height 0.
        return {QPointF(X - AWidth / 2, std::min(Open, Close)), QPointF(X + AWidth / 2, std::max(Open, Close))};
    }
};

CandlePixels PixelsOf(const Scene &AScene, const SeriesPlan &APlan, std::size_t AJ, const ChartCandle &ACandle)
{
    const auto y = [&](double AValue) { return AScene.At(APlan, APlan.X[AJ], AValue).y(); };
    // The close comes from the plan's End and not from the candle, so body and mark agree with the
    // value that the plan holds.
    return {AScene.At(APlan, APlan.X[AJ], APlan.End[AJ]).x(), y(ACandle.Open), y(ACandle.High), y(ACandle.Low),
            y(APlan.End[AJ])};
}

void DrawCandle(Scene &AScene, const CandleSeries &ASeries, const CandlePixels &APixels, bool AUp, double AWidth)
{
    QPainter &painter = AScene.Painter;
    const QColor color = ColorOf(AUp ? ASeries.UpCloseColor : ASeries.DownCloseColor);
    const QLineF wick(APixels.X, APixels.High, APixels.X, APixels.Low);
    const QRectF body = APixels.Body(AWidth);
    // A bar has no body: the open is a tick to the left of the wick and the close a tick to the
    // right. Its lines carry the up or down colour themselves.
    if (ASeries.CandleStyle == TCandleStyle::CandleBar) {
        painter.setPen(QPen(color, 1));
        painter.drawLine(wick);
        painter.drawLine(QLineF(body.left(), APixels.Open, APixels.X, APixels.Open));
        painter.drawLine(QLineF(APixels.X, APixels.Close, body.right(), APixels.Close));
        return;
    }
    painter.setPen(PenOf(ASeries.Pen));
    // The wick is drawn before the body, which then covers its middle part. Any other style that
    // gets here has a body without a wick.
    if (ASeries.CandleStyle == TCandleStyle::CandleStick)
        painter.drawLine(wick);
    painter.setBrush(BrushOf(color));
    painter.drawRect(body);
}

bool IsFinite(const ChartCandle &ACandle)
{
    // The close is not tested here, because DrawCandles tests the plan's End for it.
    return std::isfinite(ACandle.Open) && std::isfinite(ACandle.High) && std::isfinite(ACandle.Low);
}

} // namespace

QRectF DrawPointer(QPainter &APainter, const ChartPointer &APointer, const QPointF &APosition, const QColor &AColor,
                   bool ASquared)
{
    // Both sizes are halves, measured from the centre: 4 by 3 gives a marker 8 wide and 6 high. A
    // size of 0 or less becomes 1. A squared pointer uses the horizontal size for both directions.
    const double h = std::clamp(APointer.HorizSize, 1, LargestPointer);
    const double v = ASquared ? h : std::clamp(APointer.VertSize, 1, LargestPointer);
    const QRectF rect(APosition.x() - h, APosition.y() - v, 2 * h, 2 * v);
    // Places a shape's corners in units of the half sizes, so (-1, -1) is the top left corner of
    // the rectangle and (1, 1) the bottom right one.
    const auto at = [&](double AU, double AV) { return APosition + QPointF(AU * h, AV * v); };
    APainter.setPen(QPen(Qt::black, 1));
    APainter.setBrush(BrushOf(AColor));
    switch (APointer.Style) {
    case TSeriesPointerStyle::Rectangle: APainter.drawRect(rect); break;
    case TSeriesPointerStyle::Circle: APainter.drawEllipse(rect); break;
    case TSeriesPointerStyle::Triangle: APainter.drawPolygon(QPolygonF({at(0, -1), at(1, 1), at(-1, 1)})); break;
    case TSeriesPointerStyle::DownTriangle: APainter.drawPolygon(QPolygonF({at(-1, -1), at(1, -1), at(0, 1)})); break;
    case TSeriesPointerStyle::LeftTriangle: APainter.drawPolygon(QPolygonF({at(-1, 0), at(1, -1), at(1, 1)})); break;
    case TSeriesPointerStyle::RightTriangle: APainter.drawPolygon(QPolygonF({at(1, 0), at(-1, -1), at(-1, 1)})); break;
    case TSeriesPointerStyle::Diamond:
        APainter.drawPolygon(QPolygonF({at(0, -1), at(1, 0), at(0, 1), at(-1, 0)}));
        break;
    case TSeriesPointerStyle::Hexagon:
        APainter.drawPolygon(QPolygonF({at(-1, 0), at(-0.5, -1), at(0.5, -1), at(1, 0), at(0.5, 1), at(-0.5, 1)}));
        break;
    case TSeriesPointerStyle::Cross:
    case TSeriesPointerStyle::DiagCross:
    case TSeriesPointerStyle::Star: {
        // These shapes consist of lines only, so the colour has to go into the pen, not the brush.
        // An invalid colour falls back to black.
        APainter.setPen(QPen(AColor.isValid() ? AColor : QColor(Qt::black), 1));
        // Star is excluded by neither test and so gets both pairs of lines.
        const bool straight = APointer.Style != TSeriesPointerStyle::DiagCross;
        const bool diagonal = APointer.Style != TSeriesPointerStyle::Cross;
        if (straight)
            APainter.drawLines({QLineF(at(-1, 0), at(1, 0)), QLineF(at(0, -1), at(0, 1))});
        if (diagonal)
            APainter.drawLines({QLineF(at(-1, -1), at(1, 1)), QLineF(at(-1, 1), at(1, -1))});
        break;
    }
    case TSeriesPointerStyle::SmallDot:
        APainter.setPen(QPen(AColor, 1));
        APainter.drawPoint(APosition);
        // The dot ignores both sizes, so it reports one pixel round its position rather than the
        // full rectangle.
        return {APosition - QPointF(0.5, 0.5), QSizeF(1, 1)};
    // Nothing paints nothing, yet returns the position with an empty size, just as KeepVertices
    // does for a hidden pointer.
    case TSeriesPointerStyle::Nothing: return {APosition, QSizeF()};
    }
    return rect;
}

void DrawLines(Scene &AScene, const SeriesPlan &APlan)
{
    const auto &series = static_cast<const LineSeries &>(*APlan.Series);
    // The shift on screen from the front to the back of the series' slice. It is null when there
    // is no depth to show, and the line is then drawn flat.
    const QPointF depth = AScene.Back(APlan) - AScene.Front(APlan);
    for (const TRun &run : Runs(APlan)) {
        if (depth.isNull())
            DrawFlatLine(AScene, APlan, series, run);
        else
            DrawRibbon(AScene, APlan, series, run, depth);
    }
    // Comes after all runs, so that no band covers a marker of the same series.
    KeepVertices(AScene, APlan, &series.Pointer);
}

void DrawFastLine(Scene &AScene, const SeriesPlan &APlan)
{
    const auto &series = static_cast<const FastLineSeries &>(*APlan.Series);
    // Fast lines have a single pen for the whole series and stay flat even when the chart has
    // depth.
    AScene.Painter.setPen(PenOf(series.LinePen, ColorOf(AScene.SeriesColor(APlan))));
    for (const TRun &run : Runs(APlan))
        DrawSteps(AScene.Painter, Path(AScene, APlan, run, APlan.End, StairsOf(series.Stairs, series.InvertedStairs)));
    KeepVertices(AScene, APlan, nullptr);
}

void DrawAreas(Scene &AScene, const SeriesPlan &APlan)
{
    const auto &series = static_cast<const AreaSeries &>(*APlan.Series);
    const TStairs stairs = StairsOf(series.Stairs, series.InvertedStairs);
    const QPointF depth = AScene.Back(APlan) - AScene.Front(APlan);
    AScene.Painter.setPen(PenOf(series.Pen));
    for (const TRun &run : Runs(APlan)) {
        // The sides come first, so the front face is painted over them where they meet. Neither
        // helper changes the pen, so the one set above outlines all faces.
        if (!depth.isNull())
            DrawAreaSides(AScene, APlan, run, stairs, depth);
        FillArea(AScene, APlan, series, run, stairs);
    }
    KeepVertices(AScene, APlan, nullptr);
}

void DrawPoints(Scene &AScene, const SeriesPlan &APlan)
{
    const auto &series = static_cast<const CustomSeries &>(*APlan.Series);
    // Only bubbles can ask for equal width and height; for other series the cast gives null and
    // the pointer keeps both its sizes.
    const auto *bubbles = dynamic_cast<const BubbleSeries *>(&series);
    KeepVertices(AScene, APlan, &series.Pointer, bubbles && bubbles->Squared);
}

void DrawCandles(Scene &AScene, const SeriesPlan &APlan)
{
    const auto &series = static_cast<const CandleSeries &>(*APlan.Series);
    // The line style joins the closes only. Points whose open, high or low is missing are still
    // drawn, unlike in the other styles below.
    if (series.CandleStyle == TCandleStyle::Line) {
        AScene.Painter.setPen(PenOf(series.Pen, ColorOf(AScene.SeriesColor(APlan))));
        for (const TRun &run : Runs(APlan))
            DrawSteps(AScene.Painter, Path(AScene, APlan, run, APlan.End, TStairs::None));
        KeepVertices(AScene, APlan, nullptr);
        return;
    }
    const double width = std::clamp(series.CandleWidth, 1, LargestPointer);
    const std::vector<ChartCandle> &candles = series.Candles();
    // The candles are a list apart from the plan's points and may be shorter, so both lengths
    // bound the loop.
    for (std::size_t j = 0; j < APlan.End.size() && j < candles.size(); ++j) {
        if (!std::isfinite(APlan.End[j]) || !IsFinite(candles[j]))
            continue;
        const CandlePixels pixels = PixelsOf(AScene, APlan, j, candles[j]);
        // A close equal to its open counts as up.
        DrawCandle(AScene, series, pixels, APlan.End[j] >= candles[j].Open, width);
        const QPointF close(pixels.X, pixels.Close);
        // The kept area is the body without the wick, whatever the style. The mark starts at the
        // close and points upwards.
        AScene.KeepPoint(APlan, int(j), pixels.Body(width), close);
        AScene.AddMark(APlan, int(j), close, QPointF(0, -1));
    }
}

void DrawTriSurface(Scene &AScene, const SeriesPlan &APlan)
{
    const auto &series = static_cast<const TriSurfaceSeries &>(*APlan.Series);
    // The span covers the whole series and not a single run, so equal values get equal colours on
    // both sides of a gap.
    const std::pair<double, double> span = Span(APlan);
    // Hiding the triangles removes only their outlines; they are still filled.
    AScene.Painter.setPen(series.HideTriangles ? QPen(Qt::NoPen) : PenOf(series.Pen));
    for (const TRun &run : Runs(APlan))
        for (std::size_t k = 1; k < run.size(); ++k)
            DrawSurfaceStep(AScene, APlan, run[k - 1], run[k], span);
    KeepVertices(AScene, APlan, nullptr);
}

} // namespace plat::chartdraw
