/*
 * Keeps the records of form tables in order and carries each change of a cell's value outwards. A
 * changed cell calls its record's CellValueChanged, which tells the observers of that field, marks
 * the record changed and then tells the owning set. Insertions and deletions pass through the
 * set's record manager, which changes the list, notifies the set and collects the ids of removed
 * records. Update and load brackets on the set decide how much of this is heard. The master set
 * reuses the same path with one fixed record.
 */
#include "OrviFormObjectSet.h"

#include "OrviBizField.h"
#include "OrviControlUtils.h"
#include "OrviDataSpecType.h"
#include "OrviQueryFuncDataSrc.h"

#include <algorithm>
#include <cmath>

// Observer lists.

void TOrviCellValueObserverList::Add(IOrviValueChangedObserver *AObserver)
{
    // Registering an observer twice has no effect, so one Remove always undoes it.
    if (std::find(FObservers.begin(), FObservers.end(), AObserver) == FObservers.end())
        FObservers.push_back(AObserver);
}

// An observer that was never added is ignored. The list only borrows its observers, so each must
// be removed before it is destroyed.
void TOrviCellValueObserverList::Remove(IOrviValueChangedObserver *AObserver)
{
    const auto found = std::find(FObservers.begin(), FObservers.end(), AObserver);
    if (found != FObservers.end())
        FObservers.erase(found);
}

void TOrviCellValueObserverList::Notify(TOrviBizObject *ABizObject) const
{
    // A copy: an observer may leave while it is told.
    const std::vector<IOrviValueChangedObserver *> observers = FObservers;
    for (IOrviValueChangedObserver *observer : observers)
        observer->ValueChanged(FFiled, ABizObject);
}

// Fields are matched by pointer, not by name, so callers must pass the same field object that was
// registered.
TOrviCellValueObserverList *TOrviCellValueObserverManager::Find(const TOrviBizField *AField) const
{
    for (const auto &list : FLists)
        if (list->Field() == AField)
            return list.get();
    return nullptr;
}

TOrviCellValueObserverList &TOrviCellValueObserverManager::FindOrAdd(TOrviBizField *AField)
{
    if (TOrviCellValueObserverList *list = Find(AField))
        return *list;
    // Each list sits behind its own pointer, so the returned reference stays valid when a later
    // field makes the vector grow.
    return *FLists.emplace_back(std::make_unique<TOrviCellValueObserverList>(AField));
}

// Cells.

TOrviFormCell::TOrviFormCell(TOrviBizField *AField, TOrviFormObject *AOwner)
    : TOrviBizKeyCell(AField, AOwner), FOwner(AOwner)
{
}

void TOrviFormCell::NotifyValueChanged()
{
    FOwner->CellValueChanged(static_cast<TOrviBizField *>(Field()));
}

// Records.

TOrviFormObject::TOrviFormObject(TOrviFormObjectSet *AOwnerSet)
    : TOrviBizObject(&AOwnerSet->FieldList()), FOwnerSet(AOwnerSet)
{
}

// The notification runs in the destructor's body, while the record's observer manager and base
// part still exist.
TOrviFormObject::~TOrviFormObject()
{
    NotifyDeleting();
}

// Yields the empty text when the set has no object-id field, which IsNew relies on to treat the
// record as unsaved.
QString TOrviFormObject::GetObjectID() const
{
    const TOrviBizField *field = FOwnerSet->ObjectIDField();
    return field ? const_cast<TOrviFormObject *>(this)->GetCell(field->FieldIndex())->AsString() : QString();
}

double TOrviFormObject::GetRecOrder() const
{
    const TOrviBizField *field = FOwnerSet->RecOrderField();
    return field ? const_cast<TOrviFormObject *>(this)->GetCell(field->FieldIndex())->AsFloat() : 0;
}

void TOrviFormObject::SetObjectID(const QString &AValue)
{
    if (const TOrviBizField *field = FOwnerSet->ObjectIDField())
        GetCell(field->FieldIndex())->SetAsString(AValue);
}

void TOrviFormObject::SetRecOrder(double AValue)
{
    if (const TOrviBizField *field = FOwnerSet->RecOrderField())
        GetCell(field->FieldIndex())->SetAsFloat(AValue);
}

TOrviBizObjectSet *TOrviFormObject::OwnerSet() const
{
    return FOwnerSet;
}

bool TOrviFormObject::IsNew() const
{
    return !FOwnerSet->ObjectIDField() || GetObjectID().isEmpty();
}

void TOrviFormObject::Recreate()
{
    if (!IsNew() && !FOwnerSet->IsLoading()) {
        // The id must be collected before the next line nulls the cell: afterwards GetObjectID
        // would be empty and the manager would drop it. IsNew being false also guarantees that the
        // set has an object-id field here.
        FOwnerSet->FormObjectManager().AddRemoveBizObjectID(GetObjectID());
        GetCell(FOwnerSet->ObjectIDField()->FieldIndex())->SetNullValue(true);
    }
    StoreState(ldsNew);
    // ClearValue leaves system key fields alone, which is why the id cell had to be nulled
    // separately above.
    ClearValue();
}

void TOrviFormObject::ClearValue()
{
    for (int i = 0; i < FieldList().Count(); ++i)
        if (!FieldList().Items(i)->IsSysKeyField())
            GetCell(i)->SetNullValue(true);
}

QString TOrviFormObject::GetPath() const
{
    return FOwnerSet->GetPath();
}

void TOrviFormObject::CellValueChanged(TOrviBizField *AField)
{
    if (FOwnerSet->IsLoading() || AField->IsSysKeyField())
        return;
    // The primary key hook runs before anyone is told, so observers see the record as the hook
    // left it.
    if (AField->IsPrimaryKey())
        FOwnerSet->FixedupObjWhenPrimaryKeyValueChagned(*this);
    NotifyFieldObservers(AField);
    DoChange();
    // An update bracket holds back only the set-wide notification. The field's observers and
    // DoChange have already run by now, bracket or not.
    if (!FOwnerSet->IsUpdating())
        FOwnerSet->NotifyValueChanged(this, AField);
}

void TOrviFormObject::NotifyFieldObservers(TOrviBizField *AField)
{
    if (!FObserverManager)
        return;
    if (const TOrviCellValueObserverList *list = FObserverManager->Find(AField))
        list->Notify(this);
}

void TOrviFormObject::RegisterObserver(TOrviBizField *AField, IOrviValueChangedObserver *AObserver)
{
    Q_ASSERT(IsMainThread());
    // The manager is created with the first registration, so a record nobody observes does without
    // one.
    if (!FObserverManager)
        FObserverManager = std::make_unique<TOrviCellValueObserverManager>();
    FObserverManager->FindOrAdd(AField).Add(AObserver);
}

// Unregistering from a record or field without observers does nothing. A list that becomes empty
// is kept for later registrations.
void TOrviFormObject::UnregisterObserver(TOrviBizField *AField, IOrviValueChangedObserver *AObserver)
{
    Q_ASSERT(IsMainThread());
    if (!FObserverManager)
        return;
    if (TOrviCellValueObserverList *list = FObserverManager->Find(AField))
        list->Remove(AObserver);
}

void TOrviFormObject::Delete()
{
    // The record is destroyed inside this call, so nothing may use it afterwards, neither this
    // method nor its caller.
    FOwnerSet->RemoveObject(this);
}

// Both kinds of cell are made as TOrviFormCell, so a change reaches CellValueChanged whichever
// kind the field has.
std::unique_ptr<TOrviBizCell> TOrviFormObject::CreateBizKeyCell(TOrviBizField *AField)
{
    return std::make_unique<TOrviFormCell>(AField, this);
}

std::unique_ptr<TOrviBizCell> TOrviFormObject::CreateCtrlBizCell(TOrviBizField *AField)
{
    return std::make_unique<TOrviFormCell>(AField, this);
}

// The requested state is ignored and worked out from the id instead: without an id the record
// becomes ldsNew, with one ldsModify, so no caller can mark it unchanged or deleted.
void TOrviMainObjectSet::TOrviSingleBizObject::SetState(TOrviDataRecState AState)
{
    (void)AState;
    StoreState(IsNew() ? ldsNew : ldsModify);
}

bool TOrviMainObjectSet::TOrviSingleBizObject::IsEmpty(bool IsIngoreFormula)
{
    (void)IsIngoreFormula;
    return false;
}

QString TOrviMainObjectSet::TOrviSingleBizObject::GetPath() const
{
    return QStringLiteral("本表单");
}

// Record lists.

TOrviFormObjectManager::TOrviFormObjectManager(TOrviFormObjectSet &AOwnerSet) : FOwnerSet(AOwnerSet) {}

TOrviFormObjectManager::~TOrviFormObjectManager() = default;

int TOrviFormObjectManager::IndexOf(const TOrviBizObject *ABizObject) const
{
    for (int i = 0; i < Count(); ++i)
        if (FList[std::size_t(i)].get() == ABizObject)
            return i;
    return -1;
}

void TOrviFormObjectManager::Add(std::unique_ptr<TOrviFormObject> ABizObject)
{
    Insert(Count(), std::move(ABizObject));
}

void TOrviFormObjectManager::Insert(int AIndex, std::unique_ptr<TOrviFormObject> ABizObject)
{
    Q_ASSERT(IsMainThread());
    // The plain pointer is taken first because the move below empties ABizObject, and the set
    // still has to be told which record came in.
    TOrviFormObject *bizObject = ABizObject.get();
    // An index equal to the count, or a negative one, is not inside and appends.
    const bool isInside = AIndex >= 0 && AIndex < Count();
    FList.insert(isInside ? FList.begin() + AIndex : FList.end(), std::move(ABizObject));
    FOwnerSet.NotifyInserted(bizObject);
}

// Those told after the removal still find the record alive; it is freed
// last.
void TOrviFormObjectManager::Delete(int AIndex)
{
    Q_ASSERT(IsMainThread());
    TOrviFormObject *bizObject = Items(AIndex);
    // The set is told while the record still has its place in the list, so its index can still be
    // found. By the time of NotifyRemoved, IndexOf gives -1 for it.
    FOwnerSet.NotifyRemoving(bizObject);
    if (FOwnerSet.ObjectIDField())
        AddRemoveBizObjectID(bizObject->GetObjectID());
    // Ownership moves to a local variable, so erasing the slot does not free the record; that
    // happens when the method returns.
    std::unique_ptr<TOrviFormObject> removed = std::move(FList[std::size_t(AIndex)]);
    FList.erase(FList.begin() + AIndex);
    FOwnerSet.NotifyRemoved(bizObject);
}

// A record that is not in this list is ignored and nobody is told.
void TOrviFormObjectManager::Remove(TOrviBizObject *ABizObject)
{
    const int index = IndexOf(ABizObject);
    if (index >= 0)
        Delete(index);
}

void TOrviFormObjectManager::AddRemoveBizObjectID(const QString &AID)
{
    if (!AID.isEmpty())
        FRemoveBizObjectIDList.append(AID);
}

// Record orders.

void TOrviBizObjectRecOrderBetween::Get(const TOrviBizObject *APrevious, const TOrviBizObject *ANext, int ACount,
                                        double &AStart, double &AStep)
{
    // With one neighbour or none the step stays 1. After a previous order of 7, two new records
    // get 8 and 9.
    AStep = 1;
    if (APrevious && ANext) {
        AStart = APrevious->GetRecOrder();
        // The gap is divided into ACount + 1 parts so that no new record lands on a neighbour.
        // Three records between orders 2 and 3 get a step of 0.25 and the orders 2.25, 2.5 and
        // 2.75.
        AStep = std::fabs(ANext->GetRecOrder() - APrevious->GetRecOrder()) / (ACount + 1);
        if (AStep == 0)
            AStep = 0.5;
    } else if (APrevious) {
        AStart = APrevious->GetRecOrder();
    } else if (ANext) {
        // Starts far enough below the next record that the last new one ends exactly 1 before it.
        // Two records before order 5 start at 2 and get 3 and 4.
        AStart = ANext->GetRecOrder() - ACount - 1;
    } else {
        AStart = 0;
    }
}

// Sets.

TOrviFormObjectSet::TOrviFormObjectSet() : FFormObjectManager(std::make_unique<TOrviFormObjectManager>(*this)) {}

TOrviFormObjectSet::~TOrviFormObjectSet()
{
    // Listeners hear of the end while the records still exist. The records are then freed in the
    // body, before the set's own members and base go.
    NotifyDestroying();
    FSentObjects.Begin();
    FFormObjectManager->Clear();
}

void TOrviFormObjectSet::Init(TOrviTableMap *ATableMap)
{
    SetTableMap(ATableMap);
    InitFieldList(*ATableMap);
}

void TOrviFormObjectSet::ClearData()
{
    for (int i = 0; i < GetObjectCount(); ++i)
        GetFormObject(i)->ClearValue();
    // The set is marked changed even when it holds no record.
    SetChanged(true);
}

TOrviBizObject *TOrviFormObjectSet::GetBizObject(int AIndex) const
{
    return FFormObjectManager->Items(AIndex);
}

int TOrviFormObjectSet::FindObjectIndex(const TOrviBizObject *ABizObject) const
{
    return FFormObjectManager->IndexOf(ABizObject);
}

void TOrviFormObjectSet::Clear()
{
    BeginUpdate();
    try {
        // Deleting from the back keeps the remaining indexes valid. The removed ids are therefore
        // collected from the last record to the first.
        for (int i = GetObjectCount() - 1; i >= 0; --i)
            FFormObjectManager->Delete(i);
    } catch (...) {
        // The bracket has to be closed on this path too, or the set would stay in its updating
        // state and CellValueChanged would no longer notify it.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TOrviFormObjectSet::DelObject(int AIndex)
{
    FFormObjectManager->Delete(AIndex);
}

void TOrviFormObjectSet::RemoveObject(TOrviBizObject *ABizObject)
{
    FFormObjectManager->Remove(ABizObject);
}

bool TOrviFormObjectSet::InsertObjects(int AInsertIndex, bool IsUpInsert, int AInsertCount)
{
    if (AInsertCount <= 0)
        return false;
    // In a set of three records, index 5 becomes index 2 with insertion below. Index 0 is left as
    // it is, so an empty set can take its first records.
    if (AInsertIndex != 0 && AInsertIndex >= GetObjectCount()) {
        AInsertIndex = GetObjectCount() - 1;
        IsUpInsert = false;
    }
    // Gives null for a place outside the set, which Get reads as a missing neighbour.
    const auto at = [this](int AIndex) { return AIndex >= 0 && AIndex < GetObjectCount() ? GetBizObject(AIndex) : nullptr; };
    double start = 0;
    double step = 1;
    if (HasRecOrderField()) {
        // The neighbours are looked up before anything is inserted, since insertion shifts them.
        // Inserting one record below index 0 in a set with orders 1 and 2 uses both of them and
        // gives 1.5.
        const int previous = IsUpInsert ? AInsertIndex - 1 : AInsertIndex;
        TOrviBizObjectRecOrderBetween::Get(at(previous), at(previous + 1), AInsertCount, start, step);
    }
    const int position = IsUpInsert ? AInsertIndex : AInsertIndex + 1;
    for (int k = 1; k <= AInsertCount; ++k) {
        std::unique_ptr<TOrviFormObject> bizObject = CreateBizObject();
        if (HasRecOrderField())
            bizObject->SetRecOrder(start + k * step);
        // The order is set before insertion, so whoever is told of the new record already finds
        // it. Each record goes one place after the last, which keeps list order and record orders
        // in step.
        InsertObject(position + k - 1, std::move(bizObject));
    }
    return true;
}

bool TOrviFormObjectSet::Contains(const TOrviBizObject *ABizObject) const
{
    return FFormObjectManager->IndexOf(ABizObject) >= 0;
}

// The two special fields are remembered here by their exact names. Until the record order field
// has been added, InsertObjects gives new records no order.
TOrviBizField *TOrviFormObjectSet::AddSysKeyField(const QString &AName, TOrviFieldType AType)
{
    TOrviBizField *field = TOrviBizObjectSet::AddSysKeyField(AName, AType);
    if (AName == RecOrderFieldName())
        FRecOrderField = field;
    if (AName == ObjectIDFieldName())
        FObjectIDField = field;
    return field;
}

std::unique_ptr<TOrviFormObject> TOrviFormObjectSet::CreateBizObject()
{
    return std::make_unique<TOrviFormObject>(this);
}

void TOrviFormObjectSet::InsertObject(int AIndex, std::unique_ptr<TOrviFormObject> ABizObject)
{
    FFormObjectManager->Insert(AIndex, std::move(ABizObject));
}

bool TOrviFormObjectSet::IsAutoCodeAndCreateOnSaveField(const TOrviBizField &AField) const
{
    if (!AField.HasDataSpec() || AField.GetDataSpecType() != lrtAutoCode)
        return false;
    // The cast gives null for a data source of another class, and the answer is then false.
    const auto *dataSrc = dynamic_cast<const TOrviAutoCodeQueryDataSrc *>(AField.GetDataSpecDataSrc());
    return dataSrc && dataSrc->IsCreateOnSave;
}

TOrviMainObjectSet::TOrviMainObjectSet()
{
    // The record is part of the set from the start, not an insertion.
    BeginUpdate();
    // During construction this virtual call reaches the override of TOrviMainObjectSet, not that
    // of a class derived from it.
    std::unique_ptr<TOrviFormObject> mainObject = CreateBizObject();
    // A borrowed pointer; the manager's list owns the record. It is set before the insertion, so
    // FindObjectIndex already answers 0 if asked while that runs.
    FMainObject = mainObject.get();
    InsertObject(0, std::move(mainObject));
    EndUpdate();
}

int TOrviMainObjectSet::FindObjectIndex(const TOrviBizObject *ABizObject) const
{
    return ABizObject == FMainObject ? 0 : -1;
}

void TOrviMainObjectSet::Renew()
{
    // Inside the load bracket CellValueChanged returns at once, so emptying the record tells no
    // observer and does not mark it changed. The system key fields, the id among them, keep their
    // values.
    BeginLoad();
    FMainObject->ClearValue();
    EndLoad();
}

std::unique_ptr<TOrviFormObject> TOrviMainObjectSet::CreateBizObject()
{
    return std::make_unique<TOrviSingleBizObject>(this);
}
