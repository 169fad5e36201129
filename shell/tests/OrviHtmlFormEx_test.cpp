#include "OrviHtmlFormEx.h"

#include "OrviAppInfoFiler.h"
#include "OrviDevHabit.h"
#include "OrviHtmlFormMB.h"
#include "OrviMessageLayer.h"
#include "OrviRoute.h"
#include "OrviViewEngine.h"
#include "OrviWebKernelResourseDB.h"
#include "PageTestBed.h"
#include "PlatformServer.h"
#include "ShellFormDriver.h"
#include "WebScriptDriver.h"
#include "WkeWebbrowser.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

using namespace pagetest;

namespace OrviHtmlFormExTest {

using webtest::RunScript;
using webtest::WaitForScript;

const QString HasLogin = QStringLiteral("typeof window.external.ovLogin === 'function'");

// A page window's router against a configured local platform server, with
// the web views of both kernels installed.
class OrviHtmlFormEx : public TPageTestBed
{
protected:
    void SetUp() override
    {
        TPageTestBed::SetUp();
        InstallWebViews();
        GetAppInfoWriter()->SetHomeURL(FServer.Url("/app/"));
        FAllowUpdate = TOrviDevHabit::GetAllowUpdate();
        TOrviDevHabit::SetAllowUpdate(false);
        FRoute.InitPageApp(FApp.get());
        auto engine = std::make_unique<TOrviDefViewEngine>();
        engine->InitPageApp(FApp.get());
        FRoute.InitDefViewEngine(std::move(engine));
    }
    void TearDown() override
    {
        TOrviDevHabit::SetAllowUpdate(FAllowUpdate);
        TPageTestBed::TearDown();
    }

    template <class TView>
    TView *View()
    {
        TView *view = nullptr;
        FPage->EnumControls([&view](QWidget &AControl) {
            view = dynamic_cast<TView *>(&AControl);
            return view == nullptr;
        });
        return view;
    }
    // Opens the address through the router; waits until a web page view
    // has loaded it.
    void Open(const QString &AUrl, TOrviDataAccessType AType)
    {
        FRoute.Navigate(*FPage, AUrl, QString(), QString(), AType);
        ASSERT_TRUE(quilltest::WaitFor([&] {
            const TOrviCustomHtmlForm *view = View<TOrviCustomHtmlForm>();
            return view && QUrl(view->Webbrowser().LocationURL()) == QUrl(AUrl)
                   && !view->Webbrowser().View().page()->isLoading();
        }));
    }

    quilltest::TPlatformServer FServer;
    TOrviRoute FRoute;
    bool FAllowUpdate = false;
};

TEST_F(OrviHtmlFormEx, ie_access_gives_the_first_kernel_view_remembered_for_the_site)
{
    const QString first = FServer.Url("/_test/chain/abs/0/a?body=") + QUrl::toPercentEncoding("<title>甲</title>a");

    Open(first, datCommIE);

    TOrviHtmlFormEx *view = View<TOrviHtmlFormEx>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TOrviWebKernelResourseDB::GetKernelMode(first, 0), 1);
    ASSERT_FALSE(BrowserGot(1157, 1).empty());
    EXPECT_EQ(BrowserGot(1157).back().Message.WParam, 1u);
    // A page of a configured server gets the client's window.external.
    ASSERT_TRUE(WaitForScript(view->Webbrowser(), HasLogin));
    EXPECT_EQ(RunScript(view->Webbrowser(), "window.external.UserAgent").toString(),
              "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 Quillgrid/");
    // The first kernel's pages show no message boxes; confirm is declined.
    EXPECT_EQ(RunScript(view->Webbrowser(), "alert('x'); confirm('y')"), QVariant(false));
    for (QWidget *widget : QApplication::allWidgets())
        EXPECT_FALSE(qobject_cast<TMessageForm *>(widget) && widget->isVisible());

    Open(FServer.Url("/_test/chain/abs/0/b"), datComm);

    EXPECT_EQ(View<TOrviHtmlFormEx>(), view);
    // The tab's history menu and its back command reach the page's history.
    QStringList back;
    FApp->Events.FOnQueryBackHistory(nullptr, back);
    EXPECT_EQ(back, QStringList{"甲"});
    bool handled = true;
    FApp->Events.FOnGoBack(nullptr, 2, handled);
    EXPECT_FALSE(handled);
    FApp->Events.FOnGoBack(nullptr, 0, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(quilltest::WaitFor([&] { return QUrl(view->Webbrowser().LocationURL()) == QUrl(first); }));
}

TEST_F(OrviHtmlFormEx, the_second_kernel_shows_the_html_without_the_login_bridge_and_offers_downloads)
{
    Open(FServer.Url("/_test/chain/abs/0/c?body=") + QUrl::toPercentEncoding("<title>乙</title>c"), datCommChrome);

    auto *chrome = View<TOrviHtmlFormMB>();
    ASSERT_TRUE(chrome);
    // The tab shows the address until the page's title arrives.
    EXPECT_TRUE(quilltest::WaitFor([&] {
        const auto got = BrowserGot(1155);
        return !got.empty() && QUrl::fromPercentEncoding(got.back().Text().toUtf8()) == "乙";
    }));
    EXPECT_EQ(RunScript(chrome->Webbrowser(), "typeof window.external.ovLogin").toString(), "undefined");

    // The name the page gives, without the characters no file name takes.
    const QString target = quilltest::MakeTempDir("web-download") + "saved.txt";
    QFile::remove(target);
    QString proposed;
    WhenShown<QFileDialog>([&](QFileDialog &ADialog) {
        proposed = QFileInfo(ADialog.selectedFiles().value(0)).fileName();
        SelectFileAsTyped(ADialog, target);
        static_cast<QDialog &>(ADialog).accept();
    });
    const QString attachment = FServer.Url("/_test/attachment/x?body=hello&disposition=")
                               + QUrl::toPercentEncoding(R"(attachment; filename="a:b?.txt")");
    RunScript(chrome->Webbrowser(), "location.href = '" + attachment + "'; 1");

    // The file is there once its last byte is written.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !proposed.isEmpty() && QFileInfo(target).size() == 5; }));
    EXPECT_EQ(proposed, "ab.txt");
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "hello");
}

} // namespace OrviHtmlFormExTest
