#pragma once
// Cuts a BIFF8 stream into record objects of the right class and joins to
// each record what belongs to it: the CONTINUE records after it, the STRING
// record with a formula's cached text, a formula's TABLE record. A formula's
// STRING may also stand after the SHRFMLA or ARRAY record that follows the
// formula; the reader then reads that record ahead and hands it out next.
//
// Between records, or holding a pending header whose data is still in the
// stream. A header that claims more bytes than the stream has left raises
// EReadError(DamagedFileMessage) before anything is allocated. A stream that
// ends right after a record reads as if an EOF record followed.

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class QIODevice;
class TFormulaRecord;
class TXlsRecord;

class TXlsReader
{
public:
    static const QString DamagedFileMessage;

    explicit TXlsReader(QIODevice &AStream);
    ~TXlsReader();

    std::int64_t Position() const;
    void SetPosition(std::int64_t AValue);
    std::uint16_t RecordID() const { return FID; }
    std::int32_t RecordDataSize() const { return FDataSize; }

    // False when no header can be read and AErrStr is empty; else raises
    // EReadError(AErrStr).
    bool ReadHeader(const QString &AErrStr = {});
    // None when no header can be read and AErrStr is empty.
    std::unique_ptr<TXlsRecord> ReadRecord(const QString &AErrStr = {});
    void SkipRecord(const QString &AErrStr = {});
    bool IsEof() const;

private:
    std::unique_ptr<TXlsRecord> ReadPendingRecord();
    void ReadFollowers(TXlsRecord &ARecord);
    void AttachString(TXlsRecord &AOwner);
    void AttachTable(TXlsRecord &AOwner);
    void ReadStringAfterBlock(TFormulaRecord &AFormula);
    bool PendingIs(std::uint16_t AID);

    QIODevice &FStream;
    // The SHRFMLA or ARRAY record read ahead for the formula before it.
    std::unique_ptr<TXlsRecord> FAhead;
    std::int32_t FDataSize = 0;
    std::uint16_t FID = 0;
    bool FIsHeaderReaded = false;
};
