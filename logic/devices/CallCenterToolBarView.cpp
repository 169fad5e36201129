#include "CallCenterToolBarView.h"

#include "OrviBizContentProcess.h"
#include "OrviPageService.h"
#include "OrviServiceIntent.h"
#include "OrviUpdateController.h"
#include "OrviUserFormApp.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <iterator>

namespace CallCenterToolBarViewModule {

const QColor CallGreen(82, 165, 82);
const QColor HangUpRed(125, 0, 0);
const QColor PureRed(255, 0, 0);
const QColor InactiveGrey(225, 225, 226);
const QColor IdleGreen(0, 128, 0);
const QColor Orange(255, 128, 0);

enum TAgentItem { aiIdle, aiBusy };
constexpr int AgentIdle = 1;
constexpr int AgentBusy = 4;

// The looks of the call button by its state.
struct TDailLook
{
    const char16_t *Caption;
    QColor Color;
};

TDailLook DailLookOf(int AState)
{
    switch (AState) {
    case 0: return {u"呼叫", CallGreen};
    case 1: return {u"挂机", HangUpRed};
    case 2: return {u"接听", CallGreen};
    default:
        throw EOrviException(QStringLiteral("请联系开发人员检查，呼叫按钮状态值[%1]为啥不支持").arg(AState));
    }
}

QString AgentStateName(int AState)
{
    static const char16_t *const names[] = {u"准备中", u"空闲", u"用户锁定", u"通话中", u"忙碌"};
    return AState >= 0 && AState < int(std::size(names)) ? QString::fromUtf16(names[AState]) : QStringLiteral("未知状态");
}

// The strip's background.
class TGradientPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(244, 249, 255));
        gradient.setColorAt(1, QColor(196, 218, 242));
        painter.fillRect(rect(), gradient);
    }
};

// The toolbar's icon: a green disc with a white handset.
QPixmap ToolBarIcon()
{
    QPixmap icon(34, 34);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(CallGreen);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 32, 32);
    painter.translate(17, 17);
    painter.rotate(-45);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(-9, -2.5, 18, 5), 2, 2);
    painter.drawRoundedRect(QRectF(-11, -2, 6, 8), 2, 2);
    painter.drawRoundedRect(QRectF(5, -2, 6, 8), 2, 2);
    return icon;
}

} // namespace CallCenterToolBarViewModule

namespace cctb = CallCenterToolBarViewModule;

// The view's receiver of the call-centre notices on the view's window.
class TOrviCallCenterToolBarApp : public TOrviClientIntentApp
{
public:
    TOrviCallCenterToolBarApp(plat::HWND AWindow, TCallCenterToolBarView &AView)
        : TOrviClientIntentApp(AWindow), FView(AView)
    {
    }

protected:
    void DoIncomingCall(const TOrviIncomingCallNotice &) override { FView.DoIncomingCall(); }
    void DoVoipCallSucced() override { FView.DoVoipCallSucced(); }
    void DoAgentStateChanged(const TOrviAgentStatePush &ANotice) override { FView.DoAgentStateChanged(ANotice); }
    void DoCMCOperateResult(const TOrviCMCOperateResult &ANotice) override { FView.DoCMCOperateResult(ANotice); }

private:
    TCallCenterToolBarView &FView;
};

TCallCenterButton::TCallCenterButton(const QString &ACaption, QWidget *AParent) : QPushButton(ACaption, AParent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void TCallCenterButton::SetLook(const QString &ACaption, bool AEnabled, const QColor &AColor, const QColor &AFontColor,
                                int ATag)
{
    setText(ACaption);
    setEnabled(AEnabled);
    FColor = AColor;
    FFontColor = AFontColor;
    Tag = ATag;
    setStyleSheet(QStringLiteral("background-color: %1; color: %2; border: none; padding: 4px 10px;")
                      .arg(AColor.name(), AFontColor.name()));
}

TCallCenterToolBarView::TCallCenterToolBarView(QWidget *AOwner) : TOrviBizView(AOwner)
{
    setWindowTitle(QStringLiteral("呼叫中心工具栏"));
    resize(762, 36);
    CreateControls();
    FOperateResultHandlers = {
        {lotAgentConsult, [this](const TOrviCMCOperateResult &ANotice) { ConsultResult(ANotice); }},
        {lotAgentMuteUser, [this](const TOrviCMCOperateResult &ANotice) { SetMuteUser(ANotice.IsSucc()); }},
        {lotAgentUnMuteUser, [this](const TOrviCMCOperateResult &) { SetMuteUser(false); }},
    };
}

TCallCenterToolBarView::~TCallCenterToolBarView()
{
    SetIntentReceiver(nullptr);
}

void TCallCenterToolBarView::CreateControls()
{
    auto *panel = new cctb::TGradientPanel(this);
    auto *image = new QLabel(panel);
    image->setFixedSize(34, 34);
    image->setPixmap(cctb::ToolBarIcon());
    lblDateTime = new QLabel(QStringLiteral("time"), panel);
    lblHint = new QLabel(QStringLiteral("请输入正确的电话号码"), panel);
    lblHint->setStyleSheet(QStringLiteral("color: %1;").arg(cctb::PureRed.name()));
    lblHint->hide();
    edtPhoneNumber = new QLineEdit(panel);
    edtPhoneNumber->setFixedWidth(153);
    cbbAgentState = new QComboBox(panel);
    cbbAgentState->addItems({QStringLiteral("空闲"), QStringLiteral("忙碌")});
    cbbAgentState->setCurrentIndex(cctb::aiBusy);
    // Wide enough for the longest state text, "未知状态出错".
    cbbAgentState->setMinimumContentsLength(6);
    cbbAgentState->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(1, 1, 6, 1);
    row->addWidget(image);
    row->addWidget(lblDateTime);
    row->addStretch();
    row->addWidget(lblHint);
    row->addWidget(edtPhoneNumber);
    row->addWidget(CreateButtons());
    row->addWidget(cbbAgentState);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    tmr1 = new QTimer(this);
    tmr1->setInterval(1000);
    tmr1->start();
    connect(tmr1, &QTimer::timeout, this, &TCallCenterToolBarView::UpdateClock);
    connect(edtPhoneNumber, &QLineEdit::textEdited, lblHint, &QWidget::hide);
    tmrHideHint = new QTimer(this);
    tmrHideHint->setInterval(1000);
    connect(tmrHideHint, &QTimer::timeout, this, &TCallCenterToolBarView::tmrHideHintTimer);
    connect(cbbAgentState, &QComboBox::activated, this, &TCallCenterToolBarView::AgentStateChosen);
}

QWidget *TCallCenterToolBarView::CreateButtons()
{
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    btnDail = new TCallCenterButton(QStringLiteral("呼叫"), buttons);
    btnMuteUser = new TCallCenterButton(QStringLiteral("保持"), buttons);
    btnMuteUser->setEnabled(false);
    btnAgentShift = new TCallCenterButton(QStringLiteral("转接"), buttons);
    btnAgentConsult = new TCallCenterButton(QStringLiteral("咨询"), buttons);
    btnTripartiteTalk = new TCallCenterButton(QStringLiteral("三方"), buttons);
    for (TCallCenterButton *button : {btnDail, btnMuteUser, btnAgentShift, btnAgentConsult, btnTripartiteTalk})
        row->addWidget(button);
    connect(btnDail, &QPushButton::clicked, this, [this] {
        try {
            btnDailClick();
        } catch (const std::exception &E) {
            HandleException(E);
        }
    });
    connect(btnMuteUser, &QPushButton::clicked, this, &TCallCenterToolBarView::btnMuteUserClick);
    connect(btnTripartiteTalk, &QPushButton::clicked, btnTripartiteTalk, [this] { btnTripartiteTalk->setEnabled(false); });
    return buttons;
}

void TCallCenterToolBarView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &)
{
    UpdateCaption(windowTitle());
    try {
        const std::unique_ptr<TOrviClientRegistIntent> intent = CreateClientIntent<TOrviClientRegistIntent>();
        if (TOrviPageService *service = GetPageService())
            service->SetIntent(*intent);
    } catch (const std::exception &E) {
        // The toolbar works without the notices.
        LogException(QStringLiteral("CallCenterToolBarView: the page was not registered"), &E);
    }
}

void TCallCenterToolBarView::showEvent(QShowEvent *AEvent)
{
    TOrviBizView::showEvent(AEvent);
    if (!FSelfProxy) {
        FSelfProxy = TOrviProxy::Create<TOrviCallCenterToolBarApp>(Handle(), *this);
        SetIntentReceiver(FSelfProxy.get());
    }
    SetIdleLayout();
}

void TCallCenterToolBarView::UpdateClock()
{
    lblDateTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void TCallCenterToolBarView::ShowHint()
{
    lblHint->show();
    FHideHintTicks = 0;
    tmrHideHint->start();
}

void TCallCenterToolBarView::tmrHideHintTimer()
{
    if (++FHideHintTicks <= 3)
        return;
    lblHint->hide();
    FHideHintTicks = 0;
    tmrHideHint->stop();
}

// The buttons.

void TCallCenterToolBarView::SetDailState(int AState)
{
    const cctb::TDailLook look = cctb::DailLookOf(AState);
    btnDail->SetLook(QString::fromUtf16(look.Caption), true, look.Color, Qt::white, AState);
}

void TCallCenterToolBarView::btnDailClick()
{
    switch (btnDail->Tag) {
    case 0:
        if (edtPhoneNumber->text().trimmed().isEmpty())
            return ShowHint();
        ShowBusy();
        return SetDiallingLayout();
    case 1: return SetIdleLayout();
    case 2: return SetAnsweredLayout();
    default: return SetDailState(btnDail->Tag);
    }
}

void TCallCenterToolBarView::btnMuteUserClick()
{
    SetMuteUser(btnMuteUser->Tag == 0);
}

void TCallCenterToolBarView::SetMuteUser(bool AResume)
{
    btnMuteUser->SetLook(AResume ? QStringLiteral("恢复") : QStringLiteral("保持"), btnMuteUser->isEnabled(),
                         btnMuteUser->Color(), btnMuteUser->FontColor(), AResume ? 1 : 0);
}

void TCallCenterToolBarView::SetActive(TCallCenterButton &AButton, bool AActive)
{
    AButton.SetLook(AButton.text(), AActive, AActive ? cctb::CallGreen : cctb::InactiveGrey,
                    AActive ? QColor(Qt::white) : QColor(Qt::black), AActive ? 0 : 1);
}

void TCallCenterToolBarView::SetCallHandling(bool AMuteUser, bool AAgentShift, bool AAgentConsult,
                                             bool ATripartiteTalk)
{
    SetActive(*btnMuteUser, AMuteUser);
    SetActive(*btnAgentShift, AAgentShift);
    SetActive(*btnAgentConsult, AAgentConsult);
    SetActive(*btnTripartiteTalk, ATripartiteTalk);
}

void TCallCenterToolBarView::SetIdleLayout()
{
    SetDailState(0);
    btnMuteUser->setText(QStringLiteral("保持"));
    SetCallHandling(false, false, false, false);
}

void TCallCenterToolBarView::SetDiallingLayout()
{
    SetDailState(1);
    SetCallHandling(false, false, false, false);
}

void TCallCenterToolBarView::SetRingingLayout()
{
    SetDailState(2);
    SetCallHandling(false, false, false, false);
}

void TCallCenterToolBarView::SetAnsweredLayout()
{
    SetDailState(1);
    SetCallHandling(true, false, true, false);
}

// The agent state selector.

QString TCallCenterToolBarView::AgentStateText() const
{
    return cbbAgentState->currentIndex() >= 0 ? cbbAgentState->currentText() : cbbAgentState->placeholderText();
}

QColor TCallCenterToolBarView::AgentStateColor() const
{
    return FAgentStateColor;
}

void TCallCenterToolBarView::AgentStateChosen(int AIndex)
{
    if (GetUpdateCtrl().IsUpdating())
        return;
    if (AIndex == cctb::aiIdle)
        ShowIdle();
    else
        ShowBusy();
}

void TCallCenterToolBarView::ShowIdle()
{
    ShowAgentState(cctb::aiIdle, QString(), cctb::IdleGreen);
}

void TCallCenterToolBarView::ShowBusy()
{
    ShowAgentState(cctb::aiBusy, QString(), cctb::PureRed);
}

void TCallCenterToolBarView::ShowAgentState(int AItem, const QString &AText, const QColor &AColor)
{
    TOrviUpdateController &update = GetUpdateCtrl();
    update.BeginUpdate();
    cbbAgentState->setCurrentIndex(AItem);
    cbbAgentState->setPlaceholderText(AText);
    QPalette palette = cbbAgentState->palette();
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::PlaceholderText})
        palette.setColor(role, AColor);
    cbbAgentState->setPalette(palette);
    FAgentStateColor = AColor;
    update.EndUpdate();
}

// The notices.

void TCallCenterToolBarView::DoIncomingCall()
{
    SetRingingLayout();
}

void TCallCenterToolBarView::DoVoipCallSucced()
{
    btnDail->SetLook(QStringLiteral("挂机"), true, cctb::PureRed, Qt::white, 1);
}

void TCallCenterToolBarView::DoAgentStateChanged(const TOrviAgentStatePush &ANotice)
{
    const QString name = cctb::AgentStateName(ANotice.State);
    if (!ANotice.IsSucc())
        return ShowAgentState(-1, name + QStringLiteral("出错"), cctb::PureRed);
    switch (ANotice.State) {
    case cctb::AgentIdle: return ShowIdle();
    case cctb::AgentBusy: return ShowBusy();
    case 2:
    case 3: return ShowAgentState(-1, name, cctb::PureRed);
    default: return ShowAgentState(-1, name, cctb::Orange);
    }
}

void TCallCenterToolBarView::DoCMCOperateResult(const TOrviCMCOperateResult &ANotice)
{
    const auto handler = FOperateResultHandlers.find(TOrviCMCOperateType(ANotice.Op));
    if (handler != FOperateResultHandlers.end())
        handler->second(ANotice);
}

// A consultation counts only during a call.
void TCallCenterToolBarView::ConsultResult(const TOrviCMCOperateResult &ANotice)
{
    if (btnDail->Tag != 1)
        return;
    SetActive(*btnAgentShift, ANotice.IsSucc());
    SetActive(*btnTripartiteTalk, ANotice.IsSucc());
    SetActive(*btnAgentConsult, true);
}

void RegisterCallCenterToolBarView()
{
    RegisterContentTypeView<TCallCenterToolBarView>();
}
