#include "spHTTPCustomBuffer.h"

#include "TCPSupport.h"

#include <algorithm>

QString TspHTTPCustomBuffer::ReadHTTPLine(ITCPContext *AContext, int ATimeout)
{
    while (IndexOfCRLF() < 0) {
        if (!AContext->IsConnected())
            return {};
        if (Size() >= kMaxLine) {
            AContext->Disconnect();
            return {};
        }
        GetCache(kChunk);
        const int n = AContext->RecvData(Buffer(), kChunk, ATimeout);
        if (n < 0)
            AContext->Disconnect();
        if (n <= 0)
            return {};
        OccupyBuffer(std::uint32_t(n));
    }
    const int end = IndexOfCRLF();
    const QString line = ReadString(end);
    Skip(2);
    return line;
}

void TspHTTPCustomBuffer::SkipHTTPBody(ITCPContext *AContext, int ATimeout, int ALength)
{
    if (ALength <= 0)
        return;
    const int buffered = int(std::min<std::uint32_t>(Size(), std::uint32_t(ALength)));
    Skip(buffered);
    char chunk[kChunk];
    for (int rest = ALength - buffered; rest > 0;) {
        const int n = AContext->RecvData(chunk, std::min(rest, kChunk), ATimeout);
        if (n <= 0)
            return;
        rest -= n;
    }
}
