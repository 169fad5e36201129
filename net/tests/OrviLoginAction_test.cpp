#include "OrviLoginAction.h"

#include "LocalCookieStore.h"
#include "OrviCookieStore.h"
#include "OrviNetRequest.h"

#include <gtest/gtest.h>

namespace {

class SetTokenHeaderTest : public nettest::TLocalCookieStoreTest
{
};

} // namespace

TEST_F(SetTokenHeaderTest, carries_the_session_token_and_drops_a_stale_one)
{
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/app/", "orviToken", "t1");
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/app/", "orviUser", "u1");

    TOrviHttpRequest request;
    request.SetUrl("http://127.0.0.1:8123/app/x");
    SetTokenHeader(request);
    EXPECT_EQ(request.GetHeaderList().Value("token"), "t1");
    EXPECT_EQ(request.GetCookieList().ToCookesStr(), "orviToken=t1;orviUser=u1");

    TOrviHttpRequest other;
    other.SetUrl("http://127.0.0.1:8123/other/x");
    other.GetHeaderList().SetValue("token", "old");
    SetTokenHeader(other);
    EXPECT_TRUE(other.GetHeaderList().Value("token").isEmpty());
    EXPECT_FALSE(other.HasCookies());
}
