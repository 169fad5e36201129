/*
 * Delivers written bytes to a caller-supplied output area and holds what does not fit until
 * SetOutput or TakeBuffer collects it. Bytes are held just when the output area is full or absent,
 * which keeps them in order: new data cannot overtake older data. FBuffer's size is the capacity,
 * while FBufferSize counts the bytes held.
 */
#include "spCustomOutputBuffer.h"

#include "spBlock_p.h"

#include <algorithm>
#include <cstring>

void TspCustomOutputBuffer::SetOutput(void *AOutput, std::uint32_t ASize)
{
    FOutput = AOutput ? static_cast<std::uint8_t *>(AOutput) : nullptr;
    FOutputSize = FOutput ? ASize : 0;
    // Held bytes are older than anything written next, so they go out first; the capacity is then
    // fitted to the remainder.
    MoveHeldIntoOutput();
    SetBufferCapacity(FBufferSize);
}

void TspCustomOutputBuffer::MoveHeldIntoOutput()
{
    const std::uint32_t moved = std::min(FBufferSize, FOutputSize);
    if (moved == 0)
        return;
    std::memcpy(FOutput, FBuffer.data(), moved);
    FOutput += moved;
    FOutputSize -= moved;
    FBufferSize -= moved;
    std::memmove(FBuffer.data(), FBuffer.data() + moved, FBufferSize);
}

void TspCustomOutputBuffer::WriteBuffer(const void *ABuffer, std::uint32_t ASize)
{
    if (ASize == 0 || !ABuffer)
        return;
    const auto *bytes = static_cast<const std::uint8_t *>(ABuffer);
    const std::uint32_t direct = std::min(ASize, FOutputSize);
    if (direct > 0) {
        std::memcpy(FOutput, bytes, direct);
        FOutput += direct;
        FOutputSize -= direct;
    }
    const std::uint32_t rest = ASize - direct;
    if (rest == 0)
        return;
    // The sum is formed in 64 bits so it cannot wrap. If memory runs out, the direct part has
    // already been delivered.
    SetBufferCapacity(std::uint64_t(FBufferSize) + rest);
    std::memcpy(FBuffer.data() + FBufferSize, bytes + direct, rest);
    FBufferSize += rest;
}

std::uint8_t *TspCustomOutputBuffer::BeginCache(std::uint32_t ASize)
{
    if (FOutputSize >= ASize && FOutputSize > 0)
        return FOutput;
    SetBufferCapacity(std::uint64_t(FBufferSize) + ASize);
    // A nonzero FTempSize tells EndCache that the caller is filling the held buffer rather than
    // the output.
    FTempSize = ASize;
    return FBuffer.data() + FBufferSize;
}

void TspCustomOutputBuffer::EndCache(std::uint32_t ASize)
{
    if (FTempSize > 0) {
        // With 10 bytes of output left, BeginCache(16) and EndCache(12) add 12 held bytes, of
        // which 10 move out and 2 remain.
        FBufferSize += std::min(FTempSize, ASize);
        FTempSize = 0;
        MoveHeldIntoOutput();
        return;
    }
    const std::uint32_t advanced = std::min(ASize, FOutputSize);
    FOutput += advanced;
    FOutputSize -= advanced;
}

std::uint32_t TspCustomOutputBuffer::TakeBuffer(void *ADest, std::uint32_t ACount)
{
    const std::uint32_t moved = ADest ? std::min(ACount, FBufferSize) : 0;
    if (moved == 0)
        return 0;
    std::memcpy(ADest, FBuffer.data(), moved);
    FBufferSize -= moved;
    // The remaining bytes move to the front because reads start there; the ranges may overlap.
    std::memmove(FBuffer.data(), FBuffer.data() + moved, FBufferSize);
    return moved;
}

void TspCustomOutputBuffer::Clear()
{
    TspBlock().swap(FBuffer);
    FBufferSize = FTempSize = 0;
    // Later writes are held until SetOutput is called again.
    FOutput = nullptr;
    FOutputSize = 0;
}

void TspCustomOutputBuffer::SetBufferCapacity(std::uint64_t ASize)
{
    if (ASize == FBuffer.size())
        return;
    if (!spResizeBlock(FBuffer, spRoundUp(ASize, 4096)))
        RaiseLastError(1001, QStringLiteral("Out of memory while expanding memory stream."),
                       QStringLiteral("Trying to get memory"));
}
