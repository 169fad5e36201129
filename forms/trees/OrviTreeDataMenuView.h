#pragma once
// A drop-down of hierarchical choices under a cell or control: a navigation
// tree (row 0 its hidden root, the nodes from row 1) that the owner fills
// through OnLoadData or UpdateData2 and whose chosen node OnSelect reports.
// A click on a node, or Enter on a tree with nodes, closes the popup first
// and then chooses; Up and Down move the current row within the nodes.
// While OnSelect runs the popup refuses to close. Main thread only.

#include "OrviPopupMenuView.h"

#include <functional>
#include <memory>

class TGxTreeNode;
class TOrviTreeDataMenuView;
class TOrviTreeNodeActionHelper;
class TOrviVornGridNaviTreeView;

using TOrviOnSelectNodeEvent = std::function<void(TOrviTreeDataMenuView *Sender, TGxTreeNode *APromptNode)>;
using TOrviOnTreeViewEvent = std::function<void(TOrviTreeDataMenuView *Sender, TOrviVornGridNaviTreeView *ATreeView)>;
using TOrviOnTreeViewProc = TOrviOnTreeViewEvent;

class TOrviTreeDataMenuView : public TOrviPopupMenuView
{
    Q_OBJECT
public:
    static constexpr int DefaultRowHeight = 25;

    // AInitTreeView, when given, is told of the tree once it is set up.
    explicit TOrviTreeDataMenuView(QWidget *AOwner = nullptr, const TOrviOnTreeViewEvent &AInitTreeView = {});
    ~TOrviTreeDataMenuView() override;

    TOrviVornGridNaviTreeView &TreeDataGrid() const { return *FTreeDataGrid; }
    // Raises OnLoadData with the tree.
    void UpdateData();
    void UpdateData2(const TOrviOnTreeViewProc &AProc);
    // The heights of the node rows, plus 1.
    int GetContentHeight() const;
    bool IsOnSelecting() const { return FIsOnSelecting; }

    bool CanHide() override;
    // Alt closes; Enter (always taken) chooses the current node of a tree
    // with nodes; Up and Down (taken) move within the nodes; a key while
    // the popup is hidden, Shift and the rest go on.
    bool DoHandleKeyDown(const QKeyEvent &AEvent) override;

    TOrviOnSelectNodeEvent OnSelect;
    TOrviOnTreeViewEvent OnLoadData;

private:
    void InitTree(const TOrviOnTreeViewEvent &AInitTreeView);
    void MoveCurrentRow(int AStep);
    // Closes, then chooses ANode.
    void CloseAndSelect(TGxTreeNode *ANode);
    void SelectNode(TGxTreeNode *ANode);

    bool FIsOnSelecting = false;
    std::unique_ptr<TOrviTreeNodeActionHelper> FTreeNodeActionHelper;
    TOrviVornGridNaviTreeView *FTreeDataGrid = nullptr;
};
