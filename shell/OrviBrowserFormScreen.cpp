// The browser window's full-screen mode with its password panel, and the
// left bar's splitter habit.

#include "OrviAppHabit.h"
#include "OrviAppInfoFiler.h"
#include "OrviBrowser.h"
#include "OrviBrowserForm.h"
#include "OrviBrowserForm_p.h"
#include "OrviPage.h"

#include <WindowWidget.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>

namespace OrviBrowserFormScreenImpl {

const QString SettingsUrl = QStringLiteral("quillgrid://settings");
constexpr int PanelButtonWidth = 86;

QString FullScreenPassword()
{
    return GetAppInfoReader()->GetFullScreenPW();
}

bool KioskMode()
{
    return GetAppInfoReader()->GetExoteric();
}

} // namespace OrviBrowserFormScreenImpl

using namespace OrviBrowserFormScreenImpl;

void TOrviBrowserForm::CreateFullScreenPanel()
{
    pnlFullScreen = new QWidget(this);
    pnlFullScreen->setObjectName(QStringLiteral("pnlFullScreen"));
    pnlFullScreen->setFixedSize(385, 169);
    pnlFullScreen->setAutoFillBackground(true);
    pnlFullScreen->setPalette(QPalette(QColor(0, 0x80, 0x80)));
    edt1 = new QLineEdit(pnlFullScreen);
    edt1->setEchoMode(QLineEdit::Password);
    edt1->setGeometry(40, 30, 305, 24);
    btn1 = new QPushButton(QStringLiteral("退出全屏"), pnlFullScreen);
    btn2 = new QPushButton(QStringLiteral("设置"), pnlFullScreen);
    btn1->setGeometry(40, 90, PanelButtonWidth, 41);
    btn2->setGeometry(259, 90, PanelButtonWidth, 41);
    pnlFullScreen->hide();
    connect(btn1, &QPushButton::clicked, this, [this] { FullScreenPasswordButton(true); });
    connect(btn2, &QPushButton::clicked, this, [this] { FullScreenPasswordButton(false); });
    connect(edt1, &QLineEdit::returnPressed, btn1, &QPushButton::click);
}

void TOrviBrowserForm::FullScreen(int AMode)
{
    const bool passworded = !FullScreenPassword().isEmpty();
    switch (AMode) {
    case 1:
        if (!FFullScreen)
            EnterFullScreen();
        return;
    case 2:
    case 3:
        if (!FFullScreen)
            return;
        if (AMode == 2 && passworded)
            ShowFullScreenPassword(true);
        else
            LeaveFullScreen();
        return;
    default:
        if (FFullScreen && passworded)
            ShowFullScreenPassword(true);
        else if (FFullScreen)
            LeaveFullScreen();
        else
            EnterFullScreen();
        return;
    }
}

// Takes the whole screen nearest the window, without frame, tab strip,
// address bar or favourites bar.
void TOrviBrowserForm::EnterFullScreen()
{
    FFullScreen = true;
    FOldGeometry = normalGeometry();
    FOldState = windowState();
    const QScreen *screen = QGuiApplication::screenAt(frameGeometry().topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    hide();
    for (QWidget *part : {pnlBookmark, pnlTool, pnlStrip})
        part->hide();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowState(Qt::WindowNoState);
    if (screen)
        setGeometry(screen->geometry());
    show();
}

void TOrviBrowserForm::LeaveFullScreen()
{
    FFullScreen = false;
    ShowFullScreenPassword(false);
    hide();
    setWindowFlags(windowFlags() & ~(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    for (QWidget *part : {pnlStrip, pnlTool, pnlBookmark})
        part->show();
    setGeometry(FOldGeometry);
    setWindowState(FOldState);
    show();
}

void TOrviBrowserForm::ShowFullScreenPassword(bool AShow)
{
    if (pnlFullScreen->isVisibleTo(this) == AShow)
        return;
    if (AShow) {
        const bool kiosk = KioskMode();
        btn1->setText(kiosk ? QStringLiteral("关闭页面") : QStringLiteral("退出全屏"));
        btn1->setFixedWidth(kiosk ? PanelButtonWidth : edt1->width());
        btn2->setVisible(kiosk);
        pnlFullScreen->move((width() - pnlFullScreen->width()) / 2, (height() - pnlFullScreen->height()) / 2);
        pnlFullScreen->show();
        pnlFullScreen->raise();
        edt1->setFocus();
    } else {
        pnlFullScreen->hide();
    }
    pnlContent->setEnabled(!AShow);
    if (const TOrviPage *page = FBrowser ? FBrowser->ActivePage() : nullptr)
        plat::EnableWindow(page->Handle(), !AShow);
}

// The first button closes the page (kiosk mode) or leaves full screen, the
// second opens the settings; either only with the right password.
void TOrviBrowserForm::FullScreenPasswordButton(bool AFirst)
{
    ShowFullScreenPassword(false);
    const bool right = edt1->text() == FullScreenPassword();
    edt1->clear();
    if (!right)
        return;
    if (!AFirst)
        OpenNewPage(SettingsUrl);
    else if (KioskMode())
        CloseTab(FChromeTabs->currentIndex());
    else
        FullScreen(3);
}

// Folded to the edge, the splitter keeps the last width it had open.
void TOrviBrowserForm::TreeSplitterMoved()
{
    FTreeMinimized = splTree->sizes().value(0) == 0;
    SaveHabit([this] {
        if (!FTreeMinimized)
            TOrviAppHabit::SetNavigateViewWidth(pnlTree->width());
        TOrviAppHabit::SetNavigateViewMinimized(FTreeMinimized);
    });
}
