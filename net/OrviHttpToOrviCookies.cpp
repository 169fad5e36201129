#include "OrviHttpToOrviCookies.h"

#include "FileLog.h"
#include "OrviCookieStore.h"

namespace OrviHttpToOrviCookies {

enum class TLogged { No, Yes };

// Every cookie under its group's domain and path, or under ADomain and
// APath when they are given.
void StoreAll(const TOrviHttpDomainCookies &ACookies, TLogged ALogged, const QString &ADomain = QString(),
              const QString &APath = QString())
{
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    for (int group = 0; group < ACookies.Count(); ++group) {
        const TOrviHttpDomainCookie &cookies = ACookies.Items(group);
        const QString domain = ADomain.isEmpty() ? cookies.Domain() : ADomain;
        const QString path = ADomain.isEmpty() ? cookies.Path() : APath;
        for (int i = 0; i < cookies.Count(); ++i) {
            if (ALogged == TLogged::Yes)
                WriteLog(QStringLiteral("SetCookie: Domain %1, Path:%2").arg(domain, path), TLogLevel::Info);
            store->SetCookie(domain, path, cookies.Items(i).Name, cookies.Items(i).Value);
            if (ALogged == TLogged::Yes)
                WriteLog(QStringLiteral("Seted Cookie"), TLogLevel::Info);
        }
    }
}

} // namespace OrviHttpToOrviCookies

void TOrviHttpToOrviCookies::SaveToOrviCookiesAtPageApp(const TOrviHttpDomainCookies &AHttpCookies)
{
    OrviHttpToOrviCookies::StoreAll(AHttpCookies, OrviHttpToOrviCookies::TLogged::No);
}

void TOrviHttpToOrviCookies::SaveToOrviCookiesAtMainApp(const TKypHttpDomainCookies &AHttpCookies,
                                                        const QString &AShareDomain, const QString &ASharePath)
{
    OrviHttpToOrviCookies::StoreAll(AHttpCookies, OrviHttpToOrviCookies::TLogged::Yes);
    if (!AShareDomain.isEmpty() && !ASharePath.isEmpty())
        OrviHttpToOrviCookies::StoreAll(AHttpCookies, OrviHttpToOrviCookies::TLogged::No, AShareDomain, ASharePath);
}
