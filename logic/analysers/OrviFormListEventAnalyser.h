#pragma once
// The analyser of form list pages: the base form-list analyser over the
// user template whose forms the list shows. It enables the buttons by the
// selected record and its lock state, shows "s_newChild" only for a tree
// and "s_showCustomFilter" only for an advanced query in a dialog, hides
// "s_designTemplate", and hides "s_open" beside a visible "s_edit". Its
// procedure handler runs the kinds that make sense in a list. Main thread.

#include "OrviBaseFormListEventAnalyser.h"
#include "OrviProcedureHandler.h"

class TOrviUserTemplate;

class TOrviFormListEventAnalyser : public TOrviBaseFormListEventAnalyser
{
public:
    using TOrviBaseFormListEventAnalyser::TOrviBaseFormListEventAnalyser;

    // Borrowed.
    void InitSrcTemplate(TOrviUserTemplate *ASrcTemplate) { FSrcTemplate = ASrcTemplate; }
    TOrviUserTemplate *SrcTemplate() const { return FSrcTemplate; }

    std::unique_ptr<TOrviProcedureHandler> CreateProcedureHandler() override;
    void UpdateToolBar() override;
    void UpdateToolBarBtn(TOrviToolBarBtn &ABtn) override;
    bool BizObjectSelectChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject) override;

private:
    // "办理" in the list of "待办事项", else "编辑".
    QString EditCaption();
    bool HasDlgCustomFilter() const;

    TOrviUserTemplate *FSrcTemplate = nullptr;
};

// Kind names compare exactly; a kind lists do not run is passed over and
// the block goes on.
class TOrviFormListProcedureHandler : public TOrviProcedureHandler
{
public:
    explicit TOrviFormListProcedureHandler(TOrviFormListEventAnalyser &AAnalyser) : FAnalyser(AAnalyser) {}

    bool ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                          const TOrviNextExecuteEvent &ANextProc) override;
    // None for a kind lists do not run.
    std::unique_ptr<TOrviProcedurePerformer> CreatePerformer(const QString &AKindName) const;

private:
    TOrviFormListEventAnalyser &FAnalyser;
};
