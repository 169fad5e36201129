#include "Exception.h"
#include "GxDataRecord.h"
#include "GxReader.h"
#include "GxRecordList.h"
#include "GxStreamBytes.h"
#include "GxWriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray Framed(const TGxDataRecord &ARecord)
{
    return WrittenBytes([&](QIODevice &AStream) { TGxWriter(AStream).WriteRecord(ARecord); });
}

std::unique_ptr<TGxDataRecord> RecordWith(std::uint16_t AID, const QByteArray &APayload)
{
    auto record = std::make_unique<TGxDataRecord>(AID, 0);
    record->SetData(APayload);
    return record;
}

} // namespace

TEST(TGxRecordStream, payload_length_uses_the_escape_from_65535_bytes_on)
{
    struct Case { int Size; QByteArray Header; };
    const Case cases[] = {
        {0, QByteArray::fromHex("3412 0000")},
        {65534, QByteArray::fromHex("3412 feff")},
        {65535, QByteArray::fromHex("3412 ffff ffff0000")},
        {70000, QByteArray::fromHex("3412 ffff 70110100")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Size);

        const QByteArray bytes = Framed(TGxDataRecord(0x1234, c.Size));

        EXPECT_EQ(bytes.left(c.Header.size()), c.Header);
        EXPECT_EQ(bytes.size(), c.Header.size() + c.Size);
    }
}

TEST(TGxRecordStream, end_of_workbook_record_is_four_zero_bytes)
{
    EXPECT_EQ(Framed(TGxDataRecord(0, 0)), QByteArray(4, '\0'));
}

TEST(TGxRecordStream, records_read_back_with_their_class_and_payload)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TGxWriter writer(buffer);
    writer.WriteRecord(*RecordWith(0x200E, "abc"));
    writer.WriteRecord(TGxDataRecord(0x7FFF, 70000));
    writer.WriteRecord(*RecordWith(0x0225, QByteArray::fromHex("01000f01")));
    buffer.seek(0);
    TGxReader reader(buffer);

    auto first = reader.ReadRecord();
    auto second = reader.ReadRecord();
    auto third = reader.ReadRecord();

    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->ID(), 0x200E);
    EXPECT_EQ(first->Data(), QByteArray("abc"));
    EXPECT_EQ(second->DataSize(), 70000);
    EXPECT_EQ(third->ID(), 0x0225);
    EXPECT_EQ(third->ReadWord(2), 0x010F);
    EXPECT_EQ(reader.ReadRecord(), nullptr);
}

TEST(TGxRecordStream, end_of_stream_raises_only_with_an_error_text)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadOnly);
    TGxReader reader(buffer);

    EXPECT_FALSE(reader.ReadHeader());
    try {
        reader.ReadHeader(QStringLiteral("没有了"));
        FAIL();
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("没有了"));
    }
}

TEST(TGxRecordStream, second_header_skips_the_pending_payload)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromHex("0170 0300 aabbcc 0270 0100 dd"));
    buffer.open(QIODevice::ReadOnly);
    TGxReader reader(buffer);

    ASSERT_TRUE(reader.ReadHeader());
    ASSERT_TRUE(reader.ReadHeader());

    EXPECT_EQ(reader.RecordID(), 0x7002);
    EXPECT_EQ(reader.ReadRecord()->Data(), QByteArray::fromHex("dd"));
}

// A hostile length must neither allocate nor seek backwards.
TEST(TGxRecordStream, length_beyond_the_stream_is_reported_as_damage)
{
    const QByteArray cases[] = {
        QByteArray::fromHex("0100 ffff ffffff7f 00"),
        QByteArray::fromHex("0100 ffff 00000080 00"),
        QByteArray::fromHex("0100 0a00 0102"),
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().constData());
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        TGxReader reader(buffer);

        try {
            reader.ReadRecord();
            FAIL();
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), TGxReader::DamagedFileMessage);
        }
    }
}

TEST(TGxRecordStream, header_cut_inside_its_long_length_raises_a_read_error)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromHex("0100 ffff 01"));
    buffer.open(QIODevice::ReadOnly);

    EXPECT_THROW(TGxReader(buffer).ReadHeader(), EReadError);
}

TEST(TGxRecordStream, cardinal_at_a_position_leaves_the_stream_position_alone)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TGxWriter writer(buffer);
    writer.WriteCardinal(0u);
    writer.WriteWord(7);

    writer.WriteCardinal(0, 0x11223344);

    EXPECT_EQ(writer.Position(), 6);
    EXPECT_EQ(buffer.data(), QByteArray::fromHex("44332211 0700"));
}

TEST(TGxDataRecord, accessors_never_reach_past_the_payload)
{
    TGxDataRecord record(1, 3);
    record.WriteCardinal(1, 0xAABBCCDD);

    EXPECT_EQ(record.Data(), QByteArray::fromHex("00ddcc"));
    EXPECT_EQ(record.ReadCardinal(1), 0xCCDDu);
    EXPECT_EQ(record.ReadWord(-1), 0);
    EXPECT_EQ(record.ReadInteger(100), 0);
}

TEST(TGxDataRecord, counted_text_is_count_then_utf16)
{
    TGxDataRecord record(1, 0);

    record.WriteTextAtEnd(0, QStringLiteral("abc"));

    EXPECT_EQ(record.Data(), QByteArray::fromHex("0300 6100 6200 6300"));
    EXPECT_EQ(record.ReadText(0), QStringLiteral("abc"));
    EXPECT_EQ(WriteCountedText(TGxCountWidth::cw8, QStringLiteral("表格"), nullptr), 5);
}

TEST(TGxDataRecord, counted_text_past_the_payload_is_cut)
{
    TGxDataRecord record(1, 0);
    record.SetData(QByteArray::fromHex("0900 6100 6200 63"));

    EXPECT_EQ(record.ReadText(0), QStringLiteral("ab"));
    EXPECT_EQ(record.ReadText(7), QString());
    EXPECT_EQ(record.ReadText(50), QString());
}

TEST(TGxDataRecord, text_too_long_for_its_count_is_refused)
{
    TGxDataRecord record(1, 0);

    EXPECT_THROW(record.WriteTextAtEnd(0, QString(256, u'x'), TGxCountWidth::cw8), EWriteError);
    EXPECT_THROW(record.WriteTextAtEnd(0, QString(65536, u'x')), EWriteError);
}

TEST(TGxDataRecord, extended_value_is_ten_bytes)
{
    TGxDataRecord record(1, 10);

    record.WriteExtended(0, 1.5L);

    EXPECT_EQ(record.Data(), QByteArray::fromHex("00000000000000c0ff3f"));
    EXPECT_EQ(record.ReadExtended(0), 1.5L);
}

TEST(TGxDataRecord, equal_only_with_equal_sizes)
{
    auto shorter = RecordWith(1, "ab");
    auto longer = RecordWith(1, "abc");

    EXPECT_FALSE(shorter->IsEqual(*longer));
    EXPECT_FALSE(longer->IsEqual(*shorter));
    EXPECT_TRUE(longer->IsEqual(*RecordWith(1, "abc")));
}

TEST(TGxRecordList, smart_add_returns_the_first_equal_record)
{
    TGxRecordList list;
    for (const char *payload : {"a", "b", "c", "d"})
        list.Add(RecordWith(1, payload));

    EXPECT_EQ(list.SmartAdd(RecordWith(1, "c")), 2);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.SmartAdd(RecordWith(1, "cc")), 4);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(5), nullptr);
}
