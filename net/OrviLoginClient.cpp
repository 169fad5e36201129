#include "OrviLoginClient.h"

plat::JsonPtr TOrviLoginClient::ToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetBoolean(QStringLiteral("HasLogined"), FHasLogined);
    return json;
}

TOrviAppLoginClient::TOrviAppLoginClient(const QString &ALoginUrl, bool AIsConsole, const QString &APropmtMsg)
    : FLoginUrl(ALoginUrl), FIsConsole(AIsConsole), FPropmtMsg(APropmtMsg)
{
}

void TOrviAppLoginClient::Login()
{
    const TOrviLoginClientHooks &hooks = OrviLoginClientHooks();
    if (hooks.WhileRouting)
        hooks.WhileRouting(*this);
    FHasLogined = hooks.AppLogin && hooks.AppLogin(*this);
}

plat::JsonPtr TOrviAppLoginClient::ToJson() const
{
    plat::JsonPtr json = TOrviLoginClient::ToJson();
    json->SetString(QStringLiteral("LoginUrl"), FLoginUrl);
    json->SetBoolean(QStringLiteral("IsConsole"), FIsConsole);
    json->SetString(QStringLiteral("PropmtMsg"), FPropmtMsg);
    return json;
}

void TOrviVipLoginClient::Login()
{
    const TOrviLoginClientHooks &hooks = OrviLoginClientHooks();
    FHasLogined = hooks.VipLogin && hooks.VipLogin();
}

TOrviLoginClientHooks &OrviLoginClientHooks()
{
    static TOrviLoginClientHooks hooks;
    return hooks;
}
