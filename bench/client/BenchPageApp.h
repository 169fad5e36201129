#pragma once
// A page process of a client benchmark: the local platform server, the page
// application on a window of its own talking to a silent peer, and the page
// services of addresses on that server. Main thread only.

#include "BenchPlatformServer.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"

#include <HttpTransfer.h>
#include <JsonNode.h>
#include <Window.h>

#include <memory>

class TBenchPageApp
{
public:
    // AServerArguments go to the server ("--demo").
    explicit TBenchPageApp(const QStringList &AServerArguments = {}) : FServer(false, AServerArguments)
    {
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FPeer = plat::AllocateHWnd([](plat::TMessage &) {});
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FPeer, FPeer, QString());
        FManager.InitPageApp(FApp.get());
    }
    ~TBenchPageApp()
    {
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        plat::DeallocateHWnd(FPeer);
    }
    TBenchPageApp(const TBenchPageApp &) = delete;
    TBenchPageApp &operator=(const TBenchPageApp &) = delete;

    QString Url(const QString &APath) const { return QStringLiteral("http://127.0.0.1:%1").arg(FServer.Port()) + APath; }
    // The server's answer to a GET, read as JSON.
    plat::JsonPtr Get(const QString &APath) const
    {
        plat::THttpRequestData request;
        request.URL = Url(APath);
        return plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
    }
    TOrviPageService *PageService(const QString &AUrl) { return FManager.GetPageService(AUrl, nullptr); }

private:
    TBenchPlatformServer FServer;
    plat::HWND FWindow = 0;
    plat::HWND FPeer = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
};
