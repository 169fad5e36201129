#include "OrviDeviceService.h"

#include "OrviSvcAPPClient.h"
#include "OrviTaskCustomMsg.h"
#include "spJsonObject.h"
#include "spSvcTask.h"

#include <algorithm>
#include <functional>

namespace OrviDeviceService {

constexpr plat::UINT kConnected = 1025;
constexpr plat::UINT kDisconnected = 1026;
constexpr plat::UINT kSessionData = 1027;
constexpr plat::UINT kResponse = 1028;
constexpr plat::UINT kRequestData = 1029;
constexpr plat::UINT kError = 1030;

plat::LRESULT SendText(plat::HWND AWnd, plat::UINT ACode, const QString &AText)
{
    return TOrviTaskCustomMsg::SendMsg(AWnd, 0, ACode, AText);
}

plat::LRESULT SendResponse(plat::HWND AWnd, IAPPContext *AContext, const QString &AResponse)
{
    return TOrviTaskCustomMsg::SendMsg(AWnd, 0, kResponse,
                                       QStringList{AContext ? AContext->GetSessionID() : QString(), AResponse});
}

} // namespace OrviDeviceService

// The windows of one device. Sends go out with the lock released: a page's
// window runs on the main thread, which may itself be waiting for the lock
// to add a window.
class TOrviDeviceNotify : public TspCustomObject, public IAPPNotifySupport, public IErrorSupport
{
public:
    TOrviDeviceNotify() = default;
    explicit TOrviDeviceNotify(plat::HWND AWindow) { FRequests.push_back(AWindow); }

    void Add(plat::HWND AWindow)
    {
        std::lock_guard guard(FLock);
        if (std::find(FRequests.begin(), FRequests.end(), AWindow) == FRequests.end())
            FRequests.push_back(AWindow);
    }

    void OnConnected(IAPPContext *) override
    {
        Notify([](plat::HWND W) { return plat::SendMessage(W, OrviDeviceService::kConnected); });
    }
    void OnDisconnected(IAPPContext *) override
    {
        Notify([](plat::HWND W) { return plat::SendMessage(W, OrviDeviceService::kDisconnected); });
    }
    void OnEvent(IAPPContext *, const QString &AEvent) override
    {
        Notify([&](plat::HWND W) { return OrviDeviceService::SendText(W, OrviDeviceService::kSessionData, AEvent); });
    }
    void StartApp(const QString &, const QString &) override {}
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        const QString text = TOrviDeviceService::ErrorText(ACode, AMsg);
        for (const plat::HWND window : Take())
            OrviDeviceService::SendText(window, OrviDeviceService::kError, text);
    }

private:
    // From the last window to the first; those answering 0 leave the list.
    void Notify(const std::function<plat::LRESULT(plat::HWND)> &ASend)
    {
        std::vector<plat::HWND> windows;
        {
            std::lock_guard guard(FLock);
            windows = FRequests;
        }
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (ASend(*it) == 0)
                Remove(*it);
    }
    void Remove(plat::HWND AWindow)
    {
        std::lock_guard guard(FLock);
        FRequests.erase(std::remove(FRequests.begin(), FRequests.end(), AWindow), FRequests.end());
    }
    std::vector<plat::HWND> Take()
    {
        std::lock_guard guard(FLock);
        std::vector<plat::HWND> windows;
        windows.swap(FRequests);
        std::reverse(windows.begin(), windows.end());
        return windows;
    }

    std::mutex FLock;
    std::vector<plat::HWND> FRequests;
};

namespace OrviDeviceService {

// One requesting window: its request's answer, or the session it opened.
class TOrviDeviceRequestNotify : public TspCustomObject,
                                 public IAPPNotifySupport,
                                 public IAPPRequestNotifySupport,
                                 public IErrorSupport
{
public:
    explicit TOrviDeviceRequestNotify(plat::HWND AWindow) : FNotify(AWindow) {}

    void OnConnected(IAPPContext *) override {}
    void OnDisconnected(IAPPContext *) override {}
    void OnEvent(IAPPContext *, const QString &AEvent) override { SendText(FNotify, kRequestData, AEvent); }
    void StartApp(const QString &, const QString &) override {}
    void OnResponse(IAPPContext *AContext, const QString &AResponse) override
    {
        SendResponse(FNotify, AContext, AResponse);
    }
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        SendText(FNotify, kError, TOrviDeviceService::ErrorText(ACode, AMsg));
    }

private:
    plat::HWND FNotify;
};

} // namespace OrviDeviceService

struct TDeviceClient
{
    QString FName;
    TspRef<IAPPContext> FAPPContext;
    TspRef<TOrviDeviceNotify> FNotifys; // the windows connected to it, no duplicates
};

TOrviDeviceService::TOrviDeviceService(plat::HWND AMainAPP, const QString &AName) : TOrviService(AMainAPP, AName)
{
}

TOrviDeviceService::~TOrviDeviceService()
{
    FDevice.clear();
    if (FAPPClient)
        FAPPClient->Stop();
    if (FTaskService)
        FTaskService->Terminate();
}

void TOrviDeviceService::Initialize(plat::HWND, pid_t)
{
    FTaskService = spNew<TspSvcTask>(nullptr, 4);
    FAPPClient = spNew<TOrviSvcAPPClient>(FTaskService.get(), nullptr, 2);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviDeviceService::DoTask(plat::HWND AFrom, const QString &ARequest)
{
    const TspDataRef value = TspJsonObject::ParseJsonStr(ARequest);
    if (!value || value->DataType() != dtObject || !FAPPClient)
        return nullptr;
    const TspRef<IDataObject> request = value->AsObject();
    const QString path = request->GetS(QStringLiteral("path")).trimmed();
    if (path == QStringLiteral("Connecte")) {
        Connecte(AFrom, request->GetS(QStringLiteral("data")).trimmed());
    } else if (path == QStringLiteral("Request")) {
        const TspRef<IDataObject> data = request->GetO(QStringLiteral("data"));
        if (data)
            Request(AFrom, data->GetS(QStringLiteral("device")).trimmed(), data->GetS(QStringLiteral("request")));
    }
    return nullptr;
}

QString TOrviDeviceService::ErrorText(std::int32_t ACode, const QString &AMsg)
{
    static const QString texts[] = {
        QStringLiteral("无效应用名"), QStringLiteral("已经存在同名App实例"), QStringLiteral("创建应用互斥失败"),
        QStringLiteral("无效应用"),   QStringLiteral("启动应用失败"),       QStringLiteral("连接超时"),
        QStringLiteral("没有权限访问"),
    };
    return ACode >= 1 && ACode <= 7 ? texts[ACode - 1] : AMsg;
}

TDeviceClient *TOrviDeviceService::FindDevice(const QString &AName)
{
    for (const auto &device : FDevice)
        if (device->FName == AName)
            return device.get();
    return nullptr;
}

TspRef<IAPPContext> TOrviDeviceService::Open(const QString &AName, IInterface *ANotify)
{
    return FAPPClient->ConnecteService(AName, DeviceTimeout, ANotify);
}

void TOrviDeviceService::Connecte(plat::HWND AFrom, const QString &AName)
{
    if (AName.isEmpty())
        return;
    if (TDeviceClient *device = FindDevice(AName)) {
        device->FNotifys->Add(AFrom);
        if (!device->FAPPContext || !device->FAPPContext->APPIsConnected())
            device->FAPPContext = Open(AName, device->FNotifys.get());
        return;
    }
    const auto notify = spNew<TOrviDeviceNotify>(AFrom);
    if (TspRef<IAPPContext> context = Open(AName, notify.get()))
        FDevice.push_front(std::make_unique<TDeviceClient>(TDeviceClient{AName, std::move(context), notify}));
}

void TOrviDeviceService::Request(plat::HWND AFrom, const QString &AName, const QString &ARequest)
{
    if (AName.isEmpty() || ARequest.isEmpty())
        return;
    TDeviceClient *device = FindDevice(AName);
    if (!device || !device->FAPPContext || !device->FAPPContext->APPIsConnected()) {
        TspRef<IAPPContext> context = Open(AName, spNew<OrviDeviceService::TOrviDeviceRequestNotify>(AFrom).get());
        if (!context)
            return;
        if (!device) {
            FDevice.push_front(std::make_unique<TDeviceClient>(TDeviceClient{AName, {}, nullptr}));
            device = FDevice.front().get();
            device->FNotifys = spNew<TOrviDeviceNotify>();
        }
        device->FAPPContext = std::move(context);
    }
    device->FAPPContext->Request(ARequest, DeviceTimeout, spNew<OrviDeviceService::TOrviDeviceRequestNotify>(AFrom).get());
}
