/*
 * Pins the byte layout and lookup rules of strings, formats, fonts, cell formats, sheet entries
 * and pictures kept as records. A record or table is filled in memory, then written through
 * TGxWriter into a byte array or read at fixed payload offsets, and the result is compared with
 * literal values. Saved output puts four bytes of record id and payload length before the payload,
 * and the offsets given to ReadByte, ReadWord and ReadCardinal do not count them.
 */
#include "Exception.h"
#include "GxGlobalRecords.h"
#include "GxImageRecord.h"
#include "GxReader.h"
#include "GxShareStrList.h"
#include "GxStreamBytes.h"
#include "GxWriter.h"

#include <QtCore/QBuffer>
#include <QtGui/QColor>

#include <gtest/gtest.h>

namespace {

QByteArray Saved(TGxDataRecord &ARecord)
{
    return WrittenBytes([&](QIODevice &AStream) {
        TGxWriter writer(AStream);
        ARecord.Save(writer);
    });
}

QByteArray SavedTable(const TGxShareStrList &ATable)
{
    return WrittenBytes([&](QIODevice &AStream) {
        TGxWriter writer(AStream);
        ATable.SaveRecords(writer);
    });
}

TGxGraphic Picture(TGxImageKind AKind)
{
    // Width and height differ, so swapped sides would show in the size checks.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // FileData stays empty, so a record made from this picture has to encode the image itself.
    return {AKind, image, {}};
}

} // namespace

TEST(TGxShareStrList, empty_text_is_entry_zero_and_equal_texts_share_their_first_index)
{
    TGxShareStrList table;

    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Add(QString()), 0);
    EXPECT_EQ(table.Add(QStringLiteral("a")), 1);
    EXPECT_EQ(table.Add(QStringLiteral("a")), 1);
    // Texts are matched by case: "A" does not share the entry of "a".
    EXPECT_EQ(table.Add(QStringLiteral("A")), 2);
    EXPECT_EQ(table.GetString(2), QStringLiteral("A"));
    EXPECT_EQ(table.GetString(-1), QString());
    // With three entries, 3 is the first index past the end; like -1 it gives an empty text, not
    // an error.
    EXPECT_EQ(table.GetString(3), QString());
}

TEST(TGxShareStrList, table_read_back_from_its_records_keeps_the_indexes)
{
    TGxShareStrList written;
    written.Add(QStringLiteral("名称"));
    written.Add(QStringLiteral("x"));
    QBuffer buffer;
    // The data must be set before the buffer is opened, since QBuffer ignores setData while it is
    // open.
    buffer.setData(SavedTable(written));
    buffer.open(QIODevice::ReadOnly);
    TGxReader reader(buffer);
    TGxShareStrList read;

    // ReadRecord gives an empty pointer at the end of the data, which ends the loop; until then
    // the table takes over each record.
    while (auto record = reader.ReadRecord())
        read.AddRecord(std::move(record));

    // Two texts plus the empty entry zero, which the new table already had and must not gain
    // twice.
    EXPECT_EQ(read.Count(), 3);
    EXPECT_EQ(read.GetString(1), QStringLiteral("名称"));
    EXPECT_EQ(read.GetString(2), QStringLiteral("x"));
}

TEST(TGxFormatStrings, first_text_for_an_index_stays_and_empty_slots_are_not_written)
{
    TGxFormatStrings formats;

    formats.AddFormat(180, QStringLiteral("0.0"));
    formats.AddFormat(180, QStringLiteral("0.00"));

    // The count is the highest index plus one, so a single format at 180 gives 181 slots, the rest
    // empty.
    EXPECT_EQ(formats.Count(), 181);
    EXPECT_EQ(formats.GetFormatString(180), QStringLiteral("0.0"));
    EXPECT_EQ(formats.GetFormatString(7), QString());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TGxWriter writer(buffer);
    formats.SaveRecords(writer);
    // After the record id come the payload length 10, the index 180 (b400), the text length 3 and
    // "0.0" in two byte characters: 2 + 2 + 6 = 10.
    EXPECT_EQ(buffer.data(), QByteArray::fromHex("1e04 0a00 b400 0300 3000 2e00 3000"));
}

TEST(TGxFontRecord, name_is_cut_at_32_characters)
{
    TGxFontRecord font;

    font.SetName(QString(40, u'字'));

    EXPECT_EQ(font.Name(), QString(32, u'字'));
    font.SetName(QStringLiteral("Arial"));
    EXPECT_EQ(font.Name(), QStringLiteral("Arial"));
    // The name starts at byte 8 with two bytes a character, so byte 18 follows "Arial". It must be
    // zero, or the tail of the longer name would still be there.
    EXPECT_EQ(font.ReadWord(8 + 2 * 5), 0);
}

TEST(TGxFontList, equal_fonts_share_one_index)
{
    TGxFontList fonts;

    EXPECT_EQ(fonts.AddFont(nullptr), 0);
    EXPECT_EQ(fonts.AddFont(nullptr), 0);
    EXPECT_EQ(fonts.Count(), 1);
}

TEST(TGxXFRecord, fields_round_trip_at_their_offsets)
{
    TGxXFData data;
    data.FontIndex = 3;
    data.FormatIndex = 49;
    data.BorderColor[9] = 0xFF000008;
    data.BorderStyle[0] = 13;
    data.HorzAlign = 6;
    data.Options = 0x21;
    data.Pattern = -1;
    data.FgColor = 0x1FFFFFFF;
    data.UseAtrrib = 0x7F;
    data.ImageAlign = 12;

    const TGxXFRecord record(data);
    const TGxXFData back = record.XFData();

    EXPECT_EQ(record.DataSize(), 80);
    // This colour takes bytes 40 to 43, so the first border style comes next at 44.
    EXPECT_EQ(record.ReadCardinal(40), 0xFF000008u);
    EXPECT_EQ(record.ReadByte(44), 13);
    EXPECT_EQ(record.ReadWord(76), 12);
    EXPECT_EQ(back.FormatIndex, 49);
    EXPECT_EQ(back.Pattern, -1);
    EXPECT_EQ(back.FgColor, 0x1FFFFFFFu);
    EXPECT_EQ(back.UseAtrrib, 0x7F);
}

TEST(TGxBoundSheetRecord, six_character_name_gives_19_bytes)
{
    const TGxBoundSheetRecord record(QStringLiteral("Sheet1"), zsvHiddden, 0);

    // The length byte sits at offset 6 and the name after it: 7 + 6 * 2 = 19.
    EXPECT_EQ(record.DataSize(), 19);
    EXPECT_EQ(record.ReadByte(6), 6);
    EXPECT_EQ(record.SheetName(), QStringLiteral("Sheet1"));
    EXPECT_EQ(record.Visibility(), zsvHiddden);
    // A length of 256 does not fit the single length byte, so the constructor throws instead of
    // cutting the name.
    EXPECT_THROW(TGxBoundSheetRecord(QString(256, u's'), zsvVisible, 0), EWriteError);
}

TEST(TGxBOFRecord, block_start_is_16_bytes_with_version_then_type)
{
    const TGxBOFRecord record(BOFTypeSheet, CurrentFileVersion);

    EXPECT_EQ(record.Data(), QByteArray::fromHex("000a1000") + QByteArray(12, '\0'));
}

TEST(TGxImageRecord, png_file_is_stored_after_kind_and_key_length)
{
    TGxGraphic picture = Picture(ikPng);
    // Encodes the image once and drops the four bytes before the picture, which leaves a PNG file
    // to hand in as FileData.
    picture.FileData = TGxImageRecord(QString(), &picture).Data().mid(4);
    // Encoding again would not produce this zero padding, so finding it in the record shows that
    // the given file was stored unchanged.
    picture.FileData.append(QByteArray(1000 - picture.FileData.size(), '\0'));

    const TGxImageRecord record(QString(), &picture);

    EXPECT_EQ(record.DataSize(), 1004);
    EXPECT_EQ(record.Data().left(4), QByteArray::fromHex("05000000"));
    EXPECT_EQ(record.Data().mid(4), picture.FileData);
    ASSERT_TRUE(record.CreateGraph());
    EXPECT_EQ(record.CreateGraph()->Image.size(), QSize(3, 2));
}

TEST(TGxImageRecord, raster_kinds_decode_back_to_the_same_size)
{
    for (const TGxImageKind kind : {ikBitmap, ikJpeg, ikIcon, ikPng}) {
        SCOPED_TRACE(int(kind));
        const TGxGraphic picture = Picture(kind);

        const auto back = TGxImageRecord(QString(), &picture).CreateGraph();

        ASSERT_TRUE(back);
        EXPECT_EQ(back->Kind, kind);
        // Only the size is compared, because JPEG does not keep the pixels exactly.
        EXPECT_EQ(back->Image.size(), QSize(3, 2));
    }
}

TEST(TGxImageRecord, metafile_bytes_are_kept_as_they_are)
{
    const TGxGraphic picture{ikMetafile, {}, QByteArray::fromHex("d7cdc69a0000")};

    const auto back = TGxImageRecord(QString(), &picture).CreateGraph();

    ASSERT_TRUE(back);
    EXPECT_EQ(back->FileData, picture.FileData);
}

TEST(TGxImageRecord, records_without_picture_bytes_or_of_unknown_kind_give_no_picture)
{
    // The first three hold no picture bytes; in the third, the key uses up what follows the
    // header. The last two do hold bytes, but under kinds 9 and 0.
    const QByteArray payloads[] = {
        {},
        QByteArray::fromHex("05000000"),
        QByteArray::fromHex("0500 0400 41004200"),
        QByteArray::fromHex("0900 0000 0102"),
        QByteArray::fromHex("0000 0000 0102"),
    };
    for (const QByteArray &payload : payloads) {
        SCOPED_TRACE(payload.toHex().constData());
        TGxImageRecord record(TGxImageRecord::RecordID, 0);
        record.SetData(payload);

        EXPECT_EQ(record.CreateGraph(), nullptr);
    }
}

TEST(TGxImageRecord, picture_bytes_that_do_not_decode_raise)
{
    TGxImageRecord record(TGxImageRecord::RecordID, 0);
    // A known kind followed by the start of a PNG signature: unlike the payloads above, there is
    // something to decode, so failure raises instead of giving null.
    record.SetData(QByteArray::fromHex("0500 0000 89504e47 00"));

    EXPECT_THROW(record.CreateGraph(), EReadError);
}

TEST(TGxImageRecord, unused_picture_is_saved_as_an_empty_record)
{
    const TGxGraphic picture = Picture(ikPng);
    TGxShapeImageRecord unused(QString(), &picture);
    TGxShapeImageRecord used(QString(), &picture);
    used.AddRef();

    // Without AddRef just the header is written, with length 0; one reference is enough for the
    // whole payload to follow.
    EXPECT_EQ(Saved(unused), QByteArray::fromHex("25200000"));
    EXPECT_EQ(Saved(used).size(), 4 + used.DataSize());
}
