#pragma once
// The base of every run-time table of business records: the template table
// it stands for, its business fields, observers and events, the changed
// flag and two nesting brackets. Records are kept by the subclasses; the
// base reaches them through GetBizObject and GetObjectCount.
//
// Brackets: while the update bracket is open the "inserted" and "removing"
// notices and the value-changed event are dropped, not deferred, and every
// EndUpdate tells the observers that a bracket closed (they refresh then).
// The load bracket opens an update bracket too and marks the set loading:
// values loaded neither mark it changed nor are announced.
//
// The set, its records and its observers belong to the main thread; their
// mutators assert it in debug builds. Only TOrviBizObjectThreadList is safe
// across threads.

#include "OrviBizClass.h"
#include "OrviFieldType.h"
#include "OrviNotRefIntfObject.h"
#include "OrviUpdateController.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class IOrviBizObjectExceuteContext;
class TOrviBizCell;
class TOrviBizField;
class TOrviBizFieldList;
class TOrviBizObject;
class TOrviBizObjectFillDefine;
class TOrviBizObjectSet;
class TOrviFieldMap;
class TOrviTableMap;
struct TGxFormulaValue;
enum TOrviFieldFillType : std::uint8_t;

enum TOrviBizObjectSetState : std::uint8_t { bssOpen, bssLoading };

// The sides of a multi-record set a record may sit at.
enum TOrviEdgeSide : std::uint8_t { esTop, esBottom, esLeft, esRight };
using TOrviEdgeSides = std::uint8_t; // a set of 1 << TOrviEdgeSide

using TOrviBizObjectList = std::vector<TOrviBizObject *>;
using TOrviBizObjectSetEvent = std::function<void(TOrviBizObjectSet *ASet)>;
using TOrviBizObjectEvent = std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject)>;
using TOrviBizCellEvent =
    std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject, TOrviBizField *AField)>;
using TOrviChangeStateValueEvent = std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject,
                                                      TOrviBizField *AField, TOrviBizCell *ACell)>;
using TOrviGetPropValueHook = std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject,
                                                 const QString &ACaption, TGxFormulaValue &AValue, bool &AHandled)>;

// Told of what happens to a set, in this order of operations.
class IOrviBizObjectObserver
{
public:
    virtual ~IOrviBizObjectObserver() = default;
    // The action codes are the set kinds' own.
    virtual void BizObjectSetAction(TOrviBizObjectSet *ASet, int AActionCode) = 0;
    virtual void BizObjectInserted(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject) = 0;
    virtual void BizObjectRemoving(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject) = 0;
    virtual void BizObjectRemoved(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject) = 0;
    virtual void BizObjectValueChanged(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject,
                                       TOrviBizField *AField) = 0;
    virtual void BizObjectSetEndUpdate(TOrviBizObjectSet *ASet) = 0;
    virtual void BizObjectSetDestroying(TOrviBizObjectSet *ASet) = 0;
};

// What client procedures and scripts use of a set.
class IOrviBizObjectSet : public virtual IInterface
{
public:
    virtual TOrviBizObject *GetBizObject(int AIndex) const = 0;
    virtual int GetObjectCount() const = 0;
    virtual TOrviBizObject *AddBizObject() = 0;
    virtual TOrviBizObject *AddBizObject(int ACount) = 0;
    virtual bool InsertObjects(int AInsertIndex, bool IsUpInsert, int AInsertCount) = 0;
    virtual bool FindBizObject(IOrviBizObjectExceuteContext &AContext, TOrviBizObjectFillDefine &AMatchDefine,
                               TOrviBizObjectList &AList) = 0;
    virtual bool QuickFindBizObject(IOrviBizObjectExceuteContext &AContext, TOrviBizObjectFillDefine &AMatchDefine,
                                    TOrviBizObjectList &AList) = 0;
    virtual bool Find1stNotEmptyBizObjectFromBack(TOrviBizObject *&ABizObject) = 0;
    virtual TOrviBizObject *AutoAppendObject() = 0;
    virtual void Calculate() = 0;
    virtual bool GetBizFieldIndex(const QString &ACaption, int &AIndex) const = 0;
    virtual TOrviBizField *GetBizField(int AIndex) const = 0;
    virtual bool IsSame(const IOrviBizObjectSet *ASet) const = 0;
    virtual IOrviBizObjectSet *GetFillBizObjectSet(const TOrviBizObjectFillDefine *AFillDefine) = 0;
    virtual QString GetPath() const = 0;
    virtual TOrviBizObjectSet *GetObjectSetObj() = 0;
    virtual void SetChanged(bool AValue) = 0;
    virtual bool IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const = 0;
    virtual TOrviBizObjectList GetObjectList() const = 0;
    virtual TOrviBizObjectList GetObjectList(int AStartIndex, int ACount) const = 0;
};

class TOrviBizObjectSet : public TOrviNotRefIntfObject, public IOrviBizObjectSet
{
public:
    using TFieldProc = std::function<void(TOrviBizField *AField)>;
    using TSenderFieldProc = std::function<void(void *ASender, TOrviBizField *AField)>;
    using TSenderStopFieldProc = std::function<void(void *ASender, TOrviBizField *AField, bool &AIsStop)>;

    TOrviBizObjectSet();
    // Tells the observers first (unless a subclass did already).
    ~TOrviBizObjectSet() override;

    // Properties.
    TOrviBizObjectSetState State() const { return GetState(); }
    bool IsLoading() const { return GetState() == bssLoading; }
    bool Changed() const { return GetChanged(); }
    bool AllowEdit() const { return GetAllowEdit(); }
    TOrviTableMap *TableMap() const { return FTableMap; }
    TOrviBizFieldList &FieldList() const { return *FFieldList; }
    int FieldCount() const;
    int ObjectCount() const { return GetObjectCount(); }
    TOrviFillDirection FillDirection() const { return GetFillDirection(); }
    bool IsTreeStruct() const { return GetIsTreeStruct(); }
    // Null when empty.
    TOrviBizObject *Last() const;
    QString RecOrderFieldName() const;
    QString ObjectIDFieldName() const;
    QString LockedFieldName() const;
    QString TreeKeyFieldName() const;
    QString TreeParentKeyFieldName() const;

    TOrviBizCellEvent OnValueChanged;
    TOrviChangeStateValueEvent OnChangeStateValue;
    TOrviGetPropValueHook OnGetPropValueHook;
    TOrviBizObjectSetEvent OnChange;
    TOrviBizObjectEvent OnRemovedObject;
    TOrviBizObjectEvent OnRemovingObject;
    TOrviBizObjectEvent OnInsertedObject;

    virtual TOrviFillDirection GetFillDirection() const;
    virtual TOrviBizObjectSetState GetState() const { return FState; }
    // Outside the load bracket the flag takes the value (true also calls
    // OnChange); inside it only false is taken.
    void SetChanged(bool AValue) override;
    virtual bool GetChanged() const { return FChanged; }
    virtual void SetAllowEdit(bool AValue) { FAllowEdit = AValue; }
    virtual bool GetAllowEdit() const { return FAllowEdit; }
    // Empties the field list and adds one field per field map.
    virtual void InitFieldList(const TOrviTableMap &ATableMap);
    virtual bool GetIsTreeStruct() const;
    virtual void NotifyValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField);
    TOrviBizObject *GetBizObject(int AIndex) const override = 0;
    int GetObjectCount() const override = 0;
    // OnGetPropValueHook; false when none is set or it does not handle the caption.
    virtual bool HookGetPropValue(TOrviBizObject *ABizObject, const QString &ACaption, TGxFormulaValue &AValue);
    // -1 when absent.
    virtual int FindObjectIndex(const TOrviBizObject *ABizObject) const;
    virtual void BeginUpdate();
    virtual bool IsUpdating() const { return FUpdator.IsUpdating(); }
    // Every call, nested or not, tells the observers.
    virtual void EndUpdate();
    // The base raises EOrviErrorInvokeMethodException.
    virtual void Clear();
    virtual bool AutoSelect() { return false; }
    TOrviBizObject *AddBizObject() override { return AddBizObject(1); }
    // Inserts below the last record; the last record.
    TOrviBizObject *AddBizObject(int ACount) override;
    // The base raises EOrviDevMethodNoImpException.
    virtual void DelObject(int AIndex);
    // Inside the update bracket, from the end of the list; then Calculate.
    virtual void DelObjects(const TOrviBizObjectList &AList);
    // An empty condition clears the set.
    virtual void DelObjectByCondition(IOrviBizObjectExceuteContext &AContext, const QString &ACondition);
    // The base raises EOrviDevMethodNoImpException.
    virtual void RemoveObject(TOrviBizObject *ABizObject);
    IOrviBizObjectSet *GetFillBizObjectSet(const TOrviBizObjectFillDefine *AFillDefine) override;
    bool FindBizObject(IOrviBizObjectExceuteContext &AContext, TOrviBizObjectFillDefine &AMatchDefine,
                       TOrviBizObjectList &AList) override;
    bool QuickFindBizObject(IOrviBizObjectExceuteContext &AContext, TOrviBizObjectFillDefine &AMatchDefine,
                            TOrviBizObjectList &AList) override;
    // The last record that is not empty (formulas ignored).
    bool Find1stNotEmptyBizObjectFromBack(TOrviBizObject *&ABizObject) override;
    // The base inserts nothing.
    bool InsertObjects(int AInsertIndex, bool IsUpInsert, int AInsertCount) override;
    bool IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const override;
    // Null for a one-record set or while the last record is empty.
    TOrviBizObject *AutoAppendObject() override;
    virtual bool IsAllowExtendData() const;
    void Calculate() override {}
    bool IsSame(const IOrviBizObjectSet *ASet) const override;
    // A field whose caption (else name) equals ACaption exactly.
    bool GetBizFieldIndex(const QString &ACaption, int &AIndex) const override;
    // From the last record to the first, empty records are deleted.
    virtual void RemoveEmptyObject();
    // The base raises EOrviDevMethodNoImpException.
    virtual void SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount);
    virtual void SaveToCSV(const QString &AFileName);
    virtual void ForAllField(const TFieldProc &AProc) const;
    virtual void ForAllField(bool IsIncludeSysField, const TFieldProc &AProc) const;
    virtual void ForAllField(void *ASender, bool IsIncludeSysField, const TSenderFieldProc &AProc) const;
    virtual void SortColumnByGridPos(std::vector<int> &AFieldIndexes) { (void)AFieldIndexes; }
    virtual void Renew() {}
    virtual bool HasRecOrderField() const;
    virtual bool HasObjectIDField() const;
    // The base raises EOrviErrorInvokeMethodException.
    virtual bool Contains(const TOrviBizObject *ABizObject) const;
    virtual void BeginLoad();
    virtual void EndLoad();
    // The field of that name, else a new system key field.
    virtual TOrviBizField *AddSysKeyField(const QString &AName, TOrviFieldType AType);
    // The base raises EOrviErrorInvokeMethodException.
    virtual void SetObjectCount(int ACount);

    // Fields.
    TOrviBizField *FindField(const QString &AName) const;
    TOrviBizField *FindBizFieldByName(const QString &AName) const { return FindField(AName); }
    TOrviBizField *FindFieldByCaption(const QString &ACaption) const;
    TOrviBizField *FindBizFieldByCaption(const QString &ACaption) const { return FindFieldByCaption(ACaption); }
    TOrviBizField *GetBizField(int AIndex) const override;
    // Raises "数据项[<name>]未找到!".
    TOrviBizField *GetBizFieldByName(const QString &AName) const;
    // How the table map fills the field map.
    TOrviFieldFillType GetFieldMapFillType(const TOrviFieldMap &AFieldMap) const;
    // All fields, system key fields included.
    void ForAllField(void *ASender, const TSenderStopFieldProc &AProc) const;
    // Control fields that are not system key fields.
    void ForAllVisibleField(void *ASender, const TSenderStopFieldProc &AProc) const;

    // Records.
    TOrviBizObject *FindBizObject(const QString &AObjectID) const;
    void GetObjectList(TOrviBizObjectList &AList) const;
    TOrviBizObjectList GetObjectList() const override;
    TOrviBizObjectList GetObjectList(int AStartIndex, int ACount) const override;
    TOrviBizObjectSet *GetObjectSetObj() override { return this; }
    QString GetBizClassName() const;
    QString GetBizClassCaption() const;
    // "本表单" for a one-record set, else "本表单.<table caption>".
    QString GetPath() const override;

    // Null is ignored.
    void RegiesterObserver(IOrviBizObjectObserver *AObserver);
    void FreeRegiesterObserver(IOrviBizObjectObserver *AObserver);
    void ChangeStateValue(TOrviBizObject *ABizObject, TOrviBizField *AField, TOrviBizCell *ACell);

protected:
    virtual void SetState(TOrviBizObjectSetState AState) { FState = AState; }
    virtual void SetTableMap(TOrviTableMap *ATableMap) { FTableMap = ATableMap; }
    virtual void NotifyAction(int AActionCode);
    virtual void NotifyInserted(TOrviBizObject *ABizObject);
    virtual void NotifyRemoving(TOrviBizObject *ABizObject);
    // Observer failures are swallowed.
    virtual void NotifyRemoved(TOrviBizObject *ABizObject);
    virtual void NotifyEndUpdate();
    // Once: a subclass that frees its records calls it before doing so.
    void NotifyDestroying();
    // Swaps a reversed range, and keeps it inside the records.
    void ClampRange(int &AFromIndex, int &AToIndex) const;
    bool IsSysFieldName(const QString &AName) const;

private:
    template <class TCall>
    void TellObservers(TCall ACall);

    std::vector<IOrviBizObjectObserver *> FObserverList;
    TOrviBizObjectSetState FState = bssOpen;
    bool FChanged = false;
    TOrviTableMap *FTableMap = nullptr;
    std::unique_ptr<TOrviBizFieldList> FFieldList;
    TOrviUpdateController FUpdator;
    TOrviUpdateController FLoadUpdator;
    bool FAllowEdit = false;
    bool FDestroyingTold = false;
};

// Holds a set's load bracket open for a scope, so that it is closed also
// when the load fails.
class TOrviBizObjectSetLoadScope
{
public:
    explicit TOrviBizObjectSetLoadScope(TOrviBizObjectSet &ASet) : FSet(ASet) { FSet.BeginLoad(); }
    ~TOrviBizObjectSetLoadScope() { FSet.EndLoad(); }
    TOrviBizObjectSetLoadScope(const TOrviBizObjectSetLoadScope &) = delete;
    TOrviBizObjectSetLoadScope &operator=(const TOrviBizObjectSetLoadScope &) = delete;

private:
    TOrviBizObjectSet &FSet;
};
