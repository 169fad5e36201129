/*
 * Drives the TCP client over loopback sockets, with the test playing the peer through plain system
 * calls. A listener takes a free port, the fixture's client connects to it, and recording buffers
 * handed to the connection note byte counts and errors. A finished transfer may be reported from
 * another thread, so a test waits for the buffer's flag before it reads the counts. Errors are
 * kept as code and message in one string and compared whole. The last two tests need no client and
 * check the port helpers and the text form of IPv6 addresses.
 */
#include "spIocpClient.h"
#include "spSvcTask.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace Orvi::Spectrane::Net::TCP::Client;

namespace {

// A listening socket on 127.0.0.1 owned by the test.
class TListener
{
public:
    explicit TListener(int ABacklog = 8)
    {
        FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FSocket, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(FSocket, ABacklog);
        // The bind above asked for port 0, which lets the kernel pick a free one, so the real
        // number is known only now and has to be read back.
        socklen_t length = sizeof address;
        ::getsockname(FSocket, reinterpret_cast<sockaddr *>(&address), &length);
        Port = ntohs(address.sin_port);
    }
    ~TListener()
    {
        for (int socket : FPeers)
            ::close(socket);
        ::close(FSocket);
    }
    // Blocks until a connection is pending. The listener keeps the descriptor and closes it in its
    // destructor, so a caller must not close it as well.
    int Accept()
    {
        FPeers.push_back(::accept(FSocket, nullptr, nullptr));
        return FPeers.back();
    }
    // Connections that fill the accept queue so that later ones go unanswered.
    void FillBacklog()
    {
        for (int i = 0; i < 4; ++i) {
            // Non-blocking, because connect would otherwise hang here once the accept queue is
            // full. Its result is ignored, since a connection still in progress is expected.
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(Port);
            ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
            // Kept open so that the connections go on occupying the queue until the listener is
            // destroyed.
            FPeers.push_back(socket);
        }
        ::usleep(200000);
    }

    std::uint16_t Port = 0;

private:
    int FSocket = -1;
    std::vector<int> FPeers;
};

class TRecorder : public TspInterfacedObject, public IErrorSupport
{
public:
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        // An error may be reported on one thread while the test reads the list on another, so both
        // sides take the lock and Errors() hands out a copy.
        std::lock_guard guard(FLock);
        FErrors.append(QStringLiteral("%1 %2").arg(ACode).arg(AMsg));
    }
    QStringList Errors()
    {
        std::lock_guard guard(FLock);
        return FErrors;
    }

private:
    std::mutex FLock;
    QStringList FErrors;
};

// A byte region that records what its transfers report.
class TBuffer : public TRecorder, public IBufferSupport, public ITCPSyncNotifySupport
{
public:
    // The size is fixed here. GetBuffer() gives out a raw pointer into Bytes, so resizing the
    // vector during a transfer would leave that pointer dangling.
    explicit TBuffer(std::size_t ASize) : Bytes(ASize, 'x') {}
    void *GetBuffer() override { return Bytes.data(); }
    std::uint32_t GetBufferSize() override { return std::uint32_t(Bytes.size()); }
    void OnTransferred(ITaskService *, ITCPContext *, int ACount) override
    {
        Counts.push_back(ACount);
        // Set after the count is stored. The atomic flag publishes that write, so a thread that
        // has seen Done as true can read Counts without a lock.
        Done = true;
    }

    std::vector<char> Bytes;
    std::vector<int> Counts;
    std::atomic<bool> Done{false};
};

class IocpClientTest : public ::testing::Test
{
protected:
    // Declared before Client, which is built from it; members are destroyed in reverse order, so
    // the pool also outlives the client's reference.
    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 4);
    TspRef<TspSvcTCPClient> Client = spNew<TspSvcTCPClient>(Pool.get(), nullptr, 4);
    TspRef<TRecorder> Errors = spNew<TRecorder>();
    TListener Listener;

    // Runs after a failed ASSERT too, so cleanup belongs here and not at the end of a test. The
    // client is stopped first, while the pool it was given is still running.
    ~IocpClientTest() override
    {
        Client->Stop();
        Pool->Terminate();
    }

    // Gives an empty reference on failure, with the reason in Errors. The kernel completes the
    // handshake from the listen queue, so this can return before the test calls Accept().
    TspRef<ITCPContext> Connect(TspSvcTCPClient *AClient)
    {
        return AClient->NewTCPContext(QStringLiteral("127.0.0.1"), Listener.Port, 2, Errors.get());
    }
};

TEST_F(IocpClientTest, second_send_while_one_is_under_way_is_refused_and_the_first_completes)
{
    TspRef<ITCPContext> context = Connect(Client.get());
    ASSERT_TRUE(context);
    const int peer = Listener.Accept();
    // 32 << 20 is 33554432 bytes, far more than the socket buffers normally take, so this send
    // stays unfinished until the peer starts to read. A small buffer could complete before the
    // second send and nothing would be refused.
    auto first = spNew<TBuffer>(std::size_t(32) << 20);
    auto second = spNew<TBuffer>(16);

    context->SendBuffer(first.get());
    context->SendBuffer(second.get());

    // Read without waiting: the refusal must have been reported by the time SendBuffer returns.
    EXPECT_EQ(second->Errors(), QStringList{QStringLiteral("1024 Currently sending data.")});
    std::vector<char> sink(1 << 20);
    std::size_t total = 0;
    while (total < first->Bytes.size()) {
        const ssize_t n = ::recv(peer, sink.data(), sink.size(), 0);
        // A result of 0 or -1 would mean the connection ended early; without this check the loop
        // would never reach its total.
        ASSERT_GT(n, 0);
        total += std::size_t(n);
    }
    ASSERT_TRUE(quilltest::WaitFor([&] { return first->Done.load(); }, std::chrono::seconds(10)));
    // One report with the full 33554432 bytes, however many pieces the transfer was split into.
    EXPECT_EQ(first->Counts, std::vector<int>{int(first->Bytes.size())});
    EXPECT_TRUE(context->IsConnected());
}

TEST_F(IocpClientTest, receive_reports_the_bytes_that_arrived_and_zero_when_the_peer_closes)
{
    TspRef<ITCPContext> context = Connect(Client.get());
    ASSERT_TRUE(context);
    const int peer = Listener.Accept();
    auto buffer = spNew<TBuffer>(32);

    // Posted before the peer sends, so the receive has to wait for data. It then completes with
    // the 10 bytes that came and does not hold out for all 32.
    context->RecvBuffer(buffer.get());
    ::send(peer, "0123456789", 10, 0);

    ASSERT_TRUE(quilltest::WaitFor([&] { return buffer->Done.load(); }, std::chrono::seconds(10)));
    EXPECT_EQ(buffer->Counts, std::vector<int>{10});
    EXPECT_EQ(QByteArray(buffer->Bytes.data(), 10), QByteArray("0123456789"));

    auto closing = spNew<TBuffer>(32);
    context->RecvBuffer(closing.get());
    ::shutdown(peer, SHUT_WR);

    ASSERT_TRUE(quilltest::WaitFor([&] { return closing->Done.load(); }, std::chrono::seconds(10)));
    // The peer's shutdown ends its stream, which is reported as a count of 0 and not as an error.
    // The context then leaves the client's count although the test still holds a reference to it.
    EXPECT_EQ(closing->Counts, std::vector<int>{0});
    EXPECT_FALSE(context->IsConnected());
    EXPECT_EQ(Client->ContextCount(), 0);
}

TEST_F(IocpClientTest, workers_that_hold_every_pool_thread_still_leave_room_for_transfers)
{
    // Asks for two workers more than the pool has threads, for example 6 on a pool of 4. If the
    // workers could occupy them all, nothing would be left to finish the receive below.
    auto busy = spNew<TspSvcTCPClient>(Pool.get(), nullptr, Pool->WorkerCount() + 2);
    TspRef<ITCPContext> context = Connect(busy.get());
    ASSERT_TRUE(context);
    const int peer = Listener.Accept();
    auto buffer = spNew<TBuffer>(32);

    context->RecvBuffer(buffer.get());
    ::send(peer, "abc", 3, 0);

    EXPECT_TRUE(quilltest::WaitFor([&] { return buffer->Done.load(); }, std::chrono::seconds(10)));
    // The fixture stops only its own client, so this one must be stopped here, before the pool is
    // terminated.
    busy->Stop();
}

TEST_F(IocpClientTest, connect_to_a_listener_that_never_answers_times_out_with_10060)
{
    // A backlog of 0 leaves so little room that the four connections of FillBacklog() overfill it.
    // Linux then drops further connection requests silently, and the attempt ends only by the
    // client's own timeout.
    TListener silent(0);
    silent.FillBacklog();

    TspRef<ITCPContext> context =
        Client->NewTCPContext(QStringLiteral("127.0.0.1"), silent.Port, 2, Errors.get());

    EXPECT_FALSE(context);
    EXPECT_EQ(Errors->Errors(), QStringList{QStringLiteral("1021 #10060")});
}

TEST_F(IocpClientTest, stopped_client_refuses_new_contexts_with_1002)
{
    Client->Stop();

    EXPECT_FALSE(Connect(Client.get()));

    EXPECT_FALSE(Client->IsRunning());
    // The trailing blank belongs to the expected text: the recorder joins code and message with a
    // space, and the message is empty here. The fixture's destructor calls Stop() again, so a
    // repeated stop has to be harmless.
    EXPECT_EQ(Errors->Errors(), QStringList{QStringLiteral("1002 ")});
}

TEST_F(IocpClientTest, connect_errors_carry_their_codes)
{
    struct Case
    {
        QString URL;
        QString Error;
    } cases[] = {
        {QStringLiteral("127.0.0.1:0"), QStringLiteral("1021 Invalid port.")},
        {QStringLiteral("ws://127.0.0.1:80"), QStringLiteral("1027 ws protocol not supported.")},
        {QStringLiteral("no-such-host.invalid:80"), QStringLiteral("1021 Host not found.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.URL.toStdString());
        // A new recorder for each row, so that an error from one address cannot show up in the
        // next comparison. The .invalid domain is reserved and does not resolve.
        auto errors = spNew<TRecorder>();

        EXPECT_FALSE(Client->NewContext(c.URL, 2, errors.get()));

        EXPECT_EQ(errors->Errors(), QStringList{c.Error});
    }
}

TEST_F(IocpClientTest, buffers_on_a_dropped_connection_hear_connection_dropped)
{
    TspRef<ITCPContext> context = Connect(Client.get());
    ASSERT_TRUE(context);
    context->Disconnect();
    auto buffer = spNew<TBuffer>(8);

    context->SendBuffer(buffer.get());
    context->RecvBuffer(buffer.get());

    // Send and receive each report the drop once, before they return, hence two equal entries.
    EXPECT_EQ(buffer->Errors(), QStringList(2, QStringLiteral("1023 Connection dropped.")));
    EXPECT_EQ(context->SendData("a", 1, 1), 0);
}

TEST(TspIPPort, port_zero_is_used_and_idle_ports_start_above_1024)
{
    TListener listener;

    EXPECT_TRUE(TspIPPort::IsPortUsed(0));
    EXPECT_TRUE(TspIPPort::IsPortUsed(listener.Port));
    EXPECT_GE(TspIPPort::GetIdlePort(0), 1025);
    // Another process may take the idle port between the two calls; it cannot do so every time.
    bool idleWasFree = false;
    for (int attempt = 0; attempt < 5 && !idleWasFree; ++attempt)
        idleWasFree = !TspIPPort::IsPortUsed(TspIPPort::GetIdlePort(0));
    EXPECT_TRUE(idleWasFree);
    EXPECT_FALSE(TspIPPort::GetHostIP().isEmpty());
}

TEST(TspTCPCustomContextOverlapped, ip6_addresses_are_written_with_the_longest_zero_run_compressed)
{
    struct Case
    {
        const char *Text;
        QString Expected;
    } cases[] = {
        {"::", QStringLiteral("::")},
        {"::1", QStringLiteral("::1")},
        {"fe80::", QStringLiteral("fe80::")},
        {"2001:db8:0:0:1:0:0:1", QStringLiteral("2001:db8::1:0:0:1")},
        {"2001:db8:0:1:1:1:1:1", QStringLiteral("2001:db8:0:1:1:1:1:1")},
        {"1:0:0:2:0:0:0:3", QStringLiteral("1:0:0:2::3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        in6_addr address{};
        ASSERT_EQ(::inet_pton(AF_INET6, c.Text, &address), 1);

        // Of two equally long zero runs the first is shortened, as in 2001:db8::1:0:0:1; a longer
        // later run wins, as in 1:0:0:2::3; a single zero group is written out.
        EXPECT_EQ(TspTCPCustomContextOverlapped::GetIP6Addr(&address), c.Expected);
    }
}

} // namespace
