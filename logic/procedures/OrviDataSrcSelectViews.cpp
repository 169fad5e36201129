/*
 * Holds the replaceable hooks through which data-source steps reach the user interface, and
 * supplies what happens when a hook is not installed. The setters, the query factory and the two
 * dialog functions share one process-wide record. A query made for a view goes to the installed
 * maker or else gets a run-spec manager of its own, while a query made for a given run-spec
 * manager bypasses the maker. A dialog call without an installed view returns false, which callers
 * treat as a cancel.
 */
#include "OrviDataSrcSelectViews.h"

#include "OrviBizViewIntf.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviResourceRule.h"
#include "OrviRunSpecManager.h"

namespace {

// A synchronous request of the interface with the query body as it stands,
// through a run-spec manager that others own.
class TOrviRunSpecListSelectQuery : public IOrviListSelectSpecQuery
{
public:
    TOrviRunSpecListSelectQuery(TOrviRunSpecManager &ARunSpecManager, TOrviListSelectQueryInfo &AQueryInfo,
                                const TOrviQueryFuncDataSrc &ADataSrc)
        : FRunSpecManager(ARunSpecManager), FQueryInfo(AQueryInfo), FDataSrc(ADataSrc)
    {
    }

    TOrviListSelectSpecResult *Execute() override
    {
        // The body is serialised anew at each run from the referenced query info. A dialog that
        // changes the page index there from 0 to 1 and calls Execute again therefore asks for the
        // second page.
        return FRunSpecManager.GetListSelectSpec(FDataSrc, FQueryInfo.SaveToJson(), nullptr);
    }

private:
    // All three are references, so the manager, the query info and the source must outlive this
    // query.
    TOrviRunSpecManager &FRunSpecManager;
    TOrviListSelectQueryInfo &FQueryInfo;
    const TOrviQueryFuncDataSrc &FDataSrc;
};

// The same through a run-spec manager of the view's own.
class TOrviViewListSelectQuery : public IOrviListSelectSpecQuery
{
public:
    TOrviViewListSelectQuery(IOrviBizView &AView, TOrviListSelectQueryInfo &AQueryInfo,
                             const TOrviQueryFuncDataSrc &ADataSrc)
        : FRunSpecManager(nullptr, AView.TemplateName(), AView.CreateBizPageService()),
          FQuery(FRunSpecManager, AQueryInfo, ADataSrc)
    {
    }

    TOrviListSelectSpecResult *Execute() override { return FQuery.Execute(); }

private:
    // Must stay declared before FQuery: members are built in this order and destroyed in reverse,
    // and FQuery holds a reference to the manager. The manager also ends with this query, so a
    // result must not be used after the query is gone.
    TOrviRunSpecManager FRunSpecManager;
    TOrviRunSpecListSelectQuery FQuery;
};

// An empty function here means that nothing is installed; the functions below test for that before
// calling.
struct TOrviDataSrcSelectViews
{
    TOrviListSelectSpecQueryMaker QueryMaker;
    TDataListSelectViewExecute DataListSelectView;
    TOrviDataTableSelectViewExecute DataTableSelectView;
};

TOrviDataSrcSelectViews &InstalledSelectViews()
{
    // Created on the first call, so a setter may run during static initialisation of another
    // source file without depending on the order of such files.
    static TOrviDataSrcSelectViews views;
    return views;
}

} // namespace

void SetListSelectSpecQueryMaker(TOrviListSelectSpecQueryMaker AMaker)
{
    // Replaces the maker for later calls only; queries already made keep running as they are.
    InstalledSelectViews().QueryMaker = std::move(AMaker);
}

void SetDataListSelectView(TDataListSelectViewExecute AExecute)
{
    InstalledSelectViews().DataListSelectView = std::move(AExecute);
}

void SetDataTableSelectView(TOrviDataTableSelectViewExecute AExecute)
{
    InstalledSelectViews().DataTableSelectView = std::move(AExecute);
}

std::unique_ptr<IOrviListSelectSpecQuery> MakeListSelectSpecQuery(IOrviBizView &AView,
                                                                  TOrviListSelectQueryInfo &AQueryInfo,
                                                                  const TOrviQueryFuncDataSrc &ADataSrc)
{
    const TOrviListSelectSpecQueryMaker &maker = InstalledSelectViews().QueryMaker;
    // The installed maker decides alone: whatever it returns goes to the caller, with no fall back
    // to the default query.
    if (maker)
        return maker(AView, AQueryInfo, ADataSrc);
    return std::make_unique<TOrviViewListSelectQuery>(AView, AQueryInfo, ADataSrc);
}

std::unique_ptr<IOrviListSelectSpecQuery> MakeListSelectSpecQuery(TOrviRunSpecManager &ARunSpecManager,
                                                                  TOrviListSelectQueryInfo &AQueryInfo,
                                                                  const TOrviQueryFuncDataSrc &ADataSrc)
{
    // Takes no account of QueryMaker, so the request runs through the given manager even after the
    // views have installed their own maker.
    return std::make_unique<TOrviRunSpecListSelectQuery>(ARunSpecManager, AQueryInfo, ADataSrc);
}

bool ExecuteDataListSelectView(const TOrviBizPageService &ABizPageService, TOrviListSelectSpecResult *&ASpec,
                               IOrviListSelectSpecQuery &AQuery, std::vector<int> &ASelectDataRows,
                               bool AMultiSelect)
{
    const TDataListSelectViewExecute &view = InstalledSelectViews().DataListSelectView;
    // The test comes first because calling an empty std::function throws. Without a view ASpec and
    // ASelectDataRows stay as the caller passed them.
    return view && view(ABizPageService, ASpec, AQuery, ASelectDataRows, AMultiSelect);
}

bool ExecuteDataTableSelectView(const TOrviBizPageService &ABizPageService, bool AMultiSelect,
                                std::vector<int> &ASelectDataRows, TOrviDataTable &ASrcTable,
                                TOrviTableMap &ATableMap, const QString &ATemplateName)
{
    const TOrviDataTableSelectViewExecute &view = InstalledSelectViews().DataTableSelectView;
    // Same rule as for the list-select dialog: no installed view gives false and leaves the table
    // and the selection alone.
    return view && view(ABizPageService, AMultiSelect, ASelectDataRows, ASrcTable, ATableMap, ATemplateName);
}
