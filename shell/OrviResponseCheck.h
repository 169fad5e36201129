#pragma once
// The server's error answers ("application/x-orvi-error+json" with an
// "Exception" object): code 1 asks for a login, after which the command is
// repeated; code 3 demands a newer client; any other code is an error for
// the user. Codes 1 and 3 act only for a configured platform server; from
// any other host they are plain errors, so that no site can make the client
// post a login or fetch and start a package.

#include "OrviException.h"

#include <QtCore/QString>

#include <cstdint>
#include <exception>
#include <functional>

namespace plat {
class JsonPtr;
}
class TOrviHttpRequest;

// The media type of AContentType, its parameters left aside, is
// "application/x-orvi-error+json" (case ignored).
bool IsErrorAnswerType(const QString &AContentType);
// An error answer for the user: the server's message, its error code and
// detail in the detail line, and the code itself for callers that tell
// answers apart (404: the server has no such thing).
class EOrviErrorAnswerException : public TOrviRaisable<EOrviErrorAnswerException, EOrviTopException>
{
public:
    EOrviErrorAnswerException(const QString &AMsg, std::int64_t ACode);
    std::unique_ptr<EOrviException> Clone() const override;

    std::int64_t Code;
};

// A command repeats after at most this many logins.
inline constexpr int OrviMaxLoginRounds = 3;

// True when scheme, host and port of the address (normalised as server
// addresses are) equal those of a configured server: one of the list, or
// the home address when it is an http(s) address (OrviConfiguredServerURLs).
bool IsPlatformServerUrl(const QString &AUrl);
// True when both addresses, normalised so, have the same scheme, host and port.
bool IsSameOrigin(const QString &AUrl1, const QString &AUrl2);

// Whether an update demanded by the answer to ACmd (the address of the login
// or request) with the package at AUpdateUrl is taken: only from a
// configured platform server, for a package of that same origin, and only
// when the user says yes to the question naming the server. A refused
// demand is logged.
bool TakeUpdateDemand(const QString &AUpdateUrl, const QString &ACmd);

// What the error answers reach of the main application: the update
// request starts the update of the client to AVersion from AUpdateUrl and
// restarts it with ACmd; by default the main application takes it as 1134
// (a page process hands it over the same way), and a process without one
// starts the updater itself. It runs on the main thread. The logins are
// the login clients' (OrviLoginClient.h).
struct TOrviResponseHooks
{
    std::function<void(const QString &AUpdateUrl, const QString &AVersion, const QString &ACmd)> UpdateRequest;
};
TOrviResponseHooks &OrviResponseHooks();

// A command's own re-login: the login address and the retry flag to set.
using TOrviReloginHandler = std::function<void(const QString &ALoginUrl, bool &AIsNeedRetry)>;

// One command's error-answer handling; it counts the logins of the command.
class TOrviErrorAnswer
{
public:
    TOrviErrorAnswer(TOrviHttpRequest &ARequest, TOrviReloginHandler AHandler = {})
        : FRequest(ARequest), FHandler(std::move(AHandler))
    {
    }

    // False when ABody holds no "Exception" object. Otherwise raises, or
    // returns true with AIsNeedRetry telling whether to repeat the command:
    // after a login the request has its new token and cookies, and the
    // command is repeated a second later.
    bool Handle(const plat::JsonPtr &ABody, bool &AIsNeedRetry);
    // The base check of a failed command: an HTTP error whose body is an
    // error answer is handled, the rest raised again with context.
    void CheckError(std::exception &E, bool &AIsNeedRetry);

private:
    void Login(const QString &AUrl, const QString &AMsg, bool &AIsNeedRetry);
    [[noreturn]] void Update(const QString &AUrl, const QString &AVersion);

    TOrviHttpRequest &FRequest;
    TOrviReloginHandler FHandler;
    int FLoginRounds = 0;
};
