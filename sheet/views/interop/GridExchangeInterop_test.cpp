// Grids saved as .xls and read back, against xlrd, openpyxl (on
// LibreOffice's .xlsx of our file), LibreOffice's CSV and files written by
// Excel.

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridCopyDataObject.h"
#include "GxGridStyle.h"
#include "GxNumberFormatMask.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "VnGridExcelHelper.h"
#include "XlsPeers.h"
#include "XlsWorkbook.h"

#include <FormatSettings.h>

#include <QtCore/QJsonArray>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace GridExchangeInteropTest {
using namespace xlspeers;

namespace {

// A date cell: its day serial, shown in the built-in format 14.
struct TDate
{
    // Days in Excel's 1900 date system: 45000 is 15 March 2023, which the CSV shows as 3/15/23.
    double Serial;
};

// The expected table, A1 first: each value with the text LibreOffice's CSV
// shows for it (Boolean cells as the numbers it reads them as, as it does
// for xlwt's).
struct TTableCell
{
    // The alternative held decides which setter FillGrid calls; monostate marks an empty cell, for
    // which it calls none.
    std::variant<std::monostate, QString, double, bool, TDate> Value;
    QString Shown;
};

// Four hand-written rows cover each kind of value, then 10000 rows hold text in column A alone:
// 10004 rows of six columns in all.
std::vector<std::vector<TTableCell>> ExpectedTable()
{
    const auto text = [](const char *AText) { return TTableCell{QString::fromUtf8(AText), QString::fromUtf8(AText)}; };
    const TTableCell empty{std::monostate(), QString()};
    std::vector<std::vector<TTableCell>> table{
        {text("名称"), text("数量"), text("价格"), text("启用"), text("日期"), text("说明")},
        {text("苹果"), {42.0, "42"}, {3.5, "3.5"}, {true, "1"}, {TDate{45000}, "3/15/23"}, text("café")},
        {text("香蕉"), {-7.0, "-7"}, {0.25, "0.25"}, {false, "0"}, {TDate{45001}, "3/16/23"}, text("é, \"x\"")},
        {empty, text("合并标题"), empty, empty, empty, empty},
    };
    // Every string is different, and together they are far longer than the 8224 data bytes one
    // BIFF8 record can hold, so the file can't keep them in a single record. i = 0 lands in A5 and
    // i = 9999 in A10004.
    for (int i = 0; i < 10000; ++i)
        table.push_back({{QStringLiteral("文字%1").arg(i), QStringLiteral("文字%1").arg(i)}, empty, empty, empty, empty, empty});
    return table;
}

// A data grid holding the table from A1 (grid cell (1, 1)), with B4:E4
// merged, F2 bold 宋体 14 pt on yellow with thin borders, column B 120
// pixels wide, row 3 40 pixels high, frozen at B2. (LibreOffice gives a
// cell of Chinese text a font of its own when it writes .xlsx: the styled
// cell holds Latin text.)
void FillGrid(TVornDataGrid &AGrid, const std::vector<std::vector<TTableCell>> &ATable)
{
    // One row and one column more than the table, because grid row 0 and column 0 lie outside it:
    // 10004 table rows need 10005 grid rows.
    AGrid.SetRowCount(int(ATable.size()) + 1);
    AGrid.SetColCount(int(ATable[0].size()) + 1);
    for (std::size_t row = 0; row < ATable.size(); ++row)
        for (std::size_t col = 0; col < ATable[row].size(); ++col) {
            // The table is indexed row first, GetCells column first; both indexes shift by one
            // past the grid's row 0 and column 0.
            TGxCell &cell = AGrid.GetCells(int(col) + 1, int(row) + 1);
            const auto &value = ATable[row][col].Value;
            if (const auto *string = std::get_if<QString>(&value))
                cell.SetAsString(*string);
            else if (const auto *number = std::get_if<double>(&value))
                cell.SetAsFloat(*number);
            else if (const auto *boolean = std::get_if<bool>(&value))
                cell.SetAsBoolean(*boolean);
            else if (const auto *date = std::get_if<TDate>(&value)) {
                // The cell's value stays a plain number; only format 14, BIFF's built-in short
                // date, makes readers show it as a date.
                cell.GetStyle().SetFormatIndex(14);
                cell.SetAsFloat(date->Serial);
            }
        }
    // The points are (column, row), so this is columns 2 to 5 of row 4, B4:E4. Its text was set in
    // B4, the top left cell, the one whose value a merged range shows.
    AGrid.Merge(QRect(QPoint(2, 4), QPoint(5, 4)));
    TGxGridStyle &title = AGrid.GetCells(6, 2).GetStyle();
    title.SetFontName(QStringLiteral("宋体"));
    title.SetFontSize(14);
    title.SetFontStyle(TFontStyles{fsBold});
    // TColor keeps red in the lowest byte: 0x00FFFF is red FF, green FF, blue 00, which the peers
    // report in RGB order as FFFF00.
    title.SetBgColor(0x00FFFF);
    title.SetBorder(TGxGridBorderSides{gbLeft, gbTop, gbRight, gbBottom}, gbsThin, clBlack);
    AGrid.SetColWidths(2, 120);
    AGrid.SetRowHeights(3, 40);
    // B2 is the first cell that scrolls; row 1 and column A stay in place.
    AGrid.SetViewLockCoord(QPoint(2, 2));
}

QJsonObject FirstSheet(const QJsonDocument &ADump)
{
    // Qt yields an undefined value for a missing key or index and an empty object from that, so a
    // peer that printed nothing shows up as failed expectations, not as a crash here.
    return ADump[QStringLiteral("sheets")][0].toObject();
}

} // namespace

// Pins the screen resolution and the width of the digit zero, on which the expected column widths,
// row heights and font sizes depend, so the numbers don't vary with the machine's screen or fonts.
class GridExchangeInterop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
        // Excel measures column widths in 1/256 of the width of a zero; with 8 pixels to a zero,
        // one pixel is 32 units.
        PinXlsZeroWidth(8);
        Folder = quilltest::MakeTempDir(QStringLiteral("grid-interop"));
    }
    void TearDown() override
    {
        // Zero lifts the pin, and the clipboard is emptied because it belongs to the whole
        // application and would carry a copied workbook into later tests.
        PinXlsZeroWidth(0);
        QGuiApplication::clipboard()->clear();
    }

    // This script reports cells by A1 name with font, fill and borders; XlrdDump, used for the
    // clipboard, gives them as plain arrays of row, column, type and value.
    QJsonDocument XlsFormats(const QString &APath) { return RunPeer(XlsPeers + QStringLiteral("xls_formats.py"), {APath}); }

    // File names are appended to it directly, so it has to end in a separator.
    QString Folder;
};

// One saved file goes through three readers: xlrd directly, then LibreOffice's CSV for the shown
// text, then openpyxl on LibreOffice's .xlsx for the formats.
TEST_F(GridExchangeInterop, a_saved_table_reads_the_same_in_libreoffice_xlrd_and_openpyxl)
{
    const auto table = ExpectedTable();
    TVornDataGrid grid;
    FillGrid(grid, table);
    const QString path = Folder + QStringLiteral("table.xls");

    grid.SaveToExcel(path, QStringLiteral("表"));

    const QJsonObject xlrd = FirstSheet(XlsFormats(path));
    EXPECT_EQ(xlrd[QStringLiteral("name")].toString(), QStringLiteral("表"));
    EXPECT_EQ(xlrd[QStringLiteral("merges")].toArray(), QJsonArray{QStringLiteral("B4:E4")});
    EXPECT_EQ(xlrd[QStringLiteral("freeze")].toString(), QStringLiteral("B2"));
    // 120 pixels at 8 pixels a zero are 15 characters, or 3840 units of 1/256 character.
    EXPECT_EQ(xlrd[QStringLiteral("widths")][QStringLiteral("B")].toInt(), 120 * 256 / 8);
    // Row heights are in twips, 1/1440 inch: one pixel at 96 per inch is 15 twips, so 40 pixels
    // are 600.
    EXPECT_EQ(xlrd[QStringLiteral("heights")][QStringLiteral("3")].toInt(), 40 * 15);
    const QJsonObject f2 = xlrd[QStringLiteral("cells")][QStringLiteral("F2")].toObject();
    EXPECT_EQ(f2[QStringLiteral("font")].toString(), QStringLiteral("宋体"));
    // 14 points are 19 whole pixels at 96 pixels per inch: 285 twips.
    EXPECT_EQ(f2[QStringLiteral("height")].toInt(), 285);
    EXPECT_TRUE(f2[QStringLiteral("bold")].toBool());
    EXPECT_EQ(f2[QStringLiteral("fill")].toString(), QStringLiteral("FFFF00"));
    // BIFF numbers its line styles, and 1 is a thin line.
    EXPECT_EQ(f2[QStringLiteral("borders")].toArray(), (QJsonArray{1, 1, 1, 1}));
    EXPECT_EQ(xlrd[QStringLiteral("cells")][QStringLiteral("A10004")][QStringLiteral("value")].toString(),
              QStringLiteral("文字9999"));
    // The skip stands after the xlrd checks, so those run even on a machine without LibreOffice.
    if (!HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    // 44 and 34 are the character codes of the comma and the double quote, 76 selects UTF-8. The
    // cell é, "x" contains both characters and so depends on correct quoting. The output keeps the
    // base name: table.csv.
    ConvertWithLibreOffice(path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), Folder);
    const QJsonArray rows = RunPeer(XlsPeers + QStringLiteral("csv_rows.py"), {Folder + QStringLiteral("table.csv")}).array();
    ASSERT_EQ(rows.size(), qsizetype(table.size()));
    // ASSERT ends the test at the first wrong cell; a shifted column would otherwise report up to
    // 60024 failures.
    for (std::size_t row = 0; row < table.size(); ++row)
        for (std::size_t col = 0; col < table[row].size(); ++col)
            ASSERT_EQ(rows[qsizetype(row)][qsizetype(col)].toString(), table[row][col].Shown) << row << ", " << col;
    ConvertWithLibreOffice(path, QStringLiteral("xlsx"), Folder);
    const QJsonObject openpyxl = RunPeer(quilltest::SourceDir() + QStringLiteral("/testing/xlsx/xlsx_formats.py"),
                                         {Folder + QStringLiteral("table.xlsx"), QStringLiteral("F2")})
                                     .object();
    EXPECT_EQ(openpyxl[QStringLiteral("merges")].toArray(), QJsonArray{QStringLiteral("B4:E4")});
    EXPECT_EQ(openpyxl[QStringLiteral("freeze")].toString(), QStringLiteral("B2"));
    // The same 120 pixels in whole characters, 120 / 8 = 15. The tolerances here and below absorb
    // the rounding of the passage through LibreOffice.
    EXPECT_NEAR(openpyxl[QStringLiteral("widths")][QStringLiteral("B")].toDouble(), 15, 1);
    // openpyxl gives heights in points: 40 pixels * 72 / 96 = 30.
    EXPECT_NEAR(openpyxl[QStringLiteral("heights")][QStringLiteral("3")].toDouble(), 30, 0.5);
    const QJsonObject font = openpyxl[QStringLiteral("cells")][QStringLiteral("F2")].toObject();
    EXPECT_EQ(font[QStringLiteral("font")].toString(), QStringLiteral("宋体"));
    // The file holds 285 twips, which are 14.25 points, so an exact 14 can't be expected.
    EXPECT_NEAR(font[QStringLiteral("size")].toDouble(), 14, 0.5);
    EXPECT_TRUE(font[QStringLiteral("bold")].toBool());
    EXPECT_EQ(font[QStringLiteral("fill")].toString(), QStringLiteral("FFFF00"));
    EXPECT_EQ(font[QStringLiteral("borders")].toArray(),
              (QJsonArray{QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin")}));
}

TEST_F(GridExchangeInterop, an_exported_three_by_three_range_with_empty_corners_is_three_by_three_in_xlrd)
{
    TVornDataGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(6);
    // The two corners are accessed but get no value. The only value, in B2, would by itself
    // account for just two rows and two columns, so a count of three shows that the exported range
    // sets the sheet's size.
    grid.GetCells(1, 1);
    grid.GetCells(3, 3);
    grid.GetCells(2, 2).SetAsFloat(5);
    const QString path = Folder + QStringLiteral("corners.xls");
    const IVnGridExcelHelperPtr helper = CreateGridExcelHelper();
    helper->ExportGridToSheet(QStringLiteral("S"), grid, QRect(QPoint(1, 1), QPoint(3, 3)), 0, 0, false,
                              IVnGridExcelHelper::NoColor, IVnGridExcelHelper::NoColor);

    helper->SaveToFile(path);

    const QJsonObject sheet = FirstSheet(XlsFormats(path));
    EXPECT_EQ(sheet[QStringLiteral("nrows")].toInt(), 3);
    EXPECT_EQ(sheet[QStringLiteral("ncols")].toInt(), 3);
    EXPECT_EQ(sheet[QStringLiteral("cells")][QStringLiteral("B2")][QStringLiteral("value")].toDouble(), 5);
}

TEST_F(GridExchangeInterop, xlrd_reads_the_clipboard_workbook_as_the_sheet_vorngrid)
{
    TVornDataGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.GetCells(1, 1).SetAsString(QStringLiteral("剪贴板"));
    grid.GetCells(2, 2).SetAsFloat(1.25);
    grid.CopyToClipboard(QRect(QPoint(1, 1), QPoint(2, 2)));
    const QString path = Folder + QStringLiteral("clipboard.xls");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));

    // The clipboard's bytes are written out unchanged: they have to be a complete .xls file by
    // themselves.
    file.write(QGuiApplication::clipboard()->mimeData()->data(TGxGridCopyDataObject::BIFF8MimeType()));
    // Closing flushes the buffered bytes, without which the python process could read a truncated
    // file.
    file.close();

    const QJsonObject sheet = XlrdDump(path)[QStringLiteral("sheets")][0].toObject();
    EXPECT_EQ(sheet[QStringLiteral("name")].toString(), QStringLiteral("VornGrid"));
    // Each entry is row, column, type and value, with xlrd's type 1 for text and 2 for a number.
    // The copied range starts at A1 of the new sheet, so grid cell (2, 2) becomes row 1, column 1.
    EXPECT_EQ(sheet[QStringLiteral("cells")].toArray(),
              (QJsonArray{QJsonArray{0, 0, 1, QStringLiteral("剪贴板")}, QJsonArray{1, 1, 2, 1.25}}));
}

TEST_F(GridExchangeInterop, the_excel_sample_deaths_imports_its_arts_sheet)
{
    const QString sample = XlsSamples + QStringLiteral("deaths.xls");
    if (!QFile::exists(sample))
        GTEST_SKIP() << "no Excel samples in " << XlsSamples.toStdString();
    TVornDataGrid grid;
    // The grid starts smaller than the sheet, so the counts below show that loading resizes it.
    grid.SetColCount(2);
    grid.SetRowCount(2);

    grid.LoadFromExcel(sample, QStringLiteral("arts"), false);

    // The fixed rows and columns are no part of the imported sheet and are taken off before
    // comparing.
    EXPECT_EQ(grid.RowCount() - grid.FixedRowCount(), 19);
    EXPECT_EQ(grid.ColCount() - grid.FixedColCount(), 6);
    // Grid cell (4, 6) is D6, and (5, 6) below is E6.
    EXPECT_EQ(grid.GetCells(4, 6).ValueType(), zvtBoolean);
    EXPECT_TRUE(grid.GetCells(4, 6).GetAsBoolean());
    EXPECT_EQ(grid.GetCells(5, 6).GetAsFloat(), 17175.0L);
    // Excel's built-in short date, without a text of its own in the file.
    EXPECT_EQ(grid.GetCells(5, 6).GetStyle().FormatIndex(), GxShortDateFormatIndex);
    // The short date depends on the format settings in force, so the expected text comes from the
    // same settings instead of a literal.
    EXPECT_EQ(grid.GetCells(5, 6).GetDisplayText(true), plat::DateToStr(17175));
    bool merged = false;
    // The whole list is searched, so the check doesn't depend on the order in which merged ranges
    // are kept.
    for (int i = 0; i < grid.GetMergedCellCount(); ++i)
        merged = merged || grid.GetMergedRange(i) == QRect(QPoint(2, 4), QPoint(5, 4));
    EXPECT_TRUE(merged);
}

} // namespace GridExchangeInteropTest
