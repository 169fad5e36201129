#pragma once
// The extended links that a page may carry (caption, address, zone).

#include "OrviNameValueItem.h"

#include <JsonNode.h>

#include <vector>

// Name is the caption, Value the address.
class TOrviExtendLink : public TOrviNameValueItem
{
public:
    TOrviExtendLink(const QString &ACaption, const QString &AHref, const QString &AZone)
        : TOrviNameValueItem(ACaption, AHref), Zone(AZone)
    {
    }

    QString Zone;
};

class TOrviExtendLinkManager
{
public:
    // Empties the list; an array adds one link per element from "caption",
    // "href" and "zone" (missing keys give empty texts).
    void LoadJson(const plat::JsonPtr &AListJson);

    int Count() const { return int(FItems.size()); }
    const TOrviExtendLink &Items(int AIndex) const { return FItems.at(std::size_t(AIndex)); }

private:
    std::vector<TOrviExtendLink> FItems;
};
