/*
 * Checks window messages that cross between two processes over a Unix socket. The suite starts
 * this same program again as a peer, which prints two window handles on its standard output and
 * then answers messages until it gets WM_CLOSE. Most tests send, post or enumerate against those
 * handles and compare the reply with what PeerProcedure computes. Others write raw bytes to the
 * socket or call the frame functions directly, to reach states the message calls do not produce.
 * The XProcess tests share one peer, so each must leave it answering for the next.
 */
#include "Window.h"
#include "XProcess_p.h"

#include "QuillTest.h"
#include "WindowRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

using namespace plat;
using quilltest::TWindowRecorder;
using quilltest::WaitFor;

namespace {

constexpr UINT WM_SUM = WM_USER + 1;      // answers wParam + lParam
constexpr UINT WM_CALLBACK = WM_USER + 2; // sends WM_SUM 40, 2 back to wParam, answers that + 1
constexpr UINT WM_POSTBACK = WM_USER + 3; // posts WM_PONG 7, lParam back to wParam
constexpr UINT WM_WHO = WM_USER + 4;      // answers the sending process
constexpr UINT WM_REG = WM_USER + 5;      // answers the registered number of kSharedName
// The reply posted to a test's window: WParam is 7 when it answers WM_POSTBACK and 6 when it
// answers the broadcast of kSharedName.
constexpr UINT WM_PONG = WM_USER + 7;

// Carries the parent's XDG_RUNTIME_DIR; the peer sets it as its own, since both sides must use one
// socket folder to find each other.
const char kPeerVariable[] = "QUILLTEST_PEER_RUNTIME";
const char kPeerDescriptorsVariable[] = "QUILLTEST_PEER_DESCRIPTORS";
const QString kSharedName = QStringLiteral("QuillTest.SharedMessage");

// What the peer answers to WM_COPYDATA: kind, size and a checksum of the bytes.
LRESULT CopyDataDigest(std::uintptr_t kind, const QByteArray &bytes)
{
    // The checksum fills bits 0 to 15, the size starts at bit 16 and the kind at bit 40. Sizes
    // below 2^24 therefore stay clear of the kind; the largest one sent here is 70000.
    return LRESULT(kind) << 40 | LRESULT(bytes.size()) << 16 | qChecksum(bytes);
}

// Runs in the peer for both of its windows. Whatever it leaves in m.Result is what the sender's
// SendMessage returns.
void PeerProcedure(TMessage &m, QEventLoop &loop)
{
    switch (m.Msg) {
    case WM_SUM:
        m.Result = LRESULT(m.WParam) + m.LParam;
        break;
    case WM_CALLBACK:
        // The original sender is still waiting for this answer, so the nested send completes only
        // if that sender handles messages while it waits: 40 + 2 comes back as 42 and 43 goes out.
        m.Result = SendMessage(m.WParam, WM_SUM, 40, 2) + 1;
        break;
    case WM_POSTBACK:
        m.Result = PostMessage(m.WParam, WM_PONG, 7, m.LParam);
        break;
    case WM_WHO:
        m.Result = MessageSenderProcess();
        break;
    case WM_REG:
        m.Result = RegisterWindowMessage(kSharedName);
        break;
    case WM_COPYDATA: {
        // A WM_COPYDATA without a block arrives with LParam 0. Answering -1 avoids reading through
        // null and cannot be mistaken for the digest of a small block.
        if (m.LParam == 0) {
            m.Result = -1;
            break;
        }
        const auto &block = *reinterpret_cast<const COPYDATASTRUCT *>(m.LParam);
        // Built from pointer and length, so zero bytes inside the data count too.
        m.Result = CopyDataDigest(block.dwData, QByteArray(static_cast<const char *>(block.lpData), block.cbData));
        break;
    }
    case WM_CLOSE:
        // Ends loop.exec() in the serve test, and with it the peer process.
        loop.quit();
        break;
    default:
        // A registered number is known only at run time, so it cannot be a case label. WParam
        // holds the window that wants the answer.
        if (m.Msg == RegisterWindowMessage(kSharedName))
            PostMessage(m.WParam, WM_PONG, 6, 0);
    }
}

// A raw connection to a process's socket; -1 when it cannot be had.
// With O_NONBLOCK a full backlog fails at once instead of waiting.
int ConnectTo(pid_t pid, int flags = 0)
{
    const QByteArray path = QFile::encodeName(detail::SocketPath(pid));
    // The flag is set when the socket is made, so it already governs the connect below, and the
    // returned descriptor stays non-blocking.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | (flags & O_NONBLOCK ? SOCK_NONBLOCK : 0), 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // path.size() leaves out the terminating NUL; the zeroed address supplies it.
    std::memcpy(address.sun_path, path.constData(), path.size());
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// Another process with one enumerable and one message-only window, running
// this test program in its peer role.
class TPeerProcess
{
public:
    // AMaxDescriptors: the peer's limit of open descriptors; 0 keeps the usual one.
    explicit TPeerProcess(int AMaxDescriptors = 0)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kPeerVariable, qEnvironmentVariable("XDG_RUNTIME_DIR"));
        if (AMaxDescriptors > 0)
            environment.insert(kPeerDescriptorsVariable, QString::number(AMaxDescriptors));
        FProcess.setProcessEnvironment(environment);
        // The peer's errors show up in the test's own output, while its standard output stays a
        // pipe for the handle lines read below.
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The DISABLED_ prefix keeps the peer role out of a normal run; these two arguments run it
        // and nothing else.
        FProcess.start(QCoreApplication::applicationFilePath(),
                       {"--gtest_also_run_disabled_tests", "--gtest_filter=XProcessPeer.DISABLED_serve"});
        // The peer prints its hidden handle first, so a non-zero FWindow means both are known. If
        // it ends early or stays silent for 10 seconds, FWindow remains 0, which callers must
        // check.
        while (FWindow == 0 && FProcess.waitForReadyRead(10000)) {
            while (FProcess.canReadLine()) {
                const QByteArray line = FProcess.readLine().trimmed();
                // Both prefixes are 12 characters long, so mid(12) leaves just the number. Lines
                // printed by gtest match neither and are skipped.
                if (line.startsWith("PEER-WINDOW "))
                    FWindow = line.mid(12).toULongLong();
                else if (line.startsWith("PEER-HIDDEN "))
                    FHidden = line.mid(12).toULongLong();
            }
        }
    }

    // A peer already ended by a test's own Finish() is left alone; one that does not end when
    // asked is killed, so it cannot outlive the test.
    ~TPeerProcess()
    {
        if (FProcess.state() != QProcess::NotRunning && !Finish())
            FProcess.kill();
    }

    // Closes the peer's window and waits for it to end; true when it ended
    // normally and passed.
    bool Finish()
    {
        PostMessage(FWindow, WM_CLOSE);
        // The exit status is read only once the process has ended. The exit code is that of the
        // peer's own gtest run, so a failure there counts here.
        return FProcess.waitForFinished(10000) && FProcess.exitStatus() == QProcess::NormalExit
               && FProcess.exitCode() == 0;
    }

    HWND Window() const { return FWindow; }
    // A message-only window with the same procedure.
    HWND Hidden() const { return FHidden; }
    // 0 once the process has ended, as QProcess then has no process number to give.
    pid_t Pid() const { return pid_t(FProcess.processId()); }

private:
    QProcess FProcess;
    HWND FWindow = 0;
    HWND FHidden = 0;
};

// Starting a process is slow, so one peer serves the whole suite. Tests that could harm it finish
// by sending WM_SUM with 2 and 3 and expecting 5, which proves it still answers.
class XProcess : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { gPeer = std::make_unique<TPeerProcess>(); }
    static void TearDownTestSuite() { gPeer.reset(); }

    // A fatal failure in SetUp makes gtest skip the test body, so no test sends to handle 0.
    void SetUp() override { ASSERT_NE(gPeer->Window(), 0u) << "the peer process did not start"; }

    static HWND Peer() { return gPeer->Window(); }

    // Reset in TearDownTestSuite, so the peer is asked to close there and not during static
    // destruction.
    static inline std::unique_ptr<TPeerProcess> gPeer;
};

} // namespace

// Body of the peer process, run only through the arguments TPeerProcess passes. Both windows exist
// before their handles are printed, so the parent can send as soon as it reads them.
TEST(XProcessPeer, DISABLED_serve)
{
    // The peer role: join the test's socket folder before the first window.
    qputenv("XDG_RUNTIME_DIR", qgetenv(kPeerVariable));
    // Done before any window exists, so the limit is already in force when the peer starts to take
    // connections.
    if (const int descriptors = qEnvironmentVariableIntValue(kPeerDescriptorsVariable); descriptors > 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        // Only the soft limit changes; the hard limit keeps the value getrlimit read.
        limit.rlim_cur = rlim_t(descriptors);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    // Declared before the recorders because their handlers hold a reference to it; it is destroyed
    // after them.
    QEventLoop loop;
    TWindowRecorder hidden([&](TMessage &m) { PeerProcedure(m, loop); });
    TWindowRecorder window([&](TMessage &m) { PeerProcedure(m, loop); }, TWindowKind::Enumerable);
    std::printf("PEER-HIDDEN %llu\n", static_cast<unsigned long long>(hidden.Handle()));
    std::printf("PEER-WINDOW %llu\n", static_cast<unsigned long long>(window.Handle()));
    // Output to a pipe is buffered in full, so without the flush the handles would stay here while
    // the loop runs and the parent would time out.
    std::fflush(stdout);

    loop.exec();
}

TEST_F(XProcess, peer_window_carries_the_peer_process_id)
{
    EXPECT_EQ(WindowProcess(Peer()), gPeer->Pid());
    EXPECT_NE(WindowProcess(Peer()), ::getpid());
}

TEST_F(XProcess, send_returns_the_peer_procedure_result_with_full_width_parameters)
{
    // Values that a 32-bit step on the way would damage: 2^40 plus -1 gives 1099511627775, and the
    // last pair adds up to exactly the largest signed 64-bit number without overflowing.
    const struct
    {
        WPARAM WParam;
        LPARAM LParam;
    } cases[] = {{0, 0}, {1, 2}, {WPARAM(1) << 40, -1}, {0, INT64_MIN + 5}, {WPARAM(0x7FFFFFFFFFFFFFF0), 15}};

    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.WParam << " " << c.LParam);
        EXPECT_EQ(SendMessage(Peer(), WM_SUM, c.WParam, c.LParam), LRESULT(c.WParam) + c.LParam);
    }
}

TEST_F(XProcess, copy_data_arrives_with_its_kind_and_every_byte)
{
    // No bytes, one byte, more than a 16-bit length can count, and data with a zero byte inside.
    const QByteArray cases[] = {QByteArray(), QByteArray("x"), QByteArray(70000, '\xAB'),
                                QByteArray::fromHex("00ff00fe")};

    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.size());
        // The block only points into bytes, which stays alive because SendMessage returns after
        // the peer has answered.
        const COPYDATASTRUCT block{1031, std::uint32_t(bytes.size()), bytes.constData()};

        const LRESULT result = SendMessage(Peer(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));

        EXPECT_EQ(result, CopyDataDigest(1031, bytes));
    }
}

TEST_F(XProcess, waiting_sender_serves_the_peer_sending_back_to_it)
{
    // A Link window, since the peer has to reach it; a message-only window gets nothing from other
    // processes.
    TWindowRecorder mine([](TMessage &m) { m.Result = LRESULT(m.WParam) + m.LParam; }, TWindowKind::Link);

    // While this call waits, the peer sends WM_SUM 40, 2 to mine. A sender that only blocked would
    // leave both sides waiting for each other.
    const LRESULT result = SendMessage(Peer(), WM_CALLBACK, mine.Handle());

    EXPECT_EQ(result, 43);
    EXPECT_EQ(mine.Count(WM_SUM), 1u);
}

TEST_F(XProcess, posts_travel_both_ways)
{
    TWindowRecorder mine({}, TWindowKind::Link);

    // The result tells only that the post was delivered. The answer comes as a separate post,
    // hence the wait below; -3 shows that the sign survives both trips.
    EXPECT_TRUE(PostMessage(Peer(), WM_POSTBACK, mine.Handle(), -3));

    ASSERT_TRUE(WaitFor([&] { return mine.Count(WM_PONG) == 1; }));
    EXPECT_EQ(mine.Received().front().Message.WParam, 7u);
    EXPECT_EQ(mine.Received().front().Message.LParam, -3);
}

TEST_F(XProcess, a_message_only_window_answers_nothing_to_other_processes)
{
    ASSERT_NE(gPeer->Hidden(), 0u);

    // The handler would answer 5, so 0 means that it never ran.
    EXPECT_EQ(SendMessage(gPeer->Hidden(), WM_SUM, 2, 3), 0);
    // A WM_CLOSE that got through would end the peer, and the next send would not return 5.
    EXPECT_FALSE(PostMessage(gPeer->Hidden(), WM_CLOSE));
    EXPECT_EQ(SendMessage(Peer(), WM_SUM, 2, 3), 5);
}

TEST_F(XProcess, posting_copy_data_to_another_process_fails)
{
    const QByteArray bytes("abc");
    const COPYDATASTRUCT block{1, 3, bytes.constData()};

    // A post returns before the receiver handles the message, so nothing would keep the block
    // alive until then.
    EXPECT_FALSE(PostMessage(Peer(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)));
}

TEST_F(XProcess, handler_learns_the_sending_process)
{
    EXPECT_EQ(SendMessage(Peer(), WM_WHO), ::getpid());

    // The same question inside one process must name this process as well, not 0.
    TWindowRecorder local([](TMessage &m) { m.Result = MessageSenderProcess(); });
    EXPECT_EQ(SendMessage(local.Handle(), WM_WHO), ::getpid());
}

TEST_F(XProcess, enumerating_another_process_asks_it_and_lists_no_message_only_window)
{
    // The expected list has exactly one element, so the peer's hidden window would make the
    // comparison fail.
    EXPECT_EQ(EnumProcessWindows(gPeer->Pid()), std::vector<HWND>{Peer()});
}

TEST_F(XProcess, broadcast_reaches_enumerable_windows_here_and_in_the_peer)
{
    const UINT shared = RegisterWindowMessage(kSharedName);
    TWindowRecorder mine({}, TWindowKind::Enumerable);
    TWindowRecorder hidden;

    EXPECT_TRUE(PostMessage(HWND_BROADCAST, shared, mine.Handle()));

    // The pong proves that the peer got the broadcast, the other count that it also arrived here.
    // By then delivery is done, so the zero for hidden below means something.
    ASSERT_TRUE(WaitFor([&] { return mine.Count(WM_PONG) == 1 && mine.Count(shared) == 1; }));
    EXPECT_EQ(hidden.Count(shared), 0u);
}

TEST_F(XProcess, registered_numbers_agree_across_processes_and_ignore_case)
{
    const UINT number = RegisterWindowMessage(kSharedName);

    // The peer registers the name on its own, so equal numbers show that both processes reach the
    // same one without being told it.
    EXPECT_EQ(SendMessage(Peer(), WM_REG), LRESULT(number));
    EXPECT_EQ(RegisterWindowMessage(kSharedName.toUpper()), number);
    EXPECT_GE(number, 0xC000u);
    EXPECT_LE(number, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage(QString()), 0u);
}

TEST_F(XProcess, process_without_socket_gets_nothing_and_fails_fast)
{
    // A handle holds the process number in its upper 32 bits and the window's number below. This
    // process number is above the highest Linux hands out, so nobody can own it.
    const HWND nobody = HWND(0x7FFFFFF0) << 32 | 1;

    EXPECT_FALSE(PostMessage(nobody, WM_SUM));
    // nullopt keeps "no answer" apart from an answer of 0.
    EXPECT_EQ(SendMessageTimeout(nobody, WM_SUM, 1, 2, 1000), std::nullopt);
    EXPECT_TRUE(EnumProcessWindows(pid_t(0x7FFFFFF0)).empty());
}

TEST_F(XProcess, malformed_frames_are_dropped_and_the_listener_keeps_serving)
{
    // In turn: a complete frame whose 5-byte body is no request, a length of 0x7FFFFFFF with
    // nothing after it, a length of 64 followed by 5 bytes, and a connection that sends nothing.
    // The sizes are explicit because the literals contain zero bytes.
    const QByteArray garbage[] = {QByteArray("\x05\x00\x00\x00hello", 9), QByteArray("\xff\xff\xff\x7f", 4),
                                  QByteArray("\x40\x00\x00\x00short", 9), QByteArray()};
    TWindowRecorder mine([](TMessage &m) { m.Result = 5; });

    for (const QByteArray &bytes : garbage) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const int fd = ConnectTo(WindowProcess(Peer()));
        ASSERT_GE(fd, 0);
        // With MSG_NOSIGNAL a connection the peer has already closed fails the expectation instead
        // of ending the test program by SIGPIPE.
        EXPECT_EQ(::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL), bytes.size());
        ::shutdown(fd, SHUT_WR);

        // recv gives 0 only when the peer closes without a word; a reply would give 1. The
        // shutdown above tells the peer that the rest of a short frame will not come.
        char answer = 0;
        EXPECT_EQ(::recv(fd, &answer, 1, 0), 0);
        ::close(fd);
    }

    EXPECT_EQ(SendMessage(Peer(), WM_SUM, 2, 3), 5);
}

TEST_F(XProcess, copy_data_frame_without_its_block_arrives_with_no_block)
{
    // Filled in by hand to pair WM_COPYDATA with no copy data. 0x1234 is no address in the peer;
    // it must reach the handler as 0, or the handler would read through it.
    const detail::TXRequest request{detail::TXOperation::Send, Peer(), {WM_COPYDATA, 0, 0x1234, 0}, false, 0, {}, {}};
    const int fd = ConnectTo(WindowProcess(Peer()));
    ASSERT_GE(fd, 0);

    ASSERT_TRUE(detail::WriteFrame(fd, detail::EncodeRequest(request)));
    const auto reply = detail::ReadFrame(fd, std::chrono::steady_clock::now() + std::chrono::seconds(30));
    ::close(fd);

    ASSERT_TRUE(reply);
    // -1 is what PeerProcedure answers when LParam is 0.
    EXPECT_EQ(detail::DecodeResult(*reply), LRESULT(-1));
    EXPECT_EQ(SendMessage(Peer(), WM_SUM, 2, 3), 5);
}

TEST(XProcessFlood, idle_connections_beyond_the_descriptors_leave_the_peer_answering)
{
    // With 200 descriptors the peer cannot hold the 300 connections opened below.
    const TPeerProcess peer(200);
    ASSERT_NE(peer.Window(), 0u);
    std::vector<int> idle;
    QElapsedTimer clock;
    clock.start();
    // A full backlog refuses at once; the peer must keep taking connections off it.
    while (idle.size() < 300 && clock.elapsed() < 10000) {
        // A refusal means that the queue is full for now, so the loop pauses a millisecond and
        // tries again, for up to 10 seconds in all.
        if (const int fd = ConnectTo(peer.Pid(), O_NONBLOCK); fd >= 0)
            idle.push_back(fd);
        else
            QThread::msleep(1);
    }
    // Keeps every connection open a while longer, so the peer has to cope with them before they
    // are closed.
    QThread::msleep(500);

    for (const int fd : idle)
        ::close(fd);

    EXPECT_EQ(idle.size(), 300u);
    EXPECT_EQ(SendMessageTimeout(peer.Window(), WM_SUM, 2, 3, 10000), std::optional<LRESULT>(5));
}

TEST(XProcessExit, a_peer_asked_all_the_while_it_ends_ends_cleanly)
{
    TPeerProcess peer;
    ASSERT_NE(peer.Window(), 0u);
    std::atomic<bool> asking{true};
    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&] {
            // The threads keep asking through the shutdown and after it, until asking turns false.
            while (asking)
                EnumProcessWindows(peer.Pid());
        });

    // Kept and checked only after the joins, since destroying a thread that is not joined would
    // end the whole program.
    const bool clean = peer.Finish();
    asking = false;
    for (std::thread &asker : askers)
        asker.join();

    EXPECT_TRUE(clean);
}

// A listener that takes no connection off its queue: its socket stands in
// the folder under a process number that runs nothing.
class TFullListener
{
public:
    // Differs from the number used for the process without a socket, so the two never share a
    // path.
    static constexpr pid_t Pid = pid_t(0x7FFFFFF1);

    TFullListener() : FPath(QFile::encodeName(detail::SocketPath(Pid)))
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, FPath.constData(), FPath.size());
        ::unlink(FPath.constData());
        // bind fails on a path that exists, which is why one left by an earlier run has just been
        // removed.
        FFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Even a backlog of 0 lets some connections queue, so the queue is filled by trying. If
        // either call fails, FQueued stays empty and IsFull() is false.
        if (::bind(FFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(FFd, 0) != 0)
            return;
        // Its queue is full when a connection that does not wait fails.
        for (int fd; FQueued.size() < 1000 && (fd = ConnectTo(Pid, O_NONBLOCK)) >= 0;)
            FQueued.push_back(fd);
    }
    // Closing the listener also wakes a connect still waiting for room.
    ~TFullListener()
    {
        ::close(FFd);
        ::unlink(FPath.constData());
        for (const int fd : FQueued)
            ::close(fd);
    }
    // A copy would close the same descriptors and remove the same path a second time.
    TFullListener(const TFullListener &) = delete;
    TFullListener &operator=(const TFullListener &) = delete;

    // Reaching 1000 means that the loop stopped at its own bound and not at a refusal.
    bool IsFull() const { return !FQueued.empty() && FQueued.size() < 1000; }

private:
    QByteArray FPath;
    int FFd = -1;
    std::vector<int> FQueued;
};

TEST(XProcessConnect, a_peer_whose_listen_queue_is_full_holds_a_sender_no_longer_than_its_time_out)
{
    // Declared outside the block so that the listener goes first. If the sender hangs, closing the
    // listener wakes it, and the test fails on returned rather than waiting forever in get().
    std::future<std::optional<LRESULT>> answer;
    bool returned = false;
    {
        const TFullListener listener;
        ASSERT_TRUE(listener.IsFull());

        // Runs on a thread of its own, so this one can watch whether the 200 ms limit is kept; the
        // minute below leaves ample room for a slow machine.
        answer = std::async(std::launch::async, [] {
            return SendMessageTimeout(HWND(TFullListener::Pid) << 32 | 1, WM_SUM, 1, 2, 200);
        });
        returned = answer.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    }

    EXPECT_TRUE(returned);
    EXPECT_EQ(answer.get(), std::nullopt);
}

TEST(XProcessFolder, socket_folder_is_private_to_the_user)
{
    // This process needs a window before the checks, because its socket has to exist for stat to
    // find it.
    const HWND window = AllocateHWnd({});
    struct stat folder = {};
    struct stat socket = {};

    ASSERT_EQ(::stat(QFile::encodeName(detail::SocketFolder()).constData(), &folder), 0);
    ASSERT_EQ(::stat(QFile::encodeName(detail::SocketPath(::getpid())).constData(), &socket), 0);

    // The mask drops the file type bits, leaving the permissions: all for the owner, none for
    // others.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.st_uid, ::geteuid());
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    DeallocateHWnd(window);
}

TEST(XProcessFrame, request_round_trips_with_and_without_copy_data)
{
    // 7 + 1 + 4 bytes; the explicit length keeps the part after the zero byte.
    const QByteArray bytes("payload\0tail", 12);
    const COPYDATASTRUCT block{1030, std::uint32_t(bytes.size()), bytes.constData()};
    const TMessage messages[] = {{WM_USER, 1, -1, 0}, {WM_COPYDATA, 99, reinterpret_cast<LPARAM>(&block), 0}};

    for (const TMessage &message : messages) {
        SCOPED_TRACE(message.Msg);
        // The target stands for window 7 of process 0x1234. Nothing is sent, so neither has to
        // exist.
        const auto request = detail::MakeRequest(detail::TXOperation::Send, 0x1234'00000007, message);
        ASSERT_TRUE(request);

        const auto decoded = detail::DecodeRequest(detail::EncodeRequest(*request));

        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Target, 0x1234'00000007u);
        EXPECT_EQ(decoded->Message.Msg, message.Msg);
        EXPECT_EQ(decoded->Message.WParam, message.WParam);
        EXPECT_EQ(decoded->HasCopyData, message.Msg == WM_COPYDATA);
        EXPECT_EQ(decoded->CopyBytes, message.Msg == WM_COPYDATA ? bytes : QByteArray());
    }
}

TEST(XProcessFrame, damaged_requests_are_refused)
{
    const auto request = detail::MakeRequest(detail::TXOperation::Post, 5, TMessage{WM_USER, 1, 2, 0});
    const QByteArray good = detail::EncodeRequest(*request);
    // Each copy differs from the good request in one place: byte 0 lies in the magic and byte 4 is
    // the operation.
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray badOperation = good;
    badOperation[4] = 9;
    // The last byte of a plain request is its copy data flag. 1 claims a block on a message that
    // is not WM_COPYDATA, and 2 is neither yes nor no.
    QByteArray copyOnPlain = good;
    copyOnPlain[copyOnPlain.size() - 1] = 1;
    QByteArray unclearFlag = good;
    unclearFlag[unclearFlag.size() - 1] = 2;

    // The last three bodies have a byte too many, a byte too few and none at all: the decoder must
    // use up the body exactly.
    for (const QByteArray &body :
         {badMagic, badOperation, copyOnPlain, unclearFlag, good + 'x', good.chopped(1), QByteArray()}) {
        SCOPED_TRACE(body.toHex().toStdString());
        EXPECT_FALSE(detail::DecodeRequest(body));
    }
}

TEST(XProcessPeerCheck, peer_of_another_user_is_refused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a peer of another user needs the super-user";
    // An abstract address: reachable whatever the file permissions.
    sockaddr_un address = {};
    // sun_path[0] stays 0, which marks the address as abstract; the name follows from the second
    // byte.
    address.sun_family = AF_UNIX;
    const std::string name = "quilltest-peer-" + std::to_string(::getpid());
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // In an abstract address every byte within the length belongs to the name, so the size stops
    // right after it.
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), size), 0);
    ASSERT_EQ(::listen(listener, 4), 0);

    // The test runs as the super-user here, so the first round connects as the same user and must
    // be accepted, the second as another and must be refused.
    for (const uid_t uid : {::geteuid(), uid_t(65534)}) {
        SCOPED_TRACE(uid);
        const pid_t child = ::fork();
        if (child == 0) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            // The user changes before the connect because the kernel records the peer's
            // credentials at that moment.
            const bool ok = ::setresuid(uid, uid, uid) == 0
                            && ::connect(fd, reinterpret_cast<sockaddr *>(&address), size) == 0;
            char wait = 0;
            // Keeps the child alive until the parent has checked it and closes the connection.
            // _exit then skips the exit handlers inherited from the test program.
            [[maybe_unused]] const ssize_t got = ::recv(fd, &wait, 1, 0);
            ::_exit(ok ? 0 : 1);
        }
        pollfd incoming{listener, POLLIN, 0};
        // A child that fails to connect would leave accept waiting forever; poll limits that to 10
        // seconds.
        ASSERT_EQ(::poll(&incoming, 1, 10000), 1);
        const int fd = ::accept(listener, nullptr, nullptr);
        pid_t peer = 0;

        const bool same = detail::PeerIsSameUser(fd, &peer);

        EXPECT_EQ(same, uid == ::geteuid());
        // The process number is filled in for a refused peer as well.
        EXPECT_EQ(peer, child);
        ::close(fd);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit code 0 confirms that the user change and the connect both worked, so a refusal was
        // not due to either.
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ::close(listener);
}
