/*
 * Draws the marks that were queued while the points were drawn, in the order of the queue. For
 * each one it composes the text, measures it, places a box at the end of an arrow, keeps text, box
 * and arrow in the scene's layout, and paints them. The boxes already placed are remembered for
 * each series, so that the marks of a pie can be moved off one another. The plans and the layout's
 * mark lists must be in place before, since marks index straight into them.
 */
#include "ChartRender_p.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace plat::chartdraw {

namespace {

// Around a mark's text.
constexpr double PadX = 2;
constexpr double PadY = 1;

QString MarkText(const ChartSeries &ASeries, const ChartPoint &APoint, double ATotal)
{
    const ChartMarks &marks = ASeries.Marks;
    const QString value = ValueText(ASeries, APoint.Value);
    const QString percent = PercentText(APoint.Value, ATotal);
    // The total is formatted like the series' own values, so both follow the same rules.
    const QString percentTotal = percent + QStringLiteral(" of ") + ValueText(ASeries, ATotal);
    QString text;
    switch (marks.Style) {
    case TSeriesMarksStyle::Value: text = value; break;
    case TSeriesMarksStyle::Percent: text = percent; break;
    case TSeriesMarksStyle::Label: text = APoint.Label; break;
    case TSeriesMarksStyle::LabelPercent: text = JoinBlank(APoint.Label, percent); break;
    case TSeriesMarksStyle::LabelValue: text = JoinBlank(APoint.Label, value); break;
    case TSeriesMarksStyle::PercentTotal: text = percentTotal; break;
    case TSeriesMarksStyle::LabelPercentTotal: text = JoinBlank(APoint.Label, percentTotal); break;
    case TSeriesMarksStyle::LabelOrValue: text = APoint.Label.isEmpty() ? value : APoint.Label; break;
    }
    // Every blank becomes a line break, also those within a label, so the label "North East" alone
    // takes two lines.
    return marks.MultiLine ? text.replace(u' ', u'\n') : text;
}

// The box beyond the arrow's end, on the side the direction points to.
QRectF BoxAt(const QPointF &AEnd, const QPointF &ADirection, const QSizeF &ASize)
{
    // The centre lies half a box beyond the end, so the box just touches the arrow. With the end
    // at (100, 50), direction (0, -1) and a size of 40 by 20, the centre is (100, 40) and the box
    // reaches from y 30 down to 50.
    const QPointF centre = AEnd + QPointF(ADirection.x() * ASize.width() / 2, ADirection.y() * ASize.height() / 2);
    return {centre - QPointF(ASize.width() / 2, ASize.height() / 2), ASize};
}

// Moves a pie's box off the boxes before it, along its own side.
QRectF Apart(QRectF ABox, const QPointF &ADirection, const std::vector<QRectF> &ABefore)
{
    const double sign = ADirection.y() < 0 ? -1 : 1;
    // A move can bring the box onto another one, so the search starts again after each move. The
    // number of earlier boxes limits the passes, which guarantees an end.
    for (std::size_t pass = 0; pass < ABefore.size(); ++pass) {
        const auto hit = std::find_if(ABefore.begin(), ABefore.end(), [&](const QRectF &A) { return A.intersects(ABox); });
        if (hit == ABefore.end())
            break;
        // The box ends up flush with the one it hit, and touching edges do not count as
        // intersecting. Moving up from a box whose top is at 30, a box 20 high gets its top at 10.
        ABox.moveTop(sign < 0 ? hit->top() - ABox.height() : hit->bottom());
    }
    return ABox;
}

// A box moved into the chart where it fits, so that no mark is cut off at
// the chart's edge.
QRectF Within(QRectF ABox, const QRectF &ABounds)
{
    // For a box larger than the chart the upper limit would fall below the lower one, which
    // std::clamp does not allow. The inner max prevents that and pins such a box to the left or
    // top edge.
    ABox.moveLeft(std::clamp(ABox.left(), ABounds.left(), std::max(ABounds.left(), ABounds.right() - ABox.width())));
    ABox.moveTop(std::clamp(ABox.top(), ABounds.top(), std::max(ABounds.top(), ABounds.bottom() - ABox.height())));
    return ABox;
}

bool MovesApart(const ChartSeries &ASeries)
{
    const auto *pie = dynamic_cast<const PieSeries *>(&ASeries);
    // Marks inside their slices stay where they are, as do those of series other than pies.
    return pie && pie->AutoMarkPosition && !pie->MarksInsideSlice;
}

void DrawBox(Scene &AScene, const ChartMarks &AMarks, const QRectF &ABox, const TextBlock &ABlock)
{
    QPainter &painter = AScene.Painter;
    // A transparent mark loses its shadow, border and back, but its text is still drawn.
    if (!AMarks.Transparent) {
        if (AMarks.ShadowVisible)
            painter.fillRect(ABox.translated(2, 2), QColor(128, 128, 128));
        QColor back = ColorOf(AMarks.BackColor);
        // Transparency is a percentage: 25 gives an alpha of 0.75, and 100 leaves only border and
        // text visible. An invalid colour is left untouched.
        if (back.isValid())
            back.setAlphaF(float(1 - std::clamp(AMarks.Transparency, 0, 100) / 100.0));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(BrushOf(back));
        painter.drawRect(ABox);
    }
    painter.setPen(Qt::black);
    DrawText(painter, AScene.Metrics, ABlock, ABox);
}

void DrawMark(Scene &AScene, const PendingMark &AMark, std::vector<QRectF> &APlaced)
{
    const ChartSeries &series = *AScene.Model.Series(AMark.Series);
    const ChartMarks &marks = series.Marks;
    // The text shows the point's own value, not the stacked one from the plan. Percentages refer
    // to the plan's total, which adds up absolute values.
    const QString text = MarkText(series, series.Points()[std::size_t(AMark.Point)], AScene.Plans[std::size_t(AMark.Series)].Total);
    // An empty text takes no room among the placed boxes and leaves its layout entry as it was.
    if (text.isEmpty())
        return;
    const TextBlock block = MeasureText(AScene.Metrics, text);
    const QSizeF size = block.Size + QSizeF(2 * PadX, 2 * PadY);
    // An arrow is at most as long as the chart is high: 1000 becomes 300 in a chart of height 300.
    // A negative length points the other way, and marks inside have none.
    const double length = AMark.Inside ? 0 : std::clamp(double(marks.ArrowLength), -AScene.Bounds.height(), AScene.Bounds.height());
    const QPointF end = AMark.Anchor + AMark.Direction * length;
    QRectF box = AMark.Inside ? QRectF(AMark.Anchor - QPointF(size.width() / 2, size.height() / 2), size)
                              : BoxAt(end, AMark.Direction, size);
    if (MovesApart(series))
        box = Apart(box, AMark.Direction, APlaced);
    // Fitting into the chart comes after moving apart, so the chart's edge has the last word on
    // the place.
    box = Within(box, AScene.Bounds);
    // The final box is stored, so later marks of the series avoid the place where it is really
    // drawn.
    APlaced.push_back(box);
    ChartMarkLayout &kept = AScene.Layout.Series[std::size_t(AMark.Series)].Marks[std::size_t(AMark.Point)];
    kept.Text = text;
    kept.Box = box;
    // The arrow leads to the end computed from the anchor, even if the box has been moved since.
    // It is drawn before the box, which covers it where they overlap.
    if (marks.ArrowVisible && length != 0) {
        kept.Arrow = QLineF(AMark.Anchor, end);
        AScene.Painter.setPen(PenOf(ChartPen{true, marks.ArrowColor, 1, TChartPenStyle::Solid}));
        AScene.Painter.drawLine(kept.Arrow);
    }
    DrawBox(AScene, marks, box, block);
}

} // namespace

void DrawMarks(Scene &AScene)
{
    // Each series has a list of its own, so marks move apart only within their series.
    std::vector<std::vector<QRectF>> placed(AScene.Plans.size());
    for (const PendingMark &mark : AScene.Marks)
        DrawMark(AScene, mark, placed[std::size_t(mark.Series)]);
}

} // namespace plat::chartdraw
