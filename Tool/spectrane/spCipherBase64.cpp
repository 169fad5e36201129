#include "spCipherBase64.h"

#include <cstring>

TspCipherCustomBase64::TspCipherCustomBase64(const TspRef<ICipherContext> &ANext, char APadding)
    : FNext(ANext), FPadding(APadding)
{
}

// What the area took: its size less the room left in it.
std::uint32_t TspCipherCustomBase64::Written(void *AOutput, std::uint32_t ASize) const
{
    return AOutput ? ASize - CacheSize() : 0;
}

std::uint32_t TspCipherCustomBase64::UpdateData(const void *AInput, std::uint32_t ALength, void *AOutput,
                                                std::uint32_t ASize)
{
    SetOutput(AOutput, ASize);
    if (ALength > 0)
        InputData(AInput, ALength);
    return Written(AOutput, ASize);
}

std::uint32_t TspCipherCustomBase64::FinalData(void *AOutput, std::uint32_t ASize)
{
    SetOutput(AOutput, ASize);
    ProcessFinal();
    return Written(AOutput, ASize);
}

std::uint32_t TspCipherCustomBase64::GetBuffer(void *AOutput, std::uint32_t ASize)
{
    if (ASize > 0 && AOutput && BufferSize() > 0)
        return TakeBuffer(AOutput, ASize);
    return BufferSize();
}

const void *TspCipherCustomBase64::GetBufferMemory(std::uint32_t &ASize)
{
    ASize = BufferSize();
    return ASize > 0 ? Memory() : nullptr;
}

std::uint32_t TspCipherCustomBase64::GetBase64Length(std::uint32_t ALength)
{
    return (ALength + 2) / 3 * 4;
}

std::uint32_t TspCipherCustomBase64::GetDataLength(const char *ABase64, std::uint32_t ALength, char APadding)
{
    while (ABase64 && ALength > 0 && ABase64[ALength - 1] == APadding)
        --ALength;
    const std::uint32_t tail = ALength % 4;
    return ALength / 4 * 3 + (tail == 2 ? 1 : tail == 3 ? 2 : 0);
}

TspCipherBase64Encrypt::TspCipherBase64Encrypt(const TspRef<ICipherContext> &ANext, char APadding,
                                               const char *ACharSet)
    : TspCipherCustomBase64(ANext, APadding)
{
    SetCharSet(ACharSet ? ACharSet : StandardCharSet);
    SetBlockBuffer(FBuffer.data(), 3);
}

void TspCipherBase64Encrypt::SetCharSet(const char *ACharSet)
{
    std::memcpy(FCharSet.data(), ACharSet, FCharSet.size());
}

void TspCipherBase64Encrypt::EncodeGroup(const std::uint8_t *AData, std::uint8_t *AOut) const
{
    const std::uint32_t bits = std::uint32_t(AData[0]) << 16 | std::uint32_t(AData[1]) << 8 | AData[2];
    for (int i = 0; i < 4; ++i)
        AOut[i] = std::uint8_t(FCharSet[(bits >> (18 - 6 * i)) & 63]);
}

void TspCipherBase64Encrypt::ProcessBlocks(const std::uint8_t *AData, std::uint32_t, std::uint32_t ACount)
{
    const std::uint32_t size = ACount * 4;
    std::uint8_t *out = BeginCache(size);
    for (std::uint32_t i = 0; i < ACount; ++i)
        EncodeGroup(AData + i * 3, out + i * 4);
    EndCache(size);
}

void TspCipherBase64Encrypt::ProcessFinal()
{
    const std::uint32_t waiting = FBlockBufferSize;
    if (waiting == 0)
        return;
    std::uint8_t group[3] = {};
    std::memcpy(group, FBuffer.data(), waiting);
    std::uint8_t text[4];
    EncodeGroup(group, text);
    for (std::uint32_t i = waiting + 1; i < 4; ++i)
        text[i] = std::uint8_t(FPadding);
    WriteBuffer(text, 4);
    FBlockBufferSize = 0;
}
