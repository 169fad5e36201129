/*
 * Keeps two views of one hierarchy in step: the child lists, which own the nodes, and the tree's
 * flat list, whose positions become grid rows. A structural change computes its flat positions
 * first, then edits the child lists and the flat entries, renumbers, and reports to the listeners
 * by kind. A node built or held outside the flat list goes through the same methods, but nothing
 * is announced for it. Top-level nodes have a null parent although the invisible root owns them,
 * so code that needs the owning list goes through the container lookup. Expansion drives the
 * visibility of descendants, and check states run down to descendants and then up through
 * ancestors.
 */
#include "GxTreeNode.h"

#include "GxTree.h"

#include <algorithm>
#include <utility>

namespace {

// Sends AOpen, runs ABody, and sends AClose also when ABody raised.
template <class TBody>
void Bracketed(TGxTree &ATree, int AIndex, int AOpen, int AClose, TBody ABody)
{
    // AIndex is fixed before the body runs, so both notifications carry the same position even if
    // the body adds rows.
    ATree.Notify(AOpen, AIndex, 0, 1);
    try {
        ABody();
    } catch (...) {
        ATree.Notify(AClose, AIndex, 0, 1);
        throw;
    }
    ATree.Notify(AClose, AIndex, 0, 1);
}

// The state a parent shows for its children's states; APrevious when all are
// csNone.
TGxTreeCheckState CombinedState(const TGxTreeNode &ANode, TGxTreeCheckState APrevious)
{
    // Children in csNone have no say: one checked child beside one csNone child gives csChecked,
    // while checked beside unchecked gives csPartiallyChecked. A single partial child settles the
    // result at once.
    bool checked = false, unchecked = false;
    for (int i = 0; i < ANode.ChildCount(); ++i) {
        switch (ANode.FindItem(i)->CheckState()) {
        case csPartiallyChecked: return csPartiallyChecked;
        case csChecked: checked = true; break;
        case csUnChecked: unchecked = true; break;
        case csNone: break;
        }
    }
    if (checked && unchecked)
        return csPartiallyChecked;
    return checked ? csChecked : unchecked ? csUnChecked : APrevious;
}

// Recomputes ANode and its ancestors up to the top level from their children.
void RecomputeUpward(TGxTreeNode *ANode)
{
    // A node left without children keeps its state, and its ancestors are then not recomputed
    // either.
    if (!ANode || !ANode->HasChildren())
        return;
    TGxTreeCheckState previous = csNone;
    // Goes bottom up because a parent reads the state just stored in its child. Parent() is null
    // for a top-level node, so the invisible root never gets a state. SetCheckState does not
    // cascade, so this cannot start another round.
    for (TGxTreeNode *node = ANode; node; node = node->Parent()) {
        previous = CombinedState(*node, previous);
        node->SetCheckState(previous);
    }
}

} // namespace

TGxTreeNode::TGxTreeNode(TGxTree *AOwner)
    : FOwner(AOwner)
{
}

// The subtree is freed on an explicit stack, so that a chain of any depth
// goes without exhausting the call stack.
TGxTreeNode::~TGxTreeNode()
{
    // The adapter is shared and may outlive the node, so it is told to drop its pointer first.
    if (FNodeAdapter)
        FNodeAdapter->SetTreeNode(nullptr);
    std::vector<std::unique_ptr<TGxTreeNode>> pending = std::move(FChildList);
    while (!pending.empty()) {
        std::unique_ptr<TGxTreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto &child : node->FChildList)
            pending.push_back(std::move(child));
        // Moving the children out leaves null pointers in the list. Without this clear, the
        // destructor of this node would put those nulls on its own stack and dereference them.
        node->FChildList.clear();
    }
}

bool TGxTreeNode::IsRoot() const
{
    return FOwner && FOwner->VirtualRoot() == this;
}

// Comparing the entry itself, not just the range, catches stale indexes: descendants of a removed
// node keep their old MajorIndex, but the list now holds another node there, or none. The root has
// index -1 and so never counts as in the tree.
bool TGxTreeNode::InTree() const
{
    return FOwner && FMajorIndex >= 0 && FMajorIndex < FOwner->Count()
           && FOwner->FMajorList[size_t(FMajorIndex)] == this;
}

void TGxTreeNode::Tell(int AKind) const
{
    if (InTree())
        FOwner->Notify(AKind, FMajorIndex, 0, 1);
}

// The node whose child list holds this one. FParent is null both for a top-level node and for a
// detached one; being in the flat list tells them apart.
TGxTreeNode *TGxTreeNode::Container() const
{
    if (FParent)
        return FParent;
    return InTree() ? FOwner->VirtualRoot() : nullptr;
}

// Valid positions run from 0 to ChildCount() inclusive, since inserting at the count appends. With
// 3 children, -1 becomes 3, and 4 raises.
int TGxTreeNode::CheckedChildIndex(int I) const
{
    const int index = I == -1 ? ChildCount() : I;
    if (index < 0 || index > ChildCount())
        throw EGxTree(QStringLiteral("Index out of Bounds(%1)").arg(I));
    return index;
}

// The flat position a new child at child index I takes.
int TGxTreeNode::ChildPosition(int I) const
{
    // Must run before the child is adopted, as it reads the neighbours at their old indexes. In
    // pre-order, a node at 4 whose first child covers 5 to 6 puts a new child 1 at 7. The root's
    // index of -1 makes its first child land at 0.
    if (FOwner->TraversingOrder() == ztoPreOrder)
        return I == 0 ? FMajorIndex + 1 : FChildList[size_t(I - 1)]->LastPosterityMajorIndex() + 1;
    // In post-order the new child goes before the subtree now at I. When appended it takes the
    // parent's own position and pushes the parent one further; the root has no entry, so the end
    // of the list serves instead.
    if (I < ChildCount())
        return FChildList[size_t(I)]->StartMajorIndex();
    return IsRoot() ? FOwner->Count() : FMajorIndex;
}

// AChild must be a direct child of this node, as the search result is used unchecked. Only the
// child list and the parent link change; the caller has to bring the flat list back in line.
std::unique_ptr<TGxTreeNode> TGxTreeNode::TakeChild(const TGxTreeNode *AChild)
{
    const auto it = std::find_if(FChildList.begin(), FChildList.end(),
                                 [AChild](const auto &AEntry) { return AEntry.get() == AChild; });
    std::unique_ptr<TGxTreeNode> child = std::move(*it);
    FChildList.erase(it);
    child->FParent = nullptr;
    return child;
}

// Links the child here without touching the flat list. Only the child itself gets the new owner;
// InsertChild passes it on to the descendants of a subtree that enters the tree.
void TGxTreeNode::AdoptChild(int AIndex, std::unique_ptr<TGxTreeNode> AChild)
{
    AChild->FParent = IsRoot() ? nullptr : this;
    AChild->FOwner = FOwner;
    FChildList.insert(FChildList.begin() + AIndex, std::move(AChild));
}

// Counts after the adoption, so it must be called once the child is in the list. It sets the flag
// directly and sends no expand notification.
void TGxTreeNode::AutoExpandForFirstChild()
{
    if (ChildCount() == 1 && FOwner->AutoExpand())
        FExpanded = true;
}

TGxTreeNode *TGxTreeNode::AddChild()
{
    return InsertChild(-1, FOwner->CreateNode());
}

TGxTreeNode *TGxTreeNode::AddChild(int I)
{
    return InsertChild(I, FOwner->CreateNode());
}

TGxTreeNode *TGxTreeNode::AddChild(int I, int ACount)
{
    if (ACount <= 0)
        return nullptr;
    const int index = CheckedChildIndex(I);
    const bool attached = IsRoot() || InTree();
    // Taken while the child list is still the old one; a node outside the tree has no flat
    // position to compute.
    const int position = attached ? ChildPosition(index) : 0;
    std::vector<TGxTreeNode *> created;
    for (int k = 0; k < ACount; ++k) {
        std::unique_ptr<TGxTreeNode> node = FOwner->CreateNode();
        created.push_back(node.get());
        AdoptChild(index + k, std::move(node));
    }
    AutoExpandForFirstChild();
    for (TGxTreeNode *node : created)
        node->FVisible = FVisible && FExpanded;
    if (!attached)
        return created.front();
    // The new nodes have no children, so they form one block in either traversal order. One
    // insertion and one notification with the count cover them all, where InsertChild reports row
    // by row.
    FOwner->FMajorList.insert(FOwner->FMajorList.begin() + position, created.begin(), created.end());
    FOwner->Renumber(position);
    FOwner->Notify(0, position, 0, ACount);
    return created.front();
}

// Ownership passes in with the call, so a node refused by one of the checks below is freed when
// the exception leaves.
TGxTreeNode *TGxTreeNode::InsertChild(int Index, std::unique_ptr<TGxTreeNode> Node)
{
    if (!Node)
        throw EGxTree(QStringLiteral("Node is nil"));
    if (Node->InTree())
        throw EGxTree(QStringLiteral("new child node already in Tree, can't addchild"));
    const int index = CheckedChildIndex(Index);
    // A subtree being built outside the tree only grows its child lists.
    const bool attached = IsRoot() || InTree();
    const int position = attached ? ChildPosition(index) : 0;
    TGxTreeNode *node = Node.get();
    AdoptChild(index, std::move(Node));
    AutoExpandForFirstChild();
    // Comes after the automatic expansion, so that a first child under a visible parent is shown
    // at once.
    node->FVisible = FVisible && FExpanded;
    if (!attached)
        return node;
    // The node may bring descendants, possibly from another tree, so the whole run gets this owner
    // and enters the flat list as one block.
    std::vector<TGxTreeNode *> run;
    FOwner->AppendSubtree(node, run);
    for (TGxTreeNode *entry : run)
        entry->FOwner = FOwner;
    FOwner->FMajorList.insert(FOwner->FMajorList.begin() + position, run.begin(), run.end());
    // Renumbering precedes the notifications, so listeners find correct indexes. A run of 3 nodes
    // at position 5 is then reported as 5, 6 and 7.
    FOwner->Renumber(position);
    for (int k = 0; k < int(run.size()); ++k)
        FOwner->Notify(0, position + k, 0, 1);
    return node;
}

// A node outside the flat list (under a subtree being built, or under a
// parent that left the tree) only leaves its parent: no row shows it, so
// nothing is announced.
std::unique_ptr<TGxTreeNode> TGxTreeNode::DeleteOutsideTree(bool AFree)
{
    // Also the way out for the root and for a detached subtree's top node: no parent holds them,
    // so there is nothing to take.
    if (!FParent)
        return nullptr;
    std::unique_ptr<TGxTreeNode> self = FParent->TakeChild(this);
    if (AFree)
        self.reset();
    return self;
}

std::unique_ptr<TGxTreeNode> TGxTreeNode::Delete(bool AFree)
{
    if (!InTree())
        return DeleteOutsideTree(AFree);
    TGxTree &tree = *FOwner;
    // Both ends are read while the links and indexes are intact. The range is announced before any
    // entry goes, so listeners can still look up the nodes.
    const int first = StartMajorIndex();
    const int last = EndMajorIndex();
    tree.Notify(16, first, 0, last - first + 1);
    TGxTreeNode *formerParent = FParent;
    std::unique_ptr<TGxTreeNode> self = Container()->TakeChild(this);
    // Runs backwards so that the positions still to be erased stay valid. A pre-order node at 3
    // with two descendants is removed and reported as 5, 4, 3.
    for (int position = last; position >= first; --position) {
        tree.FMajorList.erase(tree.FMajorList.begin() + position);
        tree.Notify(1, position, 0, 1);
    }
    tree.Renumber(first);
    // The former parent no longer lists this node, so its state now comes from the remaining
    // children. For a top-level node the parent is null and nothing happens.
    if (tree.CascadeChecks())
        RecomputeUpward(formerParent);
    FMajorIndex = -1;
    if (AFree)
        self.reset(); // frees this node: nothing below may touch it
    return self;
}

std::vector<std::unique_ptr<TGxTreeNode>> TGxTreeNode::DeleteChildren(bool AFree)
{
    if (!HasChildren() || !(IsRoot() || InTree()))
        return {};
    TGxTree &tree = *FOwner;
    const bool preOrder = tree.TraversingOrder() == ztoPreOrder;
    const int first = FChildList.front()->StartMajorIndex();
    // This node's own entry stays outside the range: in pre-order it stands before the first
    // child, in post-order right after the last child.
    const int last = preOrder ? LastPosterityMajorIndex() : FChildList.back()->MajorIndex();
    tree.Notify(16, first, 0, last - first + 1);
    std::vector<std::unique_ptr<TGxTreeNode>> children = std::move(FChildList);
    FChildList.clear();
    for (int position = last; position >= first; --position) {
        tree.FMajorList.erase(tree.FMajorList.begin() + position);
        tree.Notify(1, position, 0, 1);
    }
    tree.Renumber(first);
    for (auto &child : children) {
        child->FParent = nullptr;
        // Grandchildren keep their old numbers; InTree sees through them because it compares the
        // list entry.
        child->FMajorIndex = -1;
    }
    if (tree.CascadeChecks() && FCheckState == csPartiallyChecked)
        SetChecked(false);
    if (AFree)
        children.clear();
    return children;
}

bool TGxTreeNode::ChangeParent(TGxTreeNode *ANewParent)
{
    // Walking up from the new parent finds this node if the target is the node itself or lies
    // below it, where the move would make a cycle.
    for (const TGxTreeNode *node = ANewParent; node; node = node->FParent) {
        if (node == this)
            return false;
    }
    TGxTreeNode *target = ANewParent ? ANewParent : FOwner->VirtualRoot();
    // Listeners hear a removal followed by insertions, not a move. Delete resets the index to -1,
    // which InsertChild needs to accept the node again.
    std::unique_ptr<TGxTreeNode> self = Delete(false);
    if (!self)
        return false;
    target->InsertChild(-1, std::move(self));
    return true;
}

bool TGxTreeNode::DownLevel()
{
    TGxTreeNode *previous = PrevSibling();
    if (!previous || !CanDownLevel() || !InTree())
        return false;
    // The node becomes the last child of its previous sibling. In pre-order the rows already stand
    // in the right sequence; in post-order the sibling's entry now has to follow this subtree.
    previous->AdoptChild(previous->ChildCount(), Container()->TakeChild(this));
    FOwner->KeepTraversalOrder();
    previous->SetExpanded(true);
    Tell(3);
    return true;
}

bool TGxTreeNode::UpLevel()
{
    TGxTreeNode *parent = FParent;
    if (!parent || !CanUpLevel() || !InTree())
        return false;
    const int minor = MinorIndex();
    // Following siblings become children of this node, so that they stay below it. With children
    // A, B, C, D, raising B gives it C and D, leaves A behind and puts B right after the old
    // parent.
    while (parent->ChildCount() > minor + 1)
        AdoptChild(ChildCount(), parent->TakeChild(parent->FChildList[size_t(minor + 1)].get()));
    TGxTreeNode *grandParent = parent->Container();
    grandParent->AdoptChild(parent->MinorIndex() + 1, parent->TakeChild(this));
    FOwner->KeepTraversalOrder();
    Tell(3);
    // A top-level node has no ancestor that could hide it, so it is shown, and expanding it again
    // brings up the children it has just taken over.
    if (!FParent) {
        SetVisible(true);
        if (FExpanded)
            SetExpanded(true);
    }
    return true;
}

void TGxTreeNode::SetLevel(int Value)
{
    // Stops when a step is refused, so the requested level may not be reached: a node without a
    // previous sibling, for example, cannot go deeper.
    while (Level() < Value && DownLevel()) {
    }
    while (Level() > Value && UpLevel()) {
    }
}

void TGxTreeNode::SwapWithSibling(TGxTreeNode &AContainer, int AMinor, int AOffset)
{
    auto &siblings = AContainer.FChildList;
    std::swap(siblings[size_t(AMinor)], siblings[size_t(AMinor + AOffset)]);
}

// Renumbers the moved range quietly, then reports each of its rows and the
// move's end.
void TGxTreeNode::FinishSiblingMove(int AFrom, int ATo)
{
    FOwner->BeginUpdate();
    FOwner->Renumber(AFrom, ATo);
    FOwner->EndUpdate();
    for (int position = AFrom; position <= ATo; ++position)
        FOwner->Notify(2, position, 0, 1);
    FOwner->Notify(7, FMajorIndex, 1, 1);
}

bool TGxTreeNode::UpMove()
{
    TGxTreeNode *previous = PrevSibling();
    if (!CanUpMove() || !previous || !InTree())
        return false;
    // Taken before the flat entries move, while this node's place is current.
    TGxTreeNode &container = *Container();
    const int minor = MinorIndex();
    const int target = previous->StartMajorIndex();
    const int first = StartMajorIndex();
    const int last = EndMajorIndex();
    // Each moved entry slips in ahead of the previous sibling's block, so the next one still waits
    // at first + k. With the sibling at 2 to 3 and this subtree at 4 to 6, the moves are 4 to 2, 5
    // to 3 and 6 to 4, each reported with distance -2.
    for (int k = 0; k <= last - first; ++k) {
        FOwner->MoveEntry(first + k, target + k);
        FOwner->Notify(6, first + k, -1, target - first);
    }
    SwapWithSibling(container, minor, -1);
    FinishSiblingMove(target, last);
    return true;
}

bool TGxTreeNode::DownMove()
{
    TGxTreeNode *next = NextSibling();
    if (!CanDownMove() || !next || !InTree())
        return false;
    TGxTreeNode &container = *Container();
    const int minor = MinorIndex();
    const int target = next->EndMajorIndex();
    const int first = StartMajorIndex();
    const int count = EndMajorIndex() - first + 1;
    // Taking the entry at first lets the next one slide into its place, so the same move repeats.
    // With this subtree at 2 to 3 and the sibling ending at 6, moving 2 to 6 twice puts both
    // entries behind the sibling in their old order.
    for (int k = 0; k < count; ++k) {
        FOwner->MoveEntry(first, target);
        FOwner->Notify(6, first, 1, target - first);
    }
    SwapWithSibling(container, minor, 1);
    FinishSiblingMove(first, target);
    return true;
}

void TGxTreeNode::LoadState(bool AVisible, bool AExpanded, int ALevel)
{
    FVisible = AVisible;
    FExpanded = AExpanded;
    TGxTreeNode *previous = PrevNode();
    if (ALevel != Level() && previous && InTree()) {
        std::unique_ptr<TGxTreeNode> self = Container()->TakeChild(this);
        // A row goes at most one level below the row before it: after a row of level 1, a request
        // for level 4 gives level 2.
        if (previous->Level() < ALevel) {
            previous->AdoptChild(previous->ChildCount(), std::move(self));
        } else {
            // Climbs to the ancestor of the previous row at the wanted level and goes in right
            // after it. After a row of level 3, a row of level 1 becomes the next sibling of that
            // row's grandparent.
            TGxTreeNode *anchor = previous;
            while (anchor->Level() > ALevel)
                anchor = anchor->FParent;
            anchor->Container()->AdoptChild(anchor->MinorIndex() + 1, std::move(self));
        }
        FOwner->KeepTraversalOrder();
    }
    FVisible = !FParent || FParent->FExpanded;
}

bool TGxTreeNode::GetExpanded() const
{
    // An expanded node hidden under a collapsed ancestor answers false, while FExpanded keeps its
    // own setting for when it is shown again.
    return FExpanded && FVisible;
}

void TGxTreeNode::SetExpanded(bool Value)
{
    // While loading, only the flag is stored: no row changes visibility and no listener is told.
    if (FOwner->IsLoading())
        FExpanded = Value;
    else if (Value)
        ExpandNow();
    else
        CollapseNow();
}

void TGxTreeNode::ExpandNow()
{
    Bracketed(*FOwner, FMajorIndex, 8, 9, [this] {
        // Ancestors open first, each within its own pair of notifications, because a child can
        // only show once the whole path above it is open.
        for (TGxTreeNode *ancestor = FParent; ancestor; ancestor = ancestor->FParent) {
            if (!ancestor->FExpanded)
                ancestor->SetExpanded(true);
        }
        ShowChildren();
        FExpanded = true;
        if (HasChildren() || !FSupposeHasChildren)
            return;
        // Asked once; a loader that could not load marks the node again.
        FSupposeHasChildren = false;
        Tell(12);
    });
}

void TGxTreeNode::CollapseNow()
{
    // Without children no row disappears, so no notifications are sent.
    if (!HasChildren()) {
        FExpanded = false;
        return;
    }
    Bracketed(*FOwner, FMajorIndex, 10, 11, [this] {
        // Descendants keep their own expanded flags, so expanding this node again restores the
        // same shape below it.
        HideDescendants();
        FExpanded = false;
    });
}

// Both walk in traversal order on an explicit stack, so that a chain of
// any depth cannot exhaust the call stack.
void TGxTreeNode::ShowChildren()
{
    std::vector<TGxTreeNode *> pending;
    const auto pushChildren = [&pending](TGxTreeNode &ANode) {
        // Pushed in reverse so that the first child is popped first and rows are reported from top
        // to bottom.
        for (auto it = ANode.FChildList.rbegin(); it != ANode.FChildList.rend(); ++it)
            pending.push_back(it->get());
    };
    pushChildren(*this);
    while (!pending.empty()) {
        TGxTreeNode *child = pending.back();
        pending.pop_back();
        child->SetVisible(true);
        // A collapsed child is shown itself, but its children stay hidden.
        if (child->FExpanded)
            pushChildren(*child);
    }
}

void TGxTreeNode::HideDescendants()
{
    std::vector<TGxTreeNode *> pending;
    for (auto it = FChildList.rbegin(); it != FChildList.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        TGxTreeNode *child = pending.back();
        pending.pop_back();
        child->SetVisible(false);
        for (auto it = child->FChildList.rbegin(); it != child->FChildList.rend(); ++it)
            pending.push_back(it->get());
    }
}

bool TGxTreeNode::Expand()
{
    if (GetExpanded())
        return false;
    SetExpanded(true);
    return true;
}

bool TGxTreeNode::Collapse()
{
    if (!GetExpanded())
        return false;
    SetExpanded(false);
    return true;
}

void TGxTreeNode::ExpandAll()
{
    SetExpanded(true);
    // The loop starts after the expansion, so it includes children that a listener added in
    // response to it. Childless children are passed over.
    for (auto &child : FChildList) {
        if (child->HasChildren())
            child->ExpandAll();
    }
}

void TGxTreeNode::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Tell(2);
}

void TGxTreeNode::SetCheckState(TGxTreeCheckState Value)
{
    if (FCheckState == Value)
        return;
    FCheckState = Value;
    Tell(15);
}

void TGxTreeNode::SetChecked(bool Value)
{
    if (Value)
        SetCheckState(csChecked);
    else if (FCheckState == csChecked)
        SetCheckState(csUnChecked);
    CascadeChecks();
}

void TGxTreeNode::ToggleCheckState()
{
    // A node that is partially checked or has no state becomes checked; only csChecked turns into
    // csUnChecked.
    SetCheckState(Checked() ? csUnChecked : csChecked);
    CascadeChecks();
}

void TGxTreeNode::CascadeChecks()
{
    if (!FOwner->CascadeChecks())
        return;
    SetDescendantsChecked(Checked() ? csChecked : csUnChecked);
    RecomputeUpward(FParent);
}

void TGxTreeNode::SetDescendantsChecked(TGxTreeCheckState AState)
{
    for (auto &child : FChildList) {
        child->SetCheckState(AState);
        child->SetDescendantsChecked(AState);
    }
}

void TGxTreeNode::Assign(const TGxTreeNode &Source)
{
    // Copies the pointer, not what it points to. It is set before the caption, so a listener that
    // reacts to the caption change already sees the new data.
    FData = Source.FData;
    SetCaption(Source.FCaption);
}

// This base version knows no field names, so every name counts as missing: it raises, or with the
// error switched off returns an invalid QVariant. Subclasses override it to supply values.
void TGxTreeNode::GetFieldValue(const QString &AName, QVariant &AValue) const
{
    if (FOwner->ShowNotFindValueError())
        throw EGxTree(QStringLiteral("字段") + AName + QStringLiteral("不存在)"));
    AValue = QVariant();
}

void TGxTreeNode::SetFieldValue(const QString &AName, const QVariant &)
{
    if (FOwner->ShowNotFindValueError())
        throw EGxTree(QStringLiteral("字段") + AName + QStringLiteral("不存在"));
}

int TGxTreeNode::MinorIndex() const
{
    const TGxTreeNode *container = Container();
    if (!container)
        return -1;
    const auto &siblings = container->FChildList;
    // A linear search, so the cost grows with the number of siblings; -1 means that no list holds
    // the node.
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto &AEntry) { return AEntry.get() == this; });
    return it == siblings.end() ? -1 : int(it - siblings.begin());
}

TGxTreeNode *TGxTreeNode::PrevSibling() const
{
    const TGxTreeNode *container = Container();
    return container ? container->FindItem(MinorIndex() - 1) : nullptr;
}

TGxTreeNode *TGxTreeNode::NextSibling() const
{
    const TGxTreeNode *container = Container();
    const int minor = MinorIndex();
    // The check on minor matters: a missing node has -1, and adding one would wrongly answer the
    // first child.
    return container && minor >= 0 ? container->FindItem(minor + 1) : nullptr;
}

TGxTreeNode *TGxTreeNode::FirstSibling() const
{
    const TGxTreeNode *container = Container();
    return container ? container->FirstChild() : nullptr;
}

TGxTreeNode *TGxTreeNode::LastSibling() const
{
    const TGxTreeNode *container = Container();
    return container ? container->LastChild() : nullptr;
}

TGxTreeNode *TGxTreeNode::NextNode() const
{
    return InTree() ? FOwner->FindItem(FMajorIndex + 1) : nullptr;
}

TGxTreeNode *TGxTreeNode::PrevNode() const
{
    return InTree() ? FOwner->FindItem(FMajorIndex - 1) : nullptr;
}

TGxTreeNode *TGxTreeNode::LastPosterity() const
{
    TGxTreeNode *node = LastChild();
    while (node && node->HasChildren())
        node = node->LastChild();
    return node;
}

int TGxTreeNode::LastPosterityMajorIndex() const
{
    const TGxTreeNode *last = LastPosterity();
    return last ? last->FMajorIndex : FMajorIndex;
}

int TGxTreeNode::PosterityCount() const
{
    int count = 0;
    for (const TGxTreeNode *node = this; node; node = node->LastChild())
        count += node->ChildCount();
    return count;
}

int TGxTreeNode::Level() const
{
    if (IsRoot())
        return -1;
    int level = 0;
    for (const TGxTreeNode *node = FParent; node; node = node->FParent)
        ++level;
    return level;
}

TGxTreeNode *TGxTreeNode::Items(int I) const
{
    TGxTreeNode *child = FindItem(I);
    if (!child)
        throw EGxTree(QStringLiteral("Index out of Bounds(%1)").arg(I));
    return child;
}

TGxTreeNode *TGxTreeNode::FindItem(int I) const
{
    return I >= 0 && I < ChildCount() ? FChildList[size_t(I)].get() : nullptr;
}

void TGxTreeNode::SetCaption(const QString &Value)
{
    if (FCaption == Value)
        return;
    FCaption = Value;
    // Captions changed during an update are stored silently, unlike image changes, which are
    // reported regardless.
    if (!FOwner->IsUpdating())
        Tell(13);
}

void TGxTreeNode::SetImageIndex(int Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    Tell(14);
}

void TGxTreeNode::SetNodeAdapter(std::shared_ptr<IGxTreeNodeAdapter> Value)
{
    if (FNodeAdapter == Value)
        return;
    // The old adapter lets go before the new one is attached, and the field is already set when
    // the new adapter is called.
    if (FNodeAdapter)
        FNodeAdapter->SetTreeNode(nullptr);
    FNodeAdapter = std::move(Value);
    if (FNodeAdapter)
        FNodeAdapter->SetTreeNode(this);
}

int TGxTreeNode::RowIndex() const
{
    // With OrgRowIndex 3, the node at flat position 4 sits in grid row 7. Only meaningful for a
    // node in the tree.
    return FOwner->OrgRowIndex() + FMajorIndex;
}

int TGxTreeNode::StartMajorIndex() const
{
    if (FOwner->TraversingOrder() == ztoPreOrder)
        return FMajorIndex;
    // In post-order a subtree starts at its deepest first descendant. Two leaves at 0 and 1 under
    // a child at 2 under this node at 3 give a start of 0 and an end of 3.
    const TGxTreeNode *node = this;
    while (node->HasChildren())
        node = node->FirstChild();
    return node->FMajorIndex;
}

int TGxTreeNode::EndMajorIndex() const
{
    return FOwner->TraversingOrder() == ztoPreOrder ? LastPosterityMajorIndex() : FMajorIndex;
}

int TGxTreeNode::StartRowIndex() const
{
    return FOwner->OrgRowIndex() + StartMajorIndex();
}

int TGxTreeNode::EndRowIndex() const
{
    return FOwner->OrgRowIndex() + EndMajorIndex();
}
