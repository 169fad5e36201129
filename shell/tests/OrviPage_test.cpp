#include "OrviPage.h"

#include "BrowserTestBed.h"
#include "OrviBrowser.h"

#include <gtest/gtest.h>

#include <QtWidgets/QTabBar>

using browsertest::Lines;

namespace {

class OrviPageRecord : public testing::Test
{
protected:
    void SetUp() override
    {
        Browser = std::make_unique<TOrviBrowser>(BrowserWindow.Handle(), Tabs, nullptr);
        Browser->TakePageProcess = [this] { return Pages.Take(); };
        const int tab = Tabs.addTab("t");
        Browser->SetTabPage(tab, Browser->NewProcessPage());
        Page = Browser->TabPage(tab);
    }
    void TearDown() override { Browser.reset(); }

    QStringList Urls() const
    {
        QStringList urls;
        for (const TOrviPage::THistoryEntry &entry : Page->History())
            urls << entry.Url;
        return urls;
    }
    void Go(const QString &AUrl, TOrviDataAccessType AType = datComm)
    {
        Page->Navigate(AUrl, AType, false, QString(), QString());
    }

    browsertest::TRecordingPages Pages;
    TProxyWindow BrowserWindow;
    QTabBar Tabs;
    std::unique_ptr<TOrviBrowser> Browser;
    TOrviPage *Page = nullptr;
};

} // namespace

TEST_F(OrviPageRecord, eleven_navigations_keep_the_last_ten_newest_first)
{
    for (int n = 1; n <= 11; ++n)
        Go(QString("http://h/%1").arg(n));

    ASSERT_EQ(Page->GetHistoryCount(), 10);
    EXPECT_EQ(Urls().front(), "http://h/11");
    EXPECT_EQ(Urls().back(), "http://h/2");
    const auto orders = Got(Pages[0], 1210, 11);
    ASSERT_EQ(orders.size(), 11u);
    EXPECT_EQ(orders.back().Message.WParam, BrowserWindow.Handle());
}

TEST_F(OrviPageRecord, going_back_twice_then_elsewhere_drops_the_forward_entries)
{
    for (const char *url : {"http://h/a", "http://h/b", "http://h/c"})
        Go(url);

    Page->GoBack(0, true);
    Page->GoBack(0, true);
    EXPECT_EQ(Page->Url(), "http://h/a");
    EXPECT_TRUE(Page->GetCanForward());
    EXPECT_FALSE(Page->GetCanBack());
    Go("http://h/d");

    EXPECT_EQ(Urls(), QStringList({"http://h/d", "http://h/a"}));
    EXPECT_FALSE(Page->GetCanForward());
    // Six orders (a, b, c, back to b, back to a, d) go through a pool of two
    // workers, so they may arrive in any order: wait for all of them.
    QStringList ordered;
    for (const TProxyMessage &order : Got(Pages[0], 1210, 6))
        ordered << Lines(order)[0];
    ASSERT_EQ(ordered.size(), 6);
    EXPECT_EQ(ordered.count("http://h/a"), 2);
    EXPECT_TRUE(ordered.contains("http://h/d"));
}

// A page that can step through its own web history (its answer to 1179:
// back in byte 1, forward in byte 0) is sent the step and keeps the record's
// history as it is.
TEST_F(OrviPageRecord, a_page_with_a_web_history_of_its_own_steps_through_it)
{
    struct TCase
    {
        const char *Direction;
        plat::LRESULT Buttons;
        std::function<void()> Step;
        plat::UINT Order;
    };
    const TCase cases[] = {
        {"back", 0x100, [&] { Page->GoBack(0, false); }, 1218},
        {"forward", 0x1, [&] { Page->GoForward(0, false); }, 1217},
    };
    Go("http://h/a");
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Direction);
        Pages[0].SetAnswer([&](const TProxyMessage &AMessage) { return AMessage.Message.Msg == 1179 ? test.Buttons : 0; });

        test.Step();

        EXPECT_EQ(Got(Pages[0], test.Order, 1).size(), 1u);
        EXPECT_EQ(Urls(), QStringList{"http://h/a"});
        EXPECT_EQ(Page->BookMark(), 0);
    }
}

TEST_F(OrviPageRecord, f5_on_the_current_address_refreshes_and_on_another_navigates)
{
    Go("http://h/a");

    Go("http://h/a", datF5);
    Go("http://h/b", datF5);

    const auto refreshes = Got(Pages[0], 1211, 1);
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].Message.LParam, 1);
    EXPECT_EQ(Got(Pages[0], 1210, 2).size(), 2u);
    EXPECT_EQ(Urls(), QStringList({"http://h/b", "http://h/a"}));
}

TEST_F(OrviPageRecord, the_application_list_loads_the_console_and_is_recorded_under_its_own_address)
{
    const browsertest::TPlatformValue console("ConsoleSite", "http://c");

    Go("quillgrid://applist/x");

    EXPECT_EQ(Lines(Got(Pages[0], 1210, 1).at(0))[0], "http://c/console/applist/x");
    EXPECT_EQ(Urls(), QStringList{"quillgrid://applist/x"});
}

TEST_F(OrviPageRecord, splitter_values_out_of_range_and_unknown_bars_change_nothing)
{
    const plat::HWND window = Page->Handle();
    Browser->ChangeSplitter(window, 0x123456, 7);

    EXPECT_TRUE(Browser->ChangeSplitter(window, 0x1FFFFFFF, -1));
    EXPECT_FALSE(Browser->ChangeBarUrl(window, "middleBar", "http://h/bar"));
    EXPECT_FALSE(Browser->ChangeBarVisible(window, "middleBar", true));

    EXPECT_EQ(Page->State().SplitterColor, 0x123456);
    EXPECT_EQ(Page->State().SplitterSize, 7);
    EXPECT_EQ(Page->State().BarsUrl, (std::array<QString, 2>{}));
    EXPECT_EQ(Pages.Count(), 1u);
}

TEST_F(OrviPageRecord, constraints_carry_the_height_in_the_high_half)
{
    EXPECT_TRUE(Browser->ChangeConstraints(Page->Handle(), 0x012C0320));

    EXPECT_EQ(Browser->GetMinWidth(), 800);
    EXPECT_EQ(Browser->GetMinHeight(), 300);
    EXPECT_FALSE(Browser->ChangeConstraints(Page->Handle(), 0x012C0320));
}

TEST_F(OrviPageRecord, a_freed_record_lets_its_page_process_go)
{
    TProxyWindow &window = Pages[0];

    Browser->ClosePage(Page, true);

    EXPECT_EQ(Tabs.count(), 0);
    EXPECT_EQ(Got(window, 1178, 1).size(), 1u);
    EXPECT_EQ(Got(window, 1224, 1).size(), 1u);
}

TEST_F(OrviPageRecord, a_remote_page_is_the_window_its_maker_answers_and_the_old_window_ends_unasked)
{
    Go("http://h/a");
    TProxyWindow &old = Pages[0];
    TProxyWindow made;
    TProxyWindow maker;
    maker.SetAnswer([&made](const TProxyMessage &AMessage) {
        return AMessage.Message.Msg == plat::WM_COPYDATA ? plat::LRESULT(made.Handle()) : 0;
    });

    EXPECT_EQ(Page->RemotePage(maker.Handle(), "quillgrid://remote"), made.Handle());

    const auto asked = Got(maker, 1205, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Message.WParam, BrowserWindow.Handle());
    EXPECT_EQ(Lines(asked[0]).value(0), "quillgrid://remote");
    EXPECT_EQ(Got(old, 1224, 1).size(), 1u);
    EXPECT_TRUE(Got(old, 1178, 0).empty());
    const auto activated = Got(made, 1223, 1);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0].Message.WParam, 1u);
    EXPECT_EQ(activated[0].Message.LParam, plat::LPARAM(BrowserWindow.Handle()));
    EXPECT_EQ(Page->Handle(), made.Handle());
    EXPECT_EQ(Page->ProcessId(), 0);
    EXPECT_EQ(Urls(), QStringList({"quillgrid://remote", "http://h/a"}));
}

TEST_F(OrviPageRecord, a_remote_window_that_makes_no_page_leaves_the_record_without_a_window)
{
    TProxyWindow maker;

    EXPECT_EQ(Page->RemotePage(maker.Handle(), "quillgrid://remote"), 0u);

    EXPECT_EQ(Page->Handle(), 0u);
    EXPECT_EQ(Page->Url(), "quillgrid://remote");
}
