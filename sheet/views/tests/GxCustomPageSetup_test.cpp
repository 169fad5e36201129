// Page setup data: the print range and its flags, the paper names and
// sizes, and settings given to a grid printer and taken back.

#include "GxCustomPageSetup.h"

#include "GxCustomGridPrinter.h"
#include "GxFont.h"
#include "GxGridStyle.h"
#include "GxPageColontitle.h"
#include "GxPaperSizes.h"
#include "GxPrintReport.h"
#include "GxReportTitle.h"
#include "../../grid/tests/GxPinnedScreenTest.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing of its own to the pinned-screen base. The cases below only need that environment,
// and the derived name gives them a suite of their own.
class TGxCustomPageSetupTest : public TGxPinnedScreenTest
{
};

// The two flags are not opposites. Setting either one to true drops the other, but setting one to
// false never raises the other, so both can be false. In that state neither shortcut applies and
// the range's own rows and columns count.
TEST_F(TGxCustomPageSetupTest, printing_the_selection_clears_printing_all_but_not_the_other_way_round)
{
    TGxPrintGridRange range;
    EXPECT_TRUE(range.IsPrintAll());

    range.SetIsPrintSelection(true);
    EXPECT_FALSE(range.IsPrintAll());
    range.SetIsPrintSelection(false);
    EXPECT_FALSE(range.IsPrintAll());
    EXPECT_FALSE(range.IsPrintSelection());
    // Selection goes on first so that switching print-all on has something to clear. Without this
    // line the next expectation would hold anyway, since the flag was already false.
    range.SetIsPrintSelection(true);
    range.SetIsPrintAll(true);
    EXPECT_FALSE(range.IsPrintSelection());
    range.SetIsPrintAll(false);
    range.SetIsPrintSelection(false);
    EXPECT_FALSE(range.IsPrintAll());
}

// 256 is the answer for a name that is not known, the empty one included, and the way back turns
// 256 into an empty name. A caller can therefore convert in both directions without a separate
// test for failure.
TEST_F(TGxCustomPageSetupTest, paper_names_map_to_their_codes_ignoring_case)
{
    EXPECT_EQ(IdentToPaperSize(QStringLiteral("a4")), 9);
    // The names themselves may hold a space, as here, or run words together, as A3ExtraTransverse
    // does, so a name must be matched as it is spelled in the table, with only its case ignored.
    EXPECT_EQ(IdentToPaperSize(QStringLiteral("LETTER SMALL")), 2);
    EXPECT_EQ(IdentToPaperSize(QStringLiteral("x")), 256);
    EXPECT_EQ(IdentToPaperSize(QString()), 256);
    EXPECT_EQ(PaperSizeToIdent(256), "");
    EXPECT_EQ(PaperSizeToIdent(0), "");
    EXPECT_EQ(PaperSizeToIdent(1), "Letter");
    EXPECT_EQ(PaperSizeToIdent(9), "A4");
    EXPECT_EQ(PaperSizeToIdent(68), "A3ExtraTransverse");
    EXPECT_EQ(PaperSizeToIdent(69), "");
    // The round trip also proves that these names are filled in and distinct. An empty name would
    // come back as 256, and a name shared by two codes could return only one of them. The loop
    // ends at 68 because 69 already has no name.
    for (int code = 1; code <= 68; ++code)
        EXPECT_EQ(IdentToPaperSize(PaperSizeToIdent(code)), code) << code;
}

TEST_F(TGxCustomPageSetupTest, standard_papers_have_whole_millimetres_and_others_leave_them)
{
    // Different codes may share a size: 9, 10 and 55 all give 210 by 297. Width is not always the
    // smaller side either. Code 4 gives 432 by 279 and 118 gives 458 by 324, so a caller must not
    // sort the two values.
    const struct
    {
        int Code, Width, Height;
    } cases[] = {{1, 216, 279}, {5, 216, 356}, {8, 297, 420}, {9, 210, 297}, {10, 210, 297}, {55, 210, 297},
                 {11, 148, 210}, {13, 182, 257}, {4, 432, 279}, {24, 432, 559}, {26, 864, 1118},
                 {47, 220, 220}, {66, 420, 594}, {54, 216, 279}, {18, 216, 279}, {118, 458, 324}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        int width = 0, height = 0;

        EXPECT_TRUE(PaperSizeToMM(c.Code, width, height));

        EXPECT_EQ(width, c.Width);
        EXPECT_EQ(height, c.Height);
    }
    // Sweeps past both ends of the table, so that a code added or lost anywhere shows up in the
    // total even if the sample above misses it.
    int known = 0;
    for (int code = 0; code <= 300; ++code) {
        // Starts from -1, which no paper has, to show that a failed lookup leaves both variables
        // as they were. Callers can thus keep a size they already hold when the code is unknown.
        int width = -1, height = -1;
        const bool found = PaperSizeToMM(code, width, height);
        known += found;
        // Codes 38, 48 and 49 are gaps inside 1 to 118. That leaves 118 - 3 = 115 known sizes, the
        // total expected after the loop. More codes have a size than have a name, since names stop
        // at 68.
        const bool absent = code < 1 || code > 118 || code == 38 || code == 48 || code == 49;
        EXPECT_EQ(found, !absent) << code;
        if (!found) {
            EXPECT_EQ(width, -1);
            EXPECT_EQ(height, -1);
        }
    }
    EXPECT_EQ(known, 115);
}

// The range covers columns 3 to 6 and grows at both its edges; the left
// title starts at column 1 and grows only inside.
TEST_F(TGxCustomPageSetupTest, a_print_range_follows_inserted_and_deleted_columns)
{
    // With LeftCol 3 and ColCount 4 the last column is 6. Two columns inserted at 1 push the start
    // to 5 and keep the count. Inserted at 3, 4 or 7 they leave the start and raise the count to
    // 6; index 7, one past the last column, still counts as the range's edge.
    const struct
    {
        const char *Case;
        bool PrintAll;
        // TitleCount is the title's width before the change. A title of one column has no inside:
        // two columns inserted at 1 move it to 3. With two columns, an insertion at 2 widens it to
        // 4, while one at 3 lies past its end and leaves it at 2. A negative Count deletes, and
        // deleting the only title column leaves a count of 0 with the start still at 1.
        int TitleCount, Index, Count;
        int LeftCol, ColCount, TitleCol, TitleColCount;
    } cases[] = {
        {"two before the range", false, 1, 1, 2, 5, 4, 3, 1},
        {"two inside the range", false, 1, 4, 2, 3, 6, 1, 1},
        {"two at the range's start", false, 1, 3, 2, 3, 6, 1, 1},
        {"two at the range's end", false, 1, 7, 2, 3, 6, 1, 1},
        {"two inside the title", false, 2, 2, 2, 5, 4, 1, 4},
        {"two at the title's end", false, 2, 3, 2, 3, 6, 1, 2},
        {"the title column deleted", false, 1, 1, -1, 2, 4, 1, 0},
        {"printing all keeps the range", true, 1, 1, 2, 3, 4, 3, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        TGxPrintGridRange range;
        // Must be set for the range to follow at all. When everything is printed, the main range
        // stays at 3 and 4 whatever is inserted, yet the title still moves from 1 to 3, because
        // titles are used in both modes.
        range.SetIsPrintAll(c.PrintAll);
        range.LeftCol = 3;
        range.ColCount = 4;
        range.LeftTitleCol = 1;
        range.LeftTitleColCount = c.TitleCount;

        range.ColsChanged(c.Index, c.Count);

        EXPECT_EQ(range.LeftCol, c.LeftCol);
        EXPECT_EQ(range.ColCount, c.ColCount);
        EXPECT_EQ(range.LeftTitleCol, c.TitleCol);
        EXPECT_EQ(range.LeftTitleColCount, c.TitleColCount);
    }
}

// One insertion meets three positions at once. Three rows at index 2 fall before the range, so
// TopRow goes from 5 to 8, and before the bottom title, which goes from 20 to 23. They fall inside
// the top title of rows 1 and 2, which grows to 5.
TEST_F(TGxCustomPageSetupTest, a_print_range_follows_inserted_rows_with_its_top_and_bottom_titles)
{
    TGxPrintGridRange range;
    range.SetIsPrintAll(false);
    range.TopRow = 5;
    range.RowCount = 10;
    range.TopTitleRow = 1;
    range.TopTitleRowCount = 2;
    range.BottomTitleRow = 20;
    range.BottomTitleRowCount = 1;
    range.RightTitleCol = 4;
    range.RightTitleColCount = 1;

    range.RowsChanged(2, 3);

    EXPECT_EQ(range.TopRow, 8);
    EXPECT_EQ(range.RowCount, 10);
    EXPECT_EQ(range.TopTitleRowCount, 5);
    EXPECT_EQ(range.BottomTitleRow, 23);
    // The insertion is exactly at the right title's start. Like the left title, it moves, here
    // from 4 to 5, where the main range would have grown.
    range.ColsChanged(4, 1);
    EXPECT_EQ(range.RightTitleCol, 5);
}

// Every setting but the document name, which the printer keeps.
void ExpectSameSetup(const TGxCustomPageSetup &AActual, const TGxCustomPageSetup &AExpected)
{
    EXPECT_EQ(AActual.Margins(), AExpected.Margins());
    // Only some fields of the range are compared, those that ChangeEverything alters. A field
    // added to the range needs a line in both functions to be covered.
    const TGxPrintGridRange &range = AActual.PrintRange(), &expected = AExpected.PrintRange();
    EXPECT_EQ(range.IsPrintAll(), expected.IsPrintAll());
    EXPECT_EQ(range.IsPrintSelection(), expected.IsPrintSelection());
    EXPECT_EQ(range.TopRow, expected.TopRow);
    EXPECT_EQ(range.ColCount, expected.ColCount);
    EXPECT_EQ(range.BottomTitleRowCount, expected.BottomTitleRowCount);
    EXPECT_EQ(range.IsPrintRightTitleColInLastPage, expected.IsPrintRightTitleColInLastPage);
    EXPECT_EQ(AActual.PageHeader().Count(), AExpected.PageHeader().Count());
    // Item 0 must exist in both setups, for the footer and for the report titles, so this helper
    // can only be used after ChangeEverything or something that adds as much. The header is
    // compared by count alone.
    EXPECT_EQ(AActual.PageFooter().GetItem(0).Caption, AExpected.PageFooter().GetItem(0).Caption);
    EXPECT_EQ(AActual.ReportTitles().GetItem(0).Font().Name(), AExpected.ReportTitles().GetItem(0).Font().Name());
    EXPECT_EQ(AActual.IsExtendGridToPageHeidht, AExpected.IsExtendGridToPageHeidht);
    EXPECT_EQ(AActual.IsFitGridToPageWidth, AExpected.IsFitGridToPageWidth);
    EXPECT_EQ(AActual.GridLineTwips, AExpected.GridLineTwips);
    EXPECT_EQ(AActual.IsPrintGridLines, AExpected.IsPrintGridLines);
    EXPECT_EQ(AActual.CenterVertAlign, AExpected.CenterVertAlign);
    EXPECT_EQ(AActual.CenterHorzAlign, AExpected.CenterHorzAlign);
    EXPECT_EQ(AActual.IsPrintGridBorders, AExpected.IsPrintGridBorders);
    EXPECT_EQ(AActual.Monochrome, AExpected.Monochrome);
    EXPECT_EQ(AActual.IsAutoPageHeight, AExpected.IsAutoPageHeight);
    EXPECT_EQ(AActual.PaperWidthMM, AExpected.PaperWidthMM);
    EXPECT_EQ(AActual.PaperHeightMM, AExpected.PaperHeightMM);
    EXPECT_EQ(AActual.Zoom, AExpected.Zoom);
    EXPECT_EQ(AActual.PageColCount, AExpected.PageColCount);
    EXPECT_EQ(AActual.PageRowCount, AExpected.PageRowCount);
    EXPECT_EQ(AActual.IsDraftQuality, AExpected.IsDraftQuality);
    EXPECT_EQ(AActual.IsPrint3DControls, AExpected.IsPrint3DControls);
    EXPECT_EQ(AActual.IsPrintAllCells, AExpected.IsPrintAllCells);
    EXPECT_EQ(AActual.IsPrintBackground, AExpected.IsPrintBackground);
    EXPECT_EQ(AActual.Orientation, AExpected.Orientation);
    EXPECT_EQ(AActual.PaperSize, AExpected.PaperSize);
    EXPECT_EQ(AActual.StartPageNumber, AExpected.StartPageNumber);
}

// Every setting off its default.
void ChangeEverything(TGxCustomPageSetup &ASetup)
{
    ASetup.Margins().SetByIndex(msFooter, 3.5);
    // This one call moves two flags, since a new range prints all and choosing the selection
    // clears that.
    ASetup.PrintRange().SetIsPrintSelection(true);
    ASetup.PrintRange().TopRow = 4;
    ASetup.PrintRange().ColCount = 7;
    ASetup.PrintRange().BottomTitleRowCount = 2;
    ASetup.PrintRange().IsPrintRightTitleColInLastPage = true;
    ASetup.PageHeader().Add().Caption = QStringLiteral("第&[Page]页");
    ASetup.PageFooter().Add().Caption = QStringLiteral("共&[Pages]页");
    ASetup.ReportTitles().Add().Font().SetName(QStringLiteral("Arial"));
    ASetup.IsExtendGridToPageHeidht = true;
    ASetup.IsFitGridToPageWidth = true;
    ASetup.GridLineTwips = 12;
    ASetup.IsPrintGridLines = true;
    ASetup.CenterVertAlign = true;
    // The only flag here that is changed to false. A copy that merely switched every flag on would
    // be caught by it.
    ASetup.CenterHorzAlign = false;
    ASetup.IsPrintGridBorders = true;
    ASetup.Monochrome = true;
    ASetup.IsAutoPageHeight = true;
    ASetup.PaperWidthMM = 100;
    ASetup.PaperHeightMM = 150;
    ASetup.SetZoom(75);
    ASetup.PageColCount = 3;
    ASetup.PageRowCount = 30;
    ASetup.DocumentName = QStringLiteral("设置");
    ASetup.IsDraftQuality = true;
    ASetup.IsPrint3DControls = true;
    ASetup.IsPrintAllCells = true;
    ASetup.IsPrintBackground = true;
    ASetup.Orientation = poLandscape;
    // A code without a standard size, which goes with the 100 by 150 millimetres set by hand
    // above. The comparison later checks that the code and both measures come through together.
    ASetup.SetPaperSize(256);
    ASetup.StartPageNumber = 5;
}

TEST_F(TGxCustomPageSetupTest, a_setup_given_to_a_printer_and_taken_back_is_the_same_but_for_the_document_name)
{
    TGxCustomPageSetup setup;
    ChangeEverything(setup);
    TGxGridPrinter printer;
    // Named before the assignment, with a name unlike the setup's, to show that taking settings
    // from a setup does not overwrite it.
    printer.DocumentName = QStringLiteral("打印机");

    printer.Assign(setup);
    // Starts from defaults, so whatever matches the changed setup afterwards can only have
    // travelled through the printer.
    TGxCustomPageSetup back;
    back.Assign(printer);

    ExpectSameSetup(back, setup);
    EXPECT_EQ(back.DocumentName, "打印机");
    // The printer holds some of the settings in its report, the page number under a different
    // field name. These checks look at them there, so that a value that was merely stored and
    // handed back would not pass.
    EXPECT_EQ(printer.Report().StartPageNo, 5);
    EXPECT_EQ(printer.Report().GridLineTwips, 12);
    EXPECT_EQ(printer.PageHeader().GetItem(0).Caption, "第&[Page]页");
    // Between two setups the document name does go along. Only the printer treats it as its own.
    TGxCustomPageSetup copy;
    copy.Assign(setup);
    ExpectSameSetup(copy, setup);
    EXPECT_EQ(copy.DocumentName, "设置");
    // The same transfer started from the printer's side; it must carry the same settings as Assign
    // on the setup does.
    TGxCustomPageSetup given;
    printer.AssignTo(given);
    ExpectSameSetup(given, setup);
}

// The one field left behind is the item's width: 40 in the source, 0 in the copy. Col, Row and
// Height do go across, so code that needs the width has to set it again after a copy.
TEST_F(TGxCustomPageSetupTest, header_items_and_titles_copy_all_but_an_items_width)
{
    TGxPageColontitles items;
    TGxPageColontitle &item = items.Add();
    item.Caption = QStringLiteral("&[Date]");
    item.Col = 2;
    item.Row = 1;
    item.Width = 40;
    item.Height = 18;
    item.PrintOnAllPages = false;
    item.SetHorzAlign(haRight);
    item.Style().SetWrapText(true);
    item.Font().SetSize(14);
    TGxReprotTitles titles;
    TGxReportTitle &title = titles.Add();
    title.Caption = QStringLiteral("报表");
    title.Align = haLeft;
    title.Height = 30;
    title.PrintOnAllPages = false;
    title.Font().SetStyle(TFontStyles{fsBold});

    TGxPageColontitles itemCopy;
    itemCopy.Assign(items);
    TGxReprotTitles titleCopy;
    titleCopy.Assign(titles);

    const TGxPageColontitle &copied = itemCopy.GetItem(0);
    // The display name is read instead of the caption, which checks both that the caption was
    // copied and that the name follows it.
    EXPECT_EQ(copied.GetDisplayName(), "&[Date]");
    EXPECT_EQ(copied.Col, 2);
    EXPECT_EQ(copied.Row, 1);
    EXPECT_EQ(copied.Width, 0);
    EXPECT_EQ(copied.Height, 18);
    EXPECT_FALSE(copied.PrintOnAllPages);
    EXPECT_EQ(copied.HorzAlign(), haRight);
    EXPECT_TRUE(copied.Style().WrapText());
    EXPECT_EQ(copied.Font().Size(), 14);
    const TGxReportTitle &copiedTitle = titleCopy.GetItem(0);
    EXPECT_EQ(copiedTitle.GetDisplayName(), "报表");
    EXPECT_EQ(copiedTitle.Align, haLeft);
    EXPECT_EQ(copiedTitle.Height, 30);
    EXPECT_FALSE(copiedTitle.PrintOnAllPages);
    EXPECT_EQ(copiedTitle.Font().Style(), TFontStyles{fsBold});
    // A new title is centred, so the haLeft found in the copy above must have come from the
    // source.
    EXPECT_EQ(TGxReportTitle().Align, haCenter);
    // One title was added, so index 1 is the first one out of range. It raises and does not return
    // a default title.
    EXPECT_THROW(titleCopy.GetItem(1), EListError);
}

} // namespace
