/*
 * Renumbers a detail table's fields as consecutive columns, then leaves the filling to the base
 * class, which relies on that layout being done first.
 */
#include "OrviFormDetailFiller.h"

#include "OrviFieldMap.h"
#include "OrviTableMap.h"

#include <algorithm>
#include <vector>

void TOrviFormDetailFiller::RenderData(IOrviSessionInfo &ASessionInfo, const QString &ATemplateName,
                                       TOrviTableMap &ATableMap, TOrviDataTable *ADataTable,
                                       TGxCustomDataGrid &ALoadGrid)
{
    LayoutTableMap(ATableMap);
    TOrviFormListFiller::RenderData(ASessionInfo, ATemplateName, ATableMap, ADataTable, ALoadGrid);
}

void TOrviFormDetailFiller::LayoutTableMap(TOrviTableMap &ATableMap)
{
    std::vector<TOrviFieldMap *> fields;
    // Pointers are collected first because MoveField reorders the map itself.
    for (const auto &field : ATableMap)
        fields.push_back(field.get());
    // Columns 5, 2, 5 become 2, 5, 5 and are then numbered 1, 2, 3.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const TOrviFieldMap *A, const TOrviFieldMap *B) { return A->Col < B->Col; });
    for (int i = 0; i < int(fields.size()); ++i) {
        ATableMap.MoveField(ATableMap.IndexOf(fields[std::size_t(i)]), i);
        fields[std::size_t(i)]->Col = i + 1;
    }
    // Three fields give {1, 1, 3, 2}; without fields the old range stays.
    if (!fields.empty())
        ATableMap.GridRange = {1, 1, int(fields.size()), 2};
}
