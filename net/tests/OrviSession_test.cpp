#include "OrviSession.h"

#include "LocalCookieStore.h"
#include "OrviCookieStore.h"
#include "OrviCipher.h"
#include "OrviHttpCookieList.h"
#include "OrviPlatformSettings.h"

#include <gtest/gtest.h>

namespace {

class TOrviSessionTest : public nettest::TLocalCookieStoreTest
{
};

} // namespace

TEST_F(TOrviSessionTest, an_address_without_session_is_anonymous)
{
    const TspRef<IOrviSessionInfo> info = TOrviSessionInfo::CreateSessionInfo("http://127.0.0.1:81/app/x");

    EXPECT_EQ(info->GetDomainPath(), "unkown");
    EXPECT_EQ(info->GetUserName(), "anonymous");
    EXPECT_EQ(info->GetAccount(), "anonymous");
}

TEST_F(TOrviSessionTest, the_session_written_whole_reads_back_value_by_value)
{
    TOrviSession::UpdateSessionInfo("127.0.0.1", "/app/", "org full", "org", "d1", "depart full", "depart", "a1",
                                    "user", "t1");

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
    EXPECT_TRUE(TOrviSession::GetServerUrl(url).isEmpty());
    TOrviHttpCookieList list;
    TOrviSession::GetCookieList(url, list);
    EXPECT_EQ(list.Count(), 9);
    EXPECT_EQ(TOrviSessionInfo::CreateSessionInfo(url)->GetUserName(), "user");

    TOrviSession::UpdateSessionInfo("127.0.0.1", "/app/", "a2");
    EXPECT_EQ(TOrviSession::GetAccount(url), "a2");
}

TEST_F(TOrviSessionTest, the_fixed_vip_token_opens_with_the_installation_key)
{
    const QString fixed = TOrviSession::FixedVipToken("member-token");

    EXPECT_NE(fixed, "member-token");
    EXPECT_EQ(TOrviCipher::LocalDESDecrypt(fixed, TOrviPlatformSettings::VipTokenKey()), "member-token");
}
