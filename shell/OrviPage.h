#pragma once
// The main process's record of one page of a browser window (a tab, a bar
// beside the tabs or a hidden page). It stands for a page window that
// normally lives in a page process and keeps what the browser window needs
// without asking that process: address, caption, the last 10 addresses,
// state-bar texts, bars, splitter, kernel mode, minimum size. It talks to
// the page window with the shell's window messages; a local page's window
// lives in this process and belongs to the record.

#include "OrviDataAccessType.h"

#include <Window.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <deque>
#include <functional>
#include <memory>

#include <sys/types.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class TOrviBrowser;

// A page window of the main process, in which a local page is built. The
// window is its widget: freeing the widget frees the window.
class IOrviLocalPageWindow
{
public:
    virtual ~IOrviLocalPageWindow() = default;
    virtual plat::HWND Handle() const = 0;
    virtual QWidget &Widget() = 0;
};

// Makes the window of a local page for AUrl.
using TOrviLocalPageWindowFactory = std::function<std::unique_ptr<IOrviLocalPageWindow>(const QString &AUrl)>;
TOrviLocalPageWindowFactory &OrviLocalPageWindowFactory();

// Bar indexes: 0 "leftBar", 1 "topBar"; names are compared exactly.
inline constexpr int OrviLeftBar = 0;
inline constexpr int OrviTopBar = 1;
int OrviBarIndex(const QString &ABarName);

// The system button-face colour, the splitter's default.
inline constexpr int OrviButtonFace = int(0xFF00000F);

// The display fields of a page. (The page process has a loading state of
// the same name, hence the namespace.)
namespace OrviPageRecord {

struct TOrviPageState
{
    QString Caption;
    QString AboutUrl;
    QString AboutCaption;
    QString ExtendLinkConfig;
    int SplitterColor = OrviButtonFace;
    int SplitterSize = 5;
    int KernelMode = 0;
    int MinWidth = 0;
    int MinHeight = 0;
    std::array<int, 2> BarsSize{};
    std::array<QString, 2> BarsUrl;
    std::array<QString, 2> BarsSkin;
    std::array<bool, 2> BarsVisible{};
    std::array<bool, 2> BarsDesign{};
    std::array<QString, 3> StateBar;
    bool StateBarVisible = false;
};

} // namespace OrviPageRecord

// The web console's application list: "quillgrid://applist" stands for it.
// Empty while the installation names no console site.
QString OrviConsoleAppListUrl();
// An http address of that list, with anything after it (ARest).
bool OrviIsConsoleAppList(const QString &AUrl, QString &ARest);

class TOrviPage
{
public:
    static constexpr int HistoryLimit = 10;

    struct THistoryEntry
    {
        QString Url;
        QString Caption;
    };

    // Bound to AHandle (when given), whose Initialize then runs.
    TOrviPage(TOrviBrowser &ABrowser, plat::HWND AHandle, pid_t AProcessId);
    // A page window of a process is told it is let go and ends; a local
    // page window is destroyed.
    ~TOrviPage();
    TOrviPage(const TOrviPage &) = delete;
    TOrviPage &operator=(const TOrviPage &) = delete;

    plat::HWND Handle() const { return FHandle; }
    pid_t ProcessId() const { return FProcessId; }
    // Binds the record to a new window of a process (0: none) and runs
    // Initialize when there is one.
    void Bind(plat::HWND AHandle, pid_t AProcessId);
    // Its process ended and none could replace it: nobody answers for the
    // page until it is bound again.
    void SetEnded() { FEnded = true; }
    bool Ended() const { return FEnded; }
    // The browser whose record this page now belongs to (a tab moved to
    // another window).
    void SetBrowser(TOrviBrowser &ABrowser) { FBrowser = &ABrowser; }
    const TOrviBrowser *Browser() const { return FBrowser; }
    // Hides the page window, introduces the main window (1132) and makes
    // the window a child window.
    void Initialize();

    void Navigate(const QString &AUrl, TOrviDataAccessType AType, bool AIsFormat, const QString &AHeaders,
                  const QString &ABookmark);
    // Shows the address in a floating window of the page's process (bound
    // now when it has none), over the page's browser window.
    void Float(const QString &AUrl, const QString &ABookmark);
    // The local page window for AUrl, made afresh in this process.
    IOrviLocalPageWindow *LocalPage(const QString &AUrl);
    // The page window for AUrl that the window ARemote makes on request
    // (1205); 0 when it made none.
    plat::HWND RemotePage(plat::HWND ARemote, const QString &AUrl);
    // A page that was loading is shown.
    void Loaded();
    void GoBack(int AIndex, bool ANavigate);
    void GoForward(int AIndex, bool ANavigate);
    bool GetCanBack() const;
    bool GetCanForward() const;
    // The page's own web history (1181, 1180); the item count.
    int GetWebBackHistory(QStringList &AList) const;
    int GetWebForwardHistory(QStringList &AList) const;
    int GetHistoryCount() const { return int(FHistory.size()); }
    const std::deque<THistoryEntry> &History() const { return FHistory; }
    int BookMark() const { return FBookMark; }

    // The page window takes its container's size (or the one given) first.
    void Activate(bool AActivate);
    void Activate(bool AActivate, int AWidth, int AHeight);
    void AdjustSize(int AWidth, int AHeight);
    bool CloseQuery();
    // A page process is asked before a local page takes its place, as
    // closing the tab asks it: AskToLeave keeps the address and asks; the
    // page's close answer takes it back (agreed: the address to show now,
    // once; refused: none, and the page stays).
    bool MustAskToLeave() const { return FProcessId != 0 && !FLeaveAgreed; }
    void AskToLeave(const QString &AUrl);
    bool IsAskedToLeave() const { return !FLeaveUrl.isEmpty(); }
    QString TakeLeaveAnswer(bool AAgreed);
    void GoHome();
    void GoStop();
    void Refresh(TOrviDataAccessType AType = datComm);
    void PostCommand(plat::WPARAM ACommand, plat::LPARAM AData);
    bool SendCommand(plat::WPARAM ACommand, plat::LPARAM AData);
    void GotoBookmark(const QString &ABookmark);
    void UpdateDesignMode(bool ADesign);
    void UpdateSkin(const QString &ASkin);

    void SetCaption(const QString &AValue);
    // AAddToHistory: a new history entry, else the current entry changes.
    void SetUrl(const QString &AValue, bool AAddToHistory = false);
    void SetPageWin(plat::HWND AValue);
    void AddHistoryEntry(const QString &AUrl);

    plat::HWND PageWin() const { return FPageWin; }
    const QString &Url() const { return FUrl; }
    const QString &Caption() const { return FState.Caption; }
    const QString &Name() const { return FName; }
    void SetName(const QString &AName) { FName = AName; }
    IOrviLocalPageWindow *LocalWindow() const { return FLocal.get(); }
    // Kept while a history move is under way.
    bool IsBookMarking() const { return FBookMarking; }
    void SetBookMarking(bool AValue) { FBookMarking = AValue; }

    OrviPageRecord::TOrviPageState &State() { return FState; }
    const OrviPageRecord::TOrviPageState &State() const { return FState; }
    // The page has the bar: shown and addressed.
    bool HasBar(int AIndex) const;

private:
    void ResetPageState(const QString &AUrl);
    void EnsurePageProcess(int APreviousKernelMode);
    enum class TLetGo { Tell, Silently };
    void LetWindowGo(TLetGo AHow = TLetGo::Tell);
    void EnterPageUrl(const QString &AUrl);
    void EmbedInPageWin();
    void ShowInPageWin();
    void StepHistory(int AStep, plat::UINT AOwnMessage, int AOwnState, int AIndex, bool ANavigate);
    int WebHistory(plat::UINT AQuery, QStringList &AList) const;
    int ButtonState() const;

    TOrviBrowser *FBrowser;
    plat::HWND FHandle = 0;
    pid_t FProcessId = 0;
    bool FEnded = false;
    plat::HWND FPageWin = 0;
    plat::HWND FRemote = 0;
    std::unique_ptr<IOrviLocalPageWindow> FLocal;
    std::deque<THistoryEntry> FHistory;
    int FBookMark = 0;
    QString FName;
    QString FUrl;
    OrviPageRecord::TOrviPageState FState;
    bool FNavigating = false;
    bool FLoading = false;
    bool FBookMarking = false;
    QString FLeaveUrl;
    bool FLeaveAgreed = false;
};
