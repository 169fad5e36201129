#pragma once
// A page process for views that talk to the call-centre service: its page
// application, whose service centre is a proxy window that records what it
// gets (and answers 0), and the page services of its views. The page has no
// service centre until FindServiceCentre.

#include "OrviMessages.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "ProxyWindow.h"

#include <memory>

class TVoipPage
{
public:
    TVoipPage()
    {
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(Main.Handle(), Browser.Handle(), QString());
        FManager.InitPageApp(FApp.get());
    }
    ~TVoipPage()
    {
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
    }
    TVoipPage(const TVoipPage &) = delete;
    TVoipPage &operator=(const TVoipPage &) = delete;

    // The page service of a view of the page "http://h/a/p".
    TOrviPageService *ServiceOf(QWidget *AView) { return FManager.GetPageService(QStringLiteral("http://h/a/p"), AView); }
    // The service centre becomes AService (the proxy window by default).
    void FindServiceCentre(plat::HWND AService = 0)
    {
        plat::TMessage found{orviMsg::MainAppFound, plat::WPARAM(AService ? AService : Service.Handle()),
                             plat::LPARAM(Main.Handle()), 0};
        FApp->WndProc(found);
    }

    TProxyWindow Service;
    TProxyWindow Main;
    TProxyWindow Browser;

private:
    plat::HWND FWindow = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
};
