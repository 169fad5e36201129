/*
 * Keeps a chart's series in display order and owns them through unique_ptr. Insertion, removal and
 * reordering move the pointers and not the series, so a reference from Items stays good until that
 * series itself is destroyed. Reading the chart JSON rebuilds the list through the kind registry,
 * giving each new series the list's chart style.
 */
#include "GxValueSeriesList.h"

#include "Exception.h"
#include "OrviSeriesRegiester.h"

#include <algorithm>
#include <utility>

void TGxValueSeriesList::CheckIndex(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
}

TGxCustomValueSeries &TGxValueSeriesList::Items(int AIndex) const
{
    CheckIndex(AIndex);
    return *FList[std::size_t(AIndex)];
}

int TGxValueSeriesList::IndexOf(const TGxCustomValueSeries *ASeries) const
{
    // Compares addresses, so an equal copy of a series is not found.
    const auto found = std::find_if(FList.begin(), FList.end(),
                                    [ASeries](const auto &AItem) { return AItem.get() == ASeries; });
    return found == FList.end() ? -1 : int(found - FList.begin());
}

int TGxValueSeriesList::Add(std::unique_ptr<TGxCustomValueSeries> ASeries)
{
    FList.push_back(std::move(ASeries));
    return Count() - 1;
}

void TGxValueSeriesList::Insert(int AIndex, std::unique_ptr<TGxCustomValueSeries> ASeries)
{
    // The index just past the end is allowed and appends: with three series, 3 is accepted while 4
    // and -1 raise.
    if (AIndex != Count())
        CheckIndex(AIndex);
    FList.insert(FList.begin() + AIndex, std::move(ASeries));
}

void TGxValueSeriesList::Move(int ACurIndex, int ANewIndex)
{
    // Checked before anything is taken out, so a bad target leaves the list whole. The target
    // counts in the finished list: moving 0 to 2 in A, B, C first leaves B, C and then gives B, C,
    // A.
    CheckIndex(ANewIndex);
    std::unique_ptr<TGxCustomValueSeries> series = Extract(ACurIndex);
    FList.insert(FList.begin() + ANewIndex, std::move(series));
}

void TGxValueSeriesList::Delete(int AIndex)
{
    // The returned pointer is dropped, which frees the series.
    Extract(AIndex);
}

std::unique_ptr<TGxCustomValueSeries> TGxValueSeriesList::Extract(int AIndex)
{
    CheckIndex(AIndex);
    // Moving the pointer out leaves a null slot, which the erase removes before the series is
    // handed over.
    std::unique_ptr<TGxCustomValueSeries> series = std::move(FList[std::size_t(AIndex)]);
    FList.erase(FList.begin() + AIndex);
    return series;
}

std::unique_ptr<TGxCustomValueSeries> TGxValueSeriesList::Replace(int AIndex,
                                                                  std::unique_ptr<TGxCustomValueSeries> ANewSeries)
{
    CheckIndex(AIndex);
    // The slot is swapped in place, so the other series keep their indexes and the old one passes
    // to the caller.
    return std::exchange(FList[std::size_t(AIndex)], std::move(ANewSeries));
}

void TGxValueSeriesList::Exchange(int AIndex1, int AIndex2)
{
    CheckIndex(AIndex1);
    CheckIndex(AIndex2);
    std::swap(FList[std::size_t(AIndex1)], FList[std::size_t(AIndex2)]);
}

void TGxValueSeriesList::ReadFromJson(const plat::JsonPtr &AArray)
{
    // Emptied before the kind check, so a node that is not an array leaves an empty list.
    Clear();
    if (!AArray->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : AArray->Elements()) {
        if (!element->IsKind(plat::TJsonKind::Object))
            continue;
        const TGxValueSeriesClass seriesClass =
            TOrviSeriesRegiester::FindRegSeriesClass(element->GetString(QStringLiteral("seriesType")));
        // Skipped elements leave no gap: a radar, an unregistered kind and a triSurface give two
        // series, the triSurface at index 1.
        if (!seriesClass)
            continue;
        std::unique_ptr<TGxCustomValueSeries> series = seriesClass(FStyle);
        series->ReadFromJson(element);
        // Added only once it has been read, so an exception from the read leaves no half-read
        // series in the list; those read before it stay.
        Add(std::move(series));
    }
}

void TGxValueSeriesList::WriteJson(const plat::JsonPtr &AArray) const
{
    for (const auto &series : FList) {
        const plat::JsonPtr object = plat::TJsonNode::Object();
        series->WriteSaveToJson(object);
        AArray->Append(object);
    }
}
