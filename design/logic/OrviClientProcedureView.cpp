#include "OrviClientProcedureView.h"

#include "ExpressView.h"
#include "OrviUpdateScope.h"

void TOrviClientProcedureView::InitExpressView(TExpressView &AView)
{
    TOrviClientDefineBaseView::InitExpressView(AView);
    if (OnUpdateDataSrcToExpressionView)
        OnUpdateDataSrcToExpressionView(AView);
}

void TParamProcedureView::ShowView()
{
    const TOrviUpdateScope update(UpdateCtrl());
    InnerInitView();
    TOrviClientProcedureView::ShowView();
}

TExpressView *TParamProcedureView::GetParamExpressView()
{
    return PrepareExpressView(FParamExpressionView) ? FParamExpressionView : nullptr;
}

bool TParamProcedureView::EditByParamExpressView(QString &AText)
{
    TExpressView *view = GetParamExpressView();
    if (!view)
        return false;
    view->SetExpressStr(AText.trimmed());
    if (!view->ShowDlg())
        return false;
    AText = view->ExpressStr();
    return true;
}
