/*
 * Sorts a template's tables by how a grid range meets them. Update empties both lists, collects
 * the master table's fields by cell position, then tries each other filled table on this grid as
 * held whole, held by some fields, or merely cut. One such try puts a table in FItems or in
 * FCrossTableList or in neither, not in both. HasCrossOtherTableArea then compares the cut tables
 * with the items found for another range.
 */
#include "OrviAreaTableInfo.h"

#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

#include <algorithm>

namespace {

// What a filled table covers: a cross table also its title rows and columns.
plat::TRect TableArea(const TOrviTableMap &ATable)
{
    // A cross table's GridRange leaves out its titles, so testing that alone would count the table
    // as whole with its titles outside the range.
    return ATable.FillDirection == lfdCross ? TOrviTableMapHelper::GetCrossTableRange(ATable) : ATable.GridRange;
}

// The cells a field of a filled table fills: its column over the table's
// rows, its row over the table's columns, or (a cross table's value) the range.
plat::TRect FieldStrip(const TOrviTableMap &ATable, const TOrviFieldMap &AField)
{
    const plat::TRect &range = ATable.GridRange;
    const TOrviFieldFillType type = TOrviTableMapHelper::GetFieldFillType(ATable, AField);
    // The order is left, top, right, bottom: a field in column 3 of a table over rows 5 to 9 gives
    // {3, 5, 3, 9}.
    if (type == cftCol)
        return {AField.Col, range.Top, AField.Col, range.Bottom};
    if (type == cftRow)
        return {range.Left, AField.Row, range.Right, AField.Row};
    return range;
}

// A range that overlaps the table's area without holding any of it, but
// for one strictly inside a vertical table's columns that runs below its rows.
bool CutsTable(const TOrviTableMap &ATable, const plat::TRect &AGridArea)
{
    // Called once the whole table and its fields have been ruled out, so an overlap found here is
    // a range that holds nothing complete.
    const plat::TRect area = TableArea(ATable);
    if (!IsRangeOverlap(AGridArea, area))
        return false;
    return ATable.FillDirection != lfdVect || !IsRangeSpanningCols(AGridArea, area);
}

} // namespace

bool TOrviAreaTableInfoItem::Contains(const TOrviFieldMap *AField) const
{
    // Compares addresses, so an equal field belonging to another template does not count.
    return std::find(FFields.begin(), FFields.end(), AField) != FFields.end();
}

TOrviAreaTableInfo::TOrviAreaTableInfo(TGxCustomDataGrid *AGrid, const TOrviUserTemplate &ATemplate,
                                       const plat::TRect &AGridArea)
{
    Update(AGrid, ATemplate, AGridArea);
}

void TOrviAreaTableInfo::Update(TGxCustomDataGrid *AGrid, const TOrviUserTemplate &ATemplate,
                                const plat::TRect &AGridArea)
{
    // Set first, because the steps below read the grid's name through it; the grid must not be
    // null.
    FGrid = AGrid;
    // Destroys the items of the previous range, so references obtained from Items before an update
    // must not be used after it.
    FItems.clear();
    FCrossTableList.clear();
    AddMasterFields(ATemplate, AGridArea);
    const QString gridName = FGrid->objectName();
    for (TOrviTableMap *table : ATemplate.TableMaps()) {
        // The master's fields were collected above, one by one, and system tables are left out
        // altogether.
        if (table == ATemplate.GetMasterTableMap() || TOrviUserTemplateDesignHelper::IsSysTable(ATemplate, table))
            continue;
        if (table->FillDirection != lfdNone && TOrviTableMapSetHelper::IsMatchGrid(*table, gridName))
            AddTable(*table, AGridArea);
    }
}

void TOrviAreaTableInfo::AddMasterFields(const TOrviUserTemplate &ATemplate, const plat::TRect &AGridArea)
{
    TOrviTableMap *master = ATemplate.GetMasterTableMap();
    const QString gridName = FGrid->objectName();
    TOrviAreaTableInfoItem *item = nullptr;
    for (const auto &field : *master) {
        // The grid is matched per field here, not once for the table as in Update.
        if (!TOrviTableMapSetHelper::IsMatchGrid(*master, *field, gridName) ||
            !IsCellInRange(field->Col, field->Row, AGridArea))
            continue;
        // Made at the first field found, so a range without master fields gets no empty item. The
        // master is never marked whole, even with all its fields inside. The raw pointer stays
        // valid as FItems grows, since the item lives on the heap.
        if (!item)
            item = FItems.emplace_back(std::make_unique<TOrviAreaTableInfoItem>(master, false)).get();
        item->Add(field.get());
    }
}

void TOrviAreaTableInfo::AddTable(TOrviTableMap &ATable, const plat::TRect &AGridArea)
{
    if (IsRangeInside(TableArea(ATable), AGridArea)) {
        FItems.push_back(std::make_unique<TOrviAreaTableInfoItem>(&ATable, true));
        return;
    }
    auto item = std::make_unique<TOrviAreaTableInfoItem>(&ATable, false);
    // The full strip must lie inside: a column field over rows 5 to 9 is not held by a range that
    // ends at row 8. Hidden fields do not count, so they alone cannot make an item.
    for (const auto &field : ATable)
        if (!TOrviTableMapHelper::IsHidedField(*field) && IsRangeInside(FieldStrip(ATable, *field), AGridArea))
            item->Add(field.get());
    if (!item->Fields().empty())
        FItems.push_back(std::move(item));
    else if (CutsTable(ATable, AGridArea))
        FCrossTableList.push_back(&ATable);
}

bool TOrviAreaTableInfo::ContainsTableMap(const TOrviTableMap *ATableMap) const
{
    // Looks at whole and partly held tables only; a table that is merely cut is not contained.
    return std::any_of(FItems.begin(), FItems.end(), [&](const auto &AItem) { return AItem->TableMap() == ATableMap; });
}

bool TOrviAreaTableInfo::HasCrossOtherTableArea(const TOrviAreaTableInfo &ASrcTableInfo,
                                                TOrviTableMap *&ACrossTableMap) const
{
    // Reports the first match in template order. ACrossTableMap is left unchanged when the result
    // is false.
    for (TOrviTableMap *table : FCrossTableList)
        if (!ASrcTableInfo.ContainsTableMap(table)) {
            ACrossTableMap = table;
            return true;
        }
    return false;
}
