#pragma once
// One record of the workbook stream in memory: an identifier and a payload
// that the record owns. Every accessor takes a byte position into the payload
// and never reaches outside it: reads past the end give zeros, writes past
// the end are dropped.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

class TGxWriter;

// Text prefixed by its character count (u8 or u16), then UTF-16LE units.
enum class TGxCountWidth : std::uint8_t { cw8 = 1, cw16 = 2 };

// The encoded size of AText; with a target, also writes it there. A text
// longer than its count field can describe raises EWriteError.
int WriteCountedText(TGxCountWidth AWidth, const QString &AText, char *ATarget);
// Reads a counted text from ACursor (bounded by AEnd), moving the cursor past
// it; a text that runs past AEnd is cut there.
QString ReadCountedText(TGxCountWidth AWidth, const char *&ACursor, const char *AEnd);

class TGxDataRecord
{
public:
    static constexpr std::uint16_t NewSheetVersion = 0x0900;

    TGxDataRecord(std::uint16_t AID, std::int32_t ADataSize);
    virtual ~TGxDataRecord();
    TGxDataRecord(const TGxDataRecord &) = delete;
    TGxDataRecord &operator=(const TGxDataRecord &) = delete;

    // Equal sizes and equal bytes.
    virtual bool IsEqual(const TGxDataRecord &ARecord) const;
    virtual void Save(TGxWriter &AWriter);

    const QByteArray &Data() const { return FData; }
    void SetData(const QByteArray &AData) { FData = AData; }
    std::int32_t DataSize() const { return std::int32_t(FData.size()); }
    std::uint16_t ID() const { return FID; }
    std::uint16_t SheetVersion() const { return FSheetVersion; }
    void SetSheetVersion(std::uint16_t AValue) { FSheetVersion = AValue; }

    void Read(void *ABuffer, int APos, int ACount) const;
    void Write(const void *ABuffer, int APos, int ACount);
    std::uint8_t ReadByte(int APos) const;
    std::uint16_t ReadWord(int APos) const;
    std::uint32_t ReadCardinal(int APos) const;
    std::int32_t ReadInteger(int APos) const;
    double ReadDouble(int APos) const;
    long double ReadExtended(int APos) const;
    bool ReadBool(int APos) const { return ReadByte(APos) != 0; }
    void Writebyte(int APos, std::uint8_t AValue);
    void WriteWord(int APos, std::uint16_t AValue);
    void WriteCardinal(int APos, std::uint32_t AValue);
    void WriteInteger(int APos, std::int32_t AValue);
    void WriteDouble(int APos, double AValue);
    void WriteExtended(int APos, long double AValue);
    void WriteBool(int APos, bool AValue) { Writebyte(APos, AValue ? 1 : 0); }
    bool ReadBit(int APos, int ABit) const { return (ReadWord(APos) >> ABit) & 1; }
    void WriteBit(int APos, int ABit, bool AValue);

    // The counted text at APos; ANext (when given) receives the position after it.
    QString ReadText(int APos, TGxCountWidth AWidth = TGxCountWidth::cw16, int *ANext = nullptr) const;
    // Replaces everything from APos on with the counted text.
    void WriteTextAtEnd(int APos, const QString &AText, TGxCountWidth AWidth = TGxCountWidth::cw16);

    // New bytes are zero.
    void Resize(int ASize);

private:
    QByteArray FData;
    std::uint16_t FID;
    std::uint16_t FSheetVersion = NewSheetVersion;
};
