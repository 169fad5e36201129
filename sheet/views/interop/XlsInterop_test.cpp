// .xls files against readers and writers that share no code with ours:
// python3-xlrd and python3-xlwt, LibreOffice, and files written by Excel.

#include "CompoundFile.h"
#include "Screen.h"
#include "VnWorkbook.h"
#include "XlsPeers.h"
#include "XlsWorkbook.h"

#include <QtCore/QJsonArray>

#include <gtest/gtest.h>

namespace XlsInteropTest {
using namespace VnXlsClasses;
using namespace xlspeers;

namespace {

// The text of a cell, the decoded text of a formula cell.
QString CellText(const TWorkSheet &ASheet, int ACol, int ARow)
{
    // GetCell takes column, then row, both from zero, and gives null where the sheet has no cell.
    const TCellRecord *cell = ASheet.Cells().GetCell(ACol, ARow);
    if (!cell)
        return QStringLiteral("<none>");
    // Formula cells have to be picked out first, since their AsString gives the calculated result
    // and not the formula.
    if (const auto *formula = dynamic_cast<const TFormulaRecord *>(cell))
        return ASheet.FormulaText(*formula);
    return cell->AsString();
}

// Compares names exactly, case included, and gives null when none matches. The pointer refers into
// the workbook and is valid only as long as that lives.
const TWorkSheet *SheetNamed(const TVnWorkbook &ABook, const QString &AName)
{
    for (int i = 0; i < ABook.XlsWorkbook().SheetCount(); ++i)
        if (ABook.XlsWorkbook().Sheets(i).SheetName() == AName)
            return &ABook.XlsWorkbook().Sheets(i);
    return nullptr;
}

} // namespace

// Keeps pixel measures independent of the machine and gives each test a folder of its own; both
// pins are lifted afterwards for the tests that follow in the same process.
class XlsInterop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::PinPixelsPerInch(96);
        PinXlsZeroWidth(8);
        FFolder = quilltest::MakeTempDir(QStringLiteral("interop"));
    }
    void TearDown() override
    {
        PinXlsZeroWidth(0);
        plat::PinPixelsPerInch(0);
    }

    // An Excel-written sample, loaded; skips when the samples are missing.
    bool LoadSample(TVnWorkbook &ABook, const QString &AName)
    {
        // Only the absence is reported here, because GTEST_SKIP returns from the function it
        // stands in and would not end the calling test. A file that exists but can't be loaded
        // doesn't count as missing.
        if (!QFile::exists(XlsSamples + AName))
            return false;
        ABook.LoadFromExcel(XlsSamples + AName);
        return true;
    }

    // Used as a plain prefix of file names, so it has to end in a separator.
    QString FFolder;
};

// Checks the writer twice: xlrd must find the values that were put in, and our own reader must
// keep enough to write the identical file.
TEST_F(XlsInterop, our_file_reads_in_xlrd_and_saves_again_to_the_same_bytes)
{
    TVnWorkbook book;
    TVnWorksheet &first = book.Sheets().AddSheet();
    first.SetSheetName(QStringLiteral("数据"));
    first.AddCell(0, 0, QStringLiteral("café"), 15);
    first.AddCell(1, 0, QStringLiteral("中文文本"), 15);
    first.AddCell(0, 1, 42.5, 15);
    first.AddCell(1, 1, true, 15);
    // Left, top, right and bottom, all inclusive: columns 0 to 2 of rows 2 and 3. xlrd gives first
    // row, end row, first column, end column with the ends exclusive, hence 2, 4, 0, 3 below.
    first.MergeCell(0, 2, 2, 3);
    first.AddColInfo(0).Width = 96;
    first.XlsSheet().CreatePane(1, 1, 1, 1, 0);
    book.Sheets().AddSheet().SetSheetName(QStringLiteral("Second"));
    book.Sheets().Items(1).AddCell(3, 7, -1.25, 15);
    book.Sheets().AddSheet().SetSheetName(QStringLiteral("Third"));
    const QString path = FFolder + QStringLiteral("ours.xls");
    book.SaveToExcel(path);

    const QJsonObject dump = XlrdDump(path);
    TVnWorkbook reloaded;
    reloaded.LoadFromExcel(path);
    const QString again = FFolder + QStringLiteral("again.xls");
    // Nothing is changed between loading and saving, so any difference in the bytes comes from the
    // reader or the writer.
    reloaded.SaveToExcel(again);

    const QJsonArray sheets = dump[QStringLiteral("sheets")].toArray();
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets[0][QStringLiteral("name")].toString(), QStringLiteral("数据"));
    EXPECT_EQ(sheets[2][QStringLiteral("name")].toString(), QStringLiteral("Third"));
    const QJsonArray cells = sheets[0][QStringLiteral("cells")].toArray();
    // Entries are row, column, type and value, sorted by row: AddCell(1, 0) took the column first
    // and appears here as 0, 1.
    EXPECT_EQ(cells[0].toArray(), (QJsonArray{0, 0, 1, QStringLiteral("café")}));
    EXPECT_EQ(cells[1].toArray(), (QJsonArray{0, 1, 1, QStringLiteral("中文文本")}));
    EXPECT_EQ(cells[2].toArray(), (QJsonArray{1, 0, 2, 42.5}));
    // xlrd marks a Boolean with type 4 and gives its value as 0 or 1.
    EXPECT_EQ(cells[3].toArray(), (QJsonArray{1, 1, 4, 1}));
    EXPECT_EQ(sheets[0][QStringLiteral("merges")].toArray(), (QJsonArray{QJsonArray{2, 4, 0, 3}}));
    // 96 pixels at 8 pixels a zero are 12 characters, 3072 units of 1/256 character.
    EXPECT_EQ(sheets[0][QStringLiteral("widths")][QStringLiteral("0")].toInt(), 96 * 256 / 8);
    EXPECT_EQ(sheets[1][QStringLiteral("cells")].toArray(), (QJsonArray{QJsonArray{7, 3, 2, -1.25}}));
    // Comparing bytes also covers records that the dump doesn't report, and their order.
    EXPECT_EQ(FileBytes(again), FileBytes(path));
}

TEST_F(XlsInterop, xlwt_formulas_runs_and_large_string_table_load)
{
    const QString path = FFolder + QStringLiteral("xlwt.xls");
    RunProgram(QStringLiteral("/usr/bin/python3"), {XlsPeers + QStringLiteral("xls_write.py"), path, QStringLiteral("5000")});
    TVnWorkbook book;

    book.LoadFromExcel(path);

    const TWorkSheet *formulas = SheetNamed(book, QStringLiteral("Formulas"));
    const TWorkSheet *strings = SheetNamed(book, QStringLiteral("Strings"));
    ASSERT_TRUE(formulas && strings);
    // Rows count from zero, so row 2 is A3. The texts are rebuilt from the parsed formulas and
    // carry no leading equals sign; the last one refers to another sheet and so needs that sheet's
    // name resolved.
    const struct
    {
        int Row;
        const char *Text;
    } cases[] = {{2, "A1+A2*3"}, {3, "SUM(A1:A3)"}, {4, "IF(A1>0,\"yes\",\"no\")"}, {5, "Strings!A1&\"-\""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CellText(*formulas, 0, c.Row), QString::fromUtf8(c.Text));
    }
    EXPECT_TRUE(formulas->Cells().GetCell(0, 6)->AsBoolean());
    // The ten neighbours hold 0, 10 and so on up to 90, all different, so a value taken from the
    // wrong place in a run of numbers is noticed.
    for (int col = 0; col < 10; ++col)
        EXPECT_EQ(formulas->Cells().GetCell(col, 7)->AsNumber(), col * 10);
    // Rows from the start, the middle and the far end: a reader that loses its place in the string
    // table would give wrong texts from that point on.
    for (const int row : {0, 1, 2999, 4999})
        EXPECT_EQ(CellText(*strings, 0, row), QStringLiteral("text %1 文字").arg(row));
}

TEST_F(XlsInterop, libreoffice_file_with_continued_strings_and_rich_text_loads_its_texts)
{
    if (!HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    // The source is a flat XML spreadsheet; the result keeps its base name and becomes strings.xls
    // in the test's folder.
    ConvertWithLibreOffice(quilltest::SourceDir() + QStringLiteral("/testing/fixtures/xls/strings.fods"),
                           QStringLiteral("xls:MS Excel 97"), FFolder);
    TVnWorkbook book;

    book.LoadFromExcel(FFolder + QStringLiteral("strings.xls"));

    const TWorkSheet &sheet = book.XlsWorkbook().Sheets(0);
    // Each text carries its row number, row 3 giving 行3 é 21, so one string lost where a record
    // breaks off shifts all later ones and fails. ASSERT stops at the first such row.
    for (int row = 0; row < 2000; ++row)
        ASSERT_EQ(CellText(sheet, 0, row), QStringLiteral("行%1 é %2").arg(row).arg(row * 7)) << row;
    // This cell has formatting runs inside its text; only the characters are expected back.
    EXPECT_EQ(CellText(sheet, 0, 2000), QStringLiteral("Rich bold text"));
}

TEST_F(XlsInterop, excel_written_samples)
{
    TVnWorkbook datasets, deaths, typeMe, wide;
    // Only the first file decides on skipping. Once it is there the samples count as installed,
    // and a missing one among the others is a failure.
    if (!LoadSample(datasets, QStringLiteral("datasets.xls")))
        GTEST_SKIP() << "no Excel samples in " << XlsSamples.toStdString();
    ASSERT_TRUE(LoadSample(deaths, QStringLiteral("deaths.xls")));
    ASSERT_TRUE(LoadSample(typeMe, QStringLiteral("type-me.xls")));
    ASSERT_TRUE(LoadSample(wide, QStringLiteral("wide.xls")));

    QStringList names;
    for (int i = 0; i < datasets.Sheets().Count(); ++i)
        names << datasets.Sheets().Items(i).SheetName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("iris"), QStringLiteral("mtcars"), QStringLiteral("chickwts"),
                                  QStringLiteral("quakes")}));
    const TWorkSheet &iris = *SheetNamed(datasets, QStringLiteral("iris"));
    // Row 1 is the first below the headings. Numbers are compared as text, so 5.1 must not appear
    // with the trailing digits of its binary value.
    EXPECT_EQ((QStringList{CellText(iris, 0, 1), CellText(iris, 1, 1), CellText(iris, 2, 1), CellText(iris, 3, 1),
                           CellText(iris, 4, 1)}),
              (QStringList{QStringLiteral("5.1"), QStringLiteral("3.5"), QStringLiteral("1.4"), QStringLiteral("0.2"),
                           QStringLiteral("setosa")}));
    const TWorkSheet &arts = *SheetNamed(deaths, QStringLiteral("arts"));
    bool mergedB4E4 = false;
    // The range reads first row, last row, first column, last column, all from zero: row 3,
    // columns 1 to 4, which is B4:E4.
    for (int i = 0; i < arts.MergedCells().Count(); ++i)
        mergedB4E4 = mergedB4E4 || arts.MergedCells().Items(i) == TCellRange{3, 3, 1, 4};
    EXPECT_TRUE(mergedB4E4);
    // Column 3 and row 5 from zero are D6; the date read next is in E6.
    EXPECT_EQ(arts.Cells().GetCell(3, 5)->ValueType(), TExcelCellValueType::evtBoolean);
    EXPECT_TRUE(arts.Cells().GetCell(3, 5)->AsBoolean());
    const TCellRecord &died = *arts.Cells().GetCell(4, 5);
    EXPECT_EQ(died.AsNumber(), 17175);
    // A cell stores only an index into the workbook's list of XF records, and the number format
    // hangs on that record. 14 is the built-in short date.
    const auto &diedXF = static_cast<const TXFRecord &>(*deaths.XlsWorkbook().Globals().XFs().Items(died.XF()));
    EXPECT_EQ(diedXF.FormatIndex(), 14);
    const TWorkSheet &coercion = *SheetNamed(typeMe, QStringLiteral("logical_coercion"));
    const auto &a9 = static_cast<const TFormulaRecord &>(*coercion.Cells().GetCell(0, 8));
    // The formula is a string literal and keeps its quotes in the text; its result, checked next,
    // is the bare word.
    EXPECT_EQ(coercion.FormulaText(a9), QStringLiteral("\"true\""));
    EXPECT_EQ(a9.AsString(), QStringLiteral("true"));
    // Column 255 is IV, the last of BIFF8's 256 columns, and its formula refers to its left
    // neighbour IU.
    EXPECT_EQ(CellText(wide.XlsWorkbook().Sheets(0), 255, 0), QStringLiteral("IU1+1"));
}

// Errors, shared, array and data-table formulas with text results, a
// continued text result, in a stream named "WORKBOOK": every cell as xlrd
// reads it.
TEST_F(XlsInterop, generated_cases_read_as_xlrd_reads_them)
{
    const QString streamPath = FFolder + QStringLiteral("cases.bin");
    RunProgram(QStringLiteral("/usr/bin/python3"), {XlsPeers + QStringLiteral("make_biff_cases.py"), streamPath});
    plat::TCompoundFile file;
    // The script makes only the bare record stream, which needs a compound file around it to
    // become an .xls. Compound file names are matched without regard to case, so this spelling has
    // to be found like the usual "Workbook".
    file.AddStream(QStringLiteral("WORKBOOK"), FileBytes(streamPath));
    const QString path = FFolder + QStringLiteral("cases.xls");
    file.SaveToFile(path);
    const QJsonArray cells = XlrdDump(path)[QStringLiteral("sheets")][0][QStringLiteral("cells")].toArray();
    TVnWorkbook book;

    book.LoadFromExcel(path);

    // Without a fixed count, a dump with few or no cells would let the loop pass without checking
    // anything.
    ASSERT_EQ(cells.size(), 16);
    const TWorkSheet &sheet = book.XlsWorkbook().Sheets(0);
    for (const QJsonValue &value : cells) {
        const QJsonArray cell = value.toArray();
        // The dump gives the row first, GetCell wants the column first.
        const int row = cell[0].toInt();
        const int col = cell[1].toInt();
        SCOPED_TRACE(QStringLiteral("row %1 col %2").arg(row).arg(col).toStdString());
        const TCellRecord *record = sheet.Cells().GetCell(col, row);
        ASSERT_TRUE(record);
        // xlrd's cell types: 1 text, 2 number, 4 Boolean, 5 error. Any other kind fails, so an
        // unexpected cell isn't passed over.
        switch (cell[2].toInt()) {
        case 1: EXPECT_EQ(record->AsString(), cell[3].toString()); break;
        case 2: EXPECT_EQ(record->AsNumber(), cell[3].toDouble()); break;
        case 4: EXPECT_EQ(record->AsBoolean(), cell[3].toInt() != 0); break;
        case 5:
            EXPECT_EQ(record->ValueType(), TExcelCellValueType::evtError);
            // xlrd gives the numeric error code, our record its text, so the code is translated
            // first: 7 becomes #DIV/0!.
            EXPECT_EQ(record->AsString(), ErrorCodeToText(std::uint8_t(cell[3].toInt())));
            break;
        default: ADD_FAILURE() << "unexpected xlrd type " << cell[2].toInt();
        }
    }
    // Literal texts, so that these two don't rest on xlrd's reading alone.
    EXPECT_EQ(sheet.Cells().GetCell(0, 4)->AsString(), QStringLiteral("continued text 文字"));
    EXPECT_EQ(sheet.Cells().GetCell(1, 5)->AsString(), QStringLiteral("ab"));
}

// Error cells and error results stay errors through a save, in xlrd's eyes.
TEST_F(XlsInterop, error_cells_are_saved_as_errors)
{
    TVnWorkbook book;
    TVnWorksheet &sheet = book.Sheets().AddSheet();
    sheet.SetSheetName(QStringLiteral("Errors"));
    sheet.AddErrorCell(0, 0, QStringLiteral("#DIV/0!"), 15);
    sheet.AddErrorCell(1, 0, QStringLiteral("#N/A"), 15);
    // BIFF8 has no code for this error, so it can be kept only as text.
    sheet.AddErrorCell(2, 0, QStringLiteral("#SPILL!"), 15);
    const QString path = FFolder + QStringLiteral("errors.xls");

    book.SaveToExcel(path);

    const QJsonArray cells = XlrdDump(path)[QStringLiteral("sheets")][0][QStringLiteral("cells")].toArray();
    // 0x07 and 0x2A are BIFF's codes for #DIV/0! and #N/A, under xlrd's type 5; the third cell has
    // type 1, text.
    EXPECT_EQ(cells, (QJsonArray{QJsonArray{0, 0, 5, 0x07}, QJsonArray{0, 1, 5, 0x2A},
                                 QJsonArray{0, 2, 1, QStringLiteral("#SPILL!")}}));
}

// The 1904 date system starts 1462 days after the 1900 one, so the day with serial 36892 is 35430
// in a 1904 file. After loading, both books have to give the 1900 serial.
TEST_F(XlsInterop, excel_1904_sample_reads_as_its_1900_twin)
{
    TVnWorkbook book1900, book1904;
    if (!LoadSample(book1900, QStringLiteral("ExampleExcelFile.xls")))
        GTEST_SKIP() << "no Excel samples in " << XlsSamples.toStdString();
    ASSERT_TRUE(LoadSample(book1904, QStringLiteral("ExampleExcelFile_1904.xls")));

    for (TVnWorkbook *book : {&book1900, &book1904}) {
        const TWorkSheet &third = book->XlsWorkbook().Sheets(2);
        EXPECT_EQ(third.Cells().GetCell(1, 0)->AsNumber(), 36892);
        // A time of day without a date, 61 minutes or 61 / 1440 of a day; adding the 1462 days to
        // it would be wrong.
        EXPECT_NEAR(third.Cells().GetCell(2, 0)->AsNumber(), 0.0423611, 1e-7);
    }
}

} // namespace XlsInteropTest
