#include "UserFormView.h"

#include "ClientRegistration.h"
#include "NetViewsModalSpy.h"
#include "OrviAppInfoFiler.h"
#include "OrviBizCell.h"
#include "OrviBizContentProcess.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviChoiceDialogs.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviNetResponse.h"
#include "OrviProtocol.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormController.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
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

// A page process with the page service of form 5001 of the local platform
// server; views open offscreen as their page shows them, questions are
// answered through the modal spy.
class TUserFormViewServer : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(FormPath);
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        if (!IsClientLibraryRegistered())
            RegisterClientLibrary();
        FServer.Reset();
    }
    void TearDown() override
    {
        FView.reset();
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        StopPageApp();
    }

    std::unique_ptr<TUserFormView> NewView()
    {
        auto view = std::make_unique<TUserFormView>();
        view->resize(900, 600);
        view->InitPageService(FService);
        return view;
    }
    std::unique_ptr<TOrviStringResponse> Fetch(const QString &APath)
    {
        auto response = std::make_unique<TOrviStringResponse>();
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(APath), QString(), *response);
        return response;
    }
    // FView opened from APath as its page opens it.
    void Open(const QString &APath = FormPath)
    {
        FView = NewView();
        FView->InitView(*Fetch(APath), QString());
    }
    // The error of opening APath's answer in a new view, below the page's
    // own context, its details on further lines; "(opened)" when it opens.
    QString OpenError(const QString &APath, const std::function<void(TUserFormView &)> &APrepare = {})
    {
        FView = NewView();
        if (APrepare)
            APrepare(*FView);
        try {
            FView->InitView(*Fetch(APath), QString());
        } catch (const EOrviException &E) {
            return E.DetailMsgList() ? E.DetailMsgList()->join(u'\n') : E.Message();
        }
        return QStringLiteral("(opened)");
    }

    TOrviUserFormBizObjectSet &Set(const QString &ACaption) const
    {
        TOrviUserFormBizTableManager &manager = FView->BizTableManager();
        for (int i = 0; i < manager.Count(); ++i)
            if (manager.GetFormObjectSet(i)->GetBizClassCaption() == ACaption)
                return *manager.GetFormObjectSet(i);
        throw std::runtime_error("no such set");
    }
    TOrviBizCell &Cell(const QString &ASet, int ARecord, const QString &AField) const
    {
        TOrviUserFormBizObjectSet &set = Set(ASet);
        TOrviBizObject &record = *set.GetBizObject(ARecord);
        return *record.GetCellByField(record.FieldList().FindByCaption(AField));
    }
    // 订单明细's first 数量 typed anew.
    void EditAmount(int AValue = 7) { Cell(QStringLiteral("订单明细"), 0, QStringLiteral("数量")).SetAsInteger(AValue); }

    QList<plat::JsonPtr> Requests(const QString &AMethod) const
    {
        QList<plat::JsonPtr> found;
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("method") == AMethod)
                found << request;
        return found;
    }
    // The update broadcasts the browser got, as JSON.
    std::vector<plat::JsonPtr> Broadcasts(std::size_t AAtLeast = 0) const
    {
        std::vector<plat::JsonPtr> found;
        for (const TProxyMessage &message : Got(FBrowser, 1204, AAtLeast))
            found.push_back(plat::TJsonNode::Parse(TOrviProtocol::UrlDecode(message.Text())));
        return found;
    }

    static inline const QString FormPath = QStringLiteral("/app/销售订单/5001");
    std::unique_ptr<TUserFormView> FView;
    netviewstest::TModalSpy FSpy;
};

TEST_F(TUserFormViewServer, an_open_form_is_captioned_with_its_mode_template_and_code)
{
    Open();

    EXPECT_EQ(FView->GetCaption(), "编辑:销售订单[SO0001]");
    EXPECT_EQ(FView->GetFormID(), "5001");
    EXPECT_EQ(FView->TemplateName(), "销售订单");
    EXPECT_FALSE(FView->GetIsChanged());
    EXPECT_EQ(Cell(QStringLiteral("订单明细"), 0, QStringLiteral("数量")).AsInteger(), 2);
}

TEST_F(TUserFormViewServer, the_blank_form_address_opens_a_new_form_with_the_buffered_addresses_values)
{
    Open(QStringLiteral("/app/销售订单/new"));
    EXPECT_EQ(FView->GetCaption(), "新建:销售订单");

    FView = NewView();
    FView->SetIsUseLocalBuffer(true);
    FView->InitView(*Fetch(QStringLiteral("/app/销售订单/new?客户=ACME")), QString());

    EXPECT_EQ(FView->GetCaption(), "新建:销售订单");
    EXPECT_EQ(Cell(QStringLiteral("销售订单"), 0, QStringLiteral("客户")).AsString(), "ACME");
}

TEST_F(TUserFormViewServer, a_failing_open_names_the_open_and_a_form_load_error_stays_one)
{
    FServer.Get("/_test/bizforms?styleAnswer=500");
    EXPECT_EQ(OpenError(FormPath).section(u'\n', 0, 0), "打开表单出错，请重新打开!");
    FServer.Reset();

    EXPECT_EQ(OpenError(QStringLiteral("/app/销售订单/new"),
                        [](TUserFormView &AView) {
                            AView.OnInitNewForm = [](TUserFormView &, TOrviRangeForm &, const TOrviSheetInfoList &,
                                                     bool &) { throw EOrviFormLoadException(QStringLiteral("表单坏了")); };
                        }),
              "表单坏了");
}

} // namespace UserFormViewTest
