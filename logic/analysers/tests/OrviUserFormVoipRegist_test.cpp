// A sheet form with an incoming-call handler registers its page for the
// call-centre notices through its page service.

#include "UserFormAnalyserTestBed.h"

#include "OrviMessages.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviServiceIntent.h"
#include "ProxyWindow.h"

using namespace analysertest;

namespace {

// The form's view in a page process whose service centre is a proxy window.
class TVoipRegistTest : public TUserFormAnalyserFixture
{
protected:
    TVoipRegistTest()
    {
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FMain.Handle(), FBrowser.Handle(), QString());
        FManager.InitPageApp(FApp.get());
        FView->InitPageService(FManager.GetPageService("http://h/a/p", FView.get()));
    }
    ~TVoipRegistTest() override
    {
        FView->InitPageService(nullptr);
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
    }
    void FindServiceCentre()
    {
        plat::TMessage found{orviMsg::MainAppFound, plat::WPARAM(FService.Handle()), plat::LPARAM(FMain.Handle()), 0};
        FApp->WndProc(found);
    }
    std::size_t Registrations() const { return Got(FService, TOrviClientRegistIntent(0).GetMsg(), 0).size(); }

    TProxyWindow FService;
    TProxyWindow FMain;
    TProxyWindow FBrowser;
    plat::HWND FWindow = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
};

} // namespace

TEST_F(TVoipRegistTest, an_incoming_call_handler_with_blocks_registers_the_page_once)
{
    FindServiceCentre();
    Sorted<TOrviOnVoipIncomingCallEvent>({&Block("k", {"call"})});

    Form->ExecuteVoipRegist();

    EXPECT_EQ(Got(FService, TOrviClientRegistIntent(0).GetMsg(), 1).size(), 1u);
}

TEST_F(TVoipRegistTest, an_incoming_call_handler_without_blocks_registers_nothing)
{
    FindServiceCentre();
    Sorted<TOrviOnVoipIncomingCallEvent>({});
    Sorted<TOrviOnVoipCallSuccedEvent>({&Block("k", {"call"})});

    Form->ExecuteVoipRegist();
    Form->ExecuteVoipCallSuccedEvent();
    // A later registration shows that none was queued before it.
    Sorted<TOrviOnVoipIncomingCallEvent>({&Block("k", {"call"})});
    Form->ExecuteVoipRegist();

    EXPECT_EQ(Records(), QStringList{"call"});
    EXPECT_EQ(Got(FService, TOrviClientRegistIntent(0).GetMsg(), 1).size(), 1u);
}

TEST_F(TVoipRegistTest, a_failing_registration_is_swallowed)
{
    Sorted<TOrviOnVoipIncomingCallEvent>({&Block("k", {"call"})});

    EXPECT_NO_THROW(Form->ExecuteVoipRegist());

    EXPECT_EQ(Registrations(), 0u);
}
