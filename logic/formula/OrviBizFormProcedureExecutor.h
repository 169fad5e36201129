#pragma once
// Procedure executors: what carries one run of one procedure out. A
// performer makes the executor (the procedure's CreateExecuter), binds it
// to the code-block context and to the continuation, and runs it with the
// parameter values. The continuation runs the rest of the code block below
// the step (graph blocks only) and answers whether it went on to its end.
//
// Executors are reference-counted and live for one run; one that goes on
// later (after a dialog) keeps the context and the continuation until then.
// Main thread.

#include "spInterfacedObject.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class IOrviBizView;
class IOrviCodeBlockContext;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviDataTable;
class TOrviParamBindManager;
class TOrviParamValueList;

// Answers true to go on.
using TOrviNextExecuteEvent = std::function<bool(IOrviCodeBlockContext &AContext)>;

// Evaluates a binding list into values, for executors that need parameters
// evaluated when they run.
class IOrviParamValueInvoker
{
public:
    virtual ~IOrviParamValueInvoker() = default;
    virtual bool BuildParamValueList(TOrviParamValueList &AParamValueList, const TOrviParamBindManager &AParamBindList) = 0;
};

class IOrviProcedureExecutor : public virtual IInterface
{
public:
    // AParamList may be none. True: the code block goes on.
    virtual bool Execute(TOrviParamValueList *AParamList) = 0;
    virtual const TOrviNextExecuteEvent &GetOnNextExectueEvent() const = 0;
    virtual void SetOnNextExectueEvent(TOrviNextExecuteEvent AValue) = 0;
    virtual void Init(IOrviCodeBlockContext &AContext) = 0;
    // The worker is borrowed for the run.
    virtual void InitParamValueVorker(IOrviParamValueInvoker *AParamValueInvoker) = 0;
};

class TOrviBizFormProcedureBaseExecutor : public TspInterfacedObject, public IOrviProcedureExecutor
{
public:
    TOrviBizFormProcedureBaseExecutor();
    ~TOrviBizFormProcedureBaseExecutor() override;

    const TOrviNextExecuteEvent &GetOnNextExectueEvent() const override { return FOnNextExectueEvent; }
    void SetOnNextExectueEvent(TOrviNextExecuteEvent AValue) override { FOnNextExectueEvent = std::move(AValue); }
    // Keeps the context and takes its business view.
    void Init(IOrviCodeBlockContext &AContext) override;
    void InitParamValueVorker(IOrviParamValueInvoker *AParamValueInvoker) override
    {
        FParamValueInvoker = AParamValueInvoker;
    }

protected:
    // The continuation's answer for AContext; true without a continuation.
    virtual bool RunNextExecute(IOrviCodeBlockContext &AContext);
    bool HasNextExecute() const { return bool(FOnNextExectueEvent); }

    // "" for an empty expression; evaluation errors pass unchanged.
    QString CalcStrExpression(const QString &AExpression);
    TOrviBizObject *GetCurBizObject();
    TOrviBizObjectSet *GetCurBizObjectSet();

    TspRef<IOrviCodeBlockContext> FContext;
    IOrviBizView *FBizForm = nullptr;
    IOrviParamValueInvoker *FParamValueInvoker = nullptr;

private:
    TOrviNextExecuteEvent FOnNextExectueEvent;
};

// An action: DoExecute, then, when it answered true, the continuation.
class TOrviBizProcessBaseExecutor : public TOrviBizFormProcedureBaseExecutor
{
public:
    bool Execute(TOrviParamValueList *AParamList) override;

protected:
    virtual bool DoExecute(TOrviParamValueList *AParamList) = 0;
};

// A data source: DoExecute makes a table, whose rows the rest of the code
// block then runs over, one run per row, with the current row reachable in
// expressions under GetDataSrcVarName. The name is bound only during those
// runs and removed however they end.
class TOrviDataSrcBaseExecutor : public TOrviBizFormProcedureBaseExecutor
{
public:
    // False when DoExecute is; without a continuation DoExecute's answer;
    // without a table the continuation's, run once; else false at the
    // first row the continuation answers false for, true after the last
    // row (so at once for a table without rows).
    bool Execute(TOrviParamValueList *AParamList) override;

protected:
    virtual QString GetDataSrcVarName() = 0;
    // May leave ADataTable empty.
    virtual bool DoExecute(TOrviParamValueList *AParamList, std::unique_ptr<TOrviDataTable> &ADataTable) = 0;

private:
    bool RunEachRow(TOrviDataTable &ADataTable);
};
