#include "XlsReader.h"

#include "Exception.h"
#include "XlsCellRecords.h"
#include "XlsFormatRecords.h"
#include "XlsString.h"

#include <QtCore/QHash>
#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <algorithm>

namespace {

using TXlsRecordFactory = std::unique_ptr<TXlsRecord> (*)(std::uint16_t, std::int32_t);

template<class T>
std::unique_ptr<TXlsRecord> MakeXlsRecord(std::uint16_t AID, std::int32_t ADataSize)
{
    if constexpr (std::is_constructible_v<T, std::uint16_t, std::int32_t>)
        return std::make_unique<T>(AID, ADataSize);
    else
        return std::make_unique<T>(ADataSize);
}

// The record class for each identifier; any other identifier stays a plain record.
const QHash<std::uint16_t, TXlsRecordFactory> &XlsRecordFactories()
{
    using namespace XlsRecordID;
    static const QHash<std::uint16_t, TXlsRecordFactory> factories{
        {Integer, &MakeXlsRecord<TIntegerRecord>},
        {Formula, &MakeXlsRecord<TFormulaRecord>},
        {Eof, &MakeXlsRecord<TEOFRecord>},
        {Protect, &MakeXlsRecord<TProtectRecord>},
        {Font, &MakeXlsRecord<TFontRecord>},
        {Continue, &MakeXlsRecord<TContinueRecord>},
        {Pane, &MakeXlsRecord<TPaneRecord>},
        {DefColWidth, &MakeXlsRecord<TDefaultColWidthRecord>},
        {ColInfo, &MakeXlsRecord<TColInfoRecord>},
        {BoundSheet, &MakeXlsRecord<TBoundSheetRecord>},
        {Palette, &MakeXlsRecord<TPaletteRecord>},
        {StandardWidth, &MakeXlsRecord<TStandardWidthRecord>},
        {MulRK, &MakeXlsRecord<TMulRKRecord>},
        {MulBlank, &MakeXlsRecord<TMulBlankRecord>},
        {XF, &MakeXlsRecord<TXFRecord>},
        {MergedCells, &MakeXlsRecord<TMergedCellsRecord>},
        {SST, &MakeXlsRecord<TSSTRecord>},
        {LabelSST, &MakeXlsRecord<TLabelSSTRecord>},
        {Dimensions, &MakeXlsRecord<TDimensionsRecord>},
        {Blank, &MakeXlsRecord<TBlankRecord>},
        {Number, &MakeXlsRecord<TNumberRecord>},
        {Label, &MakeXlsRecord<TLabelRecord>},
        {BoolErr, &MakeXlsRecord<TBoolErrRecord>},
        {String, &MakeXlsRecord<TStringRecord>},
        {Row, &MakeXlsRecord<TRowRecord>},
        {DefaultRowHeight, &MakeXlsRecord<TDefaultRowHeightRecord>},
        {Table, &MakeXlsRecord<TTableRecord>},
        {Window2, &MakeXlsRecord<TWindow2Record>},
        {RK, &MakeXlsRecord<TRKRecord>},
        {Format, &MakeXlsRecord<TFormatRecord>},
        {ShrFmla, &MakeXlsRecord<TShrFmlaRecord>},
        {BOF, &MakeXlsRecord<TBOFRecord>},
    };
    return factories;
}

std::unique_ptr<TXlsRecord> CreateXlsRecord(std::uint16_t AID, std::int32_t ADataSize)
{
    const auto factory = XlsRecordFactories().constFind(AID);
    return factory == XlsRecordFactories().constEnd() ? std::make_unique<TXlsRecord>(AID, ADataSize)
                                                      : (*factory)(AID, ADataSize);
}

} // namespace

const QString TXlsReader::DamagedFileMessage = QStringLiteral("读取记录失败. 文件无效");

TXlsReader::TXlsReader(QIODevice &AStream) : FStream(AStream) {}

TXlsReader::~TXlsReader() = default;

std::int64_t TXlsReader::Position() const
{
    return FStream.pos();
}

void TXlsReader::SetPosition(std::int64_t AValue)
{
    FStream.seek(AValue);
}

bool TXlsReader::IsEof() const
{
    return FStream.pos() >= FStream.size();
}

bool TXlsReader::ReadHeader(const QString &AErrStr)
{
    if (FIsHeaderReaded)
        SkipRecord();
    uchar header[4];
    if (FStream.read(reinterpret_cast<char *>(header), 4) != 4) {
        if (IsEof()) {
            FID = XlsRecordID::Eof;
            FDataSize = 0;
            FIsHeaderReaded = true;
            return true;
        }
        if (!AErrStr.isEmpty())
            throw EReadError(AErrStr);
        return false;
    }
    const std::uint16_t size = qFromLittleEndian<quint16>(header + 2);
    if (size > FStream.size() - FStream.pos())
        throw EReadError(DamagedFileMessage);
    FID = qFromLittleEndian<quint16>(header);
    FDataSize = size;
    FIsHeaderReaded = true;
    return true;
}

void TXlsReader::SkipRecord(const QString &AErrStr)
{
    if (!FIsHeaderReaded && !ReadHeader(AErrStr))
        return;
    FIsHeaderReaded = false;
    FStream.seek(FStream.pos() + FDataSize);
}

std::unique_ptr<TXlsRecord> TXlsReader::ReadRecord(const QString &AErrStr)
{
    if (FAhead) {
        FID = FAhead->ID();
        FDataSize = FAhead->DataSize();
        return std::move(FAhead);
    }
    if (!FIsHeaderReaded && !ReadHeader(AErrStr))
        return nullptr;
    auto record = ReadPendingRecord();
    ReadFollowers(*record);
    if (auto *formula = dynamic_cast<TFormulaRecord *>(record.get()); formula && formula->AwaitsString())
        ReadStringAfterBlock(*formula);
    if (!FIsHeaderReaded) {
        FID = record->ID();
        FDataSize = record->DataSize();
    }
    return record;
}

std::unique_ptr<TXlsRecord> TXlsReader::ReadPendingRecord()
{
    FIsHeaderReaded = false;
    auto record = CreateXlsRecord(FID, FDataSize);
    if (FDataSize > 0 && FStream.read(record->MutableData(), FDataSize) != FDataSize)
        throw EReadError(DamagedFileMessage);
    record->Loaded();
    return record;
}

// Reads what follows ARecord and belongs to it. A run of CONTINUE records is
// collected in one pass; a STRING or TABLE after them belongs to the last
// CONTINUE, which cannot own one.
void TXlsReader::ReadFollowers(TXlsRecord &ARecord)
{
    std::vector<std::unique_ptr<TContinueRecord>> chain;
    for (;;) {
        const qint64 start = FStream.pos();
        if (!ReadHeader() || (FID != XlsRecordID::Continue && FID != XlsRecordID::String && FID != XlsRecordID::Table)) {
            FStream.seek(start);
            FIsHeaderReaded = false;
            break;
        }
        if (FID != XlsRecordID::Continue) {
            TXlsRecord &owner = chain.empty() ? ARecord : *chain.back();
            if (FID == XlsRecordID::String)
                AttachString(owner);
            else
                AttachTable(owner);
            break;
        }
        auto next = ReadPendingRecord();
        chain.emplace_back(static_cast<TContinueRecord *>(next.release()));
    }
    if (!chain.empty())
        ARecord.AttachContinues(std::move(chain));
}

// A STRING header is pending: a formula waiting for its text takes it; after
// a formula of another result, a shared formula or a TABLE it stays pending
// and is read as a record of its own; after anything else it is damage.
void TXlsReader::AttachString(TXlsRecord &AOwner)
{
    auto *formula = dynamic_cast<TFormulaRecord *>(&AOwner);
    if (formula && formula->AwaitsString()) {
        auto string = ReadPendingRecord();
        ReadFollowers(*string);
        formula->SetStringResult(static_cast<TStringRecord &>(*string).Value());
        return;
    }
    static const std::uint16_t blocks[] = {XlsRecordID::ShrFmla, XlsRecordID::Array, XlsRecordID::Table};
    if (!formula && std::find(std::begin(blocks), std::end(blocks), AOwner.ID()) == std::end(blocks))
        throw EReadError(DamagedFileMessage);
}

// True when the next header is AID, which then stays pending; otherwise
// the stream is left where it was. A header already pending is the next one.
bool TXlsReader::PendingIs(std::uint16_t AID)
{
    if (FIsHeaderReaded)
        return FID == AID;
    const qint64 start = FStream.pos();
    if (ReadHeader() && FID == AID)
        return true;
    FStream.seek(start);
    FIsHeaderReaded = false;
    return false;
}

// Writers put a shared or array formula's block between the formula of its
// first cell and that formula's STRING. A data table's TABLE block has
// already been read with the formula, its STRING header left pending.
void TXlsReader::ReadStringAfterBlock(TFormulaRecord &AFormula)
{
    if (!PendingIs(XlsRecordID::String)) {
        if (!PendingIs(XlsRecordID::ShrFmla) && !PendingIs(XlsRecordID::Array))
            return;
        FAhead = ReadPendingRecord();
        ReadFollowers(*FAhead);
    }
    if (FIsHeaderReaded && FID == XlsRecordID::String) {
        auto string = ReadPendingRecord();
        ReadFollowers(*string);
        AFormula.SetStringResult(static_cast<TStringRecord &>(*string).Value());
    }
}

void TXlsReader::AttachTable(TXlsRecord &AOwner)
{
    auto *formula = dynamic_cast<TFormulaRecord *>(&AOwner);
    if (!formula)
        throw EReadError(DamagedFileMessage);
    auto table = ReadPendingRecord();
    ReadFollowers(*table);
    formula->SetTableRecord(std::unique_ptr<TTableRecord>(static_cast<TTableRecord *>(table.release())));
}
