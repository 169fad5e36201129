/*
 * Builds the whole main window with a login that merely counts logouts, and drives it through its
 * buttons, tray icon and link window. The tests check its geometry and hit areas, the switching of
 * pages, the ways back from hidden or minimised, and the order in which it is taken down. Tray
 * clicks are sent as messages to the tray service's own window, so they take the same path as real
 * ones. Tests that depend on layout must show the window and let it settle first.
 */
#include "frmMain.h"

#include "FrmTitle.h"
#include "MainFormHitTest.h"
#include "NumberBadge.h"
#include "OrviGUIProxy.h"
#include "OrviLoginInfo.h"
#include "OrviNotify.h"
#include "OrviService.h"
#include "frmAppPage.h"
#include "frmMsgPage.h"
#include "spSvcScheduled.h"
#include "spSvcTask.h"
#include "spTrayService.h"

#include <ProxyWindow.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <atomic>
#include <memory>

namespace {

using quilltest::WaitFor;

// Counts the logouts the window asks of its login.
class TCountingLogin final : public TspInterfacedObject, public IOrviLoginInfo
{
public:
    // The count lives outside the login, because the window owns the login and a test reads the
    // count after both are gone.
    explicit TCountingLogin(std::atomic<int> &ALoginouts) : FLoginouts(ALoginouts) {}
    bool LoginVIP(ITaskService *, const QString &) override { return false; }
    void Login(ITaskService *, IHTTPProxyService *, ICookieService *, IDataObject *) override {}
    void Loginout() override { ++FLoginouts; }
    TspRef<IThreadTask> GetHistoryMsgsTask(const QString &, std::int32_t, std::int32_t) override { return nullptr; }
    QString GetURLFromOpenID(const QString &) override { return {}; }

private:
    std::atomic<int> &FLoginouts;
};

// A trigger far in the future that notes its cancellation.
class TFarTrigger final : public TspCustomTask, public ITriggerSupport
{
public:
    explicit TFarTrigger(std::atomic<int> &ACancels) : FCancels(ACancels) {}
    // The fire time is the given time plus 3600000, far enough away that the trigger is still
    // pending when the window goes. The trigger does not repeat, so its cancellation is the one
    // event to expect.
    bool Activate(std::int64_t ANow) override
    {
        FFire = ANow + 3600000;
        return true;
    }
    bool NextFire() override { return false; }
    std::int64_t FireTime() override { return FFire; }
    void Execute(ITaskService *) override {}
    void Cancel() override { ++FCancels; }

private:
    std::atomic<int> &FCancels;
    std::int64_t FFire = 0;
};

// The captions of the next popup menu; then its first entry is chosen.
void ChooseFirstInNextPopup(QStringList &ACaptions)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, &ACaptions] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Ends the polling after one menu. The timer cannot be deleted outright while its own
        // signal is being handled.
        timer->deleteLater();
        for (const QAction *action : menu->actions())
            ACaptions.append(action->text());
        // The Return key chooses the active entry, so the first one is made active beforehand. The
        // menu must have at least one entry.
        menu->setActiveAction(menu->actions().at(0));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &key);
    });
    timer->start(10);
}

class TfrmMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Form = std::make_unique<TfrmMain>([this](IOrviNotify *) { return spNew<TCountingLogin>(Loginouts); });
    }
    void TearDown() override
    {
        Form.reset();
        // The probe is shared by all windows and would outlast the test that replaced it, together
        // with the local variable it refers to. It goes back to comparing with the window that has
        // the focus.
        TfrmMain::SetForegroundProbe([](const QWidget *AWindow) {
            return QGuiApplication::focusWindow() == AWindow->windowHandle();
        });
    }

    // Looks the widget up by its object name and gives null if there is none of that name and
    // type.
    template <class T = QWidget>
    T *Find(const char *AName) const
    {
        return Form->findChild<T *>(QLatin1String(AName));
    }

    void ShowAndSettle()
    {
        Form->show();
        // Being visible is not enough, since the geometry checks need a main panel that has
        // already been laid out.
        ASSERT_TRUE(WaitFor([&] { return Form->isVisible() && Find("pnlMain")->width() > 0; }));
        QCoreApplication::processEvents();
    }

    void TrayMouse(plat::LPARAM AMessage)
    {
        plat::SendMessage(Form->TrayService()->Handle(), TspTrayService::WM_TRAYNOTIFY, 0, AMessage);
    }

    std::atomic<int> Loginouts{0};
    std::unique_ptr<TfrmMain> Form;
};

} // namespace

TEST_F(TfrmMainTest, starts_as_a_frameless_930_by_601_window_on_the_message_page_with_its_tray_entry)
{
    ShowAndSettle();

    EXPECT_EQ(Form->size(), QSize(930, 601));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("栖格消息"));
    EXPECT_TRUE(Form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Form->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(Form->minimumSize(), QSize(800, 600));
    // The panel lies 14 pixels inside the window on each side: 930 - 28 is 902 and 601 - 28 is
    // 573. The title buttons keep one pixel from its right edge, 902 - 96 - 1 being 805.
    EXPECT_EQ(Find("pnlMain")->size(), QSize(902, 573));
    EXPECT_EQ(Find("FrmTitle1")->geometry(), QRect(805, 1, 96, 24));
    EXPECT_TRUE(Find<QToolButton>("btnSession")->isChecked());
    EXPECT_FALSE(Find<QToolButton>("btnAppList")->isChecked());
    EXPECT_TRUE(Form->MsgPage()->isVisible());
    EXPECT_FALSE(Form->AppPage()->isVisible());
    EXPECT_TRUE(Form->TrayService()->NotifyState().Added);
    EXPECT_EQ(Form->TrayService()->NotifyState().Tip, QStringLiteral("栖格消息"));

    Form->resize(1000, 700);
    ASSERT_TRUE(WaitFor([&] { return Find("pnlMain")->width() == 972; }));

    // After widening to 1000 the panel is 972 wide, and 972 - 96 - 1 gives 875.
    EXPECT_EQ(Find("FrmTitle1")->geometry(), QRect(875, 1, 96, 24));
}

TEST_F(TfrmMainTest, the_one_tray_entry_shows_the_window_again_without_activating_it)
{
    ShowAndSettle();
    // Closing is refused and hides the window, which leaves the tray entry as the way back.
    EXPECT_FALSE(Form->close());
    ASSERT_FALSE(Form->isVisible());
    QStringList captions;

    ChooseFirstInNextPopup(captions);
    TrayMouse(TspTrayService::WM_RBUTTONUP);

    EXPECT_EQ(captions, QStringList{QStringLiteral("显示消息窗口(&S)")});
    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(Form->isActiveWindow());

    // The same entry must also bring back a minimised window, again without taking the focus.
    Form->showMinimized();
    ChooseFirstInNextPopup(captions);
    TrayMouse(TspTrayService::WM_RBUTTONUP);

    EXPECT_FALSE(Form->isMinimized());
    EXPECT_FALSE(Form->isActiveWindow());
}

TEST_F(TfrmMainTest, a_left_click_on_the_icon_restores_and_activates_and_a_double_click_does_nothing)
{
    ShowAndSettle();
    Form->showMinimized();

    TrayMouse(TspTrayService::WM_LBUTTONDBLCLK);
    // Recorded before the single click, which restores the window and would hide a wrong reaction
    // to the double click.
    const bool minimizedAfterDoubleClick = Form->isMinimized();
    TrayMouse(TspTrayService::WM_LBUTTONUP);

    EXPECT_TRUE(minimizedAfterDoubleClick);
    EXPECT_FALSE(Form->isMinimized());
    EXPECT_TRUE(WaitFor([&] { return Form->isActiveWindow(); }));
}

TEST_F(TfrmMainTest, the_page_header_right_of_the_title_drags_the_window)
{
    ShowAndSettle();
    const struct
    {
        void (TfrmMain::*Click)();
        QWidget *Head;
        QLabel *Theme;
        int Extra;
    } pages[] = {
        {&TfrmMain::btnSessionClick, Form->MsgPage()->RightHead(), Form->MsgPage()->Theme(), 0},
        {&TfrmMain::btnAppListClick, Form->AppPage()->RightHead(), Form->AppPage()->Theme(), 10},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.Extra);
        (Form.get()->*page.Click)();
        QCoreApplication::processEvents();

        // The border is where the page's head begins, moved right by its theme label and, on the
        // application page, 10 more pixels. The 16 and 1 are taken off the window's width of 930
        // first.
        const int limit = 930 - 16 - 1 - page.Head->width() + page.Theme->width() + page.Extra;

        EXPECT_EQ(Form->PageHeadLimit(), limit);
        // The comparison is strict: the pixel at the limit still belongs to the page, and dragging
        // starts one pixel further right.
        EXPECT_EQ(Form->HitTest({limit + 1, 50}), orviHit::HTCAPTION);
        EXPECT_EQ(Form->HitTest({limit, 50}), orviHit::HTCLIENT);
    }
}

TEST_F(TfrmMainTest, maximised_covers_the_work_area_with_the_shadow_outside_and_restore_reverses_it)
{
    ShowAndSettle();
    const QRect normal = Form->geometry();
    const QRect work = Form->screen()->availableGeometry();

    Find<QToolButton>("btnMax")->click();

    // The 14 pixels of shadow are pushed past every edge of the work area, so the panel itself
    // fills it. A work area of 1920 by 1040 at 0,0 gives a window of 1948 by 1068 at -14,-14.
    EXPECT_EQ(Form->geometry(), work.adjusted(-14, -14, 14, 14));
    EXPECT_TRUE(Find("btnRestore")->isVisibleTo(Form.get()));
    EXPECT_FALSE(Find("btnMax")->isVisibleTo(Form.get()));

    Find<QToolButton>("btnRestore")->click();

    EXPECT_EQ(Form->geometry(), normal);
    EXPECT_FALSE(Find("btnRestore")->isVisibleTo(Form.get()));
    EXPECT_TRUE(Find("btnMax")->isVisibleTo(Form.get()));
}

TEST_F(TfrmMainTest, the_session_button_clears_the_badge_and_the_application_button_keeps_it)
{
    ShowAndSettle();
    auto *badge = Find<TOrviNumberBadge>("talkCount1");
    badge->SetValue(120);
    const QString shown = badge->text();

    Find<QToolButton>("btnAppList")->click();
    // Read between the two clicks, because the session button then resets the value to 0. The text
    // stops at 99+ while the value stays 120.
    const int kept = badge->Value();
    const bool appPageShown = Form->AppPage()->isVisible() && !Form->MsgPage()->isVisible();
    Find<QToolButton>("btnSession")->click();

    EXPECT_EQ(shown, "99+");
    EXPECT_EQ(kept, 120);
    EXPECT_TRUE(appPageShown);
    EXPECT_EQ(badge->Value(), 0);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(Form->MsgPage()->isVisible());
    EXPECT_TRUE(Find<QToolButton>("btnSession")->isChecked());
    EXPECT_FALSE(Find<QToolButton>("btnAppList")->isChecked());
}

TEST_F(TfrmMainTest, bring_to_front_activates_only_a_window_that_is_not_in_front)
{
    std::atomic<bool> inFront{true};
    // The real foreground depends on the desktop, so the test decides it through a flag. The
    // window has not been shown yet, and its visibility thus tells whether the call did anything.
    TfrmMain::SetForegroundProbe([&](const QWidget *) { return inFront.load(); });

    Form->BringMainToFront();
    const bool shownWhileInFront = Form->isVisible();
    inFront = false;
    Form->BringMainToFront();

    EXPECT_FALSE(shownWhileInFront);
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(TfrmMainTest, going_away_cancels_triggers_logs_out_once_removes_the_icon_and_stops_the_link)
{
    // The window from SetUp was built without a proxy window and has to be replaced. Its own
    // logout is counted as it goes, hence the reset to 0.
    Form.reset();
    Loginouts = 0;
    TProxyWindow proxy;
    qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(proxy.Handle()));
    Form = std::make_unique<TfrmMain>([this](IOrviNotify *) { return spNew<TCountingLogin>(Loginouts); });
    qunsetenv(TOrviService::ProxyWindowVariable);
    std::atomic<int> cancels{0};
    Form->ScheduledService()->AddTrigger(spNew<TFarTrigger>(cancels).get());
    // These references keep the services alive beyond the window, so their state can be read
    // afterwards. The link's handle is copied because the form can no longer be asked for it.
    const TspRef<TspTrayService> tray = Form->TrayService();
    const TspRef<IOrviNotify> notify = Form->MsgService()->Notify();
    const TspRef<TspSvcTask> tasks = Form->TaskService();
    const plat::HWND link = Form->Service()->Handle();

    Form.reset();
    // A log that comes after the window has gone must find nothing to draw on and do no harm.
    notify->Log(tasks.get(), "x", "t");
    QCoreApplication::processEvents();

    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(Loginouts, 1);
    EXPECT_FALSE(tray->NotifyState().Added);
    ASSERT_TRUE(WaitFor([&] { return proxy.Count() == 1; }));
    // The main client learns of the end by a run state of 0, with the link's window in LParam to
    // say which link has stopped.
    const plat::TMessage stopped = proxy.Received().front().Message;
    EXPECT_EQ(stopped.Msg, orviMsg::RunState);
    EXPECT_EQ(stopped.WParam, 0u);
    EXPECT_EQ(stopped.LParam, plat::LPARAM(link));
}
