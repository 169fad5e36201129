#include "OrviPageApp.h"

#include "FileLog.h"
#include "OrviCopyLines.h"
#include "OrviApp.h"
#include "OrviCacheData.h"
#include "OrviCookies.h"
#include "OrviCopyData.h"
#include "OrviProtocol.h"
#include "OrviServiceApp.h"
#include "OrviSyn.h"
#include "OrviThreadPool.h"

#include <JsonNode.h>
#include <WindowWidget.h>

#include <unistd.h>

#include <functional>
#include <optional>

namespace orviPageMsg {

// Browser orders and page wishes between a page process and the main one.
enum : plat::UINT {
    MainAppFound = 1132,
    UpdateRequest = 1134,
    ServiceRequest = 1140,
    ServiceControl = 1141,
    NewPage = 1148,
    ActivateExistPage = 1149,
    ActivatePage = 1150,
    Activate = 1151,
    ClosePage = 1152,
    SetCaption = 1155,
    SetUrl = 1156,
    UpdateKernelMode = 1157,
    FinalUrl = 1158,
    Skin = 1159,
    SetAbout = 1160,
    SetExtentLinks = 1161,
    SetState = 1162,
    SetStateVisible = 1163,
    IsBarPage = 1164,
    SetBar = 1165,
    SetBarSize = 1166,
    SetBarSkin = 1167,
    SetBarSplitter = 1168,
    SetSplitterSize = 1169,
    SetConstraints = 1170,
    DesignMode = 1171,
    SetBarVisible = 1172,
    UpdateState = 1174,
    UpdateIcon = 1175,
    SetName = 1176,
    ExistPage = 1177,
    ButtonState = 1179,
    ForwardHistory = 1180,
    BackHistory = 1181,
    UpdateButtonState = 1182,
    ClosePopupDlgs = 1186,
    MsgBox = 1187,
    NewFloat = 1188,
    SyncFloat = 1189,
    FloatReady = 1190,
    FloatCaption = 1191,
    UpdateWindow = 1197,
    PageMessage = 1203,
    Broadcast = 1204,
    NavigateNow = 1205,
    Redirect = 1207,
    Bookmark = 1208,
    Navigate = 1209,
    NavigateOrder = 1210,
    Refresh = 1211,
    SetBookmark = 1212,
    Stop = 1216,
    GoForward = 1217,
    GoBack = 1218,
    Command = 1219,
    ShortCut = 1220,
    CloseQuery = 1221,
    CloseAnswer = 1222,
    ActivateOrder = 1223,
    Activated = 1225,
    HidePage = 1226,
    Debug = 1249,
    DebugShow = 1250,
    SetCookie = 1213,
    SetCookies = 1214,
    VIPGetStatus = 1254,
    FullScreen = 1261,
};

} // namespace orviPageMsg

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
    return ACode == orviPageMsg::SyncFloat || ACode == orviPageMsg::Navigate || ACode == orviPageMsg::NavigateOrder
           || ACode == orviPageMsg::SetCookie || ACode == orviPageMsg::SetCookies;
}

// Written by a string handler to answer its WM_COPYDATA otherwise than 1.
thread_local std::optional<plat::LRESULT> StringResult;

} // namespace OrviPageAppHelpers

using namespace OrviPageAppHelpers;

TOrviProxyPage::TOrviProxyPage(plat::HWND AWindow, const TspRef<OrviThreadIntfs::IThreadService> &APool,
                               plat::HWND ABrowser)
    : TOrviMsgReceiver(AWindow), FBrowser(ABrowser), FPool(APool)
{
}

void TOrviProxyPage::QueueString(plat::HWND ADest, plat::HWND AFrom, plat::UINT ACode, const QString &AText)
{
    FPool->PushTask(MakeSendTask([=] { SendCopyDataString(ADest, ACode, AFrom, AText); }), 0);
}

void TOrviProxyPage::QueueLines(plat::HWND ADest, plat::HWND AFrom, plat::UINT ACode, const QStringList &ALines)
{
    FPool->PushTask(MakeSendTask([=] { SendCopyDataLines(ADest, ACode, AFrom, ALines); }), 0);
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
    return WaitLines(FBrowser, Handle(), orviPageMsg::NewPage, {AUrl, ABookmark, AHeaders, FlagText(AHide)});
}

plat::LRESULT TOrviProxyPage::ActivatePage(const QString &AUrl, const QString &ATarget, const QString &ABookmark,
                                           const QString &AHeaders)
{
    return WaitLines(FBrowser, Handle(), orviPageMsg::ActivatePage, {AUrl, ATarget, ABookmark, AHeaders});
}

plat::LRESULT TOrviProxyPage::ActivateExistPage(const QString &AUrl, const QString &ATarget, const QString &ABookmark)
{
    return WaitLines(FBrowser, Handle(), orviPageMsg::ActivateExistPage, {AUrl, ATarget, ABookmark});
}

void TOrviProxyPage::Navigate(const QString &AUrl, const QString &ABookmark, const QString &AHeaders)
{
    QueueLines(Handle(), FBrowser, orviPageMsg::Navigate, {AUrl, ABookmark, AHeaders});
}

void TOrviProxyPage::NewFloat(const QString &AUrl, const QString &ABookmark)
{
    QueueLines(FBrowser, Handle(), orviPageMsg::NewFloat, {AUrl, ABookmark});
}

void TOrviProxyPage::SetCaption(const QString &ACaption)
{
    QueueString(FBrowser, Handle(), orviPageMsg::SetCaption, ACaption);
}

void TOrviProxyPage::SetExtentLinks(const QString &ALinks)
{
    QueueString(FBrowser, Handle(), orviPageMsg::SetExtentLinks, ALinks);
}

void TOrviProxyPage::SetName(const QString &AName)
{
    WriteLog(QStringLiteral("Page.SetName"), TLogLevel::Info);
    QueueString(FBrowser, Handle(), orviPageMsg::SetName, AName);
}

void TOrviProxyPage::SetAbout(const QString &ACaption, const QString &AUrl)
{
    QueueLines(FBrowser, Handle(), orviPageMsg::SetAbout, {ACaption, AUrl});
}

void TOrviProxyPage::SetState(int AIndx, const QString &AText)
{
    QueueString(FBrowser, Handle(), orviPageMsg::SetState, QString::number(AIndx) + QLatin1Char('\n') + AText);
}

void TOrviProxyPage::SetBar(const QString &ABarName, const QString &AUrl)
{
    WriteLog(QStringLiteral("Page.SetBar"), TLogLevel::Info);
    QueueLines(FBrowser, Handle(), orviPageMsg::SetBar, {ABarName, AUrl});
}

void TOrviProxyPage::SetBarSize(const QString &ABarName, int AWidth, int AHeight)
{
    WriteLog(QStringLiteral("Page.SetBarSize"), TLogLevel::Info);
    QueueLines(FBrowser, Handle(), orviPageMsg::SetBarSize,
               {ABarName, QString::number(AWidth), QString::number(AHeight)});
}

void TOrviProxyPage::SetBarSkin(const QString &ABarName, const QString &ASkin)
{
    QueueLines(FBrowser, Handle(), orviPageMsg::SetBarSkin, {ABarName, ASkin});
}

void TOrviProxyPage::SetBarDesign(const QString &ABarName, bool ADesign)
{
    QueueLines(FBrowser, Handle(), orviPageMsg::DesignMode, {ABarName, FlagText(ADesign)});
}

void TOrviProxyPage::SetBarVisible(const QString &ABarName, bool AVisible)
{
    QueueLines(FBrowser, Handle(), orviPageMsg::SetBarVisible, {ABarName, FlagText(AVisible)});
}

void TOrviProxyPage::SetConstraints(int AMinWidth, int AMinHeight)
{
    PostToBrowser(orviPageMsg::SetConstraints, plat::WPARAM(AMinHeight) * 65536 + plat::WPARAM(AMinWidth));
}

void TOrviProxyPage::SetStateVisible(bool AVisible)
{
    PostToBrowser(orviPageMsg::SetStateVisible, AVisible ? 1 : 0);
}

void TOrviProxyPage::SetBarSplitter(int AColor)
{
    PostToBrowser(orviPageMsg::SetBarSplitter, plat::WPARAM(AColor));
}

void TOrviProxyPage::SetSplitterSize(int AWidth)
{
    PostToBrowser(orviPageMsg::SetSplitterSize, plat::WPARAM(AWidth));
}

void TOrviProxyPage::UpdateIcon(int AIconIndex)
{
    PostToBrowser(orviPageMsg::UpdateIcon, plat::WPARAM(AIconIndex));
}

void TOrviProxyPage::UpdateKernelMode(int AKernelMode)
{
    PostToBrowser(orviPageMsg::UpdateKernelMode, plat::WPARAM(AKernelMode));
}

void TOrviProxyPage::UpdateState(int AState)
{
    PostToBrowser(orviPageMsg::UpdateState, plat::WPARAM(AState));
}

bool TOrviProxyPage::IsBarPage()
{
    return plat::SendMessage(FBrowser, orviPageMsg::IsBarPage, 0, plat::LPARAM(Handle())) != 0;
}

bool TOrviProxyPage::ExistPage(plat::HWND APage)
{
    return plat::SendMessage(FBrowser, orviPageMsg::ExistPage, APage, plat::LPARAM(Handle())) != 0;
}

bool TOrviProxyPage::IsShowModal() const
{
    return !plat::IsWindowEnabled(FBrowser);
}

void TOrviProxyPage::BroadcastMsg(const QString &AMsg)
{
    QueueString(FBrowser, Handle(), orviPageMsg::Broadcast, AMsg);
}

void TOrviProxyPage::Debug(const QString &ADebugMsg)
{
    QueueString(FBrowser, plat::HWND(::getpid()), orviPageMsg::Debug, ADebugMsg);
}

void TOrviProxyPage::ClosePage()
{
    PostToBrowser(orviPageMsg::ClosePage, 1);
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
    case plat::WM_COPYDATA:
        StringResult.reset();
        TOrviMsgReceiver::Dispatch(AMessage);
        AMessage.Result = StringResult.value_or(AMessage.Result);
        return;
    case orviPageMsg::MainAppFound: MainAppFound(AMessage.WParam, AMessage.LParam); return;
    case orviPageMsg::Skin:
        if (Events.FOnSkin)
            Events.FOnSkin(nullptr, FSkin);
        return;
    case orviPageMsg::DesignMode:
        if (Events.FOnDesignMode)
            Events.FOnDesignMode(nullptr, AMessage.WParam != 0);
        return;
    case orviPageMsg::ButtonState: AMessage.Result = ButtonState(); return;
    case orviPageMsg::FloatReady:
        TakeCookieUrl();
        if (OnFloat)
            OnFloat(nullptr, FUrl, FBookmark);
        return;
    case orviPageMsg::UpdateWindow:
        if (Events.FOnUpdateWindow)
            Events.FOnUpdateWindow(nullptr);
        return;
    case orviPageMsg::NavigateNow: DoNavigate(AMessage.WParam); return;
    case orviPageMsg::Redirect:
        if (Events.FOnRedirect)
            Events.FOnRedirect(nullptr, FUrl, FBookmark, FHeaders);
        return;
    case orviPageMsg::Bookmark:
        if (Events.FOnBookmark)
            Events.FOnBookmark(nullptr, FBookmark);
        return;
    case orviPageMsg::Refresh: Refresh(AMessage.LParam); return;
    case orviPageMsg::Stop: Stop(); return;
    case orviPageMsg::GoForward: AMessage.Result = HistoryNavigate(Events.FOnGoForward, AMessage.WParam); return;
    case orviPageMsg::GoBack: AMessage.Result = HistoryNavigate(Events.FOnGoBack, AMessage.WParam); return;
    case orviPageMsg::Command: AMessage.Result = Command(AMessage.WParam, AMessage.LParam); return;
    case orviPageMsg::CloseQuery: AnswerCloseQuery(); return;
    case orviPageMsg::ActivateOrder: ActivateOrder(AMessage.WParam, AMessage.LParam); return;
    case orviPageMsg::HidePage: FIsHidePage = AMessage.LParam != 0; return;
    default: TOrviMsgReceiver::Dispatch(AMessage);
    }
}

void TOrviPageApp::DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    switch (ACode) {
    case orviPageMsg::SetBarSkin:
        FSkin = AText;
        plat::PostMessage(Handle(), orviPageMsg::Skin);
        return;
    case orviPageMsg::PageMessage:
        if (Events.FOnMessage)
            Events.FOnMessage(nullptr, AText);
        return;
    case orviPageMsg::Broadcast:
        // A page hears its own broadcast only through its browser's answer.
        if (AWParam != Handle())
            QueueString(Handle(), AWParam, orviPageMsg::PageMessage, AText);
        return;
    case orviPageMsg::SetBookmark:
        FBookmark = AText;
        plat::PostMessage(Handle(), orviPageMsg::Bookmark);
        return;
    case orviPageMsg::FloatCaption:
        if (OnFloatCaption)
            OnFloatCaption(AText);
        return;
    case orviPageMsg::Debug: QueueString(Handle(), AWParam, orviPageMsg::DebugShow, AText); return;
    case orviPageMsg::DebugShow:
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
        ACode == orviPageMsg::ForwardHistory ? Events.FOnQueryForwardHistory : Events.FOnQueryBackHistory;
    if ((ACode != orviPageMsg::ForwardHistory && ACode != orviPageMsg::BackHistory) || !handler)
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
    case orviPageMsg::SyncFloat:
        FBrowser = AWParam;
        SyncFloat(Item(ALines, 0), Item(ALines, 1));
        return;
    case orviPageMsg::Navigate:
        FUrl = Item(ALines, 0);
        FBookmark = Item(ALines, 1);
        FHeaders = Item(ALines, 2);
        FAccessType = datComm;
        plat::PostMessage(Handle(), orviPageMsg::NavigateNow, plat::WPARAM(-1));
        return;
    case orviPageMsg::NavigateOrder: StringResult = NavigateOrder(AWParam, ALines); return;
    case orviPageMsg::SetCookie:
        WriteLog(QStringLiteral("TOrviPageApp.MSGSetCookie"), TLogLevel::Info);
        if (ALines.size() >= 4)
            TOrviCookies::SetCookie(ALines[0], ALines[1], ALines[2], ALines[3]);
        return;
    case orviPageMsg::SetCookies:
        WriteLog(QStringLiteral("TOrviPageApp.MSGSetCookies"), TLogLevel::Info);
        SetCookieLines(ALines);
        return;
    default: return;
    }
}

plat::LRESULT TOrviPageApp::NavigateOrder(plat::WPARAM ABrowser, const QStringList &AOrder)
{
    FUrl = Item(AOrder, 0);
    FBookmark = Item(AOrder, 1);
    FHeaders = Item(AOrder, 2);
    bool isNumber = false;
    const int accessType = Item(AOrder, 3).toInt(&isNumber);
    FAccessType = TOrviDataAccessType(isNumber ? accessType : 0);
    const bool blank = IsBlankUrl(FUrl);
    if (!QueryClose(true)) {
        if (!blank)
            plat::PostMessage(Handle(), orviPageMsg::Redirect);
        return -1;
    }
    FBrowser = ABrowser;
    if (blank)
        plat::SendMessage(FBrowser, orviPageMsg::ClosePage, plat::WPARAM(-1), plat::LPARAM(Handle()));
    else {
        TakeCookieUrl();
        plat::PostMessage(Handle(), orviPageMsg::NavigateNow, 0);
    }
    return 1;
}

void TOrviPageApp::DoNavigate(plat::WPARAM AWParam)
{
    if (AWParam != 0) {
        WaitLines(FBrowser, Handle(), orviPageMsg::NavigateNow, {FUrl, FBookmark, FHeaders});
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
        PostToBrowser(orviPageMsg::CloseAnswer, 1);
    }
}

void TOrviPageApp::ResponseCloseQuery()
{
    FIsCloseQueryIng = true;
    const bool canClose = QueryClose(false);
    if (canClose)
        Stop();
    FIsCloseQueryIng = false;
    PostToBrowser(orviPageMsg::CloseAnswer, canClose ? 1 : plat::WPARAM(-1));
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
        plat::PostMessage(Handle(), orviPageMsg::Activated);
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
    QueueLines(FBrowser, Handle(), orviPageMsg::SetUrl, {AUrl, FlagText(AIsAddToHistory)});
}

void TOrviPageApp::SetCaption(const QString &ACaption)
{
    if (FIsFloatPage)
        QueueString(Handle(), Handle(), orviPageMsg::FloatCaption, ACaption);
    else
        TOrviProxyPage::SetCaption(ACaption);
}

void TOrviPageApp::SetFinalUrl(const QString &AUrl)
{
    QueueString(FMainApp, Handle(), orviPageMsg::FinalUrl, AUrl);
}

void TOrviPageApp::UpdateApp(const QString &AUpdateUrl, const QString &AUpdateVerison, const QString &ACmd)
{
    QueueLines(FMainApp, Handle(), orviPageMsg::UpdateRequest, {AUpdateUrl, AUpdateVerison, ACmd});
}

void TOrviPageApp::ServiceControl(const QString &AService, bool AStart)
{
    if (!AService.isEmpty())
        QueueString(FMainApp, AStart ? 1 : 0, orviPageMsg::ServiceControl, AService);
}

void TOrviPageApp::ServiceRequest(const QString &AService, const QString &APath, const QString &ARequest,
                                  plat::HWND AFrom)
{
    if (AService.isEmpty())
        return;
    QueueString(FMainApp, AFrom, orviPageMsg::ServiceRequest, ServiceRequestText(AService, APath, ARequest));
}

plat::LRESULT TOrviPageApp::MsgBox(const QString &sText, const QString &sCaption, std::uint32_t uType)
{
    plat::SetForegroundWindow(FBrowser);
    return WaitLines(FBrowser, uType, orviPageMsg::MsgBox, {sText, sCaption});
}

plat::LRESULT TOrviPageApp::VIPGetStatus()
{
    return plat::SendMessage(FMainApp, orviPageMsg::VIPGetStatus);
}

void TOrviPageApp::GoBackPage()
{
    PostToBrowser(orviPageMsg::GoBack);
}

void TOrviPageApp::GoForwardPage()
{
    PostToBrowser(orviPageMsg::GoForward);
}

void TOrviPageApp::RefreshPage()
{
    PostToBrowser(orviPageMsg::Refresh);
}

void TOrviPageApp::UpdateButtonState()
{
    PostToBrowser(orviPageMsg::UpdateButtonState);
}

void TOrviPageApp::Activate()
{
    PostToBrowser(orviPageMsg::Activate);
}

void TOrviPageApp::FullScreen(bool AFullScreen, bool ASwitch)
{
    PostToBrowser(orviPageMsg::FullScreen, ASwitch ? 0 : AFullScreen ? 1 : 2);
}

void TOrviPageApp::PostShortCut(plat::WPARAM AKeyCode, plat::LPARAM AKeyData)
{
    if (!FIsFloatPage)
        plat::PostMessage(FBrowser, orviPageMsg::ShortCut, AKeyCode, AKeyData);
}

void TOrviPageApp::ClosePage()
{
    ClosePage(FIsFloatPage);
}

void TOrviPageApp::ClosePage(bool IsNeedQuery)
{
    PostToBrowser(orviPageMsg::ClosePage, IsNeedQuery ? 1 : 0);
}

void TOrviPageApp::CloseAllPopupDlg()
{
    plat::PostMessage(Handle(), orviPageMsg::ClosePopupDlgs);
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
    plat::PostMessage(Handle(), orviPageMsg::FloatReady);
}

void TOrviPageApp::IncrementCloseQuery()
{
    ++FCloseQuery;
}

void TOrviPageApp::DecrementCloseQuery()
{
    if (--FCloseQuery == 0)
        plat::PostMessage(Handle(), orviPageMsg::CloseQuery);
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
