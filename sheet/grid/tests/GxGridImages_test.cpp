// The grid's pictures: the image list, cell pictures by alignment, the
// tiled background and pictures in the grid file.

#include "../../engine/tests/GxStreamBytes.h"
#include "Exception.h"
#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Exposes the background paint step.
class TGxImageGrid : public TGxCustomGrid
{
public:
    using TGxCustomGrid::PaintBackgroundImage;
};

// The picture carries a decoded image and no file bytes. Tests that need FileData to match a real
// file encode the image themselves.
TGxGraphic SolidPicture(int AWidth, int AHeight, QColor AColor = Qt::red)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    image.fill(AColor);
    return {ikPng, image, {}};
}

// The image is left null and only file bytes are set, so whatever draws from Image has nothing to
// draw.
TGxGraphic MetafilePicture()
{
    return {ikMetafile, {}, QByteArray::fromHex("d7cdc69a00000000")};
}

// The smallest rectangle holding every pixel of AColor.
QRect PixelsOf(const QImage &AImage, QColor AColor)
{
    // A null rectangle united with a pixel gives that pixel, so the result stays null when the
    // colour never occurs, and callers test that with isNull. The comparison is exact: a blended
    // edge pixel doesn't count. The result is a bounding box, so holes inside it go unnoticed.
    QRect found;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixelColor(x, y) == AColor)
                found |= QRect(x, y, 1, 1);
    return found;
}

// Registers the sheet classes and pins the resolution around each test, because the expected pixel
// positions below are written for 96 pixels per inch. PaintCellImage gives the tests one cell's
// picture on an otherwise white image.
class TGxGridImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
    }
    void TearDown() override { plat::PinPixelsPerInch(0); }

    // Paints cell (1, 1) holding picture 0 into ACellRect of a white 200 x 100 image.
    QImage PaintCellImage(TGxCellImageAlign AAlign, const QRect &ACellRect)
    {
        TGxCell &cell = Grid.GetCells(1, 1);
        cell.GetStyle().SetImageAlign(AAlign);
        cell.SetImageIndex(0);
        QImage target(200, 100, QImage::Format_ARGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        TGxCanvas canvas(painter);
        // The cell's picture step is called directly, without the grid's own painting, so a pixel
        // that isn't white comes from this call.
        cell.PaintImage(canvas, ACellRect);
        return target;
    }

    // Built with the fixture object, before SetUp runs, and new for each test, so pictures and
    // cell indexes don't carry over from one test to the next.
    TGxImageGrid Grid;
};

} // namespace

TEST_F(TGxGridImagesTest, replacing_an_index_out_of_range_raises_with_the_index)
{
    struct TCase
    {
        // The number of empty entries added first. An index equal to this count is the first one
        // out of range, as in {1, 1}.
        int Images;
        int Index;
        const char *Message;
    };
    const TCase cases[] = {
        {0, 0, "指定的图片序号超出了列表范围0"},
        {1, 1, "指定的图片序号超出了列表范围1"},
        {1, -1, "指定的图片序号超出了列表范围-1"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Message);
        TGxImageGrid grid;
        for (int i = 0; i < c.Images; ++i)
            grid.AddImage(nullptr);

        // The message has to be compared as well as the type, so the exception is caught by hand.
        // FAIL leaves the whole test, so later cases don't run after a missing exception.
        try {
            grid.ReplaceImage(c.Index, nullptr);
            FAIL() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
        }
        // The path names no file, so the index and the file are both reasons to throw; the check
        // asks for the common base type and the next one for an unchanged count.
        EXPECT_THROW(grid.ReplaceImage(c.Index, QStringLiteral("/no/such/picture.png")), Exception);
        EXPECT_EQ(grid.GetImageCount(), c.Images);
    }
}

TEST_F(TGxGridImagesTest, the_list_holds_copies_and_empty_entries)
{
    // Entry 0 is filled from this picture, which is then turned blue. The entry must still read
    // red, so the list can't be pointing at the caller's object.
    TGxGraphic picture = SolidPicture(4, 4);

    EXPECT_EQ(Grid.AddImage(&picture), 0);
    EXPECT_EQ(Grid.AddImage(nullptr), 1);
    picture.Image.fill(Qt::blue);

    EXPECT_EQ(Grid.GetImageCount(), 2);
    EXPECT_EQ(Grid.GetImages(0)->Image.pixelColor(0, 0), QColor(Qt::red));
    // An empty entry and an index past the end both give nullptr. ImageIndexValid is what reports
    // index 2 as invalid.
    EXPECT_EQ(Grid.GetImages(1), nullptr);
    EXPECT_EQ(Grid.GetImages(2), nullptr);
    EXPECT_FALSE(Grid.ImageIndexValid(2));

    // Swaps the roles of the two slots: the empty one receives a picture and the filled one
    // becomes empty, while each keeps its index. The blue result shows that the picture is copied
    // at the time of the call.
    Grid.ReplaceImage(1, &picture);
    Grid.ReplaceImage(0, nullptr);
    EXPECT_EQ(Grid.GetImages(0), nullptr);
    EXPECT_EQ(Grid.GetImages(1)->Image.pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(TGxGridImagesTest, clearing_the_images_keeps_the_cells_indexes)
{
    const TGxGraphic picture = SolidPicture(20, 10);
    Grid.AddImage(&picture);
    Grid.GetCells(1, 1).SetImageIndex(0);

    Grid.ClearImages();

    EXPECT_EQ(Grid.GetImageCount(), 0);
    // Has to come before PaintCellImage, which sets the index to 0 itself and would hide a lost
    // one. The cell now refers to a picture that no longer exists, and painting it must draw
    // nothing and not fail.
    EXPECT_EQ(Grid.GetCells(1, 1).GetImageIndex(), 0);
    EXPECT_TRUE(PixelsOf(PaintCellImage(iaTopLeft, QRect(0, 0, 100, 40)), Qt::red).isNull());
}

TEST_F(TGxGridImagesTest, an_empty_entry_or_a_metafile_draws_nothing)
{
    const TGxGraphic metafile = MetafilePicture();
    // The cast gives both list elements the same pointer type; a bare nullptr beside &metafile
    // would leave the loop's list type undeducible.
    for (const TGxGraphic *picture : {static_cast<const TGxGraphic *>(nullptr), &metafile}) {
        SCOPED_TRACE(picture ? "metafile" : "empty");
        // Emptied on each pass so that the picture under test becomes entry 0, the index
        // PaintCellImage uses.
        Grid.ClearImages();
        Grid.AddImage(picture);

        const QImage painted = PaintCellImage(iaStretch, QRect(0, 0, 100, 40));

        EXPECT_EQ(PixelsOf(painted, Qt::white), QRect(0, 0, 200, 100));
    }
}

TEST_F(TGxGridImagesTest, a_cell_picture_is_placed_by_its_alignment)
{
    // For a 20 x 10 picture the right edge gives x = 10 + 100 - 20 = 90, the bottom edge y = 5 +
    // 40 - 10 = 35, and the centre x = 10 + 80 / 2 = 50 and y = 5 + 30 / 2 = 20. iaNone is placed
    // like iaCenterCenter.
    struct TCase
    {
        TGxCellImageAlign Align;
        QSize Picture;
        // Uniform stretch takes the smaller of the two scales. 20 x 10 allows 5 across and 4 down,
        // so it becomes 80 x 40 starting at x = 10 + 20 / 2 = 20. 200 x 20 allows 0.5 across and 2
        // down, so it becomes 100 x 10 starting at y = 5 + 30 / 2 = 20.
        QRect Expected;
    };
    // The cell is 100 x 40 at (10, 5).
    const TCase cases[] = {
        {iaTopLeft, {20, 10}, {10, 5, 20, 10}},
        {iaTopRight, {20, 10}, {90, 5, 20, 10}},
        {iaNone, {20, 10}, {50, 20, 20, 10}},
        {iaCenterCenter, {20, 10}, {50, 20, 20, 10}},
        {iaBottomCenter, {20, 10}, {50, 35, 20, 10}},
        {iaBottomRight, {20, 10}, {90, 35, 20, 10}},
        {iaTopLeft, {150, 60}, {10, 5, 100, 40}}, // clipped to the cell
        {iaStretch, {20, 10}, {10, 5, 100, 40}},
        {iaUniformStretch, {20, 10}, {20, 5, 80, 40}},
        {iaUniformStretch, {200, 20}, {10, 20, 100, 10}},
        {iaTile, {30, 30}, {10, 5, 100, 40}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << int(c.Align) << " picture " << c.Picture.width() << "x"
                                        << c.Picture.height());
        Grid.ClearImages();
        const TGxGraphic picture = SolidPicture(c.Picture.width(), c.Picture.height());
        Grid.AddImage(&picture);

        const QRect drawn = PixelsOf(PaintCellImage(c.Align, QRect(10, 5, 100, 40)), Qt::red);

        EXPECT_EQ(drawn, c.Expected);
    }
}

TEST_F(TGxGridImagesTest, uniform_stretch_of_a_wide_picture_fills_the_width_centred_vertically)
{
    const TGxGraphic picture = SolidPicture(200, 100);
    Grid.AddImage(&picture);

    // The scale is 50 / 200 = 0.25, giving 50 x 25. The spare height of 25 halves to 12.5 and the
    // expected top is 12, a whole pixel, so no edge row is blended with the white.
    const QRect drawn = PixelsOf(PaintCellImage(iaUniformStretch, QRect(0, 0, 50, 50)), Qt::red);

    EXPECT_EQ(drawn, QRect(0, 12, 50, 25));
}

TEST_F(TGxGridImagesTest, aligned_and_tiled_pictures_follow_the_view_zoom)
{
    QImage halves(20, 10, QImage::Format_ARGB32);
    halves.fill(Qt::red);
    // The temporary painter ends with this statement, so drawing on the image is finished before
    // the image is copied into the picture.
    QPainter(&halves).fillRect(10, 0, 10, 10, Qt::blue);
    const TGxGraphic picture{ikPng, halves, {}};
    Grid.AddImage(&picture);
    // At 150 percent the 20 x 10 picture becomes 30 x 15 and each colour half 15 wide. The two
    // colours let the test tell a scaled picture from one that is merely repeated.
    Grid.SetViewZoom(150);

    const QImage aligned = PaintCellImage(iaTopLeft, QRect(0, 0, 100, 40));
    const QImage tiled = PaintCellImage(iaTile, QRect(0, 0, 100, 40));

    EXPECT_EQ(PixelsOf(aligned, Qt::red), QRect(0, 0, 15, 15));
    EXPECT_EQ(PixelsOf(aligned, Qt::blue), QRect(15, 0, 15, 15));
    EXPECT_EQ(tiled.pixelColor(30, 15), QColor(Qt::red)); // the second tile row and column start at 30 and 15
    // The last pixel of the first tile, one up and one left of where the next tile begins.
    EXPECT_EQ(tiled.pixelColor(29, 14), QColor(Qt::blue));
}

// Row heights 20 under a header row of 19: with TopRow 6, five client rows
// (100 pixels) are scrolled out of view.
class TGxGridImagesBackgroundTest : public TGxGridImagesTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first so that the pinned resolution is in force before the row
        // heights and the window size are set.
        TGxGridImagesTest::SetUp();
        // 50 rows of 20 pixels are far higher than the 200 pixel window, which leaves room to
        // scroll to row 6.
        Grid.SetRowCount(50);
        Grid.SetDefaultRowHeight(20);
        Grid.resize(300, 200);
        Grid.show();
        // Lets the show and resize events arrive before a test reads the client size or scrolls.
        QApplication::processEvents();
    }

    // A picture 10 wide and 64 high whose first row is red, the rest blue.
    static TGxGraphic MarkedPicture()
    {
        // One red row in 64 marks where each tile begins, so the vertical offset can be read from
        // single pixels.
        TGxGraphic picture = SolidPicture(10, 64, Qt::blue);
        QPainter(&picture.Image).fillRect(0, 0, 10, 1, Qt::red);
        return picture;
    }

    QImage PaintBackground(const QRect &AUpdate)
    {
        // The image has the size of the client area, so its pixels share the grid's client
        // coordinates. White means that the background step left a pixel alone.
        QImage target(Grid.ClientWidth(), Grid.ClientHeight(), QImage::Format_ARGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        Grid.PaintBackgroundImage(painter, AUpdate);
        return target;
    }
};

TEST_F(TGxGridImagesBackgroundTest, tiles_scroll_with_the_client_rows)
{
    const TGxGraphic picture = MarkedPicture();
    Grid.SetBackgroundImage(&picture);
    Grid.SetTopRow(6);
    // The tile arithmetic below assumes exactly 100 scrolled pixels, so the test stops here if the
    // grid settled on another top row.
    ASSERT_EQ(Grid.TopRow(), 6);

    const QImage painted = PaintBackground(QRect(50, 20, 100, 150));

    // (100 + 20) mod 64 = 56: the first tile starts at 20 - 56 = -36, so its
    // red first row shows at -36 + 64 = 28 and then every 64 pixels.
    EXPECT_EQ(painted.pixelColor(60, 28), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(60, 92), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(60, 27), QColor(Qt::blue));
    EXPECT_EQ(painted.pixelColor(60, 29), QColor(Qt::blue));
    // The update rectangle grown by 2 pixels would reach up to 18, so the growth doesn't let tiles
    // into the header.
    EXPECT_EQ(painted.pixelColor(60, 19), QColor(Qt::white)); // the header row stays clear
}

TEST_F(TGxGridImagesBackgroundTest, the_grids_own_picture_wins_over_the_list_entry)
{
    const TGxGraphic listed = SolidPicture(8, 8, Qt::green);
    const TGxGraphic own = SolidPicture(8, 8, Qt::red);
    const TGxGraphic metafile = MetafilePicture();
    Grid.AddImage(&listed);
    Grid.AddImage(&metafile);
    // Covers x from 50 to 89 and y from 30 to 69. Grown by 2 it reaches x = 91 and y = 28, which
    // are the last red pixels checked at the end.
    const QRect update(50, 30, 40, 40);

    EXPECT_FALSE(Grid.HasBackgroundImage());
    // Entry 1 is the metafile, which has no decoded image. A valid index alone therefore doesn't
    // give the grid a background.
    Grid.SetBackgroundImageIndex(1);
    EXPECT_FALSE(Grid.HasBackgroundImage());
    EXPECT_EQ(PaintBackground(update).pixelColor(60, 40), QColor(Qt::white));

    Grid.SetBackgroundImageIndex(0);
    EXPECT_TRUE(Grid.HasBackgroundImage());
    EXPECT_EQ(PaintBackground(update).pixelColor(60, 40), QColor(Qt::green));

    // The background index still points at the green entry, so a red pixel shows that the grid's
    // own picture takes precedence over it.
    Grid.SetBackgroundImage(&own);
    const QImage painted = PaintBackground(update);
    EXPECT_EQ(painted.pixelColor(60, 40), QColor(Qt::red));
    // Clipped to the update rectangle grown by 2 pixels.
    EXPECT_EQ(painted.pixelColor(91, 40), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(92, 40), QColor(Qt::white));
    EXPECT_EQ(painted.pixelColor(60, 28), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(60, 27), QColor(Qt::white));
}

// Adds a temporary folder for real picture files and a helper that returns a grid's saved bytes.
// The folder is removed with the fixture.
class TGxGridImagesFileTest : public TGxGridImagesTest
{
protected:
    QString WriteFile(const char *AName, const QByteArray &ABytes)
    {
        const QString path = FDir.filePath(QLatin1String(AName));
        QFile file(path);
        // An ASSERT can't be used in a function that returns a value. The file closes when the
        // function returns, so the path can be read at once.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
        return path;
    }

    static QByteArray Saved(TGxCustomGrid &AGrid)
    {
        return WrittenBytes([&](QIODevice &AStream) { AGrid.SaveToStream(AStream, false); });
    }

    QTemporaryDir FDir;
};

TEST_F(TGxGridImagesFileTest, picture_files_keep_their_bytes_and_metafiles_are_not_decoded)
{
    // Encoded in memory to have the exact bytes of the file; FileData must equal them, so the
    // loader can't re-encode the picture.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    SolidPicture(6, 3).Image.save(&buffer, "PNG");
    const QByteArray metafile = MetafilePicture().FileData;

    EXPECT_EQ(Grid.LoadImage(WriteFile("a.png", png)), 0);
    EXPECT_EQ(Grid.LoadImage(WriteFile("b.wmf", metafile)), 1);
    // Each entry is replaced by the other kind, so Kind, FileData and Image all have to come from
    // the new file. A decoded image left behind in entry 0 would fail the isNull check.
    Grid.ReplaceImage(1, WriteFile("c.png", png));
    Grid.ReplaceImage(0, WriteFile("d.wmf", metafile));

    EXPECT_EQ(Grid.GetImages(1)->Kind, ikPng);
    EXPECT_EQ(Grid.GetImages(1)->FileData, png);
    EXPECT_EQ(Grid.GetImages(1)->Image.size(), QSize(6, 3));
    EXPECT_EQ(Grid.GetImages(0)->Kind, ikMetafile);
    EXPECT_EQ(Grid.GetImages(0)->FileData, metafile);
    EXPECT_TRUE(Grid.GetImages(0)->Image.isNull());
}

TEST_F(TGxGridImagesFileTest, a_file_without_a_picture_raises_and_adds_nothing)
{
    // The name ends in .png but the content is plain text, so the extension alone isn't enough for
    // a file to be accepted.
    const QString text = WriteFile("a.png", "not a picture");

    EXPECT_THROW(Grid.LoadImage(text), EReadError);
    EXPECT_THROW(Grid.LoadImage(FDir.filePath(QStringLiteral("missing.png"))), EReadError);
    EXPECT_EQ(Grid.GetImageCount(), 0);
}

TEST_F(TGxGridImagesFileTest, a_picture_too_large_to_decode_is_refused)
{
    // A bitmap header for 40000 x 40000 pixels at 32 bits: over 6 GB.
    QByteArray bmp = QByteArray::fromHex("424d000000000000000036000000"
                                         "28000000409c0000409c0000010020000000000000000000"
                                         "00000000000000000000000000000000");
    // Only 64 bytes of pixels follow the header, so the file on disk stays tiny although the size
    // it declares is huge.
    bmp.append(64, '\0');

    EXPECT_THROW(Grid.LoadImage(WriteFile("huge.bmp", bmp)), EReadError);
    EXPECT_EQ(Grid.GetImageCount(), 0);
}

// Pictures 0-2 are used by cells; picture 3 by none.
TEST_F(TGxGridImagesFileTest, saved_pictures_load_back_and_save_the_same_bytes)
{
    const TGxGraphic used = SolidPicture(20, 10);
    const TGxGraphic metafile = MetafilePicture();
    const TGxGraphic unused = SolidPicture(7, 7, Qt::blue);
    Grid.AddImage(&used);
    Grid.AddImage(&metafile);
    Grid.AddImage(nullptr);
    Grid.AddImage(&unused);
    // Cells (1, 1) to (1, 3) take pictures 0 to 2, including the empty entry 2. Picture 3 is left
    // without a cell.
    for (int i = 0; i < 3; ++i)
        Grid.GetCells(1, i + 1).SetImageIndex(i);
    const QByteArray first = Saved(Grid);

    TGxImageGrid loaded;
    QBuffer buffer;
    buffer.setData(first);
    buffer.open(QIODevice::ReadOnly);
    loaded.LoadFromStream(buffer, false);

    // The unused picture keeps its slot although its content isn't saved. Dropping a slot would
    // shift the entries after it and break the indexes stored in cells.
    ASSERT_EQ(loaded.GetImageCount(), 4);
    EXPECT_EQ(loaded.GetImages(0)->Image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(loaded.GetImages(1)->FileData, metafile.FileData);
    EXPECT_EQ(loaded.GetImages(2), nullptr);
    EXPECT_EQ(loaded.GetImages(3), nullptr); // saved empty
    EXPECT_EQ(loaded.GetCells(1, 1).GetImageIndex(), 0);
    EXPECT_EQ(loaded.GetCells(1, 2).GetImageIndex(), 1);
    // Entry 3 is now empty in the loaded grid and was written as empty the first time, so both
    // saves agree byte for byte.
    EXPECT_EQ(Saved(loaded), first);
}
