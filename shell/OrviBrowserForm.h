#pragma once
// The tabbed browser window of the main process. Each tab stands for one
// page; a page's view runs in a page process (or, for a local page, in this
// process) and its window is parented into the page panel. The window is a
// window of the message layer too: page processes address it by handle and
// tell it what their pages show (captions, addresses, states, bars,
// dialogs, navigation requests). It decides what an address means before a
// page navigates (NavigateHook). Its record of pages is TOrviBrowser, which
// owns the window once the window is initialised.
//
// Controls: a top strip with the tab bar (close button on the active tab
// only) and its add, menu and down buttons; the address tool bar; a scroll
// area over the content panel (left bar, splitter, top bar, page panel); a
// hidden panel for hidden pages; a three-pane state bar; menus and timers.

#include "OrviDataAccessType.h"

#include <Window.h>

#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

QT_BEGIN_NAMESPACE
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWheelEvent;
QT_END_NAMESPACE

class TOrviBookmarkForm;
class TOrviBrowser;
class TOrviBrowserReceiver;
class TOrviChromeTabs;
class TOrviFavorite;
class TOrviMainApp;
class TOrviPage;

class TOrviBrowserForm : public QWidget
{
    Q_OBJECT
public:
    explicit TOrviBrowserForm(QWidget *AParent = nullptr);
    ~TOrviBrowserForm() override;

    plat::HWND Handle() const { return FHandle; }
    TOrviBrowser *Browser() const { return FBrowser; }

    // Makes the window's record (which then owns the window) over the
    // main application (none for a window of a test).
    std::unique_ptr<TOrviBrowser> Initialize(TOrviMainApp *AApp);
    // Navigates the active tab (a new one when there is none).
    void Navigate(const QString &AUrl, TOrviDataAccessType AType);
    // Adds a tab showing APage (a blank tab "空白页" without one).
    void NewPage(std::unique_ptr<TOrviPage> APage);
    void SetShowTree(bool AShow);
    bool GetShowTree() const;
    void SetShowTopBar(bool AShow);
    // True when the address was handled here; otherwise AUrl is the address
    // the page is to get (the home address resolved).
    bool NavigateHook(int ATab, QString &AUrl, TOrviDataAccessType AType, TOrviPage *APage, const QString &AHeaders);
    TOrviPage *OpenUrlInTarget(plat::HWND AFrom, const QString &AUrl, TOrviDataAccessType AType, bool ACreate,
                               const QString &AHeaders, const QString &ABookmark, const QString &ATarget);
    void UpdateActivePage();
    // The text typed in the address box, as by the Enter key.
    void NavigateTyped(const QString &AText, TOrviDataAccessType AType);
    void PopupHomeMenu();
    // Rebuilds the favourites bar from the process's favourites; folders
    // without items are left out.
    void UpdateFavoritesBar();
    // The star button: the bookmark popup for the active tab's address.
    void FavoriteStar();
    // 0 toggles, 1 enters, 2 leaves (asking for the password when one is
    // set), 3 leaves without asking.
    void FullScreen(int AMode);
    bool IsFullScreen() const { return FFullScreen; }

    // The window's parts, named as its controls are.
    QTabBar &Tabs() const;
    QLineEdit &UrlBox() const { return *urlBox; }
    QToolButton &BtnBack() const { return *btnBack; }
    QToolButton &BtnForward() const { return *btnForward; }
    QToolButton &BtnRefresh() const { return *btnRefresh; }
    QToolButton &BtnHome() const { return *btnHome; }
    QToolButton &BtnFavorit() const { return *btnFavorit; }
    QToolButton &MenuButton() const { return *FMenuButton; }
    QWidget &TabStrip() const { return *pnlStrip; }
    QWidget &PnlTool() const { return *pnlTool; }
    QWidget &PnlBookmark() const { return *pnlBookmark; }
    QToolBar &FavoritesBar() const { return *toolbarFavorite; }
    TOrviBookmarkForm *BookmarkForm() const { return FBookmarkForm.get(); }
    QWidget &PnlFullScreen() const { return *pnlFullScreen; }
    QLineEdit &FullScreenEdit() const { return *edt1; }
    QPushButton &Btn1() const { return *btn1; }
    QPushButton &Btn2() const { return *btn2; }
    // The left bar's splitter is folded to the window's edge.
    bool IsTreeMinimized() const { return FTreeMinimized; }
    QToolButton &DownButton() const { return *FDownButton; }
    QWidget &PnlTree() const { return *pnlTree; }
    QWidget &PnlPage() const { return *pnlPage; }
    QWidget &PnlContent() const { return *pnlContent; }
    QSplitter &SplTree() const { return *splTree; }
    QMenu &PmSettings() const { return *pmSettings; }
    QMenu &PmHome() const { return *pmHome; }
    QMenu &PmGoBackHistory() const { return *pmGoBackHistory; }
    QMenu &PmGoForwardHistory() const { return *pmGoForwardHistory; }
    QAction &MniTree() const { return *mniTree; }
    QTimer &TmrGoBackHistoryPopup() const { return *tmrGoBackHistoryPopup; }
    QStatusBar &StateBar() const { return *sbStateBar; }
    // Image index of the refresh button: 3 refresh, 4 stop.
    int RefreshImage() const { return FRefreshImage; }
    // The tab's spinner: 0 none, 1 download, 2 upload.
    int TabSpinner(int ATab) const;
    // The tab's image index, -1 for none.
    int TabImage(int ATab) const;
    int MinWidth() const { return FMinWidth; }
    int MinHeight() const { return FMinHeight; }

    // The settings menu as it pops up (extra links of the active page).
    void PrepareSettingsMenu();
    void PrepareHistoryMenu(QMenu &AMenu, bool ABack);
    void CloseTab(int ATab);
    // A tab dropped outside every tab strip at AScreen: its page moves to a
    // new browser window there; false (the tab stays) for the only tab.
    bool DropTabOutside(int ATab, const QPoint &AScreen);

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    // Asks the tab's page to agree to close, or removes the tab when none can.
    void QueryCloseTab(int ATab);
    void CreateControls();
    void CreateToolBar();
    void CreateTabStrip();
    void CreateContent();
    void CreateMenus();
    void CreateSettingsMenu();
    void CreateUrlMenu();
    void CreateHistoryMenus();
    void ConnectHistoryButton(QToolButton &AButton, QTimer &ATimer, QMenu &AMenu);
    void CreateKernelModeMenu();
    void ConnectNavigationButtons();
    // The access type of an address typed in the box: the kernel mode's.
    TOrviDataAccessType TypedAccess() const;
    void CreateFullScreenPanel();
    void EnterFullScreen();
    void LeaveFullScreen();
    void ShowFullScreenPassword(bool AShow);
    void FullScreenPasswordButton(bool AFirst);
    void TreeSplitterMoved();
    void FloatPage(const QString &AUrl, const QString &ABookmark);
    void FloatQuery(plat::HWND ARequester);
    void ShowFloat();
    void SyncShowFloat();
    void FillFavorites(QWidget &ATarget, const TOrviFavorite &AFolder);
    friend class TOrviBrowserReceiver;
    void DispatchMessage(plat::TMessage &AMessage);
    std::optional<plat::LRESULT> DispatchString(plat::UINT ACode, plat::WPARAM AFrom, const QString &AText);
    std::optional<plat::LRESULT> DispatchLines(plat::UINT ACode, plat::WPARAM AFrom, const QStringList &ALines);

    int NewTab(const QString &ACaption);
    void NavigateTab(int ATab, const QString &AUrl, TOrviDataAccessType AType, const QString &AHeaders,
                     const QString &ABookmark);
    plat::HWND NewPageOnRequest(const QStringList &ALines);
    bool HookHome(int ATab, QString &AUrl, TOrviDataAccessType AType, TOrviPage *APage, const QString &AHeaders);
    // Shows a page built in this process (AShow builds it in the page).
    void ShowLocal(int ATab, const QString &AUrl, TOrviPage *APage,
                   const std::function<void(TOrviPage &ALocal)> &AShow);
    bool MemberLoggedIn() const;
    void HookNavigate(int ATab, const QString &AUrl, TOrviDataAccessType AType, TOrviPage *APage,
                      const QString &AHeaders);
    TOrviPage *PageOfTab(int ATab);
    void PlacePage(TOrviPage &APage, QWidget &APanel);
    void PlaceHidden(std::unique_ptr<TOrviPage> APage);
    void NavigateBar(int AIndex, const QString &AUrl, TOrviDataAccessType AType, const QString &AHeaders,
                     const QString &ABookmark);
    void UpdateBars(TOrviPage &APage);
    void SetSplitterColor(int AColor);
    void UpdateMinSize();
    void ShowAddress(const QString &AUrl);
    void SetKernelModeButton(int AMode);
    void SetRefreshImage(int AImage);
    void UpdateButtons();
    void PlaceCloseButton(int ATab);
    void SetTabSpinner(int ATab, int AKind);
    void TabChanging();
    void OpenNewPage(const QString &AUrl);
    void OpenExtraLink(const QString &AHref);
    void HistoryPress(QToolButton &AButton, QTimer &ATimer, bool APressed);
    void HistoryTimer(QToolButton &AButton, QTimer &ATimer, QMenu &AMenu);
    void ChooseHistory(int ATag);
    void ClosePageMessage(plat::WPARAM AMode, plat::HWND APage);
    void CloseAnswer(plat::WPARAM AAnswer, plat::HWND APage);
    void BarSize(const QStringList &ALines, plat::HWND AFrom);
    void ModalDialog(plat::WPARAM AMode, plat::HWND ADialog);
    void SetChromeEnabled(bool AEnabled);
    void TabState(plat::HWND AFrom, int AState);
    void ShowDebug(plat::WPARAM AProcessId, const QString &AText);
    // The window's own shortcut (a virtual-key code): true when handled.
    bool ShortCut(std::uint16_t AKeyCode, Qt::KeyboardModifiers AModifiers);
    void UrlBoxEvent(QEvent &AEvent);
    void UrlBoxHighlight(bool AOn);
    void ScrollBoxWheel(const QWheelEvent &AEvent);

    plat::HWND FHandle = 0;
    std::unique_ptr<TOrviBrowserReceiver> FReceiver;
    TOrviBrowser *FBrowser = nullptr;
    TOrviMainApp *FApp = nullptr;
    plat::HWND FShowModal = 0;
    int FMinWidth = 0;
    int FMinHeight = 0;
    int FRefreshImage = 3;
    int FModeTag = -1;
    bool FClosing = false;
    // The address being navigated was typed by the user.
    bool FTyped = false;
    // The user selected text in the address box by dragging.
    bool FAddressSelectedBeforeClick = false;
    // The address box had its first click since it took the focus.
    bool FUrlBoxClicked = false;
    std::map<QAction *, QString> FDycMenuList;
    std::unique_ptr<TOrviBookmarkForm> FBookmarkForm;
    bool FFullScreen = false;
    // The geometry and state to go back to when full screen ends.
    QRect FOldGeometry;
    Qt::WindowStates FOldState;
    bool FTreeMinimized = false;
    // The float-page address received last.
    QString FFloatViewUrl;
    // The page of the tab that was active last; used only while a tab holds it.
    TOrviPage *FShownPage = nullptr;

    QWidget *pnlStrip = nullptr;
    TOrviChromeTabs *FChromeTabs = nullptr;
    QToolButton *FAddButton = nullptr;
    QToolButton *FMenuButton = nullptr;
    QToolButton *FDownButton = nullptr;
    QWidget *pnlTool = nullptr;
    QToolButton *btnBack = nullptr;
    QToolButton *btnForward = nullptr;
    QToolButton *btnRefresh = nullptr;
    QToolButton *btnHome = nullptr;
    QLineEdit *urlBox = nullptr;
    QToolButton *btnFavorit = nullptr;
    QToolButton *btnMode = nullptr;
    QWidget *pnlBookmark = nullptr;
    QToolBar *toolbarFavorite = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *pnlContent = nullptr;
    QSplitter *splTree = nullptr;
    QWidget *pnlTree = nullptr;
    QWidget *pnlTopBar = nullptr;
    QWidget *pnlPage = nullptr;
    QWidget *pnlHidePage = nullptr;
    QStatusBar *sbStateBar = nullptr;
    QWidget *pnlFullScreen = nullptr;
    QLineEdit *edt1 = nullptr;
    QPushButton *btn1 = nullptr;
    QPushButton *btn2 = nullptr;
    QLabel *spStateBar[3] = {};
    QMenu *pmSettings = nullptr;
    QAction *mniLoginVIP = nullptr;
    QAction *mniAppList = nullptr;
    QAction *mniLineSystem = nullptr;
    QAction *mniTree = nullptr;
    QAction *mniAppAbout = nullptr;
    QAction *mniLineLinks = nullptr;
    QMenu *pmUrl = nullptr;
    QMenu *pmHome = nullptr;
    QMenu *pmGoBackHistory = nullptr;
    QMenu *pmGoForwardHistory = nullptr;
    QMenu *pmKernelMode = nullptr;
    QTimer *tmrGoBackHistoryPopup = nullptr;
    QTimer *tmrGoForwardHistoryPopup = nullptr;
    // Panels' windows, the containers of page windows.
    plat::HWND FPageWin = 0;
    plat::HWND FTreeWin = 0;
    plat::HWND FTopBarWin = 0;
    plat::HWND FHideWin = 0;
};

// Installs the browser window as the main application's browser factory
// and its habits and history in the main application's hooks.
void InstallBrowserForm();
void UninstallBrowserForm();
