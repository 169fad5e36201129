#pragma once
// The kinds that act on the open form as a whole. "saveForm" ends the
// cell editing of the view, then saves it; the block goes on only when the
// view saved (a view with nothing to save answers true).

#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"

class TOrviSaveFormProcedure : public TOrviProcedureKind<TOrviSaveFormProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviSaveFormProcedure"); }
    QString GetName() const override { return QStringLiteral("saveForm"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviSaveFormExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;
};
