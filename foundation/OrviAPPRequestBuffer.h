#pragma once
// A message of the local application link: UTF-8 lines ended by a line
// feed (version, session, kind), the payload's byte count, then the payload
// with no line feed after it.

#include "spUTF8StringBuffer.h"

class TOrviAPPRequestBuffer : public TspUTF8StringBuffer
{
public:
    using TspUTF8StringBuffer::TspUTF8StringBuffer;

    // AHead holds the header lines and the kind, without the last line feed.
    void WriteMessage(const QString &AHead, const QString &APayload);
    // The first message of a session: asks for a session for AApplication.
    void WriteConnecte(const QString &AApplication);
    // Asks, on a second connection, which protocol version the session uses.
    void WriteGetProtocol(const QString &ASession);

    enum class TReadResult { Message, Incomplete, Malformed };
    // Takes the next whole server message (kind line, length line, payload)
    // from the unread bytes; empty lines before it are skipped. Incomplete
    // consumes nothing, so that every message that arrived in one read is
    // taken by calling again.
    TReadResult TakeMessage(QString &AKind, QString &APayload);
};
