#pragma once
// The analyser of the data spec pick dialogs (list select, tree select): it
// runs a data spec's client formula inside the dialog and lets only the
// procedure kinds run that make sense there. A dialog never shows a pivot
// table. Main thread.

#include "OrviDataListEventAnalyser.h"
#include "OrviProcedureHandler.h"

class TOrviTemplateFuncClientEventAnalyser : public TOrviDataListEventAnalyser
{
public:
    using TOrviDataListEventAnalyser::TOrviDataListEventAnalyser;

    bool IsInPivotTableView() override { return false; }
    std::unique_ptr<TOrviProcedureHandler> CreateProcedureHandler() override;
};

namespace OrviTemplateFuncClientEventAnalyser {

// Kind names compare exactly; a kind the pick dialogs do not run (among
// them the message boxes) is passed over and the block goes on.
class TOrviInnerProcedureHandler : public TOrviProcedureHandler
{
public:
    explicit TOrviInnerProcedureHandler(TOrviTemplateFuncClientEventAnalyser &AAnalyser) : FAnalyser(AAnalyser) {}

    bool ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                          const TOrviNextExecuteEvent &ANextProc) override;
    // None for a kind the pick dialogs do not run.
    std::unique_ptr<TOrviProcedurePerformer> CreatePerformer(const QString &AKindName) const;

private:
    TOrviTemplateFuncClientEventAnalyser &FAnalyser;
};

} // namespace OrviTemplateFuncClientEventAnalyser
