#pragma once
// The filter row of a vertical table: a grid row inserted in front of the
// data bands, one ellipsis cell per mapped column under "筛选:", backed by a
// one-record set whose table map mirrors the table's column map, and a
// controller that filters the bands by its cells. Built when first shown;
// the table owns the manager, the manager owns the set, its table map and
// the controller. Main thread only.

#include "OrviUserFormGridMapQuery.h"

#include <memory>

class TGxGridRow;
class TOrviFilterRow;
class TOrviQueryStatFilerRowController;
class TOrviSingleBizObjectSet;
class TOrviTableMap;
class TOrviVertExBizTable;

class TOrviBizTableFilerRowManager : public IOrviGridMapQuery
{
public:
    explicit TOrviBizTableFilerRowManager(TOrviVertExBizTable &ABizTable);
    ~TOrviBizTableFilerRowManager() override;

    bool HasFilterRow() const { return FFilterGridRow != nullptr; }
    TGxGridRow *FilterGridRow() const { return FFilterGridRow; }
    // Builds the row and its set on first use.
    TOrviSingleBizObjectSet &GetFilterRowSet();
    bool GetVisible() const;
    // Showing builds the row when missing; AIsScroll brings it to the top.
    void SetVisible(bool AVisible, bool AIsScroll);
    // A visible row hides while the table prints or exports as a data list.
    void HideForOutput();
    void RestoreAfterOutput();
    // After a column was inserted in front of the mapped ones: the row's
    // fields follow their columns.
    void UpdateColumns();

    // As the table's form answers them.
    bool IsOnlyMapedOneTable(const TGxCustomGrid *AGrid) const override;
    bool IsHideSelection(const TGxCustomGrid *AGrid) const override;
    bool CanSortGrid(const TOrviTableMap *ATableMap) const override;

private:
    void BuildRow();
    void FormatRow();
    void BuildFilterTableMap();

    TOrviVertExBizTable &FBizTable;
    TGxGridRow *FFilterGridRow = nullptr;
    std::unique_ptr<TOrviTableMap> FRowTableMapWrapper;
    std::unique_ptr<TOrviFilterRow> FFilterRow;
    std::unique_ptr<TOrviQueryStatFilerRowController> FFilerRowController;
    bool FHasHideFilterRowWhenPrint = false;
};
