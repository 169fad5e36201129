#include "OrviPageService.h"

#include "OrviAppInfoFiler.h"
#include "OrviException.h"
#include "OrviMultiPartParamList.h"
#include "OrviNetRequest.h"
#include "OrviNetResponse.h"
#include "OrviResourceRule.h"
#include "OrviServiceIntent.h"
#include "OrviSession.h"
#include "PageTestBed.h"
#include "PlatformServer.h"

#include <QtCore/QElapsedTimer>

using namespace pagetest;

namespace {

// The page service of a page "http://h/a/p" in a page process.
class OrviPageServiceTest : public TPageTestBed
{
protected:
    void SetUp() override
    {
        TPageTestBed::SetUp();
        FManager.InitPageApp(FApp.get());
        FService = FManager.GetPageService("http://h/a/p", FPage.get());
    }

    // Makes the page a float page and forgets what that sent.
    void MakeFloat()
    {
        FApp->SyncFloat("http://h/a/p", "");
        quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(50));
        FOwnMessages.clear();
    }

    bool OwnGot(plat::UINT AMsg) const
    {
        return std::find(FOwnMessages.begin(), FOwnMessages.end(), AMsg) != FOwnMessages.end();
    }

    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
};

// The page service's data calls against the local platform server.
class OrviPageServiceQueryTest : public OrviPageServiceTest
{
protected:
    plat::JsonPtr Query(const QString &AMethod,
                        const std::function<void(TOrviNetRequest &, TOrviStringResponse &)> &ACall)
    {
        FServer.Reset();
        FRequest.Method = AMethod;
        ACall(FRequest, FResponse);
        return FServer.LastRequest();
    }

    quilltest::TPlatformServer FServer;
    TOrviNetRequest FRequest;
    TOrviStringResponse FResponse;
    const QStringList Params{"a=1", "b=x y"};
};

} // namespace

TEST_F(OrviPageServiceTest, the_manager_keeps_one_service_per_address_ignoring_case)
{
    EXPECT_EQ(FManager.GetPageService("HTTP://H/A/P", FPage.get()), FService);
    EXPECT_NE(FManager.GetPageService("http://h/a/q", FPage.get()), FService);
    EXPECT_EQ(FService->CreatePageService("q", FPage.get())->FullUrl(), "http://h/a/q");
}

TEST_F(OrviPageServiceTest, a_relative_address_opens_in_a_new_tab_with_its_bookmark)
{
    FService->OpenUrl("../c#b");

    const auto pages = BrowserGot(1148, 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Lines(pages[0]), (QStringList{"http://h/c", "b", "", "F"}));
}

TEST_F(OrviPageServiceTest, the_own_page_is_left_later_and_the_caller_ends_silently)
{
    bool eventsFreed = false;
    FApp->Events.FOnStop = [](QObject *) {};
    QElapsedTimer elapsed;
    elapsed.start();

    EXPECT_THROW(FService->OpenUrl("x", "", "_SELF", true), EOrviIgnoreException);
    eventsFreed = !FApp->Events.FOnStop;
    EXPECT_TRUE(BrowserGot(1150).empty());
    const auto activations = BrowserGot(1150, 1);

    EXPECT_TRUE(eventsFreed);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_GE(elapsed.elapsed(), 100);
    EXPECT_EQ(Lines(activations[0]), (QStringList{"http://h/a/x", "_SELF", "", ""}));
}

TEST_F(OrviPageServiceTest, targets_choose_a_float_page_or_a_named_page)
{
    FService->OpenUrl("f", "", "globalFloat", true);
    FService->OpenUrl("n", "H: 1", "side", true);

    const auto floats = BrowserGot(1188, 1);
    const auto named = BrowserGot(1150, 1);
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(Lines(floats[0]), (QStringList{"http://h/a/f", ""}));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(Lines(named[0]), (QStringList{"http://h/a/n", "side", "", "H: 1"}));
}

TEST_F(OrviPageServiceTest, a_link_opens_only_for_the_own_and_web_schemes)
{
    const struct
    {
        const char *Link;
        bool Opens;
    } cases[] = {
        {"/app/销售订单/list", true}, {"quillgrid://h/app/x", true}, {"HTTPS://h/y", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"C:\\Windows\\calc.exe", false},
    };
    std::size_t opened = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Link);

        const bool answer = FService->OpenLinkUrl(QString::fromUtf8(c.Link), "", "_blank", true);

        EXPECT_EQ(answer, c.Opens);
        opened += c.Opens;
    }
    const auto pages = BrowserGot(1148, opened);
    ASSERT_EQ(pages.size(), opened);
    EXPECT_EQ(Lines(pages[0]).value(0), "http://h/app/%E9%94%80%E5%94%AE%E8%AE%A2%E5%8D%95/list");
}

TEST_F(OrviPageServiceTest, a_float_page_has_no_tab_decorations_but_a_caption_and_a_bar_size)
{
    MakeFloat();

    FService->SetSideBarVisible("leftBar", true);
    FService->SetAbout("about", "a");
    FService->UpdatePageIcon(3);
    FService->SetSideBar("leftBar", "http://h/bar", 200, 0);
    FService->SetCaption("float caption");

    EXPECT_EQ(BrowserGot(1166, 1).size(), 1u);
    for (plat::UINT none : {1172u, 1160u, 1175u, 1165u}) {
        SCOPED_TRACE(none);
        EXPECT_TRUE(BrowserGot(none).empty());
    }
    EXPECT_TRUE(quilltest::WaitFor([this] { return OwnGot(1191); }));
}

TEST_F(OrviPageServiceTest, a_tab_page_sends_its_decorations)
{
    FService->SetSideBar("leftBar", "http://h/bar", 0, 0);
    FService->SetAbout("about", "a");
    FService->UpdatePageIcon(3);

    const auto visible = BrowserGot(1172, 1);
    const auto about = BrowserGot(1160, 1);
    const auto icon = BrowserGot(1175, 1);
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(Lines(visible[0]), (QStringList{"leftBar", "T"}));
    EXPECT_EQ(BrowserGot(1165, 1).size(), 1u);
    EXPECT_TRUE(BrowserGot(1166).empty());
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(Lines(about[0]), (QStringList{"about", "http://h/a/a"}));
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].Message.WParam, 3u);
}

TEST_F(OrviPageServiceTest, a_view_closes_its_page_through_the_page_service)
{
    TOrviBaseView view;
    view.InitPageService(FService);

    view.CloseView(true);

    const auto closes = BrowserGot(1152, 1);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].Message.WParam, 1u);
}

TEST_F(OrviPageServiceTest, session_values_are_read_for_addresses_resolved_against_the_page)
{
    TOrviSession::UpdateSessionInfo("h", "/a/", "a1");
    TOrviBizPageService record;
    record.Init("q", nullptr, FService);

    EXPECT_EQ(FService->CreateSessionInfo("q")->GetAccount(), "a1");
    EXPECT_EQ(record.CreateSessionInfo()->GetAccount(), "a1");
}

TEST_F(OrviPageServiceTest, an_intent_without_a_service_process_fails)
{
    const TOrviClientRegistIntent intent(0);

    const auto error = quilltest::Raised<Exception>([&] { FService->SetIntent(intent); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "获取服务中心句合柄失败，请重试");
}

TEST_F(OrviPageServiceTest, the_view_buffer_keeps_the_first_answer_of_an_address_whatever_its_query)
{
    auto first = std::make_unique<TOrviStringResponse>();
    first->Update("http://h/x?a=1", "text/plain", "first");
    auto second = std::make_unique<TOrviStringResponse>();
    second->Update("http://h/x?a=2", "text/plain", "second");
    TOrviPageViewBuffer &buffer = FService->GetPageViewBuffer();

    buffer.SaveViewBuffer("http://h/x?a=1", std::move(first));
    buffer.SaveViewBuffer("http://h/x?a=2", std::move(second));
    buffer.SaveViewStyle("http://h/s?v=1", "style-1");

    ASSERT_TRUE(buffer.GetViewBuffer("http://h/x?a=3"));
    EXPECT_EQ(buffer.GetViewBuffer("http://h/x")->GetContent(), "first");
    QByteArray style;
    EXPECT_FALSE(buffer.GetViewStyle("http://h/s?v=2", style));
    EXPECT_TRUE(buffer.GetViewStyle("http://h/s?v=1", style));
    EXPECT_EQ(style, "style-1");
    buffer.Clear();
    EXPECT_FALSE(buffer.GetViewBuffer("http://h/x"));
}

TEST_F(OrviPageServiceQueryTest, methods_choose_the_command_and_only_posts_send_a_list)
{
    const QString url = FServer.Url("/_test/status?code=200&body=ok");
    const auto withList = [&](TOrviNetRequest &ARequest, TOrviStringResponse &AResponse) {
        FService->QueryData(url, ARequest, Params, AResponse);
    };
    TOrviMultiPartParamList parts;
    parts.AddFormField("f", "v");

    const plat::JsonPtr post = Query("POST", withList);
    const plat::JsonPtr get = Query("get", withList);
    const plat::JsonPtr put = Query("PUT", [&](TOrviNetRequest &ARequest, TOrviStringResponse &AResponse) {
        FService->QueryData(url, ARequest, parts, AResponse);
    });
    const plat::JsonPtr del = Query("Delete", [&](TOrviNetRequest &ARequest, TOrviStringResponse &AResponse) {
        FService->QueryData(url, ARequest, AResponse);
    });

    EXPECT_EQ(post->GetString("method"), "POST");
    EXPECT_EQ(post->GetString("body"), "a=1&b=x%20y");
    EXPECT_TRUE(
        quilltest::TPlatformServer::HeaderOf(post, "Content-Type").startsWith("application/x-www-form-urlencoded"));
    EXPECT_EQ(get->GetString("method"), "GET");
    EXPECT_TRUE(get->GetString("body").isEmpty());
    EXPECT_EQ(put->GetString("method"), "PUT");
    EXPECT_TRUE(put->GetString("body").contains("name=\"f\""));
    EXPECT_EQ(del->GetString("method"), "DELETE");
    EXPECT_EQ(FResponse.GetContent(), "ok");
}

// A data interface's worker holds the service of its page, which the client
// may close before the run ends.
TEST_F(OrviPageServiceQueryTest, a_service_held_past_its_page_still_queries_and_refuses_what_needs_the_page)
{
    std::shared_ptr<TOrviPageService> held;
    {
        TOrviPageServiceManager page;
        page.InitPageApp(FApp.get());
        held = page.GetPageService("http://h/a/p", FPage.get())->weak_from_this().lock();
    }

    const plat::JsonPtr get = Query("GET", [&](TOrviNetRequest &ARequest, TOrviStringResponse &AResponse) {
        held->QueryData(FServer.Url("/_test/status?code=200&body=ok"), ARequest, AResponse);
    });

    ASSERT_TRUE(get);
    EXPECT_EQ(FResponse.GetContent(), "ok");
    EXPECT_EQ(held->View(), nullptr);
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { held->OpenUrl("x"); }), "页面已关闭");
}

TEST_F(OrviPageServiceQueryTest, an_unknown_method_and_an_url_encoded_put_are_refused_before_sending)
{
    const QString url = FServer.Url("/_test/status?code=200&body=ok");
    FServer.Reset();

    FRequest.Method = "PATCH";
    const auto patch = quilltest::Raised<Exception>([&] { FService->QueryData(url, FRequest, Params, FResponse); });
    FRequest.Method = "PUT";
    const auto put = quilltest::Raised<EOrviException>([&] { FService->QueryData(url, FRequest, Params, FResponse); });

    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->Message(), "不支持的Http操作[PATCH]");
    ASSERT_TRUE(put);
    EXPECT_TRUE(put->DetailMsgList()
                    .value_or(QStringList())
                    .join('\n')
                    .contains("Put操作暂时不支持非Mime编码，请联系设计人员检查!"));
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(OrviPageServiceQueryTest, a_relogin_handler_set_on_the_page_service_answers_a_login_demand)
{
    GetAppInfoWriter()->SetHomeURL(FServer.Url("/app/"));
    QStringList logins;
    FService->FHandleServerTimeOut = [&](const QString &ALoginUrl, bool &AIsNeedRetry) {
        logins << ALoginUrl;
        AIsNeedRetry = true;
    };

    Query("GET", [&](TOrviNetRequest &ARequest, TOrviStringResponse &AResponse) {
        FService->QueryData(FServer.Url("/_test/error?code=1&url=/app/login&times=1"), ARequest, AResponse);
    });

    EXPECT_EQ(logins, QStringList{FServer.Url("/app/login")});
    EXPECT_TRUE(FResponse.GetContent().contains("\"count\": 2"));
}
