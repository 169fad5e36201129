#pragma once
// The data sources of one case of a business code block, shown in the tree
// grid treeGridSrcObj (one row per source, children below their parent):
// "变量名" (its cell note keeps the last accepted name), "数据源" (the table
// path or the data interface's caption), "数据源查询条件" (a table's filter,
// or a data interface's parameter bindings as lines "name=value" ended by
// CR LF), "多记录" and the hidden "表数据类型" (checked for a table).
//
// Each row keeps its source (a copy without children) and, for a table,
// the template and table it resolved to. Showing a case builds the rows
// from its source manager; storing rebuilds the manager from the rows.
// A data interface shows its definition's caption and offers its fields
// under the variable name (through a template converted from it).
// A source whose template, table or interface the server definitely lacks
// (its error answer 404, or the own template lacking the interface) is dropped
// (after its siblings are shown); one that cannot be checked for want of
// an answer is kept as stored, read-only, and the error is shown once.
//
// Among siblings at most one source has children and may deliver many
// records ("多记录"). Variable names are unique within the case, apart
// from every source text and from the destination template's name,
// ignoring case. Events of the grid while the shared update bracket is
// open do nothing. Main thread only.

#include <QtCore/QObject>
#include <QtCore/QString>

#include <exception>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IOrviBizClass;
class IOrviBizTemplate;
class IOrviDataSpecSelectView;
class IOrviTemplateFuncInfo;
class QTimer;
class TExpressView;
class TGxTreeNode;
class TOrviDataSpecHelper;
class TOrviDataSrcManager;
class TOrviListSelectDefine;
class TOrviListSelectTemplateConverter;
class TOrviQueryFuncDataSrcObjFinder;
class TParamManagerView;
class TOrviSrcObjectFinder;
class TOrviTableMap;
class TOrviUpdateController;
class TOrviUserTemplate;
class TTableSelectView;
class TVornTreeGrid;

class TOrviBizCaseDataSrcConfigControl : public QObject
{
    Q_OBJECT

public:
    enum TDataSrcCol { dcVarName = 1, dcSrcObject = 2, dcCondition = 3, dcMultiRecord = 4, dcIsTable = 5 };

    // Where the menus' "同级数据源" and "子数据源" add or paste.
    enum class TSrcLevel { Sibling, Child };

    explicit TOrviBizCaseDataSrcConfigControl(TOrviUpdateController &AUpdateCtrler);
    ~TOrviBizCaseDataSrcConfigControl() override;
    TOrviBizCaseDataSrcConfigControl(const TOrviBizCaseDataSrcConfigControl &) = delete;
    TOrviBizCaseDataSrcConfigControl &operator=(const TOrviBizCaseDataSrcConfigControl &) = delete;

    void InitSrcTemplate(TOrviUserTemplate *ASrcTemplate) { FSrcTemplate = ASrcTemplate; }
    // Sets the columns and takes the grid's events.
    void InitDataSrcTreeGrid(TVornTreeGrid &AGrid);
    // The shared table picker; its buffer resolves table paths.
    void InitTableSelectView(TTableSelectView *AView) { FTableSelectView = AView; }
    void UpdateDestTemplate(const IOrviBizTemplate *ADestTemplate) { FDestTemplate = ADestTemplate; }
    // The destination table of the object process shown.
    void UpdateDestTableMap(const IOrviBizClass *ADestTableMap) { FDestTableMap = ADestTableMap; }
    // Where the definitions of other templates' data interfaces come from.
    void InitDataSpecHelper(TOrviDataSpecHelper *ADataSpecHelper) { FDataSpecHelper = ADataSpecHelper; }

    // Shows the sources of the manager (kept for storing).
    void UpdateSrcObjFinderGrid(TOrviDataSrcManager *ASrcObjManager);
    // Rebuilds the manager from the rows.
    void SaveDataSrc();
    // Asks about every row without name or condition; false for No.
    bool CheckConfig();
    // The variable names, top to bottom, with their nodes.
    std::vector<std::pair<QString, TGxTreeNode *>> GetVarNameList() const;
    // Offers every named table source to the editor under its variable name.
    void AppendSrcObjToExpressView(TExpressView &AExpressView) const;

    // A table chosen in the picker: a new row under AddParentNode, or the
    // current row's source replaced when there is none.
    void SelectTableSrc(TOrviUserTemplate *ATemplate, TOrviTableMap *ATableMap, const QString &ATablePath);
    // Opens the data interface selection (list selects); a choice adds a
    // row under AParentNode (none: the top level) and, 600 ms later, opens
    // the parameter popup of the row.
    void AddDataSpecSrc(TGxTreeNode *AParentNode);
    // The selection, prepared once with this controller's choice.
    IOrviDataSpecSelectView *SpecSelectView();
    // What the selection reports: the chosen interface, or none to drop
    // the current row when not adding.
    void DataSpecChosen(const IOrviTemplateFuncInfo &AFuncInfo);
    // The delay before the parameter popup of a chosen interface.
    QTimer &ParamPopupDelay() const { return *FParamPopupDelay; }
    // The source of the current row chosen anew: a data interface in the
    // selection positioned on it, a table in the table picker at the cell.
    void EditDataSrcObj();
    void DelDataSrcRow();
    // "刷新": the current data interface's definition is fetched anew and
    // every row of that interface shows it.
    void RefreshSelectDataSrcRow();
    // The condition of the current row: a table's filter in the editor, a
    // data interface's parameters in the popup.
    void EditSrcObjCondition();
    // The popup, made on the first use.
    TParamManagerView *ParamManagerView() const { return FParamManagerView.get(); }
    void CopyDataSrc(bool IsIncludeSub) const;
    // Pastes the clipboard's sources under the parent (none: the top level).
    void PasteDataSrc(TGxTreeNode *AParentNode);
    // False, with "同级节点[<sibling>]已是多记录节点, ..." shown, when a sibling
    // of the node already has children.
    bool CanInsertSubDataSrc(TGxTreeNode *ADataSrcNode) const;
    // The parent for ALevel: a sibling goes under the current row's parent,
    // a child under the current row (false when it may not take one); the
    // top level without a current data row.
    bool TargetParent(TSrcLevel ALevel, TGxTreeNode *&AParent) const;

    TGxTreeNode *AddParentNode() const { return FAddParentNode; }
    // The virtual root stands for the top level.
    void SetAddParentNode(TGxTreeNode *AValue) { FAddParentNode = AValue; }
    bool HasChanged() const { return FHasChanged; }
    TVornTreeGrid &Grid() const { return *FDataSrcTreeGrid; }

    // The host's editor, cleared and given the own template with the class
    // of the source combo; the controller adds the destination and sources.
    std::function<TExpressView *()> OnGetExpressView;
    // Before the table picker pops up for a row's table.
    std::function<void()> OnNoticeSelectTableSrc;

Q_SIGNALS:
    // The case shown has edits not stored yet.
    void CaseChanged();
    // A source got a new variable name.
    void VarNameChanged(const QString &ANewName, const QString &AOldName);

private:
    struct TSrcRow;
    enum class TResolve { Found, Missing, Kept };

    TSrcRow *RowOf(const TGxTreeNode *ANode) const;
    TSrcRow *RowAt(int ARow) const;
    int RowOfNode(const TGxTreeNode &ANode) const;
    TGxTreeNode *NodeAt(int ARow) const;
    TGxTreeNode &ParentOrRoot(TGxTreeNode *AParent) const;
    // Top-level nodes stand under the tree's virtual root.
    TGxTreeNode &ParentOf(const TGxTreeNode &ANode) const;
    void Changed();

    // Showing and storing.
    void AddSourceRows(TGxTreeNode &AParent, TOrviSrcObjectFinder &AList);
    TResolve ResolveSpec(const TOrviQueryFuncDataSrcObjFinder &ASource, TOrviListSelectDefine *&ADefine) const;
    TResolve ResolveTable(const QString &ASrcObject, TOrviUserTemplate *&ATemplate, TOrviTableMap *&ATableMap) const;
    TGxTreeNode &AddSourceRow(TGxTreeNode &AParent, std::unique_ptr<TOrviSrcObjectFinder> ASource,
                              TOrviUserTemplate *ATemplate, TOrviTableMap *ATableMap);
    void ShowRowTexts(TGxTreeNode &ANode);
    void ShowLoadErrorOnce(const std::exception &E) const;
    void SaveChildren(const TGxTreeNode &ANode, TOrviSrcObjectFinder &AList) const;
    void SaveNode(const TGxTreeNode &ANode, TOrviSrcObjectFinder &AList) const;

    // Names.
    QString MakeVarName(const TGxTreeNode *ANode, const QString &ACandidate) const;
    bool IsNameTaken(const TGxTreeNode *ANode, const QString &AName) const;
    void VarNameEdited(int ARow);
    void ReplaceInDescendants(TGxTreeNode &ANode, const QString &AOldName, const QString &ANewName);

    // Multi-record rule.
    TGxTreeNode *BlockingSibling(TGxTreeNode &ANode) const;
    void AdjustParent(TGxTreeNode &AParent);
    void MultiRecordChanged(int ARow);
    void SetMultiRecord(TGxTreeNode &ANode, bool AValue);
    void ClearSiblingsMultiRecord(TGxTreeNode &ANode);
    // The first child delivering many records, or none.
    TGxTreeNode *MultiRecordChild(TGxTreeNode &AParent) const;
    // Pasted names made unique against the grid and each other.
    void MakePastedNamesUnique(TOrviDataSrcManager &APasted) const;

    void CellValueChanged(int ACol, int ARow);
    void EditTableFilter(int ARow);
    void EditParams(int ARow);
    // Rows of the interface (ignoring case) take its definition anew.
    void ReloadSpec(const QString &ATemplateId, const QString &ASpecName);
    void AppendVisibleSources(TExpressView &AView, TGxTreeNode &ANode) const;
    void ShowChosenSpec(TGxTreeNode &ANode, const IOrviTemplateFuncInfo &AFuncInfo, TOrviListSelectDefine *ADefine);
    // The parameters of a data interface row; none without any.
    const TSrcRow *RowWithParams(int ARow) const;

    TOrviUpdateController &FUpdateCtrler;
    TVornTreeGrid *FDataSrcTreeGrid = nullptr;
    TOrviDataSrcManager *FDataSrcManager = nullptr;
    TOrviUserTemplate *FSrcTemplate = nullptr;
    const IOrviBizTemplate *FDestTemplate = nullptr;
    const IOrviBizClass *FDestTableMap = nullptr;
    TTableSelectView *FTableSelectView = nullptr;
    TOrviDataSpecHelper *FDataSpecHelper = nullptr;
    std::unique_ptr<TOrviListSelectTemplateConverter> FTemplateConverter;
    std::unique_ptr<TParamManagerView> FParamManagerView;
    QTimer *FParamPopupDelay;
    bool FHasUpdateDataSpecView = false;
    TGxTreeNode *FAddParentNode = nullptr;
    std::vector<std::unique_ptr<TSrcRow>> FRows;
    bool FHasChanged = false;
    // While a case is shown: whether a load error was shown already.
    bool *FLoadError = nullptr;
};
