/*
 * Draws barcode cells into images and judges them by their pixels, by scanning them back and by
 * the texts they pass to DrawCellText. The fixture puts a text-noting cell at (2, 2) of a small
 * grid, Barcode configures it and Render paints it. The last tests build cells through
 * TOrviBarcodeCellHelper, which picks the symbology from a type name.
 */
#include "GxBarcodeCell.h"

#include "BarcodeScanner.h"
#include "CellClassManager.h"
#include "GxCanvas.h"
#include "GxCustomGrid.h"
#include "GxPaintRecorder.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Two screen pixels a module at 96 pixels per inch.
constexpr float TwoPixelModul = 2 * 25.4F / 96;

// A barcode cell that notes the texts it draws instead of bars.
class TGxTextNotingBarcodeCell : public TGxBarcodeCell
{
public:
    static const TGxCellClass &Class()
    {
        static const TGxCellClassOf<TGxTextNotingBarcodeCell> cellClass(QStringLiteral("TGxTextNotingBarcodeCell"));
        return cellClass;
    }
    // Notes the text and still draws it, so the rendered image stays that of the real cell.
    void DrawCellText(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, TGxGridHorzAlign AHorzAlign,
                      TGxGridVertAlign AVertAlign, bool AWordWrap) override
    {
        Texts << AText;
        TGxBarcodeCell::DrawCellText(ACanvas, ARect, AText, AHorzAlign, AVertAlign, AWordWrap);
    }

    QStringList Texts;
};

class TGxBarcodeCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        // Module widths are given in millimetres; fixing the resolution keeps the expected pixel
        // counts the same on any screen.
        plat::PinPixelsPerInch(96);
        Grid.SetColCount(6);
        Grid.SetRowCount(6);
    }

    TGxBarcodeCell &Barcode(TBarcodeType AType, const QString &AText, TBarcodeOption AShow = bcoCode)
    {
        // The class is set before the cell is fetched, since the cast below throws if another kind
        // of cell is in place.
        Grid.CellClass().SetCellClass(2, 2, TGxTextNotingBarcodeCell::Class());
        auto &cell = dynamic_cast<TGxTextNotingBarcodeCell &>(Grid.GetCells(2, 2));
        // A test may call this repeatedly, so notes from an earlier drawing are dropped.
        cell.Texts.clear();
        cell.SetBarcodeType(AType);
        cell.SetModulMM(TwoPixelModul);
        cell.SetShowText(AShow);
        cell.SetText(AText);
        return cell;
    }
    static QImage Render(TGxCell &ACell, const QSize &ASize = QSize(400, 100))
    {
        // White background and a format without alpha, so that bars can be told by comparing with
        // pure black.
        QImage image(ASize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TGxCanvas canvas(painter);
        ACell.DrawCell(canvas, image.rect());
        return image;
    }
    static QStringList Texts(TGxCell &ACell) { return dynamic_cast<TGxTextNotingBarcodeCell &>(ACell).Texts; }
    // The rows of column AX that are black.
    static QList<int> BlackRows(const QImage &AImage, int AX)
    {
        QList<int> rows;
        for (int y = 0; y < AImage.height(); ++y)
            if (AImage.pixel(AX, y) == qRgb(0, 0, 0))
                rows << y;
        return rows;
    }
    static QRect BlackBounds(const QImage &AImage)
    {
        // Starts null and grows by single pixels, so an image without black answers an empty
        // rectangle.
        QRect bounds;
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x)
                if (AImage.pixel(x, y) == qRgb(0, 0, 0))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TGxBarcodeCellTest, a_new_cell_draws_code_128b_one_screen_pixel_a_module_with_the_code_under_it)
{
    Grid.CellClass().SetCellClass(1, 1, TGxBarcodeCell::Class());
    auto &cell = dynamic_cast<TGxBarcodeCell &>(Grid.GetCells(1, 1));

    // One pixel at 96 per inch is 25.4 / 96, about 0.2646 mm.
    EXPECT_NEAR(cell.ModulMM(), 0.2646F, 0.0001F);
    EXPECT_EQ(cell.BarcodeType(), bcCode128B);
    EXPECT_EQ(cell.ShowText(), bcoCode);
    EXPECT_EQ(cell.GetCellType(), 0);
}

TEST_F(TGxBarcodeCellTest, drawn_codes_scan_back_to_their_texts)
{
    struct TCase
    {
        TBarcodeType Type;
        const char *Text;
        const char *Scanned;
    };
    const TCase cases[] = {
        {bcCode39, "QUILL-39", "CODE-39:QUILL-39"},       {bcCode128B, "Quill grid 128", "CODE-128:Quill grid 128"},
        {bcCode128A, "ABC-123", "CODE-128:ABC-123"},      {bcCode128C, "20240305", "CODE-128:20240305"},
        {bcCodeCodabar, "A40156B", "Codabar:A40156B"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        TGxBarcodeCell &cell = Barcode(c.Type, c.Text);

        // The scanner's answer includes the symbology, so a readable code of the wrong type fails
        // too.
        EXPECT_EQ(quilltest::ScanCodes(Render(cell)), QStringList{c.Scanned});
        // The cell is set to show its code, yet nothing is noted: DrawCellText is not used when
        // the symbol could be drawn.
        EXPECT_TRUE(Texts(cell).isEmpty());
    }
}

TEST_F(TGxBarcodeCellTest, without_text_the_bars_take_the_height_less_the_margins)
{
    // The leftmost black column, found without a caption so that it surely belongs to a bar. The
    // two images below are compared along it.
    const int bar = [&] {
        const QImage image = Render(Barcode(bcCode128B, "bars", bcoNone));
        return BlackBounds(image).left();
    }();

    const QList<int> bare = BlackRows(Render(Barcode(bcCode128B, "bars", bcoNone)), bar);
    const QList<int> captioned = BlackRows(Render(Barcode(bcCode128B, "bars", bcoCode)), bar);

    ASSERT_FALSE(bare.isEmpty());
    EXPECT_EQ(bare.first(), 2);
    // Of 100 rows, 94 are black, beginning at row 2.
    EXPECT_EQ(bare.size(), 100 - 2 * 2 - 2);
    EXPECT_EQ(captioned.first(), 2);
    EXPECT_LT(captioned.size(), bare.size() - 10);
}

TEST_F(TGxBarcodeCellTest, the_symbol_is_centred_and_an_empty_text_draws_nothing)
{
    const QRect bounds = BlackBounds(Render(Barcode(bcCode128B, "centre", bcoNone)));
    // Column 399 is the last of 400, so this compares the left and right gaps. An odd remainder
    // cannot be split evenly, hence the tolerance of one pixel.
    EXPECT_LE(std::abs(bounds.left() - (399 - bounds.right())), 1);

    const QImage empty = Render(Barcode(bcCode128B, QString()));

    EXPECT_TRUE(BlackBounds(empty).isEmpty());
    // Black alone would not reveal a fill in another colour, so the middle is checked for white as
    // well.
    EXPECT_EQ(empty.pixel(200, 50), qRgb(255, 255, 255));
}

TEST_F(TGxBarcodeCellTest, a_text_the_symbology_cannot_carry_shows_the_reason)
{
    struct TCase
    {
        TBarcodeType Type;
        const char *Text;
        const char *Reason;
    };
    // Two cases fail Code 128C for different causes: "12a" holds a letter, while "123" has only
    // digits but an odd number of them.
    const TCase cases[] = {
        {bcCode39, "#", "Invalid character"},
        {bcCode128C, "12a", "Invalid characters in data (Code 128C takes pairs of digits only)"},
        {bcCode128C, "123", "Invalid characters in data (Code 128C takes pairs of digits only)"},
        {bcCode128A, "abc", "Invalid character in data (Code 128A takes character codes 0 to 95 only)"},
        {bcCode128B, "中文", "Invalid character"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        TGxBarcodeCell &cell = Barcode(c.Type, QString::fromUtf8(c.Text));

        const QImage image = Render(cell);

        // Exactly one text is expected, the message that takes the symbol's place.
        ASSERT_EQ(Texts(cell).size(), 1);
        EXPECT_TRUE(Texts(cell).first().startsWith(QStringLiteral("出错了:")));
        EXPECT_TRUE(Texts(cell).first().contains(QString::fromUtf8(c.Reason))) << Texts(cell).first().toStdString();
        EXPECT_TRUE(quilltest::ScanCodes(image).isEmpty());
    }
}

TEST_F(TGxBarcodeCellTest, data_matrix_is_a_square_two_dimensional_symbol)
{
    const QImage image = Render(Barcode(bcDataMatrix, "Quillgrid data matrix 2024", bcoNone), QSize(400, 200));

    const QRect bounds = BlackBounds(image);
    EXPECT_EQ(bounds.width(), bounds.height());
    // At two pixels a module, the symbol must be more than 16 modules wide.
    EXPECT_GT(bounds.width(), 2 * 16);
    // Data Matrix's finder: a solid left column and a solid bottom row.
    EXPECT_EQ(BlackRows(image, bounds.left()).size(), bounds.height());
    // The right column must have gaps, which rules out a plain filled square.
    EXPECT_NE(BlackRows(image, bounds.right()).size(), bounds.height());
}

TEST_F(TGxBarcodeCellTest, a_setter_repaints_only_a_change)
{
    TGxBarcodeCell &cell = Barcode(bcCode39, "SAME");
    Grid.resize(500, 300);
    Grid.show();
    // Lets the first painting finish before the recorder is installed, so that only repaints
    // caused by the setters are counted.
    QApplication::processEvents();
    TGxPaintRecorder recorder;
    Grid.viewport()->installEventFilter(&recorder);

    // The same values that Barcode has already set, so no paint may follow; the later change of
    // type must reach the cell's area.
    cell.SetBarcodeType(bcCode39);
    cell.SetShowText(bcoCode);
    cell.SetModulMM(TwoPixelModul);
    QApplication::processEvents();
    EXPECT_TRUE(recorder.Painted.isEmpty());
    cell.SetBarcodeType(bcCode128B);
    QApplication::processEvents();

    EXPECT_TRUE(recorder.Painted.intersects(cell.GetViewRect()));
}

TEST(TOrviBarcodeCellHelper, type_names_choose_the_symbology_exactly)
{
    RegisterSheetClasses();
    TGxCustomGrid grid;
    struct TCase
    {
        const char *Name;
        TBarcodeType Type;
    };
    // "CODE128" without a letter means the B variant, the same as "CODE128B".
    for (const TCase &c : {TCase{"CODE39", bcCode39}, TCase{"CODE128", bcCode128B}, TCase{"CODE128B", bcCode128B},
                           TCase{"CODE128A", bcCode128A}, TCase{"CODE128C", bcCode128C},
                           TCase{"CODABAR", bcCodeCodabar}, TCase{"DATAMATRIX", bcDataMatrix}}) {
        SCOPED_TRACE(c.Name);

        TGxBarcodeCell &cell = TOrviBarcodeCellHelper::InitCell(grid, 1, 1, {"金额", 0.5F, bcoBoth, c.Name});

        EXPECT_EQ(cell.BarcodeType(), c.Type);
        EXPECT_EQ(cell.ShowText(), bcoBoth);
    }
}

// The lower-case "code128" is refused, so names are matched with their case. The raise does not
// undo what was done before it: the barcode cell stays in the grid with its width and text option.
TEST(TOrviBarcodeCellHelper, an_unknown_type_name_raises_with_width_and_text_option_already_set)
{
    RegisterSheetClasses();
    TGxCustomGrid grid;

    const auto error = quilltest::Raised<EPlainError>(
        [&grid] { TOrviBarcodeCellHelper::InitCell(grid, 1, 1, {"条码", 0.75F, bcoNone, "code128"}); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "目标数据项[条码], 不支持扩展类型[code128], 请联系设计人员检查!");
    auto &cell = dynamic_cast<TGxBarcodeCell &>(grid.GetCells(1, 1));
    EXPECT_EQ(cell.ModulMM(), 0.75F);
    EXPECT_EQ(cell.ShowText(), bcoNone);
}

TEST(TOrviBarcodeCellHelper, the_cell_overloads_hand_back_the_new_cell_of_the_coordinate)
{
    RegisterSheetClasses();
    TGxCustomGrid grid;
    TGxCell *cell = &grid.GetCells(2, 3);

    // The pointer is passed as a variable because the call replaces the cell and must leave the
    // pointer on the new one.
    TOrviBarcodeCellHelper::InitCell(cell, {"码", 0.5F, bcoCode, "CODE128C"});

    // Compares the exact type, which a derived class would not pass.
    EXPECT_EQ(typeid(*cell), typeid(TGxBarcodeCell));
    EXPECT_EQ(cell->Coord(), QPoint(2, 3));
    // The pointer must be the cell the grid itself now holds, not a detached one.
    EXPECT_EQ(cell, &grid.GetCells(2, 3));
    EXPECT_EQ(dynamic_cast<TGxBarcodeCell &>(*cell).BarcodeType(), bcCode128C);
}
