/*
 * Draws a whole chart through a painter and keeps a record of where its parts landed.
 * ChartRenderer::Draw sets up the mapping from logical size to target and builds a Scene, which
 * refers to the chart, the painter and the renderer's kept layout. Paint then runs the steps in a
 * fixed order: the placing steps each cut their part off one shared area, and the series are drawn
 * once the plot is known. Marks are only queued while the series are drawn and come after them. At
 * the end the layout is mapped into the coordinates of the target.
 */
#include "ChartRenderer.h"

#include "ChartRender_p.h"
#include "ChartValueFormat_p.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>

namespace plat {

namespace chartdraw {

// The width is that of the widest line. An empty text still counts as one empty line and so has a
// height.
TextBlock MeasureText(const QFontMetricsF &AMetrics, const QString &AText)
{
    TextBlock block;
    // CR LF is reduced first, or each line would end in a stray CR.
    block.Lines = QString(AText).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
    double width = 0;
    for (const QString &line : std::as_const(block.Lines))
        width = std::max(width, AMetrics.horizontalAdvance(line));
    block.Size = QSizeF(width, AMetrics.height() * double(block.Lines.size()));
    return block;
}

// AMetrics must belong to the font already set in the painter, as no font is set here. The block
// is centred vertically for both alignments.
void DrawText(QPainter &APainter, const QFontMetricsF &AMetrics, const TextBlock &ABlock, const QRectF &ARect,
              TLineAlign AAlign)
{
    const double lineHeight = AMetrics.height();
    double top = ARect.center().y() - ABlock.Size.height() / 2;
    for (const QString &line : ABlock.Lines) {
        const double width = AMetrics.horizontalAdvance(line);
        const double left = AAlign == TLineAlign::Left ? ARect.left() : ARect.center().x() - width / 2;
        // The painter takes the baseline, not the top of the line, hence the ascent.
        APainter.drawText(QPointF(left, top + AMetrics.ascent()), line);
        top += lineHeight;
    }
}

QFont ChartFont(int APoints, double AMaxPixels)
{
    QFont font;
    const double pixels = double(APoints) * PixelsPerInch() / 72.0;
    // At 96 pixels per inch, 8 points give 10.67 and so 11 pixels. The inner std::max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    font.setPixelSize(int(std::clamp(std::round(pixels), 1.0, std::max(1.0, std::floor(AMaxPixels)))));
    return font;
}

QColor ColorOf(TColor AColor)
{
    return ToQColor(AColor);
}

QBrush BrushOf(const QColor &AColor)
{
    // A brush made from an invalid colour would still have a solid pattern, so no colour has to
    // become no brush.
    return AColor.isValid() ? QBrush(AColor) : QBrush(Qt::NoBrush);
}

QPen PenOf(const ChartPen &APen, const QColor &AColor)
{
    if (!APen.Visible || !AColor.isValid())
        return QPen(Qt::NoPen);
    // The width is held from 1 to 100, so a width of 0 gives a line of 1 rather than Qt's cosmetic
    // pen.
    QPen pen(AColor, std::clamp(APen.Width, 1, 100));
    if (APen.Style == TChartPenStyle::Dash) {
        // Small dots, one pen width on and one off.
        pen.setCapStyle(Qt::FlatCap);
        // Dash lengths count in pen widths. With the default square caps the dots would grow into
        // the gaps and close them.
        pen.setDashPattern({1.0, 1.0});
    }
    return pen;
}

QPen PenOf(const ChartPen &APen)
{
    return PenOf(APen, ColorOf(APen.Color));
}

QString ValueText(const ChartSeries &ASeries, double AValue)
{
    return FormatChartValue(AValue, ASeries.ValueFormat.isEmpty() ? ChartDefaultValueFormat : ASeries.ValueFormat);
}

QString PercentText(double AValue, double ATotal)
{
    // The size counts, not the sign: -3 of 12 is 25 percent. A total of 0 gives 0 instead of a
    // division by zero.
    return FormatChartValue(ATotal > 0 ? std::fabs(AValue) / ATotal * 100 : 0, ChartPercentFormat);
}

QString JoinBlank(const QString &AFirst, const QString &ASecond)
{
    if (AFirst.isEmpty() || ASecond.isEmpty())
        return AFirst + ASecond;
    return AFirst + u' ' + ASecond;
}

Scene::Scene(Chart &AChart, QPainter &APainter, ChartLayout &ALayout, const QRectF &ABounds)
    : Model(AChart),
      Painter(APainter),
      Layout(ALayout),
      Bounds(ABounds),
      Font(ChartFont(TextPoints, ABounds.height())),
      Metrics(Font)
{
    // The axis states point into the chart and the layout, so both must outlive the scene.
    Left.Model = &AChart.LeftAxis;
    Left.Out = &ALayout.LeftAxis;
    Left.Vertical = true;
    Bottom.Model = &AChart.BottomAxis;
    Bottom.Out = &ALayout.BottomAxis;
}

// Answers from Plans, so it is false until Paint has planned the series.
bool Scene::HasAxes() const
{
    return std::any_of(Plans.begin(), Plans.end(), [](const SeriesPlan &APlan) { return APlan.OnAxes; });
}

// Horizontal kinds swap the axes: their values run along the bottom and their places up the left
// side. PlaceScale is the exact counterpart.
const AxisScale &Scene::ValueScale(const SeriesPlan &APlan) const
{
    return APlan.Horizontal ? Bottom.Scale : Left.Scale;
}

const AxisScale &Scene::PlaceScale(const SeriesPlan &APlan) const
{
    return APlan.Horizontal ? Left.Scale : Bottom.Scale;
}

QPointF Scene::At(const SeriesPlan &APlan, double APlace, double AValue) const
{
    const double place = PlaceScale(APlan).Pixel(APlace);
    const double value = ValueScale(APlan).Pixel(AValue);
    return (APlan.Horizontal ? QPointF(value, place) : QPointF(place, value)) + Front(APlan);
}

TColor Scene::SeriesColor(const SeriesPlan &APlan) const
{
    const TColor color = APlan.Series->SeriesColor;
    return color == clDefault ? Model.PaletteColor(APlan.Index) : color;
}

// The point's own colour comes first, then the palette by point when each point is coloured, then
// the series' colour. That one falls back to the palette by the series' index.
TColor Scene::PointColor(const SeriesPlan &APlan, int APoint) const
{
    const TColor color = APlan.Series->Points()[std::size_t(APoint)].Color;
    if (color != clDefault)
        return color;
    return APlan.Series->ColorEachPoint ? Model.PaletteColor(APoint) : SeriesColor(APlan);
}

void Scene::KeepPoint(const SeriesPlan &APlan, int APoint, const QRectF &ARect, const QPointF &APosition)
{
    // StartLayout must have sized the layout before; the indices are not checked here.
    ChartPointLayout &point = Layout.Series[std::size_t(APlan.Index)].Points[std::size_t(APoint)];
    point.Drawn = true;
    point.Rect = ARect;
    point.Position = APosition;
}

// Queues the mark for DrawMarks, so that series drawn later don't cover it.
void Scene::AddMark(const SeriesPlan &APlan, int APoint, const QPointF &AAnchor, const QPointF &ADirection,
                    bool AInside)
{
    if (APlan.Series->Marks.Visible)
        Marks.push_back({APlan.Index, APoint, AAnchor, ADirection, AInside});
}

QPointF Scene::MarkDirection(const SeriesPlan &APlan, int APoint) const
{
    // A bar from 0 to -5 points away from its base: down at (0, 1) when upright, left at (-1, 0)
    // when horizontal. Equal values count as not below.
    const bool below = APlan.End[std::size_t(APoint)] < APlan.Start[std::size_t(APoint)];
    const double sign = below ? -1 : 1;
    return APlan.Horizontal ? QPointF(sign, 0) : QPointF(0, -sign);
}

namespace {

void DrawBevel(QPainter &APainter, const QRectF &ARect, TBevelCut ACut)
{
    if (ACut == TBevelCut::None)
        return;
    const QColor light = SysColor(COLOR_BTNHIGHLIGHT);
    const QColor dark = SysColor(COLOR_BTNSHADOW);
    // Half a pixel inwards puts the line on the pixels' centres, so it stays sharp with
    // antialiasing on.
    const QRectF edge = ARect.adjusted(0.5, 0.5, -0.5, -0.5);
    APainter.setPen(ACut == TBevelCut::Raised ? light : dark);
    APainter.drawPolyline(QPolygonF({edge.bottomLeft(), edge.topLeft(), edge.topRight()}));
    APainter.setPen(ACut == TBevelCut::Raised ? dark : light);
    APainter.drawPolyline(QPolygonF({edge.topRight(), edge.bottomRight(), edge.bottomLeft()}));
}

// Fills the panel and answers what its bevels and margins leave.
QRectF DrawPanel(Scene &AScene)
{
    QPainter &painter = AScene.Painter;
    painter.fillRect(AScene.Bounds, BrushOf(ColorOf(AScene.Model.Color)));
    QRectF inner = AScene.Bounds;
    // From the outside in: each bevel that is drawn takes one pixel off, and the next one is drawn
    // within it.
    for (const TBevelCut cut : {AScene.Model.BevelOuter, AScene.Model.BevelInner}) {
        DrawBevel(painter, inner, cut);
        if (cut != TBevelCut::None)
            inner.adjust(1, 1, -1, -1);
    }
    inner.adjust(Margin, Margin, -Margin, -Margin);
    // On a tiny chart the margins would turn the rectangle inside out; the following steps get an
    // empty one at the centre instead.
    return inner.isValid() ? inner : QRectF(AScene.Bounds.center(), QSizeF());
}

void DrawTitle(Scene &AScene, QRectF &AArea)
{
    const ChartTitle &title = AScene.Model.Title;
    if (title.Caption.isEmpty())
        return;
    const QFont font = ChartFont(title.FontSize, AScene.Bounds.height());
    const QFontMetricsF metrics(font);
    const TextBlock block = MeasureText(metrics, title.Caption);
    const QRectF rect(AArea.left(), AArea.top(), AArea.width(), block.Size.height());
    AScene.Painter.setFont(font);
    AScene.Painter.setPen(ColorOf(title.FontColor));
    DrawText(AScene.Painter, metrics, block, rect);
    AScene.Layout.Title = rect;
    // The top stops at the area's bottom, so a title taller than the chart leaves an empty area
    // and not a negative one.
    AArea.setTop(std::min(AArea.bottom(), rect.bottom() + Gap));
}

// Sets the depth of the 3-D view and keeps room for it beside the plot.
void PlaceDepth(Scene &AScene, QRectF &AArea)
{
    const Chart &chart = AScene.Model;
    if (!chart.View3D)
        return;
    const double percent = std::clamp(chart.Chart3DPercent, 1, 100);
    AScene.DepthPixels = std::max(1.0, std::round(std::min(AArea.width(), AArea.height()) * percent / 100));
    // Pies need only the length of the depth. FrameOf takes their band out of the plot itself, so
    // no room is set aside here.
    if (!AScene.HasAxes())
        return;
    const double angle = double(chart.OrthoAngle % 360) * M_PI / 180;
    // Depth goes up for positive sines, hence the minus. A length of 15 at 45 degrees gives (11,
    // -11).
    const QPointF depth(std::round(AScene.DepthPixels * std::cos(angle)),
                        -std::round(AScene.DepthPixels * std::sin(angle)));
    AScene.Depth = depth;
    AScene.Layout.Depth = depth;
    // Room is taken only on the sides the depth leans to: (11, -11) costs 11 at the right and 11
    // at the top.
    AArea.adjust(std::max(0.0, -depth.x()), std::max(0.0, -depth.y()), -std::max(0.0, depth.x()),
                 -std::max(0.0, depth.y()));
    if (!AArea.isValid())
        AArea = QRectF(AArea.center(), QSizeF());
}

// The kind decides the function, and some of them cast the series on the strength of it: DrawPie
// to PieSeries, DrawRadar to RadarSeries. A kind listed under the wrong function would break such
// a cast.
void DrawSeries(Scene &AScene, const SeriesPlan &APlan)
{
    switch (APlan.Series->Kind()) {
    case TChartSeriesKind::Bar:
    case TChartSeriesKind::HorizBar: DrawBars(AScene, APlan); break;
    case TChartSeriesKind::Line:
    case TChartSeriesKind::HorizLine: DrawLines(AScene, APlan); break;
    case TChartSeriesKind::FastLine: DrawFastLine(AScene, APlan); break;
    case TChartSeriesKind::Area:
    case TChartSeriesKind::HorizArea: DrawAreas(AScene, APlan); break;
    case TChartSeriesKind::Point:
    case TChartSeriesKind::Bubble: DrawPoints(AScene, APlan); break;
    case TChartSeriesKind::Candle: DrawCandles(AScene, APlan); break;
    case TChartSeriesKind::TriSurface: DrawTriSurface(AScene, APlan); break;
    case TChartSeriesKind::Pie:
    case TChartSeriesKind::Donut: DrawPie(AScene, APlan); break;
    case TChartSeriesKind::Radar: DrawRadar(AScene, APlan); break;
    }
}

// The slices at the back first, then the round kinds over the axes.
void DrawAllSeries(Scene &AScene)
{
    std::vector<const SeriesPlan *> order;
    for (const SeriesPlan &plan : AScene.Plans)
        order.push_back(&plan);
    // A greater ZFront lies further back and is drawn earlier. The stable sort keeps the chart's
    // order among series at the same depth.
    std::stable_sort(order.begin(), order.end(), [](const SeriesPlan *A, const SeriesPlan *B) {
        return A->OnAxes != B->OnAxes ? A->OnAxes : A->ZFront > B->ZFront;
    });
    for (const SeriesPlan *plan : order) {
        AScene.Painter.save();
        if (plan->OnAxes) {
            // The clip spans the front of the plot and its copy at the back, so 3-D sides are not
            // cut off. Clip and hint last for one series only, as the painter is restored after
            // each.
            AScene.Painter.setClipRect(AScene.Plot.united(AScene.Plot.translated(AScene.Depth)), Qt::IntersectClip);
            // Bars stand on whole pixels, and smoothing the thousands of steps
            // of long lines would take most of the draw's time.
            AScene.Painter.setRenderHint(QPainter::Antialiasing, false);
        }
        DrawSeries(AScene, *plan);
        AScene.Painter.restore();
    }
}

// Gives each point of each series an entry, drawn or not, so the layout can be indexed like the
// chart. KeepPoint depends on it.
void StartLayout(Scene &AScene)
{
    ChartLayout &layout = AScene.Layout;
    layout.Bounds = AScene.Bounds;
    layout.Series.resize(std::size_t(AScene.Model.SeriesCount()));
    for (int i = 0; i < AScene.Model.SeriesCount(); ++i) {
        const std::size_t count = std::size_t(AScene.Model.Series(i)->Count());
        layout.Series[std::size_t(i)].Points.resize(count);
        layout.Series[std::size_t(i)].Marks.resize(count);
    }
}

// The order matters. PlaceDepth asks the plans whether there are axes, so planning comes first;
// title, legend and depth shrink the area before the axes get the rest.
void Paint(Scene &AScene)
{
    StartLayout(AScene);
    AScene.Plans = PlanSeries(AScene.Model);
    QRectF area = DrawPanel(AScene);
    DrawTitle(AScene, area);
    PlaceLegend(AScene, area);
    PlaceDepth(AScene, area);
    PlaceAxes(AScene, area);
    // DrawTitle leaves its own font in the painter, so the scene's font is set before the later
    // texts.
    AScene.Painter.setFont(AScene.Font);
    DrawWalls(AScene);
    DrawGrid(AScene);
    DrawAxes(AScene);
    DrawAllSeries(AScene);
    DrawMarks(AScene);
    DrawLegend(AScene);
}

// A rectangle without width and height counts as not set and stays as it is, rather than being
// moved to the target's origin.
QRectF Mapped(const QTransform &ATransform, const QRectF &ARect)
{
    return ARect.isNull() ? ARect : ATransform.mapRect(ARect);
}

void MapAxis(const QTransform &ATransform, ChartAxisLayout &AAxis)
{
    AAxis.Band = Mapped(ATransform, AAxis.Band);
    for (ChartAxisLabel &label : AAxis.Labels)
        label.Rect = Mapped(ATransform, label.Rect);
}

// Takes the kept layout from the chart's logical pixels into the painter's.
void MapLayout(const QTransform &ATransform, ChartLayout &ALayout)
{
    for (QRectF *rect : {&ALayout.Bounds, &ALayout.Title, &ALayout.Plot, &ALayout.Legend})
        *rect = Mapped(ATransform, *rect);
    // Depth is a distance, not a place, so the shift of the mapped origin is taken out again. With
    // scale 2 and offset (10, 10), (11, -11) maps to (32, -12) and ends as (22, -22).
    ALayout.Depth = ATransform.map(ALayout.Depth) - ATransform.map(QPointF());
    MapAxis(ATransform, ALayout.LeftAxis);
    MapAxis(ATransform, ALayout.BottomAxis);
    for (ChartLegendEntry &entry : ALayout.LegendEntries) {
        entry.Symbol = Mapped(ATransform, entry.Symbol);
        entry.TextRect = Mapped(ATransform, entry.TextRect);
    }
    for (ChartSeriesLayout &series : ALayout.Series) {
        for (ChartPointLayout &point : series.Points) {
            // Mapped even when empty, unlike the others: a radar point without a pointer keeps an
            // empty rectangle at its vertex, which has to move along.
            point.Rect = ATransform.mapRect(point.Rect);
            point.Position = ATransform.map(point.Position);
        }
        for (ChartMarkLayout &mark : series.Marks) {
            mark.Box = Mapped(ATransform, mark.Box);
            mark.Arrow = mark.Arrow.isNull() ? mark.Arrow : ATransform.map(mark.Arrow);
        }
    }
}

} // namespace

} // namespace chartdraw

void ChartRenderer::Draw(Chart &AChart, QPainter &APainter, const QRectF &ATarget)
{
    Draw(AChart, APainter, ATarget, ATarget.size());
}

void ChartRenderer::Draw(Chart &AChart, QPainter &APainter, const QRectF &ATarget, const QSizeF &ALogicalSize)
{
    // Cleared before the checks, so a draw that is refused leaves an empty layout and not that of
    // the previous draw.
    FLayout = ChartLayout();
    // Tested apart from isEmpty, which lets NaN and infinity through.
    const bool finite = std::isfinite(ATarget.width()) && std::isfinite(ATarget.height())
                     && std::isfinite(ALogicalSize.width()) && std::isfinite(ALogicalSize.height());
    if (!finite || ATarget.isEmpty() || ALogicalSize.isEmpty())
        return;
    QTransform place;
    // Points are scaled first and moved second. A logical 400 by 300 drawn into 800 by 600 at (10,
    // 20) takes (100, 50) to (210, 120).
    place.translate(ATarget.x(), ATarget.y());
    place.scale(ATarget.width() / ALogicalSize.width(), ATarget.height() / ALogicalSize.height());
    const QRectF bounds(QPointF(), ALogicalSize);
    APainter.save();
    // Combined with the caller's transform, not put in its place. The layout is later mapped by
    // this step alone, so it ends in the coordinates in which ATarget was given.
    APainter.setTransform(place, true);
    APainter.setClipRect(bounds, Qt::IntersectClip);
    APainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    chartdraw::Scene scene(AChart, APainter, FLayout, bounds);
    chartdraw::Paint(scene);
    APainter.restore();
    if (!place.isIdentity())
        chartdraw::MapLayout(place, FLayout);
}

QImage ChartRenderer::DrawImage(Chart &AChart, const QSize &ASize)
{
    // Draw clears the layout as well, but the early returns below never reach it.
    FLayout = ChartLayout();
    if (ASize.isEmpty())
        return QImage();
    QImage image(ASize, QImage::Format_ARGB32_Premultiplied);
    // An image too large to allocate comes back null, and a painter could not draw on it.
    if (image.isNull())
        return image;
    // A new image holds undefined pixels, and a chart without a panel colour would leave them
    // showing.
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(AChart, painter, QRectF(QPointF(), QSizeF(ASize)));
    return image;
}

} // namespace plat
