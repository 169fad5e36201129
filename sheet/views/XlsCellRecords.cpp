/*
 * Builds, reads and changes the cell, row and sheet-level records of a BIFF8 sheet directly in
 * their little-endian data bytes. The CreateNew functions size a record and fill its fields at
 * fixed offsets, while the Loaded overrides check or decode a record that came from a file.
 * Single-cell records share a 6-byte head of row, column and format index, so their own data
 * starts at offset 6. Records covering several columns hand out ordinary single-cell records
 * through Extract. The index record is the exception to plain saving: it remembers where it was
 * written so that positions known only later can be patched in.
 */
#include "XlsCellRecords.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "XlsString.h"
#include "XlsWriter.h"

#include <QtCore/QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr std::uint16_t FormulaAlwaysCalc = 0x0003;
// A formula record holds the cell head at 0, the 8-byte result at 6, the options at 14, the token
// length at 20 and the tokens from 22.
constexpr int FormulaTokensPos = 22;

// Copying the bytes is the defined way to see a double's bit pattern; a pointer cast would break
// the aliasing rules.
std::uint64_t XlsDoubleBits(double AValue)
{
    std::uint64_t bits;
    std::memcpy(&bits, &AValue, sizeof bits);
    return bits;
}

// Number, RK and formula cells all get their text here, so one value reads the same whichever
// record holds it.
QString XlsNumberText(double AValue)
{
    return plat::FormatGeneral(AValue, 15);
}

// The 16-bit length at the start of a token array, checked against its bytes.
int XlsTokenArrayLength(const QByteArray &ATokenArray)
{
    if (ATokenArray.size() < 2)
        RaiseXlsReadFault();
    const int length = qFromLittleEndian<quint16>(ATokenArray.constData());
    // Bytes after the stated length are accepted, and callers copy only 2 + length of them. A
    // prefix of 5 needs at least 7 bytes.
    if (ATokenArray.size() < 2 + length)
        RaiseXlsReadFault();
    return length;
}

} // namespace

// An RK packs a number into 32 bits: bit 1 tells a 30-bit integer from the top 30 bits of a
// double, and bit 0 says the value was multiplied by 100. For example 495 is 123 * 4 + 2 + 1,
// which decodes to 123 / 100 = 1.23.
double DecodeRK(std::uint32_t ARK)
{
    double value;
    if (ARK & 0x02) {
        // The cast to signed comes before the shift so that negative integers keep their sign:
        // 0xFFFFFFFE gives -1.
        value = double(std::int32_t(ARK) >> 2);
    } else {
        // The two flag bits are cleared before the rest becomes the upper half of the double; the
        // lower half is zero.
        const std::uint64_t bits = std::uint64_t(ARK & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (ARK & 0x01) ? value / 100 : value;
}

// Tries the value as it is, then times 100, and for both prefers the double form to the integer
// form. 1 becomes 0x3FF00000, and 0.01 becomes the same pattern with bit 0 set, 0x3FF00001. A
// value such as 1/3 fits no form and gives nullopt.
std::optional<std::uint32_t> EncodeRK(double AValue)
{
    for (const int factor : {1, 100}) {
        const double scaled = AValue * factor;
        const std::uint32_t divided = factor == 100 ? 1 : 0;
        const std::uint64_t bits = XlsDoubleBits(scaled);
        const auto high = std::uint32_t(bits >> 32);
        // The double form fits only if the 34 bits an RK drops are all zero. The two lowest bits
        // of the upper half are then free for the flags.
        if (std::uint32_t(bits) == 0 && (high & 0x03) == 0)
            return high + divided;
        // The limits are those of a signed 30-bit integer, -2^29 to 2^29 - 1. 1234567 has too many
        // significant bits for the double form and is stored here as 1234567 * 4 + 2 = 4938270.
        if (scaled == std::trunc(scaled) && scaled >= -536870912.0 && scaled <= 536870911.0)
            return std::uint32_t(std::int64_t(std::llround(scaled)) * 4 + 2) + divided;
    }
    return std::nullopt;
}

TBaseRowColRecord::TBaseRowColRecord(std::uint16_t AID, std::int32_t ADataSize) : TXlsRecord(AID, ADataSize)
{
    // Row and column are one word each, so fewer than 4 bytes cannot hold them.
    if (ADataSize <= 3)
        RaiseXlsInvalidRecord(AID);
}

// Fills bytes 0 to 5, which is the whole of a blank cell's record.
void TCellRecord::InitCell(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF)
{
    SetRow(ARow);
    SetCol(ACol);
    SetXF(AXF);
}

std::unique_ptr<TBlankRecord> TBlankRecord::CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF)
{
    auto record = std::make_unique<TBlankRecord>(XlsRecordID::Blank, 6);
    record->InitCell(ARow, ACol, AXF);
    return record;
}

std::unique_ptr<TNumberRecord> TNumberRecord::CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF,
                                                        double AValue)
{
    auto record = std::make_unique<TNumberRecord>(XlsRecordID::Number, 14);
    record->InitCell(ARow, ACol, AXF);
    record->WriteDouble(6, AValue);
    return record;
}

// A variant that holds no double is ignored and the old number stays. The other SetValue functions
// treat a foreign type the same way.
void TNumberRecord::SetValue(const TXlsVariant &AValue)
{
    if (const double *number = std::get_if<double>(&AValue))
        WriteDouble(6, *number);
}

QString TNumberRecord::AsString() const
{
    return XlsNumberText(AsNumber());
}

std::unique_ptr<TRKRecord> TRKRecord::CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF)
{
    auto record = std::make_unique<TRKRecord>(XlsRecordID::RK, 10);
    record->InitCell(ARow, ACol, AXF);
    record->SetValue(0.0);
    return record;
}

// Not every double has an RK form. The value is encoded before anything is written, so when the
// exception is thrown the record still holds its old number.
void TRKRecord::SetValue(const TXlsVariant &AValue)
{
    const double *number = std::get_if<double>(&AValue);
    if (!number)
        return;
    const auto rk = EncodeRK(*number);
    if (!rk)
        throw EConvertError(QStringLiteral("无效的单元格值: \"%1\"").arg(XlsNumberText(*number)));
    WriteCardinal(6, *rk);
}

QString TRKRecord::AsString() const
{
    return XlsNumberText(AsNumber());
}

std::unique_ptr<TLabelRecord> TLabelRecord::CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF,
                                                      const QString &AText)
{
    // The text's encoded size must be known first, because WriteXlsString writes straight into the
    // record's buffer.
    auto record = std::make_unique<TLabelRecord>(XlsRecordID::Label, 6 + GetXlsStringSize(2, AText));
    record->InitCell(ARow, ACol, AXF);
    WriteXlsString(2, AText, record->MutableData() + 6);
    return record;
}

void TLabelRecord::SetValue(const TXlsVariant &AValue)
{
    if (const QString *text = std::get_if<QString>(&AValue)) {
        // The resize comes before MutableData is called, so the pointer belongs to a buffer that
        // already has room for the new text.
        SetDataSize(6 + GetXlsStringSize(2, *text));
        WriteXlsString(2, *text, MutableData() + 6);
    }
}

std::unique_ptr<TLabelSSTRecord> TLabelSSTRecord::CreateNew(std::uint16_t ARow, std::uint16_t ACol,
                                                            std::uint16_t AXF, std::uint32_t ASST)
{
    auto record = std::make_unique<TLabelSSTRecord>(XlsRecordID::LabelSST, 10);
    record->InitCell(ARow, ACol, AXF);
    record->SetSST(ASST);
    return record;
}

// The record holds only an index into the shared string table. Without a table attached the text
// is empty.
QString TLabelSSTRecord::AsString() const
{
    return FShareStrList ? FShareStrList->GetString(SST()) : QString();
}

std::unique_ptr<TBoolErrRecord> TBoolErrRecord::CreateNew(std::uint16_t ARow, std::uint16_t ACol,
                                                          std::uint16_t AXF, bool AValue)
{
    auto record = std::make_unique<TBoolErrRecord>(XlsRecordID::BoolErr, 8);
    record->InitCell(ARow, ACol, AXF);
    record->SetValue(AValue);
    return record;
}

// Byte 6 holds either the error code or the boolean, and byte 7 tells which: 1 for an error, 0 for
// a boolean.
std::unique_ptr<TBoolErrRecord> TBoolErrRecord::CreateError(std::uint16_t ARow, std::uint16_t ACol,
                                                            std::uint16_t AXF, std::uint8_t ACode)
{
    auto record = std::make_unique<TBoolErrRecord>(XlsRecordID::BoolErr, 8);
    record->InitCell(ARow, ACol, AXF);
    record->Writebyte(6, ACode);
    record->Writebyte(7, 1);
    return record;
}

TXlsVariant TBoolErrRecord::Value() const
{
    if (ValueType() == TExcelCellValueType::evtError)
        return AsString();
    return AsBoolean();
}

void TBoolErrRecord::SetValue(const TXlsVariant &AValue)
{
    if (const bool *value = std::get_if<bool>(&AValue)) {
        Writebyte(6, *value ? 1 : 0);
        // Clearing the type byte turns a cell that held an error into a boolean one.
        Writebyte(7, 0);
    }
}

QString TBoolErrRecord::AsString() const
{
    if (ValueType() == TExcelCellValueType::evtError)
        return ErrorCodeToText(ReadByte(6));
    // Booleans read as "-1" and "0" here, whereas a formula's boolean result reads as "True" or
    // "False".
    return AsBoolean() ? QStringLiteral("-1") : QStringLiteral("0");
}

TExcelCellValueType TBoolErrRecord::ValueType() const
{
    return ReadByte(7) == 0 ? TExcelCellValueType::evtBoolean : TExcelCellValueType::evtError;
}

TFormulaRecord::TFormulaRecord(std::uint16_t AID, std::int32_t ADataSize) : TCellRecord(AID, ADataSize) {}

TFormulaRecord::~TFormulaRecord() = default;

std::unique_ptr<TFormulaRecord> TFormulaRecord::CreateNew(std::uint16_t ARow, std::uint16_t ACol,
                                                          std::uint16_t AXF, double AValue,
                                                          const QByteArray &ATokenArray)
{
    // The length is checked before the record is made, so a damaged token array raises and no
    // record results.
    const int length = XlsTokenArrayLength(ATokenArray);
    auto record = std::make_unique<TFormulaRecord>(XlsRecordID::Formula, FormulaTokensPos + length);
    record->InitCell(ARow, ACol, AXF);
    record->WriteDouble(6, AValue);
    record->WriteWord(14, FormulaAlwaysCalc);
    // The array carries its own length word, so one copy to offset 20 puts the length there and
    // the tokens at 22. With 5 token bytes the record is 27 bytes long and 7 are copied.
    record->Write(ATokenArray.constData(), 20, 2 + length);
    record->FFormulaValue = AValue;
    return record;
}

// Decodes the cached result into FFormulaValue and FValueType, which the As... functions rely on.
// The 8 bytes at offset 6 are a double unless their last word is 0xFFFF; then byte 6 gives the
// kind of result and byte 8 its value.
void TFormulaRecord::Loaded()
{
    FResultIsStr = false;
    if (ReadWord(12) != 0xFFFF) {
        FFormulaValue = ReadDouble(6);
        FValueType = TExcelCellValueType::evtNumber;
        return;
    }
    switch (ReadByte(6)) {
    case 0:
        // A text result does not fit into the 8 bytes; it follows in a string record of its own.
        // The flag marks that, and the value stays empty until then.
        FResultIsStr = true;
        FFormulaValue = QString();
        FValueType = TExcelCellValueType::evtString;
        break;
    case 1:
        FFormulaValue = ReadByte(8) == 1;
        FValueType = TExcelCellValueType::evtBoolean;
        break;
    case 2:
        FFormulaValue = ErrorCodeToText(ReadByte(8));
        FValueType = TExcelCellValueType::evtError;
        break;
    // Other kinds count as empty text with FResultIsStr left false, since no string record belongs
    // to them.
    default:
        FFormulaValue = QString();
        FValueType = TExcelCellValueType::evtString;
        break;
    }
}

void TFormulaRecord::SetTableRecord(std::unique_ptr<TTableRecord> ARecord)
{
    // The formula takes ownership, and a table record set earlier is destroyed.
    FTableRecord = std::move(ARecord);
}

QByteArray TFormulaRecord::Tokens() const
{
    // Returns just the counted tokens. Extra bytes behind them are left out here, while
    // GetFormulaStr passes on everything from offset 22 together with the count.
    return ReadBytes(FormulaTokensPos, ReadWord(20));
}

// Replaces the formula only; the cached result stays as it was. The array is checked before the
// record is resized.
void TFormulaRecord::SetTokenArray(const QByteArray &ATokenArray)
{
    const int length = XlsTokenArrayLength(ATokenArray);
    SetDataSize(FormulaTokensPos + length);
    Write(ATokenArray.constData(), 20, 2 + length);
}

// Tells whether the cell merely points to a shared formula: the option is set and the first token
// is 0x01, followed by the row and then the column of the cell that formula is filed under. Token
// bytes 01 04 00 02 00 give row 4, column 2. On false the two output arguments are left unchanged.
bool TFormulaRecord::IsExprToken(std::uint16_t &ARefCol, std::uint16_t &ARefRow) const
{
    if (!(Options() & SharedFormulaOption) || DataSize() <= FormulaTokensPos || ReadByte(FormulaTokensPos) != 0x01)
        return false;
    ARefRow = ReadWord(FormulaTokensPos + 1);
    ARefCol = ReadWord(FormulaTokensPos + 3);
    return true;
}

QString TFormulaRecord::GetFormulaStr(const TGetNameEvent &AGetNameMethod) const
{
    return TokensToFormulaText(Data().mid(FormulaTokensPos), ReadWord(20), AGetNameMethod, Row(), Col());
}

// Converts whatever type the result has: true counts as -1, and text that is no number counts as
// 0.
double TFormulaRecord::AsNumber() const
{
    if (const double *number = std::get_if<double>(&FFormulaValue))
        return *number;
    if (const bool *value = std::get_if<bool>(&FFormulaValue))
        return *value ? -1 : 0;
    if (const QString *text = std::get_if<QString>(&FFormulaValue))
        return plat::TryStrToFloat(*text).value_or(0);
    return 0;
}

QString TFormulaRecord::AsString() const
{
    if (const double *number = std::get_if<double>(&FFormulaValue))
        return XlsNumberText(*number);
    if (const bool *value = std::get_if<bool>(&FFormulaValue))
        return *value ? QStringLiteral("True") : QStringLiteral("False");
    if (const QString *text = std::get_if<QString>(&FFormulaValue))
        return *text;
    return {};
}

bool TFormulaRecord::AsBoolean() const
{
    if (const bool *value = std::get_if<bool>(&FFormulaValue))
        return *value;
    // A number is true when it is not zero, and text is first read as a number, so "2" is true and
    // "abc" is false.
    return AsNumber() != 0;
}

void TMultipleValueRecord::Loaded()
{
    // The size test comes first because the last column is read from the record's final word. The
    // fixed part is 6 bytes: row, first column and last column. Three RK entries of 6 bytes for
    // columns 2 to 4 must make 6 + 18 = 24.
    if (DataSize() < 6 || LastCol() < FirstCol()
        || DataSize() != 6 + EntrySize() * (LastCol() - FirstCol() + 1))
        RaiseXlsInvalidRecord(ID());
}

// Entries start at offset 4, after row and first column. In a record for columns 2 to 4 with
// 6-byte entries, column 3 lies at 4 + 6 * 1 = 10. A column outside the range raises.
int TMultipleValueRecord::EntryPos(std::uint16_t ACol) const
{
    if (ACol < FirstCol() || ACol > LastCol())
        RaiseXlsReadFault();
    return 4 + EntrySize() * (ACol - FirstCol());
}

std::unique_ptr<TMulRKRecord> TMulRKRecord::CreateNew(std::uint16_t ARow, std::uint16_t AFirstCol,
                                                      std::uint16_t ALastCol)
{
    auto record = std::make_unique<TMulRKRecord>(XlsRecordID::MulRK, 6 + 6 * (ALastCol - AFirstCol + 1));
    record->WriteWord(0, ARow);
    record->WriteWord(2, AFirstCol);
    // The last column stands behind the entries, so its offset depends on the record's size.
    record->WriteWord(record->DataSize() - 2, ALastCol);
    return record;
}

std::unique_ptr<TCellRecord> TMulRKRecord::Extract(std::uint16_t ACol) const
{
    auto cell = TRKRecord::CreateNew(Row(), ACol, 0);
    // An entry is a format index followed by an RK value, laid out as in a single RK record from
    // offset 4. The copy therefore replaces both the format 0 and the value 0 that CreateNew put
    // there.
    cell->Write(Data().constData() + EntryPos(ACol), 4, 6);
    return cell;
}

std::unique_ptr<TCellRecord> TMulBlankRecord::Extract(std::uint16_t ACol) const
{
    // An entry here is the format index alone.
    return TBlankRecord::CreateNew(Row(), ACol, ReadWord(EntryPos(ACol)));
}

// The tokens follow a 10-byte head. The caller names the cell, because one shared formula serves
// many cells. Column comes before row in this signature but after it in the call below.
QString TShrFmlaRecord::GetFormulaStr(const TGetNameEvent &AGetNameMethod, int ACol, int ARow) const
{
    return TokensToFormulaText(Data().mid(10), TokenLen(), AGetNameMethod, ARow, ACol);
}

QString TStringRecord::Value() const
{
    TXlsContinuedReader reader(*this, 0);
    return TXlsString(2, reader).Value();
}

std::unique_ptr<TStringRecord> TStringRecord::CreateNew(const QString &AText)
{
    auto record = std::make_unique<TStringRecord>(GetXlsStringSize(2, AText));
    WriteXlsString(2, AText, record->MutableData());
    return record;
}

std::unique_ptr<TRowRecord> TRowRecord::CreateNew(std::uint16_t ARow, std::uint16_t AMinCol,
                                                  std::uint16_t AMaxCol, std::uint16_t AHeight, std::uint16_t AXF)
{
    auto record = std::make_unique<TRowRecord>(16);
    record->WriteWord(2, AMinCol);
    record->WriteWord(4, AMaxCol);
    // The height takes the low 15 bits; the top bit of that word is a flag of its own.
    record->WriteWord(6, AHeight & 0x7FFF);
    record->SetXF(AXF);
    record->WriteWord(0, ARow);
    record->ManualHeight();
    return record;
}

std::uint16_t TRowRecord::XF() const
{
    // The format word counts only when its option bit is set, and the index is in its low 12 bits.
    return (Options() & OptionHasXF) ? ReadWord(14) & 0x0FFF : 0;
}

void TRowRecord::SetXF(std::uint16_t AValue)
{
    std::uint16_t options = Options() | OptionAlwaysSet;
    // Format 0 means the row has none, so the option bit is cleared and XF returns 0. The other
    // option bits are kept.
    options = AValue != 0 ? (options | OptionHasXF) : (options & ~OptionHasXF);
    WriteWord(12, options);
    WriteWord(14, AValue);
}

std::unique_ptr<TDBCellRecord> TDBCellRecord::CreateNew(int ARowCount)
{
    return std::make_unique<TDBCellRecord>(4 + 2 * ARowCount);
}

std::unique_ptr<TIndexRecord> TIndexRecord::CreateNew(std::uint32_t AFirstRow, std::uint32_t ALastRow,
                                                      int ARowBlockCount)
{
    // The positions of the row blocks take 4 bytes each from offset 16; offset 12 is for the
    // position of the default column width record. Both are filled in later by the Fixed...
    // functions.
    auto record = std::make_unique<TIndexRecord>(16 + 4 * ARowBlockCount);
    record->WriteCardinal(4, AFirstRow);
    record->WriteCardinal(8, ALastRow);
    return record;
}

void TIndexRecord::Save(TXlsWriter &AWriter)
{
    // The position must be taken before the base class writes and moves it. Adding the 4-byte
    // record header to data offsets 12 and 16 gives start + 16 and start + 20.
    const std::int64_t start = AWriter.Position();
    FSavePosForDefCol = start + 16;
    FSavePosForDBCell = start + 20;
    TXlsRecord::Save(AWriter);
}

// Updates the record in memory and the copy already in the stream, so Save must have run before.
void TIndexRecord::FixedDefColWidthRecordPosition(TXlsWriter &AWriter, std::uint32_t APosition)
{
    WriteCardinal(12, APosition);
    AWriter.WriteCardinal(FSavePosForDefCol, APosition);
}

void TIndexRecord::FixedDBCellPosition(TXlsWriter &AWriter, int AIndex, std::uint32_t APosition)
{
    const int pos = 16 + 4 * AIndex;
    if (pos + 4 > DataSize())
        SetDataSize(pos + 4);
    WriteCardinal(pos, APosition);
    // For index 2 the position goes to data offset 24, which is start + 28 in the stream.
    AWriter.WriteCardinal(FSavePosForDBCell + 4 * AIndex, APosition);
}

std::unique_ptr<TDimensionsRecord> TDimensionsRecord::CreateNew(std::uint32_t AFirstRow, std::uint32_t ALastRow,
                                                                std::uint16_t AFirstCol, std::uint16_t ALastCol)
{
    auto record = std::make_unique<TDimensionsRecord>(14);
    record->WriteCardinal(0, AFirstRow);
    record->WriteCardinal(4, ALastRow);
    record->WriteWord(8, AFirstCol);
    record->WriteWord(10, ALastCol);
    return record;
}

std::unique_ptr<TColInfoRecord> TColInfoRecord::CreateNew(std::uint16_t AFirstCol, std::uint16_t ALastCol,
                                                          std::uint16_t AXF, std::uint16_t AWidth,
                                                          std::uint16_t AOptions)
{
    auto record = std::make_unique<TColInfoRecord>(12);
    record->WriteWord(0, AFirstCol);
    record->WriteWord(2, ALastCol);
    // In the record the width stands before the format index, the reverse of the parameter order.
    record->WriteWord(4, AWidth);
    record->WriteWord(6, AXF);
    record->WriteWord(8, AOptions);
    return record;
}

std::unique_ptr<TDefaultRowHeightRecord> TDefaultRowHeightRecord::CreateNew(std::uint16_t AOption,
                                                                            std::uint16_t AHeight)
{
    auto record = std::make_unique<TDefaultRowHeightRecord>(4);
    record->WriteWord(0, AOption);
    record->WriteWord(2, AHeight);
    return record;
}

std::unique_ptr<TDefaultColWidthRecord> TDefaultColWidthRecord::CreateNew(std::uint16_t AWidth)
{
    auto record = std::make_unique<TDefaultColWidthRecord>(2);
    record->WriteWord(0, AWidth);
    return record;
}

std::unique_ptr<TWindow2Record> TWindow2Record::CreateNew(std::uint16_t AOptions, std::uint16_t AFirstVisibleRow,
                                                          std::uint16_t AFirstVisibleCol,
                                                          std::uint16_t AGridLineColorIndex)
{
    auto record = std::make_unique<TWindow2Record>(18);
    record->WriteWord(0, AOptions);
    record->WriteWord(2, AFirstVisibleRow);
    record->WriteWord(4, AFirstVisibleCol);
    record->WriteWord(6, AGridLineColorIndex);
    return record;
}

void TWindow2Record::SetFlag(std::uint16_t AFlag, bool AValue)
{
    // Changes only the bits of AFlag and keeps the other options.
    SetOptions(AValue ? (Options() | AFlag) : (Options() & ~AFlag));
}

std::unique_ptr<TPaneRecord> TPaneRecord::CreateNew(std::uint16_t AVSplit, std::uint16_t AHSplit,
                                                    std::uint16_t AFirstRow, std::uint16_t AFirstCol)
{
    auto record = std::make_unique<TPaneRecord>(10);
    record->WriteWord(0, AVSplit);
    record->WriteWord(2, AHSplit);
    record->WriteWord(4, AFirstRow);
    record->WriteWord(6, AFirstCol);
    return record;
}

void TCellRangesRecord::Loaded()
{
    // The count comes from the file and is checked once here, so that Range can read any index
    // below it. Three ranges need 2 + 24 = 26 bytes; a longer record is accepted.
    if (2 + 8 * qint64(Count()) > DataSize())
        RaiseXlsReadFault();
}

// The count sits in front of the ranges, so those that remain keep their offsets when it changes.
void TCellRangesRecord::SetCount(std::uint16_t AValue)
{
    SetDataSize(2 + 8 * AValue);
    WriteWord(0, AValue);
}

TXlsCellRange TCellRangesRecord::Range(int AIndex) const
{
    // The index is not compared with the count here; the caller must keep it below Count.
    const int pos = 2 + 8 * AIndex;
    return {ReadWord(pos), ReadWord(pos + 2), ReadWord(pos + 4), ReadWord(pos + 6)};
}

void TCellRangesRecord::SetRange(int AIndex, std::uint16_t AFirstRow, std::uint16_t ALastRow,
                                 std::uint16_t AFirstCol, std::uint16_t ALastCol)
{
    const int pos = 2 + 8 * AIndex;
    WriteWord(pos, AFirstRow);
    WriteWord(pos + 2, ALastRow);
    WriteWord(pos + 4, AFirstCol);
    WriteWord(pos + 6, ALastCol);
}

void TCellRangesRecord::AddRange(std::uint16_t AFirstRow, std::uint16_t ALastRow, std::uint16_t AFirstCol,
                                 std::uint16_t ALastCol)
{
    // The old count is the new range's index, and SetCount must make room before SetRange writes.
    // From 2 ranges the record grows to 26 bytes and the new one starts at offset 18.
    const std::uint16_t index = Count();
    SetCount(index + 1);
    SetRange(index, AFirstRow, ALastRow, AFirstCol, ALastCol);
}

std::unique_ptr<TMergedCellsRecord> TMergedCellsRecord::CreateNew(std::uint16_t ACount)
{
    // Starts with the count word alone; SetCount then sizes the record for the ranges, which the
    // caller fills through SetRange.
    auto record = std::make_unique<TMergedCellsRecord>(2);
    record->SetCount(ACount);
    return record;
}

std::unique_ptr<TBOFRecord> TBOFRecord::CreateNew(std::uint16_t AType, std::uint16_t AVersion)
{
    auto record = std::make_unique<TBOFRecord>(16);
    // The version comes first in the record, although the type is the first parameter.
    record->WriteWord(0, AVersion);
    record->WriteWord(2, AType);
    return record;
}
