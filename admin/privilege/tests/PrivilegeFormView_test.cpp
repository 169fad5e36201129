// The module privilege dialog opened from the local platform server's
// answers for the modules 销售 (查询, 编辑) and 空模块 (none).
#include "PrivilegeFormView.h"

#include "../../role/tests/RolePickTestKit.h"
#include "OrviFieldMap.h"
#include "OrviPrivilegeForm.h"
#include "OrviTemplatePrivilege.h"
#include "QuillTest.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "TemplateObjFieldSelectView.h"
#include "UserTemplatePrivilegeView.h"
#include "VornTreeView.h"

#include <QtWidgets/QToolButton>

namespace {

// Opens the dialog by its address, as a caller of the page would. Opening can fail and then gives
// null, so each test asserts the pointer first and prints OpenErrorText.
class TPrivilegeFormViewTest : public admintest::TRolePickTest
{
protected:
    std::unique_ptr<TPrivilegeFormView> OpenModule(const QString &AModule)
    {
        // The module name is the last part of the address and decides which privileges the server
        // answers with.
        std::unique_ptr<TPrivilegeFormView> view = Open<TPrivilegeFormView>(QStringLiteral("/admin/privilege/") + AModule);
        FServer.Reset();
        return view;
    }
};

TEST_F(TPrivilegeFormViewTest, the_dialog_names_the_module_and_embeds_the_editor_without_its_own_bar)
{
    std::unique_ptr<TPrivilegeFormView> view = OpenModule(QStringLiteral("销售"));
    ASSERT_NE(view, nullptr) << OpenErrorText().toStdString();

    EXPECT_EQ(view->windowTitle(), "权限设置-[销售]");
    // isVisible is false for every child while the window is not shown. Showing it, and finding
    // btnAddRole visible, proves that the two false results come from hiding.
    view->show();
    EXPECT_FALSE(view->PrivilegeSetView().btnEditPrivilege->isVisible());
    EXPECT_FALSE(view->PrivilegeSetView().pnlDlgBar->isVisible());
    EXPECT_TRUE(view->PrivilegeSetView().btnAddRole->isVisible());
    EXPECT_EQ(view->PrivilegeSetView().OperatePrivilegeList().Count(), 2);
}

TEST_F(TPrivilegeFormViewTest, a_module_without_privileges_reads_privilege_information_missing)
{
    std::unique_ptr<TPrivilegeFormView> view = OpenModule(QStringLiteral("空模块"));
    // Missing privileges are not an opening error: the dialog exists and says so in its title.
    ASSERT_NE(view, nullptr) << OpenErrorText().toStdString();

    EXPECT_EQ(view->windowTitle(), "权限信息缺失!");
}

TEST_F(TPrivilegeFormViewTest, saving_posts_the_module_name_and_the_edited_privileges)
{
    std::unique_ptr<TPrivilegeFormView> view = OpenModule(QStringLiteral("销售"));
    ASSERT_NE(view, nullptr) << OpenErrorText().toStdString();
    // Zero-based rows of the role selection: 1 is 销售经理. It is set before the click, which runs the
    // selection at once.
    FPicks = {1};

    view->PrivilegeSetView().btnAddRole->click();
    EXPECT_TRUE(view->GetIsChanged());
    ASSERT_TRUE(view->DoSave(false)) << Hints().join('\n').toStdString();

    const plat::JsonPtr posts = FServer.Get(QStringLiteral("/_test/adminprivileges"))->Get("posts");
    // One save makes exactly one request, carrying both privileges and not only changed ones.
    ASSERT_EQ(posts->Count(), 1);
    const plat::JsonPtr posted = posts->At(0);
    EXPECT_EQ(posted->GetString("moduleName"), "销售");
    const plat::JsonPtr privileges = posted->Get("privilegeList");
    ASSERT_EQ(privileges->Count(), 2);
    // A single pick enters the role into each privilege, so both lists must begin with it.
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(privileges->At(index)->Get("roleList")->At(0)->GetString("name"), "销售经理");
    // Reads the module again from the server; equal JSON text means that nothing was lost or
    // reordered between posting and storing.
    const plat::JsonPtr stored = FServer.Get(QStringLiteral("/admin/privilege/销售"))->Get("privilegeList");
    EXPECT_EQ(stored->AsJson(), privileges->AsJson());
}

TEST_F(TPrivilegeFormViewTest, fields_are_written_as_expressions_and_found_back)
{
    TOrviPrivilegeForm form;
    form.ReadFromJson(FServer.Get(QStringLiteral("/admin/privilege/销售")));
    // Both fields belong to form. The lookups below are compared by pointer, so they must find
    // this very field and not just one with the same caption.
    TOrviField *customer = form.GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("客户"));
    TOrviField *quantity =
        form.FindTableMapByCaption(QStringLiteral("订单明细"))->FindFieldMapByCaption(QStringLiteral("数量"));

    // A field of the master table needs only the prefix 本表单; a field of a detail table has the
    // table's caption in between, as in 本表单.订单明细.数量.
    EXPECT_EQ(form.GetFiledMapExpress(customer), "本表单.客户");
    EXPECT_EQ(form.GetFiledMapExpress(quantity), "本表单.订单明细.数量");
    EXPECT_EQ(form.FindFieldByExpress(QStringLiteral("本表单.客户")), customer);
    EXPECT_EQ(form.FindFieldByExpress(QStringLiteral("本表单.订单明细.数量")), quantity);
    // Null for an unknown table, and on the next line for a known field without the prefix: there
    // is no search by bare caption.
    EXPECT_EQ(form.FindFieldByExpress(QStringLiteral("本表单.库存.数量")), nullptr);
    EXPECT_EQ(form.FindFieldByExpress(QStringLiteral("客户")), nullptr);
    EXPECT_EQ(form.GetTemplateType(), "form");
}

TEST_F(TPrivilegeFormViewTest, the_field_selection_answers_the_ticked_fields_as_expressions)
{
    std::unique_ptr<TPrivilegeFormView> view = OpenModule(QStringLiteral("销售"));
    ASSERT_NE(view, nullptr) << OpenErrorText().toStdString();
    QStringList captions;
    SetShowModalForm([&](QDialog &AForm) {
        // Casting to a reference throws if some other dialog comes up, so a message box cannot
        // pass for the field selection.
        auto &picker = dynamic_cast<TTemplateObjFieldSelectView &>(AForm);
        TGxTree &tree = picker.TreeField().Tree();
        for (int index = 0; index < tree.Count(); ++index) {
            // Every caption is gathered so that a failed assertion below can print what the tree
            // offered.
            captions << tree.Items(index)->Caption();
            if (tree.Items(index)->Caption() == u"数量" || tree.Items(index)->Caption() == u"客户")
                tree.Items(index)->SetChecked(true);
        }
        picker.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        return picker.GetModalResult();
    });
    std::vector<TOrviField *> fields;
    QStringList targets;

    ASSERT_TRUE(view->SelectFieldMaps(fields, targets)) << captions.join(u',').toStdString();

    // The two results run in parallel: targets[i] is the expression of fields[i]. The last check
    // relies on it by looking up targets[1] and expecting fields[1].
    EXPECT_EQ(targets, (QStringList{"本表单.客户", "本表单.订单明细.数量"}));
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(view->PrivilegeForm().FindFieldByExpress(targets[1]), fields[1]);
}

} // namespace
