/*
 * Checks what TOrviCanvas does by itself: its pixel buffer, flushing to a painter, dash and font
 * state, and the shapes and text sizes it reduces to a few virtual calls. TRecordingCanvas
 * supplies those virtuals, drawing nothing and keeping the arguments, so a test calls a base
 * operation and then reads the recorded lists. Buffer operations need no such detour and are
 * checked on the pixels, which the base class holds for a buffered canvas. The lists keep call
 * order, and the tests rely on that.
 */
#include "Exception.h"
#include "OrviCanvas.h"
#include "OrviPathData.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtGui/QRegion>

#include <algorithm>

namespace {

// One recorded call. Points stays empty for ellipses, which are described by Rect alone.
struct TPathCall
{
    QString Kind;
    std::vector<TOrviPathPoint> Points;
    TOrviRect Rect;
};

// A canvas that draws nothing and keeps the calls the base operations make.
class TRecordingCanvas : public TOrviCanvas
{
public:
    // Buffered, so the base class allocates the pixels that the buffer tests read.
    TRecordingCanvas(int AWidth, int AHeight) : TOrviCanvas(AWidth, AHeight, TOrviBuffered::Yes) {}

    void *getRawCanvasObject() override { return nullptr; }
    int SaveCanvas() override { return 0; }
    void RestoreCanvas(int) override {}
    void SetClipRects(const std::vector<TOrviRect> &) override {}
    void IntersectClipRect(const TOrviRect &) override {}
    void ExcludeClipRect(const TOrviRect &) override {}
    void ResetClipRect() override {}
    void DrawLine(TOrviPoint, TOrviPoint, float) override {}
    void FillRect(const TOrviRect &, float, float, TOrviCorners, float, TOrviCornerType) override {}
    void DrawRect(const TOrviRect &, float, float, TOrviCorners, float, TOrviCornerType) override {}
    void FillEllipse(const TOrviRect &ARect, float) override { Ellipses.push_back({"fill", {}, ARect}); }
    void DrawEllipse(const TOrviRect &ARect, float) override { Ellipses.push_back({"draw", {}, ARect}); }
    bool PtInPath(TOrviPoint, const TOrviRect &, TOrviPathData *) override { return false; }
    void FillPath(TOrviPathData *APath, const TOrviRect &ARect, float) override
    {
        // The points are copied, so the record stays valid even if the path object is gone after
        // the call.
        Paths.push_back({"fill", APath->PathData, ARect});
    }
    void DrawPath(TOrviPathData *APath, const TOrviRect &ARect, float) override
    {
        Paths.push_back({"draw", APath->PathData, ARect});
    }
    void DrawBitmap(TOrviBitmap *, const TOrviRect &, const TOrviRect &, float, int) override {}
    void DrawThumbnail(TOrviBitmap *, float, float) override {}
    void FillText(const TOrviRect &, const TOrviRect &, const QString &, bool, float, TOrviTextAlign, TOrviTextAlign,
                  bool) override {}
    void MeasureText(TOrviRect &ARect, const TOrviRect &, const QString &AText, bool, TOrviTextAlign,
                     TOrviTextAlign) override
    {
        // The incoming box is kept before it is overwritten with a made-up size of 7 per character
        // by 13, which makes the expected results easy to compute.
        Measured.push_back(ARect);
        ARect = {ARect.Left, ARect.Top, ARect.Left + 7 * float(AText.size()), ARect.Top + 13};
    }
    void SetTextRendering(TOrviTextRendering) override {}
    TOrviPoint GenTextPolygon(const QString &, TOrviPolygon &) override { return {}; }
    TOrviPoint GenPathPolygon(TOrviPathData *, TOrviPolygon &) override { return {}; }
    bool IsVisible(const TOrviRect &) override { return true; }
    bool IsVisibleClipEmpty() override { return false; }
    TOrviRect GetClipRect() override { return {}; }

    std::vector<TPathCall> Paths;
    std::vector<TPathCall> Ellipses;
    std::vector<TOrviRect> Measured;
};

// Compares whole pixel values, alpha included, over a buffer whose rows follow each other without
// gaps.
int CountPixels(const TOrviCanvas &ACanvas, TOrviColor AColor)
{
    const TOrviColor *bits = ACanvas.BufferBits();
    return int(std::count(bits, bits + ACanvas.Width() * ACanvas.Height(), AColor));
}

} // namespace

TEST(TOrviCanvas, a_new_canvas_has_the_default_paint_state)
{
    TRecordingCanvas canvas(4, 3);

    EXPECT_EQ(canvas.Stroke()->Color(), 0xFF000000);
    EXPECT_EQ(canvas.Fill()->Color(), 0xFFFFFFFF);
    EXPECT_EQ(canvas.Fill()->Style(), ovBrushSolid);
    EXPECT_EQ(canvas.StrokeThickness(), 0);
    EXPECT_EQ(canvas.Font()->Family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(canvas.Font()->Size(), 11);
    EXPECT_EQ(canvas.Matrix(), TOrviMatrixData{});
    EXPECT_EQ(canvas.SmoothingMode(), ovSmoothingModeHighQuality);
    EXPECT_TRUE(canvas.Resized());
    // 4 x 3 pixels, cleared to transparent.
    EXPECT_EQ(CountPixels(canvas, 0), 12);
}

TEST(TOrviCanvas, clear_rect_rounds_and_clamps)
{
    // (-5, -5, 3, 3) is cut to 3 x 3 = 9 pixels and (15, 15, 40, 40) to 5 x 5 = 25. The span 2.5
    // to 3.5 covers two columns, which fits rounding half to even, to 2 and 4. Rectangles without
    // width or wholly outside clear nothing.
    const struct
    {
        TOrviRect Rect;
        int Pixels;
    } cases[] = {
        {{0, 0, 10, 10}, 100}, {{-5, -5, 3, 3}, 9},    {{15, 15, 40, 40}, 25},
        {{2.5f, 0, 3.5f, 1}, 2}, {{30, 30, 40, 40}, 0}, {{5, 5, 5, 9}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rect.Left << "," << c.Rect.Top << "," << c.Rect.Right << ","
                                        << c.Rect.Bottom);
        TRecordingCanvas canvas(20, 20);

        canvas.ClearRect(c.Rect, 0x80FF0000);

        EXPECT_EQ(CountPixels(canvas, 0x80FF0000), c.Pixels);
    }
}

TEST(TOrviCanvas, clear_stores_the_colour_as_given)
{
    TRecordingCanvas canvas(3, 3);

    // No premultiplication here, unlike TOrviBitmap::Clear: red stays 0xFF at alpha 0x80, so
    // callers pass the value they want stored.
    canvas.Clear(0x80FF0000);

    EXPECT_EQ(CountPixels(canvas, 0x80FF0000), 9);
}

TEST(TOrviCanvas, resizing_keeps_at_least_one_pixel)
{
    TRecordingCanvas canvas(5, 5);
    // Lowered first, so that the resize can be seen to raise it.
    canvas.SetResized(false);

    // Zero and negative sizes are both lifted to 1.
    canvas.ResizeBuffer(0, -5);

    EXPECT_EQ(canvas.Width(), 1);
    EXPECT_EQ(canvas.Height(), 1);
    EXPECT_TRUE(canvas.Resized());
    EXPECT_EQ(canvas.BufferImage().size(), QSize(1, 1));
}

TEST(TOrviCanvas, an_impossible_buffer_raises_and_leaves_no_buffer)
{
    TRecordingCanvas canvas(5, 5);

    // 65536 x 65536 pixels of 4 bytes come to 16 GiB, which is more than the buffer can be.
    EXPECT_THROW(canvas.ResizeBuffer(1 << 16, 1 << 16), EPlainError);

    // The former 5 x 5 buffer is gone as well, so after this exception the canvas has no pixels to
    // draw on until it is resized.
    EXPECT_EQ(canvas.BufferBits(), nullptr);
    EXPECT_TRUE(canvas.BufferImage().isNull());
}

TEST(TOrviCanvas, buffer_image_shares_the_pixels)
{
    TRecordingCanvas canvas(4, 2);

    canvas.ClearRect({1, 1, 2, 2}, 0xFF00FF00);

    EXPECT_EQ(canvas.BufferImage().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(canvas.BufferImage().pixel(1, 1), 0xFF00FF00);
    // The image wraps the buffer itself, so drawing shows up in it at once, and it must not be
    // used after the buffer is replaced. constBits is used because it does not detach the image
    // into a copy.
    EXPECT_EQ(canvas.BufferImage().constBits(), reinterpret_cast<const uchar *>(canvas.BufferBits()));
}

TEST(TOrviCanvas, flushing_replaces_the_target_pixels)
{
    TRecordingCanvas canvas(4, 4);
    canvas.Clear(0x80800000);
    // Makes pixel (0, 0) transparent, to tell replacing from blending on the opaque blue target.
    canvas.ClearRect({0, 0, 1, 1}, 0);
    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    target.fill(0xFF0000FF);
    QPainter painter(&target);

    // The painter and its region are handed over before flushing and taken back before the painter
    // ends, so the canvas keeps no pointer to a finished painter.
    canvas.ChangeSceneDC(&painter, QRegion(0, 0, 10, 10));
    // Canvas pixel (0, 0) lands on (2, 3) and pixel (1, 0) on (3, 3).
    canvas.FlushBuffer(2, 3, &painter);
    // The offset moves the whole canvas, not the rectangle's corner: canvas pixel (1, 1) lands on
    // (7, 1) and (2, 2) on (8, 2).
    canvas.FlushBufferRect(6, 0, &painter, {1, 1, 2, 2});
    canvas.ChangeSceneDC(nullptr, {});
    painter.end();

    EXPECT_EQ(target.pixel(2, 3), 0u); // transparent replaces, no blending
    EXPECT_EQ(qAlpha(target.pixel(3, 3)), 0x80);
    EXPECT_EQ(target.pixel(1, 3), 0xFF0000FF);
    EXPECT_EQ(qAlpha(target.pixel(7, 1)), 0x80); // (1, 1) to (2, 2): r and b inclusive
    EXPECT_EQ(qAlpha(target.pixel(8, 2)), 0x80);
    // This would be canvas pixel (3, 3), just past the inclusive end, and (7, 0) would be (1, 0),
    // above the rectangle; both keep the blue.
    EXPECT_EQ(target.pixel(9, 3), 0xFF0000FF);
    EXPECT_EQ(target.pixel(7, 0), 0xFF0000FF);
}

TEST(TOrviCanvas, circles_take_r_as_the_diameter)
{
    TRecordingCanvas canvas(20, 20);

    // Size 4 reaches 2 to either side of the centre, giving 8 to 12.
    canvas.FillCircle(10, 10, 4, 1);
    canvas.DrawFillCircle(0, 0, 2, 1);

    ASSERT_EQ(canvas.Ellipses.size(), 3u);
    EXPECT_EQ(canvas.Ellipses[0].Kind, "fill");
    EXPECT_EQ(canvas.Ellipses[0].Rect, (TOrviRect{8, 8, 12, 12}));
    // DrawFillCircle draws the outline before it fills.
    EXPECT_EQ(canvas.Ellipses[1].Kind, "draw");
    EXPECT_EQ(canvas.Ellipses[2].Kind, "fill");
    EXPECT_EQ(canvas.Ellipses[2].Rect, (TOrviRect{-1, -1, 1, 1}));
}

TEST(TOrviCanvas, polygons_become_open_or_closed_paths)
{
    TRecordingCanvas canvas(20, 20);
    const TOrviPolygon triangle{{0, 0}, {10, 0}, {5, 8}};

    canvas.DrawPolygon(triangle, 1);
    canvas.FillPolygon(triangle, 1);

    ASSERT_EQ(canvas.Paths.size(), 2u);
    // Reduces a call to its point kinds, so the structure of the path can be compared apart from
    // its coordinates.
    const auto kinds = [](const TPathCall &ACall) {
        std::vector<int> result;
        for (const TOrviPathPoint &p : ACall.Points)
            result.push_back(p.Kind);
        return result;
    };
    EXPECT_EQ(canvas.Paths[0].Kind, "draw");
    EXPECT_EQ(kinds(canvas.Paths[0]), (std::vector<int>{ovPathPointMoveTo, ovPathPointLineTo, ovPathPointLineTo}));
    EXPECT_EQ(canvas.Paths[1].Kind, "fill");
    // Filling adds a closing element that drawing leaves out, so an outlined polygon stays open
    // between its last and first point.
    EXPECT_EQ(kinds(canvas.Paths[1]),
              (std::vector<int>{ovPathPointMoveTo, ovPathPointLineTo, ovPathPointLineTo, ovPathPointClose}));
    // The closing element carries the last vertex, not the first.
    EXPECT_EQ(canvas.Paths[1].Points[3].StartPoint, (TOrviPoint{5, 8}));
    // The target rectangle is the polygon's own bounding box, so the path keeps its size and
    // place.
    EXPECT_EQ(canvas.Paths[0].Rect, (TOrviRect{0, 0, 10, 8}));
    EXPECT_EQ(canvas.Paths[1].Rect, (TOrviRect{0, 0, 10, 8}));
}

TEST(TOrviCanvas, text_size_measures_in_a_wide_box)
{
    TRecordingCanvas canvas(1, 1);

    // Three characters at 7 each.
    EXPECT_EQ(canvas.TextWidth(QStringLiteral("abc")), 21);
    EXPECT_EQ(canvas.TextHeight(QStringLiteral("abc")), 13);

    ASSERT_EQ(canvas.Measured.size(), 2u);
    // The box is far wider than the text, which leaves room for it on one line. Only the height
    // differs between the two calls.
    EXPECT_EQ(canvas.Measured[0], (TOrviRect{0, 0, 10000, 20}));
    EXPECT_EQ(canvas.Measured[1], (TOrviRect{0, 0, 10000, 10000}));
}

TEST(TOrviCanvas, dash_presets_and_custom_patterns)
{
    TRecordingCanvas canvas(1, 1);

    canvas.SetStrokeDash(ovDashDashDot);
    EXPECT_EQ(canvas.Dash(), (std::vector<float>{4, 2, 2, 2}));
    EXPECT_EQ(canvas.DashOffset(), 0);

    canvas.SetCustomDash({1, 5}, 3);
    // The custom pattern takes effect once the custom style is selected, and its offset comes with
    // it.
    canvas.SetStrokeDash(ovDashCustom);
    EXPECT_EQ(canvas.Dash(), (std::vector<float>{1, 5}));
    EXPECT_EQ(canvas.DashOffset(), 3);

    canvas.SetStrokeDash(ovDashDot);
    // Set while a preset is active; the solid style chosen next still ends with no pattern and
    // offset 0, so nothing of it leaks through.
    canvas.SetCustomDash({7}, 1);
    canvas.SetStrokeDash(ovDashSolid);
    EXPECT_TRUE(canvas.Dash().empty());
    EXPECT_EQ(canvas.DashOffset(), 0);
    canvas.SetStrokeDash(ovDashDashDotDot);
    EXPECT_EQ(canvas.Dash(), (std::vector<float>{4, 2, 2, 2, 2, 2}));
}

TEST(TOrviCanvas, font_changes_reach_the_canvas)
{
    // Counts calls of the FontChanged hook. Calls made while the base is being constructed cannot
    // reach this override, so the count covers the edits below only.
    class TFontWatch : public TRecordingCanvas
    {
    public:
        TFontWatch() : TRecordingCanvas(1, 1) {}
        void FontChanged() override { ++Changes; }
        int Changes = 0;
    } canvas;

    canvas.Font()->SetSize(12);
    canvas.Font()->SetSize(12);
    canvas.Font()->SetFamily(QStringLiteral("Tahoma"));

    // Only the step from 11 to 12 is a change; the second 12 and the default family "Tahoma"
    // repeat what is already set.
    EXPECT_EQ(canvas.Changes, 1);
}
