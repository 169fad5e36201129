#include "OrviHtmlFormMB.h"

#include "OrviPageService.h"
#include "PageTestBed.h"
#include "WkeWebbrowser.h"

#include <QtCore/QPointer>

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
        View()->Webbrowser().OnDocumentComplete = [&loaded, old = View()->Webbrowser().OnDocumentComplete](
                                                      TWkeWebbrowser &ASender, const QString &AUrl) {
            old(ASender, AUrl);
            loaded = true;
        };
        ASSERT_TRUE(quilltest::WaitFor([&] { return loaded; }));
    }

    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
};

TEST_F(OrviHtmlFormMB, html_sets_the_tab_icon_and_a_loaded_state)
{
    ShowHTML("<html><head><title>你好</title></head><body>x</body></html>");

    ASSERT_FALSE(BrowserGot(1175, 1).empty());
    EXPECT_EQ(BrowserGot(1175).front().Message.WParam, 6u);
    const auto states = BrowserGot(1174, 2);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().Message.WParam, 2u);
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

} // namespace OrviHtmlFormMBTest
