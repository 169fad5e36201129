/*
 * Creates the formula view when its tab is first shown, keeps it for later visits and saves it
 * when the user moves to another tab. Init must come before the other methods; a failed save
 * brings the tab back to the front.
 */
#include "OrviDataSpecFormulaView.h"

#include "ErrorView.h"

#include <QtWidgets/QTabWidget>

#include <utility>

void TOrviDataSpecFormulaPage::Init(QTabWidget &APages, QWidget &APage, TParamMaker AParamMaker,
                                    std::function<void()> AOnChanged)
{
    FPages = &APages;
    FPage = &APage;
    FParamMaker = std::move(AParamMaker);
    FOnChanged = std::move(AOnChanged);
    APages.setTabVisible(APages.indexOf(&APage), bool(TOrviDataSpecFormulaView::Maker));
    FConnection = QObject::connect(&APages, &QTabWidget::currentChanged, &APage,
                     [this] { ShowingException([this] { PageChanged(); }); });
}

void TOrviDataSpecFormulaPage::PageChanged()
{
    if (FPages->currentWidget() == FPage) {
        FIsShown = true;
        if (FView || !TOrviDataSpecFormulaView::Maker)
            return;
        TOrviClientFormulaViewParam param = FParamMaker();
        // A caller that brings no helper gets one held by this page, so it outlives this call.
        if (!param.DataSpecHelper) {
            FDataSpecHelper = std::make_unique<TOrviDataSpecHelper>();
            FDataSpecHelper->InitPageService(param.BizPageService);
            param.DataSpecHelper = FDataSpecHelper.get();
        }
        FView = TOrviDataSpecFormulaView::Maker(*FPage, param);
        if (FView)
            FView->OnChanged = [this](TOrviBaseDlg *) { FOnChanged(); };
        return;
    }
    // The flag is cleared before Save, because a failed Save switches back to this page and so
    // re-enters PageChanged, which sets it again.
    if (std::exchange(FIsShown, false) && !Save())
        FPages->setCurrentWidget(FPage);
}

bool TOrviDataSpecFormulaPage::Save()
{
    if (!FView || FView->Save())
        return true;
    FPages->setCurrentWidget(FPage);
    return false;
}
