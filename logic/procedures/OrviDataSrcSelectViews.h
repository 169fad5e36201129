#pragma once
// What the data-source procedures ask of the data-interface views: the run
// of a list-select data interface, the list-select dialog over its result,
// and the selection dialog over a client table. The views install their
// own at start-up. Until then the run goes through a run-spec manager of
// the business view (a synchronous request) and both dialogs answer false,
// as a cancelled dialog does.
//
// Chosen rows are row indexes of the table the dialog was given (for the
// list-select dialog: of the data table of its final result), in the order
// the user chose them. The dialogs are shown on the main thread only.

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class IOrviBizView;
class TOrviDataTable;
class TOrviListSelectQueryInfo;
class TOrviListSelectSpecResult;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;
class TOrviTableMap;
struct TOrviBizPageService;

// One run of a list-select interface with a query body; the dialog may run
// it again (another page, a search).
class IOrviListSelectSpecQuery
{
public:
    virtual ~IOrviListSelectSpecQuery() = default;
    // The result for the query body as it stands now, or none; results
    // stay valid while the query lives.
    virtual TOrviListSelectSpecResult *Execute() = 0;
};

using TOrviListSelectSpecQueryMaker = std::function<std::unique_ptr<IOrviListSelectSpecQuery>(
    IOrviBizView &AView, TOrviListSelectQueryInfo &AQueryInfo, const TOrviQueryFuncDataSrc &ADataSrc)>;
// True on a choice: ASpec is the dialog's final result and ASelectDataRows
// the rows chosen in it.
using TDataListSelectViewExecute = std::function<bool(
    const TOrviBizPageService &ABizPageService, TOrviListSelectSpecResult *&ASpec, IOrviListSelectSpecQuery &AQuery,
    std::vector<int> &ASelectDataRows, bool AMultiSelect)>;
// True on a choice, with ASelectDataRows filled; ATemplateName keys the
// dialog's column settings.
using TOrviDataTableSelectViewExecute = std::function<bool(
    const TOrviBizPageService &ABizPageService, bool AMultiSelect, std::vector<int> &ASelectDataRows,
    TOrviDataTable &ASrcTable, TOrviTableMap &ATableMap, const QString &ATemplateName)>;

// Each replaces what is installed; an empty function restores the default.
void SetListSelectSpecQueryMaker(TOrviListSelectSpecQueryMaker AMaker);
void SetDataListSelectView(TDataListSelectViewExecute AExecute);
void SetDataTableSelectView(TOrviDataTableSelectViewExecute AExecute);

std::unique_ptr<IOrviListSelectSpecQuery> MakeListSelectSpecQuery(IOrviBizView &AView,
                                                                  TOrviListSelectQueryInfo &AQueryInfo,
                                                                  const TOrviQueryFuncDataSrc &ADataSrc);
// A synchronous run through ARunSpecManager, which (like the query body and
// the source) the caller keeps while the query lives.
std::unique_ptr<IOrviListSelectSpecQuery> MakeListSelectSpecQuery(TOrviRunSpecManager &ARunSpecManager,
                                                                  TOrviListSelectQueryInfo &AQueryInfo,
                                                                  const TOrviQueryFuncDataSrc &ADataSrc);
bool ExecuteDataListSelectView(const TOrviBizPageService &ABizPageService, TOrviListSelectSpecResult *&ASpec,
                               IOrviListSelectSpecQuery &AQuery, std::vector<int> &ASelectDataRows,
                               bool AMultiSelect);
bool ExecuteDataTableSelectView(const TOrviBizPageService &ABizPageService, bool AMultiSelect,
                                std::vector<int> &ASelectDataRows, TOrviDataTable &ASrcTable,
                                TOrviTableMap &ATableMap, const QString &ATemplateName);
