#include "OrviLoginState.h"

#include "../../tests/MainClientLink.h"
#include "OrviService.h"
#include "spSvcTask.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

using quilltest::WaitFor;

// A link to a recording main client.
class TLoginStateTest : public ::testing::Test
{
protected:
    TMainClientLink Client;
};

} // namespace

TEST(TspReloginTrigger, fires_at_once_then_every_minute_and_stops_after_a_new_login)
{
    const TspRef<TOrviLoginState> state = spNew<TOrviLoginState>();
    const TspRef<TspReloginTrigger> trigger = spNew<TspReloginTrigger>(nullptr, state.get());
    const bool beforeRelogin = trigger->Activate(1000000);
    state->Relogin();

    ASSERT_TRUE(trigger->Activate(1000000));
    EXPECT_EQ(trigger->FireTime(), 1000000);
    ASSERT_TRUE(trigger->NextFire());
    EXPECT_EQ(trigger->FireTime(), 1060000);
    ASSERT_TRUE(trigger->Activate(1200000));
    EXPECT_EQ(trigger->FireTime(), 1240000);
    ASSERT_TRUE(trigger->Activate(1000001));
    EXPECT_EQ(trigger->FireTime(), 1060000);
    state->Loginout();
    EXPECT_FALSE(trigger->NextFire());
    EXPECT_FALSE(beforeRelogin);
}

TEST(TOrviLoginState, logs_out_for_good_and_needs_a_relogin_only_when_the_link_broke)
{
    const TspRef<TOrviLoginState> replaced = spNew<TOrviLoginState>();
    const TspRef<TOrviLoginState> broken = spNew<TOrviLoginState>();

    replaced->Loginout();
    replaced->Relogin();
    broken->Relogin();

    EXPECT_FALSE(replaced->IsLogined());
    EXPECT_FALSE(replaced->NeedRelogin());
    EXPECT_FALSE(broken->IsLogined());
    EXPECT_TRUE(broken->NeedRelogin());
    broken->Loginout();
    EXPECT_FALSE(broken->NeedRelogin());
}

TEST_F(TLoginStateTest, a_broken_link_asks_the_main_client_for_a_login_at_once_and_only_once)
{
    const TspRef<TOrviLoginState> state = spNew<TOrviLoginState>();

    state->Relogin();
    state->Relogin();

    ASSERT_TRUE(WaitFor([&] { return Client.Relogins() == 1; }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Client.Relogins(), 1u);
}
