#include "OrviOpenAPIAppCenter.h"

#include "OrviCookieStore.h"
#include "OrviHttpToOrviCookies.h"
#include "OrviPlatformSettings.h"
#include "OrviProtocol.h"

#include <Exception.h>

TOrviOpenAPIAppCenter::TOrviOpenAPIAppCenter(const TOrviPlatformSettings &ASettings)
    : FVip(TKypApp::CreateCopy()), FWebAPIApp(&TKypApp::Instance())
{
    const QString consoleUrl = ASettings.ConsoleSite() + QStringLiteral("/console/10001/openapi/1.0/");
    const QString memberUrl = ASettings.MemberSite() + QStringLiteral("/account/openapi/1.0/");
    FCookieSourceUrl = ASettings.ConsoleSite() + QStringLiteral("/console/login");
    TOrviProtocol::GetDomainPath(memberUrl, FVipApiDomain, FVipApiPath);

    FWebAPIApp->InitAppUrl(consoleUrl, QStringLiteral("login"));
    FWebAPIApp->Init(ASettings.AppName(), ASettings.AppKey(), true);
    FWebAPIApp->SetAllowSaveCookies(true);

    FVip->InitAppUrl(memberUrl, QStringLiteral("login"));
    FVip->Init(ASettings.AppName(), ASettings.AppKey(), false,
               [this](const QString &AMsg, bool &IsRetryAction) { ReloginVip(AMsg, IsRetryAction); });
}

TOrviOpenAPIAppCenter &TOrviOpenAPIAppCenter::Singleton()
{
    static TOrviOpenAPIAppCenter center(TOrviPlatformSettings::Current());
    return center;
}

TKypApp &TOrviOpenAPIAppCenter::GetVip()
{
    FVip->UpdateAppSessionToken(FWebAPIApp->GetSessionToken());
    FVip->LoadRequestCookies(GetOrviCookieStore()->GetCookies(FCookieSourceUrl, u','));
    return *FVip;
}

void TOrviOpenAPIAppCenter::SaveToOrviCookies(const TKypHttpDomainCookies &ACookies)
{
    TOrviHttpToOrviCookies::SaveToOrviCookiesAtMainApp(ACookies, FVipApiDomain, FVipApiPath);
}

// A member request met a lost session: the console application logs in
// again (its failure is swallowed) and the member request is repeated with
// the console's new token and cookies, which the member application takes.
void TOrviOpenAPIAppCenter::ReloginVip(const QString &, bool &IsRetryAction)
{
    IsRetryAction = false;
    if (!FWebAPIApp->HasLoginInfo())
        return;
    try {
        FWebAPIApp->Relogin(nullptr);
    } catch (const std::exception &) {
    }
    GetVip();
    IsRetryAction = true;
}

plat::JsonPtr TOrviOpenAPIAppCenter::GetAppAuthCode(const QString &AOpenAppID)
{
    return Singleton().AppAuthCode(AOpenAppID);
}

plat::JsonPtr TOrviOpenAPIAppCenter::AppAuthCode(const QString &AOpenAppID)
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    try {
        const TspRef<TKypFormDataObject> answer = GetVip().GetFormDataObject(QStringLiteral("auth_code"), AOpenAppID);
        const QString authCode = answer->GetStringValue(QStringLiteral("authCode"));
        result->SetInteger(QStringLiteral("code"), 200);
        result->SetString(QStringLiteral("authCode"), authCode);
    } catch (const Exception &E) {
        result = plat::TJsonNode::Object();
        result->SetInteger(QStringLiteral("code"), 5010);
        result->SetString(QStringLiteral("msg"), E.Message());
    } catch (const std::exception &E) {
        result = plat::TJsonNode::Object();
        result->SetInteger(QStringLiteral("code"), 5010);
        result->SetString(QStringLiteral("msg"), QString::fromUtf8(E.what()));
    }
    return result;
}
