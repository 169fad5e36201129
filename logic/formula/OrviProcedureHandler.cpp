/*
 * Runs one performer for one procedure, calling Init before Execute because Execute relies on the
 * context and continuation set there, and adds the procedure's caption to the error when a
 * standard exception leaves either call.
 */
#include "OrviProcedureHandler.h"

#include "OrviClientProcedure.h"
#include "OrviException.h"
#include "OrviProcedurePerformer.h"

bool TOrviProcedureHandler::RunPerformer(std::unique_ptr<TOrviProcedurePerformer> APerformer,
                                         TOrviClientProcedure &AProcedure, const TOrviNextExecuteEvent &ANextProc,
                                         IOrviCodeBlockContext &AContext)
{
    if (!APerformer)
        return true;
    try {
        APerformer->Init(AContext, ANextProc);
        return APerformer->Execute(AProcedure);
    } catch (std::exception &E) {
        ReraiseWithContextFmt(QStringLiteral("执行[%1]操作时出错"), E, TOrviAppend::NoAppend, AProcedure.Caption);
    }
}
