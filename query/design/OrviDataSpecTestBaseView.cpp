#include "OrviDataSpecTestBaseView.h"

#include "ErrorView.h"
#include "OrviDataSpecDefine.h"
#include "OrviDataSpecThread.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviException.h"
#include "OrviModalForm.h"
#include "OrviParamManagerToolBarHelper.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

TOrviDataSpecTestBaseView::TOrviDataSpecTestBaseView(QWidget *AOwner) : TOrviBizPageServiceView(AOwner) {}

TOrviDataSpecTestBaseView::~TOrviDataSpecTestBaseView() = default;

TOrviRunSpecManager &TOrviDataSpecTestBaseView::GetRunSpecManager()
{
    if (!FRunSpecManager)
        FRunSpecManager = std::make_unique<TOrviRunSpecManager>(nullptr, QString(), FBizPageService);
    return *FRunSpecManager;
}

TOrviDataSpecResult *TOrviDataSpecTestBaseView::RunSpecOnThread(const QString &AQueryParams)
{
    if (!FThreadManager)
        FThreadManager = std::make_unique<TOrviDataSpecThreadManager>(GetRunSpecManager());
    // The previous run's result goes with it.
    FThreadManager->Cancel();
    return FThreadManager->ExecuteAndWait(*DataSrc(), AQueryParams, FQueryTimeout);
}

void TOrviDataSpecTestBaseView::AddQueryButton(QToolBar &AToolBar)
{
    auto *button = new QToolButton(&AToolBar);
    button->setText(QStringLiteral("查询"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFixedWidth(61);
    connect(button, &QToolButton::clicked, this, [this] { RunQuery(); });
    AToolBar.addWidget(button);
}

void TOrviDataSpecTestBaseView::RunQuery()
{
    if (FIsQuerying)
        return;
    FIsQuerying = true;
    const auto done = qScopeGuard([this] { FIsQuerying = false; });
    ShowingException([this] {
        try {
            DoQuery();
        } catch (std::exception &E) {
            // Also a server's own error shows what was being done.
            ReraiseWithContext(QStringLiteral("查询出错!"), E, TOrviAppend::Append);
        }
    });
}

void TOrviDataSpecTestBaseView::InitParamToolBar(const TOrviFieldParamManager &AParams, QToolBar &AToolBar)
{
    FParamManagerToolBarHelper = std::make_unique<TOrviParamManagerToolBarHelper>();
    FParamManagerToolBarHelper->InitBizPageService(FBizPageService);
    FParamManagerToolBarHelper->Init(AToolBar, GetRunSpecManager(), {});
    FParamManagerToolBarHelper->UpdateToolBar(AParams);
}

bool TOrviDataSpecTestBaseView::BuildQueryInfo()
{
    return !FParamManagerToolBarHelper || !FQueryInfo
           || FParamManagerToolBarHelper->BuildQueryInfo(FQueryInfo->ParamValueList());
}

void TOrviDataSpecTestBaseView::ShowTest(const TOrviBizPageService &ABizPageService, TOrviDataSpecDefine &ASpecDefine)
{
    InitBizPageService(ABizPageService);
    FDataSrc = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(&ASpecDefine, true);
    InitView(ASpecDefine);
    ShowModalForm(*this);
}
