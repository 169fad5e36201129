#pragma once
// The record the main application keeps for each service process it starts
// (the message centre among them): the proxy window the service talks to,
// the values the service asked the main client to keep (name=value lines,
// handed back when the service process restarts), and the service's process
// id. The service's window is FProxy.
//
// Only the service's own process may keep values, open addresses, ask for a
// relogin or stop the record (codes 1033, 1035, 1036, 1037): the sender
// process the window layer vouches for must be FProcessId. Any other sender
// is answered 0 and logged, since any local program could reach the window.
//
// The base library has a class of the same name for the service's end of
// the link; this one lives in the namespace of its unit.

#include "OrviAPPSDKClasses.h"
#include "spInterfacedObject.h"

#include <sys/types.h>

namespace OrviAPPService {

// Sends 1032 (initialise) to the service.
class TOrviTaskInitialize : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    TOrviTaskInitialize(plat::HWND ASvc, plat::HWND AFrom) : FSvc(ASvc), FFrom(AFrom) {}
    void Execute() override;

private:
    plat::HWND FSvc;
    plat::HWND FFrom;
};

// Sends the kept lines (kind 1029, code 1033), then 1032.
class TOrviTaskSvcRecover : public TOrviTaskInitialize
{
public:
    TOrviTaskSvcRecover(plat::HWND ASvc, plat::HWND AFrom, const QStringList &ALines);
    void Execute() override;

private:
    TspRef<OrviThreadIntfs::IThreadTask> FLines;
};

class TOrviService : public TOrviCustomProxy
{
public:
    // The messages of the main application the record uses.
    static constexpr plat::UINT ActiveBrowserMsg = 1139;
    static constexpr plat::UINT ServiceStateMsg = 1142;
    static constexpr plat::UINT OpenUrlMsg = 1150;
    static constexpr plat::UINT VIPReloginMsg = 1253;

    TOrviService(plat::HWND AMainAPP, const QString &AName);
    ~TOrviService() override;

    // Stores both and sends 1026 with this window to the service.
    virtual void Initialize(plat::HWND AService, pid_t AProcessId);
    // A restarted service process: the task hands it the kept values, if
    // any, and initialises it.
    TspRef<OrviThreadIntfs::IThreadTask> Recover(plat::HWND ADest, pid_t AProcessId);
    // The task sends ARequest to the service (kind 1028, code 1034) as from
    // AFrom, the page that asked, which the service answers directly.
    virtual TspRef<OrviThreadIntfs::IThreadTask> DoTask(plat::HWND AFrom, const QString &ARequest);
    TspRef<OrviThreadIntfs::IThreadTask> DoOnTrayMenuClick(const QString &ACaption);
    void Reset();

    const QString &Name() const { return FName; }
    pid_t ProcessId() const { return FProcessId; }
    QStringList Caches() const { return FCaches; }

protected:
    void DoStrMessage(TOrviStrMessage &AMessage) override;
    void WndMessage(plat::TMessage &AMessage) override;

    plat::HWND FMainAPP;

private:
    bool FromService(plat::UINT ACode) const;
    void KeepValue(const QString &AText);
    void Navigate(const QString &AText);

    QStringList FCaches;
    pid_t FProcessId = 0;
    QString FName;
};

} // namespace OrviAPPService
