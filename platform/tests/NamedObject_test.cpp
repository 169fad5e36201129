/*
 * Checks that a name counts as taken while some holder of it lives, within one process, across
 * threads and across processes. Holders in other processes come from two places: the flock tool,
 * which locks the object's file from outside, and peers, which run a disabled test as their role.
 * Since another process takes its hold at a time of its own, the tests poll or read an answer line
 * before they check.
 */
#include "NamedObject.h"
#include "Folders.h"
#include "TestPeer.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <csignal>
#include <unistd.h>

using plat::TNamedObject;

TEST(TNamedObject, exists_while_held_and_not_after)
{
    const QString name = QStringLiteral("Global\\_probe_app");
    EXPECT_FALSE(TNamedObject::Exists(name));
    std::optional<TNamedObject> holder(std::in_place, name);
    ASSERT_TRUE(holder->IsHeld());

    EXPECT_TRUE(TNamedObject::Exists(name));
    {
        TNamedObject second(name);
        EXPECT_TRUE(second.IsHeld());
    }
    EXPECT_TRUE(TNamedObject::Exists(name));

    holder.reset();
    EXPECT_FALSE(TNamedObject::Exists(name));
}

// Two programs starting at once both ask whether an updater runs: neither
// may take the other's question for an answer.
TEST(TNamedObject, probes_at_the_same_time_never_take_each_other_for_a_holder)
{
    const QString name = QStringLiteral("OrviU_probed_at_once");
    std::optional<TNamedObject>(std::in_place, name); // makes the object's file, then lets it go
    std::atomic<int> seen{0};
    std::vector<std::thread> probes;
    for (int i = 0; i < 4; ++i)
        probes.emplace_back([&] {
            // Four threads with 3000 probes each make 12000 chances for one probe to take another
            // for a holder; a single mistake fails the test.
            for (int probe = 0; probe < 3000; ++probe)
                seen += TNamedObject::Exists(name) ? 1 : 0;
        });
    for (std::thread &probe : probes)
        probe.join();

    EXPECT_EQ(seen, 0);
    const TNamedObject holder(name);
    EXPECT_TRUE(TNamedObject::Exists(name));
}

TEST(TNamedObject, names_that_look_like_paths_stay_in_the_object_folder)
{
    for (const QString &name : {QStringLiteral(".."), QStringLiteral("../../escape"), QStringLiteral("a/b\\c")}) {
        SCOPED_TRACE(name.toStdString());
        TNamedObject holder(name);
        ASSERT_TRUE(holder.IsHeld());
        EXPECT_TRUE(TNamedObject::Exists(name));
    }
    // The name ../../escape, used as a path just as it stands, could have put its file outside the
    // object folder.
    EXPECT_FALSE(QFile::exists(quilltest::TempRoot() + QStringLiteral("/escape")));
}

TEST(TNamedObject, a_holder_in_another_process_is_seen_until_it_dies)
{
    const QString name = QStringLiteral("8CA03539_other_process");
    const QString file = plat::FolderPath(plat::TFolder::Runtime) + QStringLiteral("quillgrid-named/") + name;
    std::optional<TNamedObject>(std::in_place, name); // makes the object's file, then lets it go
    ASSERT_FALSE(TNamedObject::Exists(name));
    QProcess holder;
    // With --no-fork flock turns itself into cat and keeps the lock, so the lock belongs to the
    // very process that QProcess can kill. cat stays alive because its input pipe stays open.
    holder.start(QStringLiteral("flock"), {QStringLiteral("--shared"), QStringLiteral("--no-fork"), file, QStringLiteral("cat")});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(quilltest::WaitFor([&] { return TNamedObject::Exists(name); }));

    holder.kill();
    holder.waitForFinished();

    EXPECT_FALSE(TNamedObject::Exists(name));
}

TEST(TNamedObject, its_holders_are_the_processes_that_hold_it)
{
    const QString name = QStringLiteral("D1E5_holders");
    EXPECT_TRUE(TNamedObject::Holders(name).empty());
    const TNamedObject mine(name);
    QProcess other;
    other.start(QStringLiteral("flock"), {QStringLiteral("--shared"), QStringLiteral("--no-fork"),
                                          QString::fromLocal8Bit(TNamedObject::FilePath(name)), QStringLiteral("cat")});
    ASSERT_TRUE(other.waitForStarted());
    const TNamedObject elsewhere(QStringLiteral("D1E5_other_name"));

    ASSERT_TRUE(quilltest::WaitFor([&] { return TNamedObject::Holders(name).size() == 2; }));
    std::vector<pid_t> holders = TNamedObject::Holders(name);
    std::sort(holders.begin(), holders.end());
    std::vector<pid_t> expected{::getpid(), pid_t(other.processId())};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(holders, expected);

    other.kill();
    other.waitForFinished();
    EXPECT_EQ(TNamedObject::Holders(name), std::vector<pid_t>{::getpid()});
}

namespace {

const char kSingleName[] = "single-instance";

} // namespace

// Peer role: tries to become the first holder and tells; a winner holds
// until its input ends.
TEST(NamedObjectPeer, DISABLED_first_holder)
{
    // The DISABLED_ prefix keeps an ordinary run from entering this role, where a winner would
    // wait for its input to end.
    testpeer::JoinTestRuntime();
    TNamedObject object(QString::fromLatin1(kSingleName), plat::TNamedHold::FirstHolder);
    testpeer::Say(object.IsHeld() ? "WON" : "LOST");
    if (object.IsHeld())
        testpeer::WaitForEnd();
}

TEST(TNamedObject, of_processes_trying_at_once_one_is_the_first_holder)
{
    std::vector<std::unique_ptr<testpeer::TPeer>> peers;
    // All eight are started before the first answer is read, so they compete for the name.
    for (int i = 0; i < 8; ++i)
        peers.push_back(std::make_unique<testpeer::TPeer>("NamedObjectPeer.DISABLED_first_holder", QStringList()));
    testpeer::TPeer *winner = nullptr;
    for (auto &peer : peers) {
        const QString answer = peer->ReadLine();
        ASSERT_TRUE(answer == u"WON" || answer == u"LOST") << answer.toStdString();
        // The winner holds on until its input ends, so no later peer can win just because an
        // earlier one let go.
        if (answer == u"WON") {
            EXPECT_EQ(winner, nullptr) << "two first holders";
            winner = peer.get();
        }
    }
    ASSERT_NE(winner, nullptr);
    EXPECT_FALSE(TNamedObject(kSingleName, plat::TNamedHold::FirstHolder).IsHeld());

    ::kill(pid_t(winner->Process().processId()), SIGKILL);
    // SIGKILL leaves the winner no chance to clean up, so the name must come free through its
    // death alone.
    winner->Process().waitForFinished();

    EXPECT_TRUE(TNamedObject(kSingleName, plat::TNamedHold::FirstHolder).IsHeld());
}

TEST(TNamedObject, names_too_long_for_a_file_name_work)
{
    // Each character takes 3 bytes in UTF-8, so the name has 1800, far beyond the 255 that common
    // Linux file systems allow.
    const QString name = QString(600, u'长');

    TNamedObject holder(name);

    ASSERT_TRUE(holder.IsHeld());
    EXPECT_TRUE(TNamedObject::Exists(name));
    // Differs from the held name only in length, so a name that was simply cut to fit would be
    // found here by mistake.
    EXPECT_FALSE(TNamedObject::Exists(QString(599, u'长')));
}
