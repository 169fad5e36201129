#include "OrviBrowserForm.h"

#include "FileLog.h"
#include "OrviAppHabit.h"
#include "OrviAppInfoFiler.h"
#include "OrviBookmarkForm.h"
#include "OrviBrowser.h"
#include "OrviBrowserForm_p.h"
#include "OrviChiefApp.h"
#include "OrviHistory.h"
#include "OrviLocalPages.h"
#include "OrviLoginIntfs.h"
#include "OrviMainApp.h"
#include "OrviPage.h"
#include "OrviPlatformSettings.h"
#include "OrviProtocol.h"
#include "OrviSearchEngines.h"
#include "OrviVipLoginHooks.h"
#include "ResourceManager.h"
#include "WidgetKit.h"

#include <functional>
#include <utility>

#include <ProgramResource.h>
#include <Screen.h>
#include <WindowWidget.h>

#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace OrviBrowserFormImpl {

const QString Blank = QStringLiteral("空白页");
const QString Home = QStringLiteral("quillgrid://home");
const QString VipLogin = QStringLiteral("quillgrid://viplogin");

// A remembered member logs in first, then goes on to the installation's own
// home: the start chooses its application itself, and only an installation
// without a home of its own goes on to the console's application list.
QString MemberLogin(const QString &AHome)
{
    const bool ownHome = !AHome.isEmpty() && !TOrviProtocol::EqualUrl(AHome, Home);
    return VipLogin + QStringLiteral("?redirect=") + (ownHome ? AHome : OrviConsoleAppListUrl());
}

plat::HWND PanelWindow(QWidget &APanel)
{
    const plat::HWND window = plat::AllocateHWnd([](plat::TMessage &) {}, plat::TWindowKind::Link);
    plat::AttachWidget(window, &APanel);
    return window;
}

// A picture of the program's resources.
QIcon ResourceIcon(const QString &AName)
{
    QPixmap picture;
    picture.loadFromData(plat::TProgramResource(AName).Bytes());
    return QIcon(picture);
}

// The colour of the address bar, the stop colour of the active tab.
const QColor ToolColor(Qt::white);

void SetBackColor(QWidget &AWidget, QPalette::ColorRole ARole, const QColor &AColor)
{
    QPalette palette = AWidget.palette();
    palette.setColor(ARole, AColor);
    AWidget.setPalette(palette);
}

QMenu *DrawnMenu(QMenu *AMenu)
{
    AMenu->setAttribute(Qt::WA_TranslucentBackground);
    return AMenu;
}

QToolButton *ToolButton(QWidget *AParent, const QString &AName, const QString &AHint)
{
    auto *button = WidgetKit::Named<QToolButton>(*AParent, AName);
    button->setToolTip(AHint);
    button->setAutoRaise(true);
    return button;
}

// The encoded address and its bookmark taken off.
QString SplitBookmark(const QString &AUrl, QString &ABookmark)
{
    QString url = TOrviProtocol::UrlEncode(AUrl);
    if (url.contains(u'#'))
        ABookmark = TOrviProtocol::UrlDecodeBookmark(url);
    return url;
}

} // namespace OrviBrowserFormImpl

using namespace OrviBrowserFormImpl;

void SaveHabit(const std::function<void()> &AWrite)
{
    try {
        AWrite();
    } catch (const std::exception &E) {
        WriteLog(QString::fromUtf8(E.what()), TLogLevel::Error);
    }
}

void TOrviChromeTabs::SetSpinner(int ATab, int AKind)
{
    if (ATab >= 0 && ATab < int(FSpinners.size()))
        FSpinners[std::size_t(ATab)] = AKind;
}

void TOrviChromeTabs::SetImage(int ATab, int AImage)
{
    if (ATab < 0 || ATab >= int(FImages.size()))
        return;
    FImages[std::size_t(ATab)] = AImage;
    setTabIcon(ATab, TResourceManager::PageIcon(AImage));
}

void TOrviChromeTabs::tabInserted(int AIndex)
{
    FSpinners.insert(FSpinners.begin() + AIndex, 0);
    FImages.insert(FImages.begin() + AIndex, -1);
    QTabBar::tabInserted(AIndex);
}

void TOrviChromeTabs::tabRemoved(int AIndex)
{
    FSpinners.erase(FSpinners.begin() + AIndex);
    FImages.erase(FImages.begin() + AIndex);
    QTabBar::tabRemoved(AIndex);
}

TOrviBrowserForm::TOrviBrowserForm(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("TOrviBrowserForm"));
    FHandle = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FReceiver->WndProc(AMessage); },
                                 plat::TWindowKind::Enumerable);
    FReceiver = std::make_unique<TOrviBrowserReceiver>(FHandle, *this);
    plat::AttachWidget(FHandle, this);
    CreateControls();
}

TOrviBrowserForm::~TOrviBrowserForm()
{
    FBrowser = nullptr;
    FChromeTabs->disconnect(this);
    for (plat::HWND window : {FPageWin, FTreeWin, FTopBarWin, FHideWin, FHandle})
        plat::DeallocateHWnd(window);
}

QTabBar &TOrviBrowserForm::Tabs() const
{
    return *FChromeTabs;
}

void TOrviBrowserForm::CreateControls()
{
    resize(1061, 593);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateTabStrip();
    CreateToolBar();
    layout->addWidget(pnlStrip);
    layout->addWidget(pnlTool);
    pnlBookmark = new QWidget(this);
    pnlBookmark->setObjectName(QStringLiteral("pnlBookmark"));
    pnlBookmark->hide();
    auto *bookmarks = new QHBoxLayout(pnlBookmark);
    bookmarks->setContentsMargins(0, 0, 0, 0);
    toolbarFavorite = new QToolBar(pnlBookmark);
    toolbarFavorite->setObjectName(QStringLiteral("toolbarFavorite"));
    toolbarFavorite->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbarFavorite->hide();
    bookmarks->addWidget(toolbarFavorite);
    layout->addWidget(pnlBookmark);
    CreateContent();
    layout->addWidget(ScrollBox1, 1);
    sbStateBar = new QStatusBar(this);
    for (QLabel *&pane : spStateBar) {
        pane = new QLabel(sbStateBar);
        sbStateBar->addWidget(pane, &pane == &spStateBar[1] ? 1 : 0);
    }
    sbStateBar->hide();
    layout->addWidget(sbStateBar);
    pnlHidePage = new QWidget(this);
    pnlHidePage->setObjectName(QStringLiteral("pnlHidePage"));
    pnlHidePage->hide();
    FHideWin = PanelWindow(*pnlHidePage);
    CreateMenus();
    CreateFullScreenPanel();
    for (QWidget *part : {pnlTool, pnlBookmark})
        SetBackColor(*part, QPalette::Window, ToolColor);
    SetBackColor(*urlBox, QPalette::Base, ToolColor);
}

void TOrviBrowserForm::CreateTabStrip()
{
    WriteLog(QStringLiteral("Create ChromeTabs"), TLogLevel::Info);
    pnlStrip = new QWidget(this);
    auto *strip = new QHBoxLayout(pnlStrip);
    strip->setContentsMargins(6, 0, 5, 0);
    FChromeTabs = new TOrviChromeTabs(pnlStrip);
    FChromeTabs->setObjectName(QStringLiteral("FChromeTabs"));
    FChromeTabs->setExpanding(false);
    FChromeTabs->setDrawBase(false);
    FChromeTabs->installEventFilter(this);
    FAddButton = ToolButton(pnlStrip, QStringLiteral("AddButton"), QString());
    FAddButton->setText(QStringLiteral("+"));
    FAddButton->setFixedSize(20, 20);
    FMenuButton = ToolButton(pnlStrip, QStringLiteral("MenuButton"), QString());
    FMenuButton->setIcon(ResourceIcon(QStringLiteral("MenuButton")));
    FMenuButton->setFixedWidth(78);
    FDownButton = ToolButton(pnlStrip, QStringLiteral("DownButton"), QString());
    FDownButton->setArrowType(Qt::DownArrow);
    FDownButton->setFixedWidth(13);
    strip->addWidget(FChromeTabs);
    strip->addWidget(FAddButton);
    strip->addStretch(1);
    strip->addWidget(FDownButton);
    strip->addWidget(FMenuButton);
    connect(FChromeTabs, &QTabBar::currentChanged, this, [this] {
        TabChanging();
        UpdateActivePage();
    });
    connect(FChromeTabs, &QTabBar::tabBarDoubleClicked, this, [this](int ATab) {
        if (ATab < 0)
            isMaximized() ? showNormal() : showMaximized();
    });
    connect(FAddButton, &QToolButton::clicked, this, [this] { NewPage(nullptr); });
    connect(FMenuButton, &QToolButton::clicked, this, [this] {
        PrepareSettingsMenu();
        pmSettings->popup(FMenuButton->mapToGlobal(FMenuButton->rect().bottomLeft()));
    });
    connect(FDownButton, &QToolButton::clicked, this, [this] { PopupHomeMenu(); });
    WriteLog(QStringLiteral("Created ChromeTabs"), TLogLevel::Info);
    WriteLog(QStringLiteral("ChromeTabs inited"), TLogLevel::Info);
}

void TOrviBrowserForm::CreateToolBar()
{
    pnlTool = new QWidget(this);
    pnlTool->setObjectName(QStringLiteral("pnlTool"));
    pnlTool->setFixedHeight(32);
    auto *bar = new QHBoxLayout(pnlTool);
    bar->setContentsMargins(2, 2, 2, 2);
    btnBack = ToolButton(pnlTool, QStringLiteral("btnBack"), QStringLiteral("后退"));
    btnForward = ToolButton(pnlTool, QStringLiteral("btnForward"), QStringLiteral("前进"));
    btnRefresh = ToolButton(pnlTool, QStringLiteral("btnRefresh"), QStringLiteral("刷新"));
    btnHome = ToolButton(pnlTool, QStringLiteral("btnHome"), QStringLiteral("主页"));
    btnHome->setIcon(ResourceIcon(QStringLiteral("HomeBtn")));
    btnBack->setIcon(TResourceManager::BrowserIcon(1));
    btnForward->setIcon(TResourceManager::BrowserIcon(2));
    for (QToolButton *button : {btnBack, btnForward, btnRefresh})
        button->setEnabled(false);
    urlBox = new QLineEdit(pnlTool);
    urlBox->setObjectName(QStringLiteral("urlBox"));
    urlBox->setPlaceholderText(QStringLiteral("输入网址并回车"));
    urlBox->setContextMenuPolicy(Qt::CustomContextMenu);
    btnFavorit = ToolButton(pnlTool, QStringLiteral("btnFavorit"), QString());
    btnFavorit->setIcon(ResourceIcon(QStringLiteral("FavoritesBtn")));
    connect(btnFavorit, &QToolButton::clicked, this, &TOrviBrowserForm::FavoriteStar);
    btnMode = ToolButton(pnlTool, QStringLiteral("btnMode"), QString());
    for (QWidget *control : std::initializer_list<QWidget *>{btnBack, btnForward, btnRefresh, btnHome})
        bar->addWidget(control);
    bar->addSpacing(6);
    bar->addWidget(urlBox, 1);
    bar->addSpacing(2);
    bar->addWidget(btnFavorit);
    bar->addWidget(btnMode);
    pnlTool->installEventFilter(this);
    urlBox->installEventFilter(this);
    pnlTool->setVisible(TOrviAppHabit::IsShowSetShowAddressTool());
    SetKernelModeButton(0);
}

void TOrviBrowserForm::CreateContent()
{
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(true);
    pnlContent = new QWidget;
    pnlContent->setObjectName(QStringLiteral("pnlContent"));
    auto *content = new QHBoxLayout(pnlContent);
    content->setContentsMargins(0, 0, 0, 0);
    splTree = new QSplitter(Qt::Horizontal, pnlContent);
    splTree->setObjectName(QStringLiteral("splTree"));
    splTree->setChildrenCollapsible(false);
    FTreeMinimized = TOrviAppHabit::IsNavigateViewMinimized();
    pnlTree = new QWidget(splTree);
    pnlTree->setObjectName(QStringLiteral("pnlTree"));
    auto *right = new QWidget(splTree);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pnlTopBar = new QWidget(right);
    pnlTopBar->setObjectName(QStringLiteral("pnlTopBar"));
    pnlPage = new QWidget(right);
    pnlPage->setObjectName(QStringLiteral("pnlPage"));
    pnlPage->installEventFilter(this);
    pnlTree->installEventFilter(this);
    pnlTopBar->installEventFilter(this);
    column->addWidget(pnlTopBar);
    column->addWidget(pnlPage, 1);
    splTree->addWidget(pnlTree);
    splTree->addWidget(right);
    splTree->setCollapsible(0, true);
    splTree->setStretchFactor(1, 1);
    splTree->setHandleWidth(5);
    content->addWidget(splTree);
    ScrollBox1->setWidget(pnlContent);
    ScrollBox1->viewport()->installEventFilter(this);
    FPageWin = PanelWindow(*pnlPage);
    FTreeWin = PanelWindow(*pnlTree);
    FTopBarWin = PanelWindow(*pnlTopBar);
    pnlTree->hide();
    pnlTopBar->hide();
    connect(splTree, &QSplitter::splitterMoved, this, &TOrviBrowserForm::TreeSplitterMoved);
}

std::unique_ptr<TOrviBrowser> TOrviBrowserForm::Initialize(TOrviMainApp *AApp)
{
    FApp = AApp;
    auto browser = std::make_unique<TOrviBrowser>(FHandle, *FChromeTabs, AApp);
    FBrowser = browser.get();
    FBrowser->InitBar(QStringLiteral("leftBar"), FTreeWin, [this](bool AShow) { SetShowTree(AShow); });
    FBrowser->InitBar(QStringLiteral("topBar"), FTopBarWin, [this](bool AShow) { SetShowTopBar(AShow); });
    if (AApp && AApp->IsSecondary()) {
        mniLoginVIP->setVisible(false);
        mniAppList->setVisible(false);
    }
    UpdateFavoritesBar();
    pnlBookmark->show();
    if (!GetAppInfoReader()->GetFullScreenPW().isEmpty() && GetAppInfoReader()->GetExoteric())
        FullScreen(1);
    return browser;
}

int TOrviBrowserForm::TabSpinner(int ATab) const
{
    return FChromeTabs->Spinner(ATab);
}

int TOrviBrowserForm::TabImage(int ATab) const
{
    return FChromeTabs->Image(ATab);
}

void TOrviBrowserForm::SetTabSpinner(int ATab, int AKind)
{
    FChromeTabs->SetSpinner(ATab, AKind);
}

TOrviPage *TOrviBrowserForm::PageOfTab(int ATab)
{
    if (TOrviPage *page = FBrowser->TabPage(ATab))
        return page;
    WriteLog(QStringLiteral("CreatePage"), TLogLevel::Info);
    std::unique_ptr<TOrviPage> page = FBrowser->NewProcessPage();
    if (!page)
        return nullptr;
    FBrowser->SetTabPage(ATab, std::move(page));
    return FBrowser->TabPage(ATab);
}

void TOrviBrowserForm::PlacePage(TOrviPage &APage, QWidget &APanel)
{
    const plat::HWND panel = &APanel == pnlPage ? FPageWin : FHideWin;
    APage.SetPageWin(panel);
    if (IOrviLocalPageWindow *local = APage.LocalWindow()) {
        local->Widget().setParent(&APanel);
        local->Widget().setGeometry(APanel.rect());
        local->Widget().show();
    }
}

void TOrviBrowserForm::PlaceHidden(std::unique_ptr<TOrviPage> APage)
{
    PlacePage(*APage, *pnlHidePage);
    APage->Activate(true, pnlHidePage->width(), pnlHidePage->height());
    FBrowser->AddHidePage(std::move(APage));
}

int TOrviBrowserForm::NewTab(const QString &ACaption)
{
    int tab = FChromeTabs->currentIndex();
    if (tab < 0 || FBrowser->TabPage(tab)) {
        tab = FChromeTabs->addTab(ACaption);
        FChromeTabs->setCurrentIndex(tab);
    }
    FChromeTabs->setTabText(tab, ACaption);
    return tab;
}

void TOrviBrowserForm::NewPage(std::unique_ptr<TOrviPage> APage)
{
    const int tab = FChromeTabs->addTab(APage ? APage->Caption() : Blank);
    if (APage) {
        PlacePage(*APage, *pnlPage);
        FBrowser->SetTabPage(tab, std::move(APage));
    }
    FChromeTabs->setCurrentIndex(tab);
    UpdateActivePage();
}

void TOrviBrowserForm::Navigate(const QString &AUrl, TOrviDataAccessType AType)
{
    WriteLog(QStringLiteral("ActiveTab"), TLogLevel::Info);
    int tab = FChromeTabs->currentIndex();
    if (tab < 0)
        tab = NewTab(AUrl);
    QString address = AUrl;
    if (!NavigateHook(tab, address, AType, nullptr, QString())) {
        TOrviPage *page = PageOfTab(tab);
        if (!page)
            return;
        PlacePage(*page, *pnlPage);
        QString bookmark;
        const QString url = SplitBookmark(address, bookmark);
        WriteLog(QStringLiteral("Page.Navigate url:") + url, TLogLevel::Info);
        page->Navigate(url, AType, true, QString(), bookmark);
        FChromeTabs->setTabText(tab, page->Caption());
    }
    UpdateActivePage();
}

void TOrviBrowserForm::NavigateTyped(const QString &AText, TOrviDataAccessType AType)
{
    FTyped = true;
    Navigate(AText.trimmed(), AType);
    FTyped = false;
}

void TOrviBrowserForm::NavigateTab(int ATab, const QString &AUrl, TOrviDataAccessType AType, const QString &AHeaders,
                                   const QString &ABookmark)
{
    TOrviPage *page = FBrowser->TabPage(ATab);
    if (!page)
        return;
    QString address = AUrl;
    if (!NavigateHook(ATab, address, AType, nullptr, AHeaders)) {
        PlacePage(*page, *pnlPage);
        page->Navigate(address, AType, false, AHeaders, ABookmark);
        FChromeTabs->setTabText(ATab, page->Caption());
    }
    UpdateActivePage();
}

plat::HWND TOrviBrowserForm::NewPageOnRequest(const QStringList &ALines)
{
    QString url = ALines.value(0);
    const bool hidden = ALines.value(3) == u"T";
    const int tab = hidden ? -1 : NewTab(url);
    if (!NavigateHook(tab, url, datComm, nullptr, ALines.value(2))) {
        TOrviPage *page = nullptr;
        if (tab >= 0) {
            page = PageOfTab(tab);
            if (page)
                PlacePage(*page, *pnlPage);
        } else if (std::unique_ptr<TOrviPage> created = FBrowser->NewProcessPage()) {
            page = created.get();
            PlaceHidden(std::move(created));
        }
        if (!page)
            return 0;
        page->Navigate(url, datComm, false, ALines.value(2), ALines.value(1));
        if (tab >= 0)
            FChromeTabs->setTabText(tab, page->Caption());
    }
    if (tab >= 0)
        UpdateActivePage();
    const TOrviPage *result = hidden ? FBrowser->GetLastHidePage() : FBrowser->ActivePage();
    return result ? result->Handle() : 0;
}

// What an address means before a page gets it.
bool TOrviBrowserForm::NavigateHook(int ATab, QString &AUrl, TOrviDataAccessType AType, TOrviPage *APage,
                                    const QString &AHeaders)
{
    if (TOrviProtocol::EqualUrl(AUrl, Home))
        return HookHome(ATab, AUrl, AType, APage, AHeaders);
    QString url = AUrl;
    QString rest;
    if (TOrviProtocol::IsAboutBlank(url)) {
        url.clear();
    } else if (TOrviProtocol::IsOrviUrlProtocol(url) && TOrviProtocol::SameUrl(url, VipLogin, rest)) {
        ShowLocal(ATab, url, APage, [&url](TOrviPage &ALocal) {
            if (IOrviLocalPageWindow *window = ALocal.LocalPage(url))
                ShowVipLoginPage(window->Widget(), url);
        });
        return true;
    } else if (IsLocalPage(url.toLower())) {
        url = url.toLower();
        ShowLocal(ATab, url, APage, [&url](TOrviPage &ALocal) { ShowLocalPage(url, &ALocal); });
        return true;
    } else if (TOrviProtocol::IsLocalPathUrl(url)) {
        url = TOrviProtocol::CreatePathUrlProtocol(url);
    } else if (!OrviIsConsoleAppList(url, rest) && !TOrviProtocol::IsValidUrl(url)) {
        // Only words the user typed are searched, and only where a search
        // endpoint is set; anything else is the router's invalid address.
        const QString endpoint = TOrviPlatformSettings::Current().SearchURL();
        if (!FTyped || endpoint.isEmpty())
            return false;
        url = TOrviSearchEngines(endpoint).SearchUrl(TOrviProtocol::UrlDecode(TOrviProtocol::DeleteProtocol(url)));
    } else if (!OrviIsConsoleAppList(url, rest)) {
        return false;
    }
    HookNavigate(ATab, url, AType, APage, AHeaders);
    return true;
}

bool TOrviBrowserForm::HookHome(int ATab, QString &AUrl, TOrviDataAccessType AType, TOrviPage *APage,
                                const QString &AHeaders)
{
    const TspRef<IOrviVIPAppInfo> manager = FApp ? FApp->AppMgr() : TspRef<IOrviVIPAppInfo>();
    const TspRef<IOrviAPPInfoReader> settings = GetAppInfoReader();
    if (manager && manager->GetUserCount() > 0) {
        AUrl = MemberLogin(settings->GetHomeURL());
    } else {
        AUrl = settings->GetHomeURL();
        if (AUrl.isEmpty() && settings->GetCount() > 0) {
            AUrl = manager && manager->GetAppCount() > 0 ? manager->GetApp(0)->GetServiceURL()
                                                         : settings->GetServiceURL(0);
            WriteLog(QStringLiteral("NavigateHook fixed home url to:") + AUrl, TLogLevel::Info);
        }
    }
    if (AUrl.isEmpty())
        AUrl = VipLogin + QStringLiteral("?redirect=") + OrviConsoleAppListUrl();
    else if (TOrviProtocol::EqualUrl(AUrl, Home))
        AUrl = QStringLiteral("quillgrid://blank");
    if (TOrviProtocol::IsOrviUrlProtocol(AUrl))
        return NavigateHook(ATab, AUrl, AType, APage, AHeaders);
    HookNavigate(ATab, AUrl, AType, APage, AHeaders);
    return true;
}

void TOrviBrowserForm::ShowLocal(int ATab, const QString &AUrl, TOrviPage *APage,
                                 const std::function<void(TOrviPage &ALocal)> &AShow)
{
    if (FBrowser->NewPage(AUrl.toLower(), QString(), false, QString(), QString()))
        return;
    // A page process may hold unsaved edits: it is asked first, and its
    // answer shows the address (CloseAnswer).
    if (TOrviPage *shown = APage || ATab < 0 ? nullptr : FBrowser->TabPage(ATab); shown && shown->MustAskToLeave()) {
        shown->AskToLeave(AUrl);
        return;
    }
    TOrviPage *page = APage;
    std::unique_ptr<TOrviPage> hidden;
    if (!page && ATab >= 0) {
        if (!FBrowser->TabPage(ATab))
            FBrowser->SetTabPage(ATab, std::make_unique<TOrviPage>(*FBrowser, 0, 0));
        page = FBrowser->TabPage(ATab);
    } else if (!page) {
        hidden = std::make_unique<TOrviPage>(*FBrowser, 0, 0);
        page = hidden.get();
    }
    AShow(*page);
    if (hidden)
        PlaceHidden(std::move(hidden));
    else if (!APage)
        PlacePage(*page, *pnlPage);
    if (ATab >= 0) {
        OrviHistory().SetCurrentUrl(AUrl);
        FChromeTabs->setTabText(ATab, page->Caption());
    }
}

void TOrviBrowserForm::HookNavigate(int ATab, const QString &AUrl, TOrviDataAccessType AType, TOrviPage *APage,
                                    const QString &AHeaders)
{
    OrviHistory().SetCurrentUrl(AUrl);
    if (AUrl.isEmpty()) {
        SetRefreshImage(3);
        if (ATab < 0)
            return;
        FChromeTabs->setTabText(ATab, Blank);
        SetTabSpinner(ATab, 0);
        if (TOrviPage *page = FBrowser->TabPage(ATab))
            page->Navigate(QString(), datComm, false, QString(), QString());
        return;
    }
    TOrviPage *page = APage ? APage : ATab >= 0 ? PageOfTab(ATab) : nullptr;
    std::unique_ptr<TOrviPage> hidden;
    if (!page && ATab < 0) {
        hidden = FBrowser->NewProcessPage();
        page = hidden.get();
    }
    if (!page)
        return;
    if (hidden)
        PlaceHidden(std::move(hidden));
    else if (!APage)
        PlacePage(*page, *pnlPage);
    WriteLog(QStringLiteral("NavigateHook Navigate url:") + AUrl, TLogLevel::Info);
    QString bookmark;
    const QString url = SplitBookmark(AUrl, bookmark);
    page->Navigate(url, AType, true, AHeaders, bookmark);
    if (ATab >= 0)
        FChromeTabs->setTabText(ATab, page->Caption());
}

TOrviPage *TOrviBrowserForm::OpenUrlInTarget(plat::HWND AFrom, const QString &AUrl, TOrviDataAccessType AType,
                                             bool ACreate, const QString &AHeaders, const QString &ABookmark,
                                             const QString &ATarget)
{
    int tab = FBrowser->FindTab(AFrom);
    if (ATarget != u"_self") {
        if (tab < 0)
            tab = FChromeTabs->currentIndex() >= 0 ? FChromeTabs->currentIndex() : NewTab(AUrl);
        if (ATarget == u"_top" || ATarget == u"_parent") {
            NavigateTab(tab, AUrl, AType, AHeaders, ABookmark);
            return FBrowser->TabPage(tab);
        }
        const int bar = ATarget == u"_treebar" ? OrviLeftBar : ATarget == u"_topbar" ? OrviTopBar : -1;
        if (bar >= 0) {
            if (TOrviPage *page = FBrowser->TabPage(tab))
                page->State().BarsUrl[std::size_t(bar)] = AUrl;
            TOrviPage *barPage = FBrowser->EnsureBar(bar);
            if (barPage && tab == FChromeTabs->currentIndex())
                barPage->Navigate(AUrl, AType, false, AHeaders, ABookmark);
            return barPage;
        }
    } else if (tab >= 0) {
        NavigateTab(tab, AUrl, AType, AHeaders, ABookmark);
        return FBrowser->TabPage(tab);
    } else if (TOrviPage *bar = FBrowser->FindBarFromWnd(AFrom)) {
        bar->Navigate(AUrl, AType, false, AHeaders, ABookmark);
        return bar;
    }
    const QString target = ATarget.startsWith(u'_') ? QString() : ATarget;
    return FBrowser->NewPage(AUrl, target, ACreate, AHeaders, ABookmark);
}

void TOrviBrowserForm::UpdateActivePage()
{
    if (!FBrowser)
        return;
    const int tab = FChromeTabs->currentIndex();
    if (tab < 0)
        return;
    PlaceCloseButton(tab);
    if (TOrviPage *page = FBrowser->TabPage(tab)) {
        ShowAddress(page->Url());
        SetKernelModeButton(page->State().KernelMode);
        FChromeTabs->setTabText(tab, page->Caption());
        for (std::size_t pane = 0; pane < 3; ++pane)
            spStateBar[pane]->setText(page->State().StateBar[pane]);
        sbStateBar->setVisible(page->State().StateBarVisible);
        UpdateButtons();
        if (FChromeTabs->currentIndex() == tab) {
            UpdateBars(*page);
            UpdateMinSize();
            page->Activate(true, pnlPage->width(), pnlPage->height());
            FShownPage = page;
        }
    } else {
        if (FChromeTabs->tabText(tab).isEmpty())
            return;
        ShowAddress(QStringLiteral("quillgrid://blank"));
        SetKernelModeButton(0);
        sbStateBar->hide();
        for (QToolButton *button : {btnBack, btnForward, btnRefresh})
            button->setEnabled(false);
        SetRefreshImage(3);
        FBrowser->SetBarVisibleByIndex(OrviLeftBar, false);
        FBrowser->SetBarVisibleByIndex(OrviTopBar, false);
        UpdateMinSize();
    }
    setWindowTitle(FChromeTabs->tabText(tab) + QStringLiteral(" - 栖格企业浏览器"));
}

// The tab strip tells of a change only once it is made: the page shown
// until then, when it still belongs to a tab, is let go now.
void TOrviBrowserForm::TabChanging()
{
    TOrviPage *previous = std::exchange(FShownPage, nullptr);
    if (previous && previous != FBrowser->ActivePage() && FBrowser->FindTab(previous) >= 0)
        previous->Activate(false);
}

// Only the active tab has a close button.
void TOrviBrowserForm::PlaceCloseButton(int ATab)
{
    for (int other = 0; other < FChromeTabs->count(); ++other)
        if (QWidget *button = FChromeTabs->tabButton(other, QTabBar::RightSide); button && other != ATab) {
            FChromeTabs->setTabButton(other, QTabBar::RightSide, nullptr);
            button->deleteLater();
        }
    if (FChromeTabs->tabButton(ATab, QTabBar::RightSide))
        return;
    auto *close = new QToolButton(FChromeTabs);
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { CloseTab(FChromeTabs->currentIndex()); });
    FChromeTabs->setTabButton(ATab, QTabBar::RightSide, close);
}

// Refresh shows stop while the active tab spins; back and forward then wait.
void TOrviBrowserForm::UpdateButtons()
{
    const TOrviPage *page = FBrowser->ActivePage();
    if (!page)
        return;
    const bool spinning = TabSpinner(FChromeTabs->currentIndex()) != 0;
    SetRefreshImage(spinning ? 4 : 3);
    btnRefresh->setEnabled(true);
    btnBack->setEnabled(!spinning && page->GetCanBack());
    btnForward->setEnabled(!spinning && page->GetCanForward());
}

void TOrviBrowserForm::SetRefreshImage(int AImage)
{
    FRefreshImage = AImage;
    btnRefresh->setToolTip(AImage == 4 ? QStringLiteral("停止") : QStringLiteral("刷新"));
    btnRefresh->setIcon(TResourceManager::BrowserIcon(AImage));
}

void TOrviBrowserForm::SetKernelModeButton(int AMode)
{
    if (FModeTag == AMode)
        return;
    FModeTag = AMode;
    static const QString hints[] = {QStringLiteral("默认模式"), QStringLiteral("兼容模式"), QStringLiteral("极速模式")};
    btnMode->setToolTip(hints[AMode >= 0 && AMode <= 2 ? AMode : 0]);
    btnMode->update();
}

void TOrviBrowserForm::ShowAddress(const QString &AUrl)
{
    QPalette palette = urlBox->palette();
    palette.setColor(QPalette::Text, TOrviProtocol::IsHttpsProtocol(AUrl) ? QColor(0, 0x80, 0) : QColor(Qt::black));
    urlBox->setPalette(palette);
    if (AUrl.isEmpty())
        urlBox->clear();
    else if (TOrviProtocol::IsAboutBlank(AUrl))
        urlBox->setText(QStringLiteral("about:blank"));
    else
        urlBox->setText(TOrviProtocol::UrlDecode(TOrviProtocol::TitleUrlProtocol(AUrl)));
}

void TOrviBrowserForm::UpdateBars(TOrviPage &APage)
{
    SetSplitterColor(APage.State().SplitterColor);
    for (int index : {OrviLeftBar, OrviTopBar}) {
        if (!APage.HasBar(index)) {
            FBrowser->SetBarVisibleByIndex(index, false);
            continue;
        }
        if (TOrviPage *bar = FBrowser->EnsureBar(index)) {
            bar->Navigate(APage.State().BarsUrl[std::size_t(index)], datComm, false, QString(), QString());
            bar->UpdateDesignMode(APage.State().BarsDesign[std::size_t(index)]);
        }
        FBrowser->SetBarVisibleByIndex(index, true);
    }
}

void TOrviBrowserForm::SetSplitterColor(int AColor)
{
    const QColor color = plat::ToQColor(plat::TColor(AColor));
    if (!color.isValid())
        return;
    QSplitterHandle *handle = splTree->handle(1);
    QPalette palette = handle->palette();
    palette.setColor(QPalette::Window, color);
    handle->setPalette(palette);
    handle->setAutoFillBackground(true);
}

void TOrviBrowserForm::SetShowTree(bool AShow)
{
    WriteLog(QStringLiteral("SetShowTree"), TLogLevel::Info);
    const TOrviPage *page = FBrowser->ActivePage();
    const bool visible = AShow && mniTree->isChecked() && page && page->HasBar(OrviLeftBar);
    if (visible == pnlTree->isVisibleTo(this))
        return;
    pnlTree->setVisible(visible);
    if (visible) {
        const int size = page->State().BarsSize[OrviLeftBar];
        const int width = FTreeMinimized ? 0 : size > 0 ? size : TOrviAppHabit::GetNavigateViewWidth();
        splTree->setSizes({width, std::max(1, splTree->width() - width - splTree->handleWidth())});
    }
    FBrowser->ActivateBar(OrviLeftBar, visible);
    pnlTree->update();
    WriteLog(QStringLiteral("Succ SetShowTree"), TLogLevel::Info);
}

bool TOrviBrowserForm::GetShowTree() const
{
    return pnlTree->isVisibleTo(this);
}

void TOrviBrowserForm::SetShowTopBar(bool AShow)
{
    WriteLog(QStringLiteral("SetShowTopBar"), TLogLevel::Info);
    const TOrviPage *page = FBrowser->ActivePage();
    const bool visible = AShow && page && page->HasBar(OrviTopBar);
    if (visible == pnlTopBar->isVisibleTo(this))
        return;
    if (visible && page->State().BarsSize[OrviTopBar] > 0)
        pnlTopBar->setFixedHeight(page->State().BarsSize[OrviTopBar]);
    pnlTopBar->setVisible(visible);
    FBrowser->ActivateBar(OrviTopBar, visible);
    pnlTopBar->update();
    WriteLog(QStringLiteral("Succ SetShowTopBar"), TLogLevel::Info);
}

// The content keeps the active page's minimum size; the scroll area
// scrolls what does not fit.
void TOrviBrowserForm::UpdateMinSize()
{
    FMinWidth = FBrowser->GetMinWidth();
    FMinHeight = FBrowser->GetMinHeight();
    pnlContent->setMinimumSize(FMinWidth, FMinHeight);
}

namespace OrviBrowserFormImpl {

std::unique_ptr<TOrviBrowserRecord> CreateBrowserForm(TOrviMainApp &AApp, const QString &AUrl, int AFlags)
{
    auto form = std::make_unique<TOrviBrowserForm>();
    TOrviBrowserForm &window = *form;
    std::unique_ptr<TOrviBrowser> browser = window.Initialize(&AApp);
    browser->AdoptWindow(std::move(form));
    plat::PlaceByDefault(window);
    if (AFlags & 1)
        window.showMaximized();
    else
        window.show();
    WriteLog(QStringLiteral("BrowserForm.FormShown"), TLogLevel::Info);
    if (!AUrl.isEmpty())
        window.Navigate(AUrl, datComm);
    return browser;
}

} // namespace OrviBrowserFormImpl

void InstallBrowserForm()
{
    OrviBrowserFactory() = OrviBrowserFormImpl::CreateBrowserForm;
    OrviMainAppHooks().BrowserMaximized = [] { return TOrviAppHabit::IsMaximized(); };
    RegisterShellLocalPages();
}

void UninstallBrowserForm()
{
    FreeLocalPages();
    OrviMainAppHooks().BrowserMaximized = {};
    OrviBrowserFactory() = {};
}
