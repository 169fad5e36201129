#pragma once
// The master table of a sheet form: one record whose fields sit in single
// cells anywhere on one or more form grids. The grid map answers, for each
// mapped grid, which cell shows which field; every grid event of the master
// goes through it, painting included, so its questions are hash look-ups:
// grid to item, field to cell, and (column, row) to field within an item.
// Cells are the grids' (borrowed); a cell that the grid re-creates is
// re-bound through DoSrcCellChanged. Main thread only.

#include "OrviUserFormBizObject.h"
#include "OrviUserFormBizObjectSet.h"

#include <QtCore/QHash>
#include <QtCore/QPoint>

#include <functional>
#include <memory>
#include <vector>

class TOrviCellBaseStyleCtrl;
class TOrviSingleBizObjectSet;

class TOrviMainTableGridMapItem
{
public:
    TOrviMainTableGridMapItem(TGxCustomDataGrid *AFormGrid, TGxCustomDataGrid *AStyleGrid)
        : FormGrid(AFormGrid), StyleGrid(AStyleGrid)
    {
    }

    bool contains(const TOrviBizField *AField) const { return FieldCellList.contains(AField); }
    // The field whose cell is exactly there (a merged area answers only at
    // its main cell); null when none.
    TOrviBizField *FindField(std::int32_t ACol, std::int32_t ARow) const;
    bool IsIn(std::int32_t ACol, std::int32_t ARow) const { return FindField(ACol, ARow) != nullptr; }
    // Selects the first field cell, in map order, that can be selected.
    bool AutoSelect() const;
    void Add(TOrviBizField *AField, TGxCell *ACell);
    void Rebind(TOrviBizField *AField, TGxCell *ACell);
    // After grid lines were inserted or moved: each field answers where its
    // cell now is.
    void UpdateCellCoords();
    // The fields in the order they were mapped.
    const std::vector<TOrviBizField *> &Fields() const { return FFields; }

    TGxCustomDataGrid *FormGrid;
    TGxCustomDataGrid *StyleGrid;
    QHash<const TOrviBizField *, TGxCell *> FieldCellList;

private:
    QHash<QPoint, TOrviBizField *> FCellFieldList;
    std::vector<TOrviBizField *> FFields;
};

class TOrviMainTableGridMap
{
public:
    using TFindGridProc = std::function<TGxCustomDataGrid *(const QString &AGridName)>;

    explicit TOrviMainTableGridMap(TOrviSingleBizObjectSet &AOwner) : FOwner(AOwner) {}

    // Rebinds every field map that names a found grid to its cell; an error
    // raises "在处理数据项[<caption>]控件映射时出错, 请联系设计人员检查,错误原因: <message>".
    void Build(const TOrviTableMap &ATableMap, TOrviBizFieldList &ABizFieldList,
               const TOrviGetStyleGridProc &AStyleGridLoader, const TFindGridProc &AFindGrid);
    void Clear();
    void UpdateCellCoords();
    TOrviMainTableGridMapItem &AddItem(TGxCustomDataGrid *AFormGrid, TGxCustomDataGrid *AStyleGrid);
    int Count() const { return int(FItems.size()); }
    TOrviMainTableGridMapItem &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }

    TGxCell *FindCell(const TOrviBizField *AField) const { return FFieldCellList.value(AField); }
    TOrviMainTableGridMapItem *FindByBizField(const TOrviBizField *AField) const;
    TGxCustomDataGrid *FindFormGrid(const TOrviBizField *AField) const;
    TOrviMainTableGridMapItem *FindByGrid(const TGxCustomGrid *AGrid) const { return FGridIndex.value(AGrid); }
    TOrviMainTableGridMapItem *FindFocused() const;
    void DoSrcCellChanged(TOrviBizField *AField, TGxCell *ANew);

    void BeginUpdate() const;
    void EndUpdate() const;
    bool IsEditing() const;
    void CancelEdit() const;
    // Into the first open editor; nothing when none is open.
    void SetCellEditorText(const QString &AText, bool IsFinishEdit) const;
    // With one grid its editor rectangle, else the first editing grid's,
    // else empty.
    QRect GetScreenEditRect() const;
    QRect GetScreenEditRect(const TOrviBizField *AField) const;

private:
    TGxCustomDataGrid *FirstEditingGrid() const;
    void AddField(TOrviMainTableGridMapItem &AItem, const TOrviFieldMap &AFieldMap, TOrviBizField &AField);

    TOrviSingleBizObjectSet &FOwner;
    std::vector<std::unique_ptr<TOrviMainTableGridMapItem>> FItems;
    QHash<const TGxCustomGrid *, TOrviMainTableGridMapItem *> FGridIndex;
    QHash<const TOrviBizField *, TGxCell *> FFieldCellList;
};

class TOrviSingleBizObjectSet : public TOrviUserFormBizObjectSet
{
public:
    class TOrviSingleBizObject;

    TOrviSingleBizObjectSet();
    ~TOrviSingleBizObjectSet() override;

    TOrviMainTableGridMap *GridMap() const { return FGridMap.get(); }
    TOrviSingleBizObject *MainBizObject() const { return FMainBizObject.get(); }

    // One record, at every index.
    TOrviBizObject *GetBizObject(int AIndex) const override;
    int GetObjectCount() const override { return 1; }
    int FindObjectIndex(const TOrviBizObject *ABizObject) const override;
    TOrviGridBizObject *GetSelect() override;
    TOrviBizField *GetSelectField() override;

    bool IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    TOrviBizField *GetCellBizField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    TOrviBizObject *GetCellBizObject(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    TGxCustomDataGrid *GetAreaGrid(const QString &AAreaName) override;
    TGxCustomDataGrid *GetActiveGrid() override { return FLastEnterGrid; }
    // The grid entered last.
    TspRef<IOrviUserFormBizObjectSetSelectStatus> SaveSelectStatus() override;
    QString GetMapTableType() const override;
    // Raises "暂时不支持主表获取表格区域".
    TGxComObject *GetGridArea(TOrviBizField *AField) override;

    void BeginUpdate() override;
    void EndUpdate() override;
    void Calculate() override;
    void CancelEdit() override;
    void SetCellEditorText(const QString &AText, bool IsFinishEdit) override;
    QRect GetScreenEditRect() override;
    bool IsEditing() override;
    void FinishEdit() override;
    void JumpToNext(TOrviBizField *ABizField) override;
    void SetFocus(TOrviBizField *AField) override;
    void FixedSelect() override;
    void SetFieldVisible(const QString &AFieldName, bool AVisible) override;
    void SetFieldCellColVisible(const QString &AFieldName, bool AVisible);
    // Null when the field has no cell.
    std::unique_ptr<TOrviCellBaseStyleCtrl> FindStyleCtrl(TOrviBizField *AField) const;
    // Appends the grid's fields ordered by their cell's column.
    void GetBizFieldInGridSortByCol(const TGxCustomGrid *AGrid, std::vector<TOrviBizField *> &AList) const;
    bool AutoSelect() override;
    // Scripts reach a one-record table through its record.
    TGxComObject *GetScriptObject() override;

    // Only index 0: the values are cleared.
    void DelObject(int AIndex) override;
    void RemoveObject(TOrviBizObject *ABizObject) override;
    void RemoveEmptyObject() override {}
    void Renew() override;

    void DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    void DoGridEnter(TGxCustomGrid *AGrid, bool &AStop) override;
    void DoRowHeightChanged(TGxCustomGrid *AGrid, std::int32_t ARowIndex, std::int32_t ASize) override;
    void DoColWidthChanged(TGxCustomGrid *AGrid, std::int32_t AColIndex, std::int32_t ASize) override;
    void DoScroll(TGxCustomGrid *AGrid, std::int32_t APos, std::int32_t AIsHorz) override;

protected:
    void BuildGridMap(const TOrviGetStyleGridProc &AStyleGridLoader) override;
    void InitObjectsInRange(const QRect &ALoadGridRange) override;

private:
    // An unknown name raises; an unmapped field does nothing.
    // The other mapped grids hide their selection frames: every one, or
    // only those whose current cell shows a field.
    enum THideFrames : std::uint8_t { hfAll, hfAtFieldCells };
    void HideOtherSelectionFrames(const TGxCustomGrid *AKeep, THideFrames AWhich) const;
    void ShowFieldCellLine(const QString &AFieldName, const std::function<void(TGxCell &)> &AShow);

    TGxCustomDataGrid *FLastEnterGrid = nullptr;
    std::unique_ptr<TOrviSingleBizObject> FMainBizObject;
    std::unique_ptr<TOrviMainTableGridMap> FGridMap;
};

class TOrviSingleBizObjectSet::TOrviSingleBizObject : public TOrviUserFormBizObject
{
public:
    explicit TOrviSingleBizObject(TOrviSingleBizObjectSet &AOwnerSet);
    ~TOrviSingleBizObject() override;

    TOrviUserFormBizObjectSet *GetOwnerSet() const override { return &FOwnerSet; }
    // Raises "主表的数据项[<caption>]绑定的Cell未找到，请联系开发人员检查!".
    TGxCell &GetGridSrcCell(TOrviBizField *AField) const override;
    bool SeekGridSrcCell(TOrviBizField *AField, TGxCell *&ACell) const override;
    void DoSrcCellChanged(TOrviBizField *AField, TGxCell *AOld, TGxCell *ANew) override;
    QString GetPath() const override;
    QString RefName() const override;
    QString PosRefName(TOrviBizField *AField) const override;
    // Once; a failure lets the next call try again.
    void InitCtrl(bool IsInitDataSpecMap, bool IsAutoCalcFormula) override;
    bool IsEmpty(bool IsIngoreFormula) override;
    void AutoSize() override;
    // New while the record has no id; a saved one is modified, or
    // unchanged when set so.
    void SetState(TOrviDataRecState AState) override;

protected:
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *AField) override;

private:
    TOrviSingleBizObjectSet &FOwnerSet;
};

// Makes the master set the table manager's kind for tables without fill
// direction.
void RegisterSingleBizObjectSet();
