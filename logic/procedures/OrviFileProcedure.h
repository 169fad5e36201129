#pragma once
// The kinds that add a file to the current form's attachments:
// "addAttachment" adds a file (the evaluated "fileName" as its default, the
// "filter" for the file dialog) and "addFormAttachment" saves the form
// itself as an attachment, named by evaluating "fileName". The business
// view does the adding (IOrviBizView::AddAttachment).
//
//     {"caption", "name", "fileName", "filter" (only when not empty)}

#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"
#include "OrviFormProcedurePerformer.h"

class TOrviFileProcedure : public TOrviClientProcedure, public IOrviFileNameSetting
{
public:
    // An expression.
    QString FileName;
    QString Filter;

    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    QString GetFileName() const override { return FileName; }
    plat::JsonPtr SaveToJson() const override;
    // Missing keys read as empty; no JSON empties both.
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
};

class TOrviAddAttachmentProcedure : public TOrviProcedureKind<TOrviAddAttachmentProcedure, TOrviFileProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviAddAttachmentProcedure"); }
    QString GetName() const override { return QStringLiteral("addAttachment"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviAddFormToAttachmentProcedure
    : public TOrviProcedureKind<TOrviAddFormToAttachmentProcedure, TOrviFileProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviAddFormToAttachmentProcedure"); }
    QString GetName() const override { return QStringLiteral("addFormAttachment"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviFileExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    // The first parameter's value; empty without one.
    static QString GetFirstParamValue(const TOrviParamValueList *AParamList);
};

// Hands the business view Command and Filer. An empty command takes the
// first parameter (the default file); "addForm" evaluates its filer (the
// save name) the first time it runs, and an evaluation error raises
// "计算保存名称时出错, 运算表达式:<filer>，错误信息:<message>".
class TOrviAddAttachmentExecutor : public TOrviFileExecutor
{
public:
    TOrviAddAttachmentExecutor(const QString &ACommand, const QString &AFiler) : Command(ACommand), Filer(AFiler) {}

    QString Command;
    QString Filer;

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;
};
