#include "OrviPageApp.h"

#include "FileLog.h"
#include "OrviCopyLines.h"
#include "OrviApp.h"
#include "OrviCacheData.h"
#include "OrviCookies.h"
#include "OrviCopyData.h"
#include "OrviLoginNotifys.h"
#include "OrviMessages.h"
#include "OrviProtocol.h"
#include "OrviServiceApp.h"
#include "OrviSyn.h"
#include "OrviTaskTransport.h"
#include "OrviThreadPool.h"

#include <JsonNode.h>
#include <WindowWidget.h>

#include <QtCore/QCoreApplication>

#include <unistd.h>

#include <functional>
#include <optional>

namespace OrviPageAppHelpers {

QString FlagText(bool AValue)
{
    return AValue ? QStringLiteral("T") : QStringLiteral("F");
}

QString Item(const QStringList &ALines, int AIndex)
{
    return ALines.value(AIndex);
}

bool IsLinesMessage(plat::UINT ACode)
{
    return ACode == orviMsg::SyncFloat || ACode == orviMsg::NavigateRequest || ACode == orviMsg::NavigateOrder
           || ACode == orviMsg::SetCookie || ACode == orviMsg::SetCookies || ACode == orviMsg::PageEnded;
}

} // namespace OrviPageAppHelpers

using namespace OrviPageAppHelpers;

TOrviProxyPage::TOrviProxyPage(plat::HWND AWindow, const TspRef<OrviThreadIntfs::IThreadService> &APool,
                               plat::HWND ABrowser)
    : TOrviMsgReceiver(AWindow), FBrowser(ABrowser), FPool(APool)
{
    // One sender thread, so that queued sends leave in the order told.
    InitThreadPool(spNew<TOrviThreadPool>(1));
}

TOrviProxyPage::~TOrviProxyPage()
{
    ThreadPool()->Terminate();
}

void TOrviProxyPage::QueueString(plat::HWND ADest, plat::HWND AFrom, plat::UINT ACode, const QString &AText)
{
    ExecuteTask(MakeSendTask([=] { SendCopyDataString(ADest, ACode, AFrom, AText); }), 0);
}

void TOrviProxyPage::QueueLines(plat::HWND ADest, plat::HWND AFrom, plat::UINT ACode, const QStringList &ALines)
{
    ExecuteTask(MakeSendTask([=] { SendCopyDataLines(ADest, ACode, AFrom, ALines); }), 0);
}

plat::LRESULT TOrviProxyPage::WaitLines(plat::HWND ADest, plat::WPARAM AWParam, plat::UINT ACode,
                                        const QStringList &ALines)
{
    return TOrviSynSend::WaitSend([=] { return SendCopyDataLines(ADest, ACode, AWParam, ALines); });
}

void TOrviProxyPage::PostToBrowser(plat::UINT ACode, plat::WPARAM AWParam)
{
    plat::PostMessage(FBrowser, ACode, AWParam, plat::LPARAM(Handle()));
}

plat::LRESULT TOrviProxyPage::NewPage(const QString &AUrl, const QString &ABookmark, const QString &AHeaders,
                                      bool AHide)
{
    return WaitLines(FBrowser, Handle(), orviMsg::NewPage, {AUrl, ABookmark, AHeaders, FlagText(AHide)});
}

plat::LRESULT TOrviProxyPage::ActivatePage(const QString &AUrl, const QString &ATarget, const QString &ABookmark,
                                           const QString &AHeaders)
{
    return WaitLines(FBrowser, Handle(), orviMsg::ActivatePage, {AUrl, ATarget, ABookmark, AHeaders});
}

plat::LRESULT TOrviProxyPage::ActivateExistPage(const QString &AUrl, const QString &ATarget, const QString &ABookmark)
{
    return WaitLines(FBrowser, Handle(), orviMsg::ActivateExistPage, {AUrl, ATarget, ABookmark});
}

void TOrviProxyPage::Navigate(const QString &AUrl, const QString &ABookmark, const QString &AHeaders)
{
    DispatchData(FBrowser, orviMsg::NavigateRequest, TOrviSendWait::Queued, QStringList{AUrl, ABookmark, AHeaders});
}

void TOrviProxyPage::NewFloat(const QString &AUrl, const QString &ABookmark)
{
    QueueLines(FBrowser, Handle(), orviMsg::NewFloat, {AUrl, ABookmark});
}

void TOrviProxyPage::SetCaption(const QString &ACaption)
{
    QueueString(FBrowser, Handle(), orviMsg::PageCaption, ACaption);
}

void TOrviProxyPage::SetExtentLinks(const QString &ALinks)
{
    QueueString(FBrowser, Handle(), orviMsg::ExtendLinks, ALinks);
}

void TOrviProxyPage::SetName(const QString &AName)
{
    WriteLog(QStringLiteral("Page.SetName"), TLogLevel::Info);
    QueueString(FBrowser, Handle(), orviMsg::PageName, AName);
}

void TOrviProxyPage::SetAbout(const QString &ACaption, const QString &AUrl)
{
    QueueLines(FBrowser, Handle(), orviMsg::AboutEntry, {ACaption, AUrl});
}

void TOrviProxyPage::SetState(int AIndx, const QString &AText)
{
    QueueString(FBrowser, Handle(), orviMsg::StateText, QString::number(AIndx) + QLatin1Char('\n') + AText);
}

void TOrviProxyPage::SetBar(const QString &ABarName, const QString &AUrl)
{
    WriteLog(QStringLiteral("Page.SetBar"), TLogLevel::Info);
    QueueLines(FBrowser, Handle(), orviMsg::SetBar, {ABarName, AUrl});
}

void TOrviProxyPage::SetBarSize(const QString &ABarName, int AWidth, int AHeight)
{
    WriteLog(QStringLiteral("Page.SetBarSize"), TLogLevel::Info);
    QueueLines(FBrowser, Handle(), orviMsg::BarSize,
               {ABarName, QString::number(AWidth), QString::number(AHeight)});
}

void TOrviProxyPage::SetBarSkin(const QString &ABarName, const QString &ASkin)
{
    QueueLines(FBrowser, Handle(), orviMsg::BarSkin, {ABarName, ASkin});
}

void TOrviProxyPage::SetBarDesign(const QString &ABarName, bool ADesign)
{
    QueueLines(FBrowser, Handle(), orviMsg::BarDesignMode, {ABarName, FlagText(ADesign)});
}

void TOrviProxyPage::SetBarVisible(const QString &ABarName, bool AVisible)
{
    QueueLines(FBrowser, Handle(), orviMsg::BarVisible, {ABarName, FlagText(AVisible)});
}

void TOrviProxyPage::SetConstraints(int AMinWidth, int AMinHeight)
{
    PostToBrowser(orviMsg::PageConstraints, plat::WPARAM(AMinHeight) * 65536 + plat::WPARAM(AMinWidth));
}

void TOrviProxyPage::SetStateVisible(bool AVisible)
{
    PostToBrowser(orviMsg::StateVisible, AVisible ? 1 : 0);
}

void TOrviProxyPage::SetBarSplitter(int AColor)
{
    PostToBrowser(orviMsg::SplitterColor, plat::WPARAM(AColor));
}

void TOrviProxyPage::SetSplitterSize(int AWidth)
{
    PostToBrowser(orviMsg::SplitterSize, plat::WPARAM(AWidth));
}

void TOrviProxyPage::UpdateIcon(int AIconIndex)
{
    PostToBrowser(orviMsg::TabIcon, plat::WPARAM(AIconIndex));
}

void TOrviProxyPage::UpdateKernelMode(int AKernelMode)
{
    PostToBrowser(orviMsg::KernelMode, plat::WPARAM(AKernelMode));
}

void TOrviProxyPage::UpdateState(int AState)
{
    PostToBrowser(orviMsg::LoadingState, plat::WPARAM(AState));
}

bool TOrviProxyPage::IsBarPage()
{
    return plat::SendMessage(FBrowser, orviMsg::IsBarPage, 0, plat::LPARAM(Handle())) != 0;
}

bool TOrviProxyPage::ExistPage(plat::HWND APage)
{
    return plat::SendMessage(FBrowser, orviMsg::ExistPage, APage, plat::LPARAM(Handle())) != 0;
}

bool TOrviProxyPage::IsShowModal() const
{
    return !plat::IsWindowEnabled(FBrowser);
}

void TOrviProxyPage::BeginModal()
{
    PostToBrowser(orviMsg::ModalDialog, orviMsg::PageBoxModal);
}

void TOrviProxyPage::EndModal()
{
    PostToBrowser(orviMsg::ModalDialog, 0);
}

void TOrviProxyPage::BroadcastMsg(const QString &AMsg)
{
    QueueString(FBrowser, Handle(), orviMsg::Broadcast, AMsg);
}

void TOrviProxyPage::Debug(const QString &ADebugMsg)
{
    QueueString(FBrowser, plat::HWND(::getpid()), orviMsg::DebugText, ADebugMsg);
}

void TOrviProxyPage::ClosePage()
{
    PostToBrowser(orviMsg::ClosePage, 1);
}

TOrviPageApp::TOrviPageApp(plat::HWND AWindow)
    : TOrviProxyPage(AWindow, spNew<TOrviThreadPool>(GetProcessorCount() + 2), 0),
      FCookies(std::make_unique<TOrviCookies>(0, FPool))
{
}

TOrviPageApp::~TOrviPageApp()
{
    FPool->Terminate();
}

void TOrviPageApp::Dispatch(plat::TMessage &AMessage)
{
    switch (AMessage.Msg) {
    case orviMsg::MainAppFound: MainAppFound(AMessage.WParam, AMessage.LParam); return;
    case orviMsg::ApplySkin:
        if (Events.FOnSkin)
            Events.FOnSkin(nullptr, FSkin);
        return;
    case orviMsg::BarDesignMode:
        if (Events.FOnDesignMode)
            Events.FOnDesignMode(nullptr, AMessage.WParam != 0);
        return;
    case orviMsg::ButtonState: AMessage.Result = ButtonState(); return;
    case orviMsg::FloatReady:
        TakeCookieUrl();
        if (OnFloat)
            OnFloat(nullptr, FUrl, FBookmark);
        return;
    case orviMsg::UpdateWindow:
        if (Events.FOnUpdateWindow)
            Events.FOnUpdateWindow(nullptr);
        return;
    case orviMsg::NavigateNow: DoNavigate(AMessage.WParam); return;
    case orviMsg::Redirect:
        if (Events.FOnRedirect)
            Events.FOnRedirect(nullptr, FUrl, FBookmark, FHeaders);
        return;
    case orviMsg::BookmarkReached:
        if (Events.FOnBookmark)
            Events.FOnBookmark(nullptr, FBookmark);
        return;
    case orviMsg::RefreshOrder: Refresh(AMessage.LParam); return;
    case orviMsg::StopOrder: Stop(); return;
    case orviMsg::GoForwardOrder: AMessage.Result = HistoryNavigate(Events.FOnGoForward, AMessage.WParam); return;
    case orviMsg::GoBackOrder: AMessage.Result = HistoryNavigate(Events.FOnGoBack, AMessage.WParam); return;
    case orviMsg::CommandOrder: AMessage.Result = Command(AMessage.WParam, AMessage.LParam); return;
    case orviMsg::CloseQuery: AnswerCloseQuery(); return;
    case orviMsg::ActivateOrder: ActivateOrder(AMessage.WParam, AMessage.LParam); return;
    case orviMsg::HidePage: FIsHidePage = AMessage.LParam != 0; return;
    default: TOrviMsgReceiver::Dispatch(AMessage);
    }
}

void TOrviPageApp::DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    switch (ACode) {
    case orviMsg::BarSkin:
        FSkin = AText;
        plat::PostMessage(Handle(), orviMsg::ApplySkin);
        return;
    case orviMsg::BroadcastText:
        if (Events.FOnMessage)
            Events.FOnMessage(nullptr, AText);
        return;
    case orviMsg::Broadcast:
        // A page hears its own broadcast only through its browser's answer.
        if (AWParam != Handle())
            DispatchData(AWParam, orviMsg::BroadcastText, TOrviSendWait::Queued, AText);
        return;
    case orviMsg::GoToBookmark:
        FBookmark = AText;
        plat::PostMessage(Handle(), orviMsg::BookmarkReached);
        return;
    case orviMsg::FloatCaption:
        if (OnFloatCaption)
            OnFloatCaption(AText);
        return;
    case orviMsg::DebugText:
        // Queued on this thread, so that the texts show in the order sent.
        QMetaObject::invokeMethod(
            qApp, [window = Handle(), AWParam, AText] { SendCopyDataString(window, orviMsg::DebugShow, AWParam, AText); },
            Qt::QueuedConnection);
        return;
    case orviMsg::DebugShow:
        if (Events.FOnDelbug)
            Events.FOnDelbug(nullptr, std::uint32_t(AWParam), AText);
        return;
    default: return;
    }
}

// The history list travels as UTF-8 lines, each ended by CR LF.
plat::LRESULT TOrviPageApp::DoQueryMessage(plat::UINT ACode, QByteArray &AStream)
{
    const TOrviOnQueryHistoryList &handler =
        ACode == orviMsg::ForwardHistory ? Events.FOnQueryForwardHistory : Events.FOnQueryBackHistory;
    if ((ACode != orviMsg::ForwardHistory && ACode != orviMsg::BackHistory) || !handler)
        return 0;
    QStringList history;
    handler(nullptr, history);
    AStream.clear();
    for (const QString &line : history)
        AStream += line.toUtf8() + "\r\n";
    return 1;
}

void TOrviPageApp::DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    if (!IsLinesMessage(ACode)) {
        TOrviMsgReceiver::DoCopyDataString(ACode, AWParam, AText);
        return;
    }
    DoLinesMessage(ACode, AWParam, DecodeCopyDataLines(AText));
}

void TOrviPageApp::DoLinesMessage(plat::UINT ACode, plat::WPARAM AWParam, const QStringList &ALines)
{
    switch (ACode) {
    case orviMsg::SyncFloat:
        FBrowser = AWParam;
        SyncFloat(Item(ALines, 0), Item(ALines, 1));
        return;
    case orviMsg::PageEnded:
        FBrowser = AWParam;
        FUrl = Item(ALines, 0);
        FBookmark = Item(ALines, 1);
        TakeCookieUrl();
        if (OnPageEnded)
            OnPageEnded(FUrl, FBookmark);
        return;
    case orviMsg::NavigateRequest:
        FUrl = Item(ALines, 0);
        FBookmark = Item(ALines, 1);
        FHeaders = Item(ALines, 2);
        FAccessType = datComm;
        plat::PostMessage(Handle(), orviMsg::NavigateNow, plat::WPARAM(-1));
        return;
    case orviMsg::NavigateOrder: SetCopyDataResult(NavigateOrder(AWParam, ALines)); return;
    case orviMsg::SetCookie:
        WriteLog(QStringLiteral("TOrviPageApp.MSGSetCookie"), TLogLevel::Info);
        if (ALines.size() >= 4)
            TOrviCookies::SetCookie(ALines[0], ALines[1], ALines[2], ALines[3]);
        return;
    case orviMsg::SetCookies:
        WriteLog(QStringLiteral("TOrviPageApp.MSGSetCookies"), TLogLevel::Info);
        SetCookieLines(ALines);
        return;
    default: return;
    }
}

plat::LRESULT TOrviPageApp::NavigateOrder(plat::WPARAM ABrowser, const QStringList &AOrder)
{
    const QString shown = FUrl;
    FUrl = Item(AOrder, 0);
    FBookmark = Item(AOrder, 1);
    FHeaders = Item(AOrder, 2);
    bool isNumber = false;
    const int accessType = Item(AOrder, 3).toInt(&isNumber);
    FAccessType = TOrviDataAccessType(isNumber ? accessType : 0);
    const bool blank = IsBlankUrl(FUrl);
    if (!QueryClose(true)) {
        // The browser showed the new address and caption as it asked: the
        // page that stays gives back its own.
        QueueLines(FBrowser, Handle(), orviMsg::PageUrl, {shown, FlagText(false)});
        TOrviProxyPage::SetCaption(FCaption);
        if (!blank)
            plat::PostMessage(Handle(), orviMsg::Redirect);
        return -1;
    }
    FBrowser = ABrowser;
    if (blank)
        plat::SendMessage(FBrowser, orviMsg::ClosePage, plat::WPARAM(-1), plat::LPARAM(Handle()));
    else {
        TakeCookieUrl();
        plat::PostMessage(Handle(), orviMsg::NavigateNow, 0);
    }
    return 1;
}

void TOrviPageApp::DoNavigate(plat::WPARAM AWParam)
{
    if (AWParam != 0) {
        WaitLines(FBrowser, Handle(), orviMsg::NavigateNow, {FUrl, FBookmark, FHeaders});
        return;
    }
    if (OnNavigate)
        OnNavigate(nullptr, FUrl, FBookmark, FHeaders, FAccessType);
}

bool TOrviPageApp::QueryClose(bool AIsRedirect)
{
    bool canClose = true;
    if (Events.FOnCloseQuery)
        Events.FOnCloseQuery(nullptr, AIsRedirect, canClose);
    return canClose;
}

void TOrviPageApp::AnswerCloseQuery()
{
    if (FIsCloseQueryIng || FCloseQuery.load() != 0)
        return;
    try {
        ResponseCloseQuery();
    } catch (...) {
        FIsCloseQueryIng = false;
        HandleException(std::current_exception());
        PostToBrowser(orviMsg::CloseAnswer, 1);
    }
}

void TOrviPageApp::ResponseCloseQuery()
{
    FIsCloseQueryIng = true;
    const bool canClose = QueryClose(false);
    if (canClose)
        Stop();
    FIsCloseQueryIng = false;
    PostToBrowser(orviMsg::CloseAnswer, canClose ? 1 : plat::WPARAM(-1));
}

void TOrviPageApp::Stop()
{
    if (OnStop)
        OnStop(nullptr);
    if (Events.FOnStop)
        Events.FOnStop(nullptr);
}

void TOrviPageApp::Refresh(plat::LPARAM AAccessType)
{
    FAccessType = TOrviDataAccessType(AAccessType);
    if (FPageState == pasPaging) {
        if (OnNavigate)
            OnNavigate(nullptr, FUrl, FBookmark, FHeaders, FAccessType);
    } else if (Events.FOnRefreshUrl) {
        Events.FOnRefreshUrl(nullptr, FAccessType);
    }
}

plat::LRESULT TOrviPageApp::ButtonState()
{
    if (!Events.FOnQuestButtonState)
        return 0;
    bool forward = false, back = false, stop = false, refresh = false;
    Events.FOnQuestButtonState(nullptr, forward, back, stop, refresh);
    return plat::LRESULT(forward) | plat::LRESULT(back) << 8 | plat::LRESULT(stop) << 16 | plat::LRESULT(refresh) << 24;
}

plat::LRESULT TOrviPageApp::HistoryNavigate(const TOrviOnHistoryNavigate &AHandler, plat::WPARAM AIndex)
{
    bool handled = false;
    if (AHandler)
        AHandler(nullptr, int(AIndex), handled);
    return handled ? 1 : 0;
}

plat::LRESULT TOrviPageApp::Command(plat::WPARAM ACommand, plat::LPARAM AData)
{
    bool handled = false;
    if (Events.FOnCommand)
        Events.FOnCommand(nullptr, std::uint32_t(ACommand), std::uint32_t(AData), handled);
    return handled ? -1 : 0;
}

void TOrviPageApp::ActivateOrder(plat::WPARAM AActive, plat::LPARAM ABrowser)
{
    if (AActive != 0) {
        FBrowser = plat::HWND(ABrowser);
        plat::PostMessage(Handle(), orviMsg::Activated);
    }
    if (Events.FOnActivate)
        Events.FOnActivate(nullptr, AActive != 0);
}

void TOrviPageApp::MainAppFound(plat::WPARAM AService, plat::LPARAM AMain)
{
    FMainApp = plat::HWND(AMain);
    FSericeApp = AService;
    LogInfoFmt(QStringLiteral("MainApp:%1, ServiceApp:%2"),
               {QString::number(FMainApp.load()), QString::number(FSericeApp)});
    FCookies->SetTarget(FMainApp);
}

void TOrviPageApp::ChangeInfo(plat::HWND AMainApp, plat::HWND ABrowser, const QString &AUrl)
{
    FMainApp = AMainApp;
    FBrowser = ABrowser;
    FUrl = AUrl;
    FCookies->SetTarget(AMainApp);
}

void TOrviPageApp::SetUrl(const QString &AUrl, bool AIsAddToHistory)
{
    FUrl = AUrl;
    FCookies->SetUrl(AUrl);
    QueueLines(FBrowser, Handle(), orviMsg::PageUrl, {AUrl, FlagText(AIsAddToHistory)});
}

void TOrviPageApp::SetCaption(const QString &ACaption)
{
    FCaption = ACaption;
    if (FIsFloatPage)
        DispatchData(Handle(), orviMsg::FloatCaption, TOrviSendWait::Queued, ACaption);
    else
        TOrviProxyPage::SetCaption(ACaption);
}

void TOrviPageApp::SetFinalUrl(const QString &AUrl)
{
    QueueString(FMainApp, Handle(), orviMsg::FinalUrl, AUrl);
}

void TOrviPageApp::UpdateApp(const QString &AUpdateUrl, const QString &AUpdateVerison, const QString &ACmd)
{
    QueueLines(FMainApp, Handle(), orviMsg::UpdateRequest, {AUpdateUrl, AUpdateVerison, ACmd});
}

void TOrviPageApp::PushMainTask(const IOrviTextTask *ATask, std::int32_t ATaskType)
{
    if (ATask)
        QueueString(FMainApp, plat::HWND(ATaskType), orviMsg::RunTask, SerializeTask(*ATask));
}

void TOrviPageApp::ServiceControl(const QString &AService, bool AStart)
{
    if (!AService.isEmpty())
        QueueString(FMainApp, AStart ? 1 : 0, orviMsg::ServiceControl, AService);
}

void TOrviPageApp::ServiceRequest(const QString &AService, const QString &APath, const QString &ARequest,
                                  plat::HWND AFrom)
{
    if (AService.isEmpty())
        return;
    QueueString(FMainApp, AFrom, orviMsg::ServiceRequest, ServiceRequestText(AService, APath, ARequest));
}

plat::LRESULT TOrviPageApp::MsgBox(const QString &sText, const QString &sCaption, std::uint32_t uType)
{
    plat::SetForegroundWindow(FBrowser);
    return WaitLines(FBrowser, uType, orviMsg::MsgBox, {sText, sCaption});
}

plat::LRESULT TOrviPageApp::VIPGetStatus()
{
    return plat::SendMessage(FMainApp, WM_ORVI_VIP_STATE);
}

void TOrviPageApp::GoBackPage()
{
    PostToBrowser(orviMsg::GoBackOrder);
}

void TOrviPageApp::GoForwardPage()
{
    PostToBrowser(orviMsg::GoForwardOrder);
}

void TOrviPageApp::RefreshPage()
{
    PostToBrowser(orviMsg::RefreshOrder);
}

void TOrviPageApp::UpdateButtonState()
{
    PostToBrowser(orviMsg::UpdateButtons);
}

void TOrviPageApp::Activate()
{
    PostToBrowser(orviMsg::ActivateThisPage);
}

void TOrviPageApp::FullScreen(bool AFullScreen, bool ASwitch)
{
    PostToBrowser(orviMsg::FullScreen, ASwitch ? 0 : AFullScreen ? 1 : 2);
}

void TOrviPageApp::PostShortCut(plat::WPARAM AKeyCode, plat::LPARAM AKeyData)
{
    if (!FIsFloatPage)
        plat::PostMessage(FBrowser, orviMsg::ShortCut, AKeyCode, AKeyData);
}

void TOrviPageApp::ClosePage()
{
    ClosePage(FIsFloatPage);
}

void TOrviPageApp::ClosePage(bool IsNeedQuery)
{
    PostToBrowser(orviMsg::ClosePage, IsNeedQuery ? 1 : 0);
}

void TOrviPageApp::CloseAllPopupDlg()
{
    plat::PostMessage(Handle(), orviMsg::ClosePopupDlgs);
}

bool TOrviPageApp::HasPageDlg()
{
    bool hasDlg = false;
    if (OnDlgQuery)
        OnDlgQuery(nullptr, hasDlg);
    return hasDlg;
}

void TOrviPageApp::FreeEvents()
{
    Events = {};
}

void TOrviPageApp::SyncFloat(const QString &AUrl, const QString &ABookmark)
{
    FIsFloatPage = true;
    FUrl = AUrl;
    FBookmark = ABookmark;
    plat::PostMessage(Handle(), orviMsg::FloatReady);
}

void TOrviPageApp::IncrementCloseQuery()
{
    ++FCloseQuery;
}

void TOrviPageApp::DecrementCloseQuery()
{
    if (--FCloseQuery == 0)
        plat::PostMessage(Handle(), orviMsg::CloseQuery);
}

void TOrviPageApp::TakeCookieUrl()
{
    QString domain, path;
    TOrviProtocol::GetDomainPath(FUrl, domain, path);
    FCookies->SetUrl(FUrl);
    FCookies->InitCookies(domain, path);
}

bool TOrviPageApp::CreateCacheData(const QString &AUrl, const QByteArray &AData)
{
    return OrviCacheData::CreateCacheData(FMainApp, AUrl, AData);
}

bool TOrviPageApp::GetCacheData(const QString &AUrl, QByteArray &AData, bool ARemove)
{
    return OrviCacheData::GetCacheData(FMainApp, AUrl, AData, ARemove);
}

void TOrviPageApp::DestroyCacheData(const QString &AUrl)
{
    OrviCacheData::DestroyCacheData(FMainApp, AUrl);
}

std::unique_ptr<TOrviCookies> TOrviPageApp::CreateRemoteCookies(const QString &ADomain, const QString &APath)
{
    LogInfoFmt(QStringLiteral("CreateRemoteCookies: Domain:%1, Path:%2"), {ADomain, APath});
    auto cookies = std::make_unique<TOrviCookies>(FMainApp, FPool);
    cookies->InitCookies(ADomain, APath);
    return cookies;
}

std::unique_ptr<TOrviProxyPage> TOrviPageApp::CreateProxyPage(plat::HWND APage) const
{
    return std::make_unique<TOrviProxyPage>(APage, FPool, FBrowser);
}

std::unique_ptr<TOrviCookies> TOrviPageApp::GetRemoteCookies(const QString &AUrl)
{
    QString domain, path;
    TOrviProtocol::GetDomainPath(AUrl, domain, path);
    std::unique_ptr<TOrviCookies> cookies = CreateRemoteCookies(domain, path);
    cookies->SetUrl(AUrl);
    return cookies;
}

void TOrviPageApp::InitCookies(const QString &ADomain, const QString &APath)
{
    FCookies->InitCookies(ADomain, APath);
}
