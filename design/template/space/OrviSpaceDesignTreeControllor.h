#pragma once
// The structure tree of the space layout designer: "窗口" > "表单" > the
// five docking panels (top, main, bottom, left, right) with the splits, tab
// hosts and unit views the docking describes into them, then one root per
// floating window. Selecting a node focuses its window, sets the
// designer's buttons and shows the node's properties below the tree (the
// window and form proxies for those two nodes). A node's data is the window
// it stands for, kept guarded: a window gone since the last build selects
// nothing. Main thread only.

#include "OrviDockIntf.h"
#include "OrviPropTreeEditor.h"
#include "OrviTreeNodeActionHelper.h"
#include "OrviUpdateController.h"

#include <QtCore/QPointer>

#include <deque>
#include <memory>
#include <vector>

class TGxCustomTreeGrid;
class TGxTreeNode;
class TOrviDockPanel;
class TSpaceDesignLayout;

// The property grid of the designer; its changes are the designer's.
class TOrviLayoutPropEditor : public TOrviPropTreeEditor
{
public:
    TOrviLayoutPropEditor(TSpaceDesignLayout &AOwnerForm, TGxCustomTreeGrid *APropGrid);

private:
    TSpaceDesignLayout &FOwnerForm;
};

class TOrviSpaceDesignTreeControllor : public IOrviDockStructLoader
{
public:
    explicit TOrviSpaceDesignTreeControllor(TSpaceDesignLayout &AOwner);
    ~TOrviSpaceDesignTreeControllor() override;

    void Build();
    // Selects the node of the view and updates tools and properties;
    // nothing for none or while the controller itself selects.
    void SelectZone(QWidget *AView);
    void UpdateSpaceToolEnable(TGxTreeNode *ANode);
    void UpdateNodeProp(TGxTreeNode *ANode);
    void UpdateViewNodeCaption(QWidget *AView, const QString &ACaption, bool AIsUPdateNodeProp);
    // The docking panel of the selected panel node; none for another node.
    TOrviDockPanel *GetSelectDockServerPanel() const;

    TGxTreeNode *RootWindowNode() const { return FRootWindowNode; }
    TGxTreeNode *MainFormNode() const { return FMainFormNode; }
    // The window a node stands for; none for group nodes and windows gone.
    QWidget *NodeWindow(const TGxTreeNode *ANode) const;
    TGxTreeNode *FindNode(const QWidget *AWindow) const;
    TOrviLayoutPropEditor &PropEditor() const { return *FLayoutPropEditor; }
    // The node the user or SelectZone selected last.
    TGxTreeNode *SelectedNode() const;
    // What a click on the node does.
    void NodeSelected(TGxTreeNode *ANode);

    TOrviDockStructNode *AddControlNode(TOrviDockStructNode *AParent, QWidget *AControl,
                                        TOrviDockOrientation AOrientation) override;
    TOrviDockStructNode *AddSplitNode(TOrviDockStructNode *AParent, TOrviDockOrientation AOrientation) override;

private:
    TGxTreeNode *AddNode(TGxTreeNode *AParent, const QString &ACaption, int AImage, QWidget *AWindow = nullptr);
    void AddFloatingWindow(QWidget *AWindow);
    void SelectWindow(TGxTreeNode &ANode, QWidget &AWindow);

    TSpaceDesignLayout &FOwner;
    TGxCustomTreeGrid &FSpaceTreeView;
    // The five panel nodes and their panels, in tree order.
    std::vector<std::pair<TGxTreeNode *, TOrviDockPanel *>> FRootNodeList;
    TGxTreeNode *FRootWindowNode = nullptr;
    TGxTreeNode *FMainFormNode = nullptr;
    std::deque<QPointer<QWidget>> FNodeWindows;
    TGxTreeNode *FSelectedNode = nullptr;
    TOrviUpdateController FUpdateCtrl;
    TOrviTreeNodeActionHelper FTreeNodeAction;
    std::unique_ptr<TOrviLayoutPropEditor> FLayoutPropEditor;
};
