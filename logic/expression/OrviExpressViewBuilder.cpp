/*
 * Builds expression editor dialogs in two ways. The BuildExpressView overloads differ only in the
 * InitView call they hand to Prepare, which reuses or creates a dialog in the caller's variable
 * and reports failure by message and result. The other creators return a new dialog already loaded
 * with a template's data, and let exceptions reach the caller.
 */
#include "OrviExpressViewBuilder.h"

#include "ErrorView.h"
#include "ExpressView.h"

#include <exception>

bool TOrviExpressViewBuilder::Prepare(QWidget *AOwner, const TOrviBizPageService &ABizpageService,
                                      const std::function<void(TExpressView &)> &AInit, TExpressView *&AExpressView)
{
    // The variable must be null or hold a live dialog. On reuse neither the page service nor AInit
    // is applied again, so the arguments of the first successful call stay in force.
    if (AExpressView) {
        AExpressView->ClearSelectData(true);
        return true;
    }
    // Held by unique_ptr until preparation succeeds, so an exception of whatever type frees the
    // half-made dialog.
    auto view = std::make_unique<TExpressView>(AOwner);
    try {
        view->InitBizPageService(ABizpageService);
        AInit(*view);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("创建表达式视图出错!"), E, false);
        return false;
    }
    // The owner frees the dialog.
    AExpressView = view.release();
    return true;
}

bool TOrviExpressViewBuilder::BuildExpressView(QWidget *AOwner, const TOrviBizPageService &ABizpageService,
                                               bool IsShowParamNode, TExpressView *&AExpressView)
{
    return Prepare(
        AOwner, ABizpageService, [IsShowParamNode](TExpressView &AView) { AView.InitView(IsShowParamNode); },
        AExpressView);
}

bool TOrviExpressViewBuilder::BuildExpressView(QWidget *AOwner, const TOrviBizPageService &ABizpageService,
                                               bool IsShowParamNode, TOrviExpressionType AExpressionType,
                                               TExpressView *&AExpressView)
{
    return Prepare(
        AOwner, ABizpageService,
        [IsShowParamNode, AExpressionType](TExpressView &AView) { AView.InitView(IsShowParamNode, AExpressionType); },
        AExpressView);
}

std::unique_ptr<TExpressView> TOrviExpressViewBuilder::CreateParamBindExpressView(
    QWidget *AOwner, const TOrviBizPageService &ABizPageService, IOrviBizTemplate &ASrcTemplate,
    bool IsOnlySrcMasterTable, TOrviExpressionType AExpressionType)
{
    // The dialog has both a Qt parent and an owning pointer: the caller must release or destroy it
    // before AOwner is destroyed, or it would be deleted twice.
    auto view = std::make_unique<TExpressView>(AOwner);
    view->InitBizPageService(ABizPageService);
    view->InitView(false);
    view->SetSelfTemplate(&ASrcTemplate);
    UpdateDataSrcToExpressView(*view, ASrcTemplate, IsOnlySrcMasterTable, true);
    view->SetExpressionType(AExpressionType);
    return view;
}

void TOrviExpressViewBuilder::UpdateDataSrcToExpressView(TExpressView &AExpressionView,
                                                         const IOrviBizTemplate &ASrcTemplate,
                                                         bool IsOnlySrcMasterTable, bool IsClearDataBeforeUpdate)
{
    if (IsClearDataBeforeUpdate)
        AExpressionView.ClearSelectData(false);
    // The flag is inverted: IsOnlySrcMasterTable true passes false, asking for no more than the
    // master table.
    AExpressionView.UpdateSelectData(ASrcTemplate, !IsOnlySrcMasterTable);
}

std::unique_ptr<TExpressView> TOrviExpressViewBuilder::CreateSelfFormExpressView(
    QWidget *AOwner, const TOrviBizPageService &ABizPageService, IOrviBizTemplate &ASelfFormTemplate,
    TOrviExpressionType AExpressionType, bool IsOnlySrcMasterTable)
{
    // The last two arguments swap places compared with this method's own parameters.
    return CreateParamBindExpressView(AOwner, ABizPageService, ASelfFormTemplate, IsOnlySrcMasterTable,
                                      AExpressionType);
}
