#include "OrviImportProcedures.h"

#include "BatchImportFormFromExcelView.h"
#include "BatchUpdateImageView.h"
#include "OrviBizClass.h"
#include "OrviBizViewIntf.h"
#include "OrviFieldMap.h"
#include "OrviModelExceptions.h"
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

TOrviBatchUpdateImageProcedure::TOrviBatchUpdateImageProcedure() = default;

TOrviBatchUpdateImageProcedure::~TOrviBatchUpdateImageProcedure() = default;

void TOrviBatchUpdateImageProcedure::TWatchedField::Set(TOrviFieldMap *AValue)
{
    Field = AValue;
    Observer = AValue ? TOrviComponentDeleteObserver::BuildObserver(AValue, [this](TOrviComponent *) { Field = nullptr; })
                      : nullptr;
}

TOrviFieldMap *TOrviBatchUpdateImageProcedure::FieldOfPath(const plat::JsonPtr &AProcedureJson,
                                                            const QString &AKey) const
{
    TOrviField *field = nullptr;
    if (AProcedureJson && BizTemplate() && AProcedureJson->Contains(AKey))
        BizTemplate()->FindBasePropDefineByPath(AProcedureJson->GetString(AKey), field);
    return dynamic_cast<TOrviFieldMap *>(field);
}

void TOrviBatchUpdateImageProcedure::SavePath(const plat::JsonPtr &AProcedureJson, const QString &AKey,
                                              const TOrviFieldMap *AField) const
{
    if (AField && BizTemplate())
        AProcedureJson->SetString(AKey, BizTemplate()->GetBasePropPath(AField));
}

plat::JsonPtr TOrviBatchUpdateImageProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    SavePath(result, QStringLiteral("matchField"), MatchField());
    SavePath(result, QStringLiteral("imageFiled"), ImageField());
    return result;
}

void TOrviBatchUpdateImageProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    SetMatchField(FieldOfPath(AProcedureJson, QStringLiteral("matchField")));
    SetImageField(FieldOfPath(AProcedureJson, QStringLiteral("imageFiled")));
}

TspRef<IOrviProcedureExecutor> TOrviBatchUpdateImageProcedure::CreateExecuter()
{
    return spNew<TOrviBatchUpdateImageExecutor>(*this);
}

bool TOrviBatchUpdateImageExecutor::DoExecute(TOrviParamValueList *)
{
    const TOrviFieldMap *match = FProcedure.MatchField();
    const TOrviFieldMap *image = FProcedure.ImageField();
    if (!match)
        throw EOrviTopException(QStringLiteral("批量上传图片操作配置中匹配数据项为空, 请联系设计人员检查!"), false);
    if (!image)
        throw EOrviTopException(QStringLiteral("批量上传图片操作配置中图片数据项为空, 请联系设计人员检查!"), false);
    if (image->FieldType() != lftImage)
        throw EOrviTopException::CreateFmt(
            QStringLiteral("批量上传图片操作配置中[%1]不是图形数据项, 请联系设计人员检查!"), false, image->Caption());
    if (TBatchUpdateImageView::Execute(*FBizForm, match, image))
        FBizForm->Refresh();
    return true;
}
