/*
 * Builds the message centre's frameless window and owns the services behind it. The controls and
 * pages come first, then the services that may act on them, then the tray icon; the destructor
 * stops the services in a set order. The two page buttons' checked states record which page is
 * shown, and the other methods consult them. As the window has no system frame, moving, resizing
 * and maximizing are done here, with the shadow counted as part of the window's size.
 */
#include "frmMain.h"

#include "FrmTitle.h"
#include "MainFormHitTest.h"
#include "NumberBadge.h"
#include "OrviGUIProxy.h"
#include "OrviLoginInfo.h"
#include "OrviService.h"
#include "frmAppPage.h"
#include "frmMsgPage.h"
#include "spAppSupport.h"
#include "spSvcScheduled.h"
#include "spSvcTask.h"
#include "spTrayMenu.h"
#include "spTrayService.h"

#include <WindowWidget.h>

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace {

// The shadow's width on each side. The panel's inset, the maximized geometry and the input mask
// all use it and must agree.
constexpr int kShadow = 14;
const QColor kFrameColour(0x36, 0x6C, 0xB3);

TfrmMain::TForegroundProbe &ForegroundProbe()
{
    static TfrmMain::TForegroundProbe probe = [](const QWidget *AWindow) {
        // The first test matters when no window has the focus: a form without a native window also
        // has a null handle, and two nulls would compare equal.
        return QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == AWindow->windowHandle();
    };
    return probe;
}

// The translucent shadow around the visible panel, darker towards it.
class TMainShadowImage final : public QWidget
{
public:
    explicit TMainShadowImage(QWidget *AParent) : QWidget(AParent) { setObjectName(QStringLiteral("img1")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int i = 0; i < kShadow; ++i) {
            // The alpha rises from 2 at the outer edge to 2 + 169 / 8 = 23 at the innermost ring,
            // where i is 13.
            painter.setPen(QColor(0, 0, 0, 2 + i * i / 8));
            // The extra 1 is needed because an outlined rectangle is drawn one pixel wider and
            // higher than its size.
            painter.drawRect(rect().adjusted(i, i, -i - 1, -i - 1));
        }
    }
};

// Left click on the tray icon: restore or show, then bring to the front.
class TNotifyTrayIcon final : public TspInterfacedObject, public ITrayIconSupport
{
public:
    explicit TNotifyTrayIcon(TfrmMain *AForm) : FForm(AForm) {}
    void TrayIconClick(ITrayService *) override { FForm->ShowMain(TfrmMain::TShowMode::Activate); }
    void TrayIconDblClick(ITrayService *) override {}

private:
    // Not owned; the form drops its tray service in its own destructor.
    TfrmMain *FForm;
};

// The tray entry "显示消息窗口(&S)": restore or show, leaving the foreground alone.
class TNotifyTrayShow final : public TspInterfacedObject, public ITrayMenuSupport
{
public:
    explicit TNotifyTrayShow(TfrmMain *AForm) : FForm(AForm) {}
    void TrayMenuClick(ITrayMenu *) override { FForm->ShowMain(TfrmMain::TShowMode::KeepForeground); }

private:
    TfrmMain *FForm;
};

Qt::Edges ResizeEdges(int AHitCode)
{
    switch (AHitCode) {
    case orviHit::HTLEFT:
        return Qt::LeftEdge;
    case orviHit::HTRIGHT:
        return Qt::RightEdge;
    case orviHit::HTTOP:
        return Qt::TopEdge;
    case orviHit::HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case orviHit::HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case orviHit::HTBOTTOM:
        return Qt::BottomEdge;
    case orviHit::HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case orviHit::HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        // Codes that are not a border give no edges, which mousePressEvent takes as nothing to
        // resize.
        return {};
    }
}

QToolButton *PageButton(const char *AName, const QString &AText, QWidget *AParent)
{
    auto *button = new QToolButton(AParent);
    button->setObjectName(QLatin1String(AName));
    button->setText(AText);
    // The buttons are not exclusive; the click handlers set both states.
    button->setCheckable(true);
    button->setFixedSize(50, 50);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; }"
                                         "QToolButton:checked { background: #2B5A99; }"));
    return button;
}

} // namespace

TfrmMain::TfrmMain(const TOrviServiceNotify::TLoginFactory &AMakeLogin) : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("栖格消息"));
    setMinimumSize(800, 600);
    resize(930, 601);
    // Placed before anything can show it: the client's requests may do so
    // as soon as its service answers.
    plat::PlaceByDefault(*this, 1);
    CreateControls();
    CreatePages();
    // The title was created before the pages, so they would otherwise be stacked above it.
    FrmTitle1->raise();
    CreateServices(AMakeLogin);
    CreateTray();
    // Forces the native window into being. Without it windowHandle() could still be null and
    // UpdateInputMask would do nothing.
    winId();
    UpdateInputMask();
}

TfrmMain::~TfrmMain()
{
    // The order matters. The trigger is cleared and the member logged out while the task service
    // still runs, and the proxy lets go of the form before the link is dropped. The task service
    // was handed to the others, so it is terminated last.
    FScheduledService->ClearTrigger();
    FMsgService->GetLoginInfo()->Loginout();
    FTrayService->HideTrayIcon();
    FProxy->FreeGUI();
    FTrayService.reset();
    FService.reset();
    FTaskService->Terminate();
}

void TfrmMain::CreateControls()
{
    img1 = new TMainShadowImage(this);
    // The image is in no layout, so its size is set by hand here and again in resizeEvent.
    img1->setGeometry(rect());
    auto *shadowLayout = new QVBoxLayout(img1);
    shadowLayout->setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    pnlMain = new QWidget(img1);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setAttribute(Qt::WA_StyledBackground);
    pnlMain->setStyleSheet(QStringLiteral("#pnlMain { background: white; border: 1px solid %1; }")
                               .arg(kFrameColour.name()));
    // The title is placed by hand in the panel's corner and has to follow the panel's own size
    // changes, which the form's resizeEvent does not report.
    pnlMain->installEventFilter(this);
    shadowLayout->addWidget(pnlMain);
    auto *mainLayout = new QHBoxLayout(pnlMain);
    mainLayout->setContentsMargins(2, 2, 2, 2);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(CreateLeftColumn());
    FrmTitle1 = new TFrmTitle(pnlMain);
    FrmTitle1->SetMainForm(this);
    pnlMainResize();
}

QWidget *TfrmMain::CreateLeftColumn()
{
    auto *column = new QWidget(pnlMain);
    column->setObjectName(QStringLiteral("sknfmxpnl2"));
    column->setFixedWidth(50);
    column->setAttribute(Qt::WA_StyledBackground);
    column->setStyleSheet(QStringLiteral("#sknfmxpnl2 { background: %1; }").arg(kFrameColour.name()));
    auto *logo = new QLabel(QStringLiteral("栖"), column);
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedHeight(60);
    logo->setStyleSheet(QStringLiteral("color: white; font-size: 22px;"));
    auto *btnGroup = new QWidget(column);
    btnGroup->setObjectName(QStringLiteral("btnGroup"));
    btnSession = PageButton("btnSession", QStringLiteral("消息"), btnGroup);
    btnAppList = PageButton("btnAppList", QStringLiteral("应用"), btnGroup);
    // The starting page; CreatePages reads the buttons to decide whether the application page is
    // visible.
    btnSession->setChecked(true);
    connect(btnSession, &QToolButton::clicked, this, &TfrmMain::btnSessionClick);
    connect(btnAppList, &QToolButton::clicked, this, &TfrmMain::btnAppListClick);
    auto *groupLayout = new QVBoxLayout(btnGroup);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    groupLayout->addWidget(btnSession);
    groupLayout->addWidget(btnAppList);
    talkCount1 = new TOrviNumberBadge(column);
    talkCount1->setObjectName(QStringLiteral("talkCount1"));
    // The badge is outside the layout and lies over the buttons, starting just below the 60 pixels
    // of the logo. It is created after btnGroup, which puts it on top.
    talkCount1->move(28, 62);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(logo);
    layout->addWidget(btnGroup);
    layout->addStretch();
    return column;
}

void TfrmMain::CreatePages()
{
    FMsgPage = new TfrmMsgPage(pnlMain);
    FMsgPage->SetMainFrom(this);
    pnlMain->layout()->addWidget(FMsgPage);
    FAppPage = new TfrmAppPage(pnlMain);
    FAppPage->SetMainForm(this);
    pnlMain->layout()->addWidget(FAppPage);
    // Both pages share one layout, so hiding one gives its space to the other.
    FAppPage->setVisible(btnAppList->isChecked());
}

void TfrmMain::CreateServices(const TOrviServiceNotify::TLoginFactory &AMakeLogin)
{
    // Each service is passed to later ones, so this order is fixed: the message service needs the
    // task service and the proxy, and the link needs the message service.
    FProxy = spNew<TOrviGUIProxy>(this);
    FTaskService = spNew<TspSvcTask>(spNew<TspAppSupport>().get(), 2);
    FScheduledService = spNew<TspSvcScheduled>(FTaskService.get());
    FMsgService = spNew<TOrviServiceNotify>(FTaskService.get(), FProxy.get(), AMakeLogin);
    // From here on the main client's requests can arrive.
    FService = spNew<TOrviService>(FTaskService.get(), FMsgService.get());
}

void TfrmMain::CreateTray()
{
    FTrayService = spNew<TspTrayService>(spNew<TNotifyTrayIcon>(this).get());
    FTrayService->AddTrayMenu(QStringLiteral("显示消息窗口(&S)"), spNew<TNotifyTrayShow>(this).get());
    FTrayService->SetHint(windowTitle());
}

void TfrmMain::BringMainToFront()
{
    // A window already in front is left untouched, so no needless activation is triggered.
    if (IsForeground())
        return;
    show();
    raise();
    activateWindow();
}

void TfrmMain::ShowMain(TShowMode AMode)
{
    const bool activate = AMode == TShowMode::Activate;
    // Must be set before the window is shown to have an effect, and is cleared afterwards so that
    // a later show() elsewhere activates as usual.
    setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    if (isMinimized())
        showNormal();
    else
        show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (activate) {
        raise();
        activateWindow();
    }
}

void TfrmMain::Maximize()
{
    // A second call while maximized must not overwrite the saved geometry with the maximized one.
    if (!FMaximized)
        FNormalGeometry = geometry();
    const QScreen *desktop = screen() ? screen() : QGuiApplication::primaryScreen();
    FMaximized = true;
    // The shadow is pushed beyond the available area so that the panel fills it. An area of
    // 1920x1040 at 0,0 gives a window of 1948x1068 at -14,-14.
    setGeometry(desktop->availableGeometry().adjusted(-kShadow, -kShadow, kShadow, kShadow));
    // The geometry alone changes, so Qt's own window state does not become maximized; the title
    // and the page have to be told.
    WindowStateChanged(Qt::WindowMaximized);
}

void TfrmMain::Restore()
{
    // FNormalGeometry holds a usable value just after Maximize, hence the check.
    if (FMaximized)
        setGeometry(FNormalGeometry);
    FMaximized = false;
    WindowStateChanged(Qt::WindowNoState);
}

int TfrmMain::HitTest(QPoint APos) const
{
    return MainFormHitTest(APos, size(), PageHeadLimit());
}

int TfrmMain::PageHeadLimit() const
{
    // 16 is the 14 of the shadow plus the panel's margin of 2, which gives the header's right
    // edge.
    const int right = width() - 16;
    if (btnSession->isChecked())
        return right - 1 - FMsgPage->RightHead()->width() + FMsgPage->Theme()->width();
    // The 10 is the label's left offset on the application page. With a width of 930, a header of
    // 848 and a label of 50 the limit is 914 - 1 - 848 + 50 + 10 = 125, the label's last column.
    return right - 1 - FAppPage->RightHead()->width() + FAppPage->Theme()->width() + 10;
}

void TfrmMain::SetForegroundProbe(TForegroundProbe AProbe)
{
    // The probe is shared by all forms of the process and must be callable, since IsForeground
    // invokes it without a check.
    ForegroundProbe() = std::move(AProbe);
}

bool TfrmMain::IsForeground() const
{
    return ForegroundProbe()(this);
}

void TfrmMain::ShowMsgPage()
{
    // When the message page is already chosen, the badge and the list are left alone.
    if (!btnSession->isChecked())
        btnSessionClick();
}

void TfrmMain::SetBadge(int ACount)
{
    talkCount1->SetValue(ACount);
}

int TfrmMain::Badge() const
{
    return talkCount1->Value();
}

void TfrmMain::btnSessionClick()
{
    // A click on the button that was already checked has just unchecked it, so the state is set
    // again here.
    btnSession->setChecked(true);
    FMsgPage->show();
    btnAppList->setChecked(false);
    FAppPage->hide();
    // Opening the message page counts as having seen the messages. Switching to the applications
    // leaves the badge as it is.
    talkCount1->SetValue(0);
    FMsgPage->ReFresh();
}

void TfrmMain::btnAppListClick()
{
    btnAppList->setChecked(true);
    FAppPage->show();
    btnSession->setChecked(false);
    FMsgPage->hide();
}

void TfrmMain::closeEvent(QCloseEvent *AEvent)
{
    // Closing never ends the program; it lives on in the tray.
    AEvent->ignore();
    hide();
}

void TfrmMain::mousePressEvent(QMouseEvent *AEvent)
{
    QWindow *window = windowHandle();
    // Other buttons, and a form without a native window, get the default handling.
    if (AEvent->button() != Qt::LeftButton || !window)
        return QWidget::mousePressEvent(AEvent);
    // The position is relative to the whole window, shadow included, as HitTest expects.
    const int code = HitTest(AEvent->position().toPoint());
    if (code == orviHit::HTCAPTION)
        window->startSystemMove();
    else if (const Qt::Edges edges = ResizeEdges(code))
        window->startSystemResize(edges);
}

void TfrmMain::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    // The event also comes when the window loses activation, so isActiveWindow() limits the
    // refresh to gaining it. A hidden message page is refreshed when its button is clicked.
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow() && FMsgPage->isVisible())
        FMsgPage->ReFresh();
}

void TfrmMain::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    img1->setGeometry(rect());
    UpdateInputMask();
}

bool TfrmMain::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The filter just observes; the event still reaches the panel.
    if (AWatched == pnlMain && AEvent->type() == QEvent::Resize)
        pnlMainResize();
    return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmMain::pnlMainResize()
{
    // With a panel of 902 the title starts at column 805 and ends at 900, leaving the last column
    // to the border.
    FrmTitle1->setGeometry(pnlMain->width() - 96 - 1, 1, 96, 24);
}

void TfrmMain::WindowStateChanged(Qt::WindowState AState)
{
    // Minimizing keeps the title's look, so a maximized window still shows the right button when
    // it comes back.
    if (AState == Qt::WindowMinimized)
        return;
    FrmTitle1->SetMaxLook(AState == Qt::WindowMaximized);
    FMsgPage->ChangeWindowState();
}

void TfrmMain::UpdateInputMask()
{
    // Mouse input on the shadow is left to whatever lies behind the window. The mask depends on
    // the size, so each resize sets it again; before the native window exists there is nothing to
    // set it on.
    if (QWindow *window = windowHandle())
        window->setMask(QRegion(QRect(QPoint(kShadow, kShadow), QPoint(width() - kShadow, height() - kShadow))));
}
