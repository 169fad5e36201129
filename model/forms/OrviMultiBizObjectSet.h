#pragma once
// The base of a sheet form's detail tables: records repeat along the form
// grid, one band of grid lines per record (rows downward for lfdVect,
// columns to the right for lfdHorz). This class keeps the record list, maps
// grid lines to records, and inserts, deletes, moves and merges records;
// three template lines of the style grid (top, center, bottom) give new
// bands their cell kinds, styles and borders. Subclasses answer what
// depends on the direction: how a band sits in the grid and how grid lines
// are inserted, deleted and moved.
//
// Records hold their grid lines as handles (rows, columns), so a band
// follows every structural edit of the grid. The set edits the grid
// directly, never through its undo history: a record list cannot follow an
// undo of the grid. The set owns its records, column map, render toggle and
// selection column; grids are borrowed. Main thread only.

#include "OrviBizColGridMap.h"
#include "OrviCellStyleCtrl.h"
#include "OrviGridAreaRange.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserFormBizObjectSet.h"

#include <QtCore/QRect>

#include <map>
#include <memory>
#include <vector>

class IOrviExportExcelContentParams;
class TOrviBizObjectManager;
class TOrviBizObjectSetRenderToggle;
class TOrviDataRow;
class TOrviGridRowColBaseInfo;
class TOrviMultiBizObjectSet;
class TOrviSelectCol;

// An item is also the style control of its column: a property set on it
// goes to the column's cell of every record.
class TOrviMultiBizObjectColMapItem : public TOrviBizColGridMapItem, public TOrviCellBaseStyleCtrl
{
public:
    using TOrviBizColGridMapItem::TOrviBizColGridMapItem;

    // The names of TOrviCellStyleCtrl; other names do nothing.
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;

    // The template cell of the item in a template line.
    virtual TGxCell &GetStyleCell(const TOrviGridRowColBaseInfo &AStyleInfo) const = 0;
    // Keeps the field's cell merged over the whole band at APos.
    virtual void MergeSrcGrid(std::int32_t APos, const TOrviGridRowColBaseInfo &AStyleInfo) = 0;
    // The column's cell of every record in index order; the one list of
    // the item, refilled on each call.
    TOrviGridAreaRange &BuildGridArea();

private:
    TOrviGridAreaRange FTempAreaRange;
};

class TOrviMultiBizObjectColMap : public TOrviBizColGridMap
{
public:
    explicit TOrviMultiBizObjectColMap(TOrviMultiBizObjectSet &AOwnerSet) : FOwnerSet(AOwnerSet) {}

    TOrviMultiBizObjectSet &OwnerSet() const { return FOwnerSet; }
    TGxCustomDataGrid *StyleGrid() const { return FStyleGrid; }
    void InitStyleGrid(TGxCustomDataGrid *AStyleGrid) { FStyleGrid = AStyleGrid; }
    TOrviMultiBizObjectColMapItem &MultiItems(int AIndex) const;
    TOrviMultiBizObjectColMapItem *FindColMap(const TOrviBizField *AField) const;
    TOrviMultiBizObjectColMapItem *FindColMapByFieldName(const QString &AFieldName) const;

    // The user's column layout; nothing here, the vertical table keeps one.
    virtual void SaveColUserHabitToFile(const QString &AFileName) { (void)AFileName; }
    virtual void LoadColUserHabitFromFile(const QString &AFileName) { (void)AFileName; }

protected:
    // Replaces the file with one "Col<n>" section (n from 1) per item in
    // grid order: "name", "width", "visible"; a run of unmapped positions
    // in front of an item is one "_user_empty_col" section with its
    // "count". A failed write is logged, never raised.
    void WriteColUserHabit(const QString &AFileName);

private:
    TOrviMultiBizObjectSet &FOwnerSet;
    TGxCustomDataGrid *FStyleGrid = nullptr;
};

// One record, one band.
class TOrviDetailBizObject : public TOrviUserFormBizObject
{
public:
    explicit TOrviDetailBizObject(TOrviMultiBizObjectSet &AOwnerSet);
    ~TOrviDetailBizObject() override;

    TOrviUserFormBizObjectSet *GetOwnerSet() const override;
    TOrviMultiBizObjectSet &OwnerMultiSet() const { return FOwnerSet; }
    int GetObjectIndex() const override;
    void SetObjectIndex(int AValue) { FObjectIndex = AValue; }

    // Binds the record to the band that starts at the cell and moves the
    // cell to the start of the next band, null after the last.
    virtual void InitStyleAtCell(TGxCell *&ACell, const TOrviGridRowColBaseInfo *AStyleInfo, const QRect &ARange) = 0;
    virtual bool IsAtGridCell(std::int32_t ACol, std::int32_t ARow) const = 0;
    // Binds a new record to the lines just inserted at ASrcGridIndex and,
    // with IsAdjustStyle, styles them from the template line.
    virtual void InitStyle(std::int32_t ASrcGridIndex, const TOrviGridRowColBaseInfo *AStyleInfo,
                           const TOrviGridRowColBaseInfo *ATopInfo, bool IsAdjustStyle) = 0;
    virtual void BareMergeGrid(std::int32_t AStart, std::int32_t ASpan) = 0;
    // The first line of the band and the number of its lines.
    virtual std::int32_t SrcPos() const = 0;
    virtual std::int32_t SrcSpan() const = 0;
    virtual void Invalidate() = 0;
    // The band's lines are about to go with the record.
    virtual void ForgetGridLines() = 0;
    // The selection column's check; false without one.
    bool GetChecked() const;
    // The cells re-take the template; with IsClearValue their values go.
    virtual void RecreateCtrls(bool IsClearValue);
    void MergeCell(std::int32_t AStartColPos, std::int32_t AMergeSpan, bool IsTriggerValueChanged);
    bool HasTextValue(TOrviBizField *AField, const QString &AText, bool IsCaseSensitivity);
    // The following records whose bands end inside the field's merged cell.
    int GetMergedCount(TOrviBizField *AField) const override;

    TGxCell &GetGridSrcCell(TOrviBizField *AField) const override;
    bool SeekGridSrcCell(TOrviBizField *AField, TGxCell *&ACell) const override;
    QString PosRefName(TOrviBizField *AField) const override;
    // Once per record; a failure lets the next call try again.
    void InitCtrl(bool IsInitDataSpecValue, bool IsAutoCalcFormula) override;
    // A fresh new record in place: values reset, the old id removed.
    void Recreate() override;
    // System keys and buttons aside, every value is empty.
    bool IsEmpty(bool IsIngoreFormula) override;

protected:
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *AField) override;

private:
    void InitCtrlCells(bool IsAutoCalcFormula);

    TOrviMultiBizObjectSet &FOwnerSet;
    int FObjectIndex = -1;
};

class TOrviMultiBizObjectSet : public TOrviUserFormBizObjectSet
{
public:
    TOrviMultiBizObjectSet();
    ~TOrviMultiBizObjectSet() override;

    TOrviMultiBizObjectColMap &BizColMap() const { return *FBizColMap; }
    TOrviBizObjectManager &BizObjectList() const { return *FBizObjectList; }
    TOrviBizObjectSetRenderToggle &RenderToggle() const { return *FRenderToggle; }
    bool IsDataListRenderType() const;
    TGxCustomDataGrid *FormDataGrid() const { return FFormDataGrid; }
    TGxCustomDataGrid *StyleGrid() const { return FStyleGrid; }
    bool AutoObjectIndex() const { return FAutoObjectIndex; }

    // Fired before a deleted record's removal notices.
    TOrviBizObjectEvent OnBeforeDelObject;

    // Records.
    TOrviBizObject *GetBizObject(int AIndex) const override;
    int GetObjectCount() const override;
    int FindObjectIndex(const TOrviBizObject *ABizObject) const override;
    bool Contains(const TOrviBizObject *ABizObject) const override;
    TOrviDetailBizObject *GetDetailBizObject(int AIndex) const;
    bool IsEndObject(const TOrviBizObject *AObject) const;
    TOrviDetailBizObject *FindBizObjectAtSrcPos(std::int32_t ASrcGridPos) const;
    void FindMapedFields(std::int32_t ASrcGridPos, std::int32_t ASearchSpan,
                         std::vector<TOrviBizField *> &AFieldList) const;
    bool IsInMapGridBizObject(std::int32_t ACol, std::int32_t ARow) const;
    // The records whose values equal the data row in every pair of field
    // index and data column; false when none does.
    bool FindBizObject1(const std::map<int, int> &AMatchIndexMap, const TOrviDataRow &AMatchData,
                        TOrviBizObjectList &ABizObjList) const;

    // Insertion, deletion and moves.
    bool InsertObjects(int AInsertIndex, bool IsUpInsert, int AInsertCount) override;
    void DelObject(int AIndex) override;
    void RemoveObject(TOrviBizObject *ABizObject) override;
    bool DelObjectWidthBorder(int AObjectIndex, bool IsAjustBorder);
    // From the highest index down, inside one bracket.
    bool DelObjectsEx(std::vector<int> ABizObjectIndexList, bool IsAjustBorder);
    // Frees every record and its grid lines; saved ids go to the removed list.
    void Clear() override;
    void Renew() override;
    void MoveObject(TOrviDetailBizObject *ABizObject, TOrviDetailBizObject *AOther);
    virtual bool CanMoveObjectUp(TOrviDetailBizObject *ABizObject);
    virtual bool CanMoveObjectDown(TOrviDetailBizObject *ABizObject);
    virtual void MoveSelectedUp();
    virtual void MoveSelectedDown();
    void GetRemovedObject(QStringList &AObjList) const override;
    void ClearRemovedObject() override;
    // Only with a record-order field: list index as order, records modified.
    void ResetObjectsRecOrder();
    void SortObjectByGridPos();
    // The records in the order of AOrder, a permutation of their list
    // indexes (element k is the index of the record that goes to k), then
    // renumbered; for a caller that moved the rows itself and knows the
    // order SortObjectByGridPos would find. Not with FAutoObjectIndex.
    void ArrangeObjects(const std::vector<int> &AOrder);
    void SortColumnByGridPos(std::vector<int> &AFieldIndexes) override;
    // With IsIncludeHide only visible records are searched; without it all.
    bool HasTextValue(TOrviBizField *AField, const QString &AText, bool IsIncludeHide, bool IsCaseSensitivity);
    bool IsOnlyMapedOneTable() const override;

    // Template lines.
    virtual const TOrviGridRowColBaseInfo *GetTopStyleInfo() const = 0;
    virtual const TOrviGridRowColBaseInfo *GetCenterStyleInfo() const = 0;
    virtual const TOrviGridRowColBaseInfo *GetBottomStyleInfo() const = 0;
    // The line of an existing record: top for the first, bottom for the
    // last of several, center between.
    const TOrviGridRowColBaseInfo *GetStyleInfoOfIndex(int AIndex) const;
    // The line for an insertion; none without uboCopyStyle.
    const TOrviGridRowColBaseInfo *GetInsertStyleInfo(int AIndex, bool IsUpInsert) const;
    // Copies each column's border from the template line.
    void AdjustObjectBorder(int AIndex, const TOrviGridRowColBaseInfo *AStyleInfo);
    // Merges each item over the band, then the template line's cells.
    void InitColsStyle(std::int32_t APos, const TOrviGridRowColBaseInfo &AStyleInfo);

    // The column's style control of the field; null when it has no column.
    TOrviCellBaseStyleCtrl *FindStyleCtrl(const TOrviBizField *AField) const;
    // Raises "数据项<friendly name>没有绑定表格" for a field without column.
    TGxComObject *GetGridArea(TOrviBizField *AField) override;
    // The cell's own items, then the record's.
    void UpdatePopupMenuAtCell(TGxCustomGrid *AGrid, TOrviBizField *AField, bool IsPosReadOnly,
                               TOrviBizObject *ABizObject) override;
    // A separator and the two move items after the cell's own items, when
    // there is a record and the set allows editing.
    virtual void AddObjectPopupMenuItems(TOrviDetailBizObject *ABizObject);

    // The selection column, made on first request.
    TOrviSelectCol &GetSelectCol();
    bool HasInitSelctCol() const { return FSelectCol != nullptr; }
    void ToggleSelectColVisible();

    // Grid-facing operations.
    TOrviBizField *GetCellBizField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    // The record whose band starts at the cell's line.
    TOrviBizObject *GetCellBizObject(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    TOrviGridBizObject *GetSelect() override;
    // The record last reported as selected, the one a list shows details of.
    TOrviDetailBizObject *LastSelObject() const { return FLastSelObject; }
    TOrviBizField *GetSelectField() override;
    // Deletes the visible records whose bands start in the selection, each
    // once, inside one bracket.
    bool DelSelectedBands();
    // Inserts ACount records above (left of) or below (right of) the
    // current record; -1 without a current cell.
    bool InsertAtSelected(bool IsUpInsert, int ACount);
    void Merge(TOrviBizField *AField, int AStartObjIndex, int AEndObjIndex) override;
    TGxCustomDataGrid *GetActiveGrid() override { return FFormDataGrid; }
    TGxCustomDataGrid *GetAreaGrid(const QString &AAreaName) override;
    bool IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    bool IsEditing() override;
    void CancelEdit() override;
    void FinishEdit() override;
    void SetFocus(TOrviBizField *AField) override;
    void FixedSelect() override;
    void JumpToNext(TOrviBizField *ABizField) override;
    void Calculate() override;
    // An unknown name raises; an unmapped field does nothing.
    void SetFieldVisible(const QString &AFieldName, bool AVisible) override;
    // Only for the form grid's name and a grid printer: the current
    // rendering prints between BeforePrint and AfterPrint (the latter also
    // when printing fails), with the form grid's page setup.
    void Preview(IOrviBizObjectExceuteContext *AContext, const QString &APrintArea,
                 QObject *APrinterContainer) override;
    void Print(IOrviBizObjectExceuteContext *AContext, const QString &APrintArea, QObject *APrinterContainer,
               IOrviPrintParams *APrintParams) override;
    // Around printing; IsPreview for a preview.
    virtual void BeforePrint(bool IsPreview) { (void)IsPreview; }
    virtual void AfterPrint(bool IsPreview) { (void)IsPreview; }
    // Through the current rendering: CSV, or Excel between BeforeSaveToExcel
    // and AfterSaveToExcel (the latter also when the export fails).
    void SaveToCSV(const QString &AFileName) override;
    void SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount) override;
    void SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount,
                     IOrviExportExcelContentParams *AExcelContentParam);
    // The form grid's fixed rows as title rows.
    void SaveToExcel2(const QString &AFileName, const QString &ASheetName,
                      IOrviExportExcelContentParams *AExcelContentParam);
    virtual void BeforeSaveToExcel() {}
    virtual void AfterSaveToExcel() {}
    void ActivateView(bool IsAcitve) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    bool AutoSelect() override;
    void SetSelected(bool AValue) override;
    void DoObjectValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField) override;
    void DoPrimaryKeyChanged(TOrviBizField *AField, TOrviBizObject *ABizObject) override;
    // Only for the form grid, and only on the set's own cells unless the
    // grid shows just this table: the selection frame follows the field.
    void DoGridEnter(TGxCustomGrid *AGrid, bool &AStop) override;
    // The form grid's selection, to give back later.
    TspRef<IOrviUserFormBizObjectSetSelectStatus> SaveSelectStatus() override;
    void DoMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    // The embedded controls follow the form grid's sizes and scrolling.
    void DoRowHeightChanged(TGxCustomGrid *AGrid, std::int32_t ARowIndex, std::int32_t ASize) override;
    void DoColWidthChanged(TGxCustomGrid *AGrid, std::int32_t AColIndex, std::int32_t ASize) override;
    void DoScroll(TGxCustomGrid *AGrid, std::int32_t APos, std::int32_t AIsHorz) override;

    virtual QRect GetGridSrcRange(int ATitleRowCount) const = 0;
    virtual QString DirectionCaption() const = 0;
    // Applies a template cell to a record's cell: style, then the kind.
    static void ApplyTemplateCell(TGxCell &ATemplate, TGxCell &ACell);

protected:
    void BuildGridMap(const TOrviGetStyleGridProc &AStyleGridLoader) override;
    void InitObjectsInRange(const QRect &ALoadGridRange) override;
    void DoBizObjectSelected(TOrviBizObject *ABizObject) override;
    // Raises "获取数据表[<caption>]绑定的样式表格[<grid>]出错:" without a grid.
    virtual TGxCustomDataGrid *FindTableGrid(const TOrviGetStyleGridProc &AStyleGridLoader);
    virtual void BindGrid(const QRect &ARange, TGxCustomDataGrid *AFormGrid, TGxCustomDataGrid *AStyleGrid);
    virtual void InitGridColMap();
    virtual void InitStyleInfos(const QRect &AStyleRange) = 0;
    virtual std::unique_ptr<TOrviSelectCol> CreateSelectCol() = 0;
    virtual std::int32_t GetPreStartPos() const = 0;
    virtual std::int32_t GetGridLineCount() const = 0;
    virtual void InsertGridLines(std::int32_t APos, std::int32_t ACount, bool IsUpInsert) = 0;
    virtual void DeleteGridLines(std::int32_t APos, std::int32_t ACount) = 0;
    // Moves one grid line, merges around it allowed for.
    virtual void MoveGridLine(std::int32_t AFrom, std::int32_t ATo) = 0;
    virtual std::unique_ptr<TOrviDetailBizObject> CreateDetailObject() = 0;
    // One item per placed control field of the table's range.
    virtual void AddColMapItem(const QRect &ARange, TOrviFieldMap &AFieldMap) = 0;
    virtual std::unique_ptr<TOrviMultiBizObjectColMap> CreateColMap();
    virtual void NotifyRecreateObject(TOrviDetailBizObject *ABizObject);
    virtual void FixupAfterMoveObject(TOrviDetailBizObject *ABizObject, TOrviDetailBizObject *AOther);
    // Bands of columns (horizontal tables) or of rows.
    virtual bool IsColumnBand() const = 0;
    std::int32_t BandLine(std::int32_t ACol, std::int32_t ARow) const { return IsColumnBand() ? ACol : ARow; }
    std::int32_t CrossLine(std::int32_t ACol, std::int32_t ARow) const { return IsColumnBand() ? ARow : ACol; }
    TOrviDetailBizObject *RecordAtCurrent() const;
    // The first and last line of the selection.
    void SelectedLines(std::int32_t &AFirst, std::int32_t &ALast) const;
    // The value-change steps of a typed field cell; its record, null when
    // the cell is no record's field cell.
    TOrviDetailBizObject *BandCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual void InitObjectStyle(TOrviDetailBizObject &ABizObject, std::int32_t APos,
                                 const TOrviGridRowColBaseInfo *AStyleInfo, const TOrviGridRowColBaseInfo *ATopInfo,
                                 bool IsAdjustStyle);
    // A record inserted has joined the list at AIndex; before it is styled.
    virtual void InnerInsertObject(int AIndex, TOrviDetailBizObject *ABizObject);
    // Removes the record and its lines; false when it was only recreated.
    bool DoDelObject(TOrviDetailBizObject *ABizObject, bool IsAjustBorder);
    // The table map's grid range.
    QRect TableGridRange() const;

private:
    friend class TOrviBizObjectManager;
    friend class TOrviDetailBizObject;

    void RunPrint(bool IsPreview, const std::function<void()> &APrint);
    void InsertRecordLines(int AIndex, bool IsUpInsert, int ACount, std::int32_t ASpan, std::int32_t &AFirstPos);
    void AdjustBordersAfterInsert(int AIndex, bool IsUpInsert, int ACount);
    void AdjustEdgeBorder(int AIndex, bool IsFirst);
    void MoveBorders(int AOldIndex, int ANewIndex);
    // The neighbour's whole band moves to the other side of the record's.
    void MoveBand(TOrviDetailBizObject &ANeighbour, TOrviDetailBizObject &ABizObject, bool IsUp);
    void ObjectValueChanged(TOrviDetailBizObject &ABizObject, TOrviBizField *AField);
    int GetInsertPosAtSelection(bool &IsUpInsert) const;

    bool FAutoObjectIndex = false;
    std::unique_ptr<TOrviMultiBizObjectColMap> FBizColMap;
    std::unique_ptr<TOrviBizObjectManager> FBizObjectList;
    std::unique_ptr<TOrviBizObjectSetRenderToggle> FRenderToggle;
    std::unique_ptr<TOrviSelectCol> FSelectCol;
    TOrviDetailBizObject *FLastSelObject = nullptr;
    TGxCustomDataGrid *FFormDataGrid = nullptr;
    TGxCustomDataGrid *FStyleGrid = nullptr;
};
