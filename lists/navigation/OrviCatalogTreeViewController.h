#pragma once
// Mirrors a catalogue tree into the tree of a tree grid, reloads single
// nodes from the server, and saves and restores which rows are expanded and
// which row is current.
//
// Every row node and its catalogue node point at each other through their
// data pointers, and the row's second note holds the catalogue node's form
// id; a catalogue node that is not shown has no row. The grid is borrowed;
// the data source is owned only when the controller made it. Main thread.
//
// The state object: {"explands": [form ids of the expanded rows that have
// children, in pre-order], "lastRow": {"isTemp", "templateName", "id"} of
// the current row, when there is one}.

#include <JsonNode.h>

#include <QtCore/QString>

#include <functional>
#include <memory>

class TGxCustomTreeGrid;
class TGxTreeNode;
class TOrviCatalogNode;
class TOrviCatalogTree;
class TOrviTreeNodeActionHelper;
struct TOrviBizPageService;

class TOrviCatalogTreeViewController
{
public:
    using TSelectNodeEvent = std::function<void(TOrviCatalogNode *ANode)>;
    // X and Y are screen coordinates; ANode is nothing for empty space. A
    // handler that leaves AGoOn false consumes the right click.
    using TPopupEvent = std::function<void(TOrviCatalogNode *ANode, int X, bool &AGoOn, int Y)>;

    TOrviCatalogTreeViewController();
    virtual ~TOrviCatalogTreeViewController();
    TOrviCatalogTreeViewController(const TOrviCatalogTreeViewController &) = delete;
    TOrviCatalogTreeViewController &operator=(const TOrviCatalogTreeViewController &) = delete;

    // Binds the grid's delay load, double clicks, clicks and current-row changes.
    void InitTreeView(TGxCustomTreeGrid *ATreeView);
    // A borrowed data source; a tree owned before is freed.
    void InitSrc(TOrviCatalogTree *ADataSrcTree);
    // An own data source bound to the page service.
    void InitSrc(const TOrviBizPageService &APageService);

    TGxCustomTreeGrid *TreeView() const { return FTreeView; }
    TOrviCatalogTree *DataSrcTree() const { return FDataSrcTree; }

    // Rebuilds the grid from the children of AStartSrcRootNode, or from the
    // data source's top-level nodes.
    void UpdateView(TOrviCatalogNode *AStartSrcRootNode = nullptr);
    // Reloads the node from the server and rebuilds its rows, keeping the
    // expanded rows of its subtree; rebuilds the whole grid for a node
    // without a row. Errors of the client's family are swallowed.
    void ReloadNodeAndRefresh(TOrviCatalogNode *ACatalogNode);
    void ReloadNodeAndRefresh(const QString &ANodeClassTemplateName, const QString &ACatalogID);
    void RemoveNode(const QString &ANodeClassTemplateName, const QString &AFormID);

    // The state of ARow's subtree, or of the whole tree without a row.
    plat::JsonPtr SaveState(TGxTreeNode *ARow = nullptr) const;
    // Without a state object: row 1 becomes current and every row collapses.
    // The first row ends expanded either way.
    void LoadState(const plat::JsonPtr &AState, TGxTreeNode *ARow = nullptr);

    TSelectNodeEvent OnSelectNode;
    TPopupEvent OnPopupEvent;

protected:
    // A collapsed row whose children are not loaded yet is being expanded.
    virtual void DoTreeNodeDelayLoad(TGxTreeNode *ARow);
    // Reloads one catalogue node from the server.
    virtual void ReloadCatalogNode(TOrviCatalogNode *ANode);

private:
    class TDoubleClickWatcher;

    void AddRows(TGxTreeNode *AParentRow, const TGxTreeNode *ASrcParent);
    void AddRow(TGxTreeNode *AParentRow, TOrviCatalogNode *ANode);
    void RefreshRow(TGxTreeNode *ARow, TOrviCatalogNode *ANode);
    void ReloadRowNode(TGxTreeNode *ARow, TOrviCatalogNode *ANode);
    void ClearSourceLinks();
    void ToggleRow(int ARow);
    TGxTreeNode *RowNode(int ARow) const;
    TGxTreeNode *StateCurrentRow(TGxTreeNode *ARow) const;
    void RestoreExpanded(const plat::JsonPtr &AState, TGxTreeNode *ARow);
    void RestoreCurrentRow(const plat::JsonPtr &ALastRow);
    void DoSelectNode(TGxTreeNode *ARow);
    void DoPopup(TGxTreeNode *ARow, int X, int Y, bool &IsContinue);

    TGxCustomTreeGrid *FTreeView = nullptr;
    TOrviCatalogTree *FDataSrcTree = nullptr;
    std::unique_ptr<TOrviCatalogTree> FOwnedDataSrcTree;
    std::unique_ptr<TOrviTreeNodeActionHelper> FTreeNodeActionHelper;
    std::unique_ptr<TDoubleClickWatcher> FDoubleClickWatcher;
};
