#include "OrviBrowserServiceDefine.h"

#include "OrviServiceJson_p.h"

void TOrviAppTimeoutConfig::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    if (!OrviIsDefineObject(ADefineJo))
        return;
    const QString key = QStringLiteral("timeout");
    Timeout = ADefineJo->Contains(key) ? int(ADefineJo->GetInteger(key)) : 900;
}

plat::JsonPtr TOrviAppTimeoutConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("timeout"), Timeout);
    return result;
}

void TOrviGlobalSideBarConfigServiceDefine::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    if (ADefineJo && ADefineJo->IsKind(plat::TJsonKind::Array)) {
        FDefault.ReadFromJson(ADefineJo);
        FFormList.Clear();
        FNaviForm.Clear();
        return;
    }
    if (!OrviIsDefineObject(ADefineJo))
        return;
    FDefault.ReadFromJson(ADefineJo->Get(QStringLiteral("default")));
    FFormList.ReadFromJson(ADefineJo->Get(QStringLiteral("forFormList")));
    FNaviForm.ReadFromJson(ADefineJo->Get(QStringLiteral("forNaviForm")));
}

plat::JsonPtr TOrviGlobalSideBarConfigServiceDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("default"), FDefault.SaveToJson());
    result->Set(QStringLiteral("forFormList"), FFormList.SaveToJson());
    result->Set(QStringLiteral("forNaviForm"), FNaviForm.SaveToJson());
    return result;
}
