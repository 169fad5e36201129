/*
 * Edits one business formula (code block) in a modal dialog, working on a clone that Execute
 * copies back after OK. The tree at the left picks a process for a destination table, the action
 * tabs one of its actions and the case tabs one case of that action, whose settings fill the
 * panels. FCurProcess and FCurCase point into the clone, and FChangedCase marks unsaved panel
 * edits. SaveCase must succeed before the user moves to another row, tab or case, while ForgetCase
 * must run before the shown case is freed. Update scopes keep programmatic changes from being
 * handled as user actions.
 */
#include "BizCodeBlockView.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "GxCustomDataGrid.h"
#include "GxStyleRecord.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviAlignSortController.h"
#include "OrviBizCaseDataSrcConfigControl.h"
#include "OrviBizCodeBlock.h"
#include "OrviBizViewClipboard.h"
#include "OrviCaseOperationArea.h"
#include "OrviCodeFunction.h"
#include "OrviCollapsePanel.h"
#include "OrviExpressViewBuilder.h"
#include "OrviExpressionHelper.h"
#include "OrviGridHelper.h"
#include "OrviGroupPanel.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateSelectView.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "OrviVornGridNaviTreeView.h"
#include "ScreenInfo.h"
#include "StringBoxView.h"
#include "WidgetKit.h"
#include "TableSelectView.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace BizCodeBlockViewP {

// Shared by the pinned condition row, the sort controller's background and the stacked panels, so
// that they look like one surface.
const QColor CasePanelColour(236, 241, 250);

// Changes one role in a copy of the widget's palette and sets it back. The auto fill is needed
// because a plain child widget does not paint its palette background by itself.
void Colour(QWidget &AWidget, QPalette::ColorRole ARole, const QColor &AColour)
{
    QPalette palette = AWidget.palette();
    palette.setColor(ARole, AColour);
    AWidget.setPalette(palette);
    AWidget.setAutoFillBackground(true);
}

QWidget *ColouredPanel(QWidget &AParent, const char *AName, const QColor &AColour)
{
    auto *panel = WidgetKit::Named<QWidget>(AParent, AName);
    Colour(*panel, QPalette::Window, AColour);
    return panel;
}

// Read-only stops typing, not setPlainText, so the text changes through code such as LoadCase or
// the expression editor. AHeight is just the starting height; a layout may change it later.
QPlainTextEdit *ReadOnlyMemo(QWidget &AParent, const char *AName, int AHeight)
{
    auto *memo = WidgetKit::Named<QPlainTextEdit>(AParent, AName);
    memo->setReadOnly(true);
    Colour(*memo, QPalette::Base, Qt::white);
    memo->resize(memo->width(), AHeight);
    return memo;
}

// A tool button opening its menu at once.
QMenu &MenuButton(QWidget &AParent, const char *AName, const QString &ACaption)
{
    auto *button = WidgetKit::Captioned<QToolButton>(AParent, AName, ACaption);
    button->setPopupMode(QToolButton::InstantPopup);
    // The button is the menu's parent, so it deletes the menu, and AddDataSrcMenus can get back to
    // the button through parentWidget().
    auto *menu = new QMenu(button);
    button->setMenu(menu);
    return *menu;
}

// A right click on a tab opens the menu at the mouse.
template <class TBuild>
void PopupTabMenu(QTabBar &ATabs, TBuild &&ABuild)
{
    // Qt emits customContextMenuRequested under this policy alone.
    ATabs.setContextMenuPolicy(Qt::CustomContextMenu);
    // ABuild is captured by value because the lambda outlives this call. The tab bar is both
    // sender and context, so the connection ends with it and the captured reference stays valid
    // for as long as the lambda can run.
    QObject::connect(&ATabs, &QWidget::customContextMenuRequested, &ATabs, [&ATabs, ABuild](const QPoint &AAt) {
        if (ATabs.tabAt(AAt) < 0)
            return;
        // Built anew for each click, so entries can depend on the present state, such as the
        // number of cases.
        QMenu menu;
        ABuild(menu);
        menu.exec(ATabs.mapToGlobal(AAt));
    });
}

// Used for the question asked before an action is pasted. A type outside these three is shown as
// it is stored.
QString ActionTypeCaption(const QString &AType)
{
    if (AType == u"onCreate")
        return QStringLiteral("新建");
    if (AType == u"onUpdate")
        return QStringLiteral("更新");
    if (AType == u"onDelete")
        return QStringLiteral("删除");
    return AType;
}

} // namespace BizCodeBlockViewP

TBizCodeBlockView::TBizCodeBlockView(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    setWindowTitle(QStringLiteral("业务公式"));
    // Shown as a layer of a page, the dialog paints its own background.
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateTopPanel());
    auto *body = new QWidget(this);
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(CreateDestObjPanel(*body));
    bodyLayout->addWidget(CreateProcessPanel(*body), 1);
    layout->addWidget(body, 1);
    // Start-up work is delayed by 300 ms after showEvent, because Started may open a question or
    // the template picker, which should come up over a dialog that is already on screen. As a
    // single shot, a second start within that time restarts the wait instead of running the work
    // twice.
    FStartTimer = new QTimer(this);
    FStartTimer->setSingleShot(true);
    FStartTimer->setInterval(300);
    connect(FStartTimer, &QTimer::timeout, this, [this] { ShowingException([this] { Started(); }); });
    setMinimumSize(180, 500);
    FitToScreen();
}

// The block's name with the dialog's buttons.
QWidget *TBizCodeBlockView::CreateTopPanel()
{
    using namespace WidgetKit;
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
    connect(ok, &QPushButton::clicked, this, [this] { ShowingException([this] { ConfirmClicked(); }); });
    // Closes without SaveCase: edits live in the clone and the panels, so the caller's block stays
    // as it was.
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    return top;
}

// The destination's object-process tree.
QWidget *TBizCodeBlockView::CreateDestObjPanel(QWidget &ABody)
{
    using namespace WidgetKit;
    auto *left = Named<QWidget>(ABody, "pnlDestObj");
    left->setFixedWidth(140);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // The group panel's tree alone: its current row reads as joined to the case side.
    auto *group = new TOrviGroupPanel(left);
    group->ContentPnl()->hide();
    FDestObjTree = group->GroupTree();
    FDestObjTree->setFixedWidth(140);
    FDestObjTree->SetAllowEdit(false);
    FDestObjTree->setObjectName(QStringLiteral("FDestObjTree"));
    leftLayout->addWidget(group, 1);
    edtDestObj = Named<QLineEdit>(*left, "edtDestObj");
    edtDestObj->setReadOnly(true);
    edtDestObj->setToolTip(QStringLiteral("请双击我选择目标对象"));
    // Hidden until Started shows it. showEvent reads this visibility to tell whether the start-up
    // work has been done.
    edtDestObj->hide();
    OnDoubleClick(*edtDestObj, [this] { ShowingException([this] { ChooseDestTemplate(); }); });
    leftLayout->addWidget(edtDestObj);
    return left;
}

// The process's data source, its action and case tabs over the case panels.
QWidget *TBizCodeBlockView::CreateProcessPanel(QWidget &ABody)
{
    using namespace WidgetKit;
    auto *process = Named<QWidget>(ABody, "pnlObjectProcess");
    auto *processLayout = new QVBoxLayout(process);
    lblSrcObj = Label(*process, QStringLiteral("选择数据源"));
    cbbSrcObj = Named<QComboBox>(*process, "cbbSrcObj");
    processLayout->addWidget(Row(*process, "pnlSrcObj", {lblSrcObj, cbbSrcObj}));
    tabAction = Named<QTabBar>(*process, "tabAction");
    // The positions are fixed: 0 is create, 1 update and 2 delete. CurAction, SwitchProcess,
    // SetActionTabCaptions and PreparedExpressView rely on this order. The texts stay empty until
    // SetActionTabCaptions knows the source.
    for (int i = 0; i < 3; ++i)
        tabAction->addTab(QString());
    tabAction->hide();
    processLayout->addWidget(tabAction);
    tabCase = Named<QTabBar>(*process, "tabCase");
    tabCase->setMovable(true);
    tabCase->hide();
    processLayout->addWidget(tabCase);
    // Connected after the action tabs are added, so the currentChanged that Qt emits for the first
    // tab reaches no handler.
    ConnectProcessTabs();
    // Creates pnlCase, the data source control and the operation area. InitParam and SwitchProcess
    // use them without a check, so they must exist once the constructor ends.
    CreateCasePanels(*process);
    processLayout->addWidget(pnlCase, 1);
    lblSrcObj->hide();
    cbbSrcObj->hide();
    connect(cbbSrcObj, &QComboBox::currentIndexChanged, this, [this] { SrcObjectChanged(); });
    ConnectDestObjTree();
    return process;
}

void TBizCodeBlockView::ConnectProcessTabs()
{
    BizCodeBlockViewP::PopupTabMenu(*tabCase, [this](QMenu &AMenu) { BuildCaseMenu(AMenu); });
    BizCodeBlockViewP::PopupTabMenu(*tabAction, [this](QMenu &AMenu) { BuildActionMenu(AMenu); });
    connect(tabCase, &QTabBar::tabMoved, this, [this](int AFrom, int ATo) { CaseTabMoved(AFrom, ATo); });
    connect(tabAction, &QTabBar::currentChanged, this, [this] { ShowingException([this] { ActionTabChanged(); }); });
    // Receives the new index after the tab bar has already moved, so CaseTabChanged has to set the
    // tab back itself when the old case can't be saved.
    connect(tabCase, &QTabBar::currentChanged, this,
            [this](int AIndex) { ShowingException([this, AIndex] { CaseTabChanged(AIndex); }); });
}

void TBizCodeBlockView::ConnectDestObjTree()
{
    // A node whose row could not become current (its case not stored) stays unshown.
    FNodeActionHelper.Init(
        *FDestObjTree, [this](TGxCustomTreeGrid *ATree, TGxTreeNode *ANode) {
            // The node must still be the current one: when CanChangeTreeRow refuses the move, the
            // clicked node is not current and its process must not replace the one shown. During
            // an update scope the caller switches the process itself.
            if (ANode && !IsUpdating() && ANode == ATree->CurNode())
                ShowingException([this, ANode] { ActivateNode(*ANode); });
        },
        true, false, true);
    FDestObjTree->OnCurrentChanging = [this](TGxCustomGrid *, const QPoint &ACoord, bool &AAllow) {
        AAllow = CanChangeTreeRow(ACoord.y());
    };
    FDestObjTree->OnCellGetFont = [](TGxCustomGrid *, const QPoint &, QFont &, TColor &AFontColor) {
        AFontColor = clRed;
    };
}

// OnSelectTable holds a lambda that captures this dialog, so it has to be cleared before the
// dialog is gone.
TBizCodeBlockView::~TBizCodeBlockView()
{
    // The shared picker outlives the dialog.
    if (FTableSelectView)
        FTableSelectView->OnSelectTable = nullptr;
}

// Picks the size by screen. Above a height of 768 it leaves 150 free but stops at 668: a height of
// 800 gives 650, one of 1080 gives 668. Up to 768 the height is 610, and up to a width of 1024 the
// width is 1004.
void TBizCodeBlockView::FitToScreen()
{
    const plat::ScreenInfo screen = plat::ScreenInfo::Current();
    resize(screen.Width <= 1024 ? 1004 : 1210, screen.Height <= 768 ? 610 : std::min(screen.Height - 150, 668));
}

bool TBizCodeBlockView::Execute(const TOrviBizCodeBlockEditArgs &AArgs)
{
    // Lives on the stack for one modal run. The flags and the page service are set before ShowDlg
    // because the start-up work and the process switch read them.
    TBizCodeBlockView view(QApplication::activeWindow());
    view.FIsSelfFormDeltaData = AArgs.IsSelfFormDeltaData;
    view.FSelfFormDeltaDataLimitActions = AArgs.SelfFormDeltaDataLimitActions;
    view.FBizPageService = AArgs.BizPageService;
    view.InitParam(AArgs);
    if (!view.ShowDlg())
        return false;
    // Opening a tree node or choosing a destination adds processes even for tables the user never
    // fills in, so the empty ones are removed from the clone before it replaces the caller's data.
    view.FCodeBlock->ClearEmptyProcess();
    AArgs.CodeBlock->Assign(*view.FCodeBlock);
    return true;
}

// Hands the caller's objects to the controls and clones the block. FSelfTemplate has to be set
// first, since FillSrcObjects lists its tables.
void TBizCodeBlockView::InitParam(const TOrviBizCodeBlockEditArgs &AArgs)
{
    FSelfTemplate = AArgs.SelfTemplate;
    FTableSelectView = AArgs.TableSelectView;
    FDefSrcList = AArgs.DefSrcList;
    FDataSrcControl->InitSrcTemplate(FSelfTemplate);
    FDataSrcControl->InitDataSpecHelper(AArgs.DataSpecHelper);
    FDataSrcControl->InitTableSelectView(FTableSelectView);
    FillSrcObjects();
    FIsCheckBlock = AArgs.CodeBlock->GetCodeTemplateType() == TOrviBizCheckCodeBlock::TemplateType();
    // All editing happens on this clone; Execute assigns it back to the original after OK.
    FCodeBlock = AArgs.CodeBlock->Clone();
    FCodeBlock->EventName = AArgs.CodeBlock->EventName;
    if (!FTableSelectView)
        return;
    // Makes the shared picker a window without a parent, so no parent widget deletes it. The flags
    // are passed along because setParent without them would reset them.
    FTableSelectView->setParent(nullptr, FTableSelectView->windowFlags());
    FTableSelectView->OnSelectTable = [this](TOrviUserTemplate *ATemplate, TOrviTableMap *ATableMap,
                                             const QString &ATablePath) {
        // The selection is applied under an update scope, so handlers that test IsUpdating() do
        // not take it for a user's edit.
        const TOrviUpdateScope<TOrviBaseDlg> update(*this);
        FDataSrcControl->SelectTableSrc(ATemplate, ATableMap, ATablePath);
    };
}

// "本表单" for the own master table, "本表单.<caption>" for every other table.
void TBizCodeBlockView::FillSrcObjects()
{
    // Clearing and filling the box changes its current index; the scope keeps SrcObjectChanged
    // from writing those steps into a process.
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    cbbSrcObj->clear();
    const QString self = QStringLiteral("本表单");
    // Must stay at index 0, as SrcTableMap reads index 0 or none as the master table.
    cbbSrcObj->addItem(self);
    if (!FSelfTemplate)
        return;
    for (TOrviTableMap *table : FSelfTemplate->TableMaps())
        if (table != FSelfTemplate->TableMaps().MasterTableMap())
            cbbSrcObj->addItem(QStringLiteral("%1.%2").arg(self, table->Caption()));
}

// Shows the node's process, creating it on the first visit when a stored block had none for this
// table. The new destination joins both captions, so a node "Items" below "Order" gets
// "Order.Items". A node without a process whose parent has none either is ignored.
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
        // Kept on the node, so the next visit finds this process instead of adding a second one.
        ANode.SetData(process);
    }
    SwitchProcess(*process);
}

// Called before the tree moves its current row; false keeps the row. The shown case is stored
// first, because the panels are reloaded for the new process.
bool TBizCodeBlockView::CanChangeTreeRow(int ARow)
{
    if (IsUpdating() || ARow == FDestObjTree->CurRow())
        return true;
    // Starts as false, so an exception thrown while saving ends in a refused move, as a failed
    // check does.
    bool isStored = false;
    ShowingException([this, &isStored] { isStored = SaveCase(); });
    return isStored;
}

// The root process stands for the master table, whatever its DestObject says. For others the text
// after the last dot is taken as the table caption: "Order.Items" looks up "Items". The result can
// be null, so callers have to test it.
TOrviTableMap *TBizCodeBlockView::ProcessTable(const TOrviObjectProcess &AProcess) const
{
    if (!FDestTemplate)
        return nullptr;
    if (&AProcess == &FCodeBlock->ObjectProcess())
        return FDestTemplate->TableMaps().MasterTableMap();
    return FDestTemplate->FindTableMapByCaption(AProcess.DestObject.section(u'.', -1));
}

// Makes AProcess current and fills the source box, action tabs and case panels from it. It does
// not save the case shown before: callers must have stored or dropped it, as CanChangeTreeRow and
// ForgetCase do.
void TBizCodeBlockView::SwitchProcess(TOrviObjectProcess &AProcess)
{
    LayoutOnFirstProcess();
    // The box and the tabs are set below by code. Without the scope their handlers would save and
    // load cases halfway through the switch.
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    FCurProcess = &AProcess;
    FCurDestTableMap = ProcessTable(AProcess);
    FDataSrcControl->UpdateDestTableMap(FCurDestTableMap);
    FOperationArea->SwitchProcess(FDestTemplate, FCurDestTableMap, AProcess.DestObject,
                                  &AProcess == &FCodeBlock->ObjectProcess());
    // The match is on the whole text and ignores case. An empty or unknown source gives -1, which
    // selects the form's master entry and writes that text into the process, so box and data
    // agree.
    const int index = AProcess.SrcObject.isEmpty() ? -1 : cbbSrcObj->findText(AProcess.SrcObject, Qt::MatchFixedString);
    cbbSrcObj->setCurrentIndex(std::max(index, 0));
    if (index < 0)
        AProcess.SrcObject = cbbSrcObj->currentText();
    SetActionTabCaptions();
    tabAction->setVisible(FIsSelfFormDeltaData);
    // Same order as the three tabs, so a limited action hides the tab at its own index.
    const TOrviSelfDataSrcAction actions[] = {sdaNew, sdaModify, sdaDelete};
    for (int i = 0; i < 3; ++i)
        tabAction->setTabVisible(i, !FSelfFormDeltaDataLimitActions.Contains(actions[i]));
    // Moves to the first visible tab when the current one is hidden: with sdaNew limited, index 0
    // is hidden and tab 1 is taken if it is visible. If all three are hidden, the index stays as
    // it is.
    if (!tabAction->isTabVisible(tabAction->currentIndex()))
        for (int i = 0; i < 3; ++i)
            if (tabAction->isTabVisible(i)) {
                tabAction->setCurrentIndex(i);
                break;
            }
    // Set by hand because ActionTabChanged returns early during the update scope. It is the tab to
    // go back to when a later change is refused.
    FShownActionTab = tabAction->currentIndex();
    ShowActionCases();
}

// The destination box goes below the tree, the source choice and the case
// panels appear.
void TBizCodeBlockView::LayoutOnFirstProcess()
{
    // Runs once per dialog, though SwitchProcess calls it for each process.
    if (FIsCaseLayoutDone)
        return;
    FIsCaseLayoutDone = true;
    edtDestObj->setToolTip(QStringLiteral("双击我替换目标对象"));
    edtDestObj->setPlaceholderText(edtDestObj->toolTip());
    lblSrcObj->setVisible(!FIsCheckBlock);
    cbbSrcObj->setVisible(!FIsCheckBlock);
    pnlCase->show();
    FCaseCtrlSortController->Sort(0);
}

// The tab bar already shows the new tab here, but FCurCase still belongs to the old action, so
// SaveCase stores into the right place. If saving is refused, the old tab is set again under a
// scope, which keeps this handler from running a second time.
void TBizCodeBlockView::ActionTabChanged()
{
    if (IsUpdating())
        return;
    if (!SaveCase()) {
        const TOrviUpdateScope<TOrviBaseDlg> update(*this);
        tabAction->setCurrentIndex(FShownActionTab);
        return;
    }
    FShownActionTab = tabAction->currentIndex();
    ShowActionCases();
}

// Rebuilds the case tabs from the current action and loads its first case. The shown case must
// have been saved or forgotten before, since LoadCase overwrites the panels.
void TBizCodeBlockView::ShowActionCases()
{
    TOrviCodeAction *action = CurAction();
    if (!action)
        return;
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    // An action has at least one case while it is shown, so Items(0) below is valid.
    if (action->Count() == 0)
        action->AddCase()->Caption = QStringLiteral("情况1");
    while (tabCase->count() > 0)
        tabCase->removeTab(0);
    for (const TOrviCodeCase *codeCase : *action)
        tabCase->addTab(codeCase->Caption);
    // The last tab stands for no case: choosing it adds one. The bar therefore has one tab more
    // than the action has cases, and a case's tab index equals its index in the action.
    tabCase->addTab(QStringLiteral("*"));
    tabCase->setCurrentIndex(0);
    tabCase->show();
    LoadCase(action->Items(0));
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
        // Undoes the move with its reverse. The scope stops the tabMoved signal of this second
        // move from being handled as another reorder.
        tabCase->moveTab(ATo, AFrom);
        return;
    }
    // Keeps the cases in tab order, on which each lookup of a case by tab index depends. FCurCase
    // is a pointer, so it needs no new index.
    action->Move(AFrom, ATo);
}

// The entries act on the current case. Each handler is a member function run inside
// ShowingException, and delete is hidden while the action has a single case.
void TBizCodeBlockView::BuildCaseMenu(QMenu &AMenu)
{
    const auto add = [this, &AMenu](const QString &ACaption, void (TBizCodeBlockView::*AHandler)()) {
        QAction *item = AMenu.addAction(ACaption);
        connect(item, &QAction::triggered, this, [this, AHandler] { ShowingException([this, AHandler] { (this->*AHandler)(); }); });
        return item;
    };
    AMenu.addAction(QStringLiteral("新建"))->setVisible(false);
    add(QStringLiteral("复制"), &TBizCodeBlockView::CopyCurCase);
    add(QStringLiteral("粘贴"), &TBizCodeBlockView::PasteCurCase);
    add(QStringLiteral("新建并粘帖"), &TBizCodeBlockView::NewPasteCase);
    add(QStringLiteral("重命名Case"), &TBizCodeBlockView::RenameCurCase);
    add(QStringLiteral("删除"), &TBizCodeBlockView::DeleteCurCase)->setVisible(CurAction() && CurAction()->Count() > 1);
}

void TBizCodeBlockView::CopyCurCase()
{
    // Stores pending edits first, so the clipboard gets what the panels show. A failed check
    // copies nothing.
    if (FCurCase && SaveCase())
        TOrviBizViewClipboard::SaveBizCase(*FCurCase);
}

void TBizCodeBlockView::PasteCurCase()
{
    TOrviCodeCase pasted;
    // Asked in this order so that the question appears only when there is a case to replace and
    // the clipboard yields one.
    if (!FCurCase || !TOrviBizViewClipboard::LoadBizCase(pasted) ||
        !QueryYesNoMsg(QStringLiteral("是否覆盖到当前%1").arg(FCurCase->Caption), QStringLiteral("询问")))
        return;
    TOrviCodeCase *target = FCurCase;
    // The target keeps its own caption, so its tab text stays right.
    pasted.Caption = target->Caption;
    target->Assign(pasted);
    LoadCase(target);
    // Set after LoadCase, which clears the flag. The pasted case thus counts as edited and goes
    // through the checks of SaveCase before the user can leave it.
    FChangedCase = true;
}

// Appends the clipboard's case without showing it, so the current case and its unsaved edits are
// left alone.
void TBizCodeBlockView::NewPasteCase()
{
    TOrviCodeAction *action = CurAction();
    TOrviCodeCase pasted;
    if (!action || !TOrviBizViewClipboard::LoadBizCase(pasted))
        return;
    TOrviCodeCase *added = action->AddCase();
    added->Assign(pasted);
    // Count() already includes the new case: with two cases before, the third is named "情况3". This
    // replaces the caption that Assign brought along.
    added->Caption = QStringLiteral("情况%1").arg(action->Count());
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    // Goes in front of the "*" tab, matching the case's place at the end of the action.
    tabCase->insertTab(tabCase->count() - 1, added->Caption);
}

void TBizCodeBlockView::BuildActionMenu(QMenu &AMenu)
{
    connect(AMenu.addAction(QStringLiteral("复制")), &QAction::triggered, this,
            [this] { ShowingException([this] { CopyCurAction(); }); });
    connect(AMenu.addAction(QStringLiteral("粘贴")), &QAction::triggered, this,
            [this] { ShowingException([this] { PasteCurAction(); }); });
}

void TBizCodeBlockView::CopyCurAction()
{
    if (TOrviCodeAction *action = CurAction())
        TOrviBizViewClipboard::SaveBizAction(*action);
}

// Replaces the cases of the current action with those from the clipboard, after a question that
// also warns when the action types differ.
void TBizCodeBlockView::PasteCurAction()
{
    using BizCodeBlockViewP::ActionTypeCaption;
    TOrviCodeAction *action = CurAction();
    TOrviCodeAction pasted;
    if (!action || !TOrviBizViewClipboard::LoadBizAction(pasted))
        return;
    const QString current = ActionTypeCaption(action->ActionType());
    const QString question =
        pasted.ActionType() != action->ActionType()
            ? QStringLiteral("注意，粘贴数据来源类型是[%1], 与当前[%2]不一致，是否继续覆盖")
                  .arg(ActionTypeCaption(pasted.ActionType()), current)
            : QStringLiteral("是否要覆盖当前的[%1]数据").arg(current);
    if (!QueryYesNoMsg(question, QStringLiteral("询问")))
        return;
    // Must come before AssignData, which replaces the cases FCurCase points into. With no current
    // case, nothing is later saved into a freed one.
    ForgetCase();
    action->AssignData(&pasted);
    ShowActionCases();
}

// The case shown is about to be freed: its pending edits go with it.
void TBizCodeBlockView::ForgetCase()
{
    FCurCase = nullptr;
    FChangedCase = false;
    // Detaches the source grid too, as it works on the data source manager inside that case.
    FDataSrcControl->UpdateSrcObjFinderGrid(nullptr);
}

void TBizCodeBlockView::RenameCurCase()
{
    TOrviCodeAction *action = CurAction();
    const int index = tabCase->currentIndex();
    // An index equal to Count() is the "*" tab, which has no case to rename.
    if (!action || index < 0 || index >= action->Count())
        return;
    QString caption = action->Items(index)->Caption;
    if (!TStringBoxView::Execute(QStringLiteral("情况重命名"), QStringLiteral("请输入新的情况名称"), caption))
        return;
    // Written straight to the case rather than through SaveCase, which does not handle captions.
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
    // Removing a tab can change the current index. The scope keeps CaseTabChanged from loading a
    // case while tabs and cases don't match.
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    // Before the deletion, as FCurCase would otherwise point to a freed case.
    ForgetCase();
    action->Delete(index);
    tabCase->removeTab(index);
    tabCase->setCurrentIndex(0);
    LoadCase(action->Items(0));
}

// Saves the case being left, then loads the chosen one; the "*" tab first adds a case.
void TBizCodeBlockView::CaseTabChanged(int AIndex)
{
    TOrviCodeAction *action = CurAction();
    if (IsUpdating() || !action || AIndex < 0)
        return;
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    if (!SaveCase()) {
        // FCurCase is still the old case, so its index is the tab to return to. The bound of 0
        // covers a case that the action does not find.
        tabCase->setCurrentIndex(std::max<int>(action->IndexOf(FCurCase), 0));
        return;
    }
    // With two cases "*" is at index 2. The new case becomes Items(2), named "情况3", and its tab is
    // inserted at 2, which pushes "*" to 3. Since Qt keeps "*" current through the insertion, the
    // index is then set back to 2.
    if (AIndex == tabCase->count() - 1) {
        TOrviCodeCase *codeCase = action->AddCase();
        codeCase->Caption = QStringLiteral("情况%1").arg(action->Count());
        tabCase->insertTab(AIndex, codeCase->Caption);
        tabCase->setCurrentIndex(AIndex);
    }
    LoadCase(action->Items(AIndex));
}

// Returns the form's table for the source box. The text after the first dot is the caption, so
// "本表单.Items" looks up "Items". Null without a form template or when the lookup finds no table.
TOrviTableMap *TBizCodeBlockView::SrcTableMap() const
{
    if (!FSelfTemplate)
        return nullptr;
    if (cbbSrcObj->currentIndex() <= 0)
        return FSelfTemplate->TableMaps().MasterTableMap();
    return FSelfTemplate->FindTableMapByCaption(cbbSrcObj->currentText().section(u'.', 1));
}

// A detail source acts on its records, the master on the form.
void TBizCodeBlockView::SetActionTabCaptions()
{
    const TOrviTableMap *source = SrcTableMap();
    const bool isDetail = cbbSrcObj->currentIndex() > 0 && source && source->FillDirection != lfdNone;
    const QStringList captions = isDetail ? QStringList{QStringLiteral("新增的记录"), QStringLiteral("更新的记录"),
                                                        QStringLiteral("删除的记录")}
                                          : QStringList{QStringLiteral("新建时"), QStringLiteral("更新时"),
                                                        QStringLiteral("删除时")};
    for (int i = 0; i < 3; ++i)
        tabAction->setTabText(i, captions[i]);
}

// Without form delta data the action tabs are hidden and the update action holds all cases.
// Otherwise the tab index picks the action, with -1, for no current tab, read as create. Null
// until a process is shown.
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
    // The source belongs to the process, not to a case, so it is stored at once and FChangedCase
    // is left alone.
    FCurProcess->SrcObject = cbbSrcObj->currentText();
    SetActionTabCaptions();
}

void TBizCodeBlockView::showEvent(QShowEvent *AEvent)
{
    TOrviBaseDlg::showEvent(AEvent);
    // There is nothing to start without a block. Once the destination box is visible, start-up is
    // done, and another show event must not reset the tree and the edits.
    if (!FCodeBlock || edtDestObj->isVisible())
        return;
    FStartTimer->start();
}

// Runs after the dialog has appeared. An empty tree after InitView means that no destination is
// set up yet, so an ordinary block goes on to the template picker.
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

// Loads the cloned block into the dialog. An empty caption marks a new block, which gets no tree
// here; a stored one gets its destination looked up and its tree rebuilt.
void TBizCodeBlockView::InitView()
{
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    if (FIsCheckBlock) {
        edtDestObj->hide();
        lblSrcObj->hide();
        cbbSrcObj->hide();
        if (auto *operation = FOperationArea->OperationPanel().findChild<QComboBox *>(QStringLiteral("cbbOperation")))
            operation->setEnabled(false);
    }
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
    if (!FindDestTemplate())
        return;
    if (!FIsCheckBlock)
        FDataSrcControl->UpdateDestTemplate(FDestTemplate);
    RebuildTree(false);
}

// A template the server answers as missing may be replaced; any other
// failure is shown once and leaves the block as it is.
bool TBizCodeBlockView::FindDestTemplate()
{
    // A check block works on the form itself, so no lookup by name is needed.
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
        // Failures other than a missing template end here, so the user isn't offered a replacement
        // for a template that may well exist. The flag makes Started skip the picker.
        if (!buffer->LastFailureMissing()) {
            ShowException(E);
            FDestLookupFailed = true;
            return false;
        }
    }
    // Reached with null when the buffer returned nothing or reported the template as missing. The
    // user may then choose another one.
    if (FDestTemplate)
        return true;
    TOrviUserTemplate *chosen = nullptr;
    if (!QueryYesNoMsg(QStringLiteral("模板[%1]无法找到,请问是否选择一个模板替代!").arg(name), QStringLiteral("询问")) ||
        !SelectDestTemplate(*buffer, chosen))
        return false;
    FDestTemplate = chosen;
    // Replaces the old template name with the chosen one's, starting from the root process, so
    // that the block refers to the template it now works on.
    FCodeBlock->ObjectProcess().ReplaceObjName(name, chosen->GetName());
    FChangedCase = true;
    return true;
}

void TBizCodeBlockView::ChooseDestTemplate()
{
    // The question is needed only when a destination is already set, since choosing a new one
    // clears the block.
    if (FDestTemplate &&
        !QueryYesNoMsg(QStringLiteral("重选修改目标，将清空当前公式，确定吗?"), QStringLiteral("询问")))
        return;
    TOrviUserTemplateBuffer *buffer = FTableSelectView ? FTableSelectView->TemplateBuffer() : nullptr;
    TOrviUserTemplate *chosen = nullptr;
    if (!buffer || !SelectDestTemplate(*buffer, chosen))
        return;
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    FDestTemplate = chosen;
    if (!FIsCheckBlock)
        FDataSrcControl->UpdateDestTemplate(FDestTemplate);
    // FCurCase and FCurProcess point into the block, so both are reset before Clear() can free
    // what they refer to. RebuildTree then sets them again.
    ForgetCase();
    FCurProcess = nullptr;
    FCodeBlock->Clear();
    FCodeBlock->ObjectProcess().DestObject = chosen->GetName();
    RebuildTree(true);
    FChangedCase = false;
}

bool TBizCodeBlockView::SelectDestTemplate(TOrviUserTemplateBuffer &ABuffer, TOrviUserTemplate *&ATemplate)
{
    // Created on first use and kept for later choices in this dialog. The page service and the
    // buffer are taken at that moment.
    if (!FDestTemplateSelectView) {
        FDestTemplateSelectView = std::make_unique<TOrviTemplateSelectView>(this, FBizPageService, &ABuffer, false);
        FDestTemplateSelectView->UpdateTitle(QStringLiteral("请选择目标模板"));
    }
    // A confirmed dialog is not enough: a template must also have been returned, as callers use it
    // without a test.
    return FDestTemplateSelectView->SelectTemplate(ATemplate) && ATemplate;
}

// Node data is an untyped pointer, so SetData on this tree must be given nothing but a
// TOrviObjectProcess. Null means no node, or a table that has no process yet.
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
    // A stored block aimed at the form itself shows "本表单". A fresh tree takes the template's name,
    // because the sub-processes below build their DestObject from this caption.
    root.SetCaption(FDestTemplate == FSelfTemplate && !IsFresh ? QStringLiteral("本表单") : FDestTemplate->GetName());
    root.SetData(&rootProcess);
    SetTableImage(root, *FDestTemplate->TableMaps().MasterTableMap());
    for (TOrviTableMap *table : FDestTemplate->TableMaps()) {
        if (table == FDestTemplate->TableMaps().MasterTableMap())
            continue;
        TGxTreeNode &child = *tree.AddNode(&root);
        child.SetCaption(table->Caption());
        SetTableImage(child, *table);
        // For a stored block the children stay without data here; MatchSubProcesses attaches the
        // existing processes, and ActivateNode adds one when the user opens a table without any.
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
    // Called directly because both callers hold an update scope, under which the tree's node
    // action ignores the new current row.
    SwitchProcess(rootProcess);
}

// The table picker's image of the table.
void TBizCodeBlockView::SetTableImage(TGxTreeNode &ANode, const TOrviTableMap &ATable) const
{
    // An index of -1, also used when there is no picker, leaves the node's image unchanged.
    if (const int image = FTableSelectView ? FTableSelectView->GetTableImageIndex(ATable) : -1; image >= 0)
        ANode.SetImageIndex(image);
}

// From the last to the first: a sub-process whose destination's last part
// names no child is dropped.
void TBizCodeBlockView::MatchSubProcesses(TGxTreeNode &ANode, TOrviObjectProcess &AProcess)
{
    // Counting down keeps the indexes still to be visited valid after Delete(i). When two
    // sub-processes name the same table, the one with the lower index is attached last and becomes
    // the node's process.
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

// Without a destination there is nothing to store, so OK ends like cancel. Otherwise the name must
// be filled in and the shown case must pass its checks, or the dialog stays open.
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
    if (!SaveCase())
        return;
    FCodeBlock->Caption = edtName->text();
    done(mrOk);
}

// The execution condition stands pinned above the stack of the other panels.
void TBizCodeBlockView::CreateCasePanels(QWidget &AParent)
{
    using namespace BizCodeBlockViewP;
    pnlCase = WidgetKit::Named<QWidget>(AParent, "pnlCase");
    pnlCase->hide();
    auto *layout = new QVBoxLayout(pnlCase);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needed before CreatePreConditionPanel, which adds its row to this controller, and before the
    // container is read for the other panels.
    FCaseCtrlSortController = TOrviAlignSortController::CreateIn(*pnlCase);
    TOrviAlignSortController &sorter = *FCaseCtrlSortController;
    sorter.SetBgColor(CasePanelColour);
    CreatePreConditionPanel(*pnlCase);
    QWidget &box = sorter.Container();
    // Also creates FDataSrcControl, which ConnectCaseEdits needs at the end of this method.
    TOrviCollapsePanel &dataSrc = CreateDataSrcPanel(box);
    FOperationArea = new TOrviCaseOperationArea(box, UpdateCtrl());
    FOperationArea->SetSortController(&sorter);
    CreateConditionRow();
    chkBreak = WidgetKit::Captioned<QCheckBox>(box, "chkBreak", QStringLiteral("执行后不再执行后续Case"));
    sorter.Add(dataSrc);
    sorter.Add(FOperationArea->OperationPanel(), QMargins(0, 10, 0, 0));
    sorter.Add(FOperationArea->SetValuePanel(), QMargins(0, 10, 0, 0));
    sorter.Add(FOperationArea->ConditionPanel());
    sorter.Add(*chkBreak, QMargins(0, 10, 0, 10));
    for (QWidget *panel : {static_cast<QWidget *>(&dataSrc), &FOperationArea->OperationPanel(),
                           static_cast<QWidget *>(&FOperationArea->SetValuePanel()),
                           static_cast<QWidget *>(&FOperationArea->ConditionPanel()), static_cast<QWidget *>(chkBreak)})
        Colour(*panel, QPalette::Window, CasePanelColour);
    {
        const TOrviUpdateScope<TOrviBaseDlg> update(*this);
        FPreConditionPanel->Switch();
        dataSrc.Switch();
    }
    // Pastes into the case grids take values only, as the source grid's controller makes its own.
    for (const char *grid : {"gridSetValue", "gridCE"})
        TGridBaseImp::SetGridPasteValueMode(*box.findChild<TGxCustomDataGrid *>(QString::fromLatin1(grid)));
    ConnectCaseEdits();
}

void TBizCodeBlockView::CreatePreConditionPanel(QWidget &AHost)
{
    using namespace WidgetKit;
    auto *row = BizCodeBlockViewP::ColouredPanel(AHost, "pnlPreConditionRow", BizCodeBlockViewP::CasePanelColour);
    FPreConditionPanel = new TOrviCollapsePanel(row, "pnlPreCondition", QStringLiteral("执行条件"), UpdateCtrl());
    FPreConditionPanel->Title().move(9, 3);
    FPreConditionPanel->SetCollapsible(false);
    mmoPreCondition = BizCodeBlockViewP::ReadOnlyMemo(*FPreConditionPanel, "mmoPreCondition", 60);
    FPreConditionPanel->SetContent(*mmoPreCondition);
    // The mirror repeats the condition's text on the panel; ConnectCaseEdits keeps it equal to the
    // memo.
    FPreConditionPanel->AddMirror();
    auto *edit = Captioned<QToolButton>(*row, "btnEditPreCondition", QStringLiteral("编辑条件表达式"));
    connect(edit, &QToolButton::clicked, this, [this] { ShowingException([this] { EditPreCondition(); }); });
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 36, 0);
    layout->addWidget(FPreConditionPanel, 1);
    layout->addWidget(edit);
    row->setFixedHeight(26);
    FCaseCtrlSortController->AddTop(*row, QMargins(0, 0, 0, 10));
}

TOrviCollapsePanel &TBizCodeBlockView::CreateDataSrcPanel(QWidget &AParent)
{
    auto *panel = new TOrviCollapsePanel(&AParent, "pnlDataSrc", QStringLiteral("子数据源设置"), UpdateCtrl());
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&CreateDataSrcTools(*content));
    treeGridSrcObj = new TVornTreeGrid(content);
    treeGridSrcObj->setObjectName(QStringLiteral("treeGridSrcObj"));
    layout->addWidget(treeGridSrcObj, 1);
    content->resize(content->width(), 180);
    panel->SetContent(*content);
    // Switching the panel changes the room it needs, so the stack is sorted again from this panel
    // on.
    panel->OnSwitched = [this, panel] { FCaseCtrlSortController->SortFrom(*panel); };
    FDataSrcControl = std::make_unique<TOrviBizCaseDataSrcConfigControl>(UpdateCtrl());
    FDataSrcControl->InitDataSrcTreeGrid(*treeGridSrcObj);
    treeGridSrcObj->SetPopupMenu(new QMenu(treeGridSrcObj));
    treeGridSrcObj->AddPopupMenu(
        QStringLiteral("刷新当前数据源"),
        [this](QAction *) { ShowingException([this] { FDataSrcControl->RefreshSelectDataSrcRow(); }); }, 0, false);
    treeGridSrcObj->AddPopupMenu(
        QStringLiteral("删除"), [this](QAction *) { ShowingException([this] { FDataSrcControl->DelDataSrcRow(); }); },
        0, false);
    return *panel;
}

QWidget &TBizCodeBlockView::CreateDataSrcTools(QWidget &AParent)
{
    using namespace WidgetKit;
    auto *tools = Named<QWidget>(AParent, "pnlDataSrcTools");
    auto *layout = new QHBoxLayout(tools);
    layout->setContentsMargins(0, 0, 0, 0);
    // Needs the layout created above, since the menu buttons are added through ATools.layout().
    // Being called first, it puts them to the left of the plain buttons.
    AddDataSrcMenus(*tools);
    // AHandler is a pointer to a member function of the data source control. The control is
    // fetched on the click, and an exception from the handler goes through ShowingException.
    const auto button = [this, tools, layout](const char *AName, const QString &ACaption, auto AHandler) {
        auto *item = Captioned<QToolButton>(*tools, AName, ACaption);
        connect(item, &QToolButton::clicked, this, [this, AHandler] {
            ShowingException([this, AHandler] { (FDataSrcControl.get()->*AHandler)(); });
        });
        layout->addWidget(item);
    };
    button("btnEditDataSrcObj", QStringLiteral("设置数据对象"), &TOrviBizCaseDataSrcConfigControl::EditDataSrcObj);
    button("btnEditSrcObjCondition", QStringLiteral("编辑数据源查询条件"),
           &TOrviBizCaseDataSrcConfigControl::EditSrcObjCondition);
    button("btnRefreshDataSrc", QStringLiteral("刷新"), &TOrviBizCaseDataSrcConfigControl::RefreshSelectDataSrcRow);
    button("btnDelDataSrc", QStringLiteral("删除变量"), &TOrviBizCaseDataSrcConfigControl::DelDataSrcRow);
    layout->addStretch(1);
    return *tools;
}

// "添加数据源" (data interfaces only), "复制" and "新建粘贴", each at the
// sibling or the child level of the current source.
void TBizCodeBlockView::AddDataSrcMenus(QWidget &ATools)
{
    using TLevel = TOrviBizCaseDataSrcConfigControl::TSrcLevel;
    const auto levels = [this](QMenu &AMenu, const std::function<void(TGxTreeNode *)> &AAct) {
        for (const auto &[caption, level] : {std::pair{QStringLiteral("同级数据源"), TLevel::Sibling},
                                             std::pair{QStringLiteral("子数据源"), TLevel::Child}})
            connect(AMenu.addAction(caption), &QAction::triggered, this, [this, AAct, level = level] {
                ShowingException([this, AAct, level] {
                    TGxTreeNode *parent = nullptr;
                    // TargetParent decides whether the level can be used now. When it answers
                    // false nothing happens; when true, the parent it gave is passed on, even if
                    // it is still null.
                    if (FDataSrcControl->TargetParent(level, parent))
                        AAct(parent);
                });
            });
    };
    QMenu &add = BizCodeBlockViewP::MenuButton(ATools, "btnAddDataSrc", QStringLiteral("添加数据源"));
    levels(*add.addMenu(QStringLiteral("数据接口")),
           [this](TGxTreeNode *AParent) { FDataSrcControl->AddDataSpecSrc(AParent); });
    QMenu &copy = BizCodeBlockViewP::MenuButton(ATools, "btnCopyDataSrc", QStringLiteral("复制"));
    for (const bool isIncludeSub : {false, true})
        connect(copy.addAction(isIncludeSub ? QStringLiteral("复制(包含子节点)") : QStringLiteral("复制")),
                &QAction::triggered, this, [this, isIncludeSub] {
                    ShowingException([this, isIncludeSub] { FDataSrcControl->CopyDataSrc(isIncludeSub); });
                });
    QMenu &paste = BizCodeBlockViewP::MenuButton(ATools, "btnPasteDataSrc", QStringLiteral("新建粘贴"));
    levels(paste, [this](TGxTreeNode *AParent) { FDataSrcControl->PasteDataSrc(AParent); });
    for (QMenu *menu : {&add, &copy, &paste})
        ATools.layout()->addWidget(menu->parentWidget());
}

// "当满足以下条件时" and the case condition, between the operation row and
// the match panel.
void TBizCodeBlockView::CreateConditionRow()
{
    using namespace WidgetKit;
    QWidget &panel = FOperationArea->OperationPanel();
    auto *row = Named<QWidget>(panel, "pnlCondition");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(9, 0, 0, 0);
    layout->addWidget(Label(*row, QStringLiteral("当满足以下条件时")), 0, Qt::AlignTop);
    mmoCondition = BizCodeBlockViewP::ReadOnlyMemo(*row, "mmoCondition", 48);
    mmoCondition->setFixedHeight(48);
    layout->addWidget(mmoCondition, 1);
    auto *edit = Captioned<QToolButton>(*row, "btnEditCondition", QStringLiteral("编辑条件表达式"));
    layout->addWidget(edit, 0, Qt::AlignTop);
    connect(edit, &QToolButton::clicked, this, [this] { ShowingException([this] { EditCondition(); }); });
    // Index 1 puts the row right after the panel's first item. The cast requires the operation
    // panel to have a box layout.
    qobject_cast<QBoxLayout *>(panel.layout())->insertWidget(1, row);
}

// Routes edits from the controls into FChangedCase, without which SaveCase would skip them, and
// gives both controls their way to the expression editor.
void TBizCodeBlockView::ConnectCaseEdits()
{
    const auto changed = [this] { FChangedCase = true; };
    connect(FOperationArea, &TOrviCaseOperationArea::CaseChanged, this, changed);
    connect(FDataSrcControl.get(), &TOrviBizCaseDataSrcConfigControl::CaseChanged, this, changed);
    connect(FDataSrcControl.get(), &TOrviBizCaseDataSrcConfigControl::VarNameChanged, this,
            [this](const QString &ANew, const QString &AOld) { VarNameChanged(ANew, AOld); });
    // Qt emits clicked for the user but not for setChecked, so loading a case does not mark it as
    // changed.
    connect(chkBreak, &QCheckBox::clicked, this, [this] {
        if (!IsUpdating())
            FChangedCase = true;
    });
    // Follows textChanged, so the mirror is also right after LoadCase or the editor replaces the
    // text.
    connect(mmoPreCondition, &QPlainTextEdit::textChanged, this,
            [this] { FPreConditionPanel->SetMirrorText(mmoPreCondition->toPlainText()); });
    FDataSrcControl->OnGetExpressView = [this] { return PreparedExpressView(); };
    // The operation area's expressions can also use the destination table and the case's own data
    // sources, so these are added to the view that the data source control gets plain.
    FOperationArea->OnGetExpressView = [this]() -> TExpressView * {
        TExpressView *view = PreparedExpressView();
        if (view && FDestTemplate && FCurDestTableMap)
            view->UpdateSelectData(*FDestTemplate, *FCurDestTableMap);
        if (view)
            FDataSrcControl->AppendSrcObjToExpressView(*view);
        return view;
    };
}

// Carries a renamed data source variable into the case condition and the operation area. The
// execution condition is left out, since EditPreCondition opens its editor without the case's data
// sources.
void TBizCodeBlockView::VarNameChanged(const QString &ANewName, const QString &AOldName)
{
    if (IsUpdating())
        return;
    {
        const TOrviUpdateScope<TOrviBaseDlg> update(*this);
        mmoCondition->setPlainText(
            TOrviExpressionHelper::ReplaceObjName(mmoCondition->toPlainText(), AOldName, ANewName));
    }
    FOperationArea->ReplaceObjName(AOldName, ANewName);
    FChangedCase = true;
}

// Builds or reuses the one expression editor and refreshes what it offers for the current source.
// Returns null when the builder does not supply a view, so callers must test the result.
TExpressView *TBizCodeBlockView::PreparedExpressView()
{
    // Read before the builder fills FExpressView, so the template and the image callback are set
    // up just once.
    const bool isNew = !FExpressView;
    if (!TOrviExpressViewBuilder::BuildExpressView(this, FBizPageService, false, etServerScript, FExpressView))
        return nullptr;
    if (isNew) {
        FExpressView->SetSelfTemplate(FSelfTemplate);
        if (FTableSelectView)
            FExpressView->OnGetTableNodeImageEvent = [this](const IOrviBizClass &ATable) {
                return FTableSelectView->GetTableImageIndex(ATable);
            };
    }
    // Old and new field values are offered for the update action alone, which is tab 1, and only
    // when the source is the form's changed data.
    FExpressView->SetIsShowFieldNewOld(FIsSelfFormDeltaData && tabAction->currentIndex() == 1);
    if (FDefSrcList)
        for (TOrviUserTemplate *source : *FDefSrcList)
            FExpressView->UpdateSelectData(*source, true);
    if (FSelfTemplate)
        if (TOrviTableMap *source = SrcTableMap())
            FExpressView->UpdateSelectData(*FSelfTemplate, *source);
    return FExpressView;
}

// Opens the editor with the memo's text and writes the result back after OK. The memo is all that
// changes here; SaveCase moves the text into the case later. Returns false if there is no view or
// the user cancels.
bool TBizCodeBlockView::EditCaseExpression(QPlainTextEdit &AMemo, const QString &ACaption, bool IsWithDataSrc)
{
    TExpressView *view = PreparedExpressView();
    if (!view)
        return false;
    TOrviTableMap *master = FDestTemplate ? FDestTemplate->TableMaps().MasterTableMap() : nullptr;
    // For a process on another table, the destination's master table is offered as well. When the
    // current table is the master itself, this step is skipped.
    if (!FIsCheckBlock && master && FCurDestTableMap != master)
        view->UpdateSelectData(*FDestTemplate, *master);
    if (IsWithDataSrc)
        FDataSrcControl->AppendSrcObjToExpressView(*view);
    view->SetCaption(ACaption);
    view->SetExpressionType(etServerScript);
    view->SetExpressStr(AMemo.toPlainText());
    if (!view->ShowDlg())
        return false;
    AMemo.setPlainText(view->ExpressStr());
    FChangedCase = true;
    return true;
}

void TBizCodeBlockView::EditPreCondition()
{
    EditCaseExpression(*mmoPreCondition, QStringLiteral("情况表达式"), false);
}

void TBizCodeBlockView::EditCondition()
{
    EditCaseExpression(*mmoCondition, QStringLiteral("条件表达式"), true);
}

// Fills the panels from ACase, or empties them for null, and drops the state of the case shown
// before, so that one must have been saved first. The case stays owned by its action; FCurCase
// merely points to it.
void TBizCodeBlockView::LoadCase(TOrviCodeCase *ACase)
{
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    treeGridSrcObj->FlushClipboard();
    FCurCase = ACase;
    FChangedCase = false;
    FDataSrcControl->UpdateSrcObjFinderGrid(ACase ? &ACase->DataSrcManager() : nullptr);
    mmoPreCondition->setPlainText(ACase ? ACase->PreCondtion : QString());
    mmoCondition->setPlainText(ACase ? ACase->Condtion : QString());
    FOperationArea->LoadFunction(ACase ? ACase->ExecuteFunc() : nullptr);
    chkBreak->setChecked(ACase && ACase->IsBreak);
}

// Moves the panels' edits into the current case of the clone. Returns true when there is nothing
// to save or all was stored, and false when a check fails, which callers take as a reason to stay
// on this case.
bool TBizCodeBlockView::SaveCase()
{
    if (!FChangedCase || !FCurCase)
        return true;
    const QString condition = mmoCondition->toPlainText().trimmed();
    // Both checks come before the first write, so a refused save leaves the case untouched and
    // FChangedCase set, and the next attempt checks again.
    if (!FDataSrcControl->CheckConfig() || !FOperationArea->CheckSave(condition))
        return false;
    FDataSrcControl->SaveDataSrc();
    FCurCase->PreCondtion = mmoPreCondition->toPlainText().trimmed();
    FCurCase->Condtion = condition;
    // The function is built from the operation area with the same trimmed condition that was
    // checked and stored, so the case and its function agree.
    FCurCase->SetExecuteFunc(FOperationArea->ExecuteFunc(condition));
    FCurCase->IsBreak = chkBreak->isChecked();
    FChangedCase = false;
    return true;
}
