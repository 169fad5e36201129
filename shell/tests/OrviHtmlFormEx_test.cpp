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
#include "WebScriptDriver.h"
#include "WkeWebbrowser.h"

#include <QtWidgets/QApplication>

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
    // Opens the address through the router; waits until the web page
    // reported itself loaded (the router's own states come first).
    void Open(const QString &AUrl, TOrviDataAccessType AType)
    {
        FRoute.Navigate(*FPage, AUrl, QString(), QString(), AType);
        const std::size_t routed = LoadedStates();
        ASSERT_TRUE(quilltest::WaitFor([&] { return LoadedStates() > routed; }));
    }
    std::size_t LoadedStates() const
    {
        const auto states = BrowserGot(1174);
        return std::count_if(states.begin(), states.end(),
                             [](const TProxyMessage &AMessage) { return AMessage.Message.WParam == 2; });
    }

    quilltest::TPlatformServer FServer;
    TOrviRoute FRoute;
    bool FAllowUpdate = false;
};

TEST_F(OrviHtmlFormEx, ie_access_gives_the_first_kernel_view_remembered_for_the_site)
{
    const QString first = FServer.Url("/_test/chain/abs/0/a");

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

    Open(FServer.Url("/_test/chain/abs/0/c"), datCommChrome);

    auto *chrome = View<TOrviHtmlFormMB>();
    ASSERT_TRUE(chrome);
    EXPECT_EQ(RunScript(chrome->Webbrowser(), "typeof window.external.ovLogin").toString(), "undefined");
}

} // namespace OrviHtmlFormExTest
