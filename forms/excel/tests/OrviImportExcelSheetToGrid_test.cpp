// A worksheet rendered into a grid for display, and the worksheet's display
// texts of built-in number formats as Chinese spreadsheet programs write them.

#include "OrviImportExcelHelper.h"

#include "GridShapesRegistration.h"
#include "GxCell.h"
#include "GxGridRowColumn.h"
#include "GxGridShapes.h"
#include "GxGridStyle.h"
#include "OrviDataGrid.h"
#include "OrviExcelSheet.h"
#include "QuillTest.h"
#include "XlsBook.h"
#include "XlsxReader.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// Renders small workbooks built in memory into a grid and compares sizes, styles, formulas and
// pictures, then loads a generated xlsx package to check the display text of built-in formats.
// Worksheet positions count from zero and the grid puts its fixed row and column in front, so
// worksheet cell (1, 1) is looked up as grid cell (2, 2). A Qt message handler is a plain function
// without state, so it reaches the running test's list through this pointer, which is null outside
// that test.
QStringList *CapturedWarnings = nullptr;

// Doesn't pass anything on to the handler it replaces, so messages of other levels are dropped
// while it is installed.
void CaptureWarning(QtMsgType AType, const QMessageLogContext &, const QString &AMessage)
{
    if (AType == QtWarningMsg && CapturedWarnings)
        *CapturedWarnings << AMessage;
}

QByteArray PngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A grid with one fixed row and column, the grid shapes installed.
class TSheetToGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before any rendering, since the picture test needs the image shape to be
        // available. It runs again for each test.
        RegisterGridShapesLibrary();
        Book.Sheets.emplace_back();
        // The warning about cut cells quotes this name.
        Sheet().Name = QStringLiteral("S");
    }

    plat::TXlsSheet &Sheet() { return Book.Sheets.front(); }
    void Put(int ACol, int ARow, double AValue, int AFormat = 0)
    {
        // Takes column before row, while Cell takes row before column. The whole cell is replaced,
        // including its format.
        Sheet().Cell(ARow, ACol) = {plat::TXlsCellKind::Float, AValue, {}, false, {}, AFormat};
    }
    void Render() { TOrviImportExcelHelper::SheetToGrid(TOrviExcelSheet(Book, 0), Grid); }

    plat::TXlsBook Book;
    TOrviDataGrid Grid;
};

TEST_F(TSheetToGridTest, sizes_follow_the_last_cell_past_the_fixed_ones)
{
    // The last cell is in column 2 and row 4, which makes three columns and five rows besides the
    // fixed ones.
    Put(2, 4, 1);

    Render();

    EXPECT_EQ(Grid.ColCount(), Grid.FixedColCount() + 3);
    EXPECT_EQ(Grid.RowCount(), Grid.FixedRowCount() + 5);
    EXPECT_EQ(Grid.GetCells(3, 5).GetText(), QStringLiteral("1"));
}

TEST_F(TSheetToGridTest, hidden_rows_frozen_panes_and_protection_carry_over)
{
    // Makes the sheet reach past row 3, so both the hidden row and its visible neighbour exist in
    // the grid.
    Put(3, 5, 1);
    Sheet().HiddenRows.insert(3);
    Sheet().Pane = {plat::TXlsPaneKind::Frozen, 1, 1};
    Sheet().Protected = true;

    Render();

    EXPECT_FALSE(Grid.GetRowVisible(Grid.FixedRowCount() + 3));
    EXPECT_TRUE(Grid.GetRowVisible(Grid.FixedRowCount() + 2));
    EXPECT_EQ(Grid.ViewLockCol(), Grid.FixedColCount() + 1);
    EXPECT_EQ(Grid.ViewLockRow(), Grid.FixedRowCount() + 1);
    EXPECT_TRUE(Grid.IsProtected());
}

TEST_F(TSheetToGridTest, fills_become_grid_colours_with_every_attribute_used_and_wrapped_rows_gain_their_bit)
{
    plat::TXlsFormat red;
    red.FillColor = 0xFF0000;
    plat::TXlsFormat wrapped;
    wrapped.WrapText = true;
    Put(1, 1, 5, Book.AddFormat(red));
    // The wrap format belongs to worksheet row 2, not to a cell. The cell put there next has
    // format 0, so the bit checked on grid row 3 comes from the row.
    Sheet().RowFormats[2] = Book.AddFormat(wrapped);
    Put(1, 2, 6);

    Render();

    const TGxGridStyle &style = Grid.GetCells(2, 2).GetStyle();
    // The workbook stores red, green, blue and TColor stores blue, green, red, so 0xFF0000 turns
    // into 0x0000FF.
    EXPECT_EQ(style.BgColor(), TColor(0x0000FF));
    EXPECT_EQ(style.UseAttributes().Bits(), 31u);
    EXPECT_TRUE(Grid.GetRowObject(3).Style().Options().Bits() & 4u);
}

TEST_F(TSheetToGridTest, formula_cells_get_their_formula_and_error_cells_no_value)
{
    Put(0, 0, 2);
    Sheet().Cell(1, 0) = {plat::TXlsCellKind::FormulaFloat, 4, {}, false, QStringLiteral("A1*2"), 0};
    Sheet().Cell(2, 0) = {plat::TXlsCellKind::Error, 0, QStringLiteral("#DIV/0!"), false, {}, 0};

    Render();

    EXPECT_TRUE(Grid.GetCells(1, 2).IsFormula());
    // Removing the equals sign lets the comparison hold whether or not the grid keeps one in front
    // of the formula.
    EXPECT_EQ(Grid.GetCells(1, 2).GetFormula().remove(u'='), QStringLiteral("A1*2"));
    // The text #DIV/0! from the worksheet must not turn up in the grid as a plain value.
    EXPECT_TRUE(Grid.GetCells(1, 3).IsEmpty());
}

TEST_F(TSheetToGridTest, a_picture_starts_where_its_anchor_lies)
{
    Sheet().ColWidths = {{0, 50}, {1, 80}};
    Put(3, 3, 1);
    plat::TXlsPicture picture;
    picture.Bytes = PngBytes();
    picture.FromCol = 1;
    picture.FromRow = 1;
    picture.FromDx = 40; // half of column B
    picture.ToCol = 3;
    picture.ToRow = 3;
    Sheet().Pictures.push_back(picture);

    Render();

    ASSERT_EQ(Grid.ShapeCount(), 1);
    const auto shape = std::dynamic_pointer_cast<IGxImageShape>(Grid.GetShapes(0));
    ASSERT_TRUE(shape);
    // Adds the widths of the columns before the anchor to the offset inside it, so the check holds
    // whichever column the shape is anchored to. The expected edge is the fixed column plus 50
    // plus 40.
    int left = shape->GetAnchorLeftTopOffset().x();
    for (int col = 0; col < shape->GetAnchorLeftTopCoord().x(); ++col)
        left += Grid.GetColWidths(col);
    EXPECT_EQ(left, Grid.GetColWidths(0) + 50 + 80 / 2);
    EXPECT_EQ(shape->GetZOrder(), 0);
}

TEST_F(TSheetToGridTest, cells_beyond_the_grid_limits_are_cut_with_a_warning)
{
    Put(0, 0, 1);
    // One cell lies too far down and one too far right. Neither may stretch the grid, which ends
    // up sized for the first cell alone.
    Put(0, 2000000, 2);
    Put(20000, 0, 3);
    QStringList warnings;
    CapturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(CaptureWarning);

    Render();

    // Restored before the checks, because a failing ASSERT leaves the test at once and the pointer
    // would then refer to a list that no longer exists.
    qInstallMessageHandler(previous);
    CapturedWarnings = nullptr;
    EXPECT_EQ(Grid.RowCount(), Grid.FixedRowCount() + 1);
    EXPECT_EQ(Grid.ColCount(), Grid.FixedColCount() + 1);
    // Both cut cells are reported in a single warning that gives their number.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("工作表【S】"))) << warnings.front().toStdString();
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("2个单元格"))) << warnings.front().toStdString();
}

QByteArray MadeBuiltIns()
{
    const QString file = quilltest::MakeTempDir(QStringLiteral("excelbuiltins")) + QStringLiteral("b.xlsx");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {quilltest::SourceDir() + QStringLiteral("/testing/xlsx/make_xlsx.py"), QStringLiteral("builtins"),
                  file});
    // Waits up to two minutes for the script. These checks are EXPECT because ASSERT can't be used
    // in a function that returns a value; after a failure the function goes on and returns
    // whatever can be read.
    EXPECT_TRUE(python.waitForFinished(120000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QFile made(file);
    EXPECT_TRUE(made.open(QIODevice::ReadOnly));
    return made.readAll();
}

// The row of the hand-made package that holds ANumFmtId.
int RowOfId(const TOrviExcelSheet &ASheet, int ANumFmtId)
{
    // Column A holds the format ids as numbers. A row may have no cell there, so the pointer is
    // tested before the value is read.
    for (int row = 0; row <= ASheet.LastRow(); ++row)
        if (ASheet.Cell(0, row) && ASheet.Cell(0, row)->Value == ANumFmtId)
            return row;
    // Records the failure without ending the test, and row 0 lets the caller carry on.
    ADD_FAILURE() << "no row for id " << ANumFmtId;
    return 0;
}

TEST(TOrviExcelSheet, built_in_formats_named_by_id_alone_show_as_chinese_programs_show_them)
{
    const plat::TXlsBook book = plat::TXlsxReader::Load(MadeBuiltIns());
    const TOrviExcelSheet sheet(book, 0);
    struct TCase
    {
        int Id;
        QString Text;
        bool IsDate;
    };
    // Column B holds 45356.5 in each of these rows, that is noon on 5 March 2024, so format 22
    // shows 12:00 and format 2 shows two decimals.
    const TCase cases[] = {{14, QStringLiteral("2024/3/5"), true},
                           {22, QStringLiteral("2024/3/5 12:00"), true},
                           {31, QStringLiteral("2024年3月5日"), true},
                           {2, QStringLiteral("45356.50"), false},
                           {0, QStringLiteral("45356.5"), false}};

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Id);
        const int row = RowOfId(sheet, item.Id);

        EXPECT_EQ(sheet.CellText(1, row), item.Text);
        EXPECT_EQ(sheet.IsDateFormatted(1, row), item.IsDate);
    }
    // The display text differs from the stored format: id 14 shows as 2024/3/5 while the book
    // still has mm-dd-yy, so the change must happen on display and not in the loaded formats.
    const plat::TXlsFormat &format14 = book.Formats[std::size_t(sheet.Cell(1, RowOfId(sheet, 14))->Format)];
    EXPECT_EQ(format14.NumberFormat, QStringLiteral("mm-dd-yy"));
    EXPECT_EQ(format14.NumFmtId, 14);
}

} // namespace
