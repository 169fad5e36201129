#include "OrviAccountServiceDefine.h"

#include "OrviServiceJson_p.h"

void TOrviVerifiCodeServiceDefine::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    if (!OrviIsDefineObject(ADefineJo))
        return;
    PassServiceName = ADefineJo->GetString(QStringLiteral("passServiceName"));
    SendMaxCount = int(ADefineJo->GetInteger(QStringLiteral("sendMaxCount")));
    MSGSubject = ADefineJo->GetString(QStringLiteral("msgSubject"));
    Timeout = int(ADefineJo->GetInteger(QStringLiteral("timeout")));
    MSGTemplate = ADefineJo->GetString(QStringLiteral("msgTemplate"));
    FParamBindManager.ReadFromJson(ADefineJo->Get(QStringLiteral("paramBindList")));
}

plat::JsonPtr TOrviVerifiCodeServiceDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("passServiceName"), PassServiceName);
    result->SetInteger(QStringLiteral("sendMaxCount"), SendMaxCount);
    result->SetString(QStringLiteral("msgSubject"), MSGSubject);
    result->SetInteger(QStringLiteral("timeout"), Timeout);
    result->SetString(QStringLiteral("msgTemplate"), MSGTemplate);
    result->Set(QStringLiteral("paramBindList"), FParamBindManager.SaveToJson());
    return result;
}

void TOrviUserRegisterDefine::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    if (!OrviIsDefineObject(ADefineJo))
        return;
    DefaultRole = ADefineJo->GetString(QStringLiteral("defaultRole"));
    DefaultPostUrl = ADefineJo->GetString(QStringLiteral("dDefaultPostUrl"));
    VerifiCodeServiceName = ADefineJo->GetString(QStringLiteral("verifiCodeServiceName"));
}

plat::JsonPtr TOrviUserRegisterDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("defaultRole"), DefaultRole);
    result->SetString(QStringLiteral("dDefaultPostUrl"), DefaultPostUrl);
    if (!VerifiCodeServiceName.isEmpty())
        result->SetString(QStringLiteral("verifiCodeServiceName"), VerifiCodeServiceName);
    return result;
}

void TOrviUserResetPwdDefine::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    if (!OrviIsDefineObject(ADefineJo))
        return;
    const plat::JsonPtr condition = ADefineJo->Get(QStringLiteral("condition"));
    Condition = condition ? condition->Clone() : plat::JsonPtr();
    VerifiCodeServiceName = ADefineJo->GetString(QStringLiteral("verifiCodeServiceName"));
}

plat::JsonPtr TOrviUserResetPwdDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("condition"), Condition ? Condition->Clone() : plat::TJsonNode::Null());
    result->SetString(QStringLiteral("verifiCodeServiceName"), VerifiCodeServiceName);
    return result;
}
