#include "spUTF8StringBuffer.h"

#include "spBlock_p.h"
#include "spException.h"
#include "spUTF8StringBuilder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kPage = 4096;

} // namespace

TspUTF8StringBuffer::TspUTF8StringBuffer(const QString &AStr)
{
    WriteString(AStr);
}

TspUTF8StringBuffer::TspUTF8StringBuffer(std::uint32_t ASize, const void *ASource)
{
    if (ASize == 0)
        return;
    // A failed constructor leaves no object to name in the error.
    if (!spResizeBlock(FBuffer, spRoundUp(ASize, 128)))
        throw spException(nullptr, 1001, QStringLiteral("Out of memory while expanding buffer."));
    FBufferSize = ASize;
    if (ASource) {
        std::memcpy(Block(), ASource, ASize);
        FWritePos = ASize;
    }
}

std::uint32_t TspUTF8StringBuffer::BufferSize() const
{
    const std::uint32_t end = std::min(FBufferSize, Capacity());
    return end > FWritePos ? end - FWritePos : 0;
}

void TspUTF8StringBuffer::SetBufferSize(std::uint32_t ASize)
{
    if (FReadPos > 0)
        Compact();
    const std::uint64_t end = std::uint64_t(FWritePos) + ASize;
    if (end == FBufferSize)
        return;
    SetCapacityFor(end, kPage);
    FBufferSize = std::uint32_t(end);
}

std::uint32_t TspUTF8StringBuffer::AppendBytes(const void *ASource, std::uint32_t ACount)
{
    if (ACount == 0 || !ASource)
        return 0;
    FBufferSize = std::max(FBufferSize, FWritePos);
    if (Capacity() < std::uint64_t(FBufferSize) + ACount) {
        if (FReadPos > 0) {
            FBufferSize -= FReadPos;
            Compact();
        }
        SetCapacityFor(std::uint64_t(FBufferSize) + ACount, kPage);
    }
    std::memcpy(Block() + FBufferSize, ASource, ACount);
    FBufferSize += ACount;
    return ACount;
}

void TspUTF8StringBuffer::Clear(std::uint32_t ABufferSize)
{
    FReadPos = FWritePos = 0;
    SetCapacityFor(ABufferSize, 128);
    FBufferSize = ABufferSize;
}

int TspUTF8StringBuffer::IndexOf(char AChar) const
{
    // A buffer that never held a byte has no memory to search.
    if (Size() == 0)
        return -1;
    const auto *found = static_cast<const std::uint8_t *>(std::memchr(Memory(), AChar, Size()));
    return found ? int(found - Memory()) : -1;
}

int TspUTF8StringBuffer::IndexOfCRLF() const
{
    for (std::uint32_t i = 0; i + 1 < Size(); ++i)
        if (Memory()[i] == '\r' && Memory()[i + 1] == '\n')
            return int(i);
    return -1;
}

QString TspUTF8StringBuffer::DecodeUnread(std::uint32_t ACount)
{
    if (TspUTF8StringBuilder::GetStringLength(Memory(), ACount) < 0)
        RaiseLastError(1000, QStringLiteral("Invalid utf8 encoding."), QStringLiteral("Try to convert to UTF8 string."));
    return TspUTF8StringBuilder::Decode(Memory(), ACount);
}

QString TspUTF8StringBuffer::ReadLine(char AEndChar)
{
    const int end = IndexOf(AEndChar);
    if (end < 0)
        return QString();
    const QString line = DecodeUnread(std::uint32_t(end));
    FReadPos += std::uint32_t(end) + 1;
    return line;
}

QString TspUTF8StringBuffer::ReadString(int ALength)
{
    if (ALength == 0 || Size() == 0)
        return QString();
    const std::uint32_t count = ALength > 0 && std::uint32_t(ALength) < Size() ? std::uint32_t(ALength) : Size();
    const QString text = DecodeUnread(count);
    FReadPos += count;
    return text;
}

void TspUTF8StringBuffer::Skip(int ALength)
{
    if (ALength < 0)
        FReadPos = FWritePos = 0;
    else
        FReadPos += std::min(std::uint32_t(ALength), Size());
}

std::uint32_t TspUTF8StringBuffer::GetCache(std::uint32_t ASize)
{
    if (Capacity() < std::uint64_t(FWritePos) + ASize) {
        if (FReadPos > 0)
            Compact();
        SetCapacityFor(std::uint64_t(FWritePos) + ASize, kPage);
    }
    return ASize;
}

std::uint32_t TspUTF8StringBuffer::OccupyBuffer(std::uint32_t ASize)
{
    const std::uint32_t taken = std::min(ASize, Capacity() - FWritePos);
    FWritePos += taken;
    return taken;
}

std::uint32_t TspUTF8StringBuffer::ResetBuffer()
{
    if (FReadPos > 0)
        Compact();
    FBufferSize = FWritePos;
    FWritePos = 0;
    return FBufferSize;
}

std::uint32_t TspUTF8StringBuffer::WriteByte(std::uint8_t AByte)
{
    return WriteUTF8(&AByte, 1);
}

std::uint32_t TspUTF8StringBuffer::WriteUTF8(const void *ASource, std::uint32_t ALength)
{
    if (!ASource || ALength == 0)
        return 0;
    GetCache(ALength);
    std::memcpy(Buffer(), ASource, ALength);
    FWritePos += ALength;
    return ALength;
}

std::uint32_t TspUTF8StringBuffer::WriteWide(const QChar *ASource, qsizetype ALength)
{
    if (!ASource || ALength <= 0)
        return 0;
    const qsizetype count = TspUTF8StringBuilder::GetUTF8Length(ASource, ALength);
    if (std::uint64_t(count) + FWritePos > UINT32_MAX)
        RaiseOutOfMemory();
    GetCache(std::uint32_t(count));
    TspUTF8StringBuilder::_ConvertToUTF8(ASource, ALength, Buffer());
    FWritePos += std::uint32_t(count);
    return std::uint32_t(count);
}

std::uint32_t TspUTF8StringBuffer::WriteString(const QString &AStr)
{
    return WriteWide(AStr.constData(), AStr.size());
}

void TspUTF8StringBuffer::Compact()
{
    const std::uint32_t unread = Size();
    if (unread > 0 && FReadPos > 0)
        std::memmove(Block(), Memory(), unread);
    FWritePos = unread;
    FReadPos = 0;
}

void TspUTF8StringBuffer::SetCapacity(std::uint32_t ASize)
{
    if (ASize == Capacity())
        return;
    if (!FBuffer.empty() && FReadPos > 0)
        Compact();
    if (!spResizeBlock(FBuffer, ASize))
        RaiseOutOfMemory();
    // A block cut below the unread bytes keeps what fits.
    FWritePos = std::min(FWritePos, ASize);
    FReadPos = std::min(FReadPos, FWritePos);
}

void TspUTF8StringBuffer::SetCapacityFor(std::uint64_t ASize, std::uint32_t AStep)
{
    if (ASize == Capacity())
        return;
    const std::optional<std::uint32_t> capacity = spRoundUp(ASize, AStep);
    if (!capacity)
        RaiseOutOfMemory();
    SetCapacity(*capacity);
}

void TspUTF8StringBuffer::RaiseOutOfMemory()
{
    RaiseLastError(1001, QStringLiteral("Out of memory while expanding buffer."), QStringLiteral("Trying to get buffer"));
}
