#include "OrviHttpToOrviCookies.h"

#include "FileLog.h"
#include "OrviCookieStore.h"

void TOrviHttpToOrviCookies::SaveToOrviCookiesAtPageApp(const TOrviHttpDomainCookies &AHttpCookies)
{
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    for (int group = 0; group < AHttpCookies.Count(); ++group) {
        const TOrviHttpDomainCookie &cookies = AHttpCookies.Items(group);
        for (int i = 0; i < cookies.Count(); ++i) {
            WriteLog(QStringLiteral("SetCookie: Domain %1, Path:%2").arg(cookies.Domain(), cookies.Path()),
                     TLogLevel::Info);
            store->SetCookie(cookies.Domain(), cookies.Path(), cookies.Items(i).Name, cookies.Items(i).Value);
            WriteLog(QStringLiteral("Seted Cookie"), TLogLevel::Info);
        }
    }
}

void TOrviHttpToOrviCookies::SaveToOrviCookiesAtMainApp(const TKypHttpDomainCookies &AHttpCookies,
                                                        const QString &AShareDomain, const QString &ASharePath)
{
    SaveToOrviCookiesAtPageApp(AHttpCookies);
    if (AShareDomain.isEmpty() || ASharePath.isEmpty())
        return;
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    for (int group = 0; group < AHttpCookies.Count(); ++group) {
        const TKypHttpDomainCookie &cookies = AHttpCookies.Items(group);
        for (int i = 0; i < cookies.Count(); ++i)
            store->SetCookie(AShareDomain, ASharePath, cookies.Items(i).Name, cookies.Items(i).Value);
    }
}
