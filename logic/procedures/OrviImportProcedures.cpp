/*
 * Brings outside content into forms: the sheets of a workbook, pictures for listed forms, or one
 * form as a JSON text. The procedures store the settings, and their executors check these and the
 * chosen file before handing the work to an import view, a picture view or the form saver. A
 * cancelled file choice answers false, which the code block receives as the step's result; wrong
 * settings raise, while an unsuitable JSON file warns and answers false. The workbook and picture
 * executors refer to their procedure, which has to outlive them.
 */
#include "OrviImportProcedures.h"

#include "BatchImportFormFromExcelView.h"
#include "BatchUpdateImageView.h"
#include "OrviBizClass.h"
#include "OrviBizViewIntf.h"
#include "OrviFieldMap.h"
#include "OrviModelExceptions.h"
#include "OrviException.h"
#include "OrviFileDlg.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviSuperObjHelper.h"

#include <JsonNode.h>

#include <QtCore/QFileInfo>

TOrviBatchImportFormFromExcelProcedure::TOrviBatchImportFormFromExcelProcedure()
{
    // Sets the JSON names of each pair before anything is read or saved; stored match lists use
    // these two keys, so they must stay the same.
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
    // Cleared first, so that a document without match settings leaves no patterns from an earlier
    // read.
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
    // A configured name is an expression and suppresses the dialog. Its result is not checked
    // here, not even for emptiness; DoExecute does that.
    if (!FProcedure.FileName.isEmpty()) {
        AFileName = CalcStrExpression(FProcedure.FileName);
        return true;
    }
    // Description and pattern alternate between bars: the default holds four pairs, the first
    // covering all three extensions.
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
    // Evaluated before the file test, so a failing expression is reported ahead of a missing file.
    const QString params = CalcStrExpression(FProcedure.FUrlParam);
    // isFile is false for an empty name and for a folder too, so both end in this error.
    if (!QFileInfo(fileName).isFile())
        RaiseOrviErrorFmt(QStringLiteral("文件[%1]不存在"), fileName);
    // The match list is lent by address and stays owned by the procedure.
    TBatchImportFormFromExcelView::Execute(*FBizForm, &FProcedure.FTemplateMatchList, params, fileName);
    return true;
}

TOrviBatchUpdateImageProcedure::TOrviBatchUpdateImageProcedure() = default;

// Defined here since deleting the observers needs their full type, which the header only
// forward-declares.
TOrviBatchUpdateImageProcedure::~TOrviBatchUpdateImageProcedure() = default;

void TOrviBatchUpdateImageProcedure::TWatchedField::Set(TOrviFieldMap *AValue)
{
    Field = AValue;
    // The callback holds the address of this struct, so the struct must stay in place while the
    // observer lives. It clears Field but not Observer, which would otherwise be destroyed during
    // its own call.
    Observer = AValue ? TOrviComponentDeleteObserver::BuildObserver(AValue, [this](TOrviComponent *) { Field = nullptr; })
                      : nullptr;
}

TOrviFieldMap *TOrviBatchUpdateImageProcedure::FieldOfPath(const plat::JsonPtr &AProcedureJson,
                                                            const QString &AKey) const
{
    TOrviField *field = nullptr;
    if (AProcedureJson && BizTemplate() && AProcedureJson->Contains(AKey))
        BizTemplate()->FindBasePropDefineByPath(AProcedureJson->GetString(AKey), field);
    // A field of another class also reads as none, and so does a path that found nothing, because
    // the cast of null gives null.
    return dynamic_cast<TOrviFieldMap *>(field);
}

void TOrviBatchUpdateImageProcedure::SavePath(const plat::JsonPtr &AProcedureJson, const QString &AKey,
                                              const TOrviFieldMap *AField) const
{
    // Without a template no path can be formed, so the key is left out, just as for an unset
    // field.
    if (AField && BizTemplate())
        AProcedureJson->SetString(AKey, BizTemplate()->GetBasePropPath(AField));
}

plat::JsonPtr TOrviBatchUpdateImageProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    SavePath(result, QStringLiteral("matchField"), MatchField());
    // "imageFiled" is the stored spelling; ReadFromJson uses the same, and changing one side alone
    // would lose the field.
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
    // Either field can be none even after a good read, since the watcher clears a freed one; hence
    // the tests at each run.
    if (!match)
        throw EOrviTopException(QStringLiteral("批量上传图片操作配置中匹配数据项为空, 请联系设计人员检查!"), false);
    if (!image)
        throw EOrviTopException(QStringLiteral("批量上传图片操作配置中图片数据项为空, 请联系设计人员检查!"), false);
    // Reading accepts any mapped field, so the picture type is tested here.
    if (image->FieldType() != lftImage)
        throw EOrviTopException::CreateFmt(
            QStringLiteral("批量上传图片操作配置中[%1]不是图形数据项, 请联系设计人员检查!"), false, image->Caption());
    if (TBatchUpdateImageView::Execute(*FBizForm, match, image))
        FBizForm->Refresh();
    return true;
}

TspRef<IOrviProcedureExecutor> TOrviUploadFileFormProcedure::CreateExecuter()
{
    return spNew<TOrviUploadFileFormExecutor>();
}

bool TOrviUploadFileFormExecutor::IsOwnForm(const plat::JsonPtr &AFormJson)
{
    const QString key = QStringLiteral("classTemplateName");
    // Must come first: it also catches a null document, which the key lookups below would
    // dereference.
    if (!AFormJson || !AFormJson->IsKind(plat::TJsonKind::Object)) {
        ShowWarningMsg(QStringLiteral("加载文件出错,请检查文件是不是Utf8格式，或者非正确的Json格式!"), QStringLiteral("警告"));
        return false;
    }
    if (!AFormJson->Contains(key)) {
        ShowWarningMsg(QStringLiteral("上传内容中[%1]属性缺失,请检查!").arg(key), QStringLiteral("警告"));
        return false;
    }
    const QString templateName = FBizForm->TemplateName();
    // The comparison is exact, letter case included: "Order" does not pass for "order".
    if (AFormJson->GetString(key) != templateName) {
        ShowWarningMsg(QStringLiteral("上传内容中[%1]属性值不正确, 正确值为[%2], 请检查!").arg(key, templateName),
                       QStringLiteral("警告"));
        return false;
    }
    return true;
}

bool TOrviUploadFileFormExecutor::DoExecute(TOrviParamValueList *)
{
    QString fileName = QStringLiteral("*.txt");
    if (!TOrviFileDlg::GetOpenFile(QString(), QStringLiteral("文本文档(*.txt)|*.txt"), QStringLiteral(".txt"),
                                   fileName))
        return false;
    const plat::JsonPtr formJson = TOrviSuperObjHelper::LoadFromFile(fileName, QStringConverter::Utf8);
    if (!IsOwnForm(formJson))
        return false;
    const QString idKey = QStringLiteral("formId");
    // The platform saves a form posted under id "0" as a new one.
    const QString formId = formJson->Contains(idKey) ? formJson->GetString(idKey) : QString();
    // The whole parsed object is posted, with its template name and id, rather than the raw text
    // of the file.
    QString text = formJson->AsJson();
    QString contentType;
    // A "formId" of "125" is posted under 125; a missing or empty one goes under "0". If the save
    // raises, the refresh below is not reached.
    TOrviFormSaver::SaveForm(*FBizForm, FBizForm->TemplateName(), formId.isEmpty() ? QStringLiteral("0") : formId,
                             text, contentType);
    FBizForm->Refresh();
    return true;
}
