// The user view opened from the local platform server's answers: its
// checks, its layout, what it posts, and its department and batch pages.
#include "UserView.h"

#include "../../org/tests/OrgTestKit.h"
#include "DepartmentSelectView.h"
#include "OrviDataGrid.h"
#include "OrviDevHabit.h"
#include "OrviGroupPanel.h"
#include "OrviUserInfo.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>

namespace admintest {
namespace {

class TUserViewTest : public TOrgTest
{
protected:
    void TearDown() override
    {
        TOrviDevHabit::SetIsDeveloper(false);
        TOrgTest::TearDown();
    }
    std::unique_ptr<TUserView> OpenUser(const QString &AId)
    {
        std::unique_ptr<TUserView> view = Open<TUserView>(QStringLiteral("/admin/account/") + AId);
        FServer.Reset();
        FShown.clear();
        return view;
    }
    // The captions of the post list's rows, "[x]" before a checked one.
    static QStringList PostRows(TUserView &AView)
    {
        QStringList rows;
        TGxTree &tree = AView.PostView().Tree();
        for (int index = 0; index < tree.Count(); ++index)
            rows << (tree.FindItem(index)->Checked() ? QStringLiteral("[x]") : QString()) +
                        tree.FindItem(index)->Caption();
        return rows;
    }
    static QStringList DepartmentRows(TUserView &AView)
    {
        QStringList rows;
        TGxTree &tree = AView.DepartmentTree().Tree();
        for (int index = 0; index < tree.Count(); ++index)
            rows << tree.FindItem(index)->Caption();
        return rows;
    }
};

TEST_F(TUserViewTest, checks_refuse_in_order_with_their_hints)
{
    const auto view = OpenUser(QStringLiteral("new"));
    view->chkLocalLogin->setChecked(false);
    ShowActive(*view);
    struct TCase
    {
        bool Local;
        QString Name, Account, Password, Phone, Email, Hint;
    };
    const TCase cases[] = {
        {false, "", "", "", "", "", "提示|姓名不能为空!"},
        {false, "王五", "", "", "12345", "", "提示|请输入正确的手机号"},
        {false, "王五", "", "", "13800001234", "", ""},
        {true, "王五", "", "", "", "", "提示|登陆账号不能为空!"},
        {true, "王五", "wangwu", "abcdef", "", "",
         "提示|为了安全，密码必须包含大写,小写,数字,特殊字符至少三种, 请检查!"},
        {true, "王五", "wangwu", "Abc1", "", "", "提示|密码至少要6位!"},
        {true, "王五", "wangwu", "Abcdef1", "", "", ""},
        {true, "王五", "wangwu", "Abcdef1", "", "A@b.com", "提示|请输入正确的邮箱地址"},
        {true, "王五", "wangwu", "Abcdef1", "", "wang.wu@example.com", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Hint.toStdString() + " " + c.Password.toStdString() + c.Email.toStdString());
        view->chkLocalLogin->setChecked(c.Local);
        view->edtName->setText(c.Name);
        view->edtAccount->setText(c.Account);
        view->edtPassword->setText(c.Password);
        view->edtConfirm->setText(c.Password);
        view->edtPhone->setText(c.Phone);
        view->edtEmail->setText(c.Email);

        const bool passed = view->CheckForm();

        EXPECT_EQ(passed, c.Hint.isEmpty());
        EXPECT_EQ(Hints(), c.Hint.isEmpty() ? QStringList{} : QStringList{c.Hint});
    }
}

TEST_F(TUserViewTest, the_inner_pages_take_the_room_the_account_rows_leave)
{
    const auto view = OpenUser(QStringLiteral("new"));

    view->chkLocalLogin->setChecked(true);
    const int checkedHeight = view->pcInner->height();
    const bool passwordShown = view->edtPassword->isVisibleTo(view.get());
    view->chkLocalLogin->setChecked(false);

    EXPECT_EQ(checkedHeight, 195);
    EXPECT_TRUE(passwordShown);
    EXPECT_EQ(view->pcInner->height(), 285);
    EXPECT_FALSE(view->edtAccount->isVisibleTo(view.get()));
    EXPECT_EQ(view->height(), 530);
    EXPECT_FALSE(view->lnkChangePassword->isVisibleTo(view.get()));
}

TEST_F(TUserViewTest, an_existing_user_changes_the_password_only_through_the_link)
{
    const auto view = OpenUser(QStringLiteral("102"));
    const bool rowsAtOpen = view->edtPassword->isVisibleTo(view.get());
    const QString linkAtOpen = view->lnkChangePassword->text();

    view->TogglePasswordChange();
    const bool rowsAfterClick = view->edtPassword->isVisibleTo(view.get());
    const QString linkAfterClick = view->lnkChangePassword->text();
    const bool labelAfterClick = view->lblPassword->isVisibleTo(view.get());
    view->TogglePasswordChange();
    view->edtPhone->setText(QStringLiteral("13900000102"));
    ASSERT_TRUE(view->Save());

    EXPECT_FALSE(rowsAtOpen);
    EXPECT_TRUE(linkAtOpen.contains("修改密码"));
    EXPECT_TRUE(rowsAfterClick);
    EXPECT_TRUE(linkAfterClick.contains("不修改密码"));
    EXPECT_FALSE(labelAfterClick);
    const plat::JsonPtr posted = PostedFormJson();
    ASSERT_NE(posted, nullptr);
    EXPECT_FALSE(posted->Contains("password"));
    EXPECT_FALSE(posted->Contains("account"));
    EXPECT_EQ(posted->GetString("phone"), "13900000102");
}

TEST_F(TUserViewTest, the_batch_page_exists_only_with_the_developer_switch)
{
    const auto plain = OpenUser(QStringLiteral("new"));
    TOrviDevHabit::SetIsDeveloper(true);
    const auto developer = OpenUser(QStringLiteral("new"));

    const auto titles = [](QTabWidget &ATabs) {
        QStringList result;
        for (int index = 0; index < ATabs.count(); ++index)
            result << ATabs.tabText(index);
        return result;
    };
    EXPECT_EQ(titles(*plain->pcMain), (QStringList{"成员信息", "安全", "高级"}));
    EXPECT_EQ(titles(*developer->pcMain), (QStringList{"成员信息", "批量添加", "安全", "高级"}));
}

TEST_F(TUserViewTest, a_new_user_starts_in_the_department_of_the_initial_values_with_its_first_post_as_main)
{
    const auto view = OpenUser(QStringLiteral("new"));

    const TOrviDepartmentRef *main = view->UserInfo().FDepartList.FindMainDepartment();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->FID, "2");
    ASSERT_NE(main->FindMainPost(), nullptr);
    EXPECT_EQ(main->FindMainPost()->FID, "P3");
    EXPECT_EQ(DepartmentRows(*view), QStringList{"销售部(主)"});
    EXPECT_EQ(PostRows(*view), (QStringList{"[x]销售员(主)", "销售经理"}));
    EXPECT_EQ(view->pcInner->currentIndex(), 1);
}

TEST_F(TUserViewTest, a_post_that_left_its_department_is_dropped_from_the_user_when_shown)
{
    const auto view = OpenUser(QStringLiteral("101")); // holds P1 销售代表, gone from 销售部

    EXPECT_EQ(view->UserInfo().FDepartList.First()->FPostList.Count(), 0);
    EXPECT_EQ(PostRows(*view), (QStringList{"销售员", "销售经理"}));
}

TEST_F(TUserViewTest, checking_a_post_holds_it_and_a_part_time_department_cannot_take_a_main_post)
{
    const auto view = OpenUser(QStringLiteral("102"));

    view->PostView().SetCurRow(view->PostView().TreeRow() + 1);
    view->PostView().Tree().FindItem(1)->SetCheckState(csChecked);
    const QStringList held = PostRows(*view);
    FOnDialog = [&](QDialog &AForm) {
        auto *picker = dynamic_cast<TDepartmentSelectView *>(&AForm);
        if (!picker)
            return false;
        picker->Grid().GetCells(picker->SelectCol(), RowOf(picker->Grid(), "3")).SetValue(true);
        AForm.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        return true;
    };
    view->AddDepartments();
    const bool mainPostButtonShown = view->btnSetMainPost->isVisibleTo(view.get());
    view->PostView().SetCurRow(view->PostView().TreeRow());
    view->SetMainPost();

    EXPECT_EQ(held, (QStringList{"[x]销售经理(主)", "[x]销售员"}));
    EXPECT_EQ(DepartmentRows(*view), (QStringList{"销售部(主)", "财务部(兼职)"}));
    EXPECT_FALSE(mainPostButtonShown);
    EXPECT_EQ(Hints(), QStringList{"警告|当前部门非主部门，请检查！"});
    EXPECT_EQ(view->UserInfo().FDepartList.First()->FPostList.Count(), 2);
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TUserViewTest, batch_adding_holds_each_row_to_the_password_rule_and_posts_the_others)
{
    TOrviDevHabit::SetIsDeveloper(true);
    const auto view = OpenUser(QStringLiteral("new"));
    QTableWidget &grid = *view->gridBatch;
    const QStringList rows[] = {{"zhaoliu", "赵六", "abc"}, {"sunqi", "孙七", "Sq123456"}, {"zhouba", "周八", "Zb123456"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            grid.setItem(row, col + 1, new QTableWidgetItem(rows[row][col]));

    view->BatchAdd();

    EXPECT_EQ(grid.item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(grid.item(0, 0)->toolTip(), "密码至少要6位!");
    EXPECT_EQ(grid.item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(grid.item(2, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(Posts().size(), 2);
    EXPECT_EQ(Hints(), QStringList{"提示|批量添加完成!"});
    EXPECT_EQ(static_cast<QStyledItemDelegate *>(grid.itemDelegateForColumn(3))->displayText("Sq123456", QLocale()), "●●●●●●●●");
}

TEST_F(TUserViewTest, enter_moves_through_the_member_fields_without_pressing_a_button)
{
    const auto view = OpenUser(QStringLiteral("new"));
    ShowActive(*view);
    QStringList path;

    for (QLineEdit *edit : {view->edtName, view->edtAccount, view->edtPassword, view->edtConfirm, view->edtPhone,
                            view->edtEmail}) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        path << QApplication::focusWidget()->objectName();
    }

    EXPECT_EQ(path, (QStringList{"edtAccount", "edtPassword", "edtConfirm", "edtPhone", "edtEmail", "edtAccount"}));
    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TUserViewTest, a_role_added_on_the_role_page_is_saved_with_the_user)
{
    const auto view = OpenUser(QStringLiteral("102"));
    FPicks = {0}; // 销售员

    view->btnAddRole->click();
    const bool changed = view->GetIsChanged();
    ASSERT_TRUE(view->Save());

    EXPECT_TRUE(changed);
    EXPECT_EQ(view->gridRole->GetCells(1, 2).GetText(), "销售员");
    const plat::JsonPtr roles = PostedFormJson()->Get("roleList");
    ASSERT_EQ(roles->Count(), 2);
    EXPECT_EQ(roles->At(1)->GetString("name"), "销售员");
}

TEST_F(TUserViewTest, the_dynamic_password_key_shows_as_dots_only)
{
    const auto view = OpenUser(QStringLiteral("102"));

    EXPECT_EQ(view->edtTimePwdKey->echoMode(), QLineEdit::Password);
}

} // namespace
} // namespace admintest
