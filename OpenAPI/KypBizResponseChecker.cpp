/*
 * Turns a failed request into either one more try or an exception that says what went wrong.
 * CheckError rethrows the stored exception to sort it by type and passes HTTP errors to
 * CheckServerError, which reads the error object in the body. Relogin is the one path that returns
 * normally, with IsNeedRetry set; the other handled failures leave by a throw.
 */
#include "KypBizResponseChecker.h"

#include "KypBaseApp.h"
#include "KypBizContentType.h"
#include "KypBizRequest.h"
#include "KypException.h"
#include "KypProtocol.h"

#include <JsonNode.h>

#include <chrono>
#include <thread>

namespace KypBizResponseChecker {

constexpr int SessionGone = 1;
constexpr int MustImproveUserInfo = 10;
constexpr std::chrono::milliseconds ReloginPause(1000);

} // namespace KypBizResponseChecker

void TKypBizResponseChecker::CheckError(TKypRequest &ARequest, const std::exception_ptr &AError, bool &IsNeedRetry)
{
    // Cleared before anything can throw, so a caller that catches the exception does not see a
    // stale true.
    IsNeedRetry = false;
    try {
        std::rethrow_exception(AError);
    } catch (const EKypStdServerInnerException &E) {
        CheckServerError(ARequest, E, IsNeedRetry);
    } catch (const EKypServerCloseException &) {
        ReraiseKypWithContext(QStringLiteral("连接服务器出错"), false);
    } catch (const EKypRedirectException &E) {
        E.Clone()->Raise();
    } catch (const std::exception &) {
        // Must run inside the handler, because it rethrows the current exception. A top exception
        // keeps its class and text here; another of the KypException family becomes a detail line
        // under this message.
        ReraiseKypWithContext(QStringLiteral("访问服务器出错"), false);
    }
}

// An HTTP error whose body is the server's error object.
void TKypBizResponseChecker::CheckServerError(TKypRequest &ARequest, const EKypStdServerInnerException &E,
                                              bool &IsNeedRetry)
{
    const plat::JsonPtr body = TKypBizContentTypeHelper::IsErrorType(E.ContentType)
                                   ? plat::TJsonNode::Parse(E.ServerErrorMsg)
                                   : plat::JsonPtr();
    const plat::JsonPtr error = body ? body->Get(QStringLiteral("Exception")) : plat::JsonPtr();
    // Without a readable "Exception" member the HTTP error itself goes on, as a copy of its own
    // class.
    if (!error)
        E.Clone()->Raise();
    if (!error->Contains(QStringLiteral("code")))
        throw KypException::EKypException(QString());
    const auto code = error->GetInteger(QStringLiteral("code"));
    const QString msg = error->GetString(QStringLiteral("msg"));
    if (code == KypBizResponseChecker::SessionGone)
        return Relogin(ARequest, msg, IsNeedRetry);
    if (code == KypBizResponseChecker::MustImproveUserInfo) {
        if (!error->Contains(QStringLiteral("url")))
            throw EKypTopException(QStringLiteral("服务器返回的完善信息错误中没有Url属性，请联系开发人员检查!"));
        throw EKypNeedImproveUserInfo(
            TKypProtocol::GetFullUrl(ARequest.ActionURL(), error->GetString(QStringLiteral("url"))));
    }
    throw EKypServerInnerException(std::int32_t(code), msg, error->GetString(QStringLiteral("detail")));
}

void TKypBizResponseChecker::Relogin(TKypRequest &ARequest, const QString &AMsg, bool &IsNeedRetry)
{
    bool retry = true;
    if (FApp)
        FApp->ExecuteRelogin(nullptr, AMsg, retry);
    else
        retry = false;
    if (!retry)
        throw EKypCancelLoginException();
    // The token is read after the login, so the repeated request carries the new one. A request of
    // another class is repeated as it stands.
    if (auto *request = dynamic_cast<TKypBizRequest *>(&ARequest); request && FApp)
        request->UpdateToken(FApp->SessionToken());
    // Blocks the calling thread for the pause.
    std::this_thread::sleep_for(KypBizResponseChecker::ReloginPause);
    IsNeedRetry = true;
}
