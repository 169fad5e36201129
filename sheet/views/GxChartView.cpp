/*
 * Lays out and paints the bar chart afresh on each Paint, using canvas and cell pointers that are
 * set only while the call runs. The legend is measured first because its width decides how much
 * room the axes get; bar widths follow from the bottom axis, and both axes then turn data ranges
 * into displayed ranges and tick steps. After that, series and axes meet only through
 * ValueToPixel: an axis maps values to pixels, a bar series places its rectangles with it. Ranges
 * that come out empty stop the paint before anything is drawn.
 */
#include "GxChartView.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "GxCanvas.h"
#include "GxCanvasLines_p.h"
#include "GxCell.h"
#include "Screen.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Serves both as the mark for "no step", which the Prepare methods store and the Draw methods test
// with <=, and as the width below which a range counts as empty.
constexpr double ChartEpsilon = 1e-12;
constexpr int CategoryTickSpacing = 36;
const QColor ChartGray(0x80, 0x80, 0x80);

// Halves to the even neighbour, as the default rounding mode rounds.
std::int32_t Nearest(double AValue)
{
    return std::int32_t(std::nearbyint(AValue));
}

// "##0.###": up to three decimals, no thousands separators.
QString ChartValueText(double AValue)
{
    // Works on decimal digits, so the zeros that pad the fraction can be cut off as text: 2.500
    // becomes 2.5, and 3.000 loses the separator too.
    const plat::TFixedDigits digits = plat::FixedDigits(AValue, 3, 15);
    QString fraction = QString::fromStdString(digits.Fraction);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const QString integer = digits.Integer.empty() ? QStringLiteral("0") : QString::fromStdString(digits.Integer);
    // A small negative value whose digits all come out as zero is shown as "0", not "-0".
    const bool zero = integer == QLatin1String("0") && fraction.isEmpty();
    QString text = digits.Negative && !zero ? QStringLiteral("-") : QString();
    text += integer;
    if (!fraction.isEmpty())
        text += plat::FormatSettings::Current().DecimalSeparator + fraction;
    return text;
}

} // namespace

double NiceNumber(double x)
{
    // The scaling loops below depend on this test: dividing infinity or multiplying 0 by 10
    // changes nothing, so they would never end.
    if (!std::isfinite(x) || x <= 0)
        return 0;
    double scale = 1;
    // The two loops bring x into 1 up to 10 and keep the power of ten in scale: 37 becomes 3.7
    // with scale 10 and gives 50; 0.3 becomes 3 with scale 0.1 and gives 0.5.
    while (x >= 10) {
        x /= 10;
        scale *= 10;
    }
    while (x < 1) {
        x *= 10;
        scale /= 10;
    }
    // The comparisons are strict, so an exact 2 moves on to 5 and an exact 5 to 10.
    return (x < 2 ? 2 : x < 5 ? 5 : 10) * scale;
}

bool TGxChartElement::SameClass(const TGxChartElement &AElement) const
{
    // Compares the dynamic classes exactly; an element of a derived class is not of the same class
    // as one of its base.
    return typeid(*this) == typeid(AElement);
}

// ---- series

std::int32_t TGxBaseSeries::Index() const
{
    return FChart.IndexOf(*this);
}

std::int32_t TGxBaseSeries::AddValue(double AValue)
{
    FValues.push_back(AValue);
    return Count() - 1;
}

void TGxBaseSeries::InsertValue(std::int32_t AIndex, double AValue)
{
    // An index equal to Count() is allowed here, unlike in GetValue and SetValue, and appends.
    if (AIndex < 0 || AIndex > Count())
        throw EListError(AIndex);
    FValues.insert(FValues.begin() + AIndex, AValue);
}

double TGxBaseSeries::GetValue(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FValues[std::size_t(AIndex)];
}

void TGxBaseSeries::SetValue(std::int32_t AIndex, double AValue)
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    FValues[std::size_t(AIndex)] = AValue;
}

TGxChartHorzAxis &TGxXYSeries::GetHorzAxis() const
{
    return FChart.BottomAxis();
}

TGxChartVertAxis &TGxXYSeries::GetVertAxis() const
{
    return FChart.LeftAxis();
}

// Walks the view's list again on each paint, so the numbers follow series added or cleared since.
// With three bar series each gets a count of 3, and their orders are 0, 1 and 2.
void TGxBarSeries::Prepare()
{
    FBarCount = 0;
    FBarOrder = 0;
    for (const auto &series : FChart.SeriesList()) {
        if (!SameClass(*series))
            continue;
        if (series.get() == this)
            FBarOrder = FBarCount;
        ++FBarCount;
    }
}

// Bars of one category stand side by side around its position; negative
// values hang down from the zero line.
void TGxBarSeries::Draw()
{
    const std::int32_t width = FChart.BarWidth();
    const TGxChartHorzAxis &horz = GetHorzAxis();
    const TGxChartVertAxis &vert = GetVertAxis();
    // ValueToPixel keeps this inside the axis area, so when 0 is not displayed the bars start from
    // the nearer edge.
    const std::int32_t zero = vert.ValueToPixel(0);
    const QColor color = plat::ToQColor(Color());
    QPainter &painter = FChart.Painter();
    for (std::int32_t i = 0; i < Count(); ++i) {
        // Shifts the bar so that the whole group is centred on the category. Two series with bars
        // 10 wide get offsets of -10 and 0, three get -15, -5 and 5.
        const std::int32_t x = horz.ValueToPixel(i) + Nearest((FBarOrder - FBarCount * 0.5) * width);
        const std::int32_t top = vert.ValueToPixel(Values()[std::size_t(i)]);
        // Pixels grow downwards, so a negative value has its top below zero; min and max keep the
        // rectangle's corners in order for both signs.
        GxCanvasLines::Rectangle(painter, Qt::black, color, x, std::min(top, zero), x + width, std::max(top, zero));
    }
}

// ---- axes

std::int32_t TGxAxisItems::Add(const QString &ALabel, double AValue)
{
    FList.push_back(TGxAxisItem{ALabel, AValue});
    return Count() - 1;
}

TGxAxisItem &TGxAxisItems::GetItem(std::int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FList[std::size_t(AIndex)];
}

void TGxChartAxis::SetDisplayed(double AStart, double AEnd)
{
    FStartValue = AStart;
    FEndValue = AEnd;
    FValueRange = AEnd - AStart;
    // Catches NaN as well as overflow to infinity. Only the width is zeroed, start and end keep
    // what was passed, so callers have to test FValueRange.
    if (!std::isfinite(FValueRange))
        FValueRange = 0;
}

void TGxChartAxis::DrawText(std::int32_t ALeft, std::int32_t ATop, const QString &AText) const
{
    const TGxCanvas &canvas = FChart.Canvas();
    QPainter &painter = FChart.Painter();
    painter.setPen(plat::ToQColor(canvas.FontColor));
    // QPainter places text by its baseline; adding the ascent lets callers pass the top of the
    // text.
    painter.drawText(ALeft, ATop + QFontMetrics(canvas.PixelFont()).ascent(), AText);
}

void TGxChartHorzAxis::Prepare()
{
    // GetHorzRange leaves its arguments alone when there is no XY series, so these equal values
    // then yield a range of 0.
    FMinValue = FMaxValue = -1;
    FValueIncrement = ChartEpsilon;
    FChart.GetHorzRange(FMinValue, FMaxValue);
    const double range = FMaxValue - FMinValue;
    const std::int32_t width = FRect.Right - FRect.Left;
    const std::int32_t margin = FChart.BarMargin();
    // Widens the range so that the first and last category stand exactly margin pixels inside the
    // axis. With width 300, margin 50 and range 4, pad is 50 * 4 / 200 = 1: the axis shows -1 to 5
    // at 50 pixels a unit, and category 0 lands at pixel 50. The margin comes from CalcBarLayout,
    // which must have run.
    const double pad = margin * range / (width - 2 * margin);
    SetDisplayed(FMinValue - pad, FMaxValue + pad);
    if (FValueRange == 0)
        return;
    const std::int32_t n = width / CategoryTickSpacing;
    // An axis narrower than one tick spacing keeps the step at ChartEpsilon, so it is not drawn,
    // though the bars still are.
    if (n <= 0)
        return;
    FValueIncrement = NiceNumber(FValueRange / n);
    // Keeps labels from falling between categories when there are more steps than bars. Three
    // values over 300 pixels with a margin of 50 show a range of 3; 3 / 8 gives a step of 0.5,
    // which makes 4 steps for 3 values, so the step is raised to 1.
    bool fewerValues = false;
    for (const auto &series : FChart.SeriesList())
        fewerValues = fewerValues || (FValueIncrement > 0 && dynamic_cast<const TGxBarSeries *>(series.get()) &&
                                      series->Count() < Nearest(range / FValueIncrement));
    if (fewerValues && FValueIncrement > 0)
        FValueIncrement = std::max(FValueIncrement, 1.0);
}

std::int32_t TGxChartHorzAxis::ValueToPixel(double AValue) const
{
    // Divides by the range, so it may be called only once AxesHaveRanges has passed. The result is
    // not limited to the axis area; the drawing methods check the right edge themselves.
    return FRect.Left + Nearest((AValue - FStartValue) * (FRect.Right - FRect.Left) / FValueRange);
}

void TGxChartHorzAxis::Draw()
{
    if (FValueIncrement <= ChartEpsilon)
        return;
    // One label is enough to switch the axis from numbers to texts.
    if (FItems.Count() > 0)
        DrawItems();
    else
        DrawValues();
    GxCanvasLines::Line(FChart.Painter(), Qt::black, QPoint(FRect.Left, FRect.Top), QPoint(FRect.Right, FRect.Top));
}

// A label that would overlap the one drawn before it is skipped, and with
// it its tick and grid line.
void TGxChartHorzAxis::DrawItems() const
{
    QPainter &painter = FChart.Painter();
    std::vector<std::int32_t> drawn;
    std::int32_t previousX = 0, previousHalf = 0;
    for (const TGxAxisItem &item : FItems.Items()) {
        if (item.Text.isEmpty())
            continue;
        const std::int32_t width = FChart.TextWidth(item.Text);
        const std::int32_t x = ValueToPixel(item.Value);
        if (x > FRect.Right)
            continue;
        // Half the label's width with a fifth added as spacing: a text 40 wide gives 24. After a
        // label at 100, one of the same width is drawn at 150 (124 is less than 126) but skipped
        // at 148.
        const std::int32_t half = (width + Nearest(width * 0.2)) / 2;
        // Compares with the last drawn label only. The second case accepts labels standing to its
        // left, since items may have any position, not just ascending ones.
        const bool clear = drawn.empty() || (x > previousX && previousX + previousHalf < x - half) ||
                           (x < previousX && x + half < previousX - previousHalf);
        if (!clear)
            continue;
        DrawText(x - width / 2, FRect.Top + 10, item.Text);
        GxCanvasLines::Line(painter, ChartGray, QPoint(x, FRect.Top), QPoint(x, FRect.Top + 6));
        drawn.push_back(x);
        previousX = x;
        previousHalf = half;
    }
    DrawMinorTicks(drawn);
    for (std::int32_t x : drawn)
        GxCanvasLines::DottedLine(painter, ChartGray, QPoint(x, FRect.Top - 2), QPoint(x, FChart.GetPlotTop()));
}

// Three between neighbours, and up to three beyond the first and the last
// at a quarter of the gap next to them, within the axis.
void TGxChartHorzAxis::DrawMinorTicks(std::vector<std::int32_t> APositions) const
{
    // Labels may have been drawn out of order, while gaps need neighbours. The vector is passed by
    // value, so the caller's order stays as it was.
    std::sort(APositions.begin(), APositions.end());
    QPainter &painter = FChart.Painter();
    const auto tick = [&](std::int32_t AX) {
        GxCanvasLines::Line(painter, ChartGray, QPoint(AX, FRect.Top), QPoint(AX, FRect.Top + 3));
    };
    for (std::size_t i = 1; i < APositions.size(); ++i)
        for (int k = 1; k <= 3; ++k)
            tick(APositions[i - 1] + Nearest(k * (APositions[i] - APositions[i - 1]) / 4.0));
    // A single label has no gap from which to derive the outer ticks.
    if (APositions.size() < 2)
        return;
    const std::int32_t last = APositions.back(), lastGap = (last - APositions[APositions.size() - 2]) / 4;
    for (int k = 1; k <= 3 && last + k * lastGap <= FRect.Right; ++k)
        tick(last + k * lastGap);
    const std::int32_t first = APositions.front(), firstGap = (APositions[1] - first) / 4;
    if (first > FRect.Left)
        for (int k = 1; k <= 3 && first - k * firstGap >= FRect.Left; ++k)
            tick(first - k * firstGap);
}

void TGxChartHorzAxis::DrawValues() const
{
    QPainter &painter = FChart.Painter();
    const std::int32_t width = FRect.Right - FRect.Left;
    // Starts at the first category rather than at FStartValue, so the left margin gets no label,
    // but runs through the right margin up to FEndValue.
    for (double v = FMinValue; v <= FEndValue; v += FValueIncrement) {
        const std::int32_t x = ValueToPixel(v);
        GxCanvasLines::Line(painter, ChartGray, QPoint(x, FRect.Top), QPoint(x, FRect.Top + 3));
        const QString text = ChartValueText(v);
        DrawText(x - FChart.TextWidth(text) / 2, FRect.Top + 5, text);
        GxCanvasLines::DottedLine(painter, ChartGray, QPoint(x, FRect.Top - 1), QPoint(x, FChart.GetPlotTop()));
        for (int k = 1; k <= 3; ++k) {
            const std::int32_t minor = x + Nearest(k * FValueIncrement / 4 * width / FValueRange);
            if (minor <= FRect.Right)
                GxCanvasLines::Line(painter, ChartGray, QPoint(minor, FRect.Top), QPoint(minor, FRect.Top + 3));
        }
        // Once the step is too small to change v in floating point, the loop would never end.
        if (v + FValueIncrement == v)
            break;
    }
}

// The top margin stays free above the data, and below it too unless every
// value is above 0 (bars then grow from the bottom edge).
void TGxChartVertAxis::Prepare()
{
    FValueIncrement = ChartEpsilon;
    FChart.GetVertRange(FMinValue, FMaxValue);
    const std::int32_t a = FChart.GetTopMargin();
    std::int32_t c = a;
    // With only positive values the range is stretched down to 0 and the lower margin dropped, so
    // 0 lies on the bottom edge.
    if (FMinValue > 0) {
        FMinValue = 0;
        c = 0;
    }
    const std::int32_t height = FRect.Bottom - FRect.Top;
    const std::int32_t d = height - a - c;
    if (d <= 0)
        return;
    const double range = FMaxValue - FMinValue;
    // The data take d pixels and the margins are converted into values at the same scale. For
    // values from 5 to 80, height 230 and a top margin of 30, d is 200 and the axis shows 0 to 92,
    // which puts 80 exactly 30 pixels below the top.
    SetDisplayed(FMinValue - range * c / d, FMaxValue + a * range / d);
    if (FValueRange == 0)
        return;
    const std::int32_t h = FChart.TextHeight(QStringLiteral("09"));
    // As many labels as fit with a fifth of the text height between them. Text 15 high takes 18,
    // so 230 pixels hold 12; a range of 80 then gives 6.67, rounded up to a step of 10.
    const std::int32_t n = height / (h + Nearest(h * 0.2));
    if (n <= 0)
        return;
    FValueIncrement = range < 0 ? -NiceNumber(-range / n) : NiceNumber(range / n);
}

// In floating point and kept on the axis: a value far outside the displayed
// range (the zero line of values far from zero) lands on the nearer end.
std::int32_t TGxChartVertAxis::ValueToPixel(double AValue) const
{
    if (std::abs(FValueRange) <= ChartEpsilon)
        return FRect.Bottom;
    const double offset = std::nearbyint((AValue - FStartValue) * (FRect.Bottom - FRect.Top) / FValueRange);
    return std::int32_t(qBound(double(FRect.Top), FRect.Bottom - offset, double(FRect.Bottom)));
}

// Ticks from 0 upwards and from 0 downwards, each run starting at the
// first multiple of the step inside the displayed range.
void TGxChartVertAxis::Draw()
{
    if (std::abs(FValueIncrement) <= ChartEpsilon)
        return;
    const double step = std::abs(FValueIncrement);
    std::vector<std::int32_t> gridLines;
    // Displayed from -20 to 92 with step 10, the first run goes from 0 to 90 and the second from 0
    // to -20. From -50 to -10 the first run starts beyond the end and draws nothing, while the
    // second starts at -10.
    DrawTicks(std::max(0.0, std::ceil(FStartValue / step) * step), step, gridLines);
    DrawTicks(std::min(0.0, std::floor(FEndValue / step) * step), -step, gridLines);
    QPainter &painter = FChart.Painter();
    for (std::int32_t y : gridLines)
        GxCanvasLines::DottedLine(painter, ChartGray, QPoint(FRect.Right + 2, y), QPoint(FChart.GetPlotRight() - 2, y));
    GxCanvasLines::Line(painter, Qt::black, QPoint(FRect.Right - 1, FRect.Top), QPoint(FRect.Right - 1, FRect.Bottom));
}

void TGxChartVertAxis::DrawTicks(double AFirst, double AStep, std::vector<std::int32_t> &AGridLines) const
{
    QPainter &painter = FChart.Painter();
    const std::int32_t x0 = FRect.Right - 1;
    const std::int32_t textHeight = FChart.TextHeight(QStringLiteral("09"));
    for (double v = AFirst; AStep > 0 ? v <= FEndValue : v >= FStartValue; v += AStep) {
        const std::int32_t y = ValueToPixel(v);
        GxCanvasLines::Line(painter, ChartGray, QPoint(x0, y), QPoint(x0 - 5, y));
        const QString text = ChartValueText(v);
        DrawText(x0 - 5 - FChart.TextWidth(text), y - textHeight / 2, text);
        // A grid line this close to the bottom would run into the plot frame and the line of the
        // category axis.
        if (y < FRect.Bottom - 2)
            AGridLines.push_back(y);
        if (v + AStep == v)
            break;
    }
}

// ---- legend

void TGxChartLegend::Prepare()
{
    if (FChart.SeriesCount() == 0)
        return;
    std::int32_t widest = 0;
    for (const auto &series : FChart.SeriesList())
        widest = std::max(widest, FChart.TextWidth(series->Name()));
    // Has to match what Draw sets out: a swatch of 10, a shadow of 3 and spacings of 5. A widest
    // name of 40 gives 73 when nothing is scaled.
    FWidth = widest + FChart.Scaled(13) + 4 * FChart.Scaled(5);
    FRect.Right = FRect.Left + FWidth;
}

// A box with a shadow of c pixels, one row per series: a swatch of its
// colour and its name.
void TGxChartLegend::Draw()
{
    const std::int32_t d = FChart.TextHeight(QStringLiteral("Wg")) + FChart.Scaled(2);
    const std::int32_t c = FChart.Scaled(3), spacing = FChart.Scaled(5), swatch = FChart.Scaled(10);
    plat::TRect box = FRect;
    // The height follows from the number of rows, not from the bottom that the layout assigned.
    box.Bottom = box.Top + d * FChart.SeriesCount() + c;
    QPainter &painter = FChart.Painter();
    // The shadow is two strips, right and bottom, each starting c pixels in. QRect includes its
    // second corner, hence the -1. The box is then shrunk by c so that the strips stay visible.
    painter.fillRect(QRect(QPoint(box.Right - c, box.Top + c), QPoint(box.Right - 1, box.Bottom - 1)), Qt::black);
    painter.fillRect(QRect(QPoint(box.Left + c, box.Bottom - c), QPoint(box.Right - 1, box.Bottom - 1)), Qt::black);
    box.Right -= c;
    box.Bottom -= c;
    GxCanvasLines::Rectangle(painter, Qt::black, plat::SysColor(plat::COLOR_WINDOW), box.Left, box.Top, box.Right,
                             box.Bottom);
    std::int32_t top = box.Top;
    for (const auto &series : FChart.SeriesList()) {
        const std::int32_t swatchTop = top + (d - swatch) / 2;
        GxCanvasLines::Rectangle(painter, Qt::black, plat::ToQColor(series->Color()), box.Left + spacing, swatchTop,
                                 box.Left + spacing + swatch, swatchTop + swatch);
        const TGxCanvas &canvas = FChart.Canvas();
        painter.setPen(plat::ToQColor(canvas.FontColor));
        painter.drawText(box.Left + spacing + swatch + spacing, top + 1 + QFontMetrics(canvas.PixelFont()).ascent(),
                         series->Name());
        top += d;
    }
}

// ---- view

TGxChartView::TGxChartView() : FBottomAxis(*this), FLeftAxis(*this), FLegend(*this) {}
TGxChartView::~TGxChartView() = default;

TGxBarSeries &TGxChartView::AddBarSeries(const QString &AName)
{
    QString name = AName;
    // Tries numbers until one is free; a name given by the caller is taken as it is, even if
    // another series already bears it.
    for (int number = 1; name.isEmpty(); ++number) {
        const QString candidate = QStringLiteral("Series%1").arg(number);
        if (IndexOfSeries(candidate) < 0)
            name = candidate;
    }
    auto series = std::make_unique<TGxBarSeries>(*this);
    series->SetName(name);
    // Taken before the move, which leaves the pointer empty. The list holds pointers, so the
    // reference survives later additions and ends with Clear.
    TGxBarSeries &result = *series;
    FSeriesList.push_back(std::move(series));
    return result;
}

TGxBaseSeries &TGxChartView::GetSeries(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= SeriesCount())
        throw EListError(AIndex);
    return *FSeriesList[std::size_t(AIndex)];
}

std::int32_t TGxChartView::IndexOfSeries(const QString &AName) const
{
    for (std::int32_t i = 0; i < SeriesCount(); ++i) {
        if (FSeriesList[std::size_t(i)]->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::int32_t TGxChartView::IndexOf(const TGxBaseSeries &ASeries) const
{
    // Compares identity, not names, so series with equal names are told apart.
    for (std::int32_t i = 0; i < SeriesCount(); ++i)
        if (FSeriesList[std::size_t(i)].get() == &ASeries)
            return i;
    return -1;
}

void TGxChartView::Clear()
{
    FSeriesList.clear();
    FBottomAxis.Clear();
    FLeftAxis.Clear();
}

QPainter &TGxChartView::Painter() const
{
    // FCanvas is null outside Paint, so this and the text measuring below work only while a paint
    // runs.
    return FCanvas->Painter();
}

std::int32_t TGxChartView::Scaled(std::int32_t APixels) const
{
    return FCell ? FCell->ScreenToReport(APixels) : APixels;
}

std::int32_t TGxChartView::TextWidth(const QString &AText) const
{
    return QFontMetrics(FCanvas->PixelFont()).horizontalAdvance(AText);
}

std::int32_t TGxChartView::TextHeight(const QString &AText) const
{
    // The font's line height; the text itself matters only in being empty or not.
    return AText.isEmpty() ? 0 : QFontMetrics(FCanvas->PixelFont()).height();
}

// A value that is not a finite number makes both NaN, so that nothing is
// painted.
void TGxChartView::GetVertRange(double &AMin, double &AMax) const
{
    bool first = true;
    AMin = AMax = -1;
    for (const auto &series : FSeriesList) {
        if (!dynamic_cast<const TGxXYSeries *>(series.get()))
            continue;
        for (double value : series->Values()) {
            if (!std::isfinite(value)) {
                // The NaN passes through the axis arithmetic to SetDisplayed, which turns it into
                // a range of 0, and AxesHaveRanges then stops the paint.
                AMin = AMax = std::nan("");
                return;
            }
            AMin = first ? value : std::min(AMin, value);
            AMax = first ? value : std::max(AMax, value);
            first = false;
        }
    }
}

void TGxChartView::GetHorzRange(double &AMin, double &AMax) const
{
    bool first = true;
    for (const auto &series : FSeriesList) {
        const auto *xy = dynamic_cast<const TGxXYSeries *>(series.get());
        if (!xy)
            continue;
        AMin = first ? xy->GetMinX() : std::min(AMin, xy->GetMinX());
        AMax = first ? xy->GetMaxX() : std::max(AMax, xy->GetMaxX());
        first = false;
    }
}

void TGxChartView::Print(TGxCanvas &ACanvas, TGxCell &ACell)
{
    // Clears the cell on every way out, exceptions included; otherwise a later Paint would still
    // scale its sizes for the report.
    struct TCellReset
    {
        TGxCell *&Cell;
        ~TCellReset() { Cell = nullptr; }
    } reset{FCell};
    FCell = &ACell;
    Paint(ACanvas);
}

void TGxChartView::Paint(TGxCanvas &ACanvas)
{
    struct TCanvasReset
    {
        TGxCanvas *&Canvas;
        ~TCanvasReset() { Canvas = nullptr; }
    } reset{FCanvas};
    FCanvas = &ACanvas;
    // The order matters: LayoutElements needs the legend's width, CalcBarLayout the bottom axis's
    // area, and that axis's Prepare the bar margin.
    FLegend.Prepare();
    if (!LayoutElements())
        return;
    CalcBarLayout();
    FBottomAxis.Prepare();
    FLeftAxis.Prepare();
    // Must come before any drawing, because the horizontal ValueToPixel divides by the range.
    if (!AxesHaveRanges())
        return;
    for (const auto &series : FSeriesList)
        series->Prepare();
    DrawAll();
}

// The legend at the right, the value axis at the left, the category axis
// at the bottom; true when a plot area is left between them.
bool TGxChartView::LayoutElements()
{
    const plat::TRect &r = FRect;
    const std::int32_t w2 = Nearest((r.Right - r.Left) * 0.02);
    const std::int32_t left = Scaled(50), bottom = Scaled(30), top = Scaled(30);
    FLegend.FRect.Right = r.Right - w2;
    FLegend.FRect.Left = FLegend.FRect.Right - FLegend.Width();
    FLegend.FRect.Top = r.Top + top;
    FLegend.FRect.Bottom = r.Bottom - top;
    // The plot area is the bottom axis's width by the left axis's height. In a 500 by 300
    // rectangle at 0, 0 with a legend 73 wide and no scaling, the legend spans 417 to 490, the
    // bottom axis 50 to 407 and the left axis 30 to 270.
    FBottomAxis.FRect = {r.Left + left, r.Bottom - bottom, FLegend.FRect.Left - w2, r.Bottom};
    FLeftAxis.FRect = {r.Left, r.Top + top, r.Left + left, r.Bottom - bottom};
    return FLeftAxis.FRect.Top < FLeftAxis.FRect.Bottom && FBottomAxis.FRect.Left < FBottomAxis.FRect.Right;
}

void TGxChartView::CalcBarLayout()
{
    FBarSeriesCount = 0;
    std::int32_t maxCount = 0;
    for (const auto &series : FSeriesList)
        if (dynamic_cast<const TGxBarSeries *>(series.get())) {
            ++FBarSeriesCount;
            maxCount = std::max(maxCount, series->Count());
        }
    if (FBarSeriesCount == 0)
        return;
    const std::int32_t axisWidth = FBottomAxis.FRect.Right - FBottomAxis.FRect.Left;
    // Each category gets an equal slot, with one more shared out as side margins, and its bars
    // fill 80 percent of it. An axis of 300 with 5 values and 2 series gives 300 / 6 * 0.8 / 2 =
    // 20.
    std::int32_t width = Nearest(double(axisWidth) / (maxCount + (FSideMargins ? 1 : 0)) * 0.8 / FBarSeriesCount);
    // An even width keeps the half-group offset in TGxBarSeries::Draw a whole number of pixels,
    // also for an odd number of series.
    if (width > 0 && width % 2 != 0)
        ++width;
    FBarWidth = width;
    FBarMargin = FMultiBarType == mbSideAll ? width : width * FBarSeriesCount;
    if (!FSideMargins)
        FBarMargin /= 2;
}

bool TGxChartView::AxesHaveRanges() const
{
    return std::abs(FLeftAxis.ValueRange()) > ChartEpsilon && std::abs(FBottomAxis.ValueRange()) > ChartEpsilon;
}

void TGxChartView::DrawAll()
{
    QPainter &painter = Painter();
    const QFont font = painter.font();
    // Texts are measured with PixelFont, so they must be drawn with it as well; the painter's own
    // font is put back at the end.
    painter.setFont(FCanvas->PixelFont());
    GxCanvasLines::Rectangle(painter, Qt::black, std::nullopt, FBottomAxis.FRect.Left, FLeftAxis.FRect.Top,
                             FBottomAxis.FRect.Right, FLeftAxis.FRect.Bottom);
    // The axes go before the series so that bars cover the grid lines.
    FBottomAxis.Draw();
    FLeftAxis.Draw();
    for (const auto &series : FSeriesList)
        series->Draw();
    FLegend.Draw();
    painter.setFont(font);
}
