#pragma once
// An ordered list of name/value pairs (names compared exactly), written as
// [{"name": n, "value": v}, ...].

#include <JsonNode.h>

#include <QtCore/QString>

#include <vector>

struct TKypNameValueItem
{
    QString Name;
    QString Value;
};

class TKypNameValueItemManager
{
public:
    virtual ~TKypNameValueItemManager() = default;

    // Always appends.
    TKypNameValueItem &AddItem(const QString &AName, const QString &AValue);
    // Replaces the value of the first item of that name, else appends.
    TKypNameValueItem &SetItem(const QString &AName, const QString &AValue);
    const TKypNameValueItem *FindItem(const QString &AName) const;
    // The first match's value; without one, KypException::EKypException
    // "参数[%s]不存在!" when IsRaiseError, else "".
    QString GetValue(const QString &AName, bool IsRaiseError) const;
    void Assign(const TKypNameValueItemManager &ASrc);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const TKypNameValueItem &Items(int AIndex) const { return FItems.at(std::size_t(AIndex)); }

    virtual plat::JsonPtr SaveToJson() const;
    // "" for an empty list.
    QString SaveToJsonStr() const;
    // Clears, then reads the array; an element without "name" raises
    // KypException::EKypException "数据格式不正确,请联系开发人员检查! 内容:%s".
    void ReadFromJson(const plat::JsonPtr &ANameValueListJo);

private:
    std::vector<TKypNameValueItem> FItems;
};
