#include "OrviImportProcedures.h"

#include "BatchImportFormFromExcelView.h"
#include "OrviException.h"
#include "OrviFileDlg.h"

#include <JsonNode.h>

#include <QtCore/QFileInfo>

TOrviBatchImportFormFromExcelProcedure::TOrviBatchImportFormFromExcelProcedure()
{
    FTemplateMatchList.SetSavePropName(QStringLiteral("pattern"), QStringLiteral("templateName"));
}

plat::JsonPtr TOrviBatchImportFormFromExcelProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviFileProcedure::SaveToJson();
    result->SetString(QStringLiteral("params"), FUrlParam);
    if (FTemplateMatchList.Count() > 0)
        result->Set(QStringLiteral("templateMatchConfig"), FTemplateMatchList.SaveToJson());
    return result;
}

void TOrviBatchImportFormFromExcelProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviFileProcedure::ReadFromJson(AProcedureJson);
    FUrlParam = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("params")) : QString();
    FTemplateMatchList.Clear();
    if (const plat::JsonPtr matches = AProcedureJson ? AProcedureJson->Get(QStringLiteral("templateMatchConfig")) : nullptr)
        FTemplateMatchList.ReadFromJson(matches);
}

TspRef<IOrviProcedureExecutor> TOrviBatchImportFormFromExcelProcedure::CreateExecuter()
{
    return spNew<TOrviBatchImportFormFromExcelExecutor>(*this);
}

bool TOrviBatchImportFormFromExcelExecutor::ChooseWorkbook(QString &AFileName)
{
    if (!FProcedure.FileName.isEmpty()) {
        AFileName = CalcStrExpression(FProcedure.FileName);
        return true;
    }
    const QString filter = FProcedure.Filter.isEmpty()
                               ? QStringLiteral("所有Excel文件|*.xls;*.xlsx;*.xlsq|Excel97-2003文件(*.xls)|*.xls|"
                                                "Excel文件(*.xlsx)|*.xlsx|栖格表格文件(*.xlsq)|*.xlsq")
                               : FProcedure.Filter;
    return TOrviFileDlg::GetOpenFile(QString(), filter, AFileName);
}

bool TOrviBatchImportFormFromExcelExecutor::DoExecute(TOrviParamValueList *)
{
    QString fileName;
    if (!ChooseWorkbook(fileName))
        return false;
    const QString params = CalcStrExpression(FProcedure.FUrlParam);
    if (!QFileInfo(fileName).isFile())
        RaiseOrviErrorFmt(QStringLiteral("文件[%1]不存在"), fileName);
    TBatchImportFormFromExcelView::Execute(*FBizForm, &FProcedure.FTemplateMatchList, params, fileName);
    return true;
}
