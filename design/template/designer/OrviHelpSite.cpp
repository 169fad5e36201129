/*
 * Builds help addresses from a service setting and opens them through the caller's page service.
 */
#include "OrviHelpSite.h"

#include "OrviPageService.h"
#include "OrviPath.h"

#include <IniFile.h>

QString OrviHelpSite::HelpSiteURL()
{
    const plat::TIniFile ini(TOrviPath::GetPathObj().GetAllUsersServiceConf());
    QString site = ini.ReadString(QStringLiteral("Settings"), QStringLiteral("HelpSiteURL"), QString()).trimmed();
    // Pages begin with "/", so "host//" becomes "host"; a value of slashes alone ends up empty.
    while (site.endsWith(u'/'))
        site.chop(1);
    return site;
}

void OrviHelpSite::OpenHelpPage(TOrviPageService *AService, const char *APage)
{
    if (const QString site = HelpSiteURL(); !site.isEmpty() && AService)
        AService->OpenUrl(site + QString::fromUtf8(APage));
}
