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

void TOrviDataSpecTestBaseView::SetQueryTimeout(std::chrono::milliseconds ATimeout)
{
    FQueryTimeout = ATimeout;
    if (FWaitedRunner)
        FWaitedRunner->SetTimeout(ATimeout);
}

TOrviWaitedSpecRunner &TOrviDataSpecTestBaseView::WaitedRunner()
{
    if (!FWaitedRunner) {
        FThreadManager = std::make_unique<TOrviDataSpecThreadManager>(GetRunSpecManager());
        FWaitedRunner = std::make_unique<TOrviWaitedSpecRunner>(*FThreadManager, FQueryTimeout);
    }
    return *FWaitedRunner;
}

TOrviDataSpecResult *TOrviDataSpecTestBaseView::RunSpecOnThread(const QString &AQueryParams)
{
    TOrviWaitedSpecRunner &runner = WaitedRunner();
    // Whatever an earlier run left out is silenced.
    FThreadManager->Cancel();
    return runner.Run(*DataSrc(), AQueryParams);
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
