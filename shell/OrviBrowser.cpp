/*
 * Keeps the page records of one browser window and connects them with their page processes. A
 * record is owned by a tab, by the list of hidden pages or by one of two bar slots, and incoming
 * messages are matched to it by window handle or process id. A change is stored in the record
 * first, and the result tells the caller whether the visible window is affected. New pages are not
 * built here directly: an order is sent to the browser's own window, and the page is picked up
 * once that send returns.
 */
#include "OrviBrowser.h"

#include "FileLog.h"
#include "OrviApp.h"
#include "OrviCopyData.h"
#include "OrviCopyLines.h"
#include "OrviError.h"
#include "OrviMainApp.h"
#include "OrviMessages.h"
#include "OrviPage.h"
#include "OrviProtocol.h"
#include "OrviThreadPool.h"

#include <WindowWidget.h>

#include <QtCore/QVariant>
#include <QtGui/QIcon>
#include <QtWidgets/QTabBar>

#include <algorithm>

namespace OrviBrowserImpl {

// The tab holds a bare address, not ownership. A tab without data converts to 0 and so to null,
// which stands for a blank tab.
TOrviPage *PageData(const QVariant &AData)
{
    return reinterpret_cast<TOrviPage *>(AData.value<quintptr>());
}

QString Flag(bool AValue)
{
    return AValue ? QStringLiteral("T") : QStringLiteral("F");
}

// A page opened in the client's scheme keeps it: what its page reports
// later (after a save, a refresh, a step back) is the http(s) address behind
// that scheme, and the user is to see the address he opened.
QString InPageScheme(const QString &ACurrent, const QString &AReported)
{
    const QString behind = TOrviProtocol::AnalyzeUrlProtocol(ACurrent, nullptr);
    // The scheme is kept just while the reported address has the same protocol and domain as the
    // one behind it. Once the page has moved to another site, the reported address is shown as it
    // is.
    if (behind.isEmpty() || TOrviProtocol::GetProtocol(behind) != TOrviProtocol::GetProtocol(AReported)
        || TOrviProtocol::GetDomain(behind).compare(TOrviProtocol::GetDomain(AReported), Qt::CaseInsensitive) != 0)
        return AReported;
    // An https address goes behind the client's scheme whole; another one loses its protocol
    // first.
    const QString rest = TOrviProtocol::IsHttpsProtocol(AReported) ? AReported : TOrviProtocol::DeleteProtocol(AReported);
    return TOrviProtocol::Scheme.toString() + rest;
}

} // namespace OrviBrowserImpl

using namespace OrviBrowserImpl;

// With an application the thread pool and the supply of page processes are shared with it. Without
// one the browser makes its own pool, and TakePageProcess must be set from outside before a page
// can get a process.
TOrviBrowser::TOrviBrowser(plat::HWND AHandle, QTabBar &ATabs, TOrviMainApp *AApp)
    : FHandle(AHandle), FTabs(ATabs), FApp(AApp),
      FPool(AApp ? AApp->ThreadPool() : TspRef<OrviThreadIntfs::IThreadService>(spNew<TOrviThreadPool>(2)))
{
    if (FApp)
        TakePageProcess = [app = FApp] { return app->TakePageProcess(); };
}

TOrviBrowser::~TOrviBrowser()
{
    // The tabs forget their pages first, so that a lookup made while the records are destroyed
    // finds null and not a freed record.
    for (int tab = FTabs.count() - 1; tab >= 0; --tab)
        FTabs.setTabData(tab, QVariant());
    while (!FTabPages.empty())
        FTabPages.pop_back();
    FBars = {};
    FHidePages.clear();
    // A pool taken from the application is still used by others and must keep running.
    if (!FApp)
        FPool->Terminate();
    // Goes last, because the code above still works on the tab bar, which may belong to this
    // window.
    FWindow.reset();
}

void TOrviBrowser::AdoptWindow(std::unique_ptr<QWidget> AWindow)
{
    FWindow = std::move(AWindow);
}

bool TOrviBrowser::IsForeground() const
{
    return FTabs.window()->isActiveWindow();
}

void TOrviBrowser::QueueLines(plat::HWND ADest, plat::UINT ACode, plat::WPARAM AFrom, const QStringList &ALines) const
{
    // The task captures copies of its arguments, so the caller's list may go at once. Sending
    // happens in the pool and does not hold up the calling thread.
    FPool->PushTask(MakeSendTask([=] { SendCopyDataLines(ADest, ACode, AFrom, ALines); }), 0);
}

void TOrviBrowser::QueueString(plat::HWND ADest, plat::UINT ACode, plat::WPARAM AFrom, const QString &AText) const
{
    FPool->PushTask(MakeSendTask([=] { SendCopyDataString(ADest, ACode, AFrom, AText); }), 0);
}

bool TOrviBrowser::CreatePage(TOrviPage &APage)
{
    const TOrviProcessInfo process = TakePageProcess ? TakePageProcess() : TOrviProcessInfo();
    // No supplier and no available process look the same here: a zero window. The page stays as it
    // was, and the error is posted instead of thrown.
    if (process.hMainForm == 0) {
        PostAppError(3);
        return false;
    }
    APage.Bind(process.hMainForm, process.dwProcessId);
    return true;
}

std::unique_ptr<TOrviPage> TOrviBrowser::NewProcessPage()
{
    // The record starts with handle and process id 0 and is in none of the lists yet; the caller
    // owns it and decides where it goes.
    auto page = std::make_unique<TOrviPage>(*this, 0, 0);
    if (!CreatePage(*page))
        return nullptr;
    return page;
}

// Returns whether the ended process belonged to this browser, not whether the repair worked: it is
// true as well when no new process could be had and the page is marked as ended.
bool TOrviBrowser::RepairPage(pid_t AProcessId)
{
    TOrviPage *page = FindPageFromId(AProcessId);
    if (!page)
        return false;
    if (!CreatePage(*page)) {
        page->SetEnded();
        return true;
    }
    // The fresh process shows the error page for the address instead of
    // loading it again unasked: what the page held is gone, and the user
    // reloads it with "刷新".
    QueueLines(page->Handle(), orviMsg::PageEnded, FHandle, {page->Url(), QString()});
    // The page has been bound again by now, so this handle is the new process's window.
    plat::SendMessage(FHandle, orviMsg::ProcessExited, 0, plat::LPARAM(page->Handle()));
    return true;
}

TOrviPage *TOrviBrowser::TabPage(int AIndex) const
{
    // An index of -1 gives null, so the result of FindTab can be passed in without a test.
    return AIndex < 0 || AIndex >= FTabs.count() ? nullptr : PageData(FTabs.tabData(AIndex));
}

void TOrviBrowser::SetTabPage(int AIndex, std::unique_ptr<TOrviPage> APage)
{
    // The pointer is taken before ownership moves into the list below. Tab data and list have to
    // change together; the list follows the order of insertion, not that of the tabs.
    FTabs.setTabData(AIndex, QVariant::fromValue(quintptr(APage.get())));
    APage->SetBrowser(*this);
    FTabPages.push_back(std::move(APage));
}

std::unique_ptr<TOrviPage> TOrviBrowser::TakeTabPage(int AIndex)
{
    TOrviPage *page = TabPage(AIndex);
    const auto found = std::find_if(FTabPages.begin(), FTabPages.end(),
                                    [page](const auto &AOwned) { return AOwned.get() == page; });
    // A blank tab ends here with null and is left unchanged.
    if (!page || found == FTabPages.end())
        return nullptr;
    std::unique_ptr<TOrviPage> taken = std::move(*found);
    FTabPages.erase(found);
    // The tab itself stays but turns blank, so it does not point to a page that now belongs to the
    // caller.
    FTabs.setTabData(AIndex, QVariant());
    return taken;
}

TOrviPage *TOrviBrowser::ActivePage() const
{
    return TabPage(FTabs.currentIndex());
}

int TOrviBrowser::FindTab(const TOrviPage *APage) const
{
    // The null test matters: without it a null page would match the first blank tab.
    for (int tab = 0; APage && tab < FTabs.count(); ++tab)
        if (TabPage(tab) == APage)
            return tab;
    return -1;
}

int TOrviBrowser::FindTab(plat::HWND AWnd) const
{
    // Zero is refused because a page that has not been bound has handle 0 too.
    for (int tab = 0; AWnd != 0 && tab < FTabs.count(); ++tab)
        if (const TOrviPage *page = TabPage(tab); page && page->Handle() == AWnd)
            return tab;
    return -1;
}

int TOrviBrowser::GetTabCount() const
{
    return FTabs.count();
}

// Searches the tabs from the right, then the hidden pages, so the rightmost of several equal
// addresses wins. The comparison is exact, so callers encode the address first, as ChangeUrl does
// before storing it.
TOrviPage *TOrviBrowser::FindPage(const QString &AUrl) const
{
    for (int tab = FTabs.count() - 1; tab >= 0; --tab)
        if (TOrviPage *page = TabPage(tab); page && page->Url() == AUrl)
            return page;
    for (const auto &page : FHidePages)
        if (page->Url() == AUrl)
            return page.get();
    return nullptr;
}

// Searches the tabs from the left, ignoring case, and leaves hidden pages out. An empty name would
// match an unnamed page; NewPage asks just for names that are not empty.
TOrviPage *TOrviBrowser::FindPageByName(const QString &AName) const
{
    for (int tab = 0; tab < FTabs.count(); ++tab)
        if (TOrviPage *page = TabPage(tab); page && page->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return page;
    return nullptr;
}

TOrviPage *TOrviBrowser::FindPageFromId(pid_t AProcessId) const
{
    // Pages without a process have the id 0, so 0 must not count as a match.
    if (AProcessId == 0)
        return nullptr;
    for (const auto &bar : FBars)
        if (bar && bar->ProcessId() == AProcessId)
            return bar.get();
    for (int tab = 0; tab < FTabs.count(); ++tab)
        if (TOrviPage *page = TabPage(tab); page && page->ProcessId() == AProcessId)
            return page;
    for (const auto &page : FHidePages)
        if (page->ProcessId() == AProcessId)
            return page.get();
    return nullptr;
}

TOrviPage *TOrviBrowser::FindPageFromWnd(plat::HWND AWnd) const
{
    if (AWnd == 0)
        return nullptr;
    // Bars come first, then tabs, then hidden pages, the same order as in the search by process
    // id.
    if (TOrviPage *bar = FindBarFromWnd(AWnd))
        return bar;
    if (TOrviPage *page = TabPageOf(AWnd))
        return page;
    for (const auto &page : FHidePages)
        if (page->Handle() == AWnd)
            return page.get();
    return nullptr;
}

TOrviPage *TOrviBrowser::TabPageOf(plat::HWND AWnd) const
{
    return TabPage(FindTab(AWnd));
}

TOrviPage *TOrviBrowser::FindBar(const QString &ABarName) const
{
    const int index = OrviBarIndex(ABarName);
    return index < 0 ? nullptr : Bar(index);
}

TOrviPage *TOrviBrowser::FindBarFromWin(plat::HWND ABarWin) const
{
    for (std::size_t index = 0; index < FBarWins.size(); ++index)
        if (ABarWin != 0 && FBarWins[index] == ABarWin)
            return FBars[index].get();
    // A null result can also mean a known bar window whose page has not been created yet.
    return nullptr;
}

TOrviPage *TOrviBrowser::FindBarFromWnd(plat::HWND AWnd) const
{
    for (const auto &bar : FBars)
        if (bar && AWnd != 0 && bar->Handle() == AWnd)
            return bar.get();
    return nullptr;
}

// Creates the bar's page when it is first needed. If no process can be had the slot is emptied
// again, so the next call makes a new attempt. The index is not checked here; callers have to pass
// a valid one.
TOrviPage *TOrviBrowser::EnsureBar(int AIndex)
{
    auto &bar = FBars[std::size_t(AIndex)];
    if (!bar) {
        bar = std::make_unique<TOrviPage>(*this, 0, 0);
        bar->SetPageWin(BarWin(AIndex));
        if (!CreatePage(*bar))
            bar.reset();
    }
    return bar.get();
}

TOrviPage *TOrviBrowser::GetLastHidePage() const
{
    return FHidePages.empty() ? nullptr : FHidePages.back().get();
}

bool TOrviBrowser::IsHidePage(const TOrviPage *APage) const
{
    return std::any_of(FHidePages.begin(), FHidePages.end(), [APage](const auto &AOwned) { return AOwned.get() == APage; });
}

// Ties a bar's container window and its show-or-hide callback to the bar's slot. An unknown bar
// name is ignored.
void TOrviBrowser::InitBar(const QString &ABarName, plat::HWND ABarWin, TBarVisibleProc AVisibleProc)
{
    const int index = OrviBarIndex(ABarName);
    if (index < 0)
        return;
    FBarWins[std::size_t(index)] = ABarWin;
    FSetBarsVisbleProc[std::size_t(index)] = std::move(AVisibleProc);
}

void TOrviBrowser::SetBarVisibleByBarWin(plat::HWND ABarWin, bool AVisible)
{
    for (std::size_t index = 0; index < FBarWins.size(); ++index)
        if (ABarWin != 0 && FBarWins[index] == ABarWin)
            SetBarVisibleByIndex(int(index), AVisible);
}

void TOrviBrowser::SetBarVisibleByIndex(int AIndex, bool AVisible)
{
    if (AIndex < 0 || AIndex > 1)
        return;
    // A bar whose callback has not been set is skipped, as calling an empty std::function would
    // throw.
    if (const TBarVisibleProc &proc = FSetBarsVisbleProc[std::size_t(AIndex)])
        proc(AVisible);
}

bool TOrviBrowser::FreeBars()
{
    FBars = {};
    return true;
}

void TOrviBrowser::ActivateBar(int AIndex, bool AActivate)
{
    if (TOrviPage *bar = Bar(AIndex))
        bar->Activate(AActivate);
}

void TOrviBrowser::ReSizeBar(plat::HWND ABarWin, int AWidth, int AHeight)
{
    // Only the size changes: the flags make the call ignore the position 0, 0 and the HWND_TOP
    // argument, and keep the bar from taking the activation.
    if (const TOrviPage *bar = FindBarFromWin(ABarWin))
        plat::SetWindowPos(bar->Handle(), plat::HWND_TOP, 0, 0, AWidth, AHeight,
                           plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

bool TOrviBrowser::ActivatePageIsAboutBlank() const
{
    // True for a blank current tab and also when there is no tab at all.
    return ActivePage() == nullptr;
}

void TOrviBrowser::Activate(const TOrviPage *APage)
{
    if (const int tab = FindTab(APage); tab >= 0)
        FTabs.setCurrentIndex(tab);
}

void TOrviBrowser::Activate(const QString &AUrl)
{
    Activate(FindPage(EncodePageUrl(AUrl)));
}

void TOrviBrowser::AddHidePage(std::unique_ptr<TOrviPage> APage)
{
    if (!APage || IsHidePage(APage.get()))
        return;
    // Posted before the move below, after which APage is empty and its handle can no longer be
    // read.
    plat::PostMessage(APage->Handle(), orviMsg::HidePage, 0, 1);
    APage->SetBrowser(*this);
    FHidePages.push_back(std::move(APage));
}

// Lists the bars, then the tabs from right to left. Pages without a process are skipped, and
// hidden pages do not take part in broadcasts.
std::vector<plat::HWND> TOrviBrowser::GetBroadcastList() const
{
    std::vector<plat::HWND> windows;
    for (int index : {OrviTopBar, OrviLeftBar})
        if (const TOrviPage *bar = Bar(index); bar && bar->ProcessId() != 0)
            windows.push_back(bar->Handle());
    for (int tab = FTabs.count() - 1; tab >= 0; --tab)
        if (const TOrviPage *page = TabPage(tab); page && page->ProcessId() != 0)
            windows.push_back(page->Handle());
    return windows;
}

void TOrviBrowser::BroadcastMsg(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam) const
{
    // Messages are posted, so a page that hangs does not stop the others from getting theirs.
    for (plat::HWND window : GetBroadcastList())
        plat::PostMessage(window, AMsg, AWParam, ALParam);
}

bool TOrviBrowser::IsActiveTabPage(const TOrviPage *APage) const
{
    // On a blank tab ActivePage is null as well, so without the first test an unknown page would
    // count as the active one.
    return APage && APage == ActivePage();
}

// The pattern of most methods below: the value is stored for whichever page the window belongs to,
// and true means that this page is in the active tab, so the caller has to refresh what the
// browser window shows. An unknown window yields false.
bool TOrviBrowser::ChangeCaption(plat::HWND AWnd, const QString &ACaption)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    if (page)
        page->SetCaption(ACaption);
    return IsActiveTabPage(page);
}

bool TOrviBrowser::ChangeConstraints(plat::HWND AWnd, plat::WPARAM ASize)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    if (!page)
        return false;
    OrviPageRecord::TOrviPageState &state = page->State();
    // The size comes packed, width in the low 16 bits and height in the next 16: 0x02580320 is 800
    // by 600.
    const int width = int(ASize & 0xFFFF);
    const int height = int((ASize >> 16) & 0xFFFF);
    const bool changed = state.MinWidth != width || state.MinHeight != height;
    state.MinWidth = width;
    state.MinHeight = height;
    // A bar is not a tab page, but its minimum counts in GetMinWidth and GetMinHeight, so its
    // change is reported too.
    if (FindBarFromWnd(AWnd))
        return changed;
    return changed && IsActiveTabPage(page);
}

bool TOrviBrowser::ChangeSplitter(plat::HWND AWnd, int AColor, int ASize)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    if (!page)
        return false;
    // This one value leaves the colour as it is, and a negative size leaves the size, so a caller
    // can change either alone.
    if (AColor != 0x1FFFFFFF)
        page->State().SplitterColor = AColor;
    if (ASize >= 0)
        page->State().SplitterSize = ASize;
    return IsActiveTabPage(page) || page == Bar(OrviLeftBar);
}

bool TOrviBrowser::ChangeStateBar(plat::HWND AWnd, int AIndex, const QString &AText)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    // The status bar has three texts, 0 to 2; another index is refused before it reaches the
    // array.
    if (!page || AIndex < 0 || AIndex > 2)
        return false;
    page->State().StateBar[std::size_t(AIndex)] = AText;
    return IsActiveTabPage(page);
}

bool TOrviBrowser::ChangeStateBarVisible(plat::HWND AWnd, bool AVisible)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    if (page)
        page->State().StateBarVisible = AVisible;
    return IsActiveTabPage(page);
}

bool TOrviBrowser::ChangeAbout(plat::HWND AWnd, const QString &ACaption, const QString &AUrl)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    if (page) {
        page->State().AboutCaption = ACaption;
        page->State().AboutUrl = AUrl;
    }
    return IsActiveTabPage(page);
}

bool TOrviBrowser::ChangeExtendLinks(plat::HWND AWnd, const QString &ALinks)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    if (page)
        page->State().ExtendLinkConfig = ALinks;
    return IsActiveTabPage(page);
}

bool TOrviBrowser::ChangePageName(plat::HWND AWnd, const QString &AName)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    if (page)
        page->SetName(AName);
    return IsActiveTabPage(page);
}

bool TOrviBrowser::ChangeKernel(plat::HWND AWnd, int AKernelMode)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    if (page)
        page->State().KernelMode = AKernelMode;
    return IsActiveTabPage(page);
}

bool TOrviBrowser::ChangeTabState(plat::HWND AWnd, int AState)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    // The state itself is not stored. For a hidden page that reports 2, the window is told to let
    // go, and the wait ends after 1000 ms so that a hanging page cannot block the browser.
    if (page && AState == 2 && IsHidePage(page))
        plat::SendMessageTimeout(AWnd, orviMsg::LetWindowGo, 0, 0, 1000);
    return IsActiveTabPage(page);
}

bool TOrviBrowser::ChangeUrl(plat::HWND AWnd, const QString &AUrl, bool AIsAddToHistory)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    if (!page)
        return false;
    const QString url = EncodePageUrl(InPageScheme(page->Url(), AUrl));
    // Without history the current address is replaced. With it an entry is added just for a
    // different address, so a page that reports the same one again leaves no duplicate.
    if (!AIsAddToHistory)
        page->SetUrl(url);
    else if (url != page->Url())
        page->AddHistoryEntry(url);
    return IsActiveTabPage(page);
}

// 1173 to the window: the bar shown when the page has it.
bool TOrviBrowser::PostBarLayout(const TOrviPage &APage, int AIndex) const
{
    // The first parameter is -1 to show the bar and 0 to hide it; the second names the bar's
    // container window.
    plat::PostMessage(FHandle, orviMsg::BarLayout, APage.HasBar(AIndex) ? plat::WPARAM(-1) : 0,
                      plat::LPARAM(BarWin(AIndex)));
    return true;
}

bool TOrviBrowser::ChangeBarUrl(plat::HWND AWnd, const QString &ABarName, const QString &AUrl)
{
    // Bar settings belong to a tab page, so messages from hidden pages and from the bars
    // themselves end below with false.
    TOrviPage *page = TabPageOf(AWnd);
    const int index = OrviBarIndex(ABarName);
    if (!page || index < 0)
        return false;
    const QString url = AUrl.isEmpty() ? QString() : EncodePageUrl(AUrl);
    page->State().BarsUrl[std::size_t(index)] = url;
    // For a background tab the address is just remembered; the bars are shared by all tabs and
    // must not change now.
    if (!IsActiveTabPage(page))
        return false;
    // An empty address takes the bar away: it is deactivated and its layout closed, but its page
    // and process are kept for later use.
    if (url.isEmpty()) {
        ActivateBar(index, false);
        plat::PostMessage(FHandle, orviMsg::BarLayout, 0, plat::LPARAM(BarWin(index)));
        return true;
    }
    // If no process can be had for the bar, navigation is skipped and the layout message still
    // goes out.
    if (TOrviPage *bar = EnsureBar(index)) {
        WriteLog(QStringLiteral("ChangeBarUrl:Bar.Navigate"), TLogLevel::Info);
        bar->Navigate(url, datComm, false, QString(), QString());
        WriteLog(QStringLiteral("ChangeBarUrl:Bar.Activate"), TLogLevel::Info);
        bar->Activate(true);
    }
    WriteLog(QStringLiteral("ChangeBarUrl:UpdateBar"), TLogLevel::Info);
    return PostBarLayout(*page, index);
}

bool TOrviBrowser::ChangeBarVisible(plat::HWND AWnd, const QString &ABarName, bool AVisible)
{
    TOrviPage *page = TabPageOf(AWnd);
    const int index = OrviBarIndex(ABarName);
    if (!page || index < 0)
        return false;
    page->State().BarsVisible[std::size_t(index)] = AVisible;
    // The layout is posted for the active tab alone; PostBarLayout then asks the page whether it
    // has the bar.
    return IsActiveTabPage(page) && PostBarLayout(*page, index);
}

bool TOrviBrowser::ChangeBarDesignMode(plat::HWND AWnd, const QString &ABarName, bool ADesign)
{
    TOrviPage *page = TabPageOf(AWnd);
    const int index = OrviBarIndex(ABarName);
    if (!page || index < 0)
        return false;
    page->State().BarsDesign[std::size_t(index)] = ADesign;
    if (!IsActiveTabPage(page))
        return false;
    // The bar's page may not exist yet; the mode is in the record either way.
    if (TOrviPage *bar = Bar(index))
        bar->UpdateDesignMode(ADesign);
    return true;
}

bool TOrviBrowser::ChangeBarSkin(plat::HWND AWnd, const QString &ABarName, const QString &ASkin)
{
    TOrviPage *page = TabPageOf(AWnd);
    const int index = OrviBarIndex(ABarName);
    if (!page || index < 0)
        return false;
    page->State().BarsSkin[std::size_t(index)] = ASkin;
    if (!IsActiveTabPage(page))
        return false;
    if (TOrviPage *bar = Bar(index))
        bar->UpdateSkin(ASkin);
    return true;
}

void TOrviBrowser::ClosePage(plat::HWND AWnd, bool AIsFreeTab)
{
    ClosePage(FindPageFromWnd(AWnd), AIsFreeTab);
}

// Takes the record out of whichever place owns it and destroys it on return. Pointers to the page,
// APage included, are invalid afterwards.
void TOrviBrowser::ClosePage(TOrviPage *APage, bool AIsFreeTab)
{
    if (!APage)
        return;
    // Holds the page until the function ends, so the tab is already detached or removed when the
    // page is destroyed.
    std::unique_ptr<TOrviPage> record;
    if (const int tab = FindTab(APage); tab >= 0) {
        record = TakeTabPage(tab);
        if (AIsFreeTab)
            FTabs.removeTab(tab);
        else
            FTabs.setTabIcon(tab, QIcon());
    } else if (IsHidePage(APage)) {
        const auto found = std::find_if(FHidePages.begin(), FHidePages.end(),
                                        [APage](const auto &AOwned) { return AOwned.get() == APage; });
        record = std::move(*found);
        FHidePages.erase(found);
    } else {
        for (auto &bar : FBars)
            if (bar.get() == APage)
                record = std::move(bar);
    }
}

void TOrviBrowser::QueryClosePage(plat::HWND AWnd, bool AIsFreeTab)
{
    TOrviPage *page = FindPageFromWnd(AWnd);
    // The page may refuse to close, and then nothing changes.
    if (page && page->CloseQuery())
        ClosePage(page, AIsFreeTab);
}

int TOrviBrowser::GetMinWidth() const
{
    const TOrviPage *page = ActivePage();
    if (!page)
        return 0;
    int width = page->State().MinWidth;
    // The left bar stands beside the page, so its size and the splitter are added; the top bar
    // spans both, so the larger value counts. With a page of 600, a splitter of 4, a left bar of
    // 200 and a top minimum of 900 the result is 804, raised to 900.
    if (const TOrviPage *left = Bar(OrviLeftBar); left && page->HasBar(OrviLeftBar))
        width += page->State().SplitterSize + page->State().BarsSize[OrviLeftBar];
    if (const TOrviPage *top = Bar(OrviTopBar); top && page->HasBar(OrviTopBar))
        width = std::max(width, top->State().MinWidth);
    return width;
}

int TOrviBrowser::GetMinHeight() const
{
    const TOrviPage *page = ActivePage();
    if (!page)
        return 0;
    int height = page->State().MinHeight;
    // The left bar shares the page's height and the top bar lies above both, so the maximum is
    // taken before the addition: page 400, left minimum 500 and top size 60 give 560.
    if (const TOrviPage *left = Bar(OrviLeftBar); left && page->HasBar(OrviLeftBar))
        height = std::max(height, left->State().MinHeight);
    if (const TOrviPage *top = Bar(OrviTopBar); top && page->HasBar(OrviTopBar))
        height += page->State().BarsSize[OrviTopBar];
    return height;
}

// Reuses an open page where it can: one with the target's name is navigated, or, without a target,
// one with the same address is activated. Despite its name, ACheckExist decides whether a page may
// be created when none is found; false makes this a mere lookup that can return null.
TOrviPage *TOrviBrowser::NewPage(const QString &AUrl, const QString &ATarget, bool ACheckExist, const QString &AHeaders,
                                 const QString &ABookmark)
{
    // The last line says whether the page is to be hidden: "F" here, "T" in NewHidePage.
    const QStringList order{AUrl, ABookmark, AHeaders, Flag(false)};
    if (!ATarget.isEmpty()) {
        if (TOrviPage *page = FindPageByName(ATarget)) {
            SendCopyDataLines(FHandle, orviMsg::NavigateNow, page->Handle(), {AUrl, ABookmark, AHeaders});
            Activate(page);
            return page;
        }
        if (!ACheckExist)
            return nullptr;
        SendCopyDataLines(FHandle, orviMsg::NewPage, 0, order);
        // Relies on the order having been carried out when the send returns, with the new page in
        // the current tab; the name is then given to that page.
        if (TOrviPage *page = ActivePage())
            page->SetName(ATarget);
        return ActivePage();
    }
    if (TOrviPage *page = FindPage(EncodePageUrl(AUrl))) {
        Activate(page);
        page->GotoBookmark(ABookmark);
        return page;
    }
    if (!ACheckExist)
        return nullptr;
    SendCopyDataLines(FHandle, orviMsg::NewPage, 0, order);
    return ActivePage();
}

TOrviPage *TOrviBrowser::NewHidePage(const QString &AUrl, const QString &ABookmark, bool ACheckExist)
{
    // The search covers tabs as well, so the page returned may be a visible one; it is not hidden
    // for that.
    if (TOrviPage *page = FindPage(EncodePageUrl(AUrl))) {
        page->GotoBookmark(ABookmark);
        return page;
    }
    if (!ACheckExist)
        return nullptr;
    SendCopyDataLines(FHandle, orviMsg::NewPage, 0, {AUrl, ABookmark, QString(), Flag(true)});
    // A new hidden page is appended to the list, so the last entry is taken as the one just
    // ordered.
    return GetLastHidePage();
}

// Puts a page's window back into the container it belongs to. A bar is activated if its container
// is visible and a tab page if its tab is the current one; a hidden page just gets its parent
// back.
void TOrviBrowser::Recover(plat::HWND AWnd)
{
    for (int index : {OrviLeftBar, OrviTopBar})
        if (TOrviPage *bar = Bar(index); bar && bar->Handle() == AWnd) {
            plat::SetParent(AWnd, BarWin(index));
            if (plat::IsWindowVisible(BarWin(index)))
                bar->Activate(true);
            return;
        }
    if (TOrviPage *page = TabPageOf(AWnd)) {
        plat::SetParent(AWnd, page->PageWin());
        if (IsActiveTabPage(page))
            page->Activate(true);
    } else if (TOrviPage *hidden = FindPageFromWnd(AWnd)) {
        plat::SetParent(AWnd, hidden->PageWin());
    }
}
