#include "FormMain.h"

#include "CustomInstall.h"
#include "InstallNotice.h"
#include "OrviReporter.h"
#include "SetupStrings.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

constexpr plat::LRESULT kAnswerYes = 6;
constexpr plat::LRESULT kAnswerNo = 7;

template <class T>
T *Place(QWidget *AParent, const char *AName, const QRect &AGeometry)
{
    auto *control = new T(AParent);
    control->setObjectName(QLatin1String(AName));
    control->setGeometry(AGeometry);
    return control;
}

} // namespace

TFormMain::TFormMain(TCustomInstall &AInstall, QWidget *AParent) : QDialog(AParent), FInstall(AInstall)
{
    // A quiet install in another process reports to this window by its handle.
    FHandle = plat::AllocateHWnd([this](plat::TMessage &AMessage) { WndProc(AMessage); }, plat::TWindowKind::Link);
    CreateControls();
    FormCreate();
}

TFormMain::~TFormMain()
{
    plat::DeallocateHWnd(FHandle);
}

void TFormMain::CreateControls()
{
    setObjectName(QStringLiteral("FormMain"));
    setFixedSize(509, 77);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    img1 = Place<QLabel>(this, "img1", {16, 16, 48, 48});
    img1->setPixmap(windowIcon().pixmap(48, 48));
    pnl1 = Place<QWidget>(this, "pnl1", {72, 8, 428, 63});
    pb1 = Place<QProgressBar>(pnl1, "pb1", {8, 12, 413, 17});
    pb1->setTextVisible(false);
    lbl1 = Place<QLabel>(pnl1, "lbl1", {8, 35, 332, 13});
    btnCancel = Place<QPushButton>(pnl1, "btnCancel", {346, 32, 75, 25});
    connect(btnCancel, &QPushButton::clicked, this, &TFormMain::btnCancelClick);
    pnl2 = Place<QWidget>(this, "pnl2", {71, 8, 430, 61});
    btnUninstall = Place<QPushButton>(pnl2, "btnUninstall", {48, 12, 337, 36});
    QFont large = font;
    large.setPixelSize(16);
    btnUninstall->setFont(large);
    connect(btnUninstall, &QPushButton::clicked, this, &TFormMain::btnUninstallClick);
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(10);
    tmr1->setSingleShot(true);
    connect(tmr1, &QTimer::timeout, this, &TFormMain::tmr1Timer);
}

void TFormMain::FormCreate()
{
    FPath = FInstall.CmdOption(QStringLiteral("InstallDir"));
    QString caption = SetupString(sidProduct) + QStringLiteral(" - ")
                      + TInstallUtils::VersionToStr(TInstallUtils::GetFileVersion(FInstall.OwnFile()));
    if (!TInstallUtils::IsAdministrators())
        caption.prepend(SetupString(sidPortable));
    setWindowTitle(caption);
    QGuiApplication::setApplicationDisplayName(caption);
    btnCancel->setText(SetupString(sidCancel));
    btnUninstall->setText(SetupString(sidUninstallProduct));
    const bool offerUninstall = FPath.isEmpty() && FInstall.DefaultInstallType() == itUninstall;
    pnl2->setVisible(offerUninstall);
    pnl1->setVisible(!offerUninstall);
}

void TFormMain::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TFormMain::FormShow()
{
    if (!FPath.isEmpty() || FInstall.DefaultInstallType() != itUninstall)
        tmr1->start();
}

void TFormMain::tmr1Timer()
{
    tmr1->stop();
    if (FPath.isEmpty())
        FPath = FInstall.DefaultInstallPath();
    if (TInstallUtils::IsAdministrators() || !TInstallUtils::IsReadOnly(FPath))
        FInstall.Create(FPath, itInstall, FHandle);
    else
        OrviReporter().ShowMessage(TOrviMsgKind::Warning, SetupString(sidAccessDenied, FPath));
}

void TFormMain::btnUninstallClick()
{
    pnl1->show();
    pnl2->hide();
    btnCancel->setEnabled(false);
    FInstall.Create(QString(), itUninstall, FHandle);
}

void TFormMain::btnCancelClick()
{
    btnCancel->setEnabled(false);
    FCancel = true;
}

void TFormMain::WaitForEngine()
{
    FClosed = true;
    while (FInstall.IsRunning()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    FInstall.WaitFor();
}

void TFormMain::WndProc(plat::TMessage &AMessage)
{
    if (FClosed)
        return;
    switch (AMessage.Msg) {
    case plat::WM_COPYDATA:
        TextNotice(AMessage);
        break;
    case WM_INSTALL_PROGRESS:
        AMessage.Result = FCancel ? 1 : 0;
        pb1->setValue(int(AMessage.WParam));
        break;
    case WM_INSTALL_FINISHED:
        btnCancel->setEnabled(false);
        plat::PostMessage(FHandle, WM_INSTALL_CLOSE, AMessage.WParam);
        break;
    case WM_INSTALL_CLOSE:
        FClosed = true;
        done(AMessage.WParam != 0 ? QDialog::Accepted : QDialog::Rejected);
        break;
    default:
        break;
    }
}

void TFormMain::TextNotice(plat::TMessage &AMessage)
{
    const std::optional<TInstallTextNotice> notice = ReadInstallText(AMessage);
    if (!notice)
        return;
    switch (notice->Notice) {
    case WM_INSTALL_BEGIN:
        pb1->setMaximum(int(notice->WParam));
        btnCancel->setEnabled(true);
        break;
    case WM_INSTALL_QUESTION:
        if (!notice->Text.isEmpty())
            AMessage.Result = OrviReporter().AskYesNo(notice->Text) == TOrviAnswer::Yes ? kAnswerYes : kAnswerNo;
        break;
    case WM_INSTALL_ERROR:
        if (!notice->Text.isEmpty()) {
            OrviReporter().ShowMessage(TOrviMsgKind::Warning, notice->Text);
            plat::PostMessage(FHandle, WM_INSTALL_CLOSE, 0);
        }
        break;
    case WM_INSTALL_STATUS:
        if (!notice->Text.isEmpty())
            lbl1->setText(notice->Text);
        break;
    default:
        break;
    }
}
