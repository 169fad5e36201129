// A data grid's own page setup: its defaults, its print range following
// the grid's inserts, and undo putting the range back.

#include "VornSheetPageSetup.h"

#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(TVornSheetPageSetup, a_new_sheet_prints_grid_lines_from_its_first_client_cell_to_the_end)
{
    TVornDataGrid grid;

    const TVornSheetPageSetup &setup = grid.PageSetup();

    EXPECT_EQ(&setup.Sheet(), &grid);
    EXPECT_TRUE(setup.IsPrintGridLines);
    EXPECT_EQ(setup.GridLineTwips, 8);
    EXPECT_EQ(setup.PrintRange().LeftCol, 1);
    EXPECT_EQ(setup.PrintRange().TopRow, 1);
    EXPECT_EQ(setup.PrintRange().ColCount, -1);
    EXPECT_EQ(setup.PrintRange().RowCount, -1);
    EXPECT_TRUE(setup.PrintRange().IsPrintAll());
    EXPECT_EQ(grid.PrintRange(), &grid.PageSetup().PrintRange());
    EXPECT_EQ(setup.Zoom, 100);
    EXPECT_EQ(setup.PaperSize, 9);
    EXPECT_TRUE(setup.CenterHorzAlign);
}

TEST(TVornSheetPageSetup, setting_a_page_setup_copies_it)
{
    TVornDataGrid grid;
    TGxCustomPageSetup other;
    other.SetZoom(60);
    other.PrintRange().TopRow = 4;

    grid.SetPageSetup(other);
    other.SetZoom(70);

    EXPECT_EQ(grid.PageSetup().Zoom, 60);
    EXPECT_EQ(grid.PageSetup().PrintRange().TopRow, 4);
    EXPECT_EQ(grid.PrintRange(), &grid.PageSetup().PrintRange());
}

class TVornSheetPageSetupCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(6);
        Grid.SetRowCount(20);
        Grid.SetCommandHistory(&History);
        TGxPrintGridRange &range = Grid.PageSetup().PrintRange();
        range.SetIsPrintAll(false);
        range.TopRow = 5;
        range.RowCount = 4;
        range.LeftCol = 2;
        range.ColCount = 3;
        range.TopTitleRow = 1;
        range.TopTitleRowCount = 2;
    }

    TGxPrintGridRange &Range() { return Grid.PageSetup().PrintRange(); }

    TVornDataGrid Grid;
    TVornGridCommandHistory History;
};

TEST_F(TVornSheetPageSetupCommandsTest, inserting_rows_moves_the_range_and_undoing_restores_it)
{
    Grid.ExecuteCommand(std::make_unique<TGxGridInsertRowCommand>(Grid, 2, 2, false));

    EXPECT_EQ(Range().TopRow, 7);
    EXPECT_EQ(Range().TopTitleRowCount, 4);
    Range().RowCount = 9;
    History.Undo();
    EXPECT_EQ(Range().TopRow, 5);
    EXPECT_EQ(Range().RowCount, 4);
    EXPECT_EQ(Range().TopTitleRowCount, 2);
    History.Redo();
    EXPECT_EQ(Range().TopRow, 7);
}

// Inserting the rows again would put them after the title, which the
// deletion emptied.
TEST_F(TVornSheetPageSetupCommandsTest, undoing_the_deletion_of_the_title_rows_brings_the_title_back)
{
    Grid.ExecuteCommand(std::make_unique<TGxGridDeleteRowCommand>(Grid, 1, 2));

    EXPECT_EQ(Range().TopTitleRowCount, 0);
    EXPECT_EQ(Range().TopRow, 3);
    History.Undo();
    EXPECT_EQ(Range().TopTitleRow, 1);
    EXPECT_EQ(Range().TopTitleRowCount, 2);
    EXPECT_EQ(Range().TopRow, 5);
}

TEST_F(TVornSheetPageSetupCommandsTest, deleting_columns_inside_the_range_shrinks_it_until_undone)
{
    Grid.ExecuteCommand(std::make_unique<TGxGridDeleteColCommand>(Grid, 3, 1));

    EXPECT_EQ(Range().LeftCol, 2);
    EXPECT_EQ(Range().ColCount, 2);
    History.Undo();
    EXPECT_EQ(Range().ColCount, 3);
}

TEST_F(TVornSheetPageSetupCommandsTest, rows_inserted_after_a_row_start_below_it)
{
    Grid.InsertRow(4, 1, true);

    EXPECT_EQ(Range().TopRow, 5);
    EXPECT_EQ(Range().RowCount, 5);
}

} // namespace
