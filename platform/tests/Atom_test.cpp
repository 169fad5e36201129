/*
 * Tests global atoms, numbers that stand for names and are shared between processes through a
 * table file in the runtime folder. Some tests start this same program again as a peer, which runs
 * the disabled test below, does what its arguments say and reports one line. The others check
 * counting, limits and recovery within one process.
 */
#include "Atom.h"

#include "Folders.h"
#include "TestPeer.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <memory>
#include <vector>

using namespace plat;
using testpeer::TPeer;

// Peer roles: "name ATOM" tells the atom's text; "add PREFIX" adds 100 names.
TEST(AtomPeer, DISABLED_run)
{
    // Needed before any atom call, because both processes must work on the same table file.
    testpeer::JoinTestRuntime();
    const QStringList arguments = testpeer::PeerArguments();
    if (arguments.value(0) == u"name") {
        testpeer::Say(QStringLiteral("NAME ") + GlobalGetAtomName(ATOM(arguments.value(1).toUInt())));
    } else if (arguments.value(0) == u"add") {
        int made = 0;
        for (int i = 0; i < 100; ++i)
            made += GlobalAddAtom(arguments.value(1) + QString::number(i)) != 0;
        testpeer::Say(QStringLiteral("ADDED %1").arg(made));
    }
}

TEST(GlobalAtom, another_process_reads_the_name)
{
    const ATOM atom = GlobalAddAtom("/opt/q/quillgrid");

    TPeer peer("AtomPeer.DISABLED_run", {"name", QString::number(atom)});

    // Atoms for names start at 0xC000, and 0 means failure.
    EXPECT_GE(atom, 0xC000);
    EXPECT_EQ(peer.ReadLine(), "NAME /opt/q/quillgrid");
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
}

TEST(GlobalAtom, names_ignore_case_and_count_their_uses)
{
    const ATOM atom = GlobalAddAtom("/opt/q/counted");

    EXPECT_EQ(GlobalAddAtom("/OPT/Q/COUNTED"), atom);
    EXPECT_EQ(GlobalFindAtom("/Opt/Q/Counted"), atom);
    // Two adds need two deletes. After the first the name is still there, in the spelling of the
    // first add; after the second it is gone. Delete returns 0 on success and the atom itself when
    // there is nothing to delete.
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalGetAtomName(atom), "/opt/q/counted");
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalGetAtomName(atom), "");
    EXPECT_EQ(GlobalFindAtom("/opt/q/counted"), 0);
    EXPECT_EQ(GlobalDeleteAtom(atom), atom);
}

TEST(GlobalAtom, bad_names_and_unknown_atoms)
{
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(QString(256, u'n')), 0);
    EXPECT_NE(GlobalAddAtom(QString(255, u'n')), 0);
    EXPECT_EQ(GlobalGetAtomName(0xFFFE), "");
}

TEST(GlobalAtom, a_damaged_table_reads_as_empty)
{
    QFile table(FolderPath(TFolder::Runtime) + "quillgrid-atoms");
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("\x01garbage 12 not a table\n");
    table.close();

    const ATOM atom = GlobalAddAtom("after damage");

    // Numbering starts again at the first atom, which shows that nothing of the damaged table was
    // kept.
    EXPECT_EQ(atom, 0xC000);
    EXPECT_EQ(GlobalGetAtomName(atom), "after damage");
}

TEST(GlobalAtom, two_processes_adding_at_once_lose_nothing)
{
    // Both peers are started before either is read, so their adds can overlap.
    std::vector<std::unique_ptr<TPeer>> peers;
    for (const char *prefix : {"first-", "second-"})
        peers.push_back(std::make_unique<TPeer>("AtomPeer.DISABLED_run", QStringList{"add", prefix}));
    for (auto &peer : peers)
        EXPECT_EQ(peer->ReadLine(), "ADDED 100");

    for (const char *prefix : {"first-", "second-"})
        for (int i = 0; i < 100; ++i)
            EXPECT_NE(GlobalFindAtom(prefix + QString::number(i)), 0) << prefix << i;
}
