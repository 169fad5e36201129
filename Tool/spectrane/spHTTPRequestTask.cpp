#include "spHTTPRequestTask.h"

#include "spException.h"
#include "spURL.h"

#include <HttpTransfer.h>

namespace {

const QString kDefaultUserAgent =
    QStringLiteral("Mozilla/5.0 (Windows; Windows NT 6.1; Trident/5.0) Chrome/19.0.1084.52 Safari/536.5");
const QString kDefaultAccept = QStringLiteral("*/*");
const QString kDefaultAcceptEncoding = QStringLiteral("deflate");
const QString kDefaultAcceptLanguage = QStringLiteral("zh-CN,zh;q=0.9,en;q=0.8");
const QString kDefaultAcceptCharSet = QStringLiteral("UTF-8");

constexpr std::int32_t kClosedByPeer = 10064;
constexpr std::int32_t kTimedOut = 10060;

QByteArray MethodName(THTTPRequestMethod AMethod)
{
    switch (AMethod) {
    case lrmPost:
        return "POST";
    case lrmPut:
        return "PUT";
    case lrmDelete:
        return "DELETE";
    case lrmGet:
        break;
    }
    return "GET";
}

bool IsHTTPS(const QString &AURL)
{
    return AURL.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

bool IsRedirect(int AStatus)
{
    return AStatus == 301 || AStatus == 302 || AStatus == 303 || AStatus == 307 || AStatus == 308;
}

bool IsCookieHeader(const QByteArray &AName)
{
    return AName.compare("Set-Cookie", Qt::CaseInsensitive) == 0
           || AName.compare("Set-Cookie2", Qt::CaseInsensitive) == 0;
}

QString OrDefault(const QString &AValue, const QString &ADefault)
{
    return AValue.isEmpty() ? ADefault : AValue;
}

// The media type and the charset parameter of a Content-Type value.
QPair<QString, QString> SplitContentType(const QByteArray &AValue)
{
    const QList<QByteArray> parts = AValue.split(';');
    QString charset;
    for (const QByteArray &part : parts.mid(1)) {
        const QByteArray item = part.trimmed();
        if (item.toLower().startsWith("charset="))
            charset = QString::fromLatin1(item.mid(8)).remove(u'"');
    }
    return {QString::fromLatin1(parts.value(0).trimmed()), charset};
}

void AddHeader(plat::THttpRequestData &AData, const QString &AName, const QString &AValue)
{
    AData.Headers.append({AName.toUtf8(), AValue.toUtf8()});
}

QStringList HeaderItems(const plat::THttpAnswer &AAnswer)
{
    QStringList items;
    for (const auto &[name, value] : AAnswer.Headers)
        items << QString::fromLatin1(name) + u'=' + QString::fromUtf8(value);
    return items;
}

} // namespace

TspHTTPRequestTask::TspHTTPRequestTask(const QString &AURL, IHTTPRequest *ARequest, IHTTPNotifySupport *ANotify,
                                       IHTTPProxyService *AProxyService, ICookieService *ACookieService)
    : FRequest(ARequest), FNotify(ANotify), FProgress(Supports<IProgressSupport>(ANotify)),
      FProxyService(AProxyService), FCookieService(ACookieService), FURL(TspURL::URLEncode(AURL))
{
}

void TspHTTPRequestTask::Execute(ITaskService *ATaskService)
{
    try {
        Run(ATaskService);
    } catch (const spException &E) {
        NotifyErrorSupport(FNotify.get(), E.ErrorObject(), E.ErrorCode(), E.Message());
    } catch (const Exception &E) {
        NotifyException(FNotify.get(), E.Message());
    } catch (const std::exception &E) {
        NotifyException(FNotify.get(), QString::fromLocal8Bit(E.what()));
    }
}

void TspHTTPRequestTask::Run(ITaskService *ATaskService)
{
    const auto response = spNew<TspHTTPResponse>(FURL);
    if (!FRequest || FURL.isEmpty()) {
        response->NotifyError(FNotify.get(), -1, QStringLiteral("No request or no address: ") + FURL, QString());
        return;
    }
    BeforeRequest(FRequest.get(), FNotify.get());
    const plat::THttpResult result = plat::THttpTransfer::Perform(ApplyRequest(), ConfigureHTTP(ATaskService));
    const plat::THttpAnswer &answer = result.Answer;
    const auto [contentType, charset] = SplitContentType(answer.Header("Content-Type"));
    response->SetResponseCode(answer.Status);
    response->SetContentType(contentType);
    response->SetCharSet(charset);
    if (result.Failure != plat::THttpFailure::None || IsRedirect(answer.Status) || answer.Status >= 400) {
        response->SetURL(answer.URL.isEmpty() ? FURL : answer.URL);
        response->SetContent(answer.Body);
        DoError(result, FNotify.get(), response.get());
        return;
    }
    if (FRequest->GetMethod() != lrmDelete)
        response->SetContent(answer.Body);
    StoreCookies(result, response.get());
    if (FProgress)
        FProgress->OnWorkEnd(ATaskService);
    response->SetURL(FURL);
    DoResponse(ATaskService, FNotify.get(), response.get());
}

void TspHTTPRequestTask::BeforeRequest(IHTTPRequest *, IHTTPNotifySupport *) {}

void TspHTTPRequestTask::DoError(const plat::THttpResult &AResult, IHTTPNotifySupport *ANotify,
                                 TspHTTPResponse *AResponse)
{
    const int status = AResult.Answer.Status;
    std::int32_t code = AResult.ErrorCode;
    QString text = AResult.ErrorText;
    switch (AResult.Failure) {
    case plat::THttpFailure::None:
        code = status;
        if (IsRedirect(status))
            text = QString::fromUtf8(AResult.Answer.Header("Location"));
        else if (status == 404)
            text = FURL;
        else
            text = AResult.Answer.Body.isEmpty() ? QString::fromLatin1(AResult.Answer.StatusLine)
                                                 : AResponse->ContentAsString();
        break;
    case plat::THttpFailure::PeerClosed:
        std::tie(code, text) = std::pair(kClosedByPeer, FURL);
        break;
    case plat::THttpFailure::TimedOut:
    case plat::THttpFailure::ConnectTimedOut:
        std::tie(code, text) = std::pair(kTimedOut, FURL);
        break;
    case plat::THttpFailure::Refused:
    case plat::THttpFailure::Tls:
        break;
    case plat::THttpFailure::Aborted:
    case plat::THttpFailure::TooManyHops:
    case plat::THttpFailure::TooLarge:
    case plat::THttpFailure::BadRequest:
    case plat::THttpFailure::Other:
        // Without a failing status a failure must not read as success.
        code = status == 0 || (status >= 200 && status < 300) ? -1 : status;
        break;
    }
    AResponse->NotifyError(ANotify, code, text, QString());
}

void TspHTTPRequestTask::DoResponse(ITaskService *ATaskService, IHTTPNotifySupport *ANotify,
                                    IHTTPResponse *AResponse)
{
    if (ANotify)
        ANotify->OnResponse(ATaskService, AResponse);
}

QString TspHTTPRequestTask::CookiesFor(const QString &AURL) const
{
    if (!FCookieService)
        return QString();
    return FCookieService->GetCookies(AURL, IsHTTPS(AURL) ? TspCookieSecure::Yes : TspCookieSecure::No, true);
}

// Headers from the last to the first, so that of repeated names the first wins.
void TspHTTPRequestTask::StoreCookies(const plat::THttpResult &AResult, TspHTTPResponse *AResponse)
{
    const plat::THttpHeaders &headers = AResult.Answer.Headers;
    for (auto it = headers.crbegin(); it != headers.crend(); ++it) {
        const QString value = QString::fromUtf8(it->second);
        if (it->first.compare("Content-Type", Qt::CaseInsensitive) == 0)
            continue;
        if (!IsCookieHeader(it->first)) {
            AResponse->SetHeader(QString::fromLatin1(it->first), value);
            continue;
        }
        AResponse->AddCookie(FURL, value);
        if (FCookieService)
            FCookieService->SetCookie(FURL, value);
    }
}

plat::THttpRequestData TspHTTPRequestTask::ApplyRequest()
{
    plat::THttpRequestData data;
    data.Method = MethodName(FRequest->GetMethod());
    data.URL = FURL;
    if (FRequest->GetMethod() == lrmPost || FRequest->GetMethod() == lrmPut)
        data.Body = FRequest->GetContent();
    data.ReadTimeoutMs = FRequest->GetReadTimeout() > 0 ? FRequest->GetReadTimeout() : DefaultReadTimeout;
    data.ConnectTimeoutMs = FRequest->GetConnectTimeout() > 0 ? FRequest->GetConnectTimeout() : DefaultConnectTimeout;
    data.AcceptEncoding = OrDefault(FRequest->GetAcceptEncoding(), kDefaultAcceptEncoding).toLatin1();
    AddHeader(data, QStringLiteral("User-Agent"), OrDefault(FRequest->GetUserAgent(), kDefaultUserAgent));
    AddHeader(data, QStringLiteral("Accept"), OrDefault(FRequest->GetAccept(), kDefaultAccept));
    AddHeader(data, QStringLiteral("Accept-Language"), OrDefault(FRequest->GetAcceptLanguage(), kDefaultAcceptLanguage));
    AddHeader(data, QStringLiteral("Accept-Charset"), OrDefault(FRequest->GetAcceptCharSet(), kDefaultAcceptCharSet));
    if (const QString type = FRequest->GetContentType(); !type.isEmpty()) {
        const QString charset = FRequest->GetCharSet();
        AddHeader(data, QStringLiteral("Content-Type"), charset.isEmpty() ? type : type + QStringLiteral("; charset=") + charset);
    }
    for (int i = 0; i < FRequest->GetHeaderCount(); ++i)
        AddHeader(data, FRequest->GetHeaderName(i), FRequest->GetHeaderFromIndex(i));
    if (const QString cookies = CookiesFor(FURL); !cookies.isEmpty())
        AddHeader(data, QStringLiteral("Cookie"), cookies);
    data.Proxy = ProxyFor(FURL);
    data.CertificatePins = plat::ProcessCertificatePins();
    return data;
}

plat::THttpProxy TspHTTPRequestTask::ProxyFor(const QString &AURL) const
{
    const TspRef<IHTTPProxyInfo> info = FProxyService ? FProxyService->GetProxyInfo(IsHTTPS(AURL) ? pkHTTPS : pkHTTP)
                                                      : nullptr;
    if (!info)
        return {};
    // A SOCKS entry standing in for an HTTP one is still spoken to as SOCKS.
    const plat::THttpProxyKind kind = info->GetProxyType() == pkSOCKS    ? plat::THttpProxyKind::Socks4
                                      : info->GetProxyType() == pkSOCKS5 ? plat::THttpProxyKind::Socks5
                                                                         : plat::THttpProxyKind::Http;
    return {kind, info->GetHost(), info->GetPort(), info->GetUsername(), info->GetPassword()};
}

plat::THttpEvents TspHTTPRequestTask::ConfigureHTTP(ITaskService *ATaskService)
{
    plat::THttpEvents events;
    events.OnRedirect = [this, ATaskService](const plat::THttpAnswer &AAnswer, const QString &AURL) {
        for (const auto &[name, value] : AAnswer.Headers)
            if (FCookieService && IsCookieHeader(name))
                FCookieService->SetCookie(AAnswer.URL, QString::fromUtf8(value));
        if (FNotify && !FNotify->OnRedirect(ATaskService, AURL))
            return false;
        FURL = AURL;
        return true;
    };
    events.OnHop = [this](plat::THttpRequestData &AHop) {
        if (const QString cookies = CookiesFor(AHop.URL); !cookies.isEmpty())
            AddHeader(AHop, QStringLiteral("Cookie"), cookies);
        AHop.Proxy = ProxyFor(AHop.URL);
    };
    events.OnHeaders = [this, ATaskService](const plat::THttpAnswer &AAnswer) {
        if (FProgress)
            FProgress->OnWorkBegin(ATaskService, wmRead, AAnswer.Header("Content-Length").toLongLong());
        return !FNotify
               || FNotify->OnHeaders(ATaskService, SplitContentType(AAnswer.Header("Content-Type")).first,
                                     HeaderItems(AAnswer));
    };
    if (FProgress)
        events.OnProgress = [this, ATaskService](std::int64_t AReceived, std::int64_t) {
            return FProgress->OnWork(ATaskService, wmRead, AReceived);
        };
    return events;
}
