/*
 * Runs a TOrviOpenAPIAppCenter against one local platform server and checks how the console's
 * login, cookies and session token carry over to member requests. Each test gets its own centre,
 * cookie hook, cookie store and settings file, in which both site addresses name that server; the
 * server object is shared by the suite and reset before each test. Console login data outlives the
 * centre. Cookies flow from the login response through a callback into SaveToOrviCookies, then
 * into the process-wide store, whose hook tells the monitor.
 */
#include "OrviOpenAPIAppCenter.h"

#include "KypException.h"
#include "NetTestFiles.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviPlatformSettings.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <spInterfacedObject.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

class TCenterCookieMonitor : public TspInterfacedObject, public IOrviCookieNotify
{
public:
    // Each call adds one entry, address and cookie text joined by a blank, so the size of Heard is
    // the number of notices received.
    bool OnCookieSet(const QString &AUrl, const QString &ACookies) override
    {
        Heard.append(AUrl + " " + ACookies);
        return false;
    }

    QStringList Heard;
};

// The centre's console application is the process-wide TKypApp; nothing
// takes its login data away once it logged in, so the test that needs it
// without login data comes first, and is skipped when another suite of the
// same process logged the console in before.
class TOrviOpenAPIAppCenterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FServer = new quilltest::TPlatformServer(); }
    // The pointer is emptied as the server is deleted, so it never keeps the address of a dead
    // server.
    static void TearDownTestSuite() { delete std::exchange(FServer, nullptr); }

    void SetUp() override
    {
        FServer->Reset();
        Monitor = spNew<TCenterCookieMonitor>();
        Hook = std::make_unique<TOrviCookieHook>();
        // The monitor is attached before the store exists, so it hears the store's notices from
        // the first cookie on.
        Hook->AddMonitor(Monitor);
        SetOrviCookieStore(CreateLocalCookieStore(Hook.get()));
        const QString file = quilltest::MakeTempDir("center") + "Service.ini";
        const QByteArray site = FServer->Url("").toUtf8();
        nettest::WriteIdentity(file, "ConsoleSite=" + site + "\nMemberSite=" + site + "\n");
        Center = std::make_unique<TOrviOpenAPIAppCenter>(TOrviPlatformSettings(file));
    }

    // The callbacks set by the tests capture the fixture, and one left in place would run on a
    // destroyed object at the next login. The process-wide store is replaced too, because the one
    // made in SetUp works with a hook that dies with this fixture.
    void TearDown() override
    {
        // The console application outlives this fixture.
        Center->WebAPIApp().SetOnResponseCookies({});
        SetOrviCookieStore(CreateLocalCookieStore(&GetOrviCookieHook()));
    }

    // Reads from the latest request the server received, so it has to be called before anything
    // else is sent to that server.
    static QString Header(const QString &AName)
    {
        return quilltest::TPlatformServer::HeaderOf(FServer->LastRequest(), AName);
    }

    // The store keeps no order among the cookies of one address.
    static QString Sorted(const QString &ACookies)
    {
        // The parts are not trimmed, so the text must be joined by a bare ";": "b=2;a=1" becomes
        // "a=1;b=2".
        QStringList cookies = ACookies.split(u';');
        cookies.sort();
        return cookies.join(u';');
    }

    static quilltest::TPlatformServer *FServer;
    TspRef<TCenterCookieMonitor> Monitor;
    std::unique_ptr<TOrviCookieHook> Hook;
    std::unique_ptr<TOrviOpenAPIAppCenter> Center;
};

quilltest::TPlatformServer *TOrviOpenAPIAppCenterTest::FServer = nullptr;

TEST_F(TOrviOpenAPIAppCenterTest, a_member_request_without_a_session_cancels_while_the_console_keeps_no_login)
{
    if (Center->WebAPIApp().HasLoginInfo())
        GTEST_SKIP() << "the console logged in earlier in this process";

    // The same cancelled login surfaces in two ways: the form list lets the exception through,
    // while AppAuthCode turns it into a JSON answer with code 5010.
    EXPECT_THROW(Center->GetVip().GetFormList("t", nullptr), EKypCancelLoginException);
    const plat::JsonPtr answer = Center->AppAuthCode("app1");
    EXPECT_EQ(answer->AsJson(), R"({"code":5010,"msg":"取消登录"})");
}

TEST_F(TOrviOpenAPIAppCenterTest, login_cookies_reach_the_store_for_both_sites_and_only_changes_are_told)
{
    // The callback has to be in place before Login, since the cookies arrive with the login
    // response.
    Center->WebAPIApp().SetOnResponseCookies(
        [this](QObject *, const TKypHttpDomainCookies &ACookies) { Center->SaveToOrviCookies(ACookies); });

    Center->WebAPIApp().Login(nullptr, "u1", "p1", "", nullptr);

    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    EXPECT_EQ(Sorted(store->GetCookies(FServer->Url("/console/login"))), "a=1;b=2");
    EXPECT_EQ(Sorted(store->GetCookies(FServer->Url("/account/openapi/1.0/x"))), "a=1;b=2");
    // The member cookies belong to a path below /account/, so the shorter address does not match
    // them.
    EXPECT_EQ(store->GetCookies(FServer->Url("/account/")), "");
    // Two cookies, each stored for two sites, make four notices. The second login brings the same
    // values again, so the count stays at four.
    EXPECT_EQ(Monitor->Heard.size(), 4);

    Center->WebAPIApp().Login(nullptr, "u1", "p1", "", nullptr);

    EXPECT_EQ(Monitor->Heard.size(), 4);
}

TEST_F(TOrviOpenAPIAppCenterTest, the_member_application_carries_the_console_token_and_cookies)
{
    Center->WebAPIApp().SetOnResponseCookies(
        [this](QObject *, const TKypHttpDomainCookies &ACookies) { Center->SaveToOrviCookies(ACookies); });
    Center->WebAPIApp().Login(nullptr, "u1", "p1", "", nullptr);

    // The member application is never logged in by itself here; what it sends comes from the
    // console login above.
    Center->GetVip().GetFormList("t", nullptr);

    EXPECT_EQ(FServer->LastRequest()->GetString("path"), "/account/openapi/1.0/t");
    EXPECT_EQ(Header("X-Quillgrid-Session-Token"), Center->WebAPIApp().GetSessionToken());
    // One cookie text in the store's order, joined by ",".
    EXPECT_EQ(Header("Cookie"), GetOrviCookieStore()->GetCookies(FServer->Url("/console/login"), u','));
    // The comma-joined header is turned back into the form Sorted expects, so "b=2,a=1" also
    // passes.
    EXPECT_EQ(Sorted(Header("Cookie").replace(u',', u';')), "a=1;b=2");
}

TEST_F(TOrviOpenAPIAppCenterTest, a_member_request_after_a_lost_session_repeats_with_the_new_console_token)
{
    Center->WebAPIApp().Login(nullptr, "u1", "p1", "", nullptr);
    // This first request succeeds with the present token, so the later one starts from a member
    // application that already holds a session.
    Center->GetVip().GetFormList("t", nullptr);
    const QString stale = Center->WebAPIApp().GetSessionToken();

    // The session ends on the server only; the client still holds the old token and learns of the
    // loss from its next request.
    FServer->Get("/_test/openapi?expire=1");
    Center->GetVip().GetFormList("t", nullptr);

    const QString renewed = Center->WebAPIApp().GetSessionToken();
    EXPECT_NE(renewed, stale);
    // The last request is the form list again, not the login, which shows that the call was
    // repeated after the token had been renewed.
    EXPECT_EQ(FServer->LastRequest()->GetString("path"), "/account/openapi/1.0/t");
    EXPECT_EQ(Header("X-Quillgrid-Session-Token"), renewed);
}

TEST_F(TOrviOpenAPIAppCenterTest, authorisation_codes_come_back_as_json_and_failures_as_code_5010)
{
    Center->WebAPIApp().Login(nullptr, "u1", "p1", "", nullptr);

    EXPECT_EQ(Center->AppAuthCode("app1")->AsJson(), R"({"code":200,"authCode":"AC-app1"})");
    EXPECT_EQ(Center->AppAuthCode("nope")->AsJson(), R"({"code":5010,"msg":"应用[nope]不存在"})");
    // The unknown application was asked for at the server, so the code 5010 answer is made from a
    // reply and not from a local check.
    EXPECT_EQ(FServer->LastRequest()->GetString("path"), "/account/openapi/1.0/auth_code/nope");
}

} // namespace
