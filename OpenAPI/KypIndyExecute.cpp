#include "KypIndyExecute.h"

#include "KypException.h"
#include "KypProtocol.h"
#include "KypRequest.h"

#include <OrviConnectFailure.h>
#include <OrviNetResponse.h>
#include <OrviPlatformSettings.h>

#include <HttpTransfer.h>

#include <QtCore/QUrl>

#include <algorithm>
#include <limits>

namespace KypIndyExecute {

bool SameOrigin(const QUrl &A, const QUrl &B)
{
    return A.scheme().compare(B.scheme(), Qt::CaseInsensitive) == 0
           && A.host().compare(B.host(), Qt::CaseInsensitive) == 0 && A.port(0) == B.port(0);
}

// The Host header of an address: the host, and the port when it names one.
QString HostOf(const QString &AUrl)
{
    const QUrl url(AUrl);
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

int Milliseconds(std::int64_t AValue)
{
    return int(std::clamp<std::int64_t>(AValue, 0, std::numeric_limits<int>::max()));
}

// A value of an HTML form: blanks as "+", everything else but letters,
// digits and "*-._" as "%XX".
QByteArray FormEncode(const QString &AText)
{
    return QUrl::toPercentEncoding(AText, "* ", "~").replace(' ', '+');
}

template <class E>
[[noreturn]] void RaiseWithDetail(E AException, const QString &ADetail)
{
    AException.AddDetail(ADetail);
    throw AException;
}

// One exchange: the engine's request, its events and the mapping of the result.
class TKypRun
{
public:
    TKypRun(const QString &AActionUrl, TKypRequest &ARequest, QByteArray AVerb) : FRequest(ARequest)
    {
        FData.URL = TKypProtocol::UrlEncode(AActionUrl);
        FData.Method = std::move(AVerb);
        FOrigin = QUrl(FData.URL);
    }

    void SetBody(const QByteArray &AContentType, const QByteArray &ABody)
    {
        FData.Body = ABody;
        FData.Headers.append({"Content-Type", AContentType});
    }

    void Run(IKypHttpResponseNoticer *AResponse)
    {
        PrepareRequest();
        const plat::THttpResult result = plat::THttpTransfer::Perform(FData, Events());
        Work(false, true, 0);
        CheckResult(result);
        if (!AResponse)
            return;
        const plat::THttpAnswer &answer = result.Answer;
        QStringList rawHeaders;
        for (const auto &[name, value] : answer.Headers)
            rawHeaders.append(QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromUtf8(value));
        const QString url = answer.URL.isEmpty() ? FData.URL : answer.URL;
        AResponse->SendContent(url, HostOf(url), SplitContentType(answer.Header("Content-Type")).first, answer.Status,
                               rawHeaders, answer.Body);
    }

    [[noreturn]] void RaiseOther(const QString &AMessage) const
    {
        RaiseWithDetail(EKypServerReturnException(QStringLiteral("访问网络时出错!错误信息:%1").arg(AMessage)),
                        DetailLine());
    }

private:
    QString DetailLine() const
    {
        const QString url = TKypProtocol::UrlDecode(FData.URL);
        if (FData.Method == "GET")
            return QStringLiteral("访问Url:[%1]时出错").arg(url);
        return QStringLiteral("提交表单[%1]时出错").arg(url);
    }

    void PrepareRequest()
    {
        if (const TKypHeaderList *headers = FRequest.HeaderList()) {
            for (const QString &line : *headers) {
                const qsizetype eq = line.indexOf(u'=');
                FData.Headers.append({(eq < 0 ? line : line.left(eq)).trimmed().toUtf8(),
                                      (eq < 0 ? QString() : line.mid(eq + 1)).trimmed().toUtf8()});
            }
        }
        if (FRequest.HasCookies())
            FData.Headers.append({"Cookie", FRequest.GetCookieList().ToCookesStr().toUtf8()});
        if (!FRequest.UserAgent().isEmpty())
            FData.Headers.append({"User-Agent", FRequest.UserAgent().toUtf8()});
        if (!FRequest.Accept().isEmpty())
            FData.Headers.append({"Accept", FRequest.Accept().toUtf8()});
        if (FRequest.IsCompress())
            FData.AcceptEncoding = "gzip, deflate";
        FData.ConnectTimeoutMs = Milliseconds(FRequest.ConnectTimeout());
        FData.ReadTimeoutMs = Milliseconds(FRequest.ReadTimeout());
        if (FData.URL.startsWith(u"https://", Qt::CaseInsensitive))
            FData.CertificatePins = TOrviPlatformSettings::Current().TlsPins();
    }

    plat::THttpEvents Events()
    {
        plat::THttpEvents events;
        events.OnRedirect = [this](const plat::THttpAnswer &, const QString &) { return FRequest.IsHandleRedirect(); };
        // The engine takes the cookies off every hop; they go on within the origin.
        events.OnHop = [this](plat::THttpRequestData &AHop) {
            if (FRequest.HasCookies() && SameOrigin(FOrigin, QUrl(AHop.URL)))
                AHop.Headers.append({"Cookie", FRequest.GetCookieList().ToCookesStr().toUtf8()});
        };
        if (FRequest.IsCareProgress())
            events.OnProgress = [this](std::int64_t AReceived, std::int64_t) {
                Work(!FWorkBegun, false, AReceived);
                FWorkBegun = true;
                return true;
            };
        return events;
    }

    // A progress callback that raises is dropped; the transfer goes on.
    void Work(bool IsBegin, bool IsEnd, std::int64_t ACount)
    {
        if (!FRequest.IsCareProgress() || FProgressFailed || (IsEnd && !FWorkBegun))
            return;
        try {
            FRequest.DoRequestProgress(IsBegin, IsEnd, true, ACount);
        } catch (...) {
            FProgressFailed = true;
        }
    }

    void CheckResult(const plat::THttpResult &AResult) const
    {
        const QString detail = DetailLine();
        switch (AResult.Failure) {
        case plat::THttpFailure::None:
            return CheckStatus(AResult.Answer, detail);
        case plat::THttpFailure::Tls:
            throw EKypNotKypSSLException(AResult.ErrorText, AResult.ErrorCode);
        case plat::THttpFailure::Refused:
            RaiseWithDetail(
                EKypServerCloseException(
                    QStringLiteral("服务器连接出错了! 请检查服务器是否已经关闭! 错误信息:%1")
                        .arg(ConnectFailureText(FData.URL))),
                detail);
        case plat::THttpFailure::ConnectTimedOut:
            RaiseWithDetail(
                EKypServerConnectTimeOutException(
                    QStringLiteral("连接服务器超时! 请联系服务器管理人员检查服务器是否已经关闭! 错误信息:%1")
                        .arg(AResult.ErrorText)),
                detail);
        case plat::THttpFailure::TimedOut:
            RaiseOther(QStringLiteral("Read timed out."));
        case plat::THttpFailure::PeerClosed:
            RaiseWithDetail(EKypServerCloseException(
                                QStringLiteral("服务器连接出错了! 请检查服务器是否已经关闭, 或者网页是否存在")),
                            detail);
        case plat::THttpFailure::Aborted:
        case plat::THttpFailure::TooManyHops:
        case plat::THttpFailure::TooLarge:
        case plat::THttpFailure::BadRequest:
        case plat::THttpFailure::Other:
            break;
        }
        RaiseOther(AResult.ErrorText);
    }

    static void CheckStatus(const plat::THttpAnswer &AAnswer, const QString &ADetail)
    {
        const int status = AAnswer.Status;
        if (status >= 200 && status < 300)
            return;
        if (status == 302)
            throw EKypRedirectException(status, QString::fromUtf8(AAnswer.Header("Location")));
        const auto [contentType, charset] = SplitContentType(AAnswer.Header("Content-Type"));
        QString message = DecodeCharset(AAnswer.Body, charset).trimmed();
        if (message.isEmpty())
            message = QString::fromLatin1(AAnswer.StatusLine);
        RaiseWithDetail(EKypStdServerInnerException(status, message, charset, contentType), ADetail);
    }

    TKypRequest &FRequest;
    plat::THttpRequestData FData;
    QUrl FOrigin;
    bool FWorkBegun = false;
    bool FProgressFailed = false;
};

void PostMultipart(const QString &AActionUrl, TKypRequest &ARequest, const TKypMultiPartParamList &AParamList,
                   IKypHttpResponseNoticer *AResponse)
{
    TKypRun run(AActionUrl, ARequest, ARequest.Method() == mdPut ? "PUT" : "POST");
    run.SetBody(AParamList.RequestContentType(), AParamList.Body());
    run.Run(AResponse);
}

} // namespace KypIndyExecute

void TKypHttpExecute::GetForm(const QString &AActionUrl, TKypRequest &AHttpRequest, IKypHttpResponseNoticer *AResponse)
{
    KypIndyExecute::TKypRun(AActionUrl, AHttpRequest, "GET").Run(AResponse);
}

void TKypHttpExecute::GetFile(const QString &AActionUrl, TKypRequest &AHttpRequest, IKypHttpResponseNoticer *AResponse)
{
    GetForm(AActionUrl, AHttpRequest, AResponse);
}

void TKypHttpExecute::PostForm(const QString &AActionUrl, TKypRequest &AHttpRequest,
                               const TKypMultiPartParamList &AParamList, IKypHttpResponseNoticer *AResponse)
{
    KypIndyExecute::PostMultipart(AActionUrl, AHttpRequest, AParamList, AResponse);
}

void TKypHttpExecute::PostFile(const QString &AActionUrl, TKypRequest &AHttpRequest,
                               const TKypMultiPartParamList &AParamList, IKypHttpResponseNoticer *AResponse)
{
    KypIndyExecute::PostMultipart(AActionUrl, AHttpRequest, AParamList, AResponse);
}

void TKypHttpExecute::PostForm(const QString &AActionUrl, TKypRequest &AHttpRequest,
                               const TKypUrlencodedParamList &AParamList, IKypHttpResponseNoticer *AResponse)
{
    KypIndyExecute::TKypRun run(AActionUrl, AHttpRequest, "POST");
    if (AHttpRequest.Method() == mdPut)
        run.RaiseOther(QStringLiteral("Put操作暂时不支持非Mime编码，请联系设计人员检查!"));
    QByteArrayList pairs;
    for (const QString &line : AParamList) {
        const qsizetype eq = line.indexOf(u'=');
        pairs.append(eq < 0 ? KypIndyExecute::FormEncode(line)
                            : KypIndyExecute::FormEncode(line.left(eq)) + '='
                                  + KypIndyExecute::FormEncode(line.mid(eq + 1)));
    }
    run.SetBody("application/x-www-form-urlencoded", pairs.join('&'));
    run.Run(AResponse);
}

void TKypHttpExecute::DelForm(const QString &AActionUrl, TKypRequest &AHttpRequest, IKypHttpResponseNoticer *AResponse)
{
    KypIndyExecute::TKypRun(AActionUrl, AHttpRequest, "DELETE").Run(AResponse);
}
