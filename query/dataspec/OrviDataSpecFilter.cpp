/*
 * Converts data interface filters to and from JSON at three levels: the manager calls the filter
 * list, and the list calls its items. The manager's flag decides between expression and items in
 * both directions, and the form not chosen is neither written nor read. Numbers read for enums are
 * range-checked, with the first enumerator as the fallback.
 */
#include "OrviDataSpecFilter.h"

#include "OrviSuperObjHelper.h"

void TOrviDataSpecFilterItem::SetValue1(const QString &AValue)
{
    if (Values.isEmpty())
        Values.append(AValue);
    else
        Values[0] = AValue;
}

// Expects value 1 to be set already: with "5" held, setting "9" gives "5", "9"; on an empty list
// the append lands in the first place.
void TOrviDataSpecFilterItem::SetValue2(const QString &AValue)
{
    if (Values.size() < 2)
        Values.append(AValue);
    else
        Values[1] = AValue;
}

plat::JsonPtr TOrviDataSpecFilterItem::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("filterField"), Field);
    result->SetInteger(QStringLiteral("operator"), FilterOperator);
    result->Set(QStringLiteral("valueList"), TOrviSuperObjHelper::GetArrayJo(Values));
    return result;
}

void TOrviDataSpecFilterItem::ReadFromJson(const plat::JsonPtr &AJson)
{
    Field = AJson->GetString(QStringLiteral("filterField"));
    const std::int64_t op = AJson->GetInteger(QStringLiteral("operator"));
    // Checked before the cast, because the enum has 8 bits: 258 would otherwise wrap to 2,
    // ldoGreater. Valid numbers are 0 to 10, and 11 reads as ldoEqual.
    FilterOperator = op >= ldoEqual && op <= ldoNoValue ? TOrviDataSpecFilterOperator(op) : ldoEqual;
    TOrviSuperObjHelper::GetStrsInJsonAry(Values, AJson->Get(QStringLiteral("valueList")));
}

plat::JsonPtr TOrviDataSpecFilter::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviDataSpecFilterItem *item : *this)
        result->Append(item->SaveToJson());
    return result;
}

void TOrviDataSpecFilter::ReadFromJson(const plat::JsonPtr &AJson)
{
    // Clearing first makes a reread replace the items, and a null array leaves the filter empty.
    Clear();
    if (!AJson)
        return;
    for (const plat::JsonPtr &itemJo : AJson->Elements())
        Add(std::make_unique<TOrviDataSpecFilterItem>())->ReadFromJson(itemJo);
}

void TOrviDataSpecFilterManager::SaveToJson(const plat::JsonPtr &AOwnerJo) const
{
    AOwnerJo->SetBoolean(QStringLiteral("isUseFilterExpression"), IsUseFilterExpression);
    if (IsUseFilterExpression)
        AOwnerJo->SetString(QStringLiteral("filterExpression"), FilterExpression);
    else
        AOwnerJo->Set(QStringLiteral("filter"), FItemFilter.SaveToJson());
}

void TOrviDataSpecFilterManager::ReadFromJson(const plat::JsonPtr &AOwnerJo)
{
    if (!AOwnerJo)
        return;
    if (AOwnerJo->GetBoolean(QStringLiteral("isUseFilterExpression")))
        IsUseFilterExpression = true;
    // Tests the member, not the key, so a manager already switched to an expression reads the
    // expression here. The other form keeps what it held.
    if (IsUseFilterExpression)
        FilterExpression = AOwnerJo->GetString(QStringLiteral("filterExpression"));
    else
        FItemFilter.ReadFromJson(AOwnerJo->Get(QStringLiteral("filter")));
}

// Accepts 0 to 2; both -1 and 3 give lftNone.
TOrviFieldSortType OrviFieldSortTypeOf(std::int64_t AValue)
{
    return AValue >= lftNone && AValue <= lftDesc ? TOrviFieldSortType(AValue) : lftNone;
}
