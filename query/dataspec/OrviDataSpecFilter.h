#pragma once
// The filters of drop-list and tree-select data interfaces, evaluated by the
// server: either one filter expression or a list of items, each a field, an
// operator and its comparison values. The manager's keys go into the object
// that owns the filter: "isUseFilterExpression", then "filterExpression" or
// "filter": [{"filterField", "operator", "valueList"}].

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

enum TOrviDataSpecFilterOperator : std::uint8_t {
    ldoEqual,
    ldoNotEqual,
    ldoGreater,
    ldoGreaterEqual,
    ldoLess,
    ldoLessEqual,
    ldoInRange,
    ldoOutRange,
    ldoLike,
    ldoHasValue,
    ldoNoValue,
};

enum TOrviFieldSortType : std::uint8_t { lftNone, lftAsc, lftDesc };

class TOrviDataSpecFilterItem
{
public:
    TOrviDataSpecFilterOperator FilterOperator = ldoEqual;
    QString Field;
    QStringList Values;

    bool HasValue1() const { return !Values.isEmpty(); }
    bool HasValue2() const { return Values.size() > 1; }
    QString Value1() const { return Values.value(0); }
    QString Value2() const { return Values.value(1); }
    // Appends while the list is too short for the value's place.
    void SetValue1(const QString &AValue);
    void SetValue2(const QString &AValue);

    plat::JsonPtr SaveToJson() const;
    void ReadFromJson(const plat::JsonPtr &AJson);
};

class TOrviDataSpecFilter : public TOrviList<TOrviDataSpecFilterItem>
{
public:
    plat::JsonPtr SaveToJson() const;
    void ReadFromJson(const plat::JsonPtr &AJson);
};

class TOrviDataSpecFilterManager
{
public:
    bool IsUseFilterExpression = false;
    QString FilterExpression;
    TOrviDataSpecFilter &ItemFilter() { return FItemFilter; }

    void SaveToJson(const plat::JsonPtr &AOwnerJo) const;
    // A true "isUseFilterExpression" switches the expression on; a false
    // or missing one leaves the flag.
    void ReadFromJson(const plat::JsonPtr &AOwnerJo);

private:
    TOrviDataSpecFilter FItemFilter;
};

// A sort type read from its number; numbers beyond the types read lftNone.
TOrviFieldSortType OrviFieldSortTypeOf(std::int64_t AValue);
