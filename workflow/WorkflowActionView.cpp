/*
 * Lets the user sign a workflow step and name who comes next, and turns the dialog's state into a
 * list of actions. Execute runs the whole path: ApplyActionParam sets the dialog up, the user
 * edits, CheckInput guards OK and BuildActionList reads the widgets. A panel's hidden flag is part
 * of the result: BuildActionList skips the parts whose panel is hidden, except next signers preset
 * under FIsSaveSigner. The handlers that show and hide panels end in ArrangeLayout, which derives
 * the remaining visibility and stacks the panels by hand, as no Qt layout is used.
 */
#include "WorkflowActionView.h"

#include "DataListSelectView.h"
#include "ErrorView.h"
#include "OrviDataRow.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSpecType.h"
#include "OrviException.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"
#include "OrviSignerStrip.h"
#include "OrviSimpleWorkflowDefine.h"
#include "OrviTreeSelectOperateInfo.h"
#include "OrviWorkflowAction.h"
#include "OrviWorkflowDefine.h"
#include "TreeDataListSelectView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace WorkflowActionViewModule {

constexpr int ViewWidth = 631;
constexpr int ToolBarHeight = 34;
constexpr int DlgPanelHeight = 36;

// Creates a named child at a fixed position. The parent goes last in the constructor call, which
// fits Qt's (text, parent) and (parent) constructors alike, and it owns the widget, so callers
// keep plain pointers.
template <typename T, typename... TArgs>
T *Place(QWidget *AParent, const char *AName, const QRect &AAt, TArgs &&...AArgs)
{
    auto *widget = new T(std::forward<TArgs>(AArgs)..., AParent);
    widget->setObjectName(QString::fromLatin1(AName));
    widget->setGeometry(AAt);
    return widget;
}

// ATag is the panel's height. It is kept as a property because StackPanels gives the panel its
// geometry again and reads the height from there.
QWidget *Panel(QWidget *AParent, const char *AName, int ATag)
{
    auto *panel = Place<QWidget>(AParent, AName, QRect(0, 0, ViewWidth, ATag));
    panel->setProperty("Tag", ATag);
    return panel;
}

int Tag(const QWidget *APanel)
{
    return APanel->property("Tag").toInt();
}

// Puts AControl AGap pixels after AAfter on its row.
void PlaceAfter(QWidget *AControl, const QWidget *AAfter, int AGap)
{
    AControl->move(AAfter->x() + AAfter->width() + AGap, AControl->y());
}

// Texts that change with the sign type. ApplySignTypeTexts picks a row by the index of
// cbbSignType, so the rows, the combo's items and SignTypeIndex have to keep one order.
struct TSignTypeTexts
{
    const char16_t *Caption;
    const char16_t *Signer;
    const char16_t *AddNext;
    const char16_t *Delete;
    const char16_t *NextChoice;
};

// By sign type: review, countersign, notify.
constexpr TSignTypeTexts SignTypeTexts[] = {
    {u"添加审批人", u"审  批  人", u"添加下一步审批人", u"删除审批人", u"添加下一步审批人"},
    {u"添加会签人", u"会  签  人", u"添加下一步审批人", u"删除审批人", u"添加下一步会签人"},
    {u"添加通知人", u"通  知  人", u"添加通知人", u"删除通知人", u"添加下一步通知人"}};

// Gives the combo index for a type: sstReview 0, sstCounterSign 1, and whatever else 2. Callers
// cap the result with the item count, since FillSignTypes may leave the third item out.
int SignTypeIndex(TOrviSimpleSignerType AType)
{
    return AType == sstReview ? 0 : AType == sstCounterSign ? 1 : 2;
}

} // namespace WorkflowActionViewModule

namespace wav = WorkflowActionViewModule;

TWorkflowActionView::TWorkflowActionView(QWidget *AOwner) : TOrviBizPageServiceView(AOwner)
{
    SetCaption(QStringLiteral("审批"));
    resize(wav::ViewWidth, 400);
    CreatePanels();
    // Connected last: SignResultChanged, for example, touches pnlCC and toolBar1, so filling the
    // combos during creation must not reach the handlers before those exist.
    ConnectEvents();
}

TWorkflowActionView::~TWorkflowActionView() = default;

void TWorkflowActionView::CreatePanels()
{
    pnlSignResult = CreateSignResultPanel();
    pnlCC = CreateCCPanel();
    pnlFreedomWorkflowEnd = CreateFreedomEndPanel();
    pnlAddSigner = CreateAddSignerPanel();
    toolBar1 = CreateToolBar();
    pnlDlg = CreateDlgPanel();
    pmDelSigner = new QMenu(this);
    pmDelSigner->setObjectName(QStringLiteral("pmDelSigner"));
    QAction *remove = pmDelSigner->addAction(QStringLiteral("删除"));
    remove->setObjectName(QStringLiteral("mniN1"));
    connect(remove, &QAction::triggered, this, [this] {
        if (FMenuStrip)
            FMenuStrip->DeleteName(FMenuStrip->currentColumn());
    });
}

QWidget *TWorkflowActionView::CreateSignResultPanel()
{
    QWidget *panel = wav::Panel(this, "pnlSignResult", 144);
    lblSignResult = wav::Place<QLabel>(panel, "lblSignResult", QRect(12, 10, 60, 20), QStringLiteral("执行意见"));
    cbbSignResult = wav::Place<QComboBox>(panel, "cbbSignResult", QRect(80, 6, 160, 24));
    // Index 0 is agreement; IsAgreeSelected tests the index and not the text.
    cbbSignResult->addItems({QStringLiteral("同意"), QStringLiteral("拒绝")});
    lblSignComment = wav::Place<QLabel>(panel, "lblSignComment", QRect(12, 40, 60, 20), QStringLiteral("意见内容"));
    mmoSignComment = wav::Place<QPlainTextEdit>(panel, "mmoSignComment", QRect(80, 38, 536, 98));
    return panel;
}

QWidget *TWorkflowActionView::CreateCCPanel()
{
    QWidget *panel = wav::Panel(this, "pnlCC", 31);
    wav::Place<QLabel>(panel, "lblCC", QRect(12, 6, 60, 20), QStringLiteral("抄送"));
    gridCCSigner = wav::Place<TOrviSignerStrip>(panel, "gridCCSigner", QRect(80, 3, 420, 26));
    btnAddCCSigner = wav::Place<QPushButton>(panel, "btnAddCCSigner", QRect(508, 3, 52, 25), QStringLiteral("添加"));
    btnClearCCSigner =
        wav::Place<QPushButton>(panel, "btnClearCCSigner", QRect(564, 3, 52, 25), QStringLiteral("清空"));
    return panel;
}

QWidget *TWorkflowActionView::CreateFreedomEndPanel()
{
    QWidget *panel = wav::Panel(this, "pnlFreedomWorkflowEnd", 31);
    rbEndWorkflow = wav::Place<QRadioButton>(panel, "rbEndWorkflow", QRect(80, 6, 110, 20), QStringLiteral("结束流程"));
    rbAddNextSigner = wav::Place<QRadioButton>(panel, "rbAddNextSigner", QRect(200, 6, 180, 20),
                                               QStringLiteral("添加下一步审批人"));
    return panel;
}

QWidget *TWorkflowActionView::CreateAddSignerPanel()
{
    QWidget *panel = wav::Panel(this, "pnlAddSigner", 80);
    lblAddNextSigner =
        wav::Place<QLabel>(panel, "lblAddNextSigner", QRect(12, 2, 120, 20), QStringLiteral("添加下一步审批人"));
    auto *line = wav::Place<QFrame>(panel, "bvlAddNextSigner", QRect(136, 11, 480, 2));
    line->setFrameShape(QFrame::HLine);
    wav::Place<QLabel>(panel, "lbl6", QRect(12, 30, 60, 20), QStringLiteral("执行方式"));
    cbbSignType = wav::Place<QComboBox>(panel, "cbbSignType", QRect(80, 26, 80, 24));
    // The controls with x 0 get their real position from ArrangeSignTypeRow, which keeps the y
    // given here.
    lblEndCondition = wav::Place<QLabel>(panel, "lblEndCondition", QRect(0, 30, 52, 20), QStringLiteral("结束条件"));
    cbbEndCondition = wav::Place<QComboBox>(panel, "cbbEndCondition", QRect(0, 26, 84, 24));
    // The item order has to match TOrviEndCondition, because BuildActionList casts the index to it
    // and the layout compares the index with lecPercent and lecVotes.
    cbbEndCondition->addItems(
        {QStringLiteral("所有审批"), QStringLiteral("抢先"), QStringLiteral("百分比"), QStringLiteral("票数")});
    lblPartNumber = wav::Place<QLabel>(panel, "lblPartNumber", QRect(0, 30, 40, 20), QStringLiteral("百分比"));
    edtPartNumber = wav::Place<QDoubleSpinBox>(panel, "edtPartNumber", QRect(0, 26, 64, 24));
    edtPartNumber->setRange(0, 1e9);
    edtPartNumber->setGroupSeparatorShown(true);
    lblPercentUnit = wav::Place<QLabel>(panel, "lblPercentUnit", QRect(0, 30, 12, 20), QStringLiteral("%"));
    chkSendEmail = wav::Place<QCheckBox>(panel, "chkSendEmail", QRect(0, 28, 80, 20), QStringLiteral("发送邮件"));
    chkSendSMS = wav::Place<QCheckBox>(panel, "chkSendSMS", QRect(0, 28, 80, 20), QStringLiteral("发送短信"));
    lblSigner = wav::Place<QLabel>(panel, "lblSigner", QRect(12, 56, 64, 20), QStringLiteral("执  行  人"));
    gridReviewSigner = wav::Place<TOrviSignerStrip>(panel, "gridReviewSigner", QRect(80, 52, 420, 26));
    btnAddReviewSigner =
        wav::Place<QPushButton>(panel, "btnAddReviewSigner", QRect(508, 52, 52, 25), QStringLiteral("添加"));
    btnClearReviewSigner =
        wav::Place<QPushButton>(panel, "btnClearReviewSigner", QRect(564, 52, 52, 25), QStringLiteral("清空"));
    return panel;
}

QWidget *TWorkflowActionView::CreateToolBar()
{
    QWidget *bar = wav::Panel(this, "toolBar1", wav::ToolBarHeight);
    const auto button = [bar](const char *AName, int ALeft, const QString &ACaption) {
        auto *result = wav::Place<QPushButton>(bar, AName, QRect(ALeft, 4, 130, 26), ACaption);
        result->setFlat(true);
        return result;
    };
    btnAddNextSigner = button("btnAddNextSigner", 8, QStringLiteral("添加下一步审批人"));
    btnDelSigner = button("btnDelSigner", 142, QStringLiteral("删除审批人"));
    btnAddCC = button("btnAddCC", 300, QStringLiteral("添加抄送"));
    btnDelCC = button("btnDelCC", 434, QStringLiteral("删除抄送"));
    return bar;
}

QWidget *TWorkflowActionView::CreateDlgPanel()
{
    QWidget *panel = wav::Panel(this, "pnlDlg", wav::DlgPanelHeight);
    btnOk = wav::Place<QPushButton>(panel, "btnOk", QRect(448, 6, 80, 25), QStringLiteral("确定"));
    btnOk->setDefault(true);
    btnCancel = wav::Place<QPushButton>(panel, "btnCancel", QRect(536, 6, 80, 25), QStringLiteral("取消"));
    return panel;
}

void TWorkflowActionView::ConnectEvents()
{
    connect(cbbSignResult, &QComboBox::currentIndexChanged, this, [this] { SignResultChanged(); });
    connect(cbbSignType, &QComboBox::currentIndexChanged, this, [this] { SignTypeChanged(); });
    connect(cbbEndCondition, &QComboBox::currentIndexChanged, this, [this] { EndConditionChanged(); });
    connect(btnAddNextSigner, &QPushButton::clicked, this, [this] { ShowAddSigner(true); });
    connect(btnDelSigner, &QPushButton::clicked, this, [this] { ShowAddSigner(false); });
    connect(rbAddNextSigner, &QRadioButton::clicked, this, [this] { ShowAddSigner(true); });
    connect(rbEndWorkflow, &QRadioButton::clicked, this, [this] { ShowAddSigner(false); });
    connect(btnAddCC, &QPushButton::clicked, this, [this] {
        pnlCC->show();
        ArrangeLayout();
    });
    connect(btnDelCC, &QPushButton::clicked, this, [this] {
        pnlCC->hide();
        ArrangeLayout();
    });
    connect(btnAddReviewSigner, &QPushButton::clicked, this, [this] {
        ShownErrors([this] {
            // In a task a review step takes a single signer, so the pick replaces the strip's
            // content; otherwise picked names are added to those already there.
            if (FIsInTask && cbbSignType->currentIndex() == 0)
                SelectSingleReviewSigner();
            else
                AddSelectedSigners(*gridReviewSigner);
        });
    });
    connect(btnAddCCSigner, &QPushButton::clicked, this,
            [this] { ShownErrors([this] { AddSelectedSigners(*gridCCSigner); }); });
    connect(btnClearReviewSigner, &QPushButton::clicked, gridReviewSigner, &TOrviSignerStrip::ClearNames);
    connect(btnClearCCSigner, &QPushButton::clicked, gridCCSigner, &TOrviSignerStrip::ClearNames);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (CheckInput())
            CloseDlg(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseDlg(mrCancel); });
    ConnectStrip(*gridReviewSigner);
    ConnectStrip(*gridCCSigner);
}

// A failed pick is shown, not raised into the dialog's event loop.
void TWorkflowActionView::ShownErrors(const std::function<void()> &APick)
{
    try {
        APick();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

// Gives a strip its three callbacks. Both strips answer OnCanDrop from the review strip's add
// button, so when ApplyTaskMode disables that button the copy strip reports false as well.
void TWorkflowActionView::ConnectStrip(TOrviSignerStrip &AStrip)
{
    AStrip.OnCanDrop = [this] { return btnAddReviewSigner->isEnabled(); };
    AStrip.OnDropSigner = [this](TOrviSignerStrip &ASource, int ASourceCol, TOrviSignerStrip &ATarget,
                                 int ATargetCol) { DropSigner(ASource, ASourceCol, ATarget, ATargetCol); };
    AStrip.OnNameMenu = [this](TOrviSignerStrip &AMenuStrip, const QPoint &AAt) {
        // One menu serves both strips, so its delete action needs to know which one it was opened
        // on. Set before the popup, which returns at once.
        FMenuStrip = &AMenuStrip;
        pmDelSigner->popup(AAt);
    };
}

bool TWorkflowActionView::Execute(const TOrviBizPageService &ABizPageService,
                                  const TOrviWorkflowActionParam &AWorkflowParam,
                                  std::unique_ptr<TOrviActionList> &AActionList)
{
    // Cleared first, so the caller has no stale list after a cancel. The result is also false
    // after OK when BuildActionList found nothing to do and returned null.
    AActionList.reset();
    TWorkflowActionView view;
    view.InitBizPageService(ABizPageService);
    view.ApplyActionParam(AWorkflowParam);
    if (view.ShowDlg())
        AActionList = view.BuildActionList();
    return AActionList != nullptr;
}

// The steps depend on order. FillSignTypes comes before the style methods, since they cap their
// index with the item count, and ApplyTaskMode comes after LoadNotifyFlags and the style methods,
// since the next task's sign type and notify flags override the workflow's.
void TWorkflowActionView::ApplyActionParam(const TOrviWorkflowActionParam &AParam)
{
    FRunSpecManager = AParam.RunSpecManager;
    FWorkflow = AParam.Workflow;
    FWorkflowDefine = AParam.WorkflowDefine;
    FIsEndTask = AParam.IsEndTask;
    FIsInTask = AParam.IsTaskWorkFlow;
    FNextTask = AParam.NextTask;
    FDefTaskSingerList = AParam.DefTaskSingerList;
    LoadNotifyFlags();
    FillSignTypes();
    if (AParam.WorkActionViewStyle == svsAddSigner)
        ShowAsAddSigner(FWorkflowDefine ? wav::SignTypeIndex(FWorkflowDefine->SignType) : 0);
    else if (AParam.WorkActionViewStyle == svsDoSign)
        ShowAsSign();
    ApplyTaskMode();
    // After the task's sign type texts, so that the start dialog keeps the
    // caption naming its default signers.
    SetCaption(AParam.Caption);
}

void TWorkflowActionView::LoadNotifyFlags()
{
    chkSendEmail->setChecked(FWorkflowDefine && FWorkflowDefine->IsSendEmail);
    chkSendSMS->setChecked(FWorkflowDefine && FWorkflowDefine->IsSendSMS);
}

void TWorkflowActionView::FillSignTypes()
{
    // clear() and addItems() change the current index and so emit the signal; inside the bracket
    // SignTypeChanged returns early instead of writing texts for a half-filled list.
    BeginUpdate();
    cbbSignType->clear();
    cbbSignType->addItems({QStringLiteral("审批"), QStringLiteral("会签")});
    // Without the third item the highest index is 1, so a request for notify becomes min(2, 1) =
    // 1.
    if (!FWorkflow || !FWorkflow->HasReviewedOrCountSigned())
        cbbSignType->addItem(QStringLiteral("通知"));
    cbbSignType->setCurrentIndex(0);
    EndUpdate();
}

void TWorkflowActionView::ShowAsAddSigner(int ASignType)
{
    pnlSignResult->hide();
    FIsAddNextSignner = true;
    cbbSignType->setCurrentIndex(std::min(ASignType, cbbSignType->count() - 1));
    // Called directly because setCurrentIndex emits nothing when the index does not change, as
    // with type 0 after FillSignTypes.
    ApplySignTypeTexts();
    ArrangeLayout();
}

bool TWorkflowActionView::IsCurStateNotify() const
{
    return FWorkflow && FWorkflow->CurState() &&
           FWorkflow->CurState()->ActionType.compare(QLatin1String("notify"), Qt::CaseInsensitive) == 0;
}

bool TWorkflowActionView::IsAgreeSelected() const
{
    return cbbSignResult->currentIndex() == 0;
}

void TWorkflowActionView::ShowAsSign()
{
    pnlAddSigner->hide();
    pnlCC->hide();
    if (IsCurStateNotify()) {
        cbbSignType->setCurrentIndex(std::min(2, cbbSignType->count() - 1));
        cbbSignType->setEnabled(false);
    } else {
        cbbSignType->setCurrentIndex(0);
    }
    ApplySignTypeTexts();
    ArrangeLayout();
}

// Fits the dialog to a task, whose next step is already defined: type and notify flags are locked
// and, when there is a next task, taken from it. SignResultChanged calls this again when agreement
// is reselected, so it must stay repeatable.
void TWorkflowActionView::ApplyTaskMode()
{
    if (!FIsInTask)
        return;
    btnAddNextSigner->hide();
    btnDelSigner->hide();
    chkSendEmail->setEnabled(false);
    chkSendSMS->setEnabled(false);
    cbbSignType->setEnabled(false);
    if (!FIsEndTask && FNextTask) {
        cbbSignType->setCurrentIndex(std::min(wav::SignTypeIndex(FNextTask->SignType), cbbSignType->count() - 1));
        chkSendEmail->setChecked(FNextTask->IsSendEmail);
        chkSendSMS->setChecked(FNextTask->IsSendSMS);
        ApplySignTypeTexts();
        // FIsSaveSigner ensures the default signers are added once though the method may run
        // again. It also tells BuildActionList to send them while their panel is hidden.
        if (FDefTaskSingerList && !FDefTaskSingerList->isEmpty() && !FIsSaveSigner) {
            FIsSaveSigner = true;
            for (const QString &name : *FDefTaskSingerList)
                gridReviewSigner->AddName(name);
        }
    }
    // The signers cannot be edited when they are preset or when FIsEndTask is set. Otherwise the
    // panel is shown, which also brings it back after a rejection hid it.
    const bool isFixed = FIsSaveSigner || FIsEndTask;
    btnAddReviewSigner->setEnabled(!isFixed);
    btnClearReviewSigner->setEnabled(!isFixed);
    pnlAddSigner->setHidden(isFixed);
    ArrangeLayout();
}

void TWorkflowActionView::showEvent(QShowEvent *AEvent)
{
    TOrviBizPageServiceView::showEvent(AEvent);
    ArrangeLayout();
}

// Derives visibility from the flags, the sign result and the panels' own hidden flags, then sets
// positions. It reads isHidden() and not isVisible(), because isVisible() is false for children
// while the dialog itself is not yet shown, and this runs before that. The order counts:
// pnlFreedomWorkflowEnd decides on toolBar1, and StackPanels needs the final state of both.
void TWorkflowActionView::ArrangeLayout()
{
    if (!FIsInTask) {
        // The two buttons exclude each other: add shows while pnlAddSigner is hidden, delete while
        // it is open. With FIsEndTask neither shows. In a task both stay hidden, as ApplyTaskMode
        // left them.
        btnAddNextSigner->setVisible(!FIsEndTask && pnlAddSigner->isHidden());
        btnDelSigner->setVisible(!FIsEndTask && btnAddNextSigner->isHidden());
    }
    const bool isFreeEnd = !FIsInTask && FWorkflow && FWorkflow->CurState() && FWorkflow->IsEndSetp() &&
                           IsAgreeSelected() && FWorkflow->IsEndStepReview();
    pnlFreedomWorkflowEnd->setVisible(isFreeEnd);
    toolBar1->setVisible(IsAgreeSelected() && (pnlFreedomWorkflowEnd->isHidden() || rbAddNextSigner->isChecked()));
    btnAddCC->setVisible(pnlCC->isHidden());
    btnDelCC->setVisible(btnAddCC->isHidden());
    ArrangeNotifyComment();
    StackPanels();
    UpdatePartNumberLabel();
    ArrangeSignTypeRow();
}

// A notify step records a comment only: the memo takes the result's place.
void TWorkflowActionView::ArrangeNotifyComment()
{
    // The hidden combo marks the move as done. Without this test each layout pass would add to the
    // memo's height.
    if (!IsCurStateNotify() || cbbSignResult->isHidden())
        return;
    // With the created sizes the memo goes from y 38, height 98 to y 6, height 98 + 24 + 5 = 127,
    // so its bottom moves from 136 to 133 and stays inside the 144 high panel.
    mmoSignComment->setGeometry(mmoSignComment->x(), cbbSignResult->y(), mmoSignComment->width(),
                                mmoSignComment->height() + cbbSignResult->height() + 5);
    lblSignComment->move(lblSignComment->x(), lblSignResult->y());
    cbbSignResult->hide();
    lblSignResult->hide();
}

void TWorkflowActionView::StackPanels()
{
    setUpdatesEnabled(false);
    int top = 0;
    for (QWidget *panel : {pnlSignResult, pnlFreedomWorkflowEnd, pnlAddSigner, pnlCC}) {
        if (panel->isHidden())
            continue;
        panel->setGeometry(0, top, wav::ViewWidth, wav::Tag(panel));
        top += wav::Tag(panel);
    }
    if (!toolBar1->isHidden()) {
        toolBar1->setGeometry(0, top, wav::ViewWidth, wav::ToolBarHeight);
        top += wav::ToolBarHeight;
    }
    // With the sign result panel and the toolbar showing, top is 144 + 34 = 178, so the height is
    // the title bar plus 8 + 178 + 36 = 222. It must be set before the next line, which places
    // pnlDlg from height().
    SetHeight(GetTitleBarHeight() + 8 + top + wav::DlgPanelHeight);
    pnlDlg->setGeometry(0, height() - wav::DlgPanelHeight, wav::ViewWidth, wav::DlgPanelHeight);
    setUpdatesEnabled(true);
}

// Shows the controls the sign type needs and lines them up without gaps. For a review, the combo
// ends at 80 + 80 = 160, so the email box goes to 170 and the SMS box to 170 + 80 + 10 = 260. For
// a countersign without a part number, the label goes to 170, the condition combo to 170 + 52 + 10
// = 232, email to 326 and SMS to 416.
void TWorkflowActionView::ArrangeSignTypeRow()
{
    const bool isCounterSign = cbbSignType->currentIndex() == 1;
    const int condition = cbbEndCondition->currentIndex();
    const bool hasPart = isCounterSign && (condition == lecPercent || condition == lecVotes);
    lblEndCondition->setVisible(isCounterSign);
    cbbEndCondition->setVisible(isCounterSign);
    lblPartNumber->setVisible(hasPart);
    edtPartNumber->setVisible(hasPart);
    lblPercentUnit->setVisible(hasPart && condition == lecPercent);
    QWidget *last = cbbSignType;
    for (QWidget *control : {static_cast<QWidget *>(lblEndCondition), static_cast<QWidget *>(cbbEndCondition),
                             static_cast<QWidget *>(lblPartNumber), static_cast<QWidget *>(edtPartNumber)}) {
        if (control->isHidden())
            continue;
        wav::PlaceAfter(control, last, 10);
        last = control;
    }
    if (!lblPercentUnit->isHidden()) {
        wav::PlaceAfter(lblPercentUnit, edtPartNumber, 5);
        last = lblPercentUnit;
    }
    wav::PlaceAfter(chkSendEmail, last, 10);
    wav::PlaceAfter(chkSendSMS, chkSendEmail, 10);
}

void TWorkflowActionView::UpdatePartNumberLabel()
{
    const int condition = cbbEndCondition->currentIndex();
    if (condition == lecPercent || condition == lecVotes)
        lblPartNumber->setText(cbbEndCondition->currentText());
    // Fits the label to its text; callers run ArrangeSignTypeRow afterwards, because it places the
    // number box by this width.
    lblPartNumber->adjustSize();
}

void TWorkflowActionView::ApplySignTypeTexts()
{
    // The clamp covers the index -1 of an empty combo, which would read before the table.
    const wav::TSignTypeTexts &texts = wav::SignTypeTexts[std::clamp(cbbSignType->currentIndex(), 0, 2)];
    if (FIsAddNextSignner)
        SetCaption(QString::fromUtf16(texts.Caption));
    lblSigner->setText(QString::fromUtf16(texts.Signer));
    lblAddNextSigner->setText(QString::fromUtf16(texts.AddNext));
    btnAddNextSigner->setText(QString::fromUtf16(texts.AddNext));
    btnDelSigner->setText(QString::fromUtf16(texts.Delete));
    if (!pnlFreedomWorkflowEnd->isHidden())
        rbAddNextSigner->setText(QString::fromUtf16(texts.NextChoice));
}

void TWorkflowActionView::SignResultChanged()
{
    // A rejection hides next signers and copies, and BuildActionList then returns the signature
    // alone. Reselecting agreement outside a task lets the toolbar show again but leaves both
    // panels closed until the user opens them.
    if (!IsAgreeSelected()) {
        pnlAddSigner->hide();
        pnlCC->hide();
        toolBar1->hide();
    } else if (FIsInTask) {
        ApplyTaskMode();
    }
    ArrangeLayout();
}

void TWorkflowActionView::SignTypeChanged()
{
    if (IsUpdating())
        return;
    ApplySignTypeTexts();
    UpdatePartNumberLabel();
    ArrangeSignTypeRow();
}

void TWorkflowActionView::EndConditionChanged()
{
    // Votes are whole numbers. setDecimals rounds the current value, so 66.67 becomes 67 when the
    // user switches to votes.
    edtPartNumber->setDecimals(cbbEndCondition->currentIndex() == lecVotes ? 0 : 2);
    UpdatePartNumberLabel();
    ArrangeSignTypeRow();
}

void TWorkflowActionView::ShowAddSigner(bool IsShow)
{
    pnlAddSigner->setVisible(IsShow);
    // Keeps the radio buttons in step when the toolbar buttons were used. setChecked does not emit
    // clicked, so ShowAddSigner is not entered again.
    if (!pnlFreedomWorkflowEnd->isHidden())
        (IsShow ? rbAddNextSigner : rbEndWorkflow)->setChecked(true);
    ArrangeLayout();
}

// Moves a name between the strips or swaps two names within one. A swap exchanges the column
// widths along with the texts, so each width stays with its name; both texts are read before
// either cell is written.
void TWorkflowActionView::DropSigner(TOrviSignerStrip &ASource, int ASourceCol, TOrviSignerStrip &ATarget,
                                     int ATargetCol)
{
    if (!ASource.IsNameCol(ASourceCol))
        return;
    const QString name = ASource.item(0, ASourceCol)->text();
    if (&ASource != &ATarget) {
        const int present = ATarget.IndexOfName(name, Qt::CaseInsensitive);
        if (present > 0)
            ATarget.setCurrentCell(0, present);
        else
            ATarget.InsertName(ATargetCol, name, ASource.columnWidth(ASourceCol));
        ASource.DeleteName(ASourceCol);
    } else if (ATarget.IsNameCol(ATargetCol) && ATargetCol != ASourceCol) {
        const QString other = ATarget.item(0, ATargetCol)->text();
        const int width = ATarget.columnWidth(ATargetCol);
        ATarget.setColumnWidth(ATargetCol, ATarget.columnWidth(ASourceCol));
        ATarget.setColumnWidth(ASourceCol, width);
        ATarget.SetNameCell(ATargetCol, name);
        ATarget.SetNameCell(ASourceCol, other);
        ATarget.setCurrentCell(0, ATargetCol);
    }
    ASource.MarkCurrentSigner();
    ATarget.MarkCurrentSigner();
}

// Opens the pick dialog that matches the workflow define's user data source. False means there is
// nothing to use; true can still come with an empty AList. IsMultiSelect reaches only the list
// branch, so the tree branch may return several names even for a single pick. A source of another
// kind raises an exception, which ShownErrors displays.
bool TWorkflowActionView::SelectSigners(QStringList &AList, bool IsMultiSelect)
{
    AList.clear();
    const TOrviQueryFuncDataSrc *source = FWorkflowDefine ? FWorkflowDefine->User().DataSrc() : nullptr;
    if (!source || !FWorkflowDefine->User().HasDataSrc() || !FRunSpecManager)
        return false;
    const TOrviDataSpecType kind = FRunSpecManager->GetSpecType(source->TemplateID(), source->DataSpecName);
    if (kind == lrtTreeSelect) {
        QString caption;
        if (!TTreeDataListSelectView::Execute(*FRunSpecManager, *source, nullptr,
                                              TOrviTreeSelectOperateInfoFactory::CreateRunTimeTreeOperateInfo(),
                                              caption))
            return false;
        AList = OrviSplitSignerNames(caption);
        return true;
    }
    if (kind == lrtListSelect)
        return SelectListSigners(*source, AList, IsMultiSelect);
    throw EOrviException(QStringLiteral("现在只除理了列表选择，树列选择数据源, %1未处理，请联系开发人员!")
                             .arg(GetDataSpecTypeCaption(kind)));
}

bool TWorkflowActionView::SelectListSigners(const TOrviQueryFuncDataSrc &ASource, QStringList &AList,
                                            bool IsMultiSelect)
{
    TOrviListSelectSpecResult *result = nullptr;
    std::vector<std::unique_ptr<TOrviDataRow>> rows;
    TOrviListSelectHepler::GetListSelect(FBizPageService, *FRunSpecManager, ASource, result, rows, IsMultiSelect);
    if (!result)
        return false;
    const int column = result->ReturnValueColumnIndex();
    for (const auto &row : rows)
        if (column >= 0)
            AList << row->GetAsString(column);
    return true;
}

void TWorkflowActionView::AddSelectedSigners(TOrviSignerStrip &AStrip)
{
    QStringList names;
    if (!SelectSigners(names, true))
        return;
    // An exact match is skipped, while names differing in case are both kept; DropSigner compares
    // without case.
    for (const QString &name : names)
        if (AStrip.IndexOfName(name, Qt::CaseSensitive) < 0)
            AStrip.AddName(name);
}

void TWorkflowActionView::SelectSingleReviewSigner()
{
    QStringList names;
    // Tested before the clear, so an empty pick keeps the present signer. Of several names from a
    // tree, the first is used.
    if (!SelectSigners(names, false) || names.isEmpty())
        return;
    gridReviewSigner->ClearNames();
    gridReviewSigner->AddName(names.first());
}

bool TWorkflowActionView::CheckInput()
{
    if (!pnlFreedomWorkflowEnd->isHidden() && !rbEndWorkflow->isChecked() && !rbAddNextSigner->isChecked()) {
        ShowHintMsg(QStringLiteral("请选择是") + rbEndWorkflow->text() + QStringLiteral("，还是") +
                        rbAddNextSigner->text() + QLatin1Char('!'),
                    QStringLiteral("提示"));
        return false;
    }
    if (!pnlAddSigner->isHidden() && gridReviewSigner->Names().isEmpty()) {
        ShowHintMsg(cbbSignType->currentText() + QStringLiteral("的执行人为空，请检查!"), QStringLiteral("提示"));
        return false;
    }
    return true;
}

// Collects actions in a fixed order: the signature, the next signers, the copies. Null stands for
// an empty list, and Execute reports it as false.
std::unique_ptr<TOrviActionList> TWorkflowActionView::BuildActionList() const
{
    auto result = std::make_unique<TOrviActionList>();
    if (!pnlSignResult->isHidden()) {
        auto sign = std::make_unique<TOrviSimpleSign>();
        sign->OperateResult = IsAgreeSelected() ? wfrYes : wfrNo;
        sign->Comment = mmoSignComment->toPlainText();
        result->Add(std::move(sign));
        if (!IsAgreeSelected())
            return result;
    }
    // Preset signers count although ApplyTaskMode hid their panel; with FIsEndTask no next signers
    // are sent.
    if ((!pnlAddSigner->isHidden() || FIsSaveSigner) && !FIsEndTask) {
        auto signer = std::make_unique<TOrviAddNextSigner>();
        const int type = cbbSignType->currentIndex();
        signer->SignerType = type == 0 ? sstReview : type == 1 ? sstCounterSign : sstNotify;
        signer->SignManList = OrviSplitSignerNames(gridReviewSigner->Names().join(QLatin1Char(',')));
        signer->IsSendEmail = chkSendEmail->isChecked();
        signer->IsSendSMS = chkSendSMS->isChecked();
        if (signer->SignerType == sstCounterSign) {
            signer->EndCondition = TOrviEndCondition(cbbEndCondition->currentIndex());
            if (signer->EndCondition == lecPercent || signer->EndCondition == lecVotes)
                signer->PartNumber = float(edtPartNumber->value());
        }
        result->Add(std::move(signer));
    }
    if (!pnlCC->isHidden() && !rbEndWorkflow->isChecked()) {
        auto copy = std::make_unique<TOrviAddCarbonCopy>();
        copy->CarbonCopyToList = gridCCSigner->Names();
        result->Add(std::move(copy));
    }
    if (result->Count() == 0)
        return {};
    return result;
}
