#include "OrviMailInfo.h"

#include "OrviServiceJson_p.h"

void TOrviMailInfo::Assigned(const TOrviMailInfo &ASrc)
{
    Host = ASrc.Host;
    Port = ASrc.Port;
    IsEncryption = ASrc.IsEncryption;
    CredentialType = ASrc.CredentialType;
    Address = ASrc.Address;
    Password = ASrc.Password;
}

void TOrviMailInfo::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    if (!OrviIsDefineObject(ADefineJo))
        return;
    Host = ADefineJo->GetString(QStringLiteral("host"));
    Port = ADefineJo->GetString(QStringLiteral("port"));
    IsEncryption = ADefineJo->GetBoolean(QStringLiteral("isEncrypt"));
    CredentialType = ADefineJo->GetString(QStringLiteral("credentialType"));
    Address = ADefineJo->GetString(QStringLiteral("address"));
    Password = ADefineJo->GetString(QStringLiteral("password"));
}

plat::JsonPtr TOrviMailInfo::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("host"), Host);
    result->SetString(QStringLiteral("port"), Port);
    result->SetBoolean(QStringLiteral("isEncrypt"), IsEncryption);
    result->SetString(QStringLiteral("credentialType"), CredentialType);
    result->SetString(QStringLiteral("address"), Address);
    result->SetString(QStringLiteral("password"), Password);
    return result;
}

void TOrviStmpConfig::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    TOrviMailInfo::ReadFromJson(ADefineJo);
    if (OrviIsDefineObject(ADefineJo))
        Sender = ADefineJo->GetString(QStringLiteral("sender"));
}

plat::JsonPtr TOrviStmpConfig::SaveToJson() const
{
    plat::JsonPtr result = TOrviMailInfo::SaveToJson();
    result->SetString(QStringLiteral("sender"), Sender);
    return result;
}
