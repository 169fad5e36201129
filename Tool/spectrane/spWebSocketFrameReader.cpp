#include "spWebSocketFrameReader.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>

namespace {

constexpr int kChunk = 512;

enum : std::uint8_t {
    opContinuation = 0,
    opText = 1,
    opBinary = 2,
    opClose = 8,
    opPing = 9,
    opPong = 10,
};

bool IsData(std::uint8_t AOpcode)
{
    return AOpcode <= opBinary;
}

constexpr std::uint64_t kMaxControlPayload = 125;

} // namespace

bool TspWebSocketFrameReader::ReadExact(char *ABuffer, std::uint64_t ALength)
{
    for (std::uint64_t done = 0; done < ALength;) {
        const int n = FEvents.Read(ABuffer + done, int(std::min<std::uint64_t>(ALength - done, kChunk)));
        if (n <= 0)
            return false;
        done += std::uint64_t(n);
    }
    return true;
}

bool TspWebSocketFrameReader::ReadFrameHead(TFrame &AFrame)
{
    const auto byte0 = std::uint8_t(AFrame.Header[0]);
    const auto byte1 = std::uint8_t(AFrame.Header[1]);
    AFrame.Opcode = byte0 & 0x0F;
    AFrame.Fin = (byte0 & 0x80) != 0;
    AFrame.Reserved = (byte0 & 0x70) != 0;
    AFrame.Masked = (byte1 & 0x80) != 0;
    AFrame.Length = byte1 & 0x7F;
    const int extra = AFrame.Length == 126 ? 2 : AFrame.Length == 127 ? 8 : 0;
    if (extra > 0) {
        char bytes[8];
        if (!ReadExact(bytes, std::uint64_t(extra)))
            return false;
        AFrame.Header.append(bytes, extra);
        AFrame.Length = 0;
        for (int i = 0; i < extra; ++i)
            AFrame.Length = (AFrame.Length << 8) | std::uint8_t(bytes[i]);
    }
    return !AFrame.Masked || ReadExact(reinterpret_cast<char *>(AFrame.Key), 4);
}

bool TspWebSocketFrameReader::ReadPayload(const TFrame &AFrame, QByteArray &ATarget)
{
    const qsizetype start = ATarget.size();
    // Grown as the bytes come, never ahead of them: the length is the peer's word.
    char chunk[kChunk];
    for (std::uint64_t rest = AFrame.Length; rest > 0;) {
        const int n = FEvents.Read(chunk, int(std::min<std::uint64_t>(rest, kChunk)));
        if (n <= 0)
            return false;
        ATarget.append(chunk, n);
        rest -= std::uint64_t(n);
    }
    if (AFrame.Masked) {
        for (qsizetype i = start; i < ATarget.size(); ++i)
            ATarget[i] = char(ATarget[i] ^ AFrame.Key[(i - start) % 4]);
    }
    return true;
}

bool TspWebSocketFrameReader::SkipPayload(std::uint64_t ALength)
{
    char chunk[kChunk];
    for (std::uint64_t rest = ALength; rest > 0;) {
        const int n = FEvents.Read(chunk, int(std::min<std::uint64_t>(rest, kChunk)));
        if (n <= 0)
            return false;
        rest -= std::uint64_t(n);
    }
    return true;
}

bool TspWebSocketFrameReader::AnswerPing(const TFrame &AFrame)
{
    QByteArray payload;
    if (!ReadPayload(AFrame, payload))
        return false;
    return FEvents.Send(ClientFrame(opPong, payload.constData(), payload.size()));
}

void TspWebSocketFrameReader::AppendFrameLength(QByteArray &AFrame, std::uint64_t ALength)
{
    if (ALength < 126) {
        AFrame.append(char(0x80 | ALength));
        return;
    }
    const int bytes = ALength < 65536 ? 2 : 8;
    AFrame.append(char(bytes == 2 ? 0xFE : 0xFF));
    for (int i = bytes - 1; i >= 0; --i)
        AFrame.append(char((ALength >> (8 * i)) & 0xFF));
}

QByteArray TspWebSocketFrameReader::ClientFrame(std::uint8_t AOpcode, const char *APayload, qsizetype ASize)
{
    QByteArray frame;
    frame.reserve(ASize + 14);
    frame.append(char(0x80 | AOpcode));
    AppendFrameLength(frame, std::uint64_t(ASize));
    // The key must be unpredictable to whatever the payload travels through (RFC 6455, 5.3).
    const quint32 key = QRandomGenerator::system()->generate();
    char mask[4];
    for (int i = 0; i < 4; ++i)
        mask[i] = char((key >> (8 * i)) & 0xFF);
    frame.append(mask, 4);
    const qsizetype start = frame.size();
    frame.append(APayload, ASize);
    for (qsizetype i = 0; i < ASize; ++i)
        frame[start + i] = char(frame[start + i] ^ mask[i % 4]);
    return frame;
}

TspWSFrameResult TspWebSocketFrameReader::ReadMessage(std::uint8_t AByte0, std::uint8_t AByte1)
{
    QByteArray message;
    std::uint8_t kind = opContinuation;
    bool fragmented = false;
    TFrame frame;
    const char header[2] = {char(AByte0), char(AByte1)};
    frame.Header = QByteArray(header, 2);
    for (;;) {
        if (!ReadFrameHead(frame))
            return TspWSFrameResult::Broken;
        if (frame.Reserved || (!IsData(frame.Opcode) && (!frame.Fin || frame.Length > kMaxControlPayload)))
            return TspWSFrameResult::ProtocolError;
        std::uint8_t opcode = frame.Opcode;
        if (IsData(opcode) && !FEvents.OnMessage)
            opcode = opPong;
        if (IsData(opcode)) {
            if (!fragmented)
                kind = opcode;
            if (std::uint64_t(message.size()) + frame.Length > kMaxMessage)
                return TspWSFrameResult::TooLarge;
            if (!ReadPayload(frame, message))
                return TspWSFrameResult::Broken;
            fragmented = !frame.Fin;
            if (frame.Fin) {
                if (kind != opContinuation)
                    FEvents.OnMessage(kind == opText ? TspWSMessageKind::Text : TspWSMessageKind::Binary, message);
                return TspWSFrameResult::Handled;
            }
        } else if (opcode == opClose) {
            return TspWSFrameResult::Closed;
        } else if (opcode == opPing ? !AnswerPing(frame) : !SkipPayload(frame.Length)) {
            return TspWSFrameResult::Broken;
        }
        if (!fragmented)
            return TspWSFrameResult::Handled;
        char next[2];
        if (!ReadExact(next, 2))
            return TspWSFrameResult::Broken;
        frame = TFrame();
        frame.Header = QByteArray(next, 2);
    }
}
