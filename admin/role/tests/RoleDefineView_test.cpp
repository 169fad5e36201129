/*
 * Opens the role form on the local test server and checks what a save posts and that a blank name
 * is refused. Both tests open the form through one helper, which clears the traces of opening, so
 * that later checks see just what the test itself causes.
 */
#include "RoleDefineView.h"

#include "../../services/tests/ServiceViewTestKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace {

class TRoleDefineViewTest : public admintest::TServiceViewTest
{
protected:
    std::unique_ptr<TRoleDefineView> OpenRole(const QString &AId)
    {
        std::unique_ptr<TRoleDefineView> view = Open<TRoleDefineView>(QStringLiteral("/admin/role/") + AId);
        // Drops the requests and hints that opening has left; the hints are emptied by reading
        // them.
        FServer.Reset();
        Hints();
        return view;
    }
};

} // namespace

TEST_F(TRoleDefineViewTest, shows_the_role_and_saves_it_with_its_form_keys)
{
    std::unique_ptr<TRoleDefineView> view = OpenRole(QStringLiteral("1"));
    ASSERT_NE(view, nullptr) << OpenErrorText().toStdString();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("角色设置"));
    EXPECT_EQ(view->edtName->text(), QStringLiteral("销售员"));
    // Filling the widgets on opening must not mark the form as changed.
    EXPECT_FALSE(view->GetIsChanged());

    // Both texts get outer blanks to show the difference: the name is posted trimmed, the
    // description with its blanks.
    view->edtName->setText(QStringLiteral("  高级销售员 "));
    view->mmoDesc->setPlainText(QStringLiteral(" 录入与跟进 "));
    view->chkProtected->setChecked(true);
    EXPECT_TRUE(view->GetIsChanged());
    ASSERT_TRUE(view->DoSave(false)) << Hints().join('\n').toStdString();

    const plat::JsonPtr posted = PostedFormJson();
    ASSERT_NE(posted, nullptr);
    QStringList keys;
    for (const plat::TJsonMember &member : posted->Members())
        keys << member.Key;
    // Joining the keys checks their order too: the form keys first, then the role's three fields.
    EXPECT_EQ(keys.join(u','),
              QStringLiteral("formId,orviVersion,classTemplateName,url,templateUrl,name,desc,isProtected"));
    EXPECT_EQ(posted->GetString("name"), QStringLiteral("高级销售员"));
    EXPECT_EQ(posted->GetString("desc"), QStringLiteral(" 录入与跟进 "));
    EXPECT_TRUE(posted->GetBoolean("isProtected"));
}

TEST_F(TRoleDefineViewTest, a_name_of_blanks_is_refused_with_the_focus_in_the_name)
{
    std::unique_ptr<TRoleDefineView> view = OpenRole(QStringLiteral("new"));
    ASSERT_NE(view, nullptr) << OpenErrorText().toStdString();

    // The entry gives the widget that must get the focus, the hint as "title|text", and a step
    // that enters a valid name.
    ExpectChecksInOrder(*view, {{view->edtName, QStringLiteral("提示|角色名称不能为空!"),
                                 [&] { view->edtName->setText(QStringLiteral("区域经理")); }}});
}
