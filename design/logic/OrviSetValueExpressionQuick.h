#pragma once
// The expression editor's quick-edit sources of a case's assignments: the
// assignment grid in use, row by row, and the conditional grid of the
// current assignment. Both belong to a case operation area (FOwner).

#include "OrviExpressionQuick.h"

class TOrviCaseOperationArea;

// A text typed for a property without assignment first creates it; an
// empty one is then ignored.
class TOrviSetValueExpressionQuick : public TOrviGridExInfopressionQuick
{
public:
    TOrviSetValueExpressionQuick(TOrviCaseOperationArea &AOwner, TGxCustomDataGrid &AGrid, std::int32_t AValueCol);
    void SetExpression(const QString &AValue) override;

private:
    TOrviCaseOperationArea &FOwner;
    TGxCustomDataGrid &FGrid;
};

// Titled "属性[<property>]的条件表达式(第<row>行)".
class TOrviSetValueConditionExpressQuick : public TOrviGridExInfopressionQuick
{
public:
    TOrviSetValueConditionExpressQuick(TOrviCaseOperationArea &AOwner, TGxCustomDataGrid &AGrid,
                                       std::int32_t AValueCol);
    QString GetExpressionTitle() const override;

private:
    TOrviCaseOperationArea &FOwner;
    TGxCustomDataGrid &FGrid;
};
