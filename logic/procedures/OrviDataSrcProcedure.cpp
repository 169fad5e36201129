#include "OrviDataSrcProcedure.h"

#include "OrviDataSrcDefine.h"
#include "OrviDataSrcProcedureExecutor.h"
#include "OrviQueryFuncDataSrc.h"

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

TOrviListSelectFuncDataSrcProcedure::TOrviListSelectFuncDataSrcProcedure() = default;

TOrviListSelectFuncDataSrcProcedure::TOrviListSelectFuncDataSrcProcedure(TOrviDataSrcDefine &ADataSrcDefine)
    : FDataSrcDefine(ADataSrcDefine)
{
}

TOrviListSelectFuncDataSrcProcedure::~TOrviListSelectFuncDataSrcProcedure() = default;

TOrviDataSrcDefine &TOrviListSelectFuncDataSrcProcedure::BaseDataSrcDefine() const
{
    return DataSrcDefine();
}

TspRef<IOrviProcedureExecutor> TOrviListSelectFuncDataSrcProcedure::CreateExecuter()
{
    return spNew<TOrviListSelectDataSrcProcedureExecutor>(*this);
}
