/*
 * Stores a data-source procedure as the client procedure's JSON plus the variable name and the
 * source definition, which is reached through virtual methods so that each kind can supply its own
 * definition and key.
 */
#include "OrviDataSrcProcedure.h"

#include "OrviDataSrcProcedureExecutor.h"

plat::JsonPtr TOrviDataSrcProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("varName"), VarName);
    SaveDataSrcDefineTo(result);
    return result;
}

void TOrviDataSrcProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    // A null node leaves VarName and the definition as they are.
    if (!AProcedureJson)
        return;
    VarName = AProcedureJson->GetString(QStringLiteral("varName"));
    if (const plat::JsonPtr srcObject = AProcedureJson->Get(SrcObjectKey()))
        BaseDataSrcDefine().ReadFromJson(srcObject);
}

void TOrviDataSrcProcedure::SaveDataSrcDefineTo(const plat::JsonPtr &AProcedureJson) const
{
    AProcedureJson->Set(SrcObjectKey(), BaseDataSrcDefine().SaveToJson());
}

TspRef<IOrviProcedureExecutor> TOrviListSelectFuncDataSrcProcedure::CreateExecuter()
{
    // The executor is made over this procedure, not over its definition alone.
    return spNew<TOrviListSelectDataSrcProcedureExecutor>(*this);
}
