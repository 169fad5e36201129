/*
 * Maps class names to factories: creation looks the name up and hands the parent to the factory
 * found.
 */
#include "GxGridClassRegistry.h"

#include "GxCustomGrid.h"

#include <QtCore/QHash>

namespace {

QHash<QString, TGxGridFactory> &GxGridFactories()
{
    // Built on first use, so registering during static initialisation finds a ready map.
    static QHash<QString, TGxGridFactory> factories;
    return factories;
}

} // namespace

void RegisterGridClass(const QString &AName, TGxGridFactory AFactory)
{
    GxGridFactories().insert(AName, std::move(AFactory));
}

std::unique_ptr<TGxCustomGrid> CreateGridByName(const QString &AName, QWidget *AParent)
{
    const auto it = GxGridFactories().constFind(AName);
    return it == GxGridFactories().cend() ? nullptr : (*it)(AParent);
}

QStringList GridClassNames()
{
    return GxGridFactories().keys();
}
