/*
 * Checks how .xlsx packages turn into a TXlsBook. The packages come from two sides: books saved by
 * TXlsxWriter, and files that a script builds in a mode named to Made. Cells are looked up by row,
 * then column, both from 0, so (4, 0) is A5. Most tests compare with fixed values; one takes its
 * expected texts from openpyxl's own reading of the same file.
 */
#include "XlsxReader.h"

#include "Exception.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "XlsBook.h"
#include "XlsxPeers.h"
#include "XlsxWriter.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtGui/QImage>

#include <array>
#include <map>

using namespace plat;

namespace {

using xlsxtest::Made;

// Gives the message of the Exception that Load raises, or an empty string when the package loads,
// so a package accepted by mistake fails the comparison with the expected message. Exceptions of
// other types pass through to the test framework.
QString RaisedBy(const QByteArray &APackage)
{
    try {
        TXlsxReader::Load(APackage);
    } catch (const Exception &E) {
        return E.Message();
    }
    return {};
}

} // namespace

// A round trip shows only that writer and reader agree with each other; a misreading shared by
// both would pass here. The tests on openpyxl's files check the reader independently.
TEST(TXlsxReader, what_we_write_reads_back)
{
    const QString name = quilltest::MakeTempDir("xlsxr") + "r.xlsx";
    TXlsBook book;
    TXlsSheet &sheet = book.AddSheet("S");
    sheet.Cell(0, 0).Kind = TXlsCellKind::Float;
    sheet.Cell(0, 0).Value = 2.5;
    sheet.Cell(1, 0).Kind = TXlsCellKind::FormulaFloat;
    sheet.Cell(1, 0).Formula = "SUM(A1:A1)";
    sheet.Cell(1, 0).Value = 2.5;
    sheet.Cell(2, 0).Kind = TXlsCellKind::String;
    sheet.Cell(2, 0).Text = QStringLiteral("中文");
    // Widths and heights are in pixels. 73 and 19 differ from the usual 64 and 20, so a size that
    // got lost on the way would show.
    sheet.ColWidths[0] = 73;
    sheet.RowHeights[0] = 19;
    sheet.Merges.push_back({1, 1, 2, 2});
    sheet.Pane = {TXlsPaneKind::Frozen, 1, 1};
    sheet.HiddenRows.insert(3);
    sheet.HiddenCols.insert(3);
    TXlsFormat crossed;
    crossed.Diagonal = TXlsDiagonal::Both;
    crossed.DiagonalStyle = 2;
    crossed.DiagonalColor = 0xFF0000;
    // The first and last sides differ and the middle ones are empty, so sides read in reversed or
    // shifted order fail the comparison.
    crossed.BorderStyle = {1, 0, 0, 5};
    sheet.Cell(2, 0).Format = book.AddFormat(crossed);
    // This format differs from the first in its diagonal alone, so the two must stay separate
    // formats through saving and loading.
    TXlsFormat down = crossed;
    down.Diagonal = TXlsDiagonal::Down;
    sheet.Cell(3, 0).Format = book.AddFormat(down);
    book.AddSheet("Hidden").Visibility = TXlsVisibility::Hidden;
    book.AddSheet("Active");
    // The active sheet lies behind the hidden one: ActiveTab counts hidden sheets too, and an
    // index over visible sheets alone would be 1.
    book.ActiveTab = 2;
    TXlsxWriter::Save(book, name);

    const TXlsBook read = TXlsxReader::Load(quilltest::ReadFileBytes(name));

    ASSERT_EQ(read.Sheets.size(), 3u);
    const TXlsSheet &first = read.Sheets[0];
    EXPECT_EQ(first.FindCell(0, 0)->Value, 2.5);
    EXPECT_EQ(first.FindCell(1, 0)->Kind, TXlsCellKind::FormulaFloat);
    EXPECT_EQ(first.FindCell(1, 0)->Formula, QStringLiteral("SUM(A1:A1)"));
    EXPECT_EQ(first.FindCell(1, 0)->Value, 2.5);
    EXPECT_EQ(first.FindCell(2, 0)->Text, QStringLiteral("中文"));
    const TXlsFormat &readCrossed = read.Formats.at(std::size_t(first.FindCell(2, 0)->Format));
    EXPECT_EQ(readCrossed.Diagonal, TXlsDiagonal::Both);
    EXPECT_EQ(readCrossed.DiagonalStyle, 2);
    EXPECT_EQ(readCrossed.DiagonalColor, 0xFF0000u);
    EXPECT_EQ(readCrossed.BorderStyle, (std::array<std::uint8_t, 4>{1, 0, 0, 5}));
    EXPECT_EQ(read.Formats.at(std::size_t(first.FindCell(3, 0)->Format)).Diagonal, TXlsDiagonal::Down);
    EXPECT_EQ(first.ColWidth(0), 73);
    EXPECT_EQ(first.RowHeight(0), 19);
    EXPECT_EQ(first.Merges, (std::vector<TXlsRange>{{1, 1, 2, 2}}));
    EXPECT_EQ(first.Pane.Kind, TXlsPaneKind::Frozen);
    EXPECT_EQ(first.Pane.LeftCol, 1);
    EXPECT_EQ(first.Pane.TopRow, 1);
    EXPECT_EQ(first.HiddenRows, std::set<int>{3});
    EXPECT_EQ(first.HiddenCols, std::set<int>{3});
    EXPECT_EQ(read.Sheets[1].Visibility, TXlsVisibility::Hidden);
    EXPECT_EQ(read.ActiveTab, 2);
}

// HasCachedResult tells a saved result from a value that is merely unset. openpyxl does not
// calculate, so its formulas are stored without results, while our writer stores the one given in
// the book.
TEST(TXlsxReader, a_formula_stored_without_its_result_says_so)
{
    const QString name = quilltest::MakeTempDir("xlsxcached") + "c.xlsx";
    TXlsBook written;
    TXlsCell &sum = written.AddSheet("S").Cell(0, 0);
    sum.Kind = TXlsCellKind::FormulaFloat;
    sum.Formula = "1+1";
    sum.Value = 2;
    TXlsxWriter::Save(written, name);

    // The sheets are copied, not bound by reference: the book returned by Load is a temporary and
    // is gone at the end of the line.
    const TXlsSheet withResult = TXlsxReader::Load(quilltest::ReadFileBytes(name)).Sheets.at(0);
    const TXlsSheet withoutResult = TXlsxReader::Load(Made("openpyxl")).Sheets.at(0);

    EXPECT_TRUE(withResult.FindCell(0, 0)->HasCachedResult);
    EXPECT_EQ(withResult.FindCell(0, 0)->Value, 2);
    // With no result to tell the type, the formula takes the numeric kind.
    EXPECT_EQ(withoutResult.FindCell(4, 0)->Kind, TXlsCellKind::FormulaFloat);
    EXPECT_FALSE(withoutResult.FindCell(4, 0)->HasCachedResult);
}

TEST(TXlsxReader, what_openpyxl_writes_reads)
{
    const TXlsBook book = TXlsxReader::Load(Made("openpyxl"));

    ASSERT_EQ(book.Sheets.size(), 3u);
    const TXlsSheet &sheet = book.Sheets[0];
    EXPECT_EQ(sheet.FindCell(0, 0)->Value, 3);
    // XML reads a bare CR as a line feed, so a CR that arrives here was stored in escaped form and
    // has to be kept as it is.
    EXPECT_EQ(sheet.FindCell(1, 0)->Text, QStringLiteral("text\r"));
    EXPECT_EQ(sheet.FindCell(2, 0)->Kind, TXlsCellKind::Bool);
    // Formula leaves out the leading "=". The kind is not checked for an error, because the file
    // holds no result for 1/0.
    EXPECT_EQ(sheet.FindCell(3, 0)->Formula, QStringLiteral("1/0"));
    EXPECT_EQ(sheet.FindCell(4, 0)->Formula, QStringLiteral("SUM(A1:A2)"));
    EXPECT_EQ(sheet.Merges, (std::vector<TXlsRange>{{1, 1, 2, 2}}));
    EXPECT_EQ(sheet.Pane.Kind, TXlsPaneKind::Frozen);
    EXPECT_EQ(sheet.HiddenRows, std::set<int>{3});
    EXPECT_EQ(sheet.HiddenCols, std::set<int>{3});
    EXPECT_EQ(book.Sheets[1].Visibility, TXlsVisibility::Hidden);
    EXPECT_EQ(book.ActiveTab, 2);
}

// A tint moves the base colour towards white or black. Black lightened by 50% gives 127.5 per
// channel, kept as 127 (7F); white darkened by 5% gives 242.25, kept as 242 (F2).
TEST(TXlsxReader, theme_and_palette_colours_take_their_tint_as_excel_shows_them)
{
    const TXlsBook book = TXlsxReader::Load(Made("colors"));

    const TXlsSheet &sheet = book.Sheets.at(0);
    const auto format = [&](int ARow) { return book.Formats.at(std::size_t(sheet.FindCell(ARow, 0)->Format)); };
    EXPECT_EQ(format(0).FontColor, 0x95B3D7u); // accent 1, lighter 40%
    EXPECT_EQ(format(1).FontColor, 0x7F7F7Fu); // text 1, lighter 50%
    EXPECT_EQ(format(2).FillColor, 0xF2F2F2u); // background 1, darker 5%
    EXPECT_EQ(format(3).FontColor, 0xFF0000u); // palette index 10
}

// Two ways to place a picture: first one anchored at a single cell, whose end must be worked out
// from its natural size, then one with both ends given, which must survive writing and reading.
TEST(TXlsxReader, pictures_keep_their_place_between_cells)
{
    const TXlsBook made = TXlsxReader::Load(Made("colors"));
    ASSERT_EQ(made.Sheets.at(0).Pictures.size(), 1u);
    const TXlsPicture &anchored = made.Sheets[0].Pictures[0];
    EXPECT_EQ(QImage::fromData(anchored.Bytes).size(), QSize(40, 30));
    // Placed at C3 with its natural size: 40 of C's 64 pixels, 30 past row 3's 20.
    EXPECT_EQ((std::array{anchored.FromCol, anchored.FromRow, anchored.FromDx, anchored.FromDy}), (std::array{2, 2, 0, 0}));
    EXPECT_EQ((std::array{anchored.ToCol, anchored.ToRow, anchored.ToDx, anchored.ToDy}), (std::array{2, 3, 40, 10}));

    const QString name = quilltest::MakeTempDir("xlsxpic") + "p.xlsx";
    TXlsBook book;
    TXlsSheet &sheet = book.AddSheet("S");
    // Column D lies between the picture's two ends, so its width enters the picture's size. With C
    // at 64 pixels the picture is 59 + 100 + 10 = 169 pixels wide; if D were taken as 64, the same
    // size would end 46 pixels into E instead of 10.
    sheet.ColWidths[3] = 100;
    // After the bytes come column, row and the pixel offsets into that cell for the top left
    // corner, then the same four for the bottom right: from C3 to E6.
    sheet.Pictures.push_back({anchored.Bytes, 2, 2, 5, 6, 4, 5, 10, 7});
    TXlsxWriter::Save(book, name);

    const TXlsBook read = TXlsxReader::Load(quilltest::ReadFileBytes(name));
    ASSERT_EQ(read.Sheets.at(0).Pictures.size(), 1u);
    const TXlsPicture &picture = read.Sheets[0].Pictures[0];
    // Stretching the picture changes its anchors only; the image data comes back byte for byte.
    EXPECT_EQ(picture.Bytes, anchored.Bytes);
    EXPECT_EQ((std::array{picture.FromCol, picture.FromRow, picture.FromDx, picture.FromDy}), (std::array{2, 2, 5, 6}));
    EXPECT_EQ((std::array{picture.ToCol, picture.ToRow, picture.ToDx, picture.ToDy}), (std::array{4, 5, 10, 7}));
}

TEST(TXlsxReader, styles_naming_built_in_formats_by_id_keep_the_id_and_get_the_chinese_texts)
{
    const TXlsBook book = TXlsxReader::Load(Made("builtins"));
    const TXlsSheet &sheet = book.Sheets.front();
    // Each row of the workbook holds a format id as the value in column A and a cell using that
    // format in column B. The map points into book.Formats, so the book has to outlive it.
    std::map<int, const TXlsFormat *> byId;
    for (int row = 0; row <= sheet.LastRow(); ++row)
        byId[int(sheet.FindCell(row, 0)->Value)] = &book.Formats[std::size_t(sheet.FindCell(row, 1)->Format)];

    EXPECT_EQ(byId.at(14)->NumFmtId, 14);
    EXPECT_EQ(byId.at(14)->NumberFormat, QStringLiteral("mm-dd-yy"));
    EXPECT_EQ(byId.at(31)->NumberFormat, QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
    EXPECT_EQ(byId.at(55)->NumberFormat, QStringLiteral("上午/下午h\"时\"mm\"分\""));
    EXPECT_EQ(byId.at(0)->NumberFormat, QString());
    // NumberFormat keeps the stored text of the format, and XlsDisplayNumberFormat gives the one
    // to show. The two differ for the date formats 14 and 22; format 31 is shown as stored.
    EXPECT_EQ(XlsDisplayNumberFormat(*byId.at(14)), QStringLiteral("yyyy/m/d"));
    EXPECT_EQ(XlsDisplayNumberFormat(*byId.at(22)), QStringLiteral("yyyy/m/d h:mm"));
    EXPECT_EQ(XlsDisplayNumberFormat(*byId.at(31)), byId.at(31)->NumberFormat);
}

TEST(TXlsxReader, shared_formulas_are_moved_to_each_cell)
{
    const TXlsBook book = TXlsxReader::Load(Made("shared"));

    const TXlsSheet &sheet = book.Sheets.at(0);
    EXPECT_EQ(sheet.FindCell(2, 1)->Formula, QStringLiteral("A3*2"));
    // Only the reference behind the "!" moves. The A1 inside the string and the one in the quoted
    // sheet name look like references but are text.
    EXPECT_EQ(sheet.FindCell(2, 2)->Formula, QStringLiteral(R"("A1"&'A1 x'!A3)"));
}

TEST(TXlsxReader, references_move_unless_fixed_and_off_the_sheet_they_are_ref_errors)
{
    // Rows and Cols are the distance moved. In the second case a "$" pins just the part it
    // precedes: $A1 moves down to $A2, A$1 moves right to B$1 and $A$1 stays. A1 moved up and
    // XFD1, in the last column, moved right leave the sheet. LOG10 has the form of a cell address
    // too, but the parenthesis after it makes it a function name, so only its argument moves.
    const struct
    {
        const char *Formula;
        int Rows;
        int Cols;
        const char *Moved;
    } cases[] = {
        {"A1*2", 2, 0, "A3*2"},
        {"$A1+A$1+$A$1", 1, 1, "$A2+B$1+$A$1"},
        {"SUM(A1:B2)", 0, 1, "SUM(B1:C2)"},
        {"A1", -1, 0, "#REF!"},
        {"XFD1", 0, 1, "#REF!"},
        {"LOG10(A1)", 1, 0, "LOG10(A2)"},
        {"\"A1\"&Sheet1!A1", 1, 0, "\"A1\"&Sheet1!A2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Formula);

        EXPECT_EQ(TXlsxReader::MoveFormula(c.Formula, c.Rows, c.Cols), QString::fromLatin1(c.Moved));
    }
}

// Four different causes give one and the same message, so a caller cannot tell them apart by it.
// The text is compared literally; rewording it in the reader breaks this test. The package of the
// "outside" mode is the exception: it must load, with one sheet.
TEST(TXlsxReader, refused_packages)
{
    const QString damaged = QStringLiteral("Excel文件无效或已损坏");

    EXPECT_EQ(RaisedBy(Made("bomb")), damaged);
    EXPECT_EQ(RaisedBy(Made("doctype")), damaged);
    EXPECT_EQ(RaisedBy("not a zip"), damaged);
    EXPECT_EQ(RaisedBy(QByteArray()), damaged);
    const TXlsBook outside = TXlsxReader::Load(Made("outside"));
    ASSERT_EQ(outside.Sheets.size(), 1u);
}

// A 4.5 KB package of 500 <col> elements, each over all 16,384 columns,
// with as many whole-sheet merges and far rows: a later element's width wins
// (BM_XlsxReadManyColRuns shows the reading stays linear in the elements).
TEST(TXlsxReader, column_runs_over_the_whole_sheet_read_at_once)
{
    const TXlsBook book = TXlsxReader::Load(Made("colruns"));

    const TXlsSheet &sheet = book.Sheets.at(0);
    // The width in characters turned into pixels, cut to a whole number: (256 * 500 + 18) / 256 *
    // 7 is 3500.49, so 3500. The divisor is 256.0 because an integer division would lose the
    // fraction of a character.
    const int lastWidth = int((256 * 500 + 18) / 256.0 * 7);
    // One element over many columns becomes one entry for each column, so the 500 overlapping
    // elements still leave 16384 entries.
    ASSERT_EQ(sheet.ColWidths.size(), 16384u);
    for (const int col : {0, 1, 8000, 16383})
        EXPECT_EQ(sheet.ColWidth(col), lastWidth) << col;
    EXPECT_EQ(sheet.HiddenCols.size(), 16384u);
    EXPECT_EQ(sheet.Merges.size(), 500u);
    // A range is first row, first column, last row, last column, with both ends included and
    // counted from 0.
    EXPECT_EQ(sheet.Merges.back(), (TXlsRange{0, 0, 1048575, 16383}));
    EXPECT_EQ(sheet.RowHeights.size(), 500u);
    EXPECT_EQ(sheet.RowHeight(1048575), 1);
}

// Of overlapping <col> elements the later one's width wins column by column;
// a column is hidden when any element hides it.
TEST(TXlsxReader, overlapping_column_elements_read_as_the_last_one_says)
{
    // The same conversion as in the test above: 2, 3, 5 and 9 characters give 14, 21, 35 and 63
    // pixels.
    const auto pixels = [](int AWidth) { return int((256 * AWidth + 18) / 256.0 * 7); };

    const TXlsSheet sheet = TXlsxReader::Load(Made("colmix")).Sheets.at(0);

    const std::map<int, int> widths{{0, pixels(3)}, {1, pixels(5)}, {2, pixels(9)}, {3, pixels(9)},
                                    {4, pixels(5)}, {5, pixels(5)}, {6, pixels(5)}, {7, pixels(5)},
                                    {8, pixels(2)}, {9, pixels(2)}, {10, pixels(2)}, {11, pixels(2)}};
    // Comparing the whole map also shows that no column past L, index 11, got a width.
    EXPECT_EQ(sheet.ColWidths, widths);
    EXPECT_EQ(sheet.HiddenCols, (std::set<int>{2, 3}));
    EXPECT_TRUE(sheet.ColFormats.empty());
}

// Texts of blanks, blank runs, runs after a plain text, valueless cells and
// a time of day alone: each cell as openpyxl reads it.
TEST(TXlsxReader, texts_and_valueless_cells_read_as_openpyxl_reads_them)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("texts")) + QStringLiteral("texts.xlsx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Made(QStringLiteral("texts")));
    // The file is closed before the script runs, so that the buffered bytes are on disk when the
    // other process opens it. Both readers then see the same file.
    file.close();
    const QJsonObject cells =
        xlsxtest::Dump(path)[QStringLiteral("sheets")][0][QStringLiteral("cells")].toObject();

    const TXlsBook book = TXlsxReader::Load(quilltest::ReadFileBytes(path));

    const TXlsSheet &sheet = book.Sheets.at(0);
    const struct
    {
        const char *Name;
        int Row, Col;
    } texts[] = {{"A1", 0, 0}, {"B1", 0, 1}, {"C1", 0, 2}, {"D1", 0, 3}, {"D2", 1, 3}};
    for (const auto &text : texts) {
        SCOPED_TRACE(text.Name);
        const TXlsCell *cell = sheet.FindCell(text.Row, text.Col);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->Kind, TXlsCellKind::String);
        EXPECT_EQ(cell->Text, cells[QLatin1String(text.Name)][QStringLiteral("value")].toString());
    }
    // openpyxl lists no cell where there is no value. Our reader may either hold no cell there or
    // hold a Blank one; both count as agreement.
    EXPECT_FALSE(cells.contains(QStringLiteral("A2")) || cells.contains(QStringLiteral("B2")));
    for (const int col : {0, 1})
        EXPECT_TRUE(!sheet.FindCell(1, col) || sheet.FindCell(1, col)->Kind == TXlsCellKind::Blank) << col;
    // openpyxl shows a time of day, while our cell holds it as a fraction of a day: 12:30 is 12.5
    // / 24, about 0.5208.
    EXPECT_EQ(cells[QStringLiteral("C2")][QStringLiteral("value")].toString(), QStringLiteral("12:30:00"));
    ASSERT_TRUE(sheet.FindCell(1, 2));
    EXPECT_DOUBLE_EQ(sheet.FindCell(1, 2)->Value, 12.5 / 24);
}

// An empty <v/> of a number, Boolean, error or shared-string cell is no
// value, as a missing <v> is: a spreadsheet shows the cell empty, not as
// shared string 0 or FALSE. A text cell's empty <v/> is the empty text.
TEST(TXlsxReader, empty_value_elements_read_as_empty_cells_of_every_type)
{
    const TXlsBook book = TXlsxReader::Load(Made("emptyvalues"));

    const TXlsSheet &sheet = book.Sheets.at(0);
    ASSERT_TRUE(sheet.FindCell(0, 0));
    EXPECT_EQ(sheet.FindCell(0, 0)->Kind, TXlsCellKind::String);
    EXPECT_EQ(sheet.FindCell(0, 0)->Text, QStringLiteral(" padded "));
    // Column 4 (E1) is missing from this table on purpose: it is the text cell, whose empty value
    // counts as a text, and it is checked below.
    const struct
    {
        const char *Name;
        int Col;
    } empty[] = {{"B1 s", 1}, {"C1 b", 2}, {"D1 e", 3}, {"F1 n", 5}, {"G1 none", 6}, {"H1 s without v", 7}};
    for (const auto &[name, col] : empty) {
        SCOPED_TRACE(name);
        const TXlsCell *cell = sheet.FindCell(0, col);
        EXPECT_TRUE(!cell || cell->Kind == TXlsCellKind::Blank);
    }
    ASSERT_TRUE(sheet.FindCell(0, 4));
    EXPECT_EQ(sheet.FindCell(0, 4)->Kind, TXlsCellKind::String);
    EXPECT_EQ(sheet.FindCell(0, 4)->Text, QString());
}

// ="" and =IF(A1="","",…) saved with an empty <v/>: the result is the empty
// text, so the cell shows nothing rather than 0; only a number, Boolean or
// error formula with an empty <v/> has no saved result.
TEST(TXlsxReader, a_text_formula_with_an_empty_value_has_the_empty_text_as_its_result)
{
    const TXlsSheet sheet = TXlsxReader::Load(Made("emptyvalues")).Sheets.at(0);

    // The cell's stored type decides. The two text types, str and inlineStr, give FormulaString
    // with a result. The others have no result to take a kind from, so even the Boolean and error
    // cells come out as FormulaFloat.
    const struct
    {
        const char *Name;
        int Col;
        TXlsCellKind Kind;
        bool HasCachedResult;
    } formulas[] = {{"A2 str", 0, TXlsCellKind::FormulaString, true},
                    {"B2 inlineStr", 1, TXlsCellKind::FormulaString, true},
                    {"C2 str", 2, TXlsCellKind::FormulaString, true},
                    {"D2 n", 3, TXlsCellKind::FormulaFloat, false},
                    {"E2 b", 4, TXlsCellKind::FormulaFloat, false},
                    {"F2 e", 5, TXlsCellKind::FormulaFloat, false},
                    {"G2 none", 6, TXlsCellKind::FormulaFloat, false}};
    for (const auto &formula : formulas) {
        SCOPED_TRACE(formula.Name);
        const TXlsCell *cell = sheet.FindCell(1, formula.Col);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->Kind, formula.Kind);
        EXPECT_EQ(cell->HasCachedResult, formula.HasCachedResult);
        EXPECT_FALSE(cell->Formula.isEmpty());
        EXPECT_EQ(cell->Text, QString());
    }
}
