/*
 * Checks the row sort by one key column against the grid's own SortRow, which serves as the
 * reference. Each case fills two equal grids, sorts one by each way and compares the row numbers
 * carried in column 2, so that the order of ties shows as well. Random columns widen the
 * comparison beyond the table of cases. The remaining tests cover the row range, merged cells and
 * the grid's sort events.
 */
#include "OrviGridRowKeySort.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// Column 1 holds the keys of the client rows, column 2 each row's original
// number (from 0), which follows its row.
class TKeySortGrid
{
public:
    // "#n" makes the number n, "" an empty cell, "-" no cell, anything else
    // that text.
    explicit TKeySortGrid(const QStringList &AKeys)
    {
        // Row 0 stays free, so key number i sits in row i + 1 and the client rows run from 1 to
        // the number of keys.
        Grid.SetColCount(3);
        Grid.SetRowCount(std::int32_t(AKeys.size()) + 1);
        for (std::int32_t i = 0; i < AKeys.size(); ++i) {
            Grid.GetCells(2, i + 1).SetAsInteger(i);
            const QString &key = AKeys[i];
            if (key == u'-')
                continue;
            // Asking for the cell is enough to make it exist. That is how "" gives an empty cell,
            // while "-" skips this line and leaves none.
            TGxCell &cell = Grid.GetCells(1, i + 1);
            if (key.startsWith(u'#'))
                cell.SetAsFloat(key.mid(1).toDouble());
            else if (!key.isEmpty())
                cell.SetAsString(key);
        }
    }
    // The original numbers of the rows from the top.
    QList<int> Rows() const
    {
        QList<int> rows;
        for (std::int32_t row = 1; row < Grid.RowCount(); ++row) {
            // Looks the cell up without making one. The constructor filled column 2 in each client
            // row, so it is found.
            TGxCell *cell = nullptr;
            Grid.SeekCell(2, row, cell);
            rows << int(cell->GetAsInteger());
        }
        return rows;
    }

    TGxCustomGrid Grid;
};

struct TKeySortCase
{
    const char *Name;
    QStringList Keys;
    bool Ascending;
    QList<int> Rows;
};

} // namespace

TEST(TOrviGridRowKeySort, rows_end_in_the_order_of_the_grids_own_sort)
{
    // Rows lists original numbers from the top: keys 3, 1, 2 ascending give 1, 2, 0. Ties are not
    // stable: the ones at 1, 3, 5 come out as 3, 1, 5, and descending is not that order reversed.
    // Empty cells, then missing ones, come last in both directions.
    const TKeySortCase cases[] = {
        {"numbers ascending", {"#3", "#1", "#2"}, true, {1, 2, 0}},
        {"numbers descending", {"#3", "#1", "#2"}, false, {0, 2, 1}},
        {"ties keep the quicksort's order", {"#2", "#1", "#2", "#1", "#2", "#1"}, true, {3, 1, 5, 4, 0, 2}},
        {"ties descending", {"#2", "#1", "#2", "#1", "#2", "#1"}, false, {2, 4, 0, 5, 1, 3}},
        {"empty cells then missing ones, ascending", {"", "#5", "-", "#4", ""}, true, {3, 1, 0, 4, 2}},
        {"empty cells then missing ones, descending", {"", "#5", "-", "#4", ""}, false, {1, 3, 4, 0, 2}},
        {"a number beside a text compares as text: \"10\" < 9 < 100", {"#9", "10", "#100", "b", "A"}, true, {1, 0, 2, 4, 3}},
        {"texts descending, case-sensitive", {"b", "B", "a", "A"}, false, {0, 2, 1, 3}},
        {"one row", {"#1"}, true, {0}},
    };
    for (const TKeySortCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TKeySortGrid sorted(c.Keys), reference(c.Keys);

        TOrviGridRowKeySort::Sort(sorted.Grid, 1, 1, sorted.Grid.RowCount() - 1, c.Ascending);
        reference.Grid.SortRow(1, 1, 1, reference.Grid.RowCount() - 1, c.Ascending);

        EXPECT_EQ(sorted.Rows(), c.Rows);
        EXPECT_EQ(reference.Rows(), c.Rows);
    }
}

TEST(TOrviGridRowKeySort, random_columns_sort_as_the_grid_sorts_them)
{
    // The fixed seed gives the same columns on each run, so a failing round can be repeated.
    QRandomGenerator random(261);
    const QStringList pool{"#1", "#2", "#3", "#2.5", "", "-", "x", "10", "#-1"};
    for (int round = 0; round < 20; ++round) {
        QStringList keys;
        for (int i = 0; i < 200; ++i)
            keys << pool[int(random.bounded(round % 2 ? 6 : int(pool.size())))];
        TKeySortGrid sorted(keys), reference(keys);
        // Rounds 0, 3, 6 and so on sort descending. Odd rounds draw from the first six entries,
        // without texts, and even ones from all nine, so both mixtures are sorted in both
        // directions.
        const bool ascending = round % 3 != 0;
        SCOPED_TRACE(round);

        const std::vector<std::int32_t> order = TOrviGridRowKeySort::Sort(sorted.Grid, 1, 1, 200, ascending);
        reference.Grid.SortRow(1, ascending);

        EXPECT_EQ(sorted.Rows(), reference.Rows());
        ASSERT_EQ(order.size(), 200u);
        // The returned order holds original row numbers counted from 0, so its first entry is the
        // row now on top.
        EXPECT_EQ(order[0], sorted.Rows()[0]);
    }
}

TEST(TOrviGridRowKeySort, the_range_is_clamped_and_the_rows_above_stay)
{
    TKeySortGrid grid({"#4", "#3", "#2", "#1"});

    // The bounds come reversed and too large. The last row is 4, so 99 and 2 mean rows 2 to 4; row
    // 1 keeps its key 4, and the others turn from 3, 2, 1 to 1, 2, 3.
    TOrviGridRowKeySort::Sort(grid.Grid, 1, 99, 2, true);

    EXPECT_EQ(grid.Rows(), (QList<int>{0, 3, 2, 1}));
}

TEST(TOrviGridRowKeySort, merged_cells_refuse_and_a_handler_takes_the_sort_over)
{
    TKeySortGrid merged({"#2", "#1"});
    // Joins columns 1 and 2 of the first client row, inside the range to be sorted.
    merged.Grid.Merge(QRect(QPoint(1, 1), QPoint(2, 1)));
    try {
        TOrviGridRowKeySort::Sort(merged.Grid, 1, 1, 2, true);
        FAIL() << "merged cells were sorted";
    } catch (const Exception &AError) {
        EXPECT_EQ(AError.Message(), QStringLiteral("该操作不允许有合并单元格"));
    }

    TKeySortGrid handled({"#2", "#1"});
    bool reported = false;
    handled.Grid.OnSortRow = [](TGxCustomGrid *, const std::vector<std::int32_t> &, std::int32_t, std::int32_t, bool,
                                bool &AHandled) { AHandled = true; };
    handled.Grid.OnAfterSortRow = [&](TGxCustomGrid *, const std::vector<std::int32_t> &, std::int32_t,
                                      std::int32_t, bool) { reported = true; };
    // A handler that sets AHandled stops the sort: the order comes back empty, no row moves and
    // OnAfterSortRow is not called.
    EXPECT_TRUE(TOrviGridRowKeySort::Sort(handled.Grid, 1, 1, 2, true).empty());
    EXPECT_EQ(handled.Rows(), (QList<int>{0, 1}));
    EXPECT_FALSE(reported);
    // Without the handler the same call sorts and reports, which shows that the handler alone held
    // it back.
    handled.Grid.OnSortRow = {};
    TOrviGridRowKeySort::Sort(handled.Grid, 1, 1, 2, true);
    EXPECT_EQ(handled.Rows(), (QList<int>{1, 0}));
    EXPECT_TRUE(reported);
}
