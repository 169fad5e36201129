#pragma once
// The procedure handler of sheet forms: it picks the performer by the
// procedure's kind name; a kind forms do not run is passed over and the
// block goes on.

#include "OrviProcedureHandler.h"

class TOrviClientEventAnalyser;

class TOrviInnerProcedureHandler : public TOrviProcedureHandler
{
public:
    explicit TOrviInnerProcedureHandler(TOrviClientEventAnalyser &AAnalyser) : FAnalyser(AAnalyser) {}

    bool ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                          const TOrviNextExecuteEvent &ANextProc) override;
    // None for a kind forms do not run.
    std::unique_ptr<TOrviProcedurePerformer> CreatePerformer(const QString &AKindName) const;

private:
    TOrviClientEventAnalyser &FAnalyser;
};
