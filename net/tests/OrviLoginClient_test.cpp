#include "OrviLoginClient.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class OrviLoginClientTest : public ::testing::Test
{
protected:
    void SetUp() override { FSaved = std::exchange(OrviLoginClientHooks(), {}); }
    void TearDown() override { OrviLoginClientHooks() = FSaved; }

    TOrviLoginClientHooks FSaved;
};

} // namespace

TEST_F(OrviLoginClientTest, logins_nobody_installed_decline)
{
    TOrviAppLoginClient app("http://h/app/login", false, "请先登录");
    TOrviVipLoginClient vip;

    app.Login();
    vip.Login();

    EXPECT_FALSE(app.HasLogined());
    EXPECT_FALSE(vip.HasLogined());
}

TEST_F(OrviLoginClientTest, the_app_login_gets_address_console_flag_and_prompt_and_keeps_its_answer)
{
    QString seen;
    OrviLoginClientHooks().AppLogin = [&](const TOrviAppLoginClient &AClient) {
        seen = AClient.LoginUrl() + '|' + (AClient.IsConsole() ? "console" : "view") + '|' + AClient.PropmtMsg();
        return true;
    };
    OrviLoginClientHooks().VipLogin = [] { return true; };
    TOrviAppLoginClient app("http://h/app/login", true, QString());
    TOrviVipLoginClient vip;

    app.Login();
    vip.Login();

    EXPECT_EQ(seen, "http://h/app/login|console|");
    EXPECT_TRUE(app.HasLogined());
    EXPECT_TRUE(vip.HasLogined());
    EXPECT_EQ(app.ToJson()->AsJson(),
              R"({"HasLogined":true,"LoginUrl":"http:\/\/h\/app\/login","IsConsole":true,"PropmtMsg":""})");
}

TEST_F(OrviLoginClientTest, the_routing_rule_raises_before_any_login_is_shown)
{
    int shown = 0;
    OrviLoginClientHooks().WhileRouting = [](const TOrviAppLoginClient &AClient) {
        throw std::runtime_error(AClient.LoginUrl().toStdString());
    };
    OrviLoginClientHooks().AppLogin = [&](const TOrviAppLoginClient &) { return ++shown > 0; };
    TOrviAppLoginClient app("http://h/app/login", false, "m");

    EXPECT_THROW(app.Login(), std::runtime_error);

    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(app.HasLogined());
}
