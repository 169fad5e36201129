// The browser window of an in-process main application with real page
// processes, against the local platform server's demo application: the
// history the toolbar goes back through and the window's caption, for each
// way a page gets its address.

#include "OrviBrowserForm.h"

#include "OrviAppInfoFiler.h"
#include "OrviBrowser.h"
#include "OrviChiefApp.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "OrviPage.h"
#include "OrviPath.h"
#include "OrviShellStart.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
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
        WriteSettings();
        RegisterShell();
        InstallBrowserForm();
        SetOrviCookieStore(CreateLocalCookieStore(&GetOrviCookieHook()));
        const QString folder = quilltest::MakeTempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(QFile::link(QUILLGRID_PROGRAM, folder + "quillgrid"));
        Main = std::make_unique<TProxyWindow>(plat::TWindowKind::Enumerable);
        Main->SetAnswer([this](const TProxyMessage &AMessage) {
            plat::TMessage message = AMessage.Message;
            if (App)
                App->WndProc(message);
            return message.Result;
        });
        App = TOrviProxy::Create<TOrviChiefApp>(Main->Handle(), folder + "quillgrid");
        SendCopyDataString(Main->Handle(), 1133, 0, "quillgrid://home");
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TOrviBrowserForm *>(widget); form && form->isVisible())
                Form = form;
        ASSERT_NE(Form, nullptr);
        ASSERT_TRUE(Shows("栖格演示平台")) << Form->windowTitle().toStdString();
    }
    void TearDown() override
    {
        App.reset();
        Main.reset();
        UninstallBrowserForm();
        GetAppInfoWriter()->InitAPPInfos({});
        QFile::remove(TOrviPath::GetPathObj().GetAllUsersServiceConf());
    }

    // The demo server as the installation's only server, without a home
    // address of its own, for this process and the page processes.
    void WriteSettings()
    {
        GetAppInfoWriter()->InitAPPInfos({Server.Url("/") + "=演示平台"});
        GetAppInfoWriter()->SetHomeURL(QString());
        QFile identity(quilltest::SourceDir() + "/testing/fixtures/identity.ini");
        ASSERT_TRUE(identity.open(QIODevice::ReadOnly));
        const QString fixture = QString::fromUtf8(identity.readAll());
        QFile settings(TOrviPath::GetPathObj().GetAllUsersServiceConf());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(("[Server]\n" + Server.Url("/") + "=演示平台\n\n[Settings]\nHomeURL=\n\n"
                        + fixture.mid(fixture.indexOf("[Platform]")))
                           .toUtf8());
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
    std::unique_ptr<TProxyWindow> Main;
    std::unique_ptr<TOrviChiefApp> App;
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
