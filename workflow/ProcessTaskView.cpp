/*
 * Shows one workflow task in six tabs and writes the user's edits straight into that task.
 * InitParam hands over the context and must come before UpdateView, which stores the task and lets
 * RefreshPages fill the pages, beginning with the form page because it works out FTaskTemplate.
 * Edits on the controls connected here pass through Guarded, which ignores them while the view
 * fills itself or has no task, and DoTaskChanged tells the owner of changes. Task and start event
 * template are held by plain pointer, so both must live as long as they are shown.
 */
#include "ProcessTaskView.h"
#include "ProcessTaskView_p.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "OrviConditionExpression.h"
#include "OrviDataSpecHelper.h"
#include "OrviGridController.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviBizFormula.h"
#include "OrviDateTimeEdit.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviNameValueItem.h"
#include "OrviProcessRuleContext.h"
#include "OrviResourceRule.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTaskBizDefine.h"
#include "OrviTaskClientFormulaView.h"
#include "OrviTemplateBuffer.h"
#include "OrviUserTemplate.h"
#include "OrviVariableConfigHelper.h"
#include "WidgetKit.h"

#include <QtCore/QEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace ProcessTaskViewP {

constexpr TColor BoundRowColor = 16772846;
constexpr int FieldNameCol = 1;
constexpr int FieldExpressionCol = 2;

QComboBox *AddCombo(QWidget &AParent, const QStringList &AItems, const char *AName)
{
    auto *combo = WidgetKit::Named<QComboBox>(AParent, AName);
    combo->addItems(AItems);
    // Long entries must not widen the narrow element panel.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(6);
    return combo;
}

// Column 0 gets no title, so title i goes to column i + 1. The two titles of the field grid make
// three columns, with names in FieldNameCol (1) and expressions in FieldExpressionCol (2).
void TitleGrid(TVornDataGrid &AGrid, const QStringList &ATitles)
{
    AGrid.SetColCount(int(ATitles.size()) + 1);
    for (int i = 0; i < ATitles.size(); ++i)
        AGrid.Columns(i + 1).SetTitle(ATitles[i]);
}

// Scrolls its area one line per wheel event.
class TOrviLineWheel : public QObject
{
public:
    explicit TOrviLineWheel(QScrollArea &AArea) : QObject(&AArea), FArea(AArea) {}

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::Wheel)
            return false;
        QScrollBar &bar = *FArea.verticalScrollBar();
        // Just the sign of the delta counts. With a single step of 20, a delta of -120 moves the
        // bar from 40 to 60, and so does -360. Returning true ends the event here; otherwise the
        // area would scroll by its own amount as well.
        const int delta = static_cast<QWheelEvent *>(AEvent)->angleDelta().y();
        bar.setValue(bar.value() + (delta < 0 ? bar.singleStep() : -bar.singleStep()));
        return true;
    }

private:
    QScrollArea &FArea;
};

} // namespace ProcessTaskViewP

using namespace ProcessTaskViewP;

// ACollapsedExtra is the height kept below the title when folded; AExpandedHeight is the full
// height when open, with 0 meaning as high as the content asks. The closing SetExpanded(true) runs
// while FContent is still empty, so a panel sized by its content needs another SetExpanded once it
// is filled.
TOrviTaskFoldPanel::TOrviTaskFoldPanel(QWidget &AParent, const QString &ATitle, int ACollapsedExtra,
                                       int AExpandedHeight)
    : QWidget(&AParent), FCollapsedExtra(ACollapsedExtra), FExpandedHeight(AExpandedHeight)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FTitleBar = new QWidget(this);
    auto *title = new QHBoxLayout(FTitleBar);
    title->setContentsMargins(4, 2, 4, 2);
    title->addWidget(new QLabel(ATitle, FTitleBar), 1);
    FToggle = new QToolButton(FTitleBar);
    connect(FToggle, &QToolButton::clicked, this, [this] { SetExpanded(!FIsExpanded); });
    title->addWidget(FToggle);
    layout->addWidget(FTitleBar);
    FContent = new QWidget(this);
    layout->addWidget(FContent, 1);
    SetExpanded(true);
}

void TOrviTaskFoldPanel::SetExpanded(bool AValue)
{
    FIsExpanded = AValue;
    FContent->setVisible(AValue);
    FToggle->setArrowType(AValue ? Qt::UpArrow : Qt::DownArrow);
    FToggle->setToolTip(AValue ? QStringLiteral("收拢") : QStringLiteral("展开"));
    // The height is fixed at the moment of the call, so content added later counts from the next
    // call on. With a 24 pixel title, an extra of 1 and a height of 126, the panel is 25 high when
    // folded and 126 when open, title included. With height 0 it opens to 24 plus the content's
    // size hint.
    const int title = FTitleBar->sizeHint().height();
    if (!AValue)
        setFixedHeight(title + FCollapsedExtra);
    else
        setFixedHeight(FExpandedHeight ? FExpandedHeight : title + FContent->sizeHint().height());
}

TProcessTaskView::TProcessTaskView(QWidget *AParent)
    : QWidget(AParent), FBizPageService(std::make_unique<TOrviBizPageService>()),
      FVaribleConfigHelper(std::make_unique<TOrviVariableConfigHelper>())
{
    CreateControls();
    FVaribleConfigHelper->OnChanged = [this] { DoTaskChanged(); };
}

TProcessTaskView::~TProcessTaskView() = default;

bool TProcessTaskView::IsUpdating() const
{
    // A count rather than a flag, so an inner update that ends doesn't lift the block of an outer
    // one still running.
    return FUpdateCount > 0;
}

// The way in for user actions. An action is skipped while the pages are being filled, since
// setting a control can emit the same signal as the user's input, and while no task is shown, so
// actions may use FTaskBizDefine without testing it. Exceptions are shown here because Qt's event
// handling isn't made for them to pass through.
void TProcessTaskView::Guarded(const std::function<void()> &AAction)
{
    if (IsUpdating() || !FTaskBizDefine)
        return;
    try {
        AAction();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TProcessTaskView::DoTaskChanged()
{
    if (OnTaskChanged)
        OnTaskChanged(*this);
}

// Controls.

void TProcessTaskView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcTask = new QTabWidget(this);
    pgcTask->setObjectName(QStringLiteral("pgcTask"));
    layout->addWidget(pgcTask);
    // The order of the tabs is part of the logic: SelectPage maps its pages to indexes 0, 3, 4 and
    // 5, and UpdateVisibility shows or hides index 4, the fill-in areas. A tab inserted or moved
    // here means changing both.
    pgcTask->addTab(CreateFormPage(), QStringLiteral("任务表单"));
    pgcTask->addTab(CreateSummaryPage(), QStringLiteral("任务摘要"));
    pgcTask->addTab(CreateTypePage(), QStringLiteral("任务类型"));
    pgcTask->addTab(CreateAssigneePage(), QStringLiteral("执行人"));
    pgcTask->addTab(CreateDataConfigPage(), QStringLiteral("填写区域"));
    pgcTask->addTab(CreateVariablePage(), QStringLiteral("数据传递"));
}

QWidget *TProcessTaskView::CreateFormPage()
{
    auto *page = new QWidget(pgcTask);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("打开方式"), page));
    auto *start = new QHBoxLayout;
    rbUseStartForm = new QRadioButton(QStringLiteral("使用流程默认表单"), page);
    rbUseStartForm->setChecked(true);
    lblStartForm = new QLabel(page);
    start->addWidget(rbUseStartForm);
    start->addWidget(lblStartForm, 1);
    layout->addLayout(start);
    auto *other = new QHBoxLayout;
    rbUseOtherForm = new QRadioButton(QStringLiteral("使用其他表单"), page);
    edtOtherTemplate = new TOrviButtonEdit(page);
    edtOtherTemplate->Edit()->setReadOnly(true);
    edtOtherTemplate->OnButtonClick = [this] { Guarded([this] { ChooseOtherFormTemplate(); }); };
    cbbActionType = AddCombo(*page, {QStringLiteral("新建"), QStringLiteral("编辑")}, "cbbActionType");
    other->addWidget(rbUseOtherForm);
    other->addWidget(edtOtherTemplate, 1);
    other->addWidget(cbbActionType);
    layout->addLayout(other);
    // clicked and activated come from user actions, not from the setChecked and setCurrentIndex
    // calls in UpdateFormPage. clicked also comes from a button that is already chosen, a case
    // UseStartEventForm filters out.
    connect(rbUseStartForm, &QRadioButton::clicked, this, [this] { Guarded([this] { UseStartEventForm(true); }); });
    connect(rbUseOtherForm, &QRadioButton::clicked, this, [this] { Guarded([this] { UseStartEventForm(false); }); });
    connect(cbbActionType, &QComboBox::activated, this, [this](int AIndex) { Guarded([=, this] { SetActionType(AIndex); }); });
    pnlField = new QWidget(page);
    auto *fieldLayout = new QVBoxLayout(pnlField);
    lblFieldPage = new QLabel(QStringLiteral("默认初始值"), pnlField);
    btnFieldDelete = new QToolButton(pnlField);
    btnFieldDelete->setText(QStringLiteral("删除"));
    // The field grid's rows follow the template; nothing to delete.
    btnFieldDelete->setEnabled(false);
    auto *fieldBar = new QHBoxLayout;
    fieldBar->addWidget(lblFieldPage, 1);
    fieldBar->addWidget(btnFieldDelete);
    fieldLayout->addLayout(fieldBar);
    gridField = new TVornDataGrid(pnlField);
    gridField->setObjectName(QStringLiteral("gridField"));
    TitleGrid(*gridField, {QStringLiteral("数据项"), QStringLiteral("绑定表达式")});
    gridField->Columns(FieldExpressionCol).SetCellType(cellEllipsisBtn);
    gridField->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([=, this] { FieldCellChanged(ACol, ARow); });
    };
    gridField->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FieldExpressionCol)
            Guarded([=, this] { EditFieldExpression(ARow); });
    };
    // Colours the rows that have a binding, which are those whose Data points at an item. The
    // tests on x and y leave out the fixed columns, the header row and positions past the last row
    // before GetRowObject is asked.
    gridField->OnCellGetColor = [this](TGxCustomGrid *AGrid, const QPoint &ACell, TColor &AColor) {
        if (ACell.x() >= AGrid->FixedColCount() && ACell.y() > 0 && ACell.y() < AGrid->RowCount() &&
            AGrid->GetRowObject(ACell.y()).Data)
            AColor = BoundRowColor;
    };
    fieldLayout->addWidget(gridField, 1);
    layout->addWidget(pnlField, 1);
    // Takes the room the hidden bindings leave.
    layout->addStretch(0);
    pnlFormula = new QWidget(page);
    auto *formulaLayout = new QHBoxLayout(pnlFormula);
    connect(WidgetKit::Laid(*formulaLayout, WidgetKit::Captioned<QPushButton>(*pnlFormula, "btnClientFormula", QStringLiteral("填表公式"))),
            &QPushButton::clicked, this, [this] { Guarded([this] { EditClientFormula(); }); });
    connect(WidgetKit::Laid(*formulaLayout, WidgetKit::Captioned<QPushButton>(*pnlFormula, "btnBizFormula", QStringLiteral("业务公式"))),
            &QPushButton::clicked, this, [this] { Guarded([this] { EditBizFormula(); }); });
    layout->addWidget(pnlFormula);
    return page;
}

QWidget *TProcessTaskView::CreateTypePage()
{
    auto *page = new QWidget(pgcTask);
    auto *layout = new QFormLayout(page);
    rbNormalTask = new QRadioButton(QStringLiteral("普通任务"), page);
    rbNormalTask->setChecked(true);
    rbApprovalTask = new QRadioButton(QStringLiteral("审批任务"), page);
    layout->addRow(rbNormalTask);
    layout->addRow(rbApprovalTask);
    cbbRejectType = AddCombo(*page,
                             {QStringLiteral("退回上一步"), QStringLiteral("退回到处理过的节点"),
                              QStringLiteral("退回到指定节点")},
                             "cbbRejectType");
    layout->addRow(QStringLiteral("不通过时"), cbbRejectType);
    lblReturnTask = new QLabel(QStringLiteral("退回节点"), page);
    cbbReturnTask = AddCombo(*page, {}, "cbbReturnTask");
    layout->addRow(lblReturnTask, cbbReturnTask);
    const auto setType = [this](TOrviActivityType AType) {
        FTaskBizDefine->Assignee().ActivityType = AType;
        UpdateTypePage();
        DoTaskChanged();
    };
    connect(rbNormalTask, &QRadioButton::clicked, this, [=, this] { Guarded([=] { setType(atNormal); }); });
    connect(rbApprovalTask, &QRadioButton::clicked, this, [=, this] { Guarded([=] { setType(atApproval); }); });
    connect(cbbRejectType, &QComboBox::activated, this, [this](int AIndex) {
        Guarded([=, this] {
            // The list index becomes the enum value directly, so the entries of cbbRejectType must
            // stay in the order of the enumerators.
            FTaskBizDefine->Assignee().ApprovalRequirement().RejectReturnType = TOrviApprovaRejectReturnType(AIndex);
            UpdateTypePage();
            DoTaskChanged();
        });
    });
    connect(cbbReturnTask, &QComboBox::activated, this, [this](int AIndex) {
        Guarded([=, this] {
            // The item data carries a task as a void pointer, so the listed tasks must still exist
            // when one is picked. An entry without data passes null on.
            FTaskBizDefine->Assignee().ApprovalRequirement().SetAssignmentTask(
                static_cast<TOrviTaskBizDefine *>(cbbReturnTask->itemData(AIndex).value<void *>()));
            DoTaskChanged();
        });
    });
    return page;
}

QWidget *TProcessTaskView::CreateAssigneePage()
{
    auto *scroll = new QScrollArea(pgcTask);
    scroll->setObjectName(QStringLiteral("sbxAssignee"));
    scroll->setWidgetResizable(true);
    scroll->viewport()->installEventFilter(new TOrviLineWheel(*scroll));
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CreateAssigneePanel(*page));
    layout->addWidget(CreateExecutePanel(*page));
    layout->addWidget(CreateOtherPanel(*page));
    layout->addStretch(1);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    // The heights follow the contents made above.
    for (TOrviTaskFoldPanel *panel : {FAssigneePanel, FExecutePanel, FOtherPanel})
        panel->SetExpanded(true);
    // The box scrolls up and down only, so it is as wide as its page needs.
    scroll->setMinimumWidth(page->minimumSizeHint().width() + 2 * scroll->frameWidth());
    ConnectExecuteControls();
    ConnectAssigneeSettings();
    return scroll;
}

TOrviTaskFoldPanel *TProcessTaskView::CreateAssigneePanel(QWidget &APage)
{
    FAssigneePanel = new TOrviTaskFoldPanel(APage, QStringLiteral("执行人"), 1);
    QWidget &assignee = FAssigneePanel->Content();
    auto *assigneeLayout = new QVBoxLayout(&assignee);
    cbbCondition = AddCombo(assignee, {QStringLiteral("满足以下任意条件"), QStringLiteral("满足以下所有条件 ")},
                            "cbbCondition");
    chkIgnoreAssignor = new QCheckBox(QStringLiteral("交办人除外"), &assignee);
    assigneeLayout->addWidget(cbbCondition);
    assigneeLayout->addWidget(chkIgnoreAssignor);
    // An empty host with its own layout. InitParam hands it to CreateInParent for the executor
    // settings.
    pnlAssignee = new QWidget(&assignee);
    pnlAssignee->setObjectName(QStringLiteral("pnlAssignee"));
    new QVBoxLayout(pnlAssignee);
    assigneeLayout->addWidget(pnlAssignee, 1);
    return FAssigneePanel;
}

TOrviTaskFoldPanel *TProcessTaskView::CreateExecutePanel(QWidget &APage)
{
    FExecutePanel = new TOrviTaskFoldPanel(APage, QStringLiteral("执行类型"), 1, 126);
    QWidget &execute = FExecutePanel->Content();
    auto *executeLayout = new QVBoxLayout(&execute);
    rbPreemptive = new QRadioButton(QStringLiteral("抢先式"), &execute);
    rbJointly = new QRadioButton(QStringLiteral("会签"), &execute);
    executeLayout->addWidget(rbPreemptive);
    executeLayout->addWidget(rbJointly);
    auto *end = new QHBoxLayout;
    cbbEndCondition = AddCombo(execute, {QStringLiteral("票数"), QStringLiteral("百分比"), QString()}, "cbbEndCondition");
    lblQuantity = new QLabel(&execute);
    edtQuantity = new QDoubleSpinBox(&execute);
    // QDoubleSpinBox stops at 99.99 unless told otherwise, which would cut off larger numbers of
    // votes.
    edtQuantity->setRange(0, 99999);
    lblPercent = new QLabel(QStringLiteral("%"), &execute);
    end->addWidget(new QLabel(QStringLiteral("结束条件"), &execute));
    end->addWidget(cbbEndCondition);
    end->addWidget(lblQuantity);
    end->addWidget(edtQuantity);
    end->addWidget(lblPercent);
    executeLayout->addLayout(end);
    cbbJointlyReturn = AddCombo(execute, {}, "cbbJointlyReturn");
    auto *back = new QHBoxLayout;
    back->addWidget(new QLabel(QStringLiteral("不通过时退回节点"), &execute));
    back->addWidget(cbbJointlyReturn, 1);
    executeLayout->addLayout(back);
    return FExecutePanel;
}

TOrviTaskFoldPanel *TProcessTaskView::CreateOtherPanel(QWidget &APage)
{
    FOtherPanel = new TOrviTaskFoldPanel(APage, QStringLiteral("其他"), 2, 125);
    QWidget &other = FOtherPanel->Content();
    auto *otherLayout = new QFormLayout(&other);
    otherLayout->setContentsMargins(6, 0, 6, 0);
    otherLayout->setVerticalSpacing(2);
    // ConnectAssigneeSettings casts the index of this list and the next straight to their enums,
    // so the entries must follow the order of the enumerators.
    cbbNotFound = AddCombo(other,
                           {QStringLiteral("报错"), QStringLiteral("跳过执行"),
                            QStringLiteral("自动执行(以上一步执行人的身份执行)")},
                           "cbbNotFound");
    cbbSameToLast = AddCombo(other, {QStringLiteral("正常执行"), QStringLiteral("跳过执行"), QStringLiteral("自动执行")},
                             "cbbSameToLast");
    otherLayout->addRow(QStringLiteral("找不到处理人时"), cbbNotFound);
    otherLayout->addRow(QStringLiteral("与上一步执行人\n相同时"), cbbSameToLast);
    chkHandover = new QCheckBox(QStringLiteral("允许转办"), &other);
    chkEndProcess = new QCheckBox(QStringLiteral("允许结束流程"), &other);
    chkPartTimePost = new QCheckBox(QStringLiteral("允许兼职岗位参与执行"), &other);
    otherLayout->addRow(chkHandover, chkEndProcess);
    otherLayout->addRow(chkPartTimePost);
    return FOtherPanel;
}

void TProcessTaskView::ConnectExecuteControls()
{
    connect(rbPreemptive, &QRadioButton::clicked, this, [this] { Guarded([this] { SetPreemptive(); }); });
    connect(rbJointly, &QRadioButton::clicked, this, [this] { Guarded([this] { SetJointly(); }); });
    connect(cbbEndCondition, &QComboBox::activated, this, [this](int AIndex) { Guarded([=, this] { SetEndCondition(AIndex); }); });
    // Unlike clicked and activated, valueChanged also fires when the program sets the value.
    // Guarded drops it while FUpdateCount is raised, so a fill done under that count isn't taken
    // for an edit.
    connect(edtQuantity, &QDoubleSpinBox::valueChanged, this, [this](double AValue) { Guarded([=, this] { SetQuantity(AValue); }); });
    connect(cbbJointlyReturn, &QComboBox::activated, this, [this](int AIndex) {
        Guarded([=, this] {
            auto &jointly = static_cast<TOrviTaskJointlyExecute &>(FTaskBizDefine->Assignee().Execute());
            jointly.SetReturnTo(static_cast<TOrviTaskBizDefine *>(cbbJointlyReturn->itemData(AIndex).value<void *>()));
            DoTaskChanged();
        });
    });
}

// The settings that go straight into the task's assignee configuration.
void TProcessTaskView::ConnectAssigneeSettings()
{
    // The shared path of the settings below: write the value into the task's assignee
    // configuration, then tell the owner, both under Guarded. The handlers hold copies of store,
    // so it can be a local of this method.
    const auto store = [this](const std::function<void(TOrviAssigneeConfig &)> &AStore) {
        Guarded([=, this] {
            AStore(FTaskBizDefine->Assignee());
            DoTaskChanged();
        });
    };
    connect(cbbCondition, &QComboBox::activated, this,
            [=](int AIndex) { store([=](TOrviAssigneeConfig &A) { A.IsIntersectionCondition = AIndex == 1; }); });
    connect(cbbNotFound, &QComboBox::activated, this, [=](int AIndex) {
        store([=](TOrviAssigneeConfig &A) { A.HandleOnAssigneeNotFound = TOrviHandleOnAssigneeNotFound(AIndex); });
    });
    connect(cbbSameToLast, &QComboBox::activated, this, [=](int AIndex) {
        store([=](TOrviAssigneeConfig &A) { A.HandleOnAssigneeSameToLast = TOrviHandleOnAssigneeSameToLast(AIndex); });
    });
    // Pairs a check box with the flag it sets, through a pointer to member, so one handler body
    // serves four boxes. Ticking chkHandover sets A.IsAllowHandover to true. Box and flag are
    // copied into the handler, as the array is gone once the method returns.
    const std::pair<QCheckBox *, bool TOrviAssigneeConfig::*> flags[] = {
        {chkIgnoreAssignor, &TOrviAssigneeConfig::IsIgnoreAssignor},
        {chkHandover, &TOrviAssigneeConfig::IsAllowHandover},
        {chkEndProcess, &TOrviAssigneeConfig::IsAllowEndProcess},
        {chkPartTimePost, &TOrviAssigneeConfig::IsAllowPartTimePost},
    };
    for (const auto &[box, flag] : flags)
        connect(box, &QCheckBox::clicked, this,
                [=, flag = flag](bool AOn) { store([=](TOrviAssigneeConfig &A) { A.*flag = AOn; }); });
}

QWidget *TProcessTaskView::CreateVariablePage()
{
    auto *page = new QWidget(pgcTask);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("说明:"), page));
    auto *note = new QLabel(
        QStringLiteral("在任务结束时，会计算赋值表达式，并把结果保存到流程变量中，可以把这些值传递给后续任务的表单。"), page);
    note->setWordWrap(true);
    layout->addWidget(note);
    gridVariable = new TVornDataGrid(page);
    gridVariable->setObjectName(QStringLiteral("gridVariable"));
    layout->addWidget(gridVariable, 1);
    auto *buttons = new QHBoxLayout;
    // Neither button calls DoTaskChanged itself; a change is reported through the helper's
    // OnChanged, which the constructor ties to it.
    connect(WidgetKit::Laid(*buttons, WidgetKit::Captioned<QPushButton>(*page, "btnAddVariable", QStringLiteral("添加"))),
            &QPushButton::clicked, this,
            [this] { Guarded([this] { FVaribleConfigHelper->Add(); }); });
    connect(WidgetKit::Laid(*buttons, WidgetKit::Captioned<QPushButton>(*page, "btnDelVariable", QStringLiteral("删除"))),
            &QPushButton::clicked, this,
            [this] { Guarded([this] { FVaribleConfigHelper->Delete(); }); });
    layout->addLayout(buttons);
    return page;
}

// Showing a task.

void TProcessTaskView::InitParam(const TOrviBizPageService &ABizPageService, IOrviProcessRuleContext &AProcessRuleContext)
{
    *FBizPageService = ABizPageService;
    // Kept as a pointer and used by later calls, so the context must outlive its use by this view.
    FProcessRuleContext = &AProcessRuleContext;
    FAssigneeConfigView = IOrviProcessExecutorConfigView::CreateInParent(*pnlAssignee);
    if (FAssigneeConfigView) {
        FAssigneeConfigView->InitParam(ABizPageService, AProcessRuleContext);
        FAssigneeConfigView->SetOnChanged([this] { DoTaskChanged(); });
        // The panel was measured before the executor view existed. Opening it again works the new
        // content into its fixed height.
        FAssigneePanel->SetExpanded(true);
    }
}

void TProcessTaskView::UpdateView(TOrviUserTemplate *AStartEventTemplate, TOrviTaskBizDefine &ATaskBizDefine)
{
    // These copies belong to the task shown before. If they stayed, UseStartEventForm could write
    // that task's settings into the new one.
    FStartTemplateTaskBizDefine.reset();
    FNewActionTaskBizDefine.reset();
    FStartEventTemplate = AStartEventTemplate;
    FTaskBizDefine = &ATaskBizDefine;
    FNewActionTemplate = nullptr;
    RefreshPages();
    // With a form the current tab stays, so going from task to task keeps the same page in view.
    // Without one the user lands on the form page, where a form can be chosen.
    if (!FTaskTemplate)
        pgcTask->setCurrentIndex(0);
}

void TProcessTaskView::RefreshPages()
{
    // Has to come first, as it sets FTaskTemplate, which UpdateVisibility reads to show or hide
    // the fill-in tab, the formula buttons and the field bindings.
    UpdateFormPage();
    UpdateSummaryPage();
    UpdateAssigneePage();
    UpdateDataConfigPage();
    UpdateVariablePage();
    UpdateVisibility();
}

void TProcessTaskView::UpdateView(TOrviUserTemplate *AStartEventTemplate, TOrviTaskBizDefine &ATaskBizDefine,
                                  TOrviProcessTaskPage ADefaultPage)
{
    UpdateView(AStartEventTemplate, ATaskBizDefine);
    // Comes after the update, which may go back to the first tab and would undo the choice.
    SelectPage(ADefaultPage);
}

void TProcessTaskView::SelectPage(TOrviProcessTaskPage APage)
{
    // Maps page values to tab indexes, leaving out tabs 1 and 2, summary and type: value 1 opens
    // tab 3 and value 3 opens tab 5. A value outside the range leaves the current tab alone.
    static constexpr int pages[] = {0, 3, 4, 5};
    if (APage >= ptpFormAction && APage <= ptpVariable)
        pgcTask->setCurrentIndex(pages[APage]);
}

// The form page.

void TProcessTaskView::UpdateFormPage()
{
    // Held to the end of the method, so Guarded drops signals caused by the setters and by filling
    // the grid. BindFieldItems calls DoTaskChanged directly, so its report still gets through.
    const TOrviTaskViewUpdate update(FUpdateCount);
    lblStartForm->setText(FStartEventTemplate ? QStringLiteral("(%1)").arg(FStartEventTemplate->GetName())
                                              : QStringLiteral("(未指定)"));
    TOrviTaskFormConfig &form = FTaskBizDefine->FormConfig();
    if (form.IsUseStartEventForm) {
        rbUseStartForm->setChecked(true);
        edtOtherTemplate->SetText(QString());
        FTaskTemplate = FStartEventTemplate;
    } else {
        rbUseOtherForm->setChecked(true);
        const QString name = form.NewActionForm().FormTemplateName;
        // An empty name means no form has been chosen and isn't looked up. If a stored name isn't
        // found, the edit box is left empty while the name stays in the task.
        FTaskTemplate = name.isEmpty() ? nullptr : FProcessRuleContext->GetTemplateBuffer().FindTemplate(name);
        FNewActionTemplate = FTaskTemplate;
        edtOtherTemplate->SetText(FTaskTemplate ? name : QString());
    }
    if (FAssigneeConfigView)
        FAssigneeConfigView->InitTaskTemplate(FTaskTemplate);
    FillFieldGrid();
    const bool isEdit = form.NewActionForm().ActionType == tatEdit;
    cbbActionType->setCurrentIndex(isEdit ? 1 : 0);
    lblFieldPage->setText(isEdit ? QStringLiteral("匹配条件") : QStringLiteral("默认初始值"));
}

void TProcessTaskView::FillFieldGrid()
{
    const TOrviGridUpdateBracket bracket(*gridField);
    gridField->SetRowCount(1);
    // Returning here also keeps the stored bindings. BindFieldItems would find no rows for them in
    // the empty grid and would drop them.
    if (!FTaskTemplate || FTaskBizDefine->FormConfig().IsUseStartEventForm)
        return;
    for (const auto &field : *FTaskTemplate->GetMasterTableMap()) {
        if (field->GetFieldKind() == lfkState)
            continue;
        gridField->SetRowCount(gridField->RowCount() + 1);
        gridField->GetCells(FieldNameCol, gridField->RowCount() - 1).SetAsString(field->Caption());
    }
    BindFieldItems();
}

// Ties the stored items to the rows by field name, ignoring case, and drops items whose field
// isn't in the grid. It runs backwards so that Remove doesn't shift items still to come. With
// three fields RowCount is 4; an item matching none of rows 1 to 3 ends at row 4 and is removed.
// Of two items with the same name, the one earlier in the list is visited last and ends up in the
// row.
void TProcessTaskView::BindFieldItems()
{
    TOrviFieldExpressList &items = FTaskBizDefine->FormConfig().NewActionForm().FieldParamList();
    bool dropped = false;
    for (int i = items.Count() - 1; i >= 0; --i) {
        TOrviNameValueItem &item = items.Items(i);
        int row = 1;
        while (row < gridField->RowCount() &&
               gridField->GetCells(FieldNameCol, row).GetAsString().compare(item.Name, Qt::CaseInsensitive) != 0)
            ++row;
        if (row == gridField->RowCount()) {
            items.Remove(&item);
            dropped = true;
            continue;
        }
        gridField->GetCells(FieldExpressionCol, row).SetAsString(item.Value);
        gridField->GetRowObject(row).Data = &item;
    }
    if (dropped)
        DoTaskChanged();
}

// The row's Data tells whether the field is already bound. A blank value removes the item and
// clears Data, which would otherwise point at the removed item; another value changes the item or
// adds one. Typing " a " into an unbound row stores "a" under the field's name.
void TProcessTaskView::FieldCellChanged(int ACol, int ARow)
{
    if (ACol != FieldExpressionCol || ARow < 1)
        return;
    TOrviFieldExpressList &items = FTaskBizDefine->FormConfig().NewActionForm().FieldParamList();
    const QString value = gridField->GetCells(FieldExpressionCol, ARow).GetAsString().trimmed();
    auto *item = static_cast<TOrviNameValueItem *>(gridField->GetRowObject(ARow).Data);
    if (value.isEmpty()) {
        if (item)
            items.Remove(item);
        gridField->GetRowObject(ARow).Data = nullptr;
    } else if (item) {
        item->Value = value;
    } else {
        gridField->GetRowObject(ARow).Data =
            &items.AddItem(gridField->GetCells(FieldNameCol, ARow).GetAsString(), value);
    }
    // The row's colour depends on Data, so the whole row is redrawn, not just the edited cell.
    gridField->InvalidateRow(ARow, 1);
    // Typing changes the task as much as the editor does; unnoticed it would be lost on close.
    DoTaskChanged();
}

// Prepares the context's expression editor for server script, with the variables found for this
// task's LinkItemId to choose from. The result is null when the context has no editor, so callers
// must test it. An empty ACaption leaves the editor's caption as it is.
TExpressView *TProcessTaskView::VariableExpressView(const QString &ACaption)
{
    TExpressView *view = FProcessRuleContext->GetExpressView();
    if (!view)
        return nullptr;
    view->SetExpressionType(etServerScript);
    TOrviUserTemplate &variables = FProcessRuleContext->GetTaskVariableTemplate(FTaskBizDefine->LinkItemId);
    if (!variables.GetMasterTableMap()->IsEmpty())
        view->UpdateSelectData(variables, *variables.GetMasterTableMap());
    if (!ACaption.isEmpty())
        view->SetCaption(ACaption);
    return view;
}

void TProcessTaskView::EditFieldExpression(int ARow)
{
    TExpressView *view = VariableExpressView(QString());
    if (!view)
        return;
    view->SetExpressStr(gridField->GetCells(FieldExpressionCol, ARow).GetAsString());
    if (!view->ShowDlg())
        return;
    // The cell is written first because FieldCellChanged reads the value from there. An expression
    // emptied in the dialog therefore removes the binding, while cancelling leaves cell and item
    // alone.
    gridField->GetCells(FieldExpressionCol, ARow).SetAsString(view->ExpressStr());
    FieldCellChanged(FieldExpressionCol, ARow);
}

void TProcessTaskView::SetActionType(int AIndex)
{
    FTaskBizDefine->FormConfig().NewActionForm().ActionType = AIndex == 1 ? tatEdit : tatNew;
    UpdateFormPage();
    DoTaskChanged();
}

void TProcessTaskView::UpdateVisibility()
{
    const bool other = !FTaskBizDefine->FormConfig().IsUseStartEventForm;
    edtOtherTemplate->setEnabled(other);
    cbbActionType->setEnabled(other);
    pgcTask->setTabVisible(4, FTaskTemplate != nullptr);
    pnlFormula->setVisible(FTaskTemplate != nullptr);
    pnlField->setVisible(FTaskTemplate && other);
    // The formula buttons sit below the field bindings of another form, under the choice otherwise.
    auto *layout = static_cast<QVBoxLayout *>(pnlFormula->parentWidget()->layout());
    // The panel is taken out before its new position is worked out, so the count is of the layout
    // without it: label, two choice rows, pnlField and the stretch make 5 entries. With another
    // form the panel goes in at 5, the end; with the start form at 3, in front of the hidden
    // pnlField.
    layout->removeWidget(pnlFormula);
    layout->insertWidget(other ? layout->count() : layout->indexOf(pnlField), pnlFormula);
}

// Switches the form choice and keeps a copy of the settings for either side. The present settings
// go into the copy of the choice being left, then those of the choice entered come back. On the
// first switch to another form FNewActionTaskBizDefine is null, so the task keeps what it has;
// switching back restores what FStartTemplateTaskBizDefine took.
void TProcessTaskView::UseStartEventForm(bool AValue)
{
    TOrviTaskBizDefine &task = *FTaskBizDefine;
    // Going on with the choice already in force would store the present settings as the other
    // choice's copy and overwrite it.
    if (task.FormConfig().IsUseStartEventForm == AValue)
        return;
    std::unique_ptr<TOrviTaskBizDefine> &left = AValue ? FNewActionTaskBizDefine : FStartTemplateTaskBizDefine;
    std::unique_ptr<TOrviTaskBizDefine> &entered = AValue ? FStartTemplateTaskBizDefine : FNewActionTaskBizDefine;
    if (!left)
        left = task.Clone();
    left->AssignNoFormConfig(task);
    if (entered)
        task.AssignNoFormConfig(*entered);
    task.FormConfig().IsUseStartEventForm = AValue;
    RefreshPages();
    DoTaskChanged();
}

void TProcessTaskView::ChooseOtherFormTemplate()
{
    if (FTaskTemplate && !QueryYesNoMsg(QStringLiteral("替换表单模板,会影响到已配置的数据及流程的后续任务,确定替换吗?"),
                                        QStringLiteral("询问")))
        return;
    TOrviUserTemplate *chosen = FProcessRuleContext->SelectFormTemplate();
    // Choosing the same form again must end here, or the clearing below would wipe its formulas
    // and fill-in areas.
    if (!chosen || chosen == FTaskTemplate)
        return;
    TOrviTaskBizDefine &task = *FTaskBizDefine;
    task.FormConfig().NewActionForm().FormTemplateName = chosen->GetName();
    // Formulas and fill-in areas were set up for the old form, so they are emptied. The field
    // bindings are left to BindFieldItems, reached through UpdateFormPage, which keeps those whose
    // names the new form has too. UpdateFormPage runs before the other two updates because it puts
    // the new form into FTaskTemplate.
    task.SetClientFormula(nullptr);
    task.BizFormula().Clear();
    task.DataConfig().Clear();
    UpdateFormPage();
    UpdateDataConfigPage();
    UpdateVisibility();
    DoTaskChanged();
}

void TProcessTaskView::EditClientFormula()
{
    if (!FTaskTemplate)
        return;
    // Made on first use and kept for later calls. The view owns it; param just borrows the
    // pointer.
    if (!FDataSpecHelper) {
        FDataSpecHelper = std::make_unique<TOrviDataSpecHelper>();
        FDataSpecHelper->InitPageService(*FBizPageService);
    }
    TOrviClientFormulaViewParam param;
    param.HasHorzFill = TOrviTableMapHelper::HasHorzFill(FTaskTemplate->TableMaps());
    param.IsTreeDisplay = FTaskTemplate->GetMasterTableMap()->IsTreeStruct();
    param.DataSpecHelper = FDataSpecHelper.get();
    param.ClientFormula = FTaskTemplate->ClientFormulaJo();
    param.BizTemplate = FTaskTemplate;
    param.PrivilegeManager = &FTaskTemplate->PrivilegeManager();
    param.BizPageService = *FBizPageService;
    if (TOrviTaskClientFormulaView::Execute(param, nullptr))
        DoTaskChanged();
}

void TProcessTaskView::UpdateVariablePage()
{
    // The callback reads FTaskTemplate when it runs, so it sees a form chosen after this call. It
    // offers the fields of the task's own form, unlike VariableExpressView, which offers the
    // task's variables, because these values are worked out when the task ends. It returns false
    // when there is no form or the context has no editor.
    FVaribleConfigHelper->Init(*gridVariable, FTaskBizDefine->VariableManager(), [this](TExpressView *&AExpressView) {
        if (!FTaskTemplate) {
            ShowHintMsg(QStringLiteral("请先选择一个任务表单,再进行设置变量的赋值表达式"), QStringLiteral("提示"));
            return false;
        }
        AExpressView = FProcessRuleContext->GetExpressView();
        if (AExpressView)
            AExpressView->UpdateSelectData(*FTaskTemplate, *FTaskTemplate->GetMasterTableMap());
        return AExpressView != nullptr;
    });
}
