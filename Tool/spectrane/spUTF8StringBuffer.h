#pragma once
// The block in which network text is collected and read line by line.
//
// Layout: [0, ReadPos) consumed, [ReadPos, WritePos) unread, and the
// interface region [WritePos, BufferSize) into which a receiver writes
// (then OccupyBuffer makes its bytes unread) or which holds bytes ready to
// be sent after ResetBuffer. Invariant: ReadPos <= WritePos <= capacity.
// Consumed bytes are dropped by moving the unread rest to the start only
// when room is needed. Capacity grows in steps of 4096 bytes.

#include "BufferSupport.h"
#include "spCustomObject.h"

#include <QtCore/QString>

#include <vector>

class TspUTF8StringBuffer : public TspCustomObject, public IBufferSupport3
{
public:
    explicit TspUTF8StringBuffer(const QString &AStr = QString());
    TspUTF8StringBuffer(std::uint32_t ASize, const void *ASource);

    const std::uint8_t *Memory() const { return Block() + FReadPos; }
    std::uint32_t Size() const { return FWritePos - FReadPos; }
    std::uint8_t *Buffer() { return Block() + FWritePos; }
    std::uint32_t BufferSize() const;
    std::uint32_t Capacity() const { return std::uint32_t(FBuffer.size()); }

    void *GetBuffer() override { return Buffer(); }
    std::uint32_t GetBufferSize() override { return BufferSize(); }
    // The interface region becomes ASize bytes after the unread ones.
    void SetBufferSize(std::uint32_t ASize) override;
    // Appends after the interface region, which grows.
    std::uint32_t AppendBytes(const void *ASource, std::uint32_t ACount) override;

    void Clear(std::uint32_t ABufferSize = 0);
    // Offsets from the read position, -1 when absent.
    int IndexOf(char AChar) const;
    int IndexOfCRLF() const;
    // The text before the next AEndChar, which is consumed with it; empty and
    // nothing consumed without one. Raises error 1000 for malformed UTF-8,
    // consuming nothing.
    QString ReadLine(char AEndChar = '\n');
    // All unread bytes, or ALength of them when fewer, as text.
    QString ReadString(int ALength = -1);
    // Below 0 drops everything.
    void Skip(int ALength);

    std::uint32_t GetCache(std::uint32_t ASize);
    std::uint32_t OccupyBuffer(std::uint32_t ASize);
    // Makes the unread bytes the interface region, ready to be sent; returns their count.
    std::uint32_t ResetBuffer();

    std::uint32_t WriteByte(std::uint8_t AByte);
    std::uint32_t WriteUTF8(const void *ASource, std::uint32_t ALength);
    std::uint32_t WriteWide(const QChar *ASource, qsizetype ALength);
    std::uint32_t WriteString(const QString &AStr);

    void Compact();
    // Raises error 1001 when the memory cannot be had.
    void SetCapacity(std::uint32_t ASize);

private:
    std::uint8_t *Block() { return FBuffer.data(); }
    const std::uint8_t *Block() const { return FBuffer.data(); }
    void SetCapacityFor(std::uint64_t ASize, std::uint32_t AStep);
    [[noreturn]] void RaiseOutOfMemory();
    QString DecodeUnread(std::uint32_t ACount);

    std::vector<std::uint8_t> FBuffer; // its size is the capacity
    std::uint32_t FBufferSize = 0;
    std::uint32_t FReadPos = 0;
    std::uint32_t FWritePos = 0;
};
