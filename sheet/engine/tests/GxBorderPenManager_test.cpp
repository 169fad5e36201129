/*
 * Checks the cache that turns a border style, a colour and a pixel density into a pen. Asking
 * twice for the same three values must return the same pointer, while a change in colour or
 * density makes a further pen. Widths depend on the screen density too, so the tests that measure
 * them pin it before they build their cache.
 */
#include "GxBorderPenManager.h"
#include "Screen.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/QPen>

TEST(GxPenCache, no_line_gives_no_pen_and_caches_nothing)
{
    TGxBorderPenManager cache;

    // No line is answered with a null pointer, so a caller has to check before it draws.
    EXPECT_EQ(cache.GetHPen(gbsNone, clRed, 96), nullptr);
    EXPECT_EQ(cache.Count(), 0);
}

TEST(GxPenCache, the_same_look_gives_the_same_pen)
{
    TGxBorderPenManager cache;

    const QPen *first = cache.GetHPen(gbsThin, clRed, 96);
    const QPen *again = cache.GetHPen(gbsThin, clRed, 96);
    const QPen *otherColour = cache.GetHPen(gbsThin, clBlue, 96);
    const QPen *otherDensity = cache.GetHPen(gbsThin, clRed, 300);

    EXPECT_EQ(first, again);
    EXPECT_NE(first, otherColour);
    EXPECT_NE(first, otherDensity);
    // Four requests leave three pens: red at 96, blue at 96 and red at 300.
    EXPECT_EQ(cache.Count(), 3);
}

TEST(GxPenCache, line_styles_map_to_dash_and_width)
{
    struct Case
    {
        TGxGridBorderStyle style;
        int ppi;
        Qt::PenStyle dash;
        int width;
    };
    const Case cases[] = {
        {gbsThin, 96, Qt::SolidLine, 1},
        {gbsMedium, 96, Qt::SolidLine, 2},
        {gbsDouble, 96, Qt::SolidLine, 2},
        {gbsThick, 96, Qt::SolidLine, 3},
        {gbsDashed, 96, Qt::DashLine, 1},
        {gbsMedium_dashed, 96, Qt::DashLine, 2},
        {gbsDotted, 96, Qt::DotLine, 1},
        {gbsHair, 96, Qt::DotLine, 1},
        {gbsDash_dot, 96, Qt::DashDotLine, 1},
        {gbsMedium_dash_dot, 96, Qt::DashDotLine, 2},
        {gbsSlanted_dash_dot, 96, Qt::DashDotLine, 2},
        {gbsDash_dot_dot, 96, Qt::DashDotDotLine, 1},
        {gbsMedium_dash_dot_dot, 96, Qt::DashDotDotLine, 2},
        // Other densities scale the width by density / 144, at least 1.
        {gbsThin, 600, Qt::SolidLine, 4},
        {gbsThick, 300, Qt::SolidLine, 6},
        {gbsThin, 72, Qt::SolidLine, 1},
        {gbsMedium, 72, Qt::SolidLine, 1},
        {static_cast<TGxGridBorderStyle>(20), 600, Qt::SolidLine, 1},
    };
    // With the screen at 96, rows of that density keep the base width. Thick at 300 gives 3 * 300
    // / 144 = 6.25, so 6; thin at 72 gives 0.5, raised to 1. Style 20 is no known style and stays
    // solid and 1 wide even at 600.
    plat::PinPixelsPerInch(96);
    TGxBorderPenManager cache;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.style) << " at " << c.ppi);

        const QPen *pen = cache.GetHPen(c.style, 0x0080FF, c.ppi);

        // Stops the test here, as the lines below dereference the pen.
        ASSERT_NE(pen, nullptr);
        EXPECT_EQ(pen->style(), c.dash);
        EXPECT_EQ(pen->width(), c.width);
        EXPECT_EQ(pen->capStyle(), Qt::FlatCap);
        EXPECT_EQ(pen->joinStyle(), Qt::MiterJoin);
        // The low byte of the colour number is red: 0x0080FF has red FF, green 80 and blue 00.
        EXPECT_EQ(pen->color(), QColor(0xFF, 0x80, 0x00));
    }
}

TEST(GxPenCache, the_screen_density_keeps_the_base_width)
{
    plat::PinPixelsPerInch(120);
    TGxBorderPenManager cache;

    const QPen *atScreen = cache.GetHPen(gbsThick, clBlack, 120);
    const QPen *at96 = cache.GetHPen(gbsThick, clBlack, 96);

    // Now 120 is the screen's density and keeps the 3, while 96 is scaled: 3 * 96 / 144 = 2.
    EXPECT_EQ(atScreen->width(), 3);
    EXPECT_EQ(at96->width(), 2);
    // Replaces the 120, which would otherwise stay in force for later tests.
    plat::PinPixelsPerInch(0);
}

TEST(GxPenCache, system_colours_are_drawn_in_their_palette_colour)
{
    TGxBorderPenManager cache;

    const QPen *pen = cache.GetHPen(gbsThin, clWindowText, 96);

    // The expected role is Text, not WindowText, which a palette may colour differently.
    EXPECT_EQ(pen->color().rgb(), QGuiApplication::palette().color(QPalette::Active, QPalette::Text).rgb());
}
