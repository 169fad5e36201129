// The DudeDodod rendering of a detail table: the page of the application's
// "dudedododQuery" rule in a web view, switched to and from the data list
// by the render toggle, its toolbar, and the cookies its page sets.
#include "OrviDudedododQueryView.h"

#include "../../services/tests/TemplateFixture.h"
#include "DudedododCookieKit.h"
#include "LogicRegistration.h"
#include "OrviBizObjectSetRender.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"
#include "OrviCodeBlockContext.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "OrviDataGrid.h"
#include "OrviDataGridListView.h"
#include "OrviFormCtrlCenter.h"
#include "OrviMessages.h"
#include "OrviProcedureRegister.h"
#include "OrviResourceRule.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviToolBar2000.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "QuillTest.h"
#include "WkeWebbrowser.h"
#include "pageapp/PageAppTestBed.h"

#include <JsonNode.h>

#include <QtCore/QDateTime>
#include <QtCore/QUrl>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace dudedododviewtest {

// The toggle's default: the data list, counting its showings.
class TListRender : public IOrviBizObjectSetRender
{
public:
    void Show(const QString &) override { ++Shown; }
    void Hide() override {}
    void Rebuild() override {}
    void Refresh() override {}
    void ActivateView(bool) override {}
    QString GetRenderName() const override { return QStringLiteral("dataListView"); }
    void UpdateToolBar(TOrviToolbarManager &) override {}

    int Shown = 0;
};

class TOrviDudedododQueryViewTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(QStringLiteral("/app/销售订单/list"));
        Host.resize(400, 300);
        auto list = std::make_unique<TListRender>();
        List = list.get();
        Toggle = std::make_unique<TOrviMultiBizObjectSetRenderToggle>(std::move(list));
        Toggle->Init(&Host, {});
        Toggle->InitPageServce(FService);
    }
    void TearDown() override
    {
        Toggle.reset();
        StopPageApp();
    }

    // The rule "dudedododQuery" for 销售订单, made absolute against the page.
    QString QueryUrl(const QString &ATemplate = QStringLiteral("销售订单")) const
    {
        TOrviResourceRule rule;
        rule.ReadFromJson(FServer.Get(QStringLiteral("/_test/resource-rule"))->Get(QStringLiteral("resourceRule")));
        QString url;
        EXPECT_TRUE(rule.FindResInfo(QStringLiteral("dudedododQuery"), url));
        return FService->GetFullTargetUrl(url.replace(QStringLiteral("{templateName}"), ATemplate));
    }
    int PageRequests() const
    {
        int count = 0;
        for (const plat::JsonPtr &request : FServer.Requests())
            count += request->GetString(QStringLiteral("path")).startsWith(u"/app/dudedodod/");
        return count;
    }
    TOrviDudedododQueryView &View() const
    {
        return dynamic_cast<TOrviDudedododQueryView &>(*Toggle->CurrRender());
    }
    QStringList StoredNames(std::size_t AAtLeast = 0) const { return dudedododtest::StoredCookieNames(FMain, AAtLeast); }
    static void Settle(int AMilliseconds = 500) { dudedododtest::Settle(AMilliseconds); }
    static QString Fresh() { return QString::number(QDateTime::currentMSecsSinceEpoch()); }

    QWidget Host;
    TListRender *List = nullptr;
    std::unique_ptr<TOrviMultiBizObjectSetRenderToggle> Toggle;
};

TEST_F(TOrviDudedododQueryViewTest, the_same_address_twice_navigates_once_and_another_navigates)
{
    const QString url = QueryUrl();

    Toggle->Toggle(QStringLiteral("dudedododQueryView"), url, true);

    ASSERT_EQ(Toggle->GetCurrRenderName(), QStringLiteral("dudedododQueryView"));
    ASSERT_TRUE(quilltest::WaitFor([this] { return PageRequests() == 1; }));
    EXPECT_FALSE(View().Webbrowser().isHidden());

    Toggle->Toggle(QStringLiteral("DudedododQueryView"), url, true);

    EXPECT_TRUE(Toggle->GetIsDefView());
    EXPECT_EQ(List->Shown, 1);

    Toggle->Toggle(QStringLiteral("dudedododQueryView"), url, true);
    Settle();

    EXPECT_EQ(PageRequests(), 1);
    EXPECT_EQ(View().Url(), url);

    View().Show(QueryUrl(QStringLiteral("采购订单")));

    EXPECT_TRUE(quilltest::WaitFor([this] { return PageRequests() == 2; }));
}

TEST_F(TOrviDudedododQueryViewTest, the_web_view_fills_the_host_and_hides_with_the_view)
{
    Toggle->Toggle(QStringLiteral("dudedododQueryView"), QueryUrl(), true);
    TWkeWebbrowser &web = View().Webbrowser();
    Host.show();

    EXPECT_EQ(web.parentWidget(), &Host);
    EXPECT_TRUE(quilltest::WaitFor([&] { return web.geometry() == Host.rect(); }));
    EXPECT_TRUE(web.UserAgent().contains(u"Chrome")) << web.UserAgent().toStdString();

    Toggle->ToggleToDef();

    EXPECT_TRUE(web.isHidden());
}

TEST_F(TOrviDudedododQueryViewTest, the_toolbar_keeps_the_dudedodod_button_and_refresh_until_the_view_hides)
{
    QToolBar control;
    TOrviToolbarManager manager;
    TOrviToolBar &bar = *manager.Add(std::make_unique<TOrviToolBar2000>(control));
    for (const char *name : {"s_refresh", "s_openDudedododQueryPage", "s_print", "s_exportExcel", "s_hidden"}) {
        TOrviToolBarBtn *btn = bar.Add(bar.CreateBtn());
        btn->SetName(QString::fromLatin1(name));
        btn->SetCaption(QString::fromLatin1(name));
    }
    manager.FindBtn(QStringLiteral("s_hidden"))->SetVisible(false);
    const auto visible = [&](const char *AName) { return manager.FindBtn(QString::fromLatin1(AName))->Visible(); };
    TOrviToolBarBtn &dudedodod = *manager.FindBtn(QStringLiteral("s_openDudedododQueryPage"));
    Toggle->Toggle(QStringLiteral("dudedododQueryView"), QueryUrl(), true);

    View().UpdateToolBar(manager);

    EXPECT_EQ(dudedodod.Caption(), QStringLiteral("数据列表"));
    EXPECT_EQ(dudedodod.ImageIndex(), 49);
    EXPECT_TRUE(visible("s_refresh"));
    EXPECT_TRUE(visible("s_openDudedododQueryPage"));
    EXPECT_FALSE(visible("s_print"));
    EXPECT_FALSE(visible("s_exportExcel"));

    bar.Remove(manager.FindBtn(QStringLiteral("s_exportExcel")));
    Toggle->ToggleToDef();

    EXPECT_EQ(dudedodod.Caption(), QStringLiteral("DudeDodod"));
    EXPECT_EQ(dudedodod.ImageIndex(), 83);
    EXPECT_TRUE(visible("s_print"));
    EXPECT_TRUE(visible("s_refresh"));
    EXPECT_FALSE(visible("s_hidden"));
}

// The page sets a cookie for its host, "orviToken" for its host and one for
// other.example: only the first reaches the cookie store. (A page shown by
// an earlier test may still hand in its own "dudeQuery".)
TEST_F(TOrviDudedododQueryViewTest, only_the_pages_own_cookie_is_stored_never_a_login_cookie)
{
    Toggle->Toggle(QStringLiteral("dudedododQueryView"), QueryUrl(), true);

    ASSERT_TRUE(StoredNames(1).contains(QStringLiteral("dudeQuery"))) << StoredNames().join(u' ').toStdString();
    Settle();

    QStringList others = StoredNames();
    others.removeAll(QStringLiteral("dudeQuery"));
    EXPECT_TRUE(others.isEmpty()) << others.join(u' ').toStdString();
}

TEST_F(TOrviDudedododQueryViewTest, cookies_of_other_hosts_and_login_cookies_are_dropped)
{
    Toggle->Toggle(QStringLiteral("dudedododQueryView"), QueryUrl(), true);
    ASSERT_TRUE(quilltest::WaitFor([this] { return StoredNames().contains(QStringLiteral("dudeQuery")); }));
    TWkeWebbrowser &web = View().Webbrowser();
    const QString host = QUrl(web.LocationURL()).host();
    const QString value = Fresh();

    for (const auto &[domain, name] : std::initializer_list<std::pair<QString, QString>>{
             {QStringLiteral("other.example"), QStringLiteral("elsewhere")},
             {QStringLiteral("sub.") + host, QStringLiteral("sub")},
             {host, QStringLiteral("token")},
             {QStringLiteral(".") + host, QStringLiteral("orviToken")},
             {QString(), QStringLiteral("nodomain")},
             {QStringLiteral("LOCALHOST"), QStringLiteral("dudeOwn")}})
        web.OnSetCookie(web, domain, QStringLiteral("/"), name, value);
    ASSERT_TRUE(quilltest::WaitFor([this] { return StoredNames().contains(QStringLiteral("dudeOwn")); }));
    Settle();

    QStringList stored = StoredNames();
    stored.removeAll(QStringLiteral("dudeQuery"));
    EXPECT_EQ(stored, QStringList{"dudeOwn"});
}

TEST_F(TOrviDudedododQueryViewTest, without_a_page_service_the_view_shows_and_keeps_no_cookie)
{
    TOrviDudedododQueryView view(&Host, nullptr);

    view.Show(QueryUrl());
    view.Webbrowser().OnSetCookie(view.Webbrowser(), QStringLiteral("127.0.0.1"), QStringLiteral("/"),
                                  QStringLiteral("dudeOwn"), Fresh());
    Settle(200);

    EXPECT_EQ(view.Url(), QueryUrl());
    EXPECT_TRUE(StoredNames().isEmpty());
}

// The list view of 订单明细 on the page of the sales order's list, with the
// rules of the server and a toolbar of its own.
class TQueryListView : public TOrviDataGridListView
{
public:
    using TOrviBizView::GetFullUrl;

    TGxCustomDataGrid *GetListGrid() override { return &Grid; }
    void DoBareLoadDataList(TOrviDataTable &) override {}
    QString TemplateName() override { return QStringLiteral("销售订单"); }
    QString GetResourceRule(const QString &ARuleName) override { return Rules.GetRuleUrl(ARuleName); }
    QString GetFullUrl() override { return GetPageService() ? GetPageService()->FullUrl() : QString(); }

    TOrviDataGrid Grid;
    TOrviResourceRule Rules;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

class TListDudedododTest : public TOrviDudedododQueryViewTest
{
protected:
    void SetUp() override
    {
        TOrviDudedododQueryViewTest::SetUp();
        RegisterLogic();
        RegisterSheetInfoKinds();
        ListView = std::make_unique<TQueryListView>();
        ListView->InitPageService(FService);
        ListView->Rules.ReadFromJson(
            FServer.Get(QStringLiteral("/_test/resource-rule"))->Get(QStringLiteral("resourceRule")));
        ListView->Grid.SetColCount(5);
        ListView->Grid.SetRowCount(2);
        ListView->InitBizTableManager(ListView->Grid, QStringLiteral("销售订单"), *Template->TableMaps().Items(1), true,
                                      QStringLiteral("查询"));
        TOrviToolbarManager &manager =
            dynamic_cast<TOrviFormCtrlCenter &>(*ListView->FormCtrlCenter()).ToolBarManager();
        TOrviToolBar &bar = *manager.Add(std::make_unique<TOrviToolBar2000>(ToolBar));
        for (const char *name : {"s_refresh", "s_openDudedododQueryPage", "s_print"}) {
            TOrviToolBarBtn *btn = bar.Add(bar.CreateBtn());
            btn->SetName(QString::fromLatin1(name));
            btn->SetCaption(QStringLiteral("DudeDodod"));
        }
        Button = manager.FindBtn(QStringLiteral("s_openDudedododQueryPage"));
        Print = manager.FindBtn(QStringLiteral("s_print"));
        Refresh = manager.FindBtn(QStringLiteral("s_refresh"));
    }
    void TearDown() override
    {
        ListView.reset();
        TOrviDudedododQueryViewTest::TearDown();
    }
    // The client procedure "openDudedododSearchPage" run in the list view.
    void OpenQueryPage()
    {
        const std::unique_ptr<TOrviClientProcedure> procedure =
            TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("openDudedododSearchPage"));
        const TspRef<IOrviCodeBlockContext> context = ListView->CreateExceuteContext(nullptr);
        const TspRef<IOrviProcedureExecutor> executor = procedure->CreateExecuter();
        executor->Init(*context);
        ASSERT_TRUE(executor->Execute(nullptr));
    }
    TOrviDudedododQueryView &ListQueryView() const
    {
        return dynamic_cast<TOrviDudedododQueryView &>(*ListView->GetDataListSet()->RenderToggle().CurrRender());
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    QToolBar ToolBar;
    std::unique_ptr<TQueryListView> ListView;
    TOrviToolBarBtn *Button = nullptr;
    TOrviToolBarBtn *Print = nullptr;
    TOrviToolBarBtn *Refresh = nullptr;
};

TEST_F(TListDudedododTest, the_procedure_shows_the_rule_s_page_in_the_list_and_toggles_back)
{
    OpenQueryPage();

    ASSERT_EQ(ListView->GetCurrRenderName(), QStringLiteral("dudedododQueryView"));
    const QString rule = ListView->Rules.GetRuleUrl(QStringLiteral("dudedododQuery"));
    EXPECT_EQ(ListQueryView().Url(), ListView->GetFullUrl(rule));
    EXPECT_TRUE(quilltest::WaitFor([this] { return PageRequests() == 1; }));
    EXPECT_EQ(Button->Caption(), QStringLiteral("数据列表"));
    EXPECT_EQ(Button->ImageIndex(), 49);
    EXPECT_FALSE(Print->Visible());
    EXPECT_TRUE(Refresh->Visible());

    OpenQueryPage();

    EXPECT_EQ(ListView->GetCurrRenderName(), QStringLiteral("dataListView"));
    EXPECT_EQ(Button->Caption(), QStringLiteral("DudeDodod"));
    EXPECT_EQ(Button->ImageIndex(), 83);
    EXPECT_TRUE(Print->Visible());
}

TEST_F(TListDudedododTest, the_same_address_twice_navigates_once)
{
    OpenQueryPage();
    ASSERT_TRUE(quilltest::WaitFor([this] { return PageRequests() == 1; }));
    OpenQueryPage();

    OpenQueryPage();
    Settle();

    EXPECT_EQ(ListView->GetCurrRenderName(), QStringLiteral("dudedododQueryView"));
    EXPECT_EQ(PageRequests(), 1);
}

// The page's cookies go to the store of the list view's page service.
TEST_F(TListDudedododTest, the_page_s_own_cookie_reaches_the_list_view_s_page_service)
{
    OpenQueryPage();

    EXPECT_TRUE(StoredNames(1).contains(QStringLiteral("dudeQuery"))) << StoredNames().join(u' ').toStdString();
}

} // namespace dudedododviewtest
