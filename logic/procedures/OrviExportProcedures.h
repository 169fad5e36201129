#pragma once
// The kinds that export the current page's data: "exportToExcel" asks the
// business view for a workbook, the form's pictures as files beside it when
// "isExportImageFile" is set (in the folder the expression "exportImagePath"
// gives, the default folder beside the workbook when it is empty);
// "exportToCSV" asks it for CSV. Both go on with the block. "batchImport"
// (form lists only) opens the batch save dialog for the view's template and
// refreshes the view when it closes.
//
//     exportToExcel {"caption", "name", "isExportImageFile" (only when true),
//                    "exportImagePath" (only then, and only when set)}
//     exportToCSV   {"caption", "name"}

#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"

class TOrviExportExcelProcedure : public TOrviProcedureKind<TOrviExportExcelProcedure, TOrviNoParamProcedure>
{
public:
    bool FIsExportImageFile = false;
    // An expression.
    QString FExportImagePath;

    QString ClassName() const override { return QStringLiteral("TOrviExportExcelProcedure"); }
    QString GetName() const override { return QStringLiteral("exportToExcel"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviExportCSVProcedure : public TOrviProcedureKind<TOrviExportCSVProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviExportCSVProcedure"); }
    QString GetName() const override { return QStringLiteral("exportToCSV"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviBatchImportProcedure : public TOrviProcedureKind<TOrviBatchImportProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviBatchImportProcedure"); }
    QString GetName() const override { return QStringLiteral("batchImport"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsFormList}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviExportExcelExecutor : public TOrviBizProcessBaseExecutor
{
public:
    TOrviExportExcelExecutor(bool AIsExportImageFile, const QString &AExportImagePath)
        : FIsExportImageFile(AIsExportImageFile), FExportImagePath(AExportImagePath)
    {
    }

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;

private:
    bool FIsExportImageFile;
    QString FExportImagePath;
};

class TOrviExportCSVExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;
};

class TOrviBatchImportExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;
};
