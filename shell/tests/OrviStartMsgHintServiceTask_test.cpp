#include "OrviStartMsgHintServiceTask.h"

#include "OrviMessages.h"
#include "ProcessLog.h"
#include "../../net/tests/LoginFixture.h"

#include <TrustAnchors.h>

namespace {

// The member logged in against the local platform server over TLS (the
// message service's address is an https one), the main window a recording
// one of the test.
class OrviStartMsgHintServiceTaskTest : public logintest::LoginTest
{
protected:
    static void SetUpTestSuite()
    {
        const QString folder = quilltest::MakeTempDir("msghint-tls");
        StartSuite(new quilltest::TPlatformServer(folder));
        plat::SetExtraTrustAnchorFile(folder + "ca.pem");
    }
    static void TearDownTestSuite()
    {
        plat::SetExtraTrustAnchorFile({});
        LoginTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        LoginTest::SetUp();
        ASSERT_EQ(LoginMember().Code, 200);
    }

    void RunTask() const
    {
        spNew<TOrviStartMsgHintServiceTask>("u1", TspRef<IOrviAppInfoSupport>(Mgr.get()), Link->Main.Handle(), *FCenter)
            ->Execute();
    }
    // The service requests (1140) the main window got.
    std::vector<plat::JsonPtr> Requests() const
    {
        std::vector<plat::JsonPtr> requests;
        for (const TProxyMessage &message : Link->Main.Received())
            if (message.Kind == orviMsg::ServiceRequest)
                requests.push_back(plat::TJsonNode::Parse(QUrl::fromPercentEncoding(message.Text().toUtf8())));
        return requests;
    }
    void Hook(const QString &AName, const QByteArray &ABody) const
    {
        plat::THttpRequestData request;
        request.Method = "POST";
        request.URL = FServer->Url("/_test/msg/" + AName);
        request.Body = ABody;
        plat::THttpTransfer::Perform(request, {});
    }
};

} // namespace

TEST_F(OrviStartMsgHintServiceTaskTest, the_centre_is_initialised_for_the_member_and_then_gets_the_message_service_login)
{
    RunTask();

    ASSERT_TRUE(quilltest::WaitFor([&] { return Requests().size() == 2; }, std::chrono::seconds(20)));
    const std::vector<plat::JsonPtr> requests = Requests();
    EXPECT_EQ(requests[0]->AsJson(), R"({"service":"OrviCenter","path":"\/init","data":"u1"})");
    EXPECT_EQ(requests[1]->GetString("service"), "OrviCenter");
    EXPECT_EQ(requests[1]->GetString("path"), "/login");
    const plat::JsonPtr login = requests[1]->Get("data");
    ASSERT_TRUE(login && login->IsKind(plat::TJsonKind::Object));
    EXPECT_EQ(login->GetString("url"), FServer->Url("/msg/"));
    EXPECT_EQ(login->GetString("account"), "u1");
    EXPECT_FALSE(login->GetString("token").isEmpty());
    const plat::JsonPtr apps = login->Get("appList");
    ASSERT_TRUE(apps && apps->IsKind(plat::TJsonKind::Array));
    ASSERT_EQ(apps->Count(), 2);
    EXPECT_EQ(apps->At(0)->GetString("类型"), "消息服务");
    // The login address is the service address and "/login".
    EXPECT_TRUE(FServer->Paths().contains("POST /msg//login"));
}

TEST_F(OrviStartMsgHintServiceTaskTest, without_a_message_service_only_the_initialisation_goes)
{
    FServer->Get("/_test/openapi?nomsg=1");

    RunTask();

    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_FALSE(quilltest::WaitFor([&] { return Requests().size() > 1; }, std::chrono::milliseconds(500)));
    EXPECT_FALSE(FServer->Paths().contains("POST /msg//login"));
}

TEST_F(OrviStartMsgHintServiceTaskTest, a_refused_login_is_logged_and_hands_the_centre_nothing)
{
    const quilltest::TProcessLog log(8);
    Hook("refuselogin", R"({"msg":"不收"})");

    RunTask();

    EXPECT_TRUE(quilltest::WaitFor([&] { return log.Text().contains("登录消息服务错误：(5105)不收"); },
                                   std::chrono::seconds(20)));
    EXPECT_EQ(Requests().size(), 1u);
}
