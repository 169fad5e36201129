#pragma once
// One record of a BIFF8 "Workbook" stream: a 16-bit identifier and a data
// block the record owns, with the CONTINUE records that followed it in the
// stream kept as a flat list (a run of thousands of CONTINUE records is read
// and freed without recursion).
//
// The data block comes from outside: every accessor checks that the bytes it
// touches lie inside the block and raises EReadError("读取记录出错") when they
// do not, so a short or damaged record can never be read past its end.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TXlsWriter;
class TContinueRecord;

namespace XlsRecordID {
inline constexpr std::uint16_t Integer = 0x0002;
inline constexpr std::uint16_t Formula = 0x0006;
inline constexpr std::uint16_t Eof = 0x000A;
inline constexpr std::uint16_t Protect = 0x0012;
inline constexpr std::uint16_t ExternSheet = 0x0017;
inline constexpr std::uint16_t Font = 0x0031;
inline constexpr std::uint16_t Continue = 0x003C;
inline constexpr std::uint16_t Window1 = 0x003D;
inline constexpr std::uint16_t Pane = 0x0041;
inline constexpr std::uint16_t DefColWidth = 0x0055;
inline constexpr std::uint16_t ColInfo = 0x007D;
inline constexpr std::uint16_t BoundSheet = 0x0085;
inline constexpr std::uint16_t Palette = 0x0092;
inline constexpr std::uint16_t StandardWidth = 0x0099;
inline constexpr std::uint16_t MulRK = 0x00BD;
inline constexpr std::uint16_t MulBlank = 0x00BE;
inline constexpr std::uint16_t DBCell = 0x00D7;
inline constexpr std::uint16_t XF = 0x00E0;
inline constexpr std::uint16_t MergedCells = 0x00E5;
inline constexpr std::uint16_t SST = 0x00FC;
inline constexpr std::uint16_t LabelSST = 0x00FD;
inline constexpr std::uint16_t ExtSST = 0x00FF;
inline constexpr std::uint16_t SupBook = 0x01AE;
inline constexpr std::uint16_t Dimensions = 0x0200;
inline constexpr std::uint16_t Blank = 0x0201;
inline constexpr std::uint16_t Number = 0x0203;
inline constexpr std::uint16_t Label = 0x0204;
inline constexpr std::uint16_t BoolErr = 0x0205;
inline constexpr std::uint16_t String = 0x0207;
inline constexpr std::uint16_t Row = 0x0208;
inline constexpr std::uint16_t Index = 0x020B;
inline constexpr std::uint16_t DefaultRowHeight = 0x0225;
inline constexpr std::uint16_t Table = 0x0236;
inline constexpr std::uint16_t Window2 = 0x023E;
inline constexpr std::uint16_t RK = 0x027E;
inline constexpr std::uint16_t Style = 0x0293;
inline constexpr std::uint16_t Format = 0x041E;
inline constexpr std::uint16_t ShrFmla = 0x04BC;
inline constexpr std::uint16_t Array = 0x0221;
inline constexpr std::uint16_t BOF = 0x0809;
} // namespace XlsRecordID

// The most data bytes one BIFF8 record may carry.
inline constexpr int XlsMaxRecordDataSize = 8224;

// Raises EReadError("读取记录出错"): a field or run lies outside the record.
[[noreturn]] void RaiseXlsReadFault();
// Raises EReadError("0x%X 记录无效") for a record whose layout is impossible.
[[noreturn]] void RaiseXlsInvalidRecord(std::uint16_t AID);

class TXlsRecord
{
public:
    // A zero-filled data block of ADataSize bytes (none when 0 or less).
    TXlsRecord(std::uint16_t AID, std::int32_t ADataSize);
    virtual ~TXlsRecord();
    TXlsRecord(const TXlsRecord &) = delete;
    TXlsRecord &operator=(const TXlsRecord &) = delete;

    // Called by the reader once the data block is filled.
    virtual void Loaded() {}
    virtual void Save(TXlsWriter &AWriter);
    bool IsEqual(const TXlsRecord &ARecord) const;

    std::uint16_t ID() const { return FID; }
    std::int32_t DataSize() const { return std::int32_t(FData.size()); }
    const QByteArray &Data() const { return FData; }
    char *MutableData() { return FData.data(); }
    // Keeps the first bytes; new bytes are zero.
    void SetDataSize(std::int32_t ANewSize);

    // The CONTINUE records that followed this one, in stream order.
    const std::vector<std::unique_ptr<TContinueRecord>> &Continues() const { return FContinues; }
    // Raises "试图在一个记录上添加多个CONTINUE记录" when a chain is already attached.
    void AttachContinues(std::vector<std::unique_ptr<TContinueRecord>> AChain);

    void Read(void *ABuffer, int APos, int ACount) const;
    void Write(const void *ABuffer, int APos, int ACount);
    QByteArray ReadBytes(int APos, int ACount) const;
    std::uint8_t ReadByte(int APos) const;
    std::uint16_t ReadWord(int APos) const;
    std::int32_t ReadInteger(int APos) const;
    std::uint32_t ReadCardinal(int APos) const;
    double ReadDouble(int APos) const;
    void Writebyte(int APos, std::uint8_t AValue);
    void WriteWord(int APos, std::uint16_t AValue);
    void WriteInteger(int APos, std::int32_t AValue);
    void WriteCardinal(int APos, std::uint32_t AValue);
    void WriteDouble(int APos, double AValue);

protected:
    // Raises the read fault unless [APos, APos + ACount) lies inside the data.
    void CheckRange(qint64 APos, qint64 ACount) const;

private:
    QByteArray FData;
    std::vector<std::unique_ptr<TContinueRecord>> FContinues;
    std::uint16_t FID;
};

class TContinueRecord : public TXlsRecord
{
public:
    explicit TContinueRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Continue, ADataSize) {}
};

// A read position that goes on through a record's CONTINUE chain: when the
// current block is used up, reading resumes at the start of the next one.
class TXlsContinuedReader
{
public:
    TXlsContinuedReader(const TXlsRecord &ARecord, int APos);

    // Bytes left from here to the end of the chain.
    qint64 BytesLeft() const;
    // ACount bytes, crossing into CONTINUE records at their offset 0; the
    // read fault when the chain holds fewer.
    QByteArray ReadBytes(qint64 ACount);
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadCardinal();
    // ACount characters, 16-bit when AWide, else 8-bit (Latin-1). At each
    // CONTINUE boundary inside the characters, the block's first byte is a new
    // option byte. AWasWide (when given) tells whether any part was 16-bit.
    QString ReadText(int ACount, bool AWide, bool *AWasWide = nullptr);

private:
    const TXlsRecord &CurrentBlock() const;
    int CurrentLeft() const;
    bool NextBlock();

    const TXlsRecord &FRecord;
    std::vector<qint64> FBytesAfter; // bytes in the blocks after block i
    std::size_t FBlock = 0;          // 0: the record itself; i: its CONTINUE i - 1
    int FPos;
};

// Size of a BIFF8 string with a count of ALenSize (1 or 2) bytes, written in
// 16-bit form; an empty text takes the count alone. A text longer than the
// count can hold raises EWriteError("无效字符记录").
int GetXlsStringSize(int ALenSize, const QString &AText);
// Writes that form to ABuffer, which holds GetXlsStringSize bytes.
void WriteXlsString(int ALenSize, const QString &AText, char *ABuffer);
// Reads a string at APos without crossing into CONTINUE records: the count,
// the option byte, the rich-text and phonetic sizes when flagged, then the
// characters (8-bit ones are Latin-1). ANextPos is the offset after them.
QString ReadXlsString(int ALenSize, const TXlsRecord &ARecord, int APos, int *ANextPos = nullptr);

// The text of a BIFF error code; "#???" for an unknown one.
QString ErrorCodeToText(std::uint8_t ACode);
// The code of an error text ("#N/A" 0x2A); none for any other text.
std::optional<std::uint8_t> ErrorTextToCode(const QString &AText);
