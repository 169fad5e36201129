/*
 * Builds a two-page dialog that leads from a data source to an expression written over it, and
 * keeps the second page in step with the first. Changes to the source only set FDataSrcHasChanged;
 * the expression editor's tables are rebuilt when its page is opened. Page switches, by tab or by
 * button, pass through PageChanged, where a subclass may refuse to leave the data source page. A
 * host gives the page service before it calls InitView, because the editor receives the service
 * while it is made.
 */
#include "DataSrcExpressionBaseView.h"

#include "ExpressView.h"
#include "JoinOnDataSrcDefineView.h"
#include "JoinOnViewParts_p.h"
#include "OrviBizClass.h"
#include "OrviDlgButtonPanel.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviMessageLayer.h"
#include "WidgetKit.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace DataSrcExpressionBaseViewP {

QWidget *NewPanel(QWidget &AParent, const char *AName)
{
    QWidget *panel = WidgetKit::Named<QWidget>(AParent, AName);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return panel;
}

} // namespace DataSrcExpressionBaseViewP

TDataSrcExpressionBaseView::TDataSrcExpressionBaseView(QWidget *AOwner) : TOrviBizPageServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("数据项设置"));
    resize(766, 544);
    CreatePages();
}

TDataSrcExpressionBaseView::~TDataSrcExpressionBaseView() = default;

void TDataSrcExpressionBaseView::CreatePages()
{
    using DataSrcExpressionBaseViewP::NewPanel;
    pgcFieldSet = new QTabWidget(this);
    pgcFieldSet->setObjectName(QStringLiteral("pgcFieldSet"));
    pgcFieldSet->setTabPosition(QTabWidget::South);
    (new QVBoxLayout(this))->addWidget(pgcFieldSet);
    tsDataSrc = NewPanel(*pgcFieldSet, "tsDataSrc");
    pnlDataSrc = NewPanel(*tsDataSrc, "pnlDataSrc");
    tsDataSrc->layout()->addWidget(pnlDataSrc);
    auto *pnl1 = new TOrviDlgButtonPanel(tsDataSrc, QStringLiteral("pnl1"));
    btnGoToExpressionPage = pnl1->AddButton(QStringLiteral("btnGoToExpressionPage"), QStringLiteral("确定"));
    tsDataSrc->layout()->addWidget(pnl1);
    // The tab order fixes the indices: this page becomes 0, the value FShownPage starts with, and
    // the expression page 1.
    pgcFieldSet->addTab(tsDataSrc, QStringLiteral("数据来源"));
    tsExpression = NewPanel(*pgcFieldSet, "tsExpression");
    pnlExpression = NewPanel(*tsExpression, "pnlExpression");
    tsExpression->layout()->addWidget(pnlExpression);
    auto *bar = new TOrviDlgButtonPanel(tsExpression, QStringLiteral("pnlFieldBar"));
    pnlFieldBar = bar;
    btnGoOnAdd = bar->AddButton(QStringLiteral("btnGoOnAdd"), QStringLiteral("连续添加"));
    btnAddTableAll = bar->AddButton(QStringLiteral("btnAddTableAll"), QStringLiteral("添加当前表"));
    btnClose = bar->AddButton(QStringLiteral("btnClose"), QStringLiteral("取消"));
    btnAdd = bar->AddButton(QStringLiteral("btnAdd"), QStringLiteral("确定"));
    tsExpression->layout()->addWidget(bar);
    pgcFieldSet->addTab(tsExpression, QStringLiteral("表达式"));
    using JoinOnViewParts::Guarded;
    // Switching the tab is enough: PageChanged then asks CanLeaveDataSrcPage and rebuilds the
    // editor's tables.
    connect(btnGoToExpressionPage, &QPushButton::clicked, this, [this] { pgcFieldSet->setCurrentWidget(tsExpression); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { Guarded([this] { DoAdd(); }); });
    connect(btnGoOnAdd, &QPushButton::clicked, this, [this] { Guarded([this] { DoGoOnAdd(); }); });
    connect(btnAddTableAll, &QPushButton::clicked, this, [this] { Guarded([this] { DoAddTableAll(); }); });
    // Only cancelling closes the dialog here; the other buttons leave closing to the subclass's
    // overrides.
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseDlg(mrCancel); });
    // Connected last, because adding the first tab already emits currentChanged, and the virtual
    // calls in PageChanged would not reach a subclass during construction.
    connect(pgcFieldSet, &QTabWidget::currentChanged, this, &TDataSrcExpressionBaseView::PageChanged);
}

void TDataSrcExpressionBaseView::InitLocalTemplate(IOrviBizTemplate *ALocalTemplate, const QString &AAliasName)
{
    FLocalTemplate = ALocalTemplate;
    FLocalTemplateAlias = AAliasName;
}

// Nothing is rebuilt here. If the expression page is already shown, its tables stay as they were
// until ShowExpressionPage runs or the page is entered again.
void TDataSrcExpressionBaseView::InitDataSrc(TOrviJoinOnDataSrcDefine *AJoinOnDataSrcDefine)
{
    FJoinOnDataSrcDefine = AJoinOnDataSrcDefine;
    // Another definition, or one read again, may hold other tables.
    FDataSrcHasChanged = true;
}

void TDataSrcExpressionBaseView::InitView()
{
    CreateExpressView();
}

QString TDataSrcExpressionBaseView::GetPageCaption(const QWidget *APage) const
{
    return APage == tsExpression ? QStringLiteral("数据项设置") : QStringLiteral("选择数据来源");
}

void TDataSrcExpressionBaseView::CreateExpressView()
{
    FExpressView = new TExpressView(this);
    FExpressView->setObjectName(QStringLiteral("ExpressView"));
    FExpressView->HideToolBar();
    JoinOnViewParts::EmbedClientAligned(*pnlExpression, *FExpressView);
    FExpressView->SetIsShowFieldNewOld(FIsShowFieldNewOld);
    FExpressView->OnGetTemplateAlias = [this](const IOrviBizTemplate &ATemplate, QString &AAlias) {
        return GetTemplateAlias(ATemplate, AAlias);
    };
    FExpressView->OnTablePropNodeDBClickEvent = [this](QTreeWidget &ATree, QTreeWidgetItem &ANode) {
        JoinOnViewParts::Guarded([&] { DoTableListDblClick(ATree, ANode); });
    };
    FExpressView->InitBizPageService(FBizPageService);
    FExpressView->InitView(true);
    FExpressView->show();
}

bool TDataSrcExpressionBaseView::GetTemplateAlias(const IOrviBizTemplate &ATemplate, QString &AAlias) const
{
    // For a foreign template, or when no own template was given, AAlias is left as the caller set
    // it.
    if (!FLocalTemplate || !ATemplate.IsSame(static_cast<const IOrviBizClass *>(FLocalTemplate)))
        return false;
    AAlias = FLocalTemplateAlias;
    return true;
}

bool TDataSrcExpressionBaseView::IsFieldNode(const QTreeWidgetItem &ANode)
{
    return ANode.data(0, Qt::UserRole).toString() == u"F";
}

bool TDataSrcExpressionBaseView::IsTableNode(const QTreeWidgetItem &ANode)
{
    const QString note = ANode.data(0, Qt::UserRole).toString();
    return note == u"Temp" || note == u"T";
}

void TDataSrcExpressionBaseView::InsertNodeExpression(const QTreeWidgetItem &ANode)
{
    if (IsFieldNode(ANode))
        FExpressView->InsertExpressionStr(FExpressView->GetFieldNodeExpression(ANode));
    else if (IsTableNode(ANode))
        FExpressView->InsertExpressionStr(FExpressView->GetNodeExpression(ANode));
}

void TDataSrcExpressionBaseView::UpdateExpressDataSrc()
{
    // Without an editor the flag stays set, so a source given before InitView is still picked up
    // later.
    if (!FExpressView || !FDataSrcHasChanged)
        return;
    // The state is remembered before the tables are cleared and restored only after they are
    // filled again; in another order there would be nothing to remember or to restore it onto.
    FExpressView->RememberDataSrcState();
    FExpressView->ClearSelectData(false);
    if (!FJoinOnDataSrcDefine)
        return;
    for (const TOrviTableJoin *join : *FJoinOnDataSrcDefine)
        if (join->BizTempalte && join->BizClass)
            FExpressView->UpdateSelectData(*join->BizTempalte, *join->BizClass);
    FDataSrcHasChanged = false;
    FExpressView->RestoreDataSrcState();
}

void TDataSrcExpressionBaseView::UpdateDataSrcView(TJoinOnDataSrcDefineView *ADataSrcView)
{
    const bool isNew = ADataSrcView != FDataSrcView;
    FDataSrcView = ADataSrcView;
    if (!ADataSrcView)
        return;
    JoinOnViewParts::EmbedClientAligned(*pnlDataSrc, *ADataSrcView);
    // Hooking the same editor twice would wrap this handler in itself. The host's handler is
    // copied once, so it must be assigned before the editor is handed over; assigning it later
    // replaces this one, and changes no longer set the flag.
    if (!isNew)
        return;
    // The host's own handler (its changed flag) keeps running.
    ADataSrcView->OnDataSrcChanged = [this, hosts = ADataSrcView->OnDataSrcChanged](
                                         IOrviBizTemplate *ATemplate, IOrviBizClass *AClass,
                                         TOrviDataSrcOperation AOperation) {
        FDataSrcHasChanged = true;
        if (hosts)
            hosts(ATemplate, AClass, AOperation);
    };
}

void TDataSrcExpressionBaseView::ShowDataSrcPage()
{
    pgcFieldSet->setCurrentWidget(tsDataSrc);
}

void TDataSrcExpressionBaseView::ShowExpressionPage()
{
    // Called before the switch because a page that is already current emits no currentChanged.
    // When the rebuild has cleared the flag, the second call from PageChanged returns at once.
    UpdateExpressDataSrc();
    pgcFieldSet->setCurrentWidget(tsExpression);
}

void TDataSrcExpressionBaseView::PageChanged(int AIndex)
{
    // Without the blocker, setting the old index back would call this method again. On a refusal,
    // page 0 returns, FShownPage stays 0, and neither the title nor the editor's tables change.
    const QSignalBlocker blocker(pgcFieldSet);
    if (FShownPage == pgcFieldSet->indexOf(tsDataSrc) && AIndex != FShownPage && !CanLeaveDataSrcPage()) {
        pgcFieldSet->setCurrentIndex(FShownPage);
        return;
    }
    FShownPage = AIndex;
    if (pgcFieldSet->currentWidget() == tsExpression)
        UpdateExpressDataSrc();
    setWindowTitle(GetPageCaption(pgcFieldSet->currentWidget()));
}
