/*
 * Checks how a chart builds its series from a range of grid cells, follows later edits and is
 * tracked by the grid. Each row of the range is a series, the column to its left gives the series
 * name and the row above it gives the axis labels.
 */
#include "GxChart.h"

#include "Exception.h"
#include "GxChartView.h"
#include "GxKindTestGrid.h"

namespace {

class TGxChartTest : public TGxKindTestGrid
{
protected:
    void SetUp() override
    {
        TGxKindTestGrid::SetUp();
        Chart = &Grid.AddChart(6, 1, 2, 2);
        // Names go in column 1 and values of row * 10 + col in columns 2 to 4, so a value tells
        // its cell: 64 is row 6, column 4. Row 4 stays empty, which means no labels.
        for (std::int32_t row = 5; row <= 6; ++row) {
            Grid.GetCells(1, row).SetText(QStringLiteral("第%1行").arg(row));
            for (std::int32_t col = 2; col <= 4; ++col)
                Grid.GetCells(col, row).SetAsFloat(row * 10 + col);
        }
    }

    TGxChart *Chart = nullptr;
};

} // namespace

TEST_F(TGxChartTest, an_inverted_range_raises)
{
    try {
        Chart->SetDataSouce(4, 5, 2, 6);
        FAIL();
    } catch (const EPlainError &AError) {
        EXPECT_EQ(AError.Message(), "范围不正确");
    }
}

TEST_F(TGxChartTest, one_series_per_row_named_from_the_column_before)
{
    Chart->SetDataSouce(2, 5, 4, 6);

    ASSERT_EQ(Chart->SeriesCount(), 2);
    EXPECT_EQ(Chart->Series(1).Name(), "第6行");
    ASSERT_EQ(Chart->Series(1).Count(), 3);
    EXPECT_EQ(Chart->Series(1).GetValue(2), 64);
    EXPECT_LE(Chart->Series(0).Color(), 0xFEFEFEu);
    EXPECT_EQ(Chart->BottomAxis().Items().Count(), 0);
}

TEST_F(TGxChartTest, labels_come_from_the_row_above_when_one_is_filled)
{
    Grid.GetCells(3, 4).SetText("二月");

    Chart->SetDataSouce(2, 5, 4, 6);

    TGxAxisItems &labels = Chart->BottomAxis().Items();
    // One filled cell above the range is enough to create a label for each of its three columns,
    // blank where the cell is empty.
    ASSERT_EQ(labels.Count(), 3);
    EXPECT_EQ(labels.GetItem(0).Text, "");
    EXPECT_EQ(labels.GetItem(1).Text, "二月");
    EXPECT_EQ(labels.GetItem(2).Value, 2);
}

TEST_F(TGxChartTest, changes_in_the_range_follow_and_the_corner_changes_nothing)
{
    Chart->SetDataSouce(2, 5, 4, 6);

    // The edits hit a name, a value, a label and the corner in turn. Column 3 is the second of the
    // range, so it changes value 1 of series 0.
    Grid.GetCells(1, 6).SetText("新名");
    Grid.GetCells(3, 5).SetAsFloat(7);
    Grid.GetCells(4, 4).SetText("三月");
    Grid.GetCells(1, 4).SetText("角");

    EXPECT_EQ(Chart->Series(1).Name(), "新名");
    EXPECT_EQ(Chart->Series(0).GetValue(1), 7);
    ASSERT_EQ(Chart->BottomAxis().Items().Count(), 3);
    EXPECT_EQ(Chart->BottomAxis().Items().GetItem(2).Text, "三月");
    EXPECT_EQ(Chart->Series(0).Name(), "第5行");
    EXPECT_FALSE(Chart->CheckDataSourceChange(Grid, Grid.GetCells(5, 5)));
}

TEST_F(TGxChartTest, add_chart_merges_its_span_and_charts_leave_the_list_when_freed)
{
    TGxChart &chart = Grid.AddChart(2, 2, 3, 2);

    EXPECT_EQ(Grid.GetCellBounds(chart), QRect(QPoint(2, 2), QPoint(4, 3)));
    EXPECT_EQ(&Grid.GetChartCells(2, 2), &chart);
    EXPECT_EQ(Grid.ChartCount(), 2);
    // Changing the type frees the chart, so the chart reference must not be used from here on.
    Grid.SetCellTypes(2, 2, cellDefault);
    EXPECT_EQ(Grid.ChartCount(), 1);
}
