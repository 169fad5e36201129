/*
 * Runs the exports and the batch import by handing the work to the business view in FBizForm. The
 * procedure objects hold the settings and convert them to and from JSON, and CreateExecuter makes
 * the executor that acts on them. Each executor then returns true without looking at an outcome.
 */
#include "OrviExportProcedures.h"

#include "OrviBatchFormListView.h"
#include "OrviBizViewIntf.h"
#include "OrviExcelParams.h"

plat::JsonPtr TOrviExportExcelProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviNoParamProcedure::SaveToJson();
    // Saving with the flag off also drops a path still held in FExportImagePath.
    if (!FIsExportImageFile)
        return result;
    result->SetBoolean(QStringLiteral("isExportImageFile"), true);
    if (!FExportImagePath.isEmpty())
        result->SetString(QStringLiteral("exportImagePath"), FExportImagePath);
    return result;
}

void TOrviExportExcelProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviNoParamProcedure::ReadFromJson(AProcedureJson);
    FIsExportImageFile = AProcedureJson && AProcedureJson->GetBoolean(QStringLiteral("isExportImageFile"));
    FExportImagePath = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("exportImagePath")) : QString();
}

TspRef<IOrviProcedureExecutor> TOrviExportExcelProcedure::CreateExecuter()
{
    // Both settings are copied, so the executor does not depend on this procedure afterwards.
    return spNew<TOrviExportExcelExecutor>(FIsExportImageFile, FExportImagePath);
}

TspRef<IOrviProcedureExecutor> TOrviBatchImportProcedure::CreateExecuter()
{
    return spNew<TOrviBatchImportExecutor>();
}

TspRef<IOrviProcedureExecutor> TOrviExportCSVProcedure::CreateExecuter()
{
    return spNew<TOrviExportCSVExecutor>();
}

bool TOrviExportExcelExecutor::DoExecute(TOrviParamValueList *)
{
    TspRef<IOrviExportExcelContentParams> params;
    // Without pictures params stays null. An empty path is not evaluated and gives an empty
    // folder.
    if (FIsExportImageFile) {
        const QString folder = FExportImagePath.isEmpty() ? QString() : CalcStrExpression(FExportImagePath);
        params = spNew<TOrviExportExcelContentParams>(true, folder);
    }
    FBizForm->SaveToExcel(false, params);
    return true;
}

bool TOrviExportCSVExecutor::DoExecute(TOrviParamValueList *)
{
    FBizForm->SaveToExcel(true, {});
    return true;
}

bool TOrviBatchImportExecutor::DoExecute(TOrviParamValueList *)
{
    TBatchFormListView::Execute(*FBizForm);
    // Runs however the dialog ended, since its result is not examined.
    FBizForm->Refresh();
    return true;
}
