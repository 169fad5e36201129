/*
 * Adapts two grids of a case operation area to the expression editor: one source creates a missing
 * assignment before the base class stores the text, the other takes its title from a second grid.
 */
#include "OrviSetValueExpressionQuick.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviCaseOperationArea.h"

TOrviSetValueExpressionQuick::TOrviSetValueExpressionQuick(TOrviCaseOperationArea &AOwner, TGxCustomDataGrid &AGrid,
                                                           std::int32_t AValueCol)
    : TOrviGridExInfopressionQuick(AGrid, 1, AValueCol), FOwner(AOwner), FGrid(AGrid)
{
}

void TOrviSetValueExpressionQuick::SetExpression(const QString &AValue)
{
    if (!FOwner.RowExpression(FGrid, FGrid.CurRow())) {
        // Returning here also skips the base call, so an empty text leaves an unassigned row
        // untouched.
        if (AValue.isEmpty())
            return;
        FOwner.CreateRowExpression(FGrid.CurRow());
    }
    TOrviGridExInfopressionQuick::SetExpression(AValue);
}

TOrviSetValueConditionExpressQuick::TOrviSetValueConditionExpressQuick(TOrviCaseOperationArea &AOwner,
                                                                       TGxCustomDataGrid &AGrid,
                                                                       std::int32_t AValueCol)
    : TOrviGridExInfopressionQuick(AGrid, 1, AValueCol), FOwner(AOwner), FGrid(AGrid)
{
}

QString TOrviSetValueConditionExpressQuick::GetExpressionTitle() const
{
    // The property name comes from the current row of the active assignment grid, the row number
    // from FGrid. FActiveSetValueGrid must therefore be set whenever a title is asked for.
    TGxCustomDataGrid &assignments = *FOwner.FActiveSetValueGrid;
    return QStringLiteral("属性[%1]的条件表达式(第%2行)")
        .arg(assignments.GetCells(1, assignments.CurRow()).GetText())
        .arg(FGrid.CurRow());
}
