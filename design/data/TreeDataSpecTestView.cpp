/*
 * Puts a query button, after inputs for the definition's parameters if it has some, on one bar and
 * answers each query with the tree selection dialog. InitView comes first: it sets the definition
 * and query info that DoQuery uses. DoQuery fills the query info, has the result made on the
 * runner thread and hands both to the dialog.
 */
#include "TreeDataSpecTestView.h"

#include "OrviDataSpecResult.h"
#include "OrviFieldParam.h"
#include "OrviQueryInfo.h"
#include "OrviTreeSelectDataSpecDefine.h"
#include "OrviTreeSelectOperateInfo.h"
#include "TreeDataListSelectView.h"

#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TTreeDataSpecTestView::TTreeDataSpecTestView(QWidget *AOwner) : TOrviDataSpecTestBaseView(AOwner)
{
    setWindowTitle(QStringLiteral("测试"));
    resize(652, 121);
    auto *layout = new QVBoxLayout(this);
    tbQuery = new QToolBar(this);
    tbQuery->setObjectName(QStringLiteral("tbQuery"));
    layout->addWidget(tbQuery);
    layout->addStretch();
}

void TTreeDataSpecTestView::InitView(TOrviDataSpecDefine &ASpecDefine)
{
    // A definition of another kind leaves the pointer null: the bar stays empty and DoQuery
    // returns at once.
    FDataSpecDefine = dynamic_cast<TOrviTreeSelectDataSpecDefine *>(&ASpecDefine);
    if (!FDataSpecDefine)
        return;
    FQueryInfo = std::make_unique<TOrviListSelectQueryInfo>(false);
    if (TOrviFieldParamManager &params = FDataSpecDefine->GetParamManager(); params.Count() > 0)
        InitParamToolBar(params, *tbQuery);
    AddQueryButton(*tbQuery);
}

void TTreeDataSpecTestView::DoQuery()
{
    if (!FDataSpecDefine || !BuildQueryInfo())
        return;
    const TOrviTreeSelectOperateInfo operate{false, FDataSpecDefine->IsOnlySelectLeafNode};
    auto *result = dynamic_cast<TOrviTreeListSelectSpecResult *>(RunSpecOnThread(FQueryInfo->SaveToJson()));
    if (!result)
        return;
    // Start empty and are not read after the dialog closes, so the choice changes nothing here.
    QString caption;
    QString key;
    TTreeDataListSelectView::ExecuteWithSpec(*result, GetRunSpecManager(), *DataSrc(), FQueryInfo.get(), operate,
                                             caption, key, &WaitedRunner());
}
