/*
 * Turns the parameter bar's values into one list select query and shows its result in the list
 * dialog. InitView must run first: it makes the query info that DoQuery fills and sends, and the
 * query helper is given that same object for later pages. A refused parameter or a missing result
 * ends the query without a dialog.
 */
#include "ListSelectDataSpecTestView.h"

#include "DataListSelectView.h"
#include "OrviDataRow.h"
#include "OrviDataSpecDefine.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviFieldParam.h"
#include "OrviParamManagerToolBarHelper.h"
#include "OrviQueryInfo.h"

#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TListSelectDataSpecTestView::TListSelectDataSpecTestView(QWidget *AOwner) : TOrviDataSpecTestBaseView(AOwner)
{
    setWindowTitle(QStringLiteral("测试"));
    resize(600, 80);
    auto *layout = new QVBoxLayout(this);
    tbQuery = new QToolBar(this);
    tbQuery->setObjectName(QStringLiteral("tbQuery"));
    layout->addWidget(tbQuery);
    layout->addStretch();
}

TListSelectDataSpecTestView::~TListSelectDataSpecTestView() = default;

void TListSelectDataSpecTestView::InitView(TOrviDataSpecDefine &ASpecDefine)
{
    FQueryInfo = std::make_unique<TOrviListSelectQueryInfo>(true);
    const TOrviFieldParamManager &params = ASpecDefine.GetParamManager();
    FHasParams = params.Count() > 0;
    if (FHasParams)
        InitParamToolBar(params, *tbQuery);
    AddQueryButton(*tbQuery);
}

void TListSelectDataSpecTestView::DoQuery()
{
    // InitParamToolBar runs only for a definition with parameters, so FHasParams is asked before
    // the bar.
    if (FHasParams && !ParamToolBar()->BuildQueryInfo(FQueryInfo->ParamValueList()))
        return;
    // The cast gives null both for no result and for one of another kind.
    auto *result = dynamic_cast<TOrviListSelectSpecResult *>(RunSpecOnThread(FQueryInfo->SaveToJson()));
    if (!result)
        return;
    // Later pages of the list dialog go through the helper, to the test's
    // runner thread.
    FQueryHelper = std::make_unique<TOrviListSelectSpecQueryHelper>(GetRunSpecManager(), *DataSrc(), FQueryInfo.get());
    FQueryHelper->RunOnThread(WaitedRunner());
    std::vector<std::unique_ptr<TOrviDataRow>> rows;
    TDataListSelectView::Execute(FBizPageService, result, false, rows, FQueryHelper.get());
}
