#pragma once
// The executors of the data-source procedures: each builds its kind's table
// (BuildDataSrcTable), which, with the definition's compose flag, becomes
// one row before the rest of the code block runs over it. The form filler
// uses ExecuteDataSrcTable alone to fill a field from a data source.
//
// A step that needs a dialog or a message layer runs on the main thread
// only; called from another thread it raises at once instead of waiting for
// the main thread, which may itself be waiting for that thread.
//
// The list-select run also goes in three steps, so that a caller can have
// only the request made on a worker: PrepareQuery evaluates the bindings
// (main thread), RunQuery posts the query (any thread), FinishDataSrcTable
// builds the table, with the dialog when it shows one (main thread).

#include "OrviBizFormProcedureExecutor.h"

#include <memory>
#include <vector>

class IOrviBizView;
class IOrviListSelectSpecQuery;
class TOrviDataSrcProcedure;
class TOrviFieldMap;
class TOrviListSelectFuncDataSrcProcedure;
class TOrviListSelectQueryInfo;
class TOrviListSelectSpecResult;

// Offered beside IOrviProcedureExecutor by every data-source executor.
class IOrviDataSrcProcedureExecutor : public virtual IInterface
{
public:
    // True to go on; ASrcTable may stay empty.
    virtual bool ExecuteDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                                     std::unique_ptr<TOrviDataTable> &ASrcTable) = 0;
};

class TOrviDataSrcProcedureExecutor : public TOrviDataSrcBaseExecutor, public IOrviDataSrcProcedureExecutor
{
public:
    explicit TOrviDataSrcProcedureExecutor(TOrviDataSrcProcedure &ADataSrcProcedure);

    bool ExecuteDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                             std::unique_ptr<TOrviDataTable> &ASrcTable) override;
    // With the definition's compose flag the table becomes one row.
    void ComposeRows(std::unique_ptr<TOrviDataTable> &ASrcTable) const;

protected:
    // False stops the code block.
    virtual bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                                   std::unique_ptr<TOrviDataTable> &ASrcTable) = 0;
    QString GetDataSrcVarName() override;
    // The table for the view of the code block's context.
    bool DoExecute(TOrviParamValueList *AParamList, std::unique_ptr<TOrviDataTable> &ADataTable) override;

    // Raises a client error naming ADialog off the main thread.
    static void CheckDialogThread(const QString &ADialog);
    // Leaves ATable holding the rows of those indexes only, in that order;
    // the others are freed.
    static void KeepChosenRows(TOrviDataTable &ATable, const std::vector<int> &ASelectDataRows);

    TOrviDataSrcProcedure &FDataSrcProcedure;
};

class TOrviListSelectDataSrcProcedureExecutor : public TOrviDataSrcProcedureExecutor
{
public:
    explicit TOrviListSelectDataSrcProcedureExecutor(TOrviListSelectFuncDataSrcProcedure &AProcedure);
    ~TOrviListSelectDataSrcProcedureExecutor() override;

    // The field being filled: an old binding of it learns its fill item from the result.
    void InitDataSpecField(TOrviFieldMap *AField) { FField = AField; }

    void PrepareQuery(IOrviBizView &AView);
    void RunQuery();
    // False when the query gave no result or the dialog was cancelled.
    bool FinishDataSrcTable(IOrviBizView &AView, std::unique_ptr<TOrviDataTable> &ASrcTable);

protected:
    // Runs the interface; with the dialog the table holds the rows chosen,
    // else all rows. A paged run gives the table "_pageCount", "_pageIndex"
    // (from 1), "_pageSize" and "_totalCount".
    bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                           std::unique_ptr<TOrviDataTable> &ASrcTable) override;

private:
    void UpgradeFieldSpecMap(const TOrviListSelectSpecResult &AResult) const;
    // The list-select dialog over AResult; on a choice the table of its
    // final result, holding the rows chosen, whose page info AResult takes.
    bool SelectResultRows(IOrviBizView &AView, IOrviListSelectSpecQuery &AQuery, TOrviListSelectSpecResult &AResult,
                          std::unique_ptr<TOrviDataTable> &ASrcTable);
    bool IsShowDialog(const TOrviListSelectSpecResult &AResult) const;

    TOrviFieldMap *FField = nullptr;
    TOrviListSelectFuncDataSrcProcedure &FProcedure;
    std::unique_ptr<TOrviListSelectQueryInfo> FQueryInfo;
    std::unique_ptr<IOrviListSelectSpecQuery> FQuery;
    TOrviListSelectSpecResult *FResult = nullptr;
};
