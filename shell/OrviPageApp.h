#pragma once
// A page process's link to its browser window and to the main application.
// The page application answers for the page window (its owner hands it the
// window's messages): it turns the browser's orders into the page events
// and sends the page's wishes to the browser and the main window. Queued
// sends run on the page's worker pool, so a busy receiver never blocks the
// page; posted ones go through the window queues.

#include "OrviMsgReceiver.h"
#include "OrviPageEvent.h"
#include "OrviThreadIntfs.h"

#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <memory>

class TOrviCookies;

class IOrviTextTask;

class TOrviProxyPage : public TOrviMsgReceiver
{
public:
    TOrviProxyPage(plat::HWND AWindow, const TspRef<OrviThreadIntfs::IThreadService> &APool, plat::HWND ABrowser);
    ~TOrviProxyPage() override;

    plat::HWND Browser() const { return FBrowser; }

    // Waited: the page keeps serving its messages until the browser answers.
    plat::LRESULT NewPage(const QString &AUrl, const QString &ABookmark, const QString &AHeaders, bool AHide);
    plat::LRESULT ActivatePage(const QString &AUrl, const QString &ATarget, const QString &ABookmark,
                               const QString &AHeaders);
    plat::LRESULT ActivateExistPage(const QString &AUrl, const QString &ATarget, const QString &ABookmark);
    void Navigate(const QString &AUrl, const QString &ABookmark, const QString &AHeaders);
    void NewFloat(const QString &AUrl, const QString &ABookmark);
    virtual void SetCaption(const QString &ACaption);
    void SetExtentLinks(const QString &ALinks);
    void SetName(const QString &AName);
    void SetAbout(const QString &ACaption, const QString &AUrl);
    void SetState(int AIndx, const QString &AText);
    void SetBar(const QString &ABarName, const QString &AUrl);
    void SetBarSize(const QString &ABarName, int AWidth, int AHeight);
    void SetBarSkin(const QString &ABarName, const QString &ASkin);
    void SetBarDesign(const QString &ABarName, bool ADesign);
    void SetBarVisible(const QString &ABarName, bool AVisible);
    void SetConstraints(int AMinWidth, int AMinHeight);
    void SetStateVisible(bool AVisible);
    void SetBarSplitter(int AColor);
    void SetSplitterSize(int AWidth);
    // The tab's picture, web kernel (0 none, 1, 2) and loading state (1
    // loading, 2 loaded), in wParam.
    void UpdateIcon(int AIconIndex);
    void UpdateKernelMode(int AKernelMode);
    void UpdateState(int AState);
    bool IsBarPage();
    bool ExistPage(plat::HWND APage);
    // The browser window is disabled while a modal dialog runs.
    bool IsShowModal() const;
    // A box of the page is up from BeginModal to EndModal: the browser
    // window's own controls take no input meanwhile (1185 with wParam
    // PageBoxModal, then 0).
    void BeginModal();
    void EndModal();
    void BroadcastMsg(const QString &AMsg);
    void Debug(const QString &ADebugMsg);
    virtual void ClosePage();

protected:
    // Queued: sent with AFrom as wParam by the one sender thread (the
    // proxy's pool), so that what the page tells arrives in the order told
    // (a title after the address that it follows); DispatchData queues there
    // too.
    void QueueString(plat::HWND ADest, plat::HWND AFrom, plat::UINT ACode, const QString &AText);
    void QueueLines(plat::HWND ADest, plat::HWND AFrom, plat::UINT ACode, const QStringList &ALines);
    // Sent from a thread of its own while this thread serves its messages.
    static plat::LRESULT WaitLines(plat::HWND ADest, plat::WPARAM AWParam, plat::UINT ACode, const QStringList &ALines);
    // Posted to the browser with the own window in lParam.
    void PostToBrowser(plat::UINT ACode, plat::WPARAM AWParam = 0);

    plat::HWND FBrowser = 0;
    // The page's worker pool.
    TspRef<OrviThreadIntfs::IThreadService> FPool;
};

enum TOrviPageState { pasNoPage, pasPaging, pasPaged };

class TOrviPageApp : public TOrviProxyPage
{
public:
    explicit TOrviPageApp(plat::HWND AWindow);
    ~TOrviPageApp() override;

    void Dispatch(plat::TMessage &AMessage) override;

    void ChangeInfo(plat::HWND AMainApp, plat::HWND ABrowser, const QString &AUrl);
    void SetUrl(const QString &AUrl, bool AIsAddToHistory);
    void SetCaption(const QString &ACaption) override;
    // The caption last given to the page's tab.
    QString Caption() const { return FCaption; }
    void SetFinalUrl(const QString &AUrl);
    void UpdateApp(const QString &AUpdateUrl, const QString &AUpdateVerison, const QString &ACmd);
    void ServiceControl(const QString &AService, bool AStart);
    // The task goes to the main process as text, to run on its pool with the
    // kind ATaskType; no task, nothing.
    void PushMainTask(const IOrviTextTask *ATask, std::int32_t ATaskType);
    void ServiceRequest(const QString &AService, const QString &APath, const QString &ARequest, plat::HWND AFrom);
    plat::LRESULT VIPGetStatus();
    plat::LRESULT MsgBox(const QString &sText, const QString &sCaption, std::uint32_t uType);
    void GoBackPage();
    void GoForwardPage();
    void RefreshPage();
    void UpdateButtonState();
    void Activate();
    void FullScreen(bool AFullScreen, bool ASwitch);
    // A key of the page handed to the browser window; nothing in a float page.
    void PostShortCut(plat::WPARAM AKeyCode, plat::LPARAM AKeyData);
    void ClosePage() override;
    void ClosePage(bool IsNeedQuery);
    void CloseAllPopupDlg();
    bool HasPageDlg();
    void FreeEvents();
    void SyncFloat(const QString &AUrl, const QString &ABookmark);

    // Blocks shared with other page processes, held by the main process.
    bool CreateCacheData(const QString &AUrl, const QByteArray &AData);
    bool GetCacheData(const QString &AUrl, QByteArray &AData, bool ARemove);
    void DestroyCacheData(const QString &AUrl);
    // Cookie proxies towards the main window; the caller owns them.
    std::unique_ptr<TOrviCookies> CreateRemoteCookies(const QString &ADomain, const QString &APath);
    std::unique_ptr<TOrviCookies> GetRemoteCookies(const QString &AUrl);
    void InitCookies(const QString &ADomain, const QString &APath);
    TOrviCookies &Cookies() const { return *FCookies; }
    // The voice of another page window of the same browser, on this pool.
    std::unique_ptr<TOrviProxyPage> CreateProxyPage(plat::HWND APage) const;

    void IncrementCloseQuery();
    void DecrementCloseQuery();
    void ResponseCloseQuery();

    plat::HWND MainApp() const { return FMainApp; }
    // The page's worker pool (the proxy's own pool is its sender thread).
    const TspRef<OrviThreadIntfs::IThreadService> &WorkerPool() const { return FPool; }
    plat::HWND SericeApp() const { return FSericeApp; }
    bool IsFloatPage() const { return FIsFloatPage; }
    bool IsHidePage() const { return FIsHidePage; }
    QString BarSkin() const { return FSkin; }
    bool IsCloseQueryIng() const { return FIsCloseQueryIng; }
    TOrviPageState PageState() const { return FPageState; }
    void SetPageState(TOrviPageState AState) { FPageState = AState; }
    QString Url() const { return FUrl; }

    TOrviPageEvents Events;
    TOrviOnNavigate OnNavigate;
    std::function<void(QObject *Sender, const QString &AUrl, const QString &ABookmark)> OnFloat;
    TNotifyEvent OnStop;
    TOrviOnPageDlgQuery OnDlgQuery;
    // The caption of a float page, which has no tab to show it.
    std::function<void(const QString &ACaption)> OnFloatCaption;
    // This process took the place of the page's process, which died
    // showing the address.
    std::function<void(const QString &AUrl, const QString &ABookmark)> OnPageEnded;

protected:
    void DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;
    void DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;
    plat::LRESULT DoQueryMessage(plat::UINT ACode, QByteArray &AStream) override;

private:
    void DoLinesMessage(plat::UINT ACode, plat::WPARAM AWParam, const QStringList &ALines);
    plat::LRESULT NavigateOrder(plat::WPARAM ABrowser, const QStringList &AOrder);
    void DoNavigate(plat::WPARAM AWParam);
    bool QueryClose(bool AIsRedirect);
    void AnswerCloseQuery();
    void Stop();
    void Refresh(plat::LPARAM AAccessType);
    plat::LRESULT ButtonState();
    plat::LRESULT HistoryNavigate(const TOrviOnHistoryNavigate &AHandler, plat::WPARAM AIndex);
    plat::LRESULT Command(plat::WPARAM ACommand, plat::LPARAM AData);
    void ActivateOrder(plat::WPARAM AActive, plat::LPARAM ABrowser);
    void MainAppFound(plat::WPARAM AService, plat::LPARAM AMain);
    // The cookie proxy takes the page's address and its domain and path.
    void TakeCookieUrl();

    TOrviPageState FPageState = pasNoPage;
    // Read by workers that hand cookies to the main window.
    std::atomic<plat::HWND> FMainApp{0};
    plat::HWND FSericeApp = 0;
    std::unique_ptr<TOrviCookies> FCookies;
    QString FUrl;
    // The caption last shown, given back to the browser when the page
    // refuses to be navigated away.
    QString FCaption;
    QString FBookmark;
    QString FHeaders;
    TOrviDataAccessType FAccessType = datComm;
    QString FSkin;
    std::atomic<int> FCloseQuery{0};
    bool FIsCloseQueryIng = false;
    bool FIsFloatPage = false;
    bool FIsHidePage = false;
};
