#pragma once
// What a view in a page process is given to reach the world: its page
// service. It resolves addresses against the page address, opens addresses
// in this or another tab, queries the server, drives the bars and status
// parts of its browser tab through the page application (in a float page
// the tab decorations do not exist and those calls do nothing) and talks to
// the service process. Each view engine owns a page-service manager, which
// owns the services it hands out: one per page address (case ignored) and
// page window. Main thread, except the data calls, which any thread may make.

#include "OrviDataAccessType.h"

#include <Window.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringConverter>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QImage;
class QIODevice;
class QTimer;
class QWidget;
class IOrviSessionInfo;
class TOrviClientIntent;
class TOrviCookies;
class TOrviMultiPartParamList;
class TOrviNetRequest;
class TOrviPageApp;
class TOrviPageServiceManager;
class TOrviHttpStringResponseCmd;
class TOrviStringResponse;
template <class T>
class TspRef;

// A navigation of the own page, run 100 ms later so that the view that asked
// for it can unwind first.
class TOrviSyncOpenUrlAtSelf
{
public:
    TOrviSyncOpenUrlAtSelf(TOrviPageApp &APageApp, bool IsPageAppFloat, const QString &AUrl, const QString &ABookmark,
                           const QString &AHeaders, const QString &ATarget);
    ~TOrviSyncOpenUrlAtSelf();

    // Starts the timer; a second call does nothing.
    void Execute();

private:
    void Tick();

    std::unique_ptr<QTimer> FTimer;
    TOrviPageApp &FPageApp;
    bool FIsPageAppFloat = false;
    QString FUrl, FBookmark, FHeaders, FTarget;
};

// Server answers and styles kept for the page process's views. Answers are
// keyed by the address without its query, styles by the whole address; a
// key keeps the first value saved under it.
class TOrviPageViewBuffer
{
public:
    TOrviPageViewBuffer();
    ~TOrviPageViewBuffer();

    // Null when nothing is kept; the buffer keeps ownership.
    TOrviStringResponse *GetViewBuffer(const QString &AUrl) const;
    void SaveViewBuffer(const QString &AUrl, std::unique_ptr<TOrviStringResponse> AData);
    bool GetViewStyle(const QString &AUrl, QByteArray &AData) const;
    void SaveViewStyle(const QString &AUrl, const QByteArray &AData);
    void Clear();

private:
    std::map<QString, std::unique_ptr<TOrviStringResponse>> FViewDataBuffer;
    std::map<QString, QByteArray> FViewStyleBuffer;
};

// The page's image viewer, as the image viewer implements it.
class IOrviImageViewer
{
public:
    virtual ~IOrviImageViewer() = default;
    virtual void Show(const QString &ACaption, const QImage &AImage) = 0;
    virtual void Show(const QString &AImageFile) = 0;
    virtual void SetLink(QWidget *AComponent) = 0;
    virtual void Hide() = 0;
    virtual void Activate(bool IsActive) = 0;
};

// The viewer is made on the first Show; before that the other calls do
// nothing.
class TOrviPageImageService
{
public:
    TOrviPageImageService();
    ~TOrviPageImageService();

    void Show(const QString &ACaption, const QImage &AImage);
    void Show(const QString &AImageFile);
    void SetLink(QWidget *AComponent);
    void Hide();
    // False hides the viewer while its page is inactive; true restores it.
    void Activate(bool IsActive);

private:
    IOrviImageViewer *Viewer();

    std::unique_ptr<IOrviImageViewer> FView;
};

// The manager holds its services shared: a worker thread whose run may
// outlive the page holds its service too (weak_from_this().lock() on the
// main thread, before the run starts). When the page frees the manager the
// service is let go: its exchanges (which use its address alone) still run,
// while what needs the page raises "页面已关闭".
class TOrviPageService : public std::enable_shared_from_this<TOrviPageService>
{
public:
    TOrviPageService(TOrviPageServiceManager &AOwner, QWidget *AView, const QString &AFullUrl);
    ~TOrviPageService();
    TOrviPageService(const TOrviPageService &) = delete;
    TOrviPageService &operator=(const TOrviPageService &) = delete;

    const QString &FullUrl() const { return FFullUrl; }
    QWidget *View() const { return FView; }

    // Relative paths and own-scheme addresses resolved against the page address.
    QString GetFullTargetUrl(const QString &ATargetUrl) const;
    TOrviPageService *CreatePageService(const QString &AUrl, QWidget *AView);
    TspRef<IOrviSessionInfo> CreateSessionInfo(const QString &AUrl) const;
    void SetAddress(const QString &aAddress);
    void SetFinalUrl(const QString &AUrl);
    // A new tab.
    void OpenUrl(const QString &AUrl);
    // By target: "_blank", "_self" and "_top" (case ignored), "globalFloat",
    // or the name of a page. "_self" or "_top" with NeedRaiseIgnoreException
    // releases the page's events, navigates 100 ms later and ends the caller
    // with EOrviIgnoreException.
    void OpenUrl(const QString &AUrl, const QString &AHeaders, const QString &ATarget, bool NeedRaiseIgnoreException);
    // An address that came with the server's data (the "href" of catalogue
    // nodes, folder tiles and file rows): resolved against the page address,
    // it opens as OpenUrl does only when its scheme is quillgrid, http or
    // https; any other (file:, javascript:, a program's path) opens nothing,
    // is logged and answers false.
    bool OpenLinkUrl(const QString &AUrl, const QString &AHeaders, const QString &ATarget,
                     bool NeedRaiseIgnoreException);

    // By the request's method: GET, DELETE, POST or PUT (case ignored); any
    // other raises "不支持的Http操作[<method>]". A list is sent only by POST
    // and PUT.
    void QueryData(const QString &AUrl, TOrviNetRequest &AServerRequest, TOrviStringResponse &AResponse);
    void QueryData(const QString &AUrl, TOrviNetRequest &AServerRequest, const QStringList &AParamList,
                   TOrviStringResponse &AResponse);
    void QueryData(const QString &AUrl, TOrviNetRequest &AServerRequest, const TOrviMultiPartParamList &AParamList,
                   TOrviStringResponse &AResponse);
    void PostFile(const QString &AUrl, TOrviNetRequest &ARequest, const TOrviMultiPartParamList &AParamList,
                  TOrviStringResponse &AResponse);
    // Through the HTTP file cache.
    void GetFile(const QString &AUrl, QIODevice &AFileStream, TOrviDataAccessType ALoadType, const QString &AAccept);
    void GetFile(const QString &AUrl, TOrviNetRequest &ARequest, QIODevice &AFileStream,
                 TOrviDataAccessType ALoadType);

    void SetSideBar(const QString &ABarName, const QString &AUrl, int AWidth, int AHeight);
    void SetSideBarVisible(const QString &ABarName, bool AVisible);
    void SetSideBarSkin(const QString &ABarName, const QString &ASkin);
    void SetBarDesign(const QString &ABarName, bool AIsDesignMode);
    void HideAllSideBar();
    void SetSplitterSize(const QString &ABarName, int AWidth);
    void SetSplitter(const QString &ABarName, int AWidth, int AColor);
    void SetBarSplitter(int AColor);
    void SetBarSplitterWidth(int AWidth);
    void SetConstraints(int AMinWidth, int AMinHeight);
    void SetAbout(const QString &ACaption, const QString &AUrl);
    void SetExtendLinks(const QString &AExtendLinks);
    void SetStateBar(int AIndx, const QString &AText);
    void SetStateBarVisible(bool AVisible);
    void UpdatePageIcon(int AIconIndex);
    void UpdateKernelMode(int AKernelMode);
    void SetCaption(const QString &ACaption);
    // The caption the page's tab shows.
    QString Caption() const;
    void UpdatePageName(const QString &AName);
    void UpdateState(int AState);
    void UpdateButtonState();
    void CloseView(bool IsQueryClose);
    void CloseAllPopupDlg();
    bool HasPageDlg();
    bool IsBarPage();
    void PostShortCut(plat::WPARAM AKeyCode, plat::LPARAM AKeyData);
    void BroadcastMsg(const QString &AMsg);
    QString GetBarSkinData() const;
    plat::HWND GetPageAppHandle() const;
    // A cookie proxy for the address; the caller owns it.
    std::unique_ptr<TOrviCookies> GetRemoteCookies(const QString &AUrl);

    // Data shared with the other page processes under a name; no data
    // drops the name's block.
    void UpdateCacheData(const QString &AUrl, const QByteArray *AData);
    void UpdateCacheData(const QString &AName, const QString &AValue, QStringConverter::Encoding AEncoding);
    bool GetCacheData(const QString &AUrl, QByteArray &AData, bool ARemove);
    // AValue is emptied first.
    bool GetCacheData(const QString &AName, QStringConverter::Encoding AEncoding, QString &AValue);

    // Without a service process raises "获取服务中心句合柄失败，请重试".
    bool SetIntent(const TOrviClientIntent &AIntent, plat::LRESULT &AIntentResult);
    bool SetIntent(const TOrviClientIntent &AIntent);
    TOrviPageImageService &GetImageService();
    TOrviPageViewBuffer &GetPageViewBuffer();

    // The re-login the data calls with a text answer use in place of the
    // login dialog; none unless a caller sets it.
    std::function<void(const QString &ALoginUrl, bool &AIsNeedRetry)> FHandleServerTimeOut;

private:
    friend class TOrviPageServiceManager;

    TOrviPageServiceManager &Owner() const;
    TOrviPageApp &PageApp() const;
    void Run(TOrviHttpStringResponseCmd &ACmd) const;
    bool IsFloat() const;
    // On the main thread, as the page frees the manager.
    void LetGo();

    TOrviPageServiceManager *FOwner;
    QWidget *FView = nullptr;
    std::unique_ptr<TOrviSyncOpenUrlAtSelf> FSyncOpenUrlAtSelf;
    QString FFullUrl;
};

class TOrviPageServiceManager
{
public:
    TOrviPageServiceManager();
    ~TOrviPageServiceManager();
    TOrviPageServiceManager(const TOrviPageServiceManager &) = delete;
    TOrviPageServiceManager &operator=(const TOrviPageServiceManager &) = delete;

    void InitPageApp(TOrviPageApp *APageApp) { FPageApp = APageApp; }
    TOrviPageApp *PageApp() const { return FPageApp; }
    // The service of that address (case ignored) and page window, made on
    // first request; the manager keeps it.
    TOrviPageService *GetPageService(const QString &AFullUrl, QWidget *AView);
    bool IsPageAppFloat() const;
    TOrviPageViewBuffer &GetPageViewBuffer() { return FPageViewBuffer; }
    // Made on first request.
    TOrviPageImageService &GetImageService();

private:
    TOrviPageApp *FPageApp = nullptr;
    std::vector<std::shared_ptr<TOrviPageService>> FServices;
    TOrviPageViewBuffer FPageViewBuffer;
    std::unique_ptr<TOrviPageImageService> FImageService;
};
