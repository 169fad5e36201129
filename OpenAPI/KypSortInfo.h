#pragma once
// Sort orders of a list request, written as [{"field", "isDesc"}, ...].

#include <JsonNode.h>

#include <QtCore/QString>

#include <deque>

struct TKypSortInfo
{
    QString Field;
    bool IsDesc = false;
};

class TKypSortInfoManager
{
public:
    TKypSortInfo &Add(const QString &AField, bool IsDesc);
    int Count() const { return int(FFilterList.size()); }
    TKypSortInfo &Items(int AIndex) { return FFilterList.at(std::size_t(AIndex)); }
    plat::JsonPtr SaveToJson() const;

private:
    // A deque keeps the items where they are as it grows.
    std::deque<TKypSortInfo> FFilterList;
};
