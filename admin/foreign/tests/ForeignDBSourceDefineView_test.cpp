// The database data source registration opened from the local platform
// server's designer page, saved as a template.
#include "ForeignDBSourceDefineView.h"

#include "../../services/tests/ServiceViewTestKit.h"
#include "LogSecrets.h"
#include "OrviForeignSourceTemplate.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {

// Opens the registration from a document given in the page's query and reads back what a save
// posts. Requests and hints of the opening are set apart, so that the tests judge their own steps.
class TForeignDBSourceDefineViewTest : public admintest::TServiceViewTest
{
protected:
    // A registration of type AType with the account sa/secret and the
    // privilege "自定义"; its source template lacks the tables AWithout.
    std::unique_ptr<TForeignDBSourceDefineView> OpenSource(const QString &AType, const QString &AFormId = "41",
                                                           const QString &AWithout = {})
    {
        // AFormId decides the kind of opening: "0" gives a new registration, another id a stored
        // one. The stored config is sent in both cases, which lets a test see whether a new one
        // ignores it.
        const QString extra =
            QStringLiteral(R"({"formId":"%1","classTemplateName":"数据库数据源","dataSourceConfig":{"type":"%2",)"
                           R"("dataBaseName":"sales","anonymous":false,"host":"db.local","port":"1500",)"
                           R"("user":"sa","password":"secret"},"privilegeList":[{"orviId":"p9","caption":"自定义",)"
                           R"("type":"custom","roleList":[],"policyList":[]}]})")
                .arg(AFormId, AType);
        QStringList query;
        // Values are percent-encoded because the JSON and the Chinese names contain characters
        // that would break the query apart.
        for (const auto &[key, value] : {std::pair{"type", TForeignDBSourceDefineView::ContentType()},
                                         {"src", QStringLiteral("数据库数据源")},
                                         {"srcWithout", AWithout},
                                         {"extra", extra}})
            query << QString::fromLatin1(key) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
        std::unique_ptr<TForeignDBSourceDefineView> view =
            Open<TForeignDBSourceDefineView>(QStringLiteral("/design/SALES?") + query.join(u'&'));
        EXPECT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
        // Drops the requests made while opening, so the posted form read later comes from the
        // test's own save.
        FServer.Reset();
        // Overwritten by each call, so with two views open it holds the hints of the one opened
        // last.
        FOpenHints = Hints();
        return view;
    }
    // Needs a save beforehand: without a posted form there is nothing to take the config from.
    plat::JsonPtr SavedConfig() const { return PostedFormJson()->Get(QStringLiteral("dataSourceConfig")); }
    QStringList FOpenHints;
    // The saved privileges' types.
    QStringList SavedPrivileges() const
    {
        // Answers "(none)" both when nothing was posted and when the form has no privilege list,
        // which differs from an empty list.
        QStringList types;
        const plat::JsonPtr posted = PostedFormJson();
        const plat::JsonPtr list = posted ? posted->Get(QStringLiteral("privilegeList")) : plat::JsonPtr();
        if (!list)
            return {QStringLiteral("(none)")};
        for (const plat::JsonPtr &privilege : list->Elements())
            types << privilege->GetString(QStringLiteral("type"));
        return types;
    }
};

TEST_F(TForeignDBSourceDefineViewTest, the_stored_type_selects_its_entry_and_an_unknown_one_is_saved_as_sqlserver)
{
    // Both views are open together, but just the unknown one saves, so the posted form is its own.
    std::unique_ptr<TForeignDBSourceDefineView> db2 = OpenSource(QStringLiteral("DB2"));
    std::unique_ptr<TForeignDBSourceDefineView> unknown = OpenSource(QStringLiteral("xyz"));

    ASSERT_TRUE(unknown->DoSave(false)) << Hints().join(u'\n').toStdString();

    EXPECT_EQ(db2->cbbDBType->currentIndex(), 4);
    EXPECT_EQ(db2->windowTitle(), QStringLiteral("编辑SALES"));
    // A type without an entry falls back to SqlServer, and the save then writes this in place of
    // "xyz".
    EXPECT_EQ(unknown->cbbDBType->currentText(), QStringLiteral("SqlServer"));
    EXPECT_EQ(SavedConfig()->GetString(QStringLiteral("type")), QStringLiteral("SqlServer"));
    EXPECT_EQ(SavedConfig()->GetString(QStringLiteral("password")), QStringLiteral("secret"));
    // The posted form carries the password as it is, while RedactSecrets has to remove it from the
    // text.
    EXPECT_FALSE(RedactSecrets(PostedFormJson()->AsJson()).contains(QStringLiteral("secret")));
    // This is the kind of template, not to be confused with the database type inside
    // dataSourceConfig.
    EXPECT_EQ(PostedFormJson()->GetString(QStringLiteral("type")), QStringLiteral("dBSource"));
}

TEST_F(TForeignDBSourceDefineViewTest, an_anonymous_login_saves_no_account)
{
    std::unique_ptr<TForeignDBSourceDefineView> view = OpenSource(QStringLiteral("MySql"));

    // The page was opened with anonymous false and the account sa/secret, so both have to be
    // cleared by the switch and not merely be absent.
    view->rbAnonymous->setChecked(true);

    EXPECT_TRUE(view->GetIsChanged());
    EXPECT_FALSE(view->edtUser->isEnabled());
    ASSERT_TRUE(view->DoSave(false)) << Hints().join(u'\n').toStdString();
    EXPECT_TRUE(SavedConfig()->GetBoolean(QStringLiteral("anonymous")));
    EXPECT_EQ(SavedConfig()->GetString(QStringLiteral("user")), QString());
    EXPECT_EQ(SavedConfig()->GetString(QStringLiteral("password")), QString());
    EXPECT_EQ(SavedConfig()->GetString(QStringLiteral("type")), QStringLiteral("MySql"));
}

TEST_F(TForeignDBSourceDefineViewTest, a_new_source_starts_on_port_1433_with_an_account_and_its_privileges)
{
    std::unique_ptr<TForeignDBSourceDefineView> view = OpenSource(QStringLiteral("Oracle"), QStringLiteral("0"));

    EXPECT_EQ(view->windowTitle(), QStringLiteral("新建外部数据源"));
    // The document's port 1500 and host db.local are not taken over for a new source. The port
    // starts at 1433 even though the type given is Oracle.
    EXPECT_EQ(view->edtPort->text(), QStringLiteral("1433"));
    EXPECT_TRUE(view->rbAccount->isChecked());
    EXPECT_FALSE(view->Record().IsNonpersistent);
    EXPECT_EQ(view->edtHost->text(), QString());
}

TEST_F(TForeignDBSourceDefineViewTest, privileges_come_from_the_source_template_and_stay_without_its_policies)
{
    std::unique_ptr<TForeignDBSourceDefineView> created = OpenSource(QStringLiteral("DB2"), QStringLiteral("0"));
    // Fills the required fields of a new source; the port is left out because it already has its
    // starting value.
    for (QLineEdit *edit : {created->edtName, created->edtHost, created->edtDBName, created->edtUser})
        edit->setText(QStringLiteral("x"));
    ASSERT_TRUE(created->DoSave(false)) << Hints().join(u'\n').toStdString();
    // Copied now, because the reset and the second save replace the posted form it is read from.
    const QStringList fromSource = SavedPrivileges();
    FServer.Reset();

    // The source template lacks privilegePolicy here. The opening then gives a hint but goes on,
    // and saving still works.
    std::unique_ptr<TForeignDBSourceDefineView> bare =
        OpenSource(QStringLiteral("DB2"), QStringLiteral("41"), QStringLiteral("privilegePolicy"));
    ASSERT_TRUE(bare->DoSave(false)) << Hints().join(u'\n').toStdString();

    // The document's "custom" privilege is missing here: a new source gets its list from the
    // source template alone. The stored one below keeps its own entry first and gains the two
    // others after it.
    EXPECT_EQ(fromSource, (QStringList{"query", "edit"}));
    EXPECT_EQ(Broadcasts(1).value(0), QStringLiteral("updateCatalog|folder|||"));
    EXPECT_EQ(FOpenHints, QStringList{QStringLiteral("提示|源模板中未找到权限对象，请检查!")});
    EXPECT_EQ(SavedPrivileges(), (QStringList{"custom", "query", "edit"}));
}

TEST_F(TForeignDBSourceDefineViewTest, checks_the_required_settings_in_order)
{
    std::unique_ptr<TForeignDBSourceDefineView> view = OpenSource(QStringLiteral("DB2"));
    // All five are emptied together, so the sequence of hints shows the order in which the checks
    // run.
    for (QLineEdit *edit : {view->edtName, view->edtHost, view->edtPort, view->edtDBName, view->edtUser})
        edit->clear();

    ExpectChecksInOrder(*view, {
                                   {view->edtName, "提示|数据源名不能为空!"},
                                   {view->edtHost, "提示|服务器地址不能为空!"},
                                   {view->edtPort, "提示|端口号不能为空!"},
                                   {view->edtDBName, "提示|数据库名不能为空!"},
                                   {view->edtUser, "提示|账户不能为空!"},
                               });
}

TEST_F(TForeignDBSourceDefineViewTest, the_port_takes_digits_only)
{
    std::unique_ptr<TForeignDBSourceDefineView> view = OpenSource(QStringLiteral("DB2"));
    // Keyboard focus needs an active window; otherwise the key clicks below might not be handled
    // by the edit.
    ShowActive(*view);
    view->edtPort->clear();
    view->edtPort->setFocus();

    // Of these keys 8, 0, 8 and 1 get through, giving 8081. Backspace must still work and leaves
    // 808.
    QTest::keyClicks(view->edtPort, QStringLiteral("8a0-8 1"));
    QTest::keyClick(view->edtPort, Qt::Key_Backspace);

    EXPECT_EQ(view->edtPort->text(), QStringLiteral("808"));
    EXPECT_EQ(view->edtPassword->echoMode(), QLineEdit::Password);
}

TEST_F(TForeignDBSourceDefineViewTest, a_renamed_source_broadcasts_its_old_and_new_name)
{
    std::unique_ptr<TForeignDBSourceDefineView> view = OpenSource(QStringLiteral("DB2"));
    view->edtName->setText(QStringLiteral("SALES2"));

    ASSERT_TRUE(view->DoSave(false));

    // The first broadcast carries the new name, the id and, at the end, the old name. The second
    // names the source template with the same id.
    EXPECT_EQ(Broadcasts(2), (QStringList{QStringLiteral("updateTemplate|SALES2|41||SALES"),
                                          QStringLiteral("updateForm|数据库数据源|41||")}));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("编辑SALES2"));
}

TEST_F(TForeignDBSourceDefineViewTest, the_registration_page_opens_the_stored_source)
{
    // The encoded segment reads 销售库, which returns in the window title.
    std::unique_ptr<TForeignDBSourceDefineView> view =
        Open<TForeignDBSourceDefineView>(QStringLiteral("/admin/dbregister/%E9%94%80%E5%94%AE%E5%BA%93"));

    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("编辑销售库"));
    // The entry is shown as "My Sql", while the type saved for it in the anonymous test is
    // "MySql": the displayed text is not the stored value.
    EXPECT_EQ(view->cbbDBType->currentText(), QStringLiteral("My Sql"));
    EXPECT_EQ(view->edtPort->text(), QStringLiteral("3306"));
}

} // namespace
