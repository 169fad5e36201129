#pragma once
// A request to the platform server: UTF-8, compressed, no time-outs of its
// own, the client's agent, and the session of its address (cookies, and the
// "token" header for configured platform servers only). Commands run
// through one executor that repeats them after a login.

#include "OrviNetRequest.h"
#include "OrviResponseCheck.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <exception>
#include <memory>

class TOrviMultiPartParamList;
class TOrviStringResponse;

enum class TOrviHasVersion { Without, With };

class TOrviBizHttpRequest : public TOrviHttpRequest
{
public:
    // A copy of ANetRequest (Accept "application/x-orvi" when it has none),
    // with the version.
    TOrviBizHttpRequest(TOrviNetRequest &ANetRequest, std::int32_t AKernelMode);
    TOrviBizHttpRequest(std::int32_t AKernelMode, TOrviHasVersion AHasVersion);

    void SetUrl(const QString &AValue) override;
    // Loads the session of the address again, as after a login.
    void RefreshSession();

private:
    void SetUp(std::int32_t AKernelMode, TOrviHasVersion AHasVersion);
};

// One HTTP command; the caller owns the command, its request and response.
class TOrviHttpCmd
{
public:
    TOrviHttpCmd(const QString &AFullUrl, TOrviHttpRequest &AHttpRequest) : FUrl(AFullUrl), FHttpRequest(AHttpRequest)
    {
    }
    virtual ~TOrviHttpCmd() = default;

    virtual void Execute() = 0;
    // Whether the answer asks for the command again (an error answer that
    // led to a login); raises the error an answer carries.
    virtual bool CheckNeedRetry(TOrviErrorAnswer &AErrorAnswer) = 0;
    // A failure of Execute or of the check: raises, or sets AIsNeedRetry.
    virtual void CheckError(std::exception &E, TOrviErrorAnswer &AErrorAnswer, bool &AIsNeedRetry);

    TOrviHttpRequest &HttpRequest() { return FHttpRequest; }

    // The command's own re-login in place of the login dialog; normally none.
    TOrviReloginHandler FCustomHandleServerTimeOut;

protected:
    QString FUrl;
    TOrviHttpRequest &FHttpRequest;
};

// A command with a text answer.
class TOrviHttpStringResponseCmd : public TOrviHttpCmd
{
public:
    TOrviHttpStringResponseCmd(const QString &AFullUrl, TOrviHttpRequest &AHttpRequest,
                               TOrviStringResponse &AHttpResponse)
        : TOrviHttpCmd(AFullUrl, AHttpRequest), FResponse(AHttpResponse)
    {
    }

    bool CheckNeedRetry(TOrviErrorAnswer &AErrorAnswer) override;

protected:
    TOrviStringResponse &FResponse;
};

class TOrviGetStrDataCmd : public TOrviHttpStringResponseCmd
{
public:
    using TOrviHttpStringResponseCmd::TOrviHttpStringResponseCmd;
    void Execute() override;
};

class TOrviDeleDataCmd : public TOrviHttpStringResponseCmd
{
public:
    using TOrviHttpStringResponseCmd::TOrviHttpStringResponseCmd;
    void Execute() override;
};

class TOrviPostUrlLenDataCmd : public TOrviHttpStringResponseCmd
{
public:
    using TOrviHttpStringResponseCmd::TOrviHttpStringResponseCmd;
    void InitPostParam(const QStringList &AParamList) { FParamList = AParamList; }
    void Execute() override;

private:
    QStringList FParamList;
};

class TOrviPostMutlePartDataCmd : public TOrviHttpStringResponseCmd
{
public:
    using TOrviHttpStringResponseCmd::TOrviHttpStringResponseCmd;
    // The list stays the caller's.
    void InitPostParam(const TOrviMultiPartParamList &AParamList) { FParamList = &AParamList; }
    void Execute() override;

private:
    const TOrviMultiPartParamList *FParamList = nullptr;
};

class TOrviHttpCmdExecute
{
public:
    TOrviHttpCmdExecute() = delete;
    // Runs the command, again after each login an error answer led to.
    static void Execute(TOrviHttpCmd &ACmd);
};
