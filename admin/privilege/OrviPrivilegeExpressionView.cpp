/*
 * Fits the shared data source expression editor to a policy filter, showing the own template under
 * a fixed alias. InitTemplateBuffer must run first, because InitDataSrc dereferences the table
 * loader it makes. One data source view is then built and bound again for each later definition.
 * EditExpression opens the page that needs work first, and DoAdd saves the joins before it closes
 * with OK.
 */
#include "OrviPrivilegeExpressionView.h"

#include "ExpressView.h"
#include "JoinOnDataSrcDefineView.h"
#include "OrviBizClass.h"
#include "OrviExpressionHelper.h"
#include "OrviMessageLayer.h"
#include "OrviTemplateTableLoader.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

const QString PrivilegeSelfAlias = QStringLiteral("本模板");

} // namespace

TOrviPrivilegeExpressionView::TOrviPrivilegeExpressionView(QWidget *AOwner) : TDataSrcExpressionBaseView(AOwner)
{
    btnAddTableAll->hide();
    btnGoOnAdd->hide();
}

TOrviPrivilegeExpressionView::~TOrviPrivilegeExpressionView() = default;

void TOrviPrivilegeExpressionView::InitTemplateBuffer(IOrviBizTemplate *ASelfTemplate,
                                                      TOrviUserTemplateBuffer *ATemplateBuffer)
{
    InitLocalTemplate(ASelfTemplate, PrivilegeSelfAlias);
    // A later call binds the local template again but keeps the first loader, so its buffer
    // argument goes unused.
    if (FTableLoader)
        return;
    FTableLoader = std::make_unique<TOrviTemplateTableLoader>(ASelfTemplate);
    FTableLoader->Init(FBizPageService);
    FTableLoader->InitTemplateBuffer(ATemplateBuffer);
}

void TOrviPrivilegeExpressionView::InitDataSrc(TOrviJoinOnDataSrcDefine *AJoinOnDataSrcDefine)
{
    if (!FDataSrcView) {
        UpdateDataSrcView(TJoinOnDataSrcDefineView::Build(*pnlDataSrc, FLocalTemplate, *AJoinOnDataSrcDefine,
                                                          *FTableLoader, {ljtLeft, ljtRight, ljtFull}));
    } else {
        // The view already exists, so the definition is converted here before Init reads it.
        TJoinOnDataSrcDefineView::FixedToNewVersion(FLocalTemplate, *AJoinOnDataSrcDefine, *FTableLoader);
        FDataSrcView->Init(FLocalTemplate, *AJoinOnDataSrcDefine, TOrviLocalTemplateJoin::AutoAdd);
    }
    TDataSrcExpressionBaseView::InitDataSrc(AJoinOnDataSrcDefine);
}

bool TOrviPrivilegeExpressionView::EditExpression(const QString &ATitle, QString &AExpression)
{
    // Kept to tell after a cancel whether the renaming below changed the text.
    const QString given = AExpression;
    if (FLocalTemplate)
        AExpression = TOrviExpressionHelper::ReplaceObjName(AExpression, FLocalTemplate->GetName(), PrivilegeSelfAlias);
    pgcFieldSet->setTabText(pgcFieldSet->indexOf(tsExpression), ATitle);
    FExpressView->SetExpressionType(etServerWhere);
    FExpressView->UpdateCustomParamData(nullptr);
    FExpressView->SetExpressStr(AExpression);
    ShowDataSrcPage();
    // The expression page comes first only if the source has at least one join and all its tables
    // are loaded; otherwise the user starts at the joins.
    if (FJoinOnDataSrcDefine && FJoinOnDataSrcDefine->Count() > 0 && FDataSrcView->TableJoinAreAllLoaded())
        ShowExpressionPage();
    if (ShowDlg()) {
        AExpression = FExpressView->ExpressStr();
        return true;
    }
    // For an own template named "订单", a text using that name now reads "本模板", so even a cancel
    // reports a change.
    return AExpression != given;
}

void TOrviPrivilegeExpressionView::DoAdd()
{
    // A failed save keeps the dialog open; without a data source view there is nothing to save.
    if (FDataSrcView && !FDataSrcView->Save())
        return;
    CloseDlg(mrOk);
}

void TOrviPrivilegeExpressionView::DoTableListDblClick(QTreeWidget &ATree, QTreeWidgetItem &ANode)
{
    (void)ATree;
    InsertNodeExpression(ANode);
}
