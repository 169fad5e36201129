#pragma once
// Output buffers fed with input of any length and consuming it in whole
// blocks (the base of the cipher contexts). A partial block is held until
// the next input completes it.

#include "spCustomOutputBuffer.h"

class TspCustomInputBlock : public TspCustomOutputBuffer
{
public:
    std::uint8_t *BlockBuffer() { return GetBlockBuffer(); }
    std::uint32_t BlockSize() const { return FBlockSize; }
    std::uint32_t BlockBufferSize() const { return FBlockBufferSize; }

protected:
    TspCustomInputBlock() = default;

    virtual std::uint8_t *GetBlockBuffer() = 0;
    // Consumes ACount whole blocks of ABlockSize bytes at AData.
    virtual void ProcessBlocks(const std::uint8_t *AData, std::uint32_t ABlockSize, std::uint32_t ACount) = 0;

    std::uint32_t FBlockSize = 0;
    std::uint32_t FBlockBufferSize = 0;
};

class TspCustomInputFixedBlock : public TspCustomInputBlock
{
public:
    // Does nothing until a block buffer was supplied.
    void InputData(const void *AData, std::uint32_t ALength);
    void Clear() override;

protected:
    TspCustomInputFixedBlock() = default;

    std::uint8_t *GetBlockBuffer() override { return FBlockBuffer; }
    // ABuffer, owned by the subclass, holds ABlockSize bytes.
    void SetBlockBuffer(std::uint8_t *ABuffer, std::uint32_t ABlockSize);

private:
    std::uint8_t *FBlockBuffer = nullptr;
};
