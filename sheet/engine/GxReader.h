#pragma once
// Reads records from a stream it does not own. Between records, or holding
// a pending header whose payload is still in the stream. A length larger
// than the bytes left in the stream is damage: it raises EReadError with
// DamagedFileMessage and allocates nothing.

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class QIODevice;
class TGxDataRecord;

class TGxReader
{
public:
    static const QString DamagedFileMessage;

    explicit TGxReader(QIODevice &AStream) : FStream(AStream) {}

    std::int32_t Position() const;
    void SetPosition(std::int32_t AValue);
    std::int32_t RecordDataSize() const { return FDataSize; }
    std::uint16_t RecordID() const { return FID; }

    // False at the end of the stream when AErrStr is empty; else raises EReadError(AErrStr).
    bool ReadHeader(const QString &AErrStr = {});
    // None at the end of the stream when AErrStr is empty.
    std::unique_ptr<TGxDataRecord> ReadRecord(const QString &AErrStr = {});
    void SkipRecord(const QString &AErrStr = {});
    // The record class that the pending header's identifier names.
    std::unique_ptr<TGxDataRecord> CreateRecord() const;

private:
    qint64 BytesLeft() const;

    QIODevice &FStream;
    std::int32_t FDataSize = 0;
    std::uint16_t FID = 0;
    bool FIsHeaderReaded = false;
};
