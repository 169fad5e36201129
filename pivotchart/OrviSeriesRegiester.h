#pragma once
// The process-wide registry of the value series kinds by type name: stored
// charts find the kind of each series through it, and clones their class.
// Names are compared lower-cased; the first registration of a name wins.
// The list exists from RegisterChartSeriesClasses on, which the client's
// registration routine runs once at start; it is used on the main thread.

#include "GxValueSeries.h"

#include <QtCore/QString>

class TOrviSeriesRegiester
{
public:
    TOrviSeriesRegiester() = delete;

    // None for the empty name, a name not registered, or before the list exists.
    static TGxValueSeriesClass FindRegSeriesClass(const QString &ASeriesName);
    // False, adding nothing, before the list exists, for the empty name and
    // for a name already registered.
    static bool RegisterSeriesClass(const QString &ASeriesName, TGxValueSeriesClass ASeriesClass);
};

// Makes the list when there is none and registers the fourteen kinds: pie,
// point, bar, horizBar, line, horizLine, area, horizArea, fastLine, radar,
// candle, triSurface, donut, bubble.
void RegisterChartSeriesClasses();
