#pragma once
// The object sets of control-based forms, which know nothing of grids: one
// TOrviFormObjectSet per detail table and one TOrviMainObjectSet, with its
// single record, for the master table. Every value lives in the records'
// key value rows. Controls register per-field observers with the records.
//
// Ownership: a set owns its record manager, the manager owns the records, a
// record owns its observer manager and its cells. The removed-id list of a
// set holds the ids of saved records deleted or emptied since the last
// answer that carried the set; each save sends it.
//
// A save remembers which record each of its rows came from
// (TOrviSentObjectMap); the answer's rows find their records through that.

#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviSentObjectMap.h"

#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <cstdint>
#include <memory>
#include <vector>

class TOrviFormObject;
class TOrviFormObjectSet;

// Told after a record's value of a field changed.
class IOrviValueChangedObserver
{
public:
    static constexpr QUuid IID{0x3DB87E25, 0x1863, 0x49B9, 0x80, 0x4B, 0x03, 0xA8, 0x7F, 0xDA, 0x21, 0x27};
    virtual ~IOrviValueChangedObserver() = default;
    virtual void ValueChanged(TOrviBizField *AField, TOrviBizObject *ABizObject) = 0;
};

// The observers of one field, in registration order (borrowed).
class TOrviCellValueObserverList
{
public:
    explicit TOrviCellValueObserverList(TOrviBizField *AField) : FFiled(AField) {}
    TOrviBizField *Field() const { return FFiled; }
    // Once per observer.
    void Add(IOrviValueChangedObserver *AObserver);
    void Remove(IOrviValueChangedObserver *AObserver);
    void Notify(TOrviBizObject *ABizObject) const;

private:
    TOrviBizField *FFiled;
    std::vector<IOrviValueChangedObserver *> FObservers;
};

class TOrviCellValueObserverManager
{
public:
    TOrviCellValueObserverList *Find(const TOrviBizField *AField) const;
    TOrviCellValueObserverList &FindOrAdd(TOrviBizField *AField);

private:
    std::vector<std::unique_ptr<TOrviCellValueObserverList>> FLists;
};

// A key cell that tells its record when its value changed. Each cell keeps
// its value at its field's index in the record's key value row, so placed
// and hidden fields never share a place.
class TOrviFormCell : public TOrviBizKeyCell
{
public:
    TOrviFormCell(TOrviBizField *AField, TOrviFormObject *AOwner);

protected:
    int ValueIndex() const override { return GetFieldIndex(); }
    void NotifyValueChanged() override;

private:
    TOrviFormObject *FOwner;
};

class TOrviFormObject : public TOrviBizObject
{
public:
    explicit TOrviFormObject(TOrviFormObjectSet *AOwnerSet);
    ~TOrviFormObject() override;

    // The text of the object-id field (empty without one).
    QString GetObjectID() const override;
    double GetRecOrder() const override;
    void SetObjectID(const QString &AValue) override;
    void SetRecOrder(double AValue) override;
    TOrviBizObjectSet *OwnerSet() const override;
    TOrviFormObjectSet *FormOwnerSet() const { return FOwnerSet; }
    // True also for a set without an object-id field.
    bool IsNew() const override;
    // A saved record's id goes to the set's removed ids (unless the set is
    // loading); then the record is new and empty.
    void Recreate() override;
    // Every cell but the system fields' null.
    void ClearValue() override;
    QString GetPath() const override;
    virtual bool CheckValue() { return true; }

    // A change of a cell: ignored while loading and for system key fields;
    // otherwise the field's observers are told, the record changes and,
    // outside an update bracket, the set hears of it.
    virtual void CellValueChanged(TOrviBizField *AField);
    virtual void NotifyFieldObservers(TOrviBizField *AField);

    void RegisterObserver(TOrviBizField *AField, IOrviValueChangedObserver *AObserver);
    void UnregisterObserver(TOrviBizField *AField, IOrviValueChangedObserver *AObserver);
    // Removes the record from its set (which frees it).
    void Delete();

protected:
    std::unique_ptr<TOrviBizCell> CreateBizKeyCell(TOrviBizField *AField) override;
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *AField) override;

private:
    TOrviFormObjectSet *FOwnerSet;
    std::unique_ptr<TOrviCellValueObserverManager> FObserverManager;
};

// The records of a set, in order, and the ids of the saved ones removed.
class TOrviFormObjectManager
{
public:
    explicit TOrviFormObjectManager(TOrviFormObjectSet &AOwnerSet);
    ~TOrviFormObjectManager();
    TOrviFormObjectManager(const TOrviFormObjectManager &) = delete;
    TOrviFormObjectManager &operator=(const TOrviFormObjectManager &) = delete;

    int Count() const { return int(FList.size()); }
    TOrviFormObject *Items(int AIndex) const { return FList[std::size_t(AIndex)].get(); }
    int IndexOf(const TOrviBizObject *ABizObject) const;

    // Append and tell the set a record was inserted.
    void Add(std::unique_ptr<TOrviFormObject> ABizObject);
    // An index outside the list appends.
    void Insert(int AIndex, std::unique_ptr<TOrviFormObject> ABizObject);
    // Tell the set before and after; a saved record's id is kept as removed.
    void Delete(int AIndex);
    void Remove(TOrviBizObject *ABizObject);
    // Frees every record, telling nobody.
    void Clear() { FList.clear(); }

    const QStringList &RemoveBizObjectIDList() const { return FRemoveBizObjectIDList; }
    // An empty id is ignored.
    void AddRemoveBizObjectID(const QString &AID);
    void ClearRemovedObjectID() { FRemoveBizObjectIDList.clear(); }

private:
    TOrviFormObjectSet &FOwnerSet;
    std::vector<std::unique_ptr<TOrviFormObject>> FList;
    QStringList FRemoveBizObjectIDList;
};

// The record orders of records inserted between two others.
class TOrviBizObjectRecOrderBetween
{
public:
    TOrviBizObjectRecOrderBetween() = delete;
    // The k-th of ACount new records gets AStart + k * AStep.
    static void Get(const TOrviBizObject *APrevious, const TOrviBizObject *ANext, int ACount, double &AStart,
                    double &AStep);
};

class TOrviFormObjectSet : public TOrviBizObjectSet
{
public:
    TOrviFormObjectSet();
    ~TOrviFormObjectSet() override;

    // Keeps the table map and builds the field list.
    void Init(TOrviTableMap *ATableMap);
    // Every record's values null; the set is changed.
    void ClearData();
    TOrviFormObject *GetFormObject(int AIndex) const { return FFormObjectManager->Items(AIndex); }
    TOrviFormObjectManager &FormObjectManager() const { return *FFormObjectManager; }

    TOrviBizObject *GetBizObject(int AIndex) const override;
    int GetObjectCount() const override { return FFormObjectManager->Count(); }
    int FindObjectIndex(const TOrviBizObject *ABizObject) const override;
    // Deletes every record, the saved ones' ids kept as removed.
    void Clear() override;
    void DelObject(int AIndex) override;
    void RemoveObject(TOrviBizObject *ABizObject) override;
    // An index other than 0 at or beyond the count inserts below the last
    // record; new records take record orders between their neighbours'.
    bool InsertObjects(int AInsertIndex, bool IsUpInsert, int AInsertCount) override;
    bool HasRecOrderField() const override { return FRecOrderField != nullptr; }
    bool HasObjectIDField() const override { return FObjectIDField != nullptr; }
    bool Contains(const TOrviBizObject *ABizObject) const override;
    TOrviBizField *AddSysKeyField(const QString &AName, TOrviFieldType AType) override;

    virtual TOrviBizField *ObjectIDField() const { return FObjectIDField; }
    virtual TOrviBizField *RecOrderField() const { return FRecOrderField; }
    virtual std::unique_ptr<TOrviFormObject> CreateBizObject();
    virtual void InsertObject(int AIndex, std::unique_ptr<TOrviFormObject> ABizObject);
    // Nothing here.
    virtual void FixedupObjWhenPrimaryKeyValueChagned(TOrviFormObject &ABizObject) { (void)ABizObject; }
    // A data interface of the auto-number kind generated when the record is saved.
    virtual bool IsAutoCodeAndCreateOnSaveField(const TOrviBizField &AField) const;
    virtual void GetRemovedObject(QStringList &AList) const { AList = FFormObjectManager->RemoveBizObjectIDList(); }
    void ClearRemovedObject() { FFormObjectManager->ClearRemovedObjectID(); }

    // What the last save sent, for its answer.
    TOrviSentObjectMap &SentObjects() { return FSentObjects; }

private:
    friend class TOrviFormObjectManager;

    TOrviBizField *FObjectIDField = nullptr;
    TOrviBizField *FRecOrderField = nullptr;
    TOrviSentObjectMap FSentObjects;
    std::unique_ptr<TOrviFormObjectManager> FFormObjectManager;
};

class TOrviMainObjectSet : public TOrviFormObjectSet
{
public:
    class TOrviSingleBizObject;

    TOrviMainObjectSet();

    TOrviFormObject *MainObject() const { return FMainObject; }
    int FindObjectIndex(const TOrviBizObject *ABizObject) const override;
    // Clears the record's values inside a load bracket.
    void Renew() override;
    std::unique_ptr<TOrviFormObject> CreateBizObject() override;

private:
    TOrviFormObject *FMainObject;
};

// The master record: never empty, and always sent by a save (new without
// an id, modified with one).
class TOrviMainObjectSet::TOrviSingleBizObject : public TOrviFormObject
{
public:
    using TOrviFormObject::TOrviFormObject;

    void SetState(TOrviDataRecState AState) override;
    bool IsEmpty(bool IsIngoreFormula) override;
    void Recreate() override { ClearValue(); }
    QString GetPath() const override;
};
