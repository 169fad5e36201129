/*
 * Turns records and plain integers into little-endian bytes, with every write passing through
 * WriteBuffer, where a short write becomes an exception.
 */
#include "GxWriter.h"

#include "Exception.h"
#include "GxDataRecord.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

namespace {

constexpr std::uint16_t LongLengthMark = 0xFFFF;

struct TPositionRestorer
{
    QIODevice &Stream;
    qint64 Saved;
    // Runs on return and on a throw alike, which is how the position comes back after a failed
    // write.
    ~TPositionRestorer() { Stream.seek(Saved); }
};

} // namespace

std::int64_t TGxWriter::Position() const
{
    return FStream.pos();
}

void TGxWriter::WriteRecord(const TGxDataRecord &ARecord)
{
    const std::int32_t size = ARecord.DataSize();
    // The mark itself cannot serve as a short length: 65,534 fits the length word, while 65,535 is
    // written as the mark followed by the u32.
    const bool isLong = size >= LongLengthMark;
    WriteWord(ARecord.ID());
    WriteWord(isLong ? LongLengthMark : std::uint16_t(size));
    if (size <= 0)
        return;
    if (isLong)
        WriteCardinal(std::uint32_t(size));
    WriteBuffer(ARecord.Data().constData(), size);
}

void TGxWriter::WriteHeader(std::uint16_t AID, std::uint16_t ADataSize)
{
    WriteWord(AID);
    WriteWord(ADataSize);
}

void TGxWriter::WriteBuffer(const void *ABuffer, std::int64_t ACount)
{
    // A count of zero or less writes nothing and succeeds.
    if (ACount > 0 && FStream.write(static_cast<const char *>(ABuffer), ACount) != ACount)
        throw EWriteError();
}

void TGxWriter::WriteByte(std::uint8_t AValue)
{
    WriteBuffer(&AValue, 1);
}

void TGxWriter::WriteWord(std::uint16_t AValue)
{
    const auto bytes = qToLittleEndian(AValue);
    WriteBuffer(&bytes, sizeof bytes);
}

void TGxWriter::WriteCardinal(std::uint32_t AValue)
{
    const auto bytes = qToLittleEndian(AValue);
    WriteBuffer(&bytes, sizeof bytes);
}

void TGxWriter::WriteCardinal(std::int64_t APos, std::uint32_t AValue)
{
    // The position must be saved before the seek.
    TPositionRestorer restore{FStream, FStream.pos()};
    if (!FStream.seek(APos))
        throw EWriteError();
    WriteCardinal(AValue);
}
