#pragma once
// A streaming Base64 encoder behind the cipher-context interface. Input of
// any length is taken in groups of 3 bytes, each written as 4 characters
// straight into the caller's output area; what does not fit is held until
// the next call (or GetBuffer) takes it.

#include "spCustomInputBlock.h"

#include <QtCore/QUuid>

#include <array>

class ICipherContext : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x59D47FD9, 0xAABD, 0x4ED2, 0xAB, 0x95, 0x6E, 0xA6, 0xBB, 0xAF, 0x10, 0xFF};
    virtual void Initialize() = 0;
    virtual TspRef<ICipherContext> NextContext() = 0;
    virtual int CipherType() = 0;
    // Each returns the bytes written into AOutput.
    virtual std::uint32_t UpdateData(const void *AInput, std::uint32_t ALength, void *AOutput,
                                     std::uint32_t ASize) = 0;
    virtual std::uint32_t FinalData(void *AOutput, std::uint32_t ASize) = 0;
    // Moves up to ASize held bytes to AOutput and returns their number;
    // with no area, returns the number of held bytes.
    virtual std::uint32_t GetBuffer(void *AOutput, std::uint32_t ASize) = 0;
    // The held bytes, or null when nothing is held.
    virtual const void *GetBufferMemory(std::uint32_t &ASize) = 0;
};

class TspCipherCustomBase64 : public TspCustomInputFixedBlock, public ICipherContext
{
public:
    static constexpr char StandardCharSet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    void Initialize() override { Clear(); }
    TspRef<ICipherContext> NextContext() override { return FNext; }
    std::uint32_t UpdateData(const void *AInput, std::uint32_t ALength, void *AOutput, std::uint32_t ASize) override;
    std::uint32_t FinalData(void *AOutput, std::uint32_t ASize) override;
    std::uint32_t GetBuffer(void *AOutput, std::uint32_t ASize) override;
    const void *GetBufferMemory(std::uint32_t &ASize) override;

    // The length of the padded encoding of ALength bytes.
    static std::uint32_t GetBase64Length(std::uint32_t ALength);
    // The number of bytes that a Base64 text of ALength characters encodes.
    static std::uint32_t GetDataLength(const char *ABase64, std::uint32_t ALength, char APadding);

protected:
    TspCipherCustomBase64(const TspRef<ICipherContext> &ANext, char APadding);

    // Takes the 64-character alphabet.
    virtual void SetCharSet(const char *ACharSet) = 0;
    // Encodes the waiting partial group.
    virtual void ProcessFinal() = 0;

    TspRef<ICipherContext> FNext;
    char FPadding;

private:
    std::uint32_t Written(void *AOutput, std::uint32_t ASize) const;
};

class TspCipherBase64Encrypt : public TspCipherCustomBase64
{
public:
    // Without ACharSet the standard alphabet is used.
    explicit TspCipherBase64Encrypt(const TspRef<ICipherContext> &ANext = nullptr, char APadding = '=',
                                    const char *ACharSet = nullptr);

    int CipherType() override { return 103; }

protected:
    void SetCharSet(const char *ACharSet) override;
    void ProcessFinal() override;
    void ProcessBlocks(const std::uint8_t *AData, std::uint32_t ABlockSize, std::uint32_t ACount) override;

private:
    void EncodeGroup(const std::uint8_t *AData, std::uint8_t *AOut) const;

    std::array<char, 64> FCharSet{};
    std::array<std::uint8_t, 3> FBuffer{};
};
