/*
 * Splits a stream into records made of a 16-bit identifier, a length and a payload, with
 * little-endian numbers. ReadHeader takes the identifier and length and leaves the payload
 * pending; ReadRecord and SkipRecord then consume that payload, fetching a header first when none
 * is pending. FIsHeaderReaded tells these methods which of the two places the stream stands at.
 * The identifier picks the record class from a table that is built once.
 */
#include "GxReader.h"

#include "Exception.h"
#include "GxCellRecords.h"
#include "GxGlobalRecords.h"
#include "GxImageRecord.h"
#include "GxSheetRecords.h"

#include <QtCore/QHash>
#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

namespace {

constexpr std::uint16_t LongLengthMark = 0xFFFF;

using TRecordFactory = std::unique_ptr<TGxDataRecord> (*)(std::uint16_t, std::int32_t);

template<class T>
std::unique_ptr<TGxDataRecord> Make(std::uint16_t AID, std::int32_t ADataSize)
{
    return std::make_unique<T>(AID, ADataSize);
}

template<class... T>
QHash<std::uint16_t, TRecordFactory> FactoriesOf()
{
    // Expands to one pair of identifier and constructing function for each listed class, so a
    // class joins the table by being named in Factories, given a static RecordID and a constructor
    // taking identifier and size.
    return {{T::RecordID, &Make<T>}...};
}

// The record class for each identifier; any other identifier stays a plain record.
const QHash<std::uint16_t, TRecordFactory> &Factories()
{
    static const auto factories = FactoriesOf<
        TGxIntegerRecord, TGxFormulaRecord, TGxEOFRecord, TGxFontRecord, TGxColInfoRecord, TGxBoundSheetRecord,
        TGxXFRecord, TGxMergedCellsRecord, TGxLabelSSTRecord, TGxDimensionsRecord, TGxBlankRecord, TGxNumberRecord,
        TGxLabelRecord, TGxRowRecord, TGxFormatRecord, TGxBOFRecord, TGxImageRecord, TGxCheckBoxCellRecord,
        TGxTagRecord, TGxHintRecord, TGxPostilRecord, TGxPageMarginRecord, TGxReportTitleRecord, TGxPageHeaderRecord,
        TGxPageFooterRecord, TGxPageSetupRecord, TGxPrintRangeRecord, TGxComboBoxDataRecord, TGxCheckBoxDataRecord,
        TGxRadioBoxDataRecord, TGxShareStringRecord, TGxCellNameRecord, TGxColNameRecord, TGxColTagRecord,
        TGxColFormulaRecord, TGxViewLockRecord, TGxShapeImageRecord, TGxImageShapeRecord, TGxCellFieldNameRecord,
        TGxSheetNoteRecord, TGxColFieldNameRecord, TGxCellImageIndexRecord, TGxSheetXFRecord, TGxBooleanRecord,
        TGxShapeRecord, TGxMultiCheckBoxDataRecord, TGxGlobalCustomDataRecord>();
    return factories;
}

} // namespace

const QString TGxReader::DamagedFileMessage = QStringLiteral("读取记录失败. 文件无效");

std::int32_t TGxReader::Position() const
{
    return std::int32_t(FStream.pos());
}

void TGxReader::SetPosition(std::int32_t AValue)
{
    // The pending-header flag stays as it is, so the position is meant to change between records:
    // with a header pending, the next read would take FDataSize bytes at the new place as its
    // payload.
    FStream.seek(AValue);
}

qint64 TGxReader::BytesLeft() const
{
    // A sequential device has no usable size or position, so the bytes it can deliver now stand
    // for the rest.
    return FStream.isSequential() ? FStream.bytesAvailable() : FStream.size() - FStream.pos();
}

bool TGxReader::ReadHeader(const QString &AErrStr)
{
    // Passing over a pending payload first lets repeated calls walk the stream from header to
    // header.
    if (FIsHeaderReaded)
        SkipRecord();
    uchar header[4];
    // One to three trailing bytes count as the end of the stream, just like none.
    if (FStream.read(reinterpret_cast<char *>(header), 4) != 4) {
        if (!AErrStr.isEmpty())
            throw EReadError(AErrStr);
        return false;
    }
    FID = qFromLittleEndian<quint16>(header);
    qint64 size = qFromLittleEndian<quint16>(header + 2);
    // The bytes 05 00 FF FF 00 00 01 00 give identifier 5 and length 65536. A payload of exactly
    // 65535 bytes needs the long form too, since the short field's value is taken by the mark.
    if (size == LongLengthMark) {
        uchar longSize[4];
        if (FStream.read(reinterpret_cast<char *>(longSize), 4) != 4)
            throw EReadError();
        size = qFromLittleEndian<quint32>(longSize);
    }
    // Compared in 64 bits, so a stored length of 0xFFFFFFFF counts as 4294967295 here and not as
    // -1.
    if (size > BytesLeft())
        throw EReadError(DamagedFileMessage);
    FDataSize = std::int32_t(size);
    FIsHeaderReaded = true;
    return true;
}

std::unique_ptr<TGxDataRecord> TGxReader::ReadRecord(const QString &AErrStr)
{
    if (!FIsHeaderReaded && !ReadHeader(AErrStr))
        return nullptr;
    // Cleared before anything below can throw; otherwise the next ReadHeader would skip the same
    // payload a second time.
    FIsHeaderReaded = false;
    // The payload is consumed first, so that a record class refusing its
    // length leaves the stream at the next record.
    const QByteArray payload = FDataSize > 0 ? FStream.read(FDataSize) : QByteArray();
    if (payload.size() != FDataSize)
        throw EReadError(DamagedFileMessage);
    auto record = CreateRecord();
    record->SetData(payload);
    return record;
}

void TGxReader::SkipRecord(const QString &AErrStr)
{
    if (!FIsHeaderReaded && !ReadHeader(AErrStr))
        return;
    FIsHeaderReaded = false;
    if (FStream.isSequential())
        FStream.skip(FDataSize);
    else
        FStream.seek(FStream.pos() + FDataSize);
}

std::unique_ptr<TGxDataRecord> TGxReader::CreateRecord() const
{
    const auto factory = Factories().constFind(FID);
    return factory == Factories().constEnd() ? std::make_unique<TGxDataRecord>(FID, FDataSize) : (*factory)(FID, FDataSize);
}
