#pragma once
// The message centre's end of its link with the main client. The link window
// is a hidden top-level window on the main thread that the main client finds
// by enumerating the message centre's windows and probing each with
// orviMsg::Probe. The main client's end is its proxy window for this
// service: while it is known the link is connected, and values kept here,
// logins wanted, addresses to open and the run state go there.
//
// Only two processes may steer the link: the one that started the message
// centre (its job owner) and the message centre itself. Connect requests
// from any other process are ignored.

#include "DataSupport.h"
#include "spLockCustom.h"

#include <Window.h>

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <atomic>
#include <memory>

#include <sys/types.h>

class TspDictionary;

namespace orviMsg {
inline constexpr plat::UINT Probe = plat::WM_USER + 1;
inline constexpr plat::UINT Connect = plat::WM_USER + 2;
inline constexpr plat::UINT Disconnect = plat::WM_USER + 3;
inline constexpr plat::UINT Initialize = plat::WM_USER + 8;
inline constexpr plat::UINT Cache = plat::WM_USER + 9;
inline constexpr plat::UINT Request = plat::WM_USER + 10;
inline constexpr plat::UINT Relogin = plat::WM_USER + 11;
inline constexpr plat::UINT Navigate = plat::WM_USER + 12;
inline constexpr plat::UINT RunState = plat::WM_USER + 13;
} // namespace orviMsg

// A decoded WM_COPYDATA message on its way to a handler; From is the sending window.
struct TOrviStrMessage
{
    plat::UINT Msg = 0;
    plat::HWND From = 0;
    QString Str;
    plat::LRESULT Result = 0;
};

struct TOrviAryMessage
{
    plat::UINT Msg = 0;
    plat::HWND From = 0;
    IDataArray *Ary = nullptr;
    plat::LRESULT Result = 0;
};

class IOrviService : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x90D450FD, 0x0E23, 0x4FDF, 0x84, 0x63, 0x4C, 0x0F, 0xEC, 0xCB, 0x37, 0x0F};
    virtual QString GetCache(const QString &AName) = 0;
    virtual void SetCache(const QString &AName, const QString &AValue) = 0;
    virtual void VIPRelogin() = 0;
    virtual void Navigate(const QString &AURL, const QString &ATarget, const QString &ABookmark,
                          const QString &AHeaders) = 0;
    virtual void Reset(bool AIsStop) = 0;
};

// The message centre's reactions to the link; called on the main thread.
class IOrviServiceNotifySupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x0D56C810, 0xF415, 0x4625, 0xB2, 0x6E, 0x30, 0xBA, 0x43, 0x0B, 0x73, 0xB2};
    virtual void ServiceConnected(ITaskService *ATaskService, IOrviService *AService) = 0;
    virtual void ServiceDisconnected() = 0;
    virtual void ServiceInitialize(ITaskService *ATaskService, IOrviService *AService) = 0;
    virtual void ServiceRequest(ITaskService *ATaskService, IOrviService *AService, IDataSupport *AData,
                                const QString &APath) = 0;
};

class TOrviService : public TspLockCustom, public IOrviService
{
public:
    // The main client's proxy window, as decimal text, for a service it starts.
    static constexpr char ProxyWindowVariable[] = "9N7H6PN8E58Q9V47C674C0KZ7692J4G9Zlwhc";
    // The answer to orviMsg::Probe that marks a link window.
    static constexpr plat::LRESULT LinkMarker = 0x4F525643;

    // Call on the main thread. Becomes the process-wide instance.
    TOrviService(ITaskService *ATaskService, IOrviServiceNotifySupport *ANotify);
    ~TOrviService() override;

    static TspRef<IOrviService> GetService();
    // True for the processes whose connect requests are obeyed.
    static bool MayConnect(pid_t AProcess);

    QString GetCache(const QString &AName) override;
    // Only while connected: keeps the pair and sends it to the proxy window.
    void SetCache(const QString &AName, const QString &AValue) override;
    void VIPRelogin() override;
    void Navigate(const QString &AURL, const QString &ATarget, const QString &ABookmark,
                  const QString &AHeaders) override;
    void Reset(bool AIsStop) override;

    // Run the handler of AMsg with a record whose Result starts at 0.
    plat::LRESULT Perform(plat::UINT AMsg, plat::HWND AFrom, plat::LPARAM AParam);
    plat::LRESULT Perform(plat::UINT AMsg, plat::HWND AFrom, const QString &AParam);
    plat::LRESULT Perform(plat::UINT AMsg, plat::HWND AFrom, IDataArray *AParam);
    plat::LRESULT Perform(plat::UINT AMsg, plat::HWND AFrom, IDataObject *AParam);

    void Dispatch(plat::TMessage &AMessage) override;

    plat::HWND Handle() const { return FHandle; }
    plat::HWND Service() const { return FService; }

private:
    void WndProc(plat::TMessage &AMessage);
    plat::LRESULT CopyData(const plat::TMessage &AMessage);
    void Connect(const plat::TMessage &AMessage);
    void Disconnect();
    void RestoreCaches(TOrviAryMessage &AMessage);
    void Request(TOrviStrMessage &AMessage);
    void PushObject(plat::UINT AMsg, IDataSupport *AData);

    plat::HWND FHandle = 0;
    std::atomic<plat::HWND> FService = 0;
    TspRef<ITaskService> FTaskService;
    std::unique_ptr<TspDictionary> FCaches;
    TspRef<IOrviServiceNotifySupport> FNotify;
};
