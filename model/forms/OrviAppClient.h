#pragma once
// A blocking client of one local application (a device program) over the
// "APP/1.1" link: it opens a session to the program named by AppName, asks
// for the program's commands and keeps them. It never starts a program that
// does not run: such a program simply cannot be reached. Main thread; the
// link's threads only hand their answers over.
//
// A "getCommands" answer is visited from its last element to its first,
// each command found by name or appended, so [A, B, C] is held as C, B, A;
// the same for the parameters of a command, and for the data sets of a
// "getEvents" answer.

#include "spInterface.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <memory>
#include <vector>

class IAPPContext;
namespace plat {
class JsonPtr;
}
class TOrviAppClientNotify;
class TOrviSvcAPPClient;

struct TOrviAppParam
{
    QString Name;
    QString DataType;
    QString DefValue;
};

struct TOrviAppCommand
{
    QString Name;
    std::vector<TOrviAppParam> Params;
};

class TOrviAppClient
{
public:
    // ALink carries the sessions; it outlives the client.
    explicit TOrviAppClient(TOrviSvcAPPClient &ALink);
    ~TOrviAppClient();
    TOrviAppClient(const TOrviAppClient &) = delete;
    TOrviAppClient &operator=(const TOrviAppClient &) = delete;

    QString AppName;

    // Whether a session to the program is open.
    bool Active() const;
    // True: opens a session and waits up to GreetingWait for its greeting
    // (nothing when the program has no endpoint or does not run); false:
    // ends the session.
    void SetActive(bool AActive);
    // Asks the program for its commands; an answer that is not a JSON
    // array changes nothing. Commands no longer answered are kept.
    void RefreshCommandList();
    const std::vector<TOrviAppCommand> &Commands() const { return FCommands; }
    // The last command of that name, ignoring case; none when absent.
    const TOrviAppCommand *FindCommand(const QString &AName) const;
    // Asks the program for its events; as RefreshCommandList, by name.
    void RefreshEventList();
    const QStringList &DataSets() const { return FDataSets; }

    // Seconds the link waits for a connection or an answer.
    static constexpr int Timeout = 2;
    std::chrono::milliseconds GreetingWait = std::chrono::seconds(Timeout + 1);

private:
    TOrviAppCommand &FindOrAddCommand(const QString &AName);
    // The answer of a list query (GetCommands, GetEvents); none while inactive.
    plat::JsonPtr AskList(void (IAPPContext::*AQuery)(int ATimeout, IInterface *ANotify));

    TOrviSvcAPPClient &FLink;
    TspRef<TOrviAppClientNotify> FNotify;
    TspRef<IAPPContext> FContext;
    std::vector<TOrviAppCommand> FCommands;
    QStringList FDataSets;
};
