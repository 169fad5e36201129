// The API data source registration opened from the local platform server's
// designer page on its source template, saved as a template.
#include "ApiSourceDefineView.h"

#include "../../services/tests/ServiceViewTestKit.h"
#include "OrviForeignSourceTemplate.h"
#include "OrviUserCipher.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

namespace {

class TApiSourceDefineViewTest : public admintest::TServiceViewTest
{
protected:
    // The registration ERP with the stored encoded password "STORED"; AExtra
    // replaces keys of the record.
    std::unique_ptr<TApiSourceDefineView> OpenSource(const QString &AExtra = QStringLiteral(
                                                         R"({"formId":"31","classTemplateName":"API数据源"})"))
    {
        const QString config = QStringLiteral(
            R"({"apiSourceConfig":{"account":"erp","password":"STORED","appKey":"k1","appName":"erpApp",)"
            R"("apiSourceName":"erpService","apiSourceParamInfo":{"region":"east"}}})");
        plat::JsonPtr extra = plat::TJsonNode::Parse(config);
        const plat::JsonPtr more = plat::TJsonNode::Parse(AExtra);
        for (const plat::TJsonMember &member : more->Members())
            extra->Set(member.Key, member.Value);
        const QString path = QStringLiteral("/design/ERP?") + Query("type", TApiSourceDefineView::ContentType()) +
                             u'&' + Query("src", QStringLiteral("API数据源")) + u'&' + Query("extra", extra->AsJson());
        std::unique_ptr<TApiSourceDefineView> view = Open<TApiSourceDefineView>(path);
        EXPECT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
        FServer.Reset();
        Hints();
        return view;
    }
    static QString Query(const char *AKey, const QString &AValue)
    {
        return QString::fromLatin1(AKey) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(AValue));
    }
    static void SetParam(QTableWidget &AGrid, int ARow, const QString &AName, const QString &AValue)
    {
        AGrid.setRowCount(std::max(AGrid.rowCount(), ARow + 1));
        AGrid.setItem(ARow, 0, new QTableWidgetItem(AName));
        AGrid.setItem(ARow, 1, new QTableWidgetItem(AValue));
    }
    plat::JsonPtr SavedConfig() const { return PostedFormJson()->Get(QStringLiteral("apiSourceConfig")); }
};

TEST_F(TApiSourceDefineViewTest, shows_the_stored_record_under_its_caption)
{
    std::unique_ptr<TApiSourceDefineView> view = OpenSource();

    EXPECT_EQ(view->windowTitle(), QStringLiteral("编辑ERP"));
    EXPECT_EQ(view->edtPassword->text(), QStringLiteral("STORED"));
    EXPECT_EQ(view->edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(view->gridParams->item(0, 0)->text(), QStringLiteral("region"));
    EXPECT_EQ(view->gridParams->rowCount(), 2);
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TApiSourceDefineViewTest, saving_keeps_the_stored_password_and_encodes_a_typed_one)
{
    std::unique_ptr<TApiSourceDefineView> view = OpenSource();
    ASSERT_TRUE(view->DoSave(false));
    const QString untouched = SavedConfig()->GetString(QStringLiteral("password"));

    view->edtPassword->setText(QStringLiteral("x"));
    Q_EMIT view->edtPassword->textEdited(QStringLiteral("x"));
    ASSERT_TRUE(view->DoSave(false));
    const QString typed = SavedConfig()->GetString(QStringLiteral("password"));
    const QString shownAfterSave = view->edtPassword->text();

    view->edtPassword->setText(typed);
    Q_EMIT view->edtPassword->textEdited(typed);
    ASSERT_TRUE(view->DoSave(false));
    const QString retyped = SavedConfig()->GetString(QStringLiteral("password"));

    EXPECT_EQ(untouched, QStringLiteral("STORED"));
    EXPECT_EQ(typed, TOrviUserCipher::EncryptPWD(QStringLiteral("x"), lhtMD5));
    EXPECT_EQ(shownAfterSave, typed);
    EXPECT_EQ(retyped, TOrviUserCipher::EncryptPWD(typed, lhtMD5));
}

TEST_F(TApiSourceDefineViewTest, saves_the_registration_document)
{
    std::unique_ptr<TApiSourceDefineView> view = OpenSource();
    SetParam(*view->gridParams, 1, QStringLiteral("token"), QString());

    ASSERT_TRUE(view->DoSave(false)) << Hints().join(u'\n').toStdString();

    const plat::JsonPtr saved = PostedFormJson();
    EXPECT_EQ(saved->GetString(QStringLiteral("type")), QStringLiteral("apiProxy"));
    EXPECT_EQ(saved->GetInteger(QStringLiteral("imageIndex")), 39);
    EXPECT_EQ(saved->GetString(QStringLiteral("formStyle")), QStringLiteral("dlg"));
    EXPECT_EQ(SavedConfig()->Get(QStringLiteral("apiSourceParamInfo"))->AsJson(), QStringLiteral(R"({"region":"east"})"));
    EXPECT_TRUE(saved->Get(QStringLiteral("clientFormula"))->AsJson().contains(QStringLiteral("本表单.模板名")));
}

TEST_F(TApiSourceDefineViewTest, checks_the_required_settings_in_order)
{
    std::unique_ptr<TApiSourceDefineView> view = OpenSource();
    for (QLineEdit *edit : {view->edtName, view->edtUser, view->edtPassword, view->edtAppName, view->edtAppKey})
        edit->clear();

    ExpectChecksInOrder(*view, {
                                   {view->edtName, "提示|数据源名不能为空!"},
                                   {view->edtUser, "提示|账户不能为空!"},
                                   {view->edtPassword, "提示|密码不能为空!"},
                                   {view->edtAppName, "提示|AppName不能为空!"},
                                   {view->edtAppKey, "提示|AppKey不能为空!"},
                               });
}

TEST_F(TApiSourceDefineViewTest, parameters_need_names_once_each)
{
    std::unique_ptr<TApiSourceDefineView> view = OpenSource();
    ShowActive(*view);
    SetParam(*view->gridParams, 0, QString(), QStringLiteral("v"));

    EXPECT_FALSE(view->CheckForm());
    EXPECT_EQ(Hints(), QStringList{QStringLiteral("提示|参数名为空")});

    SetParam(*view->gridParams, 0, QStringLiteral("k"), QStringLiteral("1"));
    SetParam(*view->gridParams, 2, QStringLiteral(" K "), QStringLiteral("2"));
    EXPECT_FALSE(view->CheckForm());
    EXPECT_EQ(Hints(), QStringList{QStringLiteral("提示|参数名:K，在第1行与3行存在重复!")});
    EXPECT_EQ(view->gridParams->currentRow(), 2);
}

TEST_F(TApiSourceDefineViewTest, a_new_source_takes_its_catalogue_and_caption)
{
    std::unique_ptr<TApiSourceDefineView> view =
        OpenSource(QStringLiteral(R"({"formId":"0","classTemplateName":"API数据源","initValueList":)"
                                  R"({"catalogCaption":"系统管理","catalogId":"12"}})"));

    EXPECT_EQ(view->windowTitle(), QStringLiteral("新建外部数据源"));
    EXPECT_EQ(view->Record().CatalogID, QStringLiteral("12"));
    EXPECT_TRUE(view->Record().IsNonpersistent);
}

} // namespace

namespace {

TEST_F(TApiSourceDefineViewTest, a_new_source_updates_its_folder_and_a_renamed_one_its_template)
{
    std::unique_ptr<TApiSourceDefineView> created =
        OpenSource(QStringLiteral(R"({"formId":"0","classTemplateName":"API数据源","initValueList":)"
                                  R"({"catalogCaption":"系统管理","catalogId":"12"}})"));
    ASSERT_TRUE(created->DoSave(false));
    const QStringList afterCreate = Broadcasts(2);
    std::unique_ptr<TApiSourceDefineView> renamed = OpenSource();
    renamed->edtName->setText(QStringLiteral("ERP2"));

    ASSERT_TRUE(renamed->DoSave(false));

    EXPECT_EQ(afterCreate.value(0), QStringLiteral("updateCatalog|folder||12|"));
    const QStringList all = Broadcasts(4);
    EXPECT_EQ(all.mid(2), (QStringList{QStringLiteral("updateTemplate|ERP2|31|12|ERP"),
                                       QStringLiteral("updateForm|API数据源|31||")}));
}

} // namespace

namespace {

TEST_F(TApiSourceDefineViewTest, the_registration_page_opens_the_stored_source_and_saves_it_back)
{
    std::unique_ptr<TApiSourceDefineView> view = Open<TApiSourceDefineView>(QStringLiteral("/admin/apisource/ERP"));
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
    view->edtServiceName->setText(QStringLiteral("erp.v2"));

    ASSERT_TRUE(view->DoSave(false));

    std::unique_ptr<TApiSourceDefineView> reopened = Open<TApiSourceDefineView>(QStringLiteral("/admin/apisource/ERP"));
    EXPECT_EQ(reopened->windowTitle(), QStringLiteral("编辑ERP"));
    EXPECT_EQ(reopened->edtServiceName->text(), QStringLiteral("erp.v2"));
    EXPECT_EQ(reopened->edtPassword->text(), view->edtPassword->text());
}

} // namespace
