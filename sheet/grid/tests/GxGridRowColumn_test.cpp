/*
 * Exercises the row and column collections that a grid hands out, and the handle objects behind
 * their indexes. The tests label lines with captions or names, edit through the collection, then
 * read the labels back in order, so a handle left on the wrong line shows up as a misplaced label.
 * A handle is made on first access and stays the same object while its line moves. Index 0 is the
 * fixed header line, which is why client lines and expected lists start at 1.
 */
#include "Cells.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "SheetRegistration.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The captions of the client rows, in row order.
QStringList RowCaptions(TGxCustomGrid &AGrid)
{
    QStringList captions;
    for (std::int32_t row = AGrid.FixedRowCount(); row < AGrid.RowCount(); ++row)
        captions << AGrid.Rows().Items(row).Caption;
    return captions;
}

QStringList ColumnNames(TGxCustomGrid &AGrid)
{
    QStringList names;
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col)
        names << AGrid.Columns().Item(col).ColName;
    return names;
}

} // namespace

TEST(TGxGridRows, an_item_makes_its_rows_storage_and_one_handle)
{
    TGxCustomGrid grid;
    grid.SetRowCount(20);
    const TGxGridRows rows = grid.Rows();

    // Asking for row 7 creates its storage as a side effect. Row 6 is looked up with RowIfAny,
    // which reports null rather than making the row, so the test can see that the neighbour was
    // left alone.
    TGxGridRow &row = rows.Items(7);

    ASSERT_NE(grid.CellStorage().RowIfAny(7), nullptr);
    EXPECT_EQ(&grid.CellStorage().RowIfAny(7)->RowObject(), &row);
    EXPECT_EQ(&rows.Items(7), &row);
    EXPECT_EQ(row.RowIndex(), 7);
    EXPECT_EQ(&row.Grid(), &grid);
    EXPECT_EQ(grid.CellStorage().RowIfAny(6), nullptr);
    EXPECT_EQ(rows.Count(), 20);
}

TEST(TGxGridRows, a_capacity_reserves_row_slots_and_never_shrinks_them)
{
    TGxCustomGrid grid;
    const TGxGridRows rows = grid.Rows();
    // The storage count is taken before reserving, to show that capacity makes slots but no row
    // storage. The later call with 10 must not undo the 500.
    const int storages = grid.CellStorage().Count();

    rows.SetCapacity(500);
    rows.SetCapacity(10);

    EXPECT_GE(rows.Capacity(), 500);
    EXPECT_EQ(grid.CellStorage().Count(), storages);
}

TEST(TGxGridRows, row_handles_follow_their_rows_through_the_collections_edits)
{
    TGxCustomGrid grid;
    grid.SetRowCount(6);
    const TGxGridRows rows = grid.Rows();
    for (std::int32_t row = 1; row < 6; ++row)
        rows.Items(row).Caption = QString::number(row);
    // The steps run in order on one grid, so each expected list builds on the previous one.
    // Move(7, 2) takes the row captioned 5 from the end to index 2, and Exchange(1, 5) then swaps
    // captions 1 and 2.
    const struct
    {
        const char *Name;
        std::function<void()> Edit;
        QStringList Captions;
    } steps[] = {
        {"insert", [&] { rows.Insert(2, 2); }, {"1", "", "", "2", "3", "4", "5"}},
        {"move up", [&] { rows.Move(7, 2); }, {"1", "5", "", "", "2", "3", "4"}},
        {"exchange", [&] { rows.Exchange(1, 5); }, {"2", "5", "", "", "1", "3", "4"}},
        {"delete", [&] { rows.Delete(3, 2); }, {"2", "5", "1", "3", "4"}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Name);

        step.Edit();

        EXPECT_EQ(RowCaptions(grid), step.Captions);
        // The extra one is the fixed row, which the caption list leaves out.
        EXPECT_EQ(rows.Count(), step.Captions.size() + 1);
        for (std::int32_t row = 1; row < rows.Count(); ++row)
            EXPECT_EQ(rows.Items(row).RowIndex(), row);
    }
}

TEST(TGxGridRows, copies_take_the_values_heights_and_custom_heights_of_their_rows)
{
    TGxCustomGrid grid;
    grid.SetRowCount(10);
    const TGxGridRows rows = grid.Rows();
    grid.GetCells(1, 1).SetAsString(QStringLiteral("one"));
    grid.GetCells(2, 2).SetAsString(QStringLiteral("two"));
    grid.SetRowHeights(2, 40);
    rows.Items(2).SetOption(roCustomHeight, true);

    // The arguments are destination, first source row and count, so rows 1 and 2 land on 5 and 6.
    rows.Copy(5, 1, 2, pmPasteNormal);
    // Row 2 is inserted as a copy at index 1 and pushes everything down by one: the originals are
    // now at 2 and 3, and the earlier copies at 6 and 7.
    rows.InsertCopy(1, 2, 1, pmPasteNormal);

    EXPECT_EQ(rows.Count(), 11);
    EXPECT_EQ(grid.GetCells(2, 1).GetText(), "two");
    EXPECT_EQ(grid.GetRowHeights(1), 40);
    EXPECT_TRUE(rows.Items(1).HasOption(roCustomHeight));
    EXPECT_EQ(grid.GetCells(1, 2).GetText(), "one");
    EXPECT_EQ(grid.GetCells(2, 3).GetText(), "two");
    EXPECT_EQ(grid.GetCells(1, 6).GetText(), "one");
    EXPECT_EQ(grid.GetCells(2, 7).GetText(), "two");
    EXPECT_EQ(grid.GetRowHeights(6), 19);
    EXPECT_EQ(grid.GetRowHeights(7), 40);
    EXPECT_FALSE(rows.Items(6).HasOption(roCustomHeight));
    EXPECT_TRUE(rows.Items(7).HasOption(roCustomHeight));
}

TEST(TGxGridColumns, column_handles_follow_their_columns_and_the_count_is_the_grids)
{
    TGxCustomGrid grid;
    const TGxGridColumns columns = grid.Columns();
    columns.SetCount(5);
    for (std::int32_t col = 1; col < 5; ++col)
        columns.Item(col).ColName = QString(QChar(u'a' + col - 1));
    // The reference is held across the edits below. Column c goes from 3 to 4 by the insert and
    // then to 1 by the move, and the same object must still be found there.
    TGxGridColumn &third = columns.Item(3);

    columns.Insert(2, 1);
    EXPECT_EQ(ColumnNames(grid), (QStringList{"a", "", "b", "c", "d"}));
    columns.Move(4, 1);
    EXPECT_EQ(ColumnNames(grid), (QStringList{"c", "a", "", "b", "d"}));
    columns.Delete(3, 1);

    EXPECT_EQ(ColumnNames(grid), (QStringList{"c", "a", "b", "d"}));
    EXPECT_EQ(columns.Count(), 5);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(&columns.Item(1), &third);
    EXPECT_EQ(third.ColIndex(), 1);
}

TEST(TGxGridColumns, a_data_grid_hands_out_its_typed_columns)
{
    RegisterSheetClasses();
    TVornDataGrid grid;

    TGxGridColumn &column = grid.Columns().Item(2);

    // The collection returns the base type, so the cast is what proves that the data grid made its
    // own column class.
    EXPECT_NE(dynamic_cast<TGxDataGridColumn *>(&column), nullptr);
    EXPECT_EQ(&grid.Columns(2), &column);
}
