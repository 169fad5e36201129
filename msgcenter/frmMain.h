#pragma once
// The message centre's one window: a frameless, translucent window that
// paints its own 14-pixel shadow around the visible panel, decides itself
// which points drag or resize it (MainFormHitTest), and switches between the
// message page and the application page. It creates the program's services
// in a fixed order (the other parts rely on it) and releases them when it
// goes. Closing it only hides it: the program lives on in the tray.
//
// Only the inner rectangle takes mouse input, so a click on the shadow
// reaches the window below.

#include "OrviServiceNotify.h"

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <functional>

class QToolButton;
class TFrmTitle;
class TOrviGUIProxy;
class TOrviNumberBadge;
class TOrviService;
class TfrmAppPage;
class TfrmMsgPage;
class TspSvcScheduled;
class TspSvcTask;
class TspTrayService;

class TfrmMain final : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMain(const TOrviServiceNotify::TLoginFactory &AMakeLogin = {});
    ~TfrmMain() override;

    TfrmMsgPage *MsgPage() const { return FMsgPage; }
    TfrmAppPage *AppPage() const { return FAppPage; }
    TspSvcTask *TaskService() const { return FTaskService.get(); }
    TspSvcScheduled *ScheduledService() const { return FScheduledService.get(); }
    TOrviServiceNotify *MsgService() const { return FMsgService.get(); }
    TOrviService *Service() const { return FService.get(); }
    TspTrayService *TrayService() const { return FTrayService.get(); }
    TOrviGUIProxy *Proxy() const { return FProxy.get(); }

    // Shows the window and makes it the foreground window unless it is already.
    void BringMainToFront();
    // Restores a minimised window, else shows it; then, with AActivate, brings it to the front.
    enum class TShowMode { KeepForeground, Activate };
    void ShowMain(TShowMode AMode);
    // Covers the work area with the shadow just outside it.
    void Maximize();
    void Restore();
    bool Maximized() const { return FMaximized; }

    // The desktop's hit code of a point in client coordinates.
    int HitTest(QPoint APos) const;
    // The x right of which the visible page's header band drags the window.
    int PageHeadLimit() const;

    // Whether the window is the desktop's foreground window; replaceable for tests.
    using TForegroundProbe = std::function<bool(const QWidget *AWindow)>;
    static void SetForegroundProbe(TForegroundProbe AProbe);
    bool IsForeground() const;

    // Shows the message page unless it is shown.
    void ShowMsgPage();
    // The count of new messages on the message button.
    void SetBadge(int ACount);
    int Badge() const;

    void btnSessionClick();
    void btnAppListClick();

protected:
    // Activation refreshes the visible message page.
    void changeEvent(QEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateControls();
    QWidget *CreateLeftColumn();
    void CreatePages();
    void CreateServices(const TOrviServiceNotify::TLoginFactory &AMakeLogin);
    void CreateTray();
    void pnlMainResize();
    void WindowStateChanged(Qt::WindowState AState);
    void UpdateInputMask();

    TfrmMsgPage *FMsgPage = nullptr;
    TfrmAppPage *FAppPage = nullptr;
    QWidget *img1 = nullptr;
    QWidget *pnlMain = nullptr;
    TFrmTitle *FrmTitle1 = nullptr;
    QToolButton *btnSession = nullptr;
    QToolButton *btnAppList = nullptr;
    TOrviNumberBadge *talkCount1 = nullptr;

    TspRef<TOrviGUIProxy> FProxy;
    TspRef<TspSvcTask> FTaskService;
    TspRef<TspSvcScheduled> FScheduledService;
    TspRef<TOrviServiceNotify> FMsgService;
    TspRef<TOrviService> FService;
    TspRef<TspTrayService> FTrayService;
    bool FMaximized = false;
    QRect FNormalGeometry;
};
