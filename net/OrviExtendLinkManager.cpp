#include "OrviExtendLinkManager.h"

void TOrviExtendLinkManager::LoadJson(const plat::JsonPtr &AListJson)
{
    FItems.clear();
    if (!AListJson || !AListJson->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &link : AListJson->Elements())
        FItems.emplace_back(link->GetString(QStringLiteral("caption")), link->GetString(QStringLiteral("href")),
                            link->GetString(QStringLiteral("zone")));
}
