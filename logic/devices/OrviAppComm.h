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

class TOrviAppClient;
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
    TOrviAppCommand(TOrviAppClient &AOwner, const QString &ACommand) : Command(ACommand), FOwner(AOwner) {}

    QString Command;
    TOrviAppFields Params;

    TOrviAppField &AddParam(TOrviFieldType ADataType, const QString &AName, const QString &ADefaultValue)
    {
        return Params.AddField(ADataType, AName, ADefaultValue);
    }
    TOrviAppField *FindParam(const QString &AName) const { return Params.FindField(AName); }
    // Sends the command with its parameters' field data; the response text.
    QString Execute(int ATimeout);

private:
    TOrviAppClient &FOwner;
};

class TOrviAppCommands
{
public:
    explicit TOrviAppCommands(TOrviAppClient &AOwner) : FOwner(AOwner) {}

    TOrviAppCommand &AddCommand(const QString &ACommand);
    // None for an empty name.
    TOrviAppCommand *FindCommand(const QString &ACommand) const;
    int Count() const { return int(FItems.size()); }
    TOrviAppCommand &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    // [{"command", "params": field map}] in order.
    QString GetCommandList() const;

private:
    TOrviAppClient &FOwner;
    std::vector<std::unique_ptr<TOrviAppCommand>> FItems;
};

class TOrviAppDataSet
{
public:
    explicit TOrviAppDataSet(const QString &AName) : Name(AName) {}

    QString Name;
    TOrviAppFields Fields;
    // The "dataSet" JSON text of an event of this data set.
    std::function<void(TOrviAppDataSet &ASender, const QString &ADataSet)> OnTrigger;

    TOrviAppField &AddField(TOrviFieldType ADataType, const QString &AName, const QString &ADefaultValue)
    {
        return Fields.AddField(ADataType, AName, ADefaultValue);
    }
    TOrviAppField *FindField(const QString &AName) const { return Fields.FindField(AName); }
    void Trigger(const QString &ADataSet)
    {
        if (OnTrigger)
            OnTrigger(*this, ADataSet);
    }
};

class TOrviAppDataSets
{
public:
    TOrviAppDataSet &AddDataSet(const QString &AName);
    TOrviAppDataSet *FindDataSet(const QString &AName) const;
    int Count() const { return int(FItems.size()); }
    TOrviAppDataSet &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    // [{"name", "fields": field map}] in order.
    QString GetDataSets() const;

private:
    std::vector<std::unique_ptr<TOrviAppDataSet>> FItems;
};

// The client's error codes.
enum : std::uint32_t {
    AppErrInvalidName = 1,
    AppErrNoServer = 4,
    AppErrTimeout = 6,
    AppErrRefused = 7,
};

class TOrviAppClient
{
public:
    TOrviAppClient();
    // Stops the client: the session's reader thread ends before it returns.
    ~TOrviAppClient();
    TOrviAppClient(const TOrviAppClient &) = delete;
    TOrviAppClient &operator=(const TOrviAppClient &) = delete;

    TOrviAppCommands Commands{*this};
    TOrviAppDataSets DataSets;
    // Milliseconds to wait for the greeting and for answers; 0: no limit
    // for answers, no wait for the greeting.
    int Timeout = 0;

    std::function<void(TOrviAppClient &ASender, std::uint32_t ACode)> OnError;
    std::function<void(TOrviAppClient &ASender)> OnConnected;
    std::function<void(TOrviAppClient &ASender)> OnDisconnected;
    // An event payload no data set takes.
    std::function<void(TOrviAppClient &ASender, const QString &AData)> OnGetDataEvent;
    // The application does not run: its owner may start it.
    std::function<void(TOrviAppClient &ASender, const QString &AExeFile, const QString &AParameters)> OnExecServerApp;

    const QString &AppName() const { return FAppName; }
    // Trimmed; a name that is no identifier (dots allowed) records error 1
    // and keeps the old one; an active client restarts under a new name.
    void SetAppName(const QString &AValue);
    bool Active() const { return FActive; }
    // True finds the application and connects (see the class comment of
    // the link); false ends the session.
    void SetActive(bool AValue);
    std::uint32_t LastErrorCode() const { return FLastErrorCode; }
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
    QString ExecuteCommand(const TOrviAppCommand &ACommand, int ATimeout);

private:
    struct TEndpoint;
    void Start();
    void Stop();
    bool Connect(const QString &AHost, std::uint16_t APort);
    void ReadSession();
    bool Greet();
    void Dispatch(const QString &APayload);
    void Ended();
    // The answer's payload; empty on failure (which sets the error).
    QString Send(const QString &AKind, const QString &APayload, int ATimeout);
    void SetError(std::uint32_t ACode);
    // Runs ACall on the main thread while the client lives.
    void OnMainThread(std::function<void()> ACall);
    // An array answer's objects, from the last to the first.
    static std::vector<plat::JsonPtr> ObjectsFromLast(const QString &AAnswer);

    QString FAppName;
    std::atomic<bool> FActive = false;
    std::atomic<std::uint32_t> FLastErrorCode = 0;
    QString FHost;
    std::uint16_t FPort = 0;

    mutable std::mutex FLock; // FSession, FProtocol, FGreeted
    std::condition_variable FGreetedChanged;
    QString FSession;
    QString FProtocol = QStringLiteral("APP/1.0");
    bool FGreeted = false;

    std::unique_ptr<TOrviAppSocket> FSocket;
    std::thread FReader;
    std::shared_ptr<TOrviAppClient *> FAlive;
};
