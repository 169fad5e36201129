// The browser window's commands: menus, tool bar, keys, closing and tabs
// dragged out of the strip.

#include "OrviBrowserForm.h"

#include "FileLog.h"
#include "OrviApp.h"
#include "OrviAppHabit.h"
#include "OrviAppInfoFiler.h"
#include "OrviBrowser.h"
#include "OrviBrowserForm_p.h"
#include "OrviLoginIntfs.h"
#include "OrviLoginNotifys.h"
#include "OrviMainApp.h"
#include "OrviMessageBox.h"
#include "OrviMessages.h"
#include "OrviPage.h"
#include "OrviProtocol.h"
#include "ResourceManager.h"
#include "OrviVipLoginHooks.h"

#include <JsonNode.h>
#include <VclKeys.h>
#include <WindowWidget.h>

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtGui/QCloseEvent>
#include <QtGui/QDrag>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtCore/QMimeData>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <functional>

namespace OrviBrowserFormCommandsImpl {

QAction *AddItem(QMenu &AMenu, const QString &ACaption, const std::function<void()> &AAction)
{
    QAction *item = AMenu.addAction(ACaption);
    QObject::connect(item, &QAction::triggered, &AMenu, AAction);
    return item;
}

// The addresses that extra links open unchanged.
const QStringList BuiltinPages{
    QStringLiteral("quillgrid://blank"),    QStringLiteral("quillgrid://home"),  QStringLiteral("quillgrid://about"),
    QStringLiteral("quillgrid://settings"), QStringLiteral("quillgrid://debug"), QStringLiteral("quillgrid://favorites"),
};

// History menu items: the tag in the action's data.
constexpr int BackTag = 10000;
constexpr int ForwardTag = 20000;

// The history menu's press state: 1 while the button is held.
const char *const PressTag = "pressTag";

} // namespace OrviBrowserFormCommandsImpl

using namespace OrviBrowserFormCommandsImpl;

void TOrviBrowserForm::CreateMenus()
{
    CreateSettingsMenu();
    CreateUrlMenu();
    CreateHistoryMenus();
    CreateKernelModeMenu();
    ConnectNavigationButtons();
    for (QMenu *menu : findChildren<QMenu *>())
        OrviBrowserFormImpl::DrawnMenu(menu);
}

void TOrviBrowserForm::CreateSettingsMenu()
{
    // The built-in pages after the login item, in menu order; the form keeps
    // the item the member field names.
    struct TPageItem
    {
        const char16_t *Caption;
        const char *Url;
        int PageImage; // the tab picture of the page it opens
        QAction *TOrviBrowserForm::*Item = nullptr;
    };
    static const TPageItem pages[] = {
        {u"应用列表", "quillgrid://applist", 6, &TOrviBrowserForm::mniAppList},
        {u"设置(&S)", "quillgrid://settings", 3},
        {u"收藏夹", "quillgrid://favorites", 4},
    };
    pmSettings = new QMenu(this);
    mniLoginVIP = pmSettings->addAction(TResourceManager::PageIcon(8), QStringLiteral("登录栖格会员"));
    for (const TPageItem &page : pages) {
        QAction *item = AddItem(*pmSettings, QString::fromUtf16(page.Caption),
                                [this, url = QString::fromLatin1(page.Url)] { OpenNewPage(url); });
        item->setIcon(TResourceManager::PageIcon(page.PageImage));
        if (page.Item)
            this->*page.Item = item;
    }
    AddItem(*pmSettings, QStringLiteral("打开小号窗口"), [] { StartMultiInstance(QString()); });
    mniLineSystem = pmSettings->addSeparator();
    mniTree = pmSettings->addAction(QStringLiteral("显示导航目录(&V)"));
    mniTree->setCheckable(true);
    mniTree->setChecked(TOrviAppHabit::IsShowNavigateView());
    connect(mniTree, &QAction::triggered, this, [this](bool AChecked) {
        SetShowTree(AChecked);
        SaveHabit([this] { TOrviAppHabit::SetShowNavigateView(GetShowTree()); });
    });
    mniAppAbout = AddItem(*pmSettings, QStringLiteral("关于应用(&A)"), [this] {
        if (const TOrviPage *page = FBrowser->ActivePage())
            OpenNewPage(page->State().AboutUrl);
    });
    mniLineLinks = pmSettings->addSeparator();
    AddItem(*pmSettings, QStringLiteral("关于栖格企业浏览器(&B)"), [this] { OpenNewPage(QStringLiteral("quillgrid://about")); });
    connect(mniLoginVIP, &QAction::triggered, this, [this] {
        if (MemberLoggedIn())
            plat::PostMessage(FApp->Handle(), WM_ORVI_VIP_LOGOUT);
        else
            ExecuteVipLoginView();
    });
}

// The address box's edit commands select the whole address when nothing is
// selected.
void TOrviBrowserForm::CreateUrlMenu()
{
    pmUrl = new QMenu(this);
    QAction *pasteGo = AddItem(*pmUrl, QStringLiteral("粘贴并访问页面(&G)"), [this] {
        urlBox->paste();
        NavigateTyped(urlBox->text(), TypedAccess());
    });
    auto editItem = [this](const QString &ACaption, auto AEdit) {
        return AddItem(*pmUrl, ACaption, [this, AEdit] {
            if (!urlBox->hasSelectedText())
                urlBox->selectAll();
            (urlBox->*AEdit)();
        });
    };
    QAction *cut = editItem(QStringLiteral("剪切(&T)"), &QLineEdit::cut);
    QAction *copy = editItem(QStringLiteral("复制(&C)"), &QLineEdit::copy);
    QAction *paste = editItem(QStringLiteral("粘贴(&P)"), &QLineEdit::paste);
    for (int item = 0; item < pmUrl->actions().size(); ++item)
        pmUrl->actions().at(item)->setIcon(TResourceManager::UrlMenuIcon(item));
    connect(pmUrl, &QMenu::aboutToShow, this, [=, this] {
        const bool clip = !QGuiApplication::clipboard()->text().isEmpty();
        pasteGo->setEnabled(clip);
        paste->setEnabled(clip);
        cut->setEnabled(!urlBox->text().isEmpty());
        copy->setEnabled(!urlBox->text().isEmpty());
    });
    connect(urlBox, &QLineEdit::customContextMenuRequested, this,
            [this](const QPoint &APoint) { pmUrl->popup(urlBox->mapToGlobal(APoint)); });
    connect(urlBox, &QLineEdit::returnPressed, this, [this] { NavigateTyped(urlBox->text(), TypedAccess()); });
}

TOrviDataAccessType TOrviBrowserForm::TypedAccess() const
{
    return FModeTag == 1 ? datCommIE : FModeTag == 2 ? datCommChrome : datComm;
}

// The back and forward buttons: a click goes one step, holding the button
// opens its history menu.
void TOrviBrowserForm::CreateHistoryMenus()
{
    pmHome = new QMenu(this);
    pmGoBackHistory = new QMenu(this);
    pmGoForwardHistory = new QMenu(this);
    for (QMenu *menu : {pmGoBackHistory, pmGoForwardHistory})
        connect(menu, &QMenu::triggered, this, [this](QAction *AItem) { ChooseHistory(AItem->data().toInt()); });
    tmrGoBackHistoryPopup = new QTimer(this);
    tmrGoForwardHistoryPopup = new QTimer(this);
    ConnectHistoryButton(*btnBack, *tmrGoBackHistoryPopup, *pmGoBackHistory);
    ConnectHistoryButton(*btnForward, *tmrGoForwardHistoryPopup, *pmGoForwardHistory);
}

void TOrviBrowserForm::ConnectHistoryButton(QToolButton &AButton, QTimer &ATimer, QMenu &AMenu)
{
    ATimer.setInterval(1500);
    ATimer.setSingleShot(true);
    connect(&ATimer, &QTimer::timeout, this, [this, &AButton, &ATimer, &AMenu] { HistoryTimer(AButton, ATimer, AMenu); });
    connect(&AButton, &QToolButton::pressed, this, [this, &AButton, &ATimer] { HistoryPress(AButton, ATimer, true); });
    connect(&AButton, &QToolButton::released, this, [this, &AButton, &ATimer] { HistoryPress(AButton, ATimer, false); });
}

void TOrviBrowserForm::CreateKernelModeMenu()
{
    pmKernelMode = new QMenu(this);
    for (int mode : {1, 2})
        AddItem(*pmKernelMode, mode == 1 ? QStringLiteral("兼容模式(&C)") : QStringLiteral("极速模式(&F)"),
                                [this, mode] {
                                    if (mode != FModeTag)
                                        NavigateTyped(urlBox->text(), mode == 1 ? datCommIE : datCommChrome);
                                });
    connect(btnMode, &QToolButton::clicked, this, [this] {
        if (FModeTag != 0 || FBrowser->ActivatePageIsAboutBlank())
            pmKernelMode->popup(btnMode->mapToGlobal(btnMode->rect().bottomLeft()));
    });
}

void TOrviBrowserForm::ConnectNavigationButtons()
{
    connect(btnBack, &QToolButton::clicked, this, [this] {
        if (TOrviPage *page = FBrowser->ActivePage())
            page->GoBack(0, false);
        UpdateActivePage();
    });
    connect(btnForward, &QToolButton::clicked, this, [this] {
        if (TOrviPage *page = FBrowser->ActivePage())
            page->GoForward(0, false);
        UpdateActivePage();
    });
    connect(btnRefresh, &QToolButton::clicked, this, [this] {
        if (TOrviPage *page = FBrowser->ActivePage())
            FRefreshImage == 4 ? page->GoStop() : page->Refresh();
    });
    connect(btnHome, &QToolButton::clicked, this, [this] {
        if (FChromeTabs->currentIndex() >= 0)
            Navigate(QStringLiteral("quillgrid://home"), datComm);
    });
}

bool TOrviBrowserForm::MemberLoggedIn() const
{
    const TspRef<IOrviVIPAppInfo> manager = FApp ? FApp->AppMgr() : TspRef<IOrviVIPAppInfo>();
    return manager && manager->GetCurrentLoginUser() && manager->GetCurrentLoginUser()->GetErrorCode() == LoginDone;
}

void TOrviBrowserForm::OpenNewPage(const QString &AUrl)
{
    FBrowser->NewPage(AUrl, QString(), true, QString(), QString());
}

void TOrviBrowserForm::PrepareSettingsMenu()
{
    for (auto &[item, href] : FDycMenuList)
        delete item;
    FDycMenuList.clear();
    const TOrviPage *page = FBrowser->ActivePage();
    mniAppAbout->setVisible(page && !page->State().AboutUrl.isEmpty());
    if (page)
        mniAppAbout->setText(page->State().AboutCaption);
    mniLoginVIP->setText(MemberLoggedIn() ? QStringLiteral("退出会员登录(&L)") : QStringLiteral("登录栖格会员(&L)"));
    const plat::JsonPtr links = page ? plat::TJsonNode::Parse(page->State().ExtendLinkConfig) : nullptr;
    if (!links || links->Kind() != plat::TJsonKind::Array)
        return;
    for (int index = 0; index < links->Count(); ++index) {
        const plat::JsonPtr link = links->At(index);
        if (!link || link->Kind() != plat::TJsonKind::Object)
            continue;
        const QString href = link->GetString(QStringLiteral("href"));
        const bool system = link->GetString(QStringLiteral("zone")).compare(u"system", Qt::CaseInsensitive) == 0;
        auto *item = new QAction(link->GetString(QStringLiteral("caption")), pmSettings);
        item->setEnabled(!href.isEmpty());
        pmSettings->insertAction(system ? mniLineSystem : mniLineLinks, item);
        connect(item, &QAction::triggered, this, [this, href] { OpenExtraLink(href); });
        FDycMenuList.emplace(item, href);
    }
}

void TOrviBrowserForm::OpenExtraLink(const QString &AHref)
{
    const TOrviPage *page = FBrowser->ActivePage();
    if (!page)
        return;
    if (TOrviProtocol::IsLocalPathUrl(AHref))
        OpenNewPage(TOrviProtocol::CreatePathUrlProtocol(AHref));
    else if (BuiltinPages.contains(AHref))
        OpenNewPage(AHref);
    else
        OpenNewPage(TOrviProtocol::GetFullUrl(page->Url(), AHref));
}

void TOrviBrowserForm::HistoryPress(QToolButton &AButton, QTimer &ATimer, bool APressed)
{
    AButton.setProperty(PressTag, APressed ? 1 : 0);
    APressed ? ATimer.start() : ATimer.stop();
}

void TOrviBrowserForm::HistoryTimer(QToolButton &AButton, QTimer &ATimer, QMenu &AMenu)
{
    ATimer.stop();
    if (AButton.property(PressTag).toInt() != 1 || !AButton.isEnabled())
        return;
    PrepareHistoryMenu(AMenu, &AMenu == pmGoBackHistory);
    AMenu.popup(AButton.mapToGlobal(AButton.rect().bottomLeft()));
}

void TOrviBrowserForm::PrepareHistoryMenu(QMenu &AMenu, bool ABack)
{
    AMenu.clear();
    const TOrviPage *page = FBrowser->ActivePage();
    if (!page)
        return;
    QStringList entries;
    ABack ? page->GetWebBackHistory(entries) : page->GetWebForwardHistory(entries);
    for (int position = 0; position < entries.size(); ++position) {
        const QString &entry = entries[position];
        const QString caption = ABack && entry.size() > 25 ? entry.left(25) + QStringLiteral("...") : entry;
        AMenu.addAction(caption)->setData((ABack ? BackTag : ForwardTag) + 1 + position);
    }
}

void TOrviBrowserForm::ChooseHistory(int ATag)
{
    TOrviPage *page = FBrowser->ActivePage();
    if (!page || ATag < BackTag)
        return;
    if (ATag >= ForwardTag)
        page->GoForward(ATag - ForwardTag, false);
    else
        page->GoBack(ATag - BackTag, false);
}

void TOrviBrowserForm::PopupHomeMenu()
{
    QStringList servers;
    GetAppInfoReader()->EnumAPPInfos(servers);
    if (servers.isEmpty())
        return;
    pmHome->clear();
    for (const QString &server : servers) {
        const std::pair<QString, QString> line = SplitServerLine(server);
        const QString url = line.first;
        const QString &alias = line.second;
        connect(pmHome->addAction(alias.isEmpty() ? url : alias), &QAction::triggered, this, [this, url] {
            if (FChromeTabs->currentIndex() >= 0)
                Navigate(url, datComm);
        });
    }
    if (pmHome->actions().size() == 1)
        pmHome->actions().front()->trigger();
    else
        pmHome->popup(FDownButton->mapToGlobal(FDownButton->rect().bottomLeft()));
}

// A page's tab stays until its page has agreed; a blank tab goes at once,
// and so does the tab of a page whose process ended and could not be
// replaced: nobody is left to agree.
void TOrviBrowserForm::QueryCloseTab(int ATab)
{
    TOrviPage *page = FBrowser->TabPage(ATab);
    if (page && !page->Ended())
        page->CloseQuery();
    else if (page)
        FBrowser->ClosePage(page, true);
    else
        FChromeTabs->removeTab(ATab);
}

void TOrviBrowserForm::CloseTab(int ATab)
{
    if (ATab < 0)
        return;
    QueryCloseTab(ATab);
    if (FChromeTabs->count() == 0)
        close();
}

void TOrviBrowserForm::closeEvent(QCloseEvent *AEvent)
{
    // A page's box is answered first: its page would ask its question
    // behind the box.
    if (FShowModal != 0) {
        AEvent->ignore();
        return;
    }
    const int count = FChromeTabs->count();
    bool closing = true;
    if (count > 1 && GetAppInfoReader()->GetCloseAllTab()) {
        closing = TOrviMessageBox::Ask(1 | 0x20, QStringLiteral("当前打开了 %1 个标签页，是否关闭浏览器？").arg(count))
                  == TOrviMessageBox::IDOK;
    } else {
        for (int tab = count - 1; tab >= 0; --tab)
            QueryCloseTab(tab);
        closing = FChromeTabs->count() == 0;
    }
    if (closing)
        closing = FBrowser->FreeBars();
    SaveHabit([this] { TOrviAppHabit::SetIsMaximized(isMaximized()); });
    if (!closing) {
        AEvent->ignore();
        return;
    }
    AEvent->accept();
    if (FApp)
        QTimer::singleShot(0, qApp, [app = FApp, handle = FHandle] { app->DestroyBrowser(handle); });
}

void TOrviBrowserForm::keyPressEvent(QKeyEvent *AEvent)
{
    const auto modifiers = AEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (AEvent->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier) {
        if (FChromeTabs->count() > 0)
            FChromeTabs->setCurrentIndex((FChromeTabs->currentIndex() + 1) % FChromeTabs->count());
    } else if (AEvent->key() == Qt::Key_Left && modifiers == Qt::AltModifier && btnBack->isEnabled()) {
        btnBack->click();
    } else if (AEvent->key() == Qt::Key_Right && modifiers == Qt::AltModifier && btnForward->isEnabled()) {
        btnForward->click();
    } else if (AEvent->key() == Qt::Key_F5 && btnRefresh->isEnabled() && FRefreshImage == 3) {
        btnRefresh->click();
    } else if (!ShortCut(plat::VirtualKey(AEvent->key()), modifiers)) {
        QWidget::keyPressEvent(AEvent);
        return;
    }
    AEvent->accept();
}

bool TOrviBrowserForm::ShortCut(std::uint16_t AKeyCode, Qt::KeyboardModifiers AModifiers)
{
    // F11
    if (AKeyCode == plat::VK_F1 + 10 && AModifiers == Qt::NoModifier) {
        FullScreen(0);
        return true;
    }
    if (AKeyCode != 'A' || AModifiers != (Qt::ShiftModifier | Qt::AltModifier))
        return false;
    pnlTool->setVisible(!pnlTool->isVisible());
    SaveHabit([this] { TOrviAppHabit::SetShowAddressTool(pnlTool->isVisible()); });
    return true;
}

// The first click into the address box selects all of it, unless that
// click dragged a selection of its own; later clicks are the box's own
// until it loses the focus.
void TOrviBrowserForm::UrlBoxEvent(QEvent &AEvent)
{
    switch (AEvent.type()) {
    case QEvent::MouseButtonPress: FAddressSelectedBeforeClick = false; break;
    // Both look once the box has handled the event: a drag extends its
    // selection, a release may clear it.
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent &>(AEvent).buttons() & Qt::LeftButton)
            QMetaObject::invokeMethod(
                this, [this] { FAddressSelectedBeforeClick |= urlBox->hasSelectedText(); }, Qt::QueuedConnection);
        break;
    case QEvent::MouseButtonRelease:
        if (FUrlBoxClicked || static_cast<QMouseEvent &>(AEvent).button() != Qt::LeftButton)
            break;
        FUrlBoxClicked = true;
        QMetaObject::invokeMethod(
            this, [this] {
                if (!FAddressSelectedBeforeClick)
                    urlBox->selectAll();
            },
            Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        FUrlBoxClicked = false;
        UrlBoxHighlight(urlBox->underMouse());
        break;
    case QEvent::Enter:
    case QEvent::FocusIn: UrlBoxHighlight(true); break;
    case QEvent::Leave: UrlBoxHighlight(urlBox->hasFocus()); break;
    default: break;
    }
}

// White while hovered or focused, else the address bar's colour.
void TOrviBrowserForm::UrlBoxHighlight(bool AOn)
{
    OrviBrowserFormImpl::SetBackColor(*urlBox, QPalette::Base,
                                      AOn ? QColor(Qt::white) : pnlTool->palette().color(QPalette::Window));
}

// A wheel over the scroll box moves it one line; when it moved, the active
// page and the bar pages it has are told.
void TOrviBrowserForm::ScrollBoxWheel(const QWheelEvent &AEvent)
{
    QScrollBar &bar = *ScrollBox1->verticalScrollBar();
    const int before = bar.value();
    bar.triggerAction(AEvent.angleDelta().y() < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                  : QAbstractSlider::SliderSingleStepSub);
    const TOrviPage *page = FBrowser ? FBrowser->ActivePage() : nullptr;
    if (bar.value() == before || !page)
        return;
    // Tells the pages that the browser scrolled them.
    plat::PostMessage(page->Handle(), orviMsg::UpdateWindow);
    for (int index : {OrviLeftBar, OrviTopBar})
        if (const TOrviPage *barPage = FBrowser->Bar(index); barPage && page->HasBar(index))
            plat::PostMessage(barPage->Handle(), orviMsg::UpdateWindow);
}

// The active page's window is enabled with the window; while a page's
// dialog keeps the window disabled, activating the window activates it.
void TOrviBrowserForm::changeEvent(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::EnabledChange && FBrowser) {
        if (const TOrviPage *page = FBrowser->ActivePage())
            plat::EnableWindow(page->Handle(), isEnabled());
    } else if (AEvent->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled() && FShowModal != 0) {
        plat::SetForegroundWindow(FShowModal);
    }
    QWidget::changeEvent(AEvent);
}

bool TOrviBrowserForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == urlBox)
        UrlBoxEvent(*AEvent);
    if (AEvent->type() == QEvent::Wheel && ScrollBox1 && AWatched == ScrollBox1->viewport()) {
        ScrollBoxWheel(static_cast<QWheelEvent &>(*AEvent));
        return true;
    }
    if (AEvent->type() == QEvent::Resize) {
        if (AWatched == pnlPage) {
            if (TOrviPage *page = FBrowser ? FBrowser->ActivePage() : nullptr) {
                page->AdjustSize(pnlPage->width(), pnlPage->height());
                if (IOrviLocalPageWindow *local = page->LocalWindow())
                    local->Widget().setGeometry(pnlPage->rect());
            }
        } else if (AWatched == pnlTopBar && FBrowser) {
            if (TOrviPage *bar = FBrowser->Bar(OrviTopBar))
                bar->AdjustSize(pnlTopBar->width(), pnlTopBar->height());
        } else if (AWatched == pnlTree && FBrowser) {
            FBrowser->ReSizeBar(FTreeWin, pnlTree->width(), pnlTree->height());
        }
    }
    // Keys typed in an embedded page come back once the browser's own
    // controls are pressed.
    if (AEvent->type() == QEvent::MouseButtonPress && windowHandle())
        windowHandle()->requestActivate();
    if (AWatched == FChromeTabs && AEvent->type() == QEvent::MouseMove) {
        auto *move = static_cast<QMouseEvent *>(AEvent);
        const int tab = FChromeTabs->tabAt(move->position().toPoint());
        if ((move->buttons() & Qt::LeftButton) && tab >= 0 && FBrowser->TabPage(tab)) {
            auto *drag = new QDrag(FChromeTabs);
            auto *data = new QMimeData;
            data->setData(QStringLiteral("application/x-quillgrid-tab"), QByteArray::number(qulonglong(FHandle)));
            drag->setMimeData(data);
            drag->setPixmap(pnlPage->grab());
            if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction)
                DropTabOutside(tab, QCursor::pos());
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

bool TOrviBrowserForm::DropTabOutside(int ATab, const QPoint &AScreen)
{
    if (FChromeTabs->count() < 2 || !FApp)
        return false;
    std::unique_ptr<TOrviPage> page = FBrowser->TakeTabPage(ATab);
    if (!page)
        return false;
    auto form = std::make_unique<TOrviBrowserForm>();
    TOrviBrowserForm &window = *form;
    std::unique_ptr<TOrviBrowser> browser = window.Initialize(FApp);
    browser->AdoptWindow(std::move(form));
    window.resize(size());
    window.move(AScreen);
    window.mniTree->setChecked(mniTree->isChecked());
    isMaximized() ? window.showMaximized() : window.show();
    window.NewPage(std::move(page));
    FApp->AddBrowser(std::move(browser));
    FChromeTabs->removeTab(ATab);
    return true;
}
