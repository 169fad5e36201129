#pragma once
// The synchronisation of one login: the open-API requests that fetch the
// changed conversations ("userConversations/sync") and the new messages of
// one conversation ("messages/sync", page by page) and merge them into the
// store. The requests run one after another on one sequential queue; a
// request equal to one still waiting is dropped, so at most one list request
// and one request per conversation wait. An answer 500 whose body is an
// Exception of code 1 (an expired session) starts the relogin.

#include "spHTTPRequestTask.h"
#include "spSequentialTask.h"

#include <QtCore/QString>

#include <atomic>
#include <mutex>

class ICookieService;
class IDataArray;
class IDataObject;
class IHTTPProxyService;
class IMsgDBService;
class IOrviLoginState;
class IOrviNotify;

class IOrviHTTPTasks : public virtual ISequentialTask
{
public:
    // Replaces the token of the requests queued later.
    virtual void SetToken(const QString &AToken) = 0;
    // Queues a messages request; nothing without a conversation ID or a token.
    virtual void GetSessionMsgs(IOrviNotify *ANotify, IOrviLoginState *ALoginState, const QString &APath,
                                const QString &ASessionID) = 0;
    // Queues a conversation-list request; nothing without a token.
    virtual void GetSessionInfos(IOrviNotify *ANotify, IOrviLoginState *ALoginState) = 0;
};

class TOrviTaskHTTPRequests final : public TspSequentialTask, public IOrviHTTPTasks
{
public:
    static constexpr char SessionMsgsPath[] = "messages/sync";

    TOrviTaskHTTPRequests(IMsgDBService *ADBService, IHTTPProxyService *AProxyService,
                          ICookieService *ACookieService, const QString &AURL, const QString &AToken);

    void SetToken(const QString &AToken) override;
    void GetSessionMsgs(IOrviNotify *ANotify, IOrviLoginState *ALoginState, const QString &APath,
                        const QString &ASessionID) override;
    void GetSessionInfos(IOrviNotify *ANotify, IOrviLoginState *ALoginState) override;

private:
    TspRef<IHTTPRequest> PrepareRequest();

    TspRef<IMsgDBService> FDBService;
    TspRef<ICookieService> FCookieService;
    TspRef<IHTTPProxyService> FProxyService;
    std::mutex FTokenLock;
    QString FToken;
    QString FOpenAPIURL;
};

// The receiver of every synchronisation request: errors go to the notify,
// and an expired session starts the relogin.
class TOrviOpenAPINotify final : public TspCustomObject, public IErrorSupport, public IHTTPNotifySupport
{
public:
    TOrviOpenAPINotify(IOrviNotify *ANotify, IOrviLoginState *ALoginState);

    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;
    void OnResponse(ITaskService *, IHTTPResponse *) override {}
    bool OnHeaders(ITaskService *, const QString &, const QStringList &) override { return true; }
    bool OnRedirect(ITaskService *, const QString &) override { return true; }

    // True for an answer 500 whose body is {"Exception":{"code":1,...}}, code an integer.
    static bool IsSessionExpired(std::int32_t ACode, const QString &AMsg);

private:
    TspRef<IOrviNotify> FNotify;
    TspRef<IOrviLoginState> FLoginState;
};

// The common part of the two requests: the store, the notify, the login
// state, and the signed "formJson" body set up before each run.
class TOrviTaskSyncRequest : public TspHTTPRequestTask, public ISequentialSupport
{
public:
    TOrviTaskSyncRequest(const QString &AURL, IHTTPRequest *ARequest, IOrviNotify *ANotify,
                        IOrviLoginState *ALoginState, IMsgDBService *ADBService, IHTTPProxyService *AProxyService,
                        ICookieService *ACookieService);

protected:
    void BeforeRequest(IHTTPRequest *ARequest, IHTTPNotifySupport *ANotify) override;
    void DoResponse(ITaskService *ATaskService, IHTTPNotifySupport *ANotify, IHTTPResponse *AResponse) override;

    // The body's object: the bookmark read from the store now, and the filter.
    virtual QString RequestBody() = 0;
    virtual void HandleResponse(ITaskService *ATaskService, IDataObject *AAnswer) = 0;

    TspRef<IMsgDBService> FDBService;
    TspRef<IOrviNotify> FNotify;
    TspRef<IOrviLoginState> FLoginState;
    QString FBookmark;
};

class TOrviTaskGetSessions final : public TOrviTaskSyncRequest
{
public:
    using TOrviTaskSyncRequest::TOrviTaskSyncRequest;

    bool IsSameObject(TspCustomObject *AObj) override;
    // Queues a messages request per conversation of the answer, last first,
    // while the login lasts.
    void SequentialDone(ITaskService *ATaskService, ISequentialTask *ASequential) override;

protected:
    QString RequestBody() override;
    void HandleResponse(ITaskService *ATaskService, IDataObject *AAnswer) override;

private:
    std::mutex FSessionsLock;
    TspRef<IDataArray> FSessions;
};

class TOrviTaskGetSessionMsgs final : public TOrviTaskSyncRequest
{
public:
    TOrviTaskGetSessionMsgs(const QString &AURL, IHTTPRequest *ARequest, IOrviNotify *ANotify,
                            IOrviLoginState *ALoginState, IMsgDBService *ADBService,
                            IHTTPProxyService *AProxyService, ICookieService *ACookieService, QString ASessionID);

    bool IsSameObject(TspCustomObject *AObj) override;
    // Queues itself again while the server has more.
    void SequentialDone(ITaskService *ATaskService, ISequentialTask *ASequential) override;

    // The stored form of the messages of an answer: each content object
    // (parsed when given as JSON text) with the message's type and its
    // local creation time; elements without an object content are skipped.
    static TspRef<IDataArray> StoredMsgs(IDataArray *AResults);

protected:
    QString RequestBody() override;
    void HandleResponse(ITaskService *ATaskService, IDataObject *AAnswer) override;

private:
    QString FSessionID;
    std::atomic<bool> FHasMore{false};
};
