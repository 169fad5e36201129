#pragma once
// A page process of the test: the page application on a window of its own,
// talking to recording browser and main windows, and the page service of one
// address on the local platform server. The business view, service and list
// fixtures stand on it.

#include "OrviCopyData.h"
#include "OrviMessages.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviResourceRule.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <memory>

// The page process alone, for a fixture that derives from another test bed.
class TPageAppRig
{
protected:
    explicit TPageAppRig(quilltest::TServerData AData = quilltest::TServerData::Fixtures) : FServer(AData) {}

    // Starts the page application and takes the page service of APath.
    void StartPageApp(const QString &APath)
    {
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FMain.Handle(), FBrowser.Handle(), QString());
        FManager.InitPageApp(FApp.get());
        FService = FManager.GetPageService(FServer.Url(APath), nullptr);
    }
    // StartPageApp, then the business page service of APath over the rules
    // of the server's test page, read into ARules; the server's log then
    // starts afresh.
    void StartBizPage(const QString &APath, TOrviResourceRule &ARules, TOrviBizPageService &ABizPageService)
    {
        StartPageApp(APath);
        ARules.ReadFromJson(FServer.Get(QStringLiteral("/app/testview/page"))->Get(QStringLiteral("resourceRule")));
        ABizPageService.Init(FServer.Url(APath), &ARules, FService);
        FServer.Reset();
    }
    void StopPageApp()
    {
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
    }
    // The texts the page sent so far to that panel of the status bar; they
    // travel through a sender thread, so a test waits for the one it needs.
    QStringList StatusTexts(int APanel) const
    {
        const QString prefix = QString::number(APanel) + u'\n';
        QStringList texts;
        for (const TProxyMessage &message : FBrowser.Received())
            if (const QString text = DecodeCopyDataLines(message.Text()).value(0);
                message.Message.Msg == plat::WM_COPYDATA && message.Kind == orviMsg::StateText
                && text.startsWith(prefix))
                texts << text.mid(prefix.size());
        return texts;
    }

    quilltest::TPlatformServer FServer;
    TProxyWindow FBrowser;
    TProxyWindow FMain;
    plat::HWND FWindow = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
};

class TPageAppTestBed : public ::testing::Test, public TPageAppRig
{
protected:
    // The server holds the demo application as well with TServerData::Demo.
    explicit TPageAppTestBed(quilltest::TServerData AData = quilltest::TServerData::Fixtures) : TPageAppRig(AData) {}
};
