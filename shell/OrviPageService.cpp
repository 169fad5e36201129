#include "OrviPageService.h"

#include "FileLog.h"
#include "OrviBizHttpRequest.h"
#include "OrviCookies.h"
#include "OrviException.h"
#include "OrviHttpFileCache.h"
#include "OrviMultiPartParamList.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviProtocol.h"
#include "OrviServiceIntent.h"
#include "OrviSession.h"
#include "OrviViewHooks.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QImage>

namespace OrviPageServiceModule {

constexpr int SyncOpenDelayMs = 100;

enum class TQueryKind { Get, Delete, Post };

// The command a method names; POST and PUT both post (the request keeps its
// method, so a PUT goes out as PUT).
TQueryKind QueryKindOf(const QString &AMethod)
{
    const QString method = AMethod.toUpper();
    if (method == u"GET")
        return TQueryKind::Get;
    if (method == u"DELETE")
        return TQueryKind::Delete;
    if (method == u"POST" || method == u"PUT")
        return TQueryKind::Post;
    throw Exception(QStringLiteral("不支持的Http操作[%1]").arg(AMethod));
}

} // namespace OrviPageServiceModule

TOrviSyncOpenUrlAtSelf::TOrviSyncOpenUrlAtSelf(TOrviPageApp &APageApp, bool IsPageAppFloat, const QString &AUrl,
                                               const QString &ABookmark, const QString &AHeaders,
                                               const QString &ATarget)
    : FPageApp(APageApp), FIsPageAppFloat(IsPageAppFloat), FUrl(AUrl), FBookmark(ABookmark), FHeaders(AHeaders),
      FTarget(ATarget)
{
}

TOrviSyncOpenUrlAtSelf::~TOrviSyncOpenUrlAtSelf() = default;

void TOrviSyncOpenUrlAtSelf::Execute()
{
    if (FTimer)
        return;
    FTimer = std::make_unique<QTimer>();
    FTimer->setTimerType(Qt::PreciseTimer);
    FTimer->setInterval(OrviPageServiceModule::SyncOpenDelayMs);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Tick(); });
    FTimer->start();
}

void TOrviSyncOpenUrlAtSelf::Tick()
{
    FTimer->stop();
    try {
        if (FIsPageAppFloat)
            FPageApp.SyncFloat(FUrl, FBookmark);
        else
            FPageApp.ActivatePage(FUrl, FTarget, FBookmark, FHeaders);
    } catch (...) {
        // The page is being left; nobody is there to tell.
    }
}

TOrviPageViewBuffer::TOrviPageViewBuffer() = default;
TOrviPageViewBuffer::~TOrviPageViewBuffer() = default;

TOrviStringResponse *TOrviPageViewBuffer::GetViewBuffer(const QString &AUrl) const
{
    const auto found = FViewDataBuffer.find(TOrviProtocol::GetParams(AUrl, nullptr));
    return found == FViewDataBuffer.end() ? nullptr : found->second.get();
}

void TOrviPageViewBuffer::SaveViewBuffer(const QString &AUrl, std::unique_ptr<TOrviStringResponse> AData)
{
    FViewDataBuffer.try_emplace(TOrviProtocol::GetParams(AUrl, nullptr), std::move(AData));
}

bool TOrviPageViewBuffer::GetViewStyle(const QString &AUrl, QByteArray &AData) const
{
    const auto found = FViewStyleBuffer.find(AUrl);
    if (found == FViewStyleBuffer.end())
        return false;
    AData = found->second;
    return true;
}

void TOrviPageViewBuffer::SaveViewStyle(const QString &AUrl, const QByteArray &AData)
{
    FViewStyleBuffer.try_emplace(AUrl, AData);
}

void TOrviPageViewBuffer::Clear()
{
    FViewDataBuffer.clear();
    FViewStyleBuffer.clear();
}

TOrviPageImageService::TOrviPageImageService() = default;
TOrviPageImageService::~TOrviPageImageService() = default;

IOrviImageViewer *TOrviPageImageService::Viewer()
{
    if (!FView)
        FView = OrviViewHooks().CreateImageViewer();
    return FView.get();
}

void TOrviPageImageService::Show(const QString &ACaption, const QImage &AImage)
{
    if (IOrviImageViewer *viewer = Viewer())
        viewer->Show(ACaption, AImage);
}

void TOrviPageImageService::Show(const QString &AImageFile)
{
    if (IOrviImageViewer *viewer = Viewer())
        viewer->Show(AImageFile);
}

void TOrviPageImageService::SetLink(QWidget *AComponent)
{
    if (FView)
        FView->SetLink(AComponent);
}

void TOrviPageImageService::Hide()
{
    if (FView)
        FView->Hide();
}

void TOrviPageImageService::Activate(bool IsActive)
{
    if (FView)
        FView->Activate(IsActive);
}

TOrviPageService::TOrviPageService(TOrviPageServiceManager &AOwner, QWidget *AView, const QString &AFullUrl)
    : FOwner(&AOwner), FView(AView), FFullUrl(AFullUrl)
{
}

TOrviPageService::~TOrviPageService() = default;

TOrviPageServiceManager &TOrviPageService::Owner() const
{
    if (!FOwner)
        throw EOrviException(QStringLiteral("页面已关闭"));
    return *FOwner;
}

TOrviPageApp &TOrviPageService::PageApp() const
{
    if (!Owner().PageApp())
        throw EOrviException(QStringLiteral("TOrviPageService: the page app is not set"));
    return *Owner().PageApp();
}

bool TOrviPageService::IsFloat() const
{
    return Owner().IsPageAppFloat();
}

// The page's window and timer go with the page; a worker that still holds
// the service may free it on its own thread.
void TOrviPageService::LetGo()
{
    FOwner = nullptr;
    FView = nullptr;
    FSyncOpenUrlAtSelf.reset();
}

void TOrviPageService::Run(TOrviHttpStringResponseCmd &ACmd) const
{
    ACmd.FCustomHandleServerTimeOut = FHandleServerTimeOut;
    TOrviHttpCmdExecute::Execute(ACmd);
}

QString TOrviPageService::GetFullTargetUrl(const QString &ATargetUrl) const
{
    return TOrviProtocol::GetFullUrl(FFullUrl, ATargetUrl);
}

TOrviPageService *TOrviPageService::CreatePageService(const QString &AUrl, QWidget *AView)
{
    return Owner().GetPageService(GetFullTargetUrl(AUrl), AView);
}

TspRef<IOrviSessionInfo> TOrviPageService::CreateSessionInfo(const QString &AUrl) const
{
    return TOrviSessionInfo::CreateSessionInfo(GetFullTargetUrl(AUrl));
}

void TOrviPageService::SetAddress(const QString &aAddress)
{
    if (IsFloat())
        return;
    const QString fullUrl = GetFullTargetUrl(aAddress);
    PageApp().SetUrl(fullUrl, true);
    FFullUrl = fullUrl;
}

void TOrviPageService::SetFinalUrl(const QString &AUrl)
{
    if (!AUrl.isEmpty())
        PageApp().SetFinalUrl(AUrl);
}

void TOrviPageService::OpenUrl(const QString &AUrl)
{
    OpenUrl(AUrl, QString(), QStringLiteral("_blank"), true);
}

void TOrviPageService::OpenUrl(const QString &AUrl, const QString &AHeaders, const QString &ATarget,
                               bool NeedRaiseIgnoreException)
{
    QString fullUrl, bookmark;
    TOrviProtocol::GetFullUrl(FFullUrl, AUrl, fullUrl, bookmark);
    const QString target = ATarget.toLower();
    TOrviPageApp &pageApp = PageApp();
    if (target == u"_blank") {
        pageApp.NewPage(fullUrl, bookmark, AHeaders, false);
    } else if ((target == u"_self" || target == u"_top") && NeedRaiseIgnoreException) {
        pageApp.FreeEvents();
        FSyncOpenUrlAtSelf =
            std::make_unique<TOrviSyncOpenUrlAtSelf>(pageApp, IsFloat(), fullUrl, bookmark, AHeaders, ATarget);
        FSyncOpenUrlAtSelf->Execute();
        throw EOrviIgnoreException();
    } else if ((target == u"_self" || target == u"_top") && IsFloat()) {
        pageApp.SyncFloat(fullUrl, bookmark);
    } else if (target == u"globalfloat") {
        pageApp.NewFloat(fullUrl, bookmark);
    } else {
        pageApp.ActivatePage(fullUrl, ATarget, bookmark, AHeaders);
    }
}

bool TOrviPageService::OpenLinkUrl(const QString &AUrl, const QString &AHeaders, const QString &ATarget,
                                   bool NeedRaiseIgnoreException)
{
    QString fullUrl;
    TOrviProtocol::GetFullUrl(FFullUrl, AUrl, fullUrl);
    const QString scheme = QUrl(fullUrl).scheme().toLower();
    if (scheme != u"quillgrid" && scheme != u"http" && scheme != u"https") {
        WriteLog(QStringLiteral("拒绝打开链接[%1]: 只能打开quillgrid、http和https地址").arg(AUrl), TLogLevel::Warn);
        return false;
    }
    OpenUrl(AUrl, AHeaders, ATarget, NeedRaiseIgnoreException);
    return true;
}

void TOrviPageService::QueryData(const QString &AUrl, TOrviNetRequest &AServerRequest, TOrviStringResponse &AResponse)
{
    QueryData(AUrl, AServerRequest, TOrviMultiPartParamList(), AResponse);
}

void TOrviPageService::QueryData(const QString &AUrl, TOrviNetRequest &AServerRequest, const QStringList &AParamList,
                                 TOrviStringResponse &AResponse)
{
    if (OrviPageServiceModule::QueryKindOf(AServerRequest.Method) != OrviPageServiceModule::TQueryKind::Post) {
        QueryData(AUrl, AServerRequest, AResponse);
        return;
    }
    const QString url = GetFullTargetUrl(AUrl);
    TOrviBizHttpRequest request(AServerRequest, 0);
    request.SetUrl(url);
    TOrviPostUrlLenDataCmd cmd(url, request, AResponse);
    cmd.InitPostParam(AParamList);
    Run(cmd);
}

void TOrviPageService::QueryData(const QString &AUrl, TOrviNetRequest &AServerRequest,
                                 const TOrviMultiPartParamList &AParamList, TOrviStringResponse &AResponse)
{
    const QString url = GetFullTargetUrl(AUrl);
    TOrviBizHttpRequest request(AServerRequest, 0);
    request.SetUrl(url);
    switch (OrviPageServiceModule::QueryKindOf(AServerRequest.Method)) {
    case OrviPageServiceModule::TQueryKind::Get: {
        TOrviGetStrDataCmd cmd(url, request, AResponse);
        Run(cmd);
        return;
    }
    case OrviPageServiceModule::TQueryKind::Delete: {
        TOrviDeleDataCmd cmd(url, request, AResponse);
        Run(cmd);
        return;
    }
    case OrviPageServiceModule::TQueryKind::Post: PostFile(AUrl, AServerRequest, AParamList, AResponse); return;
    }
}

void TOrviPageService::PostFile(const QString &AUrl, TOrviNetRequest &ARequest,
                                const TOrviMultiPartParamList &AParamList, TOrviStringResponse &AResponse)
{
    const QString url = GetFullTargetUrl(AUrl);
    TOrviBizHttpRequest request(ARequest, 0);
    request.SetUrl(url);
    TOrviPostMutlePartDataCmd cmd(url, request, AResponse);
    cmd.InitPostParam(AParamList);
    Run(cmd);
}

void TOrviPageService::GetFile(const QString &AUrl, QIODevice &AFileStream, TOrviDataAccessType ALoadType,
                               const QString &AAccept)
{
    TOrviNetRequest request;
    request.DataAccessType = ALoadType;
    request.Accept = AAccept;
    GetFile(AUrl, request, AFileStream, ALoadType);
}

void TOrviPageService::GetFile(const QString &AUrl, TOrviNetRequest &ARequest, QIODevice &AFileStream,
                               TOrviDataAccessType ALoadType)
{
    const QString url = GetFullTargetUrl(AUrl);
    TOrviBizHttpRequest request(ARequest, 0);
    request.DataAccessType = ALoadType;
    request.SetUrl(url);
    TOrviStreamResponse response(&AFileStream);
    TOrviGetFileCmd cmd(url, request, response, AFileStream);
    TOrviHttpCmdExecute::Execute(cmd);
}

void TOrviPageService::SetSideBar(const QString &ABarName, const QString &AUrl, int AWidth, int AHeight)
{
    if (!IsFloat()) {
        PageApp().SetBarVisible(ABarName, true);
        PageApp().SetBar(ABarName, AUrl);
    }
    if (AWidth > 0 || AHeight > 0)
        PageApp().SetBarSize(ABarName, AWidth, AHeight);
}

void TOrviPageService::SetSideBarVisible(const QString &ABarName, bool AVisible)
{
    if (!IsFloat())
        PageApp().SetBarVisible(ABarName, AVisible);
}

void TOrviPageService::SetSideBarSkin(const QString &ABarName, const QString &ASkin)
{
    if (!IsFloat())
        PageApp().SetBarSkin(ABarName, ASkin);
}

void TOrviPageService::SetBarDesign(const QString &ABarName, bool AIsDesignMode)
{
    if (!IsFloat())
        PageApp().SetBarDesign(ABarName, AIsDesignMode);
}

void TOrviPageService::HideAllSideBar()
{
    SetSideBarVisible(QStringLiteral("leftBar"), false);
    SetSideBarVisible(QStringLiteral("topBar"), false);
}

void TOrviPageService::SetSplitterSize(const QString &ABarName, int AWidth)
{
    Q_UNUSED(ABarName);
    SetBarSplitterWidth(AWidth);
}

void TOrviPageService::SetSplitter(const QString &ABarName, int AWidth, int AColor)
{
    SetSplitterSize(ABarName, AWidth);
    if (AWidth > 0)
        SetBarSplitter(AColor);
}

void TOrviPageService::SetBarSplitter(int AColor)
{
    if (!IsFloat())
        PageApp().SetBarSplitter(AColor);
}

void TOrviPageService::SetBarSplitterWidth(int AWidth)
{
    if (!IsFloat())
        PageApp().SetSplitterSize(AWidth);
}

void TOrviPageService::SetConstraints(int AMinWidth, int AMinHeight)
{
    if (!IsFloat())
        PageApp().SetConstraints(AMinWidth, AMinHeight);
}

void TOrviPageService::SetAbout(const QString &ACaption, const QString &AUrl)
{
    if (!IsFloat())
        PageApp().SetAbout(ACaption, GetFullTargetUrl(AUrl));
}

void TOrviPageService::SetExtendLinks(const QString &AExtendLinks)
{
    if (!IsFloat())
        PageApp().SetExtentLinks(AExtendLinks);
}

void TOrviPageService::SetStateBar(int AIndx, const QString &AText)
{
    if (!IsFloat())
        PageApp().SetState(AIndx, AText);
}

void TOrviPageService::SetStateBarVisible(bool AVisible)
{
    if (!IsFloat())
        PageApp().SetStateVisible(AVisible);
}

void TOrviPageService::UpdatePageIcon(int AIconIndex)
{
    if (!IsFloat())
        PageApp().UpdateIcon(AIconIndex);
}

void TOrviPageService::UpdateKernelMode(int AKernelMode)
{
    if (!IsFloat())
        PageApp().UpdateKernelMode(AKernelMode);
}

void TOrviPageService::SetCaption(const QString &ACaption)
{
    PageApp().SetCaption(ACaption);
}

QString TOrviPageService::Caption() const
{
    return PageApp().Caption();
}

void TOrviPageService::UpdatePageName(const QString &AName)
{
    PageApp().SetName(AName);
}

void TOrviPageService::UpdateState(int AState)
{
    PageApp().UpdateState(AState);
}

void TOrviPageService::UpdateButtonState()
{
    PageApp().UpdateButtonState();
}

void TOrviPageService::CloseView(bool IsQueryClose)
{
    PageApp().ClosePage(IsQueryClose);
}

void TOrviPageService::CloseAllPopupDlg()
{
    PageApp().CloseAllPopupDlg();
}

bool TOrviPageService::HasPageDlg()
{
    return PageApp().HasPageDlg();
}

bool TOrviPageService::IsBarPage()
{
    return PageApp().IsBarPage();
}

void TOrviPageService::PostShortCut(plat::WPARAM AKeyCode, plat::LPARAM AKeyData)
{
    PageApp().PostShortCut(AKeyCode, AKeyData);
}

void TOrviPageService::BroadcastMsg(const QString &AMsg)
{
    PageApp().BroadcastMsg(AMsg);
}

QString TOrviPageService::GetBarSkinData() const
{
    return PageApp().BarSkin();
}

plat::HWND TOrviPageService::GetPageAppHandle() const
{
    return PageApp().Handle();
}

std::unique_ptr<TOrviCookies> TOrviPageService::GetRemoteCookies(const QString &AUrl)
{
    return PageApp().GetRemoteCookies(AUrl);
}

void TOrviPageService::UpdateCacheData(const QString &AUrl, const QByteArray *AData)
{
    if (AData)
        PageApp().CreateCacheData(AUrl, *AData);
    else
        PageApp().DestroyCacheData(AUrl);
}

void TOrviPageService::UpdateCacheData(const QString &AName, const QString &AValue,
                                       QStringConverter::Encoding AEncoding)
{
    QStringEncoder encoder(AEncoding);
    const QByteArray data = encoder(AValue);
    UpdateCacheData(AName, &data);
}

bool TOrviPageService::GetCacheData(const QString &AUrl, QByteArray &AData, bool ARemove)
{
    return PageApp().GetCacheData(AUrl, AData, ARemove);
}

bool TOrviPageService::GetCacheData(const QString &AName, QStringConverter::Encoding AEncoding, QString &AValue)
{
    AValue.clear();
    QByteArray data;
    if (!GetCacheData(AName, data, false))
        return false;
    QStringDecoder decoder(AEncoding);
    AValue = decoder(data);
    return true;
}

bool TOrviPageService::SetIntent(const TOrviClientIntent &AIntent, plat::LRESULT &AIntentResult)
{
    const plat::HWND service = PageApp().SericeApp();
    if (service == 0)
        throw Exception(QStringLiteral("获取服务中心句合柄失败，请重试"));
    return AIntent.Send(service, AIntentResult);
}

bool TOrviPageService::SetIntent(const TOrviClientIntent &AIntent)
{
    plat::LRESULT result = 0;
    return SetIntent(AIntent, result);
}

TOrviPageImageService &TOrviPageService::GetImageService()
{
    return Owner().GetImageService();
}

TOrviPageViewBuffer &TOrviPageService::GetPageViewBuffer()
{
    return Owner().GetPageViewBuffer();
}

TOrviPageServiceManager::TOrviPageServiceManager() = default;
TOrviPageServiceManager::~TOrviPageServiceManager()
{
    for (const std::shared_ptr<TOrviPageService> &service : FServices)
        service->LetGo();
}

TOrviPageService *TOrviPageServiceManager::GetPageService(const QString &AFullUrl, QWidget *AView)
{
    for (const auto &service : FServices)
        if (service->View() == AView && service->FullUrl().compare(AFullUrl, Qt::CaseInsensitive) == 0)
            return service.get();
    FServices.push_back(std::make_shared<TOrviPageService>(*this, AView, AFullUrl));
    return FServices.back().get();
}

bool TOrviPageServiceManager::IsPageAppFloat() const
{
    return FPageApp && FPageApp->IsFloatPage();
}

TOrviPageImageService &TOrviPageServiceManager::GetImageService()
{
    if (!FImageService)
        FImageService = std::make_unique<TOrviPageImageService>();
    return *FImageService;
}
