/*
 * Checks the footer a data grid shows below its rows. The footer is a grid of its own that follows
 * the columns, widths and scroll position of its owner, while its cells can hold formulas over the
 * owner's cells. Its geometry depends on the viewport, so the fixture shows the grid and processes
 * events before a test starts.
 */
#include "GxCanvasHelper.h"
#include "GxCustomDataGrid.h"
#include "GxFooterGrid.h"
#include "GxGridRowColumn.h"
#include "GxPinnedScreenTest.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

class TGxFooterGridTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.SetColCount(5);
        Grid.SetRowCount(8);
        // Gives widths of 60, 70, 80 and 90, all different, so a footer column that took the wrong
        // width would be noticed.
        for (int col = 1; col < 5; ++col)
            Grid.SetColWidths(col, 50 + 10 * col);
        Grid.resize(300, 200);
        Grid.show();
        QApplication::processEvents();
    }

    TGxCustomDataGrid Grid;
};

} // namespace

TEST_F(TGxFooterGridTest, footer_rows_take_the_grid_columns_and_stay_below_its_rows)
{
    Grid.SetFooterRowCount(2);

    TGxFooterGrid *footer = Grid.Footer();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(Grid.FooterRowCount(), 2);
    EXPECT_EQ(footer->ColCount(), 5);
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(footer->GetColWidths(col), Grid.GetColWidths(col));
    // Row 0 of the footer takes no height, which is why two footer rows add up to exactly two
    // default row heights.
    EXPECT_EQ(footer->GetRowHeights(0), 0);
    EXPECT_EQ(Grid.GetFooterHeight(), 2 * Grid.DefaultRowHeight());
    EXPECT_EQ(footer->geometry().bottom(), Grid.viewport()->height() - 1);
    // Comparing addresses shows that the footer uses the very column objects of the grid, not
    // copies.
    EXPECT_EQ(&footer->GetColumns(2), &Grid.GetColumns(2));

    Grid.SetColWidths(2, 90);
    Grid.SetLeftCol(3);
    Grid.InsertCol(2, 1);

    EXPECT_EQ(footer->GetColWidths(2), Grid.GetColWidths(2));
    EXPECT_EQ(footer->LeftCol(), Grid.LeftCol());
    EXPECT_EQ(footer->ColCount(), 6);
    Grid.SetFooterRowCount(0);
    // Setting the count to 0 leaves the footer object in place; FooterRowCount, not the pointer,
    // tells whether there are footer rows.
    EXPECT_EQ(Grid.Footer(), footer);
    EXPECT_EQ(Grid.FooterRowCount(), 0);
}

TEST_F(TGxFooterGridTest, a_footer_formula_sums_the_grid_cells)
{
    Grid.SetFooterRowCount(1);
    for (int row = 1; row <= 3; ++row)
        Grid.GetCells(2, row).SetAsFloat(row * 10);

    Grid.GetFooterCells(2, 0)->SetFormula(QStringLiteral("=SUM(B1:B3)"));

    EXPECT_EQ(Grid.GetFooterCells(2, 0)->GetAsFloat(), 60.0L);
    // Changing one addend must recalculate the footer: 10 + 5 + 30 = 45.
    Grid.GetCells(2, 2).SetAsFloat(5);
    EXPECT_EQ(Grid.GetFooterCells(2, 0)->GetAsFloat(), 45.0L);
}

TEST_F(TGxFooterGridTest, an_empty_header_cell_of_the_footer_reads_total)
{
    Grid.SetFooterRowCount(1);
    TGxFooterGrid &footer = *Grid.Footer();
    QStringList drawn;
    footer.OnDrawCellText = [&drawn](TGxCustomGrid *, TGxCanvas &, const QRect &, const QPoint &ACoord,
                                     const QString &AText, bool &) {
        if (ACoord.x() == 0)
            drawn << AText;
    };
    footer.GetCells(0, footer.FixedRowCount()).Invalidate();

    // Grabbing paints the viewport at once, which fires the hook; the hook gathers the texts of
    // column 0 alone.
    footer.viewport()->grab();

    EXPECT_TRUE(drawn.contains(QStringLiteral("合计")));
}
