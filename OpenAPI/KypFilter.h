#pragma once
// Field filters of a list request: per field, a list of comparison
// expressions.

#include <JsonNode.h>

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

enum TFilterOperator : std::uint8_t {
    foEqual,
    foNotEqual,
    foGreater,
    foGreaterEqual,
    foLess,
    foLessEqual,
    foIn,
    foNotIn
};

// "$e", "$ne", "$gt", "$gte", "$lt", "$lte", "$in", "$nin".
QString FilterOperatorText(TFilterOperator AOperator);

struct TExpressionItem
{
    bool IsAnd = false;
    TFilterOperator FilterOperator = foEqual;
    QString Value;
};

class TExpressionManager
{
public:
    TExpressionItem &Add();
    int Count() const { return int(FExpressionList.size()); }
    TExpressionItem &Items(int AIndex) { return *FExpressionList.at(std::size_t(AIndex)); }
    // [{"operator", "isAnd", "value"}, ...]
    plat::JsonPtr SaveToJson() const;

private:
    std::vector<std::unique_ptr<TExpressionItem>> FExpressionList;
};

class TFilterItem
{
public:
    explicit TFilterItem(const QString &AFilterField) : FFilterField(AFilterField) { }

    TExpressionManager &ExpressionManager() { return FExpressionManager; }
    const QString &FilterField() const { return FFilterField; }
    void SetFilterField(const QString &AValue) { FFilterField = AValue; }

    plat::JsonPtr SaveToJson() const;

private:
    TExpressionManager FExpressionManager;
    QString FFilterField;
};

class TFilterManager
{
public:
    // Always appends a new filter.
    TFilterItem &Add(const QString &AField);
    // The first filter of exactly this field, or none.
    TFilterItem *Find(const QString &AField);
    int Count() const { return int(FFilterList.size()); }
    TFilterItem &Items(int AIndex) { return *FFilterList.at(std::size_t(AIndex)); }
    // [{"expressionList": [...], "filterField": f}, ...]
    plat::JsonPtr SaveToJson() const;

private:
    std::vector<std::unique_ptr<TFilterItem>> FFilterList;
};
