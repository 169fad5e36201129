/*
 * Runs a page's router through web, product, file and failing addresses and checks what each
 * navigation leaves behind. The fixture gives the router one default engine and one engine per
 * scheme prefix, and each test then goes through Navigate. Results are read from three records:
 * the messages the browser window got, the hook calls of the page, and the requests that reached
 * the local server. Outcomes that end a navigation early, such as a login, a foreign scheme or a
 * finished download, come out as exceptions, which Raised catches and hands back for inspection.
 * The records grow over a test, so a second navigation adds to the first unless the server is
 * reset.
 */
#include "OrviRoute.h"

#include "OrviAppInfoFiler.h"
#include "OrviCookieStore.h"
#include "OrviDevHabit.h"
#include "OrviHttpException.h"
#include "OrviShellStart.h"
#include "OrviViewEngine.h"
#include "PageTestBed.h"
#include "PlatformServer.h"
#include "ShellFormDriver.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtWidgets/QFileDialog>

using namespace pagetest;

namespace {

// A page window's router against the local platform server.
class OrviRouteTest : public TPageTestBed
{
protected:
    // The base comes first because the router and the engines are handed FApp here. Each engine
    // gets the application before std::move, since the local pointer is null afterwards.
    void SetUp() override
    {
        TPageTestBed::SetUp();
        FRoute.InitPageApp(FApp.get());
        auto def = std::make_unique<TOrviDefViewEngine>();
        def->InitPageApp(FApp.get());
        FRoute.InitDefViewEngine(std::move(def));
        auto product = std::make_unique<TOrviQuillgridViewEngine>();
        product->InitPageApp(FApp.get());
        // The key is the whole prefix with its "://". A prefix can be registered once; a second
        // attempt raises EListError.
        FRoute.Regeist(QStringLiteral("quillgrid://"), std::move(product));
        auto file = std::make_unique<TOrviFileEngine>();
        file->InitPageApp(FApp.get());
        FRoute.Regeist(QStringLiteral("file://"), std::move(file));
    }

    // AType stays datComm except where a test forces the web kernel with datCommIE.
    void Navigate(const QString &AUrl, TOrviDataAccessType AType = datComm)
    {
        FRoute.Navigate(*FPage, AUrl, QString(), QString(), AType);
    }

    // The loading states the browser heard: 1 before, 2 after.
    std::vector<plat::WPARAM> States(std::size_t ACount = 2) const
    {
        // The list covers the whole test, two states per navigation, so a test that navigates
        // twice asks for 4 and gets 1, 2, 1, 2.
        std::vector<plat::WPARAM> states;
        for (const TProxyMessage &message : BrowserGot(1174, ACount))
            states.push_back(message.Message.WParam);
        return states;
    }

    // One entry per recorded request, in order of arrival, so the length of the list also tells
    // how many requests a navigation took.
    QStringList Accepts() const
    {
        QStringList accepts;
        for (const plat::JsonPtr &request : FServer.Requests())
            accepts << quilltest::TPlatformServer::HeaderOf(request, "Accept");
        return accepts;
    }

    // Declared before the router, so the server is destroyed after it.
    quilltest::TPlatformServer FServer;
    TOrviRoute FRoute;
};

// The same pair is expected when a navigation raises: the closing 2 has to be sent on the error
// path too.
const std::vector<plat::WPARAM> LoadingThenLoaded{1, 2};

// An engine that fails as code outside the client's exceptions does.
class TFailingEngine : public TOrviViewEngine
{
public:
    // Never returns. The text "boom" has to turn up as the reason in the message the router
    // raises.
    bool OpenView(IOrviViewContainer &, const QString &, const QString &, const QString &, TOrviDataAccessType) override
    {
        throw std::runtime_error("boom");
    }
};
// The end of a redirect chain answers the test view's content.
const QString TestType = QStringLiteral("?type=application/x-orvi-testview");

} // namespace

TEST_F(OrviRouteTest, four_redirects_end_on_the_fourth_target_and_a_fifth_fails)
{
    // The number in the path counts the redirects left: 4 goes to 3, 2, 1 and 0, which is four
    // jumps and still allowed.
    Navigate(FServer.Url("/_test/chain/abs/4/v" + TestType));

    const auto urls = BrowserGot(1156, 1);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(Lines(urls[0]).value(0), FServer.Url("/_test/chain/abs/0/v" + TestType));
    EXPECT_TRUE(Calls().contains("Show"));
    EXPECT_EQ(States(), LoadingThenLoaded);

    // Starting at 5, four jumps reach 1 and the fifth, from 1 to 0, is refused. The message
    // therefore names the address with 0, the target that was not opened.
    const auto error =
        quilltest::Raised<EOrviException>([&] { Navigate(FServer.Url("/_test/chain/abs/5/v" + TestType)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(),
              "目前只支持跳转4次, 目前跳转到Url[" + FServer.Url("/_test/chain/abs/0/v" + TestType) + "]");
    EXPECT_EQ(States(4), (std::vector<plat::WPARAM>{1, 2, 1, 2}));
}

TEST_F(OrviRouteTest, a_relative_location_resolves_against_the_answering_address_with_its_bookmark)
{
    Navigate(FServer.Url("/_test/chain/rel/1/v" + TestType));

    const auto urls = BrowserGot(1156, 1);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(Lines(urls[0]).value(0), FServer.Url("/_test/chain/rel/0/v" + TestType));
    // The call log shows the flag set while the view is being initialised, and the next check
    // shows it cleared once Navigate is back. The flag is static, so one left set would reach the
    // other pages and tests.
    EXPECT_TRUE(Calls().contains("InitView:m:inRoute"));
    EXPECT_FALSE(TOrviRoute::GetIsInRoute());
}

TEST_F(OrviRouteTest, a_product_scheme_location_becomes_a_navigation_of_the_page)
{
    // The target travels inside a query value, so its reserved characters are escaped: it becomes
    // quillgrid%3A%2F%2Fsettings.
    const QString to = QString::fromLatin1(QUrl::toPercentEncoding("quillgrid://settings"));

    // The router does not open this target itself. It raises an exception that carries the
    // address, and the caller has to navigate again; the loading state and the route flag must be
    // settled by then.
    const auto error =
        quilltest::Raised<EOrviNavigateUrlException>([&] { Navigate(FServer.Url("/_test/redirect?to=" + to)); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->NavigateUrl, "quillgrid://settings");
    EXPECT_EQ(States(), LoadingThenLoaded);
    EXPECT_FALSE(TOrviRoute::GetIsInRoute());
}

TEST_F(OrviRouteTest, a_406_remembers_the_web_kernel_and_the_next_navigation_accepts_html_at_once)
{
    const QString url = FServer.Url("/_test/html-only");

    Navigate(url);

    // One Navigate makes two requests: the first accepts only the product's type, and after the
    // 406 the same address is asked for again with HTML accepted.
    EXPECT_EQ(Accepts(), (QStringList{"application/x-orvi", "application/x-orvi,text/html,*/*;q=0.8"}));
    ASSERT_EQ(FHookCalls.size(), 1u);
    EXPECT_EQ(FHookCalls[0].Url, url);
    EXPECT_EQ(FHookCalls[0].KernelMode, 2);
    EXPECT_TRUE(FHookCalls[0].Text.contains("html only"));
    EXPECT_TRUE(BrowserGot(1156).empty());

    // Reset empties the request record, so the single entry below belongs to the second navigation
    // alone. What was remembered about the address is kept on the client and outlives the reset.
    FServer.Reset();
    Navigate(url);
    EXPECT_EQ(Accepts(), QStringList{"application/x-orvi,text/html,*/*;q=0.8"});
}

TEST_F(OrviRouteTest, a_server_error_page_is_shown_as_html_and_another_error_type_is_raised)
{
    // The escaped body decodes to <p>broken</p>, the text the hook must receive unchanged.
    const QString html = FServer.Url("/_test/status?code=500&type=text/html&body=%3Cp%3Ebroken%3C/p%3E");
    const QString plain = FServer.Url("/_test/status?code=500&type=text/plain&body=broken");

    Navigate(html);
    const auto error = quilltest::Raised<EOrviServerInnerException>([&] { Navigate(plain); });

    // Only the HTML error page reaches a hook; the plain text one ends in the exception, with the
    // HTTP status as its ErrorCode.
    ASSERT_EQ(FHookCalls.size(), 1u);
    EXPECT_EQ(FHookCalls[0].Kind, "html");
    EXPECT_EQ(FHookCalls[0].Text, "<p>broken</p>");
    EXPECT_EQ(FHookCalls[0].KernelMode, 2);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode, 500);
}

TEST_F(OrviRouteTest, a_push_address_sends_nothing_and_hands_its_decoded_command_over)
{
    // What follows "push/" is the command, with its slash kept and its escapes decoded:
    // openForm/a%20b becomes "openForm/a b".
    Navigate("quillgrid://push/openForm/a%20b");

    ASSERT_EQ(FHookCalls.size(), 1u);
    EXPECT_EQ(FHookCalls[0].Kind, "push");
    EXPECT_EQ(FHookCalls[0].Text, "openForm/a b");
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(OrviRouteTest, a_product_address_is_fetched_from_its_configured_server_with_the_session_token)
{
    // The home address is what makes this host and port a configured server; without it the
    // product address would be refused, as the next test shows.
    GetAppInfoWriter()->SetHomeURL(FServer.Url("/app/"));
    FServer.Get("/_test/applogin?live=t-entry");
    // The token is stored as a cookie for the host without its port, yet the request must carry it
    // in a header named "token".
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/app/", "orviToken", "t-entry");

    Navigate("quillgrid://" + FServer.HostPort() + "/app/entry");

    const plat::JsonPtr request = FServer.LastRequest();
    EXPECT_EQ(request->GetString("path"), "/app/entry");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(request, "Accept"), "application/x-orvi");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(request, "token"), "t-entry");
    EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(request, "X-Quillgrid-Agent").startsWith("Quillgrid/"));
    EXPECT_TRUE(Calls().contains("Show"));

    // The switch is static, so it is set back before the check for the sake of later tests. While
    // it is off, the agent header reads as empty.
    TOrviDevHabit::SetAllowUpdate(false);
    Navigate("quillgrid://" + FServer.HostPort() + "/app/entry");
    TOrviDevHabit::SetAllowUpdate(true);
    EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(FServer.LastRequest(), "X-Quillgrid-Agent").isEmpty());
}

TEST_F(OrviRouteTest, a_product_address_of_an_unconfigured_server_sends_nothing)
{
    GetAppInfoWriter()->SetHomeURL(FServer.Url("/app/"));
    // The host is the same as that of the home address and only the port differs, which is enough
    // to make it another server.
    const QString url = "quillgrid://127.0.0.1:1/app/entry";

    const auto error = quilltest::Raised<EOrviException>([&] { Navigate(url); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "服务器[127.0.0.1:1]未配置，无法打开[" + url + "]");
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

// An address whose user-info names the platform goes to the host after it:
// such an address is refused, by either engine, before anything is sent.
TEST_F(OrviRouteTest, an_address_with_user_info_is_refused_before_anything_is_sent)
{
    const quilltest::TPlatformServer foreign(quilltest::TServerData::Fixtures, "127.0.0.2");
    GetAppInfoWriter()->SetHomeURL(FServer.Url("/app/"));
    const QString lookAlike = FServer.HostPort() + "@" + foreign.HostPort() + "/app/entry";

    const auto web = quilltest::Raised<EOrviException>([&] { Navigate("http://" + lookAlike); });
    const auto product = quilltest::Raised<EOrviException>([&] { Navigate("quillgrid://" + lookAlike); });

    ASSERT_TRUE(web);
    // The address is quoted without its user-info, so no password gets into the message.
    EXPECT_EQ(web->Message(), "地址[http://" + foreign.HostPort() + "/app/entry]带有用户名或密码，已拒绝访问");
    ASSERT_TRUE(product);
    EXPECT_TRUE(FServer.Requests().isEmpty());
    EXPECT_TRUE(foreign.Requests().isEmpty());
}

TEST_F(OrviRouteTest, an_invalid_address_is_an_error_and_never_a_search)
{
    const auto error = quilltest::Raised<EOrviException>([&] { Navigate("a b"); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "无效的Url[a b]");
    EXPECT_TRUE(FHookCalls.empty());
}

// The escaped name is decoded to find the file on disk, but the hook gets the address as it was
// typed. For a missing file the folder hook likewise gets the address of the file, not that of its
// folder. An empty file is enough, as only its existence counts.
TEST_F(OrviRouteTest, a_file_address_shows_an_existing_file_as_a_web_page_and_else_the_folder)
{
    const QString folder = quilltest::MakeTempDir("route-files");
    QFile file(folder + "a b.html");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString existing = "file://" + folder + "a%20b.html";
    const QString missing = "file://" + folder + "none.html";

    Navigate(existing);
    Navigate(missing);

    ASSERT_EQ(FHookCalls.size(), 2u);
    EXPECT_EQ(FHookCalls[0].Kind, "web");
    EXPECT_EQ(FHookCalls[0].Url, existing);
    EXPECT_EQ(FHookCalls[0].KernelMode, 2);
    EXPECT_EQ(FHookCalls[1].Kind, "folder");
    EXPECT_EQ(FHookCalls[1].Url, missing);
}

TEST_F(OrviRouteTest, an_attachment_is_offered_for_saving_and_then_closes_the_page)
{
    const QString target = quilltest::MakeEmptyTempDir("route-save") + "saved.bin";
    // The answer to the dialog has to be set up before the navigation, because the dialog opens
    // and is closed within Navigate.
    WhenShown<QFileDialog>([target](QFileDialog &ADialog) {
        SelectFileAsTyped(ADialog, target);
        // QFileDialog declares accept as protected while QDialog has it public. The cast makes the
        // call possible, and as accept is virtual the file dialog's own version still runs.
        static_cast<QDialog &>(ADialog).accept();
    });

    const auto error = quilltest::Raised<EOrviClosePageException>(
        [&] { Navigate(FServer.Url("/_test/attachment/a.bin?body=bytes")); });

    // The exception arrives after the file is written: the bytes can be read back at once.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->FModelResult, 1);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("bytes"));
}

TEST_F(OrviRouteTest, a_plain_failure_of_an_engine_names_the_address_the_navigation_started_with)
{
    FRoute.Regeist("test://", std::make_unique<TFailingEngine>());

    const auto error = quilltest::Raised<Exception>([&] { Navigate("test://x"); });

    ASSERT_TRUE(error);
    // The runtime_error comes back as the client's own Exception, with the starting address and
    // the engine's text joined in one message.
    EXPECT_EQ(error->Message(), "路由加载test://x时打开失败, 原因boom");
    EXPECT_THROW(FRoute.Regeist("test://", std::make_unique<TFailingEngine>()), EListError);
    EXPECT_EQ(States(), LoadingThenLoaded);
}

TEST_F(OrviRouteTest, a_forced_web_kernel_shows_text_in_it_and_is_remembered_for_the_site)
{
    const QString url = FServer.Url("/_test/status?code=200&type=text/html&body=page");

    // The first call forces the kernel and the second does not, yet both must report mode 1, so
    // the choice was remembered.
    Navigate(url, datCommIE);
    Navigate(url);

    ASSERT_EQ(FHookCalls.size(), 2u);
    EXPECT_EQ(FHookCalls[0].Kind, "html");
    EXPECT_EQ(FHookCalls[0].KernelMode, 1);
    EXPECT_EQ(FHookCalls[1].KernelMode, 1);
    EXPECT_EQ(BrowserGot(1157, 2).front().Message.WParam, 1u);
}

TEST_F(OrviRouteTest, a_login_the_server_demands_during_a_navigation_becomes_a_navigation_to_the_login_page)
{
    RegisterShell();
    GetAppInfoWriter()->SetHomeURL(FServer.Url("/app/"));

    const auto error = quilltest::Raised<EOrviNavigateUrlException>([&] { Navigate(FServer.Url("/app/entry")); });

    ASSERT_TRUE(error);
    // The redirect value holds only the path of the wanted page, without scheme, host or port.
    EXPECT_EQ(error->NavigateUrl, FServer.Url("/app/login?redirect=/app/entry"));
    EXPECT_FALSE(TOrviRoute::GetIsInRoute());
}
