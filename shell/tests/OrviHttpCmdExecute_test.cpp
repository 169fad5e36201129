#include "OrviBizHttpRequest.h"

#include "ApiView.h"
#include "JsonNode.h"
#include "OrviAppInfoFiler.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "OrviHttp.h"
#include "OrviLoginClient.h"
#include "OrviRoute.h"
#include "OrviViewContainer.h"
#include "OrviMessageLayer.h"
#include "OrviMultiPartParamList.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviPageForm.h"
#include "OrviProtocol.h"
#include "OrviResponseCheck.h"
#include "OrviShellStart.h"
#include "OrviUserCipher.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct TLoginCall
{
    QString Url;
    bool IsConsole = false;
    QString Prompt;
};

// Page requests against two local platform servers: the configured one
// (the home address) and a second one on another port that the client does
// not know. The logins record what they were asked; the fixture user's
// login is the real one of the configured server.
class OrviHttpCmdExecuteTest : public ::testing::Test
{
public:
    // One GET through the executor; the answer's text.
    static QString Get(const QString &AUrl, bool AIsConsole = false)
    {
        TOrviBizHttpRequest request(0, TOrviHasVersion::Without);
        request.SetUrl(AUrl);
        request.IsConsole = AIsConsole;
        TOrviStringResponse response;
        TOrviGetStrDataCmd cmd(AUrl, request, response);
        TOrviHttpCmdExecute::Execute(cmd);
        return response.GetContent();
    }

protected:
    static void SetUpTestSuite()
    {
        Servers = new std::pair<quilltest::TPlatformServer, quilltest::TPlatformServer>();
    }
    static void TearDownTestSuite() { delete std::exchange(Servers, nullptr); }

    void SetUp() override
    {
        FServer.Reset();
        FOther.Reset();
        GetAppInfoWriter()->SetHomeURL(FServer.Url("/app/"));
        FFormerStore = GetOrviCookieStore();
        FSavedLogins = std::exchange(OrviLoginClientHooks(), {});
        FSavedResponse = OrviResponseHooks();
        RegisterShell();
        // After the shell's process-wide cookies: each test starts with an
        // empty store of its own, with no token of an earlier login.
        SetOrviCookieStore(CreateLocalCookieStore(&GetOrviCookieHook()));
        OrviLoginClientHooks().AppLogin = [this](const TOrviAppLoginClient &AClient) {
            FLogins.push_back({AClient.LoginUrl(), AClient.IsConsole(), AClient.PropmtMsg()});
            return FLogin && FLogin();
        };
        OrviLoginClientHooks().VipLogin = [this] {
            FLogins.push_back({"member", false, QString()});
            return true;
        };
        OrviResponseHooks().UpdateRequest = [this](const QString &AUrl, const QString &AVersion, const QString &ACmd) {
            FUpdates << AUrl << AVersion << ACmd;
        };
    }
    void TearDown() override
    {
        OrviLoginClientHooks() = FSavedLogins;
        OrviResponseHooks() = FSavedResponse;
        SetOrviCookieStore(FFormerStore);
    }

    static QString ErrorPath(int ACode, const QString &AUrl, const QString &AExtra = QString())
    {
        return QStringLiteral("/_test/error?code=%1&msg=%2&detail=d&url=%3%4")
            .arg(ACode)
            .arg(QString::fromLatin1(QUrl::toPercentEncoding("请先登录")),
                 QString::fromLatin1(QUrl::toPercentEncoding(AUrl)), AExtra);
    }

    // Logs the fixture user in as the login form does: the answer's token
    // becomes the session cookie of its domain and path.
    static QString LogInFixtureUser(const quilltest::TPlatformServer &AServer)
    {
        QString account = "u1", password = "p1";
        TOrviUserCipher::EncryptAccountAndPWD(account, password, lhtMD5);
        const plat::JsonPtr data = plat::TJsonNode::Object();
        data->SetString("account", account);
        data->SetString("password", password);
        TOrviMultiPartParamList params;
        params.AddTextStreamField("json", data->AsJson());
        TOrviBizHttpRequest request(0, TOrviHasVersion::Without);
        TOrviStringResponse response;
        TOrviHttp::GetHttp().PostForm(AServer.Url("/app/login"), request, params, &response);
        const plat::JsonPtr answer = plat::TJsonNode::Parse(response.GetContent());
        GetOrviCookieStore()->SetCookie(answer->GetString("domain"), answer->GetString("path"), "orviToken",
                                        answer->GetString("token"));
        return answer->GetString("token");
    }

    static QString DetailOf(const EOrviException &E) { return E.DetailMsgList().value_or(QStringList()).join('|'); }

    // Started once for the suite; each test begins with their logs reset.
    static inline std::pair<quilltest::TPlatformServer, quilltest::TPlatformServer> *Servers = nullptr;
    const quilltest::TPlatformServer &FServer = Servers->first;
    const quilltest::TPlatformServer &FOther = Servers->second;
    std::vector<TLoginCall> FLogins;
    std::function<bool()> FLogin;
    QStringList FUpdates;

private:
    TspRef<IOrviCookieStore> FFormerStore;
    TOrviLoginClientHooks FSavedLogins;
    TOrviResponseHooks FSavedResponse;
};

// A view engine that only fetches the address, and a page without views.
class TGetEngine : public TOrviViewEngine
{
public:
    bool OpenView(IOrviViewContainer &, const QString &AUrl, const QString &, const QString &,
                  TOrviDataAccessType) override
    {
        OrviHttpCmdExecuteTest::Get(AUrl);
        return true;
    }
};

class TNoViews : public IOrviViewContainer
{
public:
    void AddView(TApiView &) override {}
    void AlignView(TApiView &) override {}
    TApiView *CreateView(const std::function<TApiView *(QWidget *)> &) override { return nullptr; }
    void EnumControls(const std::function<bool(QWidget &)> &) override {}
    QWidget *GetComponent() override { return nullptr; }
};

} // namespace

TEST_F(OrviHttpCmdExecuteTest, a_login_the_server_demands_repeats_the_get_a_second_later_with_the_new_token)
{
    QString token;
    QElapsedTimer sinceLogin;
    FLogin = [&] {
        token = LogInFixtureUser(FServer);
        sinceLogin.start();
        return true;
    };

    const QString answer = Get(FServer.Url("/app/x"));

    EXPECT_GE(sinceLogin.elapsed(), 1000);
    EXPECT_EQ(plat::TJsonNode::Parse(answer)->GetString("path"), "/app/x");
    ASSERT_EQ(FLogins.size(), 1u);
    EXPECT_EQ(FLogins[0].Url, FServer.Url("/app/login?redirect=/app/x"));
    EXPECT_EQ(FLogins[0].Prompt, "请先登录");
    QList<plat::JsonPtr> gets = FServer.Requests();
    gets.removeIf([](const plat::JsonPtr &ARequest) { return ARequest->GetString("path") != "/app/x"; });
    ASSERT_EQ(gets.size(), 2);
    EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(gets[0], "token").isEmpty());
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(gets[1], "token"), token);
}

TEST_F(OrviHttpCmdExecuteTest, a_declined_login_ends_the_command_and_a_console_request_shows_no_prompt)
{
    const auto declined = quilltest::Raised<EOrviTopException>([&] { Get(FServer.Url("/app/x"), true); });

    ASSERT_TRUE(declined);
    EXPECT_EQ(declined->Message(), "取消登录!");
    ASSERT_EQ(FLogins.size(), 1u);
    EXPECT_TRUE(FLogins[0].IsConsole);
    EXPECT_TRUE(FLogins[0].Prompt.isEmpty());
    EXPECT_EQ(FServer.Paths(), QStringList{"GET /app/x"});
}

TEST_F(OrviHttpCmdExecuteTest, a_command_logs_in_three_times_at_most_and_a_member_address_asks_the_member_login)
{
    FLogin = [] { return true; };
    const QString path = ErrorPath(1, "/app/login?redirect=/app/x");

    const auto fourth = quilltest::Raised<EOrviTopException>([&] { Get(FServer.Url(path)); });
    const QString member = Get(FServer.Url(ErrorPath(1, "QUILLGRID://VIPLOGIN?x", "&times=1")));

    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->Message(), "请先登录");
    EXPECT_EQ(DetailOf(*fourth), "服务器错误代码:1,详细信息:d");
    ASSERT_EQ(FLogins.size(), 4u);
    EXPECT_EQ(FLogins[2].Url, FServer.Url("/app/login?redirect=/app/x"));
    EXPECT_EQ(FLogins[3].Url, "member");
    EXPECT_EQ(FServer.Paths().count("GET " + QUrl::fromPercentEncoding(path.toUtf8())), 4);
    EXPECT_EQ(plat::TJsonNode::Parse(member)->GetInteger("count"), 2);
}

TEST_F(OrviHttpCmdExecuteTest, an_unconfigured_host_gets_no_token_and_its_codes_1_and_3_are_plain_errors)
{
    FLogin = [] { return true; };
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/", "orviToken", "t1");

    for (int code : {1, 3}) {
        SCOPED_TRACE(code);
        const auto error = quilltest::Raised<EOrviTopException>(
            [&] { Get(FOther.Url(ErrorPath(code, "/pkg/q.zip", "&version=9.9.9.9"))); });

        ASSERT_TRUE(error);
        EXPECT_EQ(error->Message(), "请先登录");
        EXPECT_EQ(DetailOf(*error), QString("服务器错误代码:%1,详细信息:d").arg(code));
        EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(FOther.LastRequest(), "token").isEmpty());
    }
    Get(FServer.Url("/_test/status"));

    EXPECT_TRUE(FLogins.empty());
    EXPECT_TRUE(FUpdates.isEmpty());
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(FServer.LastRequest(), "token"), "t1");
}

// The main process asks the user, naming the host; the page only hands the
// demand over and asks nothing itself.
TEST_F(OrviHttpCmdExecuteTest, code_3_of_the_platform_sends_the_update_request_to_the_main_process_unasked)
{
    TProxyWindow main;
    auto page = std::make_unique<TOrviPageForm>();
    page->PageApp().ChangeInfo(main.Handle(), main.Handle(), QString());
    const QString path = ErrorPath(3, "/pkg/q.zip", "&version=9.9.9.9");
    QStringList asked;
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        asked << AForm.Message()->text();
        AForm.close();
    });

    const auto started = quilltest::Raised<EOrviIgnoreException>([&] { Get(FServer.Url(path)); });

    EXPECT_TRUE(started);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(' ').toStdString();
    // The page also tells its loading state while the requests run.
    const auto request = [&] {
        for (const TProxyMessage &message : main.Received())
            if (message.Kind == 1134u)
                return message;
        return TProxyMessage{};
    };
    ASSERT_TRUE(quilltest::WaitFor([&] { return request().Kind == 1134u; }));
    QStringList lines = request().Text().split("\r\n", Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = TOrviProtocol::UrlDecode(line);
    EXPECT_EQ(lines, QStringList({FServer.Url("/pkg/q.zip"), "9.9.9.9", FServer.Url(path)}));
    EXPECT_TRUE(FUpdates.isEmpty());
    page.reset();
    EXPECT_NO_THROW(OrviResponseHooks().UpdateRequest("u", "v", "c"));
    EXPECT_EQ(FUpdates, QStringList({"u", "v", "c"}));
}

TEST_F(OrviHttpCmdExecuteTest, other_codes_raise_the_message_with_code_and_detail)
{
    const auto error = quilltest::Raised<EOrviTopException>([&] { Get(FServer.Url(ErrorPath(7, ""))); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "请先登录");
    EXPECT_EQ(DetailOf(*error), "服务器错误代码:7,详细信息:d");
}

TEST_F(OrviHttpCmdExecuteTest, while_a_navigation_runs_a_demanded_login_sends_the_page_to_the_login_address)
{
    TOrviRoute route;
    route.InitDefViewEngine(std::make_unique<TGetEngine>());
    TNoViews page;

    const auto navigate = quilltest::Raised<EOrviNavigateUrlException>(
        [&] { route.Navigate(page, FServer.Url("/app/x"), QString(), QString(), datComm); });

    ASSERT_TRUE(navigate);
    EXPECT_EQ(navigate->NavigateUrl, FServer.Url("/app/login?redirect=/app/x"));
    EXPECT_TRUE(FLogins.empty());
}

TEST_F(OrviHttpCmdExecuteTest, a_commands_own_relogin_gets_the_address_and_decides_the_repeat)
{
    const QString path = ErrorPath(1, "/app/login", "&times=1");
    TOrviBizHttpRequest request(0, TOrviHasVersion::Without);
    request.SetUrl(FServer.Url(path));
    TOrviStringResponse response;
    TOrviGetStrDataCmd cmd(FServer.Url(path), request, response);
    QStringList asked;
    cmd.FCustomHandleServerTimeOut = [&](const QString &AUrl, bool &AIsNeedRetry) {
        asked << AUrl;
        AIsNeedRetry = true;
    };

    TOrviHttpCmdExecute::Execute(cmd);

    EXPECT_EQ(asked, QStringList{FServer.Url("/app/login")});
    EXPECT_EQ(plat::TJsonNode::Parse(response.GetContent())->GetInteger("count"), 2);
    EXPECT_TRUE(FLogins.empty());
}

TEST_F(OrviHttpCmdExecuteTest, a_command_on_a_worker_thread_shows_its_login_on_the_main_thread)
{
    QThread *loginThread = nullptr;
    FLogin = [&] {
        loginThread = QThread::currentThread();
        LogInFixtureUser(FServer);
        return true;
    };
    QString answer;
    std::atomic<bool> done = false;

    std::thread worker([&] {
        answer = Get(FServer.Url("/app/x"));
        done = true;
    });
    const bool ended = quilltest::WaitFor([&] { return done.load(); });
    worker.join();

    EXPECT_TRUE(ended);
    EXPECT_EQ(loginThread, QThread::currentThread());
    EXPECT_EQ(plat::TJsonNode::Parse(answer)->GetString("path"), "/app/x");
}
