#pragma once
// The query row of a form list: the generic query-row controller whose
// filter items live in the row filter manager of the view's query body
// (borrowed), so that they travel to the server with every list query.
// An item keeps its field's stored name and caption; when the query row is
// built again for a new table map, InitQueryRow puts each item back on the
// field of its stored name, else of its caption, and deletes the items
// whose field is gone. Main thread only.

#include "OrviQueryRowController.h"

class TOrviFilterManager;

class TOrviFormlistQueryRowController : public TOrviQueryRowController
{
public:
    // Keeps the manager, binds both sets (borrowed) and shows the kept
    // filters in the query row.
    void InitQueryRow(TOrviSingleBizObjectSet *AQueryRowSet, TOrviVertExBizTable *ADataListTable,
                      TOrviFilterManager *ARowFilterManager);
    TOrviFilterManager *RowFilterManager() const { return FRowFilterManager; }

    // The items stay in the manager: nothing to keep or bring back.
    void RecoveryFilterData(bool ANeedExecuteFilter) override { (void)ANeedExecuteFilter; }
    void StoreFilterData() override {}

protected:
    std::unique_ptr<TOrviBaseFilerView> CreateFilterView() override;
    // Fuzzy for text and memo fields; added to the manager.
    TOrviFilterItem *CreateFilterItem(TOrviBizField &ABizField) override;
    void ClearFilterItems() override;
    void RemoveFilterItem(TOrviFilterItem *AFilterItem) override;
    // The manager stores its fields, then the filter procedure runs.
    int ExecuteFilter() override;

private:
    void ShowKeptFilters();

    TOrviFilterManager *FRowFilterManager = nullptr;
};
