/*
 * Checks the chart view by painting it into an image, then comparing single pixels and the
 * rectangles, scales and bar sizes its parts report. Painting computes the layout, so the tests
 * call it before they ask an axis or the legend for positions. Expected pixels are mostly found
 * through the axes' own ValueToPixel, which keeps them independent of font widths. One fixture
 * paints a bare view; the other puts a chart over a data grid and goes through the grid's screen
 * and print painting.
 */
#include "GxChartView.h"

#include "GxCanvas.h"
#include "GxChart.h"
#include "GxCustomDataGrid.h"
#include "GxGridPrintHelper.h"
#include "GxPrintRangeData.h"
#include "../../grid/tests/GxPinnedScreenTest.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const QRgb ChartWhite = qRgb(255, 255, 255);
// The colour expected of ticks and grid lines.
const QRgb ChartGray = qRgb(0x80, 0x80, 0x80);

// A view painted onto a white 600 x 400 image.
class TGxChartViewTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        // The base class sets up the pinned screen and has to go first; the view's rectangle then
        // covers the image exactly.
        TGxPinnedScreenTest::SetUp();
        View.FRect = {0, 0, 600, 400};
        Image.fill(Qt::white);
    }

    // The empty name makes the view choose one. TColor has red in its low byte, so the default
    // 0x0000FF is red. The series stays with the view, and the reference is for further settings.
    TGxBarSeries &Series(std::initializer_list<double> AValues, TColor AColor = 0x0000FF)
    {
        TGxBarSeries &series = View.AddBarSeries(QString());
        series.SetColor(AColor);
        for (double value : AValues)
            series.AddValue(value);
        return series;
    }
    // The image isn't cleared first, so repeated calls paint over each other. The painter ends
    // with the function, before a test reads pixels.
    void Paint()
    {
        QPainter painter(&Image);
        TGxCanvas canvas(painter);
        View.Paint(canvas);
    }
    bool Blank() const
    {
        QImage white(Image.size(), Image.format());
        white.fill(Qt::white);
        return Image == white;
    }
    QRgb Pixel(int AX, int AY) const { return Image.pixel(AX, AY); }

    TGxChartView View;
    QImage Image{600, 400, QImage::Format_RGB32};
};

} // namespace

TEST(NiceNumber, steps_are_two_five_or_ten_times_a_power_of_ten_never_below_the_raw_step)
{
    // A raw step that is already 1, 2 or 5 moves up to the next one, 2 giving 5 and 5 giving 10,
    // while 0.37 gives 0.5. Zero and negative steps give 0.
    const struct
    {
        double Raw, Nice;
    } cases[] = {{0.37, 0.5}, {13, 20}, {2, 5}, {1, 2}, {0, 0}, {5, 10}, {0.05, 0.1}, {199, 200}, {-3, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Raw);
        EXPECT_DOUBLE_EQ(NiceNumber(c.Raw), c.Nice);
    }
    EXPECT_EQ(NiceNumber(std::nan("")), 0);
    EXPECT_EQ(NiceNumber(std::numeric_limits<double>::infinity()), 0);
}

TEST_F(TGxChartViewTest, an_empty_name_takes_the_first_number_no_series_bears_ignoring_case)
{
    View.AddBarSeries("Series1");
    View.AddBarSeries("series3");

    // 1 is taken and 3 is too, in spite of its small letter, so the free numbers are 2 and then 4.
    EXPECT_EQ(View.AddBarSeries("").Name(), "Series2");
    EXPECT_EQ(View.AddBarSeries("").Name(), "Series4");
    EXPECT_EQ(View.IndexOfSeries("SERIES3"), 1);
    EXPECT_EQ(View.GetSeries(2).Index(), 2);
}

TEST_F(TGxChartViewTest, nothing_is_painted_without_series_one_value_each_or_a_value_that_is_no_number)
{
    // In turn: no value, one value, not a number, infinity, and two finite values whose distance
    // of 3.4e308 overflows a double. The second series is harmless, so one bad series is enough to
    // leave the chart blank.
    const std::initializer_list<double> cases[] = {{}, {4}, {1, std::nan(""), 3},
                                                   {1, std::numeric_limits<double>::infinity()},
                                                   {-1.7e308, 1.7e308}};
    Paint();
    EXPECT_TRUE(Blank());
    for (const auto &values : cases) {
        SCOPED_TRACE(values.size());
        View.Clear();
        Series(values);
        Series({2});

        Paint();

        EXPECT_TRUE(Blank());
    }
}

TEST_F(TGxChartViewTest, a_layout_without_a_plot_area_paints_nothing)
{
    Series({1, 2, 3});
    // The plot area keeps 30 pixels free above and below, so a height of 60 leaves none.
    View.FRect = {0, 0, 600, 60};

    Paint();

    EXPECT_TRUE(Blank());
}

TEST_F(TGxChartViewTest, positive_values_start_the_value_axis_at_zero_on_the_bottom_edge)
{
    Series({3, 8, 5});

    Paint();

    const TGxChartVertAxis &axis = View.LeftAxis();
    EXPECT_EQ(axis.StartValue(), 0);
    // Zero sits on the edge itself, and only the highest value keeps 30 pixels of distance.
    EXPECT_EQ(axis.ValueToPixel(0), axis.FRect.Bottom);
    EXPECT_EQ(axis.ValueToPixel(8), axis.FRect.Top + 30);
    EXPECT_EQ(Pixel(300, 10), ChartWhite);
    EXPECT_EQ(Pixel(View.BottomAxis().FRect.Left, 30), qRgb(0, 0, 0));
}

TEST_F(TGxChartViewTest, values_at_or_below_zero_leave_thirty_pixels_below_the_lowest)
{
    // Zero as the lowest value is treated like a negative one: the axis starts below it and not at
    // it.
    const double lows[] = {0, -4};
    for (double low : lows) {
        SCOPED_TRACE(low);
        View.Clear();
        Series({low, 8, 5});

        Paint();

        const TGxChartVertAxis &axis = View.LeftAxis();
        EXPECT_EQ(axis.ValueToPixel(low), axis.FRect.Bottom - 30);
        EXPECT_EQ(axis.ValueToPixel(8), axis.FRect.Top + 30);
    }
}

TEST_F(TGxChartViewTest, layout_follows_the_rectangle_the_legend_and_the_bar_count)
{
    Series({1, 2, 3});
    Series({2, 3, 4});

    Paint();

    const int w2 = 12;
    const TGxChartLegend &legend = View.Legend();
    EXPECT_EQ(legend.FRect.Right, 600 - w2);
    EXPECT_EQ(legend.FRect.Top, 30);
    EXPECT_EQ(View.BottomAxis().FRect.Right, legend.FRect.Left - w2);
    EXPECT_EQ(View.LeftAxis().FRect.Right, 50);
    EXPECT_EQ(View.LeftAxis().FRect.Bottom, 370);
    const int axisWidth = View.BottomAxis().FRect.Right - 50;
    // Three categories share the width as four parts, the bars fill 80 percent of a part, and two
    // series divide that. The result is rounded to an even number: a width of 450 gives 45, then
    // 46.
    int width = int(std::nearbyint(axisWidth / 4.0 * 0.8 / 2));
    width += width % 2;
    EXPECT_EQ(View.BarWidth(), width);
    // The margin is as wide as one group of two bars.
    EXPECT_EQ(View.BarMargin(), 2 * width);
    EXPECT_EQ(static_cast<TGxBarSeries &>(View.GetSeries(1)).BarOrder(), 1);
    EXPECT_EQ(static_cast<TGxBarSeries &>(View.GetSeries(1)).BarCount(), 2);
}

TEST_F(TGxChartViewTest, bars_stand_side_by_side_in_the_series_colours)
{
    Series({4, 6}, 0x0000FF);
    Series({5, 2}, 0x00FF00);

    Paint();

    const TGxChartHorzAxis &horz = View.BottomAxis();
    const TGxChartVertAxis &vert = View.LeftAxis();
    // The group is centred on its category, so half a bar to either side hits the middle of a bar.
    // Category 1 holds 6 and 2: height 1 lies inside both bars, height 3 only inside the first.
    const int x = horz.ValueToPixel(1), y = vert.ValueToPixel(1);
    EXPECT_EQ(Pixel(x - View.BarWidth() / 2, y), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(x + View.BarWidth() / 2, y), qRgb(0, 255, 0));
    EXPECT_EQ(Pixel(x + View.BarWidth() / 2, vert.ValueToPixel(3)), ChartWhite);
}

TEST_F(TGxChartViewTest, fewer_bar_values_than_raw_steps_step_the_categories_by_one_at_least)
{
    Series({1, 2, 3});

    Paint();

    // Three categories have room for a step below one, but there is nothing to label between two
    // categories.
    EXPECT_EQ(View.BottomAxis().ValueIncrement(), 1);
}

TEST_F(TGxChartViewTest, a_category_label_overlapping_the_one_before_is_skipped_with_its_tick_and_grid_line)
{
    // Negative values leave 30 pixels clear above the bottom edge, so no bar covers the grid line
    // tested 2 pixels above the axis.
    Series({-1, -2, -3, -4, -5, -6, -7, -8});
    for (const char *label : {"一二三四五六七八", "一二三四五六七八", "一二三四五六七八", "一二三四五六七八",
                              "一二三四五六七八", "一二三四五六七八", "一二三四五六七八", "一二三四五六七八"})
        View.BottomAxis().Add(QString::fromUtf8(label));

    Paint();

    const TGxChartHorzAxis &axis = View.BottomAxis();
    const int top = axis.FRect.Top;
    const int first = axis.ValueToPixel(0), second = axis.ValueToPixel(1);
    EXPECT_EQ(Pixel(first, top + 5), ChartGray);
    EXPECT_EQ(Pixel(first, top - 2), ChartGray);
    EXPECT_EQ(Pixel(second, top + 5), ChartWhite);
    EXPECT_EQ(Pixel(second, top - 2), ChartWhite);
    int drawn = 0;
    for (int i = 0; i < 8; ++i)
        drawn += Pixel(axis.ValueToPixel(i), top + 5) == ChartGray;
    // Skipping must not end the labelling: after an overlap, a later label with enough room is
    // drawn again.
    EXPECT_GT(drawn, 1);
    EXPECT_LT(drawn, 8);
}

TEST_F(TGxChartViewTest, values_far_from_zero_paint_their_own_ticks)
{
    // Doubles of this size lie 16 apart, so the three values become direct neighbours. A tick step
    // much smaller than that would leave the sum unchanged, and counting up by it would never
    // reach the end.
    Series({-1e17 - 10, -1e17, -1e17 + 10});

    Paint();

    EXPECT_FALSE(Blank());
    const TGxChartVertAxis &axis = View.LeftAxis();
    EXPECT_GT(axis.ValueIncrement(), 0);
    // The axis stays near the values and isn't stretched to zero.
    EXPECT_LT(axis.EndValue(), 0);
}

namespace {

// A chart cell over a data grid's range, painted and printed.
class TGxChartCellTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.SetColCount(12);
        Grid.SetRowCount(30);
        Grid.GetCells(1, 2).SetText("甲");
        Grid.GetCells(1, 3).SetText("乙");
        for (int col = 2; col <= 4; ++col) {
            // Row 2 gets 20, 30, 40 and row 3 gets 10, 15, 20, one row for each series; column 1
            // holds their names.
            Grid.GetCells(col, 2).SetAsFloat(col * 10);
            Grid.GetCells(col, 3).SetAsFloat(col * 5);
        }
        Chart = &Grid.AddChart(6, 1, 5, 20);
        // Columns 2 to 4 of rows 2 and 3, the numbers without the names.
        Chart->SetDataSouce(2, 2, 4, 3);
        Chart->Series(0).SetColor(0x0000FF);
        Chart->Series(1).SetColor(0x00FF00);
    }

    TVornDataGrid Grid;
    TGxChart *Chart = nullptr;
};

} // namespace

TEST_F(TGxChartCellTest, a_chart_cell_shows_its_bars_in_the_series_colours)
{
    Grid.show();
    // The size has to be set before the image is made from the viewport's size.
    Grid.resize(1000, 800);
    QImage image(Grid.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);

    Grid.viewport()->render(&image);

    TGxChartView &view = Chart->ChartView();
    // Narrower bars would put the points half a bar from the centre on an edge.
    ASSERT_GT(view.BarWidth(), 2);
    const int x = view.BottomAxis().ValueToPixel(2);
    // Category 2 holds 40 and 20, so the height of 5 is inside both bars.
    const int y = view.LeftAxis().ValueToPixel(5);
    EXPECT_EQ(image.pixel(x - view.BarWidth() / 2, y), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(x + view.BarWidth() / 2, y), qRgb(0, 255, 0));
}

TEST_F(TGxChartCellTest, printing_at_twice_the_screen_resolution_doubles_margins_and_legend_not_ticks)
{
    QImage page(1600, 1200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    TGxPrintRangeData range{0, 0, 1, 1, 6, 1};
    TGxGridPrintInfo info;
    info.Canvas = &painter;
    info.PrintRange = &range;
    info.ColSizes = {0, 1200};
    info.RowSizes = {0, 1000};
    // Twice the 96 pixels per inch of the screen: the left margin of 50 becomes 100 and the top
    // one of 30 becomes 60.
    info.ReportPixelsPerInchX = 192;

    Grid.PaintForPrint(info);
    painter.end();

    TGxChartView &view = Chart->ChartView();
    const TGxChartVertAxis &vert = view.LeftAxis();
    EXPECT_EQ(vert.FRect.Right - vert.FRect.Left, 100);
    EXPECT_EQ(vert.FRect.Top - view.FRect.Top, 60);
    // Text is measured in the font scaled for the printer, as the legend's width depends on the
    // wider of the two names; the fixed parts add 26 + 40 = 66 pixels.
    const QFontMetrics metrics(TGxCanvas::ScaledFont(Chart->RealFont(), 192));
    const int names = std::max(metrics.horizontalAdvance("甲"), metrics.horizontalAdvance("乙"));
    EXPECT_EQ(view.Legend().Width(), names + 2 * 13 + 4 * 2 * 5);
    const TGxChartHorzAxis &horz = view.BottomAxis();
    const int x = horz.ValueToPixel(0);
    // The tick covers the pixel at 2 and has ended at 3, so it isn't lengthened for the higher
    // resolution.
    EXPECT_EQ(page.pixel(x, horz.FRect.Top + 2), ChartGray);
    EXPECT_EQ(page.pixel(x, horz.FRect.Top + 3), ChartWhite);
}
