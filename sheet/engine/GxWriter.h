#pragma once
// Writes records to a stream it does not own. A stream that refuses bytes
// raises EWriteError.

#include <cstdint>

class QIODevice;
class TGxDataRecord;

class TGxWriter
{
public:
    explicit TGxWriter(QIODevice &AStream) : FStream(AStream) {}

    std::int64_t Position() const;

    // Identifier, length word (0xFFFF plus a u32 length from 65,535 bytes on), payload.
    void WriteRecord(const TGxDataRecord &ARecord);
    void WriteHeader(std::uint16_t AID, std::uint16_t ADataSize);
    void WriteBuffer(const void *ABuffer, std::int64_t ACount);
    void WriteByte(std::uint8_t AValue);
    void WriteWord(std::uint16_t AValue);
    void WriteCardinal(std::uint32_t AValue);
    // Writes at APos and puts the position back, also when the write fails.
    void WriteCardinal(std::int64_t APos, std::uint32_t AValue);

private:
    QIODevice &FStream;
};
