// A data grid's page setup written with its sheet and read back: which
// print records a grid becomes and what survives a save and a load.

#include "GxGridFile.h"

#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxFont.h"
#include "GxGridFileBytes.h"
#include "GxGridStyle.h"
#include "GxPageColontitle.h"
#include "GxReportTitle.h"
#include "GxSheetRecords.h"
#include "GxWorkbook.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "VornSheetPageSetup.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

// Saves grids whose page setup was changed and reads the bytes back, either as the bare sheet
// model or into a second grid. Pixels per inch are fixed at 96 during a test, so results do not
// depend on the screen of the machine, and TearDown sets the pin back to 0 so that it does not
// carry over into later tests.
class TGxGridFilePrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
    }
    void TearDown() override { plat::PinPixelsPerInch(0); }

    // Titles, header and footer items, margins, range and paper off their defaults.
    static void Fill(TVornSheetPageSetup &ASetup)
    {
        // Gives the sides 5, 6.5, 8 and so on. No two are equal, so sides swapped between writer
        // and reader would show.
        for (int side = 0; side < GxMarginSideCount; ++side)
            ASetup.Margins().SetByIndex(TGxMarginSide(side), 5 + side * 1.5);
        ASetup.CenterHorzAlign = false;
        ASetup.CenterVertAlign = true;
        TGxReportTitle &title = ASetup.ReportTitles().Add();
        title.Caption = QStringLiteral("月报");
        title.Align = haRight;
        title.Height = 32;
        title.PrintOnAllPages = false;
        title.Font().SetName(QStringLiteral("Arial"));
        title.Font().SetSize(16);
        title.Font().SetStyle(TFontStyles{fsBold});
        // Only the caption is set, so the second title shows that defaults such as centred
        // alignment come back too.
        ASetup.ReportTitles().Add().Caption = QStringLiteral("副标题");
        // The header item keeps PrintOnAllPages at its default and the footer item turns it off,
        // so both states of the flag go through the file.
        TGxPageColontitle &header = ASetup.PageHeader().Add();
        header.Caption = QStringLiteral("第&[Page]页");
        header.Col = 2;
        header.Row = 1;
        header.Height = 24;
        header.SetHorzAlign(haCenter);
        header.Font().SetSize(12);
        header.Font().SetColor(0x0000FF);
        TGxPageColontitle &footer = ASetup.PageFooter().Add();
        footer.Caption = QStringLiteral("共&[Pages]页");
        footer.PrintOnAllPages = false;
        footer.SetHorzAlign(haRight);
        TGxPrintGridRange &range = ASetup.PrintRange();
        // Must be off for this fixture: a new setup prints everything and carries the prfPrintAll
        // flag, while here the range below has to survive.
        range.SetIsPrintAll(false);
        range.TopRow = 3;
        range.RowCount = 9;
        range.LeftCol = 2;
        range.ColCount = 4;
        range.TopTitleRow = 1;
        range.TopTitleRowCount = 2;
        range.LeftTitleCol = 1;
        range.LeftTitleColCount = 1;
        range.BottomTitleRow = 12;
        range.BottomTitleRowCount = 1;
        range.RightTitleCol = 6;
        range.RightTitleColCount = 1;
        range.IsPrintTopTitleRowInFirstPage = true;
        range.IsPrintLeftTitleColInFirstPage = true;
        // 256 needs more than one byte, and the height of 150.5 would come back changed if it were
        // stored in whole millimetres.
        ASetup.SetPaperSize(256);
        ASetup.PaperWidthMM = 100;
        ASetup.PaperHeightMM = 150.5;
        ASetup.SetZoom(85);
        ASetup.PageRowCount = 30;
        ASetup.PageColCount = 2;
        ASetup.GridLineTwips = 15;
        ASetup.Monochrome = true;
        ASetup.IsDraftQuality = true;
        ASetup.IsPrintBackground = true;
        ASetup.IsAutoPageHeight = true;
        ASetup.IsExtendGridToPageHeidht = true;
        ASetup.IsPrintGridLines = false;
        ASetup.IsPrintGridBorders = true;
    }
};

TEST_F(TGxGridFilePrintTest, a_data_grid_writes_its_print_records_and_a_plain_grid_none)
{
    TVornDataGrid dataGrid;
    TGxCustomGrid plainGrid;

    // Reads the bytes as a sheet model instead of loading a grid, so the records themselves can be
    // examined, including whether they are there at all.
    const auto data = ModelOf(SavedGrid(dataGrid));
    const auto plain = ModelOf(SavedGrid(plainGrid));

    TGxWorkSheet &sheet = data->Sheets()[0];
    // Asserted, because the records are dereferenced below and a missing one would otherwise crash
    // the test.
    ASSERT_TRUE(sheet.PageMargin());
    ASSERT_TRUE(sheet.PrintRange());
    ASSERT_TRUE(sheet.PageSetup());
    EXPECT_EQ(sheet.ReportTitleList().Count(), 0);
    EXPECT_DOUBLE_EQ(sheet.PageMargin()->TopMargin(), 12.7);
    EXPECT_TRUE(sheet.PageMargin()->CenterHorzAlign());
    EXPECT_EQ(sheet.PrintRange()->Flags(), prfPrintAll);
    // A new setup has no column count of its own and stores -1, next to the flag that prints
    // everything.
    EXPECT_EQ(sheet.PrintRange()->Field(TGxPrintRangeRecord::ColCount), -1);
    EXPECT_EQ(sheet.PageSetup()->PaperSize(), 9);
    EXPECT_EQ(sheet.PageSetup()->ZoomFactor(), 100);
    EXPECT_EQ(sheet.PageSetup()->GridLineTwips(), 8);
    EXPECT_TRUE(sheet.PageSetup()->PrintGridLines());
    EXPECT_TRUE(sheet.PageSetup()->OrientationPortrait());
    TGxWorkSheet &other = plain->Sheets()[0];
    EXPECT_FALSE(other.PageMargin());
    EXPECT_FALSE(other.PrintRange());
    EXPECT_FALSE(other.PageSetup());
}

TEST_F(TGxGridFilePrintTest, a_start_page_other_than_1_is_flagged_and_only_then_read)
{
    for (const int start : {1, 5}) {
        SCOPED_TRACE(start);
        TVornDataGrid grid;
        grid.PageSetup().StartPageNumber = start;

        const QByteArray bytes = SavedGrid(grid);
        TVornDataGrid loaded;
        // 9 is neither of the written numbers, so it cannot pass for a loaded one. For start page
        // 1 the flag is off, yet the grid must end at 1 and not stay at 9.
        loaded.PageSetup().StartPageNumber = 9;
        LoadGrid(loaded, bytes);

        // Kept in a variable because the record below is a reference into this model.
        const auto model = ModelOf(bytes);
        const TGxPageSetupRecord &record = *model->Sheets()[0].PageSetup();
        EXPECT_EQ(record.UseStartPageNumber(), start != 1);
        // The number is stored in both rounds; only the flag tells them apart.
        EXPECT_EQ(record.StartPageNumber(), start);
        EXPECT_EQ(loaded.PageSetup().StartPageNumber, start);
    }
}

TEST_F(TGxGridFilePrintTest, a_landscape_page_reads_back_landscape)
{
    TVornDataGrid grid;
    grid.PageSetup().Orientation = poLandscape;

    const QByteArray bytes = SavedGrid(grid);
    TVornDataGrid loaded;
    LoadGrid(loaded, bytes);

    // Checks the stored record as well as the loaded grid, so a writer and a reader that both
    // turned the orientation round could not cancel out. The temporary model lives until the end
    // of this statement, long enough for the call.
    EXPECT_FALSE(ModelOf(bytes)->Sheets()[0].PageSetup()->OrientationPortrait());
    EXPECT_EQ(loaded.PageSetup().Orientation, poLandscape);
}

TEST_F(TGxGridFilePrintTest, margins_titles_headers_footers_range_and_paper_survive_a_save_and_a_load)
{
    TVornDataGrid grid;
    Fill(grid.PageSetup());

    const QByteArray bytes = SavedGrid(grid);
    TVornDataGrid loaded;
    LoadGrid(loaded, bytes);

    const TVornSheetPageSetup &setup = loaded.PageSetup();
    // Compared exactly, which works because steps of 1.5 from 5 have no rounding in binary.
    EXPECT_EQ(setup.Margins(), grid.PageSetup().Margins());
    EXPECT_FALSE(setup.CenterHorzAlign);
    EXPECT_TRUE(setup.CenterVertAlign);
    // The lists are counted with ASSERT before their items are fetched by index.
    ASSERT_EQ(setup.ReportTitles().Count(), 2);
    const TGxReportTitle &title = setup.ReportTitles().GetItem(0);
    EXPECT_EQ(title.Caption, "月报");
    EXPECT_EQ(title.Align, haRight);
    EXPECT_EQ(title.Height, 32);
    EXPECT_FALSE(title.PrintOnAllPages);
    EXPECT_EQ(title.Font().Name(), "Arial");
    EXPECT_EQ(title.Font().Size(), 16);
    EXPECT_EQ(title.Font().Style(), TFontStyles{fsBold});
    EXPECT_EQ(setup.ReportTitles().GetItem(1).Align, haCenter);
    ASSERT_EQ(setup.PageHeader().Count(), 1);
    const TGxPageColontitle &header = setup.PageHeader().GetItem(0);
    EXPECT_EQ(header.Caption, "第&[Page]页");
    EXPECT_EQ(header.Col, 2);
    EXPECT_EQ(header.Row, 1);
    EXPECT_EQ(header.Height, 24);
    EXPECT_TRUE(header.PrintOnAllPages);
    EXPECT_EQ(header.HorzAlign(), haCenter);
    EXPECT_EQ(header.Font().Size(), 12);
    EXPECT_EQ(header.Font().Color(), TColor(0x0000FF));
    ASSERT_EQ(setup.PageFooter().Count(), 1);
    EXPECT_EQ(setup.PageFooter().GetItem(0).Caption, "共&[Pages]页");
    EXPECT_FALSE(setup.PageFooter().GetItem(0).PrintOnAllPages);
    EXPECT_EQ(setup.PageFooter().GetItem(0).HorzAlign(), haRight);
    // The expected numbers come from the source grid, so changing the range in Fill needs no
    // change here.
    const TGxPrintGridRange &range = setup.PrintRange(), &written = grid.PageSetup().PrintRange();
    EXPECT_FALSE(range.IsPrintAll());
    EXPECT_EQ(range.TopRow, written.TopRow);
    EXPECT_EQ(range.RowCount, written.RowCount);
    EXPECT_EQ(range.LeftCol, written.LeftCol);
    EXPECT_EQ(range.ColCount, written.ColCount);
    EXPECT_EQ(range.TopTitleRowCount, written.TopTitleRowCount);
    EXPECT_EQ(range.LeftTitleCol, written.LeftTitleCol);
    EXPECT_EQ(range.BottomTitleRow, written.BottomTitleRow);
    EXPECT_EQ(range.RightTitleColCount, written.RightTitleColCount);
    EXPECT_TRUE(range.IsPrintTopTitleRowInFirstPage);
    EXPECT_TRUE(range.IsPrintLeftTitleColInFirstPage);
    EXPECT_EQ(setup.PaperSize, 256);
    EXPECT_EQ(setup.PaperWidthMM, 100);
    EXPECT_EQ(setup.PaperHeightMM, 150.5);
    EXPECT_EQ(setup.Zoom, 85);
    EXPECT_EQ(setup.PageRowCount, 30);
    EXPECT_EQ(setup.PageColCount, 2);
    EXPECT_EQ(setup.GridLineTwips, 15);
    EXPECT_TRUE(setup.Monochrome);
    EXPECT_TRUE(setup.IsDraftQuality);
    EXPECT_TRUE(setup.IsPrintBackground);
    // Fill does not touch this flag or IsFitGridToPageWidth. They must stay off although their
    // neighbours are on, which shows flags mixed up in the file.
    EXPECT_FALSE(setup.IsPrintAllCells);
    EXPECT_TRUE(setup.IsAutoPageHeight);
    EXPECT_FALSE(setup.IsFitGridToPageWidth);
    EXPECT_TRUE(setup.IsExtendGridToPageHeidht);
    EXPECT_FALSE(setup.IsPrintGridLines);
    EXPECT_TRUE(setup.IsPrintGridBorders);
    // Saving the loaded grid again must give the same bytes. This also catches fields not compared
    // above, such as TopTitleRow and RightTitleCol: if reading lost one, the second save would
    // differ. It needs a writer that gives equal output for equal settings.
    EXPECT_EQ(SavedGrid(loaded), bytes);
}

// A sheet of a plain grid read into a data grid: no margin, range or setup
// records to read, and no titles or header or footer items.
TEST_F(TGxGridFilePrintTest, missing_records_leave_those_settings_while_the_lists_are_emptied)
{
    TGxCustomGrid plain;
    const QByteArray bytes = SavedGrid(plain);
    TVornDataGrid grid;
    // Filled before loading, so whatever the file does not replace can be recognised by these
    // values.
    Fill(grid.PageSetup());

    LoadGrid(grid, bytes);

    const TVornSheetPageSetup &setup = grid.PageSetup();
    // Fill left two titles, one header item and one footer item. A load has to empty the lists
    // even when the sheet brings nothing, or old items would mix with those of the file.
    EXPECT_EQ(setup.ReportTitles().Count(), 0);
    EXPECT_EQ(setup.PageHeader().Count(), 0);
    EXPECT_EQ(setup.PageFooter().Count(), 0);
    // The left margin is side 0 in Fill, so it keeps 5 + 0 * 1.5 = 5.
    EXPECT_DOUBLE_EQ(setup.Margins().GetByIndex(msLeft), 5);
    EXPECT_EQ(setup.PrintRange().TopRow, 3);
    EXPECT_EQ(setup.Zoom, 85);
}

// The grid file fuzz target's seed with every print record, kept equal to
// what the writer produces.
TEST_F(TGxGridFilePrintTest, the_print_settings_seed_is_what_the_writer_writes)
{
    TVornDataGrid grid;
    // Kept small, with one text cell, so that the seed holds cell data beside the print records.
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.GetCells(1, 1).SetAsString(QStringLiteral("打印"));
    Fill(grid.PageSetup());
    const QByteArray bytes = SavedGrid(grid);
    const QString folder = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/fuzz/GridFile/");
    // QFile does not create folders, so the path must exist before the file is opened for writing.
    QDir().mkpath(folder);

    QFile stored(folder + QStringLiteral("print_settings.vgd"));
    // If the file is missing, the test writes it and compares nothing; otherwise it must match
    // byte for byte. After an intended change of the format or of Fill, deleting the file and
    // running the test again renews the seed.
    if (!stored.exists()) {
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(bytes);
    } else {
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), bytes);
    }
}

} // namespace
