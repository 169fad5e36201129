/*
 * Implements what a record set can do without knowing how its records are stored: field lookup,
 * searching, deleting by list or condition, and telling listeners. Record access runs through the
 * virtual GetBizObject and GetObjectCount, so loops here work by index on whatever the subclass
 * keeps. Changes are reported through the Notify methods, which tell the observers first and then
 * the matching event, and which consult the update and load brackets to decide what is dropped.
 * Operations that depend on the storage either raise here or do nothing until a subclass overrides
 * them. Many answers come from the table map, which may be null and then yields empty names and no
 * fill direction.
 */
#include "OrviBizObjectSet.h"

#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectFillDefine.h"
#include "OrviBizObjectFinder.h"
#include "OrviControlUtils.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"

#include <cxxabi.h>

#include <algorithm>
#include <utility>
#include <cstdlib>
#include <typeinfo>

namespace OrviBizObjectSetP {

// Used where the message names the base; the two save methods name the set's run-time class
// through ClassNameOf instead.
const QString BaseClassText = QStringLiteral("BizObjectSet");

// The class of a set as the messages name it, without namespaces.
QString ClassNameOf(const TOrviBizObjectSet &ASet)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(typeid(ASet).name(), nullptr, nullptr, &status), &std::free);
    const QString text = QString::fromLatin1(status == 0 ? name.get() : typeid(ASet).name());
    // The cut starts one character after the start of the last "::", so "Ns::TFoo" gives ":TFoo",
    // and remove drops the colon left over. Without "::" lastIndexOf gives -1 and the whole text
    // is kept.
    return text.mid(text.lastIndexOf(QStringLiteral("::")) + 1).remove(u':');
}

} // namespace OrviBizObjectSetP

TOrviBizObjectSet::TOrviBizObjectSet() : FFieldList(std::make_unique<TOrviBizFieldList>()) {}

TOrviBizObjectSet::~TOrviBizObjectSet()
{
    // The subclass part is already destroyed here, so observers told at this point can no longer
    // ask for records. A subclass that owns records therefore calls NotifyDestroying in its own
    // destructor, and this call then does nothing.
    NotifyDestroying();
}

int TOrviBizObjectSet::FieldCount() const
{
    return FFieldList->Count();
}

TOrviBizObject *TOrviBizObjectSet::Last() const
{
    const int count = GetObjectCount();
    return count > 0 ? GetBizObject(count - 1) : nullptr;
}

QString TOrviBizObjectSet::RecOrderFieldName() const
{
    return FTableMap ? FTableMap->RecOrderFieldName : QString();
}

QString TOrviBizObjectSet::ObjectIDFieldName() const
{
    return FTableMap ? FTableMap->ObjIdFieldName : QString();
}

QString TOrviBizObjectSet::LockedFieldName() const
{
    return FTableMap ? FTableMap->LockedFieldName : QString();
}

QString TOrviBizObjectSet::TreeKeyFieldName() const
{
    return FTableMap ? FTableMap->TreeKeyFieldName() : QString();
}

QString TOrviBizObjectSet::TreeParentKeyFieldName() const
{
    return FTableMap ? FTableMap->TreeParentKeyFieldName() : QString();
}

// Without a table map the set counts as a one-record set, which also settles GetPath and
// AutoAppendObject.
TOrviFillDirection TOrviBizObjectSet::GetFillDirection() const
{
    return FTableMap ? FTableMap->FillDirection : lfdNone;
}

void TOrviBizObjectSet::SetChanged(bool AValue)
{
    Q_ASSERT(IsMainThread());
    // A load may reset the flag but not raise it, so filling the set with stored values does not
    // make it look edited.
    if (IsLoading()) {
        if (!AValue)
            FChanged = false;
        return;
    }
    // The flag is set before the event, so a handler already sees the new state. OnChange runs for
    // each true, even if the flag was true before.
    FChanged = AValue;
    if (AValue && OnChange)
        OnChange(this);
}

// Reads the passed map only; FTableMap is set separately through SetTableMap.
void TOrviBizObjectSet::InitFieldList(const TOrviTableMap &ATableMap)
{
    FFieldList->Clear();
    FFieldList->Init1(ATableMap);
}

bool TOrviBizObjectSet::GetIsTreeStruct() const
{
    return FTableMap && FTableMap->IsTreeStruct();
}

// Calls the observers in the order they registered. One that registers during the round is not in
// the copy and hears only later notices. An exception from ACall ends the round, which is why
// NotifyRemoved wraps each call.
template <class TCall>
void TOrviBizObjectSet::TellObservers(TCall ACall)
{
    // A copy: an observer may leave while it is told.
    const std::vector<IOrviBizObjectObserver *> observers = FObserverList;
    for (IOrviBizObjectObserver *observer : observers)
        ACall(*observer);
}

void TOrviBizObjectSet::NotifyAction(int AActionCode)
{
    TellObservers([&](IOrviBizObjectObserver &AObserver) { AObserver.BizObjectSetAction(this, AActionCode); });
}

void TOrviBizObjectSet::NotifyInserted(TOrviBizObject *ABizObject)
{
    // The early return skips SetChanged too, so inserting inside an update bracket does not mark
    // the set changed through this method.
    if (IsUpdating())
        return;
    TellObservers([&](IOrviBizObjectObserver &AObserver) { AObserver.BizObjectInserted(this, ABizObject); });
    if (OnInsertedObject)
        OnInsertedObject(this, ABizObject);
    SetChanged(true);
}

// A listener's exception passes through to the caller here, in contrast to NotifyRemoved.
void TOrviBizObjectSet::NotifyRemoving(TOrviBizObject *ABizObject)
{
    if (IsUpdating())
        return;
    TellObservers([&](IOrviBizObjectObserver &AObserver) { AObserver.BizObjectRemoving(this, ABizObject); });
    if (OnRemovingObject)
        OnRemovingObject(this, ABizObject);
}

// The record is gone already: a failing listener must not undo or stop the
// removal, nor keep the other listeners from hearing of it.
void TOrviBizObjectSet::NotifyRemoved(TOrviBizObject *ABizObject)
{
    // There is no test of the update bracket: removals made inside DelObjects still mark the set
    // changed and are announced one by one.
    SetChanged(true);
    const auto swallowing = [](const auto &ACall) {
        try {
            ACall();
        } catch (const std::exception &) {
        }
    };
    TellObservers([&](IOrviBizObjectObserver &AObserver) {
        // The wrapper sits around the single call, not around the round, so the next observer is
        // still told after one fails.
        swallowing([&] { AObserver.BizObjectRemoved(this, ABizObject); });
    });
    if (OnRemovedObject)
        swallowing([&] { OnRemovedObject(this, ABizObject); });
}

void TOrviBizObjectSet::NotifyValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    Q_ASSERT(IsMainThread());
    if (IsLoading())
        return;
    // Written directly and not through SetChanged, so an edited value does not call OnChange;
    // listeners learn of it from the value notices.
    FChanged = true;
    TellObservers([&](IOrviBizObjectObserver &AObserver) { AObserver.BizObjectValueChanged(this, ABizObject, AField); });
    // The update bracket holds back only this event; the observers above are told in any case.
    if (!IsUpdating() && OnValueChanged)
        OnValueChanged(this, ABizObject, AField);
}

void TOrviBizObjectSet::NotifyEndUpdate()
{
    TellObservers([&](IOrviBizObjectObserver &AObserver) { AObserver.BizObjectSetEndUpdate(this); });
}

void TOrviBizObjectSet::NotifyDestroying()
{
    // The exchange sets the flag before anyone is told, so a second call, even one made by an
    // observer during the round, returns at once.
    if (std::exchange(FDestroyingTold, true))
        return;
    TellObservers([&](IOrviBizObjectObserver &AObserver) { AObserver.BizObjectSetDestroying(this); });
}

bool TOrviBizObjectSet::HookGetPropValue(TOrviBizObject *ABizObject, const QString &ACaption, TGxFormulaValue &AValue)
{
    if (!OnGetPropValueHook)
        return false;
    // The hook must set this to true itself; otherwise the caller takes the value as not supplied,
    // whatever was written to AValue.
    bool handled = false;
    OnGetPropValueHook(this, ABizObject, ACaption, AValue, handled);
    return handled;
}

// Compares addresses, not object IDs, and scans from the front, so the cost grows with the number
// of records.
int TOrviBizObjectSet::FindObjectIndex(const TOrviBizObject *ABizObject) const
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (GetBizObject(i) == ABizObject)
            return i;
    return -1;
}

void TOrviBizObjectSet::BeginUpdate()
{
    Q_ASSERT(IsMainThread());
    FUpdator.BeginUpdate();
}

void TOrviBizObjectSet::EndUpdate()
{
    Q_ASSERT(IsMainThread());
    // The bracket is closed before the notice goes out, so observers told at the outermost
    // EndUpdate find IsUpdating false and can refresh.
    FUpdator.EndUpdate();
    NotifyEndUpdate();
}

void TOrviBizObjectSet::Clear()
{
    throw EOrviErrorInvokeMethodException(OrviBizObjectSetP::BaseClassText, QStringLiteral("Clear"));
}

TOrviBizObject *TOrviBizObjectSet::AddBizObject(int ACount)
{
    // With 3 records this inserts below index 2; on an empty set the index is -1, which an
    // InsertObjects override has to accept. Its result is not looked at, so if nothing was
    // inserted the caller gets the record that was last before, or null.
    InsertObjects(GetObjectCount() - 1, false, ACount);
    return Last();
}

void TOrviBizObjectSet::DelObject(int AIndex)
{
    (void)AIndex;
    throw EOrviDevMethodNoImpException(OrviBizObjectSetP::BaseClassText, QStringLiteral("DelObject"));
}

void TOrviBizObjectSet::DelObjects(const TOrviBizObjectList &AList)
{
    BeginUpdate();
    try {
        // Each record's index is looked up just before its deletion, because earlier deletions
        // shift the positions. Going backwards through a list in set order removes the highest
        // index first.
        for (auto it = AList.rbegin(); it != AList.rend(); ++it)
            DelObject(FindObjectIndex(*it));
    } catch (...) {
        // A failed deletion leaves the earlier ones in place, so the set is recalculated and the
        // bracket closed before the exception goes on.
        Calculate();
        EndUpdate();
        throw;
    }
    // Runs while the bracket is still open, so observers refresh at EndUpdate with the
    // recalculated values.
    Calculate();
    EndUpdate();
}

void TOrviBizObjectSet::DelObjectByCondition(IOrviBizObjectExceuteContext &AContext, const QString &ACondition)
{
    if (ACondition.isEmpty()) {
        Clear();
        return;
    }
    TOrviMathchDefine matchDefine(ACondition, false);
    // Matches are collected first and deleted afterwards, because the finder walks by index and a
    // deletion during the walk would shift the records under it. Without a match neither
    // DelObjects nor Calculate runs.
    TOrviBizObjectList found;
    if (FindBizObject(AContext, matchDefine, found))
        DelObjects(found);
}

void TOrviBizObjectSet::RemoveObject(TOrviBizObject *ABizObject)
{
    (void)ABizObject;
    throw EOrviDevMethodNoImpException(OrviBizObjectSetP::BaseClassText, QStringLiteral("RemoveObject"));
}

IOrviBizObjectSet *TOrviBizObjectSet::GetFillBizObjectSet(const TOrviBizObjectFillDefine *AFillDefine)
{
    (void)AFillDefine;
    return this;
}

bool TOrviBizObjectSet::FindBizObject(IOrviBizObjectExceuteContext &AContext, TOrviBizObjectFillDefine &AMatchDefine,
                                      TOrviBizObjectList &AList)
{
    return TOrviBizObjectFinder(*this, AContext, AMatchDefine).Execute(AList);
}

// Only for match definitions whose items already hold field indexes valid for this set;
// FindBizObject resolves them itself.
bool TOrviBizObjectSet::QuickFindBizObject(IOrviBizObjectExceuteContext &AContext,
                                           TOrviBizObjectFillDefine &AMatchDefine, TOrviBizObjectList &AList)
{
    return TOrviQuickBizObjectFinder(*this, AContext, AMatchDefine).Execute(AList);
}

// ABizObject is left as it was when the result is false.
bool TOrviBizObjectSet::Find1stNotEmptyBizObjectFromBack(TOrviBizObject *&ABizObject)
{
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        if (!GetBizObject(i)->IsEmpty(true)) {
            ABizObject = GetBizObject(i);
            return true;
        }
    }
    return false;
}

bool TOrviBizObjectSet::InsertObjects(int AInsertIndex, bool IsUpInsert, int AInsertCount)
{
    (void)AInsertIndex;
    (void)IsUpInsert;
    (void)AInsertCount;
    return false;
}

bool TOrviBizObjectSet::IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const
{
    (void)AObjectIndex;
    (void)ASides;
    return false;
}

TOrviBizObject *TOrviBizObjectSet::AutoAppendObject()
{
    if (GetFillDirection() == lfdNone)
        return nullptr;
    // An empty set has no last record, so the test fails and the first record is added.
    if (TOrviBizObject *last = Last(); last && last->IsEmpty(true))
        return nullptr;
    return AddBizObject();
}

bool TOrviBizObjectSet::IsAllowExtendData() const
{
    // GetFillDirection is virtual and an override may answer without a table map, so FTableMap is
    // tested on its own.
    return GetFillDirection() != lfdNone && FTableMap &&
           (FTableMap->IsAllowExtendData() || FTableMap->IsAllowHoriExtendData());
}

bool TOrviBizObjectSet::IsSame(const IOrviBizObjectSet *ASet) const
{
    // The class has several bases, so the interface part may lie at another address than the
    // object; the cast makes both sides interface pointers.
    return ASet == static_cast<const IOrviBizObjectSet *>(this);
}

// On failure AIndex is overwritten with -1, not left alone.
bool TOrviBizObjectSet::GetBizFieldIndex(const QString &ACaption, int &AIndex) const
{
    AIndex = FFieldList->IndexOfByFieldCaption(ACaption);
    return AIndex >= 0;
}

void TOrviBizObjectSet::RemoveEmptyObject()
{
    // Backwards, so that a deletion shifts only records already visited.
    for (int i = GetObjectCount() - 1; i >= 0; --i)
        if (GetBizObject(i)->IsEmpty(true))
            DelObject(i);
}

void TOrviBizObjectSet::SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount)
{
    (void)AFileName;
    (void)ASheetName;
    (void)ATitleRowCount;
    throw EOrviDevMethodNoImpException(OrviBizObjectSetP::ClassNameOf(*this), QStringLiteral("SaveToExcel"));
}

void TOrviBizObjectSet::SaveToCSV(const QString &AFileName)
{
    (void)AFileName;
    throw EOrviDevMethodNoImpException(OrviBizObjectSetP::ClassNameOf(*this), QStringLiteral("SaveToCSV"));
}

void TOrviBizObjectSet::ForAllField(const TFieldProc &AProc) const
{
    FFieldList->ForAll(AProc);
}

void TOrviBizObjectSet::ForAllField(bool IsIncludeSysField, const TFieldProc &AProc) const
{
    FFieldList->ForAll(IsIncludeSysField, AProc);
}

void TOrviBizObjectSet::ForAllField(void *ASender, bool IsIncludeSysField, const TSenderFieldProc &AProc) const
{
    // A null procedure visits nothing. The sender is bound in the lambda, as this field list walk
    // passes the field alone.
    if (AProc)
        FFieldList->ForAll(IsIncludeSysField, [&](TOrviBizField *AField) { AProc(ASender, AField); });
}

bool TOrviBizObjectSet::HasRecOrderField() const
{
    return FTableMap && FFieldList->Find(FTableMap->RecOrderFieldName);
}

bool TOrviBizObjectSet::HasObjectIDField() const
{
    return FTableMap && FFieldList->Find(FTableMap->ObjIdFieldName);
}

bool TOrviBizObjectSet::Contains(const TOrviBizObject *ABizObject) const
{
    (void)ABizObject;
    throw EOrviErrorInvokeMethodException(OrviBizObjectSetP::BaseClassText, QStringLiteral("Contains"));
}

void TOrviBizObjectSet::BeginLoad()
{
    Q_ASSERT(IsMainThread());
    // The state changes before the update bracket opens, so the set counts as loading for the
    // whole time that bracket is open.
    FLoadUpdator.BeginUpdate();
    SetState(bssLoading);
    BeginUpdate();
}

void TOrviBizObjectSet::EndLoad()
{
    Q_ASSERT(IsMainThread());
    // Closed in reverse order: observers told by this EndUpdate still find the set loading, and a
    // SetChanged(true) from them has no effect. In nested loads only the outermost EndLoad sets
    // the state back to open.
    EndUpdate();
    FLoadUpdator.EndUpdate();
    if (!FLoadUpdator.IsUpdating())
        SetState(bssOpen);
}

TOrviBizField *TOrviBizObjectSet::AddSysKeyField(const QString &AName, TOrviFieldType AType)
{
    // An existing field is returned as it is, and AType is then ignored.
    if (TOrviBizField *field = FFieldList->Find(AName))
        return field;
    return FFieldList->AddSysKeyField(AName, AType);
}

void TOrviBizObjectSet::SetObjectCount(int ACount)
{
    (void)ACount;
    throw EOrviErrorInvokeMethodException(OrviBizObjectSetP::BaseClassText, QStringLiteral("SetObjectCount"));
}

TOrviBizField *TOrviBizObjectSet::FindField(const QString &AName) const
{
    return FFieldList->Find(AName);
}

TOrviBizField *TOrviBizObjectSet::FindFieldByCaption(const QString &ACaption) const
{
    return FFieldList->FindByCaption(ACaption);
}

TOrviBizField *TOrviBizObjectSet::GetBizField(int AIndex) const
{
    return FFieldList->Items(AIndex);
}

// For callers that cannot go on without the field; FindField gives null instead.
TOrviBizField *TOrviBizObjectSet::GetBizFieldByName(const QString &AName) const
{
    if (TOrviBizField *field = FindField(AName))
        return field;
    RaiseOrviErrorFmt(QStringLiteral("数据项[%1]未找到!"), AName);
}

// Requires a table map to be set, as it is dereferenced here without a test.
TOrviFieldFillType TOrviBizObjectSet::GetFieldMapFillType(const TOrviFieldMap &AFieldMap) const
{
    return TOrviTableMapHelper::GetFieldFillType(*FTableMap, AFieldMap);
}

void TOrviBizObjectSet::ForAllField(void *ASender, const TSenderStopFieldProc &AProc) const
{
    FFieldList->ForAll(ASender, true, AProc);
}

void TOrviBizObjectSet::ForAllVisibleField(void *ASender, const TSenderStopFieldProc &AProc) const
{
    if (!AProc)
        return;
    // The stop flag is handed on by reference, so AProc can end the walk; skipped fields leave it
    // untouched.
    FFieldList->ForAll(ASender, false, [&](void *ASender2, TOrviBizField *AField, bool &AIsStop) {
        if (AField->IsCtrlField())
            AProc(ASender2, AField, AIsStop);
    });
}

// Returns the first record in set order if several share the ID.
TOrviBizObject *TOrviBizObjectSet::FindBizObject(const QString &AObjectID) const
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (GetBizObject(i)->GetObjectID() == AObjectID)
            return GetBizObject(i);
    return nullptr;
}

// Appends to AList without emptying it, so lists of several sets can be joined.
void TOrviBizObjectSet::GetObjectList(TOrviBizObjectList &AList) const
{
    for (int i = 0; i < GetObjectCount(); ++i)
        AList.push_back(GetBizObject(i));
}

TOrviBizObjectList TOrviBizObjectSet::GetObjectList() const
{
    TOrviBizObjectList result;
    GetObjectList(result);
    return result;
}

TOrviBizObjectList TOrviBizObjectSet::GetObjectList(int AStartIndex, int ACount) const
{
    TOrviBizObjectList result;
    // The end is counted from the start as given, not as clamped: start -2 and count 5 on 10
    // records give the indexes 0 to 2, three records. A start behind the last record gives an
    // empty list.
    for (int i = std::max(AStartIndex, 0); i < std::min(AStartIndex + ACount, GetObjectCount()); ++i)
        result.push_back(GetBizObject(i));
    return result;
}

QString TOrviBizObjectSet::GetBizClassName() const
{
    return FTableMap ? FTableMap->Name() : QString();
}

QString TOrviBizObjectSet::GetBizClassCaption() const
{
    return FTableMap ? FTableMap->Caption() : QString();
}

// The finders bind their enumerator under this text, so expressions must address the set by
// exactly this path, and a changed table caption changes it.
QString TOrviBizObjectSet::GetPath() const
{
    if (GetFillDirection() == lfdNone)
        return QStringLiteral("本表单");
    return QStringLiteral("本表单.") + GetBizClassCaption();
}

// The pointer is not owned, so an observer has to leave before it is destroyed. Duplicates are not
// filtered: registered twice, it is told twice and has to leave twice.
void TOrviBizObjectSet::RegiesterObserver(IOrviBizObjectObserver *AObserver)
{
    Q_ASSERT(IsMainThread());
    if (AObserver)
        FObserverList.push_back(AObserver);
}

void TOrviBizObjectSet::FreeRegiesterObserver(IOrviBizObjectObserver *AObserver)
{
    Q_ASSERT(IsMainThread());
    const auto found = std::find(FObserverList.begin(), FObserverList.end(), AObserver);
    // An observer that is not registered is ignored.
    if (found != FObserverList.end())
        FObserverList.erase(found);
}

// Depends on neither bracket: the event is raised during loads and updates too.
void TOrviBizObjectSet::ChangeStateValue(TOrviBizObject *ABizObject, TOrviBizField *AField, TOrviBizCell *ACell)
{
    if (OnChangeStateValue)
        OnChangeStateValue(this, ABizObject, AField, ACell);
}

// With 4 records, 5 and -2 are swapped to -2 and 5, then limited to 0 and 3. An empty set gives 0
// and -1 for the range 0 to 0, so a loop from the first to the second index does not run.
void TOrviBizObjectSet::ClampRange(int &AFromIndex, int &AToIndex) const
{
    if (AFromIndex > AToIndex)
        std::swap(AFromIndex, AToIndex);
    AFromIndex = std::max(AFromIndex, 0);
    AToIndex = std::min(AToIndex, GetObjectCount() - 1);
}
