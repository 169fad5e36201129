// The tree grid's rows and its tree: construction, properties, the rows
// following tree notifications, and plain row and column edits.

#include "GxTreeGrid.h"

#include "CellClassManager.h"
#include "Cells.h"
#include "GxTreeCell.h"
#include "GxTreeGridRows.h"
#include "GxTreeNode.h"
#include "ImageList.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <utility>

// Tree notifications are ignored while it lives; the flag comes back also
// when an exception passes.
class TGxTreeGridNotifyGuard
{
public:
    // The earlier value is kept, not assumed false, so guards can nest: an inner one puts back
    // true and leaves the outer one in force.
    explicit TGxTreeGridNotifyGuard(TGxCustomTreeGrid &AGrid)
        : FGrid(AGrid), FSaved(std::exchange(AGrid.FDisableNotifyTree, true))
    {
    }
    ~TGxTreeGridNotifyGuard() { FGrid.FDisableNotifyTree = FSaved; }
    TGxTreeGridNotifyGuard(const TGxTreeGridNotifyGuard &) = delete;
    TGxTreeGridNotifyGuard &operator=(const TGxTreeGridNotifyGuard &) = delete;

private:
    TGxCustomTreeGrid &FGrid;
    bool FSaved;
};

TGxCustomTreeGrid::TGxCustomTreeGrid(QWidget *AParent)
    : TGxCustomDataGrid(AParent), FMyTree(std::make_unique<TGxTree>())
{
    // FTree is the pointer used everywhere, whoever owns the tree. FMyTree is set only while the
    // grid owns it.
    FTree = FMyTree.get();
    FTree->Listeners().Add(this);
    FTree->SetCascadeChecks(true);
    ReplaceRowHeights(std::make_unique<TGxTreeGridRowHeights>(*this, CellStorage()));
    FTreeColumn = FixedColCount();
    // Fills FTreeCellClass before the next line registers it. In a constructor the virtual call
    // runs this class's version, so a descendant's override takes effect only if the descendant
    // calls it and registers the column again.
    InitTreeCellClass();
    SetTreeColumnCellClass(FTreeColumn);
    SetOption(goShowTreeLine, true);
    FTreeOptions = TGxTreeGridOptions::FromBits(63);
    FTreeRow = FixedRowCount();
    // The tree must know the row of its first node, because NodesAdded takes a node's RowIndex()
    // as a grid row. Wherever FTreeRow is assigned, the tree has to be told too.
    FTree->SetOrgRowIndex(FTreeRow);
    SetOptionsEx(OptionsEx() + TGridOptionsEx{goxSupportFormula, goxAutoCalculate});
    RegisterGridFunctions();
}

// The base grid outlives the tree: it gets plain row heights back, and the
// tree cells, which find their grid as a tree grid, see none from here on.
TGxCustomTreeGrid::~TGxCustomTreeGrid()
{
    // Withdraws the free notification, whose callback captures this grid. Otherwise an image list
    // that outlives the grid would call into a destroyed object.
    SetTreeImageList(nullptr);
    // Set directly instead of through the guard, since it is never to be switched back.
    FDisableNotifyTree = true;
    FTree->Listeners().Remove(this);
    ReplaceRowHeights(std::make_unique<TGxRowHeights>(*this, CellStorage()));
}

void TGxCustomTreeGrid::InitTreeCellClass()
{
    FTreeCellClass = &TGxTreeCell::Class();
}

const TGxCellClass &TGxCustomTreeGrid::TreeCellClass() const
{
    // The fallback covers a descendant whose InitTreeCellClass leaves the pointer null.
    return FTreeCellClass ? *FTreeCellClass : TGxTreeCell::Class();
}

std::int32_t TGxCustomTreeGrid::GetNodeImageIndex(TGxTreeNode *ANode)
{
    return ANode->ImageIndex();
}

void TGxCustomTreeGrid::SetTreeColumnCellClass(std::int32_t ACol)
{
    // A negative column stands for no tree column, so callers can pass FTreeColumn unchecked.
    if (ACol >= 0)
        CellClass().SetColCellClass(ACol, TreeCellClass());
}

TGxTreeNode *TGxCustomTreeGrid::GetRowNode(std::int32_t ARow)
{
    if (ARow < FTreeRow || ARow >= RowCount())
        return nullptr;
    const std::int32_t index = ARow - FTreeRow;
    if (FTree->Count() <= index) {
        // The rows exist already. Without the guard each AddNode would come back through
        // NodesAdded and insert another row. With TreeRow 1, 3 nodes and ARow 6, the index is 5
        // and three nodes are added.
        TGxTreeGridNotifyGuard quiet(*this);
        while (FTree->Count() <= index)
            FTree->AddNode(nullptr, -1);
    }
    return FTree->FindItem(index);
}

void TGxCustomTreeGrid::SetTree(TGxTree *AValue)
{
    // Nil is a no-op while the grid has its own tree, so that tree and its nodes stay. Only nil
    // after an external tree makes a new one.
    if ((!AValue && FMyTree) || AValue == FTree)
        return;
    // Must come before the reset, which destroys the tree FTree points to when the grid owns it.
    FTree->Listeners().Remove(this);
    FMyTree.reset();
    if (!AValue)
        FMyTree = std::make_unique<TGxTree>();
    FTree = AValue ? AValue : FMyTree.get();
    FTree->Listeners().Add(this);
    FTree->SetOrgRowIndex(FTreeRow);
    // The grid's setting wins over the one an external tree came with.
    FTree->SetCascadeChecks(FCascadeChecks);
    // With 7 nodes, TreeRow 1 and 10 extra rows this asks for 18 rows. If the count grows by that,
    // RowCountChanged gives the extra rows empty nodes too.
    SetRowCount(FTree->Count() + FTreeRow + FExpandRowCount);
    ApplyNodeVisibility();
}

void TGxCustomTreeGrid::ApplyNodeVisibility()
{
    BeginUpdate();
    // Closes the bracket on every way out, so an exception cannot leave the grid in its updating
    // state.
    const auto end = qScopeGuard([this] { EndUpdate(); });
    for (std::int32_t index = 0; index < FTree->Count(); ++index)
        SetRowVisible(FTreeRow + index, FTree->FindItem(index)->Visible());
}

void TGxCustomTreeGrid::SetShowTreeLine(bool AValue)
{
    TGridOptions options = Options();
    if (AValue)
        options += TGridOptions{goShowTreeLine};
    else
        options -= TGridOptions{goShowTreeLine};
    SetOptions(options);
}

void TGxCustomTreeGrid::SetTreeColumn(std::int32_t AValue)
{
    if (AValue == FTreeColumn)
        return;
    // The old column falls back to the default class, not to one it may have had before it became
    // the tree column.
    if (FTreeColumn >= 0)
        CellClass().SetColCellClass(FTreeColumn, CellClass().DefaultCellClass());
    FTreeColumn = AValue;
    SetTreeColumnCellClass(FTreeColumn);
}

void TGxCustomTreeGrid::SetExpandRowCount(std::int32_t AValue)
{
    FExpandRowCount = AValue;
    SetRowCount(FTree->Count() + FTreeRow + FExpandRowCount);
}

void TGxCustomTreeGrid::SetTreeRow(std::int32_t AValue)
{
    if (AValue == FTreeRow || AValue < FixedRowCount())
        return;
    // Assigned before the row count grows, because RowCountChanged reads it. Going from 1 to 3
    // with 20 nodes and 21 rows gives 23 rows, and 23 - 3 = 20 nodes are enough; with the old
    // value two empty nodes would be added.
    FTreeRow = AValue;
    FTree->SetOrgRowIndex(AValue);
    // Rows are only added here, never removed: moving the tree up leaves the spare rows below it.
    if (RowCount() < FTree->Count() + AValue)
        SetRowCount(FTree->Count() + AValue);
    InvalidateView();
}

void TGxCustomTreeGrid::SetTreeImageList(plat::TImageList *AValue)
{
    if (AValue == FTreeImageList)
        return;
    if (FTreeImageList)
        FTreeImageList->RemoveFreeNotification(this);
    FTreeImageList = AValue;
    if (FTreeImageList) {
        // The callback runs when the list goes away, so it only forgets the pointer and redraws
        // the column without images from it.
        FTreeImageList->AddFreeNotification(this, [this] {
            FTreeImageList = nullptr;
            InvalidateTreeColumn(0, RowCount() - 1);
        });
    }
    InvalidateTreeColumn(0, RowCount() - 1);
}

void TGxCustomTreeGrid::SetUseGridImagesAsTreeImageList(bool AValue)
{
    if (AValue == FUseGridImagesAsTreeImageList)
        return;
    FUseGridImagesAsTreeImageList = AValue;
    InvalidateTreeColumn(0, RowCount() - 1);
}

void TGxCustomTreeGrid::SetAlwaysShowTreeCheckBox(bool AValue)
{
    if (AValue == FAlwaysShowTreeCheckBox)
        return;
    FAlwaysShowTreeCheckBox = AValue;
    InvalidateTreeColumn(0, RowCount() - 1);
}

void TGxCustomTreeGrid::SetTreeIndent(std::int32_t AValue)
{
    if (AValue == FTreeIndent)
        return;
    FTreeIndent = AValue;
    InvalidateTreeColumn(0, RowCount() - 1);
}

void TGxCustomTreeGrid::SetCascadeChecks(bool AValue)
{
    FCascadeChecks = AValue;
    FTree->SetCascadeChecks(AValue);
}

void TGxCustomTreeGrid::SetAllowDragTreeNode(bool AValue)
{
    if (AValue)
        FTreeOptions += TGxTreeGridOptions{gtoAllowDragNode};
    else
        FTreeOptions -= TGxTreeGridOptions{gtoAllowDragNode};
}

void TGxCustomTreeGrid::InvalidateTreeColumn(std::int32_t AFromRow, std::int32_t AToRow)
{
    // Callers may pass a start of -1 (NodesAdded with row - 1) or an empty range (RowCount() - 1
    // in a grid without rows). The first is clamped, the second ignored.
    if (FTreeColumn >= 0 && AToRow >= AFromRow)
        InvalidateRange(QRect(QPoint(FTreeColumn, std::max(AFromRow, 0)), QPoint(FTreeColumn, AToRow)));
}

// Inside an outer update bracket nothing is drawn: its end repaints the view.
void TGxCustomTreeGrid::InvalidateBelow(std::int32_t ARow)
{
    if (IsUpdating())
        return;
    const QRect client = viewport()->rect();
    InvalidateRect(QRect(QPoint(client.left(), CalcTop(ARow)), client.bottomRight()));
}

void TGxCustomTreeGrid::Fire(const TNodeEvent &AEvent, TGxTreeNode *ANode)
{
    if (AEvent)
        AEvent(this, ANode);
}

void TGxCustomTreeGrid::DoTreeNodeDelayLoad(TGxTreeNode *ANode)
{
    Fire(OnTreeNodeDelayLoad, ANode);
}

void TGxCustomTreeGrid::DoTreeNodeExpand(TGxTreeNode *ANode)
{
    Fire(OnTreeNodeExpand, ANode);
}

void TGxCustomTreeGrid::DoTreeNodeExpanding(TGxTreeNode *ANode)
{
    Fire(OnTreeNodeExpanding, ANode);
}

void TGxCustomTreeGrid::DoTreeNodeCheckChanged(TGxTreeNode *ANode)
{
    Fire(OnTreeNodeCheckChanged, ANode);
}

// Tree notifications --------------------------------------------------------------

void TGxCustomTreeGrid::TreeNotify(TGxTree *, int AKind, int, int ACount, int AIndex)
{
    if (FDisableNotifyTree)
        return;
    // AIndex is a traversal index in the tree: with TreeRow 1, index 4 is row 5.
    const std::int32_t row = AIndex + FTreeRow;
    switch (AKind) {
    case 0: NodesAdded(AIndex, ACount); break;
    case 1:
        DoDeleteRow(row, ACount);
        InvalidateTreeColumn(FTreeRow, RowCount() - 1);
        break;
    case 2: NodesVisibilityChanged(AIndex, ACount); break;
    case 3: NodeLevelChanged(FTree->Items(AIndex)); break;
    case 4: InvalidateRow(row, ACount); break;
    case 6: NodeMoved(row, ACount); break;
    case 7: NodesSelected(row, ACount); break;
    case 8:
        // This bracket stays open when the method returns; NodeExpandEnded closes it on the
        // matching end notification. Row changes in between are therefore drawn together.
        // Collapsing works the same way.
        BeginUpdate();
        DoTreeNodeExpanding(FTree->FindItem(AIndex));
        break;
    case 9: NodeExpandEnded(FTree->FindItem(AIndex), row, false); break;
    case 10:
        BeginUpdate();
        Fire(OnTreeNodeCollapsing, FTree->FindItem(AIndex));
        break;
    case 11: NodeExpandEnded(FTree->FindItem(AIndex), row, true); break;
    case 12: NodeDelayLoad(FTree->Items(AIndex)); break;
    case 13:
        if (FTreeColumn >= 0)
            GetCells(FTreeColumn, row).SetAsString(FTree->Items(AIndex)->Caption());
        break;
    case 14: InvalidateTreeColumn(row, row); break;
    case 15:
        // A negative index names no node, so neither the event nor a redraw follows.
        if (AIndex >= 0) {
            DoTreeNodeCheckChanged(FTree->Items(AIndex));
            InvalidateTreeColumn(row, row);
        }
        break;
    case 16: NodesDeleting(AIndex, ACount); break;
    // ACount is a distance here, not a number of rows: row 5 with 3 exchanges rows 5 and 8.
    case 17: ExchangeRow(row, row + ACount); break;
    default: break;
    }
}

void TGxCustomTreeGrid::NodesAdded(int AIndex, int ACount)
{
    TGxTreeNode *node = FTree->Items(AIndex);
    const std::int32_t row = AIndex + FTreeRow;
    // Both columns are read before the insertion, which may shift the selection, so that the new
    // rows are selected over the same columns as before.
    const std::int32_t curCol = CurCol(), endCol = Selection().EndSel().x();
    // Has to precede DoInsertRow, whose new rows take this visibility. The first node decides for
    // all ACount rows.
    SetNewColRowVisible(node->Visible());
    DoInsertRow(row, false, ACount);
    if (!IsUpdating()) {
        if (node->Visible()) {
            Selection().MoveCurrent(QPoint(curCol, row), false);
            Selection().MoveEndSel(QPoint(endCol, row + ACount - 1));
        }
        const TGxTreeNode *previous = node->PrevSibling();
        // The tree line from the previous sibling runs down past its descendants to the new node,
        // so all rows between are redrawn. Without such a sibling the row above is enough.
        InvalidateTreeColumn(previous ? previous->RowIndex() : row - 1, row);
    }
    Fire(OnTreeNodeAdded, node);
}

void TGxCustomTreeGrid::NodesDeleting(int AIndex, int ACount)
{
    if (!OnTreeNodeDeleting)
        return;
    // Runs while the nodes can still be looked up by index, so handlers get each one before it
    // goes.
    for (int index = AIndex; index < AIndex + ACount; ++index)
        OnTreeNodeDeleting(this, FTree->Items(index));
}

void TGxCustomTreeGrid::NodesVisibilityChanged(int AIndex, int ACount)
{
    for (int index = AIndex; index < AIndex + ACount; ++index)
        SetRowVisible(FTreeRow + index, FTree->Items(index)->Visible());
}

void TGxCustomTreeGrid::NodeLevelChanged(TGxTreeNode *ANode)
{
    // Redraws from the tree's first row, not from the node, down to its last descendant, since
    // lines drawn in rows above may change with the level. The event is fired even inside an
    // update bracket.
    if (!IsUpdating())
        InvalidateTreeColumn(FTreeRow, FTreeRow + ANode->LastPosterityMajorIndex());
    Fire(OnTreeNodeLevelChanged, ANode);
}

void TGxCustomTreeGrid::NodeMoved(int ARow, int ACount)
{
    // ACount is the distance of the move, so the target is ARow + ACount.
    MoveRow(ARow, ARow + ACount);
    if (!IsUpdating())
        InvalidateRect(QRect(GetViewLockPoint(), viewport()->rect().bottomRight()));
}

void TGxCustomTreeGrid::NodesSelected(int ARow, int ACount)
{
    if (IsUpdating())
        return;
    const std::int32_t endCol = Selection().EndSel().x();
    Selection().MoveCurrent(QPoint(CurCol(), ARow), false);
    Selection().MoveEndSel(QPoint(endCol, ARow + ACount - 1));
}

// Closes the bracket that the start of the expansion (collapse) opened.
void TGxCustomTreeGrid::NodeExpandEnded(TGxTreeNode *ANode, int ARow, bool ACollapsed)
{
    // Set up before the null check, so the bracket is closed even if the node is not found or a
    // handler throws. EndUpdate comes first because InvalidateBelow does nothing while the grid is
    // updating.
    const auto close = qScopeGuard([this, ARow] {
        EndUpdate(false);
        InvalidateBelow(ARow);
    });
    if (!ANode)
        return;
    // The row's flag is set before the event, so a handler already finds the new state.
    GetRowObject(ARow).SetOption(roCollapsed, ACollapsed);
    if (ACollapsed)
        Fire(OnTreeNodeCollapsed, ANode);
    else
        DoTreeNodeExpand(ANode);
}

void TGxCustomTreeGrid::NodeDelayLoad(TGxTreeNode *ANode)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors form a stack in Qt. The guard pops this one even if the load handler
    // throws.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    DoTreeNodeDelayLoad(ANode);
}

// Rows and columns ------------------------------------------------------------------

// Rows leaving take their nodes along, rows coming get empty top-level
// nodes; the tree's own notifications are not wanted for either.
void TGxCustomTreeGrid::RowCountChanged(std::int32_t AOld, std::int32_t AValue)
{
    TGxTreeGridNotifyGuard quiet(*this);
    TGxCustomDataGrid::RowCountChanged(AOld, AValue);
    if (AValue < AOld) {
        // Goes from the bottom up, so a deletion does not shift the indexes still to be visited.
        // From 10 to 7 rows with TreeRow 1, the indexes are 8, 7 and 6.
        for (std::int32_t row = AOld - 1; row >= AValue; --row) {
            if (TGxTreeNode *node = FTree->FindItem(row - FTreeRow))
                node->Delete(true);
        }
        return;
    }
    const std::int32_t oldEnd = FTreeRow + FTree->Count();
    while (FTree->Count() < AValue - FTreeRow)
        FTree->AddNode(nullptr, -1);
    // Rows that were there before but had no node have one now and need redrawing. With TreeRow 1,
    // 4 nodes and 8 rows growing to 10, these are rows 5 to 7.
    if (oldEnd < AOld)
        InvalidateTreeColumn(oldEnd, AOld - 1);
}

std::int32_t TGxCustomTreeGrid::GetDataRowCount() const
{
    return FTree->Count();
}

void TGxCustomTreeGrid::DoInsertRow(std::int32_t AIndex, bool AInsertAfter, std::int32_t ACount)
{
    const std::int32_t at = AIndex + (AInsertAfter ? 1 : 0);
    // Worked out before the base call changes the row count. An insertion exactly at FTreeRow
    // belongs to the tree and does not move its start.
    const bool above = ACount > 0 && at >= 0 && at < FTreeRow && at <= RowCount();
    TGxCustomDataGrid::DoInsertRow(AIndex, AInsertAfter, ACount);
    if (!above)
        return;
    SetTreeRow(FTreeRow + ACount);
    InvalidateClientRange();
}

void TGxCustomTreeGrid::DoDeleteRow(std::int32_t AIndex, std::int32_t ACount)
{
    const bool valid = AIndex >= 0 && AIndex < RowCount() && ACount > 0;
    // The number of deleted rows that lie above the tree; zero or less means none. With TreeRow 4,
    // deleting 5 rows from row 2 gives min(5, 2) = 2, and the tree then starts at row 2.
    const std::int32_t above = valid ? std::min(ACount, FTreeRow - AIndex) : 0;
    TGxCustomDataGrid::DoDeleteRow(AIndex, ACount);
    if (above <= 0)
        return;
    // The clamp matters because SetTreeRow ignores values below FixedRowCount.
    SetTreeRow(std::max(FixedRowCount(), FTreeRow - above));
    InvalidateClientRange();
}

void TGxCustomTreeGrid::DoInsertCol(std::int32_t AIndex, std::int32_t ACount)
{
    TGxCustomDataGrid::DoInsertCol(AIndex, ACount);
    // An insertion at the tree column itself pushes it right too: column 3 becomes 5 when two
    // columns go in at 3.
    if (FTreeColumn >= 0 && AIndex <= FTreeColumn)
        FTreeColumn += ACount;
}

void TGxCustomTreeGrid::DoDeleteCol(std::int32_t AIndex, std::int32_t ACount)
{
    TGxCustomDataGrid::DoDeleteCol(AIndex, ACount);
    if (FTreeColumn >= 0 && AIndex <= FTreeColumn)
        FTreeColumn = std::max(FTreeColumn - ACount, -1);
}

bool TGxCustomTreeGrid::CanSetCellType(std::int32_t ACol, std::int32_t ARow, TGxCellType ACellType)
{
    // The tree column's cells must stay tree cells, so every type change there is refused before
    // the base grid is asked.
    return ACol != FTreeColumn && TGxCustomDataGrid::CanSetCellType(ACol, ARow, ACellType);
}

std::unique_ptr<TGxGridRow> TGxCustomTreeGrid::CreateRowObject(TGqGridRow &AOwner)
{
    return std::make_unique<TGxTreeGridRow>(AOwner);
}

// Resetting drops the cell class registrations: the tree column gets its
// class back.
void TGxCustomTreeGrid::Reset()
{
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    TGxCustomDataGrid::Reset();
    SetTreeColumnCellClass(FTreeColumn);
}

void TGxCustomTreeGrid::LoadFromFile(const QString &AFileName, std::int32_t ASheetIndex, bool AAutoCalcFormula)
{
    FTree->Clear();
    TGxCustomDataGrid::LoadFromFile(AFileName, ASheetIndex, AAutoCalcFormula);
}

void TGxCustomTreeGrid::DoAfterLoad()
{
    TGxCustomDataGrid::DoAfterLoad();
    SetTreeColumnCellClass(FTreeColumn);
}

void TGxCustomTreeGrid::Loaded()
{
    TGxCustomDataGrid::Loaded();
    SetTreeColumnCellClass(FTreeColumn);
    // Written directly, since SetTreeRow could add rows and returns early when the value is
    // unchanged, while the tree is to be told the row in any case.
    FTreeRow = std::max(FTreeRow, FixedRowCount());
    FTree->SetOrgRowIndex(FTreeRow);
}

// While rows are read in, nodes take their stored state without telling.
void TGxCustomTreeGrid::GridStateChanged()
{
    TGxCustomDataGrid::GridStateChanged();
    const bool loading = State() == gsLoading;
    // Other state changes pass through here as well; the tree hears only of entering or leaving
    // loading.
    if (FTree->IsLoading() != loading)
        FTree->SetIsLoading(loading);
}
