#include "Exception.h"
#include "GxColInfoList.h"
#include "GxShareStrList.h"
#include "GxSheetRecords.h"
#include "GxWriter.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <vector>

TEST(TGxRowRecord, height_and_xf_sit_in_the_biff_places)
{
    const TGxRowRecord record(4, 0, 10, 300, 5);

    EXPECT_EQ(record.DataSize(), 20);
    EXPECT_EQ(record.Data().mid(6, 2), QByteArray::fromHex("2c01"));
    EXPECT_EQ(record.ReadByte(12), 0x80);
    EXPECT_EQ(record.ReadByte(13), 0x01);
    EXPECT_EQ(record.Data().mid(14, 2), QByteArray::fromHex("0500"));
    EXPECT_EQ(record.XF(), 5);
    EXPECT_EQ(record.Height(), 300);
}

TEST(TGxRowRecord, short_records_of_older_files_read_defaults)
{
    TGxRowRecord record(TGxRowRecord::RecordID, 16);
    record.WriteWord(14, 9);

    EXPECT_EQ(record.Level(), 0xFFFF);
    EXPECT_EQ(record.Options(), 0);
    EXPECT_EQ(record.XF(), 0);
    record.SetLevel(3);
    EXPECT_EQ(record.DataSize(), 16);
}

TEST(TGxRowRecord, values_beyond_the_fields_fail_instead_of_wrapping)
{
    struct Case { int Row, MaxCol, Height, XF; };
    const Case cases[] = {
        {65536, 10, 300, 5}, {-1, 10, 300, 5}, {1, 65536, 300, 5}, {1, 10, 300, 4096}, {1, 10, 300, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Row << ' ' << c.MaxCol << ' ' << c.XF);
        EXPECT_THROW(TGxRowRecord(c.Row, 0, c.MaxCol, c.Height, c.XF), EWriteError);
    }
    EXPECT_NO_THROW(TGxRowRecord(65535, 0, 65535, 300, 4095));
}

TEST(TGxMergedCellsRecord, ranges_are_appended_after_the_count)
{
    TGxMergedCellsRecord record;
    EXPECT_EQ(record.Data(), QByteArray::fromHex("0000"));

    record.AddRange(1, 2, 3, 4);
    record.AddRange(10, 20, 0, 65535);

    EXPECT_EQ(record.Count(), 2);
    EXPECT_EQ(record.DataSize(), 18);
    EXPECT_EQ((record.GetRange(1)), (TGxCellRangesRecord::TRange{10, 20, 0, 65535}));
    EXPECT_THROW(record.AddRange(70000, 70001, 0, 1), EWriteError);
}

TEST(TGxColInfoList, neighbouring_columns_with_equal_formats_share_one_record)
{
    TGxColInfoList list;
    for (const int col : {4, 2, 3, 7, 8})
        list.Add(std::uint16_t(col)).Width = 500;
    list.Add(8).XF = 1;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TGxWriter writer(buffer);

    list.SaveRecords(writer);

    const QByteArray expected = QByteArray::fromHex("7d000c00 0200 0400 f401 0000 0000 0000"
                                                    "7d000c00 0700 0700 f401 0000 0000 0000"
                                                    "7d000c00 0800 0800 f401 0100 0000 0000");
    EXPECT_EQ(buffer.data(), expected);
}

TEST(TGxColInfoList, column_range_record_expands_to_its_columns)
{
    struct Case { std::uint16_t First, Last; int Count; };
    for (const Case c : {Case{3, 3, 1}, Case{3, 5, 3}, Case{5, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.First << '-' << c.Last);
        TGxColInfoList list;

        list.Add(std::make_unique<TGxColInfoRecord>(c.First, c.Last, 2, 600, 1, 4));

        ASSERT_EQ(list.Count(), c.Count);
        if (c.Count > 0) {
            EXPECT_EQ(list.GetItem(0)->Col, c.First);
            EXPECT_EQ(list.GetItem(0)->Width, 600);
            EXPECT_EQ(list.GetItem(0)->CellType, 4);
        }
    }
}

TEST(TGxSheetNoteRecord, note_text_needs_an_attached_table)
{
    TGxSheetNoteRecord record;
    try {
        (void)record.NoteStr();
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TGxSheetNoteRecord.FShareStrList is nil"));
    }
    TGxShareStrList table;
    record.AttachSST(&table);

    record.SetNoteStr(QStringLiteral("说明"));

    EXPECT_EQ(record.ReadInteger(0), 1);
    EXPECT_EQ(record.NoteStr(), QStringLiteral("说明"));
}

TEST(TGxPageSetupRecord, short_payload_reads_later_fields_as_zero)
{
    TGxPageSetupRecord full(9, 100, 1);
    full.SetPaperWidth(210);
    full.SetPrintGridLines(true);
    full.SetGridLineTwips(3);
    full.SetPrintError(2);
    TGxPageSetupRecord shortened(TGxPageSetupRecord::RecordID, 0);
    shortened.SetData(full.Data().left(14));

    EXPECT_EQ(full.PaperWidth(), 210);
    EXPECT_TRUE(full.PrintGridLines());
    EXPECT_EQ(full.ReadWord(12), 0x0800);
    EXPECT_EQ(shortened.PaperWidth(), 0);
    EXPECT_FALSE(shortened.PrintGridLines());
    EXPECT_EQ(shortened.GridLineTwips(), 0);
    EXPECT_EQ(shortened.PrintError(), 2);
}

TEST(TGxPrintRangeRecord, flags_and_packed_fields)
{
    TGxPrintRangeRecord record(prfPrintAll | prfTopTitleRowInFirstPage);
    record.SetField(TGxPrintRangeRecord::RightTitleColCount, -7);

    EXPECT_EQ(record.DataSize(), 49);
    EXPECT_EQ(record.ReadByte(0), 0x09);
    EXPECT_TRUE(record.IsPrintTopTitleRowInFirstPage());
    EXPECT_FALSE(record.IsPrintRowNumber());
    EXPECT_EQ(record.ReadInteger(45), -7);
}

TEST(TGxPageMarginRecord, margins_then_centring_flags)
{
    TGxPageMarginRecord record;
    record.SetFooterMargin(12.5);
    record.SetCenterVertAlign(true);

    EXPECT_EQ(record.DataSize(), 49);
    EXPECT_EQ(record.ReadDouble(40), 12.5);
    EXPECT_EQ(record.ReadByte(48), 0x02);
    EXPECT_FALSE(record.CenterHorzAlign());
}

TEST(TGxPageHeaderRecord, header_and_footer_items_differ_only_in_identifier)
{
    const TGxPageHeaderRecord header(QStringLiteral("页眉"), 3, 1, 2, 40, true);
    const TGxPageFooterRecord footer(QStringLiteral("页眉"), 3, 1, 2, 40, true);
    const TGxReportTitleRecord title(QStringLiteral("T"), 3, 40, false);

    EXPECT_EQ(header.ID(), 0x2007);
    EXPECT_EQ(footer.ID(), 0x2008);
    EXPECT_EQ(header.Data(), footer.Data());
    EXPECT_EQ(header.DataSize(), 15 + 2 + 4);
    EXPECT_EQ(header.Caption(), QStringLiteral("页眉"));
    EXPECT_EQ(header.Col(), 2);
    EXPECT_EQ(title.Data(), QByteArray::fromHex("0300 28000000 00 0100 5400"));
}
