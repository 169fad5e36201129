#include "OrviPage.h"

#include "FileLog.h"
#include "OrviApp.h"
#include "OrviBrowser.h"
#include "OrviCopyData.h"
#include "OrviMainApp.h"
#include "OrviMessages.h"
#include "OrviNetInfo.h"
#include "OrviPageApp.h"
#include "OrviPageForm.h"
#include "OrviPlatformSettings.h"
#include "OrviProtocol.h"
#include "OrviViewContainer.h"

#include <WindowWidget.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <utility>

namespace OrviPageImpl {

const QString AppListUrl = QStringLiteral("quillgrid://applist");

// The page's own answer of its buttons (1179): back in byte 1, forward in
// byte 0.
constexpr int CanGoBack = 0x100;
constexpr int CanGoForward = 0x1;
const QString Blank = QStringLiteral("空白页");

// An address under the console's list is recorded as "quillgrid://applist".
QString HistoryForm(const QString &AUrl)
{
    const QString console = OrviConsoleAppListUrl();
    if (console.isEmpty() || !AUrl.startsWith(console, Qt::CaseInsensitive))
        return AUrl;
    QString rest = AUrl.mid(console.size());
    if (rest.endsWith(u'/'))
        rest.chop(1);
    return AppListUrl + rest;
}

} // namespace OrviPageImpl

using namespace OrviPageImpl;

TOrviLocalPageWindowFactory &OrviLocalPageWindowFactory()
{
    static TOrviLocalPageWindowFactory factory = [](const QString &) { return NewLocalPageForm(); };
    return factory;
}

int OrviBarIndex(const QString &ABarName)
{
    if (ABarName == u"leftBar")
        return OrviLeftBar;
    if (ABarName == u"topBar")
        return OrviTopBar;
    return -1;
}

bool OrviIsConsoleAppList(const QString &AUrl, QString &ARest)
{
    const QString console = OrviConsoleAppListUrl();
    return !console.isEmpty() && TOrviProtocol::IsHttpProtocol(AUrl) && TOrviProtocol::SameUrl(AUrl, console, ARest);
}

QString OrviConsoleAppListUrl()
{
    const QString site = TOrviPlatformSettings::Current().ConsoleSite();
    return site.isEmpty() ? QString() : site + QStringLiteral("/console/applist");
}

TOrviPage::TOrviPage(TOrviBrowser &ABrowser, plat::HWND AHandle, pid_t AProcessId)
    : FBrowser(&ABrowser), FHandle(AHandle), FProcessId(AProcessId)
{
    if (FHandle != 0)
        Initialize();
}

TOrviPage::~TOrviPage()
{
    FProcessId = 0;
    LetWindowGo();
}

// A page window of a process hears that its record lets it go (unless
// told silently), and ends.
void TOrviPage::LetWindowGo(TLetGo AHow)
{
    if (FLocal) {
        // The window may be handling the message that closes its page, and
        // it leaves its panel now, which would free it with the browser.
        QWidget &widget = FLocal.release()->Widget();
        widget.hide();
        widget.setParent(nullptr);
        // The widget is freed once the event loop gets control back. release has already taken it
        // from FLocal, which would otherwise delete it a second time.
        widget.deleteLater();
        FHandle = 0;
        return;
    }
    if (FHandle == 0)
        return;
    // The notice is sent with a time limit, so a page that hangs cannot hold the browser for good;
    // Quit is posted after it and not waited for.
    if (AHow == TLetGo::Tell)
        plat::SendMessageTimeout(FHandle, orviMsg::LetWindowGo, 0, 0, 1000);
    plat::ShowWindow(FHandle, plat::SW_HIDE);
    plat::PostMessage(FHandle, orviMsg::Quit);
    FHandle = 0;
}

void TOrviPage::Bind(plat::HWND AHandle, pid_t AProcessId)
{
    FHandle = AHandle;
    FProcessId = AProcessId;
    FEnded = false;
    FLeaveAgreed = false;
    if (FHandle != 0)
        Initialize();
}

void TOrviPage::Initialize()
{
    // Cleared for every new window; RemotePage therefore sets FRemote only after this call.
    FRemote = 0;
    plat::ShowWindow(FHandle, plat::SW_HIDE);
    const TOrviMainApp *app = FBrowser->App();
    plat::PostMessage(FHandle, orviMsg::MainAppFound, 0, plat::LPARAM(app ? app->Handle() : 0));
    EmbedInPageWin();
}

// A local page is a widget of this process, which the panel holds as its
// child (the browser window places it): its window embedded as well would
// sit apart from it and leave the panel showing a first picture of it.
void TOrviPage::EmbedInPageWin()
{
    if (FHandle != 0 && FPageWin != 0 && !FLocal)
        plat::SetParent(FHandle, FPageWin);
}

bool TOrviPage::HasBar(int AIndex) const
{
    const auto index = std::size_t(AIndex);
    return FState.BarsVisible[index] && !FState.BarsUrl[index].isEmpty();
}

void TOrviPage::Navigate(const QString &AUrl, TOrviDataAccessType AType, bool AIsFormat, const QString &AHeaders,
                         const QString &ABookmark)
{
    QString url;
    QString rest;
    // The list's address is first put in its quillgrid form, because FUrl holds that form and both
    // the refresh test and ResetPageState compare with it.
    if (OrviIsConsoleAppList(AUrl, rest))
        url = AppListUrl + rest;
    else if (IsBlankUrl(AUrl))
        url = QStringLiteral("about:blank");
    else
        url = AIsFormat ? AUrl : EncodePageUrl(AUrl);
    if ((AType == datF5 || AType == datF5AndCtrl) && url == FUrl) {
        if (!ABookmark.isEmpty())
            SendCopyDataString(FHandle, orviMsg::GoToBookmark, FBrowser->Handle(), ABookmark);
        else
            plat::PostMessage(FHandle, orviMsg::RefreshOrder, 0, plat::LPARAM(AType));
        return;
    }
    // Read before ResetPageState, which replaces the whole state, kernel mode included, when the
    // address changes.
    const int previousKernel = FState.KernelMode;
    ResetPageState(url);
    if (url.startsWith(AppListUrl, Qt::CaseInsensitive))
        url = OrviConsoleAppListUrl() + url.mid(AppListUrl.size());
    EnsurePageProcess(previousKernel);
    // A page process that cannot be had leaves the page blank.
    if (FHandle == 0)
        return;
    // While this is set, SetCaption and SetUrl leave the history entry at FBookMark alone, since
    // it may still belong to the page being left.
    FNavigating = true;
    FBrowser->QueueLines(FHandle, orviMsg::NavigateOrder, FBrowser->Handle(),
                         {url, ABookmark, AHeaders, QString::number(int(AType))});
    if (!FBookMarking)
        AddHistoryEntry(url);
    FNavigating = false;
}

void TOrviPage::Float(const QString &AUrl, const QString &ABookmark)
{
    const QString url = EncodePageUrl(AUrl);
    // Must come before SetUrl: once FUrl equals the new address, ResetPageState returns at once
    // and the old page's state would stay.
    ResetPageState(url);
    SetUrl(url);
    EnsurePageProcess(FState.KernelMode);
    if (FHandle != 0)
        FBrowser->QueueLines(FHandle, orviMsg::SyncFloat, FBrowser->Handle(), {url, ABookmark});
}

void TOrviPage::ResetPageState(const QString &AUrl)
{
    if (AUrl == FUrl)
        return;
    const QString title = GetUrlTitle(AUrl);
    OrviPageRecord::TOrviPageState state;
    state.Caption = title == u"about:blank" ? Blank : title;
    state.BarsSize = FState.BarsSize;
    state.BarsUrl = FState.BarsUrl;
    state.BarsSkin = FState.BarsSkin;
    state.BarsVisible = FState.BarsVisible;
    state.BarsDesign = FState.BarsDesign;
    FState = state;
}

void TOrviPage::EnsurePageProcess(int APreviousKernelMode)
{
    // A page that ran in kernel mode 1, where GetIEVersion gives 8000, is not reused: its window
    // is told to quit and the record cleared, so the code below asks for a new page.
    if (FProcessId != 0 && APreviousKernelMode == 1 && GetIEVersion() == 8000) {
        plat::PostMessage(FHandle, orviMsg::Quit);
        FHandle = 0;
        FProcessId = 0;
    }
    if (FProcessId != 0)
        return;
    // A window held without a process id, as LocalPage and RemotePage leave it, is asked to close
    // before it is let go.
    if (FHandle != 0)
        plat::SendMessageTimeout(FHandle, orviMsg::CloseQuery, 0, 0, 1000);
    LetWindowGo();
    FBrowser->CreatePage(*this);
}

// With entries D, C, B, A and FBookMark 2 (at B), a new E drops D and C and gives E, B, A with
// FBookMark 0. The limit is tested only at the newest entry, because erasing has already made
// room.
void TOrviPage::AddHistoryEntry(const QString &AUrl)
{
    const QString url = HistoryForm(AUrl);
    if (FBookMark > 0) {
        FHistory.erase(FHistory.begin(), FHistory.begin() + FBookMark);
        FBookMark = 0;
    } else if (FHistory.size() >= std::size_t(HistoryLimit)) {
        FHistory.pop_back();
    }
    FUrl = url;
    FHistory.push_front({url, FState.Caption});
}

int TOrviPage::ButtonState() const
{
    return FHandle == 0 ? 0 : int(plat::SendMessage(FHandle, orviMsg::ButtonState));
}

// AStep +1 goes back (older entries), -1 forward.
void TOrviPage::StepHistory(int AStep, plat::UINT AOwnMessage, int AOwnState, int AIndex, bool ANavigate)
{
    // The page's own history goes first: if its button state allows the step, it gets the order
    // with AIndex and the record's history stays as it is.
    if (ButtonState() & AOwnState) {
        plat::SendMessage(FHandle, AOwnMessage, plat::WPARAM(AIndex));
        return;
    }
    // With 3 entries and FBookMark 2, a step back gives 3, past the oldest, and nothing happens;
    // at 0 a step forward gives -1.
    const int target = FBookMark + AStep;
    if (target < 0 || target >= int(FHistory.size()))
        return;
    FBookMarking = true;
    FBookMark = target;
    const QString url = FHistory[std::size_t(target)].Url;
    if (ANavigate)
        Navigate(url, datComm, true, QString(), QString());
    else
        SendCopyDataLines(FBrowser->Handle(), orviMsg::NavigateNow, FHandle, {url, QString(), QString()});
    // A flag still set means the step stands; one cleared during the navigation means it does not,
    // and FBookMark returns to where it was, say from 1 to 0.
    if (FBookMarking) {
        FBookMarking = false;
        FUrl = url;
    } else {
        FBookMark -= AStep;
    }
}

void TOrviPage::GoBack(int AIndex, bool ANavigate)
{
    StepHistory(1, orviMsg::GoBackOrder, CanGoBack, AIndex, ANavigate);
}

void TOrviPage::GoForward(int AIndex, bool ANavigate)
{
    StepHistory(-1, orviMsg::GoForwardOrder, CanGoForward, AIndex, ANavigate);
}

bool TOrviPage::GetCanBack() const
{
    // The cast to int matters for an empty history: 0 < -1 is false, while an unsigned size less 1
    // would wrap to a huge number.
    return (ButtonState() & CanGoBack) != 0 || FBookMark < int(FHistory.size()) - 1;
}

bool TOrviPage::GetCanForward() const
{
    return (ButtonState() & CanGoForward) != 0 || FBookMark > 0;
}

// Answers of unknown size: 8192 bytes, doubled while the answer is larger,
// at most 3 queries.
int TOrviPage::WebHistory(plat::UINT AQuery, QStringList &AList) const
{
    std::uint32_t capacity = 8192;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QByteArray stream(qsizetype(capacity), '\0');
        std::uint32_t size = 0;
        if (SendCopyDataQuery(FHandle, AQuery, stream, size) == 0)
            return 0;
        // An answer of 20000 bytes does not fit at 8192 or 16384 and fits at 32768; one larger
        // than that gives 0.
        if (size <= capacity) {
            for (const QString &line : QString::fromUtf8(stream).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                AList.append(line);
            return int(AList.size());
        }
        capacity *= 2;
    }
    return 0;
}

int TOrviPage::GetWebBackHistory(QStringList &AList) const
{
    return GetCanBack() ? WebHistory(orviMsg::BackHistory, AList) : 0;
}

int TOrviPage::GetWebForwardHistory(QStringList &AList) const
{
    return GetCanForward() ? WebHistory(orviMsg::ForwardHistory, AList) : 0;
}

void TOrviPage::Activate(bool AActivate)
{
    plat::TRect rect;
    if (AActivate && FPageWin != 0 && plat::GetWindowRect(FPageWin, rect))
        AdjustSize(rect.Right - rect.Left, rect.Bottom - rect.Top);
    plat::PostMessage(FHandle, orviMsg::ActivateOrder, AActivate ? plat::WPARAM(-1) : 0,
                      plat::LPARAM(FBrowser->Handle()));
}

void TOrviPage::Activate(bool AActivate, int AWidth, int AHeight)
{
    if (AActivate)
        AdjustSize(AWidth, AHeight);
    plat::PostMessage(FHandle, orviMsg::ActivateOrder, AActivate ? plat::WPARAM(-1) : 0,
                      plat::LPARAM(FBrowser->Handle()));
}

void TOrviPage::AdjustSize(int AWidth, int AHeight)
{
    if (FHandle != 0)
        plat::SendMessageTimeout(FHandle, orviMsg::ResizePage, plat::WPARAM(AWidth), AHeight, 1000);
}

bool TOrviPage::CloseQuery()
{
    // Posted, not sent: true comes back at once and does not mean that the page has agreed.
    if (FHandle != 0)
        plat::PostMessage(FHandle, orviMsg::CloseQuery);
    return true;
}

void TOrviPage::AskToLeave(const QString &AUrl)
{
    // Stored before the question goes out, because TakeLeaveAnswer hands this address out when the
    // page agrees.
    FLeaveUrl = AUrl;
    CloseQuery();
}

QString TOrviPage::TakeLeaveAnswer(bool AAgreed)
{
    // The agreement is remembered so that EnterPageUrl does not ask again. The address is taken
    // out either way, so a refusal drops it and a second answer gives an empty text.
    FLeaveAgreed = AAgreed;
    const QString url = std::exchange(FLeaveUrl, QString());
    return AAgreed ? url : QString();
}

void TOrviPage::GoHome()
{
    Navigate(QStringLiteral("quillgrid://home"), datComm, false, QString(), QString());
}

void TOrviPage::GoStop()
{
    plat::PostMessage(FHandle, orviMsg::StopOrder);
}

void TOrviPage::Refresh(TOrviDataAccessType AType)
{
    plat::PostMessage(FHandle, orviMsg::RefreshOrder, 0, plat::LPARAM(AType));
}

void TOrviPage::PostCommand(plat::WPARAM ACommand, plat::LPARAM AData)
{
    plat::PostMessage(FHandle, orviMsg::CommandOrder, ACommand, AData);
}

bool TOrviPage::SendCommand(plat::WPARAM ACommand, plat::LPARAM AData)
{
    return plat::SendMessage(FHandle, orviMsg::CommandOrder, ACommand, AData) != 0;
}

void TOrviPage::GotoBookmark(const QString &ABookmark)
{
    if (!ABookmark.isEmpty())
        SendCopyDataString(FHandle, orviMsg::GoToBookmark, FBrowser->Handle(), ABookmark);
}

void TOrviPage::UpdateDesignMode(bool ADesign)
{
    plat::PostMessage(FHandle, orviMsg::BarDesignMode, ADesign ? plat::WPARAM(-1) : 0);
}

void TOrviPage::UpdateSkin(const QString &ASkin)
{
    FBrowser->QueueString(FHandle, orviMsg::BarSkin, FBrowser->Handle(), ASkin);
}

void TOrviPage::SetCaption(const QString &AValue)
{
    if (AValue == FState.Caption)
        return;
    FState.Caption = AValue;
    if (!FNavigating && std::size_t(FBookMark) < FHistory.size())
        FHistory[std::size_t(FBookMark)].Caption = AValue;
}

void TOrviPage::SetUrl(const QString &AValue, bool AAddToHistory)
{
    const QString url = HistoryForm(AValue);
    if (url == FUrl)
        return;
    if (AAddToHistory) {
        AddHistoryEntry(url);
        return;
    }
    // Without AAddToHistory the current entry is rewritten in place, so going back does not lead
    // to the replaced address.
    FUrl = url;
    if (!FNavigating && std::size_t(FBookMark) < FHistory.size())
        FHistory[std::size_t(FBookMark)] = {url, FState.Caption};
}

void TOrviPage::SetPageWin(plat::HWND AValue)
{
    if (AValue == FPageWin)
        return;
    FPageWin = AValue;
    if (!FLoading)
        EmbedInPageWin();
}

void TOrviPage::Loaded()
{
    if (!FLoading)
        return;
    FLoading = false;
    if (FHandle != 0 && FPageWin != 0)
        plat::ShowWindow(FHandle, plat::SW_SHOW);
}

// A page window made in this process, or on request, starts from the
// address: the page is asked to close, and a new address enters the history.
void TOrviPage::EnterPageUrl(const QString &AUrl)
{
    // A page that agreed to be left has been asked already.
    if (!FLeaveAgreed)
        CloseQuery();
    // During a step through the history the entry exists already, so no new one is added.
    if (!FBookMarking && AUrl != FUrl) {
        ResetPageState(AUrl);
        AddHistoryEntry(AUrl);
    }
}

// Initialize has put the window into its container; it is told it is active.
void TOrviPage::ShowInPageWin()
{
    plat::SendMessage(FHandle, orviMsg::ActivateOrder, 1, plat::LPARAM(FBrowser->Handle()));
}

IOrviLocalPageWindow *TOrviPage::LocalPage(const QString &AUrl)
{
    EnterPageUrl(AUrl);
    // With no process id, the next Navigate to another address lets this window go and asks for a
    // page process.
    FProcessId = 0;
    LetWindowGo();
    // FLocal is filled before Initialize, because EmbedInPageWin tests it to leave a local page
    // alone. The caller gets a plain pointer; the record keeps ownership until LetWindowGo.
    FLocal = OrviLocalPageWindowFactory()(AUrl);
    FHandle = FLocal->Handle();
    Initialize();
    ShowInPageWin();
    return FLocal.get();
}

plat::HWND TOrviPage::RemotePage(plat::HWND ARemote, const QString &AUrl)
{
    EnterPageUrl(AUrl);
    FProcessId = 0;
    LetWindowGo(TLetGo::Silently);
    // The answer to the message is the page window's handle; 0 means there is none, and the record
    // stays without a window.
    const auto window = plat::HWND(SendCopyDataString(ARemote, orviMsg::NavigateNow, FBrowser->Handle(), AUrl));
    if (window == 0)
        return 0;
    FHandle = window;
    Initialize();
    FRemote = ARemote;
    ShowInPageWin();
    return window;
}
