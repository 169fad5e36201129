/*
 * Lets an expression editor read, write and step through the expressions held in one column of a
 * grid. No row is stored here: the grid's current row decides, so MoveRow changes what
 * GetExpression, SetExpression and the title refer to.
 */
#include "OrviExpressionQuick.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>
#include <QtGui/QMouseEvent>

QString TOrviExpressionQuick::GetExpressionTitle() const
{
    return QStringLiteral("表达式");
}

TOrviGridExInfopressionQuick::TOrviGridExInfopressionQuick(TGxCustomDataGrid &AExpressGrid,
                                                           std::int32_t AExpressionNameCol,
                                                           std::int32_t AExpressionValueCol)
    : FGrid(AExpressGrid), FExpressionNameCol(AExpressionNameCol), FExpressionValueCol(AExpressionValueCol)
{
}

TOrviGridExInfopressionQuick::~TOrviGridExInfopressionQuick()
{
    QWidget *target = FGrid.viewport();
    const QPointF origin(0, 0);
    // The event must be on the heap because postEvent takes ownership of it; the event loop
    // delivers it later, not during this destructor.
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, origin, target->mapToGlobal(origin),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

QString TOrviGridExInfopressionQuick::GetExpression() const
{
    return FGrid.GetCells(FExpressionValueCol, FGrid.CurRow()).GetText();
}

void TOrviGridExInfopressionQuick::SetExpression(const QString &AValue)
{
    FGrid.GetCells(FExpressionValueCol, FGrid.CurRow()).SetText(AValue);
    // Set on every write, even when the new text equals the old.
    FHasChanged = true;
}

QString TOrviGridExInfopressionQuick::GetExpressionTitle() const
{
    return QStringLiteral("[%1]表达式").arg(FGrid.GetCells(FExpressionNameCol, FGrid.CurRow()).GetText());
}

// Answers false at either end too, so that the editor can say it is the
// first or the last item.
bool TOrviGridExInfopressionQuick::MoveRow(std::int32_t AStep)
{
    const std::int32_t row = FGrid.CurRow() + AStep;
    // With 1 fixed row and 5 rows in all, the valid targets are rows 1 to 4.
    if (FGrid.ClientRowCount() < 2 || row < FGrid.FixedRowCount() || row >= FGrid.RowCount())
        return false;
    FGrid.ChangeCurrent(QPoint(FExpressionValueCol, row), true, true);
    return true;
}
