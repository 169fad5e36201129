#pragma once
// "excelDataSrc": the rows of a workbook sheet the user picks at run time
// (the file the definition's file expression names when it exists, else
// the one the user chooses), read into typed columns by the definition's
// map of column titles. The user confirms or changes the matching and the
// first data row; rows whose matched cells are all empty are left out.
//
//     {"caption", "name", "varName", "srcObject": <the Excel definition>}

#include "OrviDataSrcDefine.h"
#include "OrviDataSrcProcedure.h"
#include "OrviDataSrcProcedureExecutor.h"

class TOrviExcelDataSrcDefineProcedure
    : public TOrviDataSrcKind<TOrviExcelDataSrcDefineProcedure, TOrviDataSrcProcedure, TOrviExcelDataSrcDefine>
{
public:
    using TOrviDataSrcKind::TOrviDataSrcKind;
    QString ClassName() const override { return QStringLiteral("TOrviExcelDataSrcDefineProcedure"); }
    QString GetName() const override { return QStringLiteral("excelDataSrc"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviExcelDataSrcExecutor : public TOrviDataSrcProcedureExecutor
{
public:
    explicit TOrviExcelDataSrcExecutor(TOrviExcelDataSrcDefineProcedure &AProcedure)
        : TOrviDataSrcProcedureExecutor(AProcedure), FProcedure(AProcedure)
    {
    }

protected:
    bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                           std::unique_ptr<TOrviDataTable> &ASrcTable) override;

private:
    // False when the user cancelled the choice.
    bool ChooseFile(QString &AFileName);

    TOrviExcelDataSrcDefineProcedure &FProcedure;
};
