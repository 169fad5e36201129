#include "OrviSvcAPPClient.h"

#include "LocalServer.h"
#include "NamedObject.h"
#include "OrviPaths.h"
#include "QuillTest.h"
#include "Registry.h"
#include "spException.h"
#include "spRegistry.h"
#include "spSvcTask.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace {

// Records, in order, what the link tells a caller.
class TLog : public TspInterfacedObject, public IErrorSupport
{
public:
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        Add(QStringLiteral("error %1 %2").arg(ACode).arg(AMsg));
    }
    void Add(const QString &AEntry)
    {
        std::lock_guard guard(FLock);
        FEntries << AEntry;
    }
    QStringList Entries()
    {
        std::lock_guard guard(FLock);
        return FEntries;
    }
    bool WaitFor(const QString &AEntry)
    {
        return quilltest::WaitFor([&] { return Entries().contains(AEntry); }, std::chrono::seconds(15));
    }

private:
    std::mutex FLock;
    QStringList FEntries;
};

class TSessionNotify : public TLog, public IAPPNotifySupport
{
public:
    void OnConnected(IAPPContext *AContext) override { Add(QStringLiteral("connected ") + AContext->GetSessionID()); }
    void OnDisconnected(IAPPContext *) override { Add(QStringLiteral("disconnected")); }
    void OnEvent(IAPPContext *, const QString &AEvent) override { Add(QStringLiteral("event ") + AEvent); }
    void StartApp(const QString &APath, const QString &AParameter) override
    {
        Add(QStringLiteral("start %1 %2").arg(APath, AParameter));
    }
};

class TRequestNotify : public TLog, public IAPPRequestNotifySupport
{
public:
    void OnConnected(IAPPContext *) override { Add(QStringLiteral("connected")); }
    void OnDisconnected(IAPPContext *) override { Add(QStringLiteral("disconnected")); }
    void OnResponse(IAPPContext *, const QString &AResponse) override { Add(QStringLiteral("response ") + AResponse); }
};

// Hears OnResponse but no errors.
class TDeafNotify : public TspInterfacedObject, public IAPPRequestNotifySupport
{
public:
    void OnConnected(IAPPContext *) override {}
    void OnDisconnected(IAPPContext *) override {}
    void OnResponse(IAPPContext *, const QString &) override {}
};

class APPClientTest : public ::testing::Test
{
protected:
    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 4);
    TspRef<TOrviSvcAPPClient> Client = spNew<TOrviSvcAPPClient>(Pool.get(), nullptr, 2);
    TspRef<TSessionNotify> Session = spNew<TSessionNotify>();
    quilltest::TLocalServer Server{QStringLiteral("app_server.py"), {QStringLiteral("--app"), QStringLiteral("abc")}};

    ~APPClientTest() override
    {
        Client->Stop();
        Pool->Terminate();
        QFile::remove(DeviceIni());
        TspRegistry::RegDelKey(plat::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Orvisoft"));
    }

    static QString DeviceIni() { return TOrviPaths::GetOrviBrowserPath() + QStringLiteral("Device.ini"); }

    static void WriteDeviceIni(const QByteArray &AText)
    {
        QDir().mkpath(TOrviPaths::GetOrviBrowserPath());
        QFile file(DeviceIni());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }

    static void WriteRegistry(const QString &AName, std::uint32_t APort, const QString &AHost, const QString &APath)
    {
        plat::TRegistry key;
        ASSERT_TRUE(TspRegistry::RegGetKey(plat::HKEY_LOCAL_MACHINE,
                                           QStringLiteral("SOFTWARE\\Orvisoft\\Quillgrid\\External\\") + AName, key));
        TspRegistry::RegSetValue(key, QStringLiteral("Port"), APort);
        TspRegistry::RegSetValue(key, QStringLiteral("Host"), AHost);
        TspRegistry::RegSetValue(key, QStringLiteral("Path"), APath);
        TspRegistry::RegSetValue(key, QStringLiteral("Parameter"), QStringLiteral("-quiet"));
    }

    // A program file that exists.
    static QString ProgramFile()
    {
        const QString path = quilltest::MakeTempDir(QStringLiteral("app")) + QStringLiteral("driver");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    TspRef<IAPPContext> Open(const QString &AName = QStringLiteral("abc"))
    {
        return Client->NewAPPContext(AName, QStringLiteral("127.0.0.1"), std::uint16_t(Server.Port()), 5,
                                     Session.get());
    }

    TspRef<IAPPContext> OpenSession()
    {
        TspRef<IAPPContext> context = Open();
        EXPECT_TRUE(context);
        EXPECT_TRUE(quilltest::WaitFor([&] { return context && context->APPIsConnected(); }));
        return context;
    }

    // The answer of one request as its notify heard it.
    static QStringList Ask(const std::function<void(IInterface *)> &ASend)
    {
        auto notify = spNew<TRequestNotify>();
        ASend(notify.get());
        EXPECT_TRUE(notify->WaitFor(QStringLiteral("disconnected")));
        return notify->Entries();
    }
};

TEST_F(APPClientTest, a_session_opens_with_connecte_then_protocol_and_reports_once)
{
    ASSERT_GT(Server.Port(), 0);

    TspRef<IAPPContext> context = OpenSession();

    EXPECT_EQ(Session->Entries(), QStringList{QStringLiteral("connected 1001")});
    EXPECT_EQ(context->GetSessionID(), QStringLiteral("1001"));
    const QStringList answer = Ask([&](IInterface *N) { context->Request(R"({"echo":"connecte"})", 5, N); });
    EXPECT_EQ(answer, (QStringList{QStringLiteral("connected"), QStringLiteral("response APP/1.1\n0\nconnecte\n3\nabc"),
                                   QStringLiteral("disconnected")}));
}

TEST_F(APPClientTest, requests_carry_the_session_header_and_the_payload_byte_count)
{
    TspRef<IAPPContext> context = OpenSession();
    const QString header = QStringLiteral("APP/1.1\n1001\n");
    struct Case
    {
        const char *Name;
        std::function<void(IInterface *)> Send;
        QString Wire;
    } cases[] = {
        {"empty request", [&](IInterface *N) { context->Request(QString(), 5, N); }, header + "request\n0\n"},
        {"chinese request", [&](IInterface *N) { context->Request(QStringLiteral("中文"), 5, N); },
         header + QStringLiteral("request\n6\n中文")},
        {"events", [&](IInterface *N) { context->GetEvents(5, N); }, header + "getEvents\n0\n"},
        {"commands", [&](IInterface *N) { context->GetCommands(5, N); }, header + "getCommands\n0\n"},
        {"command",
         [&](IInterface *N) {
             TspRef<IAPPCommand> command = context->NewCommand(QStringLiteral("print"));
             command->SetS(QStringLiteral("copies"), QStringLiteral("2"));
             command->Execute(5, N);
         },
         header + "command:print\n14\n{\"copies\":\"2\"}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(Ask(c.Send), (QStringList{QStringLiteral("connected"), QStringLiteral("response ") + c.Wire,
                                            QStringLiteral("disconnected")}));
    }
}

TEST_F(APPClientTest, answers_of_length_zero_and_app_errors)
{
    TspRef<IAPPContext> context = OpenSession();

    EXPECT_EQ(Ask([&](IInterface *N) { context->Request(R"({"answer":""})", 5, N); }),
              (QStringList{QStringLiteral("connected"), QStringLiteral("response "), QStringLiteral("disconnected")}));
    EXPECT_EQ(Ask([&](IInterface *N) { context->Request(R"({"appErr":true})", 5, N); }),
              (QStringList{QStringLiteral("connected"), QStringLiteral("error 7 Invalid Session."),
                           QStringLiteral("disconnected")}));
}

TEST_F(APPClientTest, events_are_delivered_whole_and_in_order)
{
    TspRef<IAPPContext> context = OpenSession();
    struct Case
    {
        const char *Name;
        const char *Control;
        QStringList Events;
    } cases[] = {
        {"two in one segment", R"({"events":["{\"n\":1}","{\"n\":2}"]})",
         {QStringLiteral("event {\"n\":1}"), QStringLiteral("event {\"n\":2}")}},
        {"cut in the middle", R"({"events":["第一","{\"n\":3}"],"split":0.3})",
         {QStringLiteral("event 第一"), QStringLiteral("event {\"n\":3}")}},
        {"empty events are skipped", R"({"events":["","x"]})", {QStringLiteral("event x")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const qsizetype before = Session->Entries().size();

        Ask([&](IInterface *N) { context->Request(QString::fromUtf8(c.Control), 5, N); });

        ASSERT_TRUE(Session->WaitFor(c.Events.last()));
        EXPECT_EQ(Session->Entries().mid(before), c.Events);
    }
    EXPECT_TRUE(context->APPIsConnected());
}

TEST_F(APPClientTest, the_program_closing_the_event_connection_ends_the_session)
{
    TspRef<IAPPContext> context = OpenSession();

    Ask([&](IInterface *N) { context->Request(R"({"close":true})", 5, N); });

    ASSERT_TRUE(Session->WaitFor(QStringLiteral("error 6 Receive timeout during data wrap.")));
    EXPECT_EQ(Session->Entries(),
              (QStringList{QStringLiteral("connected 1001"), QStringLiteral("disconnected"),
                           QStringLiteral("error 6 Receive timeout during data wrap.")}));
    EXPECT_FALSE(context->APPIsConnected());
}

TEST_F(APPClientTest, stopping_the_client_frees_a_session_that_waits_for_events)
{
    class TFreedNotify : public TSessionNotify
    {
    public:
        explicit TFreedNotify(std::atomic<bool> &AFreed) : FFreed(AFreed) {}
        ~TFreedNotify() override { FFreed = true; }

    private:
        std::atomic<bool> &FFreed;
    };
    std::atomic<bool> freed{false};
    {
        auto notify = spNew<TFreedNotify>(freed);
        TspRef<IAPPContext> context = Client->NewAPPContext(QStringLiteral("abc"), QStringLiteral("127.0.0.1"),
                                                            std::uint16_t(Server.Port()), 5, notify.get());
        ASSERT_TRUE(notify->WaitFor(QStringLiteral("connected 1001")));
    }

    Client->Stop();

    EXPECT_TRUE(quilltest::WaitFor([&] { return freed.load(); }));
}

TEST_F(APPClientTest, a_name_the_program_does_not_serve_is_an_invalid_app)
{
    TspRef<IAPPContext> context = Open(QStringLiteral("other"));
    ASSERT_TRUE(context);

    ASSERT_TRUE(Session->WaitFor(QStringLiteral("error 4 Invalid APP.")));
    EXPECT_EQ(Session->Entries(), QStringList{QStringLiteral("error 4 Invalid APP.")});
    EXPECT_FALSE(context->APPIsConnected());
}

TEST_F(APPClientTest, requests_before_the_session_is_established_fail_with_connecte_timeout)
{
    // A listener that never accepts: the connect succeeds, no answer comes.
    const int silent = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(silent, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(silent, 4);
    socklen_t length = sizeof address;
    ::getsockname(silent, reinterpret_cast<sockaddr *>(&address), &length);
    TspRef<IAPPContext> context =
        Client->NewAPPContext(QStringLiteral("abc"), QStringLiteral("127.0.0.1"), ntohs(address.sin_port), 5,
                              Session.get());
    ASSERT_TRUE(context);

    auto notify = spNew<TRequestNotify>();
    context->Request(QStringLiteral("x"), 5, notify.get());
    EXPECT_EQ(notify->Entries(), QStringList{QStringLiteral("error 6 Connecte timeout.")});
    auto deaf = spNew<TDeafNotify>();
    EXPECT_NO_THROW(context->NewCommand(QStringLiteral("print"))->Execute(5, deaf.get()));
    EXPECT_THROW(context->Request(QStringLiteral("x"), 5, deaf.get()), spException);
    context->Disconnect();
    ::close(silent);
}

TEST_F(APPClientTest, a_stopped_client_or_port_zero_connects_nothing)
{
    EXPECT_FALSE(Client->NewAPPContext(QStringLiteral("abc"), QStringLiteral("127.0.0.1"), 0, 5, Session.get()));
    Client->Stop();
    EXPECT_FALSE(Open());

    EXPECT_EQ(Session->Entries(), (QStringList{QStringLiteral("error 1021 Invalid port."), QStringLiteral("error 1002 ")}));
}

TEST_F(APPClientTest, the_endpoint_comes_from_device_ini_else_from_the_registry)
{
    const QString program = ProgramFile();
    const QByteArray path = program.toUtf8();
    struct Case
    {
        const char *Name;
        QByteArray Ini; // none: no Device.ini
        bool Registry;
        bool Found;
        QString Host;
        std::uint16_t Port;
    } cases[] = {
        {"remote host in Device.ini", "[dev]\nPort=7001\nHost=10.1.2.3\n", false, true, "10.1.2.3", 7001},
        {"local host with its program", "[dev]\nPort=7002\nHost=LOCALHOST\nPath=" + path + "\n", false, true, "", 7002},
        {"local program missing", "[dev]\nPort=7003\nPath=/nowhere/driver\n", false, false, "", 0},
        {"port 0 falls back to the registry", "[dev]\nPort=0\nHost=10.9.9.9\n", true, true, "", 7100},
        {"no Device.ini", QByteArray(), true, true, "", 7100},
        {"nothing anywhere", QByteArray(), false, false, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(DeviceIni());
        TspRegistry::RegDelKey(plat::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Orvisoft"));
        if (!c.Ini.isNull())
            WriteDeviceIni(c.Ini);
        if (c.Registry)
            WriteRegistry(QStringLiteral("dev"), 7100, QStringLiteral("127.0.0.1"), program);
        TAPPEndpoint endpoint;

        ASSERT_EQ(TOrviSvcAPPClient::LookupAPPEndpoint(QStringLiteral("dev"), endpoint), c.Found);
        if (c.Found) {
            EXPECT_EQ(endpoint.Host, c.Host);
            EXPECT_EQ(endpoint.Port, c.Port);
        }
    }
}

TEST_F(APPClientTest, connecte_service_connects_a_running_program_else_asks_to_start_it)
{
    const QString program = ProgramFile();
    WriteDeviceIni("[abc]\nPort=0\n");
    WriteRegistry(QStringLiteral("abc"), std::uint32_t(Server.Port()), QString(), program);

    EXPECT_FALSE(Client->ConnecteService(QStringLiteral("abc"), 5, Session.get()));
    EXPECT_EQ(Session->Entries(), QStringList{QStringLiteral("start %1 -quiet").arg(program)});

    plat::TNamedObject running(QStringLiteral("Global\\_8CA03539_0726_417B_824F_FB0232723468_abc"));
    TspRef<IAPPContext> context = Client->ConnecteService(QStringLiteral("abc"), 5, Session.get());
    ASSERT_TRUE(context);
    EXPECT_TRUE(Session->WaitFor(QStringLiteral("connected 1001")));

    EXPECT_FALSE(Client->ConnecteService(QStringLiteral("unknown"), 5, Session.get()));
    EXPECT_EQ(Session->Entries().last(), QStringLiteral("error 4 Invalid APP."));
}

TEST(TOrviSvcAPPClient, a_program_runs_while_it_holds_its_event_or_its_mutex)
{
    EXPECT_FALSE(TOrviSvcAPPClient::IsAPPRun(QStringLiteral("scale")));
    {
        plat::TNamedObject mutex(QStringLiteral("8CA03539_0726_417B_824F_FB0232723468_scale"));
        EXPECT_TRUE(TOrviSvcAPPClient::IsAPPRun(QStringLiteral("scale")));
    }
    EXPECT_FALSE(TOrviSvcAPPClient::IsAPPRun(QStringLiteral("scale")));
}

} // namespace
