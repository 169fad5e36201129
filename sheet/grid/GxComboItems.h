#pragma once
// The items of a list cell: values with optional keys, and the selected item.

#include "GxObject.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TGxComboListItem : public TGxObject
{
public:
    QString Key;
    QString Value;
};

class TGxComboItems : public TGxObject
{
public:
    virtual std::int32_t GetItemIndex() const { return FItemIndex; }
    // Not range-checked.
    void SetItemIndex(std::int32_t AValue) { FItemIndex = AValue; }
    virtual std::int32_t GetCount() const { return std::int32_t(FList.size()); }
    // Both answer the new index; Add leaves the key empty.
    virtual std::int32_t Add(const QString &S);
    virtual std::int32_t AddKey(const QString &S, const QString &AKey);
    virtual void Clear() { FList.clear(); }
    // Raises EListError for a bad index.
    virtual void Delete(std::int32_t Index);
    // The first match ignoring the case of A to Z, else -1.
    virtual std::int32_t IndexOf(const QString &S) const;
    virtual std::int32_t IndexOfKey(const QString &AKey) const;
    const TGxComboListItem &Item(std::int32_t Index) const { return FList.at(std::size_t(Index)); }

    // Items, keys and item index.
    virtual void Assign(const TGxComboItems &ASource);
    // Each string becomes a value with an empty key; the item index stays.
    virtual void Assign(const QStringList &ASource);
    // Appends every value; the list is not cleared first.
    virtual void AssignTo(QStringList &ADest) const;
    virtual std::unique_ptr<TGxComboItems> Clone() const;

private:
    std::vector<TGxComboListItem> FList;
    std::int32_t FItemIndex = -1;
};

class TGxComboStringList : public TGxComboItems
{
public:
    std::unique_ptr<TGxComboItems> Clone() const override;
};
