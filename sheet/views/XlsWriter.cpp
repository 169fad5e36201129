/*
 * Frames a record as its ID and data size followed by its data bytes, and moves the stream's
 * position, turning a refused seek into EWriteError.
 */
#include "XlsWriter.h"

#include "Exception.h"
#include "XlsRecord.h"

#include <QtCore/QIODevice>

void TXlsWriter::SetPosition(std::int64_t AValue)
{
    if (!FStream.seek(AValue))
        throw EWriteError();
}

void TXlsWriter::WriteRecord(const TXlsRecord &ARecord)
{
    const std::int32_t size = ARecord.DataSize();
    // Checked before the header goes out, so a refused record leaves the stream untouched.
    if (size > XlsMaxRecordDataSize)
        throw EWriteError(QStringLiteral("0x%1: %2 bytes do not fit one record")
                              .arg(QString::number(ARecord.ID(), 16).toUpper())
                              .arg(size));
    WriteHeader(ARecord.ID(), std::uint16_t(size));
    WriteBuffer(ARecord.Data().constData(), size);
}
