/*
 * Draws small charts into images and checks the layout the renderer leaves behind and, where
 * colour or shape matters, the pixels. The fixture holds one chart and one renderer: a test
 * changes the chart, calls Draw and then reads Layout(), which describes the last draw, so
 * whatever is compared across two draws is copied first. Tests that run over several series kinds
 * build a new chart and renderer in each round, so that no setting carries over. Sizes are in
 * pixels of a 640 by 480 image unless a test passes its own.
 */
#include "ChartRenderer.h"

#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "QuillTest.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace plat;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
const QSize Size(640, 480);

// Goes by way of QColor because TColor has red in its low byte: as a TColor 0x0000FF is red and
// 0xFF0000 blue, the reverse of the "#RRGGBB" notation.
TColor Rgb(const char *AName)
{
    return FromQColor(QColor(QString::fromLatin1(AName)));
}

// Thirteen colours in the order in which series, or the points of one series, take them. The tests
// rely on the first two, #5B9BD5 and #ED7D31, keeping their places.
std::vector<TColor> SeriesPalette()
{
    std::vector<TColor> palette;
    for (const char *name : {"#5B9BD5", "#ED7D31", "#A5A5A5", "#FFC000", "#4472C4", "#70AD47", "#255E91", "#9E480E",
                             "#636363", "#997300", "#264478", "#43682B", "#7CAFDD"})
        palette.push_back(Rgb(name));
    return palette;
}

// Pairs labels with values by position. When the labels run out, the remaining points get a null
// text, so {1, 2} without labels adds two unlabelled points; surplus labels are ignored. The
// labels are read as UTF-8. The series returned has been added to the chart already and is handed
// back for further settings.
template <class TSeries>
TSeries *AddSeries(Chart &AChart, std::initializer_list<double> AValues, std::initializer_list<const char *> ALabels = {})
{
    TSeries *series = AChart.AddSeries<TSeries>();
    auto label = ALabels.begin();
    for (const double value : AValues)
        series->Add(value, label != ALabels.end() ? QString::fromUtf8(*label++) : QString());
    return series;
}

// A chart on a white panel without bevels, so that pixels read plainly.
void Plain(Chart &AChart)
{
    AChart.BevelOuter = TBevelCut::None;
    AChart.Color = 0xFFFFFF;
    AChart.BackColor = 0xFFFFFF;
    // Tests of the 3-D view switch this on again after SetUp has run.
    AChart.View3D = false;
}

// Takes the pixel that holds the point: (10.7, 3.2) reads pixel (10, 3). Flooring instead of
// truncating keeps a point left of the image outside it, as -0.5 becomes -1 and not 0; QImage then
// gives an invalid colour, which equals none of the expected ones.
QColor PixelAt(const QImage &AImage, const QPointF &AAt)
{
    return AImage.pixelColor(int(std::floor(AAt.x())), int(std::floor(AAt.y())));
}

// Indexes without a check, so the last draw must have laid out that series and point. Series count
// in the order they were added, points in the order of Add. The reference leads into the
// renderer's own layout and is to be read before the next draw.
const ChartPointLayout &PointOf(const ChartRenderer &ARenderer, int ASeries, int APoint)
{
    return ARenderer.Layout().Series[std::size_t(ASeries)].Points[std::size_t(APoint)];
}

std::vector<QString> LegendTexts(const ChartRenderer &ARenderer)
{
    std::vector<QString> texts;
    for (const ChartLegendEntry &entry : ARenderer.Layout().LegendEntries)
        texts.push_back(entry.Text);
    return texts;
}

// Has the same fourteen kinds as the cases of AddKind. A kind added there but not here would go
// untested in the loops over all kinds.
const TChartSeriesKind AllKinds[] = {
    TChartSeriesKind::Pie,      TChartSeriesKind::Point,     TChartSeriesKind::Bar,    TChartSeriesKind::HorizBar,
    TChartSeriesKind::Line,     TChartSeriesKind::HorizLine, TChartSeriesKind::Area,   TChartSeriesKind::HorizArea,
    TChartSeriesKind::FastLine, TChartSeriesKind::Radar,     TChartSeriesKind::Candle, TChartSeriesKind::TriSurface,
    TChartSeriesKind::Donut,    TChartSeriesKind::Bubble,
};

// Turns a kind known at run time into the series class that Chart::AddSeries takes as its template
// argument.
ChartSeries *AddKind(Chart &AChart, TChartSeriesKind AKind)
{
    // Without a default case, a compiler that warns about unhandled enumerators points here when a
    // kind is added. The null after the switch is reached just by a value that has no case.
    switch (AKind) {
    case TChartSeriesKind::Pie: return AChart.AddSeries<PieSeries>();
    case TChartSeriesKind::Point: return AChart.AddSeries<PointSeries>();
    case TChartSeriesKind::Bar: return AChart.AddSeries<BarSeries>();
    case TChartSeriesKind::HorizBar: return AChart.AddSeries<HorizBarSeries>();
    case TChartSeriesKind::Line: return AChart.AddSeries<LineSeries>();
    case TChartSeriesKind::HorizLine: return AChart.AddSeries<HorizLineSeries>();
    case TChartSeriesKind::Area: return AChart.AddSeries<AreaSeries>();
    case TChartSeriesKind::HorizArea: return AChart.AddSeries<HorizAreaSeries>();
    case TChartSeriesKind::FastLine: return AChart.AddSeries<FastLineSeries>();
    case TChartSeriesKind::Radar: return AChart.AddSeries<RadarSeries>();
    case TChartSeriesKind::Candle: return AChart.AddSeries<CandleSeries>();
    case TChartSeriesKind::TriSurface: return AChart.AddSeries<TriSurfaceSeries>();
    case TChartSeriesKind::Donut: return AChart.AddSeries<DonutSeries>();
    case TChartSeriesKind::Bubble: return AChart.AddSeries<BubbleSeries>();
    }
    return nullptr;
}

// Compares each pair once, so 13 images make 13 * 12 / 2 = 78 comparisons. The trace names both
// indexes, which are the style numbers in the tests that push one image per style from 0 up.
void ExpectAllDistinct(const std::vector<QImage> &AImages)
{
    for (std::size_t a = 0; a < AImages.size(); ++a)
        for (std::size_t b = a + 1; b < AImages.size(); ++b) {
            SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b));
            EXPECT_FALSE(AImages[a] == AImages[b]);
        }
}

// GoogleTest creates a new fixture object for each test, so each one starts with a renderer that
// has drawn nothing and a chart that differs from the defaults just by Plain's settings.
class ChartRendering : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tick steps depend on how many labels fit, and so on the text's size in pixels. The
        // density is therefore fixed before the first draw.
        PinPixelsPerInch(96);
        Plain(FChart);
    }

    QImage Draw() { return FRenderer.DrawImage(FChart, Size); }
    const ChartLayout &Layout() const { return FRenderer.Layout(); }

    Chart FChart;
    ChartRenderer FRenderer;
};

} // namespace

TEST_F(ChartRendering, two_draws_of_one_chart_give_the_same_image)
{
    FChart.Title.Caption = QStringLiteral("销售");
    FChart.View3D = true;
    AddSeries<BarSeries>(FChart, {3, 17, 42}, {"一", "二", "三"})->Marks.Visible = true;
    AddSeries<LineSeries>(FChart, {5, 9, 30});

    const QImage first = Draw();
    // A second renderer shows that the result doesn't hang on state kept from an earlier draw. The
    // chart itself has been through one draw by now, which stores automatic axis ranges in it, so
    // the equality also says that those stored values don't change the next picture.
    ChartRenderer other;
    const QImage second = other.DrawImage(FChart, Size);

    EXPECT_EQ(first.size(), Size);
    EXPECT_TRUE(first == second);
}

TEST_F(ChartRendering, the_legend_sits_on_its_side_of_the_plot)
{
    // Two titled series make the legend list the series. With a single one it would list that
    // series' points, as the next test does.
    AddSeries<BarSeries>(FChart, {1, 2})->Title = QStringLiteral("A");
    AddSeries<BarSeries>(FChart, {3, 4})->Title = QStringLiteral("B");
    for (const TLegendAlignment alignment :
         {TLegendAlignment::Left, TLegendAlignment::Right, TLegendAlignment::Top, TLegendAlignment::Bottom}) {
        SCOPED_TRACE(int(alignment));
        FChart.Legend.Alignment = alignment;

        Draw();

        const QRectF legend = Layout().Legend;
        const QRectF plot = Layout().Plot;
        // Stops the round here, since an empty rectangle at the origin could pass some of the side
        // checks below by chance.
        ASSERT_FALSE(legend.isEmpty());
        EXPECT_EQ(LegendTexts(FRenderer), (std::vector<QString>{"A", "B"}));
        // The neighbour differs by side: on the left and at the bottom an axis band lies between
        // the plot and the legend, while on the right and at the top the plot itself comes next.
        switch (alignment) {
        case TLegendAlignment::Left: EXPECT_LE(legend.right(), Layout().LeftAxis.Band.left()); break;
        case TLegendAlignment::Right: EXPECT_GE(legend.left(), plot.right()); break;
        case TLegendAlignment::Top: EXPECT_LE(legend.bottom(), plot.top()); break;
        case TLegendAlignment::Bottom: EXPECT_GE(legend.top(), Layout().BottomAxis.Band.bottom()); break;
        }
    }
}

TEST_F(ChartRendering, one_series_lists_its_points_in_the_legends_text_style)
{
    // The values add up to 100, so a point's percent has the same digits as its value: 30 / (30 +
    // 70) is 30%.
    AddSeries<PieSeries>(FChart, {30, 70}, {"A", "B"});
    const struct
    {
        TLegendTextStyle Style;
        std::vector<QString> Texts;
    } cases[] = {
        {TLegendTextStyle::Plain, {"A", "B"}},
        {TLegendTextStyle::LeftValue, {"30 A", "70 B"}},
        {TLegendTextStyle::RightValue, {"A 30", "B 70"}},
        {TLegendTextStyle::LeftPercent, {"30% A", "70% B"}},
        {TLegendTextStyle::RightPercent, {"A 30%", "B 70%"}},
        {TLegendTextStyle::Value, {"30", "70"}},
        {TLegendTextStyle::Percent, {"30%", "70%"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Style));
        FChart.Legend.TextStyle = c.Style;

        Draw();

        EXPECT_EQ(LegendTexts(FRenderer), c.Texts);
    }
}

TEST_F(ChartRendering, a_points_own_legend_text_and_value_format_are_used)
{
    BarSeries *bars = AddSeries<BarSeries>(FChart, {1234.5, 2}, {"A", "B"});
    bars->ValueFormat = QStringLiteral("0.00");
    // A point's own text replaces its whole legend entry: point 1 shows neither its label B nor
    // 2.00. Point 0 is still composed from label and value, and the mask "0.00" writes 1234.5 as
    // 1234.50, without a thousands separator because it has no comma.
    bars->SetLegendText(1, QStringLiteral("北京"));
    FChart.Legend.TextStyle = TLegendTextStyle::RightValue;

    Draw();

    EXPECT_EQ(LegendTexts(FRenderer), (std::vector<QString>{"A 1234.50", "北京"}));
}

TEST_F(ChartRendering, a_hidden_legend_gives_the_plot_the_whole_width)
{
    // The title serves as a ruler: its right edge marks how far the plot can reach once the legend
    // is gone.
    FChart.Title.Caption = QStringLiteral("T");
    AddSeries<BarSeries>(FChart, {1, 2});
    AddSeries<BarSeries>(FChart, {3, 4});
    Draw();
    // A copy, because the next draw replaces the layout.
    const QRectF withLegend = Layout().Plot;

    FChart.Legend.Visible = false;
    Draw();

    EXPECT_TRUE(Layout().Legend.isNull());
    EXPECT_TRUE(Layout().LegendEntries.empty());
    EXPECT_DOUBLE_EQ(Layout().Plot.right(), Layout().Title.right());
    EXPECT_GT(Layout().Plot.width(), withLegend.width());
}

TEST_F(ChartRendering, default_colours_come_from_the_palette_and_a_points_colour_wins)
{
    FChart.Palette = SeriesPalette();
    AddSeries<BarSeries>(FChart, {10, 20});
    BarSeries *second = AddSeries<BarSeries>(FChart, {30, 40});
    BarSeries *blue = AddSeries<BarSeries>(FChart, {50, 60});
    blue->SeriesColor = 0xFF0000;
    blue->Add(70, {}, 0x0000FF);
    second->ColorEachPoint = true;
    // Series 0 has one colour, the palette's first, for all its points. Series 1 colours each
    // point, so the point's index picks the entry: point 0 takes the first and point 1 the second.
    // Series 2 has a colour of its own, blue, which its point 2 overrides with red.
    const struct
    {
        int Series;
        int Point;
        const char *Color;
    } cases[] = {
        {0, 0, "#5B9BD5"}, {0, 1, "#5B9BD5"}, {1, 0, "#5B9BD5"}, {1, 1, "#ED7D31"},
        {2, 0, "#0000FF"}, {2, 2, "#FF0000"},
    };

    const QImage image = Draw();

    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Series) + "/" + std::to_string(c.Point));
        // The centre of a bar is clear of its outline and shows the plain fill. Comparing names
        // makes a failure print both colours as hex codes.
        EXPECT_EQ(PixelAt(image, PointOf(FRenderer, c.Series, c.Point).Rect.center()).name(),
                  QColor(QString::fromLatin1(c.Color)).name());
    }
}

TEST_F(ChartRendering, two_default_coloured_bar_series_take_the_first_two_palette_colours)
{
    FChart.Palette = SeriesPalette();
    AddSeries<BarSeries>(FChart, {10});
    AddSeries<BarSeries>(FChart, {20});

    const QImage image = Draw();

    // Without ColorEachPoint the series' index picks the palette entry, so the second series gets
    // the second colour although its one point has index 0.
    EXPECT_EQ(PixelAt(image, PointOf(FRenderer, 0, 0).Rect.center()), QColor(0x5B, 0x9B, 0xD5));
    EXPECT_EQ(PixelAt(image, PointOf(FRenderer, 1, 0).Rect.center()), QColor(0xED, 0x7D, 0x31));
}

TEST_F(ChartRendering, system_colours_come_from_the_application_palette)
{
    AddSeries<BarSeries>(FChart, {10})->SeriesColor = SystemColor(COLOR_HIGHLIGHT);

    const QImage image = Draw();

    // The expected colour is looked up and not written out, since the highlight colour differs
    // between desktops.
    EXPECT_EQ(PixelAt(image, PointOf(FRenderer, 0, 0).Rect.center()), SysColor(COLOR_HIGHLIGHT));
}

TEST_F(ChartRendering, a_fixed_range_and_increment_give_their_ticks)
{
    // 250 lies beyond the fixed maximum, so the test also shows that data doesn't widen a fixed
    // range.
    AddSeries<LineSeries>(FChart, {5, 250});
    ChartAxis &axis = FChart.LeftAxis;
    // Both flags have to be off, or the draw would put the range of the data in place of the two
    // limits set next.
    axis.AutomaticMinimum = axis.AutomaticMaximum = false;
    axis.Minimum = 0;
    axis.Maximum = 100;
    axis.Increment = 20;

    Draw();

    EXPECT_EQ(Layout().LeftAxis.Ticks, (std::vector<double>{0, 20, 40, 60, 80, 100}));
    ASSERT_EQ(Layout().LeftAxis.Labels.size(), 6u);
    EXPECT_EQ(Layout().LeftAxis.Labels[1].Text, "20");
    // Drawing stores an automatic range in the chart's axis; a fixed limit must come through
    // unchanged.
    EXPECT_EQ(FChart.LeftAxis.Maximum, 100);
}

TEST_F(ChartRendering, an_automatic_range_spans_the_values_and_steps_by_one_two_or_five)
{
    AddSeries<BarSeries>(FChart, {3, 17, 42});
    Draw();
    // Copied, as the second draw overwrites the layout; the later one can be held by reference
    // because no draw follows it.
    const ChartAxisLayout plain = Layout().LeftAxis;

    FChart.LeftAxis.MaximumRound = true;
    Draw();
    const ChartAxisLayout &rounded = Layout().LeftAxis;

    // Bars stand on 0, so the range begins there and not at the smallest value, 3. For the step,
    // 42 / 10 = 4.2 is raised to the next of 1, 2, 5 and 10, which is 5. MaximumRound then lifts
    // the top from 42 to the next multiple of the step, 9 * 5 = 45.
    EXPECT_EQ(plain.Minimum, 0);
    EXPECT_EQ(plain.Maximum, 42);
    EXPECT_EQ(plain.Ticks.front(), 0);
    EXPECT_EQ(plain.Increment, 5);
    EXPECT_EQ(rounded.Maximum, 45);
    EXPECT_GE(rounded.Ticks.back(), 42);
    for (std::size_t k = 1; k < rounded.Ticks.size(); ++k)
        EXPECT_EQ(rounded.Ticks[k] - rounded.Ticks[k - 1], 5);
    // The range used for drawing is written back into the chart's axis, where callers can read it.
    EXPECT_EQ(FChart.LeftAxis.Minimum, 0);
    EXPECT_EQ(FChart.LeftAxis.Maximum, 45);
}

TEST_F(ChartRendering, automatic_increments_keep_ten_intervals_and_labels_apart)
{
    // The steps are 1, 2 or 5 times a power of ten, just large enough for at most ten intervals:
    // 1234 / 10 = 123.4 goes up to 200, 0.7 / 10 = 0.07 to 0.1 and 6 / 10 = 0.6 to 1. Two equal
    // values, 7 and 7, still need a range of some width. An increment of 0 in the last row means
    // that no exact step is expected.
    const struct
    {
        double Low;
        double High;
        int Height;
        double Increment;
    } cases[] = {
        {0, 42, 480, 5}, {0, 0.7, 480, 0.1}, {0, 1234, 480, 200}, {-3, 3, 480, 1}, {7, 7, 480, 0.2}, {0, 42, 100, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.High) + " in " + std::to_string(c.Height));
        Chart chart;
        Plain(chart);
        AddSeries<LineSeries>(chart, {c.Low, c.High});
        ChartRenderer renderer;

        renderer.DrawImage(chart, QSize(640, c.Height));

        const ChartAxisLayout &axis = renderer.Layout().LeftAxis;
        // A short axis (no increment given) takes a wider step to keep its labels apart.
        if (c.Increment > 0)
            EXPECT_NEAR(axis.Increment, c.Increment, 1e-12);
        else
            EXPECT_GT(axis.Increment, 5);
        // The slack is for quotients of binary fractions such as 0.1 or 0.2, which aren't stored
        // exactly and may land just above a whole number.
        EXPECT_LE((axis.Maximum - axis.Minimum) / axis.Increment, 10 + 1e-9);
        for (std::size_t k = 1; k < axis.Labels.size(); ++k)
            EXPECT_FALSE(axis.Labels[k].Rect.intersects(axis.Labels[k - 1].Rect));
    }
}

TEST_F(ChartRendering, non_finite_values_neither_draw_nor_widen_the_range)
{
    AddSeries<LineSeries>(FChart, {1, NaN, Inf, 5, -Inf});

    Draw();

    // Lines don't pull 0 into the range as bars do, so it starts at the smallest finite value, 1.
    EXPECT_EQ(Layout().LeftAxis.Minimum, 1);
    EXPECT_EQ(Layout().LeftAxis.Maximum, 5);
    // Skipped points keep their entries with Drawn off, so an index into the layout still names
    // the same point of the series.
    const std::vector<ChartPointLayout> &points = Layout().Series[0].Points;
    EXPECT_TRUE(points[0].Drawn);
    EXPECT_FALSE(points[1].Drawn);
    EXPECT_FALSE(points[2].Drawn);
    EXPECT_TRUE(points[3].Drawn);
    EXPECT_FALSE(points[4].Drawn);
}

// The smallest denormals: their power of ten underflows to zero.
TEST_F(ChartRendering, values_of_the_smallest_magnitude_get_a_finite_positive_step)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The range is two of the smallest doubles wide, and a tenth of that rounds to 0. A step of 0
    // could not lead from one tick to the next, hence the checks for a positive, finite one.
    AddSeries<BarSeries>(FChart, {tiny, -tiny, 0});

    Draw();

    const double step = Layout().LeftAxis.Increment;
    EXPECT_GT(step, 0);
    EXPECT_TRUE(std::isfinite(step));
    EXPECT_LE(Layout().LeftAxis.Minimum, -tiny);
    EXPECT_GE(Layout().LeftAxis.Maximum, tiny);
}

TEST_F(ChartRendering, points_labels_name_the_bottom_axis_one_line_per_text_line)
{
    // The carriage return and line feed together count as one line break, so the first label has
    // two lines and is twice as high as "A".
    AddSeries<BarSeries>(FChart, {1, 2}, {"北\r\n京", "A"});
    FChart.BottomAxis.LabelsSize = 26;

    Draw();

    const ChartAxisLayout &bottom = Layout().BottomAxis;
    ASSERT_EQ(bottom.Labels.size(), 2u);
    EXPECT_EQ(bottom.Labels[0].Value, 0);
    EXPECT_EQ(bottom.Labels[1].Text, "A");
    EXPECT_DOUBLE_EQ(bottom.Labels[0].Rect.height(), 2 * bottom.Labels[1].Rect.height());
    // Stacked, the first label is as wide as one of its characters; on one line the two full-width
    // characters would take more room than two letters A.
    EXPECT_LT(bottom.Labels[0].Rect.width(), 2 * bottom.Labels[1].Rect.width());
    EXPECT_GE(bottom.Band.height(), 26);
    EXPECT_GE(bottom.Band.top(), Layout().Plot.bottom());
}

TEST_F(ChartRendering, places_of_bars_and_candles_step_by_one_with_half_a_step_to_spare)
{
    for (const TChartSeriesKind kind : {TChartSeriesKind::Bar, TChartSeriesKind::HorizBar, TChartSeriesKind::Candle}) {
        SCOPED_TRACE(int(kind));
        Chart chart;
        Plain(chart);
        ChartSeries *series = AddKind(chart, kind);
        for (const double value : {10.0, 20.0, 30.0})
            series->Add(value);
        ChartRenderer renderer;

        renderer.DrawImage(chart, Size);

        // Horizontal bars have their places on the left axis, the other two kinds on the bottom
        // one.
        const ChartAxisLayout &places =
            kind == TChartSeriesKind::HorizBar ? renderer.Layout().LeftAxis : renderer.Layout().BottomAxis;
        // Places count from 0, so three points stand at 0, 1 and 2. Half a step at either end
        // gives the outer bars their full width, from -0.5 to 2.5. Points without a label show the
        // number of their place.
        EXPECT_EQ(places.Minimum, -0.5);
        EXPECT_EQ(places.Maximum, 2.5);
        EXPECT_EQ(places.Ticks, (std::vector<double>{0, 1, 2}));
        ASSERT_EQ(places.Labels.size(), 3u);
        EXPECT_EQ(places.Labels[2].Text, "2");
    }
}

TEST_F(ChartRendering, crowded_point_labels_are_thinned_and_an_increment_takes_every_nth)
{
    BarSeries *bars = FChart.AddSeries<BarSeries>();
    for (int j = 0; j < 200; ++j)
        bars->Add(j, QStringLiteral("label %1").arg(j));
    Draw();
    const std::vector<ChartAxisLabel> thinned = Layout().BottomAxis.Labels;

    // On an axis of places the increment counts points: of places 0 to 199, every 50th leaves 0,
    // 50, 100 and 150.
    FChart.BottomAxis.Increment = 50;
    Draw();

    // With a single label left, the loop that compares neighbours would check nothing and still
    // pass.
    ASSERT_GT(thinned.size(), 1u);
    EXPECT_LT(thinned.size(), 200u);
    for (std::size_t k = 1; k < thinned.size(); ++k)
        EXPECT_LT(thinned[k - 1].Rect.right(), thinned[k].Rect.left());
    std::vector<double> places;
    for (const ChartAxisLabel &label : Layout().BottomAxis.Labels)
        places.push_back(label.Value);
    EXPECT_EQ(places, (std::vector<double>{0, 50, 100, 150}));
}

TEST_F(ChartRendering, a_hidden_axis_reserves_no_band)
{
    AddSeries<BarSeries>(FChart, {1, 2}, {"a", "b"});
    Draw();
    // The layout with both axes shown is the measure for both rounds.
    const ChartLayout shown = Layout();

    for (ChartAxis *axis : {&FChart.LeftAxis, &FChart.BottomAxis}) {
        SCOPED_TRACE(axis == &FChart.LeftAxis ? "left" : "bottom");
        axis->Visible = false;

        Draw();

        const bool left = axis == &FChart.LeftAxis;
        const ChartAxisLayout &hidden = left ? Layout().LeftAxis : Layout().BottomAxis;
        EXPECT_FALSE(hidden.Visible);
        EXPECT_TRUE(hidden.Band.isNull());
        // The freed room goes to the plot: its edge moves out to where the axis band used to end.
        if (left)
            EXPECT_DOUBLE_EQ(Layout().Plot.left(), shown.LeftAxis.Band.left());
        else
            EXPECT_DOUBLE_EQ(Layout().Plot.bottom(), shown.BottomAxis.Band.bottom());
        // Shown again, so that the next round hides just the other axis and can be compared with
        // the same first layout.
        axis->Visible = true;
    }
}

TEST_F(ChartRendering, horizontal_bars_lay_their_values_along_the_bottom_axis)
{
    AddSeries<HorizBarSeries>(FChart, {10, 40}, {"a", "b"});

    Draw();

    const ChartPointLayout &first = PointOf(FRenderer, 0, 0);
    const ChartPointLayout &second = PointOf(FRenderer, 0, 1);
    EXPECT_EQ(Layout().BottomAxis.Maximum, 40);
    EXPECT_EQ(Layout().LeftAxis.Labels.size(), 2u);
    // 40 against 10 is four times the length; asking for more than three leaves room for the
    // offset at the axis's end.
    EXPECT_GT(second.Rect.width(), 3 * first.Rect.width());
    // Places count upwards from the bottom while y grows downwards, so the second bar has the
    // smaller top.
    EXPECT_LT(second.Rect.top(), first.Rect.top());
    EXPECT_DOUBLE_EQ(first.Rect.left(), second.Rect.left());
}

namespace {

class BarModes : public ChartRendering
{
protected:
    // Two bar series of two places each, on a fixed range from 0 to ATop
    // without offsets, so that the range fills the plot.
    void Bars(TMultiBar AMode, double ATop, std::initializer_list<double> AFirst, std::initializer_list<double> ASecond)
    {
        // The mode belongs to the series, not to the chart, so both series are given it.
        AddSeries<BarSeries>(FChart, AFirst)->MultiBar = AMode;
        AddSeries<BarSeries>(FChart, ASecond)->MultiBar = AMode;
        ChartAxis &axis = FChart.LeftAxis;
        axis.AutomaticMinimum = axis.AutomaticMaximum = false;
        axis.Minimum = 0;
        axis.Maximum = ATop;
        // Drawing is part of the setup, so tests can read Bar() and Layout() straight after the
        // call.
        Draw();
    }

    QRectF Bar(int ASeries, int APoint) const { return PointOf(FRenderer, ASeries, APoint).Rect; }
};

} // namespace

TEST_F(BarModes, side_by_side_bars_are_as_wide_and_touch)
{
    Bars(TMultiBar::Side, 20, {10}, {20});

    EXPECT_DOUBLE_EQ(Bar(0, 0).width(), Bar(1, 0).width());
    EXPECT_DOUBLE_EQ(Bar(0, 0).right(), Bar(1, 0).left());
    EXPECT_DOUBLE_EQ(Bar(0, 0).bottom(), Bar(1, 0).bottom());
    // 10 is half of the 20 that fills the axis; one pixel is allowed for rounding.
    EXPECT_NEAR(Bar(0, 0).height(), Bar(1, 0).height() / 2, 1);
}

TEST_F(BarModes, stacked_bars_pile_into_one_bar)
{
    Bars(TMultiBar::Stacked, 30, {10}, {20});

    EXPECT_DOUBLE_EQ(Bar(0, 0).left(), Bar(1, 0).left());
    EXPECT_DOUBLE_EQ(Bar(0, 0).bottom(), Layout().Plot.bottom());
    EXPECT_DOUBLE_EQ(Bar(1, 0).bottom(), Bar(0, 0).top());
    // 10 + 20 = 30 is the top of the fixed range, so the pile ends exactly at the plot's top.
    EXPECT_DOUBLE_EQ(Bar(1, 0).top(), Layout().Plot.top());
}

TEST_F(BarModes, stacked_to_100_percent_every_place_reaches_the_top)
{
    // The totals differ, 10 + 30 = 40 and 1 + 3 = 4, but the shares are the same: the first series
    // has a quarter at both places and the second fills the rest up to 100.
    Bars(TMultiBar::Stacked100, 100, {10, 1}, {30, 3});

    for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        EXPECT_DOUBLE_EQ(Bar(1, j).top(), Layout().Plot.top());
        EXPECT_NEAR(Bar(0, j).height(), Layout().Plot.height() / 4, 1);
    }
}

TEST_F(BarModes, stacked_to_100_percent_ranges_from_0_to_100)
{
    AddSeries<BarSeries>(FChart, {10, 1})->MultiBar = TMultiBar::Stacked100;
    AddSeries<BarSeries>(FChart, {30, 3})->MultiBar = TMultiBar::Stacked100;
    // The range is automatic here, unlike in Bars, so the spare room at the top is taken away for
    // the pile to reach the plot's edge. The expected 100 can't come from the raw sums, 40 and 4;
    // the axis runs in percents.
    FChart.LeftAxis.MaximumOffset = 0;

    Draw();

    EXPECT_EQ(Layout().LeftAxis.Minimum, 0);
    EXPECT_EQ(Layout().LeftAxis.Maximum, 100);
    EXPECT_DOUBLE_EQ(Bar(1, 0).top(), Layout().Plot.top());
}

TEST_F(BarModes, unplaced_bars_stand_at_the_same_place)
{
    Bars(TMultiBar::None, 40, {10}, {20});

    // Same left edge and width mean that the bars overlap instead of sharing the place's width.
    EXPECT_DOUBLE_EQ(Bar(0, 0).left(), Bar(1, 0).left());
    EXPECT_DOUBLE_EQ(Bar(0, 0).width(), Bar(1, 0).width());
    EXPECT_DOUBLE_EQ(Bar(0, 0).bottom(), Bar(1, 0).bottom());
}

TEST_F(BarModes, side_all_lays_the_series_one_after_another)
{
    Bars(TMultiBar::SideAll, 40, {10, 20}, {30, 40});

    EXPECT_LT(Bar(0, 0).right(), Bar(0, 1).left());
    EXPECT_LT(Bar(0, 1).right(), Bar(1, 0).left());
    EXPECT_LT(Bar(1, 0).right(), Bar(1, 1).left());
    // The second series goes on where the first one ends: its points stand at places 2 and 3 after
    // 0 and 1, and half a step beyond 3 gives 3.5.
    EXPECT_EQ(Layout().BottomAxis.Maximum, 3.5);
}

TEST_F(BarModes, self_stack_piles_each_series_at_its_own_place)
{
    // The points of one series pile up here, not those of different series: 10 + 20 = 30 at the
    // first series' place and 30 + 40 = 70 at the second's, which is the top of the range.
    Bars(TMultiBar::SelfStack, 70, {10, 20}, {30, 40});

    EXPECT_DOUBLE_EQ(Bar(0, 0).left(), Bar(0, 1).left());
    EXPECT_DOUBLE_EQ(Bar(0, 1).bottom(), Bar(0, 0).top());
    EXPECT_LT(Bar(0, 0).right(), Bar(1, 0).left());
    EXPECT_DOUBLE_EQ(Bar(1, 1).top(), Layout().Plot.top());
}

TEST_F(ChartRendering, stacked_areas_and_lines_pile_in_series_order)
{
    for (const TChartSeriesKind kind : {TChartSeriesKind::Area, TChartSeriesKind::Line}) {
        SCOPED_TRACE(int(kind));
        Chart chart;
        Plain(chart);
        for (const double value : {10.0, 20.0}) {
            // The cast gives both branches of the conditional one common type, CustomSeries.
            auto *series = kind == TChartSeriesKind::Area ? static_cast<CustomSeries *>(chart.AddSeries<AreaSeries>())
                                                           : chart.AddSeries<LineSeries>();
            series->Add(value);
            series->Add(value);
            // Areas are stacked through MultiArea, lines through Stacked, so the setting depends
            // on the actual class.
            if (auto *area = dynamic_cast<AreaSeries *>(series))
                area->MultiArea = TMultiArea::Stacked;
            else
                series->Stacked = TSeriesStack::Stack;
        }
        ChartRenderer renderer;

        renderer.DrawImage(chart, Size);

        // The pile reaches 10 + 20 = 30 for both kinds. An area is filled down to 0, which its
        // range therefore includes; the lines begin at the height of the lower one, 10.
        EXPECT_EQ(renderer.Layout().LeftAxis.Maximum, 30);
        EXPECT_EQ(renderer.Layout().LeftAxis.Minimum, kind == TChartSeriesKind::Area ? 0 : 10);
    }
}

TEST_F(ChartRendering, the_thirteen_bar_styles_draw_distinct_shapes)
{
    BarSeries *bars = AddSeries<BarSeries>(FChart, {10});
    FChart.Legend.Visible = false;
    std::vector<QImage> images;
    // Runs over the enumerators by number and ends at InvCone; a style added after that one isn't
    // covered until the bound is moved.
    for (int style = 0; style <= int(TBarStyle::InvCone); ++style) {
        bars->BarStyle = TBarStyle(style);
        images.push_back(FRenderer.DrawImage(FChart, QSize(120, 160)));
    }

    ExpectAllDistinct(images);
}

TEST_F(ChartRendering, the_pointer_styles_draw_distinct_markers)
{
    PointSeries *points = AddSeries<PointSeries>(FChart, {10});
    FChart.Legend.Visible = false;
    // Large markers give the shapes enough pixels to differ; at a few pixels two outlines could
    // come out alike.
    points->Pointer.HorizSize = points->Pointer.VertSize = 12;
    std::vector<QImage> images;
    // Hexagon is the bound here, so a later enumerator would need it moved.
    for (int style = 0; style <= int(TSeriesPointerStyle::Hexagon); ++style) {
        points->Pointer.Style = TSeriesPointerStyle(style);
        images.push_back(FRenderer.DrawImage(FChart, QSize(120, 160)));
    }

    ExpectAllDistinct(images);
}

TEST_F(ChartRendering, an_oblique_view_moves_every_bar_top_up_and_right_by_one_depth)
{
    FChart.View3D = true;
    FChart.Orthogonal = true;
    FChart.OrthoAngle = 45;
    FChart.Chart3DPercent = 30;
    AddSeries<BarSeries>(FChart, {10, 30});
    AddSeries<BarSeries>(FChart, {20, 5});

    const QImage image = Draw();

    const QPointF depth = Layout().Depth;
    EXPECT_GT(depth.x(), 1);
    // At 45 degrees the depth runs as far up as to the right, and up is negative in y.
    EXPECT_DOUBLE_EQ(depth.x(), -depth.y());
    EXPECT_GE(Layout().Plot.right() + depth.x(), Layout().Plot.right());
    for (int series = 0; series < 2; ++series)
        for (int j = 0; j < 2; ++j) {
            SCOPED_TRACE(std::to_string(series) + "/" + std::to_string(j));
            const QRectF front = PointOf(FRenderer, series, j).Rect;
            const QColor face = ToQColor(FChart.PaletteColor(series));
            // Near the bar's left edge, so that the bar beside it covers nothing there.
            const QPointF corner(front.left() + 2, front.top());
            // Half a depth from the front edge lies in the middle of the top face. A whole depth
            // and three pixels more is past the face's back edge, where its colour must have
            // ended.
            const QColor top = PixelAt(image, corner + depth / 2);
            const QColor above = PixelAt(image, corner + depth + QPointF(0, -3));
            EXPECT_NE(top, QColor(Qt::white));
            // Just the hue is compared, since the top face may be lighter or darker than the front
            // of the same bar.
            EXPECT_EQ(top.hue(), face.hue());
            EXPECT_NE(above.rgb(), top.rgb());
        }
}

TEST_F(ChartRendering, a_3d_percent_of_0_draws_as_1)
{
    FChart.View3D = true;
    AddSeries<BarSeries>(FChart, {10});
    FChart.Chart3DPercent = 1;
    Draw();
    // The depth at 1 percent is the measure for 0 percent. It is also checked for covering at
    // least one pixel in the two directions together, as two vanishing depths would be equal as
    // well.
    const QPointF one = Layout().Depth;

    FChart.Chart3DPercent = 0;
    Draw();

    EXPECT_GE(std::fabs(one.x()) + std::fabs(one.y()), 1);
    EXPECT_EQ(Layout().Depth, one);
}

TEST_F(ChartRendering, a_3d_pie_draws_a_side_band_below_its_slices)
{
    PieSeries *pie = AddSeries<PieSeries>(FChart, {30, 70});
    // With a band 20 pixels deep, the three samples at the slice's bottom edge fall on different
    // parts: 5 above it on the slice's face, 10 below it on the side band and 25 below it past the
    // band on the white panel.
    pie->Depth = 20;
    FChart.Legend.Visible = false;
    Draw();
    const QRectF flatSlice = PointOf(FRenderer, 0, 1).Rect;

    FChart.View3D = true;
    const QImage solid = Draw();

    const QRectF slice = PointOf(FRenderer, 0, 1).Rect;
    const QColor face = PixelAt(solid, QPointF(slice.center().x(), slice.bottom() - 5));
    const QColor band = PixelAt(solid, QPointF(slice.center().x(), slice.bottom() + 10));
    const QColor below = PixelAt(solid, QPointF(slice.center().x(), slice.bottom() + 25));
    // The solid pie is seen at a slant, so its slices are flatter than in the plain view.
    EXPECT_LT(slice.height(), flatSlice.height());
    EXPECT_EQ(face, ToQColor(FChart.PaletteColor(1)));
    // The band has the slice's own colour in a darker shade: equal hue, lower value.
    EXPECT_EQ(band.hue(), face.hue());
    EXPECT_LT(band.value(), face.value());
    EXPECT_EQ(below, QColor(Qt::white));
}

TEST_F(ChartRendering, marks_on_bars_sit_above_them_at_the_arrows_length)
{
    BarSeries *bars = AddSeries<BarSeries>(FChart, {10, 20, -5});
    bars->Marks.Visible = true;
    bars->Marks.ArrowLength = 15;
    bars->Marks.Style = TSeriesMarksStyle::Value;
    // Room for the marks beyond the tallest bars.
    FChart.LeftAxis.MaximumOffset = FChart.LeftAxis.MinimumOffset = 40;

    Draw();

    const ChartSeriesLayout &series = Layout().Series[0];
    for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        const QRectF bar = series.Points[std::size_t(j)].Rect;
        const ChartMarkLayout &mark = series.Marks[std::size_t(j)];
        // The box ends one arrow's length above the bar, and the arrow bridges that gap from the
        // middle of the bar's top. For a bar whose top is at y = 100, the box would end at 85.
        EXPECT_DOUBLE_EQ(mark.Box.bottom(), bar.top() - 15);
        EXPECT_DOUBLE_EQ(mark.Box.center().x(), bar.center().x());
        EXPECT_DOUBLE_EQ(mark.Arrow.length(), 15);
        EXPECT_EQ(mark.Arrow.p1(), QPointF(bar.center().x(), bar.top()));
    }
    EXPECT_EQ(series.Marks[1].Text, "20");
    // The bar for -5 hangs below the zero line, so its mark goes under it and the distance runs
    // from the bar's bottom to the top of the box.
    EXPECT_DOUBLE_EQ(series.Marks[2].Box.top(), series.Points[2].Rect.bottom() + 15);
}

TEST_F(ChartRendering, marks_at_the_charts_edge_move_inside_it)
{
    for (const TChartSeriesKind kind : {TChartSeriesKind::Bar, TChartSeriesKind::Pie}) {
        SCOPED_TRACE(int(kind));
        Chart chart;
        Plain(chart);
        chart.Legend.Visible = false;
        ChartSeries *series = AddKind(chart, kind);
        // Long texts and a 40 pixel arrow in an image of 320 by 240 would carry the marks over the
        // edge if they weren't moved back.
        series->Add(20, QStringLiteral("a long label of the first point"));
        series->Add(70, QStringLiteral("a long label of the second point"));
        series->Marks.Visible = true;
        series->Marks.ArrowLength = 40;
        ChartRenderer renderer;

        renderer.DrawImage(chart, QSize(320, 240));

        for (const ChartMarkLayout &mark : renderer.Layout().Series[0].Marks) {
            EXPECT_FALSE(mark.Box.isNull());
            EXPECT_TRUE(renderer.Layout().Bounds.contains(mark.Box)) << mark.Box.left() << " " << mark.Box.top();
        }
    }
}

TEST_F(ChartRendering, mark_styles_word_the_point)
{
    PieSeries *pie = AddSeries<PieSeries>(FChart, {30, 70}, {"A", "B"});
    pie->Marks.Visible = true;
    // The texts are those of the first point, which has 30 of the total 100. MultiLine swaps the
    // space between label and percent for a line break. LabelOrValue gives the label here because
    // the point has one.
    const struct
    {
        TSeriesMarksStyle Style;
        bool MultiLine;
        const char *Text;
    } cases[] = {
        {TSeriesMarksStyle::Value, false, "30"},
        {TSeriesMarksStyle::Percent, false, "30%"},
        {TSeriesMarksStyle::Label, false, "A"},
        {TSeriesMarksStyle::LabelPercent, false, "A 30%"},
        {TSeriesMarksStyle::LabelPercent, true, "A\n30%"},
        {TSeriesMarksStyle::LabelValue, false, "A 30"},
        {TSeriesMarksStyle::PercentTotal, false, "30% of 100"},
        {TSeriesMarksStyle::LabelPercentTotal, false, "A 30% of 100"},
        {TSeriesMarksStyle::LabelOrValue, false, "A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Style));
        pie->Marks.Style = c.Style;
        pie->Marks.MultiLine = c.MultiLine;

        Draw();

        EXPECT_EQ(Layout().Series[0].Marks[0].Text, QString::fromUtf8(c.Text));
    }
}

TEST_F(ChartRendering, pie_marks_inside_the_slices_have_no_arrow)
{
    PieSeries *pie = AddSeries<PieSeries>(FChart, {30, 70});
    pie->Marks.Visible = true;
    pie->Marks.Style = TSeriesMarksStyle::Value;
    pie->MarksInsideSlice = true;

    Draw();

    for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        const ChartMarkLayout &mark = Layout().Series[0].Marks[std::size_t(j)];
        EXPECT_TRUE(mark.Arrow.isNull());
        // Just the centre of the box is tested, since a text may be larger than its slice.
        EXPECT_TRUE(PointOf(FRenderer, 0, j).Rect.contains(mark.Box.center()));
    }
}

TEST_F(ChartRendering, an_empty_chart_draws_its_frame_title_and_walls_only)
{
    FChart.Title.Caption = QStringLiteral("空");
    // Green walls stand out from the white panel, so the pixel in the middle of the plot shows
    // that they were painted.
    FChart.BackColor = 0x00FF00;

    const QImage image = Draw();

    EXPECT_FALSE(Layout().Title.isEmpty());
    EXPECT_TRUE(Layout().Legend.isNull());
    // Without a series there are no values or places to lay along an axis, so both are left out.
    EXPECT_FALSE(Layout().LeftAxis.Visible);
    EXPECT_FALSE(Layout().BottomAxis.Visible);
    EXPECT_EQ(PixelAt(image, Layout().Plot.center()), QColor(0, 0xFF, 0));
}

TEST_F(ChartRendering, every_kind_draws_its_points_flat_and_in_3d)
{
    for (const bool solid : {false, true})
        for (const TChartSeriesKind kind : AllKinds) {
            SCOPED_TRACE(std::to_string(int(kind)) + (solid ? " 3-D" : ""));
            Chart chart;
            Plain(chart);
            chart.View3D = solid;
            ChartSeries *series = AddKind(chart, kind);
            series->FillSampleValues(6);
            series->Marks.Visible = true;
            series->Marks.Style = TSeriesMarksStyle::Value;
            ChartRenderer renderer;

            renderer.DrawImage(chart, Size);

            const ChartSeriesLayout &layout = renderer.Layout().Series[0];
            // Points and marks are read by the same index below, so the number of points is
            // settled first.
            ASSERT_EQ(layout.Points.size(), 6u);
            for (std::size_t j = 0; j < layout.Points.size(); ++j) {
                EXPECT_TRUE(layout.Points[j].Drawn) << j;
                EXPECT_TRUE(renderer.Layout().Bounds.contains(layout.Points[j].Position)) << j;
                EXPECT_FALSE(layout.Marks[j].Box.isNull()) << j;
            }
        }
}

// Asks for no particular picture: whatever the kind, drawing has to come to an end, give an image
// and keep the plot within the chart's bounds.
TEST_F(ChartRendering, absurd_values_and_settings_still_draw)
{
    for (const TChartSeriesKind kind : AllKinds) {
        SCOPED_TRACE(int(kind));
        Chart chart;
        chart.View3D = true;
        chart.OrthoAngle = -100000;
        chart.Chart3DPercent = 1000;
        chart.Title.FontSize = 100000;
        // Taken literally, a step this small would ask for an endless number of ticks on any
        // ordinary range.
        chart.LeftAxis.Increment = 1e-300;
        chart.LeftAxis.LabelsAngle = -12345;
        chart.LeftAxis.LabelsSeparation = -50;
        chart.LeftAxis.MaximumOffset = 1 << 30;
        chart.BottomAxis.LabelsSize = 1 << 30;
        // A fixed range turned upside down, from 5 to -5.
        chart.BottomAxis.AutomaticMinimum = chart.BottomAxis.AutomaticMaximum = false;
        chart.BottomAxis.Minimum = 5;
        chart.BottomAxis.Maximum = -5;
        ChartSeries *series = AddKind(chart, kind);
        // The finite values alone span more than a double can hold: 1e308 - -1e308 overflows to
        // infinity, so even a range without NaN and Inf has no finite width.
        for (const double value : {NaN, 1e308, -1e308, 0.0, Inf, 5.0})
            series->Add(value);
        series->Marks.Visible = true;
        series->Marks.ArrowLength = -(1 << 30);
        series->Pen.Width = 1 << 30;
        // Reaches settings that just some of the kinds have; for the others the cast gives null
        // and the block is skipped.
        if (auto *pie = dynamic_cast<PieSeries *>(series)) {
            pie->ExplodeBiggest = 1 << 30;
            pie->AngleSize = -7;
            pie->RotationAngle = -1 << 30;
            pie->Depth = 1 << 30;
        }
        if (auto *points = dynamic_cast<CustomSeries *>(series))
            points->Pointer.HorizSize = points->Pointer.VertSize = 1 << 30;
        ChartRenderer renderer;

        const QImage image = renderer.DrawImage(chart, Size);

        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(renderer.Layout().Bounds.contains(renderer.Layout().Plot));
    }
}

TEST_F(ChartRendering, empty_or_tiny_targets_draw_nothing_or_little)
{
    AddSeries<BarSeries>(FChart, {1, 2}, {"a", "b"});

    // An image without width can't exist, so the result is null and the layout lists no series
    // although the chart has one.
    EXPECT_TRUE(FRenderer.DrawImage(FChart, QSize(0, 10)).isNull());
    EXPECT_TRUE(Layout().Series.empty());
    // Six pixels are too few for a readable chart, but they still count as a draw: there is an
    // image, and the series is in the layout.
    EXPECT_FALSE(FRenderer.DrawImage(FChart, QSize(3, 2)).isNull());
    EXPECT_EQ(Layout().Series.size(), 1u);
}

TEST_F(ChartRendering, a_print_rectangle_gets_the_images_layout_scaled)
{
    FChart.Title.Caption = QStringLiteral("打印");
    AddSeries<BarSeries>(FChart, {3, 17, 42}, {"一", "二", "三"})->Marks.Visible = true;
    AddSeries<LineSeries>(FChart, {5, 9, 30});
    FRenderer.DrawImage(FChart, Size);
    // Copied before the printer's draw goes through the same renderer and replaces it.
    const ChartLayout image = Layout();
    // This device has far more dots per inch than the image. Text measured at its density would
    // break the plain factor of two that is checked below.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(quilltest::MakeTempDir(QStringLiteral("chartprint")) + QStringLiteral("chart.pdf"));
    const QRectF target(100, 50, 2 * Size.width(), 2 * Size.height());

    QPainter painter(&printer);
    // The last argument asks for the layout of the 640 by 480 image, enlarged to fill the target,
    // and not for a new layout at 1280 by 960.
    FRenderer.Draw(FChart, painter, target, QSizeF(Size));
    painter.end();

    // Maps an image rectangle to the print target: positions are doubled and moved by (100, 50),
    // sizes doubled. A rectangle at (10, 20) of 30 by 40 becomes one at (120, 90) of 60 by 80.
    const auto scaled = [&](const QRectF &ARect) {
        return QRectF(target.topLeft() + ARect.topLeft() * 2, ARect.size() * 2);
    };
    EXPECT_EQ(Layout().Bounds, target);
    EXPECT_EQ(Layout().Plot, scaled(image.Plot));
    EXPECT_EQ(Layout().Legend, scaled(image.Legend));
    // The loop indexes both lists, so their lengths must agree first; a different number would
    // also mean that labels were thinned differently at the larger size.
    ASSERT_EQ(Layout().BottomAxis.Labels.size(), image.BottomAxis.Labels.size());
    for (std::size_t k = 0; k < image.BottomAxis.Labels.size(); ++k)
        EXPECT_EQ(Layout().BottomAxis.Labels[k].Rect, scaled(image.BottomAxis.Labels[k].Rect)) << k;
    // Series 0 is the bar series, the one whose marks are shown; its three points have both a
    // rectangle and a mark box to compare.
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(Layout().Series[0].Points[j].Rect, scaled(image.Series[0].Points[j].Rect)) << j;
        EXPECT_EQ(Layout().Series[0].Marks[j].Box, scaled(image.Series[0].Marks[j].Box)) << j;
    }
}
