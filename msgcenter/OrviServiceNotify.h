#pragma once
// The message centre's side of the link with the main client: it receives
// the link's events and the main client's requests "/init" and "/login" and
// turns them into the login of the member. It owns the login, the
// worker-side notify and the HTTP settings every request of the message
// centre shares (an in-memory cookie store, no proxy).

#include "OrviService.h"
#include "spCustomObject.h"

#include <functional>

class ICookieService;
class IHTTPProxyService;
class IOrviGUIProxy;
class IOrviLoginInfo;
class IOrviNotify;

class IMsgService : public virtual IInterface
{
public:
    virtual TspRef<IOrviLoginInfo> GetLoginInfo() = 0;
};

class TOrviServiceNotify final : public TspCustomObject, public IMsgService, public IOrviServiceNotifySupport
{
public:
    // Makes the login on the notify; the default makes the program's own.
    using TLoginFactory = std::function<TspRef<IOrviLoginInfo>(IOrviNotify *ANotify)>;

    TOrviServiceNotify(ITaskService *ATaskService, IOrviGUIProxy *AProxy, const TLoginFactory &AMakeLogin = {});
    ~TOrviServiceNotify() override;

    TspRef<IOrviLoginInfo> GetLoginInfo() override;
    TspRef<IOrviNotify> Notify() const;

    void ServiceConnected(ITaskService *ATaskService, IOrviService *AService) override;
    // The main client has gone: log out and end the program.
    void ServiceDisconnected() override;
    // Starts from the values the main client has cached.
    void ServiceInitialize(ITaskService *ATaskService, IOrviService *AService) override;
    void ServiceRequest(ITaskService *ATaskService, IOrviService *AService, IDataSupport *AData,
                        const QString &APath) override;

private:
    void RequestInit(ITaskService *ATaskService, IOrviService *AService, IDataSupport *AData);
    void RequestLogin(ITaskService *ATaskService, IOrviService *AService, IDataSupport *AData);
    void PushLogin(ITaskService *ATaskService, IDataObject *AData);

    TspRef<ICookieService> FCookieService;
    TspRef<IHTTPProxyService> FProxyService;
    TspRef<IOrviNotify> FNotify;
    TspRef<IOrviLoginInfo> FLoginInfo;
};
