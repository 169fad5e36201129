/*
 * Drives one attachment cell through its life in a grid: taking file information, keeping it as a
 * JSON note, showing icon and text, and reacting to the mouse. The fixture sets the cell up once,
 * and the tests fill it through Attach or a JSON string. Results are read back either from the
 * cell's own getters or by drawing it: into an image to sample the icon's colour, or into a
 * recording device to get the text with its font and origin. Every lookup goes through the grid
 * again, so no test holds on to a cell reference.
 */
#include "GxAttachmentCell.h"

#include "CellClassManager.h"
#include "GxCanvas.h"
#include "GxCustomGrid.h"
#include "OrviAttachmentInfo.h"
#include "OrviImageList.h"
#include "QuillTest.h"
#include "ResourceManager.h"
#include "RecordingPaintDevice.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// An attachment cell at (1, 1) of a plain grid, and icon lists whose
// pictures are one colour each: 16-pixel red, green; 32-pixel blue, yellow.
class TGxAttachmentCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The class has to be set before the first Cell() call below, because Cell() casts by
        // reference and throws std::bad_cast for any other cell class.
        FGrid.CellClass().SetCellClass(1, 1, TGxAttachmentCell::Class());
        AddIcons(FList16, {Qt::red, Qt::green});
        AddIcons(FList32, {Qt::blue, Qt::yellow});
        Cell().SetImageList16(&FList16);
        Cell().SetImageList32(&FList32);
    }

    static void AddIcons(TOrviImageList &AList, std::initializer_list<Qt::GlobalColor> AColors)
    {
        for (const Qt::GlobalColor color : AColors) {
            // Icons are built at the list's own width and height, so the same helper serves both
            // the 16-pixel and the 32-pixel list.
            QImage icon(AList.Width(), AList.Height(), QImage::Format_ARGB32);
            icon.fill(color);
            AList.Add(icon, QImage());
        }
    }

    TGxAttachmentCell &Cell() { return dynamic_cast<TGxAttachmentCell &>(FGrid.GetCells(1, 1)); }

    void Attach(const QString &AName, std::int64_t ASize)
    {
        // FileID is filled in because an information without an id clears the cell instead of
        // filling it.
        TOrviAttachmentInfo info;
        info.FileID = QStringLiteral("f1");
        info.FileName = AName;
        info.FileSize = ASize;
        info.FileType = QStringLiteral("pdf");
        Cell().UpdateData(&info);
    }

    // The colour in the middle of where the icon starts.
    QColor IconColour(int AHeight)
    {
        // The image starts out white, which is none of the icon colours, so a white result means
        // that no icon was drawn at the sampled point.
        QImage image(200, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TGxCanvas canvas(painter);
        Cell().DrawContent(canvas, QRect(0, 0, 200, AHeight), QPoint(1, 1));
        painter.end();
        // For a height of 20 the sample is at (7, 10), for 12 at (7, 6): close to the left edge,
        // where the icon is drawn, and halfway down.
        return image.pixelColor(7, AHeight / 2);
    }

    quilltest::TRecordedText DrawnText()
    {
        quilltest::TRecordingPaintDevice device(QSize(300, 40), 96);
        QPainter painter(&device);
        TGxCanvas canvas(painter);
        Cell().DrawContent(canvas, QRect(0, 0, 300, 20), QPoint(1, 1));
        painter.end();
        // Takes the last text drawn, or an empty record if the cell drew none, so a missing text
        // fails a comparison and not the vector access.
        return device.Texts.empty() ? quilltest::TRecordedText() : device.Texts.back();
    }

    TGxCustomGrid FGrid;
    TOrviImageList FList16;
    TOrviImageList FList32{32, 32};
};

} // namespace

// A unit is kept up to and including 1024 of it: 1024 is still bytes and 1048576 is still
// 1024.00KB. Above that the value is divided, so 2048 / 1024 gives 2.00KB and 3145728 / 1048576
// gives 3.00MB.
TEST(TGxAttachmentCellSize, sizes_show_in_bytes_kilobytes_or_megabytes)
{
    const struct
    {
        std::int64_t Size;
        const char *Text;
    } cases[] = {{1, "1Byte"},         {1024, "1024Byte"}, {2048, "2.00KB"},
                 {1048576, "1024.00KB"}, {3145728, "3.00MB"}};
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Size);
        EXPECT_EQ(TGxAttachmentCell::FileSizeText(item.Size), item.Text);
    }
}

TEST_F(TGxAttachmentCellTest, information_with_an_id_is_shown_with_name_and_size_and_kept_as_the_note)
{
    Attach(QStringLiteral("a.pdf"), 2048);

    EXPECT_TRUE(Cell().IsAttachmentEditMode());
    EXPECT_EQ(Cell().AttachmentID(), "f1");
    EXPECT_EQ(Cell().IconIndex(), TResourceManager::GetFileIcon(QStringLiteral("pdf")));
    EXPECT_TRUE(Cell().Note().contains(QStringLiteral("\"fileId\":\"f1\"")));
    EXPECT_EQ(DrawnText().Text, "a.pdf(2.00KB)");
    // A size of 0 drops the whole bracketed part, so the name stands alone.
    Attach(QStringLiteral("b.txt"), 0);
    EXPECT_EQ(DrawnText().Text, "b.txt");
}

TEST_F(TGxAttachmentCellTest, information_without_an_id_clears_the_cell_and_an_empty_cell_invites_an_upload)
{
    Attach(QStringLiteral("a.pdf"), 2048);

    // Name and size are present but fileId is not, and the id alone decides whether the cell
    // counts as filled.
    Cell().UpdateData(QStringLiteral(R"({"fileName":"x.pdf","fileSize":5})"));

    EXPECT_FALSE(Cell().IsAttachmentEditMode());
    EXPECT_TRUE(Cell().AttachmentID().isEmpty());
    EXPECT_TRUE(Cell().Note().isEmpty());
    EXPECT_EQ(DrawnText().Text, "点击我上传文件");
    // A text set on the cell itself takes the place of the invitation while nothing is attached.
    Cell().SetText(QStringLiteral("own"));
    EXPECT_EQ(DrawnText().Text, "own");
}

TEST_F(TGxAttachmentCellTest, a_chinese_file_name_is_saved_escaped_and_reads_back_equal)
{
    Attach(QStringLiteral("合同.pdf"), 10);
    Cell().SetAttachmentFileName(QStringLiteral("新合同.pdf"));

    // The note is read after SaveData, which writes the renamed file's information into it.
    Cell().SaveData();
    TOrviAttachmentInfo back;
    back.ReadFromJson(Cell().Note());

    // The raw string keeps the backslashes, so this looks for the six-character escapes in the
    // note and not for the Chinese characters.
    EXPECT_TRUE(Cell().Note().contains(QStringLiteral(R"(\u65b0\u5408\u540c.pdf)")));
    EXPECT_EQ(back.FileName, "新合同.pdf");
    EXPECT_EQ(back.FileID, "f1");
}

TEST_F(TGxAttachmentCellTest, hovering_underlines_the_text_and_moves_it_one_pixel)
{
    Attach(QStringLiteral("a.pdf"), 2048);
    // The lists hold two pictures each, so the index for pdf may lie outside them. Default icon 0
    // makes sure that there is an icon to move.
    Cell().SetDefIconIndex(0);
    const quilltest::TRecordedText before = DrawnText();

    Cell().MouseEnter();
    const quilltest::TRecordedText hovered = DrawnText();
    Cell().MouseLeave();

    EXPECT_FALSE(before.Font.underline());
    EXPECT_TRUE(hovered.Font.underline());
    EXPECT_EQ(hovered.Origin.x(), before.Origin.x() + 2); // the icon moved 1 pixel, the text 1 more
    EXPECT_FALSE(DrawnText().Font.underline());
}

TEST_F(TGxAttachmentCellTest, a_low_cell_takes_the_small_icons_and_an_unknown_index_the_default_icon)
{
    Attach(QStringLiteral("a.pdf"), 1);
    Cell().SetIconIndex(1);
    Cell().SetDefIconIndex(0);

    // Index 1 is the second picture of each list. At height 20 it comes from the 32-pixel list
    // (yellow), at height 12 from the 16-pixel list (green).
    EXPECT_EQ(IconColour(20), QColor(Qt::yellow));
    EXPECT_EQ(IconColour(12), QColor(Qt::green));
    // Index 7 is beyond the two pictures, so default index 0 is used, again from the list that
    // suits the height.
    Cell().SetIconIndex(7);
    EXPECT_EQ(IconColour(20), QColor(Qt::blue));
    EXPECT_EQ(IconColour(12), QColor(Qt::red));
    // With neither a usable index nor a default, nothing is painted and the background shows.
    Cell().SetDefIconIndex(-1);
    EXPECT_EQ(IconColour(12), QColor(Qt::white));
}
