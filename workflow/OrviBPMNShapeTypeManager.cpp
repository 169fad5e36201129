/*
 * Keeps the table that maps a numeric shape type to the procedures run for it. Catalogues are
 * added to the manager first, then shape types to each catalogue. Lookups scan catalogues and
 * their items in insertion order, so a type registered twice resolves to its earliest entry.
 */
#include "OrviBPMNShapeTypeManager.h"

TOrviShapeTypeCatalog::TOrviShapeTypeCatalog(const QString &ACaption, TOrviBPMNShapeProc ADefUpdateProc,
                                             TOrviBPMNShapeProc ADefDelProc)
    : FCaption(ACaption), FDefUpdateProc(std::move(ADefUpdateProc)), FDefDelProc(std::move(ADefDelProc))
{
}

void TOrviShapeTypeCatalog::AddShapeType(int AShapeType, const QString &ACaption, TOrviBPMNShapeProc AUpdateProc,
                                         TOrviBPMNShapeProc ADelProc)
{
    // Defaults are resolved here and copied into the item, so lookups need no fallback. If the
    // default is empty too, the item holds an empty procedure. Growing the vector can move the
    // items, so don't keep a pointer from FindShapeItem across this call.
    FItems.push_back({AShapeType, ACaption, AUpdateProc ? std::move(AUpdateProc) : FDefUpdateProc,
                      ADelProc ? std::move(ADelProc) : FDefDelProc});
}

const TOrviBPMNShapeItem *TOrviShapeTypeCatalog::FindShapeItem(int AShapeType) const
{
    for (const TOrviBPMNShapeItem &item : FItems)
        if (item.ShapeType == AShapeType)
            return &item;
    return nullptr;
}

TOrviShapeTypeCatalog &TOrviBPMNShapeTypeManager::AddCatalog(const QString &ACaption, TOrviBPMNShapeProc ADefUpdateProc,
                                                             TOrviBPMNShapeProc ADefDelProc)
{
    // Each catalogue sits in its own heap block, so the returned reference stays valid when later
    // catalogues make the vector grow.
    FCatalogs.push_back(std::make_unique<TOrviShapeTypeCatalog>(ACaption, std::move(ADefUpdateProc),
                                                                std::move(ADefDelProc)));
    return *FCatalogs.back();
}

const TOrviBPMNShapeItem *TOrviBPMNShapeTypeManager::FindShapeItem(int AShapeType,
                                                                   const TOrviShapeTypeCatalog **ACatalog) const
{
    for (const auto &catalog : FCatalogs)
        if (const TOrviBPMNShapeItem *item = catalog->FindShapeItem(AShapeType)) {
            // Written on a hit alone; after a miss the caller's variable keeps its value.
            if (ACatalog)
                *ACatalog = catalog.get();
            return item;
        }
    return nullptr;
}

TOrviBPMNShapeProc TOrviBPMNShapeTypeManager::FindShapeUpdateProc(int AShapeType) const
{
    const TOrviBPMNShapeItem *item = FindShapeItem(AShapeType);
    // The result may be empty even for a known type, so test it before calling: an empty
    // std::function throws when invoked.
    return item ? item->UpdateProc : TOrviBPMNShapeProc();
}

TOrviBPMNShapeProc TOrviBPMNShapeTypeManager::FindShapeDelProc(int AShapeType) const
{
    const TOrviBPMNShapeItem *item = FindShapeItem(AShapeType);
    return item ? item->DelProc : TOrviBPMNShapeProc();
}

QString TOrviBPMNShapeTypeManager::GetShapeCatalogCaption(int AShapeType) const
{
    const TOrviShapeTypeCatalog *catalog = nullptr;
    return FindShapeItem(AShapeType, &catalog) ? catalog->Caption() : QString();
}
