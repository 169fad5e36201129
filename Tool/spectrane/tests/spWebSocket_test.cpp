#include "spWebSocket.h"
#include "spWebSocketFrameReader.h"
#include "spSvcTask.h"
#include "TrustAnchors.h"

#include "LocalServer.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>

#include <mutex>
#include <thread>

namespace {

// Records what a link tells its owner and keeps the link once it is open.
class TWSNotify : public TspInterfacedObject, public IWebSocketNotifySupport, public IErrorSupport
{
public:
    explicit TWSNotify(int ATimeout) : FTimeout(ATimeout) {}

    std::int32_t GetTimeout() override { return FTimeout; }
    void OnConnected(IWebSocketContext *AContext) override
    {
        {
            std::lock_guard guard(FLock);
            FContext = AContext;
        }
        Add(QStringLiteral("connected"));
    }
    void OnDisconnected(IWebSocketContext *) override { Add(QStringLiteral("disconnected")); }
    void OnIdle(IWebSocketContext *) override { Add(QStringLiteral("idle")); }
    void OnText(IWebSocketContext *, const QString &AText) override { Add(QStringLiteral("text ") + AText); }
    void OnBinary(IWebSocketContext *, IBufferSupport *ABuffer) override
    {
        Add(QStringLiteral("binary %1").arg(ABuffer->GetBufferSize()));
    }
    bool OnRedirect(const QString &AURL) override
    {
        Add(QStringLiteral("redirect ") + AURL);
        return true;
    }
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        Add(QStringLiteral("error %1 %2").arg(ACode).arg(AMsg));
    }

    QStringList Events()
    {
        std::lock_guard guard(FLock);
        return FEvents;
    }
    bool Has(const QString &AEvent)
    {
        return quilltest::WaitFor([&] { return Events().contains(AEvent); });
    }
    TspRef<IWebSocketContext> Context()
    {
        std::lock_guard guard(FLock);
        return FContext;
    }

private:
    void Add(const QString &AEvent)
    {
        std::lock_guard guard(FLock);
        FEvents.append(AEvent);
    }

    const int FTimeout;
    std::mutex FLock;
    QStringList FEvents;
    TspRef<IWebSocketContext> FContext;
};

int gServers = 0;

// A scripted server (see testing/servers/ws_server.py) and its log.
class TWSServer
{
public:
    TWSServer(const QString &AScenario, const QStringList &AExtra = {})
        : FLog(quilltest::MakeTempDir(QStringLiteral("ws%1").arg(++gServers)) + QStringLiteral("server.log")),
          FServer(QStringLiteral("ws_server.py"),
                  QStringList{QStringLiteral("--scenario"), AScenario, QStringLiteral("--log"), FLog} + AExtra)
    {
    }
    int Port() const { return FServer.Port(); }
    QStringList Lines() const
    {
        QFile file(FLog);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    bool HasLine(const QString &ALine) const
    {
        return quilltest::WaitFor([&] { return Lines().contains(ALine); });
    }

private:
    QString FLog;
    quilltest::TLocalServer FServer;
};

class WebSocketTest : public ::testing::Test
{
protected:
    ~WebSocketTest() override
    {
        Client->Stop();
        if (FLoop.joinable())
            FLoop.join();
        Pool->Terminate();
        plat::SetExtraTrustAnchorFile({});
    }

    // ws returns at once; wss keeps its thread in the frame loop, so it gets one of its own.
    void Open(TspTLSMode ATLS, int APort, int ATimeout = 30000)
    {
        Notify = spNew<TWSNotify>(ATimeout);
        if (ATLS == TspTLSMode::Plain) {
            Client->NewWSContext(QStringLiteral("127.0.0.1"), QStringLiteral("/chat"), std::uint16_t(APort), 0,
                                 Notify.get());
            return;
        }
        FLoop = std::thread([this, APort, notify = Notify] {
            Client->NewWSSContext(QStringLiteral("localhost"), QStringLiteral("/chat"), std::uint16_t(APort), 0,
                                  notify.get());
        });
    }

    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
    TspRef<TspSvcWebSocketClient> Client = spNew<TspSvcWebSocketClient>(Pool.get(), nullptr);
    TspRef<TWSNotify> Notify;

private:
    std::thread FLoop;
};

QStringList TLSArgs()
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("tls"));
    plat::SetExtraTrustAnchorFile(folder + QStringLiteral("ca.pem"));
    return {QStringLiteral("--tls"), folder};
}

} // namespace

TEST_F(WebSocketTest, handshake_answer_decides_the_link)
{
    const struct
    {
        QString Scenario;
        QString Event;
        bool Connected;
    } cases[] = {
        // Lower-case header names are accepted; the frame sent right behind the answer arrives.
        {"accept", "text hello", true},
        {"status200", "error 1027 WebSocket protocol not supported.", false},
        // A header block without end is refused, not read into memory for ever.
        {"endless", "error 1027 WebSocket protocol not supported.", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Scenario.toStdString());
        TWSServer server(c.Scenario);
        ASSERT_NE(server.Port(), 0);

        Open(TspTLSMode::Plain, server.Port());

        EXPECT_TRUE(Notify->Has(c.Event)) << Notify->Events().join(u',').toStdString();
        EXPECT_TRUE(server.HasLine(QStringLiteral("request /chat 127.0.0.1:%1").arg(server.Port())));
        EXPECT_EQ(bool(Notify->Context()), c.Connected);
    }
}

TEST_F(WebSocketTest, fragments_pings_and_close_over_ws_and_wss)
{
    for (const TspTLSMode tls : {TspTLSMode::Plain, TspTLSMode::TLS}) {
        SCOPED_TRACE(tls == TspTLSMode::TLS ? "wss" : "ws");
        TWSServer server(QStringLiteral("accept"), tls == TspTLSMode::TLS ? TLSArgs() : QStringList());
        ASSERT_NE(server.Port(), 0);
        Open(tls, server.Port());
        ASSERT_TRUE(Notify->Has(QStringLiteral("connected")));
        const TspRef<IWebSocketContext> context = Notify->Context();

        context->SendText(QStringLiteral("fragments"), 1000);
        for (int pings = 1; pings <= 2; ++pings) {
            context->SendText(QStringLiteral("ping"), 1000);
            ASSERT_TRUE(quilltest::WaitFor([&] { return server.Lines().filter(QStringLiteral("pong ")).size() == pings; }));
        }
        context->SendText(QStringLiteral("close"), 1000);

        // Each pong is masked with a key of its own.
        const QStringList pongs = server.Lines().filter(QStringLiteral("pong "));
        for (const QString &pong : pongs)
            EXPECT_TRUE(pong.startsWith(QStringLiteral("pong 8a83 abc "))) << pong.toStdString();
        EXPECT_NE(pongs.value(0).section(u' ', 3), pongs.value(1).section(u' ', 3));
        EXPECT_TRUE(Notify->Has(QStringLiteral("text one two three")));
        EXPECT_TRUE(server.HasLine(QStringLiteral("close 8880 ")));
        EXPECT_TRUE(Notify->Has(QStringLiteral("disconnected")));
        EXPECT_EQ(Notify->Events().filter(QStringLiteral("text")),
                  QStringList({"text hello", "text one two three"}));
        EXPECT_FALSE(context->IsConnected());
        Client->Stop();
        Client = spNew<TspSvcWebSocketClient>(Pool.get(), nullptr);
    }
}

TEST_F(WebSocketTest, frames_use_the_shortest_length_field)
{
    TWSServer server(QStringLiteral("accept"));
    Open(TspTLSMode::Plain, server.Port());
    ASSERT_TRUE(Notify->Has(QStringLiteral("connected")));
    const struct
    {
        int Size;
        int Sent;
        QString Line;
    } cases[] = {
        {5, 5 + 6, "frame 1 5 8185 ok"},
        {200, 200 + 8, "frame 1 200 81fe00c8 ok"},
        {70000, 70000 + 14, "frame 1 70000 81ff0000000000011170 ok"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Size);

        const int sent = Notify->Context()->SendText(QString(c.Size, u'x'), 5000);

        EXPECT_EQ(sent, c.Sent);
        EXPECT_TRUE(server.HasLine(c.Line)) << server.Lines().join(u',').toStdString();
    }
    EXPECT_EQ(Notify->Context()->SendText(QString(), 1000), 6);
    EXPECT_TRUE(server.HasLine(QStringLiteral("frame 1 0 8180 ok")));
}

TEST_F(WebSocketTest, frames_that_break_the_protocol_close_the_link_with_1002)
{
    for (const QString &command : {QStringLiteral("bigping"), QStringLiteral("fragping"), QStringLiteral("rsvtext")}) {
        SCOPED_TRACE(command.toStdString());
        TWSServer server(QStringLiteral("accept"));
        Open(TspTLSMode::Plain, server.Port());
        ASSERT_TRUE(Notify->Has(QStringLiteral("connected")));

        Notify->Context()->SendText(command, 1000);

        EXPECT_TRUE(server.HasLine(QStringLiteral("answer 8 03ea"))) << server.Lines().join(u',').toStdString();
        EXPECT_TRUE(Notify->Has(QStringLiteral("disconnected")));
        Client->Stop();
        Client = spNew<TspSvcWebSocketClient>(Pool.get(), nullptr);
    }
}

TEST_F(WebSocketTest, a_ws_url_opens_a_link_through_the_client_service)
{
    TWSServer server(QStringLiteral("accept"));
    Notify = spNew<TWSNotify>(30000);

    const TspRef<ITCPContext> context = Client->NewContext(
        QStringLiteral("WS://127.0.0.1:%1/push").arg(server.Port()), 0, Notify.get());

    ASSERT_TRUE(context);
    EXPECT_TRUE(Notify->Has(QStringLiteral("text hello")));
    EXPECT_TRUE(server.HasLine(QStringLiteral("request /push 127.0.0.1:%1").arg(server.Port())));
}

TEST_F(WebSocketTest, idle_link_reports_idle_and_stays_open)
{
    TWSServer server(QStringLiteral("silent"));

    Open(TspTLSMode::Plain, server.Port(), 300);

    ASSERT_TRUE(Notify->Has(QStringLiteral("idle")));
    EXPECT_TRUE(Notify->Context()->IsConnected());
    EXPECT_FALSE(Notify->Events().contains(QStringLiteral("disconnected")));
}

TEST_F(WebSocketTest, sends_from_two_threads_never_interleave)
{
    TWSServer server(QStringLiteral("accept"));
    Open(TspTLSMode::Plain, server.Port());
    ASSERT_TRUE(Notify->Has(QStringLiteral("connected")));
    const TspRef<IWebSocketContext> context = Notify->Context();
    constexpr int kFrames = 20;
    const auto sender = [&](char16_t AChar) {
        for (int i = 0; i < kFrames; ++i)
            context->SendText(QString(i % 2 ? 70000 : 1000, AChar), 5000);
    };

    std::thread first(sender, u'A');
    std::thread second(sender, u'B');
    first.join();
    second.join();

    ASSERT_TRUE(quilltest::WaitFor([&] { return server.Lines().filter(QStringLiteral("frame")).size() == 2 * kFrames; }));
    EXPECT_EQ(server.Lines().filter(QStringLiteral(" ok")).size(), 2 * kFrames);
}

TEST_F(WebSocketTest, redirect_to_wss_without_port_goes_to_443)
{
    const QStringList tls = TLSArgs();
    TWSServer secure(QStringLiteral("accept"), tls + QStringList{QStringLiteral("--port"), QStringLiteral("443")});
    if (secure.Port() == 0)
        GTEST_SKIP() << "port 443 cannot be bound here";
    TWSServer redirect(QStringLiteral("redirect"), {QStringLiteral("--location"), QStringLiteral("wss://localhost/ws")});

    Open(TspTLSMode::Plain, redirect.Port());

    EXPECT_TRUE(Notify->Has(QStringLiteral("text hello"))) << Notify->Events().join(u',').toStdString();
    EXPECT_TRUE(Notify->Events().contains(QStringLiteral("redirect wss://localhost/ws")));
    EXPECT_TRUE(secure.HasLine(QStringLiteral("request /ws localhost")));
    EXPECT_EQ(Notify->Context()->RemotePort(), 443);
}

TEST(TspWebSocketFrameReader, length_field_by_size)
{
    const struct
    {
        std::uint64_t Length;
        QByteArray Field;
    } cases[] = {
        {0, QByteArray::fromHex("80")},
        {125, QByteArray::fromHex("fd")},
        {126, QByteArray::fromHex("fe007e")},
        {65535, QByteArray::fromHex("feffff")},
        {65536, QByteArray::fromHex("ff0000000000010000")},
    };
    for (const auto &c : cases) {
        QByteArray field;

        TspWebSocketFrameReader::AppendFrameLength(field, c.Length);

        EXPECT_EQ(field, c.Field) << c.Length;
    }
}
