/*
 * Gathers addresses while the program runs and sends the requests from the destructor. AddUrl()
 * filters what enters the list; the destructor then takes one request object through it, with
 * UpdateUrl() resetting it for each address.
 */
#include "OrviFinalAction.h"

#include "FileLog.h"
#include "LogSecrets.h"
#include "OrviHttpBase.h"
#include "OrviLoginAction.h"
#include "OrviNetInfo.h"
#include "OrviNetResponse.h"
#include "OrviProtocol.h"
#include "OrviResponseCheck.h"

namespace OrviFinalActionImpl {

constexpr int ReadTimeoutMs = 1000;
constexpr int ConnectTimeoutMs = 5000;

} // namespace OrviFinalActionImpl

TOrviFinalRequest::TOrviFinalRequest()
{
    UserAgent = GetUserAgent(0, TOrviAgentVersion::With);
    ReadTimeout = OrviFinalActionImpl::ReadTimeoutMs;
    ConnectTimeout = OrviFinalActionImpl::ConnectTimeoutMs;
}

void TOrviFinalRequest::UpdateUrl(const QString &AUrl)
{
    SetUrl(AUrl);
    // Both lists are emptied before the token is set: the other order would wipe the new header,
    // and without clearing the previous address's values would go along.
    GetHeaderList().Clear();
    GetCookieList().Clear();
    SetTokenHeader(*this);
}

void TOrviFinalRequest::ObserverHeadersAvailable(const QString &, const TOrviHeaderList &, bool &VContinue)
{
    VContinue = false;
}

TOrviFinalAction::~TOrviFinalAction()
{
    TOrviFinalRequest request;
    for (const QString &address : FUrlList) {
        const QString url = TOrviProtocol::UrlEncode(address);
        request.UpdateUrl(url);
        // The try is inside the loop, so one failure does not skip the remaining addresses, and no
        // exception leaves the destructor, which would end the process.
        try {
            TOrviStringResponse response;
            TOrviHttpBase::GetForm(url, request, &response);
        } catch (...) {
        }
    }
}

void TOrviFinalAction::AddUrl(const QString &AUrl)
{
    if (AUrl.isEmpty() || FUrlList.contains(AUrl, Qt::CaseInsensitive))
        return;
    if (!IsPlatformServerUrl(AUrl)) {
        WriteLog(QStringLiteral("Final url dropped, no configured server: %1").arg(RedactSecrets(AUrl)), TLogLevel::Warn);
        return;
    }
    FUrlList.append(AUrl);
}
