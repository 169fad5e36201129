// fuzz-libraries: foundation
//
// Reads the input (after a first byte that sets how many bytes each receive
// hands over) as a stream of messages of the local application link: three
// head lines and a body each. Every message read is written again and must
// read back the same.

#include "FuzzLink.h"
#include "OrviAPPRequestBuffer.h"
#include "spException.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

struct TAPPMessage
{
    QStringList Head;
    QString Payload;
};

// The next message, or none when the stream ends or is refused.
std::optional<TAPPMessage> ReadMessage(TOrviAPPRequestBuffer &ABuffer, ITCPContext *ALink)
{
    TAPPMessage message;
    try {
        for (int i = 0; i < 3; ++i) {
            message.Head.append(ABuffer.ReadAPPLine(ALink, nullptr));
            if (message.Head.back().isEmpty())
                return std::nullopt;
        }
        const std::optional<QString> payload = ABuffer.ReadAPPBody(ALink, nullptr);
        if (!payload)
            return std::nullopt;
        message.Payload = *payload;
    } catch (const spException &) {
        return std::nullopt;
    }
    return message;
}

void CheckRoundTrip(const TAPPMessage &AMessage)
{
    const TspRef<TOrviAPPRequestBuffer> written = spNew<TOrviAPPRequestBuffer>();
    written->WriteMessage(AMessage.Head.join(u'\n'), AMessage.Payload);
    const QByteArray wire(reinterpret_cast<const char *>(written->Memory()), qsizetype(written->Size()));
    const TspRef<TFuzzLink> link = spNew<TFuzzLink>(wire, 64);
    const TspRef<TOrviAPPRequestBuffer> reader = spNew<TOrviAPPRequestBuffer>();
    const std::optional<TAPPMessage> again = ReadMessage(*reader, link.get());
    if (!again || again->Head != AMessage.Head || again->Payload != AMessage.Payload || reader->HasUnread())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    if (ASize == 0)
        return 0;
    const QByteArray stream(reinterpret_cast<const char *>(AData + 1), qsizetype(ASize - 1));
    const TspRef<TFuzzLink> link = spNew<TFuzzLink>(stream, AData[0] % 17);
    const TspRef<TOrviAPPRequestBuffer> buffer = spNew<TOrviAPPRequestBuffer>();
    while (buffer->HasUnread() || link->IsConnected()) {
        const std::optional<TAPPMessage> message = ReadMessage(*buffer, link.get());
        if (!message)
            break;
        CheckRoundTrip(*message);
    }
    return 0;
}
