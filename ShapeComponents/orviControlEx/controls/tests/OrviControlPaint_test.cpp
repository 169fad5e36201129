/*
 * Checks the painting helpers of the controls at three levels: the state they leave on a canvas,
 * the rectangles computed for a picture, and the pixels of a painted scene. The canvas tests start
 * from known brush and stroke values, so a helper that declines a request can be seen to have left
 * them alone. The pixel tests give a panel a small generated PNG whose colours tell where each
 * part of it landed. The last group follows a frame image through the document's history, where
 * undo and redo must put back the very same resource object.
 */
#include "OrviControlPaint.h"

#include "ControlSceneKit.h"
#include "OrviBitmap.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using controltest::TTestLeaf;

namespace {

// A leaf whose painting helpers the tests call.
class TPaintProbe : public TTestLeaf
{
public:
    // The record is built on TTestLeaf's, and ShapeClass() must answer this same one, so that the
    // document treats the probe as a class of its own.
    static const TGxShapeClass &ClassRecord()
    {
        return controltest::TTestClass<TTestLeaf, TPaintProbe>::Record("TPaintProbe");
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    using TOrviCustomControl::DrawText;
    using TOrviCustomControl::SetBitmapBrush;
    using TOrviCustomControl::SetFillColor;
    using TOrviCustomControl::SetRadialGradient;
    using TOrviCustomControl::SetStroke;
};

// Gives each test a canvas and a probe. FProbe's initializer calls FDoc, so FDoc has to stay
// declared above it.
class PaintHelpers : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        FCanvas = DefaultCanvasClass->Create(100, 100);
        // These values serve as markers: gradient style, green, and a width of 7 are what a
        // refused call has to leave behind.
        FCanvas->Fill()->SetStyle(ovBrushGradient);
        FCanvas->Fill()->SetColor(0xFF00FF00);
        FCanvas->Stroke()->SetColor(0xFF00FF00);
        FCanvas->SetStrokeThickness(7);
    }

    TTestDocument FDoc;
    TPaintProbe *FProbe = FDoc.Add<TPaintProbe>(nullptr, 100, 50);
    std::unique_ptr<TOrviCanvas> FCanvas;
};

} // namespace

// ---- colours and brushes

TEST_F(PaintHelpers, only_a_colour_with_alpha_fills_and_the_others_leave_the_brush)
{
    // The top byte of a colour is its alpha. 0x80FF0000 has alpha 0x80 and fills, while 0x00FFFFFF
    // has alpha 0 and is refused although its other bytes are set.
    const struct
    {
        TOrviColor Color;
        bool Fills;
    } cases[] = {{0x80FF0000, true}, {0, false}, {0x00FF0000, false}, {0x00FFFFFF, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Color);
        // Reset in each round, because a case that fills leaves a solid brush for the next one.
        FCanvas->Fill()->SetStyle(ovBrushGradient);
        FCanvas->Fill()->SetColor(0xFF00FF00);

        const bool fills = FProbe->SetFillColor(FCanvas.get(), c.Color);

        EXPECT_EQ(fills, c.Fills);
        EXPECT_EQ(FCanvas->Fill()->Style(), c.Fills ? ovBrushSolid : ovBrushGradient);
        EXPECT_EQ(FCanvas->Fill()->Color(), c.Fills ? c.Color : 0xFF00FF00);
    }
}

// The canvas is scaled when shown, so the helper divides the width by the view scale: 1 pixel at
// scale 2 becomes 0.5, which is drawn 1 pixel wide again.
TEST_F(PaintHelpers, a_stroke_keeps_its_width_in_pixels_at_every_scale)
{
    FDoc.Context.SetViewScale(2);

    ASSERT_TRUE(FProbe->SetStroke(FCanvas.get(), 0xFF112233, ovCapRound, 1, ovDashDot));

    EXPECT_FLOAT_EQ(FCanvas->StrokeThickness(), 0.5f);
    EXPECT_EQ(FCanvas->Stroke()->Style(), ovBrushSolid);
    EXPECT_EQ(FCanvas->Stroke()->Color(), 0xFF112233u);
    EXPECT_EQ(FCanvas->StrokeCap(), ovCapRound);
    EXPECT_EQ(FCanvas->StrokeDash(), ovDashDot);
}

// Each call fails for one reason alone: the first has an opaque colour but thickness 0, the second
// thickness 3 but alpha 0. The width of 7 from SetUp must survive both.
TEST_F(PaintHelpers, no_stroke_without_thickness_or_alpha_and_the_stroke_stays)
{
    EXPECT_FALSE(FProbe->SetStroke(FCanvas.get(), 0xFF112233, ovCapFlat, 0, ovDashSolid));
    EXPECT_FALSE(FProbe->SetStroke(FCanvas.get(), 0x00FFFFFF, ovCapFlat, 3, ovDashSolid));

    EXPECT_EQ(FCanvas->Stroke()->Color(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(FCanvas->StrokeThickness(), 7);
}

// Offsets are the colour's index divided by the count less one, so three colours sit at 0, 0.5 and
// 1. A single colour leaves nothing to spread and is refused.
TEST_F(PaintHelpers, a_radial_gradient_spreads_its_colours_evenly_around_the_centre)
{
    EXPECT_FALSE(FProbe->SetRadialGradient(FCanvas.get(), {0.5f, 0.5f}, {0xFFFF0000}));
    ASSERT_TRUE(FProbe->SetRadialGradient(FCanvas.get(), {0.25f, 0.75f}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));

    const TOrviGradient &gradient = *FCanvas->Fill()->Gradient();
    EXPECT_EQ(FCanvas->Fill()->Style(), ovBrushGradient);
    EXPECT_EQ(gradient.Style(), ovRadialGradient);
    EXPECT_EQ(gradient.RadialTransform()->RotateCenter()->Point(), (TOrviPoint{0.25f, 0.75f}));
    // Stops the test before the points are indexed.
    ASSERT_EQ(gradient.Points()->Count(), 3);
    EXPECT_EQ((*gradient.Points())[0].Offset, 0);
    EXPECT_EQ((*gradient.Points())[1].Offset, 0.5f);
    EXPECT_EQ((*gradient.Points())[2].Color, 0xFF0000FFu);
    EXPECT_EQ((*gradient.Points())[2].Offset, 1);
}

TEST_F(PaintHelpers, a_bitmap_brush_takes_the_part_of_the_bitmap)
{
    TOrviBitmap bitmap(4, 4);
    bitmap.Clear(0xFF0000FF);
    // The pixel at column 2, row 1 of rows 4 wide. It becomes the first pixel of the part cut out
    // below, which shows that the cut starts at the right place.
    bitmap.StartLine()[1 * 4 + 2] = 0xFFFF0000;

    EXPECT_FALSE(FProbe->SetBitmapBrush(FCanvas.get(), nullptr, OrviRect(0, 0, 1, 1)));
    // The rectangle is given by its sides, not by a size: from (2, 1) to (4, 4) is a part 2 wide
    // and 3 high.
    ASSERT_TRUE(FProbe->SetBitmapBrush(FCanvas.get(), &bitmap, OrviRect(2, 1, 4, 4)));

    TOrviBitmap *part = FCanvas->Fill()->Bitmap()->Bitmap();
    EXPECT_EQ(FCanvas->Fill()->Style(), ovBrushBitmap);
    EXPECT_EQ(FCanvas->Fill()->Bitmap()->WrapMode(), ovWrapTile);
    ASSERT_EQ(part->Width(), 2);
    ASSERT_EQ(part->Height(), 3);
    EXPECT_EQ(part->StartLine()[0], 0xFFFF0000u);
    EXPECT_EQ(part->StartLine()[1], 0xFF0000FFu);
}

// ---- text

TEST_F(PaintHelpers, text_without_a_colour_takes_the_fonts_and_auto_alignment_sizes_the_control)
{
    // The font keeps red in its lowest byte and has no alpha, so 0x000000FF must arrive on the
    // brush as opaque red, 0xFFFF0000.
    TOrviFontRecord font;
    font.Color = 0x000000FF;
    const QString text = QStringLiteral("Quillgrid");
    // The expected size is measured here with the same family and size, since text metrics depend
    // on the fonts of the machine. The rectangle is far larger than the text, so its bounds do not
    // limit the result.
    const TOrviSize measured = [&] {
        FCanvas->Font()->SetFamily(font.Name);
        FCanvas->Font()->SetSize(float(font.Size()));
        TOrviRect r = OrviRect(0, 0, 10000, 1000);
        FCanvas->MeasureText(r, r, text, true, ovTextAlignNear, ovTextAlignNear);
        return TOrviSize{OrviRectWidth(r), OrviRectHeight(r)};
    }();

    FProbe->DrawText(FCanvas.get(), FProbe->GetContainerRect(), {.Alignment = ovAuto}, font, text);

    EXPECT_EQ(FCanvas->Fill()->Color(), 0xFFFF0000u);
    // A control is never sized below 2, so the same floor applies to the measured text.
    EXPECT_FLOAT_EQ(FProbe->GetWidth(), std::max(2.0f, measured.Width));
    EXPECT_FLOAT_EQ(FProbe->GetHeight(), std::max(2.0f, measured.Height));
}

// A client control gets its size from its parent, so automatic text alignment must not resize it,
// even with a text rectangle of 1 pixel. The colour is given here and reaches the brush unchanged,
// without the swap of red and blue that a font's colour needs.
TEST_F(PaintHelpers, auto_aligned_text_leaves_a_client_control_its_size)
{
    FProbe->SetAlign(alsClient);
    const float width = FProbe->GetWidth();

    FProbe->DrawText(FCanvas.get(), {0, 0, 1, 1}, {.Color = 0xFF010203, .Alignment = ovAuto}, TOrviFontRecord(),
                     QStringLiteral("a longer text than one pixel"));

    EXPECT_EQ(FCanvas->Fill()->Color(), 0xFF010203u);
    EXPECT_EQ(FProbe->GetWidth(), width);
}

// ---- where pictures go

TEST(OrviPlacePicture, places_a_picture_by_its_image_style)
{
    // Cover crops the source around its middle: 200 wide for a target of 100 drops 50 on each
    // side. With 101 rows for 50, 25.5 drop on each side, and the expected part is widened to the
    // whole rows 25 to 76. Contain takes the smaller scale and stays at the top left: 200 × 100 in
    // 100 × 100 is halved to 100 × 50.
    const struct
    {
        TOrviImageStyle Style;
        TOrviRect Bounds;
        TOrviRect Source;
        TOrviPicturePlacement Expected;
    } cases[] = {
        {isCover, {0, 0, 100, 100}, {0, 0, 200, 100}, {{50, 0, 150, 100}, {0, 0, 100, 100}}},
        {isCover, {0, 0, 100, 50}, {0, 0, 100, 101}, {{0, 25, 100, 76}, {0, 0, 100, 50}}},
        {isContain, {10, 10, 110, 110}, {0, 0, 200, 100}, {{0, 0, 200, 100}, {10, 10, 110, 60}}},
        {isContain, {0, 0, 100, 40}, {0, 0, 50, 50}, {{0, 0, 50, 50}, {0, 0, 40, 40}}},
        {isCenter, {0, 0, 100, 100}, {0, 0, 40, 200}, {{0, 50, 40, 150}, {30, 0, 70, 100}}},
        {isHorizontal, {0, 0, 100, 100}, {0, 0, 40, 20}, {{0, 0, 40, 20}, {30, 0, 70, 20}}},
        {isHorizontal, {0, 0, 100, 10}, {0, 0, 40, 20}, {{0, 0, 40, 10}, {30, 0, 70, 10}}},
        {isAuto, {5, 6, 100, 100}, {0, 0, 40, 20}, {{0, 0, 40, 20}, {5, 6, 45, 26}}},
        {isStretch, {0, 0, 100, 100}, {0, 0, 40, 20}, {{0, 0, 40, 20}, {0, 0, 100, 100}}},
    };
    // The styles from isCenter to isAuto do not scale. Center crops or centres each axis by
    // itself: 40 of 100 columns start at 30, while 200 rows lose 50 at both ends. Horizontal
    // centres across but starts at the top, so a height of 10 keeps the first 10 rows. Auto starts
    // at the corner of the bounds.
    for (const auto &c : cases) {
        SCOPED_TRACE(OrviEnumToWord(c.Style).toStdString());

        const TOrviPicturePlacement placed = OrviPlacePicture(c.Style, c.Bounds, c.Source);

        EXPECT_EQ(placed.Source, c.Expected.Source);
        EXPECT_EQ(placed.Target, c.Expected.Target);
    }
}

// With a stream, the cache goes by the stream object itself: another stream with equal bytes does
// not match, and the name is not compared. Without a stream, the name is the key.
TEST(TOrviPictureCache, holds_a_picture_for_the_content_it_came_from)
{
    TOrviPictureCache cache;
    const TspRef<IStream> stream = OrviResUtils::MemoryStream("x");
    const TspRef<IStream> other = OrviResUtils::MemoryStream("x");

    cache.Store(stream, QStringLiteral("DefImage"), std::make_unique<TOrviBitmap>(2, 3));

    EXPECT_TRUE(cache.Holds(stream.get(), {}));
    EXPECT_FALSE(cache.Holds(other.get(), {}));
    EXPECT_FALSE(cache.Holds(nullptr, QStringLiteral("DefImage")));
    ASSERT_NE(cache.Bitmap(), nullptr);
    EXPECT_EQ(cache.Bitmap()->Height(), 3);
    // A missing bitmap can be stored as well. The cache then holds the key with no picture, so a
    // failed load can be told from one not yet tried.
    cache.Store(nullptr, QStringLiteral("DefImage"), nullptr);
    EXPECT_TRUE(cache.Holds(nullptr, QStringLiteral("DefImage")));
    EXPECT_EQ(cache.Bitmap(), nullptr);
    cache.Clear();
    EXPECT_FALSE(cache.Holds(nullptr, QStringLiteral("DefImage")));
}

// ---- pixels

namespace {

class PaintedPixels : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        ControlScene::SetUp();
        FScene->SetStatus(ssRun);
    }
};

// Nine blocks of 10 pixels; the top edge's block is half red, half yellow.
QByteArray NineBlocks()
{
    return controltest::PngOf(30, 30, [](QPainter &APainter) {
        const QColor colours[3][3] = {{Qt::darkRed, Qt::red, Qt::blue},
                                      {Qt::green, Qt::magenta, Qt::cyan},
                                      {Qt::darkGreen, Qt::darkBlue, Qt::darkCyan}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                APainter.fillRect(column * 10, row * 10, 10, 10, colours[row][column]);
        // Painted after the loop, which would otherwise cover it with red. The two halves make a
        // repeated edge look different from a stretched one.
        APainter.fillRect(15, 0, 5, 10, Qt::yellow);
    });
}

} // namespace

// The panel covers 20 to 119 across and 20 to 99 down, so its top edge runs from 30 to 109. Column
// 37 is 7 into the first tile and yellow; were the block stretched over all 80 pixels, it would
// still be red. Column 107 is 77 along, again 7 into a tile. A painted centre would show as
// magenta.
TEST_F(PaintedPixels, a_nine_part_frame_keeps_its_corners_tiles_its_edges_and_leaves_the_centre)
{
    auto *panel = Add<TOrviPanel>(100, 80, 20, 20);
    panel->SetFrameRect({10, 10, 10, 10});
    panel->SetFrameData(Resource(NineBlocks()));

    const QImage image = Paint();

    const struct
    {
        int X, Y;
        QRgb Expected;
    } pixels[] = {
        {25, 25, qRgb(128, 0, 0)},  {29, 29, qRgb(128, 0, 0)}, // top left corner at its own size
        {115, 25, qRgb(0, 0, 255)}, {25, 95, qRgb(0, 128, 0)}, {115, 95, qRgb(0, 128, 128)},
        {32, 25, qRgb(255, 0, 0)},  {37, 25, qRgb(255, 255, 0)}, // the top edge repeats every 10 pixels
        {42, 25, qRgb(255, 0, 0)},  {107, 25, qRgb(255, 255, 0)},
        {25, 60, qRgb(0, 255, 0)},  {115, 60, qRgb(0, 255, 255)}, {70, 95, qRgb(0, 0, 128)},
        {70, 60, qRgb(255, 255, 255)}, {31, 31, qRgb(255, 255, 255)}, // the centre is left alone
    };
    for (const auto &p : pixels) {
        SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);

        EXPECT_EQ(Pixel(image, p.X, p.Y), p.Expected);
    }
}

// The panel ends at column 150 and row 130, so the third tile across is cut after its red half:
// 142 and 149 are red, 152 is background. Row 125 lies in the second row of tiles.
TEST_F(PaintedPixels, a_tiled_picture_repeats_at_its_size_and_is_clipped_to_the_bounds)
{
    auto *panel = Add<TOrviPanel>(50, 30, 100, 100);
    panel->SetImageStyle(isTile);
    panel->SetSkinData(Resource(controltest::PngOf(20, 20, [](QPainter &APainter) {
        APainter.fillRect(0, 0, 10, 20, Qt::red);
        APainter.fillRect(10, 0, 10, 20, Qt::blue);
    })));

    const QImage image = Paint();

    for (const int x : {102, 122, 142, 149})
        EXPECT_EQ(Pixel(image, x, 105), qRgb(255, 0, 0)) << x;
    for (const int x : {112, 132})
        EXPECT_EQ(Pixel(image, x, 125), qRgb(0, 0, 255)) << x;
    EXPECT_EQ(Pixel(image, 152, 105), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(image, 105, 132), qRgb(255, 255, 255));
}

// Pure red at a weight of 0.3 gives 76.5, hence the grey of 77. Painting again after enabling
// shows that the grey drawing did not change the picture itself.
TEST_F(PaintedPixels, a_disabled_picture_is_drawn_grey)
{
    auto *panel = Add<TOrviPanel>(40, 40, 10, 10);
    panel->SetImageStyle(isStretch);
    panel->SetSkinData(Resource(restest::PngBytes(8, 8, 0xFFFF0000)));
    panel->SetEnabled(false);

    const QImage grey = Paint();
    panel->SetEnabled(true);
    const QImage colour = Paint();

    EXPECT_EQ(Pixel(grey, 30, 30), qRgb(77, 77, 77));
    EXPECT_EQ(Pixel(colour, 30, 30), qRgb(255, 0, 0));
}

// ---- the frame image

namespace {

class FrameImage : public GdiPlus
{
protected:
    // Goes through the document's context, so the result is a resource of this document, as
    // SetFrameData() expects.
    TspRef<OrviResIntfs::IStreamSupport> Picture(QRgb AColour)
    {
        return FDoc.Context.LoadFormStream(OrviResUtils::MemoryStream(restest::PngBytes(4, 4, AColour)));
    }

    TTestDocument FDoc;
    TTestLeaf *FLeaf = FDoc.Add<TTestLeaf>(nullptr, 40, 20);
};

} // namespace

// Undo and redo set the image again, and that must not record a step of its own: the count stays 2
// throughout. The results are compared as resource references, so an equal copy of the picture
// would not do.
TEST_F(FrameImage, undo_then_redo_restores_each_image_without_further_steps)
{
    const auto red = Picture(0xFFFF0000);
    const auto blue = Picture(0xFF0000FF);
    FLeaf->SetFrameData(red);
    FLeaf->SetFrameData(blue);
    IOrviHistorySupport &history = *FDoc.Context.History();
    ASSERT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetStep(0)->OperationType(), QStringLiteral("FrameImageChanged"));

    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(FLeaf->FrameImageResource(), red);
    EXPECT_TRUE(history.Undo());
    EXPECT_FALSE(FLeaf->FrameImageResource());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(FLeaf->FrameImageResource(), red);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(FLeaf->FrameImageResource(), blue);
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_FALSE(history.CanRedo());
}

// A step finds its control by the name it had when the step was recorded. After the rename that
// name leads nowhere, so Undo() reports failure and the image stays.
TEST_F(FrameImage, undo_after_a_rename_finds_nothing_and_changes_nothing)
{
    const auto red = Picture(0xFFFF0000);
    FLeaf->SetFrameData(red);
    FLeaf->SetName(QStringLiteral("renamed"));

    EXPECT_FALSE(FDoc.Context.History()->Undo());

    EXPECT_EQ(FLeaf->FrameImageResource(), red);
}

// The status is a set of flags. Loading must suppress recording even while the design flag is set,
// or opening a document would fill its history.
TEST_F(FrameImage, changes_are_recorded_in_design_status_only_and_not_while_loading)
{
    FDoc.Context.SetStatus(ssRun);
    FLeaf->SetFrameData(Picture(0xFFFF0000));
    FDoc.Context.SetStatus(ssDesign | ssLoading);
    FLeaf->SetFrameData(Picture(0xFF00FF00));

    EXPECT_EQ(FDoc.Context.History()->GetCount(), 0);
}
