#include "OrviResourceRule.h"

#include "JsonNode.h"
#include "OrviException.h"
#include "OrviPageService.h"
#include "OrviSession.h"

#include <algorithm>

void TOrviResourceRule::ReadFromJson(const plat::JsonPtr &AResourceRuleJo)
{
    FItems.clear();
    if (!AResourceRuleJo || AResourceRuleJo->IsNull())
        return;
    std::vector<TOrviResourceItem> items;
    for (const plat::JsonPtr &element : AResourceRuleJo->Elements()) {
        TOrviResourceItem item;
        if (!element->ReadString(QStringLiteral("name"), item.Name))
            throw EOrviException(QStringLiteral("Resource Rule值有问题，请联系开发人员检查!"));
        item.Url = element->GetString(QStringLiteral("url"));
        item.Caption = element->GetString(QStringLiteral("caption"));
        items.push_back(std::move(item));
    }
    FItems = std::move(items);
}

const TOrviResourceItem *TOrviResourceRule::Find(const QString &ARuleName) const
{
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [&](const TOrviResourceItem &AItem) { return AItem.Name == ARuleName; });
    return found == FItems.end() ? nullptr : &*found;
}

bool TOrviResourceRule::FindResInfo(const QString &ARuleName, QString &AUrl) const
{
    QString caption;
    return FindResInfo(ARuleName, caption, AUrl);
}

bool TOrviResourceRule::FindResInfo(const QString &ARuleName, QString &ACaption, QString &AUrl) const
{
    AUrl.clear();
    ACaption.clear();
    const TOrviResourceItem *item = Find(ARuleName);
    if (!item)
        return false;
    AUrl = item->Url;
    ACaption = item->Caption;
    return true;
}

QString TOrviResourceRule::GetRuleUrl(const QString &ARuleName) const
{
    if (const TOrviResourceItem *item = Find(ARuleName))
        return item->Url;
    if (ARuleName == QLatin1String("fileList"))
        return QStringLiteral("{templateName}/file");
    RaiseOrviErrorFmt(QStringLiteral("ResourceRule[%1]未能找到，请联系开发人员检查!"), ARuleName);
}

TspRef<IOrviSessionInfo> TOrviBizPageService::CreateSessionInfo() const
{
    return PageService ? PageService->CreateSessionInfo(Url) : TOrviSessionInfo::CreateSessionInfo(Url);
}
