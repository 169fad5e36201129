#pragma once
// The page window of a page process: its one top-level window (frameless,
// native, tied to a window handle of its own), which the browser tab of the
// main process embeds. It owns the page application and the router, turns
// the browser's navigation orders into router calls, shows what fails as the
// error page, runs float pages inside a dialog style, and shows modal forms
// as layers inside the page: each form in a dialog frame over the disabled
// page, run by a nested event loop, so that one page's dialog never blocks
// the other tabs. A navigation that arrives while layers are open cancels
// them all and runs afterwards as a hard refresh; one that arrives while a
// navigation runs waits for it. Main thread of the page process.
//
// The main process builds its local pages in page windows too; such a window
// is one of many in its process, so it leaves the process-wide ways alone
// (modal forms, page host, close query, update request) and routes only the
// keys of its own widgets.

#include "OrviDataAccessType.h"
#include "OrviPageHost.h"
#include "OrviResponseCheck.h"
#include "OrviViewContainer.h"

#include <Window.h>

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class QKeyEvent;
class IOrviLocalPageWindow;
class TOrviDlgStyle;
class TOrviPageServiceManager;
class TOrviRoute;
class TProxyDlg;

// Where a form shown as a layer sits in the page, kept as the form's
// property "layerAlign": bottom left, top right, top left (top, left and
// client), centred otherwise.
enum class TOrviFormAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
void SetFormAlign(QWidget &AForm, TOrviFormAlign AAlign);
TOrviFormAlign FormAlign(const QWidget &AForm);

enum class TOrviPageFormKind { PageProcess, LocalPage };

class TOrviPageForm : public QWidget, public IOrviViewContainer, public IOrviPageWindow, public IOrviPageHost
{
    Q_OBJECT
public:
    explicit TOrviPageForm(TOrviPageFormKind AKind = TOrviPageFormKind::PageProcess);
    ~TOrviPageForm() override;
    TOrviPageForm(const TOrviPageForm &) = delete;
    TOrviPageForm &operator=(const TOrviPageForm &) = delete;

    // The page window of this process; none until one is made. Local page
    // windows are never it.
    static TOrviPageForm *Instance();
    // When AOwner is a page window, hides its bars "leftBar" and "topBar".
    static void HideAllSideBar(QObject *AOwner);

    plat::HWND Handle() const { return FHandle; }
    TOrviPageApp &PageApp() override { return *FPageApp; }
    TOrviRoute &Route() { return *FRoute; }
    TOrviDlgStyle *DlgStyle() const { return FDlgStyle.get(); }
    // The part of the window that views fill: below the float frame's title.
    QRect ViewRect() const;

    void AddView(TApiView &AView) override;
    void AlignView(TApiView &AView) override;
    TApiView *CreateView(const std::function<TApiView *(QWidget *AOwner)> &AMake) override;
    void EnumControls(const std::function<bool(QWidget &AControl)> &AEnum) override;
    QWidget *GetComponent() override { return this; }

    virtual void OpenFloat(const QString &AUrl, const QString &ABookmark);
    virtual void DoOnFloat(QObject *Sender, const QString &AUrl, const QString &ABookmark);
    virtual void DoOnNavigate(QObject *Sender, const QString &AUrl, const QString &ABookmark,
                              const QString &AHeaders, TOrviDataAccessType ADataAccessType);
    virtual void NavigatePage(QObject *Sender, const QString &AUrl, const QString &ABookmark,
                              const QString &AHeaders, TOrviDataAccessType ADataAccessType);
    virtual void DoOnStop(QObject *Sender);

    // Shows AForm modally as a layer inside the page; its modal result.
    int ShowLayer(QWidget &AForm);
    bool HasLayer() const { return !FLayerStack.empty(); }
    // Disabling nests: the page is enabled again by the last true; true
    // when that call enabled it (or nothing was disabled).
    bool EnabledPage(bool AEnabled);
    // The topmost layer, else the first child form, takes the focus.
    void SetTopFormForcus();
    // The main thread's requests disable the page while they run.
    void EnablePage(bool AEnable) override { EnabledPage(AEnable); }
    // A result set here closes the top layer with it.
    void SetModalResult(int AValue) { FModalResult = AValue; }

protected:
    void showEvent(QShowEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    struct TLayer
    {
        QPointer<TProxyDlg> Frame;
        bool FillsPage = false;
        // The geometry the window layer holding the frame had before it
        // grew to hold it; null when it did not grow.
        QRect HostFormer;
    };
    struct TRetryNavigateData
    {
        QString Url, BookMark, Headers;
        TOrviDataAccessType DataAccessType = datComm;
    };

    void WndProc(plat::TMessage &AMessage);
    bool HandleMessage(plat::TMessage &AMessage);
    void PostponeNavigate(const QString &AUrl, const QString &ABookmark, const QString &AHeaders,
                          TOrviDataAccessType ADataAccessType);
    void RetryNavigate();
    void FreeAllViews(const QWidget *AKeep = nullptr);
    void ShowError(const QString &AUrl, const std::exception &E, const QString &ABookmark);
    void FollowNavigateException(const QString &AUrl, const QString &ANavigateUrl, const QString &AHeaders,
                                 TOrviDataAccessType ADataAccessType);

    TLayer CreateLayerFrame(QWidget &AForm);
    // The host's former geometry when the top window layer grew to hold
    // the frame; null otherwise.
    QRect PlaceOnScreen(TProxyDlg &AFrame);
    bool HasWindowLayer() const;
    // The topmost layer that is a window of its own; null without one.
    TProxyDlg *TopWindowLayer() const;
    void PlaceLayer(TProxyDlg &AFrame) const;
    void PushLayer(const TLayer &ALayer);
    void PopLayer(TProxyDlg &AFrame);
    void EndLayer(TProxyDlg *AFrame, QWidget &AForm);
    void ReturnKeyboard();
    int RunLayer(TProxyDlg &AFrame);
    bool LayersCancelled() const;

    void SetWindowEnabled(bool AEnabled);
    bool HoldsWidget(const QWidget &AWidget) const;
    bool IsPropagationStep(const QEvent *AEvent, QWidget *AReceiver);
    bool RouteKey(QWidget *AReceiver, QKeyEvent &AKey);
    void FormKeyUp(const QKeyEvent &AKey);
    void CentreOnScreen();
    void CreateEmbeddableWindow();
    void InstallProcessHooks();
    void FilterKeysOf(QObject &AObject);

    const TOrviPageFormKind FKind;
    plat::HWND FHandle = 0;
    bool FIsShown = false;
    QString FLastNavPageUrl;
    QString FFloatUrl, FFloatBookMark;
    int FEnabledLevel = 0;
    std::vector<TLayer> FLayerStack;
    std::vector<QPointer<QWidget>> FSavedEnableControls;
    int FEnableSetRefCount = 0;
    // The control that had the focus when the page was disabled.
    QPointer<QWidget> FDisabledFocus;
    std::unique_ptr<TOrviDlgStyle> FDlgStyle;
    bool FIsCloseAllPopupDlg = false;
    bool FIsTerminating = false;
    TRetryNavigateData FRetryNavigateData;
    std::unique_ptr<TOrviPageApp> FPageApp;
    bool FIsOnNavigating = false;
    std::unique_ptr<TOrviRoute> FRoute;
    int FModalResult = 0;
    // The web page shown for a page-level 406 answer.
    std::unique_ptr<TOrviPageServiceManager> FWebPageServices;
    // The key event whose walk already ran, against the steps of its
    // propagation to the parents.
    const QEvent *FRoutedKey = nullptr;
    QPointer<QObject> FRoutedKeyTarget;
    // The update request the page process replaced by its own.
    decltype(TOrviResponseHooks::UpdateRequest) FFormerUpdateRequest;
};

// A page window for a local page of the main process, owned by its page
// record.
std::unique_ptr<IOrviLocalPageWindow> NewLocalPageForm();
