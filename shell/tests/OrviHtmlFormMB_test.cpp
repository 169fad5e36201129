#include "OrviHtmlFormMB.h"

#include "FreshWebProfile.h"
#include "OrviCookies.h"
#include "OrviPageService.h"
#include "PageTestBed.h"
#include "PlatformServer.h"
#include "WkeWebbrowser.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

using namespace pagetest;

namespace OrviHtmlFormMBTest {

// A web page view in a page window whose browser records what it is told.
class OrviHtmlFormMB : public TPageTestBed
{
protected:
    void SetUp() override
    {
        TPageTestBed::SetUp();
        FManager.InitPageApp(FApp.get());
        FService = FManager.GetPageService("http://127.0.0.1:9/page.html", FPage.get());
    }

    TOrviHtmlFormMB *View()
    {
        TOrviHtmlFormMB *view = nullptr;
        FPage->EnumControls([&view](QWidget &AControl) {
            view = dynamic_cast<TOrviHtmlFormMB *>(&AControl);
            return view == nullptr;
        });
        return view;
    }
    void ShowHTML(const QString &AHTML)
    {
        bool loaded = false;
        TOrviHtmlFormMB::ExecuteHTML(*FPage, *FService, "http://127.0.0.1:9/page.html", AHTML);
        WhenLoaded(loaded);
        ASSERT_TRUE(quilltest::WaitFor([&] { return loaded; }));
    }

    void WhenLoaded(bool &ALoaded)
    {
        View()->Webbrowser().OnDocumentComplete = [&ALoaded, old = View()->Webbrowser().OnDocumentComplete](
                                                      TWkeWebbrowser &ASender, const QString &AUrl) {
            old(ASender, AUrl);
            ALoaded = true;
        };
    }
    QVariant Run(const QString &AScript)
    {
        QVariant result;
        bool done = false;
        View()->Webbrowser().RunJS(AScript, [&](const QVariant &AValue) {
            result = AValue;
            done = true;
        });
        EXPECT_TRUE(quilltest::WaitFor([&] { return done; }));
        return result;
    }

    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
};

TEST_F(OrviHtmlFormMB, html_sets_the_tab_icon_its_title_and_a_loaded_state)
{
    ShowHTML("<html><head><title>你好</title></head><body>x</body></html>");

    ASSERT_FALSE(BrowserGot(1175, 1).empty());
    EXPECT_EQ(BrowserGot(1175).front().Message.WParam, 6u);
    // The address shows as the caption until the title follows it, and the
    // loaded state comes last; they may still be on their way.
    EXPECT_TRUE(quilltest::WaitFor([&] {
        const auto captions = BrowserGot(1155);
        return !captions.empty() && QUrl::fromPercentEncoding(captions.back().Text().toUtf8()) == "你好";
    }));
    EXPECT_TRUE(quilltest::WaitFor([&] {
        const auto states = BrowserGot(1174);
        return states.size() >= 2 && states.back().Message.WParam == 2u;
    }));
}

TEST_F(OrviHtmlFormMB, a_navigation_to_the_client_hands_the_tab_over_once_the_view_is_freed)
{
    ShowHTML("<html><body>x</body></html>");
    const QPointer<TOrviHtmlFormMB> view = View();

    view->Webbrowser().RunJS("location.href = 'quillgrid://home#bm'");
    ASSERT_TRUE(quilltest::WaitFor([&] { return view.isNull(); }));

    constexpr plat::UINT NavigateOrder = 1209;
    EXPECT_TRUE(quilltest::WaitFor([&] {
        return std::find(FOwnMessages.begin(), FOwnMessages.end(), NavigateOrder) != FOwnMessages.end();
    }));
}

TEST_F(OrviHtmlFormMB, a_new_window_becomes_a_new_tab)
{
    ShowHTML("<html><body>x</body></html>");

    View()->Webbrowser().RunJS("window.open('http://127.0.0.1:9/other')");

    const auto pages = BrowserGot(1148, 1);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(Lines(pages.back()), (QStringList{"http://127.0.0.1:9/other", "", "", "F"}));
}

// The page starts with the client's cookies, the token out of its scripts'
// reach; a cookie for another host is refused by the engine and changes
// nothing; one the page sets reaches the main process once. The engine
// reports the copied cookies too: those are no changes (taken as one, the
// encoded value of "c" would come back encoded twice).
TEST_F(OrviHtmlFormMB, the_page_starts_with_the_clients_cookies_and_hands_on_only_its_own)
{
    if (!quilltest::RunsWithFreshWebProfile())
        return;
    quilltest::TPlatformServer server;
    TOrviCookies::SetCookie("127.0.0.1", "", "a", "1");
    TOrviCookies::SetCookie("127.0.0.1", "", "orviToken", "t0");
    TOrviCookies::SetCookie("127.0.0.1", "/elsewhere/", "c", "x%20y");
    const QString foreign = "orviToken=x; Domain=other.quill.test; Path=/";
    bool loaded = false;

    TOrviHtmlFormMB::Execute(*FPage, *FService, server.Url("/_test/cookies?set=" + QUrl::toPercentEncoding(foreign)));
    WhenLoaded(loaded);
    ASSERT_TRUE(quilltest::WaitFor([&] { return loaded; }));
    const QString seen = Run("document.cookie").toString();
    Run("document.cookie = 'b=2; path=/'");

    EXPECT_EQ(seen, "a=1");
    const auto changes = Got(FMain, 1213, 1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(Lines(changes[0]), (QStringList{"127.0.0.1", "/", "b", "2"}));
    EXPECT_EQ(TOrviCookies::GetCookie(server.Url("/"), "orviToken"), "t0");
}

} // namespace OrviHtmlFormMBTest
