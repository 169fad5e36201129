/*
 * Checks how a grid's text document turns tab-separated text into cells and back again. Loading
 * splits the text into lines and fields, resizes the grid to fit and puts the fields after the
 * fixed rows and columns, or fills those too when their counts are given. Saving joins the cells'
 * edit texts with tabs and CR LF and adds no quotes, so a text that contains a tab does not come
 * back as one cell. Streams and files add a layer of decoding and encoding around the same text.
 */
#include "GxGridTextDocument.h"

#include "CodePage.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "QuillTest.h"
#include "SheetRegistration.h"
#include "XlsTestStreams.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

using TRows = std::vector<std::vector<QString>>;

// The edit texts from AFirstCol and AFirstRow to the grid's end.
TRows Contents(TGxCustomGrid &AGrid, int AFirstCol, int AFirstRow)
{
    TRows rows;
    for (int row = AFirstRow; row < AGrid.RowCount(); ++row) {
        rows.emplace_back();
        for (int col = AFirstCol; col < AGrid.ColCount(); ++col) {
            TGxCell *cell = nullptr;
            // A position without a cell gives a marker instead of an empty string, so the expected
            // rows can tell a missing cell from one holding an empty text.
            rows.back().push_back(AGrid.SeekCell(col, row, cell) ? cell->GetEditText() : QStringLiteral("<none>"));
        }
    }
    return rows;
}

class TGxGridTextDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSheetClasses(); }

    TVornDataGrid Grid;
    // Bound to the document that the grid itself provides, so Grid has to be declared first. What
    // Doc loads appears in Grid directly.
    TGxGridTextDocument &Doc = Grid.TextDoc();
};

} // namespace

TEST_F(TGxGridTextDocumentTest, texts_load_by_the_line_field_and_quoting_rules)
{
    const QString q = QStringLiteral("\"");
    struct TCase
    {
        const char *Name;
        QString Text;
        TRows Rows;
    };
    // A quote has meaning only at the start of a field, where a doubled quote stands for one
    // character and tabs or line ends become data. Elsewhere it is plain text. CR ends a line with
    // or without LF, while LF alone stays in the field. A short line is filled up with empty
    // cells.
    const TCase cases[] = {
        {"tab and CR LF, a short line", QStringLiteral("a\tb\r\nc"), {{"a", "b"}, {"c", ""}}},
        {"doubled quotes", q + "x" + q + q + "y" + q, {{"x\"y"}}},
        {"a quoted tab", q + "a\tb" + q + "\tc", {{"a\tb", "c"}}},
        {"quotes inside a field", "ab" + q + "c" + q + "d", {{"ab\"c\"d"}}},
        {"a quoted last field", "a\t" + q + "b" + q, {{"a", "b"}}},
        {"line feeds alone", QStringLiteral("a\nb\tc"), {{"a\nb", "c"}}},
        {"lone CR ends a line", QStringLiteral("a\rb"), {{"a"}, {"b"}}},
        {"an unclosed quote runs to the end", "a\t" + q + "b\r\nc", {{"a", "b\r\nc"}}},
        {"two quotes are empty", q + q + "\tz", {{"", "z"}}},
    };
    QString seed;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);

        // The cases share one grid, so a load must also shrink it. The first case leaves two rows
        // and two columns of data, the second needs one of each, and leftovers would show up in
        // Contents.
        Doc.LoadFromString(c.Text);

        EXPECT_EQ(Contents(Grid, 1, 1), c.Rows);
        seed += c.Text + QStringLiteral("\r\n");
    }
    xlstest::KeepSeed("GridTextDocument", "quoting.txt", "\xEF\xBB\xBF" + seed.toUtf8());
}

TEST_F(TGxGridTextDocumentTest, streams_and_files_are_decoded_by_their_mark_or_in_the_ansi_code_page)
{
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
    };
    const QString text = QStringLiteral("中文\té");
    QByteArray utf16le("\xFF\xFE");
    // size() counts 16-bit units, so the byte length is twice that. The four characters here take
    // 8 bytes after the 2-byte mark.
    utf16le += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const TCase cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 LE with its mark", utf16le},
        {"no mark, GBK", plat::ToAnsi(text)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        xlstest::KeepSeed("GridTextDocument", c.Name, c.Bytes);
        QBuffer buffer;
        buffer.setData(c.Bytes);
        buffer.open(QIODevice::ReadOnly);

        Doc.LoadFromStream(buffer);

        EXPECT_EQ(Contents(Grid, 1, 1), (TRows{{QStringLiteral("中文"), QStringLiteral("é")}}));
    }
    // The name is appended directly to the directory path, which must therefore end in a
    // separator. The file is never created, so loading it has to raise the read error.
    const QString path = quilltest::MakeTempDir(QStringLiteral("tsv")) + QStringLiteral("t.txt");
    EXPECT_THROW(Doc.LoadFromFile(path, 0, 0), EReadError);
}

TEST_F(TGxGridTextDocumentTest, fixed_counts_from_the_text_make_headers_and_zero_keeps_the_grids)
{
    Grid.SetFixedColCount(0);
    Grid.SetFixedRowCount(0);

    // Both fixed counts are 1, so the text's first line and first field become headers. Its 2 x 2
    // fields fill the whole grid, with "c1" at (1, 0) and "v" at (1, 1).
    Doc.LoadFromStringEx(QStringLiteral("h\tc1\r\nr1\tv"), 1, 1);

    EXPECT_EQ(Grid.FixedRowCount(), 1);
    EXPECT_EQ(Grid.FixedColCount(), 1);
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.ColCount(), 2);
    EXPECT_EQ(Grid.GetCells(1, 0).GetEditText(), QStringLiteral("c1"));
    EXPECT_EQ(Grid.GetCells(1, 1).GetEditText(), QStringLiteral("v"));
    Grid.GetCells(1, 0).SetText(QStringLiteral("header"));
    // This load keeps the fixed row and column and writes from (1, 1) on. One fixed column plus
    // two fields gives three columns, one fixed row plus one line gives two rows, and the header
    // text stays.
    Doc.LoadFromString(QStringLiteral("x\ty"));
    EXPECT_EQ(Grid.GetCells(1, 0).GetEditText(), QStringLiteral("header"));
    EXPECT_EQ(Grid.ColCount(), 3);
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Contents(Grid, 1, 1), (TRows{{"x", "y"}}));
}

TEST_F(TGxGridTextDocumentTest, saving_writes_edit_texts_unquoted)
{
    Grid.SetColCount(4);
    Grid.SetRowCount(3);
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("a\tb"));
    Grid.GetCells(2, 1).SetAsFloat(2);
    Grid.GetCells(3, 1).SetFormula(QStringLiteral("=B1*2"));
    Grid.GetCells(1, 2).SetAsString(QStringLiteral("中"));

    const QString saved = Doc.SaveToString();

    // The formula is saved as its text, not its result. Empty cells still give their tabs, and no
    // line end follows the last row.
    EXPECT_EQ(saved, QStringLiteral("a\tb\t2\t=B1*2\r\n中\t\t"));
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    Doc.SaveToStream(stream);
    // The stream holds the same text in the ANSI code page, with no mark in front.
    EXPECT_EQ(stream.data(), plat::ToAnsi(saved));
    Doc.LoadFromString(saved);
    // The unquoted tab splits the first text in two when it is read back. The line now has four
    // fields, and with the fixed column that makes five columns. The later values move one column
    // right, and the text starting with "=" becomes a formula again.
    EXPECT_EQ(Grid.ColCount(), 5);
    EXPECT_EQ(Grid.GetCells(2, 1).GetEditText(), QStringLiteral("b"));
    EXPECT_EQ(Grid.GetCells(3, 1).GetEditText(), QStringLiteral("2"));
    EXPECT_TRUE(Grid.GetCells(4, 1).IsFormula());
}

TEST_F(TGxGridTextDocumentTest, a_grid_of_fixed_rows_alone_saves_nothing_and_a_file_still_is_made)
{
    Grid.SetRowCount(1);
    Grid.SetColCount(3);
    Grid.GetCells(1, 0).SetText(QStringLiteral("head"));
    const QString path = quilltest::MakeTempDir(QStringLiteral("tsv")) + QStringLiteral("empty.txt");

    Doc.SaveToFile(path, false, false);

    EXPECT_EQ(Doc.SaveToStringEx(false, false), QString());
    // The first flag includes the fixed rows and the second the fixed columns. Without column 0,
    // the header line consists of "head" and one empty cell, which gives a single trailing tab.
    EXPECT_EQ(Doc.SaveToStringEx(true, false), QStringLiteral("head\t"));
    QFile file(path);
    // Opening the file proves that it was created. The size alone would not, since QFile also
    // reports 0 for a file that does not exist.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 0);
}
