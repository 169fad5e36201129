#pragma once
// The client formula editor of a workflow task: the form tree alone,
// without the register's groups and the state events, on the "表单" tab;
// OK writes the working copy into the task's formula JSON in place.

#include "ClientFormulaManageView.h"

class TOrviTaskClientFormulaView : public TClientFormulaManageView
{
public:
    using TClientFormulaManageView::TClientFormulaManageView;

    // True when closed with OK. The task's editor offers no register groups.
    static bool Execute(const TOrviClientFormulaViewParam &AFormulaViewParam, TOrviEventRegister *AEventRegister);
    // The parameters taken, the tree built and its first page shown, the
    // dialog unchanged; false, after the error box, when the tree cannot be built.
    bool UpdateViewByParam(const TOrviClientFormulaViewParam &AFormulaViewParam);

protected:
    void BuildTrees(const QString &ATemplateType, const TOrviEventRegister *AEventRegister) override;
};
