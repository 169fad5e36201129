#include "ClientFormulaManageView.h"

#include "ErrorView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviClientDefineBaseView.h"
#include "OrviClientFormula.h"
#include "OrviCustomScript.h"
#include "OrviEventTreeBuilder.h"
#include "OrviMessageLayer.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "OrviVornGridNaviTreeView.h"
#include "ResourceManager.h"
#include "WidgetKit.h"

#include <algorithm>

#include <QtCore/QMetaObject>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace ClientFormulaManageViewP {

struct TToolButton
{
    const char *Name;
    const char16_t *Caption;
};

constexpr TToolButton ToolButtons[] = {
    {"btnAddEventObj", u"添加对象"},       {"btnEditSysEventObj", u"添加系统内置按钮"},
    {"btnEditEventObj", u"修改事件对象"},  {"btnDeleEventObj", u"删除对象"},
    {"btnAddCodeBlock", u"添加处理"},      {"btnRefCodeBlock", u"引用公式"},
    {"btnCopyCodeBlock", u"复制公式"},     {"btnPasteCodeBlock", u"粘贴公式"},
    {"btnDeleCodeBlock", u"删除处理"},     {"btnUp", u"上移"},
    {"btnDown", u"下移"},
};

// The opener's formula JSON read into objects bound to the template, with
// the template's script functions.
std::unique_ptr<TOrviClientFormula> ReadFormula(const plat::JsonPtr &AFormulaJo, IOrviBizTemplate *ABizTemplate,
                                                TOrviTemplatePrivilegeList *APrivilegeManager)
{
    auto formula = std::make_unique<TOrviClientFormula>();
    auto *userTemplate = dynamic_cast<TOrviUserTemplate *>(ABizTemplate);
    formula->InitTableMapHelper(ABizTemplate, userTemplate, userTemplate);
    formula->InitPrivilegeManager(APrivilegeManager);
    if (AFormulaJo)
        formula->ReadFromJson(AFormulaJo);
    if (userTemplate)
        formula->ScriptFuncs().ReadFromList(userTemplate->ClientScriptJo());
    return formula;
}

} // namespace ClientFormulaManageViewP

TClientFormulaManageView::TClientFormulaManageView(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    setWindowTitle(QStringLiteral("填表公式管理"));
    resize(1006, 583);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcFormula = new QTabWidget(this);
    pgcFormula->setObjectName(QStringLiteral("pgcFormula"));
    pnlFormView = NewTab("tsForm", QStringLiteral("表单"), "tvFormEvent", tvFormEvent, "pnlFormView");
    pnlFormListView =
        NewTab("tsFormList", QStringLiteral("总表"), "tvFormlistEvent", tvFormlistEvent, "pnlFormListView");
    pnlScript = NewTab("tsScript", QStringLiteral("自定义脚本函数"), "tvScript", tvScript, "pnlScript");
    layout->addWidget(pgcFormula, 1);
    toolBarEvent = new QToolBar(this);
    toolBarEvent->setObjectName(QStringLiteral("toolBarEvent"));
    BuildToolBar(*toolBarEvent);
    layout->addWidget(toolBarEvent);
    pnlDlg = new QWidget(this);
    pnlDlg->setObjectName(QStringLiteral("pnlDlg"));
    auto *strip = new QHBoxLayout(pnlDlg);
    chkIsAutoRowHeightForDetailGrid =
        new QCheckBox(QStringLiteral("自动调整明细表行高(计算行高会影响加载速度(1000条约1秒))"), pnlDlg);
    chkIsAutoRowHeightForDetailGrid->setObjectName(QStringLiteral("chkIsAutoRowHeightForDetailGrid"));
    strip->addWidget(chkIsAutoRowHeightForDetailGrid);
    strip->addStretch(1);
    auto *btnOk1 = new QPushButton(QStringLiteral("确定"), pnlDlg);
    btnOk1->setObjectName(QStringLiteral("btnOk1"));
    auto *btnCancel = new QPushButton(QStringLiteral("取消"), pnlDlg);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    strip->addWidget(btnOk1);
    strip->addWidget(btnCancel);
    layout->addWidget(pnlDlg);
    connect(btnOk1, &QPushButton::clicked, this, [this] {
        ShowingException([this] {
            if (Save())
                done(mrOk);
        });
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(chkIsAutoRowHeightForDetailGrid, &QCheckBox::toggled, this, [this](bool AChecked) {
        if (IsUpdating() || !FCloneFormula)
            return;
        FCloneFormula->FormConfig.IsAutoRowHeightForDetailGrid = AChecked;
        SetChanged();
    });
    connect(pgcFormula, &QTabWidget::currentChanged, this, [this](int AIndex) { PageChanging(AIndex); });
    for (TOrviVornGridNaviTreeView *tree : {tvFormEvent, tvFormlistEvent, tvScript})
        FNodeActionHelper.Init(
            *tree, [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { TreeNodeSelected(ANode); }, false, false,
            true);
}

TClientFormulaManageView::~TClientFormulaManageView()
{
    // The page points into the working formula and the binds.
    FCurView.reset();
}

QWidget *TClientFormulaManageView::NewTab(const char *AName, const QString &ACaption, const char *ATreeName,
                                          TOrviVornGridNaviTreeView *&ATree, const char *APanelName)
{
    auto *tab = WidgetKit::Named<QWidget>(*pgcFormula, AName);
    auto *panes = new QHBoxLayout(tab);
    panes->setContentsMargins(0, 0, 0, 0);
    auto *treeHost = new QWidget(tab);
    treeHost->setFixedWidth(200);
    ATree = TOrviVornGridNaviTreeView::CreateDef(*treeHost);
    ATree->setObjectName(QString::fromLatin1(ATreeName));
    if (TResourceManager *resources = TResourceManager::Instance())
        ATree->SetTreeImageList(&resources->ilBizView);
    panes->addWidget(treeHost);
    auto *panel = WidgetKit::Named<QWidget>(*tab, APanelName);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panes->addWidget(panel, 1);
    pgcFormula->addTab(tab, ACaption);
    return panel;
}

void TClientFormulaManageView::BuildToolBar(QToolBar &ABar)
{
    ABar.setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (std::size_t i = 0; i < FToolButtons.size(); ++i) {
        const ClientFormulaManageViewP::TToolButton &button = ClientFormulaManageViewP::ToolButtons[i];
        QAction *action = ABar.addAction(QString::fromUtf16(button.Caption));
        action->setObjectName(QString::fromLatin1(button.Name));
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] { RunToolCommand(TOrviEventToolBtn(i)); });
        FToolButtons[i] = action;
    }
}

void TClientFormulaManageView::SetToolButtons(const TOrviEventToolBtnStates &AButtons)
{
    for (std::size_t i = 0; i < FToolButtons.size(); ++i) {
        const auto state = std::find_if(AButtons.begin(), AButtons.end(), [i](const TOrviEventToolBtnState &AState) {
            return std::size_t(AState.Button) == i;
        });
        QAction &action = *FToolButtons[i];
        action.setVisible(state != AButtons.end());
        if (state == AButtons.end())
            continue;
        action.setText(state->Caption.isEmpty() ? QString::fromUtf16(ClientFormulaManageViewP::ToolButtons[i].Caption)
                                                : state->Caption);
        action.setEnabled(state->Enabled);
    }
}

TOrviScope TClientFormulaManageView::BlockScope() const
{
    if (pgcFormula->currentIndex() == 0)
        return lsForm;
    const QString type = FBizTemplate ? FBizTemplate->GetTemplateType() : QString();
    if (type == QStringLiteral("statics"))
        return lsStatList;
    if (type == QStringLiteral("tempateFunc"))
        return lsTempateFunc;
    return lsFormList;
}

bool TClientFormulaManageView::CommitForCommand()
{
    return !FLastNode || !FCurView || CommitCurView();
}

void TClientFormulaManageView::ShowNewBind(TOrviNodeBind *ABind)
{
    if (!ABind)
        return;
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    ShowBindView(ABind);
}

void TClientFormulaManageView::RunToolCommand(TOrviEventToolBtn AButton)
{
    TOrviNodeBind *bind = TOrviEventTreeBuilder::BindOf(ActiveTree().CurNode());
    if (!bind)
        return;
    ShowingException([this, bind, AButton] {
        const bool commits = AButton == etbEditEventObj || AButton == etbDeleEventObj ||
                             AButton == etbDeleCodeBlock || AButton == etbUp || AButton == etbDown ||
                             CommitForCommand();
        if (!commits)
            return;
        switch (AButton) {
        case etbAddEventObj: ShowNewBind(bind->AddEventNode()); return;
        case etbEditSysEventObj: ShowNewBind(bind->AddSysEventNode()); return;
        case etbEditEventObj: bind->EditEventObj(); return;
        case etbDeleEventObj:
        case etbDeleCodeBlock: DeleteCurNode(*bind); return;
        case etbAddCodeBlock: ShowNewBind(bind->AddCodeBlock(false)); return;
        case etbRefCodeBlock: ShowNewBind(bind->AddCodeBlock(true)); return;
        case etbCopyCodeBlock: bind->CopyCodeBlock(); return;
        case etbPasteCodeBlock: ShowNewBind(bind->PasteCodeBlock()); return;
        case etbUp:
        case etbDown: MoveCurNode(*bind, AButton == etbUp); return;
        }
    });
}

void TClientFormulaManageView::DeleteCurNode(TOrviNodeBind &ABind)
{
    TGxTreeNode &node = ABind.BindNode();
    TGxTreeNode *neighbour = node.PrevSibling();
    if (!neighbour)
        neighbour = node.NextSibling();
    if (!neighbour)
        neighbour = node.Parent();
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    if (ABind.DelNode())
        ShowBindView(TOrviEventTreeBuilder::BindOf(neighbour));
}

void TClientFormulaManageView::MoveCurNode(TOrviNodeBind &ABind, bool IsUp)
{
    if (ABind.MoveTo(IsUp)) {
        const TOrviUpdateScope<TOrviBaseDlg> update(*this);
        TOrviVornGridNaviTreeView &tree = ActiveTree();
        tree.ChangeCurrent(QPoint(tree.TreeColumn(), ABind.BindNode().RowIndex()), true, false);
    }
    ABind.UpdateToolBar();
}

bool TClientFormulaManageView::IsShowing(const TOrviNodeBind &ABind) const
{
    return FCurView && FLastNode == &ABind.BindNode();
}

void TClientFormulaManageView::ReplaceBlockInTrees(const TOrviClientCodeBlock &AOld, TOrviClientCodeBlock &ANew)
{
    for (TOrviEventTreeBuilder *builder : {FFormTreeBuilder.get(), FFormListTreeBuilder.get()})
        if (builder)
            builder->ReplaceBlock(AOld, ANew);
}

bool TClientFormulaManageView::Execute(const TOrviClientFormulaViewParam &AFormulaViewParam,
                                       TOrviEventRegister *AEventRegister,
                                       TOrviUserTemplateCommandHelper *ATemplateCommandHelper)
{
    TClientFormulaManageView view;
    view.FTemplateCommandHelper = ATemplateCommandHelper;
    view.InitParam(AFormulaViewParam);
    if (!view.InitView(AFormulaViewParam.ClientFormula, AFormulaViewParam.BizTemplate, AEventRegister))
        return false;
    view.UpdateView();
    return view.ShowDlg();
}

std::unique_ptr<TOrviBaseDlg> TClientFormulaManageView::MakeEmbedded(QWidget &AParent,
                                                                   const TOrviClientFormulaViewParam &AFormulaViewParam)
{
    auto view = std::make_unique<TClientFormulaManageView>(&AParent);
    view->setWindowFlags(Qt::Widget);
    if (!AParent.layout())
        new QVBoxLayout(&AParent);
    AParent.layout()->setContentsMargins(0, 0, 0, 0);
    AParent.layout()->addWidget(view.get());
    view->VisiblePageTab(false);
    view->VisibleDlgToolBar(false);
    view->show();
    view->InitParam(AFormulaViewParam);
    if (!view->InitView(AFormulaViewParam.ClientFormula, AFormulaViewParam.BizTemplate, nullptr))
        return nullptr;
    view->UpdateView();
    return view;
}

void TClientFormulaManageView::InitParam(const TOrviClientFormulaViewParam &AFormulaViewParam)
{
    FCaller = AFormulaViewParam.Caller;
    FDataSpecHelper = AFormulaViewParam.DataSpecHelper;
    FPrivilegeManager = AFormulaViewParam.PrivilegeManager;
    FHasHorzFill = AFormulaViewParam.HasHorzFill;
    FIsTreeDisplay = AFormulaViewParam.IsTreeDisplay;
    FBizPageService = AFormulaViewParam.BizPageService;
}

bool TClientFormulaManageView::InitView(const plat::JsonPtr &AClientFormula, IOrviBizTemplate *ABizTemplate,
                                        const TOrviEventRegister *AEventRegister)
{
    FBizTemplate = ABizTemplate;
    FSrcFormulaJo = AClientFormula;
    const QString type = ABizTemplate ? ABizTemplate->GetTemplateType() : QString();
    try {
        FSrcFormula = ClientFormulaManageViewP::ReadFormula(AClientFormula, ABizTemplate, FPrivilegeManager);
        FCloneFormula = FSrcFormula->Clone();
        BuildTrees(type, AEventRegister);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("构建事件树出错,请联系开发人员检查!"), E, true);
        return false;
    }
    return true;
}

void TClientFormulaManageView::BuildTrees(const QString &ATemplateType, const TOrviEventRegister *AEventRegister)
{
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    const bool isForm = ATemplateType == QStringLiteral("form");
    if (isForm || ATemplateType != QStringLiteral("report")) {
        FFormListTreeBuilder = std::make_unique<TOrviEventTreeBuilder>(*FCloneFormula, FBizTemplate, *this,
                                                                       *tvFormlistEvent, true);
        FFormListTreeBuilder->BuildFormListTree(ATemplateType == QStringLiteral("statics"));
    }
    if (isForm || ATemplateType == QStringLiteral("report")) {
        BuildFormEventTree(AEventRegister, true);
        FFormTreeBuilder->BuildScriptTree(*tvScript);
    }
    ShowTabs(bool(FFormTreeBuilder), FFormListTreeBuilder && (isForm || !FFormTreeBuilder));
}

void TClientFormulaManageView::BuildFormEventTree(const TOrviEventRegister *AEventRegister, bool IsHasStateNode)
{
    FFormTreeBuilder = std::make_unique<TOrviEventTreeBuilder>(*FCloneFormula, FBizTemplate, *this, *tvFormEvent, false);
    FFormTreeBuilder->InitEventRegist(AEventRegister);
    FFormTreeBuilder->BuildFormTree(IsHasStateNode);
    LoadAutoRowHeight();
}

void TClientFormulaManageView::ShowTabs(bool AFormTab, bool AFormListTab)
{
    pgcFormula->setTabVisible(1, AFormListTab);
    pgcFormula->setTabVisible(0, AFormTab);
    pgcFormula->setCurrentIndex(AFormTab ? 0 : 1);
    FCurPageIndex = pgcFormula->currentIndex();
    UpdateAutoRowHeightVisible();
}

void TClientFormulaManageView::LoadAutoRowHeight()
{
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    chkIsAutoRowHeightForDetailGrid->setChecked(FCloneFormula->FormConfig.IsAutoRowHeightForDetailGrid);
}

void TClientFormulaManageView::UpdateAutoRowHeightVisible()
{
    chkIsAutoRowHeightForDetailGrid->setVisible(pgcFormula->currentIndex() == 0 && FFormTreeBuilder &&
                                                TOrviBizTemplateHelper::HasFormFillDetailTable(FBizTemplate));
}

TOrviVornGridNaviTreeView &TClientFormulaManageView::ActiveTree() const
{
    switch (pgcFormula->currentIndex()) {
    case 1:
        return *tvFormlistEvent;
    case 2:
        return *tvScript;
    default:
        return *tvFormEvent;
    }
}

QWidget &TClientFormulaManageView::ActivePanel() const
{
    switch (pgcFormula->currentIndex()) {
    case 1:
        return *pnlFormListView;
    case 2:
        return *pnlScript;
    default:
        return *pnlFormView;
    }
}

bool TClientFormulaManageView::UpdateView()
{
    ShowBindView(TOrviEventTreeBuilder::BindOf(ActiveTree().CurNode()));
    return true;
}

void TClientFormulaManageView::ShowBindView(TOrviNodeBind *ABind)
{
    FCurView.reset();
    FDeferredFree.clear();
    if (!ABind) {
        FLastNode = nullptr;
        SetToolButtons({});
        return;
    }
    ABind->LoadInfo();
    ABind->UpdateToolBar();
    std::unique_ptr<TOrviClientDefineBaseView> view = ABind->GetPropertyPageView();
    QWidget &panel = ActivePanel();
    view->setParent(&panel);
    panel.layout()->addWidget(view.get());
    view->OnNotifyChanged = [this](QObject *) { SetChanged(); };
    FCurView = std::move(view);
    FCurView->ShowView();
    FCurView->show();
    TOrviVornGridNaviTreeView &tree = ActiveTree();
    TGxTreeNode &node = ABind->BindNode();
    for (TGxTreeNode *parent = node.Parent(); parent; parent = parent->Parent())
        parent->Expand();
    {
        const TOrviUpdateScope<TOrviBaseDlg> update(*this);
        tree.ChangeCurrent(QPoint(tree.TreeColumn(), node.RowIndex()), true, false);
    }
    FLastNode = &node;
}

bool TClientFormulaManageView::CommitCurView()
{
    if (!FCurView || !FCurView->Changed())
        return true;
    if (!FCurView->CheckSave())
        return false;
    try {
        FCurView->Save();
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("[%1]保存失败").arg(FCurView->windowTitle()), E, true);
        return false;
    }
    for (TOrviEventTreeBuilder *builder : {FFormTreeBuilder.get(), FFormListTreeBuilder.get()})
        if (builder)
            builder->UpdateNodeCaption();
    return true;
}

void TClientFormulaManageView::TreeNodeSelected(TGxTreeNode *ANode)
{
    TOrviNodeBind *bind = TOrviEventTreeBuilder::BindOf(ANode);
    if (IsUpdating() || !bind || (ANode == FLastNode && FCurView))
        return;
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    try {
        if (!FCurView || CommitCurView()) {
            ShowBindView(bind);
            return;
        }
    } catch (const std::exception &E) {
        // The page area stays empty; the last node stays current.
        FCurView.reset();
        ShowException(E);
    }
    QMetaObject::invokeMethod(this, "SelectLastNode", Qt::QueuedConnection);
}

void TClientFormulaManageView::SelectLastNode()
{
    if (!FLastNode)
        return;
    TOrviVornGridNaviTreeView &tree = ActiveTree();
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    tree.ChangeCurrent(QPoint(tree.TreeColumn(), FLastNode->RowIndex()), true, false);
}

void TClientFormulaManageView::PageChanging(int AIndex)
{
    if (IsUpdating() || AIndex == FCurPageIndex)
        return;
    const int newIndex = AIndex;
    {
        // Leaving is allowed only when the open page commits.
        const TOrviUpdateScope<TOrviBaseDlg> update(*this);
        pgcFormula->setCurrentIndex(FCurPageIndex);
        if (FCurView && !CommitCurView())
            return;
        pgcFormula->setCurrentIndex(newIndex);
    }
    FCurPageIndex = newIndex;
    FCurView.reset();
    FLastNode = nullptr;
    TreeNodeSelected(ActiveTree().CurNode());
    UpdateAutoRowHeightVisible();
}

bool TClientFormulaManageView::Save()
{
    if (!IsChanged())
        return true;
    if (FCurView && FCurView->Changed()) {
        if (!FCurView->CheckSave())
            return false;
        FCurView->Save();
    }
    if (FTemplateCommandHelper) {
        FTemplateCommandHelper->SaveClientformula(FCloneFormula->SaveToJson(),
                                                  FCloneFormula->ScriptFuncs().SaveToJson());
    } else if (FSrcFormulaJo) {
        FSrcFormula->Assign(*FCloneFormula);
        const plat::JsonPtr saved = FSrcFormula->SaveToJson();
        for (const plat::TJsonMember &member : saved->Members())
            FSrcFormulaJo->Set(member.Key, member.Value);
    }
    SetIsChanged(false);
    return true;
}

void TClientFormulaManageView::VisibleDlgToolBar(bool AVisible)
{
    pnlDlg->setVisible(AVisible);
}

void TClientFormulaManageView::VisiblePageTab(bool AVisible)
{
    pgcFormula->tabBar()->setVisible(AVisible);
    pgcFormula->setDocumentMode(!AVisible);
}
