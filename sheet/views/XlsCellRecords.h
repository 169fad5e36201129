#pragma once
// The record classes of a BIFF8 worksheet substream: cells and their values,
// multiple-value records, formulas, rows and their index, sizes, window,
// pane, merged ranges and protection. Accessors read and write fields at
// fixed offsets of the data block (bounds-checked, see TXlsRecord); each
// CreateNew builds a complete record for writing.

#include "XlsFormulaDecoder.h"
#include "XlsRecord.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace VnXlsClasses {
class TShareStrList;
}

// A cell value: empty, a number, a Boolean or a text.
using TXlsVariant = std::variant<std::monostate, double, bool, QString>;

enum class TExcelCellValueType { evtBlank, evtNumber, evtString, evtBoolean, evtError };

// The RK encoding of a number (a 30-bit integer or the upper 30 bits of a
// double, either optionally times 100).
double DecodeRK(std::uint32_t ARK);
std::optional<std::uint32_t> EncodeRK(double AValue);

// Row at 0, column at 2. A data block of 3 bytes or fewer raises "0x%X 记录无效".
class TBaseRowColRecord : public TXlsRecord
{
public:
    TBaseRowColRecord(std::uint16_t AID, std::int32_t ADataSize);

    std::uint16_t Row() const { return ReadWord(0); }
    void SetRow(std::uint16_t AValue) { WriteWord(0, AValue); }
    std::uint16_t Col() const { return ReadWord(2); }
    void SetCol(std::uint16_t AValue) { WriteWord(2, AValue); }
};

// A cell: its XF at 4 and its value.
class TCellRecord : public TBaseRowColRecord
{
public:
    using TBaseRowColRecord::TBaseRowColRecord;

    std::uint16_t XF() const { return ReadWord(4); }
    void SetXF(std::uint16_t AValue) { WriteWord(4, AValue); }

    virtual void SetValue(const TXlsVariant &) {}
    virtual TXlsVariant Value() const { return {}; }
    virtual double AsNumber() const { return 0; }
    virtual QString AsString() const { return {}; }
    virtual bool AsBoolean() const { return false; }
    virtual TExcelCellValueType ValueType() const = 0;
    virtual bool IsFormula() const { return false; }

protected:
    void InitCell(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF);
};

class TBlankRecord : public TCellRecord
{
public:
    using TCellRecord::TCellRecord;
    static std::unique_ptr<TBlankRecord> CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF);

    TExcelCellValueType ValueType() const override { return TExcelCellValueType::evtBlank; }
};

// A number cell; its text is the 15-digit general form.
class TNumberRecord : public TCellRecord
{
public:
    using TCellRecord::TCellRecord;
    static std::unique_ptr<TNumberRecord> CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF,
                                                    double AValue);

    void SetValue(const TXlsVariant &AValue) override;
    TXlsVariant Value() const override { return AsNumber(); }
    double AsNumber() const override { return ReadDouble(6); }
    QString AsString() const override;
    TExcelCellValueType ValueType() const override { return TExcelCellValueType::evtNumber; }
};

// A number cell in RK form. Setting a value that has no RK form raises
// EConvertError(`无效的单元格值: "%s"`).
class TRKRecord : public TCellRecord
{
public:
    using TCellRecord::TCellRecord;
    static std::unique_ptr<TRKRecord> CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF);

    std::uint32_t RK() const { return ReadCardinal(6); }
    void SetValue(const TXlsVariant &AValue) override;
    TXlsVariant Value() const override { return AsNumber(); }
    double AsNumber() const override { return DecodeRK(RK()); }
    QString AsString() const override;
    TExcelCellValueType ValueType() const override { return TExcelCellValueType::evtNumber; }
};

// A text cell holding its own string (2-byte count at 6).
class TLabelRecord : public TCellRecord
{
public:
    using TCellRecord::TCellRecord;
    static std::unique_ptr<TLabelRecord> CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF,
                                                   const QString &AText);

    void SetValue(const TXlsVariant &AValue) override;
    TXlsVariant Value() const override { return AsString(); }
    QString AsString() const override { return ReadXlsString(2, *this, 6); }
    TExcelCellValueType ValueType() const override { return TExcelCellValueType::evtString; }
};

// A text cell naming an entry of the shared string table (32-bit index at 6).
// An index past the table reads as the empty text.
class TLabelSSTRecord : public TCellRecord
{
public:
    using TCellRecord::TCellRecord;
    static std::unique_ptr<TLabelSSTRecord> CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF,
                                                      std::uint32_t ASST);

    void AttactShareStrList(const VnXlsClasses::TShareStrList *AList) { FShareStrList = AList; }
    std::uint32_t SST() const { return ReadCardinal(6); }
    void SetSST(std::uint32_t AValue) { WriteCardinal(6, AValue); }
    TXlsVariant Value() const override { return AsString(); }
    QString AsString() const override;
    TExcelCellValueType ValueType() const override { return TExcelCellValueType::evtString; }

private:
    const VnXlsClasses::TShareStrList *FShareStrList = nullptr;
};

// A Boolean (byte 7 = 0) or an error code (byte 7 = 1) in byte 6.
class TBoolErrRecord : public TCellRecord
{
public:
    using TCellRecord::TCellRecord;
    static std::unique_ptr<TBoolErrRecord> CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF,
                                                     bool AValue);
    // An error cell of the code (0x07 "#DIV/0!").
    static std::unique_ptr<TBoolErrRecord> CreateError(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF,
                                                       std::uint8_t ACode);

    void SetValue(const TXlsVariant &AValue) override;
    // An error cell's value is its error text.
    TXlsVariant Value() const override;
    double AsNumber() const override { return ReadByte(6); }
    QString AsString() const override;
    bool AsBoolean() const override { return ReadByte(6) != 0; }
    TExcelCellValueType ValueType() const override;
};

// The BIFF2 integer cell: an unsigned 16-bit value at 7.
class TIntegerRecord : public TCellRecord
{
public:
    using TCellRecord::TCellRecord;

    TXlsVariant Value() const override { return AsNumber(); }
    double AsNumber() const override { return ReadWord(7); }
    QString AsString() const override { return QString::number(ReadWord(7)); }
    TExcelCellValueType ValueType() const override { return TExcelCellValueType::evtNumber; }
};

class TTableRecord : public TXlsRecord
{
public:
    explicit TTableRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Table, ADataSize) {}
};

// A formula cell: cached result at 6, options at 14, token length at 20 and
// the tokens from 22. The cached result is decoded once the record is read;
// a string result waits for the STRING record the reader joins to it.
class TFormulaRecord : public TCellRecord
{
public:
    static constexpr std::uint16_t SharedFormulaOption = 0x0008;

    TFormulaRecord(std::uint16_t AID, std::int32_t ADataSize);
    ~TFormulaRecord() override;
    // ATokenArray: a 16-bit length and that many token bytes.
    static std::unique_ptr<TFormulaRecord> CreateNew(std::uint16_t ARow, std::uint16_t ACol, std::uint16_t AXF,
                                                     double AValue, const QByteArray &ATokenArray);

    void Loaded() override;
    std::uint16_t Options() const { return ReadWord(14); }
    const TXlsVariant &FormulaValue() const { return FFormulaValue; }
    void SetFormulaValue(const TXlsVariant &AValue) { FFormulaValue = AValue; }
    // The text of the STRING record that belongs to this formula.
    void SetStringResult(const QString &AText)
    {
        FFormulaValue = AText;
        FStringRead = true;
    }
    bool ResultIsStr() const { return FResultIsStr; }
    // A text result whose STRING record has not been read yet.
    bool AwaitsString() const { return FResultIsStr && !FStringRead; }
    TTableRecord *TableRecord() const { return FTableRecord.get(); }
    void SetTableRecord(std::unique_ptr<TTableRecord> ARecord);
    // The token bytes (without their length word).
    QByteArray Tokens() const;
    void SetTokenArray(const QByteArray &ATokenArray);
    // A cell of a shared formula: true with the cell the SHRFMLA is anchored at.
    bool IsExprToken(std::uint16_t &ARefCol, std::uint16_t &ARefRow) const;
    // The formula text of the tokens, for this record's own cell.
    QString GetFormulaStr(const TGetNameEvent &AGetNameMethod) const;

    void SetValue(const TXlsVariant &AValue) override { FFormulaValue = AValue; }
    TXlsVariant Value() const override { return FFormulaValue; }
    double AsNumber() const override;
    QString AsString() const override;
    bool AsBoolean() const override;
    TExcelCellValueType ValueType() const override { return FValueType; }
    bool IsFormula() const override { return true; }

private:
    TXlsVariant FFormulaValue;
    std::unique_ptr<TTableRecord> FTableRecord;
    TExcelCellValueType FValueType = TExcelCellValueType::evtNumber;
    bool FResultIsStr = false;
    bool FStringRead = false;
};

// MULRK and MULBLANK: row at 0, first column at 2, last column in the last
// two bytes. A range that is reversed or disagrees with the data size raises
// "0x%X 记录无效" when read.
class TMultipleValueRecord : public TXlsRecord
{
public:
    using TXlsRecord::TXlsRecord;

    std::uint16_t Row() const { return ReadWord(0); }
    std::uint16_t FirstCol() const { return ReadWord(2); }
    std::uint16_t LastCol() const { return ReadWord(DataSize() - 2); }
    void Loaded() override;
    // A new single-cell record for ACol (FirstCol to LastCol).
    virtual std::unique_ptr<TCellRecord> Extract(std::uint16_t ACol) const = 0;

protected:
    virtual int EntrySize() const = 0;
    int EntryPos(std::uint16_t ACol) const;
};

class TMulRKRecord : public TMultipleValueRecord
{
public:
    using TMultipleValueRecord::TMultipleValueRecord;
    static std::unique_ptr<TMulRKRecord> CreateNew(std::uint16_t ARow, std::uint16_t AFirstCol,
                                                   std::uint16_t ALastCol);

    std::unique_ptr<TCellRecord> Extract(std::uint16_t ACol) const override;

protected:
    int EntrySize() const override { return 6; }
};

class TMulBlankRecord : public TMultipleValueRecord
{
public:
    using TMultipleValueRecord::TMultipleValueRecord;

    std::unique_ptr<TCellRecord> Extract(std::uint16_t ACol) const override;

protected:
    int EntrySize() const override { return 2; }
};

// The tokens a range of formula cells shares.
class TShrFmlaRecord : public TXlsRecord
{
public:
    explicit TShrFmlaRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::ShrFmla, ADataSize) {}

    std::uint16_t FirstRow() const { return ReadWord(0); }
    std::uint16_t LastRow() const { return ReadWord(2); }
    std::uint8_t FirstCol() const { return ReadByte(4); }
    std::uint8_t LastCol() const { return ReadByte(5); }
    std::uint16_t TokenLen() const { return ReadWord(8); }
    QByteArray Tokens() const { return ReadBytes(10, TokenLen()); }
    // The formula text of the shared tokens for the cell (ACol, ARow).
    QString GetFormulaStr(const TGetNameEvent &AGetNameMethod, int ACol, int ARow) const;
};

// The cached text of the formula before it (2-byte count at 0).
class TStringRecord : public TXlsRecord
{
public:
    explicit TStringRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::String, ADataSize) {}
    static std::unique_ptr<TStringRecord> CreateNew(const QString &AText);

    // The text, continued in the CONTINUE records after it where it is long.
    QString Value() const;
};

// Row at 0, first and last used column at 2 and 4, height (15 bits, twips)
// at 6, options at 12, XF (12 bits) at 14.
class TRowRecord : public TXlsRecord
{
public:
    static constexpr std::uint16_t OptionHidden = 0x0020;
    static constexpr std::uint16_t OptionCustomHeight = 0x0040;
    static constexpr std::uint16_t OptionHasXF = 0x0080;
    static constexpr std::uint16_t OptionAlwaysSet = 0x0100;

    explicit TRowRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Row, ADataSize) {}
    static std::unique_ptr<TRowRecord> CreateNew(std::uint16_t ARow, std::uint16_t AMinCol, std::uint16_t AMaxCol,
                                                 std::uint16_t AHeight, std::uint16_t AXF);

    std::uint16_t Row() const { return ReadWord(0); }
    std::uint16_t MinCol() const { return ReadWord(2); }
    std::uint16_t MaxCol() const { return ReadWord(4); }
    std::uint16_t Height() const { return ReadWord(6) & 0x7FFF; }
    std::uint16_t Options() const { return ReadWord(12); }
    bool IsHidden() const { return Options() & OptionHidden; }
    bool IsAutoHeight() const { return !(Options() & OptionCustomHeight); }
    void AutoHeight() { WriteWord(12, Options() & ~OptionCustomHeight); }
    void ManualHeight() { WriteWord(12, Options() | OptionCustomHeight); }
    std::uint16_t XF() const;
    void SetXF(std::uint16_t AValue);
};

// Per row block: the offset back to the block's first ROW record, then one
// offset per row.
class TDBCellRecord : public TXlsRecord
{
public:
    explicit TDBCellRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::DBCell, ADataSize) {}
    static std::unique_ptr<TDBCellRecord> CreateNew(int ARowCount);
};

// The sheet's row index: used rows, where DEFCOLWIDTH lies and one DBCELL
// position per row block. Save remembers where those fields land in the
// stream so that they can be patched once known.
class TIndexRecord : public TXlsRecord
{
public:
    explicit TIndexRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Index, ADataSize) {}
    static std::unique_ptr<TIndexRecord> CreateNew(std::uint32_t AFirstRow, std::uint32_t ALastRow,
                                                   int ARowBlockCount);

    void Save(TXlsWriter &AWriter) override;
    void FixedDefColWidthRecordPosition(TXlsWriter &AWriter, std::uint32_t APosition);
    void FixedDBCellPosition(TXlsWriter &AWriter, int AIndex, std::uint32_t APosition);

private:
    std::int64_t FSavePosForDefCol = -1;
    std::int64_t FSavePosForDBCell = -1;
};

class TDimensionsRecord : public TXlsRecord
{
public:
    explicit TDimensionsRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Dimensions, ADataSize) {}
    // ALastRow and ALastCol are the ones after the last used.
    static std::unique_ptr<TDimensionsRecord> CreateNew(std::uint32_t AFirstRow, std::uint32_t ALastRow,
                                                        std::uint16_t AFirstCol, std::uint16_t ALastCol);

    // The BIFF8 layout; shorter (older) records do not hold it.
    bool HasBIFF8Layout() const { return DataSize() >= 12; }
    std::uint32_t FirstRow() const { return ReadCardinal(0); }
    std::uint32_t LastRow() const { return ReadCardinal(4); }
    std::uint16_t FirstCol() const { return ReadWord(8); }
    std::uint16_t LastCol() const { return ReadWord(10); }
};

// Columns FirstCol to LastCol: width in 1/256 of the digit zero, XF, options.
class TColInfoRecord : public TXlsRecord
{
public:
    static constexpr std::uint16_t OptionHidden = 0x0001;

    explicit TColInfoRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::ColInfo, ADataSize) {}
    static std::unique_ptr<TColInfoRecord> CreateNew(std::uint16_t AFirstCol, std::uint16_t ALastCol,
                                                     std::uint16_t AXF, std::uint16_t AWidth, std::uint16_t AOptions);

    std::uint16_t FirstCol() const { return ReadWord(0); }
    std::uint16_t LastCol() const { return ReadWord(2); }
    std::uint16_t Width() const { return ReadWord(4); }
    std::uint16_t XF() const { return ReadWord(6); }
    std::uint16_t Options() const { return ReadWord(8); }
};

class TDefaultRowHeightRecord : public TXlsRecord
{
public:
    explicit TDefaultRowHeightRecord(std::int32_t ADataSize)
        : TXlsRecord(XlsRecordID::DefaultRowHeight, ADataSize) {}
    static std::unique_ptr<TDefaultRowHeightRecord> CreateNew(std::uint16_t AOption, std::uint16_t AHeight);

    std::uint16_t Option() const { return ReadWord(0); }
    std::uint16_t Height() const { return ReadWord(2); }
};

class TDefaultColWidthRecord : public TXlsRecord
{
public:
    explicit TDefaultColWidthRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::DefColWidth, ADataSize) {}
    static std::unique_ptr<TDefaultColWidthRecord> CreateNew(std::uint16_t AWidth);

    std::uint16_t Width() const { return ReadWord(0); }
};

class TStandardWidthRecord : public TXlsRecord
{
public:
    explicit TStandardWidthRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::StandardWidth, ADataSize) {}

    std::uint16_t Width() const { return ReadWord(0); }
};

class TWindow2Record : public TXlsRecord
{
public:
    static constexpr std::uint16_t OptionPanesFrozen = 0x0008;
    static constexpr std::uint16_t OptionShowZero = 0x0010;

    explicit TWindow2Record(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Window2, ADataSize) {}
    static std::unique_ptr<TWindow2Record> CreateNew(std::uint16_t AOptions, std::uint16_t AFirstVisibleRow,
                                                     std::uint16_t AFirstVisibleCol,
                                                     std::uint16_t AGridLineColorIndex);

    std::uint16_t Options() const { return ReadWord(0); }
    void SetOptions(std::uint16_t AValue) { WriteWord(0, AValue); }
    std::uint16_t FirstVisibleRow() const { return ReadWord(2); }
    std::uint16_t FirstVisibleCol() const { return ReadWord(4); }
    std::uint16_t GridLineColorIndex() const { return ReadWord(6); }
    void SetGridLineColorIndex(std::uint16_t AValue) { WriteWord(6, AValue); }
    bool PanesAreFrozen() const { return Options() & OptionPanesFrozen; }
    void SetPanesAreFrozen(bool AValue) { SetFlag(OptionPanesFrozen, AValue); }
    bool ShowZeroValue() const { return Options() & OptionShowZero; }
    void SetShowZeroValue(bool AValue) { SetFlag(OptionShowZero, AValue); }

private:
    void SetFlag(std::uint16_t AFlag, bool AValue);
};

// Frozen columns and rows, and the first row and column of the other panes.
class TPaneRecord : public TXlsRecord
{
public:
    explicit TPaneRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Pane, ADataSize) {}
    static std::unique_ptr<TPaneRecord> CreateNew(std::uint16_t AVSplit, std::uint16_t AHSplit,
                                                  std::uint16_t AFirstRow, std::uint16_t AFirstCol);

    std::uint16_t VSplit() const { return ReadWord(0); }
    std::uint16_t HSplit() const { return ReadWord(2); }
    std::uint16_t FirstRow() const { return ReadWord(4); }
    std::uint16_t FirstCol() const { return ReadWord(6); }
};

struct TXlsCellRange
{
    std::uint16_t FirstRow = 0;
    std::uint16_t LastRow = 0;
    std::uint16_t FirstCol = 0;
    std::uint16_t LastCol = 0;
    bool operator==(const TXlsCellRange &) const = default;
};

// A count at 0 and 8 bytes per range. A count the data cannot hold raises
// the read fault when read.
class TCellRangesRecord : public TXlsRecord
{
public:
    using TXlsRecord::TXlsRecord;

    void Loaded() override;
    std::uint16_t Count() const { return ReadWord(0); }
    void SetCount(std::uint16_t AValue);
    TXlsCellRange Range(int AIndex) const;
    void SetRange(int AIndex, std::uint16_t AFirstRow, std::uint16_t ALastRow, std::uint16_t AFirstCol,
                  std::uint16_t ALastCol);
    void AddRange(std::uint16_t AFirstRow, std::uint16_t ALastRow, std::uint16_t AFirstCol, std::uint16_t ALastCol);
};

class TMergedCellsRecord : public TCellRangesRecord
{
public:
    explicit TMergedCellsRecord(std::int32_t ADataSize) : TCellRangesRecord(XlsRecordID::MergedCells, ADataSize) {}
    static std::unique_ptr<TMergedCellsRecord> CreateNew(std::uint16_t ACount);
};

class TProtectRecord : public TXlsRecord
{
public:
    explicit TProtectRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Protect, ADataSize) {}

    bool Protect() const { return ReadWord(0) != 0; }
    void SetProtect(bool AValue) { WriteWord(0, AValue ? 1 : 0); }
};

class TBOFRecord : public TXlsRecord
{
public:
    static constexpr std::uint16_t TypeGlobals = 0x0005;
    static constexpr std::uint16_t TypeWorksheet = 0x0010;
    static constexpr std::uint16_t VersionBIFF8 = 0x0600;

    explicit TBOFRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::BOF, ADataSize) {}
    static std::unique_ptr<TBOFRecord> CreateNew(std::uint16_t AType, std::uint16_t AVersion = VersionBIFF8);

    std::uint16_t Version() const { return ReadWord(0); }
    std::uint16_t Type() const { return ReadWord(2); }
};

class TEOFRecord : public TXlsRecord
{
public:
    explicit TEOFRecord(std::int32_t ADataSize = 0) : TXlsRecord(XlsRecordID::Eof, ADataSize) {}
    static std::unique_ptr<TEOFRecord> CreateNew() { return std::make_unique<TEOFRecord>(); }
};
