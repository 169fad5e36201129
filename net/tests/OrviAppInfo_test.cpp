#include "LoginFixture.h"

#include "OrviLoginAction.h"
#include "OrviNetRequest.h"
#include "OrviUserInfoReader.h"

#include <KypApp.h>

#include <QtCore/QRegularExpression>

using logintest::LoginTest;
using logintest::TResultWaiter;

namespace {

void LogoutAndWait(const TspRef<IOrviAppInfo> &AApp)
{
    const bool loggedIn = AApp->GetCurrentLoginUser()->GetErrorCode() == LoginDone;
    const auto waiter = spNew<TResultWaiter>();
    AApp->Logout(waiter);
    if (loggedIn)
        waiter->Wait();
}

QStringList ServerList()
{
    QStringList lines;
    GetAppInfoReader()->EnumAPPInfos(lines);
    return lines;
}

QStringList AppUrls(TOrviAppMgr &AMgr)
{
    QStringList urls;
    for (int i = 0; i < AMgr.GetAppCount(); ++i)
        urls.append(AMgr.GetApp(i)->GetServiceURL());
    return urls;
}

} // namespace

TEST_F(LoginTest, logs_in_with_login_data_and_keeps_the_session_in_cookies)
{
    const TspRef<IOrviAppInfo> app = App();
    const QString data = LoginData("u1", "p1");

    const TResultWaiter::TResult result = LoginApp(app, data, "p1");

    ASSERT_EQ(result.Code, LoginDone) << result.Description.toStdString();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(DeviceId()).hasMatch());
    EXPECT_EQ(DeviceId(), logintest::LoginTest::DeviceId());
    const plat::JsonPtr post = Server().LastRequest();
    EXPECT_EQ(post->GetString("path"), "/app//login");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(post, "Accept"), "application/x-orvi");
    EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(post, "token").isEmpty());
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    const QString token = store->GetCookie("http://127.0.0.1/app/", "orviToken");
    EXPECT_FALSE(token.isEmpty());
    EXPECT_EQ(app->GetCurrentLoginUser()->GetToken(), token);
    EXPECT_EQ(store->GetCookie("http://127.0.0.1/app/", "orviUser"), "u1");
    EXPECT_EQ(store->GetCookie("http://127.0.0.1/app/", "orviAccount"), "u1");
    EXPECT_EQ(store->GetCookie("http://127.0.0.1/app/", "orviDomainPath"), "127.0.0.1/app/");
    EXPECT_EQ(app->GetCurrentLoginUser()->GetLoginOutURL(), Url("/app/logout"));

    TOrviHttpRequest request;
    request.SetUrl(Url("/app/x"));
    request.GetHeaderList().SetValue("token", "old");
    SetTokenHeader(request);
    EXPECT_EQ(request.GetHeaderList().Value("token"), token);

    const TspRef<IOrviUserInfoReader> saved = CreateUserInfoReader(app->GetServiceURL());
    EXPECT_EQ(saved->GetAccount(0), "u1");
    EXPECT_EQ(saved->GetPassword("u1"), "p1");
    ASSERT_TRUE(quilltest::WaitFor([&] { return !Link->CookieMessages().isEmpty(); }));
    const QString cookies = Link->CookieMessages().front();
    EXPECT_TRUE(cookies.startsWith("127.0.0.1\r\n/app/\r\n")) << cookies.toStdString();
    EXPECT_TRUE(cookies.contains("orviToken=" + token)) << cookies.toStdString();
}

TEST_F(LoginTest, the_password_digest_of_each_hash_kind_logs_in)
{
    EXPECT_EQ(TOrviUserCipher::EncryptPWD("p1", lhtSHA1),
              TOrviCipher::OrviDESEncrpt(TOrviCipher::SHA1("p1").toLower(), "7E1F4A39"));
    for (const TOrviHashType kind : {lhtMD5, lhtSHA1, lhtBase64}) {
        SCOPED_TRACE(int(kind));
        const TspRef<IOrviAppInfo> app = App();
        LogoutAndWait(app);
        EXPECT_EQ(LoginApp(app, LoginData("u1", "p1", kind), "p1").Code, LoginDone);
    }
}

TEST_F(LoginTest, failed_logins_end_with_the_code_of_their_cause)
{
    const QString version = "由于服务器版本过低，客户端[%1]无法登录到当前服务器, 请联系软件支持商进行升级!";
    struct TCase
    {
        QString Hook;
        QString Data;
        std::int32_t Code;
        QString Description;
    };
    const TCase cases[] = {
        {"drop=serverVersion", LoginData("u1", "p1"), 5021, ""},
        {"drop=path", LoginData("u1", "p1"), 5030, "登录出错，登录返回值中[path]缺失, 请联系开发人员检查!"},
        {"domain=example.org", LoginData("u1", "p1"), 5030, "登录出错，登录返回值中[domain]缺失, 请联系开发人员检查!"},
        {"", LoginData("otp", "p2"), 5103, "需要动态密码"},
        {"", LoginData("otp", "p2", lhtMD5, "999999"), 5104, "动态密码错误"},
        {"", LoginData("u1", "wrong"), 5105, "用户名或密码错误"},
        {"", "", 5106, "需要用户信息"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.Hook + " " + QString::number(c.Code)).toStdString());
        Server().Get("/_test/applogin?" + c.Hook);

        const TResultWaiter::TResult result = LoginApp(App(), c.Data, "p");

        EXPECT_EQ(result.Code, c.Code);
        if (c.Code == 5021)
            EXPECT_TRUE(result.Description.startsWith(version.section("%1", 0, 0))) << result.Description.toStdString();
        else
            EXPECT_EQ(result.Description, c.Description);
    }
    EXPECT_EQ(LoginApp(App(), LoginData("otp", "p2", lhtMD5, "123456"), "p2").Code, LoginDone);
}

TEST_F(LoginTest, an_update_demand_names_the_update_address_and_version)
{
    Server().Get("/_test/applogin?code3=1");

    const TResultWaiter::TResult result = LoginApp(App(), LoginData("u1", "p1"), "p1");

    EXPECT_EQ(result.Code, 5101);
    EXPECT_EQ(result.Description, "需要自动更新");
    EXPECT_EQ(result.Redirect, Url("/app/update/setup.zip"));
    EXPECT_EQ(result.Data, "2.0");
}

TEST_F(LoginTest, a_second_login_shares_the_running_one_and_a_logout_cancels_it)
{
    const TspRef<IOrviAppInfo> app = App();
    const QString slow = Url("/_test/silent?ms=1500");
    const auto first = spNew<TResultWaiter>();
    const auto second = spNew<TResultWaiter>();
    app->Login(first, slow, LoginData("u1", "p1"), "p1");
    app->Login(second, slow, LoginData("u1", "p1"), "p1");

    EXPECT_EQ(first->Wait().Code, second->Wait().Code);
    EXPECT_EQ(Paths().count("POST /_test/silent?ms=1500"), 1);

    const auto running = spNew<TResultWaiter>();
    const auto canceller = spNew<TResultWaiter>();
    app->Login(running, slow, LoginData("u1", "p1"), "p1");
    app->Logout(canceller);
    for (const auto &waiter : {running, canceller}) {
        const TResultWaiter::TResult result = waiter->Wait();
        EXPECT_EQ(result.Code, LoginNone);
        EXPECT_EQ(result.Description, "用户取消登录");
    }
}

TEST_F(LoginTest, a_logout_sends_the_session_cookies_to_the_logout_address)
{
    const TspRef<IOrviAppInfo> app = App();
    ASSERT_EQ(LoginApp(app, LoginData("u1", "p1"), "p1").Code, LoginDone);
    const QString token = app->GetCurrentLoginUser()->GetToken();

    const auto waiter = spNew<TResultWaiter>();
    app->Logout(waiter);

    EXPECT_EQ(waiter->Wait().Code, LoginNone);
    const plat::JsonPtr logout = Server().LastRequest();
    EXPECT_EQ(logout->GetString("method") + " " + logout->GetString("path"), "GET /app/logout");
    EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(logout, "Cookie").contains("orviToken=" + token));
    EXPECT_TRUE(app->GetCurrentLoginUser()->GetToken().isEmpty());
}

// A login address whose user-info names the platform and whose host is
// another goes nowhere: nothing is posted and the platform's session stays.
TEST_F(LoginTest, a_login_address_with_user_info_is_refused_before_anything_is_sent)
{
    const quilltest::TPlatformServer foreign(quilltest::TServerData::Fixtures, "127.0.0.2");
    ASSERT_EQ(LoginApp(App(), LoginData("u1", "p1"), "p1").Code, LoginDone);
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/app/", "orviToken", "platform-token");
    const QString lookAlike = "http://" + Server().HostPort() + "@" + foreign.HostPort() + "/app/";
    const TspRef<IOrviAppInfo> app = Mgr->CreateTempApp(lookAlike, 0);

    EXPECT_NE(UserInfoFileName(lookAlike), UserInfoFileName(Url("/app/")));
    EXPECT_EQ(CreateUserInfoReader(lookAlike)->GetCount(), 0);

    const TResultWaiter::TResult result = LoginApp(app, LoginData("u1", "p1"), "p1");

    EXPECT_EQ(result.Code, 5000);
    EXPECT_TRUE(result.Description.contains(u"带有用户名或密码"_qs)) << result.Description.toStdString();
    EXPECT_FALSE(result.Description.contains(Server().HostPort() + "@")) << result.Description.toStdString();
    EXPECT_TRUE(foreign.Paths().filter(QRegularExpression("^POST")).isEmpty());
    EXPECT_EQ(Server().Paths().filter(QRegularExpression("^POST")).size(), 1);
    EXPECT_EQ(GetOrviCookieStore()->GetCookie(Url("/app/"), "orviToken"), u"platform-token");
}

TEST_F(LoginTest, logging_in_again_unchanged_writes_no_saved_login_but_sends_the_cookies)
{
    const TspRef<IOrviAppInfo> app = App();
    ASSERT_EQ(LoginApp(app, LoginData("u1", "p1"), "p1").Code, LoginDone);
    const QString file = UserInfoFileName(app->GetServiceURL());
    ASSERT_TRUE(QFile::exists(file));
    QFile::remove(file);
    ASSERT_TRUE(quilltest::WaitFor([&] { return Link->CookieMessages().size() == 1; }));

    LogoutAndWait(app);
    ASSERT_EQ(LoginApp(app, LoginData("u1", "p1"), "p1").Code, LoginDone);

    EXPECT_TRUE(quilltest::WaitFor([&] { return Link->CookieMessages().size() == 2; }));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(app->GetUserInfo(0)->GetAccount(), "u1");
}

TEST_F(LoginTest, the_server_list_follows_use_temporary_apps_and_the_settings_page)
{
    GetAppInfoWriter()->InitAPPInfos({"http://a/app/=A", "http://b/app/=B"});
    Mgr = NewManager();
    ASSERT_EQ(AppUrls(*Mgr), QStringList({"http://a/app/", "http://b/app/"}));

    EXPECT_EQ(Mgr->GetAppFromURL("http://b/app/x/y")->GetAlias(), "B");
    EXPECT_EQ(ServerList(), QStringList({"http://b/app/=B", "http://a/app/=A"}));

    const TspRef<IOrviAppInfo> temp = Mgr->CreateTempApp("quillgrid://c/app/z", 1);
    EXPECT_EQ(temp->GetServiceURL(), "http://c/app/");
    EXPECT_EQ(Mgr->CreateTempApp("http://c/app/", 0).get(), temp.get());
    EXPECT_EQ(Mgr->GetAppFromURL("http://c/app/").get(), temp.get());
    EXPECT_EQ(AppUrls(*Mgr), QStringList({"http://b/app/", "http://a/app/", "http://c/app/"}));
    EXPECT_EQ(ServerList(), QStringList({"http://b/app/=B", "http://a/app/=A"}));
    EXPECT_FALSE(Mgr->CreateTempApp("", 0));
    // A login page of an unconfigured host: a temporary app, no server-list row.
    const TspRef<IOrviAppInfo> foreign = Mgr->GetAppFromURL("http://127.0.0.2:8080/app/");
    EXPECT_EQ(foreign->GetServiceURL(), "http://127.0.0.2:8080/app/");
    EXPECT_EQ(Mgr->GetAppFromURL("http://127.0.0.2:8080/app/").get(), foreign.get());
    EXPECT_EQ(AppUrls(*Mgr), QStringList({"http://b/app/", "http://a/app/", "http://c/app/", "http://127.0.0.2:8080/app/"}));
    EXPECT_EQ(ServerList(), QStringList({"http://b/app/=B", "http://a/app/=A"}));

    GetAppInfoWriter()->InitAPPInfos({"http://d/app/=D", "http://a/app/=A2"});
    Mgr->Changed(IOrviChangedNotify::SettingsSaved);

    EXPECT_EQ(AppUrls(*Mgr), QStringList({"http://d/app/", "http://a/app/", "http://b/app/", "http://c/app/",
                                          "http://127.0.0.2:8080/app/"}));
    EXPECT_EQ(Mgr->GetApp(1)->GetAlias(), "A2");
    EXPECT_EQ(Mgr->FindAppFromAlias("a2").get(), Mgr->GetApp(1).get());
    Mgr->GetApp(1)->SetAlias("A3");
    EXPECT_EQ(ServerList(), QStringList({"http://d/app/=D", "http://a/app/=A3"}));
}

TEST_F(LoginTest, a_page_on_the_host_of_a_blank_or_about_home_page_never_joins_the_server_list)
{
    const QString formerHome = GetAppInfoReader()->GetHomeURL();
    GetAppInfoWriter()->InitAPPInfos({"http://a/app/=A"});
    Mgr = NewManager();
    const struct
    {
        const char *Home;
        const char *Shown;
        bool Joins;
    } cases[] = {
        {"quillgrid://blank", "http://blank/app/", false},
        {"about:blank", "http://about/x/", false},
        {"blank", "http://blank/app/", false},
        {"http://h/app/", "http://h/app/", true},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Home);
        GetAppInfoWriter()->SetHomeURL(item.Home);

        Mgr->GetAppFromURL(item.Shown);

        EXPECT_EQ(ServerList().contains(QString(item.Shown) + u'='), item.Joins);
        EXPECT_TRUE(ServerList().contains("http://a/app/=A"));
    }
    GetAppInfoWriter()->SetHomeURL(formerHome);
}

TEST_F(LoginTest, a_window_asking_for_an_app_login_receives_the_result_as_json)
{
    TProxyWindow requester;
    const plat::JsonPtr payload = plat::TJsonNode::Object();
    payload->SetString("S", App()->GetLoginURL());
    payload->SetString("D", LoginData("u1", "p1"));
    payload->SetString("P", "p1");

    SendCopyDataString(Link->GetMainWindow(), WM_ORVI_APP_LOGIN, requester.Handle(), payload->AsJson());

    ASSERT_TRUE(quilltest::WaitFor([&] { return requester.Count() > 0; }));
    const TProxyMessage answer = requester.Received().front();
    EXPECT_EQ(answer.Message.WParam, WM_ORVI_LOGIN_RESULT);
    EXPECT_EQ(answer.Kind, WM_ORVI_LOGIN_RESULT);
    const plat::JsonPtr result = plat::TJsonNode::Parse(answer.Text());
    QStringList keys;
    for (const auto &member : result->Members())
        keys.append(member.Key);
    EXPECT_EQ(keys, QStringList({"code", "token", "logout", "isOAuthLogin", "target", "redirect"}));
    EXPECT_EQ(result->GetInteger("code"), 200);
    EXPECT_EQ(result->GetString("token"), App()->GetCurrentLoginUser()->GetToken());
    EXPECT_EQ(result->GetString("logout"), Url("/app/logout"));
    EXPECT_FALSE(result->GetBoolean("isOAuthLogin"));
}
