#pragma once
// Performers: a performer runs one procedure for one step. It makes the
// procedure's executor, binds it to the code-block context and the
// continuation, builds the parameter values and runs it. A performer lives
// for one step (RunPerformer frees it). Main thread.

#include "OrviBizFormProcedureExecutor.h"

#include <memory>

class IOrviBizView;
class TOrviClientProcedure;

class TOrviProcedurePerformer
{
public:
    TOrviProcedurePerformer();
    virtual ~TOrviProcedurePerformer();
    TOrviProcedurePerformer(const TOrviProcedurePerformer &) = delete;
    TOrviProcedurePerformer &operator=(const TOrviProcedurePerformer &) = delete;

    // Keeps both; the view is the context's.
    void Init(IOrviCodeBlockContext &AContent, const TOrviNextExecuteEvent &ANextProc);
    // True: the code block goes on.
    virtual bool Execute(TOrviClientProcedure &AProcedure) = 0;

protected:
    // The procedure's new executor, given the context, the continuation and
    // the worker when there is one; none when the kind makes none.
    TspRef<IOrviProcedureExecutor> PrepareExecutor(TOrviClientProcedure &AProcedure,
                                                   IOrviParamValueInvoker *AParamWorker = nullptr);
    // The procedure's settings interface; a procedure lacking it raises
    // EOrviDevIntfNoImpException naming its class and the interface.
    template <class TIntf>
    static TIntf &SettingsOf(TOrviClientProcedure &AProcedure, const char *AIntfName)
    {
        auto *result = dynamic_cast<TIntf *>(&AProcedure);
        if (!result)
            RaiseNoSettings(AProcedure, AIntfName);
        return *result;
    }
    // The values of the bindings, evaluated in the context.
    bool BuildParamValueList(TOrviParamValueList &AParamValueList, const TOrviParamBindManager &AParamBindList);

    IOrviBizView *FViewAccess = nullptr;
    TspRef<IOrviCodeBlockContext> Context;
    TOrviNextExecuteEvent FNextProc;

private:
    [[noreturn]] static void RaiseNoSettings(const TOrviClientProcedure &AProcedure, const char *AIntfName);
};

// Runs procedures whose parameters are bound by expressions
// (IProcedureParamConfig): the executor gets the evaluated values. A
// procedure without that interface raises EOrviDevIntfNoImpException.
class TOrviParamBindProceudrePerformer : public TOrviProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override;
};
