#pragma once
// "importMultiFormFromExcel": new forms from the sheets of a workbook (the
// evaluated "fileName", else the one the user picks), each sheet's template
// chosen by the first pattern of "templateMatchConfig" its name matches;
// "params" (an expression) goes with every new form's address. Usable on
// every page.
//
//     {"caption", "name", "fileName", "filter" (only when set), "params",
//      "templateMatchConfig": [{"pattern", "templateName"}...] (only with items)}

#include "OrviBizFormProcedureExecutor.h"
#include "OrviFileProcedure.h"
#include "OrviNameValueItem.h"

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
