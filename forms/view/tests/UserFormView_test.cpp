#include "UserFormView.h"

#include "OrviAppInfoFiler.h"
#include "OrviBizContentProcess.h"
#include "OrviChoiceDialogs.h"
#include "OrviException.h"
#include "OrviProtocol.h"
#include "QuillTest.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <gtest/gtest.h>

#include <QtWidgets/QToolBar>

namespace UserFormViewTest {

// The open choices the view asked for; each is cancelled.
struct TCancelledChoices
{
    QList<TOrviFileChoice> Offered;
    TOrviChoiceDialogsScope Scope{Dialogs()};

    TOrviChoiceDialogs Dialogs()
    {
        TOrviChoiceDialogs dialogs;
        dialogs.ChooseOpenFile = [this](TOrviFileChoice &AChoice) {
            Offered << AChoice;
            return false;
        };
        return dialogs;
    }
};

QString JsonText(const plat::JsonPtr &AJson)
{
    return AJson ? AJson->AsJson() : QStringLiteral("(none)");
}


TEST(TUserFormView, is_registered_for_the_form_type_as_a_range_form_view)
{
    TOrviBizContentProcessRegister::Create();
    TOrviContentTypeMapViewRegister::Create();

    RegisterUserFormView();

    const TOrviViewClass *found = TOrviContentTypeMapViewRegister::FindViewClass("application/x-orvi-form+json");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "UserFormView");
    EXPECT_EQ(TUserFormView().GetFormViewClassID(), "rangeFormView");
    TOrviContentTypeMapViewRegister::Free();
    TOrviBizContentProcessRegister::Free();
}

TEST(TUserFormView, a_new_view_is_captioned_form_with_its_toolbar_above_the_content_panel)
{
    TUserFormView view;
    view.show();

    EXPECT_EQ(view.GetCaption(), "表单");
    auto *toolBar = qobject_cast<QToolBar *>(view.GetMainToolBarCtrl());
    ASSERT_NE(toolBar, nullptr);
    EXPECT_FALSE(toolBar->isFloatable());
    EXPECT_LT(toolBar->geometry().bottom(), view.ContentPanel()->geometry().top());
    EXPECT_EQ(view.ContentPanel()->width(), view.width());
}

TEST(TUserFormView, names_without_an_open_form)
{
    TUserFormView view;
    TGxFormulaValue value = TextValue(QStringLiteral("unchanged"));

    ASSERT_TRUE(view.FindData(QStringLiteral("prop_isFormListView"), value));
    EXPECT_EQ(value.ValueType, fvBoolean);
    EXPECT_FALSE(value.VBoolean);
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { view.FindData(QStringLiteral("x-orvi-form-delta"), value); }),
              "获取表单[x-orvi-form-delta]数据时失败，请检查！");
    value = TextValue(QStringLiteral("unchanged"));
    EXPECT_FALSE(view.FindData(QStringLiteral("prop_noSuchName"), value));
    EXPECT_EQ(value.VString, "unchanged");
}

TEST(TUserFormView, loading_a_form_file_without_an_existing_name_asks_and_a_cancel_changes_nothing)
{
    for (const QString &name : {QString(), QStringLiteral("/nonexistent/a.OrviForm")}) {
        SCOPED_TRACE(name.toStdString());
        TCancelledChoices choices;
        TUserFormView view;

        EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { view.LoadFromFile(name, nullptr); }),
                  "(nothing raised)");

        ASSERT_EQ(choices.Offered.size(), 1);
        EXPECT_EQ(choices.Offered[0].Title, "加载文件到表单");
        EXPECT_EQ(choices.Offered[0].Filter, "表单文件|*.OrviForm|所有文件|*");
        EXPECT_EQ(choices.Offered[0].FilterIndex, 1);
        EXPECT_EQ(choices.Offered[0].DefaultExt, "OrviForm");
        EXPECT_EQ(view.GetCaption(), "表单");
    }
}

TEST(TUserFormView, initial_values_come_from_the_buffered_answer_address_else_from_the_form)
{
    const plat::JsonPtr withValues = plat::TJsonNode::ParseUtf8(R"({"initValueList":{"联系人":"张三"}})");
    const plat::JsonPtr withoutValues = plat::TJsonNode::ParseUtf8(R"({"formId":"0"})");
    const plat::JsonPtr valuesNoObject = plat::TJsonNode::ParseUtf8(R"({"initValueList":"客户=ACME"})");
    const struct
    {
        const char *Url;
        plat::JsonPtr Form;
        bool IsBuffered;
        const char *Expected;
    } cases[] = {
        {"http://h/app/销售订单/new?客户=ACME", withoutValues, true, R"({"客户":"ACME"})"},
        {"http://h/app/new?%E5%AE%A2%E6%88%B7=ACME%20Ltd&n&x=1#b", withValues, true,
         R"({"客户":"ACME Ltd","n":"","x":"1"})"},
        {"http://h/app/销售订单/new", withValues, true, R"({"联系人":"张三"})"},
        {"http://h/app/销售订单/new?客户=ACME", withValues, false, R"({"联系人":"张三"})"},
        {"http://h/app/销售订单/new?", withoutValues, true, "(none)"},
        {"http://h/app/销售订单/new", valuesNoObject, false, "(none)"},
        {"http://h/app/销售订单/new", plat::JsonPtr(), false, "(none)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Url);

        const plat::JsonPtr values = TUserFormView::InitValueListOf(QString::fromUtf8(c.Url), c.Form, c.IsBuffered);

        const plat::JsonPtr expected = c.Expected[0] == '{' ? plat::TJsonNode::ParseUtf8(c.Expected) : plat::JsonPtr();
        EXPECT_EQ(JsonText(values), JsonText(expected));
    }
}

TEST(TUserFormView, the_left_bar_skin_names_the_catalogue_as_one_json_string)
{
    for (const QString &id : {QStringLiteral("c1"), QStringLiteral(R"(c"},"x":"1)"), QStringLiteral("目录\\1")}) {
        SCOPED_TRACE(id.toStdString());

        const plat::JsonPtr skin = plat::TJsonNode::Parse(TUserFormView::LeftBarSkinOf(id));

        ASSERT_TRUE(skin && skin->IsKind(plat::TJsonKind::Object));
        EXPECT_EQ(skin->GetString(QStringLiteral("linkID")), id);
        EXPECT_EQ(skin->Count(), 1);
    }
}

// The configured platform server is the home address of the settings.
class TUserFormViewSaveUrl : public testing::Test
{
protected:
    void SetUp() override
    {
        FFormerHome = GetAppInfoReader()->GetHomeURL();
        GetAppInfoWriter()->SetHomeURL(QStringLiteral("https://platform.example:8443/home"));
    }
    void TearDown() override { GetAppInfoWriter()->SetHomeURL(FFormerHome); }

    QString FFormerHome;
};

TEST_F(TUserFormViewSaveUrl, a_save_goes_only_to_the_views_origin_or_a_configured_platform_server)
{
    const QString view = QStringLiteral("http://127.0.0.1:8100/app/销售订单/1");
    const struct
    {
        const char *FormUrl;
        const char *Expected;
    } cases[] = {
        {"/app/销售订单/1", "http://127.0.0.1:8100/app/销售订单/1"},
        {"http://127.0.0.1:8100/app/x/2", "http://127.0.0.1:8100/app/x/2"},
        {"https://platform.example:8443/app/x/3", "https://platform.example:8443/app/x/3"},
        {"http://evil.example/app/x/1", "保存地址[http://evil.example/app/x/1]不属于当前平台服务器, 请联系开发人员检查!"},
        {"http://127.0.0.1:8101/app/x/1", "保存地址[http://127.0.0.1:8101/app/x/1]不属于当前平台服务器, 请联系开发人员检查!"},
        {"https://127.0.0.1:8100/app/x/1", "保存地址[https://127.0.0.1:8100/app/x/1]不属于当前平台服务器, 请联系开发人员检查!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FormUrl);
        QString url;

        const QString raised = quilltest::RaisedMessage<Exception>(
            [&] { url = TUserFormView::SaveUrlOf(view, QString::fromUtf8(c.FormUrl)); });

        EXPECT_EQ(raised == "(nothing raised)" ? TOrviProtocol::UrlDecode(url) : raised, QString::fromUtf8(c.Expected));
    }
}

} // namespace UserFormViewTest
