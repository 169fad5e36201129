/*
 * Runs row sorting and cell exchange on small grids and reads the outcome back through the cells.
 * Most tests write keys into column 1, call SortRow and compare that column as text, with a dash
 * standing for a cell that does not exist. Handlers plugged into the grid replace the comparison,
 * take over the sort or hear of its end. One test instead compares the exchanges, in order, with
 * those of a plain recursive quicksort, which also pins where equal keys end up.
 */
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Column 1 holds the keys of the client rows 1 to 5.
class TGxSortRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(6);
        Grid.SetRowCount(6);
    }

    // "" makes an empty cell, "-" none.
    void SetKeys(const QStringList &AKeys, std::int32_t ACol = 1)
    {
        for (std::int32_t i = 0; i < AKeys.size(); ++i) {
            // GetCells makes a cell on demand, so a missing key has to be skipped before that call
            // or the cell would exist and merely be empty.
            if (AKeys[i] == u'-')
                continue;
            TGxCell &cell = Grid.GetCells(ACol, i + 1);
            if (!AKeys[i].isEmpty())
                cell.SetAsFloat(AKeys[i].toDouble());
            cell.SetNote(QString::number(i)); // follows its row
        }
    }
    QStringList Keys(std::int32_t ACol = 1) const
    {
        QStringList keys;
        for (std::int32_t row = 1; row < Grid.RowCount(); ++row) {
            // SeekCell looks without creating, so reading the keys does not turn a missing cell
            // into an empty one.
            TGxCell *cell = nullptr;
            keys << (Grid.SeekCell(ACol, row, cell) ? cell->GetText() : QStringLiteral("-"));
        }
        return keys;
    }

    TGxCustomGrid Grid;
};

// The direction applies to the filled keys alone: descending gives 3, 2, 1, empty, missing, where
// a plain reversal of the ascending result would begin with the missing cell.
TEST_F(TGxSortRowsTest, non_empty_keys_sort_by_value_then_empty_cells_then_missing_ones)
{
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        // Starts the second pass from the same unsorted rows instead of those the ascending pass
        // left behind.
        Grid.ClearAll();
        Grid.SetColCount(6);
        Grid.SetRowCount(6);
        SetKeys({QStringLiteral("3"), QString(), QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("2")});

        Grid.SortRow(1, ascending);

        EXPECT_EQ(Keys(), ascending ? (QStringList{"1", "2", "3", "", "-"}) : (QStringList{"3", "2", "1", "", "-"}));
    }
}

// Row 1 has key 2, the text "two" and height 44. Ascending order puts it in row 2, and all three
// must arrive there together.
TEST_F(TGxSortRowsTest, whole_rows_move_with_their_heights)
{
    SetKeys({QStringLiteral("2"), QStringLiteral("1")});
    Grid.GetCells(3, 1).SetAsString(QStringLiteral("two"));
    Grid.SetRowHeights(1, 44);

    Grid.SortRow(1, true);

    EXPECT_EQ(Grid.GetCells(3, 2).GetText(), "two");
    // The cell stores its own position, which has to follow the move and not stay at 1.
    EXPECT_EQ(Grid.GetCells(3, 2).GetRow(), 2);
    EXPECT_EQ(Grid.GetRowHeights(2), 44);
}

TEST_F(TGxSortRowsTest, a_column_range_gives_the_keys_in_its_own_direction)
{
    std::vector<std::int32_t> asked;
    Grid.OnSortRowCompare = [&](TGxCustomGrid *, std::int32_t, std::int32_t, std::int32_t ACol) {
        // The first comparison alone yields 5, 4, 3; later ones would append the same columns
        // again, so recording stops at three.
        if (asked.size() < 3)
            asked.push_back(ACol);
        // A tie makes the sort go on to the next key column, which is how all three get asked.
        return 0;
    };
    Grid.SetColCount(8);

    Grid.SortRow(5, 3, true);

    EXPECT_EQ(asked, (std::vector<std::int32_t>{5, 4, 3}));
}

TEST_F(TGxSortRowsTest, a_handler_that_sorts_leaves_the_grid_untouched_and_unreported)
{
    SetKeys({QStringLiteral("2"), QStringLiteral("1")});
    bool reported = false;
    // Claims the sort just when the range begins at row 1, so the test also depends on the header
    // row being left out of it.
    Grid.OnSortRow = [](TGxCustomGrid *, const std::vector<std::int32_t> &, std::int32_t ARow1, std::int32_t,
                        bool, bool &AHandled) { AHandled = ARow1 == 1; };
    Grid.OnAfterSortRow = [&](TGxCustomGrid *, const std::vector<std::int32_t> &, std::int32_t, std::int32_t,
                              bool) { reported = true; };

    Grid.SortRow(1, true);

    EXPECT_EQ(Keys().mid(0, 2), (QStringList{"2", "1"}));
    EXPECT_FALSE(reported);
    // With the handler gone the grid sorts by itself and reports, which proves that the silence
    // before came from AHandled and not from an unused callback.
    Grid.OnSortRow = {};
    Grid.SortRow(1, true);
    EXPECT_TRUE(reported);
}

TEST_F(TGxSortRowsTest, a_compare_handler_is_reversed_for_a_descending_sort)
{
    SetKeys({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")});
    Grid.OnSortRowCompare = [](TGxCustomGrid *AGrid, std::int32_t ARow1, std::int32_t ARow2, std::int32_t ACol) {
        const long double a = AGrid->GetCells(ACol, ARow1).GetAsFloat(), b = AGrid->GetCells(ACol, ARow2).GetAsFloat();
        // The handler answers in ascending terms; the grid has to reverse the sign for the
        // descending call below.
        return a < b ? -1 : (a > b ? 1 : 0);
    };

    // The range is given from row 0, yet the keys are expected in rows 1 to 3, so the header row
    // has to stay in place.
    Grid.SortRow(std::vector<std::int32_t>{1}, 0, 3, false);

    EXPECT_EQ(Keys().mid(0, 3), (QStringList{"3", "2", "1"}));
}

TEST_F(TGxSortRowsTest, merged_cells_in_the_rows_refuse_but_merged_headers_do_not)
{
    SetKeys({QStringLiteral("2"), QStringLiteral("1")});
    Grid.Merge(QRect(QPoint(1, 0), QPoint(2, 0)));
    EXPECT_NO_THROW(Grid.SortRow(1, true));

    // Row 4 holds no keys but lies within the sorted client rows, and that is enough to refuse the
    // whole sort.
    Grid.Merge(QRect(QPoint(3, 4), QPoint(4, 4)));
    try {
        Grid.SortRow(1, false);
        FAIL() << "merged cells were sorted";
    } catch (const Exception &AError) {
        EXPECT_EQ(AError.Message(), QStringLiteral("该操作不允许有合并单元格"));
    }
    // This is the order left by the first, ascending sort: the refusal must come before any row
    // has moved.
    EXPECT_EQ(Keys().mid(0, 2), (QStringList{"1", "2"}));
}

// The sorting procedure as written recursively, over a plain list.
void GxReferenceQuickSort(std::vector<int> &AKeys, int L, int R, std::vector<std::pair<int, int>> &AExchanges)
{
    // Compares by index, not by value, so P names a position and must follow the pivot whenever an
    // exchange moves it.
    const auto compare = [&](int A, int B) { return AKeys[A] < AKeys[B] ? -1 : (AKeys[A] > AKeys[B] ? 1 : 0); };
    int I = 0;
    do {
        I = L;
        int J = R, P = (L + R) / 2;
        do {
            while (compare(I, P) < 0)
                ++I;
            while (compare(J, P) > 0)
                --J;
            if (I <= J) {
                std::swap(AKeys[I], AKeys[J]);
                AExchanges.emplace_back(I, J);
                if (P == I)
                    P = J;
                else if (P == J)
                    P = I;
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J)
            GxReferenceQuickSort(AKeys, L, J, AExchanges);
        // The right part is handled by another turn of the outer loop; the left part alone
        // recurses.
        L = I;
    } while (I < R);
}

class TGxExchangeRecordingGrid : public TGxCustomGrid
{
public:
    void ExchangeRow(std::int32_t ARow1, std::int32_t ARow2) override
    {
        Exchanges.emplace_back(ARow1, ARow2);
        TGxCustomGrid::ExchangeRow(ARow1, ARow2);
    }
    std::vector<std::pair<int, int>> Exchanges;
};

TEST(TGxSortRows, the_exchanges_are_those_of_the_recursive_procedure)
{
    // Index 0 is filler for the header row, so list indexes equal grid rows. The key 3 occurs
    // twice to include a tie.
    std::vector<int> keys{0, 5, 3, 8, 1, 9, 2, 7, 4, 6, 3};
    TGxExchangeRecordingGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(11);
    for (int row = 1; row <= 10; ++row)
        grid.GetCells(1, row).SetAsInteger(keys[std::size_t(row)]);
    std::vector<std::pair<int, int>> expected;
    // Reorders keys in place, so the grid had to be filled before this call.
    GxReferenceQuickSort(keys, 1, 10, expected);

    grid.SortRow(1, true);

    EXPECT_EQ(grid.Exchanges, expected);
    TGxCell *before = &grid.GetCells(1, 4);
    // The qualified call bypasses the recording override. Exchanging a row with itself must keep
    // the same cell object.
    grid.TGxCustomGrid::ExchangeRow(4, 4);
    EXPECT_EQ(&grid.GetCells(1, 4), before);
}

TEST_F(TGxSortRowsTest, exchanging_cells_swaps_them_in_place_and_refuses_merged_ones)
{
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("a"));
    Grid.GetCells(4, 3).SetAsString(QStringLiteral("b"));

    Grid.ExchangeCell(1, 1, 4, 3);

    EXPECT_EQ(Grid.GetCells(4, 3).GetText(), "a");
    EXPECT_EQ(Grid.GetCells(4, 3).Coord(), QPoint(4, 3));
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), "b");
    Grid.Merge(QRect(QPoint(2, 2), QPoint(3, 2)));
    // One merged partner is enough to refuse, and the free cell must keep its text.
    EXPECT_THROW(Grid.ExchangeCell(2, 2, 1, 1), EPlainError);
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), "b");
}

} // namespace
