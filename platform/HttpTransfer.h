#pragma once
// The one HTTP engine of the system, on libcurl: one easy handle per hop.
// Redirects are followed here, hop by hop (at most 15), so that each hop can
// be vetoed and be given the cookies of its address; when a hop leaves the
// origin only a short list of harmless headers goes with it (Accept and its
// kin, User-Agent, the Content-Type of a kept body): credentials of every
// spelling stay behind. Every content coding the request announces is decoded,
// up to a cap on the decoded size. Header names must be tokens and values free
// of CR, LF and NUL: a request that breaks this fails before anything is sent.
// The read time-out is the longest silence between two received bytes; every
// request also has a total deadline, redirects included.
// The proxy is always set explicitly: none unless the request names one.
// TLS is 1.2 at least, with chain and host name verified against the system
// roots (plus the tests' own CA in builds made for tests).

#include "CertificatePins.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace plat {

using THttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// A request body produced while it is sent, for bodies that need not sit in
// memory whole (files read as they go). The engine rewinds it before every
// hop that carries it (307 and 308 send it again) and sends exactly Size()
// bytes: a source that ends early fails the request.
class THttpBodySource
{
public:
    virtual ~THttpBodySource() = default;

    virtual std::int64_t Size() const = 0;
    // Back to the first byte; false when the body cannot be produced again.
    virtual bool Rewind() = 0;
    // Up to AMax bytes into AData: the count, 0 at the end, -1 on a failure.
    virtual std::int64_t Read(char *AData, std::int64_t AMax) = 0;
    // Why the last Rewind or Read failed.
    virtual QString ErrorText() const = 0;
};

enum class THttpProxyKind { None, Http, Socks4, Socks5 };

struct THttpProxy
{
    THttpProxyKind Kind = THttpProxyKind::None;
    QString Host;
    int Port = 0;
    QString Username;
    QString Password;
};

struct THttpRequestData
{
    QByteArray Method = "GET";
    QString URL;
    THttpHeaders Headers;
    QByteArray Body;
    // Takes the place of Body when set; used by one transfer at a time.
    std::shared_ptr<THttpBodySource> BodySource;
    // The codings announced in Accept-Encoding; all of them are decoded.
    QByteArray AcceptEncoding;
    static constexpr int DefaultDeadlineMs = 60 * 60 * 1000;
    static constexpr std::int64_t DefaultMaxBodyBytes = std::int64_t(256) << 20;

    int ConnectTimeoutMs = 0;
    // The longest silence between two received bytes once connected.
    int ReadTimeoutMs = 0;
    // The whole request, every hop included, fails as TimedOut after this.
    int DeadlineMs = DefaultDeadlineMs;
    // The largest body after decoding; a larger one fails as TooLarge.
    std::int64_t MaxBodyBytes = DefaultMaxBodyBytes;
    THttpProxy Proxy;
    // Only the server's own certificate is looked at; host names are still
    // checked.
    QList<TCertificatePin> CertificatePins;
};

struct THttpAnswer
{
    int Status = 0;
    // As received, "HTTP/1.1 404 Not Found".
    QByteArray StatusLine;
    QString URL;
    // In the order received; names as the server wrote them.
    THttpHeaders Headers;
    QByteArray Body;
    // Takes the place of Body when set; used by one transfer at a time.
    std::shared_ptr<THttpBodySource> BodySource;

    QByteArray Header(const QByteArray &AName) const;
};

enum class THttpFailure {
    None,
    Refused,       // no connection (refused, unreachable, name not resolved)
    TimedOut,      // no data within the read time-out
    ConnectTimedOut, // no connection within the connect time-out
    PeerClosed,    // the peer closed the connection or sent nothing
    Tls,           // handshake or certificate failure
    Aborted,       // stopped by a progress callback
    TooManyHops,   // more than 15 redirects
    TooLarge,      // the decoded body passed the request's cap
    BadRequest,    // a header name or value that cannot be sent safely
    Other,         // also a body source that failed or ended early
};

struct THttpResult
{
    THttpFailure Failure = THttpFailure::None;
    // The socket error number (10060, 10061, 10064), the certificate check's
    // code for a TLS failure, or the library's code.
    int ErrorCode = 0;
    QString ErrorText;
    // The last answer, or what was received of it.
    THttpAnswer Answer;
    // True when OnHeaders stopped the transfer before the body.
    bool StoppedAtHeaders = false;
};

struct THttpEvents
{
    // Asked for every redirect hop with the redirecting answer; false stops
    // with that answer as the result.
    std::function<bool(const THttpAnswer &AAnswer, const QString &ANewURL)> OnRedirect;
    // Called before each hop after the first, to add the hop's own headers
    // (cookies); credentials of the old origin are already gone when it leaves.
    std::function<void(THttpRequestData &AHop)> OnHop;
    // The final answer's status and headers; false skips the body.
    std::function<bool(const THttpAnswer &AAnswer)> OnHeaders;
    // Decoded body bytes received so far and the expected total (0 when
    // unknown or when the body is encoded); false aborts.
    std::function<bool(std::int64_t AReceived, std::int64_t AExpected)> OnProgress;
    // Request body bytes sent so far and their total (0 until libcurl knows
    // it), on every progress report while the request is being sent, up to
    // the report of the whole body; false aborts.
    std::function<bool(std::int64_t ASent, std::int64_t ATotal)> OnSendProgress;
    // When set, the final answer's decoded body goes here block by block
    // instead of into the answer's Body (the size cap still counts it);
    // false aborts the transfer as Other.
    std::function<bool(const char *AData, qsizetype ASize)> OnBody;
    // Set from any thread to stop the transfer (Aborted); it is looked at
    // whenever libcurl reports progress, at least once a second, also while
    // the peer says nothing.
    const std::atomic<bool> *Stop = nullptr;
    // Asked, on the transfer's thread, whenever Stop is looked at; true
    // stops the transfer as Stop does.
    std::function<bool()> ShouldStop;
};

class THttpTransfer
{
public:
    static constexpr int MaxRedirects = 15;

    static THttpResult Perform(THttpRequestData ARequest, const THttpEvents &AEvents);
};

} // namespace plat
