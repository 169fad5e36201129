/*
 * Cuts a byte stream into fixed-size blocks for ProcessBlocks, copying into the block buffer just
 * the bytes that do not form a whole block in the caller's data.
 */
#include "spCustomInputBlock.h"

#include <algorithm>
#include <cstring>

void TspCustomInputFixedBlock::SetBlockBuffer(std::uint8_t *ABuffer, std::uint32_t ABlockSize)
{
    FBlockBuffer = ABuffer;
    FBlockSize = ABuffer ? ABlockSize : 0;
    FBlockBufferSize = 0;
}

void TspCustomInputFixedBlock::InputData(const void *AData, std::uint32_t ALength)
{
    if (!FBlockBuffer || FBlockSize == 0 || !AData || ALength == 0)
        return;
    const auto *data = static_cast<const std::uint8_t *>(AData);
    // With 16-byte blocks and 10 bytes held, an input of 40 completes the held block with 6,
    // passes 2 blocks straight from the input and holds the last 2.
    if (FBlockBufferSize > 0) {
        const std::uint32_t missing = FBlockSize - FBlockBufferSize;
        const std::uint32_t taken = std::min(missing, ALength);
        std::memcpy(FBlockBuffer + FBlockBufferSize, data, taken);
        FBlockBufferSize += taken;
        if (taken < missing)
            return;
        ProcessBlocks(FBlockBuffer, FBlockSize, 1);
        FBlockBufferSize = 0;
        data += taken;
        ALength -= taken;
    }
    const std::uint32_t blocks = ALength / FBlockSize;
    if (blocks > 0)
        ProcessBlocks(data, FBlockSize, blocks);
    FBlockBufferSize = ALength % FBlockSize;
    std::memcpy(FBlockBuffer, data + blocks * FBlockSize, FBlockBufferSize);
}

void TspCustomInputFixedBlock::Clear()
{
    TspCustomInputBlock::Clear();
    // Drops a partial block unprocessed; the block buffer stays attached.
    FBlockBufferSize = 0;
}
