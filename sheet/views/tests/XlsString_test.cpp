/*
 * Checks how strings are stored, split over CONTINUE records and read back. TShareStrList gives
 * equal texts one index and writes them with WriteSST; LoadedTable parses such a stream and fills
 * a new table from its first record, so writer and loader are tested against each other.
 * RecordSizes looks at the raw headers, which makes the split points visible. Two stored forms
 * appear: shared strings carry a flag byte and use 8 bits where possible, while strings placed in
 * records are written in 16 bits.
 */
#include "Exception.h"
#include "QuillTest.h"
#include "XlsCellRecords.h"
#include "XlsFormatRecords.h"
#include "XlsString.h"
#include "XlsTestStreams.h"
#include "XlsWriter.h"

#include <gtest/gtest.h>

using namespace xlstest;
using VnXlsClasses::TShareStrList;

namespace {

// The data sizes of the records in a stream, in order.
std::vector<int> RecordSizes(const QByteArray &AStream)
{
    std::vector<int> sizes;
    // The size is little-endian in bytes 2-3 of each header. The step uses the size just pushed,
    // so the vector is not empty when back() is called.
    for (qsizetype pos = 0; pos + 4 <= AStream.size(); pos += 4 + sizes.back())
        sizes.push_back(quint8(AStream[pos + 2]) | quint8(AStream[pos + 3]) << 8);
    return sizes;
}

TShareStrList LoadedTable(const QByteArray &AStream)
{
    const auto records = ReadAll(AStream);
    TShareStrList table;
    // The cast is unchecked, so the stream must begin with an SST. The records die when this
    // function returns, and the table has to hold its own texts by then.
    table.LoadFromSST(static_cast<const TSSTRecord &>(*records.front()));
    return table;
}

} // namespace

TEST(TShareStrList, equal_texts_share_an_index_and_count_every_reference)
{
    TShareStrList table;

    const int a = table.AddStr(QStringLiteral("a"));
    const int b = table.AddStr(QStringLiteral("b"));
    const int again = table.AddStr(QStringLiteral("a"));

    // The extra parentheses keep the macro from splitting the vectors at their commas.
    EXPECT_EQ((std::vector{a, b, again}), (std::vector{0, 1, 0}));
    EXPECT_EQ(table.TotalCount(), 3u);
    EXPECT_EQ(table.Count(), 2);
}

TEST(TXlsString, stored_form_is_8_bit_unless_a_character_needs_16)
{
    // The layout is a 2-byte count, a flag byte and the characters. é is 0xE9 and fits in one
    // byte; 中 is 0x4E2D and switches the flag to 01 with two bytes per character.
    const struct
    {
        QString Text;
        const char *Hex;
    } cases[] = {
        {QStringLiteral("abc"), "030000616263"},
        {QStringLiteral("é"), "010000e9"},
        {QStringLiteral("中"), "0100012d4e"},
        {QString(), "000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Hex);
        int charsPos = 0;

        const QByteArray stored = TXlsString(2, c.Text).WriteTo(charsPos);

        EXPECT_EQ(stored, QByteArray::fromHex(c.Hex));
        // The characters start behind count and flag, 2 + 1 = 3, even when there are none.
        EXPECT_EQ(charsPos, 3);
    }
}

TEST(TXlsString, count_size_limits_are_enforced)
{
    int charsPos = 0;

    // A text too long for a 1-byte count is refused on construction, but a wrong count size of 3
    // is noticed no earlier than WriteTo.
    EXPECT_EQ(RaisedMessage([] { TXlsString(1, QString(256, QLatin1Char('x'))); }), QStringLiteral("无效字符记录"));
    EXPECT_EQ(RaisedMessage([&] { TXlsString(3, QStringLiteral("x")).WriteTo(charsPos); }),
              QStringLiteral("StrLenLength应为1或 2"));
}

TEST(XlsStrings, record_strings_are_written_16_bit_and_read_8_bit_as_latin1)
{
    char buffer[8] = {};

    WriteXlsString(2, QString(), buffer);
    const auto label = ReadAll(RecHex(XlsRecordID::Label, "0000 0000 0f00 0100 00e9"));

    // An empty text takes the count alone, with no flag byte. Two characters with a 1-byte count
    // need 1 + 1 + 2 * 2 = 6.
    EXPECT_EQ(GetXlsStringSize(2, QString()), 2);
    EXPECT_EQ(GetXlsStringSize(1, QStringLiteral("ab")), 6);
    EXPECT_EQ(static_cast<TLabelRecord &>(*label[0]).AsString(), QStringLiteral("é"));
    EXPECT_EQ(RaisedMessage([] { GetXlsStringSize(1, QString(256, QLatin1Char('x'))); }),
              QStringLiteral("无效字符记录"));
}

TEST(TShareStrList, long_16_bit_string_is_split_between_characters)
{
    TShareStrList table;
    const QString text(5000, QChar(0x4E2D));
    table.AddStr(text);

    const QByteArray stream = Written([&](TXlsWriter &w) { table.WriteSST(w); });

    // The string does not fit behind the 8 bytes of totals, so it starts in a CONTINUE: 3 bytes of
    // count and flag plus 4108 characters make 8219. One more byte would fit under 8220, but half
    // a character must not be written. The other 892 characters and a repeated flag byte make
    // 1785.
    EXPECT_EQ(RecordSizes(stream), (std::vector{8, 8219, 1785, 2}));
    // This skips the SST header and totals, the first CONTINUE and the second header, and so lands
    // on the repeated flag byte.
    const qsizetype secondContinue = 4 + 8 + 4 + 8219 + 4;
    EXPECT_EQ(quint8(stream[secondContinue]), 0x01);
    EXPECT_EQ(LoadedTable(stream).GetString(0), text);
}

TEST(TShareStrList, many_strings_round_trip_without_overfull_records)
{
    TShareStrList table;
    QStringList texts;
    // Every third text needs 16 bits and the others fit in 8, so record boundaries meet strings of
    // both widths.
    for (int i = 0; i < 3000; ++i)
        texts << (i % 3 ? QStringLiteral("text %1").arg(i) : QStringLiteral("文字%1").arg(i));
    for (const QString &text : texts)
        table.AddStr(text);

    const QByteArray stream = Written([&](TXlsWriter &w) { table.WriteSST(w); });
    const TShareStrList loaded = LoadedTable(stream);

    for (const int size : RecordSizes(stream))
        EXPECT_LE(size, 8220);
    ASSERT_EQ(loaded.Count(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(loaded.GetString(i), texts[i]);
}

TEST(TShareStrList, damaged_tables_load_what_is_there_or_raise)
{
    // A string count that is too high is tolerated, and the two strings present are loaded. Damage
    // inside a string raises: an empty CONTINUE lacks the flag byte that must open it, and sizes
    // such as ffffffff phonetic bytes or ffff formatting runs exceed the chain. The last case is
    // well formed, with the third character stored in 16 bits.
    const struct
    {
        const char *Name;
        QByteArray Stream;
        int Count;
        QString Message;
    } cases[] = {
        {"count beyond the strings present", RecHex(XlsRecordID::SST, "02000000 ffffffff 0100 00 61 0100 00 62"), 2, {}},
        {"zero-size continue inside a string",
         RecHex(XlsRecordID::SST, "01000000 01000000 0500 00 6162") + RecHex(XlsRecordID::Continue, ""), 0,
         QStringLiteral("读取记录出错")},
        {"phonetic size past the chain", RecHex(XlsRecordID::SST, "01000000 01000000 0100 04 ffffffff 61"), 0,
         QStringLiteral("读取记录出错")},
        {"rich text runs past the chain", RecHex(XlsRecordID::SST, "01000000 01000000 0100 08 ffff 61"), 0,
         QStringLiteral("读取记录出错")},
        {"characters go on in a continue",
         RecHex(XlsRecordID::SST, "01000000 01000000 0300 00 6162") + RecHex(XlsRecordID::Continue, "01 6300"), 1,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // If loading raises, the assignment below does not happen and the count stays 0.
        int count = 0;

        const QString message = RaisedMessage([&] { count = LoadedTable(c.Stream).Count(); });

        EXPECT_EQ(message, c.Message);
        EXPECT_EQ(count, c.Count);
    }
}

TEST(TLabelSSTRecord, index_past_the_table_reads_as_empty_text)
{
    // The records get a pointer to the table. It is declared before them and so is destroyed after
    // them.
    TShareStrList table;
    table.AddStr(QStringLiteral("x"));
    auto inside = TLabelSSTRecord::CreateNew(0, 0, 15, 0);
    auto past = TLabelSSTRecord::CreateNew(0, 1, 15, 7);

    inside->AttactShareStrList(&table);
    past->AttactShareStrList(&table);

    EXPECT_EQ(inside->AsString(), QStringLiteral("x"));
    // The table has one string, so index 7 yields an empty text, not an exception.
    EXPECT_EQ(past->AsString(), QString());
}

TEST(TFontRecord, name_continued_in_16_bit_reads_as_one_widened_text)
{
    // The name has 3 characters: two 8-bit ones in the record, then one 16-bit character behind
    // the CONTINUE's own flag byte.
    const auto records = ReadAll(RecHex(XlsRecordID::Font, "c800 0000 ff7f 9001 0000 0000 8600 03 00 6162")
                                 + RecHex(XlsRecordID::Continue, "01 2d4e"));

    EXPECT_EQ(static_cast<TFontRecord &>(*records[0]).Name(), QStringLiteral("ab中"));
}
