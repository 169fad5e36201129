/*
 * Saves workbooks to bare streams and checks them two ways: Walk splits the bytes into raw records
 * without the library's reader, and a second TVnWorkbook loads them back. Where a test needs a
 * special stream, it splices hand-built records into saved bytes at offsets found by Walk. Those
 * offsets describe the bytes before the insertion. Worksheet calls take the column first, then the
 * row, while the record factories take the row first. The fixture pins the measures used for
 * column widths and gathers warnings.
 */
#include "CompoundFile.h"
#include "Exception.h"
#include "GxFont.h"
#include "QuillTest.h"
#include "Screen.h"
#include "VnWorkbook.h"
#include "XlsTestStreams.h"
#include "XlsWorkbook.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace XlsWorkbookTest {
using namespace xlstest;
using namespace VnXlsClasses;

namespace {

struct TWalkedRecord
{
    std::uint16_t ID;
    qint64 Offset;
    QByteArray Data;
};

// Our own reading of a stream: every header and its data, nothing joined.
std::vector<TWalkedRecord> Walk(const QByteArray &AStream)
{
    std::vector<TWalkedRecord> records;
    // Each step moves on by at least the 4 header bytes, so zero headers cannot stall the loop;
    // the zero header at the end comes out as a record with ID 0. If a size runs past the end,
    // mid() gives the shorter rest.
    for (qint64 pos = 0; pos + 4 <= AStream.size();) {
        const auto id = qFromLittleEndian<quint16>(AStream.constData() + pos);
        const auto size = qFromLittleEndian<quint16>(AStream.constData() + pos + 2);
        records.push_back({id, pos, AStream.mid(pos + 4, size)});
        pos += 4 + size;
    }
    return records;
}

std::vector<TWalkedRecord> Only(const std::vector<TWalkedRecord> &ARecords, std::uint16_t AID)
{
    std::vector<TWalkedRecord> found;
    std::copy_if(ARecords.begin(), ARecords.end(), std::back_inserter(found),
                 [&](const TWalkedRecord &ARecord) { return ARecord.ID == AID; });
    return found;
}

quint32 Cardinal(const QByteArray &AData, int APos)
{
    return qFromLittleEndian<quint32>(AData.constData() + APos);
}

quint16 Word(const QByteArray &AData, int APos)
{
    return qFromLittleEndian<quint16>(AData.constData() + APos);
}

} // namespace

class XlsWorkbook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::PinPixelsPerInch(96);
        // With a zero width of 8, a column of 100 pixels must save as 100 * 256 / 8 = 3200.
        PinXlsZeroWidth(8);
        SetXlsWarningReporter([this](const QString &AMessage) { FWarnings << AMessage; });
    }
    void TearDown() override
    {
        // The reporter holds this fixture's address, so it must go before the fixture does.
        SetXlsWarningReporter({});
        PinXlsZeroWidth(0);
        plat::PinPixelsPerInch(0);
    }

    QStringList FWarnings;
};

TEST_F(XlsWorkbook, empty_new_workbook_writes_the_fixed_globals)
{
    TVnWorkbook book;

    const auto records = Walk(Saved(book));

    std::vector<std::uint16_t> ids;
    for (const auto &record : records)
        ids.push_back(record.ID);
    // The order counts as well as the numbers: 5 + 6 + 12 + 21 + 6 + 4 makes 54 records, the last
    // being the zero header after the EOF (0x000A).
    std::vector<std::uint16_t> expected{0x0809, 0x00E1, 0x00C1, 0x00E2, 0x003D};
    expected.insert(expected.end(), 6, 0x0031);
    expected.insert(expected.end(), 12, 0x041E);
    expected.insert(expected.end(), 21, 0x00E0);
    expected.insert(expected.end(), 6, 0x0293);
    expected.insert(expected.end(), {0x00FC, 0x00FF, 0x000A, 0x0000});
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(records[0].Data.left(4), QByteArray::fromHex("00060500"));
    EXPECT_EQ(records[1].Data, QByteArray::fromHex("b004"));
    EXPECT_EQ(records[4].Data, QByteArray::fromHex("e001 4b00 8b29 a023 3800 0000 0000 0100 5802"));
    EXPECT_EQ(Only(records, 0x00FC)[0].Data, QByteArray::fromHex("00000000 00000000"));
    EXPECT_EQ(Only(records, 0x00FF)[0].Data, QByteArray::fromHex("0800"));
    // XF 15 is the default cell format, which the other tests give to plain cells. The word at
    // byte 4 holds 1: locked, and not a style.
    EXPECT_EQ(Only(records, 0x00E0)[15].Data.mid(4, 2), QByteArray::fromHex("0100"));
}

TEST_F(XlsWorkbook, sheet_layout_records_as_our_walker_reads_them)
{
    TVnWorkbook book;
    TVnWorksheet &sheet = book.Sheets().AddSheet();
    sheet.SetSheetName(QStringLiteral("S"));
    for (int i = 0; i < 1200; ++i)
        sheet.MergeCell(0, i * 2, 1, i * 2);
    // Rows are grouped by 32, so 70 of them make blocks of 32, 32 and 6, hence three DBCELL
    // records and an INDEX of 16 + 3 * 4 = 28 bytes.
    for (int row = 0; row < 70; ++row)
        sheet.AddCell(row % 5, row, double(row), 15);
    for (int col = 0; col < 10; ++col)
        sheet.AddColInfo(col).Width = col >= 3 && col <= 5 ? 100 : 64;

    const auto records = Walk(Saved(book));

    const auto merged = Only(records, 0x00E5);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ((std::vector{Word(merged[0].Data, 0), Word(merged[1].Data, 0), Word(merged[2].Data, 0)}),
              (std::vector<quint16>{500, 500, 200}));
    const auto index = Only(records, 0x020B);
    const auto dbCells = Only(records, 0x00D7);
    const auto rows = Only(records, 0x0208);
    ASSERT_EQ(index.size(), 1u);
    ASSERT_EQ(dbCells.size(), 3u);
    ASSERT_EQ(index[0].Data.size(), 16 + 3 * 4);
    // INDEX holds absolute stream positions: bytes 12 to 15 lead to the DEFCOLWIDTH record, and
    // one position per block follows from byte 16.
    EXPECT_EQ(Cardinal(index[0].Data, 12), quint32(Only(records, 0x0055)[0].Offset));
    for (int block = 0; block < 3; ++block) {
        SCOPED_TRACE(block);
        EXPECT_EQ(Cardinal(index[0].Data, 16 + 4 * block), quint32(dbCells[std::size_t(block)].Offset));
        const qint64 firstRow = rows[std::size_t(32 * block)].Offset;
        // A DBCELL points backwards: its first field is the distance from itself to the first ROW
        // of its block, here ROW 0, 32 or 64.
        EXPECT_EQ(dbCells[std::size_t(block)].Offset - Cardinal(dbCells[std::size_t(block)].Data, 0), firstRow);
    }
    const auto colInfo = Only(records, 0x007D);
    ASSERT_EQ(colInfo.size(), 3u);
    EXPECT_EQ((std::vector{Word(colInfo[0].Data, 0), Word(colInfo[0].Data, 2), Word(colInfo[1].Data, 0),
                           Word(colInfo[1].Data, 2), Word(colInfo[2].Data, 0), Word(colInfo[2].Data, 2)}),
              (std::vector<quint16>{0, 2, 3, 5, 6, 9}));
    EXPECT_EQ(Word(colInfo[1].Data, 4), 100 * 256 / 8);
}

TEST_F(XlsWorkbook, saved_workbook_loads_back_and_saves_the_same_bytes)
{
    TVnWorkbook book;
    TVnWorksheet &first = book.Sheets().AddSheet();
    first.SetSheetName(QStringLiteral("数据"));
    first.AddCell(0, 0, QStringLiteral("é and 中文"), 15);
    first.AddCell(1, 0, 2.5, 15);
    first.AddCell(2, 0, true, 15);
    first.AddCell(3, 0, QString(), 15);
    first.MergeCell(0, 1, 2, 1);
    first.XlsSheet().CreatePane(1, 1, 1, 1, 0);
    book.Sheets().AddSheet().SetSheetName(QStringLiteral("Two"));
    const QByteArray saved = Saved(book);

    TVnWorkbook loaded;
    Load(loaded, saved);

    ASSERT_EQ(loaded.Sheets().Count(), 2);
    const TWorkSheet &sheet = loaded.Sheets().Items(0).XlsSheet();
    EXPECT_EQ(sheet.SheetName(), QStringLiteral("数据"));
    EXPECT_EQ(sheet.Cells().GetCell(0, 0)->AsString(), QStringLiteral("é and 中文"));
    EXPECT_EQ(sheet.Cells().GetCell(1, 0)->AsNumber(), 2.5);
    EXPECT_TRUE(sheet.Cells().GetCell(2, 0)->AsBoolean());
    EXPECT_EQ(sheet.Cells().GetCell(3, 0)->ValueType(), TExcelCellValueType::evtBlank);
    // The range lists rows before columns: the merge from column 0, row 1 to column 2, row 1
    // becomes {1, 1, 0, 2}.
    EXPECT_EQ(sheet.MergedCells().Items(0), (TCellRange{1, 1, 0, 2}));
    EXPECT_EQ(loaded.Sheets().Items(1).SheetName(), QStringLiteral("Two"));
    EXPECT_EQ(Saved(loaded), saved);
    EXPECT_EQ(Saved(loaded), saved);
}

TEST_F(XlsWorkbook, stream_without_the_trailing_zero_header_loads_the_same)
{
    TVnWorkbook book;
    book.Sheets().AddSheet().AddCell(0, 0, 1.0, 15);
    const QByteArray saved = Saved(book);
    ASSERT_EQ(saved.right(4), QByteArray(4, '\0'));

    TVnWorkbook loaded;
    Load(loaded, saved.chopped(4));

    EXPECT_EQ(Saved(loaded), saved);
}

TEST_F(XlsWorkbook, fonts_formats_and_xfs_are_shared_or_added)
{
    TVnWorkbook book;
    book.InitWorkbook();
    TFormatList &formats = book.XlsWorkbook().Globals().Formats();
    TVnXFormat plain;
    plain.Font().SetName(QStringLiteral("Arial"));
    plain.Font().SetHeight(-16);
    TVnXFormat filled(plain);
    filled.Color = 0x123456;

    // Read before the loop, because the third added format takes number 14 and hides the built-in
    // one.
    const QString builtIn14 = formats.FormatStringOf(14);
    std::vector<int> formatIndexes;
    for (int i = 0; i < 12; ++i)
        formatIndexes.push_back(formats.AddFormatStr(QStringLiteral("0.%1").arg(QString(i + 1, QLatin1Char('0')))));
    const int plainXF = book.AddXFormat(plain);
    const int again = book.AddXFormat(TVnXFormat(plain));
    const int filledXF = book.AddXFormat(filled);

    EXPECT_EQ(formatIndexes[0], 12);
    EXPECT_EQ(formatIndexes[1], 13);
    // Counting on from 12 without a gap would give 23 for the twelfth format; 27 means that four
    // numbers are passed over on the way.
    EXPECT_EQ(formatIndexes[11], 27);
    EXPECT_EQ(formats.AddFormatStr(QStringLiteral("0.0")), 12);
    EXPECT_EQ(builtIn14, QStringLiteral("M/D/YY"));
    EXPECT_EQ(formats.FormatStringOf(14), QStringLiteral("0.000")); // a FORMAT for 14 wins
    // The new workbook has 21 XFs, numbered 0 to 20, so the first one added is 21. An equal format
    // reuses it, and a different Color is enough for a new one.
    EXPECT_EQ(plainXF, 21);
    EXPECT_EQ(again, plainXF);
    EXPECT_EQ(filledXF, 22);
    const auto &xf = static_cast<const TXFRecord &>(*book.XlsWorkbook().Globals().XFs().Items(filledXF));
    EXPECT_EQ(xf.FgColorIndex(), 63);
    EXPECT_EQ(xf.FontIndex(), 7); // position 6 after the six default fonts
    TFontList fonts;
    // Font index 4 is never used in BIFF, so positions 0 to 5 get the indexes 0, 1, 2, 3, 5 and 6.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fonts.SmartAdd(TFontRecord::CreateNew(QString::number(i))), i < 4 ? i : i + 1);
}

TEST_F(XlsWorkbook, damaged_or_foreign_files_raise_the_damaged_file_message)
{
    TVnWorkbook book;
    book.Sheets().AddSheet().AddCell(0, 0, 1.0, 15);
    const QByteArray saved = Saved(book);
    QByteArray bofInGlobals = saved;
    // The first BOF takes 4 + 16 bytes, so the second one lands directly behind it, before the
    // globals have reached their EOF.
    bofInGlobals.insert(4 + 16, RecHex(0x0809, "0006 0500 0000 0000 0000 0000 0000 0000"));
    plat::TCompoundFile bookStream;
    bookStream.AddStream(QStringLiteral("Book"), saved);
    // In the last case, the cut at 30 bytes leaves the BOF (20), the next record (6) and just the
    // header of the third.
    const struct
    {
        const char *Name;
        std::function<void(TVnWorkbook &)> Load;
    } cases[] = {
        {"BOF inside the globals", [&](TVnWorkbook &b) { Load(b, bofInGlobals); }},
        {"BIFF5 stream name", [&](TVnWorkbook &b) { b.LoadFromStorage(bookStream.ToBytes()); }},
        {"no compound file", [&](TVnWorkbook &b) { b.LoadFromStorage(saved); }},
        {"stream cut in a record", [&](TVnWorkbook &b) { Load(b, saved.left(30)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TVnWorkbook loaded;

        EXPECT_EQ(RaisedMessage([&] { c.Load(loaded); }), QStringLiteral("读取记录失败. 文件无效"));
    }
}

TEST_F(XlsWorkbook, cells_beyond_the_sheet_are_skipped_and_reported_once)
{
    TVnWorkbook book;
    TVnWorksheet &sheet = book.Sheets().AddSheet();
    sheet.AddCell(0, 65535, 1.0, 15);
    QByteArray saved = Saved(book);
    const auto records = Walk(saved);
    const auto number = Only(records, 0x0203)[0];
    QByteArray far = Rec(0x0203, QByteArray::fromHex("ffff ffff 0f00 000000000000f03f"));
    // The NUMBER sits in column 65535 and is dropped. The MULBLANK covers columns 254 to 256 of
    // row 65535: 254 and 255 are inside the sheet, 256 is dropped too, which makes the 2 cells of
    // the single warning.
    saved.insert(number.Offset, far + RecHex(0x00BE, "ffff fe00 0f00 0f00 0f00 0001"));

    TVnWorkbook loaded;
    Load(loaded, saved);

    EXPECT_EQ(loaded.Sheets().Items(0).XlsSheet().Cells().GetCell(0, 65535)->AsNumber(), 1.0);
    EXPECT_EQ(loaded.Sheets().Items(0).XlsSheet().Cells().GetCell(254, 65535)->ValueType(),
              TExcelCellValueType::evtBlank);
    EXPECT_EQ(FWarnings, QStringList{QStringLiteral("已跳过超出Excel工作表范围(最多65536行、256列)的单元格2个")});
    // Cells added by code are not skipped: an index past the limits raises.
    EXPECT_EQ(RaisedMessage([&] { sheet.AddCell(256, 0, 1.0, 15); }),
              QStringLiteral("超出Excel工作表范围(最多65536行、256列)"));
    EXPECT_EQ(RaisedMessage([&] { sheet.MergeCell(0, 0, 0, 65536); }),
              QStringLiteral("超出Excel工作表范围(最多65536行、256列)"));
}

TEST_F(XlsWorkbook, failed_save_leaves_the_old_file_as_it_was)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("xls")) + QStringLiteral("book.xls");
    TVnWorkbook good;
    good.Sheets().AddSheet().SetSheetName(QStringLiteral("ok"));
    good.SaveToExcel(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    TVnWorkbook bad;
    bad.Sheets().AddSheet().SetSheetName(QString(300, QLatin1Char('x')));

    EXPECT_EQ(RaisedMessage([&] { bad.SaveToExcel(path); }), QStringLiteral("无效字符记录"));

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    TVnWorkbook reloaded;
    reloaded.LoadFromExcel(path);
    EXPECT_EQ(reloaded.Sheets().Items(0).SheetName(), QStringLiteral("ok"));
}

TEST_F(XlsWorkbook, dates_of_a_1904_workbook_become_1900_based)
{
    TVnWorkbook book;
    book.InitWorkbook();
    TVnXFormat dateFormat;
    dateFormat.FormatIndex = 14;
    TVnXFormat timeFormat;
    timeFormat.FormatIndex = 20;
    const int dateXF = book.AddXFormat(dateFormat);
    const int timeXF = book.AddXFormat(timeFormat);
    TVnWorksheet &sheet = book.Sheets().AddSheet();
    sheet.AddCell(0, 0, 35430.0, dateXF);
    sheet.AddCell(1, 0, 0.0423611, timeXF);
    sheet.AddCell(2, 0, 7.0, 15);
    // The record takes row 0, column 3, while AddRecord takes column 3, row 0; both must name the
    // same cell.
    auto rk = TRKRecord::CreateNew(0, 3, std::uint16_t(dateXF));
    rk->SetValue(0.5);
    sheet.AddRecord(3, 0, std::move(rk));
    QByteArray saved = Saved(book);
    const qint64 globalsEnd = Only(Walk(saved), 0x000A)[0].Offset;
    // DATEMODE with value 1 selects the 1904 date system. It has to stand before the first EOF,
    // which ends the globals.
    saved.insert(globalsEnd, RecHex(0x0022, "0100"));

    TVnWorkbook loaded;
    Load(loaded, saved);

    const VnXlsClasses::TCells &cells = loaded.Sheets().Items(0).XlsSheet().Cells();
    // The two date systems lie 1462 days apart: 35430 + 1462 = 36892, and the RK cell's 0.5
    // becomes 1462.5. The cells with the time format and with XF 15 keep their numbers, because
    // the shift depends on the cell's format.
    EXPECT_EQ(cells.GetCell(0, 0)->AsNumber(), 36892.0);
    EXPECT_EQ(cells.GetCell(1, 0)->AsNumber(), 0.0423611);
    EXPECT_EQ(cells.GetCell(2, 0)->AsNumber(), 7.0);
    EXPECT_EQ(cells.GetCell(3, 0)->AsNumber(), 1462.5);
}

TEST_F(XlsWorkbook, sheets_take_names_by_their_bof_offset)
{
    TVnWorkbook book;
    book.Sheets().AddSheet().SetSheetName(QStringLiteral("First"));
    book.Sheets().AddSheet().SetSheetName(QStringLiteral("Second"));
    QByteArray saved = Saved(book);
    const auto records = Walk(saved);
    const auto bound = Only(records, 0x0085);
    const auto bofs = Only(records, 0x0809);
    // A chart sheet before the second worksheet, named in the directory first.
    const QByteArray chart = RecHex(0x0809, "0006 2000 0000 0000 0000 0000 0000 0000") + RecHex(0x000A, "");
    const qint64 chartAt = bofs[2].Offset;
    QByteArray chartBound = Rec(0x0085, QByteArray(4, '\0') + QByteArray::fromHex("0002 0100 43"));
    // The chart will move back by the size of its own directory entry (13 bytes), as that entry is
    // inserted in front of it.
    qToLittleEndian<quint32>(quint32(chartAt + chartBound.size()), chartBound.data() + 4);
    // The later position goes first; inserting the directory entry before it would make chartAt
    // stale.
    saved.insert(chartAt, chart);
    saved.insert(bound[0].Offset, chartBound);
    for (const auto &sheet : bound) {
        const qint64 fieldAt = sheet.Offset + qint64(chartBound.size()) + 4;
        const quint32 offset = qFromLittleEndian<quint32>(saved.constData() + fieldAt);
        // First moves by 13 bytes, Second by 13 + 24, as the chart's BOF (20) and EOF (4) also
        // stand before it.
        qToLittleEndian<quint32>(offset + quint32(chartBound.size()) + (offset >= chartAt ? quint32(chart.size()) : 0),
                                 saved.data() + fieldAt);
    }

    TVnWorkbook loaded;
    Load(loaded, saved);

    ASSERT_EQ(loaded.Sheets().Count(), 2);
    // Matching by directory order would give the first worksheet the chart's name, C.
    EXPECT_EQ(loaded.Sheets().Items(0).SheetName(), QStringLiteral("First"));
    EXPECT_EQ(loaded.Sheets().Items(1).SheetName(), QStringLiteral("Second"));
}

TEST_F(XlsWorkbook, formula_cells_decode_through_the_workbook)
{
    TVnWorkbook book;
    TVnWorksheet &sheet = book.Sheets().AddSheet();
    sheet.SetSheetName(QStringLiteral("Data"));
    // Nine token bytes: a relative reference to row 0, column 0 (5), the integer 1 (3) and the
    // plus sign (1), hence A1+1.
    sheet.AddRecord(0, 0, TFormulaRecord::CreateNew(0, 0, 15, 3, QByteArray::fromHex("0900 44 0000 00c0 1e 0100 03")));
    // This formula has no expression of its own, just a pointer to row 1, column 0, where the
    // shared formula starts.
    auto shared = TFormulaRecord::CreateNew(1, 0, 15, 0, QByteArray::fromHex("0500 01 0100 0000"));
    // The options follow row, column, XF and the 8-byte result, so they lie at 2 + 2 + 2 + 8 = 14.
    shared->WriteWord(14, shared->Options() | TFormulaRecord::SharedFormulaOption);
    sheet.AddRecord(0, 1, std::move(shared));
    auto array = TFormulaRecord::CreateNew(2, 0, 15, 0, QByteArray::fromHex("0500 01 0200 0000"));
    sheet.AddRecord(0, 2, std::move(array));
    const QByteArray stream = Saved(book);
    // A SHRFMLA for rows 1-1, column 0: the cell one row up.
    QByteArray withShared = stream;
    const auto records = Walk(stream);
    // 4 header bytes and 27 of data: 20 fixed, 2 for the token length, 5 of tokens. The SHRFMLA
    // must follow its formula cell directly.
    const qint64 afterSharedCell = Only(records, 0x0006)[1].Offset + 4 + 27;
    // The row offset ffff is -1, so from row 1 it reaches row 0 and the text is A1.
    withShared.insert(afterSharedCell, RecHex(0x04BC, "0100 0100 0000 0000 0500 4c ffff 00c0"));

    TVnWorkbook loaded;
    Load(loaded, withShared);

    const TWorkSheet &read = loaded.Sheets().Items(0).XlsSheet();
    const auto formula = [&](int ARow) -> const TFormulaRecord & { return static_cast<const TFormulaRecord &>(*read.Cells().GetCell(0, ARow)); };
    EXPECT_EQ(read.FormulaText(formula(0)), QStringLiteral("A1+1"));
    EXPECT_EQ(read.FormulaText(formula(1)), QStringLiteral("A1"));
    EXPECT_EQ(read.FormulaText(formula(2)), QString());
    plat::TCompoundFile file;
    file.AddStream(QStringLiteral("Workbook"), withShared);
    KeepSeed("XlsWorkbook", "formulas.xls", file.ToBytes());
    KeepSeed("XlsWorkbook", "formulas.bin", withShared);
}

} // namespace XlsWorkbookTest
