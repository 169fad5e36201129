#pragma once
// The data area of a cross table: one record per crossing of a row heading
// (a record of the vertical part) and a column heading (a record of the
// horizontal part). The records have no grid lines of their own: a record
// sits at the column of its column heading and the row of its row heading,
// and its crossing cell shows the data part's first field. The record list
// keeps the records in creation order (row-major after a build) with a hash
// index by heading pair, and the ids of records deleted or emptied that the
// next save deletes on the server. Main thread only.

#include "OrviUserFormBizObject.h"
#include "OrviUserFormBizObjectSet.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TOrviCrossBizTable;
class TOrviCrossDataBizObjectManager;
class TOrviDataPartBizTable;
class TOrviDetailBizObject;

class TOrviCrossDataBizObject : public TOrviUserFormBizObject
{
public:
    TOrviCrossDataBizObject(TOrviCrossDataBizObjectManager &AOwner, TOrviDataPartBizTable &ASet);
    ~TOrviCrossDataBizObject() override;

    TOrviDetailBizObject *BizVertPartRow() const { return FBizVertPartRow; }
    TOrviDetailBizObject *BizHorzPartRow() const { return FBizHorzPartRow; }
    void UpdateBizTablePos(TOrviDetailBizObject *ABizHorzPartRow, TOrviDetailBizObject *ABizVertPartRow);
    void UpdateRecOrderToPostil() {}

    // The record's own field of the caption, else the row heading's, else
    // the column heading's; else raises "属性[<caption>]未找到!".
    void GetPropValue(const QString &AFiledCaption, TGxFormulaValue &AResult) override;
    // The record and both its headings are empty.
    bool IsWholeEmpty(bool IsIngoreFormula);
    // "<row>行,<column>列", both from 1.
    QString RefName() const override;
    QString PosRefName(TOrviBizField *AField) const override;
    void Locate() override;
    void AutoSize() override;
    TOrviUserFormBizObjectSet *GetOwnerSet() const override;
    int GetObjectIndex() const override;
    // The main cell of the merge at the crossing.
    TGxCell &GetGridSrcCell(TOrviBizField *AField) const override;
    bool SeekGridSrcCell(TOrviBizField *AField, TGxCell *&ACell) const override;
    // The data part's first field at the crossing, else null.
    TOrviBizField *FindFieldAtSrc(std::int32_t ASrcGridCol, std::int32_t ASrcGridRow) const;
    bool IsAtGridCell(std::int32_t ACol, std::int32_t ARow) const;
    // A saved record outside a load lists its id; then it is new and its
    // crossing cell is cleared.
    void Recreate() override;

protected:
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *AField) override;

private:
    TOrviCrossDataBizObjectManager &FOwner;
    TOrviDataPartBizTable &FSet;
    TOrviDetailBizObject *FBizVertPartRow = nullptr;
    TOrviDetailBizObject *FBizHorzPartRow = nullptr;
};

class TOrviCrossDataBizObjectManager
{
public:
    explicit TOrviCrossDataBizObjectManager(TOrviDataPartBizTable &AOwner) : FOwner(AOwner) {}
    ~TOrviCrossDataBizObjectManager();
    TOrviCrossDataBizObjectManager(const TOrviCrossDataBizObjectManager &) = delete;
    TOrviCrossDataBizObjectManager &operator=(const TOrviCrossDataBizObjectManager &) = delete;

    TOrviDataPartBizTable &Owner() const { return FOwner; }
    int Count() const { return int(FItems.size()); }
    TOrviCrossDataBizObject *Items(int AIndex) const;
    int IndexOf(const TOrviBizObject *ABizObject) const;
    // A new record linked to both headings, appended.
    TOrviCrossDataBizObject *Add(TOrviDetailBizObject *ABizHorzPartRow, TOrviDetailBizObject *ABizVertPartRow);
    TOrviCrossDataBizObject *Find(const TOrviDetailBizObject *ABizHorzPartRow,
                                  const TOrviDetailBizObject *ABizVertPartRow) const;
    // The record's id goes to the removed list, then the record.
    void Delete(int AIndex);
    void Remove(TOrviCrossDataBizObject *ABizObject);
    // Without recording ids.
    void Clear();
    // The records of the column (row), from the end of the list: recreated
    // with IsRecreate, else deleted.
    void ClearBizObjectAtCol(const TOrviDetailBizObject *ABizHorzPartRow, bool IsRecreate);
    void ClearBizObjectAtRow(const TOrviDetailBizObject *ABizVertPartRow, bool IsRecreate);
    bool IsInMapGridBizObject(std::int32_t ACol, std::int32_t ARow) const;
    TOrviBizField *FindFieldAtSrc(std::int32_t ACol, std::int32_t ARow) const;
    TOrviCrossDataBizObject *FindByGridSrc(std::int32_t ACol, std::int32_t ARow) const;

    // A non-empty id not yet listed.
    void AddRemoveBizObjectID(const QString &AObjectID);
    const QStringList &RemoveBizObjectIDList() const { return FRemoveBizObjectIDList; }
    void ClearRemoveBizObjectIDList() { FRemoveBizObjectIDList.clear(); }

private:
    using TKey = std::pair<const TOrviDetailBizObject *, const TOrviDetailBizObject *>;
    void ClearWhere(const std::function<bool(const TOrviCrossDataBizObject &)> &AIsAt, bool IsRecreate);
    std::unique_ptr<TOrviCrossDataBizObject> Take(int AIndex);

    TOrviDataPartBizTable &FOwner;
    std::vector<std::unique_ptr<TOrviCrossDataBizObject>> FItems;
    QHash<TKey, TOrviCrossDataBizObject *> FIndex;
    QStringList FRemoveBizObjectIDList;
};

// The order of new crossings between existing ones: the k-th of AObjCount
// new records (k = 1, 2, ...) gets AStart + k * AStep.
class TOrviCrossDataRecOrderBetween
{
public:
    TOrviCrossDataRecOrderBetween() = delete;

    // A new row's run between the last crossing of the previous row and the
    // first of the next.
    static void GetAtHorz(const TOrviBizObject *APreDataObj, const TOrviBizObject *ANextDataObj, int AObjCount,
                          double &AStart, double &AStep);
    // A new column, per row, between the crossings left and right of it.
    static void GetAtVert(const TOrviBizObject *ALeftDataObj, const TOrviBizObject *ARightBizObj, int AObjCount,
                          double &AStart, double &AStep);
};

// A field index of the data part that reaches the heading parts too: data
// fields keep 0 .. n-1, horizontal heading h is ~h (-h - 1), vertical
// heading v is n + v, n being the data part's field count.
class TOrviDataFieldIndexEx
{
public:
    enum TPart : std::uint8_t { dfpData, dfpHorz, dfpVert };

    TOrviDataFieldIndexEx() = delete;

    static int EncodeHorz(int AIndex) { return ~AIndex; }
    static int EncodeVert(int ADataFieldCount, int AIndex) { return ADataFieldCount + AIndex; }
    // The part and the index inside it.
    static TPart Decode(int ADataFieldCount, int AIndex, int &APartIndex);
};

class TOrviDataPartBizTable : public TOrviUserFormBizObjectSet
{
public:
    explicit TOrviDataPartBizTable(TOrviCrossBizTable &AOwner);
    ~TOrviDataPartBizTable() override;

    TOrviCrossBizTable &Owner() const { return FOwner; }
    TOrviCrossDataBizObjectManager &BizDataObjList() const { return *FBizDataObjList; }
    TGxCustomDataGrid *FormDataGrid() const { return FFormDataGrid; }
    TGxCustomDataGrid *StyleGrid() const { return FStyleGrid; }
    void InitGrids(TGxCustomDataGrid *AFormDataGrid, TGxCustomDataGrid *AStyleGrid);
    void SetPartTableMap(TOrviTableMap *ATableMap) { SetTableMap(ATableMap); }

    TOrviCrossDataBizObject *Find(const TOrviDetailBizObject *ABizHorzPartRow,
                                  const TOrviDetailBizObject *ABizVertPartRow) const;
    TOrviCrossDataBizObject *Find(int ABizHorzPartRowIndex, int ABizVertPartRowIndex) const;
    // Column first; raises "todo" when there is no such crossing.
    TOrviCrossDataBizObject *Get(int AHorzIndex, int AVertIndex) const;
    // Row first; in row-major order, null before the first and after the last.
    TOrviCrossDataBizObject *FindPre(int ABizVertPartRowIndex, int ABizHorzPartRowIndex) const;
    TOrviCrossDataBizObject *FindNext(int ABizVertPartRowIndex, int ABizHorzPartRowIndex) const;
    TOrviCrossDataBizObject *FindByGridSrc(std::int32_t ASrcGridCol, std::int32_t ASrcGridRow) const;
    TOrviCrossDataBizObject *GetDataObject(int AIndex) const { return FBizDataObjList->Items(AIndex); }
    QString GetObjIdFieldName() const { return ObjectIDFieldName(); }
    void AddRemoveBizObjectID(const QString &AObjectID);
    void ForAll(const std::function<void(TOrviCrossDataBizObject *)> &AObjectProc) const;
    void GetRemovedObject(QStringList &AObjList) const override;
    void ClearRemovedObject() override;

    // Records.
    TOrviBizObject *GetBizObject(int AIndex) const override;
    int GetObjectCount() const override;
    int FindObjectIndex(const TOrviBizObject *ABizObject) const override;
    bool Contains(const TOrviBizObject *ABizObject) const override;
    // Inside the load bracket, one record per crossing in row-major order,
    // ordered 1, 2, 3, ...
    void BuildAllCrossings();
    // The field list of the data fields and the system key fields.
    void AppendField(TOrviFieldMap &AFieldMap);

    // The field index by caption, the heading parts' encoded.
    bool GetBizFieldIndex(const QString &AFieldCaption, int &AIndex) const override;
    bool FindBizObject(IOrviBizObjectExceuteContext &AContext, TOrviBizObjectFillDefine &AMatchDefine,
                       TOrviBizObjectList &AList) override;
    bool QuickFindBizObject(IOrviBizObjectExceuteContext &AContext, TOrviBizObjectFillDefine &AMatchDefine,
                            TOrviBizObjectList &AList) override;
    bool IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const override;
    bool Find1stNotEmptyBizObjectFromBack(TOrviBizObject *&ABizObject) override;
    bool InsertObjects(int AInsertIndex, bool IsUpInsert, int AInsertCount) override;
    void DelObject(int AIndex) override;
    void RemoveObject(TOrviBizObject *ABizObject) override;
    void RemoveEmptyObject() override;
    QString GetMapTableType() const override { return QStringLiteral("交叉表数据区域块"); }

    // What the owning cross table answers.
    TOrviBizObjectSetState GetState() const override;
    bool GetChanged() const override;
    void SetChanged(bool AValue) override;
    bool GetAllowEdit() const override;
    void SetAllowEdit(bool AValue) override;
    TOrviUserFormBizObjectSetOptionSet GetOptions() const override;
    void SetOptions(TOrviUserFormBizObjectSetOptionSet AValue) override;
    bool GetSelected() const override;
    void SetSelected(bool AValue) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    bool IsUpdating() const override;
    void BeginLoad() override;
    void EndLoad() override;
    void Calculate() override;
    bool IsSame(const IOrviBizObjectSet *ASet) const override;
    void NotifyValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField) override;
    TGxCustomDataGrid *GetAreaGrid(const QString &AAreaName) override;
    IOrviBizObjectSet *GetFillBizObjectSet(const TOrviBizObjectFillDefine *AFillDefine) override;
    TOrviFillDirection GetFillDirection() const override { return lfdCross; }

    // Grid-facing operations.
    TOrviGridBizObject *GetSelect() override;
    TOrviBizField *GetCellBizField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    TOrviBizObject *GetCellBizObject(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    bool IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    bool AutoSelect() override;
    bool IsEditing() override;
    void FinishEdit() override;
    void CancelEdit() override;
    void JumpToNext(TOrviBizField *ABizField) override;
    TGxCustomDataGrid *GetActiveGrid() override { return FFormDataGrid; }
    void DoGridEnter(TGxCustomGrid *AGrid, bool &AStop) override;
    // The crossing's records changed; the last row (column) heading
    // extends its part where the table allows.
    void DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;

private:
    friend class TOrviCrossBizTable;

    TOrviCrossBizTable &FOwner;
    std::unique_ptr<TOrviCrossDataBizObjectManager> FBizDataObjList;
    TGxCustomDataGrid *FFormDataGrid = nullptr;
    TGxCustomDataGrid *FStyleGrid = nullptr;
};
