/*
 * Checks the check box cell: where its box is drawn, how mouse, keyboard and code toggle it, and
 * how groups keep at most one box checked. SetChecked asks OnCompleteEdit first and, when a
 * history is in use, goes through a command taken from TGxGridCommandFactory.
 */
#include "GxCheckBoxCell.h"

#include "GxCellGroups.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxKindTestGrid.h"

namespace {

class TGxCheckBoxCellTest : public TGxKindTestGrid
{
protected:
    TGxCheckBoxCell &Box(std::int32_t ACol, std::int32_t ARow) { return Make<TGxCheckBoxCell>(ACol, ARow, cellCheckBox); }
};

} // namespace

TEST_F(TGxCheckBoxCellTest, the_box_stands_five_in_with_a_caption_and_centred_without)
{
    TGxCheckBoxCell &cell = Box(2, 2);
    const QRect rect(10, 20, 100, 30);

    // The 13-pixel box is centred both ways: (100 - 13) / 2 = 43 and (30 - 13) / 2 = 8, rounded
    // down. A caption moves it to 5 pixels from the left edge.
    EXPECT_EQ(cell.BoxRect(rect), QRect(10 + 43, 20 + 8, 13, 13));
    cell.SetCaption("同意");

    EXPECT_EQ(cell.BoxRect(rect), QRect(10 + 5, 20 + 8, 13, 13));
    EXPECT_EQ(cell.GetItemCount(), 0);
    // A check box has no item list: adding an item replaces the caption and the count stays 0.
    EXPECT_EQ(cell.AddItem("x"), 0);
    EXPECT_EQ(cell.Caption(), "x");
}

TEST_F(TGxCheckBoxCellTest, one_click_on_the_box_of_another_cell_makes_it_current_and_toggles_it)
{
    TGxCheckBoxCell &cell = Box(2, 2);
    Current(1, 1);

    Click(cell.BoxRect(cell.GetViewRect()).center());

    EXPECT_EQ(Grid.CurColRow(), QPoint(2, 2));
    EXPECT_TRUE(cell.Checked());
    // Near the corner the click misses the centred box, so the value must stay.
    Click(cell.GetViewRect().topLeft() + QPoint(2, 2));
    EXPECT_TRUE(cell.Checked());
}

TEST_F(TGxCheckBoxCellTest, space_toggles_the_current_cell)
{
    TGxCheckBoxCell &cell = Box(2, 2);
    Current(2, 2);

    GridKey(Qt::Key_Space, " ");
    EXPECT_TRUE(cell.Checked());
    GridKey(Qt::Key_Space, " ");

    EXPECT_FALSE(cell.Checked());
}

TEST_F(TGxCheckBoxCellTest, a_refused_complete_edit_keeps_the_value)
{
    TGxCheckBoxCell &cell = Box(2, 2);
    QString asked;
    Grid.OnCompleteEdit = [&asked](TGxCustomGrid *, const QPoint &, const QString &AText, bool &AAllow) {
        asked = AText;
        AAllow = false;
    };

    // Setting the value from code asks the handler just as an edit would, passing the new value as
    // text.
    cell.SetChecked(true);

    EXPECT_EQ(asked, "True");
    EXPECT_FALSE(cell.Checked());
}

TEST_F(TGxCheckBoxCellTest, with_a_history_checking_is_one_undoable_step)
{
    UseHistory();
    TGxCheckBoxCell &cell = Box(2, 3);
    ASSERT_EQ(cell.RefName(), "B3");

    cell.SetChecked(true);

    EXPECT_EQ(UndoList(), QStringList{"在 B3 中勾选"});
    History.Undo();
    EXPECT_FALSE(cell.Checked());
}

TEST_F(TGxCheckBoxCellTest, checking_takes_its_command_from_the_factory_and_without_one_checks_directly)
{
    UseHistory();
    // A copy of the shared factory, used both to restore it and to create the real command.
    // Calling through Instance() inside the lambda would call the lambda itself again.
    const TGxGridCommandFactory saved = TGxGridCommandFactory::Instance();
    int made = 0;
    TGxGridCommandFactory::Instance().CheckCellCommand = [&made, &saved](TGxCell &ACell, bool AChecked) {
        ++made;
        return saved.CheckCellCommand(ACell, AChecked);
    };
    TGxCheckBoxCell &cell = Box(2, 3);

    cell.SetChecked(true);
    // With no command creator the change is made directly, so the undo list keeps just the first
    // step.
    TGxGridCommandFactory::Instance().CheckCellCommand = nullptr;
    cell.SetChecked(false);
    // The factory is shared by the whole process, so later tests would otherwise run with the null
    // creator.
    TGxGridCommandFactory::Instance() = saved;

    EXPECT_EQ(made, 1);
    EXPECT_EQ(UndoList(), QStringList{"在 B3 中勾选"});
    EXPECT_FALSE(cell.Checked());
}

TEST_F(TGxCheckBoxCellTest, checking_one_box_of_a_group_unchecks_the_others)
{
    TGxCellGroup *group = Grid.CellGroups().GroupByName("性别");
    // SetCheckCell also turns the cell into a check box, so Box() is not needed before the typed
    // access.
    group->SetCheckCell(2, 2, "男");
    group->SetCheckCell(2, 3, "女");
    TGxCheckBoxCell &male = Grid.GetCheckBoxCells(2, 2);
    TGxCheckBoxCell &female = Grid.GetCheckBoxCells(2, 3);
    EXPECT_EQ(female.Caption(), "女");
    EXPECT_EQ(female.GroupName(), "性别");

    male.SetChecked(true);
    female.SetChecked(true);
    EXPECT_FALSE(male.Checked());
    // Unchecking must not check another box again; a group may have none checked.
    female.SetChecked(false);

    EXPECT_FALSE(male.Checked());
    EXPECT_FALSE(female.Checked());
}

TEST_F(TGxCheckBoxCellTest, a_cell_changes_group_by_name_and_leaves_it_when_freed)
{
    TGxCheckBoxCell &cell = Box(2, 2);
    cell.SetGroupName("a");
    TGxCellGroup *a = Grid.CellGroups().GroupByName("a");

    cell.SetGroupName("b");
    EXPECT_EQ(a->Count(), 0);
    // Freeing the cell must take it out of its group, or the group would keep a pointer to it.
    Grid.SetCellTypes(2, 2, cellDefault);

    EXPECT_EQ(Grid.CellGroups().GroupByName("b")->Count(), 0);
}

TEST_F(TGxCheckBoxCellTest, typed_access_checks_the_kind)
{
    Grid.GetCells(2, 2).SetText("text");

    EXPECT_THROW(Grid.GetCheckBoxCells(2, 2), EInvalidCast);
    Box(3, 3);
    EXPECT_NO_THROW(Grid.GetCheckBoxCells(3, 3));
}
