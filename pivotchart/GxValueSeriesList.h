#pragma once
// The value series of one chart in display order. The list owns them and
// hands its chart style to the series it makes while reading the chart
// JSON.

#include "GxValueSeries.h"

#include <memory>
#include <vector>

class TGxValueSeriesList
{
public:
    explicit TGxValueSeriesList(TGxChartShapeStyleRef AStyle) : FStyle(std::move(AStyle)) {}

    const TGxChartShapeStyleRef &Style() const { return FStyle; }
    int Count() const { return int(FList.size()); }
    // Raises EListError outside the list.
    TGxCustomValueSeries &Items(int AIndex) const;
    // -1 when absent.
    int IndexOf(const TGxCustomValueSeries *ASeries) const;

    // Answers the new index.
    int Add(std::unique_ptr<TGxCustomValueSeries> ASeries);
    // Raises EListError outside 0 to Count.
    void Insert(int AIndex, std::unique_ptr<TGxCustomValueSeries> ASeries);
    // The series at ACurIndex moves to ANewIndex; raises EListError outside the list.
    void Move(int ACurIndex, int ANewIndex);
    // Raises EListError outside the list.
    void Delete(int AIndex);
    void Clear() { FList.clear(); }
    // Takes the series at the index out of the list, unfreed.
    std::unique_ptr<TGxCustomValueSeries> Extract(int AIndex);
    // ANewSeries takes the place of the series at AIndex, which is handed back.
    std::unique_ptr<TGxCustomValueSeries> Replace(int AIndex, std::unique_ptr<TGxCustomValueSeries> ANewSeries);
    void Exchange(int AIndex1, int AIndex2);

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

    // Every object of the JSON array with a registered "seriesType", in
    // order, after the list was emptied; other elements are skipped.
    void ReadFromJson(const plat::JsonPtr &AArray);
    void WriteJson(const plat::JsonPtr &AArray) const;

private:
    void CheckIndex(int AIndex) const;

    TGxChartShapeStyleRef FStyle;
    std::vector<std::unique_ptr<TGxCustomValueSeries>> FList;
};
