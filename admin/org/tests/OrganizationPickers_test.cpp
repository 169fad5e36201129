/*
 * Drives the department, post and account pickers on the local platform server with no person at
 * the screen. A test puts its clicks into FOnDialog and calls Select, which opens the dialog and
 * runs that callback in the user's place. When the callback returns true, the dialog's own modal
 * result counts, so the callback has to press OK or double-click before it returns. Rows are
 * looked up by form id through RowOf, because their positions follow the sorting by name. The
 * account tests take their answers from FPicks, which must be filled before Select.
 */
#include "DepartmentSelectView.h"
#include "OrgTestKit.h"
#include "OrviAccountSelector.h"
#include "OrviDepartment.h"
#include "OrviDlgButtonPanel.h"
#include "OrviRunSpecManager.h"
#include "PostSelectView.h"

#include "Exception.h"
#include "QuillTest.h"

#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace admintest {
namespace {

class TOrganizationPickersTest : public TOrgTest
{
protected:
    // The page service has to be set before InitView, which reads the department list through it.
    std::unique_ptr<TDepartmentSelectView> MakeDepartmentPicker()
    {
        auto view = std::make_unique<TDepartmentSelectView>();
        view->InitBizPageService(FBizPageService);
        view->InitView();
        return view;
    }
    // The ids whose boxes were checked when the dialog opened.
    QStringList CheckedAtOpen(TDepartmentSelectView &AView)
    {
        // Reads the select column row by row, so the ids come out in row order. It has to run at
        // the start of the dialog callback; later it would also report the boxes that the test
        // ticked itself.
        QStringList checked;
        for (const QString &id : RowIds(AView.Grid()))
            if (AView.Grid().GetCells(AView.SelectCol(), RowOf(AView.Grid(), id)).GetAsBoolean())
                checked << id;
        return checked;
    }
    // Finds the button by its object name, so the form must have a child named btnOK.
    static void PressOK(QDialog &AForm) { AForm.findChild<QPushButton *>(QStringLiteral("btnOK"))->click(); }
};

TEST_F(TOrganizationPickersTest, the_department_picker_leaves_out_a_disabled_department_and_its_subtree)
{
    const auto view = MakeDepartmentPicker();
    TOrviTreeGrid &grid = view->Grid();

    // Department 4 is disabled and 5 lies below it, so three of the five departments remain.
    EXPECT_EQ(RowIds(grid), (QStringList{"1", "3", "2"})); // sorted by name: 总公司, 财务部, 销售部
    EXPECT_EQ(grid.Columns(1).Title(), "名称");
    EXPECT_EQ(grid.GetColWidths(1), 246);
    EXPECT_EQ(grid.Columns(2).Title(), "代码");
    EXPECT_EQ(grid.GetColWidths(2), 100);
    EXPECT_EQ(grid.Columns(view->SelectCol()).Title(), "选择");
    EXPECT_EQ(grid.GetColWidths(view->SelectCol()), 50);
    EXPECT_EQ(grid.CurCol(), view->SelectCol());
    // Whatever lies between the code column and the select column must stay hidden from the user.
    for (int col = 3; col < view->SelectCol(); ++col)
        EXPECT_FALSE(grid.GetColVisible(col)) << col;
}

TEST_F(TOrganizationPickersTest, single_select_of_an_unknown_id_opens_unchecked_and_ok_answers_true_without_result)
{
    const auto view = MakeDepartmentPicker();
    // The placeholder makes the isEmpty check below fail if the dialog callback never runs.
    QStringList checked{"(not opened)"};
    FOnDialog = [&](QDialog &AForm) {
        checked = CheckedAtOpen(*view);
        PressOK(AForm);
        return true;
    };
    std::unique_ptr<TOrviDepartmentCommInfo> result;

    // True says that OK was pressed, not that a department was chosen. With no row checked the
    // result stays null, so a caller has to test both.
    EXPECT_TRUE(view->Select(QStringLiteral("999"), result));

    EXPECT_TRUE(checked.isEmpty());
    EXPECT_EQ(result, nullptr);
}

TEST_F(TOrganizationPickersTest, single_select_answers_the_double_clicked_row_alone)
{
    const auto view = MakeDepartmentPicker();
    TOrviTreeGrid &grid = view->Grid();
    QStringList checked;
    FOnDialog = [&](QDialog &) {
        checked = CheckedAtOpen(*view);
        // The mouse event carries position 0, 0, so row 3 has to be made current first. No OK is
        // pressed here: the double click must end the dialog by itself, and it answers 3 although
        // 2 was ticked on opening.
        grid.ChangeCurrent(QPoint(1, RowOf(grid, "3")), true, true);
        grid.OnMouseDown(&grid, Qt::LeftButton, plat::TShiftState(plat::ssDouble), 0, 0);
        return true;
    };
    std::unique_ptr<TOrviDepartmentCommInfo> result;

    EXPECT_TRUE(view->Select(QStringLiteral("2"), result));

    EXPECT_EQ(checked, QStringList{"2"});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->FID, "3");
    EXPECT_EQ(result->FName, "财务部");
    EXPECT_EQ(result->FCode, "CW");
}

TEST_F(TOrganizationPickersTest, multi_select_starts_from_the_given_ids_and_answers_checked_rows_in_row_order)
{
    const auto view = MakeDepartmentPicker();
    TOrviTreeGrid &grid = view->Grid();
    QStringList checked;
    // One callback serves both Select calls and ticks department 1 in each. The first call opens
    // with 2 ticked and ends with 1 and 2; the second opens with nothing ticked and ends with 1
    // alone.
    FOnDialog = [&](QDialog &AForm) {
        checked = CheckedAtOpen(*view);
        grid.GetCells(view->SelectCol(), RowOf(grid, "1")).SetValue(true);
        PressOK(AForm);
        return true;
    };
    // The name after the equals sign is out of date on purpose: the row is matched by the id 2,
    // and the answer carries the name from the grid.
    QStringList lines{"2=旧名"};
    TOrviDepartmentInfoList infos;

    EXPECT_TRUE(view->Select(lines));
    // Copied now, because the next Select overwrites checked. That second call also shows that
    // ticks from the first one do not carry over.
    const QStringList checkedByLines = checked;
    EXPECT_TRUE(view->Select(QStringList{}, infos));

    EXPECT_EQ(checkedByLines, QStringList{"2"});
    EXPECT_EQ(lines, (QStringList{"1=总公司", "2=销售部"}));
    EXPECT_TRUE(checked.isEmpty());
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->FID, "1");
}

TEST_F(TOrganizationPickersTest, get_finds_a_row_without_showing_and_answers_false_for_an_unknown_id)
{
    const auto view = MakeDepartmentPicker();
    TOrviDepartmentCommInfo info(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"));

    // Department 4 is disabled and so has no row here. A failed Get must leave the caller's record
    // as it was, which the x in FID shows.
    EXPECT_FALSE(view->Get(QStringLiteral("4"), info));
    EXPECT_EQ(info.FID, "x");
    EXPECT_TRUE(view->Get(QStringLiteral("2"), info));

    EXPECT_EQ(info.GetDisplay(), "销售部(XS)");
    EXPECT_EQ(info.FID, "2");
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TOrganizationPickersTest, a_list_without_the_code_column_is_refused)
{
    // The hook has to be set before InitView reads the list. MakeDepartmentPicker is not used, as
    // it would raise the exception outside the expectation.
    OrgHook(QStringLiteral("listWithout=m_code"));
    TDepartmentSelectView view;
    view.InitBizPageService(FBizPageService);

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { view.InitView(); }), "组织部门列表中未找到【代码】列");
}

TEST_F(TOrganizationPickersTest, the_post_picker_shows_the_posts_of_the_current_department_and_hands_one_on)
{
    TPostSelectView view;
    view.InitBizPageService(FBizPageService);
    view.InitView();
    TOrviTreeGrid &departments = view.DepartmentGrid();
    TOrviDataGrid &posts = view.PostGrid();
    QStringList observed;
    view.FOnObservePostEvent = [&](TOrviOrganPost &APost) { observed << APost.FID; };

    // One row is the header alone. Confirming in this state must give a hint and hand nothing on,
    // which is why observed ends with a single id.
    const int firstRows = posts.RowCount();
    view.ConfirmPost();
    const QStringList noPost = Hints();
    departments.ChangeCurrent(QPoint(1, RowOf(departments, "2")), true, true);
    const QStringList row1{posts.GetCells(1, 1).GetText(), posts.GetCells(2, 1).GetText(),
                           posts.GetCells(3, 1).GetText()};
    // Changing the department fills the post grid again, so the post row is chosen after it.
    posts.ChangeCurrent(QPoint(1, 1), true, true);
    view.ConfirmPost();

    EXPECT_EQ(firstRows, 1); // 总公司 has no posts
    EXPECT_EQ(row1, (QStringList{"销售员", "销售经理", "负责客户拜访与订单录入"}));
    EXPECT_EQ(noPost, QStringList{"提示|请选择一个岗位!"});
    EXPECT_EQ(observed, QStringList{"P3"});
    EXPECT_EQ(view.GetModalResult(), mrOk);
    QStringList menuItems;
    for (const QMenu *menu : departments.findChildren<QMenu *>())
        for (const QAction *action : menu->actions())
            menuItems << action->text();
    EXPECT_TRUE(menuItems.contains("收拢节点")) << menuItems.join(", ").toStdString();
}

TEST_F(TOrganizationPickersTest, the_post_multi_select_answers_the_checked_posts_of_every_department)
{
    TPostSelectView view;
    view.InitBizPageService(FBizPageService);
    view.InitView();
    TOrviTreeGrid &departments = view.DepartmentGrid();
    TOrviDataGrid &posts = view.PostGrid();
    bool wasChecked = false;
    // In department 2, row 1 is P3 and row 2 is P2; column 4 holds the box. P2 is ticked on
    // opening because it was passed in, then P3 replaces it. Moving to department 3 refills the
    // grid, so the tick on P3 has to be kept elsewhere to appear in the answer beside P4.
    FOnDialog = [&](QDialog &AForm) {
        departments.ChangeCurrent(QPoint(1, RowOf(departments, "2")), true, true);
        wasChecked = posts.GetCells(4, 2).GetAsBoolean();
        posts.GetCells(4, 1).SetValue(true);
        posts.GetCells(4, 2).SetValue(false);
        departments.ChangeCurrent(QPoint(1, RowOf(departments, "3")), true, true);
        posts.GetCells(4, 1).SetValue(true);
        PressOK(AForm);
        return true;
    };
    QStringList chosen{"P2=销售经理"};

    EXPECT_TRUE(view.Select(chosen));

    EXPECT_TRUE(wasChecked);
    EXPECT_EQ(chosen, (QStringList{"P3=销售员", "P4=会计"}));
}

TEST_F(TOrganizationPickersTest, the_account_picker_answers_the_accounts_of_the_chosen_rows)
{
    TOrviTableMap *members = FSource.FindTableMapByName(QStringLiteral("member"));
    ASSERT_NE(members, nullptr);
    TOrviAccountSelector selector;
    selector.InitBizPageService(FBizPageService);
    selector.InitField(members->FindFieldMap(QStringLiteral("account")));
    // Row numbers count from 0, so these are zhangsan and lisi. They are added behind the admin
    // already in the list. With no picks Select answers false and the list keeps its three names.
    FPicks = {0, 1};
    QStringList accounts{"admin"};

    EXPECT_TRUE(selector.Select(accounts));
    FPicks.clear();
    EXPECT_FALSE(selector.Select(accounts));

    EXPECT_EQ(accounts, (QStringList{"admin", "zhangsan", "lisi"}));
    EXPECT_EQ(FPickModes, (QList<bool>{true, true}));
}

TEST_F(TOrganizationPickersTest, the_access_list_grid_gets_the_account_selector_from_the_registration)
{
    TOrviRunSpecManager manager(nullptr, QStringLiteral("用户"), FBizPageService);
    // The test holds the selector through the interface and never names the concrete class, so it
    // depends on the registration to supply one.
    std::unique_ptr<IOrviAccountSelector> selector = CreateAccountSelector(
        FBizPageService, manager, FSource.FindTableMapByName("member")->FindFieldMap("account"));
    FPicks = {1};
    QStringList accounts;

    ASSERT_TRUE(selector->Select(accounts));

    EXPECT_EQ(accounts, QStringList{"lisi"});
}

} // namespace
} // namespace admintest
