/*
 * Answers whether a grid has exactly one mapping and whether a detail table may sort on its grid.
 * Update caches the uniquely mapped grids as plain pointers, while the hide and sort questions
 * also go back to the borrowed template and sheet list. Those two must therefore outlive their use
 * here, and Update has to run again after a mapping or grid changes.
 */
#include "OrviUserFormGridMapQuery.h"

#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"

#include <algorithm>

namespace {

// A field needs both coordinates: Col 2 with Row -1 is still unplaced.
bool IsPlaced(const TOrviFieldMap &AField)
{
    return AField.Col != -1 && AField.Row != -1;
}

} // namespace

void TOrviUserFormGridMapQuery::Update(const TOrviTemplate *ATemplate, const TOrviSheetInfoList *ASheetInfoList)
{
    FTemplate = ATemplate;
    FSheetInfoList = ASheetInfoList;
    FUniqueMapGridList.clear();
    TOrviGridSheetHelper::ForAllGrid(ASheetInfoList, [this](TOrviGridExInfo &AInfo) {
        // CountMappings reads FTemplate, so the members are assigned before this walk.
        if (AInfo.Grid() && CountMappings(AInfo.Name()) == 1)
            FUniqueMapGridList.push_back(AInfo.Grid());
    });
}

int TOrviUserFormGridMapQuery::CountMappings(const QString &AGridName) const
{
    if (!FTemplate)
        return 0;
    int count = 0;
    for (const TOrviTableMap *table : FTemplate->TableMaps()) {
        // A directional table adds 1 through its own GridName, however many fields it has. A
        // master table with three fields on the grid adds 3, so that grid is not unique.
        if (table->FillDirection != lfdNone) {
            count += table->GridName == AGridName ? 1 : 0;
            continue;
        }
        for (const auto &field : *table)
            count += field->GridName() == AGridName ? 1 : 0;
    }
    return count;
}

bool TOrviUserFormGridMapQuery::IsOnlyMapedOneTable(const TGxCustomGrid *AGrid) const
{
    return std::find(FUniqueMapGridList.begin(), FUniqueMapGridList.end(), AGrid) != FUniqueMapGridList.end();
}

bool TOrviUserFormGridMapQuery::IsHideSelection(const TGxCustomGrid *AGrid) const
{
    if (!AGrid || !FSheetInfoList)
        return false;
    const auto *info = dynamic_cast<const TOrviGridExInfo *>(FSheetInfoList->Find(AGrid->objectName()));
    return info && info->HideSelectionBoxAtRunTime();
}

bool TOrviUserFormGridMapQuery::CanSortGrid(const TOrviTableMap *ATableMap) const
{
    if (!ATableMap || ATableMap->FillDirection != lfdVect || ATableMap->GridName.isEmpty())
        return false;
    const TGxCustomGrid *grid = TOrviGridSheetHelper::FindGrid(FSheetInfoList, ATableMap->GridName);
    if (grid && IsOnlyMapedOneTable(grid))
        return true;
    return !IsOtherTableInTheWay(*ATableMap);
}

// The table is recognised by address, so pass the template's own object; a copy would find its
// original in the way.
bool TOrviUserFormGridMapQuery::IsOtherTableInTheWay(const TOrviTableMap &ATableMap) const
{
    if (!FTemplate)
        return false;
    for (const TOrviTableMap *table : FTemplate->TableMaps()) {
        if (table == &ATableMap)
            continue;
        if (table->FillDirection != lfdNone) {
            if (table->GridName == ATableMap.GridName)
                return true;
            continue;
        }
        const bool fieldAbove = std::any_of(table->begin(), table->end(), [&ATableMap](const auto &AField) {
            // The comparison is strict: with Bottom 8, a master field in row 7 blocks sorting and
            // one in row 8 does not.
            return AField->GridName() == ATableMap.GridName && IsPlaced(*AField) &&
                   AField->Row < ATableMap.GridRange.Bottom;
        });
        if (fieldAbove)
            return true;
    }
    return false;
}
