#pragma once
// What a sheet range holds of a template: per table either the whole table
// or the fields whose cells (strips, for filled tables) lie in the range,
// and the tables whose area the range cuts without holding a whole field.
// Field and table maps are the template's, borrowed.

#include "Rect.h"

#include <memory>
#include <vector>

class TGxCustomDataGrid;
class TOrviFieldMap;
class TOrviTableMap;
class TOrviUserTemplate;

class TOrviAreaTableInfoItem
{
public:
    TOrviAreaTableInfoItem(TOrviTableMap *ATableMap, bool AIsWholeTable)
        : FTableMap(ATableMap), FIsWholeTableMap(AIsWholeTable)
    {
    }

    TOrviTableMap *TableMap() const { return FTableMap; }
    bool IsWholeTableMap() const { return FIsWholeTableMap; }
    // Empty for a whole table.
    const std::vector<TOrviFieldMap *> &Fields() const { return FFields; }
    void Add(TOrviFieldMap *AField) { FFields.push_back(AField); }
    bool Contains(const TOrviFieldMap *AField) const;

private:
    TOrviTableMap *FTableMap;
    bool FIsWholeTableMap;
    std::vector<TOrviFieldMap *> FFields;
};

class TOrviAreaTableInfo
{
public:
    // The contents of the range at once; the grid and the template are borrowed.
    TOrviAreaTableInfo(TGxCustomDataGrid *AGrid, const TOrviUserTemplate &ATemplate, const plat::TRect &AGridArea);

    // Recomputed in place for another range.
    void Update(TGxCustomDataGrid *AGrid, const TOrviUserTemplate &ATemplate, const plat::TRect &AGridArea);

    TGxCustomDataGrid *Grid() const { return FGrid; }
    int Count() const { return int(FItems.size()); }
    const TOrviAreaTableInfoItem &Items(int AIndex) const { return *FItems.at(std::size_t(AIndex)); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    const std::vector<TOrviTableMap *> &CrossTableList() const { return FCrossTableList; }

    bool ContainsTableMap(const TOrviTableMap *ATableMap) const;
    // A table of the cross list that ASrcTableInfo does not speak of.
    bool HasCrossOtherTableArea(const TOrviAreaTableInfo &ASrcTableInfo, TOrviTableMap *&ACrossTableMap) const;

private:
    void AddMasterFields(const TOrviUserTemplate &ATemplate, const plat::TRect &AGridArea);
    void AddTable(TOrviTableMap &ATable, const plat::TRect &AGridArea);

    TGxCustomDataGrid *FGrid;
    std::vector<std::unique_ptr<TOrviAreaTableInfoItem>> FItems;
    std::vector<TOrviTableMap *> FCrossTableList;
};
