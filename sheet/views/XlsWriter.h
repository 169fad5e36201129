#pragma once
// Writes BIFF8 records to a stream it does not own: the own workbook
// writer's byte primitives with BIFF8's record framing. A record never
// splits: one over XlsMaxRecordDataSize data bytes is refused with
// EWriteError, as is a stream that refuses bytes.

#include "GxWriter.h"

#include <cstdint>

class QIODevice;
class TXlsRecord;

class TXlsWriter : private TGxWriter
{
public:
    explicit TXlsWriter(QIODevice &AStream) : TGxWriter(AStream), FStream(AStream) {}

    using TGxWriter::Position;
    using TGxWriter::WriteBuffer;
    using TGxWriter::WriteByte;
    using TGxWriter::WriteCardinal;
    using TGxWriter::WriteHeader;
    using TGxWriter::WriteWord;
    void SetPosition(std::int64_t AValue);
    void WriteRecord(const TXlsRecord &ARecord);

private:
    QIODevice &FStream;
};
