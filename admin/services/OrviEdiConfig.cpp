#include "OrviEdiConfig.h"

#include "OrviServiceJson_p.h"

void TOrviEdiConfig::ReadFromJson(const plat::JsonPtr &AFormJo)
{
    if (!OrviIsDefineObject(AFormJo))
        return;
    Name = AFormJo->GetString(QStringLiteral("name"));
    EdiType = AFormJo->GetString(QStringLiteral("type"));
    Enabled = AFormJo->GetBoolean(QStringLiteral("enabled"));
    MailConfig.Assigned(TOrviMailInfo());
    MailConfig.ReadFromJson(AFormJo->Get(QStringLiteral("config")));
}

plat::JsonPtr TOrviEdiConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("name"), Name);
    result->SetString(QStringLiteral("type"), EdiType);
    result->SetBoolean(QStringLiteral("enabled"), Enabled);
    result->Set(QStringLiteral("config"), MailConfig.SaveToJson());
    return result;
}
