/*
 * Ties the shared parameter bar logic to one page: the constructor prepares a run manager of its
 * own and hands it on with the toolbar and the query callback, and the overrides decide what may
 * be removed and when the bar shows.
 */
#include "OrviQueryStateParamCtrlsBar.h"

#include "OrviFieldParam.h"
#include "OrviRunSpecManager.h"

#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

TOrviQueryStateParamCtrlsBar::TOrviQueryStateParamCtrlsBar(const TOrviBizPageService &ABizPageService,
                                                           TDoQueryProc AQueryProc, QToolBar &AToolBarParamQueryBar)
    : FRunSpecManager(std::make_unique<TOrviRunSpecManager>()), FToolBar(AToolBarParamQueryBar)
{
    InitBizPageService(ABizPageService);
    // The run manager is set up before Init receives a reference to it.
    FRunSpecManager->InitBizPageService(ABizPageService);
    FRunSpecManager->InitDataSpecCataList();
    Init(AToolBarParamQueryBar, *FRunSpecManager, std::move(AQueryProc));
}

TOrviQueryStateParamCtrlsBar::~TOrviQueryStateParamCtrlsBar() = default;

bool TOrviQueryStateParamCtrlsBar::CanRemoveItem(QAction &AItem)
{
    const QWidget *widget = FToolBar.widgetForAction(&AItem);
    // An action without a widget cannot be the title and may go.
    return !widget || widget->objectName() != u"lblQueryTitle";
}

void TOrviQueryStateParamCtrlsBar::UpdateToolBar(const TOrviFieldParamManager &AFieldParamManager)
{
    TOrviParamManagerToolBarHelper::UpdateToolBar(AFieldParamManager);
    FToolBar.setVisible(AFieldParamManager.Count() > 0);
}
