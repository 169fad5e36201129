#pragma once
// The push link of one login: a WebSocket over TLS to the push service
// ("/ws/longlink/push"). It only announces changes: the first frame carries
// the session token, the answer names the account (then the conversation
// list is synchronised) or refuses the token (then the link closes, with no
// relogin); later frames are change notices for one conversation or for the
// list; "{}" keeps the link alive. A link lost after the upgrade asks for a
// relogin. Events arrive on the link's threads and only hand work to the
// synchronisation queue or the login state.

#include "spCustomTask.h"
#include "spWebSocket.h"

#include <QtCore/QString>

#include <atomic>
#include <mutex>

class ICookieService;
class IHTTPProxyService;
class IDataObject;
class IMsgDBService;
class IOrviHTTPTasks;
class IOrviLoginState;
class IOrviNotify;

class TOrviWebSocketNotify final : public TspCustomObject, public IErrorSupport, public IWebSocketNotifySupport
{
public:
    static constexpr char PushPath[] = "/ws/longlink/push";

    // Starts the synchronisation queue of the login on ATaskService.
    TOrviWebSocketNotify(ITaskService *ATaskService, IOrviLoginState *ALoginState, IOrviNotify *ANotify,
                         IMsgDBService *ADBService, IHTTPProxyService *AProxyService, ICookieService *ACookieService,
                         const QString &AURL, const QString &AToken);
    ~TOrviWebSocketNotify() override;

    // Stops the synchronisation and hands the error to the notify.
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;

    std::int32_t GetTimeout() override { return 15000; }
    // Sends {"token": ...}.
    void OnConnected(IWebSocketContext *AContext) override;
    void OnDisconnected(IWebSocketContext *AContext) override;
    void OnIdle(IWebSocketContext *AContext) override;
    void OnText(IWebSocketContext *AContext, const QString &AText) override;
    void OnBinary(IWebSocketContext *, IBufferSupport *) override {}
    bool OnRedirect(const QString &) override { return true; }

    QString Account();
    QString Nickname();
    // Ends the link with a close frame, as a newer login does.
    void Close();

    // The first frame of the link: the token as a JSON object.
    static QString TokenFrame(const QString &AToken);

private:
    void HandleLoginReply(IWebSocketContext *AContext, IDataObject *AReply);
    void HandleNotice(IDataObject *ANotice);

    TspRef<IOrviNotify> FNotify;
    TspRef<IOrviLoginState> FLoginState;
    TspRef<IOrviHTTPTasks> FHTTPTasks;
    QString FToken;
    std::mutex FContextLock;
    TspRef<IWebSocketContext> FContext;
    std::mutex FAccountLock;
    QString FAccount;
    QString FNickname;
    // The link was closed because the token was refused: no relogin follows.
    std::atomic<bool> FRefused{false};
};

// Opens the push link and, over TLS, keeps its worker in the link's frame
// loop until the link ends.
class TOrviTaskMsgWebSocket final : public TspCustomTask, public IThreadSuspendTask
{
public:
    TOrviTaskMsgWebSocket(IWebSocketClient *AWebSocketService, IWebSocketNotifySupport *ANotify);

    // Without the PushHost setting ("host[:port]") the notify gets error -1 and no link opens.
    void Execute(ITaskService *ATaskService) override;

private:
    TspRef<IWebSocketClient> FWebSocketService;
    TspRef<IWebSocketNotifySupport> FNotify;
};
