/*
 * Collects comparison expressions per field and writes them as the JSON filter of a list request.
 * A manager owns its items through unique pointers, so a reference returned by Add stays valid
 * while the list grows. Saving runs from the filter manager through each filter to its expressions
 * and keeps the order in which they were added.
 */
#include "KypFilter.h"

#include <array>

QString FilterOperatorText(TFilterOperator AOperator)
{
    // The order must match TFilterOperator, whose value is the index: foGreaterEqual is 3 and
    // gives "$gte". A value past the table makes at() throw std::out_of_range.
    static const std::array<QString, 8> texts
        = {QStringLiteral("$e"),  QStringLiteral("$ne"),  QStringLiteral("$gt"), QStringLiteral("$gte"),
           QStringLiteral("$lt"), QStringLiteral("$lte"), QStringLiteral("$in"), QStringLiteral("$nin")};
    return texts.at(AOperator);
}

TExpressionItem &TExpressionManager::Add()
{
    return *FExpressionList.emplace_back(std::make_unique<TExpressionItem>());
}

plat::JsonPtr TExpressionManager::SaveToJson() const
{
    // Starts as an array, so a filter without expressions is saved with an empty list.
    plat::JsonPtr json = plat::TJsonNode::Array();
    for (const auto &expression : FExpressionList) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("operator"), FilterOperatorText(expression->FilterOperator));
        element->SetBoolean(QStringLiteral("isAnd"), expression->IsAnd);
        element->SetString(QStringLiteral("value"), expression->Value);
        json->Append(element);
    }
    return json;
}

plat::JsonPtr TFilterItem::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->Set(QStringLiteral("expressionList"), FExpressionManager.SaveToJson());
    json->SetString(QStringLiteral("filterField"), FFilterField);
    return json;
}

TFilterItem &TFilterManager::Add(const QString &AField)
{
    return *FFilterList.emplace_back(std::make_unique<TFilterItem>(AField));
}

TFilterItem *TFilterManager::Find(const QString &AField)
{
    // With two filters of one field the later one is not found here, yet SaveToJson still writes
    // both.
    for (const auto &filter : FFilterList) {
        if (filter->FilterField() == AField)
            return filter.get();
    }
    return nullptr;
}

plat::JsonPtr TFilterManager::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Array();
    for (const auto &filter : FFilterList)
        json->Append(filter->SaveToJson());
    return json;
}
