#pragma once
// Lets a producer write straight into a caller's output area; only what
// does not fit is copied into an overflow block, which the next area takes
// first. Overflow is held only while the area is full. The overflow
// capacity grows in steps of 4096 bytes.

#include "spCustomObject.h"

#include <vector>

class TspCustomOutputBuffer : public TspCustomObject
{
public:
    // Attaches a caller's output area; held overflow moves into it first.
    void SetOutput(void *AOutput, std::uint32_t ASize);
    void WriteBuffer(const void *ABuffer, std::uint32_t ASize);
    // Where the producer may write ASize bytes: the output area when it has
    // room, else a reservation at the end of the overflow. EndCache tells
    // how many were written.
    std::uint8_t *BeginCache(std::uint32_t ASize);
    void EndCache(std::uint32_t ASize);
    // Moves up to ACount held overflow bytes to ADest; returns the bytes moved.
    std::uint32_t TakeBuffer(void *ADest, std::uint32_t ACount);
    virtual void Clear();

    std::uint32_t CacheSize() const { return FOutputSize; }
    std::uint32_t BufferSize() const { return FBufferSize; }
    const std::uint8_t *Memory() const { return FBuffer.data(); }

protected:
    TspCustomOutputBuffer() = default;

private:
    void MoveHeldIntoOutput();
    void SetBufferCapacity(std::uint64_t ASize);

    std::vector<std::uint8_t> FBuffer; // its size is the overflow capacity
    std::uint8_t *FOutput = nullptr;
    std::uint32_t FOutputSize = 0;
    std::uint32_t FBufferSize = 0;
    std::uint32_t FTempSize = 0;
};
