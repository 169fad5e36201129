/*
 * Works out the range, step, ticks, labels and pixel scale of the left and bottom axes, then draws
 * walls, grid, axis lines, ticks and labels from them. PlaceAxes has to run first: it gathers the
 * data's extent from the series plans, fixes the plot rectangle and leaves its results in the
 * scene's two axis states and their layouts. The drawing functions only read that state, and other
 * drawing code gets its positions through the AxisScale objects set here. The labels of a layout
 * and the measured text blocks of its axis state are parallel lists, matched by index.
 */
#include "ChartRender_p.h"
#include "ChartValueFormat_p.h"

#include <QtGui/QPainter>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat::chartdraw {

namespace {

// Ends are held within this, so that a span never overflows.
constexpr double Largest = std::numeric_limits<double>::max() / 4;
// Most ticks one axis draws, whatever the pixels.
constexpr double MostTicks = 100000;

// The range of one axis while it is being resolved. RangeOf hands it out with Min below Max, and
// later steps divide by its span.
struct Ends
{
    double Min = 0;
    double Max = 1;
};

// With both ends held, the widest span is half the largest double, so Max - Min stays finite.
double Held(double AValue)
{
    return std::clamp(AValue, -Largest, Largest);
}

// AValue moved one unit, or a small part of itself where one unit is lost.
double Nudge(double AValue, double ASign)
{
    // At 1e20 adding 1 changes nothing, so the value moves by 1e11 instead. At ordinary sizes the
    // first result is used: 5 becomes 6 or 4.
    const double moved = AValue + ASign;
    return moved != AValue ? moved : AValue + ASign * std::fabs(AValue) * 1e-9;
}

// NaN in Low or High stands for "nothing collected yet", hence the isnan tests: std::min and
// std::max would otherwise keep the NaN as their first argument and the range would never start.
void Widen(AxisState &AAxis, double AValue)
{
    // A gap in the data, given as NaN or infinity, must not touch the range.
    if (!std::isfinite(AValue))
        return;
    AValue = Held(AValue);
    AAxis.Low = std::isnan(AAxis.Low) ? AValue : std::min(AAxis.Low, AValue);
    AAxis.High = std::isnan(AAxis.High) ? AValue : std::max(AAxis.High, AValue);
}

// Bars and candles have a width: their places need room on both sides.
bool IsWide(const SeriesPlan &APlan)
{
    // The cast takes in every class derived from CustomBarSeries, while candles are known by their
    // kind.
    const TChartSeriesKind kind = APlan.Series->Kind();
    return dynamic_cast<const CustomBarSeries *>(APlan.Series) != nullptr || kind == TChartSeriesKind::Candle;
}

// Adds each candle's High and Low to the value axis, on top of what Collect took from the plan's
// End values. For any other series the cast gives null and nothing is added.
void CollectCandles(AxisState &AValues, const SeriesPlan &APlan)
{
    if (const auto *candles = dynamic_cast<const CandleSeries *>(APlan.Series))
        for (const ChartCandle &candle : candles->Candles()) {
            Widen(AValues, candle.High);
            Widen(AValues, candle.Low);
        }
}

// Widens both axes by one series. Points() must be at least as long as the plan's End, since both
// are read with the same index.
void Collect(Scene &AScene, const SeriesPlan &APlan)
{
    // A horizontal series swaps the roles of the axes: its values run along the bottom and its
    // places along the left.
    AxisState &values = APlan.Horizontal ? AScene.Bottom : AScene.Left;
    AxisState &places = APlan.Horizontal ? AScene.Left : AScene.Bottom;
    const double half = IsWide(APlan) ? 0.5 : 0;
    const std::vector<ChartPoint> &points = APlan.Series->Points();
    places.Places = true;
    for (std::size_t j = 0; j < APlan.End.size(); ++j) {
        // A point without a finite end adds no value, no place and no label.
        if (!std::isfinite(APlan.End[j]))
            continue;
        Widen(values, APlan.End[j]);
        // A series drawn from a base needs that base in range too, or the foot of its shapes would
        // fall outside the plot.
        if (APlan.FromBase)
            Widen(values, APlan.Start[j]);
        // Bars at places 0 to 4 give the range -0.5 to 4.5, so the first and last bar show in
        // full.
        Widen(places, APlan.X[j] - half);
        Widen(places, APlan.X[j] + half);
        if (!points[j].Label.isEmpty())
            places.Texts.emplace(APlan.X[j], points[j].Label);
    }
    CollectCandles(values, APlan);
}

// Takes each end from the model where it is fixed and finite, otherwise from the collected data,
// and makes sure the low end lies below the high one. An axis without data or fixed ends starts as
// 0 to 0 and comes out as -1 to 1.
Ends RangeOf(const AxisState &AAxis)
{
    const ChartAxis &model = *AAxis.Model;
    const bool fixedMin = !model.AutomaticMinimum && std::isfinite(model.Minimum);
    const bool fixedMax = !model.AutomaticMaximum && std::isfinite(model.Maximum);
    double low = fixedMin ? Held(model.Minimum) : (std::isnan(AAxis.Low) ? 0 : AAxis.Low);
    double high = fixedMax ? Held(model.Maximum) : (std::isnan(AAxis.High) ? 0 : AAxis.High);
    // A fixed end wins over an automatic one. With a fixed minimum of 10 and data up to 4, high is
    // raised to 10 here and nudged to 11 below, giving 10 to 11. Two fixed ends in the wrong order
    // are swapped.
    if (low > high) {
        if (!fixedMin)
            low = high;
        else if (!fixedMax)
            high = low;
        else
            std::swap(low, high);
    }
    // Of two equal ends, a single fixed one stays and the other moves away from it. If both or
    // neither are fixed, both move, so 5 to 5 becomes 4 to 6.
    if (low == high) {
        if (!fixedMin || fixedMax)
            low = Nudge(low, -1);
        if (!fixedMax || fixedMin)
            high = Nudge(high, 1);
    }
    return {low, high};
}

// Size of the upright box around a text block turned by AAngle degrees. A block of 40 by 10 turned
// by 90 takes 10 by 40. The absolute values make negative angles and all quadrants work alike.
QSizeF Turned(const QSizeF &ASize, int AAngle)
{
    const double angle = double(AAngle % 360) * M_PI / 180;
    const double c = std::fabs(std::cos(angle));
    const double s = std::fabs(std::sin(angle));
    return {ASize.width() * c + ASize.height() * s, ASize.width() * s + ASize.height() * c};
}

// The extent that decides how many labels fit on the axis.
double Along(const AxisState &AAxis, const QSizeF &ATurned)
{
    return AAxis.Vertical ? ATurned.height() : ATurned.width();
}

// The extent that decides how deep the axis's band has to be.
double Across(const AxisState &AAxis, const QSizeF &ATurned)
{
    return AAxis.Vertical ? ATurned.width() : ATurned.height();
}

// The room a value label takes along the axis, from the texts of both ends.
double ValueLabelExtent(const Scene &AScene, const AxisState &AAxis, const Ends &AEnds)
{
    // The step is not known yet when this is needed, so the two ends stand in for the tick labels
    // to come.
    double extent = 0;
    for (const double value : {AEnds.Min, AEnds.Max}) {
        const TextBlock block = MeasureText(AScene.Metrics, FormatChartValue(value, ChartDefaultValueFormat));
        extent = std::max(extent, Along(AAxis, Turned(block.Size, AAxis.Model->LabelsAngle)));
    }
    return extent;
}

// Picks the tick step: the model's own increment if it is positive and finite, otherwise a round
// step for which the value labels fit. An axis with point texts and no increment keeps step 1, so
// that every whole place can have its label, and Thin drops the crowded ones later.
double IncrementOf(const Scene &AScene, const AxisState &AAxis, const Ends &AEnds, double APixels)
{
    const ChartAxis &model = *AAxis.Model;
    const double span = AEnds.Max - AEnds.Min;
    double step = 1;
    if (model.Increment > 0 && std::isfinite(model.Increment)) {
        // Texts belong to whole places, so the step is rounded to a whole number of at least 1. A
        // step of 0.4 becomes 1 and 2.6 becomes 3.
        step = AAxis.Texts.empty() ? model.Increment : std::max(1.0, std::round(model.Increment));
    } else if (AAxis.Texts.empty()) {
        // LabelsSeparation is a percentage of the label's extent. With 400 pixels, labels of 40
        // and a separation of 10, the pitch is 44 and 9 labels fit. A span of 100 then asks
        // NiceStep for 9 intervals and gets 20.
        const double pitch = ValueLabelExtent(AScene, AAxis, AEnds) * (1 + std::max(0, model.LabelsSeparation) / 100.0);
        const double fit = pitch > 0 ? std::floor(APixels / pitch) : 10;
        // The clamp comes before the cast, since a tiny pitch could give a quotient too large for
        // an int.
        step = NiceStep(span, int(std::clamp(fit, 1.0, 10.0)));
        // There is nothing between two places, so ticks closer than 1 make no sense there.
        if (AAxis.Places)
            step = std::max(1.0, step);
    }
    // Allows at most one interval per pixel, also for an increment set in the model. A span of
    // 1000 with increment 1 on 300 pixels goes to 2 and then to 4, which makes 250 intervals.
    // Doubling keeps whole steps whole.
    const double most = std::clamp(std::floor(APixels), 1.0, MostTicks);
    while (span / step > most)
        step *= 2;
    return step;
}

// Moves automatic ends outwards to the next multiple of the step, so 3 to 97 with step 20 becomes
// 0 to 100. Fixed ends are left as they are. The small tolerance stops an end already on a step
// from moving one step too far: a quotient of 3.0000000000000004 stays at 3 and does not become 4.
Ends Rounded(const AxisState &AAxis, Ends AEnds, double AStep)
{
    const ChartAxis &model = *AAxis.Model;
    if (model.MinimumRound && model.AutomaticMinimum)
        AEnds.Min = Held(std::floor(AEnds.Min / AStep + 1e-9) * AStep);
    if (model.MaximumRound && model.AutomaticMaximum)
        AEnds.Max = Held(std::ceil(AEnds.Max / AStep - 1e-9) * AStep);
    return AEnds;
}

// Lists the multiples of the step inside the range, in rising order. For 0 to 100 with step 20 the
// indices run from 0 to 5, which makes six ticks.
std::vector<double> TickValues(const Ends &AEnds, double AStep)
{
    std::vector<double> ticks;
    const double first = std::ceil(AEnds.Min / AStep - 1e-9);
    const double last = std::floor(AEnds.Max / AStep + 1e-9);
    // Gives no ticks at all when none lie in the range or the count would pass the limit. This
    // also keeps the cast of last - first to int within range.
    if (!std::isfinite(first) || !std::isfinite(last) || last < first || last - first > MostTicks)
        return ticks;
    for (int i = 0; i <= int(last - first); ++i) {
        // Multiplying the index by the step, not adding the step again and again, keeps rounding
        // errors from building up.
        const double value = (first + i) * AStep;
        ticks.push_back(std::fabs(value) < AStep * 1e-9 ? 0.0 : value);
    }
    return ticks;
}

// std::remainder measures to the nearest multiple on either side, so a place just below a step
// passes as well as one just above. With step 2, place 4 passes and place 5, at a distance of 1,
// does not.
bool OnStep(double APlace, double AStep)
{
    return std::fabs(std::remainder(APlace, AStep)) < 1e-9;
}

// Fills the layout's labels and measures them. Resolve must have set Ticks and Increment before.
// Both lists are cleared first because Resolve runs twice for each axis.
void MakeLabels(const Scene &AScene, AxisState &AAxis, const Ends &AEnds)
{
    ChartAxisLayout &out = *AAxis.Out;
    out.Labels.clear();
    AAxis.Blocks.clear();
    if (!AAxis.Model->Labels)
        return;
    if (AAxis.Texts.empty())
        for (const double tick : out.Ticks)
            out.Labels.push_back({tick, FormatChartValue(tick, ChartDefaultValueFormat), {}});
    // Once a single point text exists, texts replace the numeric labels entirely. Without
    // LabelsOnAxis, texts of places outside the range are kept too.
    for (const auto &[place, text] : AAxis.Texts) {
        const bool inRange = place >= AEnds.Min && place <= AEnds.Max;
        if ((inRange || !AAxis.Model->LabelsOnAxis) && OnStep(place, out.Increment))
            out.Labels.push_back({place, text, {}});
    }
    for (const ChartAxisLabel &label : out.Labels)
        AAxis.Blocks.push_back(MeasureText(AScene.Metrics, label.Text));
}

// Brings one axis up to date for a length of APixels. The order matters: the step needs the raw
// range, rounding needs the step, and ticks and labels need the rounded ends. It overwrites its
// earlier results, so it can run again once the length has changed.
Ends Resolve(const Scene &AScene, AxisState &AAxis, double APixels)
{
    const Ends found = RangeOf(AAxis);
    const double step = IncrementOf(AScene, AAxis, found, APixels);
    const Ends ends = Rounded(AAxis, found, step);
    ChartAxisLayout &out = *AAxis.Out;
    out.Visible = AAxis.Shown;
    out.Minimum = ends.Min;
    out.Maximum = ends.Max;
    out.Increment = step;
    out.Ticks = TickValues(ends, step);
    MakeLabels(AScene, AAxis, ends);
    return ends;
}

double TickRoom(const AxisState &AAxis)
{
    return AAxis.Model->Ticks.Visible ? TickLength : 0;
}

// Depth the axis takes beside the plot: the ticks, then a gap and the labels. A positive
// LabelsSize fixes the labels' part; at zero or below, the deepest turned block decides, so
// Resolve has to run before this.
double BandOf(const AxisState &AAxis)
{
    if (!AAxis.Shown)
        return 0;
    const ChartAxis &model = *AAxis.Model;
    double labels = std::max(0, model.LabelsSize);
    if (labels == 0)
        for (const TextBlock &block : AAxis.Blocks)
            labels = std::max(labels, Across(AAxis, Turned(block.Size, model.LabelsAngle)));
    return TickRoom(AAxis) + (model.Labels ? LabelGap + labels : 0);
}

// Where a label's turned box sits in the labels' part of the band.
QRectF LabelRect(const Scene &AScene, const AxisState &AAxis, const QSizeF &ATurned, double APixel)
{
    const QRectF &band = AAxis.Out->Band;
    const double room = TickRoom(AAxis) + LabelGap;
    const TAxisLabelAlign align = AAxis.Model->LabelsAlign;
    if (AAxis.Vertical) {
        const double right = AScene.Plot.left() - room;
        // With 40 pixels for the labels and a box 30 wide, 10 are free: Default starts at 10, next
        // to the plot, Opposite at 0, on the outer edge, and the remaining case at 5.
        const double free = right - band.left() - ATurned.width();
        const double left = align == TAxisLabelAlign::Default  ? right - ATurned.width()
                          : align == TAxisLabelAlign::Opposite ? band.left()
                                                               : band.left() + free / 2;
        return {QPointF(left, APixel - ATurned.height() / 2), ATurned};
    }
    const double top = AScene.Plot.bottom() + room;
    const double free = band.bottom() - top - ATurned.height();
    const double y = align == TAxisLabelAlign::Default ? top : align == TAxisLabelAlign::Opposite ? top + free : top + free / 2;
    return {QPointF(APixel - ATurned.width() / 2, y), ATurned};
}

// A label's box grown along the axis by half the separation each way.
QRectF Spaced(const AxisState &AAxis, const QRectF &ARect)
{
    // The percentage is split over two sides, hence 200. A box 40 wide with a separation of 10
    // grows by 2 pixels to the left and 2 to the right.
    const double share = std::max(0, AAxis.Model->LabelsSeparation) / 200.0;
    return AAxis.Vertical ? ARect.adjusted(0, -ARect.height() * share, 0, ARect.height() * share)
                          : ARect.adjusted(-ARect.width() * share, 0, ARect.width() * share, 0);
}

// Points' labels left out where they come too close to the one before.
void Thin(AxisState &AAxis)
{
    ChartAxisLayout &out = *AAxis.Out;
    std::vector<ChartAxisLabel> kept;
    std::vector<TextBlock> blocks;
    QRectF last;
    for (std::size_t k = 0; k < out.Labels.size(); ++k) {
        const QRectF spaced = Spaced(AAxis, out.Labels[k].Rect);
        // The test is against the last label kept, not the last one seen, so a dropped label
        // cannot push out its neighbour. The first label finds an empty rectangle and stays.
        if (!last.isNull() && spaced.intersects(last))
            continue;
        last = spaced;
        kept.push_back(out.Labels[k]);
        // Blocks are filtered together with the labels, since DrawLabels pairs them by index.
        blocks.push_back(AAxis.Blocks[k]);
    }
    out.Labels = std::move(kept);
    AAxis.Blocks = std::move(blocks);
}

// Gives each label its rectangle. Scale, Band and Plot must be final by now, because LabelRect
// reads all three.
void PlaceLabels(const Scene &AScene, AxisState &AAxis)
{
    ChartAxisLayout &out = *AAxis.Out;
    for (std::size_t k = 0; k < out.Labels.size(); ++k) {
        const QSizeF turned = Turned(AAxis.Blocks[k].Size, AAxis.Model->LabelsAngle);
        out.Labels[k].Rect = LabelRect(AScene, AAxis, turned, AAxis.Scale.Pixel(out.Labels[k].Value));
    }
    if (AAxis.Texts.empty())
        return;
    // An increment set in the model already decides which places get a label, so those labels are
    // not thinned.
    if (AAxis.Model->Increment <= 0)
        Thin(AAxis);
    // Has to follow the thinning, so that ticks remain only at labels that survived. The grid
    // reads the same list and follows along.
    if (AAxis.Model->TickOnLabelsOnly) {
        out.Ticks.clear();
        for (const ChartAxisLabel &label : out.Labels)
            out.Ticks.push_back(label.Value);
    }
}

// Stores the resolved ends in the chart's own model, for automatic ends only. RangeOf ignores them
// while the end stays automatic, so the next placement starts from the data again.
void WriteBack(const AxisState &AAxis)
{
    if (AAxis.Model->AutomaticMinimum)
        AAxis.Model->Minimum = AAxis.Out->Minimum;
    if (AAxis.Model->AutomaticMaximum)
        AAxis.Model->Maximum = AAxis.Out->Maximum;
}

// Offsets held so that the two ends never cross.
double Offset(int AOffset, double ALength)
{
    return std::clamp(double(AOffset), -ALength / 2, ALength / 2);
}

// Builds both scales from the resolved ends and the final plot. Pixels grow downwards, so the left
// axis runs from the plot's bottom up to its top. A positive offset moves its end into the plot.
void SetScales(Scene &AScene)
{
    const QRectF &plot = AScene.Plot;
    const ChartAxis &left = *AScene.Left.Model;
    const ChartAxis &bottom = *AScene.Bottom.Model;
    AScene.Left.Scale = AxisScale(AScene.Left.Out->Minimum, AScene.Left.Out->Maximum,
                                  plot.bottom() - Offset(left.MinimumOffset, plot.height()),
                                  plot.top() + Offset(left.MaximumOffset, plot.height()));
    AScene.Bottom.Scale = AxisScale(AScene.Bottom.Out->Minimum, AScene.Bottom.Out->Maximum,
                                    plot.left() + Offset(bottom.MinimumOffset, plot.width()),
                                    plot.right() - Offset(bottom.MaximumOffset, plot.width()));
}

// A hidden axis still collects its data, since the series need its scale to be placed. Shown only
// decides about the band and the drawing.
void CollectAxes(Scene &AScene)
{
    for (const SeriesPlan &plan : AScene.Plans)
        if (plan.OnAxes)
            Collect(AScene, plan);
    for (AxisState *axis : {&AScene.Left, &AScene.Bottom})
        axis->Shown = AScene.Model.AxesVisible && axis->Model->Visible;
}

void DrawLabels(Scene &AScene, const AxisState &AAxis)
{
    QPainter &painter = AScene.Painter;
    painter.setPen(Qt::black);
    const ChartAxisLayout &out = *AAxis.Out;
    for (std::size_t k = 0; k < out.Labels.size(); ++k) {
        const TextBlock &block = AAxis.Blocks[k];
        painter.save();
        // The origin moves to the centre of the turned box and the text is drawn around it at its
        // unturned size, which makes it fill that box. QPainter turns clockwise for positive
        // angles, so the minus sign makes a positive LabelsAngle turn counter-clockwise.
        painter.translate(out.Labels[k].Rect.center());
        painter.rotate(-double(AAxis.Model->LabelsAngle % 360));
        DrawText(painter, AScene.Metrics, block, QRectF(QPointF(), block.Size).translated(-block.Size.width() / 2,
                                                                                           -block.Size.height() / 2));
        painter.restore();
    }
}

// A short line across the axis at a pixel along it, out from the plot.
QLineF Tick(const Scene &AScene, const AxisState &AAxis, double APixel, double ALength)
{
    if (AAxis.Vertical)
        return {AScene.Plot.left() - ALength, APixel, AScene.Plot.left(), APixel};
    return {APixel, AScene.Plot.bottom(), APixel, AScene.Plot.bottom() + ALength};
}

void DrawTicks(Scene &AScene, const AxisState &AAxis)
{
    QPainter &painter = AScene.Painter;
    const std::vector<double> &ticks = AAxis.Out->Ticks;
    painter.setPen(PenOf(AAxis.Model->Ticks));
    for (const double tick : ticks)
        painter.drawLine(Tick(AScene, AAxis, AAxis.Scale.Pixel(tick), TickLength));
    painter.setPen(PenOf(AAxis.Model->MinorTicks));
    // Minor ticks lie between two neighbouring major ones, so there are none before the first or
    // after the last. Starting at 1 also covers an empty list without size() - 1 wrapping round.
    for (std::size_t k = 1; k < ticks.size(); ++k)
        for (int m = 1; m <= MinorTicksBetween; ++m) {
            const double value = ticks[k - 1] + (ticks[k] - ticks[k - 1]) * m / (MinorTicksBetween + 1);
            painter.drawLine(Tick(AScene, AAxis, AAxis.Scale.Pixel(value), MinorTickLength));
        }
}

void DrawAxis(Scene &AScene, const AxisState &AAxis)
{
    QPainter &painter = AScene.Painter;
    const QRectF &plot = AScene.Plot;
    painter.setPen(PenOf(AAxis.Model->AxisLine));
    painter.drawLine(AAxis.Vertical ? QLineF(plot.topLeft(), plot.bottomLeft()) : QLineF(plot.bottomLeft(), plot.bottomRight()));
    DrawTicks(AScene, AAxis);
    DrawLabels(AScene, AAxis);
}

// Draws a line across the plot at each tick. With depth, the line first runs back from the axis
// along the side wall or floor and then crosses the back wall.
void DrawGridOf(Scene &AScene, const AxisState &AAxis)
{
    QPainter &painter = AScene.Painter;
    const QRectF &plot = AScene.Plot;
    const QPointF depth = AScene.Depth;
    painter.setPen(PenOf(AAxis.Model->Grid));
    for (const double tick : AAxis.Out->Ticks) {
        const double p = AAxis.Scale.Pixel(tick);
        const QPointF front = AAxis.Vertical ? QPointF(plot.left(), p) : QPointF(p, plot.bottom());
        const QPointF far = AAxis.Vertical ? QPointF(plot.right(), p) : QPointF(p, plot.top());
        if (depth.isNull())
            painter.drawLine(front, far);
        else
            painter.drawPolyline(QPolygonF({front, front + depth, far + depth}));
    }
}

} // namespace

// Smallest step of the form 1, 2 or 5 times a power of ten that covers the span in at most
// AIntervals parts. 100 over 9 needs 11.1 and gives 20, while 100 over 10 gives 10. A span that is
// zero, negative or not finite gives 1.
double NiceStep(double ASpan, int AIntervals)
{
    const double raw = ASpan / std::max(1, AIntervals);
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Below the normal numbers the power of ten underflows to zero.
    if (!(power > 0))
        power = std::numeric_limits<double>::denorm_min();
    // The first power is at most about raw itself, so a second round is enough in ordinary cases:
    // for 7 the candidates 1, 2 and 5 fail and 10 is taken. The tolerance lets 0.2 serve a raw
    // step of 0.20000000000000004.
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0})
            if (factor * power >= raw * (1 - 1e-12))
                return factor * power;
        power *= 10;
    }
}

// An empty or reversed range is opened to one unit, 5 to 5 becoming 5 to 6, so that there is a
// span to divide by. AFrom may lie above or below ATo, as it does for the left axis.
AxisScale::AxisScale(double AMinimum, double AMaximum, double AFrom, double ATo)
    : FMinimum(AMinimum),
      FMaximum(AMaximum > AMinimum ? AMaximum : AMinimum + 1),
      FFrom(AFrom),
      FTo(ATo)
{
}

// Maps a value linearly from the range to pixels. With 0 to 100 on pixels 300 to 100, the value 25
// lands on 250.
double AxisScale::Pixel(double AValue) const
{
    // Long double keeps the difference of two held ends finite.
    const long double share = ((long double)AValue - FMinimum) / ((long double)FMaximum - FMinimum);
    const double pixel = double(FFrom + share * (FTo - FFrom));
    // Values far outside are held at a bounded distance, so the painter gets no huge coordinates,
    // yet they still land outside the scale. For pixels 0 to 400 the result stays between -900 and
    // 1300. NaN goes to the low limit.
    const double reach = std::fabs(FTo - FFrom) * 2 + 100;
    const double low = std::min(FFrom, FTo) - reach;
    const double high = std::max(FFrom, FTo) + reach;
    return std::isnan(pixel) ? low : std::clamp(pixel, low, high);
}

// Pixels taken by one unit of the axis, positive whichever way the scale runs. Bars derive their
// width from it.
double AxisScale::UnitPixels() const
{
    return std::fabs(FTo - FFrom) / (FMaximum - FMinimum);
}

// Places both axes inside AArea and settles the plot. Label sizes decide the bands, the bands
// decide the plot, and the plot's length decides the labels, so the axes are resolved once for the
// whole area and once more for the plot that is left.
void PlaceAxes(Scene &AScene, QRectF &AArea)
{
    AScene.Plot = AArea;
    AScene.Layout.Plot = AArea;
    // Without axes the plot keeps the whole area.
    if (!AScene.HasAxes())
        return;
    CollectAxes(AScene);
    Resolve(AScene, AScene.Left, AArea.height());
    Resolve(AScene, AScene.Bottom, AArea.width());
    // On whole pixels, so that bars and axis lines sit crisp on its edges.
    const QRectF plot = AArea.adjusted(std::min(BandOf(AScene.Left), AArea.width() / 2), 0, 0,
                                       -std::min(BandOf(AScene.Bottom), AArea.height() / 2));
    // Each band was limited to half the area, so the plot never shrinks to nothing because of long
    // labels.
    AScene.Plot = QRectF(QPointF(std::round(plot.left()), std::round(plot.top())),
                         QPointF(std::round(plot.right()), std::round(plot.bottom())));
    AScene.Layout.Plot = AScene.Plot;
    const double left = AScene.Plot.left() - AArea.left();
    const double bottom = AArea.bottom() - AScene.Plot.bottom();
    // The plot is shorter than the area, so fewer labels may fit and the step may grow. The bands
    // keep the depth found in the first pass.
    Resolve(AScene, AScene.Left, AScene.Plot.height());
    Resolve(AScene, AScene.Bottom, AScene.Plot.width());
    if (AScene.Left.Shown)
        AScene.Left.Out->Band = QRectF(AArea.left(), AScene.Plot.top(), left, AScene.Plot.height());
    if (AScene.Bottom.Shown)
        AScene.Bottom.Out->Band = QRectF(AScene.Plot.left(), AScene.Plot.bottom(), AScene.Plot.width(), bottom);
    SetScales(AScene);
    // The labels need the bands and scales set just above, so this comes last.
    for (AxisState *axis : {&AScene.Left, &AScene.Bottom}) {
        PlaceLabels(AScene, *axis);
        WriteBack(*axis);
    }
}

void DrawWalls(Scene &AScene)
{
    // Plans that use no axes get no walls, but a chart without any plan still shows its empty
    // frame.
    if (!AScene.Plans.empty() && !AScene.HasAxes())
        return;
    QPainter &painter = AScene.Painter;
    const QRectF &plot = AScene.Plot;
    const QPointF depth = AScene.Depth;
    painter.setPen(QPen(Qt::black, 1));
    if (depth.isNull()) {
        painter.setBrush(BrushOf(ColorOf(AScene.Model.BackColor)));
        painter.drawRect(plot);
        return;
    }
    if (!AScene.Model.View3DWalls)
        return;
    // The side wall and the floor share one colour. The back wall is the plot rectangle moved by
    // the depth.
    painter.setBrush(BrushOf(ColorOf(AScene.Model.LeftWallColor)));
    painter.drawPolygon(QPolygonF({plot.topLeft(), plot.topLeft() + depth, plot.bottomLeft() + depth, plot.bottomLeft()}));
    painter.drawPolygon(
        QPolygonF({plot.bottomLeft(), plot.bottomRight(), plot.bottomRight() + depth, plot.bottomLeft() + depth}));
    painter.setBrush(BrushOf(ColorOf(AScene.Model.BackColor)));
    painter.drawRect(plot.translated(depth));
}

void DrawGrid(Scene &AScene)
{
    for (const AxisState *axis : {&AScene.Left, &AScene.Bottom})
        if (axis->Shown)
            DrawGridOf(AScene, *axis);
}

void DrawAxes(Scene &AScene)
{
    AScene.Painter.setBrush(Qt::NoBrush);
    for (const AxisState *axis : {&AScene.Left, &AScene.Bottom})
        if (axis->Shown)
            DrawAxis(AScene, *axis);
}

} // namespace plat::chartdraw
