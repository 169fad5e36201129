// The workbook model as a whole: block and record order, what a damaged
// stream leaves behind, and byte-exact round trips.

#include "GxWorkbook.h"

#include "GxCellRecords.h"
#include "Exception.h"
#include "GxColInfoList.h"
#include "GxExceptionReporter.h"
#include "GxSheetRecords.h"
#include "GxStreamBytes.h"
#include "GxWriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

QByteArray Saved(TGxWorkbook &AWorkbook)
{
    return WrittenBytes([&](QIODevice &AStream) { AWorkbook.SaveToStream(AStream); });
}

// Damage in the bytes does not come back as an exception. It goes to the exception reporter, and
// the workbook keeps what was read before it, so the tests look at FReports.
void Load(TGxWorkbook &AWorkbook, const QByteArray &ABytes)
{
    ReadBytes(ABytes, [&](QIODevice &AStream) { AWorkbook.LoadFromStream(AStream); });
}

// A stream written record by record, for layouts the model never writes.
class TRawStream
{
public:
    TRawStream() { FBuffer.open(QIODevice::WriteOnly); }
    // Returns the stream itself so that a layout reads as one chain of records.
    TRawStream &Add(const TGxDataRecord &ARecord)
    {
        FWriter.WriteRecord(ARecord);
        return *this;
    }
    TRawStream &Bof(std::uint16_t AType) { return Add(TGxBOFRecord(AType, CurrentFileVersion)); }
    TRawStream &Eof() { return Add(TGxEOFRecord()); }
    // Writes a bare header of two zeros, which marks the end of the stream after the last block.
    TRawStream &End()
    {
        FWriter.WriteHeader(0, 0);
        return *this;
    }
    QByteArray Bytes() const { return FBuffer.data(); }

private:
    QBuffer FBuffer;
    // Declared after FBuffer because it is built on it: members are initialised in this order and
    // destroyed in reverse.
    TGxWriter FWriter{FBuffer};
};

class TGxWorkbookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reporter is global and this one captures the fixture, so TearDown must clear it
        // before the fixture is destroyed.
        SetGxExceptionReporter([this](const QString &AMessage) { FReports << AMessage; });
    }
    void TearDown() override { SetGxExceptionReporter({}); }

    QStringList FReports;
};

void AddBoundSheet(TGxWorkbook &AWorkbook, const QString &AName)
{
    // Puts the name into the globals alone. It is tied to a sheet by position when the workbook is
    // loaded.
    AWorkbook.Globals().BoundSheets().Add(std::make_unique<TGxBoundSheetRecord>(AName, zsvVisible, 0));
}

// One sheet with a record of every kind the sheet block writes.
void FillSheet(TGxWorkbook &AWorkbook)
{
    AddBoundSheet(AWorkbook, QStringLiteral("VornGrid"));
    auto &sheet = AWorkbook.Sheets().Add();
    sheet.SetSheetXF(0);
    sheet.SetDimensions(std::make_unique<TGxDimensionsRecord>(1, 9, 1, 4));
    sheet.SetNote(QStringLiteral("表单"));
    sheet.SetPrintRange(std::make_unique<TGxPrintRangeRecord>(prfPrintAll));
    sheet.Columns().Add(2).Width = 1200;
    sheet.Rows().Add(std::make_unique<TGxRowRecord>(3, 0, 5, 300, 0));
    sheet.AddNumberCell(1, 2, 12.5, 0, 0);
    sheet.AddStringCell(2, 2, QStringLiteral("甲"), 1, 0);
    // A cell with a null string still counts, which makes three cells together with the number and
    // the other text.
    sheet.AddStringCell(3, 2, QString(), 1, 0);
    sheet.MergedCells().AddRange(4, 5, 1, 2);
    sheet.TagList().Add(std::make_unique<TGxTagRecord>(2, 1, QStringLiteral("note")));
    auto combo = std::make_unique<TGxComboBoxDataRecord>(2, 3, 2);
    sheet.AddComboBoxData(std::move(combo));
    // The record now belongs to the sheet and combo is empty after the move, so it is fetched from
    // the list again before its items are set.
    auto *stored = static_cast<TGxComboBoxDataRecord *>(sheet.ComboBoxDataList()->GetItem(0));
    stored->SetItem(0, QStringLiteral("a"), QStringLiteral("ka"));
    stored->SetItem(1, QStringLiteral("b"), QStringLiteral("kb"));
    sheet.AddCellName(std::make_unique<TGxCellNameRecord>(2, 1, QStringLiteral("Total")));
    sheet.AddColName(std::make_unique<TGxColNameRecord>(1, QStringLiteral("Amount")));
    sheet.SetViewLock(std::make_unique<TGxViewLockRecord>(2, 1));
    sheet.ShapeList().Add(std::make_unique<TGxShapeRecord>(QStringLiteral("TFake"), QStringLiteral("{}")));
}

TEST_F(TGxWorkbookTest, an_empty_workbook_is_globals_and_the_end_record)
{
    TGxWorkbook workbook;

    const QByteArray bytes = Saved(workbook);

    // Spelled out by hand, because a round trip alone would not notice a change made to writing
    // and reading alike. Any change to the saved layout of an empty workbook has to show up here.
    const QByteArray expected = QByteArray::fromHex("09081000" "000A0500") + QByteArray(12, '\0')
        + QByteArray::fromHex("0F200200" "0000" "0A000000" "00000000");
    EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST_F(TGxWorkbookTest, a_full_sheet_reads_back_and_saves_the_same_bytes)
{
    TGxWorkbook workbook;
    FillSheet(workbook);
    const QByteArray first = Saved(workbook);

    TGxWorkbook loaded;
    Load(loaded, first);

    EXPECT_TRUE(FReports.isEmpty());
    ASSERT_EQ(loaded.Sheets().Count(), 1);
    auto &sheet = loaded.Sheets()[0];
    // The sheet itself was not given a name in FillSheet, so this one comes from the bound sheet
    // in the globals.
    EXPECT_EQ(sheet.SheetName(), QStringLiteral("VornGrid"));
    EXPECT_EQ(sheet.Note(), QStringLiteral("表单"));
    EXPECT_EQ(sheet.SheetXF(), 0);
    EXPECT_EQ(sheet.Cells().Count(), 3);
    EXPECT_EQ(static_cast<TGxCellRecord *>(sheet.Cells().GetItem(1))->StringValue(), QStringLiteral("甲"));
    ASSERT_NE(sheet.ComboBoxDataList(), nullptr);
    QString value, key;
    static_cast<TGxComboBoxDataRecord *>(sheet.ComboBoxDataList()->GetItem(0))->GetItem(1, value, key);
    EXPECT_EQ(value, QStringLiteral("b"));
    EXPECT_EQ(key, QStringLiteral("kb"));
    EXPECT_EQ(sheet.MergedCells().Count(), 1);
    // The list for a kind of record that did not occur stays null, so callers have to check it
    // before use.
    EXPECT_EQ(sheet.CheckBoxDataList(), nullptr);
    // Saving the loaded workbook must give the same bytes, which also covers the records not
    // checked one by one above. Hex text makes a difference readable in the output.
    EXPECT_EQ(Saved(loaded).toHex(), first.toHex());
}

TEST_F(TGxWorkbookTest, a_stream_ending_after_the_globals_is_reported_once_and_has_no_sheets)
{
    TGxWorkbook empty;
    // Takes off the four bytes of the end record, so the stream stops where the next record header
    // is expected.
    const QByteArray bytes = Saved(empty).chopped(4);

    TGxWorkbook workbook;
    Load(workbook, bytes);

    EXPECT_EQ(FReports, QStringList{QStringLiteral("读取记录失败. 文件无效")});
    EXPECT_EQ(workbook.Sheets().Count(), 0);
}

TEST_F(TGxWorkbookTest, damage_inside_a_sheet_keeps_what_was_read_with_its_name)
{
    TGxWorkbook written;
    FillSheet(written);
    const QByteArray bytes = Saved(written);

    TGxWorkbook workbook;
    // The cut falls inside the sheet block but behind its cells, so all three survive. The sheet
    // gets its name although its end record was not reached.
    Load(workbook, bytes.left(bytes.size() - 30));

    EXPECT_EQ(FReports.size(), 1);
    ASSERT_EQ(workbook.Sheets().Count(), 1);
    EXPECT_EQ(workbook.Sheets()[0].SheetName(), QStringLiteral("VornGrid"));
    EXPECT_EQ(workbook.Sheets()[0].Cells().Count(), 3);
}

TEST_F(TGxWorkbookTest, bound_sheets_name_only_the_sheets_that_were_read)
{
    TGxWorkbook written;
    // Two names but one sheet. Names are given out in order, so the sheet becomes "One", and the
    // spare name is not reported as damage.
    AddBoundSheet(written, QStringLiteral("One"));
    AddBoundSheet(written, QStringLiteral("Two"));
    written.Sheets().Add();

    TGxWorkbook workbook;
    Load(workbook, Saved(written));

    EXPECT_TRUE(FReports.isEmpty());
    ASSERT_EQ(workbook.Sheets().Count(), 1);
    EXPECT_EQ(workbook.Sheets()[0].SheetName(), QStringLiteral("One"));
}

TEST_F(TGxWorkbookTest, skipped_blocks_and_unknown_records_are_dropped)
{
    TRawStream raw;
    raw.Bof(BOFTypeGlobals).Eof();
    raw.Bof(BOFTypeSheet).Add(TGxNumberRecord(0, 0, 0, 0, 1)).Eof();
    // The cell in this block must not end up in the sheet before it, which is why the first sheet
    // is expected to have one cell.
    raw.Bof(BOFTypeSkipped).Add(TGxNumberRecord(0, 0, 0, 0, 2)).Eof();
    // Neither record yields a cell. Both have to be stepped over by their exact length, or the
    // number record behind them, the one in row 1, would not be found.
    raw.Bof(BOFTypeSheet).Add(TGxDataRecord(TGxCheckBoxCellRecord::RecordID, 12)).Add(TGxDataRecord(0x7777, 3));
    raw.Add(TGxNumberRecord(1, 1, 0, 0, 3)).Eof().End();

    TGxWorkbook workbook;
    Load(workbook, raw.Bytes());

    EXPECT_TRUE(FReports.isEmpty());
    ASSERT_EQ(workbook.Sheets().Count(), 2);
    EXPECT_EQ(workbook.Sheets()[0].Cells().Count(), 1);
    ASSERT_EQ(workbook.Sheets()[1].Cells().Count(), 1);
    EXPECT_EQ(static_cast<TGxCellRecord *>(workbook.Sheets()[1].Cells().GetItem(0))->Row(), 1);
}

TEST_F(TGxWorkbookTest, an_unknown_block_type_ends_the_read)
{
    TRawStream raw;
    // The sheet before the unknown block is kept. The one after it is not read, so the count is 1
    // even though the stream has two sheets and a proper end.
    raw.Bof(BOFTypeGlobals).Eof().Bof(BOFTypeSheet).Eof().Bof(0x0040).Eof().Bof(BOFTypeSheet).Eof().End();

    TGxWorkbook workbook;
    Load(workbook, raw.Bytes());

    EXPECT_EQ(FReports, QStringList{QStringLiteral("读取记录失败. 文件无效")});
    EXPECT_EQ(workbook.Sheets().Count(), 1);
}

TEST_F(TGxWorkbookTest, a_version_read_from_the_file_is_written_back)
{
    TRawStream raw;
    // A save writes the share string record and the merged cells record even when they are empty,
    // so the raw stream needs both to match byte for byte.
    raw.Add(TGxBOFRecord(BOFTypeGlobals, std::uint16_t(0x0900))).Add(TGxShareStringRecord(QString())).Eof();
    raw.Add(TGxBOFRecord(BOFTypeSheet, std::uint16_t(0x0900))).Add(TGxMergedCellsRecord()).Eof().End();

    TGxWorkbook workbook;
    Load(workbook, raw.Bytes());

    // The version is held by the globals and by the sheet separately, and both must come back from
    // the file.
    EXPECT_EQ(workbook.Globals().Version(), 0x0900);
    EXPECT_EQ(workbook.Sheets()[0].Version(), 0x0900);
    EXPECT_EQ(Saved(workbook).toHex(), raw.Bytes().toHex());
}

TEST_F(TGxWorkbookTest, sheets_insert_at_a_position_and_refuse_one_outside)
{
    TGxWorkbook workbook;
    workbook.Sheets().Add().SetSheetName(QStringLiteral("b"));
    // Add without a position appends, while position 0 puts the new sheet in front, so "a" comes
    // first although it was added last.
    workbook.Sheets().Add(0).SetSheetName(QStringLiteral("a"));

    EXPECT_EQ(workbook.Sheets()[0].SheetName(), QStringLiteral("a"));
    EXPECT_EQ(workbook.Sheets()[1].SheetName(), QStringLiteral("b"));
    // With two sheets the valid indexes are 0 and 1, so reading index 2 throws, and so does
    // inserting at 5.
    EXPECT_THROW(workbook.Sheets()[2], EListError);
    EXPECT_THROW(workbook.Sheets().Add(5), EListError);
}

} // namespace
