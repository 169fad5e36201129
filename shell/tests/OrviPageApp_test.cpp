#include "OrviPageApp.h"

#include "OrviCookieStore.h"
#include "OrviCookies.h"
#include "OrviCopyData.h"
#include "OrviProtocol.h"
#include "OrviTaskTransport.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TNavigation
{
    QString Url, Bookmark, Headers;
    TOrviDataAccessType AccessType = datComm;
};

// A page window handing its messages to the page application, with
// recording windows standing in for the browser and the main window.
class OrviPageAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FMain.Handle(), FBrowser.Handle(), QString());
        FApp->OnNavigate = [this](QObject *, const QString &AUrl, const QString &ABookmark, const QString &AHeaders,
                                  TOrviDataAccessType AType) { FNavigations.push_back({AUrl, ABookmark, AHeaders, AType}); };
    }
    void TearDown() override
    {
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
    }

    plat::LRESULT Order(const QStringList &ALines)
    {
        return SendCopyDataLines(FWindow, 1210, FBrowser.Handle(), ALines);
    }

    // Messages of that number that reached the window so far.
    static std::vector<TProxyMessage> Of(const TProxyWindow &AWindow, plat::UINT AMsg)
    {
        std::vector<TProxyMessage> found;
        for (const TProxyMessage &message : AWindow.Received())
            if (message.Message.Msg == AMsg || (message.Message.Msg == plat::WM_COPYDATA && message.Kind == AMsg))
                found.push_back(message);
        return found;
    }

    static void Settle() { quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(100)); }

    TProxyWindow FBrowser;
    TProxyWindow FMain;
    plat::HWND FWindow = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    std::vector<TNavigation> FNavigations;
};

} // namespace

TEST_F(OrviPageAppTest, a_blank_navigation_order_closes_the_page_and_keeps_its_tab)
{
    Order({"about:blank", "", "", "0"});
    Settle();

    const auto closes = Of(FBrowser, 1152);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].Message.WParam, plat::WPARAM(-1));
    EXPECT_TRUE(FNavigations.empty());
}

TEST_F(OrviPageAppTest, a_navigation_order_raises_the_navigate_event_with_its_values)
{
    Order({"http://h/a", "b", "X: 1", "2"});
    ASSERT_TRUE(quilltest::WaitFor([this] { return !FNavigations.empty(); }));

    EXPECT_EQ(FNavigations[0].Url, "http://h/a");
    EXPECT_EQ(FNavigations[0].Bookmark, "b");
    EXPECT_EQ(FNavigations[0].Headers, "X: 1");
    EXPECT_EQ(FNavigations[0].AccessType, datF5AndCtrl);
    EXPECT_EQ(FApp->Url(), "http://h/a");
}

TEST_F(OrviPageAppTest, a_refused_navigation_order_raises_the_redirect_event_and_answers_minus_one)
{
    QStringList redirects;
    FApp->Events.FOnCloseQuery = [](QObject *, bool AIsRedirect, bool &ACanClose) { ACanClose = !AIsRedirect; };
    FApp->Events.FOnRedirect = [&](QObject *, const QString &AUrl, const QString &, const QString &) {
        redirects << AUrl;
    };

    const plat::LRESULT result = Order({"http://h/b", "", "", "x"});

    EXPECT_EQ(result, -1);
    ASSERT_TRUE(quilltest::WaitFor([&] { return !redirects.isEmpty(); }));
    EXPECT_EQ(redirects, QStringList{"http://h/b"});
    EXPECT_TRUE(FNavigations.empty());
}

TEST_F(OrviPageAppTest, a_close_query_waits_for_the_counter_and_answers_once)
{
    FApp->IncrementCloseQuery();
    plat::SendMessage(FWindow, 1221);
    Settle();
    EXPECT_TRUE(Of(FBrowser, 1222).empty());

    FApp->DecrementCloseQuery();
    ASSERT_TRUE(quilltest::WaitFor([this] { return !Of(FBrowser, 1222).empty(); }));
    Settle();

    const auto answers = Of(FBrowser, 1222);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Message.WParam, 1u);
    EXPECT_EQ(plat::HWND(answers[0].Message.LParam), FWindow);
}

TEST_F(OrviPageAppTest, a_refusing_close_query_handler_answers_minus_one)
{
    int stops = 0;
    FApp->Events.FOnCloseQuery = [](QObject *, bool, bool &ACanClose) { ACanClose = false; };
    FApp->Events.FOnStop = [&](QObject *) { ++stops; };

    plat::SendMessage(FWindow, 1221);
    ASSERT_TRUE(quilltest::WaitFor([this] { return !Of(FBrowser, 1222).empty(); }));

    EXPECT_EQ(Of(FBrowser, 1222)[0].Message.WParam, plat::WPARAM(-1));
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(FApp->IsCloseQueryIng());
}

TEST_F(OrviPageAppTest, a_refresh_renavigates_while_paging_and_refreshes_otherwise)
{
    std::vector<TOrviDataAccessType> refreshes;
    FApp->Events.FOnRefreshUrl = [&](QObject *, TOrviDataAccessType AType) { refreshes.push_back(AType); };
    Order({"http://h/c", "", "", "0"});
    ASSERT_TRUE(quilltest::WaitFor([this] { return FNavigations.size() == 1; }));

    FApp->SetPageState(pasPaging);
    plat::SendMessage(FWindow, 1211, 0, datF5);
    FApp->SetPageState(pasPaged);
    plat::SendMessage(FWindow, 1211, 0, datF5AndCtrl);

    ASSERT_EQ(FNavigations.size(), 2u);
    EXPECT_EQ(FNavigations[1].Url, "http://h/c");
    EXPECT_EQ(FNavigations[1].AccessType, datF5);
    EXPECT_EQ(refreshes, std::vector<TOrviDataAccessType>{datF5AndCtrl});
}

TEST_F(OrviPageAppTest, a_broadcast_reaches_the_message_event_unless_the_page_sent_it)
{
    QStringList messages;
    FApp->Events.FOnMessage = [&](QObject *, const QString &AText) { messages << AText; };
    TProxyWindow other;

    SendCopyDataString(FWindow, 1204, FWindow, "own");
    SendCopyDataString(FWindow, 1204, other.Handle(), "other\r\nline");

    ASSERT_TRUE(quilltest::WaitFor([&] { return !messages.isEmpty(); }));
    Settle();
    EXPECT_EQ(messages, QStringList{"other\r\nline"});
}

TEST_F(OrviPageAppTest, a_service_request_is_queued_to_the_main_window_as_json)
{
    FApp->ServiceRequest("s", "/p", "R", 77);
    FApp->ServiceRequest("", "/p", "R", 77);

    ASSERT_TRUE(quilltest::WaitFor([this] { return !Of(FMain, 1140).empty(); }));
    Settle();
    const auto requests = Of(FMain, 1140);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Message.WParam, 77u);
    const plat::JsonPtr json = plat::TJsonNode::Parse(TOrviProtocol::UrlDecode(requests[0].Text()));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->AsJson(), R"({"service":"s","path":"\/p","data":"R"})");
}

// A task that travels as its own text.
class TTextTask : public TspInterfacedObject, public IOrviTextTask
{
public:
    explicit TTextTask(const QString &AText) : FText(AText) {}
    void Execute() override {}
    QString TaskClassName() const override { return QStringLiteral("TTextTask"); }
    QString TaskText() const override { return FText; }

private:
    QString FText;
};

TEST_F(OrviPageAppTest, a_main_task_is_queued_to_the_main_window_as_its_text_with_its_kind)
{
    RegisterTaskClass(QStringLiteral("TTextTask"), [](const QString &AText) { return spNew<TTextTask>(AText); });
    const auto task = spNew<TTextTask>(QStringLiteral("做"));

    FApp->PushMainTask(task.get(), 3);
    FApp->PushMainTask(nullptr, 4);

    ASSERT_TRUE(quilltest::WaitFor([this] { return !Of(FMain, 1198).empty(); }));
    Settle();
    const auto tasks = Of(FMain, 1198);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].Message.WParam, 3u);
    EXPECT_EQ(TOrviProtocol::UrlDecode(tasks[0].Text()), SerializeTask(*task));
    EXPECT_TRUE(DeserializeTask(TOrviProtocol::UrlDecode(tasks[0].Text())));
}

TEST_F(OrviPageAppTest, a_proxy_page_speaks_for_another_page_window_of_the_same_browser)
{
    const plat::HWND other = plat::AllocateHWnd([](plat::TMessage &) {});
    const std::unique_ptr<TOrviProxyPage> proxy = FApp->CreateProxyPage(other);

    proxy->SetCaption(QStringLiteral("另一页"));

    EXPECT_EQ(proxy->Browser(), FBrowser.Handle());
    ASSERT_TRUE(quilltest::WaitFor([this] { return !Of(FBrowser, 1155).empty(); }));
    const auto captions = Of(FBrowser, 1155);
    EXPECT_EQ(captions[0].Message.WParam, other);
    EXPECT_EQ(TOrviProtocol::UrlDecode(captions[0].Text()), QStringLiteral("另一页"));
    plat::DeallocateHWnd(other);
}

TEST_F(OrviPageAppTest, close_page_asks_for_a_query_only_on_a_float_page)
{
    FApp->ClosePage();
    FApp->SyncFloat("http://h/f", "");
    FApp->ClosePage();

    ASSERT_TRUE(quilltest::WaitFor([this] { return Of(FBrowser, 1152).size() == 2; }));
    const auto closes = Of(FBrowser, 1152);
    EXPECT_EQ(closes[0].Message.WParam, 0u);
    EXPECT_EQ(closes[1].Message.WParam, 1u);
}

TEST_F(OrviPageAppTest, orders_with_results_answer_from_their_handlers)
{
    FApp->Events.FOnQuestButtonState = [](QObject *, bool &AForward, bool &ABack, bool &AStop, bool &ARefresh) {
        AForward = false;
        ABack = true;
        AStop = false;
        ARefresh = true;
    };
    FApp->Events.FOnGoBack = [](QObject *, int AIndex, bool &AHandled) { AHandled = AIndex == 3; };
    FApp->Events.FOnCommand = [](QObject *, std::uint32_t ACommand, std::uint32_t, bool &AHandled) {
        AHandled = ACommand == 5;
    };

    EXPECT_EQ(plat::SendMessage(FWindow, 1179), 0x01000100);
    EXPECT_EQ(plat::SendMessage(FWindow, 1218, 3), 1);
    EXPECT_EQ(plat::SendMessage(FWindow, 1218, 2), 0);
    EXPECT_EQ(plat::SendMessage(FWindow, 1217, 3), 0);
    EXPECT_EQ(plat::SendMessage(FWindow, 1219, 5), -1);
    EXPECT_EQ(plat::SendMessage(FWindow, 1219, 6), 0);
}

TEST_F(OrviPageAppTest, history_lists_are_answered_through_a_shared_block)
{
    FApp->Events.FOnQueryBackHistory = [](QObject *, QStringList &AList) { AList = {"http://h/1", "页面"}; };
    QByteArray back(8192, '\0');
    QByteArray forward(8192, '\0');
    std::uint32_t size = 0;

    EXPECT_EQ(SendCopyDataQuery(FWindow, 1181, back, size), 1);
    EXPECT_EQ(SendCopyDataQuery(FWindow, 1180, forward, size), 0);

    EXPECT_EQ(QString::fromUtf8(back), "http://h/1\r\n页面\r\n");
}

TEST_F(OrviPageAppTest, cookie_messages_set_the_pages_store)
{
    InstallOrviCookies();
    TOrviCookies::LoadCookies("[]");
    const TspRef<IOrviCookieStore> main = CreateLocalCookieStore(nullptr);
    main->SetCookie("127.0.0.1", "/", "orviUser", "u");

    SendCopyDataLines(FWindow, 1214, 0, {"json", main->SaveCookies()});
    SendCopyDataLines(FWindow, 1214, 0, {"127.0.0.1", "/a/", "x=1;y=2"});
    SendCopyDataLines(FWindow, 1213, 0, {"127.0.0.1", "/", "orviToken"});

    QStringList cookies = GetOrviCookieStore()->GetCookies("http://127.0.0.1/a/").split(u';');
    cookies.sort();
    EXPECT_EQ(cookies, QStringList({"orviUser=u", "x=1", "y=2"}));
}

TEST_F(OrviPageAppTest, the_cookie_proxy_follows_the_navigation_and_hands_changes_to_the_main_window)
{
    InstallOrviCookies();
    TOrviCookies::LoadCookies("[]");
    TProxyWindow otherMain;

    Order({"http://LocalHost:8080/app/form/x?a=1", "", "", "0"});
    FApp->Cookies().SetCookieValue("orviToken", "t");
    plat::SendMessage(FWindow, 1132, 0, plat::LPARAM(otherMain.Handle()));
    const std::unique_ptr<TOrviCookies> remote = FApp->GetRemoteCookies("http://h/b/c");
    remote->SetCookieValue("x", "1");

    EXPECT_EQ(FApp->Cookies().Url(), "http://LocalHost:8080/app/form/x?a=1");
    EXPECT_EQ(FApp->Cookies().Domain(), "127.0.0.1");
    EXPECT_EQ(FApp->Cookies().Path(), "/app/form/");
    EXPECT_EQ(FApp->Cookies().Target(), otherMain.Handle());
    EXPECT_EQ(remote->Target(), otherMain.Handle());
    ASSERT_TRUE(quilltest::WaitFor([&] { return Of(FMain, 1213).size() == 1 && Of(otherMain, 1213).size() == 1; }));
    EXPECT_EQ(DecodeCopyDataLines(Of(FMain, 1213)[0].Text()),
              QStringList({"127.0.0.1", "/app/form/", "orviToken", "t"}));
    EXPECT_EQ(DecodeCopyDataLines(Of(otherMain, 1213)[0].Text()), QStringList({"h", "/b/", "x", "1"}));
    EXPECT_EQ(TOrviCookies::GetCookie("http://127.0.0.1/app/form/", "orviToken"), "t");
}
