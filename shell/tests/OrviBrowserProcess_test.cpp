// The browser window of an in-process main application with real page
// processes of the program in the job.

#include "OrviBrowserForm.h"

#include "ChiefBrowser.h"
#include "OrviBrowser.h"
#include "OrviPage.h"
#include "QuillTest.h"

#include <WindowWidget.h>

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

#include <csignal>

namespace {

using quilltest::WaitFor;

// How long a wait for a page process's event (its start, its page's
// caption) may take: generous enough for a loaded two-core machine, since a
// wait ends with its event.
constexpr std::chrono::seconds PageBound{120};

class OrviBrowserProcessTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Browser = std::make_unique<browsertest::TChiefBrowser>(
            testing::UnitTest::GetInstance()->current_test_info()->name(), "quillgrid://blank");
        Form = Browser->Form();
        ASSERT_NE(Form, nullptr);
    }
    void TearDown() override { Browser.reset(); }

    // A folder typed into the address box: a page process shows it.
    TOrviPage *Type(const QString &AName)
    {
        Form->UrlBox().setText(quilltest::MakeTempDir(AName));
        Q_EMIT Form->UrlBox().returnPressed();
        return Form->Browser()->ActivePage();
    }

    std::unique_ptr<browsertest::TChiefBrowser> Browser;
    TOrviBrowserForm *Form = nullptr;
};

} // namespace

TEST_F(OrviBrowserProcessTest, a_typed_address_gets_a_page_process_which_is_replaced_when_it_dies)
{
    TOrviPage *page = Type("typed");

    ASSERT_NE(page, nullptr);
    const pid_t first = page->ProcessId();
    ASSERT_GT(first, 0);
    EXPECT_TRUE(plat::IsWindow(page->Handle()));
    EXPECT_EQ(Form->Tabs().tabText(0), page->Caption());
    EXPECT_FALSE(page->Caption().isEmpty());
    const QString url = page->Url();
    EXPECT_TRUE(url.startsWith("file:///"));

    ::kill(first, SIGKILL);

    ASSERT_TRUE(WaitFor([&] { return page->ProcessId() != first && page->ProcessId() != 0; }, PageBound));
    EXPECT_EQ(Form->Browser()->TabPage(0), page);
    EXPECT_EQ(page->Url(), url);
    EXPECT_TRUE(plat::IsWindow(page->Handle()));
}

// What the page held went with its process: the fresh one shows the error
// page for the address, and the refresh command loads the address again.
// The tab shows the address's title until the folder page names itself
// after its folder: the caption waited for is the page's own.
TEST_F(OrviBrowserProcessTest, a_page_whose_process_died_shows_the_error_page_until_it_is_refreshed)
{
    const QString caption = QStringLiteral("ended");
    TOrviPage *page = Type(caption);
    ASSERT_NE(page, nullptr);
    const pid_t first = page->ProcessId();
    ASSERT_TRUE(WaitFor([&] { return page->Caption() == caption; }, PageBound)) << page->Caption().toStdString();

    ::kill(first, SIGKILL);

    EXPECT_TRUE(WaitFor([&] { return page->ProcessId() != first && page->Caption() == u"加载页面出错"; }, PageBound))
        << page->Caption().toStdString();
    EXPECT_EQ(Form->Tabs().tabText(0), u"加载页面出错");

    page->Refresh();

    EXPECT_TRUE(WaitFor([&] { return page->Caption() == caption; }, PageBound)) << page->Caption().toStdString();
}

TEST_F(OrviBrowserProcessTest, dragging_the_only_tab_out_is_refused_and_one_of_two_opens_a_window)
{
    Type("first");
    EXPECT_FALSE(Form->DropTabOutside(0, QPoint(40, 50)));
    Form->NewPage(nullptr);
    TOrviPage *moved = Type("moved");
    ASSERT_NE(moved, nullptr);
    const pid_t process = moved->ProcessId();
    ASSERT_EQ(Form->Tabs().count(), 2);

    EXPECT_TRUE(Form->DropTabOutside(1, QPoint(40, 50)));

    EXPECT_EQ(Form->Tabs().count(), 1);
    EXPECT_EQ(Browser->App().GetBrowserCount(), 2);
    const QList<TOrviBrowserForm *> forms = browsertest::TChiefBrowser::Forms();
    ASSERT_EQ(forms.size(), 2);
    TOrviBrowserForm *other = forms[0] == Form ? forms[1] : forms[0];
    ASSERT_NE(other->Browser()->ActivePage(), nullptr);
    EXPECT_EQ(other->Browser()->ActivePage()->ProcessId(), process);
    EXPECT_EQ(other->pos(), QPoint(40, 50));
}
