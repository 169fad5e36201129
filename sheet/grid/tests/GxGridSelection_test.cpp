#include "GxCustomGrid.h"

#include <gtest/gtest.h>

namespace {

class TGxGridSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(10);
        Grid.SetRowCount(20);
    }

    TGxCustomGrid Grid;
};

TEST_F(TGxGridSelectionTest, WholeColumnsRowsAndAllSetTheState)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.SelectCol(3, 4);
    EXPECT_EQ(selection.State(), ssFullCol);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(3, 1), QPoint(4, 19)));

    selection.SelectRow(5, 2);
    EXPECT_EQ(selection.State(), ssFullRow);
    EXPECT_EQ(selection.Current(), QPoint(1, 5));
    EXPECT_EQ(selection.EndPoint(), QPoint(9, 2));

    selection.SelectAll();
    EXPECT_EQ(selection.State(), ssAll);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(1, 1), QPoint(9, 19)));
}

TEST_F(TGxGridSelectionTest, ColumnsDefaultToTheCurrentAndEndAndStayInTheGrid)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.Select(QRect(QPoint(2, 3), QPoint(4, 6)), false);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 3), QPoint(4, 6)));
    selection.SelectCol();
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 1), QPoint(4, 19)));
    selection.SelectCol(0, 50);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(1, 1), QPoint(9, 19)));

    selection.Select(QRect(QPoint(-5, -5), QPoint(99, 99)), false);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(1, 1), QPoint(9, 19)));
}

TEST_F(TGxGridSelectionTest, SelectedRowCountCountsWholeRowsOnly)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.SelectRow(3, 7);
    EXPECT_EQ(selection.SelectedRowCount(), 5);
    selection.Select(QRect(QPoint(2, 3), QPoint(4, 6)), false);
    EXPECT_EQ(selection.SelectedRowCount(), 0);
    Grid.SetOptions(Grid.Options() + TGridOptions{goRowSelect});
    EXPECT_EQ(selection.SelectedRowCount(), 4);
}

TEST_F(TGxGridSelectionTest, SelectingWholeLinesMakesNoCellButTheCurrent)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.SelectAll();
    selection.SelectCol(2, 5);
    selection.SelectRow(4, 8);
    TGxCell *cell = nullptr;
    EXPECT_FALSE(Grid.SeekCell(9, 19, cell));
    EXPECT_FALSE(Grid.SeekCell(5, 19, cell));
}

} // namespace
