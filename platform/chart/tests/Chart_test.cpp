/*
 * Exercises the chart model without drawing it: a chart owns its series, and each series keeps
 * points in the order they were added. The tests follow series through adding, removal and
 * clearing, then check palette lookup, point editing and sample data. Candle series get extra
 * attention because their data is split between points and a parallel list of candles. The last
 * test checks the kind and orientation that the series classes report.
 */
#include "Chart.h"
#include "ChartSeriesKinds.h"

#include "Exception.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

// Copies the values out, so that a result can be kept and compared after the series has been
// filled again.
std::vector<double> ValuesOf(const ChartSeries &ASeries)
{
    std::vector<double> values;
    for (const ChartPoint &point : ASeries.Points())
        values.push_back(point.Value);
    return values;
}

} // namespace

TEST(Chart, a_series_added_belongs_to_the_chart_and_leaves_it_freed)
{
    Chart chart;

    BarSeries *bar = chart.AddSeries<BarSeries>();
    PieSeries *pie = chart.AddSeries<PieSeries>();
    // The pointer in bar is dead from here on; the checks below use only pie.
    chart.RemoveSeries(bar);
    Chart other;
    // A series of another chart is passed in, and the call must leave it alone: other still counts
    // one series at the end.
    chart.RemoveSeries(other.AddSeries<LineSeries>());

    EXPECT_EQ(pie->ParentChart(), &chart);
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.Series(0), pie);
    // An index past the end or below zero gives null and does not raise, unlike the point setters
    // of a series.
    EXPECT_EQ(chart.Series(1), nullptr);
    EXPECT_EQ(chart.Series(-1), nullptr);
    EXPECT_EQ(chart.IndexOfSeries(pie), 0);
    EXPECT_EQ(other.SeriesCount(), 1);
}

TEST(Chart, clear_frees_the_series_and_restores_every_setting_but_the_built_mark)
{
    Chart chart;
    chart.AddSeries<BarSeries>();
    chart.Palette = {0x111111};
    chart.View3D = false;
    chart.Title.Caption = QStringLiteral("标题");
    chart.Legend.Alignment = TLegendAlignment::Bottom;
    chart.LeftAxis.Maximum = 9;
    chart.BottomAxis.Grid.Color = 0x123456;
    chart.Built = true;

    chart.Clear();

    // Defaults are read from an untouched chart, so this test need not change when a default does.
    const Chart fresh;
    EXPECT_EQ(chart.SeriesCount(), 0);
    EXPECT_EQ(chart.Palette, fresh.Palette);
    EXPECT_EQ(chart.View3D, fresh.View3D);
    EXPECT_EQ(chart.Title.Caption, QString());
    EXPECT_EQ(chart.Legend.Alignment, fresh.Legend.Alignment);
    EXPECT_EQ(chart.LeftAxis.Maximum, 0);
    EXPECT_EQ(chart.BottomAxis.Grid.Color, fresh.BottomAxis.Grid.Color);
    EXPECT_TRUE(chart.Built);
}

TEST(Chart, palette_colours_repeat_and_an_empty_palette_gives_black)
{
    Chart chart;
    chart.Palette = {0x01, 0x02, 0x03};

    EXPECT_EQ(chart.PaletteColor(0), 0x01u);
    // Indexes wrap around the palette: with three colours, index 4 lands on 4 mod 3 = 1, the
    // second colour.
    EXPECT_EQ(chart.PaletteColor(4), 0x02u);
    chart.Palette.clear();
    EXPECT_EQ(chart.PaletteColor(0), 0u);
}

TEST(ChartSeries, points_keep_their_order_and_labels_change_in_place)
{
    LineSeries series;

    // Add returns the index of the new point, which is what SetLabel and SetLegendText take.
    EXPECT_EQ(series.Add(3, QStringLiteral("a")), 0);
    EXPECT_EQ(series.Add(5, {}, 0x0000FF), 1);
    series.SetLabel(1, QStringLiteral("北\r\n京"));
    series.SetLegendText(1, QStringLiteral("北京"));

    ASSERT_EQ(series.Count(), 2);
    EXPECT_EQ(series.Points()[0].Label, "a");
    EXPECT_EQ(series.Points()[0].Color, clDefault);
    EXPECT_EQ(series.Points()[1].Label, "北\r\n京");
    EXPECT_EQ(series.Points()[1].LegendText, "北京");
    EXPECT_EQ(series.Points()[1].Color, 0x0000FFu);
    // With two points the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_TRUE(quilltest::Raised<EListError>([&] { series.SetLabel(2, {}); }));
    EXPECT_TRUE(quilltest::Raised<EListError>([&] { series.SetLegendText(-1, {}); }));
}

// Samples depend on the series' place in its chart and on its kind, not on a running random state.
// The first bar series of another chart therefore repeats the values of this one, while the second
// bar series here differs.
TEST(ChartSeries, sample_values_are_the_same_each_time_for_a_place_and_a_kind)
{
    Chart chart;
    BarSeries *first = chart.AddSeries<BarSeries>();
    BarSeries *second = chart.AddSeries<BarSeries>();
    LineSeries *line = chart.AddSeries<LineSeries>();

    first->FillSampleValues(5);
    const std::vector<double> once = ValuesOf(*first);
    // Filling replaces the points: the series still equals the first five values afterwards and
    // has not grown to ten.
    first->FillSampleValues(5);
    second->FillSampleValues(5);
    line->FillSampleValues(5);
    Chart again;
    BarSeries *same = again.AddSeries<BarSeries>();
    same->FillSampleValues(5);

    ASSERT_EQ(once.size(), 5u);
    EXPECT_EQ(ValuesOf(*first), once);
    EXPECT_EQ(ValuesOf(*same), once);
    EXPECT_NE(ValuesOf(*second), once);
    EXPECT_NE(ValuesOf(*line), ValuesOf(*second));
    first->FillSampleValues(0);
    EXPECT_EQ(first->Count(), 0);
}

TEST(CandleSeries, sample_candles_hold_their_open_and_close_and_go_with_clear)
{
    CandleSeries candles;

    candles.FillSampleValues(3);
    const std::size_t sampled = candles.Candles().size();
    // The candle and its close are copied before Clear empties both lists. The close is not part
    // of the candle; it is the value of the point at the same index.
    const ChartCandle sample = candles.Candles()[0];
    const double close = candles.Points()[0].Value;
    candles.Clear();

    EXPECT_EQ(sampled, 3u);
    EXPECT_LE(sample.Low, std::min(sample.Open, close));
    EXPECT_GE(sample.High, std::max(sample.Open, close));
    EXPECT_EQ(candles.Count(), 0);
    EXPECT_TRUE(candles.Candles().empty());
}

TEST(CandleSeries, a_value_alone_is_a_flat_candle)
{
    CandleSeries candles;

    candles.Add(7);
    // The arguments run open, high, low, close: 9 is read back as the high and 4 as the point's
    // value. Add(7) above has only a close, so open, high and low all take 7.
    candles.AddCandle(1, 9, 0.5, 4);

    ASSERT_EQ(candles.Candles().size(), 2u);
    EXPECT_EQ(candles.Candles()[0].Open, 7);
    EXPECT_EQ(candles.Candles()[0].High, 7);
    EXPECT_EQ(candles.Candles()[0].Low, 7);
    EXPECT_EQ(candles.Points()[1].Value, 4);
    EXPECT_EQ(candles.Candles()[1].High, 9);
}

TEST(ChartSeriesKinds, kinds_and_orientation)
{
    Chart chart;
    const struct
    {
        ChartSeries *Series;
        TChartSeriesKind Kind;
        bool Horizontal;
    } cases[] = {
        {chart.AddSeries<PieSeries>(), TChartSeriesKind::Pie, false},
        {chart.AddSeries<DonutSeries>(), TChartSeriesKind::Donut, false},
        {chart.AddSeries<HorizBarSeries>(), TChartSeriesKind::HorizBar, true},
        {chart.AddSeries<HorizLineSeries>(), TChartSeriesKind::HorizLine, true},
        {chart.AddSeries<HorizAreaSeries>(), TChartSeriesKind::HorizArea, true},
        {chart.AddSeries<BubbleSeries>(), TChartSeriesKind::Bubble, false},
        {chart.AddSeries<TriSurfaceSeries>(), TChartSeriesKind::TriSurface, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Kind));
        EXPECT_EQ(c.Series->Kind(), c.Kind);
        EXPECT_EQ(c.Series->IsHorizontal(), c.Horizontal);
    }
    // A donut is also a pie by inheritance, so code that casts to PieSeries accepts both. The
    // indexes here rely on the order of the table above.
    EXPECT_NE(dynamic_cast<PieSeries *>(cases[1].Series), nullptr);
    EXPECT_TRUE(cases[0].Series->ColorEachPoint);
}
