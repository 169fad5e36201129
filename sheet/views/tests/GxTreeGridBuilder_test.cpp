/*
 * Builds a grid's tree from unordered id and parent pairs and checks where the nodes land. The
 * fixture's Build feeds the pairs to a tree builder, while the load callback sets the captions and
 * logs them, so a test can compare both the finished tree and the order of loading.
 */
#include "GxTreeGridTestSupport.h"

#include <QtCore/QStringList>

using namespace Qt::StringLiterals;

namespace {

class TGxTreeGridTreeBuilderTest : public TGxTreeGridTestBase
{
protected:
    void SetUp() override
    {
        TGxTreeGridTestBase::SetUp();
        Grid.SetExpandRowCount(0);
        Grid.OnTreeLoadRow = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode, void *AData, const QString &AText) {
            // The number after the @ is the item's 1-based place in the list, carried through the
            // data pointer: a@2 was added second.
            ANode->SetCaption(AText);
            Loaded << AText + u'@' + QString::number(reinterpret_cast<quintptr>(AData));
        };
    }

    // Items as "id parent" pairs; each item's text is its id.
    void Build(std::initializer_list<std::pair<const char *, const char *>> AItems)
    {
        std::unique_ptr<IGxTreeBuilder> builder = Grid.CreateTreeBuilder();
        quintptr data = 0;
        for (const auto &[id, parent] : AItems) {
            const QString text = QString::fromLatin1(id);
            builder->AddItem(text, QString::fromLatin1(parent), text, reinterpret_cast<void *>(++data));
        }
        builder->Build();
    }

    TGxTreeGrid Grid;
    QStringList Loaded;
};

} // namespace

TEST_F(TGxTreeGridTreeBuilderTest, items_hang_under_their_parents_in_adding_order)
{
    Add(Grid.Tree(), nullptr, QStringLiteral("old"));

    Build({{"b1", "b"}, {"a", ""}, {"b", ""}, {"a1", "a"}, {"x", "nobody"}, {"b2", "b"}, {"a11", "a1"}});

    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("a\n a1\n  a11\nb\n b1\n b2\nx\n"));
    EXPECT_EQ(Loaded, (QStringList{u"a@2"_s, u"a1@4"_s, u"a11@7"_s, u"b@3"_s, u"b1@1"_s, u"b2@6"_s, u"x@5"_s}));
    ExpectRowsFollowTree(Grid);
}

// A cycle is opened, not dropped: with A under B and B under A, B goes to the top level and keeps
// A below it.
TEST_F(TGxTreeGridTreeBuilderTest, parent_cycles_keep_every_node)
{
    Build({{"A", "B"}, {"B", "A"}, {"S", "S"}, {"P", "Q"}, {"Q", "R"}, {"R", "P"}});

    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("B\n A\nS\nR\n Q\n  P\n"));
    EXPECT_EQ(Loaded.size(), 6);
    ExpectRowsFollowTree(Grid);
}
