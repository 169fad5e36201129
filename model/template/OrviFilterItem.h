#pragma once
// One condition on one field: an ordered list of expressions (operator,
// compared text, joined to the one before by and or or). Items travel to the
// server inside query bodies under "filter" as
//   {"filterField": name, "expressionList": [{"operator": 0..14, "isAnd", "value"}]}
// and are evaluated on the client against business cells through the typed
// executors of OrviFilterExecutor.h, built from the expressions on demand.
// A filter manager is an owning list of items.

#include "JsonNode.h"
#include "OrviFilterExecutor.h"
#include "OrviList.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class TOrviBizCell;
class TOrviField;
class TOrviParamValueList;

enum TOrviFilterKind : std::uint8_t { lfkCustom, lfkFuzzy };

class TOrviFilterExpression
{
public:
    bool IsAnd = false;
    TOrviFilterOperator FilterOperator = lfoEqual;
    // Empty means the empty value.
    QString CompareStrValue;
};

class TOrviFilterItem
{
public:
    TOrviFilterItem();
    virtual ~TOrviFilterItem();
    TOrviFilterItem(const TOrviFilterItem &) = delete;
    TOrviFilterItem &operator=(const TOrviFilterItem &) = delete;

    TOrviField *Field() const { return FField; }
    // The item does not take the field over.
    void SetField(TOrviField *AValue);
    // A new string field of that name, owned by the item.
    void SetField(const QString &AFieldName);
    bool IsOwnerField() const { return FOwnedField != nullptr; }

    QString StoreFieldCaption;
    QString StoreFieldName;
    TOrviFilterKind FilterKind = lfkCustom;
    void *Data = nullptr;
    QString StrData;

    int Count() const { return FFilterExpressionList.Count(); }
    TOrviFilterExpression *GetExpression(int AIndex) const { return FFilterExpressionList.Items(AIndex); }
    TOrviFilterExpression *AddFilterExpression(TOrviFilterOperator AFilterOperator, const QString &ACompareValue,
                                               bool IsAnd);
    void ClearFilterExpression() { FFilterExpressionList.Clear(); }
    // Keeps the first expression, or adds (equal, empty, or) when there is none.
    void ClearAsOneExpression();
    bool HasFilterExpression1() const { return Count() > 0; }
    bool HasFilterExpression2() const { return Count() > 1; }

    virtual plat::JsonPtr SaveToJson() const;
    // Takes "filterField" as StoreFieldName and replaces the expressions;
    // no value changes nothing.
    virtual void ReadFromJson(const plat::JsonPtr &AFilterItemJo);
    // Empty, the one equal expression's text (for string fields also a
    // contains one), or "<...>".
    virtual QString GetCaption() const;
    virtual QString GetHint() const;
    virtual bool HasFilterInfo() const { return Count() > 0; }

    // Builds the executors unless they exist and no rebuild is asked; false
    // when there is no expression. Raises "获取过滤执行器时出错，没有找到对应的
    // 数据项类型，请联系开发人员检查!" without a field, and the conversion errors
    // of compared texts.
    enum class TRebuild { No, Yes };
    bool PrepareExecutors(TRebuild ARebuild);
    bool IsMatchInFitlerExpression(const TOrviBizCell &AFilerBizCell);

    // The linked field's name; without one the name the item was stored
    // under ("filterField"), so that a filter read from JSON keeps its field.
    QString FieldName() const;

private:
    plat::JsonPtr ExpressionValueJo(const TOrviFilterExpression &AExpression) const;
    QString CustomHint() const;
    QString FuzzyHint() const;
    std::unique_ptr<TOrviField> FOwnedField;
    TOrviField *FField = nullptr;
    TOrviList<TOrviFilterExpression> FFilterExpressionList;
    std::unique_ptr<TOrviFilterExecutorList> FFilterExecutorList;
};

// The values of an in-condition, distinct ignoring case.
class TOrviInFilterItem : public TOrviFilterItem
{
public:
    void AddValue(const QString &AValue);
    void AddValues(const QStringList &AValueList);
    const QStringList &Values() const { return FValues; }

    bool HasFilterInfo() const override { return !FValues.isEmpty(); }
    // No value without values; else one (equal, or) expression per value.
    plat::JsonPtr SaveToJson() const override;

private:
    QStringList FValues;
};

class TOrviFilterManager : public TOrviList<TOrviFilterItem>
{
public:
    // Clears, then one plain item per element of the array.
    void ReadFromJson(const plat::JsonPtr &AFilterConfigJo);
    // The items that have filter information, in order.
    plat::JsonPtr SaveToJson() const;
    // Appends those items to AFilterListJo after what it holds.
    void GetFilterJson(const plat::JsonPtr &AFilterListJo) const;
    // One item per parameter: its own field named after the parameter and
    // (equal, the value as text, or).
    void Load(const TOrviParamValueList &AParamList);
    // Clears, then one equality item per query parameter of the address,
    // on the field named like the parameter.
    void LoadUrlParams(const QString &AUrl);
    // Each item's field caption and name become its stored ones.
    void StoreFilerField();
};
