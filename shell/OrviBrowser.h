#pragma once
// The main process's record of one browser window: the page records of its
// tabs (each tab of the window's tab bar carries its record), of its two
// bars ("leftBar", "topBar") and of its hidden pages. The window calls it;
// it answers lookups, keeps the records' fields as the pages report them and
// tells whether a change concerns the active tab (so the window repaints).
// Records of tabs, bars and hidden pages belong to it. Sends that could
// block on a busy page process are queued to the worker pool.

#include "OrviBrowserRecord.h"
#include "OrviDataAccessType.h"
#include "OrviProcessJob.h"
#include "OrviThreadIntfs.h"

#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QTabBar;
class QWidget;
QT_END_NAMESPACE

class TOrviMainApp;
class TOrviPage;

class TOrviBrowser : public TOrviBrowserRecord
{
public:
    using TBarVisibleProc = std::function<void(bool AVisible)>;

    // AApp may be none (a browser of a test); then the record has a pool of
    // its own and no page process unless TakePageProcess is given.
    TOrviBrowser(plat::HWND AHandle, QTabBar &ATabs, TOrviMainApp *AApp);
    // Frees the tabs' records (last tab first), the bars' and the hidden
    // pages', then the window.
    ~TOrviBrowser() override;

    // The record keeps its window and frees it last.
    void AdoptWindow(std::unique_ptr<QWidget> AWindow);

    plat::HWND Handle() const override { return FHandle; }
    bool IsForeground() const override;
    std::vector<plat::HWND> ProcessPageWindows() const override { return GetBroadcastList(); }
    bool RepairPage(pid_t AProcessId) override;

    TOrviMainApp *App() const { return FApp; }
    QTabBar &Tabs() const { return FTabs; }
    // Where a page record gets its page process.
    std::function<TOrviProcessInfo()> TakePageProcess;

    // Sends from a worker: a list (lines) or a string, wParam AFrom.
    void QueueLines(plat::HWND ADest, plat::UINT ACode, plat::WPARAM AFrom, const QStringList &ALines) const;
    void QueueString(plat::HWND ADest, plat::UINT ACode, plat::WPARAM AFrom, const QString &AText) const;

    // Binds APage to a new page process; false when none could be had
    // (error 3 is posted).
    bool CreatePage(TOrviPage &APage);
    // A record bound to a new page process; none when none could be had.
    std::unique_ptr<TOrviPage> NewProcessPage();

    // Tabs.
    TOrviPage *TabPage(int AIndex) const;
    void SetTabPage(int AIndex, std::unique_ptr<TOrviPage> APage);
    std::unique_ptr<TOrviPage> TakeTabPage(int AIndex);
    TOrviPage *ActivePage() const;
    int FindTab(const TOrviPage *APage) const;
    int FindTab(plat::HWND AWnd) const;
    int GetTabCount() const;

    // Lookups.
    TOrviPage *FindPage(const QString &AUrl) const;
    TOrviPage *FindPageByName(const QString &AName) const;
    TOrviPage *FindPageFromId(pid_t AProcessId) const;
    TOrviPage *FindPageFromWnd(plat::HWND AWnd) const;
    TOrviPage *FindBar(const QString &ABarName) const;
    TOrviPage *FindBarFromWin(plat::HWND ABarWin) const;
    TOrviPage *FindBarFromWnd(plat::HWND AWnd) const;
    TOrviPage *Bar(int AIndex) const { return FBars[std::size_t(AIndex)].get(); }
    // The bar page, made and bound to a page process on first use.
    TOrviPage *EnsureBar(int AIndex);
    plat::HWND BarWin(int AIndex) const { return FBarWins[std::size_t(AIndex)]; }
    TOrviPage *GetLastHidePage() const;
    bool IsHidePage(const TOrviPage *APage) const;

    // Bars.
    void InitBar(const QString &ABarName, plat::HWND ABarWin, TBarVisibleProc AVisibleProc);
    void SetBarVisibleByBarWin(plat::HWND ABarWin, bool AVisible);
    void SetBarVisibleByIndex(int AIndex, bool AVisible);
    bool FreeBars();
    void ActivateBar(int AIndex, bool AActivate);
    void ReSizeBar(plat::HWND ABarWin, int AWidth, int AHeight);

    bool ActivatePageIsAboutBlank() const;
    void Activate(const TOrviPage *APage);
    void Activate(const QString &AUrl);
    void AddHidePage(std::unique_ptr<TOrviPage> APage);
    // Bar pages (top first) and tab pages (last first) that run in a process.
    std::vector<plat::HWND> GetBroadcastList() const;
    void BroadcastMsg(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam) const;

    // What a page reports; true when the repaint concerns the active tab.
    bool ChangeCaption(plat::HWND AWnd, const QString &ACaption);
    bool ChangeConstraints(plat::HWND AWnd, plat::WPARAM ASize);
    bool ChangeSplitter(plat::HWND AWnd, int AColor, int ASize);
    bool ChangeStateBar(plat::HWND AWnd, int AIndex, const QString &AText);
    bool ChangeStateBarVisible(plat::HWND AWnd, bool AVisible);
    bool ChangeAbout(plat::HWND AWnd, const QString &ACaption, const QString &AUrl);
    bool ChangeExtendLinks(plat::HWND AWnd, const QString &ALinks);
    bool ChangePageName(plat::HWND AWnd, const QString &AName);
    bool ChangeBarUrl(plat::HWND AWnd, const QString &ABarName, const QString &AUrl);
    bool ChangeBarVisible(plat::HWND AWnd, const QString &ABarName, bool AVisible);
    bool ChangeBarDesignMode(plat::HWND AWnd, const QString &ABarName, bool ADesign);
    bool ChangeBarSkin(plat::HWND AWnd, const QString &ABarName, const QString &ASkin);
    bool ChangeUrl(plat::HWND AWnd, const QString &AUrl, bool AIsAddToHistory);
    bool ChangeKernel(plat::HWND AWnd, int AKernelMode);
    // A hidden page that has loaded is let go (1178).
    bool ChangeTabState(plat::HWND AWnd, int AState);

    // Closes the page: its tab loses it (and is deleted when asked), a
    // hidden page leaves the list, a bar its slot; the record is freed.
    void ClosePage(plat::HWND AWnd, bool AIsFreeTab);
    void ClosePage(TOrviPage *APage, bool AIsFreeTab);
    void QueryClosePage(plat::HWND AWnd, bool AIsFreeTab);

    int GetMinWidth() const;
    int GetMinHeight() const;

    // The page that has the address (or target); asks the window for a new
    // one (1148) when ACheckExist and there is none.
    TOrviPage *NewPage(const QString &AUrl, const QString &ATarget, bool ACheckExist, const QString &AHeaders,
                       const QString &ABookmark);
    TOrviPage *NewHidePage(const QString &AUrl, const QString &ABookmark, bool ACheckExist);
    // A page window made again for its record goes back to its container.
    void Recover(plat::HWND AWnd);

private:
    TOrviPage *TabPageOf(plat::HWND AWnd) const;
    bool IsActiveTabPage(const TOrviPage *APage) const;
    bool PostBarLayout(const TOrviPage &APage, int AIndex) const;

    plat::HWND FHandle;
    QTabBar &FTabs;
    TOrviMainApp *FApp;
    TspRef<OrviThreadIntfs::IThreadService> FPool;
    std::vector<std::unique_ptr<TOrviPage>> FTabPages;
    std::vector<std::unique_ptr<TOrviPage>> FHidePages;
    std::array<std::unique_ptr<TOrviPage>, 2> FBars;
    std::array<plat::HWND, 2> FBarWins{};
    std::array<TBarVisibleProc, 2> FSetBarsVisbleProc;
    std::unique_ptr<QWidget> FWindow;
};
