#pragma once
// The local application link's components: what a local application (a
// device program) publishes, its commands with their parameters and the
// data sets of its pushed events, and the client TOrviAppClient that finds
// the application, opens a session and calls it.
//
// The line protocol (UTF-8, every line ended by "\n"): a client's message is
// the version line, the session line ("0" before a session), the kind line
// ("command:<name>" for a command), the payload's byte length and the
// payload; an answer is the kind, the length and the payload; the session
// greeting is "session" and the session number. Finds compare names
// ignoring case, from the last item to the first.
//
// Threads: the owner's calls run on the main thread; the client's reader
// thread keeps the session connection and calls OnTrigger and
// OnGetDataEvent itself, while OnConnected, OnDisconnected and OnError
// run on the main thread (at once when already there). Each request opens
// a connection of its own.

#include "JsonNode.h"
#include "OrviFieldType.h"

#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TOrviAppComm;
class TOrviAppSession;
class TOrviAppSocket;

class TOrviAppField
{
public:
    TOrviFieldType DataType = lftString;
    QString Name;
    QString DefaultValue;
};

class TOrviAppFields
{
public:
    // The field of that name, appended when absent, with this type and default.
    TOrviAppField &AddField(TOrviFieldType ADataType, const QString &AName, const QString &ADefaultValue);
    TOrviAppField *FindField(const QString &AName) const;
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const TOrviAppField &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    // [{"caption", "type", "defValue" (only when not empty)}] in order.
    plat::JsonPtr GetFieldMap() const;
    // One member per named field with a default, converted by its type: texts
    // as they are, integers (0 when no number), floats (0), Booleans (false),
    // dates and times as day serials (now when no date), images and files
    // as JSON.
    plat::JsonPtr GetFieldData() const;

private:
    std::vector<std::unique_ptr<TOrviAppField>> FItems;
};

class TOrviAppCommand
{
public:
    TOrviAppCommand(TOrviAppComm &AOwner, const QString &ACommand) : Command(ACommand), FOwner(AOwner) {}

    QString Command;
    TOrviAppFields Params;
    // A server's handler: the session (none when run by Execute), the field
    // data text, the response to fill.
    std::function<void(const TOrviAppCommand &ASender, TOrviAppSession *ASession, const QString &AParam,
                       QString &AResponse)>
        OnHandle;

    TOrviAppField &AddParam(TOrviFieldType ADataType, const QString &AName, const QString &ADefaultValue)
    {
        return Params.AddField(ADataType, AName, ADefaultValue);
    }
    TOrviAppField *FindParam(const QString &AName) const { return Params.FindField(AName); }
    // A client's command is sent with its parameters' field data, a
    // server's handled at once; the response text.
    QString Execute(int ATimeout);

private:
    TOrviAppComm &FOwner;
};

class TOrviAppCommands
{
public:
    explicit TOrviAppCommands(TOrviAppComm &AOwner) : FOwner(AOwner) {}

    TOrviAppCommand &AddCommand(const QString &ACommand);
    // None for an empty name.
    TOrviAppCommand *FindCommand(const QString &ACommand) const;
    int Count() const { return int(FItems.size()); }
    TOrviAppCommand &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    // [{"command", "params": field map}] in order.
    QString GetCommandList() const;

private:
    TOrviAppComm &FOwner;
    std::vector<std::unique_ptr<TOrviAppCommand>> FItems;
};

class TOrviAppDataSet
{
public:
    TOrviAppDataSet(TOrviAppComm &AOwner, const QString &AName) : Name(AName), FOwner(AOwner) {}

    QString Name;
    TOrviAppFields Fields;
    // The "dataSet" JSON text of an event of this data set.
    std::function<void(TOrviAppDataSet &ASender, const QString &ADataSet)> OnTrigger;

    TOrviAppField &AddField(TOrviFieldType ADataType, const QString &AName, const QString &ADefaultValue)
    {
        return Fields.AddField(ADataType, AName, ADefaultValue);
    }
    TOrviAppField *FindField(const QString &AName) const { return Fields.FindField(AName); }
    // A client's data set calls OnTrigger; a server's pushes the event to
    // every session.
    void Trigger(const QString &ADataSet);

private:
    TOrviAppComm &FOwner;
};

class TOrviAppDataSets
{
public:
    explicit TOrviAppDataSets(TOrviAppComm &AOwner) : FOwner(AOwner) {}

    TOrviAppDataSet &AddDataSet(const QString &AName);
    TOrviAppDataSet *FindDataSet(const QString &AName) const;
    int Count() const { return int(FItems.size()); }
    TOrviAppDataSet &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    // [{"name", "fields": field map}] in order.
    QString GetDataSets() const;

private:
    TOrviAppComm &FOwner;
    std::vector<std::unique_ptr<TOrviAppDataSet>> FItems;
};

// The error codes of the link.
enum : std::uint32_t {
    AppErrInvalidName = 1,
    AppErrRunning = 2,
    AppErrMutex = 3,
    AppErrNoServer = 4,
    AppErrTimeout = 6,
    AppErrRefused = 7,
};

// What server and client share: the application's name, the collections,
// the state and the errors. Errors never raise: they set LastErrorCode and
// call OnError on the main thread.
class TOrviAppComm
{
public:
    TOrviAppComm();
    virtual ~TOrviAppComm();
    TOrviAppComm(const TOrviAppComm &) = delete;
    TOrviAppComm &operator=(const TOrviAppComm &) = delete;

    TOrviAppCommands Commands{*this};
    TOrviAppDataSets DataSets{*this};
    // Milliseconds to wait for the greeting and for answers; 0: no limit
    // for answers, no wait for the greeting.
    int Timeout = 0;
    std::function<void(TOrviAppComm &ASender, std::uint32_t ACode)> OnError;

    const QString &AppName() const { return FAppName; }
    // Trimmed; a name that is no identifier (dots allowed) records error 1
    // and keeps the old one; an active component restarts under a new name.
    void SetAppName(const QString &AValue);
    bool Active() const { return FActive; }
    // True starts (an empty name: error 1), false stops.
    void SetActive(bool AValue);
    std::uint32_t LastErrorCode() const { return FLastErrorCode; }

    virtual QString ExecuteCommand(const TOrviAppCommand &ACommand, int ATimeout) = 0;
    virtual void TriggerDataSet(TOrviAppDataSet &ADataSet, const QString &ARows) = 0;

protected:
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void AppNameChanged(const QString &, const QString &) {}
    void SetError(std::uint32_t ACode);
    // Runs ACall on the main thread while the component lives.
    void OnMainThread(std::function<void()> ACall);
    // Drops the calls still on their way to the main thread; the derived
    // destructor calls it before it stops.
    void Detach() { *FAlive = nullptr; }

    QString FAppName;
    std::atomic<bool> FActive = false;
    std::atomic<std::uint32_t> FLastErrorCode = 0;

private:
    std::shared_ptr<TOrviAppComm *> FAlive;
};

class TOrviAppClient : public TOrviAppComm
{
public:
    TOrviAppClient();
    // Stops the client: the session's reader thread ends before it returns.
    ~TOrviAppClient() override;

    std::function<void(TOrviAppClient &ASender)> OnConnected;
    std::function<void(TOrviAppClient &ASender)> OnDisconnected;
    // An event payload no data set takes.
    std::function<void(TOrviAppClient &ASender, const QString &AData)> OnGetDataEvent;
    // The application does not run: its owner may start it.
    std::function<void(TOrviAppClient &ASender, const QString &AExeFile, const QString &AParameters)> OnExecServerApp;

    // Empty while no session is open.
    QString Session() const;
    // "APP/1.0" until the application agreed on another.
    QString Protocol() const;

    // Each needs an active client. ATimeout below 1: the client's Timeout.
    QString Request(const QString &AContent, int ATimeout = 0);
    // "getCommands" (100 ms): the answer's commands, from its last to its
    // first, found or appended, their parameters replaced. Commands no
    // longer answered are kept.
    void RefreshCommandList();
    // "getEvents" into DataSets in the same way.
    void RefreshEventList();
    // As APP/1.0 a "command:<name>" message with the parameters' field
    // data, else a "request" {"command", "param"}.
    QString ExecuteCommand(const TOrviAppCommand &ACommand, int ATimeout) override;
    // Calls the data set's OnTrigger.
    void TriggerDataSet(TOrviAppDataSet &ADataSet, const QString &ARows) override;

protected:
    void Start() override;
    void Stop() override;

private:
    bool Connect(const QString &AHost, std::uint16_t APort);
    void ReadSession();
    bool Greet();
    void Dispatch(const QString &APayload);
    void Ended();
    // The answer's payload; empty on failure (which sets the error).
    QString Send(const QString &AKind, const QString &APayload, int ATimeout);
    // The answer's items, from the last to the first, found or added by
    // AAdd under their ANameKey, their fields replaced by AFieldsKey's.
    void RefreshList(const QString &AKind, const QString &ANameKey, const QString &AFieldsKey,
                     const std::function<TOrviAppFields &(const QString &AName)> &AAdd);
    // An array answer's objects, from the last to the first.
    static std::vector<plat::JsonPtr> ObjectsFromLast(const QString &AAnswer);

    QString FHost;
    std::uint16_t FPort = 0;

    mutable std::mutex FLock; // FSession, FProtocol, FGreeted
    std::condition_variable FGreetedChanged;
    QString FSession;
    QString FProtocol = QStringLiteral("APP/1.0");
    bool FGreeted = false;

    std::unique_ptr<TOrviAppSocket> FSocket;
    std::thread FReader;
};

class TOrviAppServer;

// One client's session with a server: the connection its "connecte" came
// on, kept open for events.
class TOrviAppSession
{
public:
    TOrviAppSession(TOrviAppServer &AServer, std::unique_ptr<TOrviAppSocket> AClient, std::uint32_t AHandle);
    ~TOrviAppSession();

    // The handle as 8 upper-case hexadecimal digits; on the wire in decimal.
    const QString SessionID;
    const std::uint32_t Number;
    void *TagObject = nullptr;

    // An "event" message; false (the connection closed) when it failed.
    bool SendData(const QString &AData);
    void Disconnect();

private:
    friend class TOrviAppServer;
    std::mutex FSendLock;
    std::unique_ptr<TOrviAppSocket> FClient;
};

// Publishes a program's commands and events on 127.0.0.1: the first free
// port from AppPort up, recorded with the program's path under
// HKEY_LOCAL_MACHINE "SOFTWARE\Orvisoft\Quillgrid\External\<name>"; a named
// object marks the program as running (the client's running check). One
// accept thread reads each connection's one message and answers it
// (handlers, OnRequest and OnConnected run there) and watches the sessions'
// connections: "connecte" turns a connection into a session, which ends
// (OnDisconnected) when its peer closes it. A peer that sends nothing is
// dropped after ReadLimit milliseconds, so that it cannot hold the thread;
// payloads beyond 16 MiB are refused. Anyone on this machine may connect:
// the link has no authentication of its own.
class TOrviAppServer : public TOrviAppComm
{
public:
    TOrviAppServer();
    ~TOrviAppServer() override;

    // The port asked for (0: from 1025 up); after a start the port used.
    int AppPort = 1998;
    static constexpr int ReadLimit = 5000;

    std::function<void(TOrviAppServer &ASender, TOrviAppSession *ASession, const QString &ARequest, QString &AResponse)>
        OnRequest;
    std::function<void(TOrviAppServer &ASender, TOrviAppSession &ASession, const QString &ASessionID)> OnConnected;
    std::function<void(TOrviAppServer &ASender, TOrviAppSession &ASession)> OnDisconnected;

    // Sends AMsg as an event to every session, from the last to the first,
    // on a thread of its own; a session whose send fails is dropped.
    void BroadcastMsg(const QString &AMsg);
    // {"quillgrid": {"version": 1, "dataName"}, "dataSet"} ("dataSet" only
    // when ADataSet is a JSON array) to every session, to the session of
    // that id (ignoring case) or to that session.
    void TriggerEvent(const QString &AEvent, const QString &ADataSet);
    void TriggerEvent(const QString &ASessionID, const QString &AEvent, const QString &ADataSet);
    void TriggerEvent(TOrviAppSession *ASession, const QString &AEvent, const QString &ADataSet);
    int SessionCount() const;

    // The command's handler with no session and its parameters' field data.
    QString ExecuteCommand(const TOrviAppCommand &ACommand, int ATimeout) override;
    void TriggerDataSet(TOrviAppDataSet &ADataSet, const QString &ARows) override;

    // The registry key of an application's endpoint.
    static QString EndpointKey(const QString &AAppName);

protected:
    void Start() override;
    void Stop() override;
    void AppNameChanged(const QString &AOld, const QString &ANew) override;

private:
    struct TState;
    void Publish(const QString &AOld);
    void AcceptLoop();
    void Serve(std::unique_ptr<TOrviAppSocket> AClient);
    QString Answer(const QString &AKind, const QString &AArgument, const QString &APayload, TOrviAppSession *ASession);
    QString HandleRequest(TOrviAppSession &ASession, const QString &APayload);
    void OpenSession(std::unique_ptr<TOrviAppSocket> AClient);
    std::shared_ptr<TOrviAppSession> FindSession(std::uint64_t ANumber);
    void Drop(TOrviAppSession &ASession);

    std::unique_ptr<TState> FState;
};
