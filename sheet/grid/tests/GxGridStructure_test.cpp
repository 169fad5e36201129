/*
 * Checks what inserting and deleting rows and columns does to the counts, the headers, the
 * visibility and the notifications of a grid. The fixture's handlers append to one event list, so
 * comparing that list checks the arguments as well as the number of calls. The deleting handler
 * also reads the row count while it runs, which makes the moment of the call part of the recorded
 * event.
 */
#include "GxCustomGrid.h"

#include <gtest/gtest.h>

namespace {

class TGxGridStructureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(6);
        Grid.SetRowCount(10);
        Grid.OnInsertRow = [this](TGxCustomGrid *, std::int32_t AIndex, std::int32_t ACount) {
            Events.push_back({QStringLiteral("insert"), AIndex, ACount});
        };
        // The rows still exist when it is told.
        Grid.OnDeletingRow = [this](TGxCustomGrid *AGrid, std::int32_t AIndex, std::int32_t ACount) {
            // Deleting 2 rows at 8 from 10 gives 10 - 8 >= 2 and records 2. Told after the
            // removal, it would see 8 - 8 = 0 and record -1.
            Events.push_back({QStringLiteral("deleting"), AIndex, AGrid->RowCount() - AIndex >= ACount ? ACount : -1});
        };
    }

    struct TEvent
    {
        QString Name;
        std::int32_t Index, Count;
        friend bool operator==(const TEvent &, const TEvent &) = default;
    };
    TGxCustomGrid Grid;
    std::vector<TEvent> Events;
};

TEST_F(TGxGridStructureTest, inserting_after_a_row_and_into_the_header_rows)
{
    // Inserting after row 3 is reported as an insertion at 4, the index the first new row gets.
    Grid.InsertRow(3, 2, true);
    EXPECT_EQ(Events, (std::vector<TEvent>{{QStringLiteral("insert"), 4, 2}}));
    EXPECT_EQ(Grid.RowCount(), 12);

    Grid.SetDefaultFixedRowHeight(25);
    // Rows inserted among the headers become headers: the count goes from 1 to 3, and the new rows
    // take the header height.
    Grid.InsertRow(0, 2, false);
    EXPECT_EQ(Grid.FixedRowCount(), 3);
    EXPECT_EQ(Grid.GetRowHeights(0), 25);
    EXPECT_EQ(Grid.GetRowHeights(1), 25);

    // With 14 rows, index 15 is out of range, and so is -1 below; both calls must change nothing.
    Grid.InsertRow(15, 1, false); // past the end
    Grid.DeleteCol(-1, 1);
    EXPECT_EQ(Grid.RowCount(), 14);
    EXPECT_EQ(Grid.ColCount(), 6);
}

TEST_F(TGxGridStructureTest, new_rows_come_hidden_once)
{
    Grid.SetNewColRowVisible(false);
    Grid.InsertRow(2, 2, false);
    EXPECT_FALSE(Grid.GetRowVisible(2));
    EXPECT_FALSE(Grid.GetRowVisible(3));
    EXPECT_EQ(Grid.HiddenRowCount(), 2);

    // The setting served one insertion. This row comes visible and pushes the two hidden ones to
    // rows 3 and 4.
    Grid.InsertRow(2, 1, false);
    EXPECT_TRUE(Grid.GetRowVisible(2));
    EXPECT_EQ(Grid.HiddenRowCount(), 2);
}

TEST_F(TGxGridStructureTest, deleting_past_the_end_is_cut_and_told_first)
{
    Grid.resize(300, 100);
    Grid.show();
    // Scrolls close to the end, so the check on TopRow can tell whether it still names an existing
    // row after the deletion.
    Grid.SetTopRow(7);

    Grid.DeleteRow(8, 10);

    EXPECT_EQ(Events, (std::vector<TEvent>{{QStringLiteral("deleting"), 8, 2}}));
    EXPECT_EQ(Grid.RowCount(), 8);
    EXPECT_LT(Grid.TopRow(), 8);
}

TEST_F(TGxGridStructureTest, a_delete_from_the_headers_lowers_their_count_but_keeps_one)
{
    Grid.SetFixedRowCount(2);
    const std::int32_t rows = Grid.RowCount();
    Grid.DeleteRow(1, 3); // header row 1 and client rows 2 and 3
    EXPECT_EQ(Grid.FixedRowCount(), 1);
    EXPECT_EQ(Grid.RowCount(), rows - 3);

    // The single header column goes, but the header count may not fall below one, so the former
    // column 2 takes its place.
    Grid.DeleteCol(0, 2); // the one header column and client column 1
    EXPECT_EQ(Grid.FixedColCount(), 1);
    EXPECT_EQ(Grid.ColCount(), 4);
}

TEST_F(TGxGridStructureTest, the_selection_forwards_its_rows_and_columns)
{
    TGxGridSelection &selection = Grid.Selection();
    // Points are column first, so this selects columns 2 to 3 and rows 3 to 5. The insertion then
    // lands at row 3, and DeleteCol removes two columns.
    selection.Select(QRect(QPoint(2, 3), QPoint(3, 5)), false);

    selection.InsertRow(2);
    EXPECT_EQ(Events, (std::vector<TEvent>{{QStringLiteral("insert"), 3, 2}}));
    selection.DeleteCol();
    EXPECT_EQ(Grid.ColCount(), 4);
    selection.InsertCol(1);
    EXPECT_EQ(Grid.ColCount(), 5);
}

} // namespace
