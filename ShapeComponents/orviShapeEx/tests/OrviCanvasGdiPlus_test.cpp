/*
 * Draws with the GDI+ canvas and inspects the resulting pixels, since these operations have no
 * other visible outcome. Tests use the GdiPlus fixture and mostly get their canvas from NewCanvas,
 * which needs DefaultCanvasClass to be set; the last two reach one through TOrviBitmap instead.
 * Drawing goes into the canvas buffer, Frame takes a copy, and single pixels or the Covered count
 * are checked. Probe points lie away from edges, where antialiasing could blur the answer.
 */
#include "GdiPlusFixture.h"
#include "OrviBitmap.h"
#include "OrviCanvasGdiPlus.h"
#include "OrviPathData.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <set>

namespace {

// BufferImage shares the canvas's memory, so a deep copy is needed for a picture that outlives the
// canvas or its next drawing call.
QImage Frame(TOrviCanvas &ACanvas)
{
    return ACanvas.BufferImage().copy();
}

std::unique_ptr<TOrviCanvas> NewCanvas(int AWidth, int AHeight)
{
    auto canvas = DefaultCanvasClass->Create(AWidth, AHeight);
    // The identity is set explicitly so that coordinates in the tests are pixel coordinates.
    canvas->SetMatrix(OrviIdentityMatrix());
    return canvas;
}

// The rectangle is 12 wide and 40 high, so an x radius above 6 does not fit twice, while a y
// radius of 10 does.
QImage FilledRect(float xRadius, float yRadius, TOrviCorners ACorners)
{
    const auto canvas = NewCanvas(30, 60);
    canvas->Fill()->SetColor(0xFF000000);
    canvas->FillRect({5, 5, 17, 45}, xRadius, yRadius, ACorners, 1);
    return Frame(*canvas);
}

int Covered(const QImage &AImage)
{
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            count += qAlpha(AImage.pixel(x, y)) != 0;
    return count;
}

} // namespace

TEST_F(GdiPlus, radii_that_do_not_fit_are_halved_only_between_opposite_corners)
{
    // Two radii of 10 need 20 of the 12 available, so x drops to 12 / 2 = 6; vertically 20 fits
    // into 40 and stays.
    EXPECT_EQ(FilledRect(10, 10, OrviAllCorners), FilledRect(6, 10, OrviAllCorners));
    // With a single rounded corner nothing competes for the width, so 10 is kept and the picture
    // differs from the one with 6.
    const TOrviCorners topLeft = OrviCornerBit(ovCornerTopLeft);
    EXPECT_NE(FilledRect(10, 10, topLeft), FilledRect(6, 10, topLeft));
    EXPECT_EQ(FilledRect(0, 0, OrviAllCorners), FilledRect(10, 10, 0));
}

TEST_F(GdiPlus, a_linear_gradient_runs_down_its_rect)
{
    const auto canvas = NewCanvas(300, 200);
    canvas->Fill()->SetStyle(ovBrushGradient);

    // The default black to white gradient is stretched over the rectangle, not the canvas. Row 101
    // is about 1.5 / 50 of the way down, roughly 8 of 255, and row 148 is about 48.5 / 50, roughly
    // 247.
    canvas->FillRect({100, 100, 200, 150}, 0, 0, 0, 1);

    const QImage frame = Frame(*canvas);
    EXPECT_LT(qRed(frame.pixel(150, 101)), 0x10);
    EXPECT_GT(qRed(frame.pixel(150, 148)), 0xF0);
    EXPECT_EQ(qAlpha(frame.pixel(150, 125)), 255);
}

TEST_F(GdiPlus, drawing_a_bitmap_with_opacity)
{
    TOrviBitmap red(10, 10);
    red.Clear(0xFFFF0000);
    const struct
    {
        float Opacity;
        // Half of 255 is 127.5, so either neighbour is accepted.
        int MinAlpha, MaxAlpha;
    } cases[] = {{0, 0, 0}, {0.5f, 127, 128}, {1, 255, 255}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Opacity);
        const auto canvas = NewCanvas(10, 10);

        canvas->DrawBitmap(&red, {0, 0, 10, 10}, {0, 0, 10, 10}, c.Opacity, 3);

        const int alpha = qAlpha(Frame(*canvas).pixel(5, 5));
        EXPECT_GE(alpha, c.MinAlpha);
        EXPECT_LE(alpha, c.MaxAlpha);
    }
}

TEST_F(GdiPlus, path_polygons_close_figures_and_separate_them)
{
    const auto canvas = NewCanvas(10, 10);
    TOrviPathData path;
    path.SetData(QStringLiteral("M 0,0 L 10,0 L 10,10 L 0,10 Z M 20,0 L 30,0 L 30,10 L 20,10 Z"));
    TOrviPolygon points;

    const TOrviPoint size = canvas->GenPathPolygon(&path, points);

    // Two squares of four corners, each closed by repeating its first point, plus one separator: 5
    // + 1 + 5.
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points[4], points[0]);
    EXPECT_EQ(points[5], (TOrviPoint{65535, 65535}));
    EXPECT_EQ(points[10], points[6]);
    // The size spans both figures, and the 65535 separator is left out of it.
    EXPECT_FLOAT_EQ(size.X, 30);
    EXPECT_FLOAT_EQ(size.Y, 10);
}

TEST_F(GdiPlus, shear_elements_of_the_matrix_shear_the_drawing)
{
    const auto canvas = NewCanvas(60, 60);
    canvas->Fill()->SetColor(0xFF000000);
    TOrviMatrixData m = OrviIdentityMatrix();
    // Here m13 moves x by half of y. At row 38 the 10 wide bar is shifted by about 19 and covers
    // roughly 19 to 29, so x = 22 is inside and x = 5 is empty.
    m.m13 = 0.5f;

    canvas->SetMatrix(m);
    canvas->FillRect({0, 0, 10, 40}, 0, 0, 0, 1);

    const QImage frame = Frame(*canvas);
    EXPECT_EQ(qAlpha(frame.pixel(22, 38)), 255);
    EXPECT_EQ(qAlpha(frame.pixel(5, 38)), 0);
}

TEST_F(GdiPlus, a_path_without_area_draws_nothing)
{
    const auto canvas = NewCanvas(40, 40);
    // A new canvas has stroke thickness 0, so a visible outline needs this.
    canvas->SetStrokeThickness(3);
    TOrviPathData flat;
    flat.SetData(QStringLiteral("M 0,10 L 30,10"));
    TOrviPathData square;
    square.SetData(QStringLiteral("M 0,0 L 10,0 L 10,10 Z"));

    // The path has width but no height, so it cannot be fitted to the rectangle, and nothing
    // appears despite the stroke.
    canvas->DrawPath(&flat, {0, 0, 30, 30}, 1);
    EXPECT_EQ(Covered(Frame(*canvas)), 0);
    canvas->DrawPath(&square, {5, 5, 30, 30}, 1);
    EXPECT_GT(Covered(Frame(*canvas)), 0);
}

TEST_F(GdiPlus, ellipses_and_lines_draw_inside_their_rect)
{
    const auto canvas = NewCanvas(40, 40);
    canvas->Fill()->SetColor(0xFF0000FF);
    canvas->FillCircle(20, 20, 10, 1);
    const QImage frame = Frame(*canvas);
    EXPECT_EQ(frame.pixel(20, 20), 0xFF0000FF);
    // The 10 is a diameter: the circle spans 15 to 25, and row 10 is outside.
    EXPECT_EQ(qAlpha(frame.pixel(20, 10)), 0);

    // Without a stroke style the line leaves no pixels, even at (2, 2) on its own diagonal.
    canvas->Stroke()->SetStyle(ovBrushNone);
    canvas->DrawLine(0, 0, 39, 39, 1);
    EXPECT_EQ(qAlpha(Frame(*canvas).pixel(2, 2)), 0);
}

TEST_F(GdiPlus, clip_rects_limit_the_drawing)
{
    const auto canvas = NewCanvas(40, 40);
    canvas->Fill()->SetColor(0xFF000000);

    canvas->SetClipRects({{0, 0, 10, 10}, {30, 30, 40, 40}});
    canvas->FillRect({0, 0, 40, 40}, 0, 0, 0, 1);

    // Two clip squares of 10 x 10 give 100 + 100 pixels.
    EXPECT_EQ(Covered(Frame(*canvas)), 200);
    // GetClipRect returns the box around both squares, but IsVisible asks about the real region,
    // so the gap between them is not visible.
    EXPECT_EQ(canvas->GetClipRect(), (TOrviRect{0, 0, 40, 40}));
    EXPECT_FALSE(canvas->IsVisible({15, 15, 20, 20}));
    canvas->ResetClipRect();
    EXPECT_TRUE(canvas->IsVisible({15, 15, 20, 20}));
}

TEST_F(GdiPlus, different_characters_draw_different_pixels)
{
    const auto draw = [](const QString &AText) {
        const auto canvas = NewCanvas(40, 40);
        canvas->Fill()->SetColor(0xFF000000);
        canvas->Font()->SetFamily(QStringLiteral("Tahoma"));
        canvas->Font()->SetSize(16);
        canvas->FillText({0, 0, 40, 40}, {0, 0, 40, 40}, AText, false, 1, ovTextAlignNear, ovTextAlignNear, false);
        return Frame(*canvas);
    };

    const QImage zhong = draw(QStringLiteral("中"));
    const QImage guo = draw(QStringLiteral("国"));

    EXPECT_GT(Covered(zhong), 0);
    EXPECT_GT(Covered(guo), 0);
    // Two placeholder boxes for missing glyphs would be identical, so a difference shows that the
    // characters themselves were drawn.
    EXPECT_NE(zhong, guo);
}

TEST_F(GdiPlus, text_width_and_eliding)
{
    const auto canvas = NewCanvas(200, 40);
    // ElideText is called on the concrete class. The pointer only borrows the canvas, which stays
    // with the unique_ptr.
    TOrviCanvasGdiPlus *gdip = dynamic_cast<TOrviCanvasGdiPlus *>(canvas.get());
    ASSERT_NE(gdip, nullptr);
    canvas->Font()->SetSize(20);

    const float width = canvas->TextWidth(QStringLiteral("中文测试"));
    const QString elided = gdip->ElideText(QStringLiteral("A rather long line of text"), 60, ovTextAlignNear);

    // A range is used because the exact width depends on the font that supplies the glyphs.
    EXPECT_GE(width, 100);
    EXPECT_LE(width, 115);
    EXPECT_TRUE(elided.endsWith(QChar(0x2026)));
    // The full text has 26 characters, so the result is shorter even with the ellipsis counted.
    EXPECT_LT(elided.size(), 26);
    EXPECT_EQ(gdip->ElideText(QStringLiteral("ab"), 60, ovTextAlignNear), QStringLiteral("ab"));
}

TEST_F(GdiPlus, bitmap_canvases_draw_on_the_bitmap_pixels)
{
    TOrviBitmap bitmap(20, 10);
    TOrviCanvas *canvas = bitmap.Canvas();
    ASSERT_NE(canvas, nullptr);
    canvas->Fill()->SetColor(0xFF00FF00);

    canvas->FillRect({0, 0, 5, 10}, 0, 0, 0, 1);

    EXPECT_EQ(bitmap.StartLine()[0], 0xFF00FF00);
    // Index 10 is x = 10 in the first row, beyond the 5 pixels filled.
    EXPECT_EQ(bitmap.StartLine()[10], 0u);
    EXPECT_EQ(bitmap.GetScanline(1), bitmap.StartLine() + 20);
    // Rows run from 0 to 9, so row 10 has no address.
    EXPECT_EQ(bitmap.GetScanline(10), nullptr);
    EXPECT_NE(bitmap.Handle(), nullptr);
}

TEST_F(GdiPlus, rotating_a_bitmap_swaps_its_sides)
{
    TOrviBitmap bitmap(20, 10);
    // Colours the left half only, so the direction of the turn can be told from the result.
    bitmap.ClearRect({0, 0, 10, 10}, 0xFFFF0000);
    int changes = 0;
    bitmap.OnChange = [&changes] { ++changes; };

    bitmap.Rotate(90);

    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Height(), 20);
    // The number of notifications during a rotation is left open; at least one is required.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(bitmap.GetScanline(2)[5], 0xFFFF0000); // the left half is now on top
    EXPECT_EQ(bitmap.GetScanline(17)[5], 0u);
}
