/*
 * Builds grid rows from catalogue nodes and keeps the two trees linked while nodes are reloaded,
 * removed or expanded. Rows are made by AddRows and AddRow calling each other down the source
 * tree, and RefreshRow sets the two pointers that later lookups in both directions rely on. A
 * reload, whether asked for directly or by expanding an unloaded row, saves the subtree's state,
 * queries the node, rebuilds its rows and restores the state. The grid and the source are set
 * separately, and neither step fills the grid: UpdateView has to follow them.
 */
#include "OrviCatalogTreeViewController.h"

#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviCatalogTree.h"
#include "OrviException.h"
#include "OrviTreeNodeActionHelper.h"

#include <QtCore/QEvent>
#include <QtCore/QStringList>
#include <QtGui/QMouseEvent>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

// SaveState and RestoreExpanded share this spelling. A state without the key reads as an empty
// list, which collapses the rows in range that have children.
const QString NaviExplandsKey = QStringLiteral("explands");
const QString NaviLastRowKey = QStringLiteral("lastRow");

// The cast is unchecked, so a row's data pointer must hold a catalogue node or null. RefreshRow is
// what stores it.
TOrviCatalogNode *NaviCatalogNodeOf(const TGxTreeNode *ARow)
{
    return ARow ? static_cast<TOrviCatalogNode *>(ARow->Data()) : nullptr;
}

TGxTreeNode *NaviRowOf(const TOrviCatalogNode *ANode)
{
    return ANode ? static_cast<TGxTreeNode *>(ANode->Data()) : nullptr;
}

// Inside begin/end-update brackets of the grid and of its tree.
class TNaviGridUpdate
{
public:
    explicit TNaviGridUpdate(TGxCustomTreeGrid &AGrid) : FGrid(AGrid)
    {
        FGrid.BeginUpdate();
        FGrid.Tree().BeginUpdate();
    }
    ~TNaviGridUpdate()
    {
        // The reverse of the constructor's order, so the tree's bracket closes while the grid's is
        // still open. As a destructor it also runs on an early return or an exception.
        FGrid.Tree().EndUpdate();
        FGrid.EndUpdate();
    }
    TNaviGridUpdate(const TNaviGridUpdate &) = delete;
    TNaviGridUpdate &operator=(const TNaviGridUpdate &) = delete;

private:
    TGxCustomTreeGrid &FGrid;
};

// The flat indexes of ARow's subtree, or of the whole tree without a row:
// pre-order, since the grid tree keeps its flat list so.
std::pair<int, int> NaviSubtreeRange(const TGxTree &ATree, const TGxTreeNode *ARow)
{
    // An empty tree gives {0, -1}, and the callers' loops up to and including the last index then
    // run no times.
    if (!ARow)
        return {0, ATree.Count() - 1};
    // Both ends count and the row itself is inside: a row at flat index 3 with four descendants
    // gives {3, 7}.
    return {ARow->MajorIndex(), ARow->LastPosterityMajorIndex()};
}

} // namespace

// The grid raises no event of its own for a double click on a cell.
class TOrviCatalogTreeViewController::TDoubleClickWatcher : public QObject
{
public:
    explicit TDoubleClickWatcher(TOrviCatalogTreeViewController &AOwner) : FOwner(AOwner) {}

protected:
    // False on both paths, so the grid still receives the double click after the row was toggled.
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto *mouse = static_cast<const QMouseEvent *>(AEvent);
        if (mouse->button() == Qt::LeftButton && FOwner.FTreeView)
            FOwner.ToggleRow(FOwner.FTreeView->PtToCoord(mouse->position().toPoint()).y());
        return false;
    }

private:
    // The controller owns the watcher, so this reference stays valid for the watcher's whole life.
    TOrviCatalogTreeViewController &FOwner;
};

TOrviCatalogTreeViewController::TOrviCatalogTreeViewController()
    : FTreeNodeActionHelper(std::make_unique<TOrviTreeNodeActionHelper>()),
      FDoubleClickWatcher(std::make_unique<TDoubleClickWatcher>(*this))
{
}

TOrviCatalogTreeViewController::~TOrviCatalogTreeViewController() = default;

void TOrviCatalogTreeViewController::InitTreeView(TGxCustomTreeGrid *ATreeView)
{
    FTreeView = ATreeView;
    if (!FTreeView)
        return;
    // The handlers set here capture this controller, so it has to live as long as the grid can
    // raise these events.
    FTreeView->OnTreeNodeDelayLoad = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { DoTreeNodeDelayLoad(ANode); };
    FTreeView->viewport()->installEventFilter(FDoubleClickWatcher.get());
    FTreeNodeActionHelper->Init(
        *FTreeView, [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { DoSelectNode(ANode); },
        [this](TGxTreeNode *ANode, int X, int Y, bool &IsContinue) { DoPopup(ANode, X, Y, IsContinue); }, false,
        false, true);
}

void TOrviCatalogTreeViewController::InitSrc(TOrviCatalogTree *ADataSrcTree)
{
    // The pointer moves to the new source before the owned tree is freed, so it does not point at
    // a freed tree in between.
    FDataSrcTree = ADataSrcTree;
    FOwnedDataSrcTree.reset();
}

void TOrviCatalogTreeViewController::InitSrc(const TOrviBizPageService &APageService)
{
    auto tree = TOrviCatalogTree::CreateCatalogTree();
    // Runs before any member changes: if it throws, the former source stays in use.
    tree->Init(APageService);
    // Taken before the move, which leaves the local pointer null.
    FDataSrcTree = tree.get();
    FOwnedDataSrcTree = std::move(tree);
}

void TOrviCatalogTreeViewController::UpdateView(TOrviCatalogNode *AStartSrcRootNode)
{
    if (!FTreeView)
        return;
    const TNaviGridUpdate update(*FTreeView);
    // A node that gets no new row, because it is hidden or lies outside AStartSrcRootNode, would
    // otherwise keep the address of a deleted row, and NaviRowOf would hand it out.
    ClearSourceLinks();
    FTreeView->Tree().Clear();
    TGxTreeNode *srcParent = AStartSrcRootNode;
    if (!srcParent && FDataSrcTree)
        srcParent = FDataSrcTree->VirtualRoot();
    if (srcParent)
        AddRows(FTreeView->GridTree(), srcParent);
}

// The rows about to go may point at nodes still in the data source.
void TOrviCatalogTreeViewController::ClearSourceLinks()
{
    if (!FDataSrcTree)
        return;
    for (int i = 0; i < FDataSrcTree->Count(); ++i)
        FDataSrcTree->Items(i)->SetData(nullptr);
}

// ASrcParent may be the data source's invisible root, so only its children
// are taken as catalogue nodes.
void TOrviCatalogTreeViewController::AddRows(TGxTreeNode *AParentRow, const TGxTreeNode *ASrcParent)
{
    for (int i = 0; i < ASrcParent->ChildCount(); ++i)
        AddRow(AParentRow, static_cast<TOrviCatalogNode *>(ASrcParent->Items(i)));
}

void TOrviCatalogTreeViewController::AddRow(TGxTreeNode *AParentRow, TOrviCatalogNode *ANode)
{
    // A hidden node takes its whole subtree with it, since the recursion goes on only below a row
    // that was made.
    if (!ANode->IsShowInCatalog)
        return;
    TGxTreeNode *row = AParentRow->AddChild();
    RefreshRow(row, ANode);
    // A folder that reports children but has none loaded gets a row that merely claims to have
    // some. Expanding that row is what leads to DoTreeNodeDelayLoad; other nodes get their loaded
    // children at once.
    if (ANode->IsFolder() && ANode->PreFolderHasChildren() && !ANode->HasChildren())
        row->SetSupposeHasChildren(true);
    else
        AddRows(row, ANode);
}

void TOrviCatalogTreeViewController::RefreshRow(TGxTreeNode *ARow, TOrviCatalogNode *ANode)
{
    ARow->SetCaption(ANode->Caption());
    ARow->SetImageIndex(ANode->ImageIndex());
    ARow->SetData(ANode);
    // The form id is the key that SaveState writes and RestoreExpanded compares. Unlike the
    // pointers, it still matches after the rows were deleted and made again.
    ARow->SetNote2(ANode->FormID);
    ANode->SetData(ARow);
}

void TOrviCatalogTreeViewController::ReloadNodeAndRefresh(TOrviCatalogNode *ACatalogNode)
{
    if (!ACatalogNode || !FTreeView)
        return;
    TGxTreeNode *row = NaviRowOf(ACatalogNode);
    // A node without a row is not reloaded here: the grid is rebuilt from the source as it stands,
    // and no state is saved.
    if (!row) {
        UpdateView();
        return;
    }
    // Must come before the reload, which deletes the child rows the state is read from.
    const JsonPtr state = SaveState(row);
    try {
        ReloadRowNode(row, ACatalogNode);
    } catch (const EOrviException &) {
        // The query failed before the node changed: its rows stay as they were.
    }
    // If the reload turned the node hidden, its link was cleared and the row deleted. The row's
    // address is just compared here, not followed, before LoadState may use it.
    if (NaviRowOf(ACatalogNode) == row)
        LoadState(state, row);
}

void TOrviCatalogTreeViewController::ReloadRowNode(TGxTreeNode *ARow, TOrviCatalogNode *ANode)
{
    // The query comes before the update bracket and before any row changes, so an exception leaves
    // the grid untouched.
    ReloadCatalogNode(ANode);
    const TNaviGridUpdate update(*FTreeView);
    if (!ANode->IsShowInCatalog) {
        // Clearing the link tells ReloadNodeAndRefresh and DoTreeNodeDelayLoad that their row
        // pointer must not be used any more.
        ANode->SetData(nullptr);
        ARow->Delete(true);
        return;
    }
    RefreshRow(ARow, ANode);
    // The old child rows go first, or each shown child would appear twice.
    ARow->DeleteChildren(true);
    AddRows(ARow, ANode);
}

void TOrviCatalogTreeViewController::ReloadNodeAndRefresh(const QString &ANodeClassTemplateName,
                                                          const QString &ACatalogID)
{
    // An id that is not found arrives as null, which the other overload ignores.
    if (FDataSrcTree)
        ReloadNodeAndRefresh(FDataSrcTree->FindNode(ANodeClassTemplateName, ACatalogID));
}

void TOrviCatalogTreeViewController::RemoveNode(const QString &ANodeClassTemplateName, const QString &AFormID)
{
    TOrviCatalogNode *node = FDataSrcTree ? FDataSrcTree->FindNode(ANodeClassTemplateName, AFormID) : nullptr;
    if (!node)
        return;
    // The row goes first, while the node can still be asked for it. A node without a row is still
    // removed from the source.
    if (TGxTreeNode *row = NaviRowOf(node))
        row->Delete(true);
    node->Delete(true);
}

void TOrviCatalogTreeViewController::ReloadCatalogNode(TOrviCatalogNode *ANode)
{
    // An EOrviException from here or from an override ends in ReloadNodeAndRefresh; exceptions of
    // other families pass on to its caller.
    ANode->ReLoad(false);
}

void TOrviCatalogTreeViewController::DoTreeNodeDelayLoad(TGxTreeNode *ARow)
{
    TOrviCatalogNode *node = NaviCatalogNodeOf(ARow);
    if (!node)
        return;
    ReloadNodeAndRefresh(node);
    node->SetExpanded(true);
    // Restoring the state collapsed the row: it had no children when saved.
    if (NaviRowOf(node) == ARow)
        ARow->SetExpanded(true);
}

TGxTreeNode *TOrviCatalogTreeViewController::RowNode(int ARow) const
{
    // Turns a grid row into a tree item index: when TreeRow is 1, grid row 3 is item 2. Callers
    // must expect null for a row without an item.
    return FTreeView ? FTreeView->Tree().FindItem(ARow - FTreeView->TreeRow()) : nullptr;
}

void TOrviCatalogTreeViewController::ToggleRow(int ARow)
{
    TGxTreeNode *row = RowNode(ARow);
    if (!row)
        return;
    const TGxTree &tree = FTreeView->Tree();
    // The first root row is not collapsed by a double click; it goes to Expand even when it is
    // already open. The count is tested first so that RootItems(0) is not asked of an empty tree.
    if (row->GetExpanded() && tree.RootItemCount() > 0 && row != tree.RootItems(0))
        row->Collapse();
    else
        row->Expand();
}

// The current row, when it lies in ARow's subtree (anywhere without a row).
TGxTreeNode *TOrviCatalogTreeViewController::StateCurrentRow(TGxTreeNode *ARow) const
{
    TGxTreeNode *current = RowNode(FTreeView->CurRow());
    if (!ARow)
        return current;
    // Walks up from the current row, so ARow itself counts as part of its subtree.
    for (TGxTreeNode *node = current; node; node = node->Parent())
        if (node == ARow)
            return current;
    return nullptr;
}

JsonPtr TOrviCatalogTreeViewController::SaveState(TGxTreeNode *ARow) const
{
    JsonPtr state = TJsonNode::Object();
    if (!FTreeView)
        return state;
    const TGxTree &tree = FTreeView->Tree();
    JsonPtr explands = TJsonNode::Array();
    const auto [first, last] = NaviSubtreeRange(tree, ARow);
    // Goes over the flat list rather than the visible rows, so an expanded row below a collapsed
    // parent is saved too.
    for (int i = first; i <= last; ++i) {
        const TGxTreeNode *row = tree.Items(i);
        if (row->HasChildren() && row->GetExpanded())
            explands->Append(TJsonNode::String(row->Note2()));
    }
    state->Set(NaviExplandsKey, explands);
    // When the current row lies outside the subtree no entry is written, and a later LoadState
    // then leaves the current row to the grid.
    if (const TOrviCatalogNode *node = NaviCatalogNodeOf(StateCurrentRow(ARow))) {
        JsonPtr lastRow = TJsonNode::Object();
        lastRow->SetBoolean(QStringLiteral("isTemp"), node->IsTemplate);
        lastRow->SetString(QStringLiteral("templateName"), node->ClassTemplateName);
        lastRow->SetString(QStringLiteral("id"), node->FormID);
        state->Set(NaviLastRowKey, lastRow);
    }
    return state;
}

void TOrviCatalogTreeViewController::LoadState(const JsonPtr &AState, TGxTreeNode *ARow)
{
    if (!FTreeView)
        return;
    FTreeView->BeginUpdate();
    const bool hasState = AState && AState->IsKind(plat::TJsonKind::Object);
    if (hasState) {
        // Expansion comes first because it changes which rows are shown, and RestoreCurrentRow
        // reads the row's index afterwards.
        RestoreExpanded(AState, ARow);
        RestoreCurrentRow(AState->Get(NaviLastRowKey));
    } else {
        FTreeView->SetCurRow(1);
        if (FTreeView->RowCount() > 1)
            FTreeView->Tree().CollapseAll();
    }
    // This also runs after restoring a single subtree, and it overrides a saved state in which the
    // first row was collapsed.
    if (FTreeView->RowCount() > 1)
        if (TGxTreeNode *first = FTreeView->Tree().FindItem(0))
            first->Expand();
    FTreeView->EndUpdate();
}

// Each entry of the list expands one row, so an id listed once expands one.
void TOrviCatalogTreeViewController::RestoreExpanded(const JsonPtr &AState, TGxTreeNode *ARow)
{
    QStringList explands;
    if (const JsonPtr list = AState->Get(NaviExplandsKey))
        for (const JsonPtr &item : list->Elements())
            explands << item->AsString();
    const TGxTree &tree = FTreeView->Tree();
    const auto [first, last] = NaviSubtreeRange(tree, ARow);
    for (int i = first; i <= last; ++i) {
        TGxTreeNode *row = tree.Items(i);
        if (!row->HasChildren())
            continue;
        // Each match uses up its entry: with one "7" in the list and two rows of id 7, the first
        // in pre-order expands and the second collapses.
        if (explands.removeOne(row->Note2()))
            row->Expand();
        else
            row->Collapse();
    }
}

void TOrviCatalogTreeViewController::RestoreCurrentRow(const JsonPtr &ALastRow)
{
    if (!ALastRow || !FDataSrcTree)
        return;
    // Looked up by name and id, since the row that was current at saving may have been replaced. A
    // node that is gone or has no row leaves the current row alone.
    const TOrviCatalogNode *node = FDataSrcTree->FindNode(ALastRow->GetString(QStringLiteral("templateName")),
                                                          ALastRow->GetString(QStringLiteral("id")));
    if (const TGxTreeNode *row = NaviRowOf(node))
        FTreeView->SetCurRow(row->RowIndex());
}

void TOrviCatalogTreeViewController::DoSelectNode(TGxTreeNode *ARow)
{
    if (OnSelectNode)
        OnSelectNode(NaviCatalogNodeOf(ARow));
}

void TOrviCatalogTreeViewController::DoPopup(TGxTreeNode *ARow, int X, int Y, bool &IsContinue)
{
    // Without a handler IsContinue keeps the value the caller gave it.
    if (!OnPopupEvent)
        return;
    const QPoint screen = FTreeView->viewport()->mapToGlobal(QPoint(X, Y));
    // The handler's flag is passed on inverted: left false it makes IsContinue true, set to true
    // it makes it false. Note that the flag stands between X and Y in the event's arguments.
    bool goOn = false;
    OnPopupEvent(NaviCatalogNodeOf(ARow), screen.x(), goOn, screen.y());
    IsContinue = !goOn;
}
