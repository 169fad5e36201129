#pragma once
// Byte streams. Positions and sizes are 32-bit unsigned byte counts.

#include "spCustomObject.h"

class IStreamSupport : public virtual IInterface
{
public:
    virtual std::uint32_t GetPos() = 0;
    virtual std::uint32_t GetSize() = 0;
    virtual void SetPos(std::uint32_t APos) = 0;
    virtual void SetSize(std::uint32_t ASize) = 0;
    virtual std::uint32_t Read(void *ADest, std::uint32_t ALength) = 0;
    virtual std::uint32_t Write(const void *ASource, std::uint32_t ASize) = 0;
    // AOrigin 0: from the position; below 0: back from the end; above 0: from the start.
    virtual std::uint32_t Seek(std::uint32_t APosition, int AOrigin) = 0;
    virtual void Commit() = 0;
    virtual void CopyFrom(IStreamSupport *ASource, std::uint32_t ACount) = 0;
};

class TspCustomStream : public TspCustomObject, public IStreamSupport
{
public:
    std::uint32_t Seek(std::uint32_t APosition, int AOrigin) override;
    void Commit() override {}
    // ACount 0 copies the whole source from its start; otherwise up to
    // ACount bytes from its position. Bytes move in pieces of 1024.
    void CopyFrom(IStreamSupport *ASource, std::uint32_t ACount) final;

    std::uint32_t Pos() { return GetPos(); }
    std::uint32_t Size() { return GetSize(); }

protected:
    TspCustomStream() = default;
};
