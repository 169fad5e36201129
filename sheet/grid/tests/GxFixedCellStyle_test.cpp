/*
 * Checks the style object of the header cells, first alone and then as part of a grid. The
 * stand-alone tests count change notifications and compare a copy with its source. The grid tests
 * switch the visual style and read the colours it writes into the grid and its header style.
 */
#include "GxCustomGrid.h"
#include "GxFixedCellStyle.h"
#include "Screen.h"

#include <gtest/gtest.h>

TEST(TGxFixedCellStyle, setters_notify_only_on_change_and_gradient_value_never)
{
    TGxFixedCellStyle style;
    int changes = 0;
    style.SetOnChange([&](TGxGridResObject *) { ++changes; });

    // A header style starts with 0xCEB69E, so this call changes nothing. The next two calls change
    // a colour and count, while the gradient flag changes without a notification, which leaves 2.
    style.SetGridLineColor(0xCEB69E);
    style.SetGridLineColor(0x123456);
    style.SetBgColors(2, 0x111111);
    style.SetUseGradientColorValue(true);

    EXPECT_EQ(changes, 2);
    EXPECT_EQ(style.GetBgColors(2), 0x111111u);
}

TEST(TGxFixedCellStyle, assign_copies_every_colour_but_not_show_flat_col)
{
    TGxFixedCellStyle source, target;
    source.SetFontColor(0x010203);
    source.SetGradientStart(40);
    source.SetGradientStopColors(3, 0x445566);
    source.SetUseGradientColorValue(true);
    source.SetShowFlatCol(true);
    int changes = 0;
    target.SetOnChange([&](TGxGridResObject *) { ++changes; });

    target.Assign(source);

    EXPECT_EQ(target.FontColor(), 0x010203u);
    EXPECT_EQ(target.GradientStart(), 40);
    EXPECT_EQ(target.GetGradientStopColors(3), 0x445566u);
    EXPECT_TRUE(target.UseGradientColorValue());
    EXPECT_FALSE(target.ShowFlatCol());
    // The whole copy ends in a single notification, not one per copied colour.
    EXPECT_EQ(changes, 1);
}

TEST(TGxFixedCellStyle, excel_2010_sets_its_colours_and_the_flat_border)
{
    TGxCustomGrid grid;

    grid.SetVisualStyle(vsExcel2010);

    EXPECT_EQ(grid.GridLineColor(), 0xDDDCDAu);
    EXPECT_EQ(grid.BorderColor(), 0x868686u);
    EXPECT_FALSE(grid.Ctl3D());
    EXPECT_TRUE(grid.FixedCellStyle().ShowFlatCol());
    EXPECT_EQ(grid.FixedCellStyle().GetGradientStopColors(1), 0x71EFFFu);
    EXPECT_EQ(grid.FixedCellStyle().FontColor(), 0x3E4127u);
}

TEST(TGxFixedCellStyle, setting_the_current_look_again_keeps_single_changes)
{
    TGxCustomGrid grid;
    grid.SetVisualStyle(vsExcel2007);
    grid.SetGridLineColor(0x0000FF);
    grid.FixedCellStyle().SetBgColors(0, 0x00FF00);

    // Choosing the style already in force must do nothing; applying it again would overwrite the
    // two colours set above.
    grid.SetVisualStyle(vsExcel2007);
    EXPECT_EQ(grid.GridLineColor(), 0x0000FFu);
    grid.SetVisualStyle(vsCustom);

    EXPECT_EQ(grid.FixedCellStyle().GetBgColors(0), 0x00FF00u);
    EXPECT_EQ(grid.FixedCellStyle().GridLineHightlightColor(), 0x3196F7u);
}

TEST(TGxFixedCellStyle, classic_takes_the_button_face_of_the_moment_for_the_hot_background)
{
    TGxCustomGrid grid;

    grid.SetVisualStyle(vsClassic);

    // 0xFF00000F is a symbolic colour that ColorToRGB resolves before the mask is applied, so
    // entry 2 holds a plain RGB value. Entry 0 below keeps the symbolic one unresolved.
    EXPECT_EQ(grid.FixedCellStyle().GetBgColors(2), plat::ColorToRGB(0xFF00000F) & 0xBFBFDF);
    EXPECT_EQ(grid.FixedCellStyle().GetBgColors(0), 0xFF00000Fu);
    EXPECT_FALSE(grid.FixedCellStyle().ShowGradient());
    EXPECT_EQ(grid.GridLineColor(), 0xC0C0C0u);
}

TEST(TGxFixedCellStyle, transparent_background_is_an_option_bit_and_header_style_starts_without_options)
{
    TGxCustomGrid grid;

    grid.SetTransparentBackground(true);

    EXPECT_TRUE(grid.OptionsEx().Contains(goTransparent));
    // The transparency bit lands in the grid's own options and must not show up in those of the
    // header style.
    EXPECT_TRUE(grid.FixedCellStyle().Options().Empty());
    EXPECT_EQ(grid.FixedCellStyle().GridLineColor(), 0xCEB69Eu);
}
