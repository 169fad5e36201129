/*
 * Checks a tree that keeps the same nodes in two forms, a hierarchy and a flat list of rows in
 * pre-order or post-order. After an edit, ExpectInvariants works out the flat list from the
 * hierarchy and compares it with the tree's own. TRecorder listens to the tree and logs its
 * notifications by kind number, so the tests can pin their order as well as the final shape. Nodes
 * belong to the tree, or to the unique_ptr it hands back on a delete that does not free them, and
 * the tests hold plain pointers to them.
 */
#include "GxTree.h"
#include "GxTreeNode.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

using TEvent = std::tuple<int, int, int, int>; // kind, index, flag, count
using TEvents = std::vector<TEvent>;

// Logs notifications in the order they arrive. TEvent puts the index second, whereas TreeNotify
// receives it last, so expected lists read as kind, index, flag, count.
class TRecorder : public IGxTreeListener
{
public:
    void TreeNotify(TGxTree *, int AKind, int AFlag, int ACount, int AIndex) override
    {
        // Logged before the throw, so the notification that fails still appears in the events.
        events.emplace_back(AKind, AIndex, AFlag, ACount);
        if (AKind == failOnKind)
            throw std::runtime_error("listener failed");
    }
    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        for (const TEvent &e : events)
            kinds.push_back(std::get<0>(e));
        return kinds;
    }

    TEvents events;
    // The kinds expected in these tests are positive, so -1 means the recorder does not throw.
    int failOnKind = -1;
};

// Walks the hierarchy recursively and appends the nodes in the order the flat list should have,
// checking each child's parent and its position among its siblings on the way.
void CollectExpected(const TGxTree &ATree, const TGxTreeNode &ANode, std::vector<const TGxTreeNode *> &AOrder)
{
    const bool pre = ATree.TraversingOrder() == ztoPreOrder;
    for (int i = 0; i < ANode.ChildCount(); ++i) {
        const TGxTreeNode &child = *ANode.FindItem(i);
        // Top-level nodes hang under the virtual root but report a null parent, so callers do not
        // see that root.
        EXPECT_EQ(child.Parent(), &ANode == ATree.VirtualRoot() ? nullptr : &ANode);
        EXPECT_EQ(child.MinorIndex(), i);
        // Pre-order takes a node before its subtree and post-order after it. For A with child B
        // that gives A, B or B, A.
        if (pre)
            AOrder.push_back(&child);
        CollectExpected(ATree, child, AOrder);
        if (!pre)
            AOrder.push_back(&child);
    }
}

// The flat list is the traversal of the hierarchy, each node at its MajorIndex.
void ExpectInvariants(const TGxTree &ATree)
{
    std::vector<const TGxTreeNode *> expected;
    CollectExpected(ATree, *ATree.VirtualRoot(), expected);
    // The assert leaves this helper on a mismatch, which keeps the loop below from indexing past
    // the end of expected. It does not stop the calling test.
    ASSERT_EQ(ATree.Count(), int(expected.size()));
    for (int i = 0; i < ATree.Count(); ++i) {
        EXPECT_EQ(ATree.FindItem(i), expected[size_t(i)]) << "position " << i;
        EXPECT_EQ(ATree.FindItem(i)->MajorIndex(), i);
    }
    // The virtual root is not in the list, yet its index is the place it would take: just before
    // row 0 in pre-order, just after the last row in post-order.
    EXPECT_EQ(ATree.VirtualRoot()->MajorIndex(), ATree.TraversingOrder() == ztoPreOrder ? -1 : ATree.Count());
}

QStringList Captions(const TGxTree &ATree)
{
    QStringList captions;
    for (int i = 0; i < ATree.Count(); ++i)
        captions << ATree.Items(i)->Caption();
    return captions;
}

// Appends a node as the last child of AParent, or at the top level when AParent is null.
TGxTreeNode *Add(TGxTree &ATree, TGxTreeNode *AParent, const char *ACaption)
{
    TGxTreeNode *node = ATree.AddNode(AParent);
    node->SetCaption(QString::fromLatin1(ACaption));
    return node;
}

} // namespace

TEST(TGxTree, new_tree_is_empty_and_reports_missing_indexes)
{
    TGxTree tree;

    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.RootItemCount(), 0);
    EXPECT_EQ(tree.LastNode(), nullptr);
    try {
        tree.Items(0);
        FAIL() << "no exception";
    } catch (const EGxTree &e) {
        // The two messages differ by a space: the tree writes "Bounds (0)" and a node "Bounds(2)".
        // Both are compared exactly.
        EXPECT_EQ(e.Message(), QStringLiteral("Index out of Bounds (0)"));
    }
    try {
        tree.AddNode(nullptr)->Items(2);
        FAIL() << "no exception";
    } catch (const EGxTree &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Index out of Bounds(2)"));
    }
}

TEST(TGxTree, pre_order_puts_parents_before_children)
{
    TGxTree tree;
    // RowIndex is the flat index shifted by this origin. B is at index 1, so its row is 3 + 1 = 4.
    tree.SetOrgRowIndex(3);

    TGxTreeNode *a = Add(tree, nullptr, "A");
    TGxTreeNode *b = Add(tree, a, "B");
    TGxTreeNode *c = Add(tree, nullptr, "C");

    EXPECT_EQ(Captions(tree), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(a->MajorIndex(), 0);
    EXPECT_EQ(b->MajorIndex(), 1);
    EXPECT_EQ(c->MajorIndex(), 2);
    EXPECT_EQ(b->RowIndex(), 4);
    EXPECT_EQ(b->Level(), 1);
    EXPECT_EQ(tree.VirtualRoot()->Level(), -1);
    ExpectInvariants(tree);
}

TEST(TGxTree, post_order_puts_children_before_parents)
{
    TGxTree tree({}, ztoPostOrder);

    TGxTreeNode *a = Add(tree, nullptr, "A");
    Add(tree, a, "B");
    EXPECT_EQ(Captions(tree), (QStringList{"B", "A"}));
    EXPECT_EQ(tree.VirtualRoot()->MajorIndex(), 2);
    // The rows go from B, A to B, A, C, then B, D, A, C with D, then E, B, D, A, C with E as first
    // child. F starts under C and moves under child 1 of A, which is B, giving E, F, B, D, A, C.
    TGxTreeNode *c = Add(tree, nullptr, "C");
    Add(tree, a, "D");
    tree.AddNode(a, 0)->SetCaption("E");
    Add(tree, c, "F")->ChangeParent(a->FindItem(1));

    EXPECT_EQ(Captions(tree), (QStringList{"E", "F", "B", "D", "A", "C"}));
    // A's subtree is E, F, B, D and A itself. In post-order the node closes its own range, so the
    // range is 0 to 4.
    EXPECT_EQ(a->StartMajorIndex(), 0);
    EXPECT_EQ(a->EndMajorIndex(), 4);
    ExpectInvariants(tree);
}

TEST(TGxTree, first_child_expands_its_parent_and_is_visible)
{
    // With auto-expand off, the parent stays collapsed when its first child arrives, so B exists
    // but is not visible.
    for (const bool autoExpand : {true, false}) {
        SCOPED_TRACE(autoExpand);
        TGxTree tree;
        tree.SetAutoExpand(autoExpand);
        TGxTreeNode *a = Add(tree, nullptr, "A");

        TGxTreeNode *b = Add(tree, a, "B");

        EXPECT_TRUE(a->Visible());
        EXPECT_EQ(a->GetExpanded(), autoExpand);
        EXPECT_EQ(b->Visible(), autoExpand);
    }
}

TEST(TGxTree, deleting_a_subtree_announces_it_then_each_row_from_the_bottom)
{
    TGxTree tree;
    TGxTreeNode *a = Add(tree, nullptr, "A");
    Add(tree, Add(tree, a, "B"), "C");
    Add(tree, nullptr, "D");
    TRecorder recorder;
    tree.Listeners().Add(&recorder);

    tree.Delete(0);

    // One kind 16 notification covers the whole subtree, from index 0 with 3 rows. Kind 1 then
    // follows for rows 2, 1 and 0. Going from the bottom up keeps the remaining indexes valid for
    // a listener that removes its own rows as it is told.
    const TEvents expected{{16, 0, 0, 3}, {1, 2, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(Captions(tree), (QStringList{"D"}));
    ExpectInvariants(tree);
    // Deleting an index that does not exist is ignored, whereas Items throws for one.
    tree.Delete(5);
    EXPECT_EQ(tree.Count(), 1);
}

TEST(TGxTree, expanding_a_node_that_may_have_children_asks_the_listeners_to_load_them)
{
    TGxTree tree;
    TGxTreeNode *a = Add(tree, nullptr, "A");
    a->SetSupposeHasChildren(true);
    TRecorder recorder;
    tree.Listeners().Add(&recorder);

    // The node has no children yet, but the flag makes Expand send kind 12 between the opening 8
    // and the closing 9. The flag is then cleared, even though the recorder added nothing.
    EXPECT_TRUE(a->Expand());

    EXPECT_EQ(recorder.Kinds(), (std::vector<int>{8, 12, 9}));
    EXPECT_FALSE(a->SupposeHasChildren());
}

TEST(TGxTree, a_loader_that_could_not_load_leaves_the_node_to_be_asked_again)
{
    TGxTree tree;
    TGxTreeNode *a = Add(tree, nullptr, "A");
    a->SetSupposeHasChildren(true);
    // Acts on the load request from inside Expand: it sets the flag again and collapses the node.
    // The tree must not overwrite either once the callback returns, or the second Expand would not
    // ask again and Loads would stay at 1.
    struct TFailingLoader : IGxTreeListener
    {
        void TreeNotify(TGxTree *ATree, int AKind, int, int, int AIndex) override
        {
            if (AKind != 12)
                return;
            ++Loads;
            TGxTreeNode *node = ATree->Items(AIndex);
            node->SetSupposeHasChildren(true);
            node->Collapse();
        }
        int Loads = 0;
    } loader;
    tree.Listeners().Add(&loader);

    a->Expand();
    EXPECT_TRUE(a->SupposeHasChildren());
    EXPECT_FALSE(a->GetExpanded());
    a->Expand();

    EXPECT_EQ(loader.Loads, 2);
    tree.Listeners().Remove(&loader);
}

TEST(TGxTree, collapse_and_expand_change_visibility_and_close_even_when_a_listener_fails)
{
    struct TCase { const char *name; bool expand; int failOnKind; std::vector<int> kinds; };
    // A run is an opening kind, one kind 2 for each of the rows B, C and D, and a closing kind.
    // When the listener throws on the first kind 2, the other two are not sent, but the closing
    // kind still is, so a listener is not left with an open operation.
    const TCase cases[] = {
        {"collapse", false, -1, {10, 2, 2, 2, 11}},
        {"expand", true, -1, {8, 2, 2, 2, 9}},
        {"failing collapse", false, 2, {10, 2, 11}},
        {"failing expand", true, 2, {8, 2, 9}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TGxTree tree;
        TGxTreeNode *a = Add(tree, nullptr, "A");
        Add(tree, Add(tree, a, "B"), "C");
        Add(tree, a, "D");
        // The tree starts out expanded, so the expand cases have to be collapsed first, before the
        // recorder is attached and could log it.
        if (c.expand)
            a->Collapse();
        TRecorder recorder;
        tree.Listeners().Add(&recorder);
        recorder.failOnKind = c.failOnKind;

        try {
            EXPECT_TRUE(c.expand ? a->Expand() : a->Collapse());
        } catch (const std::runtime_error &) {
            // The listener's exception passes through Expand or Collapse to the caller, and may do
            // so in the failing cases alone.
            EXPECT_GE(c.failOnKind, 0);
        }

        EXPECT_EQ(recorder.Kinds(), c.kinds);
        // Holds for the failing cases too: B has changed its visibility although the listener
        // threw.
        EXPECT_EQ(a->FindItem(0)->Visible(), c.expand);
    }
}

TEST(TGxTree, collapse_all_hides_every_nested_row)
{
    TGxTree tree;
    TGxTreeNode *a = Add(tree, nullptr, "A");
    TGxTreeNode *b = Add(tree, a, "B");
    TGxTreeNode *c = Add(tree, b, "C");

    tree.CollapseAll();

    EXPECT_FALSE(a->GetExpanded());
    EXPECT_FALSE(b->Visible());
    EXPECT_FALSE(c->Visible());
    // Expanding the leaf C also opens its ancestors B and A, which is what makes C visible again.
    c->Expand();
    EXPECT_TRUE(a->GetExpanded());
    EXPECT_TRUE(b->GetExpanded());
    EXPECT_TRUE(c->Visible());
}

TEST(TGxTree, checks_cascade_to_children_and_parents)
{
    TGxTree tree;
    TGxTreeNode *p = Add(tree, nullptr, "P");
    TGxTreeNode *x = Add(tree, p, "X");
    TGxTreeNode *y = Add(tree, p, "Y");
    TGxTreeNode *z = Add(tree, y, "Z");
    // X and Y get a definite unchecked state first, so the states below follow from the cascade
    // and not from a default.
    x->SetCheckState(csUnChecked);
    y->SetCheckState(csUnChecked);
    TRecorder recorder;
    tree.Listeners().Add(&recorder);

    // X is checked and Y is not, so their parent P becomes partially checked.
    x->SetChecked(true);
    EXPECT_EQ(p->CheckState(), csPartiallyChecked);
    p->SetChecked(true);
    EXPECT_EQ(y->CheckState(), csChecked);
    EXPECT_EQ(z->CheckState(), csChecked);
    // Z goes from checked to unchecked. It is Y's one child, so Y becomes unchecked too, while P
    // turns partial because X is still checked.
    z->ToggleCheckState();

    EXPECT_EQ(y->CheckState(), csUnChecked);
    EXPECT_EQ(p->CheckState(), csPartiallyChecked);
    EXPECT_EQ(std::get<0>(recorder.events.front()), 15);
    // Without the cascade, checking P leaves Y as it was.
    tree.SetCascadeChecks(false);
    p->SetChecked(true);
    EXPECT_EQ(y->CheckState(), csUnChecked);
}

TEST(TGxTree, level_changes_restructure_without_moving_rows)
{
    for (const auto order : {ztoPreOrder, ztoPostOrder}) {
        SCOPED_TRACE(order);
        TGxTree tree({}, order);
        TGxTreeNode *p = Add(tree, nullptr, "P");
        TGxTreeNode *a = Add(tree, p, "A");
        TGxTreeNode *b = Add(tree, p, "B");
        TGxTreeNode *c = Add(tree, p, "C");

        // A is the first child of P, so there is no earlier sibling for it to go under or to
        // change places with.
        EXPECT_FALSE(a->DownLevel());
        EXPECT_FALSE(a->UpMove());
        // B leaves P for the top level and takes its following sibling C along as a child. In
        // pre-order the rows therefore stay P, A, B, C and just the levels change.
        EXPECT_TRUE(b->UpLevel());

        EXPECT_EQ(b->Parent(), nullptr);
        EXPECT_EQ(c->Parent(), b);
        EXPECT_EQ(p->ChildCount(), 1);
        ExpectInvariants(tree);
        EXPECT_TRUE(c->UpLevel());
        // Moving down a level puts C under the sibling before it, which is B, so this undoes the
        // UpLevel above.
        EXPECT_TRUE(c->DownLevel());
        EXPECT_EQ(c->Parent(), b);
        c->SetLevel(0);
        EXPECT_EQ(c->Level(), 0);
        ExpectInvariants(tree);
    }
}

TEST(TGxTree, sibling_moves_carry_the_subtree_and_report_each_row)
{
    TGxTree tree;
    Add(tree, nullptr, "A");
    TGxTreeNode *b = Add(tree, nullptr, "B");
    Add(tree, b, "B1");
    TRecorder recorder;
    tree.Listeners().Add(&recorder);

    EXPECT_TRUE(b->UpMove());
    EXPECT_EQ(Captions(tree), (QStringList{"B", "B1", "A"}));
    // Kind 6 gives a row and how far it moves. From A, B, B1, row 1 moves by -1 to give B, A, B1,
    // then row 2 by -1 to give B, B1, A. Kind 2 then covers rows 0 to 2, and kind 7 carries B's
    // new index 0.
    const TEvents up{{6, 1, -1, -1}, {6, 2, -1, -1}, {2, 0, 0, 1}, {2, 1, 0, 1}, {2, 2, 0, 1}, {7, 0, 1, 1}};
    EXPECT_EQ(recorder.events, up);
    ExpectInvariants(tree);
    recorder.events.clear();

    EXPECT_TRUE(b->DownMove());
    EXPECT_EQ(Captions(tree), (QStringList{"A", "B", "B1"}));
    // Row 0 is taken twice. From B, B1, A, moving it by 2 gives B1, A, B, and doing so again gives
    // A, B, B1. A listener has to apply the moves one after another for the indexes to be right.
    const TEvents down{{6, 0, 1, 2}, {6, 0, 1, 2}, {2, 0, 0, 1}, {2, 1, 0, 1}, {2, 2, 0, 1}, {7, 1, 1, 1}};
    EXPECT_EQ(recorder.events, down);
    EXPECT_FALSE(b->DownMove());
    ExpectInvariants(tree);
}

TEST(TGxTree, sort_orders_siblings_by_their_rows_and_renumbers)
{
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        TGxTree tree;
        const std::vector<int> keys{3, 1, 2, 9, 7}; // by row: A=3, A1=1, A2=2, B=9, C=7
        TGxTreeNode *a = Add(tree, nullptr, "A");
        Add(tree, a, "A1");
        Add(tree, a, "A2");
        Add(tree, nullptr, "B");
        Add(tree, nullptr, "C");
        TRecorder recorder;
        tree.Listeners().Add(&recorder);
        QList<int> seenColumns;

        // The comparison gets row numbers, and keys is laid out by the rows before the sort. The
        // numbers passed must therefore stay the old ones until the order is settled.
        tree.Sort({4}, [&](const QList<int> &AColumns, int ARow1, int ARow2, bool) {
            seenColumns = AColumns;
            return keys[size_t(ARow1)] - keys[size_t(ARow2)];
        }, ascending);

        EXPECT_EQ(seenColumns, QList<int>{4});
        // Siblings are compared just with one another. A1 has key 1, below A's 3, yet stays under
        // A, and A's children move along when A does.
        EXPECT_EQ(Captions(tree), ascending ? (QStringList{"A", "A1", "A2", "C", "B"})
                                            : (QStringList{"B", "C", "A", "A2", "A1"}));
        EXPECT_FALSE(recorder.events.empty());
        for (const TEvent &e : recorder.events)
            EXPECT_EQ(std::get<0>(e), 17);
        ExpectInvariants(tree);
    }
}

TEST(TGxTree, a_mirror_follows_inserts_levels_and_deletes)
{
    TGxTree source;
    TGxTree mirror;
    // A tree is itself a listener, so it can repeat another tree's changes from the notifications
    // alone.
    source.Listeners().Add(&mirror);

    TGxTreeNode *a = Add(source, nullptr, "A");
    Add(source, a, "B");
    Add(source, nullptr, "C");
    EXPECT_EQ(mirror.Count(), 3);
    EXPECT_EQ(mirror.Items(1)->Level(), 1);
    source.Delete(1);
    EXPECT_EQ(mirror.Count(), 2);
    source.SyncNotify();

    EXPECT_EQ(mirror.Count(), 1);
    ExpectInvariants(mirror);
}

TEST(TGxTree, assign_copies_the_shape_and_the_leaves)
{
    TGxTree source;
    TGxTreeNode *a = Add(source, nullptr, "A");
    Add(source, a, "B");
    Add(source, nullptr, "C");
    TGxTree copy;
    Add(copy, nullptr, "old");

    copy.Assign(source);

    // A has a child, so its place is copied but not its caption. The leaves B and C keep theirs,
    // and the earlier content of the copy is gone.
    EXPECT_EQ(Captions(copy), (QStringList{"", "B", "C"}));
    EXPECT_EQ(copy.Items(1)->Level(), 1);
    ExpectInvariants(copy);
}

TEST(TGxTree, rows_loaded_in_order_rebuild_the_hierarchy_from_levels)
{
    TGxTree tree;
    tree.SetIsLoading(true);
    const int levels[] = {0, 1, 2, 1, 0, 1};
    // The rows are added without a parent and the level alone says where they belong: a row hangs
    // under the nearest earlier row that is one level higher. Levels 0, 1, 2, 1, 0, 1 put row 2
    // under row 1, row 3 under row 0, and make rows 0 and 4 the two roots.
    for (int level : levels)
        tree.AddNode(nullptr)->LoadState(true, level != 2, level);
    tree.SetIsLoading(false);

    std::vector<int> loaded;
    for (int i = 0; i < tree.Count(); ++i)
        loaded.push_back(tree.Items(i)->Level());
    EXPECT_EQ(loaded, std::vector<int>(std::begin(levels), std::end(levels)));
    EXPECT_EQ(tree.RootItemCount(), 2);
    ExpectInvariants(tree);
}

TEST(TGxTree, missing_fields_raise_only_when_the_tree_says_so)
{
    TGxTree tree;
    TGxTreeNode *node = Add(tree, nullptr, "A");
    // Starts as 5 so that the quiet lookup at the end is seen to reset the value to null.
    QVariant value = 5;

    try {
        node->GetFieldValue(QStringLiteral("金额"), value);
        FAIL() << "no exception";
    } catch (const EGxTree &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("字段金额不存在)"));
    }
    tree.SetShowNotFindValueError(false);
    node->GetFieldValue(QStringLiteral("金额"), value);
    EXPECT_TRUE(value.isNull());
}

TEST(TGxTree, a_node_cannot_move_under_its_own_descendant)
{
    TGxTree tree;
    TGxTreeNode *a = Add(tree, nullptr, "A");
    TGxTreeNode *b = Add(tree, a, "B");

    // Either move would make A its own ancestor and cut it off from the root. It is refused with
    // false and changes nothing, whereas inserting a null child throws.
    EXPECT_FALSE(a->ChangeParent(b));
    EXPECT_FALSE(a->ChangeParent(a));

    EXPECT_EQ(Captions(tree), (QStringList{"A", "B"}));
    EXPECT_THROW(a->InsertChild(-1, nullptr), EGxTree);
}

TEST(TGxTree, random_edits_keep_the_flat_list_in_traversal_order)
{
    for (const auto order : {ztoPreOrder, ztoPostOrder}) {
        SCOPED_TRACE(order);
        TGxTree tree({}, order);
        // Fixed seeds make a failing run repeat the same edits.
        std::mt19937 random(order == ztoPreOrder ? 3 : 5);
        // Gives a number from 0 to AMax - 1, or 0 when AMax is not positive, which avoids a
        // division by zero on an empty tree.
        auto pick = [&](int AMax) { return AMax <= 0 ? 0 : int(random() % unsigned(AMax)); };
        for (int step = 0; step < 600; ++step) {
            TGxTreeNode *node = tree.FindItem(pick(tree.Count()));
            // An empty tree gives a null node. Case 0 then applies and adds a top-level node, so
            // the other cases can use node freely.
            switch (node ? pick(8) : 0) {
            case 0: tree.AddNode(node, -1); break;
            // The position may equal the child count, which appends, and one to three nodes are
            // added at once.
            case 1: node->AddChild(pick(node->ChildCount() + 1), 1 + pick(3)); break;
            // Deletes in about one of three picks, so that the tree has a chance to grow between
            // deletions.
            case 2: if (pick(3) == 0) node->Delete(true); break;
            // The pick may equal Count, for which FindItem gives null, or hit the node itself or
            // one of its descendants. Refused moves are thus tried as well.
            case 3: node->ChangeParent(tree.FindItem(pick(tree.Count() + 1))); break;
            case 4: node->UpLevel(); break;
            case 5: node->DownLevel(); break;
            case 6: node->UpMove(); break;
            default: node->DownMove(); break;
            }
            ExpectInvariants(tree);
            // Stops at the first step that breaks the tree, since later failures would just be its
            // consequences.
            if (testing::Test::HasFailure())
                FAIL() << "after step " << step;
        }
        // Scrambles the rows and leaves ties: rows 1 and 14 both give 2, so the sort also meets
        // siblings that compare equal.
        tree.Sort({}, [](const QList<int> &, int A, int B, bool) { return (A * 7919 % 13) - (B * 7919 % 13); }, true);
        ExpectInvariants(tree);
    }
}

TEST(TGxTree, siblings_go_before_a_node_or_after_its_last_sibling)
{
    TGxTree tree;
    TGxTreeNode *a = Add(tree, nullptr, "A");
    Add(tree, nullptr, "B");

    tree.AddSibling(a, true)->SetCaption("before A");
    // With false the new node goes after the last sibling, not right behind A, so it lands below
    // B.
    tree.AddSibling(a, false)->SetCaption("after B");
    tree.AddSibling(nullptr, false)->SetCaption("top");

    EXPECT_EQ(Captions(tree), (QStringList{"before A", "A", "B", "after B", "top"}));
    ExpectInvariants(tree);
}

TEST(TGxTree, deleted_children_are_freed_or_handed_back_whole)
{
    for (const bool free : {true, false}) {
        SCOPED_TRACE(free);
        TGxTree tree;
        TGxTreeNode *a = Add(tree, nullptr, "A");
        Add(tree, Add(tree, a, "B"), "C");
        Add(tree, nullptr, "D");
        TRecorder recorder;
        tree.Listeners().Add(&recorder);

        std::vector<std::unique_ptr<TGxTreeNode>> children = a->DeleteChildren(free);

        // The notifications are the same whether the nodes are freed or handed back: the subtree
        // at index 1 with 2 rows, then rows 2 and 1.
        const TEvents expected{{16, 1, 0, 2}, {1, 2, 0, 1}, {1, 1, 0, 1}};
        EXPECT_EQ(recorder.events, expected);
        EXPECT_EQ(Captions(tree), (QStringList{"A", "D"}));
        ExpectInvariants(tree);
        // Just the direct child B is returned. C stays inside it, so one pointer carries the whole
        // subtree.
        ASSERT_EQ(children.size(), free ? 0u : 1u);
        if (!free) {
            // Position -1 appends. Ownership goes back to the tree, and both rows join the end of
            // the list.
            tree.VirtualRoot()->InsertChild(-1, std::move(children.front()));
            EXPECT_EQ(Captions(tree), (QStringList{"A", "D", "B", "C"}));
            ExpectInvariants(tree);
        }
    }
}

TEST(TGxTree, a_node_appended_outside_the_list_leaves_its_parent_when_deleted)
{
    for (const bool free : {true, false}) {
        SCOPED_TRACE(free);
        TGxTree tree;
        TGxTreeNode *a = Add(tree, nullptr, "A");
        Add(tree, a, "A1");
        Add(tree, nullptr, "B");
        // The reversed comparison puts B before A, so the rows become B, A, A1.
        tree.Sort({}, [](const QList<int> &, int ARow1, int ARow2, bool) { return ARow2 - ARow1; }, true);
        std::unique_ptr<TGxTreeNode> detached = a->Delete(false);
        // A is out of the tree here, so the new child gets no row in the flat list.
        TGxTreeNode *added = detached->AddChild();
        added->SetCaption("new");
        TRecorder recorder;
        tree.Listeners().Add(&recorder);

        std::unique_ptr<TGxTreeNode> handedBack = added->Delete(free);

        // When the node was freed, added no longer points to a live object, and the condition
        // keeps it from being read.
        EXPECT_EQ(handedBack.get(), free ? nullptr : added);
        // The deleted node had no row, so there is nothing to announce. It must still leave its
        // parent's children, which the next two checks show.
        EXPECT_TRUE(recorder.events.empty());
        ASSERT_EQ(detached->ChildCount(), 1);
        EXPECT_EQ(detached->FirstChild()->Caption(), "A1");
        tree.VirtualRoot()->InsertChild(-1, std::move(detached));
        EXPECT_EQ(Captions(tree), (QStringList{"B", "A", "A1"}));
        ExpectInvariants(tree);
        EXPECT_TRUE(!handedBack || !handedBack->Parent());
    }
}

TEST(TGxTree, captions_are_not_announced_while_updating)
{
    TGxTree tree;
    TGxTreeNode *a = Add(tree, nullptr, "A");
    TRecorder recorder;
    tree.Listeners().Add(&recorder);
    tree.SetModified(false);

    tree.BeginUpdate();
    a->SetCaption("quiet");
    a->SetImageIndex(3);
    tree.EndUpdate();
    // One EndUpdate more than BeginUpdate. It must neither send a second kind 14 nor leave the
    // tree in an updating state.
    tree.EndUpdate();

    EXPECT_FALSE(tree.IsUpdating());
    // Changes made during an update do not set Modified, while the caption set after it does.
    EXPECT_FALSE(tree.Modified());
    EXPECT_EQ(recorder.Kinds(), std::vector<int>{14});
    a->SetCaption("loud");
    EXPECT_EQ(recorder.Kinds(), (std::vector<int>{14, 13}));
    EXPECT_TRUE(tree.Modified());
}

TEST(TGxTree, node_adapters_learn_when_they_are_attached_and_detached)
{
    struct TAdapter : IGxTreeNodeAdapter
    {
        void SetTreeNode(TGxTreeNode *ANode) override { nodes.push_back(ANode); }
        std::vector<TGxTreeNode *> nodes;
    };
    // Shared pointers let the test read what the adapters recorded after the node that held them
    // is gone.
    auto first = std::make_shared<TAdapter>();
    auto second = std::make_shared<TAdapter>();
    TGxTree tree;
    TGxTreeNode *a = Add(tree, nullptr, "A");

    a->SetNodeAdapter(first);
    a->SetNodeAdapter(second);
    tree.Delete(0);

    // The first adapter is detached when the second replaces it, the second when its node is
    // deleted. Both are told with a null node.
    EXPECT_EQ(first->nodes, (std::vector<TGxTreeNode *>{a, nullptr}));
    EXPECT_EQ(second->nodes, (std::vector<TGxTreeNode *>{a, nullptr}));
}
