#pragma once
// The kinds whose settings are a tool command (logic/controls/
// OrviToolCommand.h): "newForm" opens a blank form of a template,
// "openForm" a form found by conditions or by id (or a blank one when none
// is found and it may create one), "openFormList" a template's form list.
// Each opens its address by its command's target (OrviFormProcedureExecutor.h).
// A new or opened form shown as a dialog can hand a table back (the
// command's result configuration), which the rest of the block then runs
// over under "varName".
//
//     {"caption", "name", "varName", "commandConfig": <the tool command's JSON>}
//
// "本模板" and "本表单" name the current view's own template.

#include "OrviBizViewIntf.h"
#include "OrviDataSrcProcedure.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviToolCommand.h"

#include <memory>

class IOrviCodeBlockContext;

// The base of the kinds over a tool command: the procedure's own command,
// or the caller's (which must be of the kind's command class, and is
// borrowed).
class TOrviToolCmdCodeProcedure : public TOrviDataSrcProcedure
{
public:
    TOrviDataSrcDefine &BaseDataSrcDefine() const override { return *FToolCmd; }
    TOrviToolCommand &ToolCmd() const { return *FToolCmd; }
    // The template to open.
    const QString &TemplateName() const { return FToolCmd->FileName; }
    TOrviParamBindManager &ParamBindManager() const { return FToolCmd->ParamBinList(); }

protected:
    explicit TOrviToolCmdCodeProcedure(std::unique_ptr<TOrviToolCommand> AToolCmd);
    explicit TOrviToolCmdCodeProcedure(TOrviToolCommand &AToolCmd);
    QString SrcObjectKey() const override { return QStringLiteral("commandConfig"); }

private:
    std::unique_ptr<TOrviToolCommand> FOwnedToolCmd;
    TOrviToolCommand *FToolCmd;
};

class TOrviNewFormProcedure : public TOrviProcedureKind<TOrviNewFormProcedure, TOrviToolCmdCodeProcedure>,
                              public IOrviNewFormSettings
{
public:
    // A new-form command with the target "auto".
    TOrviNewFormProcedure();
    // ADataSrcDefine must be a new-form command.
    explicit TOrviNewFormProcedure(TOrviDataSrcDefine &ADataSrcDefine);

    QString ClassName() const override { return QStringLiteral("TOrviNewFormProcedure"); }
    QString GetName() const override { return QStringLiteral("newForm"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

    TOrviNewFormToolCmd &NewFormCmd() const { return static_cast<TOrviNewFormToolCmd &>(ToolCmd()); }
    const QString &Target() const { return NewFormCmd().Target(); }
    void SetTarget(const QString &AValue) { NewFormCmd().SetTarget(AValue); }
    bool HasResultConfig() const { return NewFormCmd().ResultConfig() != nullptr; }
    TOrviFormResultConfig *ResultConfig() const { return NewFormCmd().ResultConfig(); }

    QString GetTemplateName() const override { return TemplateName(); }
    QString GetSysParamBindId() const override { return NewFormCmd().SystemParamBindID; }
    const TOrviParamBindManager &GetNewFormParamBindList() const override { return ParamBindManager(); }

protected:
    explicit TOrviNewFormProcedure(std::unique_ptr<TOrviNewFormToolCmd> ANewFormCmd);
};

class TOrviOpenFormProcedure : public TOrviProcedureKind<TOrviOpenFormProcedure, TOrviNewFormProcedure>,
                               public IProcedureParamConfig
{
public:
    // An open-form command with the target "auto".
    TOrviOpenFormProcedure();
    // ADataSrcDefine must be an open-form command.
    explicit TOrviOpenFormProcedure(TOrviDataSrcDefine &ADataSrcDefine);

    QString ClassName() const override { return QStringLiteral("TOrviOpenFormProcedure"); }
    QString GetName() const override { return QStringLiteral("openForm"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

    TOrviOpenFormToolCmd &OpenFormCmd() const { return static_cast<TOrviOpenFormToolCmd &>(ToolCmd()); }
    // The conditions of optByCondition.
    TOrviParamBindManager &GetParamBindList() override { return ParamBindManager(); }
};

// Its command's target is "page" when made.
class TOrviOpenFormListProcedure : public TOrviProcedureKind<TOrviOpenFormListProcedure, TOrviNewFormProcedure>
{
public:
    TOrviOpenFormListProcedure();

    QString ClassName() const override { return QStringLiteral("TOrviOpenFormListProcedure"); }
    QString GetName() const override { return QStringLiteral("openFormList"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// Receives the table a form dialog returns and keeps the rows that pass
// the result configuration's filter, in their order. The filter sees the
// returned form's main record under the template name and, for a detail
// table, the row being tested under "<template>.<table caption>".
class TOrviFormReturnDataReservoir : public IOrviFormReturnDataReservoir
{
public:
    TOrviFormReturnDataReservoir(const TOrviNewFormProcedure &ANewFormProcedure, IOrviCodeBlockContext &AContext);
    ~TOrviFormReturnDataReservoir() override;

    QString GetReturnDataName() override;
    void SaveDataTable(TOrviDataTable &AFormMainTable, std::unique_ptr<TOrviDataTable> ADataTable) override;
    TOrviDataTable *GetDataTable() override { return FDataTable.get(); }
    std::unique_ptr<TOrviDataTable> TakeDataTable();

private:
    void FilterRows(TOrviDataTable &AFormMainTable, const QString &AFilter);

    const TOrviNewFormProcedure &FNewFormProcedure;
    IOrviCodeBlockContext &FContext;
    std::unique_ptr<TOrviDataTable> FDataTable;
};
