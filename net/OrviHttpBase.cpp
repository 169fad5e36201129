#include "OrviHttpBase.h"

#include "FileLog.h"
#include "LogSecrets.h"
#include "OrviAppInfoFiler.h"
#include "OrviConnectFailure.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "OrviHttpCookies.h"
#include "OrviHttpException.h"
#include "OrviMultiPartParamList.h"
#include "OrviNetInfo.h"
#include "OrviNetRequest.h"
#include "OrviNetResponse.h"
#include "OrviPlatformSettings.h"
#include "OrviProtocol.h"

#include <Exception.h>
#include <HttpTransfer.h>

#include <QtCore/QUrl>

#include <algorithm>
#include <limits>

namespace {

constexpr int kDefaultTimeoutMs = 300000;

// The request's 64-bit milliseconds as the engine takes them: 0 (or less)
// means five minutes, and what does not fit 32 bits is the longest wait.
int TimeoutMs(std::int64_t AValue)
{
    return AValue > 0 ? int(std::min<std::int64_t>(AValue, std::numeric_limits<int>::max())) : kDefaultTimeoutMs;
}

bool IsRedirect(int AStatus)
{
    return AStatus == 301 || AStatus == 302 || AStatus == 303 || AStatus == 307;
}

bool SameOrigin(const QUrl &A, const QUrl &B)
{
    return A.scheme().compare(B.scheme(), Qt::CaseInsensitive) == 0
           && A.host().compare(B.host(), Qt::CaseInsensitive) == 0 && A.port(0) == B.port(0);
}

QString DetailLine(const TOrviHttpRequest &ARequest, const QString &AUrl)
{
    const QString url = TOrviProtocol::UrlDecode(AUrl);
    if (!ARequest.Method.isEmpty() && ARequest.Method.compare(u"GET", Qt::CaseInsensitive) != 0)
        return QStringLiteral("提交表单[%1]时出错").arg(url);
    return QStringLiteral("访问Url:[%1]时出错").arg(url);
}

template <class E>
[[noreturn]] void RaiseWithDetail(E AException, const QString &ADetail)
{
    AException.AddDetail(ADetail);
    throw AException;
}

// One run of a request: the engine's request, its events and the mapping of
// the result.
class TOrviHttpRun
{
public:
    TOrviHttpRun(const QString &AActionUrl, TOrviHttpRequest &ARequest, QByteArray AMethod, TOrviHttpMethod AKind)
        : FRequest(ARequest), FKind(AKind)
    {
        FData.URL = TOrviProtocol::UrlEncode(AActionUrl);
        FData.Method = std::move(AMethod);
        FOrigin = QUrl(FData.URL);
    }

    void SetBody(const QByteArray &AContentType, const QByteArray &ABody)
    {
        FData.Body = ABody;
        FData.Headers.append({"Content-Type", AContentType});
    }

    void SetBody(const QByteArray &AContentType, std::shared_ptr<plat::THttpBodySource> ASource)
    {
        FData.BodySource = std::move(ASource);
        FData.Headers.append({"Content-Type", AContentType});
    }

    void Run(TOrviNetResponse *AResponse)
    {
        PrepareRequest();
        if (FRequest.HasStop())
            throw EOrviIgnoreException();
        const bool get = FKind == lhmGet;
        const QString shown = RedactSecrets(FData.URL);
        WriteLog((get ? QStringLiteral("http Get: %1") : QStringLiteral("http Post: %1")).arg(shown), TLogLevel::Info);
        const plat::THttpResult result = plat::THttpTransfer::Perform(FData, Events());
        EndWork(FSending);
        EndWork(FReading);
        if (FCallbackError)
            RaiseCallbackError();
        if (FRequest.HasStop())
            throw EOrviIgnoreException();
        WriteLog((get ? QStringLiteral("http Got: %1") : QStringLiteral("http Posted: %1")).arg(shown), TLogLevel::Info);
        CheckResult(result);
        Deliver(result.Answer, AResponse);
    }

    // What an observer raised: the client's own exceptions as they are, any
    // other as a failed access.
    [[noreturn]] void RaiseCallbackError() const
    {
        try {
            std::rethrow_exception(FCallbackError);
        } catch (const EOrviException &) {
            throw;
        } catch (const Exception &E) {
            RaiseOther(E.Message());
        } catch (const std::exception &E) {
            RaiseOther(QString::fromUtf8(E.what()));
        }
    }

    // Maps a failure raised before the transfer ran.
    [[noreturn]] void RaiseOther(const QString &AMessage) const
    {
        RaiseWithDetail(EOrviServerReturnException(QStringLiteral("访问网络时出错!错误信息:%1").arg(AMessage)),
                        DetailLine(FRequest, FData.URL));
    }

private:
    void PrepareRequest()
    {
        if (FRequest.HasHeader()) {
            const TOrviHeaderList &headers = FRequest.GetHeaderList();
            for (int i = 0; i < headers.Count(); ++i)
                FData.Headers.append({headers.Name(i).toUtf8(), headers.ValueFromIndex(i).trimmed().toUtf8()});
        }
        if (FRequest.HasCookies())
            FData.Headers.append({"Cookie", FRequest.GetCookieList().ToCookesStr().toUtf8()});
        if (!FRequest.UserAgent.isEmpty())
            FData.Headers.append({"User-Agent", FRequest.UserAgent.toUtf8()});
        if (!FRequest.Accept.isEmpty())
            FData.Headers.append({"Accept", FRequest.Accept.toUtf8()});
        if (FRequest.IsCompress)
            FData.AcceptEncoding = "gzip, deflate";
        FData.ConnectTimeoutMs = TimeoutMs(FRequest.ConnectTimeout);
        FData.ReadTimeoutMs = TimeoutMs(FRequest.ReadTimeout);
        FData.Proxy = OrviSettingsProxy(FData.URL);
        if (FData.URL.startsWith(u"https://", Qt::CaseInsensitive))
            FData.CertificatePins = TOrviPlatformSettings::Current().TlsPins();
    }

    plat::THttpEvents Events()
    {
        plat::THttpEvents events;
        events.Stop = &FRequest.StopFlag();
        events.OnRedirect = [this](const plat::THttpAnswer &AAnswer, const QString &) {
            StoreAnswerCookies(AAnswer.URL, AAnswer.Headers);
            return FRequest.IsHandleRedirect;
        };
        // Another origin gets only the store's cookies for its own address.
        events.OnHop = [this](plat::THttpRequestData &AHop) {
            const QString cookies = SameOrigin(FOrigin, QUrl(AHop.URL)) && FRequest.HasCookies()
                                        ? FRequest.GetCookieList().ToCookesStr()
                                        : GetOrviCookieStore()->GetCookies(AHop.URL);
            if (!cookies.isEmpty())
                AHop.Headers.append({"Cookie", cookies.toUtf8()});
        };
        events.OnHeaders = [this](const plat::THttpAnswer &AAnswer) {
            if (IsRedirect(AAnswer.Status))
                return true;
            TOrviHeaderList headers;
            for (const auto &[name, value] : AAnswer.Headers)
                headers.SetValue(QString::fromLatin1(name), QString::fromUtf8(value));
            // Nothing may unwind through the transfer library: what the
            // observer raises stops the transfer and is raised after it.
            bool proceed = true;
            try {
                FRequest.ObserverHeadersAvailable(SplitContentType(AAnswer.Header("Content-Type")).first, headers,
                                                  proceed);
            } catch (...) {
                FCallbackError = std::current_exception();
                return false;
            }
            return proceed;
        };
        const TOrviNetWorkObserver &observer = FRequest.NetWorkObserver;
        if (observer.OnObseveAbort)
            events.ShouldStop = [this] { return Abandoning(); };
        if (observer.OnWorkEvent || observer.OnObseveStopIO)
            events.OnSendProgress = [this](std::int64_t ASent, std::int64_t ATotal) { return Sending(ASent, ATotal); };
        if (observer.OnWorkEvent)
            events.OnProgress = [this](std::int64_t AReceived, std::int64_t AExpected) {
                EndWork(FSending);
                Work(FReading, AReceived, AExpected);
                return true;
            };
        return events;
    }

    // The stop flag makes the run end with the silent exception.
    bool Abandoning()
    {
        if (!FRequest.NetWorkObserver.OnObseveAbort())
            return false;
        FRequest.StopIO();
        return true;
    }

    // Until the body is out the observer may stop the transfer; once it is
    // out the server has the request and stopping would change nothing.
    bool Sending(std::int64_t ASent, std::int64_t ATotal)
    {
        const auto &stop = FRequest.NetWorkObserver.OnObseveStopIO;
        if (stop && stop()) {
            FRequest.StopIO();
            return false;
        }
        if (ATotal > 0) {
            Work(FSending, ASent, ATotal);
            if (ASent >= ATotal)
                EndWork(FSending);
        }
        return true;
    }

    // Work events of one direction: begin with the total, the count each
    // time it moves, the end once.
    struct TWorkPhase
    {
        const bool IsRead;
        bool Begun = false;
        bool Ended = false;
        std::int64_t Count = -1;
    };

    void Work(TWorkPhase &APhase, std::int64_t ACount, std::int64_t ATotal)
    {
        if (APhase.Ended)
            return;
        if (!APhase.Begun) {
            APhase.Begun = true;
            Notify(true, false, APhase.IsRead, ATotal);
        }
        if (ACount != APhase.Count) {
            APhase.Count = ACount;
            Notify(false, false, APhase.IsRead, ACount);
        }
    }

    void EndWork(TWorkPhase &APhase)
    {
        if (!APhase.Begun || APhase.Ended)
            return;
        APhase.Ended = true;
        Notify(false, true, APhase.IsRead, 0);
    }

    // An observer that raises is dropped; the transfer goes on.
    void Notify(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount)
    {
        if (!FRequest.NetWorkObserver.OnWorkEvent)
            return;
        try {
            FRequest.NetWorkObserver.OnWorkEvent(IsBegin, IsEnd, IsRead, AWorkCount);
        } catch (...) {
            FRequest.NetWorkObserver.OnWorkEvent = nullptr;
        }
    }

    void CheckResult(const plat::THttpResult &AResult) const
    {
        const QString detail = DetailLine(FRequest, FData.URL);
        switch (AResult.Failure) {
        case plat::THttpFailure::None:
            return CheckStatus(AResult.Answer, detail);
        case plat::THttpFailure::Aborted:
            throw EOrviIgnoreException();
        case plat::THttpFailure::Tls:
            throw EOrviNotOrviSSLException(AResult.ErrorText, AResult.ErrorCode);
        case plat::THttpFailure::Refused:
            RaiseWithDetail(EOrviServerCloseException(
                                QStringLiteral("服务器连接出错了! 请检查服务器是否已经关闭! 错误信息:%1")
                                    .arg(ConnectFailureText(FData.URL))),
                            detail);
        case plat::THttpFailure::ConnectTimedOut:
            RaiseWithDetail(EOrviServerConnectTimeOutException(
                                QStringLiteral("连接服务器超时! 请联系服务器管理人员检查服务器是否已经关闭! 错误信息:%1")
                                    .arg(AResult.ErrorText)),
                            detail);
        case plat::THttpFailure::TimedOut:
            RaiseWithDetail(EOrviServerReturnException(QStringLiteral("访问网络时出错!错误信息:Read timed out.")), detail);
        case plat::THttpFailure::PeerClosed:
            RaiseWithDetail(
                EOrviServerCloseException(QStringLiteral("服务器连接出错了! 请检查服务器是否已经关闭, 或者网页是否存在")),
                detail);
        case plat::THttpFailure::TooManyHops:
        case plat::THttpFailure::TooLarge:
        case plat::THttpFailure::BadRequest:
        case plat::THttpFailure::Other:
            break;
        }
        RaiseWithDetail(EOrviServerReturnException(QStringLiteral("访问网络时出错!错误信息:%1").arg(AResult.ErrorText)),
                        detail);
    }

    void CheckStatus(const plat::THttpAnswer &AAnswer, const QString &ADetail) const
    {
        const int status = AAnswer.Status;
        if (status >= 200 && status < 300)
            return;
        if (status == 304)
            throw EOrviResourceNoModifyException();
        if (IsRedirect(status))
            throw EOrviRedirectException(status, TOrviProtocol::UrlDecode(QString::fromUtf8(AAnswer.Header("Location"))));
        const auto [contentType, charset] = SplitContentType(AAnswer.Header("Content-Type"));
        QString message = DecodeCharset(AAnswer.Body, charset).trimmed();
        if (message.isEmpty())
            message = QString::fromLatin1(AAnswer.StatusLine);
        RaiseWithDetail(EOrviServerInnerException(status, message, charset, contentType), ADetail);
    }

    void Deliver(const plat::THttpAnswer &AAnswer, TOrviNetResponse *AResponse) const
    {
        if (!AResponse)
            return;
        StoreAnswerCookies(AAnswer.URL, AAnswer.Headers);
        TOrviHeaderList headers;
        for (const auto &[name, value] : AAnswer.Headers)
            headers.SetValue(QString::fromLatin1(name), QString::fromUtf8(value));
        const auto [contentType, charset] = SplitContentType(AAnswer.Header("Content-Type"));
        headers.SetValue(QStringLiteral("contentType"), contentType);
        headers.SetValue(QStringLiteral("code"), QString::number(AAnswer.Status));
        headers.SetValue(QStringLiteral("charSet"), charset);
        const QString url = AAnswer.URL.isEmpty() ? FData.URL : AAnswer.URL;
        if (FKind == lhmGet)
            WriteLog(QStringLiteral("Start DoSendContent"), TLogLevel::Info);
        if (const plat::HWND window = AResponse->Handle()) {
            // The response may live on another thread or in another process.
            SendCopyDataString(window, WM_ORVI_RESPONSE_URL, 0, url);
            SendCopyDataHeaders(window, WM_ORVI_RESPONSE_HEADERS, 0, headers);
            SendCopyDataStream(window, WM_ORVI_RESPONSE_CONTENT, 0, AAnswer.Body);
        } else {
            AResponse->UpdateResponse(url, AAnswer.Body, headers);
        }
        if (FKind == lhmGet)
            WriteLog(QStringLiteral("had DoSendContent"), TLogLevel::Info);
    }

    TOrviHttpRequest &FRequest;
    TOrviHttpMethod FKind;
    plat::THttpRequestData FData;
    QUrl FOrigin;
    TWorkPhase FSending{false};
    TWorkPhase FReading{true};
    std::exception_ptr FCallbackError;
};

void PostMultipart(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest,
                   const TOrviMultiPartParamList &AParamList, TOrviNetResponse *AResponse)
{
    const bool put = AHttpRequest.Method.compare(u"PUT", Qt::CaseInsensitive) == 0;
    TOrviHttpRun run(AActionUrl, AHttpRequest, put ? "PUT" : "POST", lhmPost);
    run.SetBody(AParamList.RequestContentType(), AParamList.Source());
    run.Run(AResponse);
}

} // namespace

plat::THttpProxy OrviSettingsProxy(const QString &AUrl)
{
    const bool secure = AUrl.startsWith(u"https://", Qt::CaseInsensitive);
    const TspRef<IOrviProxyInfo> info = GetAppInfoReader()->GetProxy(secure ? pkHTTPS : pkHTTP);
    plat::THttpProxy proxy;
    if (!info || info->GetHost().isEmpty())
        return proxy;
    proxy.Kind = secure && info->GetProxyType() == pkSOCKS5 ? plat::THttpProxyKind::Socks5 : plat::THttpProxyKind::Http;
    proxy.Host = info->GetHost();
    proxy.Port = info->GetPort();
    proxy.Username = info->GetUsername();
    proxy.Password = info->GetPassword();
    WriteLog(QStringLiteral("%1 Proxy Port: %2:%3 %4/%5")
                 .arg(secure ? QStringLiteral("HTTPS/Socks") : QStringLiteral("HTTP"), proxy.Host)
                 .arg(proxy.Port)
                 .arg(proxy.Username, QStringLiteral("******")),
             TLogLevel::Info);
    return proxy;
}

void TOrviHttpBase::GetForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviNetResponse *AResponse)
{
    TOrviHttpRun(AActionUrl, AHttpRequest, "GET", lhmGet).Run(AResponse);
    WriteLog(QStringLiteral("httpBase.gedFormed"), TLogLevel::Info);
}

void TOrviHttpBase::GetFile(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviNetResponse *AResponse)
{
    GetForm(AActionUrl, AHttpRequest, AResponse);
}

void TOrviHttpBase::PostForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest,
                             const TOrviMultiPartParamList &AParamList, TOrviNetResponse *AResponse)
{
    PostMultipart(AActionUrl, AHttpRequest, AParamList, AResponse);
}

void TOrviHttpBase::PostFile(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest,
                             const TOrviMultiPartParamList &AParamList, TOrviNetResponse *AResponse)
{
    PostMultipart(AActionUrl, AHttpRequest, AParamList, AResponse);
}

void TOrviHttpBase::PostForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, const QStringList &AParamList,
                             TOrviNetResponse *AResponse)
{
    TOrviHttpRun run(AActionUrl, AHttpRequest, "POST", lhmPost);
    if (AHttpRequest.Method.compare(u"PUT", Qt::CaseInsensitive) == 0)
        run.RaiseOther(QStringLiteral("Put操作暂时不支持非Mime编码，请联系设计人员检查!"));
    QByteArrayList pairs;
    for (const QString &line : AParamList) {
        const qsizetype eq = line.indexOf(u'=');
        pairs.append(QUrl::toPercentEncoding(eq < 0 ? line : line.left(eq)) + '='
                     + QUrl::toPercentEncoding(eq < 0 ? QString() : line.mid(eq + 1)));
    }
    run.SetBody("application/x-www-form-urlencoded", pairs.join('&'));
    run.Run(AResponse);
}

void TOrviHttpBase::DelForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviNetResponse *AResponse)
{
    TOrviHttpRun(AActionUrl, AHttpRequest, "DELETE", lhmDelete).Run(AResponse);
}

std::int32_t TOrviHttpBase::SSL_LibraryLoadState()
{
    return ::SSL_LibraryLoadState();
}
