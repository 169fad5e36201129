#include "OrviFormStateProcedures.h"

#include "OrviBizViewIntf.h"

TspRef<IOrviProcedureExecutor> TOrviSaveFormProcedure::CreateExecuter()
{
    return spNew<TOrviSaveFormExecutor>();
}

bool TOrviSaveFormExecutor::DoExecute(TOrviParamValueList *)
{
    FBizForm->FinishEdit();
    return FBizForm->Save();
}
