#include "OrviFinalAction.h"

#include "OrviAppInfoFiler.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "PlatformServer.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>

namespace {

// The final requests against the configured platform server (the home
// address) and a second one that the client does not know.
class OrviFinalActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFormerHome = GetAppInfoReader()->GetHomeURL();
        GetAppInfoWriter()->SetHomeURL(FServer.Url("/app/"));
        FFormerStore = GetOrviCookieStore();
        SetOrviCookieStore(CreateLocalCookieStore(&GetOrviCookieHook()));
    }
    void TearDown() override
    {
        SetOrviCookieStore(FFormerStore);
        GetAppInfoWriter()->SetHomeURL(FFormerHome);
    }

    quilltest::TPlatformServer FServer;
    quilltest::TPlatformServer FOther;
    QString FFormerHome;
    TspRef<IOrviCookieStore> FFormerStore;
};

} // namespace

TEST_F(OrviFinalActionTest, an_address_added_twice_is_asked_once_at_the_end_with_its_token_and_cookies)
{
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/", "orviToken", "t1");
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/", "a", "1");
    auto final = std::make_unique<TOrviFinalAction>();

    final->AddUrl(FServer.Url("/_test/status?body=bye"));
    final->AddUrl(FServer.Url("/_test/STATUS?body=bye"));
    final->AddUrl(QString());
    final->AddUrl(FOther.Url("/_test/status?body=foreign"));
    EXPECT_TRUE(FServer.Requests().isEmpty());
    final.reset();

    EXPECT_EQ(FServer.Paths(), QStringList{"GET /_test/status?body=bye"});
    const plat::JsonPtr request = FServer.Requests().value(0);
    ASSERT_TRUE(request);
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(request, "token"), "t1");
    EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(request, "Cookie").contains("a=1"));
    EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(request, "User-Agent").contains("Quillgrid/"));
    EXPECT_TRUE(FOther.Requests().isEmpty());
}

TEST_F(OrviFinalActionTest, a_silent_server_costs_the_read_time_out_and_the_next_address_is_still_asked)
{
    auto final = std::make_unique<TOrviFinalAction>();
    final->AddUrl(FServer.Url("/_test/silent?ms=20000"));
    final->AddUrl(FServer.Url("/_test/status?body=next"));
    QElapsedTimer clock;
    clock.start();

    final.reset();

    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(FServer.Paths().contains("GET /_test/status?body=next"));
}
