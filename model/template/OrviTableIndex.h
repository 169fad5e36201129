#pragma once
// The database indexes of a template table and its default sort order. Both
// refer to fields of the same table and are stored by field caption or name,
// so they survive the table being read again.

#include "JsonNode.h"
#include "OrviEnumNames.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviFindFieldByNameCaption;
class TOrviComponentObserver;
class TOrviField;

// The fields of an index, in order, duplicates allowed. It does not own the
// fields: it watches each one and forgets every occurrence of a field that
// is destroyed.
class TOrviFieldRefList : public TOrviList<TOrviField>
{
public:
    TOrviFieldRefList();
    ~TOrviFieldRefList() override;

    bool Contains(const TOrviField *AField) const { return IndexOf(AField) >= 0; }
    // How often the field is listed.
    int ItemExistCount(const TOrviField *AField) const;

protected:
    void Notify(TOrviField *AItem, TOrviListNotification AAction) override;

private:
    void FieldDestroyed(const void *AField);

    std::unique_ptr<TOrviComponentObserver> FFieldObserver;
    const void *FDyingField = nullptr;
};

enum TOrviIndexType : std::uint8_t { itNormal, itUnique };
inline constexpr TOrviEnumName<TOrviIndexType> OrviIndexTypeNames[] = {{itNormal, u"Normal"}, {itUnique, u"Unique"}};

// {"name", "caption", "type", "fieldList": [field captions]}.
class TOrviTableIndex
{
public:
    TOrviFieldRefList &FieldList() { return FFieldList; }
    const TOrviFieldRefList &FieldList() const { return FFieldList; }
    const QString &Name() const { return FName; }
    void SetName(const QString &AValue) { FName = AValue; }

    // Fields are found by caption; without an object or a finder only the
    // field list is cleared.
    void ReadFromJson(const plat::JsonPtr &ATableIndexJo, const IOrviFindFieldByNameCaption *AFieldFinder);
    // Memo, image and file fields are left out of "fieldList".
    plat::JsonPtr SaveToJson() const;

    QString Caption;
    TOrviIndexType IndexType = itNormal;

private:
    TOrviFieldRefList FFieldList;
    QString FName;
};

// Owns its indexes. An index added outside ReadFromJson is named "i<n>" and
// captioned "索引<n>", each with the smallest number no index of the manager
// has (ignoring case).
class TOrviTableIndexManager : public TOrviList<TOrviTableIndex>
{
public:
    TOrviTableIndex *AddObj();
    void ReadFromJson(const plat::JsonPtr &ATableIndexListJo, const IOrviFindFieldByNameCaption *AFieldFinder);
    plat::JsonPtr SaveToJson() const;

protected:
    void Notify(TOrviTableIndex *AItem, TOrviListNotification AAction) override;

private:
    bool FIsNaming = true;
};

class TOrviFieldSortItem
{
public:
    TOrviField *FieldMap = nullptr; // borrowed
    bool IsDesc = false;
};

// Owns its items: [{"name", "caption", "isDesc"}].
class TOrviFieldSortItemManager : public TOrviList<TOrviFieldSortItem>
{
public:
    bool HasFieldMap(const TOrviField *AField) const;
    // Deletes the last item of the field; true when there was one.
    bool DelItemByField(const TOrviField *AField);
    // A field is found by "name" when it is given, else by "caption"; an
    // element whose field is not found is skipped.
    void ReadFromJson(const plat::JsonPtr &AFieldSortItemsJo, const IOrviFindFieldByNameCaption *AFieldHelper);
    plat::JsonPtr SaveToJson() const;
};
