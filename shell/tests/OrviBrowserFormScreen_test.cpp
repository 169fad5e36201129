/*
 * Drives a shown browser window through full screen and its password panel, the favourites bar,
 * the bookmark popup, the tree splitter and the colours of the address box. Tests that depend on
 * stored settings write them before Open, because the window reads them as it starts. Input goes
 * in as messages to the form's handle, as Qt events sent straight to a widget, or as clicks.
 * Results are read back from the widgets, the habit file and the messages the recording pages got.
 * Favourites, settings and habits outlive a single window, so they are reset both before and after
 * a test.
 */
#include "OrviBrowserForm.h"

#include "BrowserTestBed.h"
#include "OrviAppHabit.h"
#include "OrviAppInfoFiler.h"
#include "OrviBookmarkForm.h"
#include "OrviBrowser.h"
#include "OrviCopyData.h"
#include "OrviFavorite.h"
#include "OrviLocalPages.h"
#include "OrviMainApp.h"
#include "OrviPage.h"

#include <WindowWidget.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

using quilltest::WaitFor;

namespace {

// A shown browser window whose pages are recording windows, with the
// favourites, the habits and the full-screen settings reset.
class BrowserFormScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(TOrviAppHabit::FileName());
        OrviFavorites().Clear();
        Settings()->SetFullScreenPW("");
        Settings()->SetExoteric(false);
        FreeLocalPages();
        RegisterShellLocalPages();
    }
    void TearDown() override
    {
        // The browser goes first, while the stores it uses are still in place. The habit file is
        // removed after it, so whatever the closing window writes there does not reach the next
        // test.
        Browser.reset();
        OrviFavorites().Clear();
        Settings()->SetFullScreenPW("");
        Settings()->SetExoteric(false);
        FreeLocalPages();
        QFile::remove(TOrviAppHabit::FileName());
        QFile::remove(TOrviPath::GetPathObj().GetFavoriteConf());
    }

    // Fills both Browser and Form. After Browser is reset the old Form must not be used; a test
    // that reopens calls this again and works with the returned reference.
    TOrviBrowserForm &Open()
    {
        Browser = browsertest::OpenBrowser(Pages, Form);
        return *Form;
    }
    // The checks read the window right after this call, so they rely on the message having been
    // handled by the time it returns.
    void Send(plat::UINT AMsg, plat::WPARAM AWParam = 0)
    {
        plat::SendMessage(Form->Handle(), AMsg, AWParam, 0);
    }
    void Key(int AKey)
    {
        QKeyEvent event(QEvent::KeyPress, AKey, Qt::NoModifier);
        QApplication::sendEvent(Form, &event);
    }
    bool PageEnabled() const { return plat::IsWindowEnabled(Browser->ActivePage()->Handle()); }
    // What the favourites bar shows, one level of menus deep.
    QStringList BarTexts() const
    {
        // An entry reads "text/data", and entries inside a folder's menu are indented by two
        // blanks: an item B with data 5 in a folder becomes "  B/5".
        QStringList texts;
        for (const QAction *action : Form->FavoritesBar().actions()) {
            texts << action->text() + "/" + action->data().toString();
            if (action->menu())
                for (const QAction *item : action->menu()->actions())
                    texts << "  " + item->text() + "/" + item->data().toString();
        }
        return texts;
    }

    static TspRef<IOrviAPPInfoWriter> Settings() { return GetAppInfoWriter(); }

    browsertest::TRecordingPages Pages;
    TOrviBrowserForm *Form = nullptr;
    std::unique_ptr<TOrviBrowser> Browser;
};

} // namespace

TEST_F(BrowserFormScreenTest, entering_full_screen_hides_the_strip_and_both_bars_and_leaving_shows_them)
{
    Open();

    // With message 1261 the value 1 enters full screen, 2 leaves it but asks for a password that
    // is set, and 3 leaves without asking.
    Send(1261, 1);

    EXPECT_TRUE(Form->IsFullScreen());
    EXPECT_FALSE(Form->TabStrip().isVisible());
    EXPECT_FALSE(Form->PnlTool().isVisible());
    EXPECT_FALSE(Form->PnlBookmark().isVisible());
    EXPECT_TRUE(Form->windowFlags() & Qt::FramelessWindowHint);

    Key(Qt::Key_F11);

    EXPECT_FALSE(Form->IsFullScreen());
    EXPECT_TRUE(Form->TabStrip().isVisible());
    EXPECT_TRUE(Form->PnlTool().isVisible());
    EXPECT_TRUE(Form->PnlBookmark().isVisible());
    EXPECT_FALSE(Form->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(BrowserFormScreenTest, with_a_password_leaving_asks_for_it_and_a_wrong_one_stays_in_full_screen)
{
    Settings()->SetFullScreenPW("secret");
    // A page of this process, whose window can be seen disabled.
    Open().Navigate("quillgrid://debug", datComm);
    ASSERT_TRUE(PageEnabled());
    Send(1261, 1);

    // Both ways of leaving must open the same panel. A wrong answer ends a pass in full screen
    // with the panel hidden, which is the state the next pass starts from.
    for (const auto &ask : std::vector<std::function<void()>>{[this] { Send(1261, 2); }, [this] { Key(Qt::Key_F11); }}) {
        ask();

        EXPECT_TRUE(Form->PnlFullScreen().isVisible());
        EXPECT_FALSE(Form->PnlContent().isEnabled());
        // The page has a native window of its own, so disabling the content panel is not enough
        // evidence; the page's handle is checked as well.
        EXPECT_FALSE(PageEnabled());
        EXPECT_EQ(Form->Btn1().text(), "退出全屏");
        EXPECT_FALSE(Form->Btn2().isVisible());

        Form->FullScreenEdit().setText("wrong");
        Form->Btn1().click();

        EXPECT_FALSE(Form->PnlFullScreen().isVisible());
        EXPECT_TRUE(Form->IsFullScreen());
        // The rejected text is cleared, so the next attempt starts with an empty box.
        EXPECT_TRUE(Form->FullScreenEdit().text().isEmpty());
        EXPECT_TRUE(Form->PnlContent().isEnabled());
        EXPECT_TRUE(PageEnabled());
    }

    Send(1261, 2);
    Form->FullScreenEdit().setText("secret");
    Form->Btn1().click();

    EXPECT_FALSE(Form->IsFullScreen());
}

TEST_F(BrowserFormScreenTest, leaving_without_asking_needs_no_password)
{
    Settings()->SetFullScreenPW("secret");
    Open();
    Send(1261, 1);

    Send(1261, 3);

    EXPECT_FALSE(Form->IsFullScreen());
    EXPECT_FALSE(Form->PnlFullScreen().isVisible());
}

TEST_F(BrowserFormScreenTest, kiosk_mode_starts_in_full_screen_and_its_buttons_close_the_tab_or_open_the_settings)
{
    // Both settings must be there before Open, as the window is expected to be in full screen as
    // soon as it is opened.
    Settings()->SetFullScreenPW("secret");
    Settings()->SetExoteric(true);
    Open();
    EXPECT_TRUE(Form->IsFullScreen());
    Form->Navigate("http://h/page", datComm);

    Key(Qt::Key_F11);

    EXPECT_EQ(Form->Btn1().text(), "关闭页面");
    EXPECT_EQ(Form->Btn1().width(), 86);
    EXPECT_TRUE(Form->Btn2().isVisible());
    Form->FullScreenEdit().setText("secret");
    Form->Btn2().click();
    // The second button adds a tab, which may come later than the click, hence the wait. In kiosk
    // mode the right password does not leave full screen.
    ASSERT_TRUE(WaitFor([this] { return Form->Tabs().count() == 2; }));
    EXPECT_TRUE(Form->IsFullScreen());

    // The first button closes the active tab, so the tab of Pages[0] is brought back first;
    // otherwise its close question, 1221, would not reach that page.
    Form->Tabs().setCurrentIndex(0);
    Key(Qt::Key_F11);
    Form->FullScreenEdit().setText("secret");
    Form->Btn1().click();

    EXPECT_TRUE(Form->IsFullScreen());
    EXPECT_EQ(Got(Pages[0], 1221, 1).size(), 1u);
}

TEST_F(BrowserFormScreenTest, without_kiosk_mode_a_password_alone_does_not_start_in_full_screen)
{
    Settings()->SetFullScreenPW("secret");

    Open();

    EXPECT_FALSE(Form->IsFullScreen());
}

TEST_F(BrowserFormScreenTest, the_favourites_bar_is_rebuilt_on_1184_leaving_out_empty_folders)
{
    Open();
    // isVisibleTo leaves the form's own visibility out, so it tells whether the bar itself is
    // hidden.
    EXPECT_FALSE(Form->FavoritesBar().isVisibleTo(Form));
    TOrviFavorite &root = OrviFavorites();
    // The last argument of AddItem comes back as the data of the bar's entry, 3 for A and 5 for B.
    // The folder without entries must not appear at all.
    root.AddItem("http://a/", "A", -1, 3);
    root.AddFolder("空", -1);
    root.AddFolder("F", -1)->AddItem("http://b/", "B", -1, 5);

    Send(1184);

    EXPECT_TRUE(Form->FavoritesBar().isVisibleTo(Form));
    EXPECT_EQ(BarTexts(), QStringList({"A/3", "F/7", "  B/5"}));

    // The tree is emptied before 1184 is sent, so the rebuild finds nothing to show. The panel
    // then shrinks to a height of 2 instead of disappearing.
    root.Clear();
    Send(1184);

    EXPECT_TRUE(BarTexts().isEmpty());
    EXPECT_FALSE(Form->FavoritesBar().isVisibleTo(Form));
    EXPECT_EQ(Form->PnlBookmark().height(), 2);
}

TEST_F(BrowserFormScreenTest, a_bookmark_of_the_bar_opens_in_a_new_tab)
{
    // Added before the window exists: the bar has to be filled on opening, without a 1184.
    OrviFavorites().AddItem("http://h/fav", "Fav", -1, 1);
    Open();

    Form->FavoritesBar().actions().value(0)->trigger();

    EXPECT_EQ(Form->Tabs().count(), 1);
    const auto orders = Got(Pages[0], 1210, 1);
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(browsertest::Lines(orders.back()).value(0), "http://h/fav");
}

TEST_F(BrowserFormScreenTest, the_star_adds_a_bookmark_or_edits_the_one_of_the_address)
{
    Open().Navigate("http://h/page", datComm);
    // The popup proposes the tab's caption as the bookmark's name, so the caption is set to a
    // known text.
    Form->Tabs().setTabText(0, "页面");

    Form->BtnFavorit().click();

    TOrviBookmarkForm &popup = *Form->BookmarkForm();
    EXPECT_EQ(popup.windowTitle(), "添加书签");
    EXPECT_EQ(popup.BtnOK().text(), "添加(&A)");
    EXPECT_EQ(popup.EdtName().text(), "页面");
    EXPECT_EQ(popup.EdtUrl().text(), "http://h/page");
    EXPECT_EQ(popup.ImgIconIndex().currentIndex(), 0);
    popup.BtnOK().click();
    ASSERT_NE(OrviFavorites().FindItem("http://h/page"), nullptr);
    EXPECT_TRUE(QFile::exists(TOrviPath::GetPathObj().GetFavoriteConf()));

    // The address is a bookmark by now, so the same popup object, still held by the reference,
    // comes up for editing.
    Form->BtnFavorit().click();

    EXPECT_EQ(popup.windowTitle(), "修改书签");
    EXPECT_EQ(popup.BtnOK().text(), "修改(&M)");
}

TEST_F(BrowserFormScreenTest, moving_the_splitter_writes_the_width_and_folding_it_writes_not_maximized)
{
    Open().resize(1000, 600);
    Form->Navigate("http://h/page", datComm);
    const plat::HWND page = Pages[0].Handle();
    // The page switches its left bar on with 1172 and gives the bar's address with 1165. The tree
    // shows some time later, hence the wait.
    SendCopyDataLines(Form->Handle(), 1172, page, {"leftBar", "T"});
    SendCopyDataLines(Form->Handle(), 1165, page, {"leftBar", "http://h/tree"});
    ASSERT_TRUE(WaitFor([this] { return Form->GetShowTree(); }));
    QSplitter &splitter = Form->SplTree();

    // setSizes does not emit splitterMoved, so the signal a drag would send is emitted by hand.
    // QSplitter may spread the sizes differently, so the stored width is compared with the panel's
    // real one, not with 260.
    splitter.setSizes({260, 600});
    Q_EMIT splitter.splitterMoved(260, 1);

    EXPECT_EQ(TOrviAppHabit::GetNavigateViewWidth(), Form->PnlTree().width());
    EXPECT_FALSE(TOrviAppHabit::IsNavigateViewMinimized());

    splitter.setSizes({0, 860});
    Q_EMIT splitter.splitterMoved(0, 1);

    EXPECT_TRUE(TOrviAppHabit::IsNavigateViewMinimized());
    // The default is true, so a key that was not written fails the check.
    EXPECT_FALSE(plat::TIniFile(TOrviAppHabit::FileName()).ReadBool("NavigateView", "Maximized", true));
    EXPECT_TRUE(Form->IsTreeMinimized());
    // A new window must take the folded state from the habit file, the old one being gone.
    Browser.reset();
    EXPECT_TRUE(Open().IsTreeMinimized());
}

TEST_F(BrowserFormScreenTest, the_address_box_is_white_while_hovered_or_focused)
{
    Open();
    QWidget &tool = Form->PnlTool();
    QPalette palette = tool.palette();
    // The box takes this panel colour when neither hovered nor focused. A colour distinct from
    // white makes the two states tell apart.
    palette.setColor(QPalette::Window, QColor(0xCD, 0xD9, 0xE7));
    tool.setPalette(palette);
    QLineEdit &box = Form->UrlBox();
    const auto base = [&box] { return box.palette().color(QPalette::Base); };

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&box, &enter);
    EXPECT_EQ(base(), QColor(Qt::white));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    EXPECT_EQ(base(), QColor(0xCD, 0xD9, 0xE7));

    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(&box, &focusIn);
    EXPECT_EQ(base(), QColor(Qt::white));
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(&box, &focusOut);
    EXPECT_EQ(base(), QColor(0xCD, 0xD9, 0xE7));
}
