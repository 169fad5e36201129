#pragma once
// The local device service: pages ask it (through DoTask) to connect their
// window to a device application or to send a device a request; it keeps
// one "APP/1.1" session per device and tells the asking windows what the
// device says, as WM_COPYDATA of the link's kinds:
//  - connected 1025 and disconnected 1026 (plain messages);
//  - session data: kind 1028, code 1027; request data: kind 1028, code 1029;
//  - a response: kind 1029, code 1028, with the session id and the answer;
//  - an error: kind 1028, code 1030, with the text of its code.
// A window that answers 0 to 1025, 1026 or a data message leaves the
// device's list; a response or an error empties the list.

#include "OrviAPPService.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class IAPPContext;
class TOrviSvcAPPClient;
class TspSvcTask;

// One device: its name, its session and the windows connected to it.
struct TDeviceClient;

class TOrviDeviceService : public OrviAPPService::TOrviService
{
public:
    // The time-out value of connections and requests.
    static constexpr int DeviceTimeout = 8;

    TOrviDeviceService(plat::HWND AMainAPP, const QString &AName);
    ~TOrviDeviceService() override;

    // Makes the task service (4 threads) and the client; the arguments are not used.
    void Initialize(plat::HWND AService, pid_t AProcessId) override;
    // {"path": "Connecte", "data": name} or {"path": "Request", "data":
    // {"device", "request"}}, handled at once; no task.
    TspRef<OrviThreadIntfs::IThreadTask> DoTask(plat::HWND AFrom, const QString &ARequest) override;

    // Error texts by the link's error code; other codes keep their own text.
    static QString ErrorText(std::int32_t ACode, const QString &AMsg);

private:
    TDeviceClient *FindDevice(const QString &AName);
    void Connecte(plat::HWND AFrom, const QString &AName);
    void Request(plat::HWND AFrom, const QString &AName, const QString &ARequest);
    TspRef<IAPPContext> Open(const QString &AName, IInterface *ANotify);

    TspRef<TspSvcTask> FTaskService;
    TspRef<TOrviSvcAPPClient> FAPPClient;
    std::deque<std::unique_ptr<TDeviceClient>> FDevice; // the newest device first
};
