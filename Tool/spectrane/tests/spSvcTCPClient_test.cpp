#include "spSvcTCPClient.h"
#include "spSvcTask.h"
#include "spTCPContext.h"
#include "TrustAnchors.h"

#include "LocalServer.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

namespace {

// Records what the service tells a caller.
class TNotify : public TspInterfacedObject, public ITCPNotifySupport, public IErrorSupport
{
public:
    void OnConnected(ITCPContext *) override { Add(QStringLiteral("connected")); }
    void OnDisconnected(ITCPContext *) override { Add(QStringLiteral("disconnected")); }
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &) override
    {
        Add(QStringLiteral("error %1 %2").arg(ACode).arg(AErrObj ? AErrObj->GetLastPurpose() : QString()));
    }
    QStringList Events()
    {
        std::lock_guard guard(FLock);
        return FEvents;
    }

private:
    void Add(const QString &AEvent)
    {
        std::lock_guard guard(FLock);
        FEvents.append(AEvent);
    }
    std::mutex FLock;
    QStringList FEvents;
};

// A buffer that only reports errors.
class TErrorBuffer : public TspInterfacedObject, public IBufferSupport, public IErrorSupport
{
public:
    void *GetBuffer() override { return FBytes; }
    std::uint32_t GetBufferSize() override { return sizeof FBytes; }
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        Code = ACode;
        Message = AMsg;
    }
    std::int32_t Code = 0;
    QString Message;

private:
    char FBytes[4] = {'a', 'b', 'c', 'd'};
};

class TcpClientTest : public ::testing::Test
{
protected:
    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
    TspRef<TspSvcTCPClient> Client = spNew<TspSvcTCPClient>(Pool.get(), nullptr);
    TspRef<TNotify> Notify = spNew<TNotify>();

    ~TcpClientTest() override
    {
        Client->Stop();
        Pool->Terminate();
    }
};

QByteArray RoundTrip(ITCPContext *AContext, const QByteArray &AData)
{
    EXPECT_EQ(AContext->SendData(AData.constData(), int(AData.size()), 2000), AData.size());
    QByteArray received;
    char chunk[256];
    while (received.size() < AData.size()) {
        const int n = AContext->RecvData(chunk, sizeof chunk, 5000);
        if (n <= 0)
            break;
        received.append(chunk, n);
    }
    return received;
}

} // namespace

TEST_F(TcpClientTest, refuses_port_0_unknown_schemes_and_a_stopped_service)
{
    const TspRef<ITCPContext> badPort = Client->NewTCPContext(QStringLiteral("127.0.0.1"), 0, 1000, Notify.get());
    const TspRef<ITCPContext> scheme = Client->NewContext(QStringLiteral("ftp://127.0.0.1:21/"), 1000, Notify.get());
    const QString schemeError = dynamic_cast<IErrorObject *>(Client.get())->GetLastErrorMsg();
    Client->Stop();
    const TspRef<ITCPContext> stopped = Client->NewTCPContext(QStringLiteral("127.0.0.1"), 80, 1000, Notify.get());

    EXPECT_FALSE(badPort);
    EXPECT_FALSE(scheme);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(Notify->Events(), QStringList({"error 1021 try to connect host.", "error 1027 try to connect host.",
                                             "error 1002 "}));
    EXPECT_EQ(schemeError, QStringLiteral("ftp protocol not supported."));
}

TEST_F(TcpClientTest, receive_on_a_silent_link_times_out_and_stays_connected)
{
    quilltest::TLocalServer server(QStringLiteral("tls_echo_server.py"));
    ASSERT_NE(server.Port(), 0);

    const TspRef<ITCPContext> context =
        Client->NewTCPContext(QStringLiteral("127.0.0.1"), std::uint16_t(server.Port()), 1000, Notify.get());
    ASSERT_TRUE(context);
    char buffer[16];

    EXPECT_EQ(context->RecvData(buffer, sizeof buffer, 500), -1);
    EXPECT_TRUE(context->IsConnected());
    EXPECT_EQ(context->SendData(nullptr, 0, 0), 0);
    EXPECT_EQ(RoundTrip(context.get(), "ping"), QByteArray("ping"));
    EXPECT_EQ(Client->ContextCount(), 1);

    context->Disconnect();

    EXPECT_FALSE(context->IsConnected());
    EXPECT_EQ(context->RecvData(buffer, sizeof buffer, 500), 0);
    EXPECT_EQ(Client->ContextCount(), 0);
    EXPECT_EQ(Notify->Events(), QStringList({"connected", "disconnected"}));
}

TEST_F(TcpClientTest, connect_to_an_unanswering_address_fails_after_the_time_out)
{
    // A listener whose accept queue is full drops further connection requests unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const auto closeAll = qScopeGuard([&] { ::close(listener); });
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    std::vector<TspRef<ITCPContext>> fillers;
    for (int i = 0; i < 2; ++i)
        fillers.push_back(Client->NewTCPContext(QStringLiteral("127.0.0.1"), ntohs(address.sin_port), 300, nullptr));

    const TspRef<ITCPContext> context =
        Client->NewTCPContext(QStringLiteral("127.0.0.1"), ntohs(address.sin_port), 300, Notify.get());

    EXPECT_FALSE(context);
    EXPECT_EQ(Notify->Events(), QStringList({"error 1021 try to connect host."}));
}

TEST_F(TcpClientTest, tls_needs_a_trusted_certificate)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("tls"));
    quilltest::TLocalServer server(QStringLiteral("tls_echo_server.py"), {QStringLiteral("--tls"), folder});
    ASSERT_NE(server.Port(), 0);
    const auto restore = qScopeGuard([] { plat::SetExtraTrustAnchorFile({}); });
    const struct
    {
        bool Trusted;
        QStringList Events;
    } cases[] = {
        {false, {"error 1028 Try to connect SSL."}},
        {true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Trusted);
        if (c.Trusted)
            plat::SetExtraTrustAnchorFile(folder + "ca.pem");
        auto notify = spNew<TNotify>();
        const TspRef<ITCPContext> plain =
            Client->NewTCPContext(QStringLiteral("localhost"), std::uint16_t(server.Port()), 5000, nullptr);
        ASSERT_TRUE(plain);
        auto *context = dynamic_cast<TspTCPCustomContext *>(plain.get());

        const bool started = context->StartSSL(QString(), notify.get());

        EXPECT_EQ(started, c.Trusted);
        EXPECT_EQ(context->IsConnected(), c.Trusted);
        EXPECT_EQ(notify->Events(), c.Events);
        if (c.Trusted) {
            EXPECT_EQ(RoundTrip(context, QByteArray(100000, 'z')), QByteArray(100000, 'z'));
        }
    }
}

TEST_F(TcpClientTest, a_buffer_on_a_dropped_connection_hears_of_it)
{
    quilltest::TLocalServer server(QStringLiteral("tls_echo_server.py"));
    const TspRef<ITCPContext> context =
        Client->NewTCPContext(QStringLiteral("127.0.0.1"), std::uint16_t(server.Port()), 1000, nullptr);
    ASSERT_TRUE(context);
    context->Disconnect();
    auto buffer = spNew<TErrorBuffer>();

    context->SendBuffer(buffer.get());

    EXPECT_EQ(buffer->Code, 1023);
    EXPECT_EQ(buffer->Message, QStringLiteral("Connection dropped."));
}

TEST_F(TcpClientTest, disconnect_all_empties_the_list_and_the_service_goes_on)
{
    quilltest::TLocalServer server(QStringLiteral("tls_echo_server.py"));
    const auto connect = [&] {
        return Client->NewTCPContext(QStringLiteral("127.0.0.1"), std::uint16_t(server.Port()), 1000, Notify.get());
    };
    const TspRef<ITCPContext> first = connect();
    const TspRef<ITCPContext> second = connect();

    Client->DisconnectAll();
    const TspRef<ITCPContext> third = connect();

    EXPECT_FALSE(first->IsConnected());
    EXPECT_FALSE(second->IsConnected());
    EXPECT_TRUE(third->IsConnected());
    EXPECT_EQ(Client->ContextCount(), 1);
}

TEST(spSocketErrorCode, keeps_the_windows_numbers)
{
    const std::pair<int, int> cases[] = {{ETIMEDOUT, 10060}, {ECONNREFUSED, 10061}, {ECONNRESET, 10054},
                                         {EPIPE, 10064},     {EBADF, 10038},        {ENETDOWN, 10050},
                                         {EACCES, EACCES}};
    for (const auto &[errnum, code] : cases)
        EXPECT_EQ(spSocketErrorCode(errnum), code) << errnum;
}
