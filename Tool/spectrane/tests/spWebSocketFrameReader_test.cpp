#include "spWebSocketFrameReader.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

struct TReadResult
{
    TspWSFrameResult Result;
    QStringList Messages;
    QByteArray Sent;
};

// A short client frame with its key taken out and its payload unmasked; the
// key is random, so only its presence is checked.
QByteArray Unmasked(const QByteArray &AFrame)
{
    if (AFrame.size() < 6 || (std::uint8_t(AFrame[1]) & 0x80) == 0)
        return "unmasked " + AFrame.toHex();
    QByteArray out = AFrame.left(2);
    for (qsizetype i = 6; i < AFrame.size(); ++i)
        out.append(char(AFrame[i] ^ AFrame[2 + (i - 6) % 4]));
    return out;
}

// Reads one message from AWire (header bytes included), as the frame loop would.
TReadResult ReadFrom(const QByteArray &AWire)
{
    TReadResult out{};
    qsizetype position = 2;
    TspWebSocketFrameReader::TEvents events;
    events.Read = [&](void *ABuffer, int ALength) {
        const int n = int(std::min<qsizetype>(ALength, AWire.size() - position));
        std::memcpy(ABuffer, AWire.constData() + position, size_t(n));
        position += n;
        return n;
    };
    events.Send = [&](const QByteArray &AFrame) {
        out.Sent += Unmasked(AFrame);
        return true;
    };
    events.OnMessage = [&](TspWSMessageKind AKind, const QByteArray &APayload) {
        out.Messages.append((AKind == TspWSMessageKind::Text ? "text " : "binary ") + QString::fromUtf8(APayload));
    };
    out.Result = TspWebSocketFrameReader(std::move(events)).ReadMessage(std::uint8_t(AWire[0]), std::uint8_t(AWire[1]));
    return out;
}

} // namespace

TEST(TspWebSocketFrameReader, reads_messages_and_answers_control_frames)
{
    const struct
    {
        const char *Name;
        QByteArray Wire;
        TspWSFrameResult Result;
        QStringList Messages;
        QByteArray Sent;
    } cases[] = {
        {"unmasked text", QByteArray::fromHex("8102") + "hi", TspWSFrameResult::Handled, {"text hi"}, {}},
        {"masked text", QByteArray::fromHex("818201020304696b"), TspWSFrameResult::Handled, {"text hi"}, {}},
        {"binary", QByteArray::fromHex("8203") + "abc", TspWSFrameResult::Handled, {"binary abc"}, {}},
        {"fragments with a ping between",
         QByteArray::fromHex("0102") + "ab" + QByteArray::fromHex("8901") + "p" + QByteArray::fromHex("8002") + "cd",
         TspWSFrameResult::Handled, {"text abcd"}, QByteArray::fromHex("8a81") + "p"},
        {"masked ping", QByteArray::fromHex("898101020304") + char('p' ^ 1), TspWSFrameResult::Handled, {},
         QByteArray::fromHex("8a81") + "p"},
        {"ping of 126 bytes", QByteArray::fromHex("897e007e") + QByteArray(126, 'p'), TspWSFrameResult::ProtocolError,
         {}, {}},
        {"fragmented ping", QByteArray::fromHex("0901") + "p", TspWSFrameResult::ProtocolError, {}, {}},
        {"close over 125 bytes", QByteArray::fromHex("887e007e") + QByteArray(126, 'c'),
         TspWSFrameResult::ProtocolError, {}, {}},
        {"RSV1 without an extension", QByteArray::fromHex("c102") + "hi", TspWSFrameResult::ProtocolError, {}, {}},
        {"pong skipped", QByteArray::fromHex("8a02") + "zz", TspWSFrameResult::Handled, {}, {}},
        {"close", QByteArray::fromHex("8800"), TspWSFrameResult::Closed, {}, {}},
        {"short payload", QByteArray::fromHex("8105") + "ab", TspWSFrameResult::Broken, {}, {}},
        {"missing length bytes", QByteArray::fromHex("817e00"), TspWSFrameResult::Broken, {}, {}},
        {"claims more than the cap", QByteArray::fromHex("827f0000000004000001"), TspWSFrameResult::TooLarge, {}, {}},
        {"large length backed by few bytes",
         QByteArray::fromHex("027f0000000003ffffff"), TspWSFrameResult::Broken, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        const TReadResult read = ReadFrom(c.Wire);

        EXPECT_EQ(read.Result, c.Result);
        EXPECT_EQ(read.Messages, c.Messages);
        EXPECT_EQ(read.Sent, c.Sent);
    }
}
