#include "OrviStyleGridBuffer.h"

#include "GxCell.h"
#include "OrviDataGrid.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TOrviStyleGridBuffer, a_copy_is_made_once_from_the_grid_as_it_was_and_stays_hidden)
{
    TOrviDataGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.GetCells(1, 1).SetAsString("原样");
    TOrviStyleGridBuffer buffer;

    TGxCustomDataGrid &copy = buffer.GetStyleGrid(grid);
    grid.GetCells(1, 1).SetAsString("改过");

    EXPECT_EQ(&buffer.GetStyleGrid(grid), &copy);
    EXPECT_EQ(copy.GetCells(1, 1).GetAsString(), "原样");
    EXPECT_EQ(copy.parentWidget(), &grid);
    EXPECT_TRUE(copy.isHidden());
}

TEST(TOrviStyleGridBuffer, a_copy_freed_with_its_source_is_forgotten_and_made_anew)
{
    TOrviStyleGridBuffer buffer;
    auto grid = std::make_unique<TOrviDataGrid>();
    buffer.GetStyleGrid(*grid);

    grid.reset();
    TOrviDataGrid other;
    EXPECT_EQ(buffer.GetStyleGrid(other).parentWidget(), &other);
    buffer.Clear();

    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_TRUE(other.findChildren<TGxCustomDataGrid *>().isEmpty());
}
