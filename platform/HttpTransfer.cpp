/*
 * Performs an HTTP request over libcurl and follows redirects itself, one PerformHop call per hop,
 * so that the caller's events and the header rules apply between hops. Each hop gets a fresh curl
 * handle and a fresh THop, which libcurl's callbacks fill with the answer, the counters and the
 * reason for a stop. A callback can tell libcurl only to go on or to abort, so FillFailure first
 * translates the curl code and FillHopFailure then refines it from the flags in THop. One deadline
 * covers the whole chain, and PrepareHop rewrites method, body, headers and URL before the next
 * round.
 */
#include "HttpTransfer.h"
#include "CertificatePins.h"
#include "TrustAnchors.h"

#include <QtCore/QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

namespace plat {

namespace {

// These three replace the curl code in ErrorCode for time-outs, failed connections and lost
// connections; most other failures carry a CURLcode, and certificate failures may carry the verify
// result.
constexpr int kSocketTimedOut = 10060;
constexpr int kSocketRefused = 10061;
constexpr int kSocketClosedByPeer = 10064;

// Other 3xx answers, such as 304, are final answers and go to the caller.
bool IsRedirectStatus(int AStatus)
{
    return AStatus == 301 || AStatus == 302 || AStatus == 303 || AStatus == 307 || AStatus == 308;
}

struct TCurlDeleter
{
    void operator()(CURL *AHandle) const { curl_easy_cleanup(AHandle); }
    void operator()(curl_slist *AList) const { curl_slist_free_all(AList); }
};

using TClock = std::chrono::steady_clock;

// State of one hop, shared with libcurl's callbacks.
struct THop
{
    // Keeps a reference to the events and the bare handle, so both must outlive the hop;
    // PerformHop owns the handle.
    THop(const THttpEvents &AEvents, CURL *AHandle, const THttpRequestData &ARequest)
        : Events(AEvents), Handle(AHandle), ReadTimeout(ARequest.ReadTimeoutMs), MaxBodyBytes(ARequest.MaxBodyBytes)
    {
        Answer.URL = ARequest.URL;
    }

    const THttpEvents &Events;
    CURL *Handle;
    std::chrono::milliseconds ReadTimeout;
    std::int64_t MaxBodyBytes;
    // Null for GET and for requests without a body source; SetMethod then falls back to the
    // in-memory body.
    THttpBodySource *Source = nullptr;
    // Bytes handed to libcurl in the current pass over the body; OnSeekBody sets it back to zero.
    std::int64_t Sent = 0;
    // Why the body could not be sent; empty while it could.
    QString BodyFault;
    THttpAnswer Answer;
    // Set at the first body bytes, or after the transfer when there were none, because an earlier
    // header block may still be followed by another.
    bool HeadersDone = false;
    bool SendReported = false;
    bool DiscardBody = false;
    bool StoppedAtHeaders = false;
    bool TooLarge = false;
    bool IdleTimedOut = false;
    bool SinkFailed = false;
    // Body bytes taken, into the answer or by the sink.
    std::int64_t Received = 0;
    // Starts at -1, which no byte count equals, so the first report is not taken for a repeat.
    std::int64_t LastReported = -1;
    // Until connected the connect time-out rules; then the idle clock runs.
    std::optional<TClock::time_point> LastActivity;
    curl_off_t LastDown = 0;
    curl_off_t LastUp = 0;

    // Decides about the body once the final header block is in.
    bool FinishHeaders()
    {
        // Runs for every body chunk and once more after the transfer; later calls repeat the first
        // decision without asking OnHeaders again.
        if (HeadersDone)
            return !StoppedAtHeaders;
        HeadersDone = true;
        // A redirect that can be followed skips OnHeaders, and its body is dropped. Without a
        // Location it is an ordinary answer and OnHeaders decides.
        if (IsRedirectStatus(Answer.Status) && !Answer.Header("Location").isEmpty()) {
            DiscardBody = true;
            return true;
        }
        StoppedAtHeaders = Events.OnHeaders && !Events.OnHeaders(Answer);
        return !StoppedAtHeaders;
    }

    void Touch() { LastActivity = TClock::now(); }

    // True when the peer was silent for longer than the read time-out.
    bool Idle(curl_off_t ADownNow, curl_off_t AUpNow)
    {
        // Any change in either counter counts as activity, including a fall when a counter starts
        // again.
        if (ADownNow != LastDown || AUpNow != LastUp) {
            LastDown = ADownNow;
            LastUp = AUpNow;
            Touch();
        }
        // A connect time of zero means there is no connection yet, so a slow connect is never
        // mistaken for a silent peer. The first call that sees a connection starts the clock.
        if (!LastActivity) {
            curl_off_t connected = 0;
            curl_easy_getinfo(Handle, CURLINFO_CONNECT_TIME_T, &connected);
            if (connected > 0)
                Touch();
            return false;
        }
        // A read time-out of zero turns the idle check off. The test runs only when libcurl calls
        // OnProgress, so the stop can come somewhat later than the exact limit.
        return ReadTimeout.count() > 0 && TClock::now() - *LastActivity > ReadTimeout;
    }

    // The body as far as received is decoded, so its size is what we report.
    std::int64_t Expected(curl_off_t ADownTotal) const
    {
        // With gzip, a total of 1000 counts compressed bytes while Received may reach 5000, so 0
        // is reported as the total instead of a misleading 1000.
        const QByteArray coding = Answer.Header("Content-Encoding").trimmed().toLower();
        return coding.isEmpty() || coding == "identity" ? ADownTotal : 0;
    }
};

size_t OnHeaderLine(char *AData, size_t ASize, size_t ACount, void *AUser)
{
    // libcurl passes one header line per call, not null-terminated, and takes any return value
    // other than the full size as an error.
    auto &hop = *static_cast<THop *>(AUser);
    hop.Touch();
    const QByteArray line = QByteArray(AData, qsizetype(ASize * ACount)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new header block: an interim, authentication or final answer.
        hop.Answer.Status = line.split(' ').value(1).toInt();
        hop.Answer.StatusLine = line;
        // Header returns the first match, so a field left over from a 401 round would hide the
        // final answer's own.
        hop.Answer.Headers.clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        // For "Content-Length: 42" the colon is at 14, giving the name before it and "42" after
        // trimming. The blank line that ends a block has no colon and is skipped. Repeated fields
        // stay separate entries in order of arrival.
        hop.Answer.Headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return ASize * ACount;
}

size_t OnBody(char *AData, size_t ASize, size_t ACount, void *AUser)
{
    auto &hop = *static_cast<THop *>(AUser);
    const qsizetype size = qsizetype(ASize * ACount);
    hop.Touch();
    // Returning 0 for a non-empty chunk makes libcurl fail with a write error; StoppedAtHeaders
    // lets PerformHop tell this deliberate stop from a real failure.
    if (!hop.FinishHeaders())
        return 0;
    // Claiming the whole chunk lets the redirect finish normally, so the hop still ends with
    // CURLE_OK. These bytes count neither towards the cap nor towards progress.
    if (hop.DiscardBody)
        return size;
    // A small compressed answer may decode to gigabytes: stop at the cap.
    if (hop.Received + size > hop.MaxBodyBytes) {
        // With a cap of 1000 and 900 bytes taken, a chunk of 100 still fits, while one of 200 is
        // refused whole and nothing of it is kept.
        hop.TooLarge = true;
        return 0;
    }
    hop.Received += size;
    if (!hop.Events.OnBody) {
        // Without a sink the body collects in the answer; with one, Answer.Body stays empty.
        hop.Answer.Body.append(AData, size);
        return size;
    }
    if (!hop.Events.OnBody(AData, size)) {
        hop.SinkFailed = true;
        return 0;
    }
    return size;
}

// Never more than the announced size, and the whole of it.
size_t OnReadBody(char *AData, size_t ASize, size_t ACount, void *AUser)
{
    auto &hop = *static_cast<THop *>(AUser);
    // With 9000 of 10000 bytes sent and room for 16384, this asks for 1000. Once all is sent it
    // gives 0, which tells libcurl that the body is complete.
    const std::int64_t wanted = std::min<std::int64_t>(std::int64_t(ASize * ACount), hop.Source->Size() - hop.Sent);
    if (wanted == 0)
        return 0;
    // A short read is fine: libcurl calls again for the rest.
    const std::int64_t got = hop.Source->Read(AData, wanted);
    // An early end is an error as well, because the full size was already announced to the server.
    if (got <= 0) {
        hop.BodyFault = got < 0 ? hop.Source->ErrorText()
                                : QStringLiteral("The request body ended after %1 of %2 bytes")
                                      .arg(hop.Sent)
                                      .arg(hop.Source->Size());
        // libcurl reports this as aborted by callback; FillHopFailure sees BodyFault and replaces
        // that with the real reason.
        return CURL_READFUNC_ABORT;
    }
    hop.Sent += got;
    return size_t(got);
}

// libcurl rewinds when it must send the body again on the same hop
// (authentication rounds); only the start is ever asked for.
int OnSeekBody(void *AUser, curl_off_t AOffset, int AOrigin)
{
    auto &hop = *static_cast<THop *>(AUser);
    if (AOffset != 0 || AOrigin != SEEK_SET || !hop.Source->Rewind())
        return CURL_SEEKFUNC_CANTSEEK;
    // Without this reset OnReadBody would count the first pass as sent and end the repeated body
    // too early.
    hop.Sent = 0;
    return CURL_SEEKFUNC_OK;
}

int OnProgress(void *AUser, curl_off_t ADownTotal, curl_off_t ADownNow, curl_off_t AUpTotal, curl_off_t AUpNow)
{
    auto &hop = *static_cast<THop *>(AUser);
    // Any non-zero return aborts the transfer. The stop requests come first, so they win over an
    // idle time-out noticed in the same call.
    if ((hop.Events.Stop && hop.Events.Stop->load()) || (hop.Events.ShouldStop && hop.Events.ShouldStop()))
        return 1;
    if (hop.Idle(ADownNow, AUpNow)) {
        hop.IdleTimedOut = true;
        return 1;
    }
    if (hop.Events.OnSendProgress && !hop.HeadersDone && !hop.SendReported) {
        // Latches once the full size is about to be reported: for 500 bytes the caller may see
        // 200, then 500, then no more. Without a body the total is 0 and the latch never sets, so
        // reports go on until the headers are done.
        hop.SendReported = AUpTotal > 0 && AUpNow >= AUpTotal;
        if (!hop.Events.OnSendProgress(AUpNow, AUpTotal))
            return 1;
    }
    // Progress uses the decoded bytes taken by OnBody, not libcurl's own count, and stays quiet
    // while that number is unchanged.
    const std::int64_t received = hop.Received;
    if (!hop.Events.OnProgress || hop.DiscardBody || received == hop.LastReported || !hop.HeadersDone)
        return 0;
    hop.LastReported = received;
    return hop.Events.OnProgress(received, hop.Expected(ADownTotal)) ? 0 : 1;
}

CURLcode PrepareTls(CURL *, void *ASslContext, void *ARequest)
{
    auto *context = static_cast<SSL_CTX *>(ASslContext);
    // The pointer was set in SetOptions, so the request must stay alive and in place until the
    // transfer ends.
    const auto &request = *static_cast<const THttpRequestData *>(ARequest);
    VerifyWithPins(context, request.CertificatePins);
    // libcurl's own store is empty (no CA file of its own) and carried these
    // flags; the shared store takes its place.
    X509_VERIFY_PARAM_set_flags(SSL_CTX_get0_param(context), X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    // Failing here stops the connection before the handshake; FillFailure files this code under
    // Tls.
    return UseTrustAnchors(context) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

void SetProxy(CURL *AHandle, const THttpProxy &AProxy)
{
    if (AProxy.Kind == THttpProxyKind::None || AProxy.Host.isEmpty()) {
        // An empty proxy also keeps libcurl from reading the proxy variables itself.
        curl_easy_setopt(AHandle, CURLOPT_PROXY, "");
        return;
    }
    // Both SOCKS variants leave resolving the target's name to the proxy. Any kind other than Http
    // and Socks4 ends up as SOCKS5.
    const long type = AProxy.Kind == THttpProxyKind::Http     ? CURLPROXY_HTTP
                      : AProxy.Kind == THttpProxyKind::Socks4 ? CURLPROXY_SOCKS4A
                                                              : CURLPROXY_SOCKS5_HOSTNAME;
    // The temporary strings may die after each call because libcurl copies string options.
    curl_easy_setopt(AHandle, CURLOPT_PROXY, AProxy.Host.toUtf8().constData());
    curl_easy_setopt(AHandle, CURLOPT_PROXYPORT, long(AProxy.Port));
    curl_easy_setopt(AHandle, CURLOPT_PROXYTYPE, type);
    // Offers several schemes; libcurl picks one that the proxy supports.
    curl_easy_setopt(AHandle, CURLOPT_PROXYAUTH, long(CURLAUTH_NTLM | CURLAUTH_BASIC | CURLAUTH_DIGEST));
    if (!AProxy.Username.isEmpty()) {
        curl_easy_setopt(AHandle, CURLOPT_PROXYUSERNAME, AProxy.Username.toUtf8().constData());
        curl_easy_setopt(AHandle, CURLOPT_PROXYPASSWORD, AProxy.Password.toUtf8().constData());
    }
}

std::unique_ptr<curl_slist, TCurlDeleter> MakeHeaderList(const THttpRequestData &ARequest)
{
    // A name with nothing after the colon removes a header libcurl would add itself. Without
    // Expect, a larger upload does not wait for an interim 100 answer.
    curl_slist *list = curl_slist_append(nullptr, "Expect:");
    bool hasContentType = false;
    for (const auto &[name, value] : ARequest.Headers) {
        // CURLOPT_ACCEPT_ENCODING sends this header and also turns on decoding; passing it here
        // too would bypass or duplicate that.
        if (name.compare("Accept-Encoding", Qt::CaseInsensitive) == 0)
            continue;
        hasContentType |= name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        list = curl_slist_append(list, (name + ": " + value).constData());
    }
    // A body without a content type goes without one, not as a form.
    if (!hasContentType)
        list = curl_slist_append(list, "Content-Type:");
    // libcurl keeps only a pointer to the list, so the caller must hold it until the transfer is
    // over.
    return std::unique_ptr<curl_slist, TCurlDeleter>(list);
}

void SetBodySource(CURL *AHandle, THop &AHop)
{
    // POST without POSTFIELDS makes libcurl fetch the body through the read callback; SetMethod
    // changes the verb afterwards if it is not POST.
    curl_easy_setopt(AHandle, CURLOPT_POST, 1L);
    curl_easy_setopt(AHandle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(AHop.Source->Size()));
    curl_easy_setopt(AHandle, CURLOPT_READFUNCTION, OnReadBody);
    curl_easy_setopt(AHandle, CURLOPT_READDATA, &AHop);
    curl_easy_setopt(AHandle, CURLOPT_SEEKFUNCTION, OnSeekBody);
    curl_easy_setopt(AHandle, CURLOPT_SEEKDATA, &AHop);
}

void SetMethod(CURL *AHandle, const THttpRequestData &ARequest, THop &AHop)
{
    if (ARequest.Method == "GET") {
        curl_easy_setopt(AHandle, CURLOPT_HTTPGET, 1L);
        return;
    }
    // A body source wins over Body and works with any method but GET, whereas Body is sent for
    // POST and PUT only.
    if (AHop.Source) {
        SetBodySource(AHandle, AHop);
    } else if (ARequest.Method == "POST" || ARequest.Method == "PUT") {
        // The explicit size lets the body contain NUL bytes. POSTFIELDS is not copied, so
        // ARequest.Body must not change during the transfer.
        curl_easy_setopt(AHandle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(ARequest.Body.size()));
        curl_easy_setopt(AHandle, CURLOPT_POSTFIELDS, ARequest.Body.constData());
    }
    // Replaces just the verb in the request line: a PUT runs as a POST transfer under the name
    // PUT.
    if (ARequest.Method != "POST")
        curl_easy_setopt(AHandle, CURLOPT_CUSTOMREQUEST, ARequest.Method.constData());
}

void SetTimeouts(CURL *AHandle, const THttpRequestData &ARequest, std::chrono::milliseconds ALeft)
{
    // Zero or less leaves libcurl's default connect time-out in force.
    if (ARequest.ConnectTimeoutMs > 0)
        curl_easy_setopt(AHandle, CURLOPT_CONNECTTIMEOUT_MS, long(ARequest.ConnectTimeoutMs));
    // The time left can be zero or negative after slow redirects, and libcurl reads 0 as no limit;
    // the floor of 1 ms makes such a hop time out at once.
    curl_easy_setopt(AHandle, CURLOPT_TIMEOUT_MS, long(std::max<std::int64_t>(1, ALeft.count())));
}

bool IsTokenChar(char AChar)
{
    // These symbols, with digits and ASCII letters, form HTTP's token set; spaces, colons, control
    // characters and non-ASCII bytes are excluded.
    static constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return (AChar >= '0' && AChar <= '9') || (AChar >= 'a' && AChar <= 'z') || (AChar >= 'A' && AChar <= 'Z')
           || kSymbols.find(AChar) != std::string_view::npos;
}

bool IsToken(const QByteArray &AText)
{
    // The emptiness test is needed because all_of is true for an empty range.
    return !AText.isEmpty() && std::all_of(AText.begin(), AText.end(), IsTokenChar);
}

// Why the request cannot go out as it is; empty when it can. A line break in
// a value would start a header of the sender's choosing.
QString RequestFault(const THttpRequestData &ARequest)
{
    // Percent-encoding keeps control characters out of the error text: "GE T" is shown as
    // "GE%20T".
    if (!IsToken(ARequest.Method))
        return QStringLiteral("Invalid HTTP method \"%1\"").arg(QString::fromLatin1(ARequest.Method.toPercentEncoding()));
    for (const auto &[name, value] : ARequest.Headers) {
        if (!IsToken(name))
            return QStringLiteral("Invalid HTTP header name \"%1\"").arg(QString::fromLatin1(name.toPercentEncoding()));
        if (value.contains('\r') || value.contains('\n') || value.contains('\0'))
            return QStringLiteral("The value of HTTP header %1 contains CR, LF or NUL").arg(QString::fromLatin1(name));
    }
    return QString();
}

void FillFailure(CURLcode ACode, const char *AMessage, THttpResult &AResult)
{
    switch (ACode) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        // A failed name lookup, of the host or the proxy, is reported just like a refused
        // connection.
        AResult.Failure = THttpFailure::Refused;
        AResult.ErrorCode = kSocketRefused;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        // Covers the connect limit and the total limit alike; FillHopFailure separates the two
        // afterwards.
        AResult.Failure = THttpFailure::TimedOut;
        AResult.ErrorCode = kSocketTimedOut;
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        AResult.Failure = THttpFailure::PeerClosed;
        AResult.ErrorCode = kSocketClosedByPeer;
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        AResult.Failure = THttpFailure::Tls;
        AResult.ErrorCode = ACode;
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        AResult.Failure = THttpFailure::Aborted;
        AResult.ErrorCode = ACode;
        break;
    default:
        // Write errors from OnBody arrive here too, and FillHopFailure then gives those caused by
        // the cap or the sink their own text.
        AResult.Failure = THttpFailure::Other;
        AResult.ErrorCode = ACode;
        break;
    }
    // The buffer holds libcurl's detailed message; when it is empty, the general text for the code
    // is used.
    AResult.ErrorText = QString::fromUtf8(*AMessage ? AMessage : curl_easy_strerror(ACode));
}

void SetFailure(THttpResult &AResult, THttpFailure AFailure, int ACode, const QString &AText)
{
    AResult.Failure = AFailure;
    AResult.ErrorCode = ACode;
    AResult.ErrorText = AText;
}

// A request that cannot go out fails before a connection is made.
bool RefusedBeforeSending(const THttpRequestData &ARequest, THttpResult &AResult)
{
    if (const QString fault = RequestFault(ARequest); !fault.isEmpty()) {
        SetFailure(AResult, THttpFailure::BadRequest, CURLE_BAD_FUNCTION_ARGUMENT, fault);
        return true;
    }
    // Done before every hop, because a 307 or 308 sends the same body again after the previous hop
    // has read it.
    if (ARequest.BodySource && ARequest.Method != "GET" && !ARequest.BodySource->Rewind()) {
        SetFailure(AResult, THttpFailure::Other, CURLE_READ_ERROR, ARequest.BodySource->ErrorText());
        return true;
    }
    return false;
}

void SetOptions(CURL *h, const THttpRequestData &ARequest, THop &AHop, std::chrono::milliseconds ALeft)
{
    // Keeps libcurl from using signals for time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Redirect targets pass through here as well, so a Location with another scheme fails instead
    // of being fetched.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Otherwise the proxy's reply to CONNECT would reach OnHeaderLine like an answer from the
    // server.
    curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (!ARequest.AcceptEncoding.isEmpty())
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, ARequest.AcceptEncoding.constData());
    // Sets the lowest version accepted; newer ones remain possible.
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // The roots come from the process's shared store (PrepareTls): libcurl
    // would otherwise parse the system's bundle again for every request.
    curl_easy_setopt(h, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, PrepareTls);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &ARequest);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &AHop);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &AHop);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &AHop);
    // Progress calls are off by default; without this, stop requests, the idle time-out and both
    // progress events would do nothing.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    SetProxy(h, ARequest.Proxy);
    SetMethod(h, ARequest, AHop);
    SetTimeouts(h, ARequest, ALeft);
}

// What the hop's own state says beyond libcurl's code.
void FillHopFailure(CURL *h, const THttpRequestData &ARequest, const THop &AHop, THttpResult &AResult)
{
    // Each flag overrides what FillFailure wrote from the curl code, and the first match wins.
    // Without a flag that result stands.
    if (!AHop.BodyFault.isEmpty())
        SetFailure(AResult, THttpFailure::Other, CURLE_READ_ERROR, AHop.BodyFault);
    else if (AHop.SinkFailed)
        SetFailure(AResult, THttpFailure::Other, CURLE_WRITE_ERROR, QStringLiteral("The answer's body could not be kept"));
    else if (AHop.TooLarge)
        SetFailure(AResult, THttpFailure::TooLarge, AResult.ErrorCode,
             QStringLiteral("The decoded answer is larger than %1 bytes").arg(ARequest.MaxBodyBytes));
    else if (AHop.IdleTimedOut)
        SetFailure(AResult, THttpFailure::TimedOut, kSocketTimedOut,
             QStringLiteral("No data received for %1 ms").arg(ARequest.ReadTimeoutMs));
    // A time-out with no connection ever made becomes ConnectTimedOut, so callers can tell an
    // unreachable host from a slow answer.
    curl_off_t connected = 0;
    if (AResult.Failure == THttpFailure::TimedOut
        && (curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected) != CURLE_OK || connected == 0))
        AResult.Failure = THttpFailure::ConnectTimedOut;
    // When certificate verification gave a reason, its code replaces the more general curl code.
    long verifyResult = 0;
    if (AResult.Failure == THttpFailure::Tls && curl_easy_getinfo(h, CURLINFO_SSL_VERIFYRESULT, &verifyResult) == CURLE_OK
        && verifyResult != 0)
        AResult.ErrorCode = int(verifyResult);
}

THttpResult PerformHop(const THttpRequestData &ARequest, const THttpEvents &AEvents, std::chrono::milliseconds ALeft)
{
    // A function-local static runs the global set-up once, before the first handle is created,
    // even if several threads arrive together.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    Q_UNUSED(initialised);
    THttpResult result;
    result.Answer.URL = ARequest.URL;
    if (RefusedBeforeSending(ARequest, result))
        return result;
    std::unique_ptr<CURL, TCurlDeleter> handle(curl_easy_init());
    CURL *h = handle.get();
    // libcurl holds pointers to hop, message and the header list, so all three live in this frame
    // until the transfer returns.
    THop hop(AEvents, h, ARequest);
    hop.Source = ARequest.Method == "GET" ? nullptr : ARequest.BodySource.get();
    char message[CURL_ERROR_SIZE] = {};
    const QByteArray url = ARequest.URL.toUtf8();
    const auto headers = MakeHeaderList(ARequest);
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    SetOptions(h, ARequest, hop, ALeft);

    const CURLcode code = curl_easy_perform(h);
    // An answer without a body never reached OnBody, so OnHeaders gets its say here. A stop at the
    // headers is no failure: Failure stays as it was and StoppedAtHeaders tells the caller.
    if (code == CURLE_OK)
        hop.FinishHeaders();
    else if (!hop.StoppedAtHeaders)
        FillFailure(code, message, result);
    FillHopFailure(h, ARequest, hop, result);
    result.StoppedAtHeaders = hop.StoppedAtHeaders;
    result.Answer = std::move(hop.Answer);
    return result;
}

bool SameOrigin(const QUrl &A, const QUrl &B)
{
    // A missing port counts as 0, so an https URL without a port and the same one with :443 are
    // different origins; the stricter header rule then applies.
    return A.scheme().compare(B.scheme(), Qt::CaseInsensitive) == 0
           && A.host().compare(B.host(), Qt::CaseInsensitive) == 0 && A.port(0) == B.port(0);
}

// What a hop to another origin may carry: nothing that could identify or
// authorise the caller, whatever the header is called.
bool MayCrossOrigins(const QByteArray &AName, const THttpRequestData &ARequest)
{
    // A list of what may pass, so Authorization, Cookie and unknown custom headers are all
    // dropped.
    static constexpr std::string_view kHarmless[] = {"accept", "accept-charset", "accept-encoding",
                                                      "accept-language", "user-agent"};
    const QByteArray name = AName.toLower();
    if (name == "content-type")
        return !ARequest.Body.isEmpty() || ARequest.BodySource;
    return std::find(std::begin(kHarmless), std::end(kHarmless), name.toStdString()) != std::end(kHarmless);
}

bool IsHeader(const QByteArray &AName, const char *AWanted)
{
    return AName.compare(AWanted, Qt::CaseInsensitive) == 0;
}

// Turns the request into the next hop's request.
void PrepareHop(THttpRequestData &ARequest, const QString &ANewURL, int AStatus)
{
    // A 303 turns any method into GET, a 301 or 302 only POST; 307 and 308 repeat method and body
    // unchanged.
    if (AStatus == 303 || ((AStatus == 301 || AStatus == 302) && ARequest.Method == "POST")) {
        ARequest.Method = "GET";
        ARequest.Body.clear();
        ARequest.BodySource.reset();
        ARequest.Headers.removeIf([](const auto &AHeader) { return IsHeader(AHeader.first, "content-type"); });
    }
    // Runs after the method change because MayCrossOrigins keeps Content-Type only while a body
    // remains. On the same origin just the Cookie headers go.
    if (!SameOrigin(QUrl(ARequest.URL), QUrl(ANewURL)))
        ARequest.Headers.removeIf([&](const auto &AHeader) { return !MayCrossOrigins(AHeader.first, ARequest); });
    else
        ARequest.Headers.removeIf([](const auto &AHeader) { return IsHeader(AHeader.first, "cookie"); });
    // Assigned last, since the origin test above still needs the old URL.
    ARequest.URL = ANewURL;
}

} // namespace

// Ignores case and returns the first match; an absent header and an empty one both give an empty
// result.
QByteArray THttpAnswer::Header(const QByteArray &AName) const
{
    for (const auto &[name, value] : Headers)
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

// Takes the request by value because PrepareHop rewrites it for each hop.
THttpResult THttpTransfer::Perform(THttpRequestData ARequest, const THttpEvents &AEvents)
{
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(ARequest.DeadlineMs);
    for (int hop = 0;; ++hop) {
        // With a deadline of 10000 ms and a first hop of 3000 ms, the second hop gets about 7000
        // ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        THttpResult result = PerformHop(ARequest, AEvents, left);
        const QByteArray location = result.Answer.Header("Location");
        if (result.Failure != THttpFailure::None || !IsRedirectStatus(result.Answer.Status) || location.isEmpty())
            return result;
        // The check follows the request, so a limit of 5 allows six requests, and a redirect in
        // the sixth answer fails.
        if (hop == MaxRedirects) {
            result.Failure = THttpFailure::TooManyHops;
            result.ErrorText = QStringLiteral("Too many redirects");
            return result;
        }
        // A relative Location is resolved against the current URL: "/next" keeps the scheme and
        // host.
        const QString next = QUrl(ARequest.URL).resolved(QUrl(QString::fromUtf8(location))).toString();
        // A refused redirect is not a failure: the caller gets the redirect answer itself, with
        // its body already discarded.
        if (AEvents.OnRedirect && !AEvents.OnRedirect(result.Answer, next))
            return result;
        PrepareHop(ARequest, next, result.Answer.Status);
        // Comes after PrepareHop, so the event sees the next request with its new URL and reduced
        // headers.
        if (AEvents.OnHop)
            AEvents.OnHop(ARequest);
    }
}

} // namespace plat
