#pragma once
// An ordered decision table: each pair says which expression applies when
// its condition holds. Stored as a JSON array of {"condition", <node name>},
// the node name ("expression" unless the owner chooses another) being the
// key of the pair's expression.

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class TOrviConditionExpression
{
public:
    QString Condition;
    QString Expression;
};

class TOrviConditionExpressionList : public TOrviList<TOrviConditionExpression>
{
public:
    explicit TOrviConditionExpressionList(const QString &AExpressionNodeSaveName = QStringLiteral("expression"))
        : FExpressionNodeSaveName(AExpressionNodeSaveName)
    {
    }

    // The first pair's expression; empty for an empty list.
    QString Expression() const;
    // Sets the first pair's expression, first adding a pair with condition
    // "true" to an empty list.
    void SetExpression(const QString &AValue);

    TOrviConditionExpression *AddItem();
    TOrviConditionExpression *AddItem(const QString &ACondition, const QString &AExpression);
    // A pair that is not added.
    static std::unique_ptr<TOrviConditionExpression> CreateItem();
    // Copies of the source's pairs; the node name stays.
    void Assign(const TOrviConditionExpressionList &ASrc);

    // Texts are read as they stand and written trimmed.
    void ReadFromJson(const plat::JsonPtr &APropExpressionJo);
    plat::JsonPtr SaveToJson() const;

private:
    QString FExpressionNodeSaveName;
};
