/*
 * Feeds byte streams to TXlsReader and checks how it groups them into records. CONTINUE data stays
 * with the record before it, and a STRING or TABLE is attached to the formula it belongs to, so
 * the returned list can be shorter than the stream. The reader therefore remembers whether a
 * formula still waits for its text, and the order of records decides between attaching, keeping
 * and raising an error. When a stream stops after a whole record the reader adds an EOF, which the
 * expected counts include.
 */
#include "Exception.h"
#include "QuillTest.h"
#include "XlsCellRecords.h"
#include "XlsReader.h"
#include "XlsString.h"
#include "XlsTestStreams.h"
#include "XlsWriter.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

namespace XlsReaderTest {
using namespace xlstest;
using namespace VnXlsClasses;


namespace {

const QByteArray NumberRec = RecHex(XlsRecordID::Number, "0100 0200 0f00 000000000000f03f");
// A formula with a string result: bytes 12-13 FF FF, byte 6 = 0; no tokens.
const QByteArray StringFormulaRec =
    RecHex(XlsRecordID::Formula, "0000 0000 0f00 00000000 0000 ffff 0000 00000000 0000");
const QByteArray StringRec = RecHex(XlsRecordID::String, "0300 00 616263");

} // namespace

TEST(TXlsReader, stream_ending_right_after_a_record_reads_an_eof_next)
{
    QBuffer buffer;
    buffer.setData(NumberRec);
    buffer.open(QIODevice::ReadOnly);
    TXlsReader reader(buffer);

    ASSERT_EQ(reader.ReadRecord()->ID(), XlsRecordID::Number);
    // The message for damaged files is passed in, yet running out exactly at a record boundary is
    // not damage: a made-up EOF comes back.
    const auto next = reader.ReadRecord(TXlsReader::DamagedFileMessage);

    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ID(), XlsRecordID::Eof);
    EXPECT_EQ(next->DataSize(), 0);
    EXPECT_TRUE(reader.IsEof());
}

TEST(TXlsReader, size_zero_record_saves_as_its_header)
{
    const auto records = ReadAll(RecHex(0x00E1, ""));

    const QByteArray saved = Written([&](TXlsWriter &w) { records.front()->Save(w); });

    // Id 0x00E1 and size 0, both little-endian, make the four header bytes; no data follows.
    EXPECT_EQ(saved, QByteArray::fromHex("e1000000"));
}

TEST(TXlsReader, string_record_goes_to_the_formula_that_waits_for_it)
{
    const QByteArray shrFmla = RecHex(XlsRecordID::ShrFmla, "0000 0100 0000 0000 0000");
    const QByteArray array = RecHex(XlsRecordID::Array, "0000 0000 0000 0000 00000000 0000");
    const struct
    {
        const char *Name;
        QByteArray Block;
        std::uint16_t ID;
    } blocks[] = {{"shared", shrFmla, XlsRecordID::ShrFmla}, {"array", array, XlsRecordID::Array}};

    const auto joined = ReadAll(StringFormulaRec + StringRec);

    ASSERT_EQ(joined.size(), 2u); // formula, made-up EOF
    EXPECT_EQ(static_cast<TFormulaRecord &>(*joined[0]).AsString(), QStringLiteral("abc"));
    for (const auto &block : blocks) {
        SCOPED_TRACE(block.Name);
        // The formula keeps waiting across a shared formula or array block. The block remains a
        // record of its own, while the STRING is taken in: formula, block, number and EOF make
        // four.
        const auto apart = ReadAll(StringFormulaRec + block.Block + StringRec + NumberRec);
        ASSERT_EQ(apart.size(), 4u);
        EXPECT_EQ(static_cast<TFormulaRecord &>(*apart[0]).AsString(), QStringLiteral("abc"));
        EXPECT_EQ(apart[1]->ID(), block.ID);
        EXPECT_EQ(apart[2]->ID(), XlsRecordID::Number);
    }
}

TEST(TXlsReader, string_after_a_block_with_no_formula_waiting_stays_a_record)
{
    const QByteArray shrFmla = RecHex(XlsRecordID::ShrFmla, "0000 0100 0000 0000 0000");

    // No formula asks for a text here, so the STRING stays in the list. Placed directly after a
    // number, without the block, the same record raises an error.
    const auto records = ReadAll(NumberRec + shrFmla + StringRec);

    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2]->ID(), XlsRecordID::String);
}

TEST(TXlsReader, continued_string_result_reads_as_one_text)
{
    // "abcdef": three 8-bit characters, then three 16-bit ones after a CONTINUE.
    const QByteArray string = RecHex(XlsRecordID::String, "0600 00 616263") + RecHex(XlsRecordID::Continue, "01 6400 6500 2d4e");

    // The count of 6 spans both records. The CONTINUE opens with its own flag byte, 01, so its
    // three characters are two bytes each, while the first three are one byte each and must be
    // widened.
    const auto records = ReadAll(StringFormulaRec + string);

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(static_cast<TFormulaRecord &>(*records[0]).AsString(), QStringLiteral("abcde中"));
}

TEST(TXlsReader, table_record_is_kept_by_its_formula)
{
    // Bytes 12-13 are f03f, not FF FF, so this is the number 1.0 and the formula waits for no
    // STRING.
    const QByteArray numberFormula =
        RecHex(XlsRecordID::Formula, "0000 0000 0f00 000000000000f03f 0000 00000000 0000");

    const auto records = ReadAll(numberFormula + RecHex(XlsRecordID::Table, "0102") + NumberRec);

    ASSERT_EQ(records.size(), 3u);
    auto &formula = static_cast<TFormulaRecord &>(*records[0]);
    ASSERT_NE(formula.TableRecord(), nullptr);
    EXPECT_EQ(formula.TableRecord()->Data(), QByteArray::fromHex("0102"));
    EXPECT_EQ(records[1]->ID(), XlsRecordID::Number);
}

// A data table's formula: FORMULA, its TABLE, then the STRING of its text.
TEST(TXlsReader, table_formula_takes_the_text_that_follows_its_table)
{
    // The TABLE goes to the formula without ending its wait for a text, so both follow-up records
    // disappear from the list.
    const auto records = ReadAll(StringFormulaRec + RecHex(XlsRecordID::Table, "0102") + StringRec + NumberRec);

    ASSERT_EQ(records.size(), 3u);
    auto &formula = static_cast<TFormulaRecord &>(*records[0]);
    EXPECT_EQ(formula.AsString(), QStringLiteral("abc"));
    ASSERT_NE(formula.TableRecord(), nullptr);
    EXPECT_EQ(records[1]->ID(), XlsRecordID::Number);
    EXPECT_EQ(records[2]->ID(), XlsRecordID::Eof);
}

TEST(TXlsReader, damaged_streams_raise_clear_errors)
{
    // A long chain is legal. If each CONTINUE cost a nested call, this many could exhaust the
    // stack, so the case expects no message.
    QByteArray manyContinues = RecHex(0x00E1, "01");
    for (int i = 0; i < 100000; ++i)
        manyContinues += RecHex(XlsRecordID::Continue, "02");
    // Three kinds of check answer here. A fixed layout that does not fit names the record id:
    // MULRK columns 2 to 3 need two entries and have one, and a last column 2 before first column
    // 3 is refused though the size fits one entry. A wrong order or a header claiming 0x2020 bytes
    // with 10 left reports an invalid file. A count larger than the data, such as two merged
    // ranges with one present, fails as a read error. A CONTINUE after a formula also ends its
    // wait for a STRING.
    const struct
    {
        const char *Name;
        QByteArray Stream;
        QString Message;
    } cases[] = {
        {"number of 3 data bytes", RecHex(XlsRecordID::Number, "010002"), QStringLiteral("0x203 记录无效")},
        {"header beyond the stream", QByteArray::fromHex("0302 2020") + QByteArray(10, '\0'),
         QStringLiteral("读取记录失败. 文件无效")},
        {"string after a number", NumberRec + StringRec, QStringLiteral("读取记录失败. 文件无效")},
        {"table after a number", NumberRec + RecHex(XlsRecordID::Table, "00"),
         QStringLiteral("读取记录失败. 文件无效")},
        {"string after a continued formula",
         StringFormulaRec + RecHex(XlsRecordID::Continue, "00") + StringRec,
         QStringLiteral("读取记录失败. 文件无效")},
        {"mulrk with last before first", RecHex(XlsRecordID::MulRK, "0000 0300 0f00 00000000 0200"),
         QStringLiteral("0xBD 记录无效")},
        {"mulrk size against its columns", RecHex(XlsRecordID::MulRK, "0000 0200 0f00 00000000 0300"),
         QStringLiteral("0xBD 记录无效")},
        {"mulblank size against its columns", RecHex(XlsRecordID::MulBlank, "0000 0200 0f00 0600"),
         QStringLiteral("0xBE 记录无效")},
        {"merged cells count beyond the data", RecHex(XlsRecordID::MergedCells, "0200 0000 0100 0000 0100"),
         QStringLiteral("读取记录出错")},
        {"palette count beyond the data", RecHex(XlsRecordID::Palette, "0300 ff000000"),
         QStringLiteral("读取记录出错")},
        {"short formula", RecHex(XlsRecordID::Formula, "0000 0000 0f00"), QStringLiteral("读取记录出错")},
        {"one hundred thousand continues", manyContinues, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        const QString message = RaisedMessage([&] { ReadAll(c.Stream); });

        EXPECT_EQ(message, c.Message);
    }
}

TEST(TXlsReader, continue_chain_stays_with_its_record)
{
    QByteArray stream = RecHex(0x00E1, "01");
    for (int i = 0; i < 100000; ++i)
        stream += RecHex(XlsRecordID::Continue, "02");

    const auto records = ReadAll(stream + NumberRec);

    ASSERT_EQ(records.size(), 3u);
    // The links are counted on the record that opened the chain, so they form one flat list there
    // and do not appear as records.
    EXPECT_EQ(records[0]->Continues().size(), 100000u);
    EXPECT_EQ(records[1]->ID(), XlsRecordID::Number);
}

TEST(TXlsReader, short_records_never_read_past_their_data)
{
    // Both records load without complaint and fail when a value is asked for. The integer record
    // has 8 data bytes, too few for its value, and the shared formula announces 5 token bytes but
    // has 2.
    const auto records = ReadAll(RecHex(XlsRecordID::Integer, "0000 0000 0f00 0001") +
                                 RecHex(XlsRecordID::ShrFmla, "0000 0000 0000 0000 0500 0102"));

    auto &integer = static_cast<TIntegerRecord &>(*records[0]);
    auto &shared = static_cast<TShrFmlaRecord &>(*records[1]);

    EXPECT_EQ(RaisedMessage([&] { integer.AsNumber(); }), QStringLiteral("读取记录出错"));
    EXPECT_EQ(RaisedMessage([&] { shared.Tokens(); }), QStringLiteral("读取记录出错"));
}

TEST(TXlsWriter, record_over_the_biff8_limit_is_refused)
{
    // One byte over the limit is enough for a refusal; the check sits in the writer, since the
    // record itself can be built at this size.
    TXlsRecord record(0x00E1, XlsMaxRecordDataSize + 1);

    EXPECT_THROW(Written([&](TXlsWriter &w) { w.WriteRecord(record); }), EWriteError);
}

TEST(TXlsReader, seed_streams_for_the_fuzz_target)
{
        // No result is checked here; the streams are handed to KeepSeed as starting inputs. They
        // cover an 8-bit and a 16-bit shared string, a label that points at the second one, a
        // MULRK with three columns and a font name that goes on in a CONTINUE.
        TShareStrList strings;
    strings.AddStr(QStringLiteral("é"));
    strings.AddStr(QString(3000, QChar(0x4E2D)));
    const QByteArray sst = Written([&](TXlsWriter &w) { strings.WriteSST(w); });

    KeepSeed("XlsRecords", "cells.bin",
             NumberRec + StringFormulaRec + StringRec + RecHex(XlsRecordID::MulRK, "0000 0200 0f00 0600f03f 0f00 07000000 0f00 06000000 0400")
                 + RecHex(XlsRecordID::LabelSST, "0100 0000 0f00 01000000")
                 + RecHex(XlsRecordID::Label, "0200 0000 0f00 0100 00e9"));
    KeepSeed("XlsRecords", "sst.bin", sst + RecHex(XlsRecordID::LabelSST, "0100 0000 0f00 01000000"));
    KeepSeed("XlsRecords", "font.bin",
             RecHex(XlsRecordID::Font, "c800 0000 ff7f 9001 0000 0000 8600 03 00 6162")
                 + RecHex(XlsRecordID::Continue, "01 6300"));
}

} // namespace XlsReaderTest
