/*
 * Builds the distinct values of a column for a filter's value list, each with its checked state.
 * Snapshot reads the cells into plain texts and hidden flags, so that Collect, which Start runs on
 * a detached thread, needs no row or filter item. The result returns as a queued call on the
 * application object's thread, and the shared caller can cancel at each stage.
 */
#include "OrviFitlerItemValueTreeBuilder.h"

#include "OrviBizField.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>
#include <QtCore/QPointer>

#include <algorithm>
#include <thread>

namespace OrviValueTreeBuilderP {

TOrviFilterRowList AllRows(TOrviMultiBizObjectSet &ASet)
{
    TOrviFilterRowList rows;
    rows.reserve(ASet.GetObjectCount());
    for (int i = 0; i < ASet.GetObjectCount(); ++i)
        rows.push_back(ASet.GetDetailBizObject(i));
    return rows;
}

void SortIgnoringCase(std::vector<TOrviFitlerItemValueTreeBuilder::TValue> &AValues)
{
    std::stable_sort(AValues.begin(), AValues.end(), [](const auto &ALeft, const auto &ARight) {
        return QString::compare(ALeft.Text, ARight.Text, Qt::CaseInsensitive) < 0;
    });
}

} // namespace OrviValueTreeBuilderP

// Rows the earlier items hide drop out first, so their values are not offered. Rows the current
// item hides stay in and are only flagged, which lets their values appear unchecked.
std::vector<TOrviFitlerItemValueTreeBuilder::TCellText>
TOrviFitlerItemValueTreeBuilder::Snapshot(TOrviMultiBizObjectSet &ADataTable, const TOrviBizField &ABizField,
                                          TOrviExcelFilterItem &ACurrentItem,
                                          const std::vector<TOrviExcelFilterItem *> &ABeforeItems)
{
    TOrviFilterRowList rows = OrviValueTreeBuilderP::AllRows(ADataTable);
    for (TOrviExcelFilterItem *item : ABeforeItems)
        item->RemoveNeedHideRows(ADataTable, rows);
    ACurrentItem.PrepareExecutors(TOrviFilterItem::TRebuild::Yes);
    std::vector<TCellText> result;
    result.reserve(rows.size());
    for (TOrviGridBizObject *row : rows) {
        const TOrviBizCell &cell = *row->GetCellByField(&ABizField);
        QString text = TOrviExcelFilterItem::DisplayText(cell);
        const bool hidden = ACurrentItem.CheckIsNeedHide(cell, text);
        // The text is moved only now because the hide check still reads it.
        result.push_back({std::move(text), hidden});
    }
    return result;
}

TOrviFitlerItemValueTreeBuilder::TValues TOrviFitlerItemValueTreeBuilder::Collect(
    const std::vector<TCellText> &ASnapshot, TOrviCaller &ACaller)
{
    TValues result;
    QSet<QString> seen;
    seen.reserve(qsizetype(ASnapshot.size()));
    for (const TCellText &cell : ASnapshot) {
        // A cancelled run returns a partial, unsorted result; Start tests the flag again before
        // posting it.
        if (!ACaller.GetAllowCallBack())
            return result;
        // Empty texts become one flag instead of a value, and the first of them decides its
        // checked state.
        if (cell.Text.isEmpty()) {
            if (!result.HasEmptyValue)
                result.CheckedEmptyValue = !cell.Hidden;
            result.HasEmptyValue = true;
            continue;
        }
        // The set grows only for a new text, ignoring case: a shown "Abc" followed by a hidden
        // "abc" gives one checked entry, "Abc".
        const qsizetype before = seen.size();
        seen.insert(cell.Text.toCaseFolded());
        if (seen.size() > before)
            result.Values.push_back({cell.Text, !cell.Hidden});
    }
    // With SortLimit or more distinct values, the order of first appearance stays.
    if (result.Values.size() < std::size_t(SortLimit))
        OrviValueTreeBuilderP::SortIgnoringCase(result.Values);
    return result;
}

void TOrviFitlerItemValueTreeBuilder::Start(const TspRef<TOrviCaller> &ACaller, std::vector<TCellText> ASnapshot,
                                            QObject *AReceiver, TOnReady AOnReady)
{
    // The receiver is watched from the main thread only: the worker just
    // moves the guard on into the queued call.
    std::thread([caller = ACaller, snapshot = std::move(ASnapshot), receiver = QPointer<QObject>(AReceiver),
                 onReady = std::move(AOnReady)]() mutable {
        TValues values = Collect(snapshot, *caller);
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || !caller->GetAllowCallBack())
            return;
        QMetaObject::invokeMethod(
            app,
            [caller, receiver = std::move(receiver), onReady = std::move(onReady), values = std::move(values)] {
                // Tested again here, as the receiver may go or the caller cancel while the call is
                // queued.
                if (receiver && caller->GetAllowCallBack())
                    onReady(values);
            },
            Qt::QueuedConnection);
    }).detach();
}
