/*
 * Writes grids to an Excel file and reads them back, by sheet index or by sheet name, through the
 * reader and writer class and through the grid's own load method. Each case starts from a
 * two-sheet file made by the fixture and reads it into a third grid. The cases settle when a read
 * replaces the grid's content and when it adds to it, and when formulas come alive.
 */
#include "GxGridExcelRW.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "VnWorkbook.h"
#include "XlsCellRecords.h"
#include "XlsWorkbook.h"

#include <gtest/gtest.h>

namespace {

// The pointer is used only after SeekCell has answered true. A cell that exists but is empty
// counts as having no value.
bool HasValue(const TGxCustomGrid &AGrid, int ACol, int ARow)
{
    TGxCell *cell = nullptr;
    return AGrid.SeekCell(ACol, ARow, cell) && !cell->IsEmpty();
}

// A file of two sheets: "First" with 1 at A1 and =A1+1 at B1, "Second"
// with "two" at A1; A1 is grid cell (1, 1).
class TGxGridExcelRWTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
        // A setting shared by the whole process, which is why TearDown puts it back to 0 for the
        // suites that follow.
        PinXlsZeroWidth(8);
        Path = quilltest::MakeTempDir(QStringLiteral("rw")) + QStringLiteral("book.xls");
        TVornDataGrid first, second;
        for (TVornDataGrid *grid : {&first, &second, &Grid}) {
            grid->SetColCount(6);
            grid->SetRowCount(6);
        }
        first.GetCells(1, 1).SetAsFloat(1);
        first.GetCells(2, 1).SetFormula(QStringLiteral("=A1+1"));
        second.GetCells(1, 1).SetAsString(QStringLiteral("two"));
        // One writer collects both sheets, and the file appears only with Save, so the order of
        // the WriteSheet calls is the order of the sheets.
        TGxGridExcelRW writer;
        writer.WriteSheet(first, QStringLiteral("First"), false, false);
        writer.WriteSheet(second, QStringLiteral("Second"), false, false);
        writer.Save(Path);
    }
    void TearDown() override { PinXlsZeroWidth(0); }

    QString Path;
    TVornDataGrid Grid;
};

} // namespace

TEST_F(TGxGridExcelRWTest, two_written_sheets_make_a_two_sheet_file)
{
    TGxGridExcelRW reader;

    reader.Open(Path);

    ASSERT_EQ(reader.SheetCount(), 2);
    EXPECT_EQ(reader.GetSheetName(0), QStringLiteral("First"));
    EXPECT_EQ(reader.GetSheetName(1), QStringLiteral("Second"));
    // With two sheets, index 2 is the first one out of range.
    EXPECT_THROW(reader.GetSheetName(2), EListError);
    // The lower-case name finds "Second", so case is ignored. The two -1 arguments give no target
    // position: A1 lands in cell (1, 1) and the old content is dropped.
    reader.ReadSheet(Grid, QStringLiteral("second"), -1, -1);
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), QStringLiteral("two"));
}

TEST_F(TGxGridExcelRWTest, reading_a_sheet_by_a_name_no_sheet_has_raises)
{
    TGxGridExcelRW reader;
    reader.Open(Path);

    const auto raised = quilltest::Raised<EPlainError>([&] { reader.ReadSheet(Grid, QStringLiteral("x"), -1, -1); });

    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->Message(), QStringLiteral("找不到指定名称的Sheet: 'x'"));
}

TEST_F(TGxGridExcelRWTest, reading_a_sheet_leaves_none_of_the_grids_old_content)
{
    // This cell and the merge lie outside what the sheet fills, its A1 alone, so they can vanish
    // only if the whole grid is cleared first.
    Grid.GetCells(4, 5).SetAsString(QStringLiteral("old"));
    Grid.Merge(QRect(QPoint(3, 3), QPoint(4, 4)));
    TGxGridExcelRW reader;
    reader.Open(Path);

    reader.ReadSheet(Grid, 1, -1, -1);

    EXPECT_FALSE(HasValue(Grid, 4, 5));
    EXPECT_EQ(Grid.GetMergedCellCount(), 0);
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), QStringLiteral("two"));
}

// Grid exports write values only: the formula A1+1 at B1 is made by hand.
TEST_F(TGxGridExcelRWTest, formulas_read_in_a_read_bracket_are_assigned_at_its_end)
{
    TVnWorkbook book;
    TVnWorksheet &sheet = book.Sheets().AddSheet();
    sheet.SetSheetName(QStringLiteral("F"));
    sheet.AddCell(0, 0, 1.0, 15);
    // The record counts rows and columns from 0, so row 0, column 1 is B1, grid cell (2, 1). It
    // also carries 2.0 as the stored result.
    sheet.AddRecord(1, 0, TFormulaRecord::CreateNew(0, 1, 15, 2.0, QByteArray::fromHex("0900 24 0000 00c0 1e 0100 03")));
    book.SaveToExcel(Path);
    TGxGridExcelRW reader;
    reader.Open(Path);

    reader.BeginRead();
    reader.ReadSheet(Grid, 0, -1, -1);

    // Until EndRead the cell is not a formula, so a caller must not rely on formulas while the
    // bracket is open.
    EXPECT_FALSE(Grid.GetCells(2, 1).IsFormula());
    reader.EndRead();
    EXPECT_EQ(Grid.GetCells(2, 1).GetEditText(), QStringLiteral("=A1+1"));
    EXPECT_EQ(Grid.GetCells(2, 1).GetAsFloat(), 2.0L);
    // Changing A1 to 5 must give 5 + 1 = 6. The stored result alone would have stayed at 2.
    Grid.GetCells(1, 1).SetAsFloat(5);
    EXPECT_EQ(Grid.GetCells(2, 1).GetAsFloat(), 6.0L);
}

TEST_F(TGxGridExcelRWTest, writing_the_active_sheet_index_changes_nothing)
{
    TGxGridExcelRW reader;
    reader.Open(Path);
    const int active = reader.ActiveSheetIndex();

    // The value differs from the active index 0, so a setter that did store it would show in the
    // checks below.
    reader.SetActiveSheetIndex(1);
    reader.SetTabbarWidth(1);

    EXPECT_EQ(reader.ActiveSheetIndex(), active);
    EXPECT_EQ(reader.ActiveSheetIndex(), 0);
    EXPECT_EQ(reader.TabbarWidth(), 0x0258);
}

TEST_F(TGxGridExcelRWTest, loading_at_a_position_keeps_the_grids_cells)
{
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("kept"));

    // The position is given as row 5, column 2. A1 therefore lands in grid cell (2, 5) and B1 in
    // (3, 5), and cells outside that area are kept.
    Grid.LoadFromExcel(Path, 0, 5, 2);

    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), QStringLiteral("kept"));
    EXPECT_EQ(Grid.GetCells(2, 5).GetAsFloat(), 1.0L);
    EXPECT_EQ(Grid.GetCells(3, 5).GetAsFloat(), 2.0L);
}

TEST_F(TGxGridExcelRWTest, loading_by_a_missing_sheet_name_clears_the_grid_and_leaves_it_empty)
{
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("old"));

    // Unlike ReadSheet, which raises for an unknown name, this load returns normally, but the old
    // content is gone all the same.
    Grid.LoadFromExcel(Path, QStringLiteral("none"), true);

    EXPECT_FALSE(HasValue(Grid, 1, 1));
    Grid.LoadFromExcel(Path, QStringLiteral("FIRST"), true);
    EXPECT_EQ(Grid.GetCells(2, 1).GetAsFloat(), 2.0L);
    // The second sheet has only A1, so the 2 that the previous load left at (2, 1) must disappear.
    Grid.LoadFromExcel(Path, 1, false);
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), QStringLiteral("two"));
    EXPECT_FALSE(HasValue(Grid, 2, 1));
}
