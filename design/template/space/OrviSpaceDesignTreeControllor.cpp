/*
 * Mirrors the docking arrangement as a tree and keeps tree selection, window focus, tool buttons
 * and property pane in step. Build empties the tree and asks each docking part to describe itself;
 * the answers come back through AddControlNode and AddSplitNode, which hang nodes below the one
 * handed out. Selection runs both ways: NodeSelected goes from the tree to the window, SelectZone
 * from the window to the tree. Both hold FUpdateCtrl while they act, so that one does not set off
 * the other. Node pointers are valid only until the next Build.
 */
#include "OrviSpaceDesignTreeControllor.h"

#include "BrowserDockSheetUnitView.h"
#include "DockSheetUnitView.h"
#include "GridDockSheetUnitView.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviDockClient.h"
#include "OrviDockConjoinHostForm.h"
#include "OrviDockServer.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"
#include "OrviPtysIntfs.h"
#include "OrviSpaceLayoutProxies.h"
#include "SpaceDesignLayout.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace OrviSpaceDesignTreeParts {

// Image indexes 0 to 4 are used by PanelNodes and 5 and 6 by the split directions, so a further
// kind of node needs another number.
constexpr int WindowImage = 11;
constexpr int TabHostImage = 7;
constexpr int ViewImage = 8;

// The docking describes itself into opaque nodes: here they are tree nodes.
TOrviDockStructNode *StructNode(TGxTreeNode *ANode)
{
    // The pointer is only relabelled, never used as a struct node here. TreeNode undoes the cast,
    // so it may be given only pointers that came from this function.
    return reinterpret_cast<TOrviDockStructNode *>(ANode);
}

TGxTreeNode *TreeNode(TOrviDockStructNode *ANode)
{
    return reinterpret_cast<TGxTreeNode *>(ANode);
}

int OrientationImage(TOrviDockOrientation AOrientation)
{
    switch (AOrientation) {
    case TOrviDockOrientation::Horz: return 6;
    case TOrviDockOrientation::Vert: return 5;
    case TOrviDockOrientation::None: break;
    }
    // Also the answer for a host without a direction; the main panel uses the same index.
    return 0;
}

QString OrientationCaption(TOrviDockOrientation AOrientation)
{
    switch (AOrientation) {
    case TOrviDockOrientation::Horz: return QStringLiteral("水平分隔");
    case TOrviDockOrientation::Vert: return QStringLiteral("垂直分隔");
    case TOrviDockOrientation::None: break;
    }
    return {};
}

struct TPanelNode
{
    // Plain UTF-8 bytes, so that the table can be constexpr. Build turns them into a QString.
    const char *Caption;
    // Doubles as the index into the dock server's panels.
    TOrviDockPanelSide Side;
    int Image;
};

// The tree's order of the panels, with their images.
constexpr TPanelNode PanelNodes[] = {{"上面板", TOrviDockPanelSide::Top, 2},
                                     {"主面板", TOrviDockPanelSide::Custom, 0},
                                     {"下面板", TOrviDockPanelSide::Bottom, 4},
                                     {"左面板", TOrviDockPanelSide::Left, 1},
                                     {"右面板", TOrviDockPanelSide::Right, 3}};

// The property support of a window: its own or its proxy's; none else.
IPropertySupport *WindowSupport(QWidget *AWindow)
{
    // The three kinds with a proxy are tried before the window itself, so the proxy wins if a
    // window offers both. A null window fails every cast and gives null, which is how group nodes
    // end up without properties.
    if (auto *gridView = dynamic_cast<TGridDockSheetUnitView *>(AWindow))
        return gridView->Proxy();
    if (auto *tabs = dynamic_cast<TOrviDockTabHostForm *>(AWindow))
        return tabs->Proxy();
    if (auto *browser = dynamic_cast<TBrowserDockSheetUnitView *>(AWindow))
        return browser->Proxy();
    return dynamic_cast<IPropertySupport *>(AWindow);
}

} // namespace OrviSpaceDesignTreeParts

using namespace OrviSpaceDesignTreeParts;

TOrviLayoutPropEditor::TOrviLayoutPropEditor(TSpaceDesignLayout &AOwnerForm, TGxCustomTreeGrid *APropGrid)
    : TOrviPropTreeEditor(APropGrid), FOwnerForm(AOwnerForm)
{
    // Any edited property marks the design as changed.
    OnPropValueChanged = [this](TOrviPropGridEditor *) { FOwnerForm.DoChanged(true); };
}

TOrviSpaceDesignTreeControllor::TOrviSpaceDesignTreeControllor(TSpaceDesignLayout &AOwner)
    : FOwner(AOwner), FSpaceTreeView(*AOwner.tvSpace)
{
    FSpaceTreeView.SetRowVisible(0, false);
    FTreeNodeAction.Init(
        FSpaceTreeView, [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { NodeSelected(ANode); }, false, false,
        true);
    FLayoutPropEditor = std::make_unique<TOrviLayoutPropEditor>(AOwner, AOwner.treeGridProperty);
}

TOrviSpaceDesignTreeControllor::~TOrviSpaceDesignTreeControllor() = default;

TGxTreeNode *TOrviSpaceDesignTreeControllor::AddNode(TGxTreeNode *AParent, const QString &ACaption, int AImage,
                                                      QWidget *AWindow)
{
    TGxTreeNode *node = FSpaceTreeView.Tree().AddNode(AParent);
    node->SetCaption(ACaption);
    node->SetImageIndex(AImage);
    if (AWindow) {
        // The node keeps the address of this entry. Appending to a deque does not move the entries
        // already there; a vector could move them and leave earlier nodes pointing at freed
        // memory.
        FNodeWindows.emplace_back(AWindow);
        node->SetData(&FNodeWindows.back());
    }
    return node;
}

QWidget *TOrviSpaceDesignTreeControllor::NodeWindow(const TGxTreeNode *ANode) const
{
    // The cast relies on AddNode being the one place that sets node data, always to a guarded
    // pointer. Null comes back for no node, for a node without data and for a window since
    // deleted.
    const auto *window = ANode ? static_cast<const QPointer<QWidget> *>(ANode->Data()) : nullptr;
    return window ? window->data() : nullptr;
}

TGxTreeNode *TOrviSpaceDesignTreeControllor::FindNode(const QWidget *AWindow) const
{
    TGxTree &tree = FSpaceTreeView.Tree();
    // Without the test on AWindow a search for null would match the first group node, since that
    // has no window either.
    for (int i = 0; i < tree.Count(); ++i)
        if (TGxTreeNode *node = tree.Items(i); AWindow && NodeWindow(node) == AWindow)
            return node;
    return nullptr;
}

void TOrviSpaceDesignTreeControllor::Build()
{
    FSpaceTreeView.BeginUpdate();
    // Forgotten before the tree is cleared, because it would point to a deleted node. FNodeWindows
    // is emptied after the tree, as the nodes hold addresses into it.
    FSelectedNode = nullptr;
    FSpaceTreeView.Tree().Clear();
    FNodeWindows.clear();
    FRootNodeList.clear();
    FRootWindowNode = AddNode(nullptr, QStringLiteral("窗口"), WindowImage);
    FMainFormNode = AddNode(FRootWindowNode, QStringLiteral("表单"), WindowImage);
    for (const TPanelNode &entry : PanelNodes) {
        TOrviDockPanel *panel = FOwner.DockServer().Panels()[std::size_t(entry.Side)];
        TGxTreeNode *node = AddNode(FMainFormNode, QString::fromUtf8(entry.Caption), entry.Image);
        FRootNodeList.emplace_back(node, panel);
        // The panel calls back into this object during the call and hangs its splits and windows
        // below the node.
        panel->DockManager().GetStruct(StructNode(node), this);
    }
    for (QWidget *window : FOwner.FloatingWindows())
        AddFloatingWindow(window);
    FSpaceTreeView.ExpandAll();
    FSpaceTreeView.EndUpdate(true);
    // The rows changed under the current one.
    SelectZone(FOwner.ActivatedView());
}

void TOrviSpaceDesignTreeControllor::AddFloatingWindow(QWidget *AWindow)
{
    // A plain floating view matches neither cast: it shows its own title and gets no children. The
    // ending is added to all three kinds, so a view titled \"A\" becomes \"A窗体\" and a tab host
    // \"多标签页窗体\".
    auto *conjoin = dynamic_cast<TOrviDockConjoinHostForm *>(AWindow);
    auto *tabs = dynamic_cast<TOrviDockTabHostForm *>(AWindow);
    const QString caption = conjoin ? QStringLiteral("多窗体分格") : tabs ? QStringLiteral("多标签页") : AWindow->windowTitle();
    const int image = conjoin ? OrientationImage(conjoin->ConjoinPanel()->DockManager().GetOrientation())
                      : tabs  ? TabHostImage
                              : ViewImage;
    TGxTreeNode *node = AddNode(nullptr, caption + QStringLiteral("窗体"), image, AWindow);
    if (conjoin)
        conjoin->ConjoinPanel()->DockManager().GetStruct(StructNode(node), this);
    else if (tabs && tabs->RealPageContrl())
        tabs->RealPageContrl()->GetStruct(StructNode(node), this);
}

TOrviDockStructNode *TOrviSpaceDesignTreeControllor::AddControlNode(TOrviDockStructNode *AParent, QWidget *AControl,
                                                                    TOrviDockOrientation)
{
    // The orientation is not used, as the splits have nodes of their own. The returned node is the
    // parent under which the docking may put the contents of a tab host.
    const bool tabHost = dynamic_cast<TOrviDockTabHostForm *>(AControl);
    return StructNode(AddNode(TreeNode(AParent), tabHost ? QStringLiteral("多标签页") : AControl->windowTitle(),
                              tabHost ? TabHostImage : ViewImage, AControl));
}

TOrviDockStructNode *TOrviSpaceDesignTreeControllor::AddSplitNode(TOrviDockStructNode *AParent,
                                                                  TOrviDockOrientation AOrientation)
{
    // A split node stands for no window, so selecting it focuses nothing.
    return StructNode(AddNode(TreeNode(AParent), OrientationCaption(AOrientation), OrientationImage(AOrientation)));
}

TGxTreeNode *TOrviSpaceDesignTreeControllor::SelectedNode() const
{
    return FSelectedNode;
}

void TOrviSpaceDesignTreeControllor::SelectZone(QWidget *AView)
{
    // The guard covers the case that NodeSelected is just focusing a window and the activation is
    // reported back here. A view without a node leaves the selection as it was.
    if (!AView || FUpdateCtrl.IsUpdating())
        return;
    TGxTreeNode *node = FindNode(AView);
    if (!node)
        return;
    // Moving the current row can report a selection, which NodeSelected ignores while this is
    // held. That is why the selected node, buttons and properties are set by hand below.
    FUpdateCtrl.BeginUpdate();
    FSpaceTreeView.ChangeCurrent(QPoint(FSpaceTreeView.TreeColumn(), node->RowIndex()), true, true);
    FUpdateCtrl.EndUpdate();
    FSelectedNode = node;
    UpdateSpaceToolEnable(node);
    UpdateNodeProp(node);
}

// A unit view is brought forward in its host first.
void TOrviSpaceDesignTreeControllor::SelectWindow(TGxTreeNode &ANode, QWidget &AWindow)
{
    auto *view = dynamic_cast<TDockSheetUnitView *>(&AWindow);
    if (!view) {
        AWindow.setFocus();
        return;
    }
    // Only a parent node that stands for a window counts; a view directly under a panel or split
    // skips this. For a view in a tab host the host gets the focus, then its page is chosen, then
    // the view itself is selected.
    if (QWidget *parent = ANode.Parent() ? NodeWindow(ANode.Parent()) : nullptr) {
        parent->setFocus();
        if (auto *host = dynamic_cast<IOrviDockHostForm *>(parent))
            host->SelectDock(view);
    }
    view->SelectView();
}

void TOrviSpaceDesignTreeControllor::NodeSelected(TGxTreeNode *ANode)
{
    if (FUpdateCtrl.IsUpdating())
        return;
    // Set for group nodes too, since GetSelectDockServerPanel depends on it. A null node is
    // allowed and clears the selection.
    FSelectedNode = ANode;
    if (QWidget *window = NodeWindow(ANode)) {
        FUpdateCtrl.BeginUpdate();
        SelectWindow(*ANode, *window);
        FUpdateCtrl.EndUpdate();
    }
    UpdateSpaceToolEnable(ANode);
    UpdateNodeProp(ANode);
}

void TOrviSpaceDesignTreeControllor::UpdateSpaceToolEnable(TGxTreeNode *ANode)
{
    TSpaceDesignLayout &d = FOwner;
    QWidget *window = NodeWindow(ANode);
    // A window on a tab page cannot be split there, but a page can still be added. A view on a tab
    // page has both split buttons off and page, float and delete on; a view docked straight into a
    // panel has all five on.
    const bool inTab = window && dynamic_cast<TOrviDockTabPageControl *>(OrviHostDockSite(window));
    const bool pageable = dynamic_cast<TDockSheetUnitView *>(window) || dynamic_cast<TOrviDockTabHostForm *>(window);
    d.btnAddHorz->setEnabled(window && !inTab);
    d.btnAddVert->setEnabled(window && !inTab);
    d.btnAddPage->setEnabled(pageable);
    d.btnFloat->setEnabled(pageable);
    d.btnDelView->setEnabled(pageable);
    // Shown only for a group node with nothing below it, such as an empty panel.
    d.btnAddView->setVisible(!window && ANode && !ANode->HasChildren());
    // The menu buttons copy the state just set, so they have to come after their main buttons.
    d.btnAddHorzMenu->setEnabled(d.btnAddHorz->isEnabled());
    d.btnAddVertMenu->setEnabled(d.btnAddVert->isEnabled());
    d.btnAddPageMenu->setEnabled(d.btnAddPage->isEnabled());
}

void TOrviSpaceDesignTreeControllor::UpdateNodeProp(TGxTreeNode *ANode)
{
    TSpaceDesignLayout &d = FOwner;
    d.pnlPropTitle->setText(ANode ? ANode->Caption() + QStringLiteral("-属性:") : QStringLiteral("属性"));
    d.treeGridProperty->setEnabled(ANode);
    IPropertySupport *support = nullptr;
    // The test for a node matters before the first Build, when both stored nodes are null and a
    // null argument would otherwise match the window proxy.
    if (ANode && ANode == FRootWindowNode)
        support = &d.WindowProxy();
    else if (ANode && ANode == FMainFormNode)
        support = &d.FormControlProxy();
    else
        support = WindowSupport(NodeWindow(ANode));
    // Called with null as well, for panels, splits and windows that are gone, so the properties of
    // the node before do not stay.
    FLayoutPropEditor->Initial(support);
}

void TOrviSpaceDesignTreeControllor::UpdateViewNodeCaption(QWidget *AView, const QString &ACaption,
                                                           bool AIsUPdateNodeProp)
{
    TGxTreeNode *node = FindNode(AView);
    if (!node)
        return;
    // The caption is set first because UpdateNodeProp builds the pane's title from it.
    node->SetCaption(ACaption);
    if (AIsUPdateNodeProp)
        UpdateNodeProp(node);
}

TOrviDockPanel *TOrviSpaceDesignTreeControllor::GetSelectDockServerPanel() const
{
    // FRootNodeList holds panel nodes only, so a view or split inside a panel gives null, as does
    // no selection.
    for (const auto &[node, panel] : FRootNodeList)
        if (node == FSelectedNode)
            return panel;
    return nullptr;
}
