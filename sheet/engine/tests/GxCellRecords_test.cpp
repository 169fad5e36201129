/*
 * Checks the byte layouts of cell, annotation, control and shape records, and how the reader
 * rebuilds them. Records are built from known fields and compared with literal bytes, sizes or
 * offsets, or sent through ReadBack, which writes a raw payload and lets TGxReader pick the class
 * from the record ID. Text kept in a shared string table can be read only once AttachSST has
 * supplied that table. A payload that is too short raises EGxError, and the stream can still be
 * read afterwards.
 */
#include "GxCellRecords.h"
#include "GxError.h"
#include "GxFormulaValue.h"
#include "GxReader.h"
#include "GxShareStrList.h"
#include "GxWriter.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

namespace {

const QByteArray NumberCellBytes = QByteArray::fromHex("02000000 03000000 0700 0000 00000000000000c0ff3f");

// Only the ID and the payload bytes make the trip, so a string table attached to the source record
// is not attached to the result. An EGxError from the reader passes through to the caller.
std::unique_ptr<TGxDataRecord> ReadBack(std::uint16_t AID, const QByteArray &APayload)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TGxDataRecord raw(AID, 0);
    raw.SetData(APayload);
    TGxWriter(buffer).WriteRecord(raw);
    // Writing leaves the position at the end of the buffer; without the seek the reader would find
    // no data.
    buffer.seek(0);
    return TGxReader(buffer).ReadRecord();
}

} // namespace

TEST(TGxNumberRecord, number_cell_is_22_bytes_with_an_extended_value)
{
    const TGxNumberRecord record(2, 3, 7, 0, 1.5L);

    EXPECT_EQ(record.Data(), NumberCellBytes);
}

TEST(TGxNumberRecord, older_sheet_versions_read_their_own_layouts)
{
    struct Case { std::uint16_t Version; QByteArray Payload; std::int32_t Row, Col; std::uint16_t XF, CellType; };
    // 0x0800 has the same fields as 0x0900. 0x0700 has no cell type (20 bytes), and 0x0600 also
    // stores row and column in two bytes each (16 bytes). Where the type is missing, CellType()
    // must give 0.
    const Case cases[] = {
        {0x0900, NumberCellBytes, 2, 3, 7, 0},
        {0x0800, QByteArray::fromHex("02000000 03000000 0700 0500 00000000000000c0ff3f"), 2, 3, 7, 5},
        {0x0700, QByteArray::fromHex("02000000 03000000 0700 00000000000000c0ff3f"), 2, 3, 7, 0},
        {0x0600, QByteArray::fromHex("0200 0300 0700 00000000000000c0ff3f"), 2, 3, 7, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Version);
        TGxNumberRecord record(TGxNumberRecord::RecordID, std::int32_t(c.Payload.size()));
        record.SetData(c.Payload);

        // The payload goes in first, still in its old layout, and the fields are read only after
        // the version is set.
        record.SetSheetVersion(c.Version);

        EXPECT_EQ(record.Row(), c.Row);
        EXPECT_EQ(record.Col(), c.Col);
        EXPECT_EQ(record.XF(), c.XF);
        EXPECT_EQ(record.CellType(), c.CellType);
        EXPECT_EQ(record.NumberValue(), 1.5L);
    }
}

TEST(TGxCellRecord, reader_creates_each_value_record_with_its_value)
{
    TGxShareStrList table;
    const TGxIntegerRecord integer(1, 1, 0, 0, -42);
    const TGxBooleanRecord boolean(1, 2, 0, 0, true);
    const TGxBlankRecord blank(1, 3, 4, 0);
    const TGxLabelSSTRecord label(&table, 1, 4, 0, 0, QStringLiteral("文本"));
    const TGxLabelRecord inlineLabel(1, 5, 0, 0, QStringLiteral("abc"));

    auto readInteger = ReadBack(integer.ID(), integer.Data());
    auto readBoolean = ReadBack(boolean.ID(), boolean.Data());
    auto readBlank = ReadBack(blank.ID(), blank.Data());
    auto readLabel = ReadBack(label.ID(), label.Data());
    auto readInline = ReadBack(inlineLabel.ID(), inlineLabel.Data());

    // Row, column, XF and cell type take 12 bytes. An integer adds 4, a boolean 1, a blank nothing
    // and a shared label a 4-byte table index; the inline label adds a 2-byte length and three
    // UTF-16 units.
    EXPECT_EQ(integer.DataSize(), 16);
    EXPECT_EQ(boolean.DataSize(), 13);
    EXPECT_EQ(blank.DataSize(), 12);
    EXPECT_EQ(label.DataSize(), 16);
    EXPECT_EQ(inlineLabel.DataSize(), 14 + 6);
    EXPECT_EQ(dynamic_cast<TGxIntegerRecord &>(*readInteger).IntegerValue(), -42);
    EXPECT_TRUE(dynamic_cast<TGxBooleanRecord &>(*readBoolean).BooleanValue());
    EXPECT_EQ(dynamic_cast<TGxCellRecord &>(*readBlank).ValueType(), zvtNull);
    auto &sst = dynamic_cast<TGxLabelSSTRecord &>(*readLabel);
    // The record read back holds an index but no table, so its text is empty until AttachSST.
    // Value() stays invalid even with the table attached.
    EXPECT_EQ(sst.StringValue(), QString());
    sst.AttachSST(&table);
    EXPECT_EQ(sst.StringValue(), QStringLiteral("文本"));
    EXPECT_FALSE(sst.Value().isValid());
    EXPECT_EQ(dynamic_cast<TGxCellRecord &>(*readInline).Value().toString(), QStringLiteral("abc"));
}

TEST(TGxFormulaRecord, cached_result_kinds)
{
    TGxShareStrList table;
    TGxFormulaRecord record(0, 0, 0, 0, QStringLiteral("=A1&B1"));
    record.AttachSST(&table);
    // The six UTF-16 units of the formula take 12 bytes on top of 30 others.
    EXPECT_EQ(record.DataSize(), 30 + 12);
    EXPECT_EQ(record.FormulaValue().ValueType, fvNull);

    record.SetFormulaStringValue(QStringLiteral("xy"));
    EXPECT_EQ(record.FormulaValue().ValueType, fvString);
    EXPECT_EQ(record.FormulaValue().VString, QStringLiteral("xy"));
    // A string result is stored as a table index at offset 14, not as text in the record. The word
    // at offset 12 tells which kind of result is cached.
    EXPECT_EQ(table.GetString(record.ReadInteger(14)), QStringLiteral("xy"));

    record.SetFormulaFloatValue(2.25L);
    EXPECT_EQ(record.FormulaValue().VNumber, 2.25L);

    record.SetFormulaBooleanValue(true);
    EXPECT_TRUE(record.FormulaValue().VBoolean);
    EXPECT_EQ(record.ReadWord(12), fvBoolean);
    // Replacing the cached result three times must not disturb the formula text.
    EXPECT_EQ(record.Formula(), QStringLiteral("=A1&B1"));
}

TEST(TGxBaseRowColRecord, row_and_column_records_of_three_bytes_or_less_are_invalid)
{
    struct Case { std::uint16_t ID; const char *Message; };
    const Case cases[] = {{0x2002, "0x2002 记录无效"}, {0x00FD, "0xFD 记录无效"}, {0x200B, "0x200B 记录无效"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Message);
        try {
            // Three bytes are too few for a row and a column. The message shows the ID in hex
            // without leading zeros, so 0x00FD appears as 0xFD.
            ReadBack(c.ID, "abc");
            FAIL();
        } catch (const EGxError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
        }
    }
}

TEST(TGxRowColStringRecord, annotation_records_hold_row_column_and_text)
{
    const TGxTagRecord tag(5, 6, QStringLiteral("注"));
    const TGxCellFieldNameRecord field(5, 6, QStringLiteral("注"));
    const TGxColFormulaRecord colFormula(3, QStringLiteral("=1"));

    auto read = ReadBack(tag.ID(), tag.Data());

    // Row 5, column 6, a length of 1 counted in UTF-16 units, then U+6CE8 with its low byte first.
    // The column formula further down has one index instead of two before its length.
    EXPECT_EQ(tag.Data(), QByteArray::fromHex("05000000 06000000 0100 e86c"));
    EXPECT_EQ(field.ID(), 0x2027);
    EXPECT_EQ(dynamic_cast<TGxRowColStringRecord &>(*read).StringValue(), QStringLiteral("注"));
    EXPECT_EQ(colFormula.Data(), QByteArray::fromHex("03000000 0200 3d00 3100"));
}

TEST(TGxComboBoxDataRecord, items_are_shared_strings_and_no_selection_is_ffff)
{
    TGxShareStrList table;
    TGxComboBoxDataRecord record(1, 2, 3);
    record.AttachSST(&table);
    record.SetSelectIndex(-1);
    record.SetItem(2, QStringLiteral("丙"), QString());

    QString value, key;
    record.GetItem(2, value, key);

    EXPECT_EQ(record.DataSize(), 62);
    // The selection is a 16-bit word, so -1 is stored as 0xFFFF and must be turned back into -1
    // when read.
    EXPECT_EQ(record.ReadWord(12), 0xFFFF);
    EXPECT_EQ(record.SelectIndex(), -1);
    EXPECT_EQ(value, QStringLiteral("丙"));
    EXPECT_EQ(record.ReadInteger(34 + 16), 1);
    // An index far beyond the three items does not raise; it overwrites the text left in value
    // with an empty string.
    record.GetItem(1000, value, key);
    EXPECT_EQ(value, QString());
}

TEST(TGxMultiColumnBoxDataRecord, radio_and_multi_check_share_one_layout)
{
    const TGxRadioBoxDataRecord radio(1, 2, 4);
    const TGxMultiCheckBoxDataRecord multi(1, 2, 4);

    EXPECT_EQ(radio.DataSize(), 56);
    EXPECT_EQ(radio.ID(), 0x200D);
    EXPECT_EQ(multi.ID(), 0x2034);
    // With equal payloads, only the record ID tells the two kinds apart.
    EXPECT_EQ(radio.Data(), multi.Data());
    EXPECT_EQ(radio.ItemCount(), 4);
    EXPECT_EQ(TGxCheckBoxDataRecord(1, 2).DataSize(), 20);
}

TEST(TGxShapeRecord, texts_follow_the_57_fixed_bytes)
{
    TGxShapeRecord record(QStringLiteral("TRect"), QStringLiteral("{}"));
    record.SetAnchor(2, 7, 8);
    // This record ends right after the fixed part, so both text getters have nothing to read and
    // must return empty strings.
    TGxShapeRecord bare(TGxShapeRecord::RecordID, TGxShapeRecord::FixedSize);

    EXPECT_EQ(record.ImageIndex(), -1);
    // Each text has a 2-byte length before its UTF-16 units: 2 + 5 * 2 = 12 for the class name and
    // 2 + 2 * 2 = 6 for the data.
    EXPECT_EQ(record.DataSize(), 57 + 12 + 6);
    EXPECT_EQ(record.ShapeClassName(), QStringLiteral("TRect"));
    EXPECT_EQ(record.ShapeData(), QStringLiteral("{}"));
    EXPECT_EQ(record.ReadInteger(21), 7);
    EXPECT_EQ(record.AnchorY(2), 8);
    EXPECT_EQ(bare.ShapeClassName(), QString());
    EXPECT_EQ(bare.ShapeData(), QString());
}

TEST(TGxBaseRowColRecord, reading_goes_on_after_an_invalid_record)
{
    QBuffer buffer;
    // Two records, each with a 2-byte ID and a 2-byte length: 0x2002 with three payload bytes,
    // then 0x000A with none. QBuffer ignores setData once it is open, so the data is set first.
    buffer.setData(QByteArray::fromHex("0220 0300 010203 0a00 0000"));
    buffer.open(QIODevice::ReadOnly);
    TGxReader reader(buffer);

    EXPECT_THROW(reader.ReadRecord(), EGxError);
    // This works only if the failed read consumed its whole payload, leaving the stream at offset
    // 7 where the second header starts.
    auto next = reader.ReadRecord();

    ASSERT_TRUE(next);
    EXPECT_EQ(next->ID(), 0x000A);
}
