/*
 * Exports grids to Excel sheets in memory, reads them back and checks what survives, what is
 * refused and how odd input is handled. Some tests inspect the written records through a workbook;
 * others load the saved stream into a second helper and read it into Target. Several build or
 * patch a workbook stream by hand to get contents an export would not produce. Pixel density and
 * digit width are pinned because sizes depend on them.
 */
#include "VnGridExcelHelper.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxNumberFormatMask.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "VnWorkbook.h"
#include "XlsFormatRecords.h"
#include "XlsRecordLists.h"
#include "XlsTestStreams.h"
#include "XlsWorkbook.h"

#include <FormatSettings.h>

#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace VornGridExcelHelperTest {
using namespace VnXlsClasses;

namespace {

// The exported workbook as our reader reads it back.
std::unique_ptr<TVnWorkbook> ReadBack(IVnGridExcelHelper &AHelper)
{
    auto book = std::make_unique<TVnWorkbook>();
    xlstest::Load(*book, xlstest::Saved(AHelper));
    return book;
}

QRect Range(int ALeft, int ATop, int ARight, int ABottom)
{
    // The two-point form of QRect includes both corners, so Range(1, 1, 3, 3) covers three columns
    // and three rows.
    return QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom));
}

// The offset of the first record AID in a BIFF8 stream, -1 for none.
qsizetype FindRecord(const QByteArray &AStream, std::uint16_t AID)
{
    // A record is a 2-byte id, a 2-byte length and the payload, all little-endian. With 8 payload
    // bytes at offset 0 the next record starts at 12. The loop needs four bytes left, so it does
    // not read a header past the end.
    for (qsizetype pos = 0; pos + 4 <= AStream.size();) {
        if (qFromLittleEndian<quint16>(AStream.constData() + pos) == AID)
            return pos;
        pos += 4 + qFromLittleEndian<quint16>(AStream.constData() + pos + 2);
    }
    return -1;
}

// A stream whose sheet DIMENSIONS claims rows AFirstRow..ALastRow (the one
// after the last) and columns AFirstCol..ALastCol.
QByteArray WithDimensions(QByteArray AStream, quint32 AFirstRow, quint32 ALastRow, quint16 AFirstCol, quint16 ALastCol)
{
    const qsizetype pos = FindRecord(AStream, XlsRecordID::Dimensions);
    EXPECT_GE(pos, 0);
    // The four header bytes are skipped. The payload then holds two 4-byte row numbers at 0 and 4
    // and two 2-byte column numbers at 8 and 10; the argument types decide how many bytes are
    // written. The array is a copy, so the caller's stream keeps its record.
    char *data = AStream.data() + pos + 4;
    qToLittleEndian(AFirstRow, data);
    qToLittleEndian(ALastRow, data + 4);
    qToLittleEndian(AFirstCol, data + 8);
    qToLittleEndian(ALastCol, data + 10);
    return AStream;
}

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:  1234 kB" loses its six-character label, is trimmed and cut at the
    // space, leaving 1234. Where the file can't be opened the result is 0, so a difference of two
    // calls is 0 as well.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

} // namespace

// Data grids of 10 columns and 12 rows with one fixed row and column.
class VornGridExcelHelper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
        // Excel states column widths in widths of the digit zero. With a fixed digit width and 96
        // ppi, a width of 120 pixels can come back as exactly 120 whatever fonts the machine has.
        // The pin is global, so TearDown resets it.
        PinXlsZeroWidth(8);
        for (TVornDataGrid *grid : {&Grid, &Target}) {
            grid->SetColCount(10);
            grid->SetRowCount(12);
        }
        Folder = quilltest::MakeTempDir(QStringLiteral("exchange"));
    }
    void TearDown() override { PinXlsZeroWidth(0); }

    void Export(const QRect &ARange, int ADestCol = 0, int ADestRow = 0)
    {
        Helper->ExportGridToSheet(QStringLiteral("S"), Grid, ARange, ADestCol, ADestRow, false,
                                  IVnGridExcelHelper::NoColor, IVnGridExcelHelper::NoColor);
    }
    // Grid's rectangle ARange read back into Target at the fixed counts.
    void RoundTrip(const QRect &ARange)
    {
        Export(ARange);
        // A fresh helper gets just the saved bytes, so nothing can come through that was not
        // written to the stream. The export stays in Helper, where a test can still inspect it.
        const IVnGridExcelHelperPtr reader = CreateGridExcelHelper();
        xlstest::Load(*reader.Get(), xlstest::Saved(*Helper.Get()));
        reader->ReadSheetToGrid(Target, 0, -1, -1);
    }

    IVnGridExcelHelperPtr Helper = CreateGridExcelHelper();
    TVornDataGrid Grid;
    TVornDataGrid Target;
    QString Folder;
};

TEST_F(VornGridExcelHelper, empty_corner_cells_are_written_as_blanks_so_the_sheet_covers_the_range)
{
    // This cell, (3, 3) and (3, 1) are asked for but given no value. The corners (1, 1) and (3, 3)
    // become blank records that mark the extent of the sheet, while (3, 1), no such corner, is not
    // written at all.
    Grid.GetCells(1, 1);
    Grid.GetCells(3, 3);
    Grid.GetCells(2, 2).SetAsFloat(5);
    Grid.GetCells(3, 1);

    Export(Range(1, 1, 3, 3));

    const auto book = ReadBack(*Helper.Get());
    const TWorkSheet &sheet = book->XlsWorkbook().Sheets(0);
    EXPECT_EQ(sheet.Cells().GetCell(0, 0)->ValueType(), TExcelCellValueType::evtBlank);
    EXPECT_EQ(sheet.Cells().GetCell(2, 2)->ValueType(), TExcelCellValueType::evtBlank);
    EXPECT_EQ(sheet.Cells().GetCell(1, 1)->AsNumber(), 5);
    EXPECT_EQ(sheet.Cells().GetCell(2, 0), nullptr);
    // The last row and column are exclusive: sheet rows 0 to 2 give 3.
    EXPECT_EQ(sheet.Dimensions()->LastRow(), 3u);
    EXPECT_EQ(sheet.Dimensions()->LastCol(), 3u);
}

TEST_F(VornGridExcelHelper, without_hidden_rows_three_sheet_rows_are_written_and_a_merge_covers_the_rows_left)
{
    for (int row = 1; row <= 4; ++row)
        Grid.GetCells(3, row).SetAsString(QStringLiteral("r%1").arg(row));
    Grid.Merge(Range(1, 1, 2, 3));
    // Grid rows 1, 3 and 4 remain and become sheet rows 0, 1 and 2. The merge over grid rows 1 to
    // 3 loses its middle row and shrinks to sheet rows 0 and 1.
    Grid.SetRowVisible(2, false);
    Helper->SetIsExportHiddenRow(false);

    Export(Range(1, 1, 3, 4));

    const auto book = ReadBack(*Helper.Get());
    const TWorkSheet &sheet = book->XlsWorkbook().Sheets(0);
    EXPECT_EQ(sheet.Cells().Rows().RowSpan(), 3);
    EXPECT_EQ(sheet.Cells().GetCell(2, 1)->AsString(), QStringLiteral("r3"));
    EXPECT_EQ(sheet.Cells().GetCell(2, 2)->AsString(), QStringLiteral("r4"));
    ASSERT_EQ(sheet.MergedCells().Count(), 1);
    EXPECT_EQ(sheet.MergedCells().Items(0), (TCellRange{0, 1, 0, 1}));
}

TEST_F(VornGridExcelHelper, a_hidden_row_is_written_hidden_when_hidden_rows_are_exported)
{
    Grid.GetCells(1, 2).SetAsString(QStringLiteral("x"));
    Grid.SetRowVisible(2, false);

    // The helper is used as created here: without a call to SetIsExportHiddenRow, hidden rows are
    // written. Grid row 2 becomes sheet row 1 with its text and its hidden mark.
    Export(Range(1, 1, 3, 4));

    const auto book = ReadBack(*Helper.Get());
    const TWorkSheet &sheet = book->XlsWorkbook().Sheets(0);
    ASSERT_TRUE(sheet.Cells().Rows().Items(1));
    EXPECT_TRUE(sheet.Cells().Rows().Items(1)->IsHidden());
    EXPECT_EQ(sheet.Cells().GetCell(0, 1)->AsString(), QStringLiteral("x"));
}

TEST_F(VornGridExcelHelper, frozen_rows_and_columns_before_the_range_write_no_pane)
{
    struct TCase
    {
        const char *Name;
        QPoint ViewLock;
        QRect Range;
        bool Pane;
        int VSplit, HSplit;
    };
    // A split is the lock position minus the start of the range. Lock (3, 4) with a range from (1,
    // 1) freezes 2 columns and 3 rows. A lock at or before the range's corner leaves nothing to
    // freeze inside it, so no pane may be written.
    const TCase cases[] = {
        {"nothing frozen", QPoint(1, 1), Range(1, 1, 5, 5), false, 0, 0},
        {"lock at the range's corner", QPoint(3, 3), Range(3, 3, 6, 6), false, 0, 0},
        {"lock before the range", QPoint(2, 2), Range(4, 4, 6, 6), false, 0, 0},
        {"lock inside the range", QPoint(3, 4), Range(1, 1, 6, 6), true, 2, 3},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A helper keeps the sheets of its earlier exports, so each case needs a new one for sheet
        // 0 to be its own.
        Helper = CreateGridExcelHelper();
        Grid.SetViewLockCoord(c.ViewLock);

        Export(c.Range);

        const auto book = ReadBack(*Helper.Get());
        const TWorkSheet &sheet = book->XlsWorkbook().Sheets(0);
        ASSERT_EQ(sheet.Pane() != nullptr, c.Pane);
        EXPECT_EQ(sheet.Window2()->PanesAreFrozen(), c.Pane);
        if (c.Pane) {
            EXPECT_EQ(sheet.Pane()->VSplit(), c.VSplit);
            EXPECT_EQ(sheet.Pane()->HSplit(), c.HSplit);
        }
    }
}

TEST_F(VornGridExcelHelper, a_formula_with_a_text_result_is_written_as_text_and_reads_back_as_text)
{
    Grid.GetCells(1, 1).SetFormula(QStringLiteral("=\"x\"&\"y\""));
    Grid.GetCells(2, 1).SetFormula(QStringLiteral("=2*3"));

    RoundTrip(Range(1, 1, 2, 1));

    const auto book = ReadBack(*Helper.Get());
    // The text result is stored as a shared string cell and not as a formula, so the reader gets a
    // plain string. The numeric formula next to it has to come back as the number 6.
    EXPECT_TRUE(dynamic_cast<const TLabelSSTRecord *>(book->XlsWorkbook().Sheets(0).Cells().GetCell(0, 0)));
    EXPECT_EQ(Target.GetCells(1, 1).ValueType(), zvtString);
    EXPECT_EQ(Target.GetCells(1, 1).GetAsString(), QStringLiteral("xy"));
    EXPECT_EQ(Target.GetCells(2, 1).ValueType(), zvtNumber);
    EXPECT_EQ(Target.GetCells(2, 1).GetAsFloat(), 6.0L);
}

TEST_F(VornGridExcelHelper, values_styles_sizes_and_merges_survive_a_round_trip)
{
    // The line feed comes back as carriage return plus line feed, so the text is not identical
    // after the trip; the check below expects the longer form.
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("a\nb"));
    Grid.GetCells(2, 1).SetAsBoolean(true);
    Grid.GetCells(3, 1).SetAsInteger(42);
    TGxGridStyle &style = Grid.GetCells(1, 2).GetStyle();
    style.SetBgColor(0x00FFFF);
    style.SetFontName(QStringLiteral("宋体"));
    style.SetFontSize(14);
    style.SetFontStyle(TFontStyles{fsBold});
    style.SetBorder(TGxGridBorderSides{gbLeft, gbTop, gbRight, gbBottom}, gbsThin, clBlack);
    style.SetFormatString(QStringLiteral("0.00"));
    Grid.GetCells(1, 2).SetAsFloat(1.5);
    Grid.Merge(Range(2, 3, 4, 3));
    Grid.SetColWidths(2, 120);
    Grid.SetRowHeights(3, 40);

    // The export starts at grid cell (1, 1) and the reader puts the sheet behind one fixed row and
    // column. Cells, merge and sizes therefore keep their numbers, and the checks can use the same
    // coordinates.
    RoundTrip(Range(1, 1, 4, 3));

    EXPECT_EQ(Target.GetCells(1, 1).GetAsString(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(Target.GetCells(2, 1).ValueType(), zvtBoolean);
    EXPECT_EQ(Target.GetCells(3, 1).GetAsFloat(), 42.0L);
    const TGxGridStyle &read = Target.GetCells(1, 2).GetStyle();
    EXPECT_EQ(read.BgColor(), 0x00FFFFu);
    EXPECT_EQ(read.FontName(), QStringLiteral("宋体"));
    EXPECT_EQ(read.FontSize(), 14);
    EXPECT_TRUE(read.FontStyle().Contains(fsBold));
    EXPECT_EQ(read.GetBorderStyle(gbBottom), gbsThin);
    EXPECT_EQ(read.FormatString(), QStringLiteral("0.00"));
    EXPECT_EQ(Target.GetMergedCellCount(), 1);
    EXPECT_EQ(Target.GetMergedRange(0), Range(2, 3, 4, 3));
    EXPECT_EQ(Target.GetColWidths(2), 120);
    EXPECT_EQ(Target.GetRowHeights(3), 40);
}

TEST_F(VornGridExcelHelper, pasting_a_sheet_puts_its_first_used_cell_at_the_target_and_recalculates_readers)
{
    Grid.GetCells(1, 1).SetAsFloat(7);
    Grid.GetCells(2, 2).SetAsString(QStringLiteral("t"));
    // The range is written at sheet column 2 and row 4, leaving empty cells before it. The paste
    // has to skip those and start with the first used cell.
    Export(Range(1, 1, 2, 2), 2, 4);
    // A1 is grid cell (1, 1), the target of the paste. The formula exists before the paste and has
    // to change to 14 when the 7 arrives.
    Target.GetCells(6, 6).SetFormula(QStringLiteral("=A1*2"));
    QRect afterPaste;
    Target.OnAfterPaste = [&](TGxCustomGrid *, const QRect &ARange) { afterPaste = ARange; };
    const IVnGridExcelHelperPtr reader = CreateGridExcelHelper();
    xlstest::Load(*reader.Get(), xlstest::Saved(*Helper.Get()));

    reader->ImportSheetToGrid(Target, 0, 1, 1);

    EXPECT_EQ(Target.GetCells(1, 1).GetAsFloat(), 7.0L);
    EXPECT_EQ(Target.GetCells(2, 2).GetAsString(), QStringLiteral("t"));
    EXPECT_EQ(Target.Selection().Bounds(), Range(1, 1, 2, 2));
    EXPECT_EQ(afterPaste, Range(1, 1, 2, 2));
    EXPECT_EQ(Target.GetCells(6, 6).GetAsFloat(), 14.0L);
}

TEST_F(VornGridExcelHelper, frozen_panes_protection_and_zero_display_are_read_with_the_sheet)
{
    Grid.GetCells(1, 1).SetAsFloat(0);
    Grid.SetViewLockCoord(QPoint(2, 3));
    Grid.SetDontShowZero(true);
    // The range starts at 0, so the fixed row and column are exported too and the lock (2, 3) is
    // written as 2 columns and 3 rows.
    RoundTrip(Range(0, 0, 5, 5));

    int row = 0, col = 0;
    const IVnGridExcelHelperPtr reader = CreateGridExcelHelper();
    xlstest::Load(*reader.Get(), xlstest::Saved(*Helper.Get()));
    EXPECT_TRUE(reader->GetFrozenPanes(0, row, col));
    EXPECT_EQ(QPoint(col, row), QPoint(2, 3));
    // Reading puts the sheet behind Target's own fixed row and column, which shifts the lock from
    // (2, 3) to (3, 4).
    EXPECT_EQ(Target.ViewLockCoord(), QPoint(3, 4));
    EXPECT_TRUE(Target.DontShowZero());
    EXPECT_FALSE(Target.IsProtected());
}

TEST_F(VornGridExcelHelper, an_export_a_sheet_cannot_hold_raises_before_anything_is_written)
{
    const QString path = Folder + QStringLiteral("wide.xls");
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    // 301 columns are more than the 256 a sheet can hold. The old file has to keep its bytes, so
    // the size must be checked before the file is opened for writing.
    Grid.SetColCount(301);

    const auto raised = quilltest::Raised<EPlainError>([&] { Grid.SaveToExcel(path, QStringLiteral("S")); });

    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->Message(), QStringLiteral("超出Excel工作表范围(最多65536行、256列)"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
    QFile::remove(path);
    // The same failure without a file at the path must not leave a new one behind.
    EXPECT_THROW(Grid.SaveToExcel(path, QStringLiteral("S")), EPlainError);
    EXPECT_FALSE(QFile::exists(path));
    // Sheet rows count from 0, so 65535 is the last one and the second row of this range falls off
    // the end. The failed export may not leave a sheet behind in the helper either.
    EXPECT_THROW(Export(Range(1, 1, 2, 2), 0, 65535), EPlainError);
    EXPECT_EQ(Helper->IndexOfSheet(QStringLiteral("S")), -1);
}

TEST_F(VornGridExcelHelper, a_hostile_dimensions_record_allocates_nothing_large)
{
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("only"));
    Export(Range(1, 1, 1, 1));
    // The record claims about four billion rows and 65535 columns for a sheet with a single cell.
    // Row and column counts must come from the sheet limits and not from these numbers.
    const QByteArray stream = WithDimensions(xlstest::Saved(*Helper.Get()), 0, 0xFFFFFFFF, 0, 0xFFFF);
    const IVnGridExcelHelperPtr reader = CreateGridExcelHelper();
    xlstest::Load(*reader.Get(), stream);
    // Measured after loading, so just the transfer into the grid counts towards the limit of 64
    // MiB.
    const long before = ResidentKiB();

    reader->ReadSheetToGrid(Target, 0, -1, -1);

    EXPECT_LT(ResidentKiB() - before, 64 * 1024);
    // The claimed size is cut to the sheet maximum, with Target's fixed row and column added.
    EXPECT_EQ(Target.RowCount(), 1 + IVnGridExcelHelper::MaxSheetRows);
    EXPECT_EQ(Target.ColCount(), 1 + IVnGridExcelHelper::MaxSheetCols);
    EXPECT_EQ(Target.GetCells(1, 1).GetAsString(), QStringLiteral("only"));
    xlstest::KeepSeed("GridExcelImport", "hostile-dimensions", stream);
}

TEST_F(VornGridExcelHelper, cells_outside_a_too_small_dimensions_record_are_read)
{
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("a"));
    Grid.GetCells(4, 6).SetAsString(QStringLiteral("far"));
    Export(Range(1, 1, 4, 6));
    // The record now claims one row and one column, while a cell sits in sheet column 3 and row 5.
    // Taking the range from the record alone would lose it.
    const QByteArray stream = WithDimensions(xlstest::Saved(*Helper.Get()), 0, 1, 0, 1);
    const IVnGridExcelHelperPtr reader = CreateGridExcelHelper();
    xlstest::Load(*reader.Get(), stream);

    reader->ReadSheetToGrid(Target, 0, -1, -1);
    // The target is given as row, then column: sheet row 5 lands in grid row 8 + 5 = 13 and sheet
    // column 3 in column 4. Grid had 12 rows and has to grow to 14.
    reader->ImportSheetToGrid(Grid, 0, 8, 1);

    EXPECT_EQ(Target.GetCells(4, 6).GetAsString(), QStringLiteral("far"));
    EXPECT_EQ(Grid.GetCells(4, 13).GetAsString(), QStringLiteral("far"));
    EXPECT_EQ(Grid.RowCount(), 14);
    xlstest::KeepSeed("GridExcelImport", "small-dimensions", stream);
}

TEST_F(VornGridExcelHelper, format_indexes_past_their_lists_apply_nothing)
{
    TVnWorkbook book;
    book.InitWorkbook();
    TWorkbookGlobals &globals = book.XlsWorkbook().Globals();
    // The font index 99 points past the font list, while the left alignment is valid. One bad
    // index must not stop the rest of the format from being applied.
    auto noFont = TXFRecord::CreateNew(99, xha_left, xva_top);
    noFont->SetFgColorIndex(70);
    noFont->SetPattern(1);
    const int noFontXF = globals.XFs().Add(std::move(noFont));
    TVnWorksheet &sheet = book.Sheets().AddSheet();
    sheet.SetSheetName(QStringLiteral("S"));
    // The XF index 999 itself is past its list, so the cell keeps its text and gets no style at
    // all.
    sheet.AddCell(0, 0, QStringLiteral("no XF"), 999);
    sheet.AddCell(1, 0, QStringLiteral("no font"), noFontXF);
    const QByteArray stream = xlstest::Saved(book);
    const IVnGridExcelHelperPtr reader = CreateGridExcelHelper();
    xlstest::Load(*reader.Get(), stream);

    reader->ReadSheetToGrid(Target, 0, -1, -1);

    EXPECT_TRUE(Target.GetCells(1, 1).GetStyle().IsDefault());
    const TGxGridStyle &noFontStyle = Target.GetCells(2, 1).GetStyle();
    // The font the cell's style started from: its row's, which the ROW's XF 0 gave it.
    EXPECT_EQ(noFontStyle.FontName(), Target.GetRowObject(1).Style().FontName());
    // Colour index 70 gives no colour of its own, and the background is the window colour.
    EXPECT_EQ(noFontStyle.BgColor(), plat::ColorToRGB(clWindow));
    EXPECT_EQ(noFontStyle.HorzAlign(), haLeft);
    xlstest::KeepSeed("GridExcelImport", "indexes-past-lists", stream);
}

// Excel's built-in short date shows the locale's short date, as a spreadsheet
// shows it; a workbook that gives index 14 a text of its own keeps that text.
TEST_F(VornGridExcelHelper, the_built_in_short_date_is_the_grids_own_unless_the_workbook_defines_it)
{
    // Both runs write the same date with format index 14; they differ just in whether the workbook
    // has a format record for that index.
    for (const bool defined : {false, true}) {
        SCOPED_TRACE(defined);
        TVnWorkbook book;
        book.InitWorkbook();
        TWorkbookGlobals &globals = book.XlsWorkbook().Globals();
        auto date = TXFRecord::CreateNew(0, xha_general, xva_bottom);
        date->SetFormatIndex(14);
        const int dateXF = globals.XFs().Add(std::move(date));
        if (defined)
            globals.Formats().Add(TFormatRecord::CreateNew(14, QStringLiteral("yyyy-mm-dd")));
        TVnWorksheet &sheet = book.Sheets().AddSheet();
        sheet.SetSheetName(QStringLiteral("S"));
        sheet.AddCell(0, 0, 36964.0, dateXF);
        const IVnGridExcelHelperPtr reader = CreateGridExcelHelper();
        xlstest::Load(*reader.Get(), xlstest::Saved(book));

        reader->ReadSheetToGrid(Target, 0, -1, -1);

        TGxCell &cell = Target.GetCells(1, 1);
        // The grid's own short date format is expected exactly when the workbook defines none.
        // Serial 36964 is 2001-03-14, shown either in the workbook's pattern or as DateToStr gives
        // it.
        EXPECT_EQ(cell.GetStyle().FormatIndex() == GxShortDateFormatIndex, !defined);
        EXPECT_EQ(cell.GetDisplayText(true), defined ? QStringLiteral("2001-03-14") : plat::DateToStr(36964));
    }
}

// A1 = B1+1 and B1 = A1*2 read each other; C1 = A1 only reads the chain.
TEST_F(VornGridExcelHelper, formulas_on_a_circular_chain_keep_their_cached_results)
{
    TVnWorkbook book;
    TVnWorksheet &sheet = book.Sheets().AddSheet();
    sheet.SetSheetName(QStringLiteral("S"));
    // AddRecord takes the column first, CreateNew the row first. fromHex skips the spaces, which
    // just group the bytes. The cached 3 and 4 fit neither formula, as B1+1 would be 5 and A1*2
    // would be 6, so a recalculation in place of the cached result would show.
    sheet.AddRecord(0, 0, TFormulaRecord::CreateNew(0, 0, 15, 3.0, QByteArray::fromHex("0900 24 0000 01c0 1e 0100 03")));
    sheet.AddRecord(1, 0, TFormulaRecord::CreateNew(0, 1, 15, 4.0, QByteArray::fromHex("0900 24 0000 00c0 1e 0200 05")));
    sheet.AddRecord(2, 0, TFormulaRecord::CreateNew(0, 2, 15, 3.0, QByteArray::fromHex("0500 24 0000 00c0")));
    const QByteArray stream = xlstest::Saved(book);
    // The two ways into a grid, pasting at a cell and reading the whole sheet, have to treat the
    // cycle alike.
    for (const bool paste : {true, false}) {
        SCOPED_TRACE(paste ? "pasted" : "read whole");
        TVornDataGrid grid;
        grid.SetColCount(5);
        grid.SetRowCount(5);
        const IVnGridExcelHelperPtr reader = CreateGridExcelHelper();
        xlstest::Load(*reader.Get(), stream);

        if (paste)
            reader->ImportSheetToGrid(grid, 0, 1, 1);
        else
            reader->ReadSheetToGrid(grid, 0, -1, -1);

        // The cycle is broken by storing the cached 3 as a plain value. C1 is not part of it, so
        // it stays a formula and follows A1 when that becomes 9.
        EXPECT_FALSE(grid.GetCells(1, 1).IsFormula());
        EXPECT_EQ(grid.GetCells(1, 1).GetAsFloat(), 3.0L);
        EXPECT_EQ(grid.GetCells(2, 1).GetAsFloat(), 4.0L);
        EXPECT_EQ(grid.GetCells(3, 1).GetEditText(), QStringLiteral("=A1"));
        grid.GetCells(1, 1).SetAsFloat(9);
        EXPECT_EQ(grid.GetCells(3, 1).GetAsFloat(), 9.0L);
    }
    xlstest::KeepSeed("GridExcelImport", "circular-formulas", stream);
}

TEST_F(VornGridExcelHelper, sheets_are_found_by_name_without_case_and_named_after_their_count_when_unnamed)
{
    Export(Range(1, 1, 1, 1));
    // The second sheet has an empty name and is called Sheet2, after the number of sheets once it
    // is added.
    Helper->ExportGridToSheet(QString(), Grid, Range(1, 1, 1, 1), 0, 0, false, IVnGridExcelHelper::NoColor,
                              IVnGridExcelHelper::NoColor);
    QString name;

    EXPECT_EQ(Helper->IndexOfSheet(QStringLiteral("s")), 0);
    EXPECT_EQ(Helper->GetSheetName(1, name), GxS_OK);
    EXPECT_EQ(name, QStringLiteral("Sheet2"));
    // Indexes count from 0, so with two sheets 2 is the first one out of range; it is reported by
    // a result code and not by an exception.
    EXPECT_EQ(Helper->GetSheetName(2, name), GxE_INVALIDARG);
    int count = 0;
    EXPECT_EQ(Helper->GetSheetCount(count), GxS_OK);
    EXPECT_EQ(count, 2);
    // An unknown name raises nothing here and leaves the grid at its 12 rows.
    Helper->ReadSheetByName(Target, QStringLiteral("nothing"));
    EXPECT_EQ(Target.RowCount(), 12);
}

} // namespace VornGridExcelHelperTest
