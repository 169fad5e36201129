#include "OrviConstantDataSrcProcedure.h"

#include "OrviBizClass.h"
#include "OrviConstantDataTableExecutor.h"

bool TOrviConstantDataSrcProcedure::IsAllowShowDlg(IOrviBizTemplate *) const
{
    return true;
}

bool TOrviSelfSrcProcedure::IsAllowShowDlg(IOrviBizTemplate *AOwnerTemplate) const
{
    const IOrviBizClass *bizClass =
        AOwnerTemplate ? AOwnerTemplate->FindBizClassByName(DataSrcDefine().ObjClassName) : nullptr;
    return bizClass && bizClass->GetFillDirection() != lfdNone;
}

TspRef<IOrviProcedureExecutor> TOrviSelfSrcProcedure::CreateExecuter()
{
    return spNew<TOrviSelfSrcProcedureExecutor>(*this);
}

TspRef<IOrviProcedureExecutor> TOrviCliboardSrcProcedure::CreateExecuter()
{
    return spNew<TOrviCliboardSrcProcedureExecutor>(*this);
}

TspRef<IOrviProcedureExecutor> TOrviEventDataSrcProcedure::CreateExecuter()
{
    return spNew<TOrviEventDataSrcProcedureExecutor>(*this);
}

plat::JsonPtr TOrviMessageDlgProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviDataSrcProcedure::SaveToJson();
    DataSrcDefine().SavePropInfoTo(result);
    return result;
}

void TOrviMessageDlgProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviDataSrcProcedure::ReadFromJson(AProcedureJson);
    DataSrcDefine().ReadFromJson(AProcedureJson);
}

TspRef<IOrviProcedureExecutor> TOrviMessageDlgProcedure::CreateExecuter()
{
    return spNew<TOrviMessageDlgProcedureExecutor>(*this);
}
