#pragma once
// The detail table whose records are bands of grid rows growing downward:
// the table map places the fields in one band of rows of the form grid,
// every record takes such a band, and new records are new bands above or
// below. Records keep their first row as a row handle; the column map keeps
// each field's column as a column handle, so both follow the grid's inserts,
// deletes and moves. On a tree grid with the table map's tree settings the
// records are the tree's nodes, one row each. The header sort and the
// user's column layout are here; the filter row is not part of this table
// yet. Main thread only.

#include "OrviMultiBizObjectSet.h"
#include "OrviSelectCol.h"

#include <cstdint>
#include <functional>

class TGxCustomTreeGrid;
class TGxDataGridColumn;
class TGxGridRow;
class TGxTreeNode;
class TOrviBizTableFilerRowManager;
class TOrviBizTreeByParentBuilder;
class TOrviBizTreeByTreeBuilder;
class TOrviSingleBizObjectSet;
class TOrviGridRowInfo;
class TOrviVertExBizTable;
enum TOrviRemovedIdRecording : std::uint8_t;

using TOrviOnHandleDelSelectRow = std::function<void(TOrviBizObjectSet *ABizObjectSet, bool &IsHandle)>;
using TOrviSortBizObjectEvent =
    std::function<void(TOrviBizObjectSet *ABizObjectSet, TOrviBizField *ASortField, bool IsDesc, bool &IsHandle)>;
// Fired for every record made for a node while a tree is built.
using TOrviTreeNodeBizObjectLoadEvent = std::function<void(TGxTreeNode *ANode, TOrviBizObjectSet *ABizObjectSet,
                                                           TOrviBizObject *ABizObjectRow, void *AParam)>;
using TOrviSortedBizObjectEvent =
    std::function<void(TOrviBizObjectSet *ABizObjectSet, TOrviBizField *ASortField, bool IsDesc)>;

class TOrviVertExGridColMapItem : public TOrviMultiBizObjectColMapItem
{
public:
    TOrviVertExGridColMapItem(TOrviBizField &AField, TGxDataGridColumn &ASrcGridCol, std::int32_t AGridSpan,
                              std::int32_t AStyleColIndex);

    bool SeekSrcCell(std::int32_t ABizRowGridPos, TGxCell *&ACell) const override;
    TGxCell &GetSrcCell(std::int32_t ABizRowGridPos) const override;
    std::int32_t GetSrcPos() const override;
    std::int32_t GetSrcPosSpan() const override { return GridSpan; }
    // The columns the field's cell covers.
    void UpdateVisible(bool AVisible) override;
    bool GetVisible() const override;
    std::int32_t GetWidth() const override;
    void SetWidth(std::int32_t AValue) override;
    void ApplyStyleWidth() override;
    void InitSortType(bool IsDesc) override;
    TGxCell &GetStyleCell(const TOrviGridRowColBaseInfo &AStyleInfo) const override;
    void MergeSrcGrid(std::int32_t APos, const TOrviGridRowColBaseInfo &AStyleInfo) override;

    std::int32_t GridSpan;
    TGxDataGridColumn *SrcGridCol;
    // With uboCopyStyle only; null otherwise.
    TGxDataGridColumn *StyleGridCol = nullptr;

private:
    std::int32_t FStyleColIndex;
};

class TOrviVertExBizObject : public TOrviDetailBizObject
{
public:
    explicit TOrviVertExBizObject(TOrviVertExBizTable &ABizTable);

    void InitStyleAtCell(TGxCell *&ACell, const TOrviGridRowColBaseInfo *AStyleInfo, const QRect &ARange) override;
    bool IsAtGridCell(std::int32_t ACol, std::int32_t ARow) const override;
    void InitStyle(std::int32_t ASrcGridIndex, const TOrviGridRowColBaseInfo *AStyleInfo,
                   const TOrviGridRowColBaseInfo *ATopInfo, bool IsAdjustStyle) override;
    void BareMergeGrid(std::int32_t AStart, std::int32_t ASpan) override;
    std::int32_t SrcPos() const override;
    std::int32_t SrcSpan() const override { return FRowSpan; }
    void Invalidate() override;
    void ForgetGridLines() override { FSrcGridRow = nullptr; }
    bool GetVisible() const override;
    void SetVisible(bool AValue) override;
    // The first row fits its content, at least the template row's height
    // (the grid's default without one).
    void AutoSize() override;
    // "记录行:" and the record's number from 1.
    QString RefName() const override;
    TGxGridRow *SrcGridRow() const { return FSrcGridRow; }
    // Tree records: the node at the first row; null outside a tree.
    TGxTreeNode *TreeNode() const;
    int GetChildCount() const;
    // Raises "当前不是树形结婚，无法访问GetChild方法" outside a tree.
    TOrviVertExBizObject *GetChild(int AIndex) const;
    bool HasChildren() const;
    // The parent node's record; null outside a tree and at top level.
    TOrviVertExBizObject *Parent() const;
    // The first row's background.
    void SetBgColor(std::uint32_t AValue);
    // Called again, it first gives the first row back the background it
    // had when the record was bound.
    void InitCtrl(bool IsInitDataSpecValue, bool IsAutoCalcFormula) override;

protected:
    // A tree's parent-key field gets the read-only parent-key cell.
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *AField) override;

private:
    TOrviVertExBizTable &FBizTable;
    std::uint32_t FSrcBgColor = 0;
    TGxGridRow *FSrcGridRow = nullptr;
    TGxGridRow *FStyleGridRow = nullptr;
    std::int32_t FRowSpan = 1;
};

// The check column in front of the leftmost mapped column, made when first
// shown.
class TOrviVertSelectCol : public TOrviSelectCol
{
public:
    explicit TOrviVertSelectCol(TOrviVertExBizTable &ABizTable);

    TOrviGridBizObject *GetObjectAt(std::int32_t ACol, std::int32_t ARow) const override;
    TGxCell *GetCheckCell(const TOrviBizObject *ABizObject) const override;
    bool GetVisible() const override;
    // Raises "没有找到有效的列信息，无法插入选择列" with no mapped column.
    void Show(bool AIsLocate) override;
    void Hide() override;
    void SelectAll() override;
    void UnSelectAll() override;
    void SelectInvert() override;
    bool IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    void DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    TGxDataGridColumn *SelectGridCol() const { return FSelectCol; }
    // The row holding the head check (form lists); without one the table's
    // own filter row holds it.
    void UpdateFilterRow(TGxGridRow *AFilterRow) { FFilterRow = AFilterRow; }
    // The column's cell in the head row; null without column or head row.
    TGxCell *HeadCheckCell() const;
    // Checked only when there are records and every one is checked.
    void UpdateHeadCheck();

private:
    void InsertSelectCol();
    // Every record's check from AValue of it, inside one bracket of the
    // table; then one OnCheckChanged, for the first record or the last.
    void SetChecks(const std::function<bool(const TOrviBizObject &)> &AValue, bool IsReportLast);

    TOrviVertExBizTable &FBizTable;
    TGxDataGridColumn *FSelectCol = nullptr;
    TGxGridRow *FFilterRow = nullptr;
    bool FIsSettingChecks = false;
};

class TOrviVertExBizTable : public TOrviMultiBizObjectSet
{
public:
    TOrviVertExBizTable();
    ~TOrviVertExBizTable() override;

    // Asked before deleting the selected rows; left true, nothing is deleted.
    TOrviOnHandleDelSelectRow OnHandleDelSelectRow;
    // Asked before a header sort; left false, the table sorts itself.
    TOrviSortBizObjectEvent OnSortBizObject;
    TOrviSortedBizObjectEvent OnSortedBizObject;

    const TOrviGridRowColBaseInfo *GetTopStyleInfo() const override;
    const TOrviGridRowColBaseInfo *GetCenterStyleInfo() const override;
    const TOrviGridRowColBaseInfo *GetBottomStyleInfo() const override;
    QRect GetGridSrcRange(int ATitleRowCount) const override;
    QString DirectionCaption() const override { return QStringLiteral("垂直方向"); }
    QString GetMapTableType() const override { return QStringLiteral("明细表"); }
    bool IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const override;
    // Only where the table map allows extension and the table is no tree.
    TOrviBizObject *AutoAppendObject() override;
    bool CanAutoExtend() const;
    // The table map has tree settings and the form grid is a tree grid.
    bool GetIsTreeStruct() const override;
    TGxCustomTreeGrid *TreeGrid() const;
    bool CanShowPivotTable() const { return !IsTreeStruct(); }
    TOrviBizField *TreeKeyBizField() const { return FTreeKeyBizField; }
    TOrviBizField *TreeParentKeyBizField() const { return FTreeParentKeyBizField; }
    // The record whose band starts at the node's row.
    TOrviVertExBizObject *NodeBizObject(const TGxTreeNode *ANode) const;

    // Tree operations on the current node; each raises
    // "当前明细不是树型结构，请联系设计人员检查" on a plain table.
    void AddChildNode();
    void AddSlibingNode();
    void DeleteSelectNode();
    void UpMoveSelectNode();
    void DownMoveSelectNode();
    void UpSelectNodeLevel();
    void DownSelectNodeLevel();
    // Deletes the nodes' records with all their descendants' records; their
    // saved ids go to the removed list.
    void DeleteNodes(const std::vector<TGxTreeNode *> &ANodes);
    // The node's children and their descendants go with their records,
    // their ids not queued: a reload only renews what is shown.
    void ClearChildNodes(TGxTreeNode &AParentNode);
    // Build the tree from key and parent-key pairs, or from a tree data
    // table (the list loader's).
    std::unique_ptr<TOrviBizTreeByParentBuilder> CreateTreeByParentBuilder(TOrviTreeNodeBizObjectLoadEvent AOnLoad);
    std::unique_ptr<TOrviBizTreeByTreeBuilder> CreateTreeByTreeBuilder(TOrviTreeNodeBizObjectLoadEvent AOnLoad);
    // A new record bound to the node's row with the top template line.
    TOrviVertExBizObject &AddNodeBizObject(TGxTreeNode &ANode, bool IsCopyStyle);
    // Only with a record-order field: between the node's siblings.
    void SetNodeRecOrder(TOrviVertExBizObject &ABizObject);
    // Only with a record-order field: the children from AFrom on numbered
    // after the child in front of them, each marked modified.
    void RenumberChildren(const TGxTreeNode &ANode, int AFrom);
    void Clear() override;
    void DelObject(int AIndex) override;
    void RemoveObject(TOrviBizObject *ABizObject) override;

    void GetSelects(TOrviGridBizObjectList &ASelects) override;
    // The field of the leftmost column that shows with a width above 0.
    TOrviBizField *GetLeftPosVisibleBizField() const;
    bool DelSelectRow() override;
    bool InsertRowsAtSelected(bool IsUpInsert, int ARowCount);
    void UpdatePreStartGridRow(TGxGridRow *AGridRow);

    // The filter row in front of the bands: built when first shown, then
    // scrolled to the top; false hides it.
    void ShowFilerRow(bool AVisible);
    bool IsFilterRowVisible() const;
    TOrviSingleBizObjectSet &GetFilterRowSet();
    // Null until the filter row is built.
    TGxGridRow *FilterGridRow() const;
    // A column went in front of the mapped ones: the filter row follows.
    void FilterRowColumnsMoved();
    // The filter row sits right after the fixed rows, or, without one, the
    // pre-start row is the last fixed row.
    bool GetIsStdDataList() const;
    // Shown as a data list, a visible filter row hides for printing and
    // exports and shows again afterwards.
    void BeforePrint(bool IsPreview) override;
    void AfterPrint(bool IsPreview) override;
    void BeforeSaveToExcel() override { BeforePrint(false); }
    void AfterSaveToExcel() override { AfterPrint(false); }
    // The base items, then, for a non-tree table with uboFilerRow, a
    // separator and "筛选数据" or "隐藏筛选行".
    void AddObjectPopupMenuItems(TOrviDetailBizObject *ABizObject) override;

    // Sorts the data bands by the grid column; records of several rows go
    // by their first row's value and keep their rows together. Then the
    // records follow their rows and take fresh record orders.
    virtual void SortByColumn(std::int32_t ACol, TOrviBizField *AField, bool IsDesc);
    // True when the grid shows just this table with one fixed row and no
    // mapped field spans columns, in the map or anywhere in the grid.
    virtual bool CheckAllowMoveCol();
    // Asks the form whether this table may be sorted.
    virtual bool CanSortGrid();
    // Whether a tree's parent-key field reads its parent's key and refuses
    // writes.
    virtual bool IsTreeParentKeyNotAllowInput() const { return true; }
    // The header menu's click on a column: the first sorts descending, the
    // next ascending; the column keeps the mark. One record or none only
    // marks the click handled; the selection column is ignored.
    void DoHeaderMenuSort(TGxCustomGrid *AGrid, std::int32_t ACol, bool &Handled);

    void DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    void DoBeforeFillPasteInGrid(TGxCustomGrid *AGrid, const QRect &ARange, bool &AAllow) override;

protected:
    // A grid with a visible header row over 5 pixels routes its header menu
    // to the header sort when the table may be sorted.
    void BindGrid(const QRect &ARange, TGxCustomDataGrid *AFormGrid, TGxCustomDataGrid *AStyleGrid) override;
    void InitStyleInfos(const QRect &AStyleRange) override;
    // A tree's row and column, and its key fields (the parent key hidden).
    void InitGridColMap() override;
    std::unique_ptr<TOrviSelectCol> CreateSelectCol() override;
    std::unique_ptr<TOrviMultiBizObjectColMap> CreateColMap() override;
    std::int32_t GetPreStartPos() const override;
    std::int32_t GetGridLineCount() const override;
    void InsertGridLines(std::int32_t APos, std::int32_t ACount, bool IsUpInsert) override;
    void DeleteGridLines(std::int32_t APos, std::int32_t ACount) override;
    void MoveGridLine(std::int32_t AFrom, std::int32_t ATo) override;
    std::unique_ptr<TOrviDetailBizObject> CreateDetailObject() override;
    void AddColMapItem(const QRect &ARange, TOrviFieldMap &AFieldMap) override;
    bool IsColumnBand() const override { return false; }

private:
    void SortBands(std::int32_t ACol, bool IsDesc);
    void CheckTree() const;
    void AddTreeNode(TGxTreeNode *AParent);
    // The node moved: its record is modified and re-ordered.
    void NodeMoved(TGxTreeNode *ANode);
    // Out of the record list, the nodes' records and their descendants',
    // each told it leaves its grid lines; kept until the notices are sent.
    std::vector<std::unique_ptr<TOrviDetailBizObject>> ExtractNodeRecords(const std::vector<TGxTreeNode *> &ANodes,
                                                                          TOrviRemovedIdRecording ARecording);

    TOrviBizTableFilerRowManager &FilterRowManager();

    TOrviBizField *FTreeKeyBizField = nullptr;
    TOrviBizField *FTreeParentKeyBizField = nullptr;
    std::unique_ptr<TOrviBizTableFilerRowManager> FFilterRowManager;

    std::unique_ptr<TOrviGridRowInfo> FTopRowStyleInfo;
    std::unique_ptr<TOrviGridRowInfo> FCenterRowStyleInfo;
    std::unique_ptr<TOrviGridRowInfo> FBottomRowStyleInfo;
};

// Makes the vertical table the table manager's kind for downward tables.
void RegisterVertExBizTable();
