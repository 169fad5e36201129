/*
 * Checks that session values are written as cookies for a host and path and found again from the
 * address of a page. UpdateSessionInfo writes, the static getters of TOrviSession read, and
 * TOrviSessionInfo gathers the values into one object with fallback words. SessionUrl comes before
 * the getters for pages outside an application's path, as it finds the address whose session
 * applies. The fixture's base supplies the local cookie store.
 */
#include "OrviSession.h"

#include "LocalCookieStore.h"
#include "OrviAppInfoFiler.h"
#include "OrviCookieStore.h"
#include "OrviCipher.h"
#include "OrviHttpCookieList.h"
#include "OrviPlatformSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>

namespace {

class TOrviSessionTest : public nettest::TLocalCookieStoreTest
{
};

} // namespace

TEST_F(TOrviSessionTest, an_address_without_session_is_anonymous)
{
    // With no session stored the object answers with fixed words instead of empty texts, so
    // callers always have something to show here.
    const TspRef<IOrviSessionInfo> info = TOrviSessionInfo::CreateSessionInfo("http://127.0.0.1:81/app/x");

    EXPECT_EQ(info->GetDomainPath(), "unkown");
    EXPECT_EQ(info->GetUserName(), "anonymous");
    EXPECT_EQ(info->GetAccount(), "anonymous");
}

TEST_F(TOrviSessionTest, the_session_written_whole_reads_back_value_by_value)
{
    TOrviSession::UpdateSessionInfo("127.0.0.1", "/app/", "org full", "org", "d1", "depart full", "depart", "a1",
                                    "user", "t1");

    // The session was written for a host without a port and is read through port 8080: the port
    // plays no part in finding it, and a page below /app/ sees the values of /app/.
    const QString url = "http://127.0.0.1:8080/app/page";
    const std::pair<QString (*)(const QString &), QString> reads[] = {
        {&TOrviSession::GetAppToken, "t1"},       {&TOrviSession::GetUser, "user"},
        {&TOrviSession::GetAccount, "a1"},         {&TOrviSession::GetDepartCode, "d1"},
        {&TOrviSession::GetDepartName, "depart"},  {&TOrviSession::GetDepartFullName, "depart full"},
        {&TOrviSession::GetOrgName, "org"},        {&TOrviSession::GetOrgFullName, "org full"},
        {&TOrviSession::GetDomainPath, "127.0.0.1/app/"},
    };
    for (const auto &[read, expected] : reads) {
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ(read(url), expected);
    }
    // The server address is not among the values UpdateSessionInfo stores.
    EXPECT_TRUE(TOrviSession::GetServerUrl(url).isEmpty());
    TOrviHttpCookieList list;
    TOrviSession::GetCookieList(url, list);
    // Nine cookies match the nine values read through the table.
    EXPECT_EQ(list.Count(), 9);
    EXPECT_EQ(TOrviSessionInfo::CreateSessionInfo(url)->GetUserName(), "user");

    // The shorter overload takes just the account after host and path, and replaces the stored a1.
    TOrviSession::UpdateSessionInfo("127.0.0.1", "/app/", "a2");
    EXPECT_EQ(TOrviSession::GetAccount(url), "a2");
}

// A page of the server outside its application's path belongs to the
// installation's service on that server whose login left its token (here
// its home's); a service without a token and other servers do not count.
TEST_F(TOrviSessionTest, a_page_outside_the_applications_path_belongs_to_its_servers_application)
{
    const TspRef<IOrviAPPInfoWriter> services = GetAppInfoWriter();
    services->InitAPPInfos({});
    // The service list and home address are shared beyond this test, so they are emptied on every
    // way out of it.
    const auto restore = qScopeGuard([&] {
        services->InitAPPInfos({});
        services->SetHomeURL(QString());
    });
    services->AddService("http://127.0.0.1:8080/account", "会员");
    services->AddService("http://127.0.0.1:9090/", "其他");
    // The installation's own application, known by its home address alone.
    services->SetHomeURL("http://127.0.0.1:8080/app/login");
    // The member service gets a user but no token. The admin page therefore still maps to itself
    // on the next check, although a service is known on its server.
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/account/", "orviUser", "u1");
    const QString admin = "http://127.0.0.1:8080/admin/service/mail?x=1";
    EXPECT_EQ(TOrviSession::SessionUrl(admin), admin);
    // Now the path of the home address holds a token, and the admin page resolves to it with
    // "login" cut off.
    TOrviSession::UpdateSessionInfo("127.0.0.1", "/app/", "", "", "", "", "", "u1", "王五", "t1");

    // A page already inside the application comes back unchanged. Port 9090 has the same host, but
    // its service lies at "/" and the token is stored for /app/, so that page is left alone as
    // well.
    const struct
    {
        QString Page;
        QString Session;
    } cases[] = {{admin, "http://127.0.0.1:8080/app/"},
                 {"http://127.0.0.1:8080/app/x/1", "http://127.0.0.1:8080/app/x/1"},
                 {"http://127.0.0.1:9090/admin", "http://127.0.0.1:9090/admin"},
                 {"http://other.example/admin", "http://other.example/admin"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Page.toStdString());

        EXPECT_EQ(TOrviSession::SessionUrl(c.Page), c.Session);
    }
    EXPECT_EQ(TOrviSession::GetUser(TOrviSession::SessionUrl(admin)), QStringLiteral("王五"));
}

TEST_F(TOrviSessionTest, the_fixed_vip_token_opens_with_the_installation_key)
{
    const QString fixed = TOrviSession::FixedVipToken("member-token");

    EXPECT_NE(fixed, "member-token");
    // The key is fetched here separately, so the token opens only if FixedVipToken used the key
    // stored for the installation.
    EXPECT_EQ(TOrviCipher::LocalDESDecrypt(fixed, TOrviPlatformSettings::VipTokenKey()), "member-token");
}
