#pragma once
// "importMultiFormFromExcel": new forms from the sheets of a workbook (the
// evaluated "fileName", else the one the user picks), each sheet's template
// chosen by the first pattern of "templateMatchConfig" its name matches;
// "params" (an expression) goes with every new form's address. Usable on
// every page.
//
//     {"caption", "name", "fileName", "filter" (only when set), "params",
//      "templateMatchConfig": [{"pattern", "templateName"}...] (only with items)}
//
// "uploadFileForm": posts a UTF-8 JSON text file the user picks as a form
// of the view's template (a new one without "formId"), then refreshes the
// view. The file must name that template under "classTemplateName".
//
//     {"caption", "name"}
//
// "batchUpdateImage" (form lists): uploads pictures into a picture field of
// the listed forms, each form found by its match field; the list refreshes
// when a picture arrived. The fields are kept as their paths in the
// template ("本表单.<caption>", "本表单.<table>.<caption>"), each only when
// set; a path that names no field reads as none.
//
//     {"caption", "name", "matchField", "imageFiled"}

#include "OrviBizFormProcedureExecutor.h"
#include "OrviFileProcedure.h"
#include "OrviNameValueItem.h"

#include <memory>

class TOrviComponentDeleteObserver;
class TOrviFieldMap;

class TOrviBatchImportFormFromExcelProcedure
    : public TOrviProcedureKind<TOrviBatchImportFormFromExcelProcedure, TOrviFileProcedure>
{
public:
    TOrviBatchImportFormFromExcelProcedure();

    // An expression.
    QString FUrlParam;
    TOrviNameValueItemManager FTemplateMatchList;

    QString ClassName() const override { return QStringLiteral("TOrviBatchImportFormFromExcelProcedure"); }
    QString GetName() const override { return QStringLiteral("importMultiFormFromExcel"); }
    TOrviScopes Scopes() const override { return 0; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviBatchImportFormFromExcelExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviBatchImportFormFromExcelExecutor(const TOrviBatchImportFormFromExcelProcedure &AProcedure)
        : FProcedure(AProcedure)
    {
    }

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;

private:
    // False when the user cancelled the choice.
    bool ChooseWorkbook(QString &AFileName);

    const TOrviBatchImportFormFromExcelProcedure &FProcedure;
};

class TOrviBatchUpdateImageProcedure
    : public TOrviProcedureKind<TOrviBatchUpdateImageProcedure, TOrviClientProcedure>
{
public:
    TOrviBatchUpdateImageProcedure();
    ~TOrviBatchUpdateImageProcedure() override;

    QString ClassName() const override { return QStringLiteral("TOrviBatchUpdateImageProcedure"); }
    QString GetName() const override { return QStringLiteral("batchUpdateImage"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsFormList}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

    TOrviFieldMap *MatchField() const { return FMatchField.Field; }
    TOrviFieldMap *ImageField() const { return FImageField.Field; }
    // Each watched: a freed field clears the reference.
    void SetMatchField(TOrviFieldMap *AValue) { FMatchField.Set(AValue); }
    void SetImageField(TOrviFieldMap *AValue) { FImageField.Set(AValue); }

private:
    struct TWatchedField
    {
        TOrviFieldMap *Field = nullptr;
        std::unique_ptr<TOrviComponentDeleteObserver> Observer;
        void Set(TOrviFieldMap *AValue);
    };

    TOrviFieldMap *FieldOfPath(const plat::JsonPtr &AProcedureJson, const QString &AKey) const;
    void SavePath(const plat::JsonPtr &AProcedureJson, const QString &AKey, const TOrviFieldMap *AField) const;

    TWatchedField FMatchField;
    TWatchedField FImageField;
};

class TOrviBatchUpdateImageExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviBatchUpdateImageExecutor(const TOrviBatchUpdateImageProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;

private:
    const TOrviBatchUpdateImageProcedure &FProcedure;
};

class TOrviUploadFileFormProcedure : public TOrviProcedureKind<TOrviUploadFileFormProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviUploadFileFormProcedure"); }
    QString GetName() const override { return QStringLiteral("uploadFileForm"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviUploadFileFormExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;

private:
    // False, with a warning, for a text that is no form of the view's template.
    bool IsOwnForm(const plat::JsonPtr &AFormJson);
};
