#pragma once
// Reads one WebSocket message (RFC 6455 frames, server frames masked or
// not) after its 2 header bytes arrived: collects the fragments of a data
// message, answers pings in between and skips pongs and unknown opcodes.
// Every frame of ours is masked with a fresh key from the system's strong
// random source.
// Every read goes through the Read callback, which returns the bytes read
// or 0 or less when the link failed.

#include <QtCore/QByteArray>

#include <cstdint>
#include <functional>

enum class TspWSMessageKind { Text, Binary };

enum class TspWSFrameResult {
    Handled,
    // The server sent a close frame.
    Closed,
    // A short read or a failed send: the link must end without a close frame.
    Broken,
    // The message exceeds kMaxMessage: the link must end.
    TooLarge,
    // A frame no peer may send (RSV bits without an extension, a control frame
    // over 125 bytes or fragmented): the link ends with close code 1002.
    ProtocolError,
};

class TspWebSocketFrameReader
{
public:
    static constexpr std::uint64_t kMaxMessage = 64ull * 1024 * 1024;

    struct TEvents
    {
        std::function<int(void *ABuffer, int ALength)> Read;
        // Sends a whole frame; false when it did not go out.
        std::function<bool(const QByteArray &AFrame)> Send;
        // A whole data message; without it data frames are skipped.
        std::function<void(TspWSMessageKind AKind, const QByteArray &APayload)> OnMessage;
    };

    explicit TspWebSocketFrameReader(TEvents AEvents) : FEvents(std::move(AEvents)) {}

    TspWSFrameResult ReadMessage(std::uint8_t AByte0, std::uint8_t AByte1);

    // A client frame: AOpcode with FIN, the length field, a fresh key and the
    // masked payload.
    static QByteArray ClientFrame(std::uint8_t AOpcode, const char *APayload, qsizetype ASize);
    // 0x80 | length below 126; 0xFE and 2 bytes below 65536; else 0xFF and 8 bytes.
    static void AppendFrameLength(QByteArray &AFrame, std::uint64_t ALength);

private:
    struct TFrame
    {
        std::uint8_t Opcode = 0;
        bool Fin = false;
        bool Reserved = false; // any RSV bit
        bool Masked = false;
        QByteArray Header; // the 2 header bytes and the extended length
        std::uint8_t Key[4] = {0, 0, 0, 0};
        std::uint64_t Length = 0;
    };

    bool ReadExact(char *ABuffer, std::uint64_t ALength);
    bool ReadFrameHead(TFrame &AFrame);
    bool ReadPayload(const TFrame &AFrame, QByteArray &ATarget);
    bool SkipPayload(std::uint64_t ALength);
    bool AnswerPing(const TFrame &AFrame);

    TEvents FEvents;
};
