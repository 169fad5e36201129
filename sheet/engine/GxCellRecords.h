/*
 * Gives typed access to record payloads: each accessor reads or writes the bytes at an offset
 * directly, so there are no decoded copies to keep in step. The base classes work out where row,
 * column, XF and value lie for the sheet version, and the concrete cell records add the value's
 * type on top. Records with shared texts also derive from TGxShareStrLink and need AttachSST
 * before a text is read or set. Most classes have two ways in: inherited constructors that take an
 * ID and a size, and their own, which build a new record from values.
 */
#pragma once
// The records of a sheet block that carry cells and what is attached to
// them: cell values, notes and names, column texts, the items of control
// cells and floating shapes. Row and column records read the layout of the
// sheet version they came from and always write the newest one.

#include "GxDataRecord.h"
#include "GxValue.h"

#include <QtCore/QVariant>

struct TGxFormulaValue;
class IGxShareStrList;

// Row and column first: i32 each from version 0x0700 on, u16 each before.
// Reading a payload of 3 bytes or less raises EGxError "0x.. 记录无效".
class TGxBaseRowColRecord : public TGxDataRecord
{
public:
    TGxBaseRowColRecord(std::uint16_t AID, std::int32_t ADataSize);

    std::int32_t Row() const;
    // Writes an i32 at 0 whatever the version, and SetCol does so at 4, so both suit only a record
    // with the 8-byte prefix.
    void SetRow(std::int32_t AValue) { WriteInteger(0, AValue); }
    std::int32_t Col() const;
    void SetCol(std::int32_t AValue) { WriteInteger(4, AValue); }

protected:
    // Everything placed right behind row and column is found through this, which lets one getter
    // serve both prefix widths.
    int PrefixSize() const { return SheetVersion() >= 0x0700 ? 8 : 4; }
};

// Row, column, XF, cell type (from version 0x0800), then the value.
class TGxCellRecord : public TGxBaseRowColRecord
{
public:
    using TGxBaseRowColRecord::TGxBaseRowColRecord;

    std::uint16_t XF() const { return ReadWord(PrefixSize()); }
    // Unlike SetRow and SetCol this follows the version: offset 8 from 0x0700 on, 4 before.
    void SetXF(std::uint16_t AValue) { WriteWord(PrefixSize(), AValue); }
    // Before 0x0800 the value itself starts at 10 or earlier, so reading there would return value
    // bytes; 0 is reported instead, which is cellDefault.
    std::uint16_t CellType() const { return SheetVersion() >= 0x0800 ? ReadWord(10) : 0; }
    void SetCellType(std::uint16_t AValue) { WriteWord(10, AValue); }

    virtual TGxCellValueType ValueType() const = 0;
    // Empty except for the inline text record.
    virtual QVariant Value() const { return {}; }
    // Ignores the value unless overridden; a caller gets no sign that nothing was stored.
    virtual void SetValue(const QVariant &) {}
    // Meaningful for zvtString records only.
    virtual QString StringValue() const { return {}; }

protected:
    // A new record in the newest layout with AValueSize bytes of value data.
    TGxCellRecord(std::uint16_t AID, std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF,
                  std::uint16_t ACellType, int AValueSize);
    int ValueOffset() const;
};

// A cell without value bytes: the 12-byte head is the whole payload, so XF and cell type are all
// it adds to the position.
class TGxBlankRecord : public TGxCellRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0201;
    TGxBlankRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType)
        : TGxCellRecord(RecordID, ARow, ACol, AXF, ACellType, 0) {}
    using TGxCellRecord::TGxCellRecord;
    TGxCellValueType ValueType() const override { return zvtNull; }
};

class TGxNumberRecord : public TGxCellRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0203;
    TGxNumberRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType, long double AValue);
    using TGxCellRecord::TGxCellRecord;
    TGxCellValueType ValueType() const override { return zvtNumber; }
    // Through ValueOffset() the same getter finds the number at 6, 10 or 12, depending on the
    // sheet version.
    long double NumberValue() const { return ReadExtended(ValueOffset()); }
};

// Holds a whole number as an i32, 4 bytes against the 10 of TGxNumberRecord. ValueType() tells the
// two apart, and each has its own getter.
class TGxIntegerRecord : public TGxCellRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0002;
    TGxIntegerRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType, std::int32_t AValue);
    using TGxCellRecord::TGxCellRecord;
    TGxCellValueType ValueType() const override { return zvtInteger; }
    std::int32_t IntegerValue() const { return ReadInteger(ValueOffset()); }
};

class TGxBooleanRecord : public TGxCellRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2032;
    TGxBooleanRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType, bool AValue);
    using TGxCellRecord::TGxCellRecord;
    TGxCellValueType ValueType() const override { return zvtBoolean; }
    // The value is a single byte, the last one of a new 13-byte record.
    bool BooleanValue() const { return ReadBool(ValueOffset()); }
};

// The shared string table a record is attached to (not owned), and the
// texts behind the string indexes the record stores. Without a table every
// text reads empty and is stored as index 0.
class TGxShareStrLink
{
public:
    // The table has to outlive its use by the record, because texts are looked up in it at every
    // read. Attaching another table changes what the stored indexes mean, since they are not
    // translated.
    void AttachSST(IGxShareStrList *ASST) { FShareStrList = ASST; }

protected:
    QString SharedString(const TGxDataRecord &ARecord, int APos) const;
    void SetSharedString(TGxDataRecord &ARecord, int APos, const QString &AText) const;

private:
    IGxShareStrList *FShareStrList = nullptr;
};

// Joins a cell record with the string table link. The using line also passes on the protected
// constructor of TGxCellRecord, still protected, and the label and formula records build
// themselves through it.
class TGxCellBaseSSTRecord : public TGxCellRecord, public TGxShareStrLink
{
public:
    using TGxCellRecord::TGxCellRecord;

protected:
    // The link knows nothing of the payload, so these two hand it *this. They hide the link's
    // longer forms of the same name, hence the qualified calls.
    QString SharedString(int APos) const { return TGxShareStrLink::SharedString(*this, APos); }
    void SetSharedString(int APos, const QString &AText) { TGxShareStrLink::SetSharedString(*this, APos, AText); }
};

// A text cell that stores only a 4-byte table index, 16 bytes in all, however long the text is.
class TGxLabelSSTRecord : public TGxCellBaseSSTRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x00FD;
    TGxLabelSSTRecord(IGxShareStrList *ASST, std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF,
                      std::uint16_t ACellType, const QString &AValue);
    using TGxCellBaseSSTRecord::TGxCellBaseSSTRecord;
    TGxCellValueType ValueType() const override { return zvtString; }
    QString StringValue() const override { return SharedString(ValueOffset()); }
};

// Inline text; only read from older files.
class TGxLabelRecord : public TGxCellRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0204;
    TGxLabelRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType, const QString &AStr);
    using TGxCellRecord::TGxCellRecord;
    TGxCellValueType ValueType() const override { return zvtString; }
    QVariant Value() const override { return StringValue(); }
    // The variant is turned into text first, so a number is stored as its digits, and a variant
    // with no string form as an empty text.
    void SetValue(const QVariant &AValue) override { WriteTextAtEnd(ValueOffset(), AValue.toString()); }
    QString StringValue() const override { return ReadText(ValueOffset()); }
};

// Cached result kind u16, 14 bytes of result, then the formula text.
class TGxFormulaRecord : public TGxCellBaseSSTRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0006;
    TGxFormulaRecord(std::int32_t ARow, std::int32_t ACol, std::uint16_t AXF, std::uint16_t ACellType,
                     const QString &AFormula);
    using TGxCellBaseSSTRecord::TGxCellBaseSSTRecord;
    TGxCellValueType ValueType() const override { return zvtFormula; }

    // Skips the 2-byte kind and the 14 result bytes: 12 + 16 = 28 in the newest layout, 22 or 26
    // in the older ones.
    QString Formula() const { return ReadText(ValueOffset() + 16); }
    // One of the fv constants that FormulaValue() switches on; it decides how the 14 bytes after
    // it are to be read.
    std::uint16_t ResultValueType() const { return ReadWord(ValueOffset()); }
    void SetFormulaFloatValue(long double AValue);
    void SetFormulaBooleanValue(bool AValue);
    void SetFormulaStringValue(const QString &AValue);
    // Decodes the cached result only; nothing is calculated here. A string result also needs the
    // table attached.
    TGxFormulaValue FormulaValue() const;

private:
    void ClearResult(std::uint16_t AKind);
};

// Written by no one; readers skip it.
class TGxCheckBoxCellRecord : public TGxCellRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2001;
    using TGxCellRecord::TGxCellRecord;
    TGxCellValueType ValueType() const override { return zvtInteger; }
    // This offset and the caption's 11 are constants and do not go through ValueOffset(); 10 is
    // where a value starts in the 0x0700 layout.
    bool Checked() const { return ReadBool(10); }
    QString Caption() const { return ReadText(11); }
    QString GroupName() const;
};

// Row, column, then one text16.
class TGxRowColStringRecord : public TGxBaseRowColRecord
{
public:
    TGxRowColStringRecord(std::uint16_t AID, std::int32_t ARow, std::int32_t ACol, const QString &AStr);
    using TGxBaseRowColRecord::TGxBaseRowColRecord;
    // The text directly follows the prefix, at 8 or at 4. New records have it at 8, where the
    // constructor writes it.
    QString StringValue() const { return ReadText(PrefixSize()); }
};

// Makes a separate type for each ID, so that the aliases below share one layout and still have
// their own RecordID. Two aliases with the same ID would be one and the same type.
template<std::uint16_t Id>
class TGxRowColStringRecordOf : public TGxRowColStringRecord
{
public:
    static constexpr std::uint16_t RecordID = Id;
    TGxRowColStringRecordOf(std::int32_t ARow, std::int32_t ACol, const QString &AStr)
        : TGxRowColStringRecord(Id, ARow, ACol, AStr) {}
    using TGxRowColStringRecord::TGxRowColStringRecord;
};

using TGxTagRecord = TGxRowColStringRecordOf<0x2002>;
using TGxHintRecord = TGxRowColStringRecordOf<0x2003>;
using TGxPostilRecord = TGxRowColStringRecordOf<0x2004>;
using TGxCellNameRecord = TGxRowColStringRecordOf<0x2010>;
using TGxCellFieldNameRecord = TGxRowColStringRecordOf<0x2027>;

class TGxCellImageIndexRecord : public TGxBaseRowColRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2030;
    TGxCellImageIndexRecord(std::int32_t ARow, std::int32_t ACol, std::int32_t AValue);
    using TGxBaseRowColRecord::TGxBaseRowColRecord;
    // Found behind the prefix, at 4 or 8; the constructor builds the newest form with the value at
    // 8 and 12 bytes in all.
    std::int32_t Value() const { return ReadInteger(PrefixSize()); }
};

// A column index, then one text16.
class TGxIndexStringRecord : public TGxDataRecord
{
public:
    TGxIndexStringRecord(std::uint16_t AID, std::int32_t AIndex, const QString &AStr);
    using TGxDataRecord::TGxDataRecord;
    // There is no row here and so no version-dependent prefix: the index is an i32 at 0 in every
    // version.
    std::int32_t IndexValue() const { return ReadInteger(0); }
    QString StrValue() const { return ReadText(4); }
    // The constructor uses this as well, so the offset of the text is set here and in StrValue()
    // only.
    void SetStrValue(const QString &AValue) { WriteTextAtEnd(4, AValue); }
};

template<std::uint16_t Id>
class TGxIndexStringRecordOf : public TGxIndexStringRecord
{
public:
    static constexpr std::uint16_t RecordID = Id;
    TGxIndexStringRecordOf(std::int32_t AIndex, const QString &AStr) : TGxIndexStringRecord(Id, AIndex, AStr) {}
    using TGxIndexStringRecord::TGxIndexStringRecord;
};

using TGxColNameRecord = TGxIndexStringRecordOf<0x2011>;
using TGxColTagRecord = TGxIndexStringRecordOf<0x2022>;
using TGxColFormulaRecord = TGxIndexStringRecordOf<0x2023>;
using TGxColFieldNameRecord = TGxIndexStringRecordOf<0x2029>;

// Row and column of a control cell; texts are shared string indexes.
class TGxStringsDataRecord : public TGxBaseRowColRecord, public TGxShareStrLink
{
public:
    using TGxBaseRowColRecord::TGxBaseRowColRecord;

protected:
    // ASize is the whole payload, the 8 bytes of row and column included; the fields of the
    // derived records start at 8.
    TGxStringsDataRecord(std::uint16_t AID, std::int32_t ARow, std::int32_t ACol, std::int32_t ASize);
    QString SharedString(int APos) const { return TGxShareStrLink::SharedString(*this, APos); }
    void SetSharedString(int APos, const QString &AText) { TGxShareStrLink::SetSharedString(*this, APos, AText); }
    // An item's value index, then its key index.
    void GetItemAt(int APos, QString &AValue, QString &AKey) const;
    void SetItemAt(int APos, const QString &AValue, const QString &AKey);
};

// Fields from 8 on: flags i32, selection u16 at 12, item count i32 at 16, drop count u16 at 20,
// data source index at 22, items from 34. The constructor fills in only position and count; the
// rest is up to the setters.
class TGxComboBoxDataRecord : public TGxStringsDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x200B;
    TGxComboBoxDataRecord(std::int32_t ARow, std::int32_t ACol, std::int32_t AItemCount);
    using TGxStringsDataRecord::TGxStringsDataRecord;

    bool AllowInsertText() const { return ReadInteger(8) & 1; }
    // Touches bit 0 alone, so the other flag bits survive: 6 becomes 7 when set, and 7 becomes 6
    // when cleared.
    void SetAllowInsertText(bool AValue) { WriteInteger(8, AValue ? ReadInteger(8) | 1 : ReadInteger(8) & ~1); }
    // -1 for none.
    int SelectIndex() const { return ReadWord(12) == 0xFFFF ? -1 : ReadWord(12); }
    // Every negative value is stored as 0xFFFF, so usable indexes run from 0 to 65534; 65535 would
    // read back as -1.
    void SetSelectIndex(int AValue) { WriteWord(12, AValue < 0 ? 0xFFFF : std::uint16_t(AValue)); }
    std::int32_t ItemCount() const { return ReadInteger(16); }
    std::uint16_t DropItemCount() const { return ReadWord(20); }
    void SetDropItemCount(std::uint16_t AValue) { WriteWord(20, AValue); }
    QString DataSource() const { return SharedString(22); }
    void SetDataSource(const QString &AValue) { SetSharedString(22, AValue); }
    void GetItem(int I, QString &AValue, QString &AKey) const { GetItemAt(34 + 8 * I, AValue, AKey); }
    void SetItem(int I, const QString &AValue, const QString &AKey) { SetItemAt(34 + 8 * I, AValue, AKey); }
};

// Has no items, just two string indexes behind the position: caption at 12 and group name at 16,
// which end the 20 bytes exactly.
class TGxCheckBoxDataRecord : public TGxStringsDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x200C;
    TGxCheckBoxDataRecord(std::int32_t ARow, std::int32_t ACol) : TGxStringsDataRecord(RecordID, ARow, ACol, 20) {}
    using TGxStringsDataRecord::TGxStringsDataRecord;

    QString Caption() const { return SharedString(12); }
    void SetCaption(const QString &AValue) { SetSharedString(12, AValue); }
    QString GroupName() const { return SharedString(16); }
    void SetGroupName(const QString &AValue) { SetSharedString(16, AValue); }
};

// Selection, item count and column count are u16 at 12, 14 and 18, and the items start at 20. The
// count is fixed by the constructor because it sets the payload size; there is no setter for it.
class TGxMultiColumnBoxDataRecord : public TGxStringsDataRecord
{
public:
    TGxMultiColumnBoxDataRecord(std::uint16_t AID, std::int32_t ARow, std::int32_t ACol, std::uint16_t AItemCount);
    using TGxStringsDataRecord::TGxStringsDataRecord;

    // Returned as stored: unlike in the combo box record, 0xFFFF comes back as 65535 and not as
    // -1.
    std::uint16_t SelectIndex() const { return ReadWord(12); }
    void SetSelectIndex(std::uint16_t AValue) { WriteWord(12, AValue); }
    std::uint16_t ItemCount() const { return ReadWord(14); }
    std::uint16_t ColumnCount() const { return ReadWord(18); }
    void SetColumnCount(std::uint16_t AValue) { WriteWord(18, AValue); }
    void GetItem(int I, QString &AValue, QString &AKey) const { GetItemAt(20 + 8 * I, AValue, AKey); }
    void SetItem(int I, const QString &AValue, const QString &AKey) { SetItemAt(20 + 8 * I, AValue, AKey); }
};

// Same scheme as the text records: one layout, with a type and RecordID for each alias.
template<std::uint16_t Id>
class TGxMultiColumnBoxDataRecordOf : public TGxMultiColumnBoxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = Id;
    TGxMultiColumnBoxDataRecordOf(std::int32_t ARow, std::int32_t ACol, std::uint16_t AItemCount)
        : TGxMultiColumnBoxDataRecord(Id, ARow, ACol, AItemCount) {}
    using TGxMultiColumnBoxDataRecord::TGxMultiColumnBoxDataRecord;
};

using TGxRadioBoxDataRecord = TGxMultiColumnBoxDataRecordOf<0x200D>;
using TGxMultiCheckBoxDataRecord = TGxMultiColumnBoxDataRecordOf<0x2034>;

// Stored as one byte in the shape record, so the order of the names fixes the stored values 0, 1
// and 2.
enum TGxGridShapeAnchorType : std::uint8_t { satAnchorPos, satAnchorPosSize, satAnchorNone };

// 57 bytes of placement, then the shape factory's name and the shape's own
// saved state as texts.
class TGxShapeRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2033;
    // Image index 4 bytes, anchor type 1, four anchor pairs 32 and z-order 4 make 41; the
    // accessors here leave bytes 41 to 56 alone. The class name starts right at 57.
    static constexpr int FixedSize = 57;
    TGxShapeRecord(const QString &AShapeClassName, const QString &AShapeData);
    using TGxDataRecord::TGxDataRecord;

    std::int32_t ImageIndex() const { return ReadInteger(0); }
    void SetImageIndex(std::int32_t AValue) { WriteInteger(0, AValue); }
    // The byte is cast without a range check, so a caller that switches on the result should
    // expect values beyond the three names.
    TGxGridShapeAnchorType AnchorType() const { return TGxGridShapeAnchorType(ReadByte(4)); }
    void SetAnchorType(TGxGridShapeAnchorType AValue) { Writebyte(4, AValue); }
    // Pairs of i32: AIndex 0 the top-left cell (column, row), 1 the offset in
    // it, 2 the bottom-right cell, 3 the offset in it.
    std::int32_t AnchorX(int AIndex) const { return ReadInteger(5 + 8 * AIndex); }
    std::int32_t AnchorY(int AIndex) const { return ReadInteger(9 + 8 * AIndex); }
    void SetAnchor(int AIndex, std::int32_t AX, std::int32_t AY);
    // Follows the last anchor pair, which ends at 36.
    std::int32_t ZOrder() const { return ReadInteger(37); }
    void SetZOrder(std::int32_t AValue) { WriteInteger(37, AValue); }
    QString ShapeClassName() const;
    QString ShapeData() const;
};

// The older form of a floating picture; only read.
class TGxImageShapeRecord : public TGxShapeRecord
{
public:
    // Differs from the base in its ID only. The inherited two-text constructor still passes
    // 0x2033, so it does not make a record of this kind.
    static constexpr std::uint16_t RecordID = 0x2026;
    using TGxShapeRecord::TGxShapeRecord;
};
