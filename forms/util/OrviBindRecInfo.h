#pragma once
// The binding of one record to a filled grid row or tree node: the record's
// id, order, state and named key values (for example "keyValue"), and the
// bindings of one grid. A binding owns its key values; the center owns its
// bindings, kept in the order they were built.

#include "OrviFieldType.h"
#include "OrviKeyValueManager.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TOrviDataRow;
class TOrviFieldMap;

class TOrviBindRecInfo
{
public:
    TOrviBindRecInfo(const QString &ARecID, double ARecOrder);
    virtual ~TOrviBindRecInfo() = default;
    TOrviBindRecInfo(const TOrviBindRecInfo &) = delete;
    TOrviBindRecInfo &operator=(const TOrviBindRecInfo &) = delete;

    // A new binding with the same id and order, then Assign.
    virtual std::unique_ptr<TOrviBindRecInfo> Clone() const;
    // State, id, order and key values; not IsLoad, not RecIdIsUri.
    virtual void Assign(const TOrviBindRecInfo &ASrc);

    // Not loaded, key values cleared, state ldsNone, or ldsNew for an empty id.
    void ReCreate(const QString &ARecID, double ARecOrder);
    // An unsaved record: ldsNew, no id, no key values, not loaded.
    void ChangeToNew();

    bool IsLoad() const { return FIsLoad; }
    void SetIsLoad(bool AValue) { FIsLoad = AValue; }
    TOrviDataRecState State() const { return FState; }
    // Ignored while the binding is ldsNew without an id: it stays new.
    void SetState(TOrviDataRecState AValue);

    // The key list's defaults for a missing key: empty, false, 0.
    QString GetKeyStrValue(const QString &AName) const;
    bool GetKeyBoolValue(const QString &AName) const;
    std::int64_t GetKeyIntValue(const QString &AName) const;
    double GetKeyFloatValue(const QString &AName) const;
    void SetKeyValue(const QString &AName, const QString &AValue);
    void SetKeyValue(const QString &AName, bool AValue);
    void SetKeyValue(const QString &AName, std::int64_t AValue);
    void SetKeyValue(const QString &AName, double AValue);
    void SetKeyValue(const QString &AName, const char *) = delete;
    // The row's value into the key named after the field's name: texts,
    // 64-bit integers, floating-point values and Booleans by the field's
    // type; a null value sets nothing. Any other type raises "数据项[<caption>]
    // 类型有问题:..." before anything changes.
    void SetKeyValue(const TOrviFieldMap &AField, int ADataColIndex, const TOrviDataRow &ADataRow);
    // The same, writing only a differing value (texts case-sensitive,
    // floating-point values within 1e-9); a null value clears a key that
    // holds one. AIsSameValue tells that nothing changed.
    void SetKeyValue(const TOrviFieldMap &AField, int ADataColIndex, const TOrviDataRow &ADataRow,
                     bool &AIsSameValue);

    double RecOrder = 0;
    QString RecID;
    // The id is an address.
    bool RecIdIsUri = false;

private:
    // Stores the typed row value unless the key holds it already.
    void StoreKeyValue(const TOrviFieldMap &AField, int ADataColIndex, const TOrviDataRow &ADataRow,
                       bool &AIsSameValue);
    template <class TValue, class TSame>
    void StoreIfDiffers(const QString &AName, const TValue &AValue, TSame ASameAsStored, bool &AIsSameValue);

    TOrviKeyValueManager FBindKeyValues;
    bool FIsLoad = false;
    TOrviDataRecState FState = ldsNone;
};

class TOrviBindInfoCenter
{
public:
    int Count() const { return int(FItems.size()); }
    TOrviBindRecInfo *Items(int AIndex) const { return FItems.at(std::size_t(AIndex)).get(); }
    void Clear() { FItems.clear(); }

    // Appends a new binding and returns it.
    TOrviBindRecInfo *BuildBindRecInfo(const QString &ARecID, double ARecOrder);
    // The first binding whose order lies within 0.000001 of ARecOrder; null otherwise.
    TOrviBindRecInfo *FindBindInfo(double ARecOrder) const;
    // Clears, then appends a clone of each source binding.
    void Assign(const TOrviBindInfoCenter &ASrc);
    // Each source binding's contents go to the own binding FindBindInfo
    // gives for its order at that moment; unmatched ones are ignored. The
    // own orders are indexed, so a large center costs n log n, not n squared.
    void AssignWithRecOrder(const TOrviBindInfoCenter &ASrc);
    void SetStateNone();

private:
    std::vector<std::unique_ptr<TOrviBindRecInfo>> FItems;
};
