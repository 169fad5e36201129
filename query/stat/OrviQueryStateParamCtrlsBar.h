#pragma once
// The parameter bar of a query-statistics page: the query parameter bar
// with a run manager of its own, bound to the page, whose title item
// "lblQueryTitle" ("参数:") stays when the bar is cleared. The bar shows
// exactly when the template has parameters. Main thread.

#include "OrviParamManagerToolBarHelper.h"

#include <memory>

class TOrviRunSpecManager;

class TOrviQueryStateParamCtrlsBar : public TOrviParamManagerToolBarHelper
{
public:
    TOrviQueryStateParamCtrlsBar(const TOrviBizPageService &ABizPageService, TDoQueryProc AQueryProc,
                                 QToolBar &AToolBarParamQueryBar);
    ~TOrviQueryStateParamCtrlsBar() override;

    bool CanRemoveItem(QAction &AItem) override;
    void UpdateToolBar(const TOrviFieldParamManager &AFieldParamManager) override;

private:
    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    QToolBar &FToolBar;
};
