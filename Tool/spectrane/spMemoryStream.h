#pragma once
// A stream over one growable block; its bytes are also reachable as a
// buffer region. Capacity grows in steps of 4096 bytes.

#include "BufferSupport.h"
#include "spCustomStream.h"

#include <cstdint>
#include <vector>

class TspMemoryStream : public TspCustomStream, public IBufferSupport3
{
public:
    // With ASize > 0 the stream starts with that size, holding ASize bytes
    // of ASource when given; the position stays 0.
    explicit TspMemoryStream(std::uint32_t ASize = 0, const void *ASource = nullptr);

    std::uint32_t GetPos() override { return FPos; }
    std::uint32_t GetSize() override { return FSize; }
    // Raises error 1001 when the memory cannot be had; size and position are then unchanged.
    void SetSize(std::uint32_t ASize) override;
    void SetPos(std::uint32_t APos) override;
    std::uint32_t Read(void *ADest, std::uint32_t ALength) override;
    std::uint32_t Write(const void *ASource, std::uint32_t ASize) override;

    void *GetBuffer() override { return Memory(); }
    std::uint32_t GetBufferSize() override { return FSize; }
    void SetBufferSize(std::uint32_t ASize) override { SetSize(ASize); }
    std::uint32_t AppendBytes(const void *ASource, std::uint32_t ACount) override { return Write(ASource, ACount); }

    std::uint8_t *Memory() { return FMemory.empty() ? nullptr : FMemory.data(); }
    std::uint32_t Capacity() const { return std::uint32_t(FMemory.size()); }

private:
    std::vector<std::uint8_t> FMemory; // its size is the capacity
    std::uint32_t FSize = 0;
    std::uint32_t FPos = 0;
};
