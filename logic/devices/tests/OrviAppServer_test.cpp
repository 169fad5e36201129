// The application link's server, spoken to by an outside client peer
// (testing/servers/app_client.py) as a device program's clients speak.

#include "OrviAppComm.h"

#include "OrviCommand.h"
#include "QuillTest.h"

#include <JsonNode.h>
#include <NamedObject.h>
#include <Registry.h>

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <mutex>

namespace {

// The client peer on the server's port.
class TAppClientPeer
{
public:
    explicit TAppClientPeer(int APort, double AWait = 1.0)
    {
        FProcess.start(QStringLiteral("/usr/bin/python3"),
                       {quilltest::SourceDir() + QStringLiteral("/testing/servers/app_client.py"),
                        QStringLiteral("--port"), QString::number(APort), QStringLiteral("--wait"),
                        QString::number(AWait)});
        FProcess.waitForStarted();
    }
    ~TAppClientPeer()
    {
        FProcess.closeWriteChannel();
        FProcess.waitForFinished();
    }

    // The answer to one raw message, as it came back.
    QString Send(const QString &AMessage) { return Exchange("send", plat::TJsonNode::String(AMessage))->GetString("answer"); }
    // Whether the server closed the connection of a raw message.
    bool Closed(const QString &AMessage) { return Exchange("send", plat::TJsonNode::String(AMessage))->GetBoolean("closed"); }
    QString OpenSession(const QString &AName) { return Exchange("session", plat::TJsonNode::String(AName))->GetString("answer"); }
    QString Events() { return Exchange("events", plat::TJsonNode::Boolean(true))->GetString("answer"); }

private:
    plat::JsonPtr Exchange(const QString &AKey, const plat::JsonPtr &AValue)
    {
        const plat::JsonPtr order = plat::TJsonNode::Object();
        order->Set(AKey, AValue);
        FProcess.write(order->AsJson().toUtf8() + '\n');
        while (!FProcess.canReadLine() && FProcess.waitForReadyRead(15000)) {
        }
        const plat::JsonPtr answer = plat::TJsonNode::ParseUtf8(FProcess.readLine());
        return answer ? answer : plat::TJsonNode::Object();
    }

    QProcess FProcess;
};

QString LinkMessage(const QString &AHead, const QString &APayload)
{
    return AHead + u'\n' + QString::number(APayload.toUtf8().size()) + u'\n' + APayload;
}

QString LinkResponse(const QString &APayload)
{
    return LinkMessage(QStringLiteral("response"), APayload);
}

class TAppServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Server.SetAppName(QStringLiteral("scale"));
        Server.AppPort = 0;
        Server.OnRequest = [this](TOrviAppServer &, TOrviAppSession *, const QString &ARequest, QString &AResponse) {
            std::lock_guard guard(FLock);
            Requests << ARequest;
            AResponse = QStringLiteral("seen");
        };
        Server.SetActive(true);
        ASSERT_TRUE(Server.Active());
    }
    QStringList Heard() const
    {
        std::lock_guard guard(FLock);
        return Requests;
    }
    // The session number of a greeting "session\n<n>\n".
    static QString NumberOf(const QString &AGreeting) { return AGreeting.section(u'\n', 1, 1); }

    TOrviAppServer Server;

private:
    mutable std::mutex FLock;
    QStringList Requests;
};

} // namespace

TEST_F(TAppServerTest, answers_the_protocol_it_knows_and_the_newer_one_otherwise)
{
    TAppClientPeer peer(Server.AppPort);

    EXPECT_EQ(peer.Send(LinkMessage("APP/1.0\n0\nprotocol", "APP/1.0")), LinkResponse("APP/1.0"));
    EXPECT_EQ(peer.Send(LinkMessage("APP/1.1\n0\nprotocol", "APP/9.9")), LinkResponse("APP/1.1"));
}

TEST_F(TAppServerTest, a_session_needs_the_exact_name_and_commands_need_a_live_session)
{
    Server.Commands.AddCommand(QStringLiteral("zero")).OnHandle =
        [](const TOrviAppCommand &, TOrviAppSession *ASession, const QString &AParam, QString &AResponse) {
            AResponse = (ASession ? ASession->SessionID : QString()) + u' ' + AParam;
        };
    TAppClientPeer peer(Server.AppPort);

    EXPECT_EQ(peer.Send(LinkMessage("APP/1.0\n0\nconnecte", "SCALE")), LinkMessage("APPErr", ""));
    const QString greeting = peer.OpenSession(QStringLiteral("scale"));
    ASSERT_TRUE(greeting.startsWith("session\n")) << greeting.toStdString();
    const QString number = NumberOf(greeting);
    const QString id = QStringLiteral("%1").arg(number.toUInt(), 8, 16, QLatin1Char('0')).toUpper();

    EXPECT_EQ(peer.Send(LinkMessage("APP/1.0\n0\ncommand:zero", "{}")), LinkMessage("APPErr", ""));
    EXPECT_EQ(peer.Send(LinkMessage("APP/1.0\n" + number + "\ncommand:ZERO", R"({"a":1})")), LinkResponse(id + R"( {"a":1})"));
    EXPECT_EQ(peer.Send(LinkMessage("APP/1.0\n" + number + "\ncommand:other", "{}")), LinkResponse(""));
    EXPECT_EQ(Server.SessionCount(), 1);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}$").match(id).hasMatch());
}

TEST_F(TAppServerTest, requests_reach_their_command_or_the_request_handler_whole)
{
    Server.Commands.AddCommand(QStringLiteral("tare")).OnHandle =
        [](const TOrviAppCommand &, TOrviAppSession *, const QString &AParam, QString &AResponse) { AResponse = AParam; };
    TAppClientPeer peer(Server.AppPort);
    const QString number = NumberOf(peer.OpenSession(QStringLiteral("scale")));
    const QString large = QStringLiteral(R"({"command":"x","pad":"%1"})").arg(QString(1276, u'p'));
    ASSERT_EQ(large.toUtf8().size(), 1300);

    EXPECT_EQ(peer.Send(LinkMessage("APP/1.1\n" + number + "\nrequest", R"({"command":"TARE","param":{"k":2}})")),
              LinkResponse(R"({"k":2})"));
    EXPECT_EQ(peer.Send(LinkMessage("APP/1.1\n" + number + "\nrequest", "[]")), LinkResponse("seen"));
    EXPECT_EQ(peer.Send(LinkMessage("APP/1.1\n" + number + "\nrequest", large)), LinkResponse("seen"));

    EXPECT_EQ(Heard(), (QStringList{"[]", large}));
}

TEST_F(TAppServerTest, malformed_messages_are_closed_without_an_answer)
{
    TAppClientPeer peer(Server.AppPort);

    for (const QString &message : {QStringLiteral("APP/1.0\n0\nprotocol\nx\n"), QStringLiteral("HTTP/1.1\n0\nprotocol\n0\n"),
                                   QStringLiteral("APP/1.0\nzz\nprotocol\n0\n"), QStringLiteral("APP/1.0\n0\nprotocol\n99999999999\n"),
                                   QStringLiteral("APP/1.0\n0\nother\n0\n")}) {
        SCOPED_TRACE(message.toStdString());
        EXPECT_TRUE(peer.Closed(message));
        EXPECT_EQ(peer.Send(message), "");
    }
    EXPECT_EQ(peer.Send(LinkMessage("APP/1.0\n0\nprotocol", "APP/1.0")), LinkResponse("APP/1.0"));
}

TEST_F(TAppServerTest, lists_its_commands_and_events_and_pushes_events_to_sessions)
{
    TOrviAppCommand &command = Server.Commands.AddCommand(QStringLiteral("set"));
    command.AddParam(lftInteger, QStringLiteral("重量"), QStringLiteral("5"));
    Server.DataSets.AddDataSet(QStringLiteral("称重")).AddField(lftFloat, QStringLiteral("值"), QString());
    TAppClientPeer peer(Server.AppPort);
    peer.OpenSession(QStringLiteral("scale"));

    EXPECT_EQ(peer.Send(LinkMessage("APP/1.0\n0\ngetCommands", "")),
              LinkResponse(R"([{"command":"set","params":[{"caption":"重量","type":1,"defValue":"5"}]}])"));
    EXPECT_EQ(peer.Send(LinkMessage("APP/1.0\n0\ngetEvents", "")),
              LinkResponse(R"([{"name":"称重","fields":[{"caption":"值","type":2}]}])"));
    Server.DataSets.FindDataSet(QStringLiteral("称重"))->Trigger(QStringLiteral(R"([{"值":1.5}])"));
    Server.TriggerEvent(QStringLiteral("皮重"), QStringLiteral("no rows"));

    EXPECT_EQ(peer.Events(), LinkMessage("event", R"({"quillgrid":{"version":1,"dataName":"称重"},"dataSet":[{"值":1.5}]})") +
                                 LinkMessage("event", R"({"quillgrid":{"version":1,"dataName":"皮重"}})"));
}

TEST_F(TAppServerTest, publishes_the_next_free_port_and_its_program_and_marks_itself_running)
{
    Server.SetActive(false);
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(taken, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    ::getsockname(taken, reinterpret_cast<sockaddr *>(&address), &size);
    const int port = ntohs(address.sin_port);
    Server.AppPort = port;

    Server.SetActive(true);

    ::close(taken);
    ASSERT_TRUE(Server.Active());
    EXPECT_GT(Server.AppPort, port);
    plat::TRegistry registry;
    registry.SetRootKey(plat::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKeyReadOnly(TOrviAppServer::EndpointKey("scale")));
    EXPECT_EQ(registry.ReadValue("Port")->Number(), std::uint32_t(Server.AppPort));
    EXPECT_EQ(registry.ReadValue("Path")->Text(), TOrviCommand::AppFileName());
    EXPECT_FALSE(registry.ValueExists("Host"));
    EXPECT_TRUE(plat::TNamedObject::Exists("8CA03539_0726_417B_824F_FB0232723468_scale"));
}

TEST_F(TAppServerTest, a_second_server_of_the_name_stays_inactive_and_a_bad_name_is_refused)
{
    TOrviAppServer second;
    second.SetAppName(QStringLiteral("scale"));

    second.SetActive(true);
    second.SetAppName(QStringLiteral("a b"));

    EXPECT_FALSE(second.Active());
    EXPECT_EQ(second.LastErrorCode(), 1u);
    EXPECT_EQ(second.AppName(), "scale");
    second.SetActive(true);
    EXPECT_EQ(second.LastErrorCode(), 2u);
}

TEST_F(TAppServerTest, a_session_ends_when_its_peer_closes_it)
{
    std::mutex lock;
    QStringList ended;
    Server.OnDisconnected = [&](TOrviAppServer &, TOrviAppSession &ASession) {
        std::lock_guard guard(lock);
        ended << ASession.SessionID;
    };
    {
        TAppClientPeer peer(Server.AppPort);
        peer.OpenSession(QStringLiteral("scale"));
        ASSERT_EQ(Server.SessionCount(), 1);
    }

    EXPECT_TRUE(quilltest::WaitFor([&] { return Server.SessionCount() == 0; }));
    std::lock_guard guard(lock);
    EXPECT_EQ(ended.size(), 1);
}
