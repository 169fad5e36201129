/*
 * Builds new cell, text, control and shape records field by field into a byte payload, and reads
 * back the parts that take more than one step. Constructors pass the size of the fixed part to the
 * base class, write the fields at their offsets, and add inline texts last because those have no
 * fixed length. Offsets that differ between sheet versions go through PrefixSize() and
 * ValueOffset(). Shared texts go through TGxShareStrLink, which puts a table index in the payload
 * instead of the characters.
 */
#include "GxCellRecords.h"

#include "GxError.h"
#include "GxFormulaValue.h"
#include "GxShareStrList.h"

namespace {

// Head of a cell record in the newest layout: row 4 bytes, column 4, XF 2 and cell type 2, so the
// value starts at 12.
constexpr int NewValueOffset = 12;
// One area for every result kind; an extended number takes 10 of the 14 bytes, a string index 4.
// Formula() has 2 + 14 written out as 16, so the two must change together.
constexpr int FormulaResultSize = 14;

} // namespace

TGxBaseRowColRecord::TGxBaseRowColRecord(std::uint16_t AID, std::int32_t ADataSize)
    : TGxDataRecord(AID, ADataSize)
{
    // Four bytes hold the smallest row and column pair, two u16. The ID is printed without leading
    // zeros: 0x0203 gives "0x203 记录无效".
    if (ADataSize <= 3)
        throw EGxError(QStringLiteral("0x%1 记录无效").arg(QString::number(AID, 16).toUpper()));
}

std::int32_t TGxBaseRowColRecord::Row() const
{
    return PrefixSize() == 8 ? ReadInteger(0) : ReadWord(0);
}

std::int32_t TGxBaseRowColRecord::Col() const
{
    return PrefixSize() == 8 ? ReadInteger(4) : ReadWord(2);
}

TGxCellRecord::TGxCellRecord(std::uint16_t AID, std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF,
                             std::uint16_t ACellType, int AValueSize)
    : TGxBaseRowColRecord(AID, NewValueOffset + AValueSize)
{
    // Row, column and cell type go to the fixed offsets 0, 4 and 10, while SetXF and ValueOffset()
    // follow SheetVersion(). The record must therefore report 0x0800 or later here; at 0x0700 the
    // value would start at 10, on top of the cell type.
    SetRow(ARow);
    SetCol(ACol);
    SetXF(AXF);
    SetCellType(ACellType);
}

int TGxCellRecord::ValueOffset() const
{
    // The offset is the prefix plus the 2-byte XF, plus 2 more for the cell type where there is
    // one: 8 + 2 + 2 = 12, 8 + 2 = 10, 4 + 2 = 6.
    if (SheetVersion() >= 0x0800)
        return NewValueOffset;
    return SheetVersion() >= 0x0700 ? 10 : 6;
}

// The extended value takes 10 bytes, so the payload is 12 + 10 = 22; integer and boolean records
// come to 16 and 13 the same way.
TGxNumberRecord::TGxNumberRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType,
                                 long double AValue)
    : TGxCellRecord(RecordID, ARow, ACol, AXF, ACellType, 10)
{
    WriteExtended(ValueOffset(), AValue);
}

TGxIntegerRecord::TGxIntegerRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType,
                                   std::int32_t AValue)
    : TGxCellRecord(RecordID, ARow, ACol, AXF, ACellType, 4)
{
    WriteInteger(ValueOffset(), AValue);
}

TGxBooleanRecord::TGxBooleanRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType,
                                   bool AValue)
    : TGxCellRecord(RecordID, ARow, ACol, AXF, ACellType, 1)
{
    WriteBool(ValueOffset(), AValue);
}

QString TGxShareStrLink::SharedString(const TGxDataRecord &ARecord, int APos) const
{
    return FShareStrList ? FShareStrList->GetString(ARecord.ReadInteger(APos)) : QString();
}

// Const because the link itself stays as it is; what changes is the record passed in and the table
// behind the pointer.
void TGxShareStrLink::SetSharedString(TGxDataRecord &ARecord, int APos, const QString &AText) const
{
    ARecord.WriteInteger(APos, FShareStrList ? FShareStrList->Add(AText) : 0);
}

TGxLabelSSTRecord::TGxLabelSSTRecord(IGxShareStrList *ASST, std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF,
                                     std::uint16_t ACellType, const QString &AValue)
    : TGxCellBaseSSTRecord(RecordID, ARow, ACol, AXF, ACellType, 4)
{
    // Must come before the text is set: with no table attached yet, index 0 would be stored and
    // AValue lost.
    AttachSST(ASST);
    SetSharedString(ValueOffset(), AValue);
}

TGxLabelRecord::TGxLabelRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType,
                               const QString &AStr)
    : TGxCellRecord(RecordID, ARow, ACol, AXF, ACellType, 0)
{
    WriteTextAtEnd(ValueOffset(), AStr);
}

TGxFormulaRecord::TGxFormulaRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType,
                                   const QString &AFormula)
    : TGxCellBaseSSTRecord(RecordID, ARow, ACol, AXF, ACellType, 2 + FormulaResultSize)
{
    // In the newest layout the kind is at 12, the result at 14 to 27 and the formula text from 28.
    // Kind and result are left to the SetFormula... methods.
    WriteTextAtEnd(ValueOffset() + 2 + FormulaResultSize, AFormula);
}

void TGxFormulaRecord::ClearResult(std::uint16_t AKind)
{
    // Zeroing all 14 bytes keeps a shorter result from leaving parts of a longer one behind: a
    // string index after a number overwrites only 4 of its 10 bytes.
    const char zeros[FormulaResultSize] = {};
    WriteWord(ValueOffset(), AKind);
    Write(zeros, ValueOffset() + 2, FormulaResultSize);
}

void TGxFormulaRecord::SetFormulaFloatValue(long double AValue)
{
    ClearResult(fvNumber);
    WriteExtended(ValueOffset() + 2, AValue);
}

void TGxFormulaRecord::SetFormulaBooleanValue(bool AValue)
{
    ClearResult(fvBoolean);
    WriteBool(ValueOffset() + 2, AValue);
}

void TGxFormulaRecord::SetFormulaStringValue(const QString &AValue)
{
    ClearResult(fvString);
    // The constructor attaches no table, so AttachSST has to be called before this for the text to
    // be kept.
    SetSharedString(ValueOffset() + 2, AValue);
}

TGxFormulaValue TGxFormulaRecord::FormulaValue() const
{
    TGxFormulaValue value;
    const int at = ValueOffset() + 2;
    switch (ResultValueType()) {
    case fvNumber: SetFormulaNumber(value, ReadExtended(at)); break;
    case fvString: SetFormulaString(value, SharedString(at)); break;
    case fvBoolean: SetFormulaBoolean(value, ReadBool(at)); break;
    // Any other kind returns the value as it was default constructed.
    default: break;
    }
    return value;
}

QString TGxCheckBoxCellRecord::GroupName() const
{
    int next = 0;
    // The caption is read only to learn where it ends; the group name follows directly at that
    // position.
    ReadText(11, TGxCountWidth::cw16, &next);
    return ReadText(next);
}

TGxRowColStringRecord::TGxRowColStringRecord(std::uint16_t AID, std::int32_t ARow, std::int32_t ACol,
                                             const QString &AStr)
    : TGxBaseRowColRecord(AID, 8)
{
    SetRow(ARow);
    SetCol(ACol);
    WriteTextAtEnd(8, AStr);
}

TGxCellImageIndexRecord::TGxCellImageIndexRecord(std::int32_t ARow, std::int32_t ACol, std::int32_t AValue)
    : TGxBaseRowColRecord(RecordID, 12)
{
    SetRow(ARow);
    SetCol(ACol);
    WriteInteger(8, AValue);
}

TGxIndexStringRecord::TGxIndexStringRecord(std::uint16_t AID, std::int32_t AIndex, const QString &AStr)
    : TGxDataRecord(AID, 4)
{
    // The index fills bytes 0 to 3, which is why the text starts at 4.
    WriteInteger(0, AIndex);
    SetStrValue(AStr);
}

TGxStringsDataRecord::TGxStringsDataRecord(std::uint16_t AID, std::int32_t ARow, std::int32_t ACol, std::int32_t ASize)
    : TGxBaseRowColRecord(AID, ASize)
{
    SetRow(ARow);
    SetCol(ACol);
}

void TGxStringsDataRecord::GetItemAt(int APos, QString &AValue, QString &AKey) const
{
    AValue = SharedString(APos);
    AKey = SharedString(APos + 4);
}

void TGxStringsDataRecord::SetItemAt(int APos, const QString &AValue, const QString &AKey)
{
    SetSharedString(APos, AValue);
    SetSharedString(APos + 4, AKey);
}

// 34 bytes before the items, 8 for each item and 4 after them: two items give 54 bytes, with the
// items at 34 to 49. The max keeps a negative count from shrinking the fixed part.
TGxComboBoxDataRecord::TGxComboBoxDataRecord(std::int32_t ARow, std::int32_t ACol, std::int32_t AItemCount)
    : TGxStringsDataRecord(RecordID, ARow, ACol, 38 + 8 * std::max(AItemCount, 0))
{
    WriteInteger(16, AItemCount);
}

// 20 bytes before the items, 8 for each and 4 after them: three items give 48 bytes, with the
// items at 20 to 43.
TGxMultiColumnBoxDataRecord::TGxMultiColumnBoxDataRecord(std::uint16_t AID, std::int32_t ARow, std::int32_t ACol,
                                                         std::uint16_t AItemCount)
    : TGxStringsDataRecord(AID, ARow, ACol, 24 + 8 * AItemCount)
{
    WriteWord(14, AItemCount);
}

TGxShapeRecord::TGxShapeRecord(const QString &AShapeClassName, const QString &AShapeData)
    : TGxDataRecord(RecordID, FixedSize)
{
    SetImageIndex(-1);
    WriteTextAtEnd(FixedSize, AShapeClassName);
    // DataSize() is now the end of the class name, so the two texts lie back to back; swapping
    // these writes would swap what the two getters return.
    WriteTextAtEnd(DataSize(), AShapeData);
}

void TGxShapeRecord::SetAnchor(int AIndex, std::int32_t AX, std::int32_t AY)
{
    // Index 0 writes at 5 and 9, index 3 at 29 and 33. An index of 4 would reach 37, where the
    // z-order is, so AIndex has to stay within 0 to 3.
    WriteInteger(5 + 8 * AIndex, AX);
    WriteInteger(9 + 8 * AIndex, AY);
}

QString TGxShapeRecord::ShapeClassName() const
{
    // A record that ends with the placement bytes has no texts to read, so the name is empty
    // instead of a read past the end.
    return DataSize() <= FixedSize ? QString() : ReadText(FixedSize);
}

QString TGxShapeRecord::ShapeData() const
{
    if (DataSize() <= FixedSize)
        return {};
    int next = 0;
    ReadText(FixedSize, TGxCountWidth::cw16, &next);
    return ReadText(next);
}
