#include "LoginFixture.h"

#include "OrviUserInfoReader.h"

using logintest::LoginTest;
using logintest::TResultWaiter;

namespace {

TResultWaiter::TResult OAuthLogin(const TspRef<IOrviAppInfo> &AApp, const QString &AOpenAppID)
{
    const auto waiter = spNew<TResultWaiter>();
    AApp->OAuthLogin(waiter, AApp->GetLoginURL(), AOpenAppID);
    return waiter->Wait();
}

} // namespace

TEST_F(LoginTest, a_member_logs_in_through_the_console_application)
{
    TProxyWindow requester;
    const plat::JsonPtr payload = plat::TJsonNode::Object();
    payload->SetString("D", TKypApp::BuildLoginData("u1", "p1", QString()));
    payload->SetString("P", "p1");

    SendCopyDataString(Link->GetMainWindow(), WM_ORVI_VIP_LOGIN, requester.Handle(), payload->AsJson());

    ASSERT_TRUE(quilltest::WaitFor([&] { return requester.Count() > 0; }));
    EXPECT_EQ(plat::TJsonNode::Parse(requester.Received().front().Text())->GetInteger("code"), 200);
    EXPECT_TRUE(Paths().contains("POST /console/10001/openapi/1.0/login"));
    const QString memberSite = "http://127.0.0.1/account";
    EXPECT_EQ(GetOrviCookieStore()->GetCookie(memberSite, "orviUser"), "u1");
    EXPECT_EQ(GetOrviCookieStore()->GetCookie(memberSite, "orviAccount"), "u1");
    EXPECT_EQ(CreateUserInfoReader("OrviVIP")->GetPassword("u1"), "p1");
    EXPECT_TRUE(quilltest::WaitFor([&] { return Link->StartedServices() == QStringList{"u1"}; }));

    const auto again = NewManager();
    const auto waiter = spNew<TResultWaiter>();
    EXPECT_TRUE(again->AutoLogin(waiter));
    EXPECT_EQ(waiter->Wait().Code, LoginDone);
}

TEST_F(LoginTest, an_app_logs_in_with_an_authorisation_code_of_the_member)
{
    ASSERT_EQ(LoginMember().Code, LoginDone);
    const TspRef<IOrviAppInfo> app = App();

    const TResultWaiter::TResult result = OAuthLogin(app, "app1");

    ASSERT_EQ(result.Code, LoginDone) << result.Detail.toStdString();
    EXPECT_TRUE(app->GetCurrentLoginUser()->IsOAuthLogin());
    EXPECT_TRUE(Paths().contains("GET /account/openapi/1.0/auth_code/app1"));
    const plat::JsonPtr post = Server().LastRequest();
    EXPECT_EQ(post->GetString("path"), "/app//login");
    EXPECT_TRUE(post->GetString("body").contains(R"({"authCode":"AC-app1","deviceId":")" + DeviceId() + "\"}"));
}

TEST_F(LoginTest, authorisation_code_logins_fail_without_a_code_or_a_member)
{
    ASSERT_EQ(LoginMember().Code, LoginDone);
    const auto logins = [] { return Paths().count("POST /console/10001/openapi/1.0/login"); };
    const qsizetype before = logins();

    const TResultWaiter::TResult unknown = OAuthLogin(App(), "nope");

    EXPECT_EQ(unknown.Code, 5010);
    EXPECT_EQ(unknown.Description, "获取授权失败");
    EXPECT_EQ(unknown.Detail, "应用[nope]不存在");
    EXPECT_EQ(logins() - before, 1);

    const auto alone = spNew<TOrviAppInfo>(Link->Pool, nullptr, Url("/app/"), QString(), true, 0);
    EXPECT_EQ(OAuthLogin(alone, "app1").Code, 5010);
    const TResultWaiter::TResult member = OAuthLogin(Mgr, "app1");
    EXPECT_EQ(member.Code, 5300);
    EXPECT_EQ(member.Description, "会员授权登录未实现");
}

TEST_F(LoginTest, the_member_logout_ends_every_authorised_app_and_the_message_centre)
{
    ASSERT_EQ(LoginMember().Code, LoginDone);
    const TspRef<IOrviAppInfo> app = App();
    ASSERT_EQ(OAuthLogin(app, "app1").Code, LoginDone);

    const auto waiter = spNew<TResultWaiter>();
    Mgr->Logout(waiter);

    EXPECT_EQ(waiter->Wait().Code, LoginNone);
    EXPECT_TRUE(quilltest::WaitFor([&] { return Paths().contains("GET /app/logout"); }));
    EXPECT_EQ(app->GetCurrentLoginUser()->GetErrorCode(), LoginNone);
    EXPECT_TRUE(Paths().contains("GET /console/logout"));
    EXPECT_TRUE(Paths().contains("GET /console/10001/openapi/1.0/logout"));
    EXPECT_EQ(Link->StoppedServices(), QStringList{"OrviCenter"});
}

TEST_F(LoginTest, a_web_login_needs_the_console_token_cookie)
{
    EXPECT_FALSE(Mgr->WebLogin(QString()));

    EXPECT_EQ(Mgr->GetCurrentLoginUser()->GetErrorCode(), 5110);
    EXPECT_EQ(Mgr->GetCurrentLoginUser()->GetDescription(), "网页登录返回缺少Token");
}

TEST_F(LoginTest, a_window_asking_for_the_member_state_gets_it_posted_back)
{
    TProxyWindow requester;
    ASSERT_EQ(LoginMember().Code, LoginDone);

    const plat::LRESULT state =
        plat::SendMessage(Link->GetMainWindow(), WM_ORVI_VIP_STATE, 0, plat::LPARAM(requester.Handle()));

    EXPECT_EQ(state, LoginDone);
    ASSERT_TRUE(quilltest::WaitFor([&] { return requester.Count() > 0; }));
    EXPECT_EQ(requester.Received().front().Message.Msg, WM_ORVI_VIP_STATE);
    EXPECT_EQ(requester.Received().front().Message.WParam, plat::WPARAM(LoginDone));
}
