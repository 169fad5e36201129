/*
 * Copies ranges of one grid to the system clipboard and pastes them into another, as an Excel
 * workbook, as text or as a picture. A copy offers the workbook and the text side by side, and the
 * cases check which one a paste picks, what happens when the workbook cannot be made, and what
 * survives the journey. A replaceable function stands in for the selective paste dialog. The final
 * test calls the two text parsers directly, without clipboard or grid, and pins down where their
 * rules differ.
 */
#include "GxGridPasteFromClipboard.h"

#include "CodePage.h"
#include "CompoundFile.h"
#include "GqSheet.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridCopyDataObject.h"
#include "GxGridStyle.h"
#include "GxImageCell.h"
#include "GxSelectivePasteDailog.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "VnWorkbook.h"
#include "XlsTestStreams.h"
#include "XlsWorkbook.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace GxGridPasteFromClipboardTest {

namespace {

using TRows = std::vector<std::vector<QString>>;

// Both corners belong to the range, so Range(1, 1, 1, 1) is a single cell. The arguments name the
// column before the row at each corner.
QRect Range(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom));
}

// Reads the sheet as a full rectangle: a row with fewer fields than the widest one comes out
// padded with empty strings, which the expected tables have to include.
TRows Contents(const TGqSheet &ASheet)
{
    TRows rows(std::size_t(ASheet.RowCount()));
    for (std::int32_t row = 0; row < ASheet.RowCount(); ++row)
        for (std::int32_t col = 0; col < ASheet.ColCount(); ++col)
            rows[std::size_t(row)].push_back(ASheet.GetValue(col, row));
    return rows;
}

const QString &Biff8()
{
    return TGxGridCopyDataObject::BIFF8MimeType();
}

// The sheet names of BIFF8 clipboard bytes.
QStringList SheetNames(const QByteArray &AStorage)
{
    TVnWorkbook book;
    book.LoadFromStorage(AStorage);
    QStringList names;
    for (int i = 0; i < book.Sheets().Count(); ++i)
        names << book.Sheets().Items(i).SheetName();
    return names;
}

} // namespace

// A source and a target data grid of 10 x 10 with one fixed row and
// column; the clipboard is emptied around every case.
class GxGridPasteFromClipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
        PinXlsZeroWidth(8);
        for (TVornDataGrid *grid : {&Source, &Target}) {
            grid->SetColCount(10);
            grid->SetRowCount(10);
        }
        // The clipboard is shared by the whole process, so content from an earlier case would
        // otherwise be offered here.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The paste object is shared as well. An empty function removes the one a case installed,
        // whose captured local variables no longer exist by now.
        GridPasteFromClipboard().SetRunDialog({});
        QGuiApplication::clipboard()->clear();
        PinXlsZeroWidth(0);
    }

    // The formats in this order, each with its bytes.
    void Offer(const std::vector<std::pair<QString, QByteArray>> &AFormats)
    {
        // Not freed here because the clipboard takes ownership of it in setMimeData. The formats
        // are listed in the order in which they are added.
        auto *data = new QMimeData;
        for (const auto &[format, bytes] : AFormats)
            data->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // The BIFF8 bytes of a copy of ARange of Source.
    QByteArray CopiedBIFF8(const QRect &ARange)
    {
        // Replaces whatever the clipboard held. The bytes are returned by value, so they stay
        // usable after a later Offer.
        Source.CopyToClipboard(ARange);
        return QGuiApplication::clipboard()->mimeData()->data(Biff8());
    }

    TVornDataGrid Source;
    TVornDataGrid Target;
};

TEST_F(GxGridPasteFromClipboard, a_copy_offers_biff8_first_then_the_quoted_text)
{
    // The space is what makes the text come out in quotes; a plain word is copied without them.
    Source.GetCells(1, 1).SetAsString(QStringLiteral("a b"));

    Source.CopyToClipboard(Range(1, 1, 1, 1));

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->formats(), (QStringList{Biff8(), QStringLiteral("text/plain")}));
    EXPECT_EQ(data->text(), QStringLiteral("\"a b\""));
    const QByteArray storage = data->data(Biff8());
    EXPECT_TRUE(plat::TCompoundFile::ReadStreamFromBytes(storage, QStringLiteral("Workbook")));
    EXPECT_EQ(SheetNames(storage), QStringList{QStringLiteral("VornGrid")});
    EXPECT_EQ(GxClipboardFormatName(Biff8()), QStringLiteral("Biff8"));
}

// Column 300 lies beyond the 256 columns a BIFF8 sheet can have. The copy does not cut the range
// down to a partial workbook; it drops that format entirely and leaves the text complete to its
// last field.
TEST_F(GxGridPasteFromClipboard, a_range_a_sheet_cannot_hold_is_offered_as_text_alone)
{
    Source.SetColCount(302);
    Source.GetCells(300, 1).SetAsString(QStringLiteral("far"));

    Source.CopyToClipboard(Range(1, 1, 300, 1));

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_TRUE(data->data(Biff8()).isEmpty());
    EXPECT_TRUE(data->text().endsWith(QStringLiteral("\tfar")));
}

// More colours than the palette holds: the workbook cannot be written.
TEST_F(GxGridPasteFromClipboard, a_workbook_that_cannot_be_rendered_is_left_out_and_the_text_stays)
{
    // Fills 6 columns by 10 rows, each cell in a colour of its own; i = 7 goes to column 2, row 2.
    // Sixty distinct colours are more than the 56 entries of the file's palette.
    for (int i = 0; i < 60; ++i) {
        TGxCell &cell = Source.GetCells(1 + i % 6, 1 + i / 6);
        cell.SetAsInteger(i);
        cell.GetStyle().SetBgColor(TColor(0x010203 * (i + 1)));
    }

    Source.SetRowCount(12);
    Source.CopyToClipboard(Range(1, 1, 6, 10));

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The failed workbook must not take the text with it, nor let an error escape from the copy.
    EXPECT_TRUE(data->data(Biff8()).isEmpty());
    EXPECT_TRUE(data->text().startsWith(QStringLiteral("0\t1\t2")));
}

TEST_F(GxGridPasteFromClipboard, the_copied_workbook_pastes_values_styles_and_merges_even_after_the_text)
{
    Source.GetCells(1, 1).SetAsString(QStringLiteral("title"));
    Source.GetCells(1, 1).GetStyle().SetFontStyle(TFontStyles{fsBold});
    Source.GetCells(1, 1).GetStyle().SetBgColor(0x00FFFF);
    Source.Merge(Range(1, 1, 3, 1));
    Source.GetCells(2, 2).SetAsFloat(2.5);
    // The hidden row is left out of the copy. Of rows 1 to 4 only three are pasted, so the Boolean
    // from row 4 arrives in target row 4, not 5, and the final selection spans rows 2 to 4.
    Source.SetRowVisible(3, false);
    Source.GetCells(1, 4).SetAsBoolean(true);
    const QByteArray storage = CopiedBIFF8(Range(1, 1, 3, 4));
    // Puts the text first on purpose: the workbook wins by its kind and not by its place in the
    // list.
    Offer({{QStringLiteral("text/plain"), "plain"}, {Biff8(), storage}});

    // The target is a single cell, which serves as the top left corner; the pasted area takes its
    // size from the copied one. Source cell (2, 2) therefore lands in (3, 3), and the merge over
    // columns 1 to 3 becomes columns 2 to 4.
    Target.PasteFromClipboard(Range(2, 2, 2, 2));

    EXPECT_EQ(Target.GetCells(2, 2).GetAsString(), QStringLiteral("title"));
    EXPECT_TRUE(Target.GetCells(2, 2).GetStyle().FontStyle().Contains(fsBold));
    EXPECT_EQ(Target.GetCells(2, 2).GetStyle().BgColor(), 0x00FFFFu);
    EXPECT_EQ(Target.GetCells(3, 3).GetAsFloat(), 2.5L);
    EXPECT_EQ(Target.GetCells(2, 4).ValueType(), zvtBoolean);
    ASSERT_EQ(Target.GetMergedCellCount(), 1);
    EXPECT_EQ(Target.GetMergedRange(0), Range(2, 2, 4, 2));
    EXPECT_EQ(Target.Selection().Bounds(), Range(2, 2, 4, 4));
    xlstest::KeepSeed("GridExcelImport", "clipboard-copy.xls", storage);
}

TEST_F(GxGridPasteFromClipboard, the_default_paste_format_picks_the_text_or_the_workbook)
{
    Source.GetCells(1, 1).SetAsString(QStringLiteral("book"));
    const QByteArray storage = CopiedBIFF8(Range(1, 1, 1, 1));
    struct TCase
    {
        TGxPasteFormat Format;
        const char *Expected;
    };
    for (const TCase &c : {TCase{pfText, "text"}, TCase{pfExcel, "book"}, TCase{pfAuto, "book"}}) {
        SCOPED_TRACE(c.Expected);
        // The text and the workbook hold different words, so the pasted cell tells which format
        // was used.
        Offer({{Biff8(), storage}, {QStringLiteral("text/plain"), "text"}});
        Target.SetDefaultPasteFormat(c.Format);

        Target.PasteFromClipboard(Range(1, 1, 1, 1));

        EXPECT_EQ(Target.GetCells(1, 1).GetAsString(), QString::fromLatin1(c.Expected));
    }
}

TEST_F(GxGridPasteFromClipboard, ansi_text_alone_is_read_in_the_ansi_code_page)
{
    // The text is offered only under a type that names its character set. The zero byte ends it,
    // so the "x" behind it must not show up in the second field.
    Offer({{QStringLiteral("text/plain;charset=GBK"), plat::ToAnsi(QStringLiteral("中文\t字")) + QByteArray(1, '\0') + "x"}});

    Target.PasteFromClipboard(Range(1, 1, 1, 1));

    EXPECT_EQ(Target.GetCells(1, 1).GetAsString(), QStringLiteral("中文"));
    EXPECT_EQ(Target.GetCells(2, 1).GetAsString(), QStringLiteral("字"));
    // The Unicode paste also succeeds here, although only ANSI text is on offer, and gives the
    // same characters.
    EXPECT_TRUE(GridPasteFromClipboard().PasteUnicodeText(Target, Range(3, 1, 3, 1)));
    EXPECT_EQ(Target.GetCells(3, 1).GetAsString(), QStringLiteral("中文"));
    // Without a workbook on the clipboard the answer is false, and no error is raised.
    EXPECT_FALSE(GridPasteFromClipboard().PasteBIFF8(Target, Range(3, 1, 3, 1)));
}

TEST_F(GxGridPasteFromClipboard, a_picture_onto_two_columns_and_three_rows_makes_six_picture_cells_of_one_image)
{
    auto *data = new QMimeData;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);

    // The target of 2 columns by 3 rows gets 2 * 3 = 6 picture cells. The image is stored in the
    // grid once and every cell refers to it by index 0. The final argument, false, pastes without
    // the dialog.
    GridPasteFromClipboard().Execute(Target, Range(2, 1, 3, 3), false);

    EXPECT_EQ(Target.GetImageCount(), 1);
    for (int row = 1; row <= 3; ++row)
        for (int col = 2; col <= 3; ++col) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(col).arg(row).toStdString());
            EXPECT_TRUE(TGxImageCell::Class().IsClassOf(Target.GetCells(col, row)));
            EXPECT_EQ(Target.GetCells(col, row).GetImageIndex(), 0);
        }
}

TEST_F(GxGridPasteFromClipboard, the_selective_biff8_row_pastes_the_workbook_and_predefined_formats_offer_none)
{
    Source.GetCells(1, 1).SetAsString(QStringLiteral("book"));
    const QByteArray storage = CopiedBIFF8(Range(1, 1, 1, 1));
    QStringList offered;
    // Plays the user: it notes the rows on offer, selects the one named Biff8 and presses the
    // button. Returning true reports the dialog as accepted. The list of rows is emptied on each
    // run, so it describes the latest dialog only.
    GridPasteFromClipboard().SetRunDialog([&](TGxSelectivePasteDailog &ADialog) {
        offered.clear();
        for (int row = 0; row < ADialog.ListBox1()->count(); ++row)
            offered << ADialog.ListBox1()->item(row)->text();
        ADialog.ListBox1()->setCurrentRow(offered.indexOf(QStringLiteral("Biff8")));
        ADialog.Button1()->click();
        return true;
    });
    // Neither of these formats is listed for choosing, so there is nothing to select and the
    // target cell must stay empty.
    Offer({{QStringLiteral("text/plain"), "text"}, {QStringLiteral("image/png"), "x"}});

    GridPasteFromClipboard().Execute(Target, Range(1, 1, 1, 1), true);

    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(Target.GetCells(1, 1).IsEmpty());
    Offer({{QStringLiteral("text/html"), "<b>"}, {Biff8(), storage}, {QStringLiteral("text/plain"), "text"}});
    GridPasteFromClipboard().Execute(Target, Range(1, 1, 1, 1), true);
    // The plain text is left out of the list again, while the other two keep the order in which
    // they were offered.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("text/html"), QStringLiteral("Biff8")}));
    EXPECT_EQ(Target.GetCells(1, 1).GetAsString(), QStringLiteral("book"));
}

TEST_F(GxGridPasteFromClipboard, flushing_and_a_gone_grid_leave_both_formats_rendered)
{
    auto grid = std::make_unique<TVornDataGrid>();
    grid->SetColCount(4);
    grid->SetRowCount(4);
    grid->GetCells(1, 1).SetAsString(QStringLiteral("kept"));
    grid->CopyToClipboard(Range(1, 1, 1, 1));

    // Destroys the source between copy and paste. The clipboard must already hold finished bytes
    // by then; data that went back to the grid when asked for would reach a deleted object.
    grid.reset();

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->formats(), (QStringList{Biff8(), QStringLiteral("text/plain")}));
    EXPECT_EQ(data->text(), QStringLiteral("kept"));
    EXPECT_EQ(SheetNames(data->data(Biff8())), QStringList{QStringLiteral("VornGrid")});
}

// In both parsers a quote opens a stretch only at the start of a field; within a field it is an
// ordinary character. They differ in how a stretch ends. In Unicode text a tab ends it unless a
// quote follows, and an unclosed stretch loses its opening quote. In ANSI text a tab inside quotes
// stays in the field, and an unclosed stretch keeps its quote.
TEST(GxClipboardTextParsing, unicode_and_ansi_texts_split_as_the_clipboard_rules_say)
{
    enum TKind { Unicode, Ansi };
    struct TCase
    {
        const char *Name;
        TKind Kind;
        QString Text;
        // The expected cells as a full rectangle. In the first case row two has one field, so "3"
        // is followed by an empty string.
        TRows Rows;
    };
    const QString q = QStringLiteral("\"");
    // Worked through for the quoted text ab, tab, cd: the Unicode parser splits at the tab and
    // gives ab and cd with the closing quote left on, while the ANSI parser gives one field with
    // the tab in it. Only CR LF starts a new row; a lone line feed stays within its field, so a,
    // LF, b, tab, c, LF, d makes one row of two.
    const TCase cases[] = {
        {"tab and CR LF", Unicode, QStringLiteral("1\t2\r\n3"), {{"1", "2"}, {"3", ""}}},
        {"a trailing CR LF adds no row", Unicode, QStringLiteral("a\tb\r\n"), {{"a", "b"}}},
        {"line feeds alone stay on one row", Unicode, QStringLiteral("a\nb\tc\nd"), {{"a\nb", "c\nd"}}},
        {"a quoted line break", Unicode, q + "a\r\nb" + q + "\tc", {{"a\r\nb", "c"}}},
        {"a quoted line break in ANSI", Ansi, q + "a\r\nb" + q + "\tc", {{"a\r\nb", "c"}}},
        {"a tab ends a unicode stretch", Unicode, q + "ab\tcd" + q, {{"ab", "cd" + q}}},
        {"a tab stays in an ANSI stretch", Ansi, q + "ab\tcd" + q, {{"ab\tcd"}}},
        {"a tab before a quote stays", Unicode, q + "a\t" + q + q + "b" + q, {{"a\t\"b"}}},
        {"two quotes in unicode", Unicode, q + q, {{q + q}}},
        {"two quotes in ANSI", Ansi, q + q, {{""}}},
        {"an unclosed unicode stretch", Unicode, "x\t" + q + "ab", {{"x", "ab"}}},
        {"an unclosed ANSI stretch", Ansi, "x\t" + q + "ab", {{"x", q + "ab"}}},
        {"doubled quotes", Ansi, q + "x" + q + q + "y" + q, {{"x\"y"}}},
        {"a quote inside a field", Unicode, "ab" + q + "c" + q + "d", {{"ab\"c\"d"}}},
        {"a nul ends the text", Unicode, QStringLiteral("a\tb") + QChar(u'\0') + QStringLiteral("\rc"), {{"a", "b"}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new sheet for each case, so that the row and column counts compared below come from
        // this text alone.
        TGqSheet sheet;

        (c.Kind == Unicode ? TGxGridPasteFromClipboard::ParseUnicodeText : TGxGridPasteFromClipboard::ParseText)(c.Text,
                                                                                                             sheet);

        EXPECT_EQ(Contents(sheet), c.Rows);
    }
}

} // namespace GxGridPasteFromClipboardTest
