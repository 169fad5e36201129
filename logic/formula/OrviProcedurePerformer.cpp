/*
 * Prepares a procedure's executor with the context and continuation stored by Init, then runs it
 * with the evaluated parameter values. Init has to come first, since PrepareExecutor and
 * BuildParamValueList both dereference Context.
 */
#include "OrviProcedurePerformer.h"

#include "OrviClientProcedure.h"
#include "OrviCodeBlockContext.h"
#include "OrviException.h"
#include "OrviParamBindManager.h"
#include "OrviParamValueBuilder.h"
#include "OrviParamValueList.h"

TOrviProcedurePerformer::TOrviProcedurePerformer() = default;

TOrviProcedurePerformer::~TOrviProcedurePerformer() = default;

void TOrviProcedurePerformer::Init(IOrviCodeBlockContext &AContent, const TOrviNextExecuteEvent &ANextProc)
{
    Context = &AContent;
    FNextProc = ANextProc;
    FViewAccess = AContent.GetBizForm();
}

TspRef<IOrviProcedureExecutor> TOrviProcedurePerformer::PrepareExecutor(TOrviClientProcedure &AProcedure,
                                                                        IOrviParamValueInvoker *AParamWorker)
{
    TspRef<IOrviProcedureExecutor> result = AProcedure.CreateExecuter();
    if (!result)
        return result;
    // The executor is fully bound here, before it is handed back, so callers only have to run it.
    result->Init(*Context);
    result->SetOnNextExectueEvent(FNextProc);
    if (AParamWorker)
        result->InitParamValueVorker(AParamWorker);
    return result;
}

bool TOrviProcedurePerformer::BuildParamValueList(TOrviParamValueList &AParamValueList,
                                                  const TOrviParamBindManager &AParamBindList)
{
    return TOrviParamValueBuilder(*Context).Build(AParamBindList, AParamValueList);
}

// Kept out of the SettingsOf template, so the header needs neither the exception class nor the
// full procedure class.
void TOrviProcedurePerformer::RaiseNoSettings(const TOrviClientProcedure &AProcedure, const char *AIntfName)
{
    throw EOrviDevIntfNoImpException(AProcedure.ClassName(), QString::fromLatin1(AIntfName));
}

bool TOrviParamBindProceudrePerformer::Execute(TOrviClientProcedure &AProcedure)
{
    // Fetched first, so a procedure without the interface raises before an executor is made or an
    // expression evaluated.
    auto &config = SettingsOf<IProcedureParamConfig>(AProcedure, "IProcedureParamConfig");
    TOrviParamValueList values;
    const TspRef<IOrviProcedureExecutor> executor = PrepareExecutor(AProcedure);
    const TOrviParamBindManager &bindings = config.GetParamBindList();
    // Without bindings nothing is evaluated, and the executor gets an empty list rather than null.
    if (bindings.Count() > 0 && !BuildParamValueList(values, bindings))
        return false;
    return executor->Execute(&values);
}
