/*
 * Holds the value area of a crosstab, where a record stands for the crossing of a column heading
 * (horizontal part) and a row heading (vertical part). BuildAllCrossings creates the records in a
 * manager that owns them and indexes them by heading pair. A record stores no grid position but
 * reads it from its two headings, so lookups by grid cell scan the list. Field searches span the
 * area's own fields and both headings through one encoded index. State, options and update or load
 * calls pass to the owning crosstab. Edits enter at DoCellValueChanged, which may append headings
 * before the owner is told.
 */
#include "OrviDataPartBizTable.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxFormulaValue.h"
#include "OrviBizField.h"
#include "OrviBizObjectFillDefine.h"
#include "OrviBizObjectFinder.h"
#include "OrviCrossBizTable.h"
#include "OrviException.h"
#include "OrviExTypeCellCtrlManager.h"
#include "OrviFieldMap.h"
#include "OrviUserFormGridCell.h"

#include <cmath>

namespace {

const QString CrossDataPartClassText = QStringLiteral("DataPartBizTable");

// Shared by the deletion methods this area refuses. The noreturn mark tells the compiler that
// control does not come back, so callers need no code after it.
[[noreturn]] void RaiseDataPartInvoke(const char16_t *AMethod)
{
    throw EOrviErrorInvokeMethodException(CrossDataPartClassText, QString::fromUtf16(AMethod));
}

} // namespace

// Records.

TOrviCrossDataBizObject::TOrviCrossDataBizObject(TOrviCrossDataBizObjectManager &AOwner, TOrviDataPartBizTable &ASet)
    : TOrviUserFormBizObject(ASet), FOwner(AOwner), FSet(ASet)
{
}

// Observers are told first, while the record can still be inspected; then the set's control
// manager drops what it holds for this record, the counterpart of InitBizObject in the manager's
// Add. The set must therefore still be alive whenever a record is freed.
TOrviCrossDataBizObject::~TOrviCrossDataBizObject()
{
    NotifyDeleting();
    FSet.ExTypeCellCtrlManager().RemoveBy(this);
}

// Stores plain pointers, so the headings stay owned by their own parts. The manager's index is
// keyed by the same pair, and Take removes the entry by the pair held at that moment; a record
// already in the list must therefore keep the pair it was added with.
void TOrviCrossDataBizObject::UpdateBizTablePos(TOrviDetailBizObject *ABizHorzPartRow,
                                                TOrviDetailBizObject *ABizVertPartRow)
{
    FBizHorzPartRow = ABizHorzPartRow;
    FBizVertPartRow = ABizVertPartRow;
}

// Looks for the caption on the record itself, then on its row heading, then on its column heading,
// and the first hit wins. A caption present on both the record and a heading thus yields the
// record's value. A missing heading is skipped; an error is raised only when none of the three has
// the field.
void TOrviCrossDataBizObject::GetPropValue(const QString &AFiledCaption, TGxFormulaValue &AResult)
{
    for (TOrviBizObject *object : {static_cast<TOrviBizObject *>(this), static_cast<TOrviBizObject *>(FBizVertPartRow),
                                   static_cast<TOrviBizObject *>(FBizHorzPartRow)}) {
        const int index = object ? object->FindFieldIndexByCaption(AFiledCaption) : -1;
        if (index >= 0) {
            AResult = object->GetCell(index)->GetValue();
            return;
        }
    }
    RaiseOrviErrorFmt(QStringLiteral("属性[%1]未找到!"), AFiledCaption);
}

// A heading that is not set counts as empty, so a record without headings is judged by its own
// fields alone.
bool TOrviCrossDataBizObject::IsWholeEmpty(bool IsIngoreFormula)
{
    return IsEmpty(IsIngoreFormula) && (!FBizHorzPartRow || FBizHorzPartRow->IsEmpty(IsIngoreFormula)) &&
           (!FBizVertPartRow || FBizVertPartRow->IsEmpty(IsIngoreFormula));
}

// Gives a one-based position for messages, row first: row heading index 2 and column heading index
// 0 read as row 3, column 1. Both headings must be set.
QString TOrviCrossDataBizObject::RefName() const
{
    return QStringLiteral("%1行,%2列")
        .arg(FBizVertPartRow->GetObjectIndex() + 1)
        .arg(FBizHorzPartRow->GetObjectIndex() + 1);
}

QString TOrviCrossDataBizObject::PosRefName(TOrviBizField *AField) const
{
    return QStringLiteral("数据项[%1]").arg(AField->Caption());
}

void TOrviCrossDataBizObject::Locate()
{
    TGxCustomDataGrid *grid = FSet.FormDataGrid();
    if (!grid)
        return;
    grid->SetCurRow(FBizVertPartRow->SrcPos());
    grid->SetCurCol(FBizHorzPartRow->SrcPos());
}

// A crossing has no size of its own; its height and width come from the headings, so the request
// goes to both.
void TOrviCrossDataBizObject::AutoSize()
{
    FBizVertPartRow->AutoSize();
    FBizHorzPartRow->AutoSize();
}

TOrviUserFormBizObjectSet *TOrviCrossDataBizObject::GetOwnerSet() const
{
    return &FSet;
}

// Found by scanning the list on each call. The result is valid only until a record before this one
// is removed.
int TOrviCrossDataBizObject::GetObjectIndex() const
{
    return FOwner.IndexOf(this);
}

// The column heading's SrcPos is a grid column and the row heading's SrcPos is a grid row. They
// are read afresh here, so a heading that moves takes its crossings along with no update to the
// records.
bool TOrviCrossDataBizObject::IsAtGridCell(std::int32_t ACol, std::int32_t ARow) const
{
    return FBizHorzPartRow && FBizVertPartRow && FBizHorzPartRow->SrcPos() == ACol && FBizVertPartRow->SrcPos() == ARow;
}

// The raising form of SeekGridSrcCell, for callers that cannot go on without a cell.
TGxCell &TOrviCrossDataBizObject::GetGridSrcCell(TOrviBizField *AField) const
{
    TGxCell *cell = nullptr;
    if (!SeekGridSrcCell(AField, cell))
        throw EOrviException(QStringLiteral("记录[%1]没有绑定表格").arg(RefName()));
    return *cell;
}

// ACell is cleared first, so on failure the caller gets null and not a stale pointer. It fails
// without a form grid, for a field that is not a control field, or when either heading has a
// negative SrcPos, which means no place in the grid. Both headings must be set.
bool TOrviCrossDataBizObject::SeekGridSrcCell(TOrviBizField *AField, TGxCell *&ACell) const
{
    ACell = nullptr;
    TGxCustomDataGrid *grid = FSet.FormDataGrid();
    if (!grid || !AField || !AField->IsCtrlField() || FBizHorzPartRow->SrcPos() < 0 || FBizVertPartRow->SrcPos() < 0)
        return false;
    // The cell handed back is the top-left one of the bounds reported for the crossing. Where
    // those bounds span several cells, reads and writes for the record all meet in that one cell.
    const QRect bounds = grid->GetCellBounds(grid->GetCells(FBizHorzPartRow->SrcPos(), FBizVertPartRow->SrcPos()));
    ACell = &grid->GetCells(bounds.left(), bounds.top());
    return true;
}

// A crossing occupies one grid position, so the set's first field answers for it. Null comes back
// for another position or when the set has no fields.
TOrviBizField *TOrviCrossDataBizObject::FindFieldAtSrc(std::int32_t ASrcGridCol, std::int32_t ASrcGridRow) const
{
    return IsAtGridCell(ASrcGridCol, ASrcGridRow) && FSet.FieldCount() > 0 ? FSet.GetBizField(0) : nullptr;
}

// Turns the record into a blank new one in place, keeping its list position and headings.
// ClearWhere uses this when the crossing must survive and only its content should go.
void TOrviCrossDataBizObject::Recreate()
{
    // The old id has to be noted before SetObjectID wipes it, or the removal could no longer be
    // reported. New records are skipped, and so is everything during a load.
    if (!IsNew() && !FSet.IsLoading())
        FOwner.AddRemoveBizObjectID(GetObjectID());
    SetObjectID(QString());
    StoreState(ldsNew);
    for (int i = 0; i < FieldList().Count(); ++i) {
        TOrviBizField *field = FieldList().Items(i);
        // System key fields keep their values; the rest are blanked below.
        if (field->IsSysKeyField())
            continue;
        // With a grid cell behind the field, formula and value are both cleared there, since a
        // formula left in place would outlive the blanked value. Fields without a cell are set to
        // null on the record.
        TGxCell *cell = nullptr;
        if (SeekGridSrcCell(field, cell)) {
            cell->SetFormula(QString());
            cell->SetValue(QVariant());
        } else {
            SetNullValue(i, true);
        }
    }
    SetHasInitedCtrl(false);
}

// The button and image cells apply only when the field has no extended cell type; an extended type
// leads to the general grid cell even for an image field. The button test comes first, so an image
// field that is also a button gets a button cell. AutoSelect depends on this split when it casts.
std::unique_ptr<TOrviBizCell> TOrviCrossDataBizObject::CreateCtrlBizCell(TOrviBizField *AField)
{
    if (AField->ExCellType() == ctNone && AField->IsButton())
        return std::make_unique<TOrviBtnCell>(AField, this);
    if (AField->ExCellType() == ctNone && AField->FieldType() == lftImage)
        return std::make_unique<TOrviImageCell>(AField, this);
    return std::make_unique<TOrviUserFormGridCell>(AField, this);
}

// The record list.

TOrviCrossDataBizObjectManager::~TOrviCrossDataBizObjectManager()
{
    // Clearing in the destructor body keeps the list and the index usable while records are freed,
    // because their destructors notify others who may still ask the manager.
    Clear();
}

// An index out of range gives null, which GetBizObject, AutoSelect and IsAtEdgeSide rely on.
TOrviCrossDataBizObject *TOrviCrossDataBizObjectManager::Items(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[std::size_t(AIndex)].get() : nullptr;
}

int TOrviCrossDataBizObjectManager::IndexOf(const TOrviBizObject *ABizObject) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)].get() == ABizObject)
            return i;
    return -1;
}

TOrviCrossDataBizObject *TOrviCrossDataBizObjectManager::Add(TOrviDetailBizObject *ABizHorzPartRow,
                                                             TOrviDetailBizObject *ABizVertPartRow)
{
    // The headings are set before the record enters the list and the index, so no lookup can meet
    // a record without a position. InitBizObject comes last, when the record can already be found
    // by index and by pair.
    auto record = std::make_unique<TOrviCrossDataBizObject>(*this, FOwner);
    record->UpdateBizTablePos(ABizHorzPartRow, ABizVertPartRow);
    TOrviCrossDataBizObject *made = record.get();
    FItems.push_back(std::move(record));
    FIndex.insert(TKey(ABizHorzPartRow, ABizVertPartRow), made);
    FOwner.ExTypeCellCtrlManager().InitBizObject(made);
    return made;
}

// Uses the pair index and not a scan, so the cost does not grow with the list as it does in
// FindByGridSrc.
TOrviCrossDataBizObject *TOrviCrossDataBizObjectManager::Find(const TOrviDetailBizObject *ABizHorzPartRow,
                                                              const TOrviDetailBizObject *ABizVertPartRow) const
{
    if (!ABizHorzPartRow || !ABizVertPartRow)
        return nullptr;
    return FIndex.value(TKey(ABizHorzPartRow, ABizVertPartRow), nullptr);
}

// Moves ownership to the caller and removes the record from both list and index, so the two stay
// in step. A caller that ignores the result frees the record at once. The index must be in range;
// Delete checks it beforehand.
std::unique_ptr<TOrviCrossDataBizObject> TOrviCrossDataBizObjectManager::Take(int AIndex)
{
    std::unique_ptr<TOrviCrossDataBizObject> record = std::move(FItems[std::size_t(AIndex)]);
    FItems.erase(FItems.begin() + AIndex);
    FIndex.remove(TKey(record->BizHorzPartRow(), record->BizVertPartRow()));
    return record;
}

// Notes the id for GetRemovedObject before the record is freed. Clear goes straight to Take and so
// leaves no removed ids behind.
void TOrviCrossDataBizObjectManager::Delete(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return;
    AddRemoveBizObjectID(FItems[std::size_t(AIndex)]->GetObjectID());
    Take(AIndex);
}

// A record that is not in this list gives index -1, which Delete ignores.
void TOrviCrossDataBizObjectManager::Remove(TOrviCrossDataBizObject *ABizObject)
{
    Delete(IndexOf(ABizObject));
}

void TOrviCrossDataBizObjectManager::Clear()
{
    // Freed from the end, each out of the list before it goes.
    while (!FItems.empty())
        Take(Count() - 1);
}

void TOrviCrossDataBizObjectManager::ClearWhere(const std::function<bool(const TOrviCrossDataBizObject &)> &AIsAt,
                                                bool IsRecreate)
{
    // Runs backwards because Delete shifts the later records down; those have been visited
    // already, so none is skipped.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!AIsAt(*FItems[std::size_t(i)]))
            continue;
        if (IsRecreate)
            FItems[std::size_t(i)]->Recreate();
        else
            Delete(i);
    }
}

// Compares heading pointers for identity without reading the heading. With IsRecreate the
// crossings of the column stay and are blanked; otherwise they are deleted and their ids noted.
void TOrviCrossDataBizObjectManager::ClearBizObjectAtCol(const TOrviDetailBizObject *ABizHorzPartRow, bool IsRecreate)
{
    ClearWhere([&](const TOrviCrossDataBizObject &ARecord) { return ARecord.BizHorzPartRow() == ABizHorzPartRow; },
               IsRecreate);
}

void TOrviCrossDataBizObjectManager::ClearBizObjectAtRow(const TOrviDetailBizObject *ABizVertPartRow, bool IsRecreate)
{
    ClearWhere([&](const TOrviCrossDataBizObject &ARecord) { return ARecord.BizVertPartRow() == ABizVertPartRow; },
               IsRecreate);
}

// Scans the records, since positions live in the headings and can change without the manager being
// told. Records lacking a heading never match.
TOrviCrossDataBizObject *TOrviCrossDataBizObjectManager::FindByGridSrc(std::int32_t ACol, std::int32_t ARow) const
{
    for (const auto &record : FItems)
        if (record->IsAtGridCell(ACol, ARow))
            return record.get();
    return nullptr;
}

bool TOrviCrossDataBizObjectManager::IsInMapGridBizObject(std::int32_t ACol, std::int32_t ARow) const
{
    return FindByGridSrc(ACol, ARow) != nullptr;
}

TOrviBizField *TOrviCrossDataBizObjectManager::FindFieldAtSrc(std::int32_t ACol, std::int32_t ARow) const
{
    const TOrviCrossDataBizObject *record = FindByGridSrc(ACol, ARow);
    return record ? record->FindFieldAtSrc(ACol, ARow) : nullptr;
}

// Records that never had an id are left out, and an id noted twice is kept once, so a repeated
// removal is reported a single time.
void TOrviCrossDataBizObjectManager::AddRemoveBizObjectID(const QString &AObjectID)
{
    if (!AObjectID.isEmpty() && !FRemoveBizObjectIDList.contains(AObjectID))
        FRemoveBizObjectIDList.append(AObjectID);
}

// Orders.

void TOrviCrossDataRecOrderBetween::GetAtHorz(const TOrviBizObject *APreDataObj, const TOrviBizObject *ANextDataObj,
                                              int AObjCount, double &AStart, double &AStep)
{
    // AStart is the order just before the first new record, so new orders run from AStart + AStep.
    // Between orders 2 and 3 with four records the step is 1 / 5 = 0.2, giving 2.2 to 2.8.
    AStep = 1;
    if (APreDataObj && ANextDataObj) {
        AStart = APreDataObj->GetRecOrder();
        AStep = (ANextDataObj->GetRecOrder() - AStart) / (AObjCount + 1);
    } else if (APreDataObj) {
        AStart = APreDataObj->GetRecOrder();
    } else if (ANextDataObj) {
        // Leaves room for whole steps ahead of the next record: with next order 5 and three
        // records the start is 1, giving 2, 3 and 4.
        AStart = ANextDataObj->GetRecOrder() - AObjCount - 1;
    } else {
        AStart = 0;
    }
}

void TOrviCrossDataRecOrderBetween::GetAtVert(const TOrviBizObject *ALeftDataObj, const TOrviBizObject *ARightBizObj,
                                              int AObjCount, double &AStart, double &AStep)
{
    // Takes the absolute gap, so the step is not negative even when the right neighbour has the
    // lower order: 9 and 3 with two records give a step of 2. Equal orders would give 0 and make
    // the new records tie, hence the fallback of 0.5.
    if (ALeftDataObj && ARightBizObj) {
        AStart = ALeftDataObj->GetRecOrder();
        AStep = std::fabs(ARightBizObj->GetRecOrder() - AStart) / (AObjCount + 1);
        if (AStep == 0)
            AStep = 0.5;
        return;
    }
    GetAtHorz(ALeftDataObj, ARightBizObj, AObjCount, AStart, AStep);
}

// One integer covers three field lists: negative for column headings, zero up to the data field
// count for own fields, and from that count on for row headings. With 3 data fields, -1 is column
// heading field 0, -3 is column heading field 2, 2 is own field 2, and 4 is row heading field 1.
TOrviDataFieldIndexEx::TPart TOrviDataFieldIndexEx::Decode(int ADataFieldCount, int AIndex, int &APartIndex)
{
    if (AIndex < 0) {
        APartIndex = ~AIndex;
        return dfpHorz;
    }
    if (AIndex >= ADataFieldCount) {
        APartIndex = AIndex - ADataFieldCount;
        return dfpVert;
    }
    APartIndex = AIndex;
    return dfpData;
}

// The set.

TOrviDataPartBizTable::TOrviDataPartBizTable(TOrviCrossBizTable &AOwner)
    : FOwner(AOwner), FBizDataObjList(std::make_unique<TOrviCrossDataBizObjectManager>(*this))
{
}

// The records are freed here explicitly because their destructors call back into this set's
// control manager, which must still exist at that point.
TOrviDataPartBizTable::~TOrviDataPartBizTable()
{
    NotifyDestroying();
    FBizDataObjList.reset();
}

// Both grids may be null and are not owned. The cell lookups and edit methods below answer only
// for the form grid.
void TOrviDataPartBizTable::InitGrids(TGxCustomDataGrid *AFormDataGrid, TGxCustomDataGrid *AStyleGrid)
{
    FFormDataGrid = AFormDataGrid;
    FStyleGrid = AStyleGrid;
}

// Appends at the end of the list. The number of own fields is also the boundary at which encoded
// row heading indexes begin, so adding a field makes earlier encoded ones stale: code 3 means row
// heading field 1 with 2 own fields, but field 0 with 3.
void TOrviDataPartBizTable::AppendField(TOrviFieldMap &AFieldMap)
{
    FieldList().AddByFieldMap(nullptr, &AFieldMap, FieldList().Count());
}

TOrviCrossDataBizObject *TOrviDataPartBizTable::Find(const TOrviDetailBizObject *ABizHorzPartRow,
                                                     const TOrviDetailBizObject *ABizVertPartRow) const
{
    return FBizDataObjList->Find(ABizHorzPartRow, ABizVertPartRow);
}

// Takes the column index first, then the row index. FindPre and FindNext take them the other way
// round.
TOrviCrossDataBizObject *TOrviDataPartBizTable::Find(int ABizHorzPartRowIndex, int ABizVertPartRowIndex) const
{
    return Find(FOwner.GetHorzPart().GetDetailBizObject(ABizHorzPartRowIndex),
                FOwner.GetVertPart().GetDetailBizObject(ABizVertPartRowIndex));
}

TOrviCrossDataBizObject *TOrviDataPartBizTable::Get(int AHorzIndex, int AVertIndex) const
{
    TOrviCrossDataBizObject *record = Find(AHorzIndex, AVertIndex);
    if (!record)
        RaiseOrviError(QStringLiteral("todo"));
    return record;
}

// Steps back in reading order, along the row and then to the last column of the row above. With 3
// columns, the record before row 1, column 0 is row 0, column 2.
TOrviCrossDataBizObject *TOrviDataPartBizTable::FindPre(int ABizVertPartRowIndex, int ABizHorzPartRowIndex) const
{
    if (ABizVertPartRowIndex < 0 || ABizHorzPartRowIndex < 0)
        return nullptr;
    if (ABizHorzPartRowIndex > 0)
        return Find(ABizHorzPartRowIndex - 1, ABizVertPartRowIndex);
    return Find(FOwner.GetHorzPart().GetObjectCount() - 1, ABizVertPartRowIndex - 1);
}

// The mirror of FindPre: from the last column it goes to column 0 of the next row, so with 3
// columns row 0, column 2 leads to row 1, column 0. A column index past the end gives null.
TOrviCrossDataBizObject *TOrviDataPartBizTable::FindNext(int ABizVertPartRowIndex, int ABizHorzPartRowIndex) const
{
    const int columns = FOwner.GetHorzPart().GetObjectCount();
    if (ABizVertPartRowIndex < 0 || ABizHorzPartRowIndex < 0 || ABizHorzPartRowIndex >= columns)
        return nullptr;
    if (ABizHorzPartRowIndex < columns - 1)
        return Find(ABizHorzPartRowIndex + 1, ABizVertPartRowIndex);
    return Find(0, ABizVertPartRowIndex + 1);
}

TOrviCrossDataBizObject *TOrviDataPartBizTable::FindByGridSrc(std::int32_t ASrcGridCol, std::int32_t ASrcGridRow) const
{
    return FBizDataObjList->FindByGridSrc(ASrcGridCol, ASrcGridRow);
}

void TOrviDataPartBizTable::AddRemoveBizObjectID(const QString &AObjectID)
{
    FBizDataObjList->AddRemoveBizObjectID(AObjectID);
}

// The callback must not delete records: a deletion moves the later ones down and the next one
// would be passed over.
void TOrviDataPartBizTable::ForAll(const std::function<void(TOrviCrossDataBizObject *)> &AObjectProc) const
{
    if (!AObjectProc)
        return;
    for (int i = 0; i < FBizDataObjList->Count(); ++i)
        AObjectProc(FBizDataObjList->Items(i));
}

// Replaces the caller's list and does not add to it. The ids stay noted until ClearRemovedObject
// is called.
void TOrviDataPartBizTable::GetRemovedObject(QStringList &AObjList) const
{
    AObjList = FBizDataObjList->RemoveBizObjectIDList();
}

void TOrviDataPartBizTable::ClearRemovedObject()
{
    FBizDataObjList->ClearRemoveBizObjectIDList();
}

TOrviBizObject *TOrviDataPartBizTable::GetBizObject(int AIndex) const
{
    return FBizDataObjList->Items(AIndex);
}

int TOrviDataPartBizTable::GetObjectCount() const
{
    return FBizDataObjList->Count();
}

int TOrviDataPartBizTable::FindObjectIndex(const TOrviBizObject *ABizObject) const
{
    return FBizDataObjList->IndexOf(ABizObject);
}

bool TOrviDataPartBizTable::Contains(const TOrviBizObject *ABizObject) const
{
    return FindObjectIndex(ABizObject) >= 0;
}

// Rebuilds the area from the current headings inside a load scope that covers both clearing and
// adding. Old records go through Clear, so none is noted as removed. Orders run along each row
// from 1: two rows of three columns get 1, 2, 3 and then 4, 5, 6.
void TOrviDataPartBizTable::BuildAllCrossings()
{
    const TOrviBizObjectSetLoadScope loading(*this);
    FBizDataObjList->Clear();
    auto &vert = FOwner.GetVertPart();
    auto &horz = FOwner.GetHorzPart();
    double order = 0;
    for (int v = 0; v < vert.GetObjectCount(); ++v)
        for (int h = 0; h < horz.GetObjectCount(); ++h) {
            TOrviCrossDataBizObject *record =
                FBizDataObjList->Add(horz.GetDetailBizObject(h), vert.GetDetailBizObject(v));
            if (HasRecOrderField())
                record->SetRecOrder(++order);
        }
}

// Asks the column headings, then the row headings, then the own fields, so a caption found in
// several places resolves to the first of these. Heading hits are returned encoded, and Decode
// must be used to read them back; with 2 own fields, row heading field 1 becomes 3.
bool TOrviDataPartBizTable::GetBizFieldIndex(const QString &AFieldCaption, int &AIndex) const
{
    int index = -1;
    if (FOwner.GetHorzPart().GetBizFieldIndex(AFieldCaption, index)) {
        AIndex = TOrviDataFieldIndexEx::EncodeHorz(index);
        return true;
    }
    if (FOwner.GetVertPart().GetBizFieldIndex(AFieldCaption, index)) {
        AIndex = TOrviDataFieldIndexEx::EncodeVert(FieldCount(), index);
        return true;
    }
    return TOrviUserFormBizObjectSet::GetBizFieldIndex(AFieldCaption, AIndex);
}

namespace OrviDataPartFinders {

// Compares an item on the crossing's own record or on one of its headings,
// by the item's encoded field index.
bool MatchCrossItem(TOrviBizObject &ABizObject, int AIndex, const TGxFormulaValue &AValue)
{
    // The cast is unchecked: this may only be given records of the data part, with the heading
    // that the index points to already set.
    auto &record = static_cast<TOrviCrossDataBizObject &>(ABizObject);
    int index = -1;
    switch (TOrviDataFieldIndexEx::Decode(record.FieldList().Count(), AIndex, index)) {
    case TOrviDataFieldIndexEx::dfpHorz:
        return record.BizHorzPartRow()->IsSameFieldValue(index, AValue);
    case TOrviDataFieldIndexEx::dfpVert:
        return record.BizVertPartRow()->IsSameFieldValue(index, AValue);
    case TOrviDataFieldIndexEx::dfpData:
        break;
    }
    return record.IsSameFieldValue(index, AValue);
}

// The quick finder: the items' stored indexes.
class TOrviQuickDataBizObjectFinder : public TOrviBizObjectFinder
{
public:
    using TOrviBizObjectFinder::TOrviBizObjectFinder;

protected:
    // Reads the stored index as an encoded one, so items must carry indexes in the form produced
    // by the set's GetBizFieldIndex.
    bool MatchItem(TOrviBizObject &ABizObject, TOrviDataFillMapItem &AItem) override
    {
        return MatchCrossItem(ABizObject, AItem.BizFieldIndex(), AItem.CalcValue(ScriptEngine()));
    }
};

// A match definition over items of another rule, which it does not own.
class TOrviPartMatchDefine : public TOrviBizObjectFillDefine
{
public:
    // Ownership is switched off before an item is added. These definitions are locals in the full
    // finder's Execute and share items with the caller's rule, which would otherwise lose them
    // when the locals go.
    TOrviPartMatchDefine() : TOrviBizObjectFillDefine(true) { SetOwnsObjects(false); }

    // The filter is reported as absent and passing, because Execute has already sent rules with a
    // filter down the other path.
    bool CanMatchFiler(TOrviScriptEngine &) override { return true; }
    bool HasFiler() const override { return false; }
};

// The full finder: a rule of row and column heading items finds the one
// crossing of the first matching headings.
class TOrviDataBizObjectFinder : public TOrviQuickDataBizObjectFinder
{
public:
    TOrviDataBizObjectFinder(TOrviDataPartBizTable &ASet, IOrviBizObjectExceuteContext &AContext,
                             TOrviBizObjectFillDefine &AMatchDefine)
        : TOrviQuickDataBizObjectFinder(ASet, AContext, AMatchDefine), FSet(ASet), FContext(AContext),
          FMatchDefine(AMatchDefine)
    {
    }

    // Splits the rule into column and row conditions, searches each heading part alone and joins
    // the two first hits through the pair index, so the crossings need not be compared one by one.
    // Rules with a filter, or without conditions on both axes, take the inherited search.
    bool Execute(std::vector<TOrviBizObject *> &AList) override
    {
        if (FMatchDefine.HasFiler())
            return TOrviQuickDataBizObjectFinder::Execute(AList);
        TOrviPartMatchDefine rows;
        TOrviPartMatchDefine cols;
        TOrviCrossBizTable &cross = FSet.Owner();
        for (TOrviDataFillMapItem *item : FMatchDefine) {
            if (item->AssignType() != latRowColMatch || !item->DestField())
                continue;
            int index = -1;
            if (cross.GetVertPart().GetBizFieldIndex(item->DestField()->Caption(), index)) {
                // The plain index within the heading part is stored, not the encoded one, since
                // this item is matched below against that part's own records.
                item->SetBizFieldIndex(index);
                rows.Add(item);
            } else if (cross.GetHorzPart().GetBizFieldIndex(item->DestField()->Caption(), index)) {
                item->SetBizFieldIndex(index);
                cols.Add(item);
            }
        }
        if (rows.Count() == 0 || cols.Count() == 0)
            return TOrviQuickDataBizObjectFinder::Execute(AList);
        AList.clear();
        TOrviBizObjectList col;
        TOrviBizObjectList row;
        // The row search runs only if a column was found. Only the front hit of each list counts,
        // so at most one crossing is returned, and the list stays empty if that pair has no
        // record.
        if (TOrviQuickBizObjectFinder(cross.GetHorzPart(), FContext, cols).Execute(col) &&
            TOrviQuickBizObjectFinder(cross.GetVertPart(), FContext, rows).Execute(row))
            if (TOrviCrossDataBizObject *record = FSet.Find(static_cast<TOrviDetailBizObject *>(col.front()),
                                                            static_cast<TOrviDetailBizObject *>(row.front())))
                AList.push_back(record);
        return !AList.empty();
    }

protected:
    bool MatchItem(TOrviBizObject &ABizObject, TOrviDataFillMapItem &AItem) override
    {
        // The caption lookup runs only when the item cannot supply an index, and its result is
        // stored on the item for the next record. An item without a target field, or with an
        // unknown caption, fails to match and raises nothing.
        if (!AItem.LoadBizFieldIndex()) {
            int index = -1;
            if (!AItem.DestField() || !FSet.GetBizFieldIndex(AItem.DestField()->Caption(), index))
                return false;
            AItem.SetBizFieldIndex(index);
        }
        return TOrviQuickDataBizObjectFinder::MatchItem(ABizObject, AItem);
    }

private:
    TOrviDataPartBizTable &FSet;
    IOrviBizObjectExceuteContext &FContext;
    TOrviBizObjectFillDefine &FMatchDefine;
};

} // namespace OrviDataPartFinders

bool TOrviDataPartBizTable::FindBizObject(IOrviBizObjectExceuteContext &AContext,
                                          TOrviBizObjectFillDefine &AMatchDefine, TOrviBizObjectList &AList)
{
    return OrviDataPartFinders::TOrviDataBizObjectFinder(*this, AContext, AMatchDefine).Execute(AList);
}

bool TOrviDataPartBizTable::QuickFindBizObject(IOrviBizObjectExceuteContext &AContext,
                                               TOrviBizObjectFillDefine &AMatchDefine, TOrviBizObjectList &AList)
{
    return OrviDataPartFinders::TOrviQuickDataBizObjectFinder(*this, AContext, AMatchDefine).Execute(AList);
}

// Edges are judged by the headings: the bottom edge by the row heading, the right edge by the
// column heading. Only those two sides can answer true, and one match is enough: on the last row
// but not the last column, asking for bottom and right together still gives true.
bool TOrviDataPartBizTable::IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const
{
    const TOrviCrossDataBizObject *record = FBizDataObjList->Items(AObjectIndex);
    if (!record)
        return false;
    const bool bottom =
        FOwner.GetVertPart().IsAtEdgeSide(record->BizVertPartRow()->GetObjectIndex(), TOrviEdgeSides(1u << esBottom));
    const bool right =
        FOwner.GetHorzPart().IsAtEdgeSide(record->BizHorzPartRow()->GetObjectIndex(), TOrviEdgeSides(1u << esRight));
    return ((bottom && (ASides & (1u << esBottom))) || (right && (ASides & (1u << esRight))));
}

// Crossings exist only as pairs of headings, so rows are not inserted into this area directly;
// this method and InsertObjects raise an error to expose a wrong call.
bool TOrviDataPartBizTable::Find1stNotEmptyBizObjectFromBack(TOrviBizObject *&)
{
    RaiseOrviError(QStringLiteral("交叉表的数值区域不应该执行插入操作(内部操代号:Find1stNotEmptyBizObjectFromBack)，"
                                  "请联系设计人员检查！"));
}

bool TOrviDataPartBizTable::InsertObjects(int, bool, int)
{
    RaiseOrviError(QStringLiteral("赋值数据区域，不应该调用InsertObjects方法，请联系开发人员检查!"));
}

// Single crossings are not deleted through the set's general interface. Removal goes by heading,
// through the manager's ClearBizObjectAtCol and ClearBizObjectAtRow.
void TOrviDataPartBizTable::DelObject(int)
{
    RaiseDataPartInvoke(u"DelObject");
}

void TOrviDataPartBizTable::RemoveObject(TOrviBizObject *)
{
    RaiseDataPartInvoke(u"RemoveObject");
}

void TOrviDataPartBizTable::RemoveEmptyObject()
{
    RaiseDataPartInvoke(u"RemoveEmptyObject");
}

// What the owner answers.

TOrviBizObjectSetState TOrviDataPartBizTable::GetState() const
{
    // State, change flag, edit permission, options and selection are kept once, in the owning
    // crosstab. A setter called on this part therefore acts on the whole crosstab.
    return FOwner.GetState();
}

bool TOrviDataPartBizTable::GetChanged() const
{
    return FOwner.GetChanged();
}

void TOrviDataPartBizTable::SetChanged(bool AValue)
{
    FOwner.SetChanged(AValue);
}

bool TOrviDataPartBizTable::GetAllowEdit() const
{
    return FOwner.GetAllowEdit();
}

void TOrviDataPartBizTable::SetAllowEdit(bool AValue)
{
    FOwner.SetAllowEdit(AValue);
}

TOrviUserFormBizObjectSetOptionSet TOrviDataPartBizTable::GetOptions() const
{
    return FOwner.GetOptions();
}

void TOrviDataPartBizTable::SetOptions(TOrviUserFormBizObjectSetOptionSet AValue)
{
    FOwner.SetOptions(AValue);
}

bool TOrviDataPartBizTable::GetSelected() const
{
    return FOwner.GetSelected();
}

void TOrviDataPartBizTable::SetSelected(bool AValue)
{
    FOwner.SetSelected(AValue);
}

// Opens the update on the whole crosstab, so each call needs its matching EndUpdate even if only
// this part is being changed. BeginLoad and EndLoad work the same way.
void TOrviDataPartBizTable::BeginUpdate()
{
    FOwner.BeginUpdate();
}

void TOrviDataPartBizTable::EndUpdate()
{
    FOwner.EndUpdate();
}

bool TOrviDataPartBizTable::IsUpdating() const
{
    return FOwner.IsUpdating();
}

void TOrviDataPartBizTable::BeginLoad()
{
    FOwner.BeginLoad();
}

void TOrviDataPartBizTable::EndLoad()
{
    FOwner.EndLoad();
}

void TOrviDataPartBizTable::Calculate()
{
    FOwner.Calculate();
}

bool TOrviDataPartBizTable::IsSame(const IOrviBizObjectSet *ASet) const
{
    return FOwner.IsSame(ASet);
}

void TOrviDataPartBizTable::NotifyValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    FOwner.NotifyValueChanged(ABizObject, AField);
}

TGxCustomDataGrid *TOrviDataPartBizTable::GetAreaGrid(const QString &AAreaName)
{
    return FOwner.GetAreaGrid(AAreaName);
}

IOrviBizObjectSet *TOrviDataPartBizTable::GetFillBizObjectSet(const TOrviBizObjectFillDefine *AFillDefine)
{
    return FOwner.GetFillBizObjectSet(AFillDefine);
}

// Grid-facing operations.

TOrviGridBizObject *TOrviDataPartBizTable::GetSelect()
{
    // The selection is not stored; it is whichever crossing lies under the grid's current cell, or
    // null when that cell is outside the area.
    return FFormDataGrid ? FindByGridSrc(FFormDataGrid->CurCol(), FFormDataGrid->CurRow()) : nullptr;
}

TOrviBizField *TOrviDataPartBizTable::GetCellBizField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    // The null test matters because the form grid may itself be null, and two null pointers would
    // compare equal.
    return AGrid && AGrid == FFormDataGrid ? FBizDataObjList->FindFieldAtSrc(ACol, ARow) : nullptr;
}

TOrviBizObject *TOrviDataPartBizTable::GetCellBizObject(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    return AGrid && AGrid == FFormDataGrid ? FindByGridSrc(ACol, ARow) : nullptr;
}

bool TOrviDataPartBizTable::IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    return AGrid && AGrid == FFormDataGrid && FBizDataObjList->IsInMapGridBizObject(ACol, ARow);
}

// Tries the fields of the first crossing only and stops at the first cell that accepts the
// selection. An empty area gives false.
bool TOrviDataPartBizTable::AutoSelect()
{
    TOrviCrossDataBizObject *first = FBizDataObjList->Items(0);
    for (int i = 0; first && i < FieldCount(); ++i) {
        TOrviBizField *field = GetBizField(i);
        auto *cell =
            field->IsCtrlField() ? dynamic_cast<TOrviUserFormGridCell *>(first->GetCellByField(field)) : nullptr;
        if (cell && cell->Select()) {
            FocusGrid(FFormDataGrid);
            return true;
        }
    }
    return false;
}

// An edit can run in the grid's own editor or in a control of the extended cell types, so both are
// asked.
bool TOrviDataPartBizTable::IsEditing()
{
    return (FFormDataGrid && FFormDataGrid->Editing()) || ExTypeCellCtrlManager().IsEditing();
}

void TOrviDataPartBizTable::FinishEdit()
{
    if (FFormDataGrid && FFormDataGrid->Editing())
        FFormDataGrid->HideEditor(true);
}

void TOrviDataPartBizTable::CancelEdit()
{
    if (FFormDataGrid && FFormDataGrid->Editing())
        FFormDataGrid->HideEditor(false);
}

void TOrviDataPartBizTable::JumpToNext(TOrviBizField *)
{
    if (FFormDataGrid)
        FFormDataGrid->MoveSelection(gdAuto, false);
}

// AStop is set only when the current cell belongs to a crossing. Otherwise it is left as it came
// in, so the caller can go on to offer the event elsewhere.
void TOrviDataPartBizTable::DoGridEnter(TGxCustomGrid *AGrid, bool &AStop)
{
    if (!AGrid || AGrid != FFormDataGrid || !IsInMapGrid(AGrid, AGrid->CurCol(), AGrid->CurRow()))
        return;
    AStop = true;
    UpdateSelectionFrame(AGrid, GetCellBizField(AGrid, AGrid->CurCol(), AGrid->CurRow()));
    Activate();
    FOwner.Activate();
}

// Updates the record first, then lets the headings grow if the edit was in the last row or column,
// and tells the owner last, when the crosstab already has its new extent.
void TOrviDataPartBizTable::DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    if (AGrid != FFormDataGrid)
        return;
    TOrviCrossDataBizObject *record = FindByGridSrc(ACol, ARow);
    if (!record)
        return;
    TOrviBizField *field = record->FindFieldAtSrc(ACol, ARow);
    record->InitCtrl(true, false);
    record->DoChange();
    auto &vert = FOwner.GetVertPart();
    auto &horz = FOwner.GetHorzPart();
    // Both answers are taken before anything is appended, because appending a heading changes
    // which one is last. An edit in the bottom right corner can thus extend both directions.
    const bool isLastRow = vert.IsEndObject(record->BizVertPartRow());
    const bool isLastCol = horz.IsEndObject(record->BizHorzPartRow());
    if (isLastRow && vert.CanAutoExtend())
        vert.AutoAppendObject();
    if (isLastCol)
        horz.AutoAppendObject();
    FOwner.NotifyValueChanged(record, field);
}
