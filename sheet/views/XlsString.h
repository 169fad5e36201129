#pragma once
// BIFF8 strings of the shared string table and the table itself.
//
// TShareStrList holds the workbook's texts in SST order; an index from text
// to position (first entry wins) keeps adding constant-time. It grows with
// its content, so an empty table costs nothing. Loading trusts no declared
// count: every run is bounded by the bytes left in the record chain.

#include "XlsRecord.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TXlsWriter;

class TXlsString
{
public:
    static constexpr std::uint8_t OptionWide = 0x01;
    static constexpr std::uint8_t OptionPhonetic = 0x04;
    static constexpr std::uint8_t OptionRichText = 0x08;

    // A string for writing: 8-bit when no character is above 255. A 1-byte
    // count with 256 characters or more raises EWriteError("无效字符记录").
    TXlsString(int AStrLenSize, const QString &AText);
    // The string that starts at AReader's position in an SST chain; the
    // reader ends up after it. Runs past the chain raise the read fault.
    TXlsString(int AStrLenSize, TXlsContinuedReader &AReader);

    QString Value() const { return FText; }
    int Length() const { return int(FText.size()); }
    std::uint8_t OptionFlags() const { return FOptionFlags; }
    int RichTextFormatsCount() const { return int(FRichTextFormats.size() / 4); }
    // The stored form; ACharsPos receives where the characters start in it.
    // A count size other than 1 or 2 raises EWriteError("StrLenLength应为1或 2").
    QByteArray WriteTo(int &ACharsPos) const;

private:
    QString FText;
    QByteArray FRichTextFormats;
    QByteArray FFarEastData;
    std::uint8_t FStrLenSize;
    std::uint8_t FOptionFlags = 0;
};

// The SST record: total references at 0, unique strings at 4, strings from 8.
class TSSTRecord : public TXlsRecord
{
public:
    explicit TSSTRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::SST, ADataSize) {}

    std::uint32_t Count() const { return ReadCardinal(4); }
};

namespace VnXlsClasses {

class TShareStrList
{
public:
    // The index of AStr, added when new; every call counts one reference.
    int AddStr(const QString &AStr);
    // The empty text for an index the table does not hold.
    QString GetString(std::uint32_t AIndex) const;
    int Count() const { return int(FStrings.size()); }
    std::uint32_t TotalCount() const { return FTotalCount; }
    const TXlsString &Item(int AIndex) const { return *FStrings[std::size_t(AIndex)]; }

    // Replaces the content with the strings of ASSTRecord and its CONTINUE
    // chain. Stops where the chain ends between strings; a string cut off
    // raises EReadError("读取记录出错"). Loaded texts are not indexed; the
    // reference count is the record's.
    void LoadFromSST(const TSSTRecord &ASSTRecord);
    // SST and CONTINUE records (strings longer than a record are split,
    // others start a new record when they do not fit), then EXTSST.
    void WriteSST(TXlsWriter &AWriter) const;
    void Clear();

private:
    std::vector<std::unique_ptr<TXlsString>> FStrings;
    QHash<QString, int> FStrHash;
    std::uint32_t FTotalCount = 0;
};

} // namespace VnXlsClasses
