// The round kinds, drawn in the plot without axes: pies and donuts (flat or
// tilted over a side band in 3-D) and radars.

#include "ChartRender_p.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace plat::chartdraw {

namespace {

// Where the marks of a slice sit when inside it, as a share of the radius.
constexpr double InsideShare = 0.6;

// Angles run counter-clockwise from three o'clock, as in QPainterPath's arcs; the sine is negated
// because y grows downwards. AShare moves the point between the centre (0) and the rim (1): at 90
// degrees and share 1, an ellipse 200 by 100 gives the point 50 above its centre.
QPointF OnEllipse(const QRectF &AEllipse, double ADegrees, double AShare = 1)
{
    const double angle = ADegrees * M_PI / 180;
    return AEllipse.center()
         + QPointF(std::cos(angle) * AEllipse.width() / 2, -std::sin(angle) * AEllipse.height() / 2) * AShare;
}

QRectF Scaled(const QRectF &AEllipse, double AShare)
{
    // Shrinks about the centre, so rings and donut holes stay concentric with the face.
    const QSizeF size = AEllipse.size() * AShare;
    return {AEllipse.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

// The top face's ellipse and the side band's height of a pie.
struct PieFrame
{
    QRectF Face;
    double Band = 0;
    // Of the radius: the donut's hole, the biggest slice's pull.
    double Hole = 0;
    double Explode = 0;
};

double MarksRoom(const Scene &AScene, const PieSeries &APie)
{
    const ChartMarks &marks = APie.Marks;
    if (!marks.Visible || APie.MarksInsideSlice)
        return 0;
    return std::min(std::fabs(double(marks.ArrowLength)), AScene.Bounds.height()) + AScene.Metrics.height() + Gap;
}

PieFrame FrameOf(const Scene &AScene, const PieSeries &APie)
{
    // At most a quarter of the shorter side goes to each margin, so half of that side is always
    // left for the pie.
    const double room = std::min(MarksRoom(AScene, APie), std::min(AScene.Plot.width(), AScene.Plot.height()) / 4);
    const QRectF area = AScene.Plot.adjusted(room, room, -room, -room);
    const bool solid = AScene.Model.View3D;
    PieFrame frame;
    // A negative Depth stands for the scene's own depth. The band gets at most half the height,
    // which leaves the other half to the face.
    frame.Band = solid ? std::clamp(APie.Depth >= 0 ? double(APie.Depth) : AScene.DepthPixels, 0.0, area.height() / 2) : 0;
    double rx = area.width() / 2;
    double ry = (area.height() - frame.Band) / 2;
    if (solid) {
        // A tilted face is never taller than 0.6 of its width. Circled then derives the width from
        // the height: with an area of 300 by 100 and a band of 20, ry is 40 and rx falls from 150
        // to about 67.
        ry = std::min(ry, rx * PieTilt);
        if (APie.Circled)
            rx = ry / PieTilt;
    } else if (APie.Circled) {
        rx = ry = std::min(rx, ry);
    }
    frame.Explode = std::clamp(APie.ExplodeBiggest, 0, 100) / 100.0;
    // Both radii shrink so that the pulled slice still ends inside the area: a radius of 50 with a
    // pull of 25 percent becomes 40, and the shift of 10 brings the slice back out to 50.
    rx /= 1 + frame.Explode;
    ry /= 1 + frame.Explode;
    // Raised by half the band, so that the face and the band below it are centred together.
    const QPointF centre(area.center().x(), area.center().y() - frame.Band / 2);
    frame.Face = QRectF(centre - QPointF(rx, ry), QSizeF(2 * rx, 2 * ry));
    // A plain pie keeps a Hole of 0, which SlicePath draws as a wedge from the centre.
    if (const auto *donut = dynamic_cast<const DonutSeries *>(&APie))
        frame.Hole = std::clamp(donut->DonutPercent, 0, 100) / 100.0;
    return frame;
}

// One drawn point. J is its index in the plan, which differs from its place among the slices once
// a point without a value was skipped. Start and Span are in degrees, Shift is the pull in pixels.
struct Slice
{
    std::size_t J = 0;
    double Start = 0;
    double Span = 0;
    QPointF Shift;
};

// Compares absolute values; the first of equals wins. Index 0 also comes back when no value is
// finite, which does no harm as SlicesOf skips such points.
std::size_t Biggest(const SeriesPlan &APlan)
{
    std::size_t biggest = 0;
    for (std::size_t j = 0; j < APlan.End.size(); ++j)
        if (std::isfinite(APlan.End[j])
            && (!std::isfinite(APlan.End[biggest]) || std::fabs(APlan.End[j]) > std::fabs(APlan.End[biggest])))
            biggest = j;
    return biggest;
}

std::vector<Slice> SlicesOf(const SeriesPlan &APlan, const PieSeries &APie, const PieFrame &AFrame)
{
    std::vector<Slice> slices;
    // Negated so that a NaN total leaves here too, before anything is divided by it.
    if (!(APlan.Total > 0))
        return slices;
    const double circle = APie.AngleSize > 0 ? std::min(APie.AngleSize, 360) : 360;
    // std::fmod keeps the sign, so -90 is turned into 270. BandPath relies on a start from 0 up to
    // 360.
    double start = std::fmod(double(APie.RotationAngle), 360.0);
    start += start < 0 ? 360 : 0;
    const std::size_t biggest = Biggest(APlan);
    for (std::size_t j = 0; j < APlan.End.size(); ++j) {
        if (!std::isfinite(APlan.End[j]))
            continue;
        // Negative values take a slice by their size: 1 and -3 with a total of 4 get 90 and 270
        // degrees of a full circle.
        Slice slice{j, start, std::fabs(APlan.End[j]) / APlan.Total * circle, {}};
        // The pull follows the slice's middle on the ellipse, so on a tilted face it is flattened
        // with it.
        if (j == biggest && AFrame.Explode > 0)
            slice.Shift = OnEllipse(AFrame.Face, start + slice.Span / 2, AFrame.Explode) - AFrame.Face.center();
        slices.push_back(slice);
        start += slice.Span;
    }
    return slices;
}

QPainterPath SlicePath(const QRectF &AFace, double AHole, const Slice &ASlice)
{
    QPainterPath path;
    if (AHole > 0) {
        // The ring piece runs along the outer rim and back along the hole; arcTo adds the straight
        // edge between the two arcs.
        path.arcMoveTo(AFace, ASlice.Start);
        path.arcTo(AFace, ASlice.Start, ASlice.Span);
        path.arcTo(Scaled(AFace, AHole), ASlice.Start + ASlice.Span, -ASlice.Span);
    } else {
        path.moveTo(AFace.center());
        path.arcTo(AFace, ASlice.Start, ASlice.Span);
    }
    path.closeSubpath();
    return path;
}

// The slice's part of the side band: its rim where it faces the viewer
// (from 180 to 360 degrees), down by the band's height.
QPainterPath BandPath(const QRectF &AFace, double ABand, const Slice &ASlice)
{
    QPainterPath path;
    // A slice may run past 360 degrees and face the viewer twice. From 300 with a span of 300 it
    // shows 300 to 360 in the first pass and 540 to 600 in the second, as two closed pieces.
    for (const double turn : {0.0, 360.0}) {
        const double from = std::max(ASlice.Start, 180 + turn);
        const double to = std::min(ASlice.Start + ASlice.Span, 360 + turn);
        if (to <= from)
            continue;
        path.arcMoveTo(AFace, from);
        path.arcTo(AFace, from, to - from);
        path.arcTo(AFace.translated(0, ABand), to, from - to);
        path.closeSubpath();
    }
    return path;
}

void KeepSlice(Scene &AScene, const SeriesPlan &APlan, const PieSeries &APie, const PieFrame &AFrame,
               const Slice &ASlice)
{
    const QRectF face = AFrame.Face.translated(ASlice.Shift);
    const double middle = ASlice.Start + ASlice.Span / 2;
    const QPointF rim = OnEllipse(face, middle);
    const double angle = middle * M_PI / 180;
    // A unit vector that ignores the tilt, so that arrows have the same length all round.
    const QPointF outwards(std::cos(angle), -std::sin(angle));
    AScene.KeepPoint(APlan, int(ASlice.J), SlicePath(face, AFrame.Hole, ASlice).boundingRect(), rim);
    // Inside marks of a donut sit halfway across the ring: a hole of 0.5 puts them at 0.75 of the
    // radius.
    if (APie.MarksInsideSlice)
        AScene.AddMark(APlan, int(ASlice.J), OnEllipse(face, middle, AFrame.Hole > 0 ? (1 + AFrame.Hole) / 2 : InsideShare),
                       outwards, true);
    else
        AScene.AddMark(APlan, int(ASlice.J), rim, outwards);
}

void DrawCircleBack(QPainter &APainter, const QRectF &AFace, TColor AColor)
{
    if (AColor == clDefault)
        return;
    APainter.save();
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(BrushOf(ColorOf(AColor)));
    APainter.drawEllipse(AFace);
    APainter.restore();
}

// Values of every radar go round one scale, from 0 to a rounded top.
double RadarTop(const Scene &AScene, double ARadius)
{
    double top = 0;
    for (const SeriesPlan &plan : AScene.Plans)
        if (plan.Series->Kind() == TChartSeriesKind::Radar)
            for (const double value : plan.End)
                if (std::isfinite(value))
                    top = std::max(top, value);
    // With no positive value the top becomes 1, so shares of it can be divided out. A huge top is
    // cut to a quarter of the double range so that rounding it up can't overflow.
    if (!(top > 0) || top > std::numeric_limits<double>::max() / 4)
        top = top > 0 ? std::numeric_limits<double>::max() / 4 : 1;
    const double step = NiceStep(top, int(std::clamp(std::floor(ARadius / AScene.Metrics.height()), 1.0, 10.0)));
    return std::ceil(top / step) * step;
}

// Point j's spoke, from the top clockwise.
double Spoke(std::size_t AJ, std::size_t ACount)
{
    // Four points come out at 90, 0, -90 and -180 degrees: top, right, bottom, left. ACount must
    // not be 0.
    return 90 - 360.0 * double(AJ) / double(ACount);
}

// The web has no axis of its own: the left axis decides by its visibility and lends its grid pen.
void DrawRadarWeb(Scene &AScene, const QRectF &AFace, int ACount, double ATop)
{
    const ChartAxis &axis = AScene.Model.LeftAxis;
    if (!AScene.Model.AxesVisible || !axis.Visible)
        return;
    QPainter &painter = AScene.Painter;
    painter.setPen(PenOf(axis.Grid));
    painter.setBrush(Qt::NoBrush);
    const double radius = std::min(AFace.width(), AFace.height()) / 2;
    // The same interval count as in RadarTop, so the step is the same too and the outermost ring
    // falls on the rim.
    const double step = NiceStep(ATop, int(std::clamp(std::floor(radius / AScene.Metrics.height()), 1.0, 10.0)));
    // The small addition keeps the outer ring when the division ends just below a whole number.
    for (int ring = 1; ring <= int(std::min(ATop / step, 10.0) + 1e-9); ++ring)
        painter.drawEllipse(Scaled(AFace, ring * step / ATop));
    for (int j = 0; j < ACount; ++j)
        painter.drawLine(AFace.center(), OnEllipse(AFace, Spoke(std::size_t(j), std::size_t(ACount))));
}

// Each point on its spoke at its value's share of the top.
std::vector<QPointF> RadarVertices(const SeriesPlan &APlan, const QRectF &AFace, double ATop)
{
    std::vector<QPointF> vertices;
    for (std::size_t j = 0; j < APlan.End.size(); ++j) {
        // Negative and missing values land on the centre. Missing ones still get a vertex, so that
        // vertices and End share their indices.
        const double share = std::isfinite(APlan.End[j]) ? std::clamp(APlan.End[j] / ATop, 0.0, 1.0) : 0;
        vertices.push_back(OnEllipse(AFace, Spoke(j, APlan.End.size()), share));
    }
    return vertices;
}

void DrawRadarLine(Scene &AScene, const SeriesPlan &APlan, const RadarSeries &ARadar,
                   const std::vector<QPointF> &AVertices)
{
    AScene.Painter.setPen(PenOf(ARadar.Pen, ColorOf(AScene.SeriesColor(APlan))));
    const std::size_t count = AVertices.size();
    // Five points give five lines when closed and four when open. The std::min keeps the unsigned
    // count from wrapping when there are no points.
    const std::size_t segments = ARadar.CloseCircle ? count : count - std::min<std::size_t>(count, 1);
    for (std::size_t j = 0; j < segments; ++j) {
        const std::size_t next = (j + 1) % count;
        // A missing point leaves a gap on both of its sides instead of a line to the centre.
        if (std::isfinite(APlan.End[j]) && std::isfinite(APlan.End[next]))
            AScene.Painter.drawLine(AVertices[j], AVertices[next]);
    }
}

} // namespace

void DrawPie(Scene &AScene, const SeriesPlan &APlan)
{
    const auto &pie = static_cast<const PieSeries &>(*APlan.Series);
    const PieFrame frame = FrameOf(AScene, pie);
    const std::vector<Slice> slices = SlicesOf(APlan, pie, frame);
    QPainter &painter = AScene.Painter;
    DrawCircleBack(painter, frame.Face, pie.CircleBackColor);
    painter.setPen(PenOf(pie.PiePen));
    // All bands are painted before the first face, so no slice's band can cover a neighbour's
    // face.
    if (frame.Band > 0)
        for (const Slice &slice : slices) {
            const QColor color = ColorOf(AScene.PointColor(APlan, int(slice.J)));
            // An invalid colour is passed on as it is, and BrushOf then leaves the band unfilled.
            painter.setBrush(BrushOf(color.isValid() ? color.darker(140) : color));
            painter.drawPath(BandPath(frame.Face.translated(slice.Shift), frame.Band, slice));
        }
    for (const Slice &slice : slices) {
        painter.setBrush(BrushOf(ColorOf(AScene.PointColor(APlan, int(slice.J)))));
        painter.drawPath(SlicePath(frame.Face.translated(slice.Shift), frame.Hole, slice));
        KeepSlice(AScene, APlan, pie, frame, slice);
    }
}

void DrawRadar(Scene &AScene, const SeriesPlan &APlan)
{
    const auto &radar = static_cast<const RadarSeries &>(*APlan.Series);
    const QRectF &plot = AScene.Plot;
    const double side = std::min(plot.width(), plot.height());
    const QRectF face = radar.Circled ? QRectF(plot.center() - QPointF(side / 2, side / 2), QSizeF(side, side)) : plot;
    // The top is taken over all radars in the chart, so several of them can be compared on one
    // web.
    const double top = RadarTop(AScene, side / 2);
    DrawCircleBack(AScene.Painter, face, radar.CircleBackColor);
    DrawRadarWeb(AScene, face, radar.Count(), top);
    const std::vector<QPointF> vertices = RadarVertices(APlan, face, top);
    DrawRadarLine(AScene, APlan, radar, vertices);
    for (std::size_t j = 0; j < vertices.size(); ++j) {
        if (!std::isfinite(APlan.End[j]))
            continue;
        const QColor color = ColorOf(AScene.PointColor(APlan, int(j)));
        // Without a pointer the point is still kept, with an empty rectangle at its vertex.
        const QRectF marker = radar.Pointer.Visible ? DrawPointer(AScene.Painter, radar.Pointer, vertices[j], color)
                                                    : QRectF(vertices[j], QSizeF());
        AScene.KeepPoint(APlan, int(j), marker, vertices[j]);
        AScene.AddMark(APlan, int(j), vertices[j], QPointF(0, -1));
    }
}

} // namespace plat::chartdraw
