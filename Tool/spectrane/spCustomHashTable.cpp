/*
 * Finds, adds, removes and copies keyed nodes in a self-balancing tree, with DirectionOf deciding
 * at a node which side a key belongs to. Insert and Remove remember addresses of links rather than
 * nodes, so a rotation can store the new subtree root where the old one hung, FRoot included. The
 * table owns its nodes through raw pointers: CreateNode supplies them, and Remove and FreeTree
 * wrap them in a unique_ptr to free them.
 */
#include "spCustomHashTable.h"

#include <cstdlib>
#include <utility>

namespace {

// The path of a descent: the links walked through and the direction taken
// below each. 64 levels hold any AVL tree that fits in memory.
struct TPath
{
    std::array<TspCustomHashNode **, 64> Links{};
    std::array<int, 64> Directions{};
    int Depth = 0;

    // Does no bounds check: even the sparsest AVL tree of 64 levels needs about 2.8e13 nodes.
    void Push(TspCustomHashNode **ALink, int ADirection)
    {
        Links[Depth] = ALink;
        Directions[Depth] = ADirection;
        ++Depth;
    }
};

} // namespace

TspCustomHashNode::TspCustomHashNode(const QString &AKey, std::uint32_t AHash) : FHash(AHash), FKey(AKey) {}

std::uint32_t TspCustomHashNode::HashOf(QStringView AKey)
{
    // An empty key hashes to 0. For "ab" the hash goes 97, then 388 xor 98 = 486.
    std::uint32_t hash = 0;
    for (QChar c : AKey)
        hash = ((hash << 2) | (hash >> 30)) ^ c.unicode();
    return hash;
}

int TspCustomHashNode::DirectionOf(std::uint32_t AHash, const QString &AKey) const
{
    // The larger hash goes to the FLess side, which is what makes an in-order walk run by
    // descending hash.
    if (AHash != FHash)
        return AHash > FHash ? -1 : 1;
    // The whole key is compared, so keys that differ after a character 0 stay apart.
    const int order = QStringView(AKey).compare(FKey, Qt::CaseSensitive);
    return order == 0 ? 0 : (order < 0 ? -1 : 1);
}

TspCustomHashNode *TspCustomHashNode::FindNode(TspCustomHashNode *ANode, const QString &AKey)
{
    const std::uint32_t hash = HashOf(AKey);
    while (ANode) {
        const int direction = ANode->DirectionOf(hash, AKey);
        if (direction == 0)
            return ANode;
        ANode = ANode->Child(direction);
    }
    return nullptr;
}

TspCustomHashNode *TspCustomHashNode::BalanceTree(TspCustomHashNode *ANode)
{
    // The sign of the balance names the taller side, so ANode must be out of balance when this is
    // called.
    return Rotate(ANode, ANode->FBalance < 0 ? -1 : 1);
}

// AHeavy is the side that is two levels taller.
TspCustomHashNode *TspCustomHashNode::Rotate(TspCustomHashNode *ANode, int AHeavy)
{
    TspCustomHashNode *child = ANode->Child(AHeavy);
    // A child that leans the same way as ANode, or not at all, needs a single rotation. One that
    // leans the other way needs the double rotation below.
    if (child->FBalance != -AHeavy) {
        ANode->Child(AHeavy) = child->Child(-AHeavy);
        child->Child(-AHeavy) = ANode;
        if (child->FBalance == AHeavy) {
            child->FBalance = ANode->FBalance = 0;
        } else {
            // A balanced child occurs after a removal. The subtree then keeps its height, and the
            // nonzero balance left here tells Remove to stop climbing.
            child->FBalance = -AHeavy;
            ANode->FBalance = AHeavy;
        }
        return child;
    }
    TspCustomHashNode *grand = child->Child(-AHeavy);
    ANode->Child(AHeavy) = grand->Child(-AHeavy);
    child->Child(-AHeavy) = grand->Child(AHeavy);
    grand->Child(-AHeavy) = ANode;
    grand->Child(AHeavy) = child;
    // The grandchild's two subtrees are split between ANode and child, and whichever receives the
    // shorter one leans away from it. With AHeavy 1 and a grandchild balance of 1, ANode ends at
    // -1 and child at 0.
    ANode->FBalance = grand->FBalance == AHeavy ? -AHeavy : 0;
    child->FBalance = grand->FBalance == -AHeavy ? AHeavy : 0;
    grand->FBalance = 0;
    return grand;
}

TspHashTableEnumerator::TspHashTableEnumerator(TspCustomHashNode *ARoot) : FRoot(ARoot) {}

void TspHashTableEnumerator::PushLessPath(TspCustomHashNode *ANode)
{
    for (; ANode; ANode = ANode->Less())
        FStack[++FStackTop] = ANode;
}

bool TspHashTableEnumerator::MoveNext()
{
    // The first call descends to the first node. Later calls pop the current node and descend into
    // its FGreater side, so the stack is empty exactly when the walk is over, and further calls
    // keep returning false.
    if (!FStarted) {
        FStarted = true;
        PushLessPath(FRoot);
        return FStackTop >= 0;
    }
    if (FStackTop < 0)
        return false;
    TspCustomHashNode *greater = FStack[FStackTop--]->Greater();
    PushLessPath(greater);
    return FStackTop >= 0;
}

TspCustomHashTable::~TspCustomHashTable()
{
    // Descendants are gone by now, so nobody is told of the removals.
    FreeTree(std::exchange(FRoot, nullptr), TNotify::No);
}

TspCustomHashNode *TspCustomHashTable::Find(const QString &AKey) const
{
    return TspCustomHashNode::FindNode(FRoot, AKey);
}

TspCustomHashNode *TspCustomHashTable::LocateNode(const QString &AKey, bool AFindOnly)
{
    if (AFindOnly)
        return Find(AKey);
    return Insert(AKey, TspCustomHashNode::HashOf(AKey));
}

TspCustomHashNode *TspCustomHashTable::Insert(const QString &AKey, std::uint32_t AHash)
{
    // AHash must equal HashOf(AKey), because Find computes the hash itself and would otherwise
    // take a different path. An existing key returns its node unchanged.
    if (!FRoot) {
        FRoot = CreateNode(AKey, AHash).release();
        FCount = 1;
        return FRoot;
    }
    // The deepest unbalanced node on the path is where rebalancing may be needed.
    TspCustomHashNode **pivotLink = &FRoot;
    TspCustomHashNode *parent = FRoot;
    int direction = parent->DirectionOf(AHash, AKey);
    while (direction != 0 && parent->Child(direction)) {
        TspCustomHashNode **link = &parent->Child(direction);
        if ((*link)->FBalance != 0)
            pivotLink = link;
        parent = *link;
        direction = parent->DirectionOf(AHash, AKey);
    }
    if (direction == 0)
        return parent;

    // The node is created before any link or count changes, so an exception from CreateNode leaves
    // the tree as it was.
    TspCustomHashNode *added = CreateNode(AKey, AHash).release();
    parent->Child(direction) = added;
    ++FCount;

    TspCustomHashNode *pivot = *pivotLink;
    const int pivotDirection = pivot->DirectionOf(AHash, AKey);
    // Nodes between the pivot and the new leaf had balance 0, so each now leans towards the leaf.
    // Nodes above the pivot need no update: the pivot either evens out or is rotated, and its
    // subtree keeps its height. A pivot that was itself balanced is the root.
    for (TspCustomHashNode *node = pivot->Child(pivotDirection); node != added;) {
        node->FBalance = node->DirectionOf(AHash, AKey);
        node = node->Child(node->FBalance);
    }
    pivot->FBalance += pivotDirection;
    if (std::abs(pivot->FBalance) == 2)
        *pivotLink = TspCustomHashNode::BalanceTree(pivot);
    return added;
}

void TspCustomHashTable::Remove(const QString &AKey)
{
    const std::uint32_t hash = TspCustomHashNode::HashOf(AKey);
    TPath path;
    TspCustomHashNode **link = &FRoot;
    while (*link) {
        const int direction = (*link)->DirectionOf(hash, AKey);
        if (direction == 0)
            break;
        path.Push(link, direction);
        link = &(*link)->Child(direction);
    }
    TspCustomHashNode *node = *link;
    if (!node)
        return;

    if (!node->FLess && !node->FGreater) {
        *link = nullptr;
    } else {
        // The replacement comes from the heavier side, nearest in order.
        const int side = node->FBalance >= 0 ? 1 : -1;
        const int slot = path.Depth;
        path.Push(link, side);
        TspCustomHashNode **replacementLink = &node->Child(side);
        while ((*replacementLink)->Child(-side)) {
            path.Push(replacementLink, -side);
            replacementLink = &(*replacementLink)->Child(-side);
        }
        TspCustomHashNode *replacement = *replacementLink;
        *replacementLink = replacement->Child(side);
        // The replacement was unhooked first. If it is a direct child of node, that link is node's
        // own, and copying it earlier would make the replacement its own child.
        replacement->FLess = node->FLess;
        replacement->FGreater = node->FGreater;
        replacement->FBalance = node->FBalance;
        *link = replacement;
        // The recorded link below this level lies inside the node being removed, so it is
        // redirected to the same field of the replacement.
        if (path.Depth > slot + 1)
            path.Links[slot + 1] = &replacement->Child(side);
    }

    // Climbs while subtrees have become shorter. A balance going from 1 to 0 means the height
    // dropped and the parent must be adjusted too; going from 0 to -1 means the height is
    // unchanged and the climb ends.
    for (int level = path.Depth - 1; level >= 0; --level) {
        TspCustomHashNode *&at = *path.Links[level];
        at->FBalance -= path.Directions[level];
        if (std::abs(at->FBalance) == 2)
            at = TspCustomHashNode::BalanceTree(at);
        if (at->FBalance != 0)
            break;
    }

    --FCount;
    // Frees the node on return, after NodeRemoved, so AKey stays valid during the call even if it
    // refers to the node's own key.
    std::unique_ptr<TspCustomHashNode> removed(node);
    NodeRemoved(AKey, node);
}

void TspCustomHashTable::Clear()
{
    // The table is already empty when NodeRemoved is called for the detached nodes.
    FCount = 0;
    FreeTree(std::exchange(FRoot, nullptr), TNotify::Yes);
}

void TspCustomHashTable::FreeTree(TspCustomHashNode *ARoot, TNotify ANotify)
{
    // Tree order, without recursion: rotate the FLess side up until the
    // leftmost node is on top, then free it and continue with its FGreater.
    while (ARoot) {
        if (TspCustomHashNode *less = ARoot->FLess) {
            ARoot->FLess = less->FGreater;
            less->FGreater = ARoot;
            ARoot = less;
            continue;
        }
        std::unique_ptr<TspCustomHashNode> node(std::exchange(ARoot, ARoot->FGreater));
        if (ANotify == TNotify::Yes)
            NodeRemoved(node->FKey, node.get());
    }
}

void TspCustomHashTable::ForEach(const std::function<void(TspCustomHashNode *, bool &)> &ACallback) const
{
    TspHashTableEnumerator nodes(FRoot);
    if (!nodes.MoveNext())
        return;
    for (bool more = true; more;) {
        TspCustomHashNode *node = nodes.Current();
        // Steps ahead before the callback, since knowing whether another node follows is what sets
        // the initial abort value.
        more = nodes.MoveNext();
        bool abort = !more;
        ACallback(node, abort);
        if (abort)
            return;
    }
}

std::unique_ptr<TspHashTableEnumerator> TspCustomHashTable::GetEnumerator() const
{
    return std::make_unique<TspHashTableEnumerator>(FRoot);
}

void TspCustomHashTable::Assign(const TspCustomHashTable &ASource)
{
    // Clearing first would destroy the source when a table is assigned to itself.
    if (&ASource == this)
        return;
    Clear();
    FRoot = CopySubtree(ASource.FRoot);
    FCount = ASource.FCount;
}

TspCustomHashNode *TspCustomHashTable::CopySubtree(const TspCustomHashNode *ASource)
{
    if (!ASource)
        return nullptr;
    std::unique_ptr<TspCustomHashNode> copy = CreateNode(ASource->FKey, ASource->FHash);
    copy->Assign(*ASource);
    // Identical keys, hashes and shape make the source's balance valid here, so copying needs no
    // rotations.
    copy->FBalance = ASource->FBalance;
    copy->FLess = CopySubtree(ASource->FLess);
    copy->FGreater = CopySubtree(ASource->FGreater);
    return copy.release();
}
