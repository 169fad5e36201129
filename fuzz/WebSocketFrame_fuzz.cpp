// fuzz-libraries: spectrane
//
// Runs the WebSocket frame reader over arbitrary server bytes, message after
// message, as the frame loop does: two header bytes, then the reads of the
// frame's rest.

#include "spWebSocketFrameReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    std::size_t position = 0;
    TspWebSocketFrameReader::TEvents events;
    events.Read = [&](void *ABuffer, int ALength) {
        const std::size_t n = std::min(std::size_t(ALength), ASize - position);
        std::memcpy(ABuffer, AData + position, n);
        position += n;
        return int(n);
    };
    events.Send = [](const QByteArray &) { return true; };
    events.OnMessage = [](TspWSMessageKind, const QByteArray &) {};
    TspWebSocketFrameReader reader(std::move(events));
    TspWSFrameResult result = TspWSFrameResult::Handled;
    while (result == TspWSFrameResult::Handled && position + 2 <= ASize) {
        position += 2;
        result = reader.ReadMessage(AData[position - 2], AData[position - 1]);
    }
    return 0;
}
