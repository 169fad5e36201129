// The error page of a page window whose client address failed on the local
// platform server, with the real web views.

#include "OrviErrorForm.h"

#include "OrviAppInfoFiler.h"
#include "OrviCopyData.h"
#include "OrviHtmlFormMB.h"
#include "OrviPageApp.h"
#include "OrviPageForm.h"
#include "OrviViewHooks.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "WkeWebbrowser.h"

#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace OrviErrorFormTest {

class OrviErrorFormPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSavedHooks = OrviViewHooks();
        InstallWebViews();
        GetAppInfoWriter()->SetHomeURL(FServer.Url("/"));
        FPage = std::make_unique<TOrviPageForm>();
        FPage->PageApp().ChangeInfo(FMain.Handle(), FBrowser.Handle(), QString());
    }
    void TearDown() override
    {
        FPage.reset();
        GetAppInfoWriter()->SetHomeURL(QString());
        OrviViewHooks() = FSavedHooks;
    }

    // The browser's navigation order for the server's path as a client address.
    void Order(const QString &APath)
    {
        const QString url = "quillgrid://" + FServer.HostPort() + APath;
        SendCopyDataLines(FPage->Handle(), 1210, FBrowser.Handle(), {url, QString(), QString(), "0"});
    }
    template <class T>
    T *Child() const
    {
        T *found = nullptr;
        quilltest::WaitFor([&] { return (found = FPage->findChild<T *>()) != nullptr; });
        return found;
    }
    static QString Run(TWkeWebbrowser &AWeb, const QString &AScript)
    {
        QString result;
        bool done = false;
        AWeb.RunJS(AScript, [&](const QVariant &AValue) {
            result = AValue.toString();
            done = true;
        });
        EXPECT_TRUE(quilltest::WaitFor([&] { return done; }));
        return result;
    }
    // The page's text once it holds AText; what it holds after the wait otherwise.
    static QString TextOnceLoaded(TWkeWebbrowser &AWeb, const QString &AText)
    {
        QString text;
        quilltest::WaitFor([&] { return (text = Run(AWeb, "document.body ? document.body.innerText : ''")) == AText; });
        return text;
    }

    quilltest::TPlatformServer FServer;
    TProxyWindow FBrowser;
    TProxyWindow FMain;
    std::unique_ptr<TOrviPageForm> FPage;

private:
    TOrviViewHooks FSavedHooks;
};

// The text is not representable in the ANSI code page: it reaches the page
// decoded, as the server sent it.
TEST_F(OrviErrorFormPage, a_servers_html_error_page_is_shown_in_the_error_pages_web_control)
{
    const QString body = QString::fromUtf8("<p>boom \xF0\x9F\x98\x80</p>");

    Order("/_test/status?code=500&type=" + QUrl::toPercentEncoding("text/html; charset=utf-8")
          + "&body=" + QUrl::toPercentEncoding(body));

    TOrviErrorForm *form = Child<TOrviErrorForm>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->Webbrowser());
    EXPECT_EQ(TextOnceLoaded(*form->Webbrowser(), QString::fromUtf8("boom \xF0\x9F\x98\x80")),
              QString::fromUtf8("boom \xF0\x9F\x98\x80"));
    EXPECT_EQ(form->Title(), "服务器500错误");
    EXPECT_FALSE(form->RefreshButton()->isVisibleTo(form));
}

// A 406 for a client address would send the web page back to the same
// address through its filter: the page shows the http form instead.
TEST_F(OrviErrorFormPage, a_406_for_a_client_address_shows_its_http_page)
{
    Order("/_test/html-only");

    TOrviHtmlFormMB *view = Child<TOrviHtmlFormMB>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOnceLoaded(view->Webbrowser(), "html only"), "html only");
    EXPECT_EQ(view->Webbrowser().LocationURL(), FServer.Url("/_test/html-only"));
    EXPECT_EQ(FPage->findChild<TOrviErrorForm *>(), nullptr);
}

} // namespace OrviErrorFormTest
