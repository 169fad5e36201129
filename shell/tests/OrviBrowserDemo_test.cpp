// The browser window of an in-process main application with real page
// processes, against the local platform server's demo application: the
// history the toolbar goes back through and the window's caption, for each
// way a page gets its address.

#include "OrviBrowserForm.h"

#include "ChiefBrowser.h"
#include "OrviAppInfoFiler.h"
#include "OrviBrowser.h"
#include "OrviPage.h"
#include "OrviPath.h"
#include "PlatformServer.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

namespace {

using quilltest::WaitFor;

const QString Suffix = QStringLiteral(" - 栖格企业浏览器");

class OrviBrowserDemoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetAppInfoWriter()->InitAPPInfos({Server.Url("/") + "=演示平台"});
        GetAppInfoWriter()->SetHomeURL(QString());
        browsertest::WriteDemoServiceConf(Server.Url("/"));
        Browser = std::make_unique<browsertest::TChiefBrowser>(
            testing::UnitTest::GetInstance()->current_test_info()->name(), "quillgrid://home");
        Form = Browser->Form();
        ASSERT_NE(Form, nullptr);
        ASSERT_TRUE(Shows("栖格演示平台")) << Form->windowTitle().toStdString();
    }
    void TearDown() override
    {
        Browser.reset();
        GetAppInfoWriter()->InitAPPInfos({});
        QFile::remove(TOrviPath::GetPathObj().GetAllUsersServiceConf());
    }

    void Type(const QString &AText)
    {
        Form->UrlBox().setText(AText);
        Q_EMIT Form->UrlBox().returnPressed();
    }
    // Whether the window shows the page of that caption, loaded.
    bool Shows(const QString &ACaption)
    {
        return WaitFor([&] { return Form->windowTitle() == ACaption + Suffix && Form->TabSpinner(Form->Tabs().currentIndex()) == 0; },
                       std::chrono::seconds(60));
    }
    bool BackEnabled()
    {
        return WaitFor([&] { return Form->BtnBack().isEnabled(); }, std::chrono::seconds(10));
    }
    // The demo server's page that sends its page elsewhere by script, as a
    // followed link does.
    QString Leading(const QString &ATarget) const
    {
        const QString script = "<script>location.href = '" + ATarget + "';</script>";
        return "quillgrid://" + Server.HostPort() + "/_test/status?type=text/html&body=" + QUrl::toPercentEncoding(script);
    }

    quilltest::TPlatformServer Server;
    std::unique_ptr<browsertest::TChiefBrowser> Browser;
    TOrviBrowserForm *Form = nullptr;
};

} // namespace

// Back is enabled once the page after the first has loaded, however it got
// its address.
TEST_F(OrviBrowserDemoTest, back_is_enabled_after_each_kind_of_navigation)
{
    struct TCase
    {
        const char *Kind;
        std::function<void()> Go;
        QString Caption;
    };
    const TCase cases[] = {
        {"typed address", [&] { Type("quillgrid://" + Server.HostPort() + "/hello"); }, "你好"},
        {"quillgrid://home link", [&] { Type(Leading("quillgrid://home")); }, "栖格演示平台"},
        {"reloaded error page", [&] {
             Type("quillgrid://nosuchserver.example/page");
             ASSERT_TRUE(Shows("加载页面出错"));
             Form->BtnRefresh().click();
         }, "加载页面出错"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Kind);
        Form->NewPage(nullptr);
        Form->Navigate("quillgrid://home", datComm);
        ASSERT_TRUE(Shows("栖格演示平台"));
        EXPECT_FALSE(Form->BtnBack().isEnabled());

        test.Go();

        ASSERT_TRUE(Shows(test.Caption)) << Form->windowTitle().toStdString();
        EXPECT_TRUE(BackEnabled());
    }
}

TEST_F(OrviBrowserDemoTest, alt_left_in_the_address_box_goes_back)
{
    Type("quillgrid://" + Server.HostPort() + "/hello");
    ASSERT_TRUE(Shows("你好"));
    ASSERT_TRUE(BackEnabled());
    Form->UrlBox().setFocus();

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QApplication::sendEvent(&Form->UrlBox(), &press);

    EXPECT_TRUE(Shows("栖格演示平台")) << Form->windowTitle().toStdString();
}

TEST_F(OrviBrowserDemoTest, the_caption_is_the_title_of_the_page_shown)
{
    const QString file = quilltest::MakeTempDir("titled") + "page.html";
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>t</title></head><body>t</body></html>");
    page.close();

    Type(Leading("quillgrid://home"));
    EXPECT_TRUE(Shows("栖格演示平台")) << Form->windowTitle().toStdString();

    Type(file);
    EXPECT_TRUE(Shows("t")) << Form->windowTitle().toStdString();
}
