/*
 * Builds, places and draws the chart's legend. PlaceLegend makes the entries, lays them out in a
 * column or in rows, stores the result in the scene's layout and cuts the legend's room off the
 * area; DrawLegend later paints from that layout alone. PlaceLegend must therefore run before the
 * plot is placed in the remaining area. Entry rectangles are first relative to the legend's corner
 * and are moved once its position is known. The same text styles also serve ChartLegendString,
 * which works without a scene.
 */
#include "ChartRender_p.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace plat::chartdraw {

namespace {

// Space between the legend's frame and its contents, on every side.
constexpr double Padding = 4;
// Space between neighbouring entries in a row.
constexpr double ColumnGap = 8;

// Puts together an entry's text in the chosen style. The return after the switch covers a style
// value outside the enumeration and falls back to the label.
QString StyledText(TLegendTextStyle AStyle, const QString &ALabel, const QString &AValue, const QString &APercent)
{
    switch (AStyle) {
    case TLegendTextStyle::Plain: return ALabel;
    case TLegendTextStyle::LeftValue: return JoinBlank(AValue, ALabel);
    case TLegendTextStyle::RightValue: return JoinBlank(ALabel, AValue);
    case TLegendTextStyle::LeftPercent: return JoinBlank(APercent, ALabel);
    case TLegendTextStyle::RightPercent: return JoinBlank(ALabel, APercent);
    case TLegendTextStyle::Value: return AValue;
    case TLegendTextStyle::Percent: return APercent;
    }
    return ALabel;
}

// Adds one entry per point, in the points' order. Points without a finite value are left out, but
// the loop index still counts them, so PointColor gets the point's true index.
void AddPointEntries(Scene &AScene, const SeriesPlan &APlan)
{
    const ChartSeries &series = *APlan.Series;
    const TLegendTextStyle style = AScene.Model.Legend.TextStyle;
    for (int j = 0; j < series.Count(); ++j) {
        const ChartPoint &point = series.Points()[std::size_t(j)];
        if (!std::isfinite(point.Value))
            continue;
        // A point's own LegendText takes the place of the styled text altogether.
        const QString text = !point.LegendText.isEmpty()
                               ? point.LegendText
                               : StyledText(style, point.Label, ValueText(series, point.Value),
                                            PercentText(point.Value, APlan.Total));
        AScene.Layout.LegendEntries.push_back({text, AScene.PointColor(APlan, j), {}, {}});
    }
}

// Adds up magnitudes, so values of 30 and -10 give 40 and do not cancel out. Values that are not
// finite are skipped, since one of them would spoil the sum.
double SeriesTotal(const ChartSeries &ASeries)
{
    double total = 0;
    for (const ChartPoint &point : ASeries.Points())
        if (std::isfinite(point.Value))
            total += std::fabs(point.Value);
    return total;
}

// A single shown series is broken down into its points. With two or more, each series gets one
// entry with its title, and with none the list stays empty.
void MakeEntries(Scene &AScene)
{
    std::vector<const SeriesPlan *> shown;
    for (const SeriesPlan &plan : AScene.Plans)
        if (plan.Series->ShowInLegend)
            shown.push_back(&plan);
    if (shown.size() == 1) {
        AddPointEntries(AScene, *shown.front());
        return;
    }
    for (const SeriesPlan *plan : shown)
        AScene.Layout.LegendEntries.push_back({plan->Series->Title, AScene.SeriesColor(*plan), {}, {}});
}

// The symbol is a square sized by the font: a font height of 20 gives 16 pixels, and rounding
// keeps its edges even.
double SymbolSide(const Scene &AScene)
{
    return std::round(AScene.Metrics.height() * 0.8);
}

// Symbol, gap and text side by side, as high as the taller of the two. SetEntry divides up exactly
// this size, so both have to change together.
QSizeF EntrySize(const Scene &AScene, const ChartLegendEntry &AEntry)
{
    const QSizeF text = MeasureText(AScene.Metrics, AEntry.Text).Size;
    const double side = SymbolSide(AScene);
    return {side + Gap + text.width(), std::max(side, text.height())};
}

// Puts an entry's symbol and text at ATopLeft.
void SetEntry(const Scene &AScene, ChartLegendEntry &AEntry, const QPointF &ATopLeft)
{
    const QSizeF size = EntrySize(AScene, AEntry);
    const double side = SymbolSide(AScene);
    AEntry.Symbol = QRectF(ATopLeft.x(), ATopLeft.y() + (size.height() - side) / 2, side, side);
    AEntry.TextRect = QRectF(ATopLeft.x() + side + Gap, ATopLeft.y(), size.width() - side - Gap, size.height());
}

// An empty title takes no height, so the entries begin right below the padding.
double TitleHeight(const Scene &AScene)
{
    const QString &title = AScene.Model.Legend.Title;
    return title.isEmpty() ? 0 : MeasureText(AScene.Metrics, title).Size.height();
}

double TitleWidth(const Scene &AScene)
{
    return MeasureText(AScene.Metrics, AScene.Model.Legend.Title).Size.width();
}

// Entries one under another, as many as the height takes.
QSizeF StackEntries(Scene &AScene, const QRectF &AArea)
{
    std::vector<ChartLegendEntry> &entries = AScene.Layout.LegendEntries;
    double width = TitleWidth(AScene);
    double height = TitleHeight(AScene);
    std::size_t fitting = 0;
    for (; fitting < entries.size(); ++fitting) {
        const QSizeF size = EntrySize(AScene, entries[fitting]);
        // Stops at the first entry that would not fit. In an area 100 high without a title, four
        // entries of 20 need 80 + 8 = 88 and fit, while a fifth would need 108.
        if (height + size.height() + 2 * Padding > AArea.height())
            break;
        SetEntry(AScene, entries[fitting], QPointF(Padding, Padding + height));
        width = std::max(width, size.width());
        height += size.height();
    }
    // Entries that found no room are removed, so none without rectangles reaches the drawing.
    entries.resize(fitting);
    // The width is held to half the area to leave room for the plot; DrawLegend clips longer
    // texts.
    return {std::min(width + 2 * Padding, AArea.width() / 2), height + 2 * Padding};
}

// Entries in rows across the width, as many rows as half the height takes.
QSizeF FlowEntries(Scene &AScene, const QRectF &AArea)
{
    std::vector<ChartLegendEntry> &entries = AScene.Layout.LegendEntries;
    const double titleHeight = TitleHeight(AScene);
    double widest = TitleWidth(AScene);
    double x = 0;
    double y = titleHeight;
    double rowHeight = 0;
    std::size_t fitting = 0;
    for (; fitting < entries.size(); ++fitting) {
        const QSizeF size = EntrySize(AScene, entries[fitting]);
        // Starts a new row when the entry would pass the right edge. With 200 pixels inside and
        // entries of 90, the second starts at 98 and ends at 188, and the third would end at 286
        // and wraps. An entry wider than the whole row stays at the row's start.
        if (x > 0 && x + size.width() > AArea.width() - 2 * Padding) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        if (y + size.height() + 2 * Padding > AArea.height() / 2)
            break;
        SetEntry(AScene, entries[fitting], QPointF(Padding + x, Padding + y));
        rowHeight = std::max(rowHeight, size.height());
        widest = std::max(widest, x + size.width());
        x += size.width() + ColumnGap;
    }
    entries.resize(fitting);
    // If the loop stopped just after a wrap, y already includes the finished rows and rowHeight is
    // 0, so the height is right in both cases.
    return {std::min(widest, AArea.width() - 2 * Padding) + 2 * Padding, y + rowHeight + 2 * Padding};
}

// Sets the legend against the chosen edge of the area and centres it along that edge.
QRectF LegendRect(TLegendAlignment AAlignment, const QRectF &AArea, const QSizeF &ASize)
{
    const double middleX = AArea.center().x() - ASize.width() / 2;
    const double middleY = std::max(AArea.top(), AArea.center().y() - ASize.height() / 2);
    switch (AAlignment) {
    case TLegendAlignment::Left: return {QPointF(AArea.left(), middleY), ASize};
    case TLegendAlignment::Right: return {QPointF(AArea.right() - ASize.width(), middleY), ASize};
    case TLegendAlignment::Top: return {QPointF(middleX, AArea.top()), ASize};
    case TLegendAlignment::Bottom: return {QPointF(middleX, AArea.bottom() - ASize.height()), ASize};
    }
    return {};
}

// What the legend leaves of the area, the gap to the plot taken too.
void Shrink(QRectF &AArea, TLegendAlignment AAlignment, const QRectF &ALegend)
{
    // Each edge stops at the opposite one, so a large legend leaves an empty area and not one with
    // a negative size.
    switch (AAlignment) {
    case TLegendAlignment::Left: AArea.setLeft(std::min(AArea.right(), ALegend.right() + Gap)); break;
    case TLegendAlignment::Right: AArea.setRight(std::max(AArea.left(), ALegend.left() - Gap)); break;
    case TLegendAlignment::Top: AArea.setTop(std::min(AArea.bottom(), ALegend.bottom() + Gap)); break;
    case TLegendAlignment::Bottom: AArea.setBottom(std::max(AArea.top(), ALegend.top() - Gap)); break;
    }
}

// The shadow is painted first, one pixel down and to the right, so that the symbol covers all but
// its rim.
void DrawEntry(Scene &AScene, const ChartLegendEntry &AEntry)
{
    QPainter &painter = AScene.Painter;
    if (AScene.Model.Legend.SymbolShadow)
        painter.fillRect(AEntry.Symbol.translated(1, 1), Qt::darkGray);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(BrushOf(ColorOf(AEntry.Color)));
    painter.drawRect(AEntry.Symbol);
    DrawText(painter, AScene.Metrics, MeasureText(AScene.Metrics, AEntry.Text), AEntry.TextRect, TLineAlign::Left);
}

void DrawLegendTitle(Scene &AScene, const QRectF &ALegend)
{
    const ChartLegend &legend = AScene.Model.Legend;
    if (legend.Title.isEmpty())
        return;
    const TextBlock block = MeasureText(AScene.Metrics, legend.Title);
    // The title uses the top of the padded room, which is the height both layouts set aside
    // through TitleHeight before the first entry.
    const QRectF room = ALegend.adjusted(Padding, Padding, -Padding, 0);
    const double left = legend.TitleAlignment == TTextAlignment::Left    ? room.left()
                      : legend.TitleAlignment == TTextAlignment::Right ? room.right() - block.Size.width()
                                                                       : room.center().x() - block.Size.width() / 2;
    DrawText(AScene.Painter, AScene.Metrics, block, QRectF(QPointF(left, room.top()), block.Size));
}

} // namespace

// Takes the legend's room out of AArea, so whatever is placed in that area afterwards keeps clear
// of it.
void PlaceLegend(Scene &AScene, QRectF &AArea)
{
    const ChartLegend &legend = AScene.Model.Legend;
    if (!legend.Visible)
        return;
    MakeEntries(AScene);
    const bool across = legend.Alignment == TLegendAlignment::Top || legend.Alignment == TLegendAlignment::Bottom;
    const QSizeF size = across ? FlowEntries(AScene, AArea) : StackEntries(AScene, AArea);
    std::vector<ChartLegendEntry> &entries = AScene.Layout.LegendEntries;
    // Without entries, because none exist or none fitted, the area keeps its size and no legend
    // rectangle is set, even if there is a title.
    if (entries.empty())
        return;
    const QRectF rect = LegendRect(legend.Alignment, AArea, size);
    // The final corner depends on the legend's size, which was known only after the layout, so the
    // entries are moved into place here.
    for (ChartLegendEntry &entry : entries) {
        entry.Symbol.translate(rect.topLeft());
        entry.TextRect.translate(rect.topLeft());
    }
    AScene.Layout.Legend = rect;
    Shrink(AArea, legend.Alignment, rect);
}

void DrawLegend(Scene &AScene)
{
    const QRectF &rect = AScene.Layout.Legend;
    if (rect.isNull())
        return;
    QPainter &painter = AScene.Painter;
    painter.save();
    // Cuts off texts wider than the legend. The extra pixel on each side keeps the frame's line
    // whole, and intersecting respects a clip set earlier; restore brings that one back.
    painter.setClipRect(rect.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    if (!AScene.Model.Legend.Transparent) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(rect);
    }
    painter.setPen(Qt::black);
    DrawLegendTitle(AScene, rect);
    for (const ChartLegendEntry &entry : AScene.Layout.LegendEntries)
        DrawEntry(AScene, entry);
    painter.restore();
}

} // namespace plat::chartdraw

namespace plat {

// Gives the legend text of one point in any style, or an empty string for an index out of range.
// The percentage is taken from a total summed afresh on each call, and the point's own LegendText
// is not used here.
QString ChartLegendString(const ChartSeries &ASeries, int AIndex, TLegendTextStyle AStyle)
{
    if (AIndex < 0 || AIndex >= ASeries.Count())
        return {};
    const ChartPoint &point = ASeries.Points()[std::size_t(AIndex)];
    return chartdraw::StyledText(AStyle, point.Label, chartdraw::ValueText(ASeries, point.Value),
                                 chartdraw::PercentText(point.Value, chartdraw::SeriesTotal(ASeries)));
}

} // namespace plat
