#include "OrviTaskHTTPRequests.h"

#include "../../tests/JsonValues.h"
#include "../../tests/MsgServer.h"
#include "../../tests/NotifyLines.h"
#include "../../tests/MainClientLink.h"
#include "OrviLoginState.h"
#include "OrviMsgDBService.h"
#include "OrviPaths.h"
#include "OrviStoreKey.h"
#include "spCookieService.h"
#include "spProxyService.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

namespace {

using quilltest::WaitFor;

void SettleEvents()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// One login's synchronisation queue against the local server, with its
// store, a recording page, and a link to a recording main client.
class TSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Server.Hook("token", R"({"token":"T1","account":"u1","nickname":"n"})");
        Store = TOrviMsgDBService::Create(TOrviPaths::CreateOrviSysPath("OrviCenter/Datas/sync/"),
                                          TOrviStoreKey::StoreKeys());
        Queue = spNew<TOrviTaskHTTPRequests>(Store.get(), spNew<TspProxyService>(pmNone).get(),
                                             spNew<TspCookieService>().get(), Server.URL(), "T1");
        Pool->PushTask(Queue.get(), spTaskType::Append);
    }
    void TearDown() override
    {
        Queue->Terminate();
        Store.reset();
        QDir(TOrviPaths::CreateOrviSysPath("OrviCenter/")).removeRecursively();
    }

    void Conversation(const QString &AID, const QString &ABookmark)
    {
        Server.Hook("conversation", QJsonObject{{"sessionID", AID}, {"caption", AID}, {"bookmark", ABookmark}});
    }
    void ListSync() { Queue->GetSessionInfos(Notify.get(), State.get()); }
    void MsgSync(const QString &AID) { Queue->GetSessionMsgs(Notify.get(), State.get(), "messages/sync", AID); }
    // The message IDs the page received, sorted.
    QString DeliveredIds() const
    {
        QStringList ids;
        for (const QString &line : Notify->Lines())
            ids += line.section(' ', 2, 2).split(',');
        ids.sort();
        return ids.join(',');
    }
    QStringList Paths() const
    {
        QStringList paths;
        for (const QJsonValue &request : Server.Requests())
            paths.append(request.toObject().value("path").toString().section('/', -2));
        return paths;
    }

    TMsgServer Server;
    TMainClientLink Client;
    ITaskService *Pool = Client.Pool.get();
    TspRef<TNotifyLines> Notify = spNew<TNotifyLines>();
    TspRef<TOrviLoginState> State = spNew<TOrviLoginState>();
    TspRef<TOrviMsgDBService> Store;
    TspRef<TOrviTaskHTTPRequests> Queue;

private:
    const quilltest::TTimeZone FZone{"Asia/Shanghai"};
};

} // namespace

TEST_F(TSyncTest, the_list_request_is_signed_and_its_conversations_are_fetched_last_first)
{
    Conversation("s1", "b1");
    Conversation("s2", "b2");

    ListSync();

    ASSERT_TRUE(WaitFor([&] { return Server.Requests().size() == 3; }));
    const QJsonObject headers = Server.Requests().at(0).toObject().value("headers").toObject();
    EXPECT_EQ(Server.Requests().at(0).toObject().value("path").toString(), "/msg/openapi/1.0/userConversations/sync");
    EXPECT_EQ(headers.value("X-Quillgrid-Session-Token").toString(), "T1");
    EXPECT_EQ(headers.value("X-Quillgrid-Application-Name").toString(), "5d0c1c8e-9a4f-4b1e-8f57-3c2a6d9e0b14");
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32},[0-9]+$").match(headers.value("X-Quillgrid-Request-Sign").toString()).hasMatch());
    EXPECT_EQ(headers.value("Accept").toString(), "application/json");
    EXPECT_EQ(headers.value("User-Agent").toString(), "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 quillGrid/");
    EXPECT_EQ(Paths(), (QStringList{"userConversations/sync", "messages/sync", "messages/sync"}));
    EXPECT_EQ(Server.Forms(),
              (QStringList{R"({"bookmark":"","filter":[]})",
                           R"({"bookmark":"b2","filter":[{"filterField":"sessionID","expressionList":[{"operator":"$e","isAnd":true,"value":"s2"}]}]})",
                           R"({"bookmark":"b1","filter":[{"filterField":"sessionID","expressionList":[{"operator":"$e","isAnd":true,"value":"s1"}]}]})"}));
    EXPECT_EQ(Store->GetListBookmark(), "2");
}

TEST_F(TSyncTest, messages_are_paged_while_the_server_has_more_and_reach_the_page)
{
    Conversation("s1", "");
    ListSync();
    ASSERT_TRUE(WaitFor([&] { return Server.Requests().size() == 2; }));
    Server.Hook("page", R"({"size":2})");
    Server.Hook("messages", R"({"sessionID":"s1","count":5})");

    MsgSync("s1");

    ASSERT_TRUE(WaitFor([&] { return Server.Requests().size() == 5; }));
    const QStringList forms = Server.Forms();
    EXPECT_EQ(QStringList({forms[2].section('"', 3, 3), forms[3].section('"', 3, 3), forms[4].section('"', 3, 3)}),
              (QStringList{"", "2", "4"}));
    ASSERT_TRUE(WaitFor([&] { return DeliveredIds() == "1,2,3,4,5"; })) << DeliveredIds().toStdString();
    SettleEvents();
    EXPECT_EQ(Server.Requests().size(), 5);
}

TEST_F(TSyncTest, more_with_an_empty_bookmark_ends_the_paging)
{
    Server.Hook("answer", QJsonObject{{"status", 200}, {"type", "application/json"},
                                      {"body", R"({"results":[{"content":{"title":"t"},"type":"1","createdAt":0}],"bookmark":"","hasMore":true})"}});

    MsgSync("s1");

    ASSERT_TRUE(WaitFor([&] { return Notify->Lines().size() == 1; }));
    SettleEvents();
    EXPECT_EQ(Server.Requests().size(), 1);
}

TEST(TOrviTaskGetSessionMsgs, stored_messages_take_object_contents_with_type_and_local_time)
{
    const quilltest::TTimeZone shanghai("Asia/Shanghai");

    const TspRef<IDataArray> msgs = TOrviTaskGetSessionMsgs::StoredMsgs(
        Ary(R"([{"content":"{\"title\":\"a\"}","type":"2","createdAt":0},{"content":5},{"content":"no json"},)"
            R"({"type":"1"},3,{"content":{"title":"b"},"type":"3","createdAt":1715738400000}])")
            .get());

    ASSERT_EQ(msgs->Length(), 2);
    const auto fields = [&](int AIndex) {
        const TspRef<IDataObject> msg = msgs->GetO(AIndex);
        return QStringList{msg->GetS("title"), msg->GetS("type"), msg->GetS("createdAt")};
    };
    EXPECT_EQ(fields(0), (QStringList{"a", "2", "1970-01-01 08:00:00.000"}));
    EXPECT_EQ(fields(1), (QStringList{"b", "3", "2024-05-15 10:00:00.000"}));
}

TEST_F(TSyncTest, waiting_requests_are_not_queued_twice)
{
    Conversation("s1", "");
    Server.Hook("hold");
    ListSync();
    ASSERT_TRUE(Server.WaitCount("held", 1));

    for (int i = 0; i < 5; ++i)
        ListSync();
    MsgSync("s9");
    MsgSync("s9");
    Server.Hook("release");

    // The held list, one more list, s9 once, then s1 of the held list's answer.
    ASSERT_TRUE(WaitFor([&] { return Server.Requests().size() == 4; })) << Paths().join(' ').toStdString();
    SettleEvents();
    EXPECT_EQ(Paths(), (QStringList{"userConversations/sync", "userConversations/sync", "messages/sync",
                                    "messages/sync"}));
    EXPECT_EQ(Server.Forms().filter("s9").size(), 1);
}

TEST(TOrviOpenAPINotify, only_an_answer_500_with_exception_code_one_is_an_expired_session)
{
    const struct
    {
        int Code;
        QString Body;
        bool Expired;
    } cases[] = {
        {500, R"({"Exception":{"code":1,"msg":"x"}})", true},
        {500, R"({"Exception":{"code":2}})", false},
        {500, R"({"Exception":{"code":"1"}})", false},
        {401, R"({"Exception":{"code":1}})", false},
        {500, R"({"Exception":1})", false},
        {500, "not json", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Body.toStdString());

        EXPECT_EQ(TOrviOpenAPINotify::IsSessionExpired(c.Code, c.Body), c.Expired);
    }
}

TEST_F(TSyncTest, an_expired_session_asks_the_main_client_for_a_login_at_once)
{
    int errors = 0;
    for (const char *body : {R"({"Exception":{"code":2}})", R"({"Exception":{"code":"1"}})"}) {
        Server.Hook("answer", QJsonObject{{"status", 500}, {"body", body}});
        ListSync();
        ++errors;
        ASSERT_TRUE(WaitFor([&] { return Notify->Lines().filter("error 500").size() == errors; }));
    }
    Server.Hook("answer", QJsonObject{{"status", 401}, {"body", R"({"Exception":{"code":1}})"}});
    ListSync();
    ASSERT_TRUE(WaitFor([&] { return Notify->Lines().filter("error 401").size() == 1; }));
    SettleEvents();
    const std::size_t before = Client.Relogins();

    Server.Hook("answer", QJsonObject{{"status", 500}, {"body", R"({"Exception":{"code":1}})"}});
    ListSync();

    ASSERT_TRUE(WaitFor([&] { return Client.Relogins() == 1; }));
    SettleEvents();
    EXPECT_EQ(Client.Relogins(), 1u);
    EXPECT_EQ(before, 0u);
    EXPECT_FALSE(State->IsLogined());
}

TEST_F(TSyncTest, nothing_is_queued_without_a_token_or_conversation)
{
    const TspRef<TOrviTaskHTTPRequests> queue = spNew<TOrviTaskHTTPRequests>(
        Store.get(), spNew<TspProxyService>(pmNone).get(), spNew<TspCookieService>().get(), Server.URL(), "");
    Pool->PushTask(queue.get(), spTaskType::Append);

    queue->GetSessionInfos(Notify.get(), State.get());
    queue->GetSessionMsgs(Notify.get(), State.get(), "messages/sync", "s1");
    MsgSync("");
    SettleEvents();
    queue->Terminate();

    EXPECT_TRUE(Server.Requests().isEmpty());
}

TEST_F(TSyncTest, a_redirect_to_another_origin_carries_no_session_token)
{
    Server.Hook("redirect", QJsonObject{{"to", Server.URL("127.0.0.1") + "openapi/1.0/userConversations/sync"}});

    ListSync();

    ASSERT_TRUE(WaitFor([&] { return Server.Requests().size() == 2; }));
    const QJsonObject hop = Server.Requests().at(1).toObject().value("headers").toObject();
    EXPECT_TRUE(hop.value("Host").toString().startsWith("127.0.0.1:"));
    EXPECT_FALSE(hop.contains("X-Quillgrid-Session-Token"));
    EXPECT_TRUE(Server.Requests().at(0).toObject().value("headers").toObject().contains("X-Quillgrid-Session-Token"));
}
