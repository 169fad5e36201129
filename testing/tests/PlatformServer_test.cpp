// Each test's platform server is fresh: forked servers of one program share
// nothing, keep nothing of those before them, and end with their program.

#include "../../platform/tests/TestPeer.h"

#include <PlatformServer.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

#include <csignal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char kMarkerVariable[] = "QUILLTEST_SERVER_MARKER";

// The usage notices the server kept in its module (not forgotten by a reset).
qsizetype Notices(const quilltest::TPlatformServer &AServer)
{
    return AServer.Get(QStringLiteral("/_test/useragent"))->Get(QStringLiteral("notices"))->Elements().size();
}

bool Accepts(int APort)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(APort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Whether a process with AEntry ("NAME=value") in its start environment lives.
bool SomeProcessHas(const QByteArray &AEntry)
{
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (pid.toInt() > 0 && environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(AEntry))
            return true;
    }
    return false;
}

} // namespace

TEST(TPlatformServer, two_servers_of_one_program_keep_their_own_state)
{
    const quilltest::TPlatformServer first;
    const quilltest::TPlatformServer second;

    first.Get(QStringLiteral("/useragent/open"));

    EXPECT_NE(first.HostPort(), second.HostPort());
    EXPECT_EQ(first.Paths(), QStringList{QStringLiteral("GET /useragent/open")});
    EXPECT_EQ(second.Paths(), QStringList{});
    EXPECT_EQ(Notices(first), 1);
    EXPECT_EQ(Notices(second), 0);
}

TEST(TPlatformServer, a_server_keeps_nothing_of_the_one_before_it)
{
    for (const quilltest::TServerData data : {quilltest::TServerData::Fixtures, quilltest::TServerData::Demo}) {
        SCOPED_TRACE(data == quilltest::TServerData::Demo ? "demo" : "fixtures");
        {
            const quilltest::TPlatformServer earlier(data);
            earlier.Get(QStringLiteral("/useragent/open"));
            ASSERT_EQ(Notices(earlier), 1);
        }

        const quilltest::TPlatformServer later(data);

        EXPECT_EQ(later.Paths(), QStringList{});
        EXPECT_EQ(Notices(later), 0);
    }
}

TEST(TPlatformServer, a_stopped_server_refuses_connections)
{
    quilltest::TPlatformServer server;
    const int port = server.HostPort().section(u':', 1).toInt();
    ASSERT_TRUE(Accepts(port));

    server.Stop();

    EXPECT_FALSE(Accepts(port));
}

// Peer role: holds a server until its input closes or it is killed.
TEST(PlatformServerPeer, DISABLED_holds_a_server)
{
    const quilltest::TPlatformServer server;
    testpeer::Say(server.HostPort().section(u':', 1));
    testpeer::WaitForEnd();
}

TEST(TPlatformServer, a_killed_test_program_leaves_no_server_behind)
{
    const QByteArray marker = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QProcessEnvironment variables;
    variables.insert(kMarkerVariable, QString::fromLatin1(marker));
    testpeer::TPeer program("PlatformServerPeer.DISABLED_holds_a_server", {}, variables);
    const int port = program.ReadLine().toInt();
    ASSERT_TRUE(Accepts(port));
    const QByteArray entry = kMarkerVariable + QByteArray("=") + marker;
    ASSERT_TRUE(SomeProcessHas(entry));

    program.Process().kill();
    program.Process().waitForFinished();

    EXPECT_TRUE(quilltest::WaitFor([&] { return !SomeProcessHas(entry); }, std::chrono::seconds(30)));
    EXPECT_FALSE(Accepts(port));
}
