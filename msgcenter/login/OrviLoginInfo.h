#pragma once
// The member's login as the windows and the link see it: the store of the
// account that is open, the push link of the current login, and the
// applications the member may open.

#include "spCustomTask.h"
#include "spLockCustom.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class ICookieService;
class IDataArray;
class IDataObject;
class IHTTPProxyService;
class IMsgDBService;
class IOrviLoginState2;
class IOrviNotify;
class ITaskService;
class IWebSocketClient;
class TOrviAppList;
class TOrviWebSocketNotify;

class IOrviLoginInfo : public virtual IInterface
{
public:
    // Opens the store of AAccount unless it is the open one; true when a store is open.
    virtual bool LoginVIP(ITaskService *ATaskService, const QString &AAccount) = 0;
    virtual void Login(ITaskService *ATaskService, IHTTPProxyService *AProxyService, ICookieService *ACookieService,
                       IDataObject *AData) = 0;
    virtual void Loginout() = 0;
    // The task that pages the messages older than ABookmark, or none without a store.
    virtual TspRef<IThreadTask> GetHistoryMsgsTask(const QString &ASessionID, std::int32_t ABookmark,
                                                   std::int32_t ACount) = 0;
    // The application's base address, or empty.
    virtual QString GetURLFromOpenID(const QString &AOpenID) = 0;
};

// The login of the member: the open store of one account and the
// applications of the current login object. Login, Loginout,
// GetHistoryMsgsTask and GetURLFromOpenID hold the login's lock; LoginVIP
// runs inside Login or on the main thread. Errors go to the notify.
class TOrviLoginInfo final : public TspLockCustom, public IErrorSupport, public IOrviLoginInfo
{
public:
    explicit TOrviLoginInfo(IOrviNotify *ANotify);
    ~TOrviLoginInfo() override;

    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;

    bool LoginVIP(ITaskService *ATaskService, const QString &AAccount) override;
    // Ends the previous login (its state and push link), refills the
    // applications, opens the store of the object's "account" and opens the
    // push link of the object's "token"; without a store no link opens.
    void Login(ITaskService *ATaskService, IHTTPProxyService *AProxyService, ICookieService *ACookieService,
               IDataObject *AData) override;
    void Loginout() override;
    TspRef<IThreadTask> GetHistoryMsgsTask(const QString &ASessionID, std::int32_t ABookmark,
                                           std::int32_t ACount) override;
    QString GetURLFromOpenID(const QString &AOpenID) override;

    // The store's folder name of an account: "%", "/", "\", control
    // characters and a leading "." percent-encoded, so that every account
    // stays inside the folder of stores.
    static QString AccountFolderName(const QString &AAccount);

private:
    TspRef<IMsgDBService> OpenMsgStore(const QString &AAccount);
    void LoadAppList(IDataArray *AAppList);

    void StopWebSocket();

    std::unique_ptr<TOrviAppList> FAppList;
    TspRef<IOrviNotify> FNotify;
    TspRef<IWebSocketClient> FWebSocketService;
    TspRef<TOrviWebSocketNotify> FWebSocketNotify;
    TspRef<IMsgDBService> FDBService;
    TspRef<IOrviLoginState2> FLoginState;
    QString FAccount;
};
