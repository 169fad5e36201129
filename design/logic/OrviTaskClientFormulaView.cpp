/*
 * Opens the client formula editor on the form event tree alone: Execute creates the dialog on the
 * stack, and shows it modally only if UpdateViewByParam could load the parameters.
 */
#include "OrviTaskClientFormulaView.h"

#include "OrviUpdateScope.h"

bool TOrviTaskClientFormulaView::Execute(const TOrviClientFormulaViewParam &AFormulaViewParam,
                                         TOrviEventRegister *AEventRegister)
{
    (void)AEventRegister;
    TOrviTaskClientFormulaView view;
    return view.UpdateViewByParam(AFormulaViewParam) && view.ShowDlg();
}

bool TOrviTaskClientFormulaView::UpdateViewByParam(const TOrviClientFormulaViewParam &AFormulaViewParam)
{
    InitParam(AFormulaViewParam);
    if (!InitView(AFormulaViewParam.ClientFormula, AFormulaViewParam.BizTemplate, nullptr))
        return false;
    UpdateView();
    // Cleared last, so that nothing set while the view was being filled counts as an edit.
    SetIsChanged(false);
    return true;
}

void TOrviTaskClientFormulaView::BuildTrees(const QString &ATemplateType, const TOrviEventRegister *AEventRegister)
{
    (void)ATemplateType;
    (void)AEventRegister;
    // The scope object lasts to the end of the method and so covers both calls below.
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    BuildFormEventTree(nullptr, false);
    ShowTabs(true, false);
}
