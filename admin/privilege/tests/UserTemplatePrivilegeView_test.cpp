// The privilege editor over the local platform server's users source
// template: roles are picked through its list select "roleList" (1 销售员,
// 2 销售经理); privilege lists are compared as JSON trees.
#include "UserTemplatePrivilegeView.h"

#include "../../role/tests/RolePickTestKit.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviFieldMap.h"
#include "OrviPrivilegeForm.h"
#include "OrviPrivilegeRoleFiller.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace {

// 编辑 is the parentType of 审核, which affects the matrix and added roles. The name stored for c1
// differs from the one the server gives, so a renaming can be seen. Only role 2 is entered, and
// only in 审核.
constexpr char16_t EditorPrivileges[] = uR"([
  {"orviId": "p1", "caption": "查询", "type": "query", "isSystem": true,
   "policyList": [{"orviId": "q1", "userCategory": {"orviId": "c1", "name": "旧销售员"}, "dataFilter": ""},
                  {"orviId": "q2", "userCategory": {"orviId": "c2", "name": "经理"}, "dataFilter": ""}]},
  {"orviId": "p2", "caption": "编辑", "type": "edit", "isSystem": true},
  {"orviId": "p3", "caption": "审核", "type": "审核", "parentType": "edit",
   "roleList": [{"orviId": "2", "name": "销售经理", "desc": "审核销售订单"}]}
])";

class TUserTemplatePrivilegeViewTest : public admintest::TRolePickTest
{
protected:
    void SetUp() override
    {
        TRolePickTest::SetUp();
        // Fetched before Load, which passes it on to InitView.
        FPolicyTable = FSource.FindTableMapByName(QStringLiteral("privilegePolicy"));
        Load(QString::fromUtf16(EditorPrivileges));
    }
    void Load(const QString &AJson)
    {
        // The list is read first because InitView clones it. Calling Load again from a test gives
        // a fresh view, so no changed state carries over.
        FList.ReadFromJson(plat::TJsonNode::Parse(AJson));
        FView = std::make_unique<TUserTemplatePrivilegeView>();
        FView->InitView(FBizPageService, nullptr, 3, nullptr, FPolicyTable, FRoleTable, FList);
    }
    static QString Json(const TOrviTemplatePrivilegeList &AList) { return AList.SaveToJson()->AsJson(); }
    // The role ids of each privilege of AList, "a,b" in list order.
    static QStringList RoleIds(const TOrviTemplatePrivilegeList &AList)
    {
        // One entry per privilege, empty if nobody holds it; "2,1" means that role 2 was entered
        // before role 1.
        QStringList result;
        for (const TOrviTemplatePrivilege *privilege : AList) {
            QStringList ids;
            for (const TOrviRole *role : privilege->RoleList())
                ids << role->Id;
            result << ids.join(u',');
        }
        return result;
    }
    TVornDataGrid &Grid() const { return *FView->gridRole; }
    // Closes the editor with cancel, answering the question with AAnswer.
    int CancelAnswering(int AAnswer)
    {
        // done is called directly, without a modal loop, so one view can be cancelled several
        // times. A result of mrNone means that the editor stays open.
        FAnswers = {AAnswer};
        FView->done(mrCancel);
        return FView->GetModalResult();
    }

    TOrviTableMap *FPolicyTable = nullptr;
    TOrviTemplatePrivilegeList FList{nullptr};
    std::unique_ptr<TUserTemplatePrivilegeView> FView;
};

TEST_F(TUserTemplatePrivilegeViewTest, the_matrix_shows_a_role_row_per_holder_and_a_column_per_privilege)
{
    // Columns 0 to 2 are fixed, with name in 1 and description in 2. 查询 has column 3 and 审核 column
    // 4; 编辑, the parent of 审核, has none, hence 3 + 2 = 5.
    EXPECT_EQ(Grid().ColCount(), 5);
    EXPECT_EQ(Grid().Columns(4).Title(), "审核");
    EXPECT_EQ(Grid().GetColWidths(1), 94);
    EXPECT_EQ(Grid().GetColWidths(2), 120);
    // The header and 销售经理, the only role entered. Its row is ticked under 审核 alone.
    ASSERT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Grid().GetCells(1, 1).GetText(), "销售经理");
    EXPECT_EQ(Grid().GetCells(2, 1).GetText(), "审核销售订单");
    EXPECT_FALSE(Grid().GetCells(3, 1).GetValue().toBool());
    EXPECT_TRUE(Grid().GetCells(4, 1).GetValue().toBool());
}

TEST_F(TUserTemplatePrivilegeViewTest, an_added_role_holds_every_privilege_and_an_unchecked_cell_takes_one_away)
{
    FPicks = {0};

    FView->btnAddRole->click();
    ASSERT_EQ(Grid().RowCount(), 3);
    // Role 1 joins 查询 and 审核, the two privileges with a column, and is put after the existing role
    // 2. The parent 编辑 stays empty.
    EXPECT_EQ(RoleIds(FView->OperatePrivilegeList()), (QStringList{"1", "", "2,1"}));
    // Column 4 is 审核 and row 2 the new role. It still holds 查询, so its row remains.
    Grid().GetCells(4, 2).SetValue(false);
    FView->SavePrivilege();

    // FList can be compared only after SavePrivilege; until then the changes are in the clone.
    EXPECT_EQ(RoleIds(FList), (QStringList{"1", "", "2"}));
    EXPECT_EQ(Grid().GetCells(1, 2).GetText(), "销售员");
    EXPECT_TRUE(FView->IsTemplateChanged() == false);
    const plat::JsonPtr saved = FList.SaveToJson();
    EXPECT_EQ(saved->At(0)->Get("roleList")->AsJson(), QStringLiteral(R"([{"name":"销售员","orviId":"1","desc":"录入销售订单"}])"));
}

TEST_F(TUserTemplatePrivilegeViewTest, deleting_a_role_takes_it_out_of_every_privilege)
{
    FPicks = {1};
    FView->btnAddRole->click();
    // Role 2 already held 审核. Picking it again adds it to 查询 without entering it a second time in
    // 审核.
    EXPECT_EQ(RoleIds(FView->OperatePrivilegeList()), (QStringList{"2", "", "2"}));
    Grid().SetCurRow(1);
    FAnswers = {mrYes};

    FView->btnDelRole->click();
    FView->SavePrivilege();

    EXPECT_EQ(RoleIds(FList), (QStringList{"", "", ""}));
    // Only the header is left, as a role without any privilege has no row.
    EXPECT_EQ(Grid().RowCount(), 1);
    EXPECT_TRUE(WasShown(QStringLiteral("是否要删除选中角色?")));
}

TEST_F(TUserTemplatePrivilegeViewTest, a_single_privilege_shows_name_and_a_wide_description)
{
    Load(QStringLiteral(R"([{"orviId": "p1", "caption": "查询", "type": "query", "isSystem": true}])"));

    // With one privilege there is nothing to choose between: its column exists but is hidden, and
    // the description is 300 wide instead of 120.
    EXPECT_EQ(Grid().ColCount(), 4);
    EXPECT_FALSE(Grid().GetColVisible(3));
    EXPECT_EQ(Grid().GetColWidths(2), 300);
}

TEST_F(TUserTemplatePrivilegeViewTest, a_template_without_policy_groups_reads_privilege_information_missing)
{
    // A list that is not empty, but whose only type is neither query nor edit, so no policy group
    // can be made from it.
    Load(QStringLiteral(R"([{"orviId": "p1", "caption": "打印", "type": "print", "isSystem": true}])"));

    EXPECT_EQ(FView->windowTitle(), "权限信息缺失!");
    EXPECT_TRUE(FView->pgcPrivilege->isHidden());
}

TEST_F(TUserTemplatePrivilegeViewTest, the_group_bar_starts_on_its_first_item_with_its_policies)
{
    // Three privileges but two groups: 审核 has a column in the matrix and no entry here.
    ASSERT_EQ(FView->tvGroupBar->topLevelItemCount(), 2);
    EXPECT_EQ(FView->tvGroupBar->currentItem(), FView->tvGroupBar->topLevelItem(0));
    EXPECT_EQ(FView->tvGroupBar->topLevelItem(0)->text(0), "查询");
    ASSERT_EQ(FView->lstPolicy->count(), 2);
    EXPECT_EQ(FView->lstPolicy->item(0)->text(), "旧销售员");
    EXPECT_EQ(FView->lstPolicy->currentRow(), 0);
}

TEST_F(TUserTemplatePrivilegeViewTest, policies_move_take_a_filter_and_are_deleted_after_asking)
{
    // Moves the current first policy down, giving 经理, 旧销售员. Row 0 is then 经理, the one deleted
    // below, and 旧销售员 survives.
    FView->findChild<QToolButton *>(QStringLiteral("btnPolicyDown"))->click();
    FView->cbbDataFilter->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to emit it.
    Q_EMIT FView->cbbDataFilter->activated(1);
    FView->lstPolicy->setCurrentRow(0);
    // mrYes answers the question, mrOk the message that follows the deletion.
    FAnswers = {mrYes, mrOk};
    FView->findChild<QToolButton *>(QStringLiteral("btnDelPolicy"))->click();
    FView->SavePrivilege();

    const plat::JsonPtr policies = FList.SaveToJson()->At(0)->Get("policyList");
    ASSERT_EQ(policies->Count(), 1);
    EXPECT_EQ(policies->At(0)->Get("userCategory")->GetString("name"), "旧销售员");
    EXPECT_TRUE(WasShown(QStringLiteral("是否要删除策略?")));
    EXPECT_TRUE(WasShown(QStringLiteral("删除成功!")));
    EXPECT_EQ(FView->lstPolicy->count(), 1);
}

TEST_F(TUserTemplatePrivilegeViewTest, added_user_categories_join_the_policies_and_a_listed_one_is_renamed)
{
    FPicks = {0, 1};

    FView->findChild<QToolButton *>(QStringLiteral("btnAddPolicy"))->click();

    QStringList rows;
    for (int row = 0; row < FView->lstPolicy->count(); ++row)
        rows << FView->lstPolicy->item(row)->text();
    // The first pick is c1, already listed, so its row takes the server's name instead of being
    // added twice. The second is c3, which is appended and becomes current.
    EXPECT_EQ(rows, (QStringList{"销售员", "经理", "客服"}));
    EXPECT_EQ(FView->lstPolicy->currentRow(), 2);
    EXPECT_TRUE(FView->IsTemplateChanged());
    FView->SavePrivilege();
    const plat::JsonPtr policies = FList.SaveToJson()->At(0)->Get("policyList");
    ASSERT_EQ(policies->Count(), 3);
    EXPECT_EQ(policies->At(2)->Get("userCategory")->GetString("orviId"), "c3");
    // The new name reaches the list row only; the saved policy of c1 keeps the name it was stored
    // with.
    EXPECT_EQ(policies->At(0)->Get("userCategory")->GetString("name"), "旧销售员");
}

// (A result table always gets an "orviId" column of its own, so only the
// name column can be missing from a server's answer.)
TEST_F(TUserTemplatePrivilegeViewTest, adding_a_policy_needs_the_category_field_and_a_name_column)
{
    // Has to come before the click, which is when the categories are requested.
    FServer.Get(QStringLiteral("/_test/adminusers?categoryWithout=name"));

    FView->findChild<QToolButton *>(QStringLiteral("btnAddPolicy"))->click();

    EXPECT_TRUE(WasShown(QStringLiteral("未发现用户分类名称数据项,请检查!"))) << FShown.join(u'\n').toStdString();
    EXPECT_EQ(FView->lstPolicy->count(), 2);
    // The role table is passed as the policy table as well. It lacks the category field, so the
    // request already stops there with a different message.
    FView->InitView(FBizPageService, nullptr, 3, nullptr, FRoleTable, FRoleTable, FList);
    FShown.clear();
    FView->findChild<QToolButton *>(QStringLiteral("btnAddPolicy"))->click();
    EXPECT_EQ(FShown, QStringList{"提示|用户分类查询数据项为空,请检查!"});
}

TEST_F(TUserTemplatePrivilegeViewTest, a_field_is_deleted_only_when_selected_and_after_asking)
{
    TOrviPrivilegeForm form;
    form.ReadFromJson(FServer.Get(QStringLiteral("/admin/privilege/销售")));
    // Refers to the clone, so its count can be followed without saving.
    TOrviPrivilegePolicy &policy = *FView->OperatePrivilegeList().Items(0)->PolicyManager().Items(0);
    // The same field is entered twice, so deleting one entry must leave the other.
    for (const QString &caption : {QStringLiteral("客户"), QStringLiteral("客户")})
        policy.Add(form.GetMasterTableMap()->FindFieldMapByCaption(caption));
    // The fields were added behind the view's back. Selecting row 0 again would send no signal, so
    // the test goes to row 1 and back to have the list refilled.
    FView->lstPolicy->setCurrentRow(1);
    FView->lstPolicy->setCurrentRow(0);
    ASSERT_EQ(FView->lstFields->count(), 2);
    const auto click = [&](const char *AButton) {
        FView->findChild<QToolButton *>(QString::fromLatin1(AButton))->click();
    };

    // Nothing is selected yet, so this gives a hint instead of a question, and the answers are
    // queued only afterwards.
    click("btnDelField");
    FView->lstFields->setCurrentRow(1);
    FAnswers = {mrNo, mrYes};
    click("btnDelField");
    EXPECT_EQ(policy.Count(), 2);
    click("btnDelField");
    EXPECT_EQ(policy.Count(), 1);
    click("btnClearField");

    EXPECT_EQ(FShown.value(0), "提示|请选择一个要删除的字段!");
    EXPECT_EQ(FShown.value(1), "询问|是否要删除选中数据项?");
    EXPECT_EQ(policy.Count(), 0);
    EXPECT_EQ(FView->lstFields->count(), 0);
    EXPECT_EQ(FView->lblFields->text(), "隐藏区域");
    EXPECT_TRUE(FView->IsTemplateChanged());
}

TEST_F(TUserTemplatePrivilegeViewTest, editing_an_edit_filter_needs_a_form_or_report_template)
{
    TOrviPrivilegeForm form;
    // Neither a form nor a report, which is what the edit filter asks for.
    form.SetTemplateType(QStringLiteral("statics"));
    // Added to the caller's list, so InitView has to run again to bring it into the clone.
    FList.Items(1)->PolicyManager().AddPolicy(QStringLiteral("c9"), QStringLiteral("质检"));
    FView->InitView(FBizPageService, &form, 3, nullptr, FPolicyTable, FRoleTable, FList);
    FView->tvGroupBar->setCurrentItem(FView->tvGroupBar->topLevelItem(1));

    FView->findChild<QToolButton *>(QStringLiteral("btnEditFilter"))->click();

    // The caption of the field area depends on the group: the fields of 编辑 are those that may be
    // edited, while those of 查询 are hidden.
    EXPECT_EQ(FView->lblFields->text(), "可编辑区域");
    EXPECT_EQ(FShown, QStringList{"提示|设置权限策略的模板没有编辑策略，请联系开发人员检查！"});
}

TEST_F(TUserTemplatePrivilegeViewTest, cancelling_a_changed_editor_asks_whether_to_save)
{
    const QString before = Json(FList);
    FPicks = {0};
    FView->btnAddRole->click();

    EXPECT_EQ(CancelAnswering(mrCancel), mrNone);
    EXPECT_EQ(Json(FList), before);
    // mrNo closes without saving, but the clone keeps its changes. That is why the third cancel
    // can still save them, and then ends with mrOk.
    EXPECT_EQ(CancelAnswering(mrNo), mrCancel);
    EXPECT_EQ(Json(FList), before);
    EXPECT_TRUE(WasShown(QStringLiteral("权限已做了修改, 是否保存?")));
    EXPECT_EQ(CancelAnswering(mrYes), mrOk);
    EXPECT_EQ(RoleIds(FList), (QStringList{"1", "", "2,1"}));
}

TEST_F(TUserTemplatePrivilegeViewTest, the_flags_choose_the_pages)
{
    FView->InitView(FBizPageService, nullptr, TUserTemplatePrivilegeView::pfPolicyPage, nullptr, FPolicyTable,
                    FRoleTable, FList);

    EXPECT_FALSE(FView->pgcPrivilege->isTabVisible(0));
    // A hidden tab keeps its place, so the policy page is still index 1.
    EXPECT_EQ(FView->pgcPrivilege->currentIndex(), 1);
}

} // namespace
