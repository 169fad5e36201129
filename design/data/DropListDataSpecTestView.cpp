/*
 * Tries a drop list definition by filling a combo box with what it yields. InitView keeps the
 * definition and prepares the toolbar, showing the window may schedule a run, and DoQuery turns
 * the result into combo items. FQueryInfo links these steps: InitView creates it only for a table
 * source with parameters, and DoQuery then sends the filled query as the request body, otherwise
 * an empty one. InitView must therefore run before the view is shown.
 */
#include "DropListDataSpecTestView.h"

#include "OrviDataSpecResult.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviFieldParam.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace DropListDataSpecTestViewP {

constexpr int AutoQueryDelayMs = 800;

} // namespace DropListDataSpecTestViewP

TDropListDataSpecTestView::TDropListDataSpecTestView(QWidget *AOwner) : TOrviDataSpecTestBaseView(AOwner)
{
    setWindowTitle(QStringLiteral("测试"));
    resize(540, 68);
    auto *layout = new QVBoxLayout(this);
    tbQuery = new QToolBar(this);
    tbQuery->setObjectName(QStringLiteral("tbQuery"));
    layout->addWidget(tbQuery);
    auto *result = new QHBoxLayout;
    result->addWidget(new QLabel(QStringLiteral("运行结果"), this));
    cbbResult = new QComboBox(this);
    cbbResult->setObjectName(QStringLiteral("cbbResult"));
    result->addWidget(cbbResult, 1);
    layout->addLayout(result);
}

void TDropListDataSpecTestView::InitView(TOrviDataSpecDefine &ASpecDefine)
{
    FDataSpecDefine = dynamic_cast<TOrviDropListDataSpecDefine *>(&ASpecDefine);
    if (!FDataSpecDefine)
        return;
    // Typing is offered exactly when the interface forbids it.
    cbbResult->setEditable(!FDataSpecDefine->IsAllowInput);
    if (!FDataSpecDefine->IsDataFromTable)
        return;
    TOrviFieldParamManager &params = FDataSpecDefine->GetParamManager();
    if (params.Count() > 0) {
        FQueryInfo = std::make_unique<TOrviListSelectQueryInfo>(false);
        InitParamToolBar(params, *tbQuery);
    }
    AddQueryButton(*tbQuery);
}

void TDropListDataSpecTestView::showEvent(QShowEvent *AEvent)
{
    TOrviDataSpecTestBaseView::showEvent(AEvent);
    // With this as the timer's context, a view destroyed during the delay cancels the pending run.
    if (FDataSpecDefine && FDataSpecDefine->GetParamManager().Count() == 0)
        QTimer::singleShot(DropListDataSpecTestViewP::AutoQueryDelayMs, this, [this] { RunQuery(); });
}

void TDropListDataSpecTestView::DoQuery()
{
    QString body;
    if (FQueryInfo) {
        if (!BuildQueryInfo())
            return;
        body = FQueryInfo->SaveToJson();
    }
    // A failed run or a result of another type gives null here, and the list from the previous run
    // stays.
    const auto *result = dynamic_cast<const TOrviDropListSpecResult *>(RunSpecOnThread(body));
    if (!result)
        return;
    QStringList values;
    result->GetValueList(values, TOrviDropListSpecResult::TAddEmptyFirst::Yes);
    // A count of 0 or less still shows one row.
    cbbResult->setMaxVisibleItems(std::max(1, result->DropDownCount));
    cbbResult->clear();
    cbbResult->addItems(values);
    cbbResult->showPopup();
}
