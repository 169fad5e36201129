#include "spCustomHashTable.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <set>
#include <vector>

namespace {

class TTestNode : public TspCustomHashNode
{
public:
    using TspCustomHashNode::TspCustomHashNode;
    void Assign(const TspCustomHashNode &ASource) override { Value = static_cast<const TTestNode &>(ASource).Value; }
    int Value = 0;
};

class TTestTable : public TspCustomHashTable
{
public:
    ~TTestTable() override { Clear(); }
    TTestNode *Add(const QString &AKey) { return static_cast<TTestNode *>(LocateNode(AKey, false)); }
    std::vector<QString> Removed;

protected:
    std::unique_ptr<TspCustomHashNode> CreateNode(const QString &AKey, std::uint32_t AHash) override
    {
        return std::make_unique<TTestNode>(AKey, AHash);
    }
    void NodeRemoved(const QString &AKey, TspCustomHashNode *) override { Removed.push_back(AKey); }
};

bool VisitsBefore(const TspCustomHashNode *A, const TspCustomHashNode *B)
{
    if (A->Hash() != B->Hash())
        return A->Hash() > B->Hash();
    return A->Key() < B->Key();
}

// Checks order, stored balances and AVL height bounds; returns the height.
int CheckSubtree(const TspCustomHashNode *ANode, int &ACount)
{
    if (!ANode)
        return 0;
    ++ACount;
    EXPECT_TRUE(!ANode->Less() || VisitsBefore(ANode->Less(), ANode)) << ANode->Key().toStdString();
    EXPECT_TRUE(!ANode->Greater() || VisitsBefore(ANode, ANode->Greater())) << ANode->Key().toStdString();
    const int less = CheckSubtree(ANode->Less(), ACount);
    const int greater = CheckSubtree(ANode->Greater(), ACount);
    EXPECT_EQ(ANode->Balance(), greater - less) << ANode->Key().toStdString();
    EXPECT_LE(std::abs(greater - less), 1);
    return std::max(less, greater) + 1;
}

void ExpectSoundTree(const TspCustomHashTable &ATable)
{
    int count = 0;
    CheckSubtree(ATable.Root(), count);
    EXPECT_EQ(count, ATable.Count());
}

std::vector<QString> KeysInOrder(const TspCustomHashTable &ATable)
{
    std::vector<QString> keys;
    auto nodes = ATable.GetEnumerator();
    while (nodes->MoveNext())
        keys.push_back(nodes->Current()->Key());
    return keys;
}

} // namespace

TEST(TspCustomHashTable, hash_rotates_left_by_two_and_xors_each_unit)
{
    EXPECT_EQ(TspCustomHashNode::HashOf(u""), 0u);
    EXPECT_EQ(TspCustomHashNode::HashOf(u"A"), 0x41u);
    EXPECT_EQ(TspCustomHashNode::HashOf(u"AA"), 0x145u);
    EXPECT_EQ(TspCustomHashNode::HashOf(QString(17, u'\xffff')), TspCustomHashNode::HashOf(QString(17, u'\xffff')));
    EXPECT_EQ(TspCustomHashNode::HashOf(QStringLiteral("\U00010000")), ((0xd800u << 2) ^ 0xdc00u));
}

TEST(TspCustomHashTable, keys_with_the_same_hash_are_kept_and_walked_by_key)
{
    TTestTable table;

    table.Add(QStringLiteral("AA"))->Value = 1;
    table.Add(QStringLiteral("@E"))->Value = 2;
    table.Add(QStringLiteral("aa"))->Value = 3;

    ASSERT_EQ(TspCustomHashNode::HashOf(u"AA"), TspCustomHashNode::HashOf(u"@E"));
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(KeysInOrder(table), (std::vector<QString>{"aa", "@E", "AA"}));
    EXPECT_EQ(static_cast<TTestNode *>(table.Find("AA"))->Value, 1);
    EXPECT_EQ(static_cast<TTestNode *>(table.Find("@E"))->Value, 2);
    EXPECT_EQ(table.Find("Aa"), nullptr);
}

TEST(TspCustomHashTable, keys_differing_after_a_nul_character_stay_apart)
{
    TTestTable table;

    table.Add(QString("a") + QChar(0) + "b");
    table.Add(QString("a") + QChar(0) + "c");

    EXPECT_EQ(table.Count(), 2);
}

TEST(TspCustomHashTable, locate_returns_the_existing_node_and_find_only_never_inserts)
{
    TTestTable table;
    TspCustomHashNode *first = table.Add("k");

    EXPECT_EQ(table.LocateNode("k", false), first);
    EXPECT_EQ(table.LocateNode("other", true), nullptr);
    EXPECT_EQ(table.Count(), 1);
}

TEST(TspCustomHashTable, stays_balanced_and_ordered_through_random_inserts_and_removals)
{
    TTestTable table;
    std::set<QString> expected;
    QRandomGenerator random(7);

    for (int step = 0; step < 3000; ++step) {
        const QString key = QString::number(random.bounded(400));
        if (random.bounded(3) == 0) {
            table.Remove(key);
            expected.erase(key);
        } else {
            table.Add(key);
            expected.insert(key);
        }
        ExpectSoundTree(table);
        ASSERT_EQ(table.Count(), int(expected.size()));
    }

    ExpectSoundTree(table);
    std::vector<QString> keys = KeysInOrder(table);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [&](const QString &a, const QString &b) {
        return VisitsBefore(table.Find(a), table.Find(b));
    }));
    EXPECT_EQ(std::set<QString>(keys.begin(), keys.end()), expected);
}

TEST(TspCustomHashTable, remove_reports_the_node_and_ignores_absent_keys)
{
    TTestTable table;
    for (const char *key : {"a", "b", "c", "d"})
        table.Add(key);

    table.Remove("x");
    table.Remove("b");

    EXPECT_EQ(table.Removed, std::vector<QString>{"b"});
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Find("b"), nullptr);
    ExpectSoundTree(table);
}

TEST(TspCustomHashTable, clear_reports_every_node_in_walk_order)
{
    TTestTable table;
    for (int i = 0; i < 50; ++i)
        table.Add(QString::number(i));
    const std::vector<QString> order = KeysInOrder(table);

    table.Clear();

    EXPECT_EQ(table.Removed, order);
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.Count(), 0);
}

TEST(TspCustomHashTable, for_each_passes_abort_true_with_the_last_node_and_stops_when_set)
{
    TTestTable table;
    for (const char *key : {"a", "b", "c"})
        table.Add(key);
    std::vector<bool> flags;

    table.ForEach([&](TspCustomHashNode *, bool &AAbort) { flags.push_back(AAbort); });
    int visits = 0;
    table.ForEach([&](TspCustomHashNode *, bool &AAbort) {
        ++visits;
        AAbort = true;
    });

    EXPECT_EQ(flags, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(visits, 1);
}

TEST(TspCustomHashTable, assign_copies_shape_and_values)
{
    TTestTable source;
    for (int i = 0; i < 20; ++i)
        source.Add(QString::number(i))->Value = i;
    TTestTable copy;
    copy.Add("old");

    copy.Assign(source);

    EXPECT_EQ(copy.Removed, std::vector<QString>{"old"});
    EXPECT_EQ(KeysInOrder(copy), KeysInOrder(source));
    EXPECT_EQ(copy.Root()->Key(), source.Root()->Key());
    EXPECT_EQ(static_cast<TTestNode *>(copy.Find("13"))->Value, 13);
    ExpectSoundTree(copy);
}
