#include "spMemoryStream.h"

#include "spBlock_p.h"
#include "spException.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kOutOfMemory = 1001;

} // namespace

TspMemoryStream::TspMemoryStream(std::uint32_t ASize, const void *ASource)
{
    if (ASize == 0)
        return;
    // A failed constructor leaves no object to name in the error.
    if (!spResizeBlock(FMemory, spRoundUp(ASize, 4096)))
        throw spException(nullptr, kOutOfMemory, QStringLiteral("Out of memory while expanding memory stream."));
    FSize = ASize;
    if (ASource)
        std::memcpy(FMemory.data(), ASource, ASize);
}

void TspMemoryStream::SetSize(std::uint32_t ASize)
{
    if (ASize == FSize)
        return;
    const std::optional<std::uint32_t> capacity = ASize == Capacity() ? ASize : spRoundUp(ASize, 4096);
    if (!spResizeBlock(FMemory, capacity))
        RaiseLastError(kOutOfMemory, QStringLiteral("Out of memory while expanding memory stream."),
                       QStringLiteral("Trying to get memory stream"));
    FSize = ASize;
}

void TspMemoryStream::SetPos(std::uint32_t APos)
{
    FPos = std::min(APos, FSize);
}

std::uint32_t TspMemoryStream::Read(void *ADest, std::uint32_t ALength)
{
    if (FPos >= FSize || !ADest)
        return 0;
    const std::uint32_t count = std::min(ALength, FSize - FPos);
    std::memcpy(ADest, FMemory.data() + FPos, count);
    FPos += count;
    return count;
}

std::uint32_t TspMemoryStream::Write(const void *ASource, std::uint32_t ASize)
{
    if (!ASource || ASize == 0)
        return 0;
    const std::uint64_t end = std::uint64_t(FPos) + ASize;
    if (end > UINT32_MAX)
        RaiseLastError(kOutOfMemory, QStringLiteral("Out of memory while expanding memory stream."),
                       QStringLiteral("Trying to get memory stream"));
    if (end > FSize)
        SetSize(std::uint32_t(end));
    std::memcpy(FMemory.data() + FPos, ASource, ASize);
    FPos += ASize;
    return ASize;
}
