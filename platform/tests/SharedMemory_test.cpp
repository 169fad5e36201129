#include "SharedMemory.h"

#include "TestPeer.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <csignal>
#include <cstring>
#include <sys/stat.h>

using plat::TSharedMemory;
using testpeer::TPeer;

namespace {

QString LongName()
{
    return QString(150, u'x') + QStringLiteral("/a%b/") + QString(145, u'y');
}

QString Hex(const void *AData, int ASize)
{
    return QString::fromLatin1(QByteArray(static_cast<const char *>(AData), ASize).toHex());
}

bool InDevShm(const QString &AName)
{
    return QFileInfo::exists(QStringLiteral("/dev/shm") + QString::fromUtf8(TSharedMemory::SystemName(AName)));
}

} // namespace

// Peer roles: "read NAME" opens, tells size and first bytes, then tries to
// create it larger; "hold NAME" opens and holds until its input ends;
// "create-hold NAME" makes it, writes 0xAB and holds.
TEST(SharedMemoryPeer, DISABLED_run)
{
    testpeer::JoinTestRuntime();
    const QStringList arguments = testpeer::PeerArguments();
    const QString action = arguments.value(0), name = arguments.value(1);
    TSharedMemory memory;
    if (action == u"read") {
        if (!memory.Open(name)) {
            testpeer::Say("MISSING");
            return;
        }
        testpeer::Say(QStringLiteral("SIZE %1 %2").arg(memory.Size()).arg(Hex(memory.Data(), 4)));
        TSharedMemory again;
        const bool opened = again.Create(name, 20000) == TSharedMemory::TCreated::Opened;
        testpeer::Say(QStringLiteral("CREATE %1 %2").arg(opened ? "opened" : "other").arg(again.Size()));
    } else if (action == u"hold" || action == u"create-hold") {
        const bool ok = action == u"hold" ? memory.Open(name)
                                          : memory.Create(name, 100) == TSharedMemory::TCreated::Created;
        if (ok && action == u"create-hold")
            std::memset(memory.Data(), 0xAB, 100);
        testpeer::Say(ok ? "HELD" : "FAILED");
        testpeer::WaitForEnd();
    }
}

TEST(TSharedMemory, a_peer_opens_what_this_process_made)
{
    for (const QString &name : {QStringLiteral("orvisoft_showfloatPage_Url"), LongName()}) {
        SCOPED_TRACE(name.toStdString());
        TSharedMemory memory;
        ASSERT_EQ(memory.Create(name, 10000), TSharedMemory::TCreated::Created);
        std::memcpy(memory.Data(), "\x01\x02\x03\x04", 4);

        TPeer peer("SharedMemoryPeer.DISABLED_run", {"read", name});

        EXPECT_EQ(peer.ReadLine(), "SIZE 10000 01020304");
        EXPECT_EQ(peer.ReadLine(), "CREATE opened 10000");
        struct stat st {};
        ASSERT_EQ(::stat(("/dev/shm" + TSharedMemory::SystemName(name)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST(TSharedMemory, bad_requests_fail)
{
    TSharedMemory memory;

    EXPECT_EQ(memory.Create("size-zero", 0), TSharedMemory::TCreated::Failed);
    EXPECT_EQ(memory.Create("", 10), TSharedMemory::TCreated::Failed);
    EXPECT_FALSE(memory.Open("never-made"));
    EXPECT_FALSE(memory.IsOpen());
    ASSERT_EQ(memory.Create("small", 10), TSharedMemory::TCreated::Created);
    EXPECT_FALSE(memory.Map(11).IsMapped());
    EXPECT_TRUE(memory.Map(10).IsMapped());
}

TEST(TSharedMemory, lives_while_any_process_holds_it)
{
    const QString name = QStringLiteral("lifetime");
    auto creator = std::make_unique<TSharedMemory>();
    ASSERT_EQ(creator->Create(name, 64), TSharedMemory::TCreated::Created);
    std::memcpy(creator->Data(), "\x0A\x0B\x0C\x0D", 4);
    plat::TSharedMemoryView view = creator->Map();
    TPeer holder("SharedMemoryPeer.DISABLED_run", {"hold", name});
    ASSERT_EQ(holder.ReadLine(), "HELD");

    creator.reset();
    {
        TPeer third("SharedMemoryPeer.DISABLED_run", {"read", name});
        EXPECT_EQ(third.ReadLine(), "SIZE 64 0a0b0c0d");
    }
    holder.Finish();

    TSharedMemory late;
    EXPECT_FALSE(late.Open(name));
    EXPECT_FALSE(InDevShm(name));
    EXPECT_EQ(Hex(view.Data(), 4), "0a0b0c0d");
}

TEST(TSharedMemory, a_killed_holder_leaves_a_stale_object)
{
    const QString name = QStringLiteral("stale");
    TPeer holder("SharedMemoryPeer.DISABLED_run", {"create-hold", name});
    ASSERT_EQ(holder.ReadLine(), "HELD");

    ::kill(pid_t(holder.Process().processId()), SIGKILL);
    holder.Process().waitForFinished();

    TSharedMemory memory;
    EXPECT_FALSE(memory.Open(name));
    ASSERT_EQ(memory.Create(name, 100), TSharedMemory::TCreated::Created);
    EXPECT_EQ(Hex(memory.Data(), 4), "00000000");
}
