#include "OrviWebSocketNotify.h"

#include "../../tests/JsonValues.h"
#include "../../tests/MsgServer.h"
#include "../../tests/NotifyLines.h"
#include "../../tests/MainClientLink.h"
#include "OrviLoginInfo.h"
#include "OrviPaths.h"
#include "spCookieService.h"
#include "spProxyService.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

namespace {

using quilltest::WaitFor;

void SettlePushEvents()
{
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
}

// A login against the local server's push link, with a link to a recording main client.
class TPushLinkTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Login->Loginout();
        Login.reset();
        QDir(TOrviPaths::CreateOrviSysPath("OrviCenter/")).removeRecursively();
    }

    void LoginWith(const QString &AToken, const QString &AAccount = "u1")
    {
        Server.Hook("token", QJsonObject{{"token", AToken}, {"account", AAccount}, {"nickname", "n"}});
        LoginObject(QJsonObject{{"account", AAccount}, {"url", Server.URL()}, {"token", AToken}});
    }
    void LoginObject(const QJsonObject &AObject)
    {
        Login->Login(Pool, Proxies.get(), Cookies.get(),
                     Obj(QString::fromUtf8(QJsonDocument(AObject).toJson(QJsonDocument::Compact))).get());
    }
    int SyncRequests() const { return int(Server.Requests().size()); }
    int Links() const { return Server.Hook("notice", "{}").value("links").toInt(); }

    TMsgServer Server;
    TMainClientLink Client;
    ITaskService *Pool = Client.Pool.get();
    TspRef<TNotifyLines> Notify = spNew<TNotifyLines>();
    TspRef<TOrviLoginInfo> Login = spNew<TOrviLoginInfo>(Notify.get());
    TspRef<IHTTPProxyService> Proxies = spNew<TspProxyService>(pmNone);
    TspRef<ICookieService> Cookies = spNew<TspCookieService>();
};

} // namespace

TEST(TOrviWebSocketNotify, the_token_frame_is_a_json_object)
{
    EXPECT_EQ(TOrviWebSocketNotify::TokenFrame("T1"), R"({"token":"T1"})");
    EXPECT_EQ(TOrviWebSocketNotify::TokenFrame(R"(a"b)"), R"({"token":"a\"b"})");
}

TEST_F(TPushLinkTest, an_accepted_token_synchronises_the_conversation_list)
{
    LoginWith("T1");

    ASSERT_TRUE(WaitFor([&] { return SyncRequests() == 1; }));
    const QJsonObject state = Server.State();
    EXPECT_EQ(state.value("firstFrames").toArray(), QJsonArray{R"({"token":"T1"})"});
    EXPECT_EQ(state.value("requests").toArray().at(0).toObject().value("path").toString(),
              "/msg/openapi/1.0/userConversations/sync");
    EXPECT_EQ(Server.Forms(), QStringList{R"({"bookmark":"","filter":[]})"});
}

TEST_F(TPushLinkTest, notices_sync_the_list_or_one_conversation_and_keep_alives_change_nothing)
{
    LoginWith("T1");
    ASSERT_TRUE(WaitFor([&] { return SyncRequests() == 1; }));

    for (const char *frame : {"{}", "[1]", "not json"})
        Server.Hook("notice", frame);
    Server.Hook("notice", R"({"filter":{"sessionID":"s7"}})");
    ASSERT_TRUE(WaitFor([&] { return SyncRequests() == 2; }));
    Server.Hook("notice", R"({"filter":{"sessionID":""}})");
    ASSERT_TRUE(WaitFor([&] { return SyncRequests() == 3; }));
    SettlePushEvents();

    EXPECT_TRUE(Server.Forms().at(1).contains(R"("value":"s7")"));
    EXPECT_EQ(Server.Forms().at(2), R"({"bookmark":"","filter":[]})");
    EXPECT_EQ(SyncRequests(), 3);
    EXPECT_EQ(Client.Relogins(), 0u);
}

TEST_F(TPushLinkTest, a_refused_token_closes_the_link_without_sync_or_relogin)
{
    Server.Hook("refuse", R"({"token":"T5","code":5,"msg":"x"})");

    LoginWith("T5");

    ASSERT_TRUE(Server.WaitCount("closes", 1));
    ASSERT_TRUE(WaitFor([&] { return Notify->Lines().contains("error 5 x"); })) << Notify->Lines().join('|').toStdString();
    SettlePushEvents();
    EXPECT_EQ(SyncRequests(), 0);
    EXPECT_EQ(Client.Relogins(), 0u);
}

TEST_F(TPushLinkTest, a_link_dropped_after_acceptance_asks_for_a_login_at_once)
{
    LoginWith("T1");
    ASSERT_TRUE(WaitFor([&] { return SyncRequests() == 1; }));

    Server.Hook("drop");

    ASSERT_TRUE(WaitFor([&] { return Client.Relogins() == 1; }));
    SettlePushEvents();
    EXPECT_EQ(Client.Relogins(), 1u);
}

TEST_F(TPushLinkTest, a_new_login_replaces_the_link_and_one_without_a_store_opens_none)
{
    LoginWith("T1");
    ASSERT_TRUE(WaitFor([&] { return SyncRequests() == 1; }));

    LoginWith("T2", "u2");
    ASSERT_TRUE(WaitFor([&] { return SyncRequests() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return Links() == 1; }));
    LoginObject(QJsonObject{{"url", Server.URL()}, {"token", "T3"}});

    ASSERT_TRUE(WaitFor([&] { return Links() == 0; }));
    SettlePushEvents();
    EXPECT_EQ(Server.Count("upgrades"), 2);
    EXPECT_EQ(Client.Relogins(), 0u);
    EXPECT_TRUE(Notify->Lines().contains("clear"));
}

TEST_F(TPushLinkTest, without_a_push_host_no_link_opens)
{
    TMsgServer::SetPushHost("");

    LoginWith("T1");

    ASSERT_TRUE(WaitFor([&] { return !Notify->Lines().filter("error -1 ").isEmpty(); }));
    SettlePushEvents();
    EXPECT_EQ(Server.Count("upgrades"), 0);
}
