#include "OrviBizFormProcedureExecutor.h"

#include "OrviCodeBlockContext.h"
#include "OrviDataTable.h"
#include "OrviScriptEngine.h"

#include <QtCore/QScopeGuard>

TOrviBizFormProcedureBaseExecutor::TOrviBizFormProcedureBaseExecutor() = default;

TOrviBizFormProcedureBaseExecutor::~TOrviBizFormProcedureBaseExecutor() = default;

void TOrviBizFormProcedureBaseExecutor::Init(IOrviCodeBlockContext &AContext)
{
    FContext = &AContext;
    FBizForm = AContext.GetBizForm();
}

bool TOrviBizFormProcedureBaseExecutor::RunNextExecute(IOrviCodeBlockContext &AContext)
{
    return !FOnNextExectueEvent || FOnNextExectueEvent(AContext);
}

QString TOrviBizFormProcedureBaseExecutor::CalcStrExpression(const QString &AExpression)
{
    return AExpression.isEmpty() ? QString() : FContext->CalcString(AExpression);
}

TOrviBizObject *TOrviBizFormProcedureBaseExecutor::GetCurBizObject()
{
    return FContext->GetTriggerBizObject();
}

TOrviBizObjectSet *TOrviBizFormProcedureBaseExecutor::GetCurBizObjectSet()
{
    return FContext->GetTriggerBizObjectSet();
}

bool TOrviBizProcessBaseExecutor::Execute(TOrviParamValueList *AParamList)
{
    const bool result = DoExecute(AParamList);
    if (result && HasNextExecute())
        return RunNextExecute(*FContext);
    return result;
}

bool TOrviDataSrcBaseExecutor::Execute(TOrviParamValueList *AParamList)
{
    std::unique_ptr<TOrviDataTable> table;
    if (!DoExecute(AParamList, table))
        return false;
    if (!HasNextExecute())
        return true;
    if (!table)
        return RunNextExecute(*FContext);
    return RunEachRow(*table);
}

bool TOrviDataSrcBaseExecutor::RunEachRow(TOrviDataTable &ADataTable)
{
    TOrviScriptEngine &engine = FContext->GetScriptEngine();
    const QString name = GetDataSrcVarName();
    TOrviDataTableCalcProxy proxy(ADataTable);
    engine.AddObject(name, &proxy);
    // The proxy dies with this frame, so the engine must not keep the name
    // however the rows end.
    const auto unbind = qScopeGuard([&engine, &name] { engine.RemoveObject(name); });
    for (int row = 0; row < ADataTable.GetDataRowCount(); ++row) {
        proxy.CalcIndex = row;
        if (!RunNextExecute(*FContext))
            return false;
    }
    return true;
}
