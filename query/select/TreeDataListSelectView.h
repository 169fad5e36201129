#pragma once
// "树形列表": the dialog that picks a node of the tree a tree-select data
// interface returns (catalogues, departments, folders). The tree shows in a
// tree grid whose records come from the result's table map; a node that
// supposes children not yet loaded is run again on expanding with its key
// as the system parameter "rootID". Ticked nodes are listed on the right
// (hidden in single-select mode, where a tick replaces the last one).
//
// A node's text is its column-1 text, or with the source's return-path
// flag the column-1 texts from its root down joined by the source's
// delimiter; its key is the record's value of the table map's key field.
// In leaf-only mode (the result's flag at run time, the given flag at
// design time) only nodes without children, loaded or supposed, take a
// tick.
//
// The result's client formula runs in the dialog: its list buttons fill
// the toolbar at the top (hidden while it has none), and its procedures run
// as in every pick dialog.
//
// Run as a whole by Execute, or made and driven by a view that keeps it
// (Init, UpdateView, SetDefValue, FOnSelect). Main thread only.

#include "OrviTemplateFuncClientEventAnalyser.h"
#include "OrviTemplateFuncResultView.h"
#include "OrviTreeSelectOperateInfo.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QToolBar;
class TOrviClientFormula;
class TGxTreeNode;
class TOrviBizField;
class TOrviFieldMap;
class TOrviListSelectQueryInfo;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;
class TOrviTreeGrid;
class TOrviTreeListSelectSpecResult;
class TOrviTreeQueryDataSrc;
class TOrviWaitedSpecRunner;
class TVornDataGrid;

// The tree dialog's analyser: that of every pick dialog.
class TOrviTreeClientEventAnalyser : public TOrviTemplateFuncClientEventAnalyser
{
public:
    using TOrviTemplateFuncClientEventAnalyser::TOrviTemplateFuncClientEventAnalyser;
};

class TTreeDataListSelectView : public TOrviListFuncResultView
{
    Q_OBJECT
public:
    explicit TTreeDataListSelectView(QWidget *AOwner = nullptr);
    ~TTreeDataListSelectView() override;

    // Runs the tree (false without a dialog when the run fails), ticks and
    // reveals the node of AKey, or else of the text ASelectNodeCaption, and
    // shows the dialog. On OK both receive the text and key of the first
    // ticked node in tree order (empty when none is); true on OK.
    static bool Execute(TOrviRunSpecManager &ARunSpecManager, const TOrviQueryFuncDataSrc &ASrcConfig,
                        TOrviListSelectQueryInfo *AQueryInfo, const TOrviTreeSelectOperateInfo &ATreeOpearteInfo,
                        QString &ASelectNodeCaption, QString &AKey);
    static bool Execute(TOrviRunSpecManager &ARunSpecManager, const TOrviQueryFuncDataSrc &ASrcConfig,
                        TOrviListSelectQueryInfo *AQueryInfo, const TOrviTreeSelectOperateInfo &ATreeOpearteInfo,
                        QString &ASelectCaption);
    // As Execute, over ASpec, the tree already run for the source and body
    // (borrowed); later levels run through ARunner when one is given (as
    // RunOnThread), else through ARunSpecManager.
    static bool ExecuteWithSpec(TOrviTreeListSelectSpecResult &ASpec, TOrviRunSpecManager &ARunSpecManager,
                                const TOrviQueryFuncDataSrc &ASrcConfig, TOrviListSelectQueryInfo *AQueryInfo,
                                const TOrviTreeSelectOperateInfo &ATreeOpearteInfo, QString &ASelectNodeCaption,
                                QString &AKey, TOrviWaitedSpecRunner *ARunner = nullptr);

    // Binds the manager (which also gives the page), the source (a tree
    // source, else EInvalidCast) and the query body, all borrowed; without
    // a body the dialog makes its own, page info off.
    void Init(TOrviRunSpecManager &ARunSpecManager, const TOrviQueryFuncDataSrc &ASrcConfig,
              TOrviListSelectQueryInfo *AQueryInfo);
    void SetTreeOpearteInfo(const TOrviTreeSelectOperateInfo &AValue) { FTreeOpearteInfo = AValue; }
    // From now on the tree's runs (its levels, a refresh) go through
    // ARunner (borrowed): on its threads, waited for with the main loop
    // running; a run asked for while one is out gives none.
    void RunOnThread(TOrviWaitedSpecRunner &ARunner) { FWaitedRunner = &ARunner; }
    // The tree run with the body as it stands; a failure is shown and
    // gives none.
    TOrviTreeListSelectSpecResult *RunTreeQuery();
    // Shows the result (borrowed: it must outlive the dialog); true.
    bool UpdateView(TOrviTreeListSelectSpecResult &ASpec, bool AMultiSelect);
    // Ticks the nodes with a cell holding one of the comma-separated texts
    // (any case): the first such node, or in multi-select mode every one.
    void SetDefValue(const QString &ADefValue);
    // Ticks and reveals the first node whose text is ACaption.
    void SelectNodeByCaption(const QString &ACaption);
    // The same for the first node whose key, or else text, is AKey.
    void SelectNodeByKey(const QString &AKey);
    // From the cell right of the current one, wrapping round to it.
    void Find();

    bool IsOnlySelectLeafNode() const;
    // Ticked nodes in tree order.
    std::vector<TGxTreeNode *> CheckedNodes() const;
    QString GetNodeText(const TGxTreeNode &ANode) const;
    QString GetNodeKey(const TGxTreeNode &ANode) const;

    // The list-view hooks.
    TGxCustomDataGrid *GetListGrid() override;
    TOrviQueryInfo &GetQueryInfo() override;
    QWidget *GetThumbnailParent() override;
    bool IsTreeList() override { return true; }
    bool IsQueryRowEnabled() override { return false; }
    void DoBareLoadDataList(TOrviDataTable &ADataTable) override;
    // The table map's key field is hidden, and looked up after the build.
    void InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName, TOrviTableMap &ATableMap,
                             bool IsHasQueryRow, const QString &AQueryRowTitle) override;
    TOrviClientEventAnalyser *GetClientEventAnalyser() override;
    QWidget *GetMainToolBarCtrl() override;
    // The tree run again and shown in single-select mode; a failed run
    // leaves the tree as it was.
    void Refresh() override;
    // The tree grid as it shows, its fixed rows included.
    void SaveToExcel(bool IsCSV, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam) override;

    // With the current cell's text and the current record's key.
    std::function<void(const QString &ACaption, const QString &AKeyValue)> FOnSelect;

    QToolBar *toolBarFunc;
    QLineEdit *edtFind;
    QPushButton *btnFind;
    TOrviTreeGrid *treeGridValue;
    QWidget *pnlSelect;
    TVornDataGrid *gridSelect;
    QPushButton *btnAdd;
    QPushButton *btnAddAll;
    QPushButton *btnDel;
    QPushButton *btnClear;
    QPushButton *btnMoveUp;
    QPushButton *btnMoveDown;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    // Raises EOrviErrorInvokeMethodException: the dialog is no page.
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    // Shows ASpec with the node of AKey (else of the caption) ticked; on OK
    // both receive the first ticked node's text and key.
    bool ShowSelection(TOrviTreeListSelectSpecResult &ASpec, const TOrviTreeSelectOperateInfo &ATreeOpearteInfo,
                       QString &ASelectNodeCaption, QString &AKey);
    QWidget *CreateFindPanel();
    QWidget *CreateSelectPanel();
    QWidget *CreateBottomPanel();
    void InitTreeGrid();
    void InitClientEvents(TOrviTreeListSelectSpecResult &ASpec);
    void FitTreeColumn();
    static void MakeTreeStruct(TOrviTableMap &ATableMap, TOrviFieldMap &AKey);
    void ApplyCheckBoxes(TGxTreeNode *AFrom);
    void ShowExpandLevel();
    void DelayLoad(TGxTreeNode *ANode);
    void NodeCheckChanged(TGxTreeNode *ANode);
    void NodeTicked(TGxTreeNode &ANode);
    void UntickOthers(const TGxTreeNode &AKept);
    int SelectRowOf(const TGxTreeNode &ANode) const;
    void TickAndReveal(TGxTreeNode &ANode, bool AMakeCurrent);
    void Reveal(TGxTreeNode &ANode);
    bool CanTick(const TGxTreeNode &ANode) const;
    // How the node came: with the shown tree, or by a delay load.
    enum class TNodeLoad { WithTree, OnDemand };
    bool HasCheckBox(const TGxTreeNode &ANode, TNodeLoad ALoad) const;
    bool FindFrom(int ACol, int ARow, int AToRow, const QString &AText);
    void TickCurrent();
    void TickAll();
    void UntickSelectRow();
    void ClearSelect();
    void MoveSelectRows(int AOffset);
    void OkClick();
    TOrviBizObject *NodeRecord(const TGxTreeNode &ANode) const;
    template <class TProc>
    void ForAllNodes(TProc AProc) const;

    TOrviRunSpecManager *FRunSpecManager = nullptr;
    TOrviWaitedSpecRunner *FWaitedRunner = nullptr;
    const TOrviTreeQueryDataSrc *FSrcConfig = nullptr;
    TOrviListSelectQueryInfo *FQueryInfo = nullptr;
    std::unique_ptr<TOrviListSelectQueryInfo> FOwnedQueryInfo;
    TOrviBizField *FKeyField = nullptr;
    bool FIsUpdating = false;
    bool FMultiSelect = false;
    TOrviTreeSelectOperateInfo FTreeOpearteInfo = TOrviTreeSelectOperateInfoFactory::CreateRunTimeTreeOperateInfo();
    TOrviTreeListSelectSpecResult *FSpec = nullptr;
    std::unique_ptr<TOrviClientFormula> FClientFormula;
    std::unique_ptr<TOrviTreeClientEventAnalyser> FClientEventAnalyser;
};
