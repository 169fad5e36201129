#pragma once
// A list of named values with its own JSON form: an array of objects, each
// with a name key and a value key ("name" and "value" unless set otherwise),
// in list order. Names need not be unique; lookups find the first.

#include "JsonNode.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TOrviNameValueItem
{
public:
    TOrviNameValueItem(const QString &AName, const QString &AValue) : Name(AName), Value(AValue) {}

    QString Name;
    QString Value;
    std::int32_t Tag = 0;
};

enum class TOrviRaiseIfMissing { No, Yes };

class TOrviNameValueItemManager
{
public:
    TOrviNameValueItemManager();
    ~TOrviNameValueItemManager();
    TOrviNameValueItemManager(const TOrviNameValueItemManager &) = delete;
    TOrviNameValueItemManager &operator=(const TOrviNameValueItemManager &) = delete;

    int Count() const { return int(FItems.size()); }
    TOrviNameValueItem &Items(int AIndex) const { return *FItems.at(AIndex); }
    void Clear() { FItems.clear(); }

    TOrviNameValueItem &AddItem(const QString &AName, const QString &AValue);
    // Case-sensitive; the first item of that name.
    TOrviNameValueItem *FindItem(const QString &AName) const;
    int IndexOf(const QString &AName) const;
    // A missing name raises EOrviException "参数[<name>]不存在!" with Yes,
    // else gives the empty text.
    QString GetValue(const QString &AName, TOrviRaiseIfMissing ARaise) const;
    // Frees AItem when the list holds it.
    void Remove(const TOrviNameValueItem &AItem);
    // Sets the first item of that name, or appends one.
    void SetItem(const QString &AName, const QString &AValue);
    // Copies names and values, not tags.
    void Assign(const TOrviNameValueItemManager &ASrc);

    void SetSavePropName(const QString &ANamePropName, const QString &AValuePropName);
    plat::JsonPtr SaveToJson() const;
    // The compact text; empty for an empty list.
    QString SaveToJsonStr() const;
    // Clears the list, then appends every element of the array. An element
    // without the name key raises EOrviException
    // "数据格式不正确,请联系开发人员检查! 内容:<the element, indented>".
    void ReadFromJson(const plat::JsonPtr &ANameValueListJo);

private:
    std::vector<std::unique_ptr<TOrviNameValueItem>> FItems;
    QString FNamePropSaveName;
    QString FValuePropValueName;
};
