/*
 * Exercises an image list whose entries carry alpha: exporting entries as encoded pictures,
 * storing and reading its data, recolouring, cutting up a strip file, and copying to and from
 * other lists. The test glyphs are black squares whose size gives away their index and whose right
 * column is half-transparent, so a mixed-up entry or lost alpha shows in single pixels. Exported
 * pictures are decoded to plain ARGB before comparison.
 */
#include "CacheCanvas.h"
#include "OrviImageList.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// A 16 x 16 glyph: a black square of side 4 + 2k with a half-transparent edge.
QImage Glyph(int AK)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(0);
    // Sides are 4, 6 and 8 for the three glyphs used here; AK must stay at 6 or below for the
    // square to fit in 16 pixels.
    const int side = 4 + 2 * AK;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, x == side - 1 ? 0x80000000 : 0xFF000000);
    return image;
}

std::unique_ptr<TOrviImageList> ThreeGlyphs()
{
    auto list = std::make_unique<TOrviImageList>();
    // The second argument is an empty mask, so transparency has to come from the glyph's own
    // alpha.
    for (int k = 0; k < 3; ++k)
        list->Add(Glyph(k), QImage());
    return list;
}

QImage Decoded(QIODevice *ABuffer)
{
    // Reading starts at the device's current position, so a returned stream has to be rewound
    // already.
    return QImage::fromData(ABuffer->readAll()).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(TOrviImageList, strips_of_listed_images)
{
    const auto list = ThreeGlyphs();

    // Cells follow the order of the request, not of the list. The unknown index 99 still takes up
    // a transparent cell, so the strip is 3 * 16 = 48 wide and entry 0 starts at x = 32.
    const auto png = list->GetImages({2, 99, 0});

    const QImage strip = Decoded(png.get());
    ASSERT_EQ(strip.size(), QSize(48, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            ASSERT_EQ(qAlpha(strip.pixel(x, y)), 0) << x << "," << y;
    EXPECT_EQ(strip.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(strip.pixel(32 + 2, 0), 0xFF000000u); // entry 0: a square of side 4
    EXPECT_EQ(qAlpha(strip.pixel(32 + 4, 0)), 0);
}

TEST(TOrviImageList, single_images_and_out_of_range)
{
    const auto list = ThreeGlyphs();
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);

    // An index past the end is answered with null or false, and nothing is written to the stream.
    EXPECT_EQ(list->GetImage(5), nullptr);
    EXPECT_FALSE(list->GetImage(&stream, 5));
    EXPECT_EQ(stream.size(), 0);
    const auto one = list->GetImage(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->pos(), 0);
    const QImage image = Decoded(one.get());
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixel(4, 4), 0xFF000000u);
    // Glyph 1 has side 6, so x = 5 is its edge column with alpha 0x80 = 128.
    EXPECT_EQ(qAlpha(image.pixel(5, 0)), 128);
}

TEST(TOrviImageList, saving_beyond_the_count_appends)
{
    const auto list = ThreeGlyphs();
    TCacheCanvas canvas;
    canvas.LoadFromImageList(list.get());

    // The canvas holds the three images just loaded. Index 10 lies past the end, so they are added
    // behind the existing ones, 3 + 3 = 6, without filling a gap up to 10.
    canvas.SaveToImageList(list.get(), 10);

    EXPECT_EQ(list->Count(), 6);
}

TEST(TOrviImageList, data_round_trip_keeps_images_and_alpha)
{
    const auto list = ThreeGlyphs();
    QBuffer data;
    data.open(QIODevice::ReadWrite);
    list->WriteData(&data);
    // Writing leaves the position at the end of the data; without the rewind there would be
    // nothing to read.
    data.seek(0);
    TOrviImageList read;

    read.ReadData(&data);

    ASSERT_EQ(read.Count(), 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QImage before = list->Image(k);
        const QImage after = read.Image(k);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(qAlpha(after.pixel(x, y)), qAlpha(before.pixel(x, y))) << x << "," << y;
        EXPECT_EQ(after.pixel(0, 0), 0xFF000000u);
    }
}

TEST(TOrviImageList, change_colour_keeps_the_edges)
{
    const auto list = ThreeGlyphs();
    int changes = 0;
    list->OnChange = [&changes](plat::TImageList *) { ++changes; };

    list->SetMonochrome(plat::TColor(0x000000FF)); // clRed

    EXPECT_EQ(list->Monochrome(), plat::TColor(0x000000FF));
    // Three images are recoloured but one change is reported.
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(list->Count(), 3);
    const QImage image = list->Image(2);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    // TColor keeps red in its low byte, QImage in the third. Glyph 2 has side 8, so x = 7 is the
    // edge, which turns red and keeps its alpha of 80.
    EXPECT_EQ(image.pixel(7, 0), 0x80FF0000u);
    EXPECT_EQ(qAlpha(image.pixel(8, 0)), 0);

    // Changes red to blue in entry 1 alone; entry 2 must stay red.
    list->ChangeColor(1, plat::TColor(0x000000FF), plat::TColor(0x00FF0000));
    EXPECT_EQ(list->Image(1).pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(list->Image(2).pixel(0, 0), 0xFFFF0000u);
}

TEST(TOrviImageList, a_strip_file_becomes_images)
{
    QImage strip(64, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int k = 0; k < 4; ++k)
        strip.setPixel(k * 16 + k, 3, qRgb(0, 0, 0));
    const QString file = quilltest::MakeTempDir(QStringLiteral("imagelist")) + QStringLiteral("strip.png");
    ASSERT_TRUE(strip.save(file));
    TOrviImageList list;

    list.SetFileName(file);
    // A name that cannot be loaded leaves the four images in place.
    list.SetFileName(file + QStringLiteral(".missing"));

    ASSERT_EQ(list.Count(), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(list.Image(k).pixel(k, 3), 0xFF000000u);
        // The white background of the strip has become transparent.
        EXPECT_EQ(qAlpha(list.Image(k).pixel(k + 1, 3)), 0);
    }
}

TEST(TOrviImageList, assign_copies_size_and_images)
{
    TOrviImageList source(8, 8);
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(0xFFFF0000);
    source.Add(red, QImage());
    source.Add(red, QImage());
    TOrviImageList target;

    target.Assign(&source);

    EXPECT_EQ(target.Width(), 8);
    EXPECT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Image(1).pixel(7, 7), 0xFFFF0000u);
    // Copying a list onto itself must not clear it first, or its images would be lost; a null
    // source does empty it.
    target.SetSource(&target);
    EXPECT_EQ(target.Count(), 2);
    target.Assign(nullptr);
    EXPECT_EQ(target.Count(), 0);
}

TEST(TOrviImageList, lists_of_other_depths_keep_a_mask)
{
    TOrviImageList source;
    source.SetColorDepth(24);
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    glyph.setPixel(2, 2, qRgb(0, 0, 255));
    // At 24 bits there is no alpha; white is the mask colour, and on export the masked pixels have
    // to become transparent.
    source.AddMasked(glyph, plat::TColor(0x00FFFFFF));

    const auto png = source.GetImage(0);

    const QImage image = Decoded(png.get());
    EXPECT_EQ(image.pixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(qAlpha(image.pixel(3, 3)), 0);
}

TEST(TOrviImageList, assign_to_another_list_and_draw)
{
    const auto list = ThreeGlyphs();
    plat::TImageList target(8, 8);
    target.SetColorDepth(24);

    list->AssignTo(&target);

    // The target takes over depth and size from the source, replacing its own 24 bits and 8
    // pixels.
    EXPECT_EQ(target.ColorDepth(), 32);
    EXPECT_EQ(target.Width(), 16);
    EXPECT_EQ(target.Count(), 3);
    QImage canvas(16, 16, QImage::Format_ARGB32);
    canvas.fill(0xFFFFFFFF);
    QPainter painter(&canvas);
    list->DoDraw(0, &painter, 0, 0, plat::ildNormal, true);
    // The first glyph covers pixels 0 to 3, so (8, 8) shows the second one alone.
    list->DoDraw(1, &painter, 8, 8, plat::ildNormal, false);
    painter.end();
    EXPECT_EQ(canvas.pixel(0, 0), 0xFF000000u);
    EXPECT_NE(canvas.pixel(8, 8), 0xFF000000u); // disabled: drawn as the style greys it
    EXPECT_NE(canvas.pixel(8, 8), 0xFFFFFFFFu);
}
