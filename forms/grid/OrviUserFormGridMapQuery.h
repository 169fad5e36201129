#pragma once
// Which grids of a sheet form exactly one table maps onto, whether a grid
// hides its selection frame, and whether a detail table may sort its rows.
// Update takes the template and the sheets (both borrowed) and recounts the
// mappings; the other questions read what Update found. Main thread only.

#include "OrviNotRefIntfObject.h"

#include <vector>

class TGxCustomGrid;
class TOrviSheetInfoList;
class TOrviTableMap;
class TOrviTemplate;

class IOrviGridMapQuery
{
public:
    virtual ~IOrviGridMapQuery() = default;
    virtual bool IsOnlyMapedOneTable(const TGxCustomGrid *AGrid) const = 0;
    virtual bool IsHideSelection(const TGxCustomGrid *AGrid) const = 0;
    virtual bool CanSortGrid(const TOrviTableMap *ATableMap) const = 0;
};

class TOrviUserFormGridMapQuery : public TOrviNotRefIntfObject, public IOrviGridMapQuery
{
public:
    // A directional table counts once on its grid, a master table once for
    // each field placed there; grids counted exactly once are unique.
    void Update(const TOrviTemplate *ATemplate, const TOrviSheetInfoList *ASheetInfoList);

    bool IsOnlyMapedOneTable(const TGxCustomGrid *AGrid) const override;
    // The grid's sheet (found by the grid's name) hides it at run time.
    bool IsHideSelection(const TGxCustomGrid *AGrid) const override;
    // A vertical table on a grid that it maps alone, or that no other
    // directional table and no master field above the table's bottom row
    // shares.
    bool CanSortGrid(const TOrviTableMap *ATableMap) const override;

private:
    int CountMappings(const QString &AGridName) const;
    bool IsOtherTableInTheWay(const TOrviTableMap &ATableMap) const;

    std::vector<const TGxCustomGrid *> FUniqueMapGridList;
    const TOrviTemplate *FTemplate = nullptr;
    const TOrviSheetInfoList *FSheetInfoList = nullptr;
};
