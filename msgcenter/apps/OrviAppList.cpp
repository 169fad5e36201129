/*
 * Keeps one base address for each OpenID in the hash table; adding a known OpenID overwrites the
 * address in its node.
 */
#include "OrviAppList.h"

void TOrviAppInfo::SetBaseURL(const QString &AValue)
{
    FURL = AValue.endsWith(QLatin1Char('/')) ? AValue : AValue + QLatin1Char('/');
}

void TOrviAppInfo::Assign(const TspCustomHashNode &ASource)
{
    FURL = static_cast<const TOrviAppInfo &>(ASource).FURL;
}

TOrviAppInfo *TOrviAppList::AddAppInfo(const QString &ABaseURL, const QString &AOpenID)
{
    if (ABaseURL.isEmpty() || AOpenID.isEmpty())
        return nullptr;
    auto *node = static_cast<TOrviAppInfo *>(LocateNode(AOpenID, false));
    node->SetBaseURL(ABaseURL);
    return node;
}

TOrviAppInfo *TOrviAppList::FindFromOpenID(const QString &AOpenID) const
{
    return static_cast<TOrviAppInfo *>(Find(AOpenID));
}

std::unique_ptr<TspCustomHashNode> TOrviAppList::CreateNode(const QString &AKey, std::uint32_t AHash)
{
    // The casts in AddAppInfo and FindFromOpenID rely on nodes being created here as TOrviAppInfo.
    return std::make_unique<TOrviAppInfo>(AKey, AHash);
}
