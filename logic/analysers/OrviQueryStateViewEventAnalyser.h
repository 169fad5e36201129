#pragma once
// The analyser of the query-statistics page: the base form-list analyser
// whose procedure handler runs the kinds that make sense over statistics
// rows. Main thread.

#include "OrviBaseFormListEventAnalyser.h"
#include "OrviProcedureHandler.h"

class TOrviQueryStateViewEventAnalyser : public TOrviBaseFormListEventAnalyser
{
public:
    using TOrviBaseFormListEventAnalyser::TOrviBaseFormListEventAnalyser;

    std::unique_ptr<TOrviProcedureHandler> CreateProcedureHandler() override;
};

namespace OrviQueryStateViewEventAnalyser {

// Kind names compare exactly; a kind statistics do not run (among them
// "assignValue" and "openFormlistForm") is passed over and the block goes on.
class TOrviInnerProcedureHandler : public TOrviProcedureHandler
{
public:
    explicit TOrviInnerProcedureHandler(TOrviQueryStateViewEventAnalyser &AAnalyser) : FAnalyser(AAnalyser) {}

    bool ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                          const TOrviNextExecuteEvent &ANextProc) override;
    // None for a kind statistics do not run.
    std::unique_ptr<TOrviProcedurePerformer> CreatePerformer(const QString &AKindName) const;

private:
    TOrviQueryStateViewEventAnalyser &FAnalyser;
};

} // namespace OrviQueryStateViewEventAnalyser
