#pragma once
// Collects the distinct values a column filter's check tree offers. The
// main thread takes a snapshot of the field's display texts over the rows
// the other filters leave, each with whether the current item hides it; a
// detached worker thread then only de-duplicates them (letter case ignored,
// the first form kept) and sorts them. The result comes back by a queued
// call on the main thread, delivered only while the receiver lives and the
// caller still allows callbacks; nothing ever waits for the worker, and a
// cancelled or orphaned builder ends quietly. The worker touches no table,
// cell or filter item.

#include "OrviExcelFilter.h"

#include "spInterface.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class QObject;
class TOrviBizField;
class TOrviCaller;
class TOrviMultiBizObjectSet;

class TOrviFitlerItemValueTreeBuilder
{
public:
    // Lists of 1000 distinct values or more stay in the order first met.
    static constexpr int SortLimit = 1000;

    struct TCellText
    {
        QString Text;
        bool Hidden = false;
    };
    struct TValue
    {
        QString Text;
        bool Visible = true;
    };
    struct TValues
    {
        // Without the empty value, which is told apart.
        std::vector<TValue> Values;
        bool HasEmptyValue = false;
        bool CheckedEmptyValue = false;
    };
    using TOnReady = std::function<void(const TValues &AValues)>;

    // Main thread. Raises what the filter items raise on their compared texts.
    static std::vector<TCellText> Snapshot(TOrviMultiBizObjectSet &ADataTable, const TOrviBizField &ABizField,
                                           TOrviExcelFilterItem &ACurrentItem,
                                           const std::vector<TOrviExcelFilterItem *> &ABeforeItems);
    // Any thread; stops early, with what it has, once the caller disallows
    // callbacks.
    static TValues Collect(const std::vector<TCellText> &ASnapshot, TOrviCaller &ACaller);
    // Main thread: Collect on a detached thread, then AOnReady on the main
    // thread unless AReceiver is gone or ACaller was cancelled meanwhile.
    static void Start(const TspRef<TOrviCaller> &ACaller, std::vector<TCellText> ASnapshot, QObject *AReceiver,
                      TOnReady AOnReady);
};
