/*
 * Checks what applying the Excel 2013 theme leaves on a chart shape. Each test adds a chart, runs
 * the theme builder on it and hands the left and bottom axes to two helpers that state the
 * expected look of a value axis and of a category axis. The flag passed to the builder decides the
 * pairing: false puts values on the left axis, true on the bottom one.
 */
#include "ChartShapeTestKit.h"
#include "OrviChartAxis.h"
#include "OrviChartLegend.h"
#include "OrviChartShapeTheme.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

using TOrviChartShapeThemeTest = charttest::TChartShapeTest;

// The grid shows while the axis line and ticks are off. Width and tick lengths are checked even
// though those parts are hidden.
void ExpectValueAxis(const TOrviChartAxisItem &AItem)
{
    EXPECT_TRUE(AItem.Visible);
    EXPECT_TRUE(AItem.Grid().Border().Visible);
    EXPECT_EQ(AItem.Grid().Border().Color, 0xD9D9D9u);
    EXPECT_FALSE(AItem.Axis().Visible);
    EXPECT_EQ(AItem.Axis().Width, 2);
    EXPECT_FALSE(AItem.Ticks().Visible);
    EXPECT_EQ(AItem.Ticks().Length, 2);
    EXPECT_EQ(AItem.MinorTicks().Length, 1);
    EXPECT_EQ(AItem.PositionPercent, -3.0);
    EXPECT_TRUE(AItem.Labels().IsOnAxis);
    EXPECT_EQ(AItem.MaximumOffset, 25);
    EXPECT_EQ(AItem.MinimumOffset, 0);
}

// The reverse of the value axis: a solid line is drawn and the grid is off, yet the grid colour
// must still be set.
void ExpectCategoryAxis(const TOrviChartAxisItem &AItem)
{
    EXPECT_TRUE(AItem.Visible);
    EXPECT_FALSE(AItem.Grid().Border().Visible);
    EXPECT_EQ(AItem.Grid().Border().Color, 0xD9D9D9u);
    EXPECT_TRUE(AItem.Axis().Visible);
    EXPECT_EQ(AItem.Axis().Color, 0xD9D9D9u);
    EXPECT_EQ(AItem.Axis().Width, 1);
    EXPECT_FALSE(AItem.Axis().IsDash);
    EXPECT_EQ(AItem.PositionPercent, 0);
    EXPECT_FALSE(AItem.Labels().IsOnAxis);
    EXPECT_EQ(AItem.MaximumOffset, 0);
}

} // namespace

TEST_F(TOrviChartShapeThemeTest, the_excel_2013_theme_sets_axes_legend_marks_and_a_flat_view)
{
    const auto shape = AddChart();
    // These settings start at values the theme has to overwrite, so a theme that skipped one would
    // fail below. The legend title is the exception and must survive.
    shape->Marks().Visible = true;
    shape->View3D().Enabled = true;
    shape->Legend().Title = QStringLiteral("图例");
    shape->Axis().Left().Labels().Size = 30;
    shape->Axis().Left().AutomaticMaximum = false;
    shape->Axis().Left().MaximumRound = true;

    TOrviChartShapeThemeBuilder::Build<TOrviExcel2013ShapeTheme>(*shape, false);

    ExpectValueAxis(shape->Axis().Left());
    ExpectCategoryAxis(shape->Axis().Bottom());
    EXPECT_EQ(shape->Axis().Left().Labels().Size, 0);
    EXPECT_EQ(shape->Axis().Left().Labels().Separation, 10);
    EXPECT_TRUE(shape->Axis().Left().AutomaticMaximum);
    EXPECT_FALSE(shape->Axis().Left().MaximumRound);
    EXPECT_TRUE(shape->Legend().Visible);
    EXPECT_EQ(shape->Legend().Alignment, zaBottom);
    EXPECT_EQ(shape->Legend().Title, "图例");
    EXPECT_FALSE(shape->Marks().Visible);
    EXPECT_FALSE(shape->View3D().Enabled);
}

TEST_F(TOrviChartShapeThemeTest, a_horizontal_chart_takes_the_bottom_axis_for_values)
{
    const auto shape = AddChart();

    TOrviChartShapeThemeBuilder::Build<TOrviExcel2013ShapeTheme>(*shape, true);

    ExpectValueAxis(shape->Axis().Bottom());
    ExpectCategoryAxis(shape->Axis().Left());
}
