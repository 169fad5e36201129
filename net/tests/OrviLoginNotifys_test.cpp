#include "LoginFixture.h"

using logintest::LoginTest;

namespace {

// The results a login service delivered, in order.
struct TDelivered
{
    std::vector<plat::JsonPtr> Results;

    TOrviLoginCallback Callback()
    {
        return [this](const plat::JsonPtr &AResult) { Results.push_back(AResult); };
    }
};

} // namespace

TEST_F(LoginTest, an_app_login_service_delivers_the_result_once_the_session_is_stored)
{
    Server().Get("/_test/applogin?token=T1");
    TDelivered delivered;
    const auto service = spNew<TOrviLoginAPP>(delivered.Callback());

    service->Login(App()->GetLoginURL(), LoginData("u1", "p1"), "p1", 10000);

    ASSERT_TRUE(quilltest::WaitFor([&] { return !delivered.Results.empty(); }));
    EXPECT_EQ(delivered.Results.front()->GetInteger("code"), 200);
    EXPECT_EQ(delivered.Results.front()->GetString("token"), "T1");

    // A relogin that keeps the token changes no cookie and still completes.
    TDelivered again;
    const auto relogin = spNew<TOrviLoginAPP>(again.Callback());
    relogin->Relogin(App()->GetLoginURL(), 10000);
    ASSERT_TRUE(quilltest::WaitFor([&] { return !again.Results.empty(); }));
    EXPECT_EQ(again.Results.front()->GetInteger("code"), 200);
    EXPECT_EQ(delivered.Results.size(), 1u);
}

TEST_F(LoginTest, a_login_service_without_answer_times_out_and_a_closed_one_stays_silent)
{
    Link->Main.SetAnswer([](const TProxyMessage &) { return plat::LRESULT(0); });
    TDelivered delivered;
    const auto service = spNew<TOrviLoginAPP>(delivered.Callback());

    service->Login(App()->GetLoginURL(), LoginData("u1", "p1"), "p1", 500);

    ASSERT_TRUE(quilltest::WaitFor([&] { return !delivered.Results.empty(); }));
    EXPECT_EQ(delivered.Results.front()->AsJson(), R"({"code":5008,"desc":"动作超时","detail":"动作超时"})");

    TDelivered closed;
    const auto silent = spNew<TOrviLoginAPP>(closed.Callback());
    silent->Login(App()->GetLoginURL(), LoginData("u1", "p1"), "p1", 300);
    silent->Close();
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_TRUE(closed.Results.empty());
}

TEST_F(LoginTest, a_member_login_service_delivers_at_once)
{
    TDelivered delivered;
    const auto service = spNew<TOrviLoginVIP>(delivered.Callback());

    service->Login(QString(), TKypApp::BuildLoginData("u1", "p1", QString()), "p1", 10000);

    ASSERT_TRUE(quilltest::WaitFor([&] { return !delivered.Results.empty(); }));
    EXPECT_EQ(delivered.Results.front()->GetInteger("code"), 200);
    EXPECT_EQ(Mgr->GetCurrentLoginUser()->GetErrorCode(), LoginDone);
}
