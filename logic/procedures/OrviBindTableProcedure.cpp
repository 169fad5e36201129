#include "OrviBindTableProcedure.h"

#include "OrviBizClass.h"
#include "OrviBizClassHelper.h"
#include "OrviException.h"
#include "OrviModelExceptions.h"
#include "OrviPropDefine.h"

TOrviBindTableProcedure::TOrviBindTableProcedure() = default;

TOrviBindTableProcedure::~TOrviBindTableProcedure() = default;

void TOrviBindTableProcedure::SetBizClass(IOrviBizClass *AValue)
{
    FBizClass = AValue;
    FBizClassObserver.reset();
    if (!AValue || !AValue->GetBizClassPropDefine())
        return;
    FBizClassObserver = TOrviComponentDeleteObserver::BuildObserver(AValue->GetBizClassPropDefine(),
                                                                    [this](TOrviComponent *) { ClearBinding(); });
}

void TOrviBindTableProcedure::ClearBinding()
{
    FBizClass = nullptr;
}

plat::JsonPtr TOrviBindTableProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    SaveBinding(result);
    return result;
}

void TOrviBindTableProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    ReadBinding(AProcedureJson);
}

void TOrviBindTableProcedure::ReadBinding(const plat::JsonPtr &AProcedureJson)
{
    IOrviBizClass *bizClass = nullptr;
    TOrviBizClassHelper::ReadFromJson(BizTemplate(), AProcedureJson, bizClass);
    SetBizClass(bizClass);
}

void TOrviBindTableProcedure::SaveBinding(const plat::JsonPtr &AProcedureJson) const
{
    if (!FBizClass)
        return;
    TOrviBizClassHelper::SaveToJson(AProcedureJson, QStringLiteral("tableName"), FBizClass);
    AProcedureJson->SetString(QStringLiteral("tableFullCaption"), FBizClass->GetCaption());
}

void TOrviBindTableExecutorHelper::Check(const TOrviBindTableProcedure &AProcedure)
{
    if (!AProcedure.BizClass())
        RaiseOrviErrorFmt(QStringLiteral("%1操作[%2]未指定目标表, 请联系设计人员检查!"), AProcedure.Caption,
                          AProcedure.GetName());
}
