#pragma once
// A message of the local application link. A client message is UTF-8 lines
// ended by a line feed (version, session, kind), the payload's byte count,
// then the payload with no line feed after it; a server message is the kind
// line, the length line and the payload. Reading waits on the connection in
// steps of at most 10 seconds.

#include "TCPSupport.h"
#include "spUTF8StringBuffer.h"

#include <optional>

class TOrviAPPRequestBuffer : public TspUTF8StringBuffer
{
public:
    using TspUTF8StringBuffer::TspUTF8StringBuffer;

    // AHead holds the header lines and the kind, without the last line feed.
    void WriteMessage(const QString &AHead, const QString &APayload);

    // The next non-empty line, receiving more while none is buffered. None
    // arriving: AContext is disconnected and AErrorReceiver gets code 6 (or
    // it is raised without a receiver); the result is empty.
    QString ReadAPPLine(ITCPContext *AContext, IInterface *AErrorReceiver);
    // The length line and that many payload bytes as text; empty for length
    // 0. None when no length line came; a length that is not a decimal number
    // (or beyond 64 MiB) or a payload cut short disconnects AContext.
    std::optional<QString> ReadAPPBody(ITCPContext *AContext, IInterface *AErrorReceiver);

    // Bytes of a further message are waiting.
    bool HasUnread() const;

private:
    // Appends up to ACount bytes that arrive within 10 seconds.
    bool ReceiveMore(ITCPContext *AContext, std::uint32_t ACount);
};
