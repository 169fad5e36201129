#include "spWebSocket.h"

#include "Exception.h"
#include "spURL.h"
#include "spWebSocketFrameReader.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>

#include <cstring>

namespace {

constexpr int kDefaultTimeout = 30000;
const QByteArray kAcceptGuid = QByteArrayLiteral("258EAFA5-E914-47DA-95CA-C5AB0DC85B11");

// A received message handed to OnBinary.
class TspWSMessageBuffer : public TspCustomObject, public IBufferSupport
{
public:
    explicit TspWSMessageBuffer(QByteArray ABytes) : FBytes(std::move(ABytes)) {}
    void *GetBuffer() override { return FBytes.data(); }
    std::uint32_t GetBufferSize() override { return std::uint32_t(FBytes.size()); }

private:
    QByteArray FBytes;
};

int NotifyTimeout(IWebSocketNotifySupport *ANotify)
{
    return ANotify ? ANotify->GetTimeout() : kDefaultTimeout;
}

QString DefaultPath(const QString &APath)
{
    return APath.isEmpty() ? QStringLiteral("/") : APath;
}

struct TSchemeInfo
{
    TspTLSMode TLS;
    int DefaultPort;
};

// ws/http and wss/https, without regard to case; false for any other scheme.
bool SchemeInfo(const QString &AScheme, TSchemeInfo &AInfo)
{
    const QString scheme = AScheme.toLower();
    if (scheme == u"ws" || scheme == u"http")
        AInfo = {TspTLSMode::Plain, 80};
    else if (scheme == u"wss" || scheme == u"https")
        AInfo = {TspTLSMode::TLS, 443};
    else
        return false;
    return true;
}

QString WSScheme(TspTLSMode ATLS)
{
    return ATLS == TspTLSMode::TLS ? QStringLiteral("wss") : QStringLiteral("ws");
}

} // namespace

// --- client service

TspRef<IWebSocketContext> TspSvcWebSocketClient::NewWSContext(const QString &AHost, const QString &APath,
                                                              std::uint16_t APort, int, IInterface *ANotify)
{
    return Connect(TspTLSMode::Plain, AHost, APath, APort, ANotify);
}

TspRef<IWebSocketContext> TspSvcWebSocketClient::NewWSSContext(const QString &AHost, const QString &APath,
                                                               std::uint16_t APort, int, IInterface *ANotify)
{
    return Connect(TspTLSMode::TLS, AHost, APath, APort, ANotify);
}

void TspSvcWebSocketClient::ConnectByScheme(const QString &AScheme, const QString &AHost,
                                            TspRef<ITCPContext> &AContext, IInterface *ANotify, int ATimeout,
                                            std::uint16_t APort, const QString &APath)
{
    const QString scheme = AScheme.toLower();
    if (scheme != u"ws" && scheme != u"wss") {
        TspSvcTCPClient::ConnectByScheme(AScheme, AHost, AContext, ANotify, ATimeout, APort, APath);
        return;
    }
    const TspTLSMode tls = scheme == u"wss" ? TspTLSMode::TLS : TspTLSMode::Plain;
    const TspRef<IWebSocketContext> context = Connect(tls, AHost, APath, APort, ANotify);
    AContext = TspRef<ITCPContext>(dynamic_cast<ITCPContext *>(context.get()));
}

TspRef<IWebSocketContext> TspSvcWebSocketClient::Connect(TspTLSMode ATLS, const QString &AHost,
                                                         const QString &APath, std::uint16_t APort,
                                                         IInterface *ANotify)
{
    if (!CheckConnect(APort, ANotify))
        return nullptr;
    const auto factory = [](ITaskService *AService, int ASocket, const QString &AHost, std::uint16_t APort) {
        return TspRef<TspTCPCustomClientContext>(spNew<TspWebSocketContext>(AService, ASocket, AHost, APort));
    };
    const TspRef<TspTCPCustomClientContext> context = ConnectContext(factory, AHost, ANotify, 0, ATLS, APort);
    if (!context)
        return nullptr;
    const int defaultPort = ATLS == TspTLSMode::TLS ? 443 : 80;
    const QString hostURL = TspURL::MakeHostURL(AHost, APort, defaultPort);
    const QString path = DefaultPath(APath);
    auto upgrade = spNew<TspWebSocketUpgradeBuffer>(ANotify, WSScheme(ATLS) + QStringLiteral("://") + hostURL + path);
    upgrade->SendRequest(hostURL, path);
    TspRef<IWebSocketContext> result(static_cast<TspWebSocketContext *>(context.get()));
    context->SendBuffer(upgrade.get());
    return result;
}

// --- context

int TspWebSocketContext::SendText(const QString &AText, int ATimeout)
{
    const QByteArray payload = AText.toUtf8();
    const QByteArray frame = TspWebSocketFrameReader::ClientFrame(1, payload.constData(), payload.size());
    return SendData(frame.constData(), int(frame.size()), ATimeout);
}

int TspWebSocketContext::SendBinary(const void *AData, int ASize, int ATimeout)
{
    if (ASize < 0 || (!AData && ASize > 0))
        return 0;
    const QByteArray frame = TspWebSocketFrameReader::ClientFrame(2, static_cast<const char *>(AData), ASize);
    return SendData(frame.constData(), int(frame.size()), ATimeout);
}

void TspWebSocketContext::Ping()
{
    const QByteArray frame = TspWebSocketFrameReader::ClientFrame(9, nullptr, 0);
    SendData(frame.constData(), int(frame.size()), 0);
}

void TspWebSocketContext::CloseWith(std::uint16_t AStatus)
{
    const char status[2] = {char(AStatus >> 8), char(AStatus & 0xFF)};
    const QByteArray frame = TspWebSocketFrameReader::ClientFrame(8, status, AStatus == 0 ? 0 : 2);
    SendData(frame.constData(), int(frame.size()), 0);
    Disconnect();
}

void TspWebSocketContext::WSDisconnect()
{
    CloseWith(0);
}

void TspWebSocketContext::PushPending(const QByteArray &ABytes)
{
    std::lock_guard guard(FPendingLock);
    FPending.append(ABytes);
}

int TspWebSocketContext::RecvData(void *ABuffer, int ALength, int ATimeout)
{
    {
        std::lock_guard guard(FPendingLock);
        if (!FPending.isEmpty() && IsConnected()) {
            if (!ABuffer || ALength <= 0)
                return 0;
            const int n = int(std::min<qsizetype>(ALength, FPending.size()));
            std::memcpy(ABuffer, FPending.constData(), size_t(n));
            FPending.remove(0, n);
            return n;
        }
    }
    return TspTCPCustomContext::RecvData(ABuffer, ALength, ATimeout);
}

bool TspWebSocketContext::Redirect(const QString &AHost, std::uint16_t APort, IInterface *ANotify, int ATimeout,
                                   TspTLSMode ATLS)
{
    const TspRef<IClientServiceSupport> service = Service();
    if (!service) {
        NotifyError(ANotify, 1022, QStringLiteral("Cann't redirect."), QStringLiteral("Try to redirect."));
        return false;
    }
    {
        std::lock_guard guard(FPendingLock);
        FPending.clear();
    }
    return service->ReconnectContext(this, AHost, ANotify, ATimeout, ATLS, APort);
}

void TspWebSocketContext::Attach(IWebSocketNotifySupport *ANotify)
{
    FNotify.Set(ANotify);
    ANotify->OnConnected(this);
}

void TspWebSocketContext::DoDisconnected()
{
    if (const TspRef<IWebSocketNotifySupport> notify = FNotify.Take())
        GuardedNotify(notify.get(), QStringLiteral("IWebSocketNotifySupport.Disconnected"),
                      [&] { notify->OnDisconnected(this); });
    TspTCPCustomClientContext::DoDisconnected();
}

// --- handshake

TspWebSocketUpgradeBuffer::TspWebSocketUpgradeBuffer(IInterface *ANotify, const QString &AURL)
    : FNotify(Supports<IWebSocketNotifySupport>(ANotify)), FURL(AURL)
{
    if (!FNotify)
        FErrorReceiver = ANotify;
}

int TspWebSocketUpgradeBuffer::Timeout()
{
    return NotifyTimeout(FNotify.get());
}

void TspWebSocketUpgradeBuffer::SendRequest(const QString &AHostURL, const QString &APath)
{
    QByteArray nonce(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(nonce.data()), 4);
    FKey = nonce.toBase64();
    const QString request = QStringLiteral("GET ") + DefaultPath(APath) + QStringLiteral(" HTTP/1.1\r\n") +
                            QStringLiteral("Host: ") + AHostURL + QStringLiteral("\r\n") +
                            QStringLiteral("User-Agent: Mozilla/5.0 Gecko/20100101\r\n"
                                           "Accept: */*\r\n"
                                           "Upgrade: websocket\r\n"
                                           "Connection: Upgrade\r\n"
                                           "Content-Length: 0\r\n"
                                           "Sec-WebSocket-Key: ") +
                            QString::fromLatin1(FKey) +
                            QStringLiteral("\r\nSec-WebSocket-Version: 13\r\n\r\n");
    Clear();
    WriteString(request);
    ResetBuffer();
}

void TspWebSocketUpgradeBuffer::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    NotifyErrorSupport(FNotify ? static_cast<IInterface *>(FNotify.get()) : FErrorReceiver.get(), AErrObj, ACode,
                       AMsg);
}

void TspWebSocketUpgradeBuffer::Refuse(ITCPContext *AContext)
{
    AContext->Disconnect();
    NotifyError(FNotify ? static_cast<IInterface *>(FNotify.get()) : FErrorReceiver.get(), 1027,
                QStringLiteral("WebSocket protocol not supported."), QStringLiteral("Try to upgrade."));
}

namespace {

struct THTTPAnswer
{
    QString Status;
    // Names as sent, in order.
    QList<QPair<QString, QString>> Headers;

    // The first value under AName; ACase says how names compare.
    QString Value(const QString &AName, Qt::CaseSensitivity ACase, bool *AFound = nullptr) const
    {
        for (const auto &[name, value] : Headers) {
            if (name.compare(AName, ACase) == 0) {
                if (AFound)
                    *AFound = true;
                return value.trimmed();
            }
        }
        return {};
    }
};

// No handshake answer needs more; a server that sends header lines without
// end would otherwise fill the memory.
constexpr int kMaxAnswerHeaderLines = 100;

// False when the status line is not HTTP/1.0 or HTTP/1.1, the link ended or
// the header block runs past kMaxAnswerHeaderLines.
bool ReadAnswer(TspHTTPCustomBuffer &ABuffer, ITCPContext *AContext, int ATimeout, THTTPAnswer &AAnswer)
{
    const QStringList status = ABuffer.ReadHTTPLine(AContext, ATimeout).split(u' ');
    if (status.size() < 2 || (status[0] != u"HTTP/1.1" && status[0] != u"HTTP/1.0"))
        return false;
    AAnswer.Status = status[1];
    for (int lines = 0;; ++lines) {
        const QString line = ABuffer.ReadHTTPLine(AContext, ATimeout);
        if (line.isEmpty())
            return AContext->IsConnected();
        if (lines == kMaxAnswerHeaderLines)
            return false;
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            AAnswer.Headers.append({line.left(colon), line.mid(colon + 1)});
    }
}

bool HasToken(const QString &AValue, const QString &AToken)
{
    for (const QString &part : AValue.split(u','))
        if (part.trimmed().compare(AToken, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void TspWebSocketUpgradeBuffer::OnTransferred(ITaskService *, ITCPContext *AContext, int)
{
    Clear(kChunk);
    THTTPAnswer answer;
    bool read = false;
    try {
        read = ReadAnswer(*this, AContext, Timeout(), answer);
    } catch (const Exception &) {
        // An answer that is not UTF-8 is no WebSocket answer.
    }
    if (read && answer.Status == u"101") {
        const QByteArray expected =
            QCryptographicHash::hash(FKey + kAcceptGuid, QCryptographicHash::Sha1).toBase64();
        const bool valid =
            answer.Value(QStringLiteral("upgrade"), Qt::CaseInsensitive).compare(u"websocket", Qt::CaseInsensitive) == 0 &&
            HasToken(answer.Value(QStringLiteral("connection"), Qt::CaseInsensitive), QStringLiteral("upgrade")) &&
            answer.Value(QStringLiteral("sec-websocket-accept"), Qt::CaseInsensitive).toLatin1() == expected;
        if (valid) {
            bool found = false;
            const QString length = answer.Value(QStringLiteral("Content-Length"), Qt::CaseSensitive, &found);
            SkipHTTPBody(AContext, Timeout(), found ? length.toInt() : -1);
            Accept(AContext);
            return;
        }
    }
    if (read && (answer.Status == u"301" || answer.Status == u"302")) {
        bool found = false;
        const QString location = answer.Value(QStringLiteral("Location"), Qt::CaseSensitive, &found);
        if (found) {
            const QString url = TspURL::CombineURL(FURL, location);
            if (!FNotify || FNotify->OnRedirect(url))
                FollowRedirect(AContext, url);
            return;
        }
    }
    Refuse(AContext);
}

void TspWebSocketUpgradeBuffer::Accept(ITCPContext *AContext)
{
    auto *context = dynamic_cast<TspWebSocketContext *>(AContext);
    if (!context)
        return;
    context->PushPending(QByteArray(reinterpret_cast<const char *>(Memory()), Size()));
    Clear();
    if (FNotify)
        context->Attach(FNotify.get());
    auto response = spNew<TspWebSocketResponseBuffer>(FNotify.get());
    context->RecvBuffer(response.get());
}

void TspWebSocketUpgradeBuffer::FollowRedirect(ITCPContext *AContext, const QString &AURL)
{
    QString scheme;
    QString host;
    int port = 0;
    const QString path = TspURL::GetURLInfo(AURL, scheme, host, port);
    IInterface *receiver = FNotify ? static_cast<IInterface *>(FNotify.get()) : FErrorReceiver.get();
    TSchemeInfo info{};
    if (!SchemeInfo(scheme, info)) {
        AContext->Disconnect();
        NotifyError(receiver, 1022, scheme + QStringLiteral(" protocol not supported."),
                    QStringLiteral("Try to redirect."));
        return;
    }
    auto *support = dynamic_cast<IWebSocketSupport *>(AContext);
    if (!support || !support->Redirect(host, std::uint16_t(port), receiver, Timeout(), info.TLS))
        return;
    const QString hostURL = TspURL::MakeHostURL(host, port, info.DefaultPort);
    FURL = scheme + QStringLiteral("://") + hostURL + path;
    SendRequest(hostURL, path);
    AContext->SendBuffer(this);
}

// --- frame loop

TspWebSocketResponseBuffer::TspWebSocketResponseBuffer(IWebSocketNotifySupport *ANotify)
    : FNotify(ANotify), FTimeout(NotifyTimeout(ANotify))
{
}

void TspWebSocketResponseBuffer::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    NotifyErrorSupport(FNotify.get(), AErrObj, ACode, AMsg);
}

void TspWebSocketResponseBuffer::OnTimeout(ITaskService *, ITCPContext *AContext)
{
    auto *context = dynamic_cast<TspWebSocketContext *>(AContext);
    if (FNotify && context)
        FNotify->OnIdle(context);
    if (AContext->IsConnected())
        AContext->RecvBuffer(this);
}

void TspWebSocketResponseBuffer::OnTransferred(ITaskService *, ITCPContext *AContext, int ACount)
{
    auto *context = dynamic_cast<TspWebSocketContext *>(AContext);
    if (!context)
        return;
    // A receive may deliver the header's first byte alone.
    if (ACount == 1 && AContext->RecvData(FBuffer + 1, 1, 0) <= 0) {
        AContext->Disconnect();
        return;
    }
    ParseFrame(context);
    if (AContext->IsConnected())
        AContext->RecvBuffer(this);
}

void TspWebSocketResponseBuffer::ParseFrame(TspWebSocketContext *AContext)
{
    TspWebSocketFrameReader::TEvents events;
    events.Read = [AContext](void *ABuffer, int ALength) { return AContext->RecvData(ABuffer, ALength, 0); };
    events.Send = [AContext](const QByteArray &AFrame) {
        return AContext->SendData(AFrame.constData(), int(AFrame.size()), 0) >= 1;
    };
    if (FNotify) {
        events.OnMessage = [this, AContext](TspWSMessageKind AKind, const QByteArray &APayload) {
            if (AKind == TspWSMessageKind::Text) {
                FNotify->OnText(AContext, QString::fromUtf8(APayload));
                return;
            }
            auto buffer = spNew<TspWSMessageBuffer>(APayload);
            FNotify->OnBinary(AContext, buffer.get());
        };
    }
    switch (TspWebSocketFrameReader(std::move(events)).ReadMessage(FBuffer[0], FBuffer[1])) {
    case TspWSFrameResult::Handled:
        return;
    case TspWSFrameResult::Closed:
        AContext->WSDisconnect();
        return;
    case TspWSFrameResult::TooLarge:
        NotifyError(FNotify.get(), 1026, QStringLiteral("WebSocket message too large."),
                    QStringLiteral("Try to receive data."));
        AContext->Disconnect();
        return;
    case TspWSFrameResult::ProtocolError:
        AContext->CloseWith(1002);
        return;
    case TspWSFrameResult::Broken:
        AContext->Disconnect();
        return;
    }
}
