/*
 * Checks the two button cells, the small ellipsis button inside a cell and the push button that
 * takes up the cell, through simulated clicks on a grid. The fixture routes the grid's
 * OnCellButtonClick into a list of positions, so a test can tell both where a click landed and how
 * often it fired.
 */
#include "GxButtonCell.h"

#include "CellClassManager.h"
#include "GxGridSelection.h"
#include "GxKindTestGrid.h"

namespace {

// An ellipsis button of a chosen width.
class TGxButtonTestEllipsis : public TGxEllipsisBtnCell
{
public:
    static const TGxCellClass &Class()
    {
        // A function-local static gives one class object for the whole run, so repeated calls
        // refer to the same class.
        static const TGxCellClassOf<TGxButtonTestEllipsis> cellClass(QStringLiteral("TGxButtonTestEllipsis"));
        return cellClass;
    }
    // DotSize has to read the width through this virtual call for the test's Width to take effect.
    int GetButtonWidth() const override { return Width; }

    int Width = 16;
};

class TGxButtonCellTest : public TGxKindTestGrid
{
protected:
    void SetUp() override
    {
        TGxKindTestGrid::SetUp();
        // Column goes to x and row to y, so QPoint(3, 3) in the expectations is column 3, row 3.
        Grid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
            Clicks.emplace_back(ACol, ARow);
        };
    }

    std::vector<QPoint> Clicks;
};

} // namespace

TEST_F(TGxButtonCellTest, ellipsis_dots_are_an_eighth_of_the_button_at_least_one)
{
    Grid.CellClass().SetCellClass(2, 2, TGxButtonTestEllipsis::Class());
    auto &cell = static_cast<TGxButtonTestEllipsis &>(Grid.GetCells(2, 2));
    const struct
    {
        int Width, Dot;
    } cases[] = {{1, 1}, {7, 1}, {8, 1}, {16, 2}, {17, 2}, {24, 3}};
    // The division drops the remainder: 17 / 8 gives 2, and 7 / 8 gives 0, which is raised to 1.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Width);
        cell.Width = entry.Width;
        EXPECT_EQ(cell.DotSize(), entry.Dot);
    }
}

TEST_F(TGxButtonCellTest, a_release_on_the_ellipsis_button_clicks_once)
{
    auto &cell = Make<TGxEllipsisBtnCell>(2, 2, cellEllipsisBtn);
    Current(2, 2);

    Click(cell.GetButtonRect().center());

    // Press and release together must leave one entry, not two.
    EXPECT_EQ(Clicks, std::vector<QPoint>{QPoint(2, 2)});
    EXPECT_EQ(cell.GetCellType(), cellEllipsisBtn);
}

TEST_F(TGxButtonCellTest, a_push_button_fires_on_the_first_click_and_hides_the_frame_while_current)
{
    auto &cell = Make<TGxButtonCell>(3, 3, cellButton);
    Current(1, 1);

    // The current cell is (1, 1), so this single click has to move the current cell and fire as
    // well.
    Click(cell.GetViewRect().center());

    EXPECT_EQ(Clicks, std::vector<QPoint>{QPoint(3, 3)});
    EXPECT_EQ(Grid.CurColRow(), QPoint(3, 3));
    EXPECT_TRUE(Grid.Selection().HideBorder);
    // Leaving the button cell must bring the selection frame back.
    Click(Grid.GetCells(1, 1).GetViewRect().center());
    EXPECT_FALSE(Grid.Selection().HideBorder);
}

TEST_F(TGxButtonCellTest, a_push_button_is_disabled_in_design_mode)
{
    auto &cell = Make<TGxButtonCell>(3, 3, cellButton);
    Grid.SetIsDesignMode(true);
    Current(3, 3);

    Click(cell.GetViewRect().center());

    EXPECT_TRUE(cell.IsButtonDisabled());
    EXPECT_TRUE(Clicks.empty());
    // The cell is current here as well, but a disabled button leaves the frame showing.
    EXPECT_FALSE(Grid.Selection().HideBorder);
}

TEST_F(TGxButtonCellTest, the_push_button_fills_the_cell_less_one_pixel)
{
    auto &cell = Make<TGxButtonCell>(3, 3, cellButton);
    const QRect rect(10, 10, 50, 20);

    // The 50 by 20 rectangle at (10, 10) becomes 48 by 18 at (11, 11).
    EXPECT_EQ(cell.CalcButtonRect(rect), rect.adjusted(1, 1, -1, -1));
}
