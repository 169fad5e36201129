#include "Cells.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "Unions.h"

#include <gtest/gtest.h>

namespace {

// A 10 x 10 grid; every test checks the region invariants after each change.
class TUnionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(10);
        Grid.SetRowCount(10);
    }

    // Cells inside a region link to it, cells outside to none; a region
    // spans two cells or more and its main cell is its top-left cell.
    void ExpectInvariants()
    {
        const TUnions &unions = Grid.Unions();
        for (int i = 0; i < unions.Count(); ++i) {
            const TUnion &item = unions.Items(i);
            const TGxBounds &bounds = item.BoundsRect();
            EXPECT_GE(bounds.Width() * bounds.Height(), 2);
            EXPECT_EQ(item.MainCell().Coord(), QPoint(bounds.Left, bounds.Top));
        }
        for (int row = 0; row < Grid.RowCount(); ++row)
            for (int col = 0; col < Grid.ColCount(); ++col) {
                TGxCell *cell = nullptr;
                if (!Grid.SeekCell(col, row, cell))
                    continue;
                SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(col).arg(row).toStdString());
                if (cell->Union()) {
                    EXPECT_TRUE(cell->Union()->BoundsRect().Contains(col, row));
                }
                for (int i = 0; i < unions.Count(); ++i) {
                    if (unions.Items(i).BoundsRect().Contains(col, row)) {
                        EXPECT_EQ(cell->Union(), &unions.Items(i));
                    }
                }
            }
    }

    QRect Only()
    {
        EXPECT_EQ(Grid.GetMergedCellCount(), 1);
        return Grid.GetMergedCellCount() == 1 ? Grid.GetMergedRange(0) : QRect();
    }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TUnionsTest, merging_moves_the_first_value_and_its_style_into_the_main_cell)
{
    TGxCell &b2 = Grid.GetCells(2, 2);
    b2.SetText(QStringLiteral("value"));
    b2.GetStyle().SetBgColor(0x00FF00);

    Grid.Merge(QRect(QPoint(1, 1), QPoint(2, 2)));

    ExpectInvariants();
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), QStringLiteral("value"));
    EXPECT_EQ(Grid.GetCells(1, 1).GetStyle().BgColor(), 0x00FF00u);
    EXPECT_TRUE(Grid.GetCells(2, 2).IsEmpty());
    EXPECT_TRUE(Grid.IsUnionMainCell(Grid.GetCells(1, 1)));
    EXPECT_FALSE(Grid.GetCells(2, 2).CanFree() && Grid.GetCells(1, 1).CanFree());
    QPoint covered(2, 2);
    EXPECT_TRUE(Grid.ReCalcCoord(covered));
    EXPECT_EQ(covered, QPoint(1, 1));
}

TEST_F(TUnionsTest, merging_absorbs_overlaps_splits_single_cells_and_clips_to_the_grid)
{
    Grid.Merge(QRect(QPoint(1, 1), QPoint(2, 2)));
    Grid.Merge(QRect(QPoint(2, 2), QPoint(4, 3)));
    ExpectInvariants();
    EXPECT_EQ(Only(), QRect(QPoint(1, 1), QPoint(4, 3)));

    Grid.GetCells(1, 1).SetUnionRange(QRect(0, 0, 1, 1));
    ExpectInvariants();
    EXPECT_EQ(Grid.GetMergedCellCount(), 0);

    Grid.Merge(QRect(QPoint(8, 8), QPoint(12, 12)));
    ExpectInvariants();
    EXPECT_EQ(Only(), QRect(QPoint(8, 8), QPoint(9, 9)));
}

TEST_F(TUnionsTest, splitting_leaves_covered_cells_empty_with_the_main_style)
{
    Grid.GetCells(1, 1).GetStyle().SetBgColor(0x0000FF);
    Grid.Merge(QRect(QPoint(1, 1), QPoint(3, 1)));

    Grid.Split(QRect(QPoint(2, 1), QPoint(2, 1)));

    ExpectInvariants();
    EXPECT_EQ(Grid.GetMergedCellCount(), 0);
    EXPECT_TRUE(Grid.GetCells(3, 1).IsEmpty());
    EXPECT_EQ(Grid.GetCells(3, 1).GetStyle().BgColor(), 0x0000FFu);
}

TEST_F(TUnionsTest, inserted_columns_widen_or_move_regions_and_carry_the_outer_borders)
{
    for (int col = 2; col <= 4; ++col) {
        Grid.GetCells(col, 2).GetStyle().SetBorder(gbTop, gbsThin, 0x0000FF);
        Grid.GetCells(col, 3).GetStyle().SetBorder(gbBottom, gbsMedium, 0xFF0000);
    }
    Grid.Merge(QRect(QPoint(2, 2), QPoint(4, 3)));

    Grid.InsertCol(3, 2);
    ExpectInvariants();
    EXPECT_EQ(Only(), QRect(QPoint(2, 2), QPoint(6, 3)));
    EXPECT_EQ(Grid.GetCells(3, 3).GetRealStyle(uaBorder).GetBorderStyle(gbBottom), gbsMedium);
    EXPECT_EQ(Grid.GetCells(4, 2).GetRealStyle(uaBorder).GetBorderColor(gbTop), 0x0000FFu);

    Grid.InsertCol(2, 2);
    ExpectInvariants();
    EXPECT_EQ(Only(), QRect(QPoint(4, 2), QPoint(8, 3)));
}

TEST_F(TUnionsTest, deleted_columns_clip_regions_and_remove_emptied_ones)
{
    Grid.Merge(QRect(QPoint(2, 2), QPoint(5, 2)));

    Grid.DeleteCol(4, 2);
    ExpectInvariants();
    EXPECT_EQ(Only(), QRect(QPoint(2, 2), QPoint(3, 2)));
    Grid.DeleteCol(1, 2); // from before the region into it: one column is left
    ExpectInvariants();
    EXPECT_EQ(Grid.GetMergedCellCount(), 0);

    Grid.Merge(QRect(QPoint(2, 5), QPoint(3, 6)));
    Grid.DeleteCol(2, 2);
    ExpectInvariants();
    EXPECT_EQ(Grid.GetMergedCellCount(), 0);
}

TEST_F(TUnionsTest, a_row_move_is_pushed_out_of_regions_and_moves_the_regions_it_passes)
{
    const struct
    {
        int Row, Target, Answer;
        QRect Region;
    } cases[] = {{5, 2, 2, QRect(QPoint(1, 3), QPoint(2, 4))}, {1, 2, 3, QRect(QPoint(1, 1), QPoint(2, 2))}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Row);
        Grid.Split(QRect(0, 0, 10, 10));
        Grid.Merge(QRect(QPoint(1, 2), QPoint(2, 3)));

        const int answer = Grid.MoveRow(c.Row, c.Target);

        EXPECT_EQ(answer, c.Answer);
        EXPECT_EQ(Only(), c.Region);
        ExpectInvariants();
    }
}

TEST_F(TUnionsTest, lookups_by_range_and_main_cell)
{
    Grid.Merge(QRect(QPoint(1, 1), QPoint(2, 2)));
    Grid.Merge(QRect(QPoint(5, 5), QPoint(6, 5)));

    EXPECT_EQ(Grid.Unions().GetRangeList(QRect(QPoint(0, 0), QPoint(5, 5)), true).size(), 1U);
    EXPECT_EQ(Grid.Unions().GetRangeList(QRect(QPoint(0, 0), QPoint(5, 5)), false).size(), 2U);
    EXPECT_TRUE(Grid.Unions().HasRowSpanUnion(QRect(QPoint(2, 2), QPoint(2, 2))));
    EXPECT_FALSE(Grid.Unions().HasRowSpanUnion(QRect(QPoint(5, 5), QPoint(9, 5))));
    EXPECT_NE(Grid.Unions().FindUnionOfMainCell(Grid.GetCells(5, 5)), nullptr);
    EXPECT_EQ(Grid.Unions().FindUnionOfMainCell(Grid.GetCells(6, 5)), nullptr);
    QRect range(QPoint(2, 1), QPoint(4, 1));
    Grid.Unions().ReCalcRange(range);
    EXPECT_EQ(range, QRect(QPoint(1, 1), QPoint(4, 2)));
}
