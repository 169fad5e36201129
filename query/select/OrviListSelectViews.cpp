/*
 * Connects the client logic's selection hooks to the actual dialogs. A registered maker builds a
 * query object that holds its own runner and helper, and the list-select hook hands that helper to
 * the dialog. Both dialog hooks turn the chosen rows into row indexes for the caller, but they
 * differ in ownership: one gives the rows to the result's table, the other leaves them in the
 * source table.
 */
#include "OrviListSelectViews.h"

#include "DataListSelectView.h"
#include "OrviBizViewIntf.h"
#include "OrviDataRow.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSrcSelectViews.h"
#include "OrviDataTable.h"
#include "OrviRunSpecManager.h"

namespace OrviListSelectViewsP {

// A list-select run through a query helper over a runner of the view's own;
// the dialog runs the same helper for other pages.
class TOrviHelperListSelectSpecQuery : public IOrviListSelectSpecQuery
{
public:
    // The helper borrows the query body and the source, so both must outlive this object.
    TOrviHelperListSelectSpecQuery(IOrviBizView &AView, TOrviListSelectQueryInfo &AQueryInfo,
                                   const TOrviQueryFuncDataSrc &ADataSrc)
        : FRunSpecManager(nullptr, AView.TemplateName(), AView.CreateBizPageService()),
          FHelper(FRunSpecManager, ADataSrc, &AQueryInfo)
    {
    }

    TOrviListSelectSpecResult *Execute() override { return FHelper.Execute(true); }
    TOrviListSelectSpecQueryHelper &Helper() { return FHelper; }

private:
    // Declared before the helper, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    TOrviRunSpecManager FRunSpecManager;
    TOrviListSelectSpecQueryHelper FHelper;
};

// The chosen rows become the rows of the final result's table, which owns
// them from then on; their indexes are the answer.
bool ExecuteListSelectView(const TOrviBizPageService &ABizPageService, TOrviListSelectSpecResult *&ASpec,
                           IOrviListSelectSpecQuery &AQuery, std::vector<int> &ASelectDataRows, bool AMultiSelect)
{
    // A query of another class gives a null pointer here, and the dialog is then run without a
    // helper.
    auto *query = dynamic_cast<TOrviHelperListSelectSpecQuery *>(&AQuery);
    std::vector<std::unique_ptr<TOrviDataRow>> chosen;
    if (!TDataListSelectView::Execute(ABizPageService, ASpec, AMultiSelect, chosen,
                                      query ? &query->Helper() : nullptr))
        return false;
    // On this early return the rows still belong to the local vector and are freed with it.
    TOrviDataTable *table = ASpec->DataTable();
    if (!table)
        return false;
    // The table takes ownership before the unique pointers let go. The answer counts positions
    // among the chosen rows, not in the list the user saw: three chosen rows give 0, 1 and 2.
    table->SetOwnsRows(true);
    for (std::size_t index = 0; index < chosen.size(); ++index) {
        (void)chosen[index].release();
        ASelectDataRows.push_back(int(index));
    }
    return true;
}

bool ExecuteDataTableSelectView(const TOrviBizPageService &ABizPageService, bool AMultiSelect,
                                std::vector<int> &ASelectDataRows, TOrviDataTable &ASrcTable,
                                TOrviTableMap &ATableMap, const QString &ATemplateName)
{
    std::vector<TOrviDataRow *> chosen;
    if (!TOrviDataTableSelectView::Execute(ABizPageService, AMultiSelect, ATemplateName, ATableMap, ASrcTable,
                                           chosen))
        return false;
    // These rows are borrowed from the source table, so each index is looked up there. Choosing
    // the rows at 4 and then 1 gives 4 and 1 if the dialog returns them in that order.
    for (const TOrviDataRow *row : chosen)
        ASelectDataRows.push_back(ASrcTable.Indexof(row));
    return true;
}

} // namespace OrviListSelectViewsP

void RegisterListSelectViews()
{
    // Each call makes a fresh query object owned by the caller, so queries do not share a runner.
    SetListSelectSpecQueryMaker([](IOrviBizView &AView, TOrviListSelectQueryInfo &AQueryInfo,
                                   const TOrviQueryFuncDataSrc &ADataSrc) -> std::unique_ptr<IOrviListSelectSpecQuery> {
        return std::make_unique<OrviListSelectViewsP::TOrviHelperListSelectSpecQuery>(AView, AQueryInfo, ADataSrc);
    });
    SetDataListSelectView(&OrviListSelectViewsP::ExecuteListSelectView);
    SetDataTableSelectView(&OrviListSelectViewsP::ExecuteDataTableSelectView);
}
