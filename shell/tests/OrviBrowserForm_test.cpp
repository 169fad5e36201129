/*
 * Runs the browser window against page windows that record what they are sent, and checks
 * navigation, tabs, menus, closing, local pages and dialogs. A test acts through the form's
 * methods, its widgets or messages to its handle, then reads the widgets, the state of the pages
 * or the recorded messages. Message 1210 takes a navigation order to a page, 1221 asks a page
 * whether it may close, and 1222 brings the answer back. Where a page has to answer questions
 * itself, a TAppPage is handed out through TakePageProcess, which must be set before the
 * navigation that needs it.
 */
#include "OrviBrowserForm.h"

#include "BrowserTestBed.h"
#include "FileLog.h"
#include "OrviAppHabit.h"
#include "OrviAppInfoFiler.h"
#include "OrviBrowser.h"
#include "OrviCopyData.h"
#include "OrviDevHabit.h"
#include "OrviLocalPages.h"
#include "OrviMessages.h"
#include "OrviPage.h"
#include "OrviPageForm.h"
#include "OrviPageApp.h"
#include "OrviReporter.h"
#include "OrviVipLoginHooks.h"
#include "ProgramResources.h"
#include "../../foundation/tests/ProcessLogText.h"

#include <IniFile.h>
#include <ProgramResource.h>
#include <VclKeys.h>
#include <WindowWidget.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

using browsertest::Lines;
using quilltest::WaitFor;

namespace {

// A page window with a real page application, answering its history and
// button-state questions.
class TAppPage
{
public:
    // The window comes first because the page application is created on its handle. The window
    // procedure looks App up at the time of a message, so App must be set before messages are
    // handled.
    TAppPage()
        : Handle(plat::AllocateHWnd([this](plat::TMessage &AMessage) { App->WndProc(AMessage); }, plat::TWindowKind::Link))
    {
        App = TOrviProxy::Create<TOrviPageApp>(Handle);
        // Forward and back are both reported as possible, so a disabled button in a test can be
        // put down to the window and not to the page. The other two flags keep what the caller
        // passed.
        App->Events.FOnQuestButtonState = [](QObject *, bool &AForward, bool &ABack, bool &, bool &) {
            AForward = true;
            ABack = true;
        };
        // One entry of 30 characters and one of 5, on either side of the length at which the back
        // menu cuts its texts.
        App->Events.FOnQueryBackHistory = [](QObject *, QStringList &AList) {
            AList << QString(30, u'b') << "short";
        };
        App->Events.FOnQueryForwardHistory = [](QObject *, QStringList &AList) { AList << QString(30, u'f'); };
    }
    ~TAppPage()
    {
        // App goes before the window it was created on.
        App.reset();
        plat::DeallocateHWnd(Handle);
    }

    plat::HWND Handle;
    std::unique_ptr<TOrviPageApp> App;
};

class OrviBrowserFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TOrviDevHabit::SetLogLevel(2);
        InitFileLog();
        QFile::remove(TOrviAppHabit::FileName());
        Settings()->SetHomeURL("");
        Settings()->SetCloseAllTab(false);
        Settings()->InitAPPInfos({});
        FreeLocalPages();
        RegisterShellLocalPages();
        // Instead of showing content this page just names its widget, so that tests can find it
        // with findChild.
        RegisterLocalPage([](QWidget &AOwner) { AOwner.setObjectName("AboutPage"); }, "quillgrid://about");
        // Opened last, after the settings, the habit file and the local pages are in their
        // starting state.
        Browser = browsertest::OpenBrowser(Pages, Form);
    }
    void TearDown() override
    {
        Browser.reset();
        // The hooks may hold lambdas that refer to local variables of the test that just ended, so
        // they must not stay for the next one.
        OrviVipLoginHooks() = {};
        QFile::remove(TOrviDevHabit::DevIniFileName());
        FreeLocalPages();
        Settings()->SetHomeURL("");
        Settings()->SetCloseAllTab(false);
        Settings()->InitAPPInfos({});
    }

    static TspRef<IOrviAPPInfoWriter> Settings() { return GetAppInfoWriter(); }
    static QString Log() { return foundationtest::ProcessLogText(); }
    // The addresses of the navigation orders the page got, in the order
    // the pool delivered them.
    QStringList Orders(std::size_t APage = 0, std::size_t AAtLeast = 1)
    {
        // The first line of an order is its address; the other lines are dropped. A test that has
        // already caused orders on the same page passes a higher AAtLeast, so that the later ones
        // are included.
        QStringList urls;
        for (const TProxyMessage &order : Got(Pages[APage], 1210, AAtLeast))
            urls << Lines(order).value(0);
        return urls;
    }
    void Key(int AKey, Qt::KeyboardModifiers AModifiers)
    {
        QKeyEvent event(QEvent::KeyPress, AKey, AModifiers);
        QApplication::sendEvent(Form, &event);
    }
    void Post(plat::UINT AMsg, plat::WPARAM AWParam, plat::HWND AFrom)
    {
        // Goes through SendMessage despite the name, so the result can be checked on the next
        // line. AFrom travels as the LPARAM and is mostly the sending page, but for 1185 it is the
        // dialog's window.
        plat::SendMessage(Form->Handle(), AMsg, AWParam, plat::LPARAM(AFrom));
    }
    QTabBar &Tabs() const { return Form->Tabs(); }

    browsertest::TRecordingPages Pages;
    TOrviBrowserForm *Form = nullptr;
    std::unique_ptr<TOrviBrowser> Browser;
};

} // namespace

TEST_F(OrviBrowserFormTest, a_home_address_naming_home_shows_a_blank_tab_without_looping)
{
    // Resolving home gives home again here. The window has to stop at a blank tab that does not
    // spin, and take no page process for it.
    Settings()->SetHomeURL("quillgrid://home");

    Form->Navigate("quillgrid://home", datComm);

    ASSERT_EQ(Tabs().count(), 1);
    EXPECT_EQ(Tabs().tabText(0), "空白页");
    EXPECT_EQ(Form->TabSpinner(0), 0);
    EXPECT_EQ(Pages.Count(), 0u);
}

TEST_F(OrviBrowserFormTest, without_a_home_address_the_first_server_is_home)
{
    // The server is added after the window was opened, so home must be worked out at the time of
    // the navigation.
    Settings()->AddService("http://127.0.0.1:9", "local");

    Form->Navigate("quillgrid://home", datComm);

    EXPECT_TRUE(WaitFor([] { return Log().contains("NavigateHook fixed home url to:http://127.0.0.1:9"); }));
    EXPECT_EQ(Orders(), QStringList{"http://127.0.0.1:9"});
}

TEST_F(OrviBrowserFormTest, about_blank_typed_gives_a_blank_tab_and_caption)
{
    Form->UrlBox().setText("about:blank");
    // Setting the text does not navigate; the signal stands for the Enter key that would follow
    // typing.
    Q_EMIT Form->UrlBox().returnPressed();

    ASSERT_EQ(Tabs().count(), 1);
    EXPECT_EQ(Tabs().tabText(0), "空白页");
    EXPECT_EQ(Form->TabSpinner(0), 0);
    EXPECT_EQ(Form->windowTitle(), "空白页 - 栖格企业浏览器");
}

TEST_F(OrviBrowserFormTest, a_local_page_chosen_twice_from_the_menu_leaves_one_tab)
{
    const auto about = [this] {
        for (QAction *item : Form->PmSettings().actions())
            if (item->text() == "关于栖格企业浏览器(&B)")
                item->trigger();
    };

    about();
    about();

    EXPECT_EQ(Tabs().count(), 1);
    EXPECT_EQ(Browser->ActivePage()->Url(), "quillgrid://about");
    const auto *page = Form->PnlPage().findChild<TOrviPageForm *>("AboutPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // The page fills the whole panel, and the check on Pages below shows that no page process was
    // taken for it.
    EXPECT_EQ(page->geometry(), Form->PnlPage().rect());
    EXPECT_EQ(TOrviPageForm::Instance(), nullptr);
    EXPECT_EQ(Pages.Count(), 0u);
}

TEST_F(OrviBrowserFormTest, typed_words_are_searched_only_at_a_configured_endpoint)
{
    Form->NavigateTyped("a b", datComm);
    EXPECT_FALSE(Orders().join(' ').contains("http://s/"));

    const browsertest::TPlatformValue search("SearchURL", "http://s/?q=");
    Form->NavigateTyped("a b", datComm);

    // At least two orders are asked for, because the first NavigateTyped may already have left one
    // on this page.
    EXPECT_TRUE(Orders(0, 2).contains("http://s/?q=a+b"));
}

TEST_F(OrviBrowserFormTest, targets_open_tabs_navigate_tabs_fill_the_left_bar_and_reach_named_pages)
{
    Form->Navigate("http://h/first", datComm);
    const plat::HWND first = Pages[0].Handle();

    SendCopyDataLines(Form->Handle(), 1150, first, {"http://h/blank", "_blank", "", ""});
    ASSERT_EQ(Tabs().count(), 2);
    // The new tab is left, so that _self and _treebar act with the first page's tab in front.
    Tabs().setCurrentIndex(0);
    SendCopyDataLines(Form->Handle(), 1150, first, {"http://h/self", "_self", "", ""});
    SendCopyDataLines(Form->Handle(), 1150, first, {"http://h/tree", "_treebar", "", ""});
    // The page takes a name with 1176. The second tab is then made current, so reaching the page
    // by name has to switch back to tab 0. The target is written in capitals, so the match must
    // ignore case.
    SendCopyDataString(Form->Handle(), 1176, first, "named");
    Tabs().setCurrentIndex(1);
    SendCopyDataLines(Form->Handle(), 1150, Pages[1].Handle(), {"http://h/named", "NAMED", "", ""});

    EXPECT_EQ(Orders(1), QStringList{"http://h/blank"});
    EXPECT_EQ(Browser->TabPage(0)->State().BarsUrl[OrviLeftBar], "http://h/tree");
    EXPECT_EQ(Tabs().currentIndex(), 0);
    // The first page gets three orders: its own address, the _self one and the one sent to its
    // name.
    EXPECT_TRUE(Orders(0, 3).contains("http://h/named"));
    // Windows are handed out in the order they are needed: 0 for the first tab, 1 for _blank and 2
    // for the left bar.
    const auto barOrders = Got(Pages[2], 1210, 1);
    ASSERT_FALSE(barOrders.empty());
    EXPECT_EQ(Lines(barOrders.back())[0], "http://h/tree");
    EXPECT_EQ(Tabs().count(), 2);
}

TEST_F(OrviBrowserFormTest, a_shown_left_bar_takes_its_width_and_unticking_the_menu_hides_it)
{
    Form->resize(1000, 600);
    Form->Navigate("http://h/page", datComm);
    const plat::HWND page = Pages[0].Handle();
    // The width is given before the bar is shown, so it has to be kept until then.
    SendCopyDataLines(Form->Handle(), 1166, page, {"leftBar", "240", "0"});
    SendCopyDataLines(Form->Handle(), 1172, page, {"leftBar", "T"});
    SendCopyDataLines(Form->Handle(), 1165, page, {"leftBar", "http://h/tree"});
    ASSERT_TRUE(WaitFor([this] { return Form->GetShowTree(); }));
    // Lets the pending layout run, without which the panel's width could still be the old one.
    QApplication::processEvents();

    EXPECT_EQ(Form->PnlTree().width(), 240);

    // Unticking must do two things: hide the tree and store the choice in the habits.
    Form->MniTree().trigger();

    EXPECT_FALSE(Form->GetShowTree());
    EXPECT_FALSE(TOrviAppHabit::IsShowNavigateView());
}

TEST_F(OrviBrowserFormTest, extra_links_go_before_their_lines_and_open_resolved_against_the_page)
{
    Form->Navigate("http://h/dir/page", datComm);
    // A is in the "system" zone and has a relative address; B has no zone and no address. This
    // decides their place in the menu, and whether they can be chosen.
    SendCopyDataString(Form->Handle(), 1161, Pages[0].Handle(),
                       R"([{"caption":"A","href":"/a","zone":"system"},{"caption":"B","href":""}])");

    Form->PrepareSettingsMenu();
    // Read after PrepareSettingsMenu, which puts the page's links into the menu; an earlier list
    // would lack them.
    const QList<QAction *> items = Form->PmSettings().actions();
    const auto at = [&](const QString &ACaption) {
        for (int index = 0; index < items.size(); ++index)
            if (items[index]->text() == ACaption)
                return index;
        // A caption that is not found gives -1. The check on A comes first, so that it is not used
        // as an index.
        return -1;
    };

    ASSERT_GE(at("A"), 0);
    EXPECT_TRUE(items[at("A") + 1]->isSeparator());
    EXPECT_LT(at("A"), at("显示导航目录(&V)"));
    EXPECT_TRUE(items[at("B") + 1]->isSeparator());
    EXPECT_GT(at("B"), at("显示导航目录(&V)"));
    EXPECT_FALSE(items[at("B")]->isEnabled());
    items[at("A")]->trigger();
    EXPECT_EQ(Tabs().count(), 2);
    EXPECT_EQ(Orders(1), QStringList{"http://h/a"});
}

TEST_F(OrviBrowserFormTest, ctrl_tab_on_the_last_tab_activates_the_first)
{
    Form->NewPage(nullptr);
    Form->NewPage(nullptr);
    Form->NewPage(nullptr);
    // A new tab becomes the current one, so after three of them the index is 2, and the next step
    // has to wrap round to 0.
    ASSERT_EQ(Tabs().currentIndex(), 2);

    Key(Qt::Key_Tab, Qt::ControlModifier);

    EXPECT_EQ(Tabs().currentIndex(), 0);
}

TEST_F(OrviBrowserFormTest, history_menus_cut_back_entries_and_open_only_after_a_long_press)
{
    TAppPage page;
    Browser->TakePageProcess = [&page] { return TOrviProcessInfo{page.Handle, 1}; };
    Form->Navigate("http://h/page", datComm);

    Form->PrepareHistoryMenu(Form->PmGoBackHistory(), true);
    Form->PrepareHistoryMenu(Form->PmGoForwardHistory(), false);
    const QList<QAction *> back = Form->PmGoBackHistory().actions();
    ASSERT_EQ(back.size(), 2);
    // The back menu cuts the 30 characters to 25 and adds dots, while "short" stays whole. The
    // forward menu leaves its 30 characters as they are.
    EXPECT_EQ(back[0]->text(), QString(25, u'b') + "...");
    // The entry's data tells the direction as well as the place: back entries start at 10001,
    // forward entries at 20001.
    EXPECT_EQ(back[0]->data().toInt(), 10001);
    EXPECT_EQ(back[1]->text(), "short");
    EXPECT_EQ(Form->PmGoForwardHistory().actions().at(0)->text(), QString(30, u'f'));
    EXPECT_EQ(Form->PmGoForwardHistory().actions().at(0)->data().toInt(), 20001);

    Form->PmGoBackHistory().clear();
    ASSERT_TRUE(Form->BtnBack().isEnabled());
    Q_EMIT Form->BtnBack().pressed();
    // A condition that stays false makes WaitFor use up its time. The button is held for 1000 ms
    // and released; the further 700 ms would show a menu whose timer the release had not stopped.
    // The second press is held, and the menu must open within 2500 ms.
    WaitFor([] { return false; }, std::chrono::milliseconds(1000));
    Q_EMIT Form->BtnBack().released();
    WaitFor([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_FALSE(Form->PmGoBackHistory().isVisible());

    Q_EMIT Form->BtnBack().pressed();
    EXPECT_TRUE(WaitFor([this] { return Form->PmGoBackHistory().isVisible(); }, std::chrono::milliseconds(2500)));
    Form->PmGoBackHistory().hide();
}

TEST_F(OrviBrowserFormTest, a_spinning_tab_turns_refresh_into_stop_and_https_shows_green)
{
    TAppPage page;
    Browser->TakePageProcess = [&page] { return TOrviProcessInfo{page.Handle, 1}; };
    Form->Navigate("https://h/page", datComm);
    ASSERT_TRUE(Form->BtnBack().isEnabled());

    // Message 1174 with 0 starts the tab's spinner and with 2 ends it. Picture 4 on the refresh
    // button stands for stop, 3 for refresh.
    Post(1174, 0, page.Handle);

    EXPECT_EQ(Form->RefreshImage(), 4);
    // The page still reports both directions as possible, so it is the spinning that disables the
    // buttons.
    EXPECT_FALSE(Form->BtnBack().isEnabled());
    EXPECT_FALSE(Form->BtnForward().isEnabled());
    EXPECT_EQ(Form->UrlBox().palette().color(QPalette::Text), QColor(0, 0x80, 0));

    Post(1174, 2, page.Handle);
    EXPECT_EQ(Form->RefreshImage(), 3);
    EXPECT_TRUE(Form->BtnBack().isEnabled());
}

TEST_F(OrviBrowserFormTest, a_page_opened_in_the_client_scheme_keeps_it_for_the_addresses_its_server_reports)
{
    const struct
    {
        const char *Reported;
        const char *Shown;
    } cases[] = {
        {"http://h:81/app/x/2", "quillgrid://h:81/app/x/2"},
        {"HTTP://H:81/app/x/3", "quillgrid://h:81/app/x/3"},
        {"https://h:81/app/x/4", "https://h:81/app/x/4"},
        {"http://other/app/x/5", "other/app/x/5"},
    };

    for (const auto &item : cases) {
        SCOPED_TRACE(item.Reported);
        // Opened anew for each case, since the case before may have left the page on an address
        // outside the client scheme.
        Form->Navigate("quillgrid://h:81/app/x/1", datComm);
        ASSERT_EQ(Form->UrlBox().text(), "quillgrid://h:81/app/x/1");
        SendCopyDataLines(Form->Handle(), orviMsg::PageUrl, Pages[0].Handle(), {item.Reported, "T"});
        EXPECT_EQ(Form->UrlBox().text(), item.Shown);
    }
}

TEST_F(OrviBrowserFormTest, the_down_button_navigates_to_one_server_and_lists_several)
{
    Form->NewPage(nullptr);
    Settings()->AddService("http://127.0.0.1:9", "one");

    Form->DownButton().click();
    // With one server the button navigates straight away; from two on it fills a menu with the
    // servers' captions in the order they were added.
    EXPECT_EQ(Orders(), QStringList{"http://127.0.0.1:9"});

    Settings()->AddService("http://127.0.0.1:8", "two");
    Form->DownButton().click();
    QStringList captions;
    for (QAction *item : Form->PmHome().actions())
        captions << item->text();
    EXPECT_EQ(captions, QStringList({"one", "two"}));
    EXPECT_TRUE(Form->PmHome().isVisible());
    // No entry is chosen, so the popup has to be closed by hand.
    Form->PmHome().hide();
}

TEST_F(OrviBrowserFormTest, closing_with_three_tabs_asks_first_when_the_setting_says_so)
{
    Settings()->SetCloseAllTab(true);
    for (int n = 0; n < 3; ++n)
        Form->NewPage(nullptr);
    TOrviRecordingReporter reporter;
    // Declared after the reporter, so the scope ends before the reporter it refers to.
    TOrviReporterScope scope(reporter);

    // The answer is queued before close, which asks its question during the call. No leaves the
    // window and its three tabs alone; Yes ends it.
    reporter.QueueAnswer(TOrviAnswer::No);
    Form->close();
    EXPECT_EQ(Tabs().count(), 3);
    EXPECT_TRUE(Form->isVisible());
    reporter.QueueAnswer(TOrviAnswer::Yes);
    Form->close();

    ASSERT_EQ(reporter.Questions().size(), 2u);
    EXPECT_EQ(reporter.Questions()[0], "当前打开了 3 个标签页，是否关闭浏览器？");
    EXPECT_FALSE(Form->isVisible());
    EXPECT_FALSE(TOrviAppHabit::IsMaximized());
}

TEST_F(OrviBrowserFormTest, a_confirmed_close_asks_no_page_and_remembers_the_maximised_window)
{
    Settings()->SetCloseAllTab(true);
    Form->showMaximized();
    Form->Navigate("http://h/1", datComm);
    SendCopyDataLines(Form->Handle(), 1148, 0, {"http://h/2", "", "", "F"});
    TOrviRecordingReporter reporter;
    TOrviReporterScope scope(reporter);
    reporter.QueueAnswer(TOrviAnswer::Yes);

    Form->close();
    // Gives a late close question time to arrive; without the wait, the empty results below would
    // prove little.
    WaitFor([] { return false; }, std::chrono::milliseconds(300));

    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Got(Pages[0], 1221, 0).empty());
    EXPECT_TRUE(Got(Pages[1], 1221, 0).empty());
    // Read from the file itself with a default of false, so a missing entry does not pass for a
    // maximised window.
    EXPECT_TRUE(plat::TIniFile(TOrviAppHabit::FileName()).ReadBool("BrowserForm", "Maximized", false));
}

TEST_F(OrviBrowserFormTest, closing_asks_each_page_and_ends_after_the_last_agreed)
{
    Form->Navigate("http://h/1", datComm);
    SendCopyDataLines(Form->Handle(), 1148, 0, {"http://h/2", "", "", "F"});
    ASSERT_EQ(Tabs().count(), 2);

    // The closing setting is off here, so the pages are asked instead of the user. Closing merely
    // starts this: the window stays until the last 1222 with 1 has come in.
    Form->close();
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Got(Pages[0], 1221, 1).size(), 1u);
    EXPECT_EQ(Got(Pages[1], 1221, 1).size(), 1u);
    Post(1222, 1, Pages[0].Handle());
    EXPECT_TRUE(Form->isVisible());
    Post(1222, 1, Pages[1].Handle());

    EXPECT_EQ(Tabs().count(), 0);
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(OrviBrowserFormTest, closing_a_page_keeps_or_removes_its_tab_and_the_last_closes_the_window)
{
    Form->Navigate("http://h/1", datComm);
    SendCopyDataLines(Form->Handle(), 1148, 0, {"http://h/2", "", "", "F"});

    // With -1 the page goes but its tab stays, now without a page; with 0 the tab goes too.
    Post(1152, plat::WPARAM(-1), Pages[1].Handle());
    EXPECT_EQ(Tabs().count(), 2);
    EXPECT_EQ(Browser->TabPage(1), nullptr);
    Post(1152, 0, Pages[0].Handle());
    EXPECT_EQ(Tabs().count(), 1);
    EXPECT_TRUE(Form->isVisible());
    // What is left is the tab without a page. Nobody has to be asked, so it closes at once and, as
    // the last one, takes the window with it.
    Form->CloseTab(0);

    EXPECT_FALSE(Form->isVisible());
}

// A page whose process ended and could not be replaced has nobody to agree:
// its tab goes at once, by its close button or with the window.
TEST_F(OrviBrowserFormTest, the_tab_of_a_page_whose_process_ended_for_good_closes_at_once)
{
    Form->Navigate("http://h/1", datComm);
    SendCopyDataLines(Form->Handle(), 1148, 0, {"http://h/2", "", "", "F"});
    ASSERT_EQ(Tabs().count(), 2);
    // An empty process info means that no replacement can be had, so the repair below leaves the
    // page without a process.
    Browser->TakePageProcess = [] { return TOrviProcessInfo(); };
    // The process id is read before the page is ended, because RepairPage is called with the id of
    // the process that went. Tab and page are given separately: once tab 0 is closed, page 1 sits
    // at tab 0.
    const auto endForGood = [this](int ATab, std::size_t APage) {
        const pid_t process = Browser->TabPage(ATab)->ProcessId();
        Pages.End(APage);
        EXPECT_TRUE(Browser->RepairPage(process));
    };

    // This page still lives, so closing its tab only asks it, and both tabs remain.
    Form->CloseTab(1);
    ASSERT_EQ(Tabs().count(), 2) << "a live page is asked first";
    endForGood(0, 0);
    Form->CloseTab(0);
    ASSERT_EQ(Tabs().count(), 1);
    EXPECT_TRUE(Form->isVisible());
    endForGood(0, 1);
    Form->close();

    EXPECT_EQ(Tabs().count(), 0);
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(OrviBrowserFormTest, a_left_bar_width_of_zero_changes_nothing)
{
    Form->Navigate("http://h/1", datComm);
    // Gives the state a known width, which the zero must not replace.
    SendCopyDataLines(Form->Handle(), 1166, Pages[0].Handle(), {"leftBar", "180", "0"});

    SendCopyDataLines(Form->Handle(), 1166, Pages[0].Handle(), {"leftBar", "0", "0"});

    EXPECT_EQ(Browser->ActivePage()->State().BarsSize[OrviLeftBar], 180);
}

TEST_F(OrviBrowserFormTest, a_centred_page_dialog_larger_than_the_window_overhangs_both_sides)
{
    // The dialog is 200 pixels wider than the window, so centring it puts about 100 pixels outside
    // on the left and as many on the right. A position held inside the window would fail the
    // checks.
    Form->setGeometry(100, 100, 400, 300);
    QWidget dialog;
    const plat::HWND handle = plat::AllocateHWnd([](plat::TMessage &) {}, plat::TWindowKind::Link);
    // Ties the widget to the handle, so that moving the window by its handle moves the dialog.
    plat::AttachWidget(handle, &dialog);
    dialog.setGeometry(0, 0, 600, 500);
    dialog.show();
    plat::TRect own;
    ASSERT_TRUE(plat::GetWindowRect(Form->Handle(), own));

    // With 1 the message centres the dialog over the window and disables the window; 0 enables it
    // again.
    Post(1185, 1, handle);

    plat::TRect rect;
    ASSERT_TRUE(plat::GetWindowRect(handle, rect));
    EXPECT_EQ(rect.Left - own.Left, own.Right - rect.Right);
    EXPECT_LT(rect.Left, own.Left);
    EXPECT_LT(rect.Top, own.Top);
    EXPECT_FALSE(Form->isEnabled());
    Post(1185, 0, 0);
    EXPECT_TRUE(Form->isEnabled());
    plat::DeallocateHWnd(handle);
}

TEST_F(OrviBrowserFormTest, a_debug_text_opens_one_debug_tab_showing_it)
{
    SendCopyDataString(Form->Handle(), 1249, 42, "hi");
    // The second text comes from another number and must go to the tab that is already there. A
    // line shows the number in brackets in front of its text.
    SendCopyDataString(Form->Handle(), 1249, 43, "again");

    ASSERT_EQ(Tabs().count(), 1);
    EXPECT_EQ(Browser->ActivePage()->Url(), "quillgrid://debug");
    auto *view = Form->PnlPage().findChild<QPlainTextEdit *>("DebugView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(WaitFor([view] { return view->toPlainText() == "[42] hi\n[43] again"; }))
        << view->toPlainText().toStdString();
}

TEST_F(OrviBrowserFormTest, a_page_key_is_the_window_shortcut_only_as_shift_alt_a)
{
    // Shift counts as held for the whole test, so Alt and the letter are what differs between the
    // three messages. The provider is not part of the fixture and is taken back at the end.
    plat::SetKeyboardShiftStateProvider([] { return Qt::KeyboardModifiers(Qt::ShiftModifier); });
    const auto *tool = Form->findChild<QWidget *>("pnlTool");
    ASSERT_TRUE(tool->isVisible());
    // Bit 29 of a key message's LPARAM, which Windows sets while Alt is held down.
    constexpr plat::LPARAM altDown = 0x20000000;

    plat::SendMessage(Form->Handle(), 1220, 'A', 0);
    plat::SendMessage(Form->Handle(), 1220, 'B', altDown);
    EXPECT_TRUE(tool->isVisible());
    plat::SendMessage(Form->Handle(), 1220, 'A', altDown);

    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(TOrviAppHabit::IsShowSetShowAddressTool());
    plat::SetKeyboardShiftStateProvider({});
}

TEST_F(OrviBrowserFormTest, the_first_click_into_the_address_box_selects_it_all_until_the_focus_leaves)
{
    QLineEdit &box = Form->UrlBox();
    box.setText("http://h/some/address");
    const auto mouse = [&box](QEvent::Type AType, int AX, Qt::MouseButtons AButtons) {
        const QPoint at(AX, box.height() / 2);
        // In Qt a move event names no causing button but still lists those held, while a release
        // no longer lists the released one. The callers pass the held buttons to match.
        const Qt::MouseButton button = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(AType, at, box.mapToGlobal(at), button, AButtons, Qt::NoModifier);
        QApplication::sendEvent(&box, &event);
    };
    const auto click = [&](int AFrom, int ATo) {
        mouse(QEvent::MouseButtonPress, AFrom, Qt::LeftButton);
        // Equal positions make a plain click; different ones add a move and make a drag.
        if (ATo != AFrom)
            mouse(QEvent::MouseMove, ATo, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, ATo, Qt::NoButton);
        // Lets work that the box may have put off until after the click run before the selection
        // is read.
        QApplication::processEvents();
    };
    const auto leave = [&box] {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&box, &out);
    };
    // The drag below ends at 40, which has to lie inside the box.
    ASSERT_GT(box.width(), 60);

    // The first click selects the whole address and the second, at the same place, clears the
    // selection. Losing the focus makes the next click a first one again.
    click(30, 30);
    EXPECT_EQ(box.selectedText(), box.text());
    click(30, 30);
    EXPECT_TRUE(box.selectedText().isEmpty());
    leave();
    click(30, 30);
    EXPECT_EQ(box.selectedText(), box.text());

    leave();
    // A drag is the first action after the focus left, yet the part it marks must stay and not
    // grow to the whole address.
    click(4, 40);
    EXPECT_FALSE(box.selectedText().isEmpty());
    EXPECT_NE(box.selectedText(), box.text());
}

TEST_F(OrviBrowserFormTest, home_without_member_or_server_is_one_member_login_page_of_the_console_list)
{
    const browsertest::TPlatformValue console("ConsoleSite", "http://c");
    QStringList shown;
    // Takes the place of the real login page: it names the widget and notes the address, so a
    // second showing would add a second entry.
    OrviVipLoginHooks().VipLogin = [&shown](QWidget &AForm, const QString &AUrl) {
        AForm.setObjectName("VipLoginPage");
        shown << AUrl;
    };

    Form->Navigate("quillgrid://home", datComm);
    Form->NewPage(nullptr);
    // The login page is already open in tab 0, so from the new tab the window must go back there
    // and not show another.
    Form->Navigate("quillgrid://home", datComm);

    // The console's address with "/console/applist" after it is handed to the login page as its
    // redirect.
    const QString address = "quillgrid://viplogin?redirect=http://c/console/applist";
    EXPECT_EQ(shown, QStringList{address});
    EXPECT_EQ(Tabs().currentIndex(), 0);
    ASSERT_NE(Browser->ActivePage(), nullptr);
    EXPECT_EQ(Browser->ActivePage()->Url(), address);
    const auto *page = Form->PnlPage().findChild<QWidget *>("VipLoginPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(Pages.Count(), 0u);
}

TEST_F(OrviBrowserFormTest, only_the_product_scheme_opens_the_member_login_page)
{
    QStringList shown;
    OrviVipLoginHooks().VipLogin = [&shown](QWidget &, const QString &AUrl) { shown << AUrl; };

    Form->Navigate("http://viplogin?redirect=x", datComm);
    Form->Navigate("https://viplogin/", datComm);
    // The scheme and the host are recognised in any case, and the hook gets the address exactly as
    // written.
    Form->Navigate("QUILLGRID://VipLogin?noError=1", datComm);
    // The page that shows is asked first, and agrees.
    Post(1222, 1, Pages[0].Handle());

    EXPECT_EQ(shown, QStringList{"QUILLGRID://VipLogin?noError=1"});
}

// A local page takes the place of a page process only once the page agreed,
// as closing its tab asks it: a refusal keeps the page, its process and its
// address; an agreement shows the local page.
TEST_F(OrviBrowserFormTest, a_local_page_asks_the_page_it_replaces_first)
{
    Form->Navigate("http://h/form", datComm);
    TOrviPage *page = Form->Browser()->ActivePage();
    ASSERT_NE(page, nullptr);
    const pid_t process = page->ProcessId();
    ASSERT_NE(process, 0);
    const QString address = Form->UrlBox().text();

    Form->Navigate("quillgrid://about", datComm);

    EXPECT_EQ(Got(Pages[0], 1221, 1).size(), 1u) << "the page was not asked";
    EXPECT_EQ(page->ProcessId(), process);
    // An answer of -1 refuses. The address box must also go back, as it had been given the local
    // page's address or could have been.
    Post(1222, plat::WPARAM(-1), Pages[0].Handle());
    EXPECT_EQ(page->ProcessId(), process);
    EXPECT_EQ(page->LocalWindow(), nullptr);
    EXPECT_EQ(Form->UrlBox().text(), address);

    // The refusal ended the first attempt, so the local page is asked for afresh, and this time
    // the page agrees.
    Form->Navigate("quillgrid://about", datComm);
    Post(1222, 1, Pages[0].Handle());

    EXPECT_NE(page->LocalWindow(), nullptr);
    EXPECT_EQ(page->ProcessId(), 0);
    EXPECT_EQ(Tabs().count(), 1);
}

TEST_F(OrviBrowserFormTest, the_member_item_runs_the_member_login_window_when_no_member_is_logged_in)
{
    int runs = 0;
    OrviVipLoginHooks().Execute = [&runs] { return ++runs > 0; };
    QAction *member = nullptr;
    for (QAction *item : Form->PmSettings().actions())
        if (item->text().startsWith("登录栖格会员"))
            member = item;
    ASSERT_NE(member, nullptr);

    Form->PrepareSettingsMenu();
    member->trigger();

    EXPECT_EQ(member->text(), "登录栖格会员(&L)");
    EXPECT_EQ(runs, 1);
}

TEST_F(OrviBrowserFormTest, a_wheel_scrolls_the_content_a_line_and_tells_the_pages_only_when_it_moved)
{
    Form->resize(800, 500);
    Form->Navigate("http://h/tall", datComm);
    // The height the page wants is in the upper 16 bits. At 2000 in a window 500 high, the content
    // has something to scroll.
    Post(1170, 2000 << 16, Pages[0].Handle());
    QApplication::processEvents();
    auto &box = *Form->findChild<QScrollArea *>();
    const auto wheel = [&box](int ADelta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, box.viewport()->mapToGlobal(at), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box.viewport(), &event);
    };
    const auto told = [this] {
        WaitFor([] { return false; }, std::chrono::milliseconds(100));
        // Counts the messages since the start of the test, not those of the last turn. The wait
        // before it leaves time for late ones.
        return Got(Pages[0], 1197, 0).size();
    };
    ASSERT_GT(box.verticalScrollBar()->maximum(), 0);

    wheel(-120);
    EXPECT_EQ(box.verticalScrollBar()->value(), box.verticalScrollBar()->singleStep());
    EXPECT_EQ(told(), 1u);
    wheel(120);
    // The content is already at the top after the first turn up, so this one moves nothing and the
    // count stays at 2.
    wheel(120);

    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
    EXPECT_EQ(told(), 2u);
}

TEST_F(OrviBrowserFormTest, the_active_page_is_enabled_with_the_window_and_activation_goes_to_a_page_dialog)
{
    TAppPage page;
    Browser->TakePageProcess = [&page] { return TOrviProcessInfo{page.Handle, 1}; };
    Form->Navigate("http://h/page", datComm);
    QWidget pageWidget;
    // Gives the page's handle a widget, on which the test can see the page being disabled and
    // enabled.
    plat::AttachWidget(page.Handle, &pageWidget);
    QWidget dialog;
    const plat::HWND handle = plat::AllocateHWnd([](plat::TMessage &) {}, plat::TWindowKind::Link);
    plat::AttachWidget(handle, &dialog);
    dialog.show();

    // With 2 the active page is disabled for the dialog, and activating the window then has to
    // hand the activation on to the dialog.
    Post(1185, 2, handle);
    EXPECT_FALSE(pageWidget.isEnabled());
    Form->activateWindow();
    EXPECT_TRUE(WaitFor([&dialog] { return dialog.isActiveWindow(); }));

    Post(1185, 0, 0);
    EXPECT_TRUE(pageWidget.isEnabled());
    plat::DeallocateHWnd(handle);
}

TEST_F(OrviBrowserFormTest, a_page_box_brings_its_tab_forward_and_leaves_the_window_no_input_of_its_own)
{
    Form->Navigate("http://h/a", datComm);
    Form->NewPage(nullptr);
    Form->Navigate("http://h/b", datComm);
    ASSERT_EQ(Tabs().currentIndex(), 1);

    // Sent by the page in the background tab, so the window has to bring that tab forward for its
    // box to be seen.
    Post(orviMsg::ModalDialog, orviMsg::PageBoxModal, Pages[0].Handle());

    EXPECT_EQ(Tabs().currentIndex(), 0);
    EXPECT_TRUE(Form->isEnabled()) << "the page keeps its input";
    // The form as a whole stays enabled because the page inside it needs input; the tabs, the
    // address box and the buttons are disabled one by one.
    EXPECT_FALSE(Tabs().isEnabled());
    EXPECT_FALSE(Form->UrlBox().isEnabled());
    EXPECT_FALSE(Form->BtnBack().isEnabled());
    Form->close();
    EXPECT_TRUE(Form->isVisible()) << "the box is answered first";
    EXPECT_TRUE(Got(Pages[0], 1221, 0).empty()) << "the page was asked to close";

    Post(orviMsg::ModalDialog, 0, Pages[0].Handle());

    EXPECT_TRUE(Tabs().isEnabled());
    EXPECT_TRUE(Form->UrlBox().isEnabled());
}

TEST_F(OrviBrowserFormTest, a_page_ended_during_its_box_gives_the_window_its_input_back)
{
    Form->Navigate("http://h/a", datComm);
    const plat::HWND ended = plat::AllocateHWnd([](plat::TMessage &) {}, plat::TWindowKind::Link);
    Post(orviMsg::ModalDialog, orviMsg::PageBoxModal, ended);
    // The box's window disappears without sending the 0 that normally ends the modal state. The
    // exit notice that follows carries another page's handle, and must still give the input back.
    plat::DeallocateHWnd(ended);

    Post(orviMsg::ProcessExited, 0, Pages[0].Handle());

    EXPECT_TRUE(Tabs().isEnabled());
    EXPECT_TRUE(Form->UrlBox().isEnabled());
}

TEST_F(OrviBrowserFormTest, the_active_page_colours_the_splitter_and_no_colour_keeps_it)
{
    Form->Navigate("http://h/page", datComm);
    // Handle 0 of a QSplitter is hidden; handle 1 is the bar between the tree and the content.
    const auto colour = [this] { return Form->SplTree().handle(1)->palette().color(QPalette::Window); };

    // Red is in the lowest byte of the colour, so 0x0000FF is red and not blue.
    Post(1168, 0x0000FF, Pages[0].Handle());
    EXPECT_EQ(colour(), QColor(Qt::red));
    // This value means no colour: neither the splitter nor the page's stored colour may change.
    Post(1168, 0x1FFFFFFF, Pages[0].Handle());

    EXPECT_EQ(colour(), QColor(Qt::red));
    EXPECT_EQ(Browser->ActivePage()->State().SplitterColor, 0x0000FF);
}

// The tool bar's Home button and the tab strip's menu button show the
// program's pictures of them.
TEST(OrviBrowserFormPictures, home_and_menu_buttons_show_their_pictures)
{
    // The form takes its button pictures from these resources, so they must be registered before
    // it is built.
    RegisterProgramResources();
    const TOrviBrowserForm form;

    for (const auto &[button, resource] : {std::pair{&form.BtnHome(), "HomeBtn"}, {&form.MenuButton(), "MenuButton"}}) {
        SCOPED_TRACE(resource);
        const QImage picture =
            QImage::fromData(plat::TProgramResource(resource).Bytes()).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull());
        EXPECT_FALSE(button->icon().isNull());
        // Asked for at the picture's own size, so that no scaling blurs the comparison. Just the
        // alpha of the pixels is compared, which means the shape has to match while the colours
        // are left open.
        const QImage shown = button->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), picture.size());
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                EXPECT_EQ(qAlpha(shown.pixel(x, y)), qAlpha(picture.pixel(x, y))) << x << "," << y;
    }
}

// A local page is a widget of the browser's process that the page panel
// holds as its child, in all of it; its window is not embedded in the
// panel's as well, where it sat apart from the widget and left a first
// picture of the page showing above it.
TEST_F(OrviBrowserFormTest, a_local_page_is_the_page_panels_child_and_not_embedded_in_it)
{
    Form->Navigate("quillgrid://about", datComm);

    const TOrviPage *page = Form->Browser()->ActivePage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->LocalWindow(), nullptr);
    const QWidget &local = page->LocalWindow()->Widget();
    EXPECT_EQ(local.parentWidget(), &Form->PnlPage());
    EXPECT_EQ(local.geometry(), Form->PnlPage().rect());
    // The widget's parent is the panel, but its native window has none.
    EXPECT_EQ(plat::GetParent(page->Handle()), 0u);
}
