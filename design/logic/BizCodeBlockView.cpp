#include "BizCodeBlockView.h"

#include "ErrorView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizCodeBlock.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateSelectView.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "OrviVornGridNaviTreeView.h"
#include "ScreenInfo.h"
#include "StringBoxView.h"
#include "TableMapPageControls_p.h"
#include "TableSelectView.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace BizCodeBlockViewP {

QWidget *ColouredPanel(QWidget &AParent, const char *AName, const QColor &AColour)
{
    auto *panel = TableMapPageControls::Named<QWidget>(AParent, AName);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, AColour);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace BizCodeBlockViewP

TBizCodeBlockView::TBizCodeBlockView(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    using namespace TableMapPageControls;
    setWindowTitle(QStringLiteral("业务公式"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *top = BizCodeBlockViewP::ColouredPanel(*this, "pnlTop", QColor(223, 234, 248));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->addWidget(Label(*top, QStringLiteral("公式名称:")));
    edtName = Named<QLineEdit>(*top, "edtName");
    edtName->setToolTip(QStringLiteral("请输入公式名称"));
    edtName->setPlaceholderText(edtName->toolTip());
    topLayout->addWidget(edtName, 1);
    auto *ok = Captioned<QPushButton>(*top, "btnOk", QStringLiteral("确定"));
    auto *cancel = Captioned<QPushButton>(*top, "btnCancel", QStringLiteral("取消"));
    topLayout->addWidget(ok);
    topLayout->addWidget(cancel);
    layout->addWidget(top);
    auto *body = new QWidget(this);
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto *left = Named<QWidget>(*body, "pnlDestObj");
    left->setFixedWidth(140);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *treeHost = new QWidget(left);
    FDestObjTree = TOrviVornGridNaviTreeView::CreateDef(*treeHost);
    FDestObjTree->setObjectName(QStringLiteral("FDestObjTree"));
    leftLayout->addWidget(treeHost, 1);
    edtDestObj = Named<QLineEdit>(*left, "edtDestObj");
    edtDestObj->setReadOnly(true);
    edtDestObj->setToolTip(QStringLiteral("请双击我选择目标对象"));
    edtDestObj->hide();
    OnDoubleClick(*edtDestObj, [this] { ShowingException([this] { ChooseDestTemplate(); }); });
    leftLayout->addWidget(edtDestObj);
    bodyLayout->addWidget(left);
    auto *process = Named<QWidget>(*body, "pnlObjectProcess");
    auto *processLayout = new QVBoxLayout(process);
    lblSrcObj = Label(*process, QStringLiteral("选择数据源"));
    cbbSrcObj = Named<QComboBox>(*process, "cbbSrcObj");
    processLayout->addWidget(Row(*process, "pnlSrcObj", {lblSrcObj, cbbSrcObj}));
    tabAction = Named<QTabBar>(*process, "tabAction");
    for (int i = 0; i < 3; ++i)
        tabAction->addTab(QString());
    tabAction->hide();
    processLayout->addWidget(tabAction);
    tabCase = Named<QTabBar>(*process, "tabCase");
    tabCase->setMovable(true);
    tabCase->hide();
    processLayout->addWidget(tabCase);
    tabCase->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabCase, &QWidget::customContextMenuRequested, this, [this](const QPoint &AAt) {
        QMenu menu;
        BuildCaseMenu(menu);
        menu.exec(tabCase->mapToGlobal(AAt));
    });
    connect(tabCase, &QTabBar::tabMoved, this, [this](int AFrom, int ATo) { CaseTabMoved(AFrom, ATo); });
    connect(tabAction, &QTabBar::currentChanged, this, [this] {
        if (!IsUpdating())
            ShowActionCases();
    });
    connect(tabCase, &QTabBar::currentChanged, this, [this](int AIndex) { CaseTabChanged(AIndex); });
    processLayout->addStretch(1);
    lblSrcObj->hide();
    cbbSrcObj->hide();
    connect(cbbSrcObj, &QComboBox::currentIndexChanged, this, [this] { SrcObjectChanged(); });
    FNodeActionHelper.Init(
        *FDestObjTree, [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) {
            if (ANode && !IsUpdating())
                ShowingException([this, ANode] { ActivateNode(*ANode); });
        },
        true, false, true);
    bodyLayout->addWidget(process, 1);
    layout->addWidget(body, 1);
    FStartTimer = new QTimer(this);
    FStartTimer->setSingleShot(true);
    FStartTimer->setInterval(300);
    connect(FStartTimer, &QTimer::timeout, this, [this] { ShowingException([this] { Started(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { ShowingException([this] { ConfirmClicked(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    setMinimumSize(180, 500);
    FitToScreen();
}

TBizCodeBlockView::~TBizCodeBlockView() = default;

void TBizCodeBlockView::FitToScreen()
{
    const plat::ScreenInfo screen = plat::ScreenInfo::Current();
    resize(screen.Width <= 1024 ? 1004 : 1210, screen.Height <= 768 ? 610 : std::min(screen.Height - 150, 668));
}

bool TBizCodeBlockView::Execute(const TOrviBizCodeBlockEditArgs &AArgs)
{
    TBizCodeBlockView view(QApplication::activeWindow());
    view.FIsSelfFormDeltaData = AArgs.IsSelfFormDeltaData;
    view.FSelfFormDeltaDataLimitActions = AArgs.SelfFormDeltaDataLimitActions;
    view.FBizPageService = AArgs.BizPageService;
    view.InitParam(AArgs);
    if (!view.ShowDlg())
        return false;
    view.FCodeBlock->ClearEmptyProcess();
    AArgs.CodeBlock->Assign(*view.FCodeBlock);
    return true;
}

void TBizCodeBlockView::InitParam(const TOrviBizCodeBlockEditArgs &AArgs)
{
    FSelfTemplate = AArgs.SelfTemplate;
    FTableSelectView = AArgs.TableSelectView;
    FIsCheckBlock = AArgs.CodeBlock->GetCodeTemplateType() == TOrviBizCheckCodeBlock::TemplateType();
    FCodeBlock = AArgs.CodeBlock->Clone();
    FCodeBlock->EventName = AArgs.CodeBlock->EventName;
    FillSrcObjects();
}

// "本表单" for the own master table, "本表单.<caption>" for every other table.
void TBizCodeBlockView::FillSrcObjects()
{
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    cbbSrcObj->clear();
    const QString self = QStringLiteral("本表单");
    cbbSrcObj->addItem(self);
    if (!FSelfTemplate)
        return;
    for (TOrviTableMap *table : FSelfTemplate->TableMaps())
        if (table != FSelfTemplate->TableMaps().MasterTableMap())
            cbbSrcObj->addItem(QStringLiteral("%1.%2").arg(self, table->Caption()));
}

void TBizCodeBlockView::ActivateNode(TGxTreeNode &ANode)
{
    ANode.Expand();
    TOrviObjectProcess *process = NodeProcess(&ANode);
    if (!process) {
        TOrviObjectProcess *parent = NodeProcess(ANode.Parent());
        if (!parent)
            return;
        process = parent->AddSuObjProcess(true);
        process->DestObject = ANode.Parent()->Caption() + u'.' + ANode.Caption();
        ANode.SetData(process);
    }
    SwitchProcess(*process);
}

void TBizCodeBlockView::SwitchProcess(TOrviObjectProcess &AProcess)
{
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    FCurProcess = &AProcess;
    lblSrcObj->show();
    cbbSrcObj->show();
    const int index = AProcess.SrcObject.isEmpty() ? -1 : cbbSrcObj->findText(AProcess.SrcObject, Qt::MatchFixedString);
    cbbSrcObj->setCurrentIndex(std::max(index, 0));
    if (index < 0)
        AProcess.SrcObject = cbbSrcObj->currentText();
    SetActionTabCaptions();
    tabAction->setVisible(FIsSelfFormDeltaData);
    const TOrviSelfDataSrcAction actions[] = {sdaNew, sdaModify, sdaDelete};
    for (int i = 0; i < 3; ++i)
        tabAction->setTabVisible(i, !FSelfFormDeltaDataLimitActions.Contains(actions[i]));
    if (!tabAction->isTabVisible(tabAction->currentIndex()))
        for (int i = 0; i < 3; ++i)
            if (tabAction->isTabVisible(i)) {
                tabAction->setCurrentIndex(i);
                break;
            }
    ShowActionCases();
}

void TBizCodeBlockView::ShowActionCases()
{
    TOrviCodeAction *action = CurAction();
    if (!action)
        return;
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    if (action->Count() == 0)
        action->AddCase()->Caption = QStringLiteral("情况1");
    while (tabCase->count() > 0)
        tabCase->removeTab(0);
    for (const TOrviCodeCase *codeCase : *action)
        tabCase->addTab(codeCase->Caption);
    tabCase->addTab(QStringLiteral("*"));
    tabCase->setCurrentIndex(0);
    tabCase->show();
}

// "*" stays last: a move onto it or of it is undone; other moves reorder the cases.
void TBizCodeBlockView::CaseTabMoved(int AFrom, int ATo)
{
    TOrviCodeAction *action = CurAction();
    if (IsUpdating() || !action)
        return;
    const int star = tabCase->count() - 1;
    if (AFrom == star || ATo == star) {
        const TOrviUpdateScope<TOrviBaseDlg> update(*this);
        tabCase->moveTab(ATo, AFrom);
        return;
    }
    action->Move(AFrom, ATo);
}

void TBizCodeBlockView::BuildCaseMenu(QMenu &AMenu)
{
    connect(AMenu.addAction(QStringLiteral("重命名Case")), &QAction::triggered, this,
            [this] { ShowingException([this] { RenameCurCase(); }); });
    QAction *deletion = AMenu.addAction(QStringLiteral("删除"));
    deletion->setVisible(CurAction() && CurAction()->Count() > 1);
    connect(deletion, &QAction::triggered, this, [this] { ShowingException([this] { DeleteCurCase(); }); });
}

void TBizCodeBlockView::RenameCurCase()
{
    TOrviCodeAction *action = CurAction();
    const int index = tabCase->currentIndex();
    if (!action || index < 0 || index >= action->Count())
        return;
    QString caption = action->Items(index)->Caption;
    if (!TStringBoxView::Execute(QStringLiteral("情况重命名"), QStringLiteral("请输入新的情况名称"), caption))
        return;
    action->Items(index)->Caption = caption;
    tabCase->setTabText(index, caption);
}

// Without a question, as the tab menu offers it only beside another case.
void TBizCodeBlockView::DeleteCurCase()
{
    TOrviCodeAction *action = CurAction();
    const int index = tabCase->currentIndex();
    if (!action || action->Count() < 2 || index < 0 || index >= action->Count())
        return;
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    action->Delete(index);
    tabCase->removeTab(index);
    tabCase->setCurrentIndex(0);
}

void TBizCodeBlockView::CaseTabChanged(int AIndex)
{
    TOrviCodeAction *action = CurAction();
    if (IsUpdating() || !action || AIndex != tabCase->count() - 1)
        return;
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    TOrviCodeCase *codeCase = action->AddCase();
    codeCase->Caption = QStringLiteral("情况%1").arg(action->Count());
    tabCase->insertTab(AIndex, codeCase->Caption);
    tabCase->setCurrentIndex(AIndex);
}

// A detail source acts on its records, the master on the form.
void TBizCodeBlockView::SetActionTabCaptions()
{
    const TOrviTableMap *source =
        FSelfTemplate ? FSelfTemplate->FindTableMapByCaption(cbbSrcObj->currentText().section(u'.', 1)) : nullptr;
    const bool isDetail = cbbSrcObj->currentIndex() > 0 && source && source->FillDirection != lfdNone;
    const QStringList captions = isDetail ? QStringList{QStringLiteral("新增的记录"), QStringLiteral("更新的记录"),
                                                        QStringLiteral("删除的记录")}
                                          : QStringList{QStringLiteral("新建时"), QStringLiteral("更新时"),
                                                        QStringLiteral("删除时")};
    for (int i = 0; i < 3; ++i)
        tabAction->setTabText(i, captions[i]);
}

TOrviCodeAction *TBizCodeBlockView::CurAction() const
{
    if (!FCurProcess)
        return nullptr;
    if (!FIsSelfFormDeltaData)
        return FCurProcess->CodeActionUpdate();
    TOrviCodeAction *const actions[] = {FCurProcess->CodeActionCreate(), FCurProcess->CodeActionUpdate(),
                                        FCurProcess->CodeActionDele()};
    return actions[std::clamp(tabAction->currentIndex(), 0, 2)];
}

void TBizCodeBlockView::SrcObjectChanged()
{
    if (IsUpdating() || !FCurProcess)
        return;
    FCurProcess->SrcObject = cbbSrcObj->currentText();
    SetActionTabCaptions();
}

void TBizCodeBlockView::showEvent(QShowEvent *AEvent)
{
    TOrviBaseDlg::showEvent(AEvent);
    if (!FCodeBlock || edtDestObj->isVisible())
        return;
    FStartTimer->start();
}

void TBizCodeBlockView::Started()
{
    InitView();
    // After a failed lookup the picker would only fail the same way.
    if (FDestObjTree->Tree().Count() == 0 && !FIsCheckBlock && !FDestLookupFailed)
        ChooseDestTemplate();
    edtDestObj->setVisible(!FIsCheckBlock);
}

void TBizCodeBlockView::UpdateCaption()
{
    if (FIsCheckBlock)
        setWindowTitle(QStringLiteral("新建业务数据校验公式"));
    else if (!FCodeBlock->Caption.isEmpty())
        setWindowTitle(QStringLiteral("编辑业务数据处理公式"));
    else
        setWindowTitle(QStringLiteral("新建业务数据处理公式"));
}

void TBizCodeBlockView::InitView()
{
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    edtName->setText(FCodeBlock->Caption);
    UpdateCaption();
    FDestTemplate = nullptr;
    FDestObjTree->Tree().Clear();
    if (FCodeBlock->Caption.isEmpty()) {
        if (FIsCheckBlock)
            for (TOrviObjectProcess *process = &FCodeBlock->ObjectProcess(); process;
                 process = process->FisrtSubObjProcess())
                process->SrcObject = process->DestObject;
        return;
    }
    if (FindDestTemplate())
        RebuildTree(false);
}

// A template the server answers as missing may be replaced; any other
// failure is shown once and leaves the block as it is.
bool TBizCodeBlockView::FindDestTemplate()
{
    if (FIsCheckBlock) {
        FDestTemplate = FSelfTemplate;
        return FDestTemplate;
    }
    const QString name = FCodeBlock->ObjectProcess().DestObject;
    TOrviUserTemplateBuffer *buffer = FTableSelectView ? FTableSelectView->TemplateBuffer() : nullptr;
    if (!buffer)
        return false;
    try {
        FDestTemplate = buffer->GetTemplate(name);
    } catch (const std::exception &E) {
        if (!buffer->LastFailureMissing()) {
            ShowException(E);
            FDestLookupFailed = true;
            return false;
        }
    }
    if (FDestTemplate)
        return true;
    TOrviUserTemplate *chosen = nullptr;
    if (!QueryYesNoMsg(QStringLiteral("模板[%1]无法找到,请问是否选择一个模板替代!").arg(name), QStringLiteral("询问")) ||
        !SelectDestTemplate(*buffer, chosen))
        return false;
    FDestTemplate = chosen;
    FCodeBlock->ObjectProcess().ReplaceObjName(name, chosen->GetName());
    FChangedCase = true;
    return true;
}

void TBizCodeBlockView::ChooseDestTemplate()
{
    if (FDestTemplate &&
        !QueryYesNoMsg(QStringLiteral("重选修改目标，将清空当前公式，确定吗?"), QStringLiteral("询问")))
        return;
    TOrviUserTemplateBuffer *buffer = FTableSelectView ? FTableSelectView->TemplateBuffer() : nullptr;
    TOrviUserTemplate *chosen = nullptr;
    if (!buffer || !SelectDestTemplate(*buffer, chosen))
        return;
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    FDestTemplate = chosen;
    FCodeBlock->Clear();
    FCodeBlock->ObjectProcess().DestObject = chosen->GetName();
    RebuildTree(true);
    FChangedCase = false;
}

bool TBizCodeBlockView::SelectDestTemplate(TOrviUserTemplateBuffer &ABuffer, TOrviUserTemplate *&ATemplate)
{
    if (!FDestTemplateSelectView) {
        FDestTemplateSelectView = std::make_unique<TOrviTemplateSelectView>(this, FBizPageService, &ABuffer, false);
        FDestTemplateSelectView->UpdateTitle(QStringLiteral("请选择目标模板"));
    }
    return FDestTemplateSelectView->SelectTemplate(ATemplate) && ATemplate;
}

TOrviObjectProcess *TBizCodeBlockView::NodeProcess(const TGxTreeNode *ANode) const
{
    return ANode ? static_cast<TOrviObjectProcess *>(ANode->Data()) : nullptr;
}

// The root stands for the destination's master table, one child per other
// table; a fresh tree gets a sub-process per child.
void TBizCodeBlockView::RebuildTree(bool IsFresh)
{
    TGxTree &tree = FDestObjTree->Tree();
    tree.BeginUpdate();
    tree.Clear();
    TGxTreeNode &root = *tree.AddNode(nullptr);
    TOrviObjectProcess &rootProcess = FCodeBlock->ObjectProcess();
    root.SetCaption(FDestTemplate == FSelfTemplate && !IsFresh ? QStringLiteral("本表单") : FDestTemplate->GetName());
    root.SetData(&rootProcess);
    for (TOrviTableMap *table : FDestTemplate->TableMaps()) {
        if (table == FDestTemplate->TableMaps().MasterTableMap())
            continue;
        TGxTreeNode &child = *tree.AddNode(&root);
        child.SetCaption(table->Caption());
        if (!IsFresh)
            continue;
        TOrviObjectProcess *sub = rootProcess.AddSuObjProcess(true);
        sub->DestObject = root.Caption() + u'.' + table->Caption();
        child.SetData(sub);
    }
    if (!IsFresh)
        MatchSubProcesses(root, rootProcess);
    root.Expand();
    tree.EndUpdate();
    FDestObjTree->update();
    FDestObjTree->ChangeCurrent(QPoint(FDestObjTree->TreeColumn(), root.RowIndex()), true, false);
    SwitchProcess(rootProcess);
}

// From the last to the first: a sub-process whose destination's last part
// names no child is dropped.
void TBizCodeBlockView::MatchSubProcesses(TGxTreeNode &ANode, TOrviObjectProcess &AProcess)
{
    for (int i = AProcess.Count() - 1; i >= 0; --i) {
        TOrviObjectProcess *sub = AProcess.Items(i);
        const QString table = sub->DestObject.section(u'.', -1);
        TGxTreeNode *match = nullptr;
        for (int c = 0; c < ANode.ChildCount() && !match; ++c)
            if (ANode.FindItem(c)->Caption() == table)
                match = ANode.FindItem(c);
        if (!match) {
            AProcess.Delete(i);
            continue;
        }
        match->SetData(sub);
        MatchSubProcesses(*match, *sub);
    }
}

void TBizCodeBlockView::ConfirmClicked()
{
    if (!FDestTemplate) {
        done(mrCancel);
        return;
    }
    if (edtName->text().isEmpty()) {
        edtName->setFocus();
        ShowHintMsg(QStringLiteral("公式名称为空，请检查!"), QStringLiteral("提示"));
        return;
    }
    FCodeBlock->Caption = edtName->text();
    done(mrOk);
}
