#pragma once
// The buffer on which HTTP answers are read off a link: a line at a time,
// and a body of known length skipped.

#include "spUTF8StringBuffer.h"

class ITCPContext;

class TspHTTPCustomBuffer : public TspUTF8StringBuffer
{
public:
    // Longest header line accepted; a longer one ends the link.
    static constexpr std::uint32_t kMaxLine = 65536;
    static constexpr int kChunk = 512;

    // The next line without its CR LF. Empty when the link ended; on a
    // time-out, or a line beyond kMaxLine, the link is disconnected too.
    QString ReadHTTPLine(ITCPContext *AContext, int ATimeout);
    // Drops ALength body bytes, those already buffered first.
    void SkipHTTPBody(ITCPContext *AContext, int ATimeout, int ALength);
};
