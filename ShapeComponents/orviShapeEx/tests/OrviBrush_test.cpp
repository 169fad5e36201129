/*
 * Checks colour arithmetic and the objects that make up a brush: gradient, transform, position and
 * brush bitmap. These objects are nested, and a change in an inner one travels outward through the
 * change callbacks, so the tests count calls as well as compare values. Setters given an equal
 * value stay quiet, with SetPoint as the exception, and an Assign is expected to report once
 * however much it copies.
 */
#include "OrviBitmap.h"
#include "OrviBrush.h"

#include <gtest/gtest.h>

TEST(OrviColor, premultiply_and_back)
{
    // White at alpha 0x40 gives 255 * 64 / 255 = 64, so each channel is 0x40. With alpha 0 the
    // colour is lost and the result is plain 0.
    const struct
    {
        TOrviColor Straight;
        TOrviColor Premultiplied;
    } cases[] = {
        {0x80FF0000, 0x80800000}, {0xFF123456, 0xFF123456}, {0x00FFFFFF, 0}, {0x40FFFFFF, 0x40404040},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Straight);
        EXPECT_EQ(OrviPremultiply(c.Straight), c.Premultiplied);
    }
    EXPECT_EQ(OrviUnpremultiply(0x80800000), 0x80FF0000);
    // Alpha 0 has nothing to divide by, so the answer is 0 whatever the colour bits hold.
    EXPECT_EQ(OrviUnpremultiply(0x00123456), 0u);
}

TEST(OrviColor, opacity_and_blend_round_half_to_even)
{
    EXPECT_EQ(OrviColorWithOpacity(0xFF112233, 1), 0xFF112233);
    EXPECT_EQ(OrviColorWithOpacity(0xFF112233, 0.5f), 0x80112233); // 127.5 -> 128
    EXPECT_EQ(OrviColorWithOpacity(0x05112233, 0.5f), 0x02112233); // 2.5 -> 2
    // Halfway from 0 to 255 is 127.5, which goes to the even 128, or 0x80.
    EXPECT_EQ(OrviBlendColor(0xFF000000, 0xFFFFFFFF, 0.5f), 0xFF808080);
    // Alpha comes last in the arguments but sits in the top byte.
    EXPECT_EQ(OrviMakeColor(1, 2, 3, 4), 0x04010203u);
}

TEST(TOrviGradient, a_new_gradient_runs_black_to_white_top_down)
{
    TOrviGradient gradient;

    EXPECT_EQ(gradient.InterpolateColor(0.5f), 0xFF808080);
    // Offsets below 0 and above 1 give the end colours.
    EXPECT_EQ(gradient.InterpolateColor(-1), 0xFF000000);
    EXPECT_EQ(gradient.InterpolateColor(2), 0xFFFFFFFF);
    EXPECT_EQ(gradient.StartPosition()->Point(), (TOrviPoint{0, 0}));
    EXPECT_EQ(gradient.StopPosition()->Point(), (TOrviPoint{0, 1}));
}

TEST(TOrviGradient, offsets_outside_the_points_take_the_end_colours)
{
    TOrviGradient gradient;
    (*gradient.Points())[0] = {0xFF0000FF, 0.2f};
    (*gradient.Points())[1] = {0xFFFF0000, 0.8f};

    // 0.1 lies before the first point at 0.2, so the blue is used unchanged instead of being
    // extrapolated.
    EXPECT_EQ(gradient.InterpolateColor(0.1f), 0xFF0000FF);
    EXPECT_EQ(gradient.InterpolateColor(0.9f), 0xFFFF0000);
}

TEST(TOrviGradient, the_last_point_at_or_before_the_offset_decides)
{
    TOrviGradient gradient;
    gradient.Points()->Clear();
    gradient.Points()->Add(0xFF000000, 0);
    gradient.Points()->Add(0xFF0000FF, 0.5f);
    // Two points on one offset make a hard edge; the later one wins at exactly 0.5.
    gradient.Points()->Add(0xFFFF0000, 0.5f);
    gradient.Points()->Add(0xFFFFFFFF, 1);

    EXPECT_EQ(gradient.InterpolateColor(0.5f), 0xFFFF0000); // a zero span answers its own colour
    // Halfway from red to white: green and blue reach 127.5 and round to 0x80.
    EXPECT_EQ(gradient.InterpolateColor(0.75f), 0xFFFF8080);

    gradient.Points()->Clear();
    gradient.Points()->Add(0xFF000000, 0);
    // One point is not enough for a gradient, so the result is 0, not that point's colour.
    EXPECT_EQ(gradient.InterpolateColor(0), 0u);
}

TEST(TOrviBrush, assign_copies_and_fires_once)
{
    // The constructor's style also becomes the default style; SetStyle below changes the current
    // style only, so the copy must carry two different values.
    TOrviBrush source(ovBrushNone, 0xFF00FF00);
    source.SetStyle(ovBrushGradient);
    source.Gradient()->SetStyle(ovRadialGradient);
    source.Gradient()->RadialTransform()->Position()->SetPoint({3, 4});
    TOrviBrush target(ovBrushSolid, 0xFF000000);
    int fired = 0;
    target.OnChanged = [&fired] { ++fired; };

    target.Assign(source);

    // Style, colour and the nested gradient all change, yet the listener hears of it once.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(target.Style(), ovBrushGradient);
    EXPECT_EQ(target.DefaultStyle(), ovBrushNone);
    EXPECT_EQ(target.Color(), 0xFF00FF00);
    EXPECT_EQ(target.Gradient()->Style(), ovRadialGradient);
    // The copied position also has to reach the target's matrix, where x is m31.
    EXPECT_EQ(target.Gradient()->RadialTransform()->Matrix().m31, 3);
}

TEST(TOrviBrush, colour_of_a_gradient_brush_reaches_its_first_point)
{
    TOrviBrush brush(ovBrushGradient, 0xFF000000);
    int fired = 0;
    brush.OnChanged = [&fired] { ++fired; };

    brush.SetColor(0xFF123456);
    // Repeating the colour, or the style on the next line, changes nothing and must not fire.
    brush.SetColor(0xFF123456);
    brush.SetStyle(ovBrushGradient);

    EXPECT_EQ(fired, 1);
    EXPECT_EQ((*brush.Gradient()->Points())[0].Color, 0xFF123456);
    brush.Gradient()->SetStyle(ovRadialGradient);
    // The change is made on the gradient, and the brush passes it on.
    EXPECT_EQ(fired, 2);
}

TEST(TOrviTransform, matrix_follows_the_positions)
{
    TOrviTransform transform;
    int fired = 0;
    transform.OnChanged = [&fired] { ++fired; };

    transform.Position()->SetPoint({5, 6});
    transform.Scale()->SetX(2);
    transform.SetRotateAngle(90);
    EXPECT_EQ(transform.Matrix().m11, 2); // the angle waits for the next rebuild
    // Moving the centre forces the rebuild that brings the angle in. Four edits so far give three
    // notifications.
    transform.RotateCenter()->SetY(0);

    EXPECT_EQ(fired, 3);
    EXPECT_NEAR(transform.Matrix().m11, 0, 1e-6);
    // Rotation by 90 degrees is (0, 1, -1, 0); multiplied by scale (2, 1) it gives m12 = 1 and m21
    // = -2. The translation is applied afterwards, so m31 stays 5.
    EXPECT_NEAR(transform.Matrix().m12, 1, 1e-6); // rotation x (scale, translation)
    EXPECT_NEAR(transform.Matrix().m21, -2, 1e-6);
    EXPECT_EQ(transform.Matrix().m31, 5);
}

TEST(TOrviTransform, assign_keeps_the_rotation_angle)
{
    TOrviTransform source;
    source.Position()->SetPoint({1, 2});
    source.SetRotateAngle(45);
    TOrviTransform target;

    // Only the position shows up in the target: its matrix is a pure translation by (1, 2),
    // without a trace of the 45 degrees.
    target.Assign(source);

    EXPECT_EQ(target.RotateAngle(), 0);
    EXPECT_EQ(target.Matrix(), OrviMatrixData(1, 0, 0, 1, 1, 2));
}

TEST(TOrviPosition, setters_fire_on_change_and_point_always)
{
    TOrviPosition position({1, 1});
    int fired = 0;
    position.OnChange = [&fired] { ++fired; };

    position.SetX(1);
    position.SetY(2);
    // The point is already (1, 2), but SetPoint fires anyway. With SetY and Reflect that makes
    // three; SetX(1) was silent.
    position.SetPoint({1, 2});
    // Mirrors along y: 2 - 2 * 2 = -2, while x is kept.
    position.Reflect({0, 1, 0});

    EXPECT_EQ(fired, 3);
    EXPECT_EQ(position.Point(), (TOrviPoint{1, -2}));
    EXPECT_FALSE(position.Empty());
}

TEST(TOrviBrushBitmap, assign_copies_mode_and_pixels)
{
    TOrviBrushBitmap source;
    source.Bitmap()->SetSize(2, 2);
    source.Bitmap()->Clear(0xFF112233);
    source.SetWrapMode(ovWrapTileStretch);
    TOrviBrushBitmap target;
    int fired = 0;
    target.OnChanged = [&fired] { ++fired; };

    target.Assign(source);

    EXPECT_EQ(fired, 1);
    EXPECT_EQ(target.WrapMode(), ovWrapTileStretch);
    EXPECT_EQ(target.Bitmap()->Width(), 2);
    // Index 3 is the last pixel of a 2 x 2 bitmap, so the target must have taken the size before
    // the pixels.
    EXPECT_EQ(target.Bitmap()->StartLine()[3], 0xFF112233);
}
