#include "GxCurrencyCell.h"

#include "GxCanvas.h"
#include "GxCurrencyEdit.h"
#include "GxGridStyle.h"
#include "GxKindTestGrid.h"
#include "Screen.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <map>

namespace {

// A ledger 201 pixels wide: ten columns 19 wide, lines at 20i + 1, and the
// first column 2 pixels wider.
constexpr int LedgerWidth = 201;
constexpr int LedgerHeight = 24;

int ColumnLeft(int AColumn)
{
    return AColumn == 0 ? 0 : 2 + 20 * AColumn;
}

QFont LedgerFont()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(9);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

bool IsInk(QRgb APixel)
{
    return qGray(APixel) < 128;
}

// The dark pixels of AArea, cut to their bounds; a null image without any.
QImage Ink(const QImage &AImage, const QRect &AArea)
{
    QRect bounds;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            if (IsInk(AImage.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds.isEmpty() ? QImage() : AImage.copy(bounds);
}

// A character drawn alone, as its ink.
QImage GlyphInk(const QString &AChar)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(TGxCanvas::ScaledFont(LedgerFont(), 96));
    painter.setPen(Qt::black);
    painter.drawText(20, 28, AChar);
    painter.end();
    return Ink(image, image.rect());
}

QImage LedgerImage(long double AValue, const TGxCurrencyCellStyle &AStyle)
{
    QImage image(LedgerWidth, LedgerHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TGxCanvas canvas(painter);
    canvas.Font = LedgerFont();
    canvas.FontPixelsPerInch = 96;
    canvas.FontColor = 0;
    PaintLedger(canvas, QRect(0, 0, LedgerWidth, LedgerHeight), AStyle, vaCenter, AValue);
    return image;
}

// The character each column shows ("" for none), read back by ink.
void ExpectColumns(const QImage &AImage, const std::map<int, QString> &AExpected)
{
    for (int column = 0; column < 10; ++column) {
        SCOPED_TRACE(column);
        const QRect area(ColumnLeft(column), 0, column == 0 ? 21 : 19, LedgerHeight);
        const auto expected = AExpected.find(column);
        const QImage ink = Ink(AImage, area);
        if (expected == AExpected.end())
            EXPECT_TRUE(ink.isNull());
        else
            EXPECT_EQ(ink, GlyphInk(expected->second)) << expected->second.toStdString();
    }
}

TColor LineColor(const QImage &AImage, int AIndex)
{
    return plat::FromQColor(AImage.pixelColor(20 * AIndex + 1, LedgerHeight / 2));
}

} // namespace

TEST(TGxCurrencyLedger, columns_hold_one_character_each_right_aligned_on_the_implied_point)
{
    struct TCase
    {
        const char *Name;
        long double Value;
        std::function<void(TGxCurrencyCellStyle &)> Tweak;
        std::map<int, QString> Columns;
    };
    const QString yuan = QStringLiteral("￥");
    const TCase cases[] = {
        {"1234.5", 1234.5L, {}, {{3, yuan}, {4, "1"}, {5, "2"}, {6, "3"}, {7, "4"}, {8, "5"}, {9, "0"}}},
        {"-12", -12, {}, {{4, yuan}, {5, "-"}, {6, "1"}, {7, "2"}, {8, "0"}, {9, "0"}}},
        {"-12 unsigned", -12, [](TGxCurrencyCellStyle &AStyle) { AStyle.ShowNegativeSign = false; },
         {{5, yuan}, {6, "1"}, {7, "2"}, {8, "0"}, {9, "0"}}},
        {"0 hidden", 0, {}, {}},
        {"0 shown", 0, [](TGxCurrencyCellStyle &AStyle) { AStyle.HideZero = false; },
         {{6, yuan}, {7, "0"}, {8, "0"}, {9, "0"}}},
        {"1234567 fits", 1234567, {},
         {{0, yuan}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "0"}, {9, "0"}}},
        {"12345678 overflows", 12345678, {},
         {{0, yuan}, {1, "*"}, {2, "*"}, {3, "*"}, {4, "*"}, {5, "*"}, {6, "*"}, {7, "*"}, {8, "*"}, {9, "*"}}},
        {"12345678 without a symbol", 12345678, [](TGxCurrencyCellStyle &AStyle) { AStyle.CurrencySymbol.clear(); },
         {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}, {5, "6"}, {6, "7"}, {7, "8"}, {8, "0"}, {9, "0"}}},
        {"aligned symbol", 5, [](TGxCurrencyCellStyle &AStyle) { AStyle.CurrencySymbolAligned = true; },
         {{0, yuan}, {7, "5"}, {8, "0"}, {9, "0"}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TGxCurrencyCellStyle style;
        if (c.Tweak)
            c.Tweak(style);

        ExpectColumns(LedgerImage(c.Value, style), c.Columns);
    }
}

TEST(TGxCurrencyLedger, the_point_line_is_red_every_third_integer_line_blue_the_rest_silver)
{
    const QImage image = LedgerImage(1234.5L, TGxCurrencyCellStyle());

    for (int line = 1; line < 10; ++line) {
        SCOPED_TRACE(line);
        const TColor expected = line == 8 ? 255 : line == 5 || line == 2 ? 16711680 : 12632256;
        EXPECT_EQ(LineColor(image, line), expected);
    }
}

TEST(TGxCurrencyLedger, a_negative_number_can_fill_the_ledger)
{
    TGxCurrencyCellStyle style;
    style.ShowNegativeColor = true;
    style.NegativeColor = 0x00FF00;

    EXPECT_EQ(LedgerImage(-1, style).pixelColor(10, 1), QColor(0, 255, 0));
    EXPECT_EQ(LedgerImage(1, style).pixelColor(10, 1), QColor(Qt::white));
}

namespace {

class TGxCurrencyCellTest : public TGxKindTestGrid
{
protected:
    TGxCurrencyCell &Currency(long double AValue)
    {
        auto &cell = Make<TGxCurrencyCell>(2, 3, cellCurrency);
        cell.SetAsFloat(AValue);
        Current(2, 3);
        return cell;
    }
    TGxCurrencyEdit &Edit()
    {
        Grid.ShowEditor(true);
        auto *edit = dynamic_cast<TGxCurrencyEdit *>(Grid.Editor().Control());
        EXPECT_NE(edit, nullptr);
        return *edit;
    }
    QImage CellImage(TGxCell &ACell)
    {
        QImage image(LedgerWidth, LedgerHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TGxCanvas canvas(painter);
        ACell.DrawCell(canvas, image.rect());
        return image;
    }
};

} // namespace

TEST_F(TGxCurrencyCellTest, format_index_1002_gives_three_decimal_columns)
{
    TGxCurrencyCell &cell = Currency(1.5L);
    EXPECT_EQ(LineColor(CellImage(cell), 8), 255);

    cell.GetStyle().SetFormatIndex(1002);

    const QImage image = CellImage(cell);
    EXPECT_EQ(LineColor(image, 7), 255);
    EXPECT_EQ(LineColor(image, 8), 12632256);
    EXPECT_EQ(&TGxCurrencyCellStyle::StyleForFormat(1002), &TGxCurrencyCellStyle::StyleForFormat(1002));
    EXPECT_EQ(&TGxCurrencyCellStyle::StyleForFormat(0), &TGxCurrencyCellStyle::StyleForFormat(14));
}

TEST_F(TGxCurrencyCellTest, a_text_that_is_no_number_draws_and_edits_as_0)
{
    TGxCurrencyCell &cell = Currency(0);
    const QImage zero = CellImage(cell);
    cell.SetAsString(QStringLiteral("abc"));

    EXPECT_EQ(CellImage(cell), zero);
    EXPECT_EQ(Edit().Value(), 0);
}

TEST_F(TGxCurrencyCellTest, digits_go_in_at_the_units_caret_and_backspace_takes_them_out)
{
    Currency(0);
    TGxCurrencyEdit &edit = Edit();
    EXPECT_EQ(edit.CursorXPos(), 7);

    Type("53");
    EXPECT_EQ(edit.Value(), 53);
    Key(Qt::Key_Backspace);

    EXPECT_EQ(edit.Value(), 3);
    EXPECT_EQ(edit.CursorXPos(), 7);
    Key(Qt::Key_Return);
    EXPECT_EQ(Grid.GetCells(2, 3).GetAsFloat(), 3);
}

TEST_F(TGxCurrencyCellTest, numeric_minus_negates_and_escape_leaves_the_cell_unchanged)
{
    TGxCurrencyCell &cell = Currency(53);
    TGxCurrencyEdit &edit = Edit();
    int beforeChanges = 0;
    edit.OnBeforeChange = [&beforeChanges] { ++beforeChanges; };

    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(edit.Value(), -53);
    EXPECT_TRUE(edit.Modified());
    Key(Qt::Key_Plus);
    EXPECT_EQ(edit.Value(), 53);
    Key(Qt::Key_Minus);
    Key(Qt::Key_Escape);

    EXPECT_EQ(beforeChanges, 1);
    EXPECT_FALSE(Grid.Editing());
    EXPECT_EQ(cell.GetAsFloat(), 53);
}

TEST_F(TGxCurrencyCellTest, left_of_the_first_digit_the_left_key_moves_the_grids_current_cell)
{
    Currency(53);
    TGxCurrencyEdit &edit = Edit();

    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(edit.CursorXPos(), 5);
    EXPECT_EQ(Grid.CurColRow(), QPoint(2, 3));
    Key(Qt::Key_Left);

    EXPECT_EQ(Grid.CurColRow(), QPoint(1, 3));
}

TEST_F(TGxCurrencyCellTest, a_19th_integer_digit_is_ignored)
{
    Currency(0);
    TGxCurrencyEdit &edit = Edit();

    Type(QString(19, u'1'));

    EXPECT_EQ(edit.Value(), 111111111111111111.0L);
}

TEST_F(TGxCurrencyCellTest, decimals_fill_from_the_left_and_keys_move_the_caret)
{
    Currency(0);
    TGxCurrencyEdit &edit = Edit();

    Key(Qt::Key_Period);
    EXPECT_EQ(edit.CursorXPos(), 8);
    Type("57");
    EXPECT_DOUBLE_EQ(double(edit.Value()), 0.57);
    EXPECT_EQ(edit.CursorXPos(), 9);
    Key(Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(double(edit.Value()), 0.7);
    EXPECT_EQ(edit.CursorXPos(), 8);
    Key(Qt::Key_Period);
    EXPECT_EQ(edit.CursorXPos(), 7);
    Type("1234");
    Key(Qt::Key_Home);
    EXPECT_EQ(edit.CursorXPos(), 3);
    Key(Qt::Key_End);
    EXPECT_EQ(edit.CursorXPos(), 9);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(edit.CursorXPos(), 8);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(edit.CursorXPos(), 7);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(edit.CursorXPos(), 4);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(edit.CursorXPos(), 7);
    Key(Qt::Key_Delete, Qt::ControlModifier);

    EXPECT_EQ(edit.Value(), 0);
}

TEST_F(TGxCurrencyCellTest, the_editor_takes_its_settings_from_the_cells_format)
{
    TGxCurrencyCell &cell = Currency(2.5L);
    cell.GetStyle().SetFormatIndex(1002);

    TGxCurrencyEdit &edit = Edit();

    EXPECT_EQ(edit.Settings().DecimalNumber, 3);
    EXPECT_FALSE(edit.Modified());
    EXPECT_EQ(edit.Value(), 2.5L);
    EXPECT_EQ(edit.CursorXPos(), 6);
}
