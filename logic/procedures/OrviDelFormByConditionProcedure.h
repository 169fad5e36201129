#pragma once
// "deleteForm" (old id "delForm"): deletes on the server every form of a
// template that its condition finds, without asking (a block that wants a
// question puts a question step first). The condition is a binding list of
// the template's form-list query parameters; a step without bindings
// deletes nothing and the block goes on. Each delete is logged; a failing
// request stops the run, the forms deleted before it staying deleted.
//
//     {"caption", "name", "templateName", "paramBindList" (always written)}

#include "OrviClientProcedure.h"
#include "OrviParamBindManager.h"

class TOrviDelFormByConditionProcedure
    : public TOrviProcedureKind<TOrviDelFormByConditionProcedure, TOrviClientProcedure>,
      public IProcedureParamConfig
{
public:
    QString TemplateName;

    QString ClassName() const override { return QStringLiteral("TOrviDelFormByConditionProcedure"); }
    QString GetName() const override { return QStringLiteral("deleteForm"); }
    TOrviScopes Scopes() const override { return 0; }
    TOrviParamBindManager &GetParamBindList() override { return FParamBindManager; }
    plat::JsonPtr SaveToJson() const override;
    // A missing "paramBindList" leaves no bindings.
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

private:
    TOrviParamBindManager FParamBindManager;
};
