#pragma once
// The query row of a list that holds all its rows on the client (the query
// statistics list, the filter row of a business table): its column
// filters are excel filter items of its own manager, run over the list
// table, and its filter view is the value view. Items keep their field's
// name and caption across a reload of the list and are re-attached after
// it. Main thread only.

#include "OrviExcelFilterView.h"
#include "OrviQueryRowController.h"

#include <functional>
#include <memory>
#include <vector>

class TGxCustomGrid;
class TOrviExcelFilterItem;
class TOrviExcelFilterManager;

// Takes the visible row count and answers the count to report.
using TOrviAfterExecuteFilterEvent = std::function<int(int AVisibleRowCount)>;

class TOrviQueryStatFilerRowController : public TOrviQueryRowController
{
public:
    TOrviQueryStatFilerRowController();
    ~TOrviQueryStatFilerRowController() override;

    // The list's grid, for the column order (borrowed).
    void InitGrid(TGxCustomGrid *AGrid) { FGrid = AGrid; }
    // Binds the query row; a value view made already gets the new table.
    void InitQueryRow(TOrviSingleBizObjectSet *AQueryRowSet, TOrviVertExBizTable *ADataListTable);
    // Also for a value view made already.
    void InitSortProc(TOrviListTableSortProc ASortProc);

    void StoreFilterData() override;
    // Each stored item back on the query field of its stored name, else of
    // its stored caption; items whose field is gone are dropped.
    void RecoveryFilterData(bool ANeedExecuteFilter) override;

    TOrviExcelFilterManager &FilterManager() const { return *FFilerManager; }
    // Null before the first opening.
    TExcelFilterView *ExcelFilterView() const { return FExcelFilerView; }

    TOrviAfterExecuteFilterEvent OnAfterExecuteFilter;

protected:
    std::unique_ptr<TOrviBaseFilerView> CreateFilterView() override;
    TOrviFilterItem *CreateFilterItem(TOrviBizField &ABizField) override;
    void ClearFilterItems() override;
    void RemoveFilterItem(TOrviFilterItem *AFilterItem) override;
    // The captions of the value view's nodes, "(空白)" left out.
    void GetFilterValues(TOrviFilterItem *AFilterItem, QStringList &AValueList) override;
    // One expression, and the item filters by its conditions.
    void PrepareInputFilterItem(TOrviFilterItem *AFilterItem) override;
    // The items of every other query field, in the grid's column order.
    virtual void GetBeforeFilterItemList(TOrviExcelFilterItem *AFilterItem,
                                         std::vector<TOrviExcelFilterItem *> &ABeforeFilterItemList);

private:
    int RunFilters();

    TGxCustomGrid *FGrid = nullptr;
    TExcelFilterView *FExcelFilerView = nullptr;
    std::unique_ptr<TOrviExcelFilterManager> FFilerManager;
    TOrviListTableSortProc FSortProc;
};
