/*
 * Maps lower-cased type names to value series classes in one hash shared by the whole process.
 * RegisterChartSeriesClasses creates the hash and fills it through RegisterSeriesClass; until then
 * lookup finds nothing and registration is refused. Both sides lower-case the name, so "horizBar"
 * and "HORIZBAR" reach the same entry.
 */
#include "OrviSeriesRegiester.h"

#include "GxValueAreaSeries.h"
#include "GxValueBarSeries.h"
#include "GxValueCandleSeries.h"
#include "GxValueLineSeries.h"
#include "GxValuePieSeries.h"
#include "GxValuePointSeries.h"
#include "GxValueRadarSeries.h"
#include "GxValueTriSurfaceSeries.h"

#include <QtCore/QHash>

#include <memory>

namespace OrviSeriesRegiesterList {

// By lower-cased type name; none until the kinds are registered.
std::unique_ptr<QHash<QString, TGxValueSeriesClass>> &List()
{
    static std::unique_ptr<QHash<QString, TGxValueSeriesClass>> list;
    return list;
}

} // namespace OrviSeriesRegiesterList

using OrviSeriesRegiesterList::List;

TGxValueSeriesClass TOrviSeriesRegiester::FindRegSeriesClass(const QString &ASeriesName)
{
    // The list is tested first, because before registration there is no hash to dereference.
    if (!List() || ASeriesName.isEmpty())
        return nullptr;
    return List()->value(ASeriesName.toLower(), nullptr);
}

bool TOrviSeriesRegiester::RegisterSeriesClass(const QString &ASeriesName, TGxValueSeriesClass ASeriesClass)
{
    const QString name = ASeriesName.toLower();
    // A known name is refused here because QHash::insert would replace the class already stored
    // under it.
    if (!List() || name.isEmpty() || List()->contains(name))
        return false;
    List()->insert(name, ASeriesClass);
    return true;
}

void RegisterChartSeriesClasses()
{
    // An existing list is kept, so a second run adds nothing: each kind below is then refused as a
    // duplicate.
    if (!List())
        List() = std::make_unique<QHash<QString, TGxValueSeriesClass>>();
    const std::pair<const char16_t *, TGxValueSeriesClass> kinds[] = {
        {u"pie", ValueSeriesClass<TGxValuePieSeries>()},
        {u"point", ValueSeriesClass<TGxValuePointSeries>()},
        {u"bar", ValueSeriesClass<TGxValueBarSeries>()},
        {u"horizBar", ValueSeriesClass<TGxValueHorizBarSeries>()},
        {u"line", ValueSeriesClass<TGxValueLineSeries>()},
        {u"horizLine", ValueSeriesClass<TGxValueHorizLineSeries>()},
        {u"area", ValueSeriesClass<TGxValueAreaSeries>()},
        {u"horizArea", ValueSeriesClass<TGxValueHorizAreaSeries>()},
        {u"fastLine", ValueSeriesClass<TGxValueFastLineSeries>()},
        {u"radar", ValueSeriesClass<TGxValueRadarSeries>()},
        {u"candle", ValueSeriesClass<TGxValueCandleSeries>()},
        {u"triSurface", ValueSeriesClass<TGxValueTriSurfaceSeries>()},
        {u"donut", ValueSeriesClass<TGxValueDonutSeries>()},
        {u"bubble", ValueSeriesClass<TGxValueBubbleSeries>()},
    };
    // The result is ignored on purpose of the first-wins rule: a name taken earlier keeps its
    // earlier class and the loop goes on.
    for (const auto &[name, seriesClass] : kinds)
        TOrviSeriesRegiester::RegisterSeriesClass(QString::fromUtf16(name), seriesClass);
}
