#include "OrviAPPRequestBuffer.h"

#include <algorithm>

namespace {

constexpr int kWaitSeconds = 10;
constexpr std::uint32_t kLineStep = 32;
constexpr std::uint32_t kBodyStep = 64 * 1024;
constexpr qint64 kMaxPayload = 64 * 1024 * 1024;

bool IsDecimal(const QString &AText)
{
    return !AText.isEmpty() && AText.size() <= 18 &&
           std::all_of(AText.begin(), AText.end(), [](QChar C) { return C >= u'0' && C <= u'9'; });
}

} // namespace

void TOrviAPPRequestBuffer::WriteMessage(const QString &AHead, const QString &APayload)
{
    const QByteArray payload = APayload.toUtf8();
    const QByteArray head = AHead.toUtf8() + '\n' + QByteArray::number(payload.size()) + '\n';
    WriteUTF8(head.constData(), std::uint32_t(head.size()));
    WriteUTF8(payload.constData(), std::uint32_t(payload.size()));
}

bool TOrviAPPRequestBuffer::HasUnread() const
{
    return std::any_of(Memory(), Memory() + Size(), [](std::uint8_t B) { return B != '\n'; });
}

bool TOrviAPPRequestBuffer::ReceiveMore(ITCPContext *AContext, std::uint32_t ACount)
{
    SetBufferSize(ACount);
    const int received = AContext->RecvData(Buffer(), int(BufferSize()), kWaitSeconds);
    if (received <= 0)
        return false;
    OccupyBuffer(std::uint32_t(received));
    return true;
}

QString TOrviAPPRequestBuffer::ReadAPPLine(ITCPContext *AContext, IInterface *AErrorReceiver)
{
    for (;;) {
        for (int end = IndexOf('\n'); end >= 0; end = IndexOf('\n')) {
            // Lines are decoded leniently: the peer's text is passed on, never refused.
            const QString line = QString::fromUtf8(reinterpret_cast<const char *>(Memory()), end);
            Skip(end + 1);
            if (!line.isEmpty())
                return line;
        }
        if (!AContext->IsConnected() || !ReceiveMore(AContext, kLineStep))
            break;
    }
    AContext->Disconnect();
    HandleError(AErrorReceiver, 6, QStringLiteral("Receive timeout during data wrap."),
                QStringLiteral("read application message."));
    return {};
}

std::optional<QString> TOrviAPPRequestBuffer::ReadAPPBody(ITCPContext *AContext, IInterface *AErrorReceiver)
{
    const QString lengthLine = ReadAPPLine(AContext, AErrorReceiver);
    if (lengthLine.isEmpty())
        return std::nullopt;
    const qint64 length = IsDecimal(lengthLine) ? lengthLine.toLongLong() : -1;
    if (length < 0 || length > kMaxPayload) {
        AContext->Disconnect();
        return std::nullopt;
    }
    while (Size() < length && ReceiveMore(AContext, std::min<std::uint32_t>(kBodyStep, std::uint32_t(length) - Size()))) {
    }
    if (Size() < length) {
        AContext->Disconnect();
        return std::nullopt;
    }
    const QString payload = QString::fromUtf8(reinterpret_cast<const char *>(Memory()), length);
    Skip(int(length));
    return payload;
}
