#pragma once
// The run of an assign-value procedure: the source rows are written into
// the records of the destination table through the fill items, inserting,
// updating, matching by row and column or clearing as the fill
// configuration says. The view must offer IOrviBizObjectCtrlFunc.
//
// A concurrent procedure with a data source lets its block go on at once:
// its task fetches the rows and fills on the main thread later. Only the
// request of a list-select source is made on a worker thread; its bindings
// are evaluated before, and every other step of a source (dialogs, the
// form's own tables, the clipboard, the event's data, questions, Excel
// files) runs on the main thread just before the fill.
//
// Every 500 rows a long fill lets the event loop run, without user input
// and with the view's GUI tasks (form timer ticks among them) held until the
// fill ends. Main thread, except the task's first run.

#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizObjectSet.h"
#include "OrviBizViewTask.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

class IOrviBizObjectCtrlFunc;
class TOrviAssignValueProcedure;
class TOrviBizObjectFillDefine;
class TOrviDataFillMapList;
class TOrviDataSrcProcedure;
class TOrviDataRow;
class TOrviDataTable;
class TOrviDataTableDataList;
class TGxComObject;
class TOrviListSelectDataSrcProcedureExecutor;
enum TOrviAssignType : std::uint8_t;

class IOrviDoAssignValue : public virtual IInterface
{
public:
    // ADataSrc may be none: the items are then evaluated once, against one
    // empty row. True.
    virtual bool DoAssignValue(TOrviDataTable *ADataSrc) = 0;
};

class TOrviAssignValueExecutor : public TOrviBizProcessBaseExecutor, public IOrviDoAssignValue
{
public:
    TOrviAssignValueExecutor();
    ~TOrviAssignValueExecutor() override;

    void InitProcedure(TOrviAssignValueProcedure &AAssignValueProcedure);
    // Raises "当前表单不支持接口IOrviBizObjectCtrlFunc, 请联系开发人员检查!"
    // for a view without it.
    void Init(IOrviCodeBlockContext &AContext) override;
    bool DoAssignValue(TOrviDataTable *ADataSrc) override;

    // How often fills of this process let the event loop run.
    static int YieldCount();

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;

private:
    class TFillScope;

    void FillSingleRecord(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc);
    void FillMultiRecord(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc);
    void InsertAfterTrigger(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc);
    void UpdateTrigger(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc);
    void AppendToTable(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc);
    void UpdateAll(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc);
    void MatchRowCol(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc);
    void AppendUnmatched(TOrviBizObjectSet &ASet, TOrviDataFillMapList &AList, TOrviDataTableDataList &ARows);
    void ExtendTable(TOrviBizObjectSet &ASet);

    // The fill set of the list's fields, their indexes looked up in it.
    IOrviBizObjectSet &PrepareFill(TOrviBizObjectSet &ASet, TOrviDataFillMapList &AList,
                                   std::initializer_list<TOrviAssignType> AAssignTypes);
    static void LoadFieldIndexes(IOrviBizObjectSet &AFillSet, TOrviDataFillMapList &AList);
    void WriteRecord(IOrviBizObjectSet &AFillSet, TOrviDataFillMapList &AList, TOrviBizObject *ABizObject,
                     TOrviDataRow *ARow);
    void ClearRecord(IOrviBizObjectSet &AFillSet, TOrviDataFillMapList &AList, TOrviBizObject *ABizObject);
    void NotifyChanged(IOrviBizObjectSet &AFillSet, TOrviDataFillMapList &AList, TOrviBizObject *ABizObject);
    void AutoSizeAll(IOrviBizObjectSet &AFillSet);
    // Lets the event loop run when ANumber is a positive multiple of 500.
    static void Progress(int ANumber);
    void Bind(const QString &AName, TGxComObject *AObject);

    bool FIsAutoSizeBizObject = false;
    bool FHasAssignedObj = false;
    bool FCanAutoExtend = false;
    TOrviEdgeSides FAutoExtendSet = 0;
    TOrviAssignValueProcedure *FAssignValueProcedure = nullptr;
    IOrviBizObjectCtrlFunc *FBizObjectCtrlFunc = nullptr;
    TFillScope *FFillScope = nullptr;
};

// The concurrent run: created on the main thread, run once on a worker
// (the request of a list-select source) and once on the main thread (the
// rest of the source and the fill). It counts as a running assign-value
// task of the view from Queue until its end; a view freed in between gets
// nothing, and the table goes with the task.
class TOrviAssignValueExecutorTask : public TOrviBizViewGuiTask
{
public:
    TOrviAssignValueExecutorTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                 IOrviDoAssignValue &AAssignValueExecutor, TOrviAssignValueProcedure &AProcedure,
                                 IOrviCodeBlockContext &AExecutorCodeContext);
    ~TOrviAssignValueExecutorTask() override;

    // Main thread: evaluates the source's bindings, registers with the
    // view and hands the task to the view's workers.
    void Queue();

protected:
    // The worker's run always takes place: it hands over or lets go.
    bool CanExecute() override;
    void DoExecute() override;
    void DoTriggerFreed() override;

private:
    void FetchRows();
    void FillRows();
    // Main thread: what the task holds of the main thread's objects goes.
    void Finish();
    // Any thread.
    void ReleaseOnMainThread();

    std::unique_ptr<TOrviDataTable> FDataTable;
    TOrviAssignValueProcedure *FAssignValueProcedure;
    TspRef<IOrviCodeBlockContext> FExecutorCodeContext;
    TspRef<IOrviDoAssignValue> FAssignValueExecutor;
    bool FIsGetDataTabling = true;
    std::unique_ptr<TOrviDataSrcProcedure> FListSelectProcedure;
    TspRef<IOrviProcedureExecutor> FListSelectExecutor;
    TOrviListSelectDataSrcProcedureExecutor *FListSelect = nullptr;
};
