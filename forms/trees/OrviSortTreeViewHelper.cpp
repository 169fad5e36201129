/*
 * Stacks category trees in a host widget and turns the nodes a user selects or ticks into filter
 * items of a shared filter manager. InitSortTree reads the definition, creates the groups, loads
 * them from their data sources and lays them out; after that a choice in a group replaces that
 * group's own filters and calls OnNoticfyUpdate. FIsLoading and the panel's update controller keep
 * tree events from filtering while code, not the user, changes the trees. Layout runs from
 * HeightParam to geometry in Resize, and a splitter drag runs the other way, from the dragged
 * geometry back to HeightParam.
 */
#include "OrviSortTreeViewHelper.h"

#include "Exception.h"
#include "GxFixedCellStyle.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBindRecInfo.h"
#include "OrviDataRow.h"
#include "OrviDataSpecResult.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFilterItem.h"
#include "OrviGridHelper.h"
#include "OrviParamValueList.h"
#include "OrviPropDefine.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviReporter.h"
#include "OrviRunSpecManager.h"
#include "OrviSortTreeDefine.h"
#include "OrviTreeDataTable.h"
#include "OrviTreeGridPopupMenuHelper.h"
#include "OrviTreeNodeActionHelper.h"
#include "OrviUpdateScope.h"
#include "ResourceManager.h"
#include "VornTreeView.h"

#include <QtCore/QEvent>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QWidget>

#include <cmath>

namespace OrviSortTreeViewHelperP {

// Taken out of a group's height, not added to it: a group placed at 100 pixels gets a tree of 94
// and a bar of 6.
constexpr int SplitterSize = 6;
// Pixel groups stop being placed once less than this is left, and a scale group is shown only when
// more than this plus its bar is free.
constexpr int MinGroupHeight = 10;
const QString AllNodeCaption = QStringLiteral("全部");
const QString SupposeHasChildrenName = QStringLiteral("supposeHasChildren");

// Lays the groups out again whenever the host changes size, as the
// groups' alignment to their host would.
class THostResizeWatcher : public QObject
{
public:
    THostResizeWatcher(QWidget &AHost, TOrviSortTreeViewHelper &APanel) : FPanel(APanel)
    {
        // The watcher has no parent and belongs to the panel. Qt drops an event filter when the
        // filter object is destroyed, so resetting the panel's pointer is enough to end the layout
        // calls.
        AHost.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        // Qt sends this event after the new geometry is set, so Resize already reads the new size
        // from the host.
        if (AEvent->type() == QEvent::Resize)
            FPanel.Resize();
        // False lets the host still handle its own event.
        return false;
    }

private:
    TOrviSortTreeViewHelper &FPanel;
};

} // namespace OrviSortTreeViewHelperP

// The 6-pixel bar below a group's tree; dragging it reports the distance.
class TOrviSortTreeSplitter : public QWidget
{
public:
    TOrviSortTreeSplitter(QWidget *AParent, TOrviSortTreeViewHelper &APanel, TOrviSortTreeGroup &AGroup)
        : QWidget(AParent), FPanel(APanel), FGroup(AGroup)
    {
        setObjectName(QStringLiteral("splitter"));
        setCursor(Qt::SizeVerCursor);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    // Global coordinates, since the distance must not depend on where the bar itself lies. Nothing
    // moves during the drag; the release reports the whole distance once, positive when dragged
    // down.
    void mousePressEvent(QMouseEvent *AEvent) override { FPressY = AEvent->globalPosition().toPoint().y(); }
    void mouseReleaseEvent(QMouseEvent *AEvent) override
    {
        const int delta = AEvent->globalPosition().toPoint().y() - FPressY;
        if (delta != 0)
            FPanel.SplitterMoved(FGroup, delta);
    }

private:
    TOrviSortTreeViewHelper &FPanel;
    TOrviSortTreeGroup &FGroup;
    int FPressY = 0;
};

// The filler.

void TOrviSortTreeFiller::InitFieldIndexes(const TOrviDataTable &ADataTable)
{
    TOrviTreeFormFiller::InitFieldIndexes(ADataTable);
    // Looked up once per table, so that InitTreeNode needs no search by name for each row.
    FSupposeHasChildrenColIndex = ADataTable.FindDataColumnIndex(OrviSortTreeViewHelperP::SupposeHasChildrenName);
}

TOrviBindRecInfo *TOrviSortTreeFiller::InitTreeNode(TGxTreeNode &ATreeNode, const TOrviDataRow &ADataRow)
{
    TOrviBindRecInfo *binding = TOrviTreeFormFiller::InitTreeNode(ATreeNode, ADataRow);
    // The column is optional: with a negative index the node keeps whatever the base filler set.
    if (FSupposeHasChildrenColIndex >= 0)
        ATreeNode.SetSupposeHasChildren(ADataRow.GetAsBoolean(FSupposeHasChildrenColIndex));
    return binding;
}

// A group.

TOrviSortTreeGroup::TOrviSortTreeGroup(TOrviSortTreeViewHelper &AOwner, TOrviSortTreeGroupDefine &ADefine,
                                       bool HasSplitter)
    : HeightParam(ADefine.Height), FOwner(AOwner), FSortGroupDefine(ADefine),
      FSortTreeView(new TVornTreeView(AOwner.BgCtrl())), FBindRecInfoCenter(std::make_unique<TOrviBindInfoCenter>())
{
    if (HasSplitter)
        FSplitter = new TOrviSortTreeSplitter(AOwner.BgCtrl(), AOwner, *this);
    InitTreeView();
}

TOrviSortTreeGroup::~TOrviSortTreeGroup()
{
    // The filter items carry a pointer to this group in Data, so they leave the manager before the
    // group is gone.
    RemoveFilters();
    delete FSortTreeView.data();
    delete FSplitter.data();
}

TVornTreeView &TOrviSortTreeGroup::SortTreeView() const
{
    return *FSortTreeView;
}

QWidget *TOrviSortTreeGroup::Splitter() const
{
    return FSplitter;
}

void TOrviSortTreeGroup::InitTreeView()
{
    TVornTreeView &tree = *FSortTreeView;
    tree.setObjectName(QStringLiteral("sortTreeView"));
    tree.SetHotTrack(false);
    tree.SetCascadeChecks(false);
    tree.SetTreeOptions({});
    tree.SetOptions(TGridOptions{goAlwaysShowSelection, goShowTreeLine});
    tree.SetOptionsEx(TGridOptionsEx{goxHorzFullSize, goxCanSelectLocked, goxCanSelectUnLocked});
    tree.SetVisualStyle(vsExcel2010);
    tree.SetAllowEdit(false);
    tree.SetExpandRowCount(0);
    RestoreTreeColumn();
    // A load goes through the filler's own column setup, so the single caption column has to be
    // put back after it, on delayed loads too.
    FListFiller.OnInitedGridStyle = [this](TOrviGridFiller &) { RestoreTreeColumn(); };
    TOrviTreeGridPopupMenuHelper::BuildDefPopMenu(tree);
    if (TResourceManager *resources = TResourceManager::Instance())
        tree.SetImageList(&resources->ilBizView);
    tree.SetShowNodeIcon(true);
    tree.SetBorderColor(0xB1B5BA);
    FOwner.TreeNodeActionHelper().Init(
        tree, [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { NodeSelected(ANode); }, false, false, true);
    // After the action helper's own handling of the press.
    tree.OnMouseDown = [this, pressed = tree.OnMouseDown](TGxCustomGrid *Sender, Qt::MouseButton AButton,
                                                          plat::TShiftState AShift, int X, int Y) {
        // The capture copied the handler before this lambda replaced it, so the call reaches the
        // earlier handler and not this one again. That is also why the action helper's Init has to
        // come before this assignment.
        if (pressed)
            pressed(Sender, AButton, AShift, X, Y);
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            DoubleClicked(X, Y);
    };
    tree.OnTreeNodeCheckChanged = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { NodeCheckChanged(ANode); };
    tree.OnTreeNodeDelayLoad = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { DelayLoad(ANode); };
}

// Both flags give the nodes boxes, but with different rules: with IsMultiSelect all ticked nodes
// count, while IsHideRootAllNode alone makes the boxes exclusive, as NodeCheckChanged then unticks
// the others.
bool TOrviSortTreeGroup::IsCheckMode() const
{
    return FSortGroupDefine.IsMultiSelect || FSortGroupDefine.IsHideRootAllNode;
}

void TOrviSortTreeGroup::BuildSortView()
{
    // Covers the whole build, so the default row and tick set by ShowExpandLevel add no filter.
    // The rollback also restores the flag when loading throws, which BuildGroups may survive.
    const QScopedValueRollback loading(FIsLoading, true);
    RemoveFilters();
    FSortTreeView->TreeVirtualRoot()->DeleteChildren(true);
    // DeleteChildren has just removed the node this pointed to; the returns below must not leave
    // it dangling.
    FAllNode = nullptr;
    TOrviRunSpecManager *manager = FOwner.RunSpecManager();
    if (!FSortGroupDefine.HasDataSrc() || !manager)
        return;
    TOrviTreeListSelectSpecResult *spec = manager->GetTreeListSelectSpec(*FSortGroupDefine.DataSrc(), QString());
    // Without a usable result the group stays an empty tree without filters; this is not treated
    // as an error.
    if (!spec || !spec->TableMap() || !spec->DataTable())
        return;
    if (!FSortGroupDefine.IsHideRootAllNode) {
        FAllNode = FSortTreeView->TreeVirtualRoot()->AddChild();
        FAllNode->SetCaption(OrviSortTreeViewHelperP::AllNodeCaption);
        FAllNode->SetImageIndex(FOwner.AllNodeImageIndex());
    }
    FListFiller.SetDelLoadRootNodeOnlyOneRoot(true);
    // The filler may report during LoadTree that the all node is gone. From then on FAllNode is
    // null, and level counting and IsTopDataNode treat the data's single root as the top of the
    // tree.
    FListFiller.OnDelLoadRootNodeOnlyOneRoot = [this](TGxTreeNode *) { FAllNode = nullptr; };
    LoadTree(*spec, FAllNode);
    PrepareNodes(nullptr);
    ShowExpandLevel();
}

void TOrviSortTreeGroup::LoadTree(TOrviTreeListSelectSpecResult &ASpec, TGxTreeNode *ALoadRoot)
{
    // ALoadRoot is the all node or null on the first load and the opened node on a delayed one. It
    // is set before the filling, which hangs the rows below it.
    FListFiller.SetLoadRootNode(ALoadRoot);
    FListFiller.InitFiller(FBindRecInfoCenter.get(), *FSortTreeView, *ASpec.TableMap());
    FListFiller.UpdateFillData(*ASpec.DataTable());
}

// The filler lays the interface's columns out; the view keeps its one
// column of node captions, as wide as the view.
void TOrviSortTreeGroup::RestoreTreeColumn()
{
    TVornTreeView &tree = *FSortTreeView;
    tree.SetColCount(2);
    // Column 0 stays hidden and column 1 carries the nodes, which is why ChangeCurrent is called
    // with column 1 elsewhere.
    tree.SetColVisible(0, false);
    tree.SetColVisible(1, true);
    tree.SetTreeColumnCellClass(1);
    tree.GetCells(1, 0).SetAsString(FSortGroupDefine.Caption.isEmpty() ? QStringLiteral("分类")
                                                                       : FSortGroupDefine.Caption);
    FitTreeColumn();
}

void TOrviSortTreeGroup::FitTreeColumn()
{
    // The lower bound keeps the width positive while the view has no client area yet.
    FSortTreeView->SetColWidths(1, std::max(1, FSortTreeView->ClientWidth() - 1));
}

// Check boxes and images of AFrom's subtree (nil: the whole tree).
void TOrviSortTreeGroup::PrepareNodes(TGxTreeNode *AFrom)
{
    const TGxTree &nodes = FSortTreeView->Tree();
    // AFrom itself is left out, so a delayed load does not reset the tick of the node being
    // opened. With AFrom at index 4 and its last descendant at 7, the loop handles 5 to 7.
    const int first = AFrom ? AFrom->MajorIndex() + 1 : 0;
    const int last = AFrom ? AFrom->LastPosterityMajorIndex() : nodes.Count() - 1;
    for (int index = first; index <= last; ++index) {
        TGxTreeNode &node = *nodes.Items(index);
        if (IsCheckMode())
            node.SetCheckState(csUnChecked);
        // The all node keeps the image that BuildSortView gave it.
        if (&node != FAllNode)
            node.SetImageIndex(FOwner.NodeImageIndex());
    }
}

void TOrviSortTreeGroup::ShowExpandLevel()
{
    TVornTreeView &tree = *FSortTreeView;
    const int level = FSortGroupDefine.ExplandLevel;
    if (FSortGroupDefine.IsHideRootAllNode) {
        // Without the all node the tree is one level shallower, so a level of 2 becomes Expand(1).
        // Level 0 leaves the tree as loaded, and no row is chosen here.
        if (level > 0)
            tree.Expand(level - 1);
        return;
    }
    if (TGxTreeNode *first = tree.TreeVirtualRoot()->FirstChild()) {
        tree.ChangeCurrent(QPoint(1, first->RowIndex()), true, true);
        // The first row is normally the all node; its tick means no filter in
        // FilterByCheckedNodes.
        if (FSortGroupDefine.IsMultiSelect)
            first->SetChecked(true);
    }
    // A negative level leaves the nodes as they were loaded.
    if (level >= 0)
        tree.Expand(level);
}

void TOrviSortTreeGroup::DelayLoad(TGxTreeNode *ANode)
{
    TOrviRunSpecManager *manager = FOwner.RunSpecManager();
    const QString key = ANode ? TOrviTreeFormFiller::GetKeyValue(*ANode) : QString();
    // The key is the only thing that tells the data source whose children are wanted, so a node
    // without one loads nothing.
    if (key.isEmpty() || !manager || !FSortGroupDefine.HasDataSrc())
        return;
    TOrviListSelectQueryInfo queryInfo(false);
    // The same data source as in the first load is asked again, this time narrowed to the node by
    // the system parameter rootID.
    queryInfo.SystemParamValueList().SetValue(QStringLiteral("rootID"), key);
    TOrviTreeListSelectSpecResult *spec =
        manager->GetTreeListSelectSpec(*FSortGroupDefine.DataSrc(), queryInfo.SaveToJson());
    if (!spec || !spec->TableMap() || !spec->DataTable())
        return;
    const QScopedValueRollback loading(FIsLoading, true);
    const TOrviUpdateScope update(*FSortTreeView);
    // The load root is now a data node, which must stay even when a single row comes back. The
    // setting remains off until the next BuildSortView turns it on again.
    FListFiller.SetDelLoadRootNodeOnlyOneRoot(false);
    LoadTree(*spec, ANode);
    PrepareNodes(ANode);
}

// Layout.

void TOrviSortTreeGroup::AlignClient()
{
    const QRect host = FOwner.BgCtrl()->rect();
    // Placed as a bottom group, the tree takes the full height of the host and its bar, if it has
    // one, is hidden.
    UpdatePosition(0, host.height(), true);
}

void TOrviSortTreeGroup::Hide()
{
    Visible(false);
}

void TOrviSortTreeGroup::Visible(bool AValue)
{
    FSortTreeView->setVisible(AValue);
    if (FSplitter)
        FSplitter->setVisible(AValue);
}

bool TOrviSortTreeGroup::IsShown() const
{
    // isHidden asks only whether this widget was hidden itself. isVisible would also be false
    // while the host is not yet on the screen, and the layout would then take each group as
    // absent.
    return !FSortTreeView->isHidden();
}

bool TOrviSortTreeGroup::CanHide() const
{
    // The all node is no choice of its own: with it and one data node the count is 2, dataNodes is
    // 1 and the group can be hidden.
    const int dataNodes = FSortTreeView->Tree().Count() - (FAllNode ? 1 : 0);
    return dataNodes <= 1;
}

bool TOrviSortTreeGroup::IsPixelSize() const
{
    return FSortGroupDefine.HeightUnit == lsuPixel;
}

// AHeight includes the bar for a group above the bottom one. The bottom group has nothing below it
// to trade height with, so it gives its whole height to the tree.
void TOrviSortTreeGroup::UpdatePosition(int ATop, int AHeight, bool IsBottom)
{
    const int width = FOwner.BgCtrl()->width();
    FSortTreeView->show();
    if (IsBottom) {
        FSortTreeView->setGeometry(0, ATop, width, std::max(0, AHeight));
        if (FSplitter)
            FSplitter->hide();
        return FitTreeColumn();
    }
    const int treeHeight = std::max(0, AHeight - OrviSortTreeViewHelperP::SplitterSize);
    FSortTreeView->setGeometry(0, ATop, width, treeHeight);
    if (FSplitter) {
        FSplitter->setGeometry(0, ATop + treeHeight, width, OrviSortTreeViewHelperP::SplitterSize);
        FSplitter->show();
    }
    FitTreeColumn();
}

int TOrviSortTreeGroup::GetHeight() const
{
    // Counts the bar only while it is shown, so the result is the same measure that UpdatePosition
    // receives and HeightParam stores for a pixel group.
    const bool splitterShown = FSplitter && !FSplitter->isHidden();
    return FSortTreeView->height() + (splitterShown ? OrviSortTreeViewHelperP::SplitterSize : 0);
}

int TOrviSortTreeGroup::SplitterHeight() const
{
    // Counts the bar even while it is hidden, because MarkScaleGroups tests the space before the
    // bars are placed.
    return FSplitter ? OrviSortTreeViewHelperP::SplitterSize : 0;
}

// Filters.

QString TOrviSortTreeGroup::NodeValue(const TGxTreeNode &ANode, bool IsAssignKey) const
{
    return IsAssignKey ? TOrviTreeFormFiller::GetKeyValue(ANode) : ANode.Caption();
}

// The node and its descendants in tree order.
QStringList TOrviSortTreeGroup::CascadeValues(const TGxTreeNode &ANode, bool IsAssignKey) const
{
    QStringList values;
    const TGxTree &nodes = FSortTreeView->Tree();
    // Major indexes run depth first, so a subtree is one unbroken range that starts at the node
    // itself.
    for (int index = ANode.MajorIndex(); index <= ANode.LastPosterityMajorIndex(); ++index)
        values << NodeValue(*nodes.Items(index), IsAssignKey);
    return values;
}

// 0 for the top data level (below the all node when there is one).
int TOrviSortTreeGroup::DataLevel(const TGxTreeNode &ANode) const
{
    int level = 0;
    // In 全部 > A > B, the parents of B are A and the all node; only A counts, so B is at level 1,
    // just as when A is a root.
    for (const TGxTreeNode *parent = ANode.Parent(); parent && parent != FSortTreeView->TreeVirtualRoot();
         parent = parent->Parent())
        if (parent != FAllNode)
            ++level;
    return level;
}

bool TOrviSortTreeGroup::IsTopDataNode(const TGxTreeNode &ANode) const
{
    // Without an all node a root stands for the whole tree, and its callers add no filter for it.
    return !FAllNode && DataLevel(ANode) == 0;
}

void TOrviSortTreeGroup::RemoveFilters()
{
    TOrviFilterManager *manager = FOwner.SortFilterManager();
    // The manager owns the items and this list only points at them. The list is emptied before the
    // first Delete, and IndexOf skips items that the manager no longer holds.
    for (TOrviFilterItem *item : std::exchange(FFilterItemList, {}))
        if (manager && manager->IndexOf(item) >= 0)
            manager->Delete(manager->IndexOf(item));
}

void TOrviSortTreeGroup::AddFieldFilter(TOrviField *AField, TOrviFilterOperator AOperator, const QStringList &AValues)
{
    TOrviFilterManager *manager = FOwner.SortFilterManager();
    if (!manager || !AField)
        return;
    auto item = std::make_unique<TOrviFilterItem>();
    item->SetField(AField);
    // Marks the item as made by a sort tree; GetNewFormParams recognises it by a Data that is not
    // null.
    item->Data = this;
    // Several values travel as one text: 3 and 5 become "3,5", which the callers pair with lfoIn,
    // while a single value goes with lfoEqual.
    item->AddFilterExpression(AOperator, AValues.join(u','), false);
    FFilterItemList.push_back(manager->Add(std::move(item)));
}

// Each item of the definition takes its value from the node's ancestor
// at its level; several nodes join their values in one item per field.
void TOrviSortTreeGroup::AddMultiFieldFilters(const std::vector<TGxTreeNode *> &ANodes)
{
    for (const TSortTreeGroupDefineItem *defineItem : FSortGroupDefine) {
        QStringList values;
        for (const TGxTreeNode *node : ANodes) {
            const TGxTreeNode *ancestor = node;
            // Climbs to the level the item asks for: a node at level 2 with SourceTreeLevel 0 goes
            // up two parents.
            while (ancestor && ancestor != FAllNode && DataLevel(*ancestor) > defineItem->SourceTreeLevel)
                ancestor = ancestor->Parent();
            // A node above the wanted level has no value to give. If that holds for all nodes, the
            // field gets no filter.
            if (ancestor && ancestor != FAllNode && DataLevel(*ancestor) == defineItem->SourceTreeLevel)
                values << NodeValue(*ancestor, defineItem->IsAssignKey);
        }
        if (!values.isEmpty())
            AddFieldFilter(defineItem->Field(), values.size() > 1 ? lfoIn : lfoEqual, values);
    }
}

void TOrviSortTreeGroup::AddNodeFilters(const std::vector<TGxTreeNode *> &ANodes)
{
    if (FSortGroupDefine.IsMultiFieldFilter)
        return AddMultiFieldFilters(ANodes);
    if (FSortGroupDefine.Count() == 0)
        return;
    // Outside multi-field mode only the first item of the definition counts.
    const TSortTreeGroupDefineItem &defineItem = *FSortGroupDefine.First();
    QStringList values;
    for (const TGxTreeNode *node : ANodes) {
        // With a cascading query a node with two leaf children gives three values, its own first,
        // and so an lfoIn filter; a leaf gives one value and lfoEqual.
        if (FSortGroupDefine.IsCascadeQuery && node->HasChildren())
            values << CascadeValues(*node, defineItem.IsAssignKey);
        else
            values << NodeValue(*node, defineItem.IsAssignKey);
    }
    // No nodes means no filter rather than one that matches nothing, so unticking everything shows
    // all records.
    if (!values.isEmpty())
        AddFieldFilter(defineItem.Field(), values.size() > 1 ? lfoIn : lfoEqual, values);
}

void TOrviSortTreeGroup::NotifyUpdate()
{
    if (FOwner.OnNoticfyUpdate)
        FOwner.OnNoticfyUpdate();
}

bool TOrviSortTreeGroup::IsReady() const
{
    // Tree events also fire when code changes the tree; this tells such changes from the user's.
    // Without a filter manager there is nothing to filter, so the group stays passive.
    return !FIsLoading && !FOwner.UpdateCtrler().IsUpdating() && FOwner.SortFilterManager();
}

void TOrviSortTreeGroup::NodeSelected(TGxTreeNode *ANode)
{
    // With boxes the ticks decide, so merely moving the current row must not change the filters.
    if (IsCheckMode() || !IsReady())
        return;
    // The old filters go even when the all node is chosen; that choice is expressed by having no
    // filter, and the update is still announced.
    RemoveFilters();
    if (ANode && ANode != FAllNode && !IsTopDataNode(*ANode))
        AddNodeFilters({ANode});
    NotifyUpdate();
}

// In multi-select mode a double click on a row toggles its box, unless the
// click was on the box, which toggles it itself.
void TOrviSortTreeGroup::DoubleClicked(int X, int Y)
{
    bool isInBox = false;
    TGxTreeNode *node = TTreeGridHelper::GetTreeColumnNode(*FSortTreeView, X, Y, false, isInBox);
    if (node && !isInBox && FSortGroupDefine.IsMultiSelect)
        node->ToggleCheckState();
}

void TOrviSortTreeGroup::NodeCheckChanged(TGxTreeNode *ANode)
{
    if (!ANode || !IsReady())
        return;
    if (FSortGroupDefine.IsMultiSelect) {
        FilterByCheckedNodes();
        return NotifyUpdate();
    }
    RemoveFilters();
    // Unticking the chosen node leaves the group without a filter, since the old one is already
    // removed.
    if (ANode->Checked()) {
        {
            // Each SetChecked below can call this method again; the flag makes those calls return
            // at once. It is restored before the filter for ANode is added.
            const QScopedValueRollback loading(FIsLoading, true);
            for (int index = 0; index < FSortTreeView->Tree().Count(); ++index)
                if (TGxTreeNode *other = FSortTreeView->Tree().Items(index); other != ANode && other->Checked())
                    other->SetChecked(false);
        }
        if (!IsTopDataNode(*ANode))
            AddNodeFilters({ANode});
    }
    NotifyUpdate();
}

void TOrviSortTreeGroup::FilterByCheckedNodes()
{
    RemoveFilters();
    // A ticked all node outweighs the ticks on other nodes.
    if (FAllNode && FAllNode->Checked())
        return;
    AddNodeFilters(TopCheckedNodes());
}

// Ticked nodes without a ticked ancestor, in tree order.
std::vector<TGxTreeNode *> TOrviSortTreeGroup::TopCheckedNodes() const
{
    std::vector<TGxTreeNode *> nodes;
    const TGxTree &tree = FSortTreeView->Tree();
    for (int index = 0; index < tree.Count(); ++index) {
        TGxTreeNode *node = tree.Items(index);
        if (!node->Checked())
            continue;
        nodes.push_back(node);
        // Skips the node's whole subtree: for a ticked node at 3 whose last descendant is 6, the
        // index becomes 6 and the loop goes on at 7.
        index = node->LastPosterityMajorIndex();
    }
    return nodes;
}

// Rebuilding with the same choice.

QString TOrviSortTreeGroup::CaptionPath(const TGxTreeNode &ANode) const
{
    QStringList captions;
    // Stops below the all node, so a node B under A gives "A,B" whether or not the tree has an all
    // node. The all node itself gives an empty path.
    for (const TGxTreeNode *node = &ANode; node && node != FSortTreeView->TreeVirtualRoot() && node != FAllNode;
         node = node->Parent())
        captions.prepend(node->Caption());
    return captions.join(u',');
}

QStringList TOrviSortTreeGroup::CaptionPaths() const
{
    QStringList paths;
    if (!FSortGroupDefine.IsMultiSelect) {
        if (TGxTreeNode *current = FSortTreeView->CurNode())
            paths << CaptionPath(*current);
        return paths;
    }
    const TGxTree &tree = FSortTreeView->Tree();
    for (int index = 0; index < tree.Count(); ++index)
        if (tree.Items(index)->Checked() && tree.Items(index) != FAllNode)
            paths << CaptionPath(*tree.Items(index));
    return paths;
}

TGxTreeNode *TOrviSortTreeGroup::FindByCaptionPath(const QString &APath) const
{
    // Starts at the level where CaptionPath stopped, so that paths survive a rebuild in which the
    // all node came or went.
    TGxTreeNode *parent = FAllNode ? FAllNode : FSortTreeView->TreeVirtualRoot();
    TGxTreeNode *found = nullptr;
    for (const QString &caption : APath.split(u',')) {
        found = nullptr;
        // Among siblings with the same caption the first one wins.
        for (int i = 0; parent && i < parent->ChildCount() && !found; ++i)
            if (parent->Items(i)->Caption() == caption)
                found = parent->Items(i);
        // A caption that is not found sets the parent to null; the remaining steps then find
        // nothing and the result is null, not the nearest ancestor.
        parent = found;
    }
    return found;
}

void TOrviSortTreeGroup::UpdateSortView()
{
    // The paths are read before the rebuild, which deletes the nodes. Captions are used because no
    // node pointer outlives it.
    const QStringList paths = CaptionPaths();
    BuildSortView();
    std::vector<TGxTreeNode *> found;
    for (const QString &path : paths)
        if (TGxTreeNode *node = FindByCaptionPath(path))
            found.push_back(node);
    // None of the old choice exists any more: the default choice of BuildSortView stays, without
    // filters and without a notification.
    if (found.empty())
        return;
    if (!FSortGroupDefine.IsMultiSelect) {
        FSortTreeView->ChangeCurrent(QPoint(1, found.front()->RowIndex()), true, true);
        if (IsCheckMode())
            found.front()->SetChecked(true);
        else
            NodeSelected(found.front());
        return;
    }
    {
        // Holds back the handler for each tick, so that several restored nodes lead to one filter
        // pass and one notification below.
        const QScopedValueRollback loading(FIsLoading, true);
        // The rebuild ticked the first row by default; a tick left on the all node would make
        // FilterByCheckedNodes drop the restored choice.
        if (FAllNode)
            FAllNode->SetChecked(false);
        for (TGxTreeNode *node : found)
            node->SetChecked(true);
    }
    FilterByCheckedNodes();
    NotifyUpdate();
}

// The definition's fields.

TOrviSortTreeBaseViewHelper::TOrviSortTreeBaseViewHelper() : FSortTreeDefine(std::make_unique<TOrviSortTreeDefine>())
{
}

// The definition goes before the fields it watches.
TOrviSortTreeBaseViewHelper::~TOrviSortTreeBaseViewHelper()
{
    FSortTreeDefine.reset();
}

// Adds a new string field on each call without looking for an existing one. FSortTreeBindFieldList
// owns the field; the caller gets a plain pointer that is valid as long as the list keeps it.
TOrviField *TOrviSortTreeBaseViewHelper::AddBindField(const QString &AName, const QString &ACaption) const
{
    auto field = std::make_unique<TOrviField>();
    field->SetFieldType(lftString);
    if (!AName.isEmpty())
        field->SetName(AName);
    if (!ACaption.isEmpty())
        field->SetCaption(ACaption);
    return FSortTreeBindFieldList.Add(std::move(field));
}

TOrviField *TOrviSortTreeBaseViewHelper::FindFieldByName(const QString &AName) const
{
    // Despite the name this never returns null for an unknown name: it creates the field.
    return AddBindField(AName, QString());
}

TOrviField *TOrviSortTreeBaseViewHelper::FindFieldByCaption(const QString &ACaption) const
{
    return AddBindField(QString(), ACaption);
}

// The panel.

TOrviSortTreeViewHelper::TOrviSortTreeViewHelper()
    : FTreeNodeActionHelper(std::make_unique<TOrviTreeNodeActionHelper>())
{
}

TOrviSortTreeViewHelper::~TOrviSortTreeViewHelper()
{
    // The watcher goes first so that no resize reaches groups being destroyed. The groups go next,
    // while the panel and the definition they refer to still exist.
    FHostResizeWatcher.reset();
    FGroupViewList.clear();
}

std::unique_ptr<IOrviSortTreeView> TOrviSortTreeViewHelper::Make()
{
    return std::make_unique<TOrviSortTreeViewHelper>();
}

bool TOrviSortTreeViewHelper::InitSortTree(const plat::JsonPtr &ASortInfoJo, QWidget *AParent, int AWidth)
{
    // The old groups hold references into the definition, so they must be gone before ReadFromJson
    // fills it anew.
    ClearSortView();
    FBgCtrl = AParent;
    SortTreeDefine().DefWidth = AWidth;
    SortTreeDefine().ReadFromJson(ASortInfoJo, this);
    const bool isBuilt = FBgCtrl && SortTreeDefine().HasDataSrc() && SortTreeDefine().Count() > 0;
    if (isBuilt) {
        // Keeps the groups' IsReady false while they are built, so loading does not announce
        // updates.
        const TOrviUpdateScope update(UpdateCtrler());
        SortTreeDefine().Width = std::max(SortTreeDefine().Width, 10);
        SetHostWidth(SortTreeDefine().Width);
        CreateGroups();
        BuildGroups();
        // Installed only after the groups are built, so the width set above does not start a
        // layout with half-built groups.
        FHostResizeWatcher = std::make_unique<OrviSortTreeViewHelperP::THostResizeWatcher>(*FBgCtrl, *this);
    }
    // Does nothing when no group exists or there is no host, so the failed case needs no branch of
    // its own.
    Resize();
    return isBuilt;
}

// A host inside a splitter takes its width from the splitter, the
// neighbour after it giving or taking the difference.
void TOrviSortTreeViewHelper::SetHostWidth(int AWidth)
{
    FBgCtrl->resize(AWidth, FBgCtrl->height());
    auto *splitter = qobject_cast<QSplitter *>(FBgCtrl->parentWidget());
    const int index = splitter ? splitter->indexOf(FBgCtrl) : -1;
    if (index < 0 || splitter->count() < 2)
        return;
    QList<int> sizes = splitter->sizes();
    // The last widget has no neighbour after it and trades with the one before.
    const int neighbour = index + 1 < sizes.size() ? index + 1 : index - 1;
    // With sizes 200 and 600 and a new width of 250 for the first, the second becomes 550. It
    // never goes below 0.
    sizes[neighbour] = std::max(0, sizes[neighbour] + sizes[index] - AWidth);
    sizes[index] = AWidth;
    splitter->setSizes(sizes);
}

void TOrviSortTreeViewHelper::CreateGroups()
{
    // Runs backwards and inserts at the front: the list keeps the order of the definition, while
    // the first group created is the lowest one, which needs no bar. For A, B, C, group C is made
    // without a bar, then B and A with one.
    for (int index = SortTreeDefine().Count() - 1; index >= 0; --index) {
        TOrviSortTreeGroupDefine &define = *SortTreeDefine().Items(index);
        if (!define.HasDataSrc())
            continue;
        const bool hasSplitter = !FGroupViewList.empty();
        FGroupViewList.insert(FGroupViewList.begin(), std::make_unique<TOrviSortTreeGroup>(*this, define, hasSplitter));
    }
    if (FGroupViewList.size() == 1)
        FGroupViewList.front()->AlignClient();
}

// A group that fails is left out when the user ignores the error; else
// the opening ends silently.
void TOrviSortTreeViewHelper::BuildGroups()
{
    for (auto it = FGroupViewList.begin(); it != FGroupViewList.end();) {
        try {
            (*it)->BuildSortView();
            ++it;
        } catch (const std::exception &E) {
            const QString question = QStringLiteral("构建分类树时出错，错误原因:%1, 是否忽略此错误?").arg(ExceptionMessage(E));
            // Only No stops the opening. The exception leaves this method with the groups still in
            // the list; ClearSortView removes them later.
            if (OrviReporter().AskYesNo(question) == TOrviAnswer::No)
                throw EOrviIgnoreException();
            // Destroys the group with its widgets and any filters it had, and goes on with the
            // next one.
            it = FGroupViewList.erase(it);
        }
    }
}

bool TOrviSortTreeViewHelper::CanHideView()
{
    // With several groups the view stays, however few nodes each one has.
    return FGroupViewList.size() == 1 && FGroupViewList.front()->CanHide();
}

void TOrviSortTreeViewHelper::UpdateSortView()
{
    for (const auto &group : FGroupViewList)
        group->UpdateSortView();
}

void TOrviSortTreeViewHelper::ClearSortView()
{
    FHostResizeWatcher.reset();
    for (const auto &group : FGroupViewList)
        group->Hide();
    // Points into the list that is cleared below, so it is reset first.
    FLastSizeGroup = nullptr;
    FDisplayViewCount = 0;
    FGroupViewList.clear();
}

void TOrviSortTreeViewHelper::GetNewFormParams(TOrviParamValueList &AParamList)
{
    if (!SortFilterManager())
        return;
    // Passes the current choice on as parameters named after the filtered fields. Filters without
    // a Data pointer are left out, and only the first expression of an item is read.
    for (const TOrviFilterItem *item : *SortFilterManager())
        if (item->Data && item->Count() > 0)
            AParamList.SetValue(item->FieldName(), item->GetExpression(0)->CompareStrValue);
}

// Layout.

void TOrviSortTreeViewHelper::Resize()
{
    if (FGroupViewList.size() == 1 && FBgCtrl)
        FGroupViewList.front()->AlignClient();
    if (FGroupViewList.size() < 2 || !FBgCtrl)
        return;
    // Keeps selection events and splitter moves from acting while the trees change size.
    const TOrviUpdateScope update(UpdateCtrler());
    FLastSizeGroup = nullptr;
    for (const auto &group : FGroupViewList)
        group->Tag = TOrviSortTreeGroup::HiddenTag;
    int height = FBgCtrl->height();
    // In a host of 500, a pixel group of 200 leaves 300; scale groups with shares 1 and 2 below it
    // then get a factor of 100, so the heights are 200, 100 and 200.
    const double factor = PlacePixelGroups(height) ? MarkScaleGroups(height) : 0;
    MarkBottomGroup();
    PlaceGroups(factor);
}

// False when a pixel group does not fit: the scale groups then stay out.
bool TOrviSortTreeViewHelper::PlacePixelGroups(int &AHeight)
{
    for (const auto &group : FGroupViewList) {
        if (!group->IsPixelSize())
            continue;
        // Marked before the test, so a group that does not fit is still shown: as nothing after it
        // is marked, it becomes the bottom group and gets what is left. Of 300 and 250 in a host
        // of 400, the second gets 100.
        group->Tag = TOrviSortTreeGroup::ShownTag;
        if (group->HeightParam > AHeight)
            return false;
        AHeight -= int(group->HeightParam);
        // Later pixel groups stay hidden, and MarkScaleGroups finds too little room for any scale
        // group.
        if (AHeight < OrviSortTreeViewHelperP::MinGroupHeight)
            break;
    }
    return true;
}

// The pixels per share of the scale groups that fit, 0 when none does.
double TOrviSortTreeViewHelper::MarkScaleGroups(int AHeight)
{
    int rest = AHeight;
    double shares = 0;
    for (const auto &group : FGroupViewList) {
        if (group->IsPixelSize())
            continue;
        const int least = group->SplitterHeight() + OrviSortTreeViewHelperP::MinGroupHeight;
        // The first scale group without room ends the search, so the groups that drop out are the
        // lower ones.
        if (least >= rest)
            break;
        group->Tag = TOrviSortTreeGroup::ShownTag;
        shares += group->HeightParam;
        rest -= least;
    }
    // Shares out the full height, not rest, which only served to test whether the minimum heights
    // fit.
    return shares > 0 ? AHeight / shares : 0;
}

void TOrviSortTreeViewHelper::MarkBottomGroup()
{
    bool isBottomFound = false;
    // Searched from the end, because the lowest group that is shown has to fill the remainder,
    // whatever its unit. Groups without a mark are hidden on the way.
    for (auto it = FGroupViewList.rbegin(); it != FGroupViewList.rend(); ++it) {
        TOrviSortTreeGroup &group = **it;
        if (group.Tag == TOrviSortTreeGroup::HiddenTag) {
            group.Hide();
        } else if (!isBottomFound) {
            group.Tag = TOrviSortTreeGroup::BottomTag;
            isBottomFound = true;
        }
    }
}

void TOrviSortTreeViewHelper::PlaceGroups(double AFactor)
{
    FDisplayViewCount = 0;
    int top = 0;
    for (const auto &group : FGroupViewList) {
        if (group->Tag == TOrviSortTreeGroup::HiddenTag)
            continue;
        ++FDisplayViewCount;
        if (group->Tag == TOrviSortTreeGroup::BottomTag) {
            // Taking the remainder absorbs the rounding: three equal shares of 100 pixels give 33,
            // 33 and 34.
            group->UpdatePosition(top, FBgCtrl->height() - top, true);
            FLastSizeGroup = group.get();
            continue;
        }
        const double param = group->IsPixelSize() ? group->HeightParam : AFactor * group->HeightParam;
        const int height = int(std::lround(param));
        group->UpdatePosition(top, height, false);
        top += height;
    }
}

// Splitters.

void TOrviSortTreeViewHelper::SplitterMoved(TOrviSortTreeGroup &AGroup, int ADelta)
{
    // Without a bottom group there is nobody to trade height with, and the bottom group cannot
    // trade with itself.
    if (UpdateCtrler().IsUpdating() || !FLastSizeGroup || &AGroup == FLastSizeGroup)
        return;
    TVornTreeView &moved = AGroup.SortTreeView();
    TVornTreeView &bottom = FLastSizeGroup->SortTreeView();
    // Neither tree can get a negative height: with trees of 120 and 80, a drag by 200 counts as 80
    // and one by -200 as -120.
    const int delta = std::clamp(ADelta, -moved.height(), bottom.height());
    if (delta == 0)
        return;
    // These sizes serve only as input for RescaleParams, which reads them to find the new
    // parameters; Resize then places all groups from those. Groups between the two keep their
    // heights.
    moved.resize(moved.width(), moved.height() + delta);
    bottom.resize(bottom.width(), bottom.height() - delta);
    RescaleParams(AGroup);
    Resize();
}

TOrviSortTreeGroup *TOrviSortTreeViewHelper::OtherScaleGroup(const TOrviSortTreeGroup &AMoved) const
{
    // Looks for a shown scale group that the drag did not change, so its height and share can
    // serve as a fixed measure for the others.
    for (const auto &group : FGroupViewList)
        if (group.get() != &AMoved && group.get() != FLastSizeGroup && group->IsShown() && !group->IsPixelSize())
            return group.get();
    return nullptr;
}

void TOrviSortTreeViewHelper::RescaleParams(TOrviSortTreeGroup &AMoved)
{
    TOrviSortTreeGroup &bottom = *FLastSizeGroup;
    TOrviSortTreeGroup *other = OtherScaleGroup(AMoved);
    if (AMoved.IsPixelSize()) {
        // The parameter of a pixel group includes its bar, so the bar is counted here as well.
        AMoved.HeightParam = AMoved.GetHeight();
        if (bottom.IsPixelSize())
            bottom.HeightParam = bottom.SortTreeView().height();
        else if (other)
            Rescale(bottom, *other);
        return;
    }
    if (bottom.IsPixelSize()) {
        // The height in pixels is taken over directly; the moved group's share needs another scale
        // group to compare with, and without one it fills the space left anyway.
        bottom.HeightParam = bottom.GetHeight();
        if (other)
            Rescale(AMoved, *other);
    } else if (other) {
        Rescale(AMoved, *other);
        Rescale(bottom, *other);
    } else {
        // With two scale groups alone the bottom one is the measure. With shares 1 and 1 in 200
        // pixels, a drag by 50 gives heights 150 and 50, so the moved share becomes 3; Resize gets
        // a factor of 50 and returns the same 150 and 50.
        Rescale(AMoved, bottom);
    }
}

// A group without height gives no ratio: the parameters stay.
void TOrviSortTreeViewHelper::Rescale(TOrviSortTreeGroup &AGroup, const TOrviSortTreeGroup &AAgainst)
{
    if (AAgainst.GetHeight() <= 0)
        return;
    // The cast avoids an integer division, which would cut the ratio to a whole number.
    AGroup.HeightParam = double(AGroup.GetHeight()) / AAgainst.GetHeight() * AAgainst.HeightParam;
}

void RegisterSortTreeView()
{
    // Hands over the factory, so code that knows only IOrviSortTreeView can create this panel
    // without including it.
    IOrviSortTreeView::SetMaker(&TOrviSortTreeViewHelper::Make);
}
