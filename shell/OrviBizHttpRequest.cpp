/*
 * Prepares requests to the platform server and runs them as commands that can be repeated. The
 * request keeps its session headers in step with its address, and each command sends that request
 * and leaves the answer in the caller's response. The executor loops over a command, letting one
 * error handler judge both error answers and exceptions, until no retry is asked for or an
 * exception gets out.
 */
#include "OrviBizHttpRequest.h"

#include "JsonNode.h"
#include "OrviDevHabit.h"
#include "OrviHttp.h"
#include "OrviLoginAction.h"
#include "OrviMultiPartParamList.h"
#include "OrviException.h"
#include "OrviNetInfo.h"
#include "OrviNetResponse.h"
#include "OrviResponseCheck.h"
#include "spFiles.h"

#include <QtCore/QCoreApplication>

TOrviBizHttpRequest::TOrviBizHttpRequest(TOrviNetRequest &ANetRequest, std::int32_t AKernelMode)
    : TOrviHttpRequest(ANetRequest)
{
    SetUp(AKernelMode, TOrviHasVersion::With);
    // The copied request's own Accept wins; the default fills in just for an empty one.
    if (Accept.isEmpty())
        Accept = QStringLiteral("application/x-orvi");
}

TOrviBizHttpRequest::TOrviBizHttpRequest(std::int32_t AKernelMode, TOrviHasVersion AHasVersion)
{
    SetUp(AKernelMode, AHasVersion);
    IsHandleRedirect = true;
    Accept = QStringLiteral("application/x-orvi");
}

void TOrviBizHttpRequest::SetUp(std::int32_t AKernelMode, TOrviHasVersion AHasVersion)
{
    CharSet = QStringLiteral("UTF-8");
    IsCompress = true;
    // Takes effect for a copied request, which may already have an address. A new one has none yet
    // and gets its session from SetUrl.
    RefreshSession();
    ReadTimeout = 0;
    ConnectTimeout = 0;
    const bool withVersion = AHasVersion == TOrviHasVersion::With;
    UserAgent = GetUserAgent(AKernelMode, withVersion ? TOrviAgentVersion::With : TOrviAgentVersion::Without);
    if (withVersion && TOrviDevHabit::GetAllowUpdate()) {
        const QString version =
            TspFiles::VersionToStr(TspFiles::GetFileVersion(QCoreApplication::applicationFilePath()));
        GetHeaderList().SetValue(QStringLiteral("X-Quillgrid-Agent"), QStringLiteral("Quillgrid/") + version);
    }
}

void TOrviBizHttpRequest::SetUrl(const QString &AValue)
{
    // The base has to store the address first, since RefreshSession reads it back through Url().
    TOrviHttpRequest::SetUrl(AValue);
    RefreshSession();
}

void TOrviBizHttpRequest::RefreshSession()
{
    if (Url().isEmpty())
        return;
    SetTokenHeader(*this);
    // The session token is the platform server's alone.
    if (!IsPlatformServerUrl(Url()))
        GetHeaderList().Remove(QStringLiteral("token"));
}

void TOrviHttpCmd::CheckError(std::exception &E, TOrviErrorAnswer &AErrorAnswer, bool &AIsNeedRetry)
{
    AErrorAnswer.CheckError(E, AIsNeedRetry);
}

bool TOrviHttpStringResponseCmd::CheckNeedRetry(TOrviErrorAnswer &AErrorAnswer)
{
    // An empty body or an ordinary content type is a normal answer and ends the loop without being
    // parsed.
    if (FResponse.ContentBytes().isEmpty() || !IsErrorAnswerType(FResponse.ContentType()))
        return false;
    bool retry = false;
    AErrorAnswer.Handle(plat::TJsonNode::ParseUtf8(FResponse.ContentBytes()), retry);
    return retry;
}

void TOrviGetStrDataCmd::Execute()
{
    TOrviHttp::GetHttp().GetForm(FUrl, FHttpRequest, &FResponse);
}

void TOrviDeleDataCmd::Execute()
{
    // The shorter limit is written into the caller's request and stays there after the command.
    if (!TOrviDevHabit::GetAllowLoadFormListHabit())
        FHttpRequest.ReadTimeout = 10000;
    TOrviHttp::GetHttp().DelForm(FUrl, FHttpRequest, &FResponse);
}

void TOrviPostUrlLenDataCmd::Execute()
{
    TOrviHttp::GetHttp().PostForm(FUrl, FHttpRequest, FParamList, &FResponse);
}

void TOrviPostMutlePartDataCmd::Execute()
{
    // InitPostParam must have been called, and its list must still exist, because just a pointer
    // to it is kept.
    if (!FParamList)
        throw EOrviDevMethodParamIsNullException(QStringLiteral("TOrviPostMutlePartDataCmd"), QStringLiteral("Execute"),
                                                 QStringLiteral("FParamList"));
    TOrviHttp::GetHttp().PostForm(FUrl, FHttpRequest, *FParamList, &FResponse);
}

void TOrviHttpCmdExecute::Execute(TOrviHttpCmd &ACmd)
{
    // One handler serves all rounds. The command's own re-login is passed here, so it has to be
    // set before Execute is called.
    TOrviErrorAnswer errorAnswer(ACmd.HttpRequest(), ACmd.FCustomHandleServerTimeOut);
    bool retry = true;
    while (retry) {
        try {
            ACmd.Execute();
            retry = ACmd.CheckNeedRetry(errorAnswer);
        } catch (std::exception &E) {
            // The flag is still true here, as the assignment above was skipped by the exception.
            // CheckError must throw or clear it, or the command runs again.
            ACmd.CheckError(E, errorAnswer, retry);
        }
    }
}
