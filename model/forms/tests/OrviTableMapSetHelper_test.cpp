/*
 * Checks the static helpers that tie a table map's range and its fields to the cells of a grid.
 * The fixture builds one sheet inside a form grid manager, and a test then fills a table, calls a
 * helper and compares the range, field position, cell or selection that results. Cells are column
 * first, then row, and a coordinate of -1 means the field has no place. Ranges include their right
 * and bottom edges. Tests that loop over fill directions build a new table per case but share the
 * sheet.
 */
#include "OrviTableMapSetHelper.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "OrviDataGrid.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviTableMap.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

namespace {

class TOrviTableMapSetHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid = Manager.AddDataSheet();
        // The manager finds a sheet by this object name, so it must equal the GridName given to
        // tables and fields.
        Grid->setObjectName(QStringLiteral("sheet1"));
        // Twelve columns and rows cover the highest cell used below, column 6 in row 6.
        Grid->SetColCount(12);
        Grid->SetRowCount(12);
    }

    // A table of that direction and range with fields at the given cells.
    void MakeTable(TOrviFillDirection ADirection, const plat::TRect &ARange,
                   std::initializer_list<std::pair<int, int>> AFieldCells)
    {
        // Fields are appended and nothing is cleared, so a test calls this once on its fresh
        // table. The table's range is taken as given, even where a field lies outside it.
        Table.FillDirection = ADirection;
        Table.GridRange = ARange;
        Table.GridName = QStringLiteral("sheet1");
        for (const auto &[col, row] : AFieldCells) {
            std::unique_ptr<TOrviFieldMap> field = Table.CreateDataField();
            field->Col = col;
            field->Row = row;
            // Hidden fields get the grid name as well; tests that need a different name overwrite
            // it afterwards.
            field->SetGridName(QStringLiteral("sheet1"));
            Table.Add(std::move(field));
        }
    }

    // Declared before Manager, which takes its address, and therefore destroyed after it.
    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
    TOrviDataGrid *Grid = nullptr;
    TOrviTableMap Table;
};

TEST_F(TOrviTableMapSetHelperTest, a_vertical_table_reaches_over_the_merged_cell_of_its_rightmost_field)
{
    // The rightmost placed field is in column 2, whose merged cell spans columns 2 to 4, so the
    // right edge moves from 1 to 4. The field at column -1 has no say, and rows 3 to 6 stay.
    MakeTable(lfdVect, {1, 3, 1, 6}, {{1, 3}, {2, 3}, {-1, 3}});
    Grid->Merge(QRect(QPoint(2, 3), QPoint(4, 3)));

    TOrviTableMapSetHelper::AjustTableMapGridArea(Table, Grid);

    EXPECT_EQ(Table.GridRange, (plat::TRect{1, 3, 4, 6}));
}

TEST_F(TOrviTableMapSetHelperTest, a_table_whose_fields_are_all_hidden_keeps_its_range)
{
    // One field lacks its column and the other its row; either is enough to leave a field out.
    MakeTable(lfdHorz, {2, 2, 5, 3}, {{-1, 2}, {3, -1}});

    TOrviTableMapSetHelper::AjustTableMapGridArea(Table, Grid);

    EXPECT_EQ(Table.GridRange, (plat::TRect{2, 2, 5, 3}));
}

TEST_F(TOrviTableMapSetHelperTest, a_cross_table_without_column_titles_proposes_a_column_beside_its_range)
{
    struct TCase { int Left; int Expected; };
    // Range 1 to 3 has no column free on its left, so the answer is the one after it, 3 + 1 = 4.
    // Range 5 to 7 has room on the left and gives 5 - 1 = 4.
    for (const TCase c : {TCase{1, 4}, TCase{5, 4}}) {
        SCOPED_TRACE(c.Left);
        TOrviTableMap table;
        table.FillDirection = lfdCross;
        table.GridRange = {c.Left, 2, c.Left + 2, 4};

        EXPECT_EQ(TOrviTableMapSetHelper::GetCrossTableFreeTitleCol(table), c.Expected);
    }
}

TEST_F(TOrviTableMapSetHelperTest, only_a_cross_table_has_free_title_columns)
{
    MakeTable(lfdVect, {1, 1, 2, 2}, {});

    EXPECT_THROW(TOrviTableMapSetHelper::GetCrossTableFreeTitleRow(Table), EOrviException);
}

TEST_F(TOrviTableMapSetHelperTest, a_reference_name_finds_a_client_column_in_any_case)
{
    // The fixed column takes index 0, so letters start at index 1: A is 1 and B is 2. Blanks
    // around the name are ignored, and ZZ lies beyond the twelve columns.
    Grid->SetFixedColCount(1);

    EXPECT_EQ(TOrviTableMapSetHelper::GetRefNameCol(Grid, QStringLiteral(" b ")), 2);
    EXPECT_EQ(TOrviTableMapSetHelper::GetRefNameCol(Grid, QStringLiteral("ZZ")), -1);
    EXPECT_EQ(TOrviTableMapSetHelper::GetRefNameCol(nullptr, QStringLiteral("A")), -1);
    EXPECT_EQ(TOrviTableMapSetHelper::GetColRefName(Grid, 1), QStringLiteral("A"));
}

TEST_F(TOrviTableMapSetHelperTest, binding_a_filled_table_clears_its_fields_grids)
{
    MakeTable(lfdVect, {1, 3, 2, 6}, {{1, 3}, {2, 3}});

    TOrviTableMapSetHelper::FixedupTableMapGrid(Table, &Manager);

    EXPECT_EQ(Table.GridName, QStringLiteral("sheet1"));
    for (const auto &field : Table)
        EXPECT_TRUE(field->GridName().isEmpty());
    // With the field names emptied, matching has to work through the table's own GridName.
    EXPECT_TRUE(TOrviTableMapSetHelper::IsMatchGrid(Table, QStringLiteral("sheet1")));
    EXPECT_TRUE(TOrviTableMapSetHelper::FindFieldGridName(Table, *Table.Items(0)) == QStringLiteral("sheet1"));
}

TEST_F(TOrviTableMapSetHelperTest, a_grid_name_without_a_grid_is_cleared)
{
    MakeTable(lfdNone, {-1, -1, 0, 0}, {{1, 1}});
    // No sheet has this name. MakeTable set the table's GridName to sheet1, yet a lfdNone table
    // whose single field has lost its grid does not match sheet1.
    Table.Items(0)->SetGridName(QStringLiteral("gone"));

    TOrviTableMapSetHelper::FixedupTableMapGrid(Table, &Manager);

    EXPECT_TRUE(Table.Items(0)->GridName().isEmpty());
    EXPECT_FALSE(TOrviTableMapSetHelper::IsMatchGrid(Table, QStringLiteral("sheet1")));
}

TEST_F(TOrviTableMapSetHelperTest, a_field_is_shown_by_its_own_grid_or_its_tables_and_unplaced_by_none)
{
    TOrviTableMap filled;
    filled.FillDirection = lfdVect;
    filled.GridName = QStringLiteral("sheet1");
    MakeTable(lfdNone, {-1, -1, 0, 0}, {{1, 1}, {2, -1}});
    // This field gets no grid name of its own, so it can be found only through its table's name.
    std::unique_ptr<TOrviFieldMap> column = filled.CreateDataField();
    column->Col = 1;
    column->Row = 3;
    filled.Add(std::move(column));

    EXPECT_EQ(TOrviTableMapSetHelper::FindFieldGrid(Table, *Table.Items(0), &Manager), Grid);
    EXPECT_EQ(TOrviTableMapSetHelper::FindFieldGrid(filled, *filled.Items(0), &Manager), Grid);
    // The field names sheet1 but has row -1, and without a full position there is no grid.
    EXPECT_EQ(TOrviTableMapSetHelper::FindFieldGrid(Table, *Table.Items(1), &Manager), nullptr);
    EXPECT_EQ(TOrviTableMapSetHelper::FindFieldGrid(Table, *Table.Items(0), nullptr), nullptr);
    // An unknown name on the field gives null; the table's GridName, still sheet1, does not step
    // in.
    Table.Items(0)->SetGridName(QStringLiteral("sheet2"));
    EXPECT_EQ(TOrviTableMapSetHelper::FindFieldGrid(Table, *Table.Items(0), &Manager), nullptr);
}

TEST_F(TOrviTableMapSetHelperTest, binding_fields_to_merged_cells_snaps_them_to_the_main_cell)
{
    // The first field moves from row 4 to the range's top row 3. The second, in column 3, lies
    // inside the merged columns 2 to 4 and snaps to 2, after which the range reaches column 4.
    MakeTable(lfdVect, {1, 3, 1, 6}, {{1, 4}, {3, 3}});
    Grid->Merge(QRect(QPoint(2, 3), QPoint(4, 3)));

    TOrviTableMapSetHelper::AjustFieldBindGridArea(Table, Grid);

    EXPECT_EQ(Table.Items(0)->Row, 3);
    EXPECT_EQ(Table.Items(1)->Col, 2);
    EXPECT_EQ(Table.GridRange, (plat::TRect{1, 3, 4, 6}));
}

TEST_F(TOrviTableMapSetHelperTest, a_single_record_field_without_a_grid_loses_its_position)
{
    // Three outcomes: a position without a grid is dropped, a grid without a full position is
    // dropped, and (5, 5) inside the merged block moves to its main cell (4, 4).
    MakeTable(lfdNone, {-1, -1, 0, 0}, {{3, 3}, {-1, 2}, {5, 5}});
    Table.Items(0)->SetGridName(QString());
    Grid->Merge(QRect(QPoint(4, 4), QPoint(6, 6)));

    TOrviTableMapSetHelper::AjustFieldBindGridArea(Table, Grid);

    EXPECT_EQ(Table.Items(0)->Col, -1);
    EXPECT_TRUE(Table.Items(1)->GridName().isEmpty());
    EXPECT_EQ(Table.Items(2)->Col, 4);
    EXPECT_EQ(Table.Items(2)->Row, 4);
}

TEST_F(TOrviTableMapSetHelperTest, a_field_cell_lies_where_its_table_fills_it)
{
    struct TCase
    {
        TOrviFillDirection Direction;
        QPoint Expected;
    };
    // For a field at (3, 4) in range {1, 2, 5, 6}, a single record uses the field's own cell, a
    // vertical table its column in top row 2, and a horizontal table its row in left column 1.
    for (const TCase c : {TCase{lfdNone, {3, 4}}, TCase{lfdVect, {3, 2}}, TCase{lfdHorz, {1, 4}}}) {
        SCOPED_TRACE(int(c.Direction));
        TOrviTableMap table;
        table.FillDirection = c.Direction;
        table.GridRange = {1, 2, 5, 6};
        table.GridName = QStringLiteral("sheet1");
        std::unique_ptr<TOrviFieldMap> field = table.CreateDataField();
        field->Col = 3;
        field->Row = 4;
        field->SetGridName(QStringLiteral("sheet1"));

        TGxCell *cell = TOrviTableMapSetHelper::FindFieldMapedGridCell(table, *field, &Manager);

        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Coord(), c.Expected);
    }
}

TEST_F(TOrviTableMapSetHelperTest, an_unplaced_or_cross_table_field_has_no_cell_and_no_reference)
{
    MakeTable(lfdVect, {1, 3, 2, 6}, {{-1, 3}, {2, 3}});

    EXPECT_EQ(TOrviTableMapSetHelper::FindFieldMapedGridCell(Table, *Table.Items(0), &Manager), nullptr);
    EXPECT_TRUE(TOrviTableMapSetHelper::GetCellRefName(Table, *Table.Items(0), &Manager).isEmpty());
    EXPECT_EQ(TOrviTableMapSetHelper::GetCellRefName(Table, *Table.Items(1), &Manager), QStringLiteral("B3"));
    // Passing 6 and 2 moves the reference down to row 6, while the column stays the field's, B.
    EXPECT_EQ(TOrviTableMapSetHelper::GetCellRefName(Table, *Table.Items(1), &Manager, 6, 2), QStringLiteral("B6"));
    EXPECT_TRUE(TOrviTableMapSetHelper::GetCellRefName(Table, *Table.Items(1), nullptr).isEmpty());
    // The same field had cell B3 a moment ago, so the direction alone makes the result null.
    Table.FillDirection = lfdCross;
    EXPECT_EQ(TOrviTableMapSetHelper::FindFieldMapedGridCell(Table, *Table.Items(1), &Manager), nullptr);
}

TEST_F(TOrviTableMapSetHelperTest, selecting_a_field_selects_the_cells_it_fills)
{
    struct TCase
    {
        TOrviFillDirection Direction;
        QPoint Field;
        QRect Expected;
    };
    // The first QRect is given as position and size, the others as inclusive corners. In the cross
    // table {2, 2, 5, 6}, a field above the range selects its row across columns 2 to 5, one at
    // (4, 2) selects column 4 down to row 6, and one in the top left corner selects the whole
    // range.
    const TCase cases[] = {
        {lfdNone, {3, 4}, QRect(3, 4, 1, 1)},
        {lfdVect, {3, 2}, QRect(QPoint(3, 2), QPoint(3, 6))},
        {lfdHorz, {1, 4}, QRect(QPoint(1, 4), QPoint(5, 4))},
        {lfdCross, {2, 1}, QRect(QPoint(2, 1), QPoint(5, 1))},
        {lfdCross, {4, 2}, QRect(QPoint(4, 2), QPoint(4, 6))},
        {lfdCross, {2, 2}, QRect(QPoint(2, 2), QPoint(5, 6))},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.Direction));
        TOrviTableMap table;
        table.FillDirection = c.Direction;
        table.GridRange = {c.Direction == lfdCross ? 2 : 1, 2, 5, 6};
        table.GridName = QStringLiteral("sheet1");
        std::unique_ptr<TOrviFieldMap> field = table.CreateDataField();
        field->Col = c.Field.x();
        field->Row = c.Field.y();
        field->SetGridName(QStringLiteral("sheet1"));

        TOrviTableMapSetHelper::SelectFieldArea(table, *field, &Manager);

        // The sheet is shared by the cases, so each selection has to replace the last one; added
        // together, the bounds would grow too large.
        EXPECT_EQ(Grid->Selection().Bounds(), c.Expected);
    }
}

} // namespace
