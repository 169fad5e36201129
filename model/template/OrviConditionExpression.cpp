/*
 * Keeps the ordered pairs and converts them to and from a JSON array. Reading and writing share
 * one key for the expression text, FExpressionNodeSaveName, so a list reads back what it wrote
 * only under the same node name. Expression and SetExpression treat the first pair as the single
 * value of a simple property.
 */
#include "OrviConditionExpression.h"

QString TOrviConditionExpressionList::Expression() const
{
    return Count() == 0 ? QString() : First()->Expression;
}

void TOrviConditionExpressionList::SetExpression(const QString &AValue)
{
    if (Count() == 0)
        AddItem(QStringLiteral("true"), QString());
    First()->Expression = AValue;
}

TOrviConditionExpression *TOrviConditionExpressionList::AddItem()
{
    return Add(CreateItem());
}

TOrviConditionExpression *TOrviConditionExpressionList::AddItem(const QString &ACondition, const QString &AExpression)
{
    TOrviConditionExpression *item = AddItem();
    item->Condition = ACondition;
    item->Expression = AExpression;
    return item;
}

std::unique_ptr<TOrviConditionExpression> TOrviConditionExpressionList::CreateItem()
{
    return std::make_unique<TOrviConditionExpression>();
}

void TOrviConditionExpressionList::Assign(const TOrviConditionExpressionList &ASrc)
{
    // ASrc must be another list, because the old pairs go before the copying starts.
    Clear();
    for (const TOrviConditionExpression *item : ASrc)
        AddItem(item->Condition, item->Expression);
}

void TOrviConditionExpressionList::ReadFromJson(const plat::JsonPtr &APropExpressionJo)
{
    // Cleared before the kind check, so null or a value that is not an array leaves the list
    // empty.
    Clear();
    if (!APropExpressionJo || !APropExpressionJo->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : APropExpressionJo->Elements())
        AddItem(element->GetString(QStringLiteral("condition")), element->GetString(FExpressionNodeSaveName));
}

plat::JsonPtr TOrviConditionExpressionList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviConditionExpression *item : *this) {
        plat::JsonPtr pair = plat::TJsonNode::Object();
        // Trimming affects the stored text only: " a " is written as "a", while the item keeps its
        // spaces.
        pair->SetString(QStringLiteral("condition"), item->Condition.trimmed());
        pair->SetString(FExpressionNodeSaveName, item->Expression.trimmed());
        result->Append(pair);
    }
    return result;
}
