#pragma once
// A detail table laid out as a matrix: row headings run down (the vertical
// part, a vertically extended table), column headings run across (the
// horizontal part), and every crossing holds one record of the data part.
// The cross table is the set the form sees; it keeps no fields of its own
// and routes every operation to its three parts, which share its form grid
// and style grid and answer their state, brackets, changed flag and options
// from it. Heading fields are primary keys; the data records follow their
// headings when headings are inserted, deleted, moved, recreated or edited.
// Main thread only.

#include "OrviDataPartBizTable.h"
#include "OrviHorzExBizTable.h"
#include "OrviVertExBizTable.h"

class IOrviExportExcelContentParams;

class TOrviCrossBizTable : public TOrviUserFormBizObjectSet
{
public:
    class TOrviVertPartBizTable;
    class TOrviHorzPartBizTable;

    // The state forwarding both heading parts share.
    template <class TBase>
    class TOrviPartBizTable : public TBase
    {
    public:
        TOrviPartBizTable(TOrviCrossBizTable &AOwner, TOrviCrossDataBizObjectManager &ADataObjectManager)
            : FOwner(AOwner), FDataObjectManager(ADataObjectManager)
        {
        }

        TOrviCrossBizTable &Owner() const { return FOwner; }
        void SetPartTableMap(TOrviTableMap *ATableMap) { this->SetTableMap(ATableMap); }
        // The owner's grids with the table's range, one column map item per
        // placed field of the part.
        void BindPartGrid();
        void InitPartObjects(const QRect &ALoadGridRange);
        // The crossings of the headings go first.
        void Clear() override;

        TOrviBizObjectSetState GetState() const override { return FOwner.GetState(); }
        bool GetChanged() const override { return FOwner.GetChanged(); }
        void SetChanged(bool AValue) override { FOwner.SetChanged(AValue); }
        bool GetAllowEdit() const override { return FOwner.GetAllowEdit(); }
        void SetAllowEdit(bool AValue) override { FOwner.SetAllowEdit(AValue); }
        TOrviUserFormBizObjectSetOptionSet GetOptions() const override { return FOwner.GetOptions(); }
        void SetOptions(TOrviUserFormBizObjectSetOptionSet AValue) override { FOwner.SetOptions(AValue); }
        bool GetSelected() const override { return FOwner.GetSelected(); }
        void SetSelected(bool AValue) override { FOwner.SetSelected(AValue); }
        void BeginUpdate() override { FOwner.BeginUpdate(); }
        void EndUpdate() override { FOwner.EndUpdate(); }
        bool IsUpdating() const override { return FOwner.IsUpdating(); }
        void BeginLoad() override { FOwner.BeginLoad(); }
        void EndLoad() override { FOwner.EndLoad(); }
        bool IsSame(const IOrviBizObjectSet *ASet) const override { return FOwner.IsSame(ASet); }
        IOrviBizObjectSet *GetFillBizObjectSet(const TOrviBizObjectFillDefine *AFillDefine) override
        {
            return FOwner.GetFillBizObjectSet(AFillDefine);
        }
        // A heading value never turns its record into a new one.
        void DoPrimaryKeyChanged(TOrviBizField *, TOrviBizObject *) override {}
        // The crossings of the heading become modified.
        void NotifyValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField) override;

    protected:
        friend class TOrviCrossBizTable;

        void SetState(TOrviBizObjectSetState AState) override { FOwner.SetState(AState); }
        TGxCustomDataGrid *FindTableGrid(const TOrviGetStyleGridProc &AStyleGridLoader) override;
        void BindGrid(const QRect &ARange, TGxCustomDataGrid *AFormGrid, TGxCustomDataGrid *AStyleGrid) override;
        void InitGridColMap() override;
        // The crossings of a recreated heading are recreated.
        void NotifyRecreateObject(TOrviDetailBizObject *ABizObject) override;
        // One crossing per record of the other part, ordered between the
        // neighbours' crossings.
        void InnerInsertObject(int AIndex, TOrviDetailBizObject *ABizObject) override;
        // The moved heading's crossings take orders between both neighbours'.
        void FixupAfterMoveObject(TOrviDetailBizObject *ABizObject, TOrviDetailBizObject *AOther) override;
        // The crossing cells of a new heading take the style grid's.
        void InitObjectStyle(TOrviDetailBizObject &ABizObject, std::int32_t APos,
                             const TOrviGridRowColBaseInfo *AStyleInfo, const TOrviGridRowColBaseInfo *ATopInfo,
                             bool IsAdjustStyle) override;

        TOrviCrossBizTable &FOwner;
        TOrviCrossDataBizObjectManager &FDataObjectManager;

    private:
        // Orders the crossings of the heading at AIndex between those of
        // its neighbours in the list.
        void NumberCrossings(int AIndex);
        TOrviMultiBizObjectSet &OtherPart() const;
        void ForCrossings(const TOrviDetailBizObject *AHeading,
                          const std::function<void(TOrviCrossDataBizObject &)> &AProc) const;
        void ClearCrossings(const TOrviDetailBizObject *AHeading, bool IsRecreate);
    };

    class TOrviVertPartBizTable : public TOrviPartBizTable<TOrviVertExBizTable>
    {
    public:
        using TOrviPartBizTable::TOrviPartBizTable;
        TOrviFillDirection GetFillDirection() const override { return lfdVect; }
    };

    class TOrviHorzPartBizTable : public TOrviPartBizTable<TOrviHorzExBizTable>
    {
    public:
        using TOrviPartBizTable::TOrviPartBizTable;
        TOrviFillDirection GetFillDirection() const override { return lfdHorz; }
    };

    TOrviCrossBizTable();
    ~TOrviCrossBizTable() override;

    TOrviDataPartBizTable &GetDataPart() const { return *FDataPart; }
    TOrviHorzPartBizTable &GetHorzPart() const { return *FHorzPart; }
    TOrviVertPartBizTable &GetVertPart() const { return *FVertPart; }
    TGxCustomDataGrid *FormDataGrid() const { return FFormDataGrid; }
    TGxCustomDataGrid *StyleGrid() const { return FStyleGrid; }

    // The part and field of that name: data, then rows, then columns.
    bool GetPartObjectSet(const QString &ABizFieldName, TOrviBizObjectSet *&ABizObjectSet, TOrviBizField *&AField);
    // The ids of the crossings of the heading go to the removed list.
    void RemoveBizObjectIDAtVert(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *AVertObj);
    void RemoveBizObjectIDAtHorz(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *AHorzObj);
    // ".xlsx" (any case) as .xlsx; any other name as .xls, the extension
    // appended unless present.
    void SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount,
                     IOrviExportExcelContentParams *AExcelContentParam);
    void SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount) override;

    // Routing to the parts.
    void InitFieldList(const TOrviTableMap &ATableMap) override;
    TOrviBizField *AddSysKeyField(const QString &AName, TOrviFieldType AType) override;
    bool HasRecOrderField() const override;
    bool HasObjectIDField() const override;
    TOrviBizObject *GetBizObject(int AIndex) const override;
    int GetObjectCount() const override;
    bool Contains(const TOrviBizObject *ABizObject) const override;
    void GetRemovedObject(QStringList &AObjList) const override;
    void ClearRemovedObject() override;
    bool AutoSelect() override;
    TOrviGridBizObject *GetSelect() override;
    TOrviBizField *GetCellBizField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    TOrviBizObject *GetCellBizObject(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    bool IsEditing() override;
    bool IsSame(const IOrviBizObjectSet *ASet) const override;
    void ForAllField(bool IsIncludeSysField, const TFieldProc &AProc) const override;
    void ForAllField(const TFieldProc &AProc) const override;
    bool GetBizFieldIndex(const QString &ACaption, int &AIndex) const override;
    void FinishEdit() override;
    void Renew() override;
    void Resize() override;
    void InitGridEventManager(TOrviFormGridEvents &AEventManager) override;
    void InitImageCellHelper(TOrviFormImageCellHelper *AImageCellHelper) override;
    // The parts get these handlers too, as the grid calls the parts.
    void SetOnActive(TOrviUserFormBizObjectSetEvent AValue) override;
    void SetOnBeforeSetFocus(TOrviBeforeSetFocusEvent AValue) override;
    void SetOnBizCellDraw(TOrviBizCellDrawEvent AValue) override;
    void SetOnBizObjectDbClick(TOrviBizCellEvent AValue) override;
    void SetOnBizObjectSelected(TOrviBizObjectEvent AValue) override;
    void SetOnCellButtonClick(TOrviBizFieldEvent AValue) override;
    void SetOnCellCanEdit(TOrviBizCellEditEvent AValue) override;
    void SetOnGetCellComboItems(TOrviGetBizCellComboItemsEvent AValue) override;
    bool DelSelectRow() override;
    bool DelSelectCol() override;
    bool InsertRowsAtSelected(bool IsUpInsert, int ARowCount);
    bool InsertColsAtSelected(bool IsLeftInsert, int AColCount);
    void SetFieldVisible(const QString &AFieldName, bool AVisible) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void Calculate() override;
    void CancelEdit() override;
    void JumpToNext(TOrviBizField *ABizField) override;
    void SetFocus(TOrviBizField *AField) override;
    void FixedSelect() override;
    TGxCustomDataGrid *GetActiveGrid() override { return FFormDataGrid; }
    TGxCustomDataGrid *GetAreaGrid(const QString &AAreaName) override;
    TspRef<IOrviUserFormBizObjectSetSelectStatus> SaveSelectStatus() override;
    QString GetMapTableType() const override { return QStringLiteral("交叉表"); }
    void RemoveEmptyObject() override {}
    // A fill rule of values writes into the data part, of row (column)
    // headings into the vertical (horizontal) part.
    IOrviBizObjectSet *GetFillBizObjectSet(const TOrviBizObjectFillDefine *AFillDefine) override;

    // Not for a cross table.
    void DelObject(int AIndex) override;
    int FindObjectIndex(const TOrviBizObject *ABizObject) const override;
    bool InsertObjects(int AInsertIndex, bool IsUpInsert, int AInsertCount) override;
    bool IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const override;
    void RemoveObject(TOrviBizObject *ABizObject) override;
    void DelObjectByCondition(IOrviBizObjectExceuteContext &AContext, const QString &ACondition) override;
    bool FindBizObject(IOrviBizObjectExceuteContext &AContext, TOrviBizObjectFillDefine &AMatchDefine,
                       TOrviBizObjectList &AList) override;

protected:
    void SetContext(const TOrviBizPageService &ABizService, TOrviFormCustomTemplateStruct *ATemplateStruct,
                    IOrviGridMapQuery *AGridMapQuery) override;
    void BuildGridMap(const TOrviGetStyleGridProc &AStyleGridLoader) override;
    void InitObjectsInRange(const QRect &ALoadGridRange) override;
    void InitStyleValueBuffer() override;
    void ApplyStyleValueBuffer() override;

private:
    friend class TOrviDataPartBizTable;

    // After the heading's own deletion notices: its crossings' ids listed,
    // the crossings deleted.
    void HeadingDeleted(TOrviBizObjectSet *APart, TOrviBizObject *AHeading);
    // The setter on the data, row and column parts, in that order.
    template <class TEvent>
    void SetOnParts(void (TOrviUserFormBizObjectSet::*ASetter)(TEvent), const TEvent &AValue) const;

    TGxCustomDataGrid *FFormDataGrid = nullptr;
    TGxCustomDataGrid *FStyleGrid = nullptr;
    std::unique_ptr<TOrviDataPartBizTable> FDataPart;
    std::unique_ptr<TOrviHorzPartBizTable> FHorzPart;
    std::unique_ptr<TOrviVertPartBizTable> FVertPart;
};

// Makes the cross table the table manager's kind for cross tables.
void RegisterCrossBizTable();
