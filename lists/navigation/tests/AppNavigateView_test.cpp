#include "AppNavigateView.h"

#include "AppNavigateFillterView.h"
#include "GxTreeNode.h"
#include "NetViewsModalSpy.h"
#include "OrviAppNavigateSkin.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviCacheData.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviDrawPanel.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormNaviTreeView.h"
#include "OrviMessages.h"
#include "OrviNetResponse.h"
#include "OrviPanel.h"
#include "OrviPopupMenuView.h"
#include "OrviProtocol.h"
#include "OrviShapeControl.h"
#include "OrviVornGridNaviTreeView.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <OrviCopyData.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace AppNavigateView_test {

using quilltest::WaitFor;

// The navigation page of the local platform server, loaded as its page
// shows it; the recording main window holds the page's data cache, and the
// page's questions are answered and recorded.
class TAppNavigateViewTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        FMain.SetAnswer([this](const TProxyMessage &AMessage) -> plat::LRESULT {
            if (AMessage.Kind != orviMsg::ResourceBlock)
                return 0;
            return plat::LRESULT(FBlocks.Request(TOrviProtocol::UrlDecode(AMessage.Text()), AMessage.Message.WParam));
        });
        StartPageApp(QStringLiteral("/app/catalog"));
        FServer.Reset();
    }
    void TearDown() override
    {
        FView.reset();
        StopPageApp();
    }

    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/folders?") + AQuery); }
    TAppNavigateView &Open(const QString &APath = QStringLiteral("/app/catalog"))
    {
        FService = FManager.GetPageService(FServer.Url(APath), nullptr);
        FView = std::make_unique<TAppNavigateView>();
        FView->InitPageService(FService);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(APath), QString(), response);
        FView->InitView(response, QString());
        FView->InitPageEvents(FApp->Events);
        FView->show();
        QCoreApplication::processEvents();
        FServer.Reset();
        return *FView;
    }

    // The rows in order, each caption behind a "-" per level.
    QStringList Rows() const
    {
        QStringList rows;
        const TGxTree &tree = FView->NaviTreeView().Tree();
        for (int i = 0; i < tree.Count(); ++i)
            rows << QString(tree.Items(i)->Level(), u'-') + tree.Items(i)->Caption();
        return rows;
    }
    TGxTreeNode *Row(const QString &ACaption) const
    {
        const TGxTree &tree = FView->NaviTreeView().Tree();
        for (int i = 0; i < tree.Count(); ++i)
            if (tree.Items(i)->Caption() == ACaption)
                return tree.Items(i);
        return nullptr;
    }
    TOrviCatalogNode *Node(const QString &ACaption) const
    {
        return static_cast<TOrviCatalogNode *>(Row(ACaption)->Data());
    }
    void Select(const QString &ACaption) const { FView->NaviTreeViewController().OnSelectNode(Node(ACaption)); }
    void PopupOn(const QString &ACaption) const
    {
        bool goOn = false;
        FView->NaviTreeViewController().OnPopupEvent(ACaption.isEmpty() ? nullptr : Node(ACaption), 0, goOn, 0);
        FView->PopupMenu().hide();
    }
    QAction *MenuItem(const QString &AText) const
    {
        for (QAction *action : FView->PopupMenu().actions())
            if (action->text() == AText)
                return action;
        return nullptr;
    }

    // What the page application sent the browser window for each message
    // of that number: the address and the line after it (a new page's
    // bookmark, another page's target), once the posted messages ran.
    QStringList Opened(plat::UINT AMsg) const
    {
        QCoreApplication::processEvents();
        return Sent(AMsg);
    }
    QStringList Sent(plat::UINT AMsg) const
    {
        QStringList opened;
        for (const TProxyMessage &message : Got(FBrowser, AMsg, 0)) {
            const QStringList lines = DecodeCopyDataLines(message.Text());
            opened << QUrl::fromPercentEncoding(lines.value(0).toUtf8()) + u'|' + lines.value(1);
        }
        return opened;
    }
    QString Url(const QString &APath) const { return FServer.Url(APath); }
    int Count(const QString &AMethodPath) const { return int(FServer.Paths().count(AMethodPath)); }
    // Runs the page's redirect and waits until the view went there.
    void Redirect(const QString &APath)
    {
        FApp->Events.FOnRedirect(nullptr, Url(APath), QString(), QString());
        ASSERT_TRUE(WaitFor([&] { return FView->Url() == Url(APath); }));
    }

    TOrviResList FBlocks;
    std::unique_ptr<TAppNavigateView> FView;
    netviewstest::TModalSpy FModal;
};

TEST_F(TAppNavigateViewTest, is_registered_for_the_catalogue_as_the_navigation_tree)
{
    TOrviBizContentProcessRegister::Create();
    TOrviContentTypeMapViewRegister::Create();

    RegisterAppNavigateView();

    const TOrviViewClass *found = TOrviContentTypeMapViewRegister::FindViewClass("application/x-orvi-catalog+json");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "AppNavigateView");
    const TAppNavigateView view;
    EXPECT_EQ(view.GetFormViewClassID(), "catalogView");
    EXPECT_EQ(view.windowTitle(), "导航树");
    TOrviContentTypeMapViewRegister::Free();
    TOrviBizContentProcessRegister::Free();
}

TEST_F(TAppNavigateViewTest, the_catalogue_shows_from_its_top_folder_and_a_catalogue_class_from_its_children)
{
    Open();
    const QStringList whole = Rows();
    Hook("catalogClass=plain");

    Open();

    EXPECT_EQ(whole.value(0), "根目录");
    EXPECT_TRUE(whole.contains("-销售订单"));
    EXPECT_EQ(Rows(), (QStringList{"销售订单", "收款单", "开发工具", "A", "-B", "-采购订单", "C", "首页"}));
    EXPECT_EQ(Row("首页")->Note(), "home");
}

TEST_F(TAppNavigateViewTest, a_root_path_shows_its_part_with_a_home_row_and_a_missing_one_the_whole_tree)
{
    const struct
    {
        const char *Path;
        QStringList Rows;
    } cases[] = {
        {"/app/catalog?rootpath=%E6%A0%B9%E7%9B%AE%E5%BD%95/A", {"B", "采购订单", "首页"}},
        {"/app/catalog?rootpath=A%5CB", {"首页"}},
        {"/app/catalog?rootpath=%E4%B8%8D%E5%9C%A8", {"根目录", "-销售订单", "-收款单", "-开发工具", "-A", "--B",
                                                     "--采购订单", "-C"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Path);

        Open(QString::fromUtf8(c.Path));

        EXPECT_EQ(Rows(), c.Rows);
    }
}

TEST_F(TAppNavigateViewTest, selecting_a_node_opens_its_address_in_its_target_once_the_click_is_done)
{
    Open();

    Select("销售订单");
    const QStringList before = Sent(orviMsg::NewPage);
    const QStringList after = Opened(orviMsg::NewPage);

    EXPECT_TRUE(before.isEmpty());
    EXPECT_EQ(after, QStringList{Url("/app/销售订单/list") + "|"});
}

TEST_F(TAppNavigateViewTest, the_menu_opens_in_a_new_page_whatever_the_target)
{
    Open();
    Node("销售订单")->Target = QStringLiteral("side");

    PopupOn("销售订单");
    MenuItem("在新标签页中打开")->trigger();

    EXPECT_EQ(Opened(orviMsg::NewPage), QStringList{Url("/app/销售订单/list") + "|"});
    EXPECT_TRUE(Sent(orviMsg::ActivatePage).isEmpty());
    EXPECT_TRUE(MenuItem("刷新当前节点")->isVisible());
}

TEST_F(TAppNavigateViewTest, nothing_opens_in_design_mode_for_a_folder_or_for_another_scheme)
{
    Open();
    TGxTreeNode *folder = Row("A");
    const bool expandedBefore = folder->GetExpanded();

    Select("A");
    Node("销售订单")->Href = QStringLiteral("file:///etc/passwd");
    Select("销售订单");
    Node("销售订单")->Href = QStringLiteral("/app/销售订单/list");
    FApp->Events.FOnDesignMode(nullptr, true);
    Select("销售订单");

    EXPECT_NE(folder->GetExpanded(), expandedBefore);
    EXPECT_TRUE(Opened(orviMsg::NewPage).isEmpty());
    EXPECT_TRUE(Sent(orviMsg::ActivatePage).isEmpty());
}

TEST_F(TAppNavigateViewTest, a_redirect_to_the_shown_address_and_token_changes_nothing)
{
    Open();

    FApp->Events.FOnRedirect(nullptr, FView->Url(), QString(), QString());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(FServer.Paths(), QStringList());
}

TEST_F(TAppNavigateViewTest, a_redirect_to_the_shown_address_with_another_token_asks_the_server_once)
{
    const TspRef<IOrviCookieStore> former = GetOrviCookieStore();
    TOrviCookieHook hook;
    SetOrviCookieStore(CreateLocalCookieStore(&hook));
    const auto restore = qScopeGuard([&] { SetOrviCookieStore(former); });
    Open();
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/", "orviToken", "T2");

    FApp->Events.FOnRedirect(nullptr, FView->Url(), QString(), QString());

    ASSERT_TRUE(WaitFor([&] { return !FServer.Paths().isEmpty(); }));
    EXPECT_EQ(FServer.Paths(), QStringList{"GET /app/catalog"});
}

TEST_F(TAppNavigateViewTest, coming_back_from_another_application_restores_its_tree_from_the_cache)
{
    Open();
    Row("A")->Expand();
    FView->NaviTreeView().SetCurRow(Row("采购订单")->RowIndex());

    Redirect("/app/catalog/b");
    const QStringList atB = FServer.Paths();
    FServer.Reset();
    Redirect("/app/catalog");

    EXPECT_EQ(atB, QStringList{"GET /app/catalog/b"});
    EXPECT_EQ(FServer.Paths(), QStringList());
    EXPECT_TRUE(Row("A")->GetExpanded());
    EXPECT_EQ(FView->NaviTreeView().CurNode(), Row("采购订单"));
}

TEST_F(TAppNavigateViewTest, refreshing_a_node_needs_the_catalogues_class_template)
{
    Hook("catalogClass=none");
    Open();

    PopupOn("A");
    MenuItem("刷新当前节点")->trigger();

    ASSERT_TRUE(WaitFor([&] { return !FModal.Shown.isEmpty(); }));
    EXPECT_EQ(FModal.Shown, QStringList{"提示|不支持刷新指定节点:未找到目录模板属性"});
    EXPECT_EQ(FServer.Paths(), QStringList());
}

TEST_F(TAppNavigateViewTest, refreshing_a_node_posts_its_folder_query)
{
    Open();

    PopupOn("A");
    MenuItem("刷新当前节点")->trigger();

    ASSERT_TRUE(WaitFor([&] { return Count("POST /app/query/folder") == 1; }));
    const plat::JsonPtr query = plat::TJsonNode::Parse(FServer.LastRequest()->Get("parts")->Elements()[0]->GetString("text"));
    EXPECT_EQ(query->Get("filter")->Elements()[0]->Get("expressionList")->Elements()[0]->GetString("value"), "11");
    EXPECT_TRUE(Row("B"));
}

TEST_F(TAppNavigateViewTest, a_catalogue_broadcast_without_an_id_reloads_the_page_and_a_deleted_form_leaves)
{
    Open();
    TOrviDelFormBroadcastMsg deleted;
    deleted.FTemplateName = QStringLiteral("template");
    deleted.FFormID = QStringLiteral("1001");

    FView->DoObserveViewMsg(deleted);
    const bool deletedRow = !Row("销售订单") && !FView->MemoeryNaviTree().FindNode("template", "1001");
    FView->DoObserveViewMsg(TOrviUpdateCatalogBroadcastMsg());

    EXPECT_TRUE(deletedRow);
    ASSERT_TRUE(WaitFor([&] { return Count("GET /app/catalog") == 1; }));
    EXPECT_TRUE(Row("销售订单"));
}

TEST_F(TAppNavigateViewTest, a_catalogue_broadcast_for_a_shown_folder_reloads_it_once_the_broadcast_is_handled)
{
    Open();
    TOrviUpdateCatalogBroadcastMsg updated;
    updated.CatalogID = QStringLiteral("11");

    FView->DoObserveViewMsg(updated);
    const int during = Count("POST /app/query/folder");

    ASSERT_TRUE(WaitFor([&] { return Count("POST /app/query/folder") == 1; }));
    EXPECT_EQ(during, 0);
    EXPECT_EQ(Count("GET /app/catalog"), 0);
    EXPECT_TRUE(Row("B"));
}

TEST_F(TAppNavigateViewTest, a_linked_skin_falls_back_to_the_first_nodes_style_then_to_the_default)
{
    Open();
    FView->ApplySkin(R"({"linkID": "111"})");
    const plat::TColor withoutStyle = FView->NaviTreeView().BgColor();
    Hook("styleFolder=1&style=green");
    Open();

    FView->ApplySkin(R"({"linkID": "111"})");

    EXPECT_EQ(withoutStyle, TOrviAppNavigateSkin::GetDefSkinTreeColor());
    EXPECT_EQ(FView->NaviTreeView().BgColor(), plat::TColor(0x578B2E));
    EXPECT_EQ(FView->pnlNaviTree->geometry().topLeft(), QPoint(4, 40 + 6));
}

TEST_F(TAppNavigateViewTest, a_body_picture_shows_on_the_background_panel_and_a_failing_one_hides_it)
{
    const struct
    {
        const char *Style;
        bool Shown;
        std::uint32_t SceneColour;
    } cases[] = {{"picture", true, 0xFFFFFFFF}, {"missingPicture", false, 0xFF2E8B57}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Style);
        Hook(QStringLiteral("styleFolder=1&style=") + c.Style);

        Open();

        EXPECT_EQ(!FView->BgImage().IsHide(), c.Shown);
        EXPECT_EQ(FView->DrawPanel().ShapeControl()->BackgroundColor(), c.SceneColour);
    }
}

TEST_F(TAppNavigateViewTest, a_skin_text_that_is_no_json_is_hinted)
{
    Open();

    FView->ApplySkin("{bad");

    EXPECT_EQ(FModal.Shown, QStringList{"提示|加载样式出错:样式数据不是正确的JSON格式"});
}

TEST_F(TAppNavigateViewTest, the_server_filter_asks_its_interface_for_18_rows_and_opens_their_addresses)
{
    // "_blank" opens a new page; no target names a page of its own.
    const struct
    {
        const char *Class;
        plat::UINT Message;
    } cases[] = {{"list", orviMsg::NewPage}, {"listNoTarget", orviMsg::ActivatePage}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Class);
        Hook(QStringLiteral("catalogClass=") + c.Class);
        Open();

        FView->edtQuery->setText("abc");
        const plat::JsonPtr run = FServer.LastRequest();
        const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        FView->FillterView()->Popuper()->DoHandleKeyDown(enter);

        EXPECT_EQ(QUrl::fromPercentEncoding(run->GetString("path").toUtf8()), "/app/query/目录树/nav_search");
        const plat::JsonPtr body = plat::TJsonNode::Parse(run->Get("parts")->Elements()[0]->GetString("text"));
        EXPECT_EQ(body->Get("paramList")->AsJson(), R"([{"param":"过滤值","value":"abc"}])");
        EXPECT_EQ(body->Get("pageInfo")->GetInteger("pageSize"), 18);
        const TGxTree &rows = FView->FillterView()->DataGrid().Tree();
        ASSERT_EQ(rows.Count(), 2);
        EXPECT_EQ(rows.Items(1)->Caption(), "abc客户");
        const QStringList opened = Opened(c.Message);
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.back(), Url("/app/销售订单/list") + u'|');
    }
}

TEST_F(TAppNavigateViewTest, a_filter_field_bound_to_a_drop_list_searches_the_catalogue)
{
    Hook("catalogClass=dropList");
    Open();

    FView->edtQuery->setText("cg");

    EXPECT_FALSE(FView->FillterView()->IsServerFilter());
    EXPECT_FALSE(FServer.Paths().join(u' ').contains("nav_"));
    EXPECT_EQ(FView->FillterView()->DataGrid().Tree().Items(0)->Caption(), "采购订单");
}

TEST_F(TAppNavigateViewTest, a_closed_catalogue_leaves_no_redirect_skin_or_design_handler_behind)
{
    Open();
    ASSERT_TRUE(FApp->Events.FOnRedirect);

    FView.reset();

    EXPECT_FALSE(FApp->Events.FOnRedirect);
    EXPECT_FALSE(FApp->Events.FOnSkin);
    EXPECT_FALSE(FApp->Events.FOnDesignMode);
    EXPECT_FALSE(FApp->Events.FOnActivate);
}

} // namespace AppNavigateView_test
