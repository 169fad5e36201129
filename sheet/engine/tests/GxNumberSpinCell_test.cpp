#include "GxNumberSpinCell.h"

#include "GxKindTestGrid.h"

namespace {

class TGxNumberSpinCellTest : public TGxKindTestGrid
{
protected:
    TGxNumberSpinCell &Spin() { return Make<TGxNumberSpinCell>(2, 2, cellNumberSpin); }
};

} // namespace

TEST_F(TGxNumberSpinCellTest, a_new_spin_has_the_widest_limits_and_step_one)
{
    TGxNumberSpinCell &cell = Spin();

    EXPECT_FLOAT_EQ(cell.MaxValue(), 3.4e38f);
    EXPECT_FLOAT_EQ(cell.MinValue(), -3.4e38f);
    EXPECT_FLOAT_EQ(cell.Step(), 1.0f);
    EXPECT_TRUE(cell.AllowEditNumber());
}

TEST_F(TGxNumberSpinCellTest, spinning_stays_within_the_limits)
{
    TGxNumberSpinCell &cell = Spin();
    cell.SetMaxValue(5);
    cell.SetMinValue(4);
    cell.SetAsFloat(5);

    cell.SpinUp();
    EXPECT_EQ(cell.GetAsFloat(), 5);
    cell.SpinDown();
    cell.SpinDown();

    EXPECT_EQ(cell.GetAsFloat(), 4);
}

TEST_F(TGxNumberSpinCellTest, tenths_add_up_to_exactly_one)
{
    TGxNumberSpinCell &cell = Spin();
    cell.SetStep(0.1f);
    cell.SetAsFloat(0);

    for (int i = 0; i < 10; ++i)
        cell.SpinUp();

    EXPECT_EQ(double(cell.GetAsFloat()), 1.0);
}

TEST_F(TGxNumberSpinCellTest, page_keys_spin_and_are_consumed)
{
    TGxNumberSpinCell &cell = Spin();
    Current(2, 2);

    GridKey(Qt::Key_PageUp);
    GridKey(Qt::Key_PageUp);
    GridKey(Qt::Key_PageDown);

    EXPECT_EQ(cell.GetAsFloat(), 1);
    EXPECT_EQ(Grid.CurColRow(), QPoint(2, 2));
    EXPECT_TRUE(cell.WantSpecialKey(Qt::Key_PageDown));
}

TEST_F(TGxNumberSpinCellTest, spinning_works_without_the_text_editor_but_not_when_refused)
{
    TGxNumberSpinCell &cell = Spin();
    cell.SetAllowEditNumber(false);

    cell.SpinUp();
    EXPECT_EQ(cell.GetAsFloat(), 1);
    Grid.OnCompleteEdit = [](TGxCustomGrid *, const QPoint &, const QString &AText, bool &AAllow) {
        AAllow = AText != "2";
    };
    cell.SpinUp();

    EXPECT_EQ(cell.GetAsFloat(), 1);
    EXPECT_FALSE(cell.AllowEditNumber());
}

TEST_F(TGxNumberSpinCellTest, the_upper_half_of_the_button_spins_up_and_the_lower_down)
{
    TGxNumberSpinCell &cell = Spin();
    Grid.SetRowHeights(2, 40);
    Current(2, 2);
    const QRect button = cell.GetButtonRect();

    Click(QPoint(button.center().x(), button.top() + 3));
    Click(QPoint(button.center().x(), button.top() + 3));
    EXPECT_EQ(cell.GetAsFloat(), 2);
    Click(QPoint(button.center().x(), button.bottom() - 3));

    EXPECT_EQ(cell.GetAsFloat(), 1);
    EXPECT_EQ(cell.PressedButton(), 1);
}
