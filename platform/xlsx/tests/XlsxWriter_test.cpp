/*
 * Saves books with TXlsxWriter and judges the files by other means than the writer: openpyxl
 * through Dump and BridgeCellsOf, libzip for the parts inside the package, and TXlsxReader.
 * Several tests start from SampleBook and change what they need. The test of sheet names works on
 * TXlsBook alone and writes no file.
 */
#include "XlsxWriter.h"

#include "Exception.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "XlsBook.h"
#include "XlsxPeers.h"
#include "XlsxReader.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

#include <zip.h>

#include <map>
#include <string>

using namespace plat;

namespace {

using xlsxtest::Dump;

TXlsCell Number(double AValue)
{
    TXlsCell cell;
    cell.Kind = TXlsCellKind::Float;
    cell.Value = AValue;
    return cell;
}

TXlsCell Text(const QString &AText)
{
    TXlsCell cell;
    cell.Kind = TXlsCellKind::String;
    cell.Text = AText;
    return cell;
}

// One sheet of each thing the bridge writes, and a hidden second sheet.
TXlsBook SampleBook()
{
    TXlsBook book;
    TXlsSheet &sheet = book.AddSheet(QStringLiteral("数据"));
    sheet.Cell(0, 0) = Number(1.5);
    sheet.Cell(1, 0) = Text(QStringLiteral("文本"));
    sheet.Cell(2, 0).Kind = TXlsCellKind::Bool;
    sheet.Cell(2, 0).Bool = true;
    sheet.Cell(3, 0).Kind = TXlsCellKind::Error;
    sheet.Cell(3, 0).Text = QStringLiteral("#DIV/0!");
    sheet.Cell(4, 0).Kind = TXlsCellKind::FormulaFloat;
    sheet.Cell(4, 0).Formula = QStringLiteral("SUM(A1:A2)");
    // The result goes into the file as given here; it is what SUM makes of 1.5 and a text, which
    // it passes over.
    sheet.Cell(4, 0).Value = 1.5;
    TXlsFormat red;
    red.NumberFormat = QStringLiteral("[红色]0.00");
    sheet.Cell(5, 0) = Number(-2);
    // The format is set after the assignment above, because that replaces the whole cell, its
    // format included.
    sheet.Cell(5, 0).Format = book.AddFormat(red);
    sheet.Merges.push_back({1, 1, 2, 2});
    sheet.Pane = {TXlsPaneKind::Frozen, 1, 1};
    sheet.HiddenRows.insert(3);
    sheet.HiddenCols.insert(3);
    sheet.ColWidths[0] = 73;
    sheet.RowHeights[0] = 19;
    book.AddSheet(QStringLiteral("hidden")).Visibility = TXlsVisibility::Hidden;
    return book;
}

// The cells of the first sheet as openpyxl reads them, links included.
QJsonObject BridgeCellsOf(const QString &AFileName)
{
    // Unlike Dump, this script also reports the links of cells. If it prints no JSON, the result
    // is an empty object and the callers' checks of cell values fail.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {quilltest::SourceDir() + QStringLiteral("/testing/xlsx/grid_bridge.py"), QStringLiteral("dump"),
                  AFileName});
    EXPECT_TRUE(python.waitForFinished(60000));
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object()[QStringLiteral("cells")].toObject();
}

} // namespace

TEST(TXlsxWriter, openpyxl_reads_what_we_write)
{
    const QString name = quilltest::MakeTempDir("xlsxw") + "a.xlsx";

    TXlsxWriter::Save(SampleBook(), name);

    const QJsonObject book = Dump(name);
    EXPECT_EQ(book["active"].toInt(), 0);
    const QJsonArray sheets = book["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject first = sheets[0].toObject();
    const QJsonObject cells = first["cells"].toObject();
    EXPECT_EQ(first["name"].toString(), QStringLiteral("数据"));
    EXPECT_EQ(cells["A1"].toObject()["value"].toDouble(), 1.5);
    EXPECT_EQ(cells["A2"].toObject()["value"].toString(), QStringLiteral("文本"));
    EXPECT_EQ(cells["A3"].toObject()["value"].toBool(), true);
    // openpyxl returns formulas with the leading "=" that the book's Formula leaves out.
    EXPECT_EQ(cells["A5"].toObject()["value"].toString(), QStringLiteral("=SUM(A1:A2)"));
    // The Chinese colour name of the format is stored in the file under Excel's English one.
    EXPECT_EQ(cells["A6"].toObject()["format"].toString(), QStringLiteral("[Red]0.00"));
    EXPECT_EQ(first["merged"].toArray(), QJsonArray{"B2:C3"});
    // openpyxl names the first cell that scrolls: one frozen row and one frozen column make it B2.
    EXPECT_EQ(first["freeze"].toString(), QStringLiteral("B2"));
    // Row index 3 is row 4 in openpyxl's count from 1, and column index 3 is D.
    EXPECT_EQ(first["hiddenRows"].toArray(), QJsonArray{4});
    EXPECT_EQ(first["hiddenCols"].toArray(), QJsonArray{"D"});
    EXPECT_EQ(sheets[1].toObject()["state"].toString(), QStringLiteral("hidden"));
}

TEST(TXlsxWriter, the_same_book_gives_the_same_parts_but_for_its_creation_time)
{
    const QString folder = quilltest::MakeTempDir("xlsxsame");

    TXlsBook book = SampleBook();
    book.Sheets[0].Cell(9, 0).Kind = TXlsCellKind::FormulaBool;
    book.Sheets[0].Cell(9, 0).Formula = QStringLiteral("TRUE()");

    TXlsxWriter::Save(book, folder + "1.xlsx");
    TXlsxWriter::Save(book, folder + "2.xlsx");

    // Only the creation time (the document properties and the entries' times)
    // may differ: it is the time of writing.
    const auto parts = [](const QString &AFileName) {
        // Parts are compared by name and unpacked content, so their order in the package and their
        // compression play no part. A part present in just one of the files still makes the maps
        // differ.
        std::map<std::string, QByteArray> entries;
        int error = 0;
        zip_t *zip = zip_open(QFile::encodeName(AFileName).constData(), ZIP_RDONLY, &error);
        EXPECT_TRUE(zip) << AFileName.toStdString();
        // EXPECT_TRUE does not stop the lambda, so the loop checks zip again in case the file did
        // not open.
        for (zip_int64_t i = 0; zip && i < zip_get_num_entries(zip, 0); ++i) {
            zip_stat_t stat;
            zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
            // The size reported by libzip is the unpacked one, so the buffer takes the whole part
            // in one read; the check below makes sure the read was complete.
            QByteArray bytes(qsizetype(stat.size), 0);
            zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
            EXPECT_EQ(zip_fread(file, bytes.data(), stat.size), zip_int64_t(stat.size));
            zip_fclose(file);
            if (std::string(stat.name) != "docProps/core.xml")
                entries[stat.name] = bytes;
        }
        if (zip)
            zip_discard(zip);
        return entries;
    };
    EXPECT_EQ(parts(folder + "1.xlsx"), parts(folder + "2.xlsx"));
}

TEST(TXlsxWriter, a_book_that_cannot_be_written_leaves_the_old_file_untouched)
{
    const QString name = quilltest::MakeTempDir("xlsxfail") + "kept.xlsx";
    TXlsxWriter::Save(SampleBook(), name);
    const QByteArray before = quilltest::ReadFileBytes(name);
    // Column 27 is AB (26 + 1) and row 2 is row 3 in Excel's count, hence AB3 in the message.
    // Valid indexes end at 1048575 and 16383, so the other two cases are the first row and the
    // first column outside the sheet.
    const struct
    {
        const char *Name;
        int Row;
        int Col;
        QString Text;
        QString Message;
    } cases[] = {
        {"long text", 2, 27, QString(40000, 'x'), QStringLiteral("单元格AB3的文本超过32767个字符")},
        {"row past the sheet", 1048576, 0, "x", QStringLiteral("超出Excel工作表范围(最多1048576行、16384列)")},
        {"column past the sheet", 0, 16384, "x", QStringLiteral("超出Excel工作表范围(最多1048576行、16384列)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a new sample book, so one bad cell at a time causes the refusal.
        TXlsBook book = SampleBook();
        book.Sheets[0].Cell(c.Row, c.Col) = Text(c.Text);

        try {
            TXlsxWriter::Save(book, name);
            FAIL() << "saved";
        } catch (const Exception &E) {
            EXPECT_EQ(E.Message(), c.Message);
        }

        // Compared after every case, so a damaged file is reported under the case that did it.
        EXPECT_EQ(quilltest::ReadFileBytes(name), before);
    }
}

TEST(TXlsxWriter, sheet_names_follow_excels_rules)
{
    std::vector<QString> earlier;
    // 40 characters with a forbidden "/". The slash becomes "_" and the name is cut to Excel's 31:
    // "a_b" and 28 times "c".
    const QString longName = QStringLiteral("a/b") + QString(37, 'c');

    // Each result joins the list before the next call, since a name is made unique against the
    // earlier ones. Case does not count: "DATA" clashes with "Data" and gets (2); "data" would
    // then clash with "DATA (2)" as well and gets (3). The suffix is added to the name in its own
    // spelling.
    earlier.push_back(TXlsBook::ExcelSheetName(longName, earlier));
    earlier.push_back(TXlsBook::ExcelSheetName("Data", earlier));
    earlier.push_back(TXlsBook::ExcelSheetName("DATA", earlier));
    earlier.push_back(TXlsBook::ExcelSheetName("data", earlier));

    EXPECT_EQ(earlier[0], (QStringLiteral("a_b") + QString(28, 'c')));
    EXPECT_EQ(earlier[1], QStringLiteral("Data"));
    EXPECT_EQ(earlier[2], QStringLiteral("DATA (2)"));
    EXPECT_EQ(earlier[3], QStringLiteral("data (3)"));
    TXlsBook book;
    book.AddSheet(QString());
    book.AddSheet("sheet1");
    EXPECT_EQ(book.Sheets[0].Name, QStringLiteral("Sheet1"));
    // The search ignores case and here gives the sheet added last, although sheet 0 is called
    // Sheet1 too.
    EXPECT_EQ(book.IndexOfSheet("SHEET1"), 1);
    EXPECT_EQ(book.IndexOfSheet("none"), -1);
}

TEST(TXlsxWriter, not_a_number_is_written_as_num_error_and_other_pictures_as_png)
{
    const QString name = quilltest::MakeTempDir("xlsxnan") + "n.xlsx";
    TXlsBook book;
    TXlsSheet &sheet = book.AddSheet("s");
    sheet.Cell(0, 0) = Number(std::nan(""));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // PPM is a format that Qt can decode but the writer does not store as it is, so this picture
    // takes the way through conversion.
    QByteArray ppm;
    QBuffer buffer(&ppm);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PPM"));
    sheet.Pictures.push_back({ppm, 2, 2, 3, 4, 3, 3, 0, 0});

    TXlsxWriter::Save(book, name);

    const QJsonObject cells = Dump(name)["sheets"].toArray()[0].toObject()["cells"].toObject();
    // The error is stored as a formula, which openpyxl shows with its "=".
    EXPECT_EQ(cells["A1"].toObject()["value"].toString(), QStringLiteral("=#NUM!"));
    QProcess unzip;
    unzip.start("/usr/bin/python3", {"-c", "import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).namelist())", name});
    unzip.waitForFinished();
    const QByteArray entries = unzip.readAllStandardOutput();
    EXPECT_TRUE(entries.contains("xl/media/image1.png")) << entries.toStdString();
}

// openpyxl leaves the "_xHHHH_" escapes of control characters as the package
// holds them (it reads only "_x005F_"); Excel shows them unescaped.
QString ExcelShown(const QJsonValue &AOpenpyxlText)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    const QString text = AOpenpyxlText.toString();
    QString shown;
    qsizetype last = 0;
    // Copies the text between the matches and puts the decoded character in place of each match.
    // Decoded output is not scanned again: in "_x005F_x0041_" the first seven characters become
    // "_", the rest has no leading underscore left to match, and the result is "_x0041_".
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        shown += text.mid(last, match.capturedStart() - last) + QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        last = match.capturedEnd();
    }
    return shown + text.mid(last);
}

// Control characters, a CR, texts shaped like the package's escapes and a
// Boolean result read back as written, in openpyxl (which opens the file)
// and in our reader.
TEST(TXlsxWriter, texts_and_boolean_results_read_back_as_written)
{
    // The literal is split because a hex escape takes in every hex digit that follows: "\x01b"
    // would be one character.
    const QString control = QStringLiteral("a\x01" "b\rc");
    // The first part has the exact form of an escape for "A" and must not turn into one; the
    // second has too few digits to be an escape.
    const QString escapeShaped = QStringLiteral("_x0041_ and _x00_");
    TXlsBook book;
    TXlsSheet &sheet = book.AddSheet(QStringLiteral("Texts"));
    sheet.Cell(0, 0).Kind = TXlsCellKind::FormulaString;
    sheet.Cell(0, 0).Formula = QStringLiteral("\"x\"");
    // The saved result differs from what the formula would give, so the checks show that the text
    // of the book is what gets stored.
    sheet.Cell(0, 0).Text = control;
    sheet.Cell(1, 0) = Text(escapeShaped);
    sheet.Cell(2, 0) = Text(QStringLiteral("p\rq"));
    sheet.Cell(3, 0).Kind = TXlsCellKind::FormulaBool;
    sheet.Cell(3, 0).Formula = QStringLiteral("1<2");
    sheet.Cell(3, 0).Bool = true;
    const QString name = quilltest::MakeTempDir(QStringLiteral("xlsxtexts")) + QStringLiteral("texts.xlsx");

    TXlsxWriter::Save(book, name);

    const QJsonObject cells =
        Dump(name, xlsxtest::TFormulaCells::AsValues)["sheets"][0].toObject()["cells"].toObject();
    EXPECT_EQ(ExcelShown(cells["A1"]["value"]), control);
    // Compared without ExcelShown: openpyxl has already undone the "_x005F_", and a second
    // decoding would turn "_x0041_" into "A".
    EXPECT_EQ(cells["A2"]["value"].toString(), escapeShaped);
    EXPECT_EQ(ExcelShown(cells["A3"]["value"]), QStringLiteral("p\rq"));
    EXPECT_EQ(cells["A4"]["value"], QJsonValue(true));
    const TXlsSheet read = TXlsxReader::Load(quilltest::ReadFileBytes(name)).Sheets.at(0);
    EXPECT_EQ(read.FindCell(0, 0)->Text, control);
    EXPECT_EQ(read.FindCell(1, 0)->Text, escapeShaped);
    EXPECT_EQ(read.FindCell(2, 0)->Text, QStringLiteral("p\rq"));
    EXPECT_EQ(read.FindCell(3, 0)->Kind, TXlsCellKind::FormulaBool);
    EXPECT_TRUE(read.FindCell(3, 0)->Bool);
}

TEST(TXlsxWriter, a_linked_cell_keeps_its_text_and_its_file_target)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("xlsxlink"));
    TXlsBook book;
    TXlsSheet &sheet = book.AddSheet(QStringLiteral("S"));
    sheet.Cell(1, 2) = Text(QStringLiteral("图片:b0_0.PNG"));
    // Links are keyed by row and column, so {1, 2} is C2. The cell's own text must stay what is
    // shown, not give way to the target.
    sheet.Links[{1, 2}] = QStringLiteral("file:///tmp/pictures/b0_0.PNG");

    TXlsxWriter::Save(book, folder + QStringLiteral("link.xlsx"));

    const QJsonObject cell = BridgeCellsOf(folder + QStringLiteral("link.xlsx"))[QStringLiteral("C2")].toObject();
    EXPECT_EQ(cell["value"].toString(), QStringLiteral("图片:b0_0.PNG"));
    EXPECT_EQ(cell["link"].toString(), QStringLiteral("file:///tmp/pictures/b0_0.PNG"));
}

TEST(TXlsxWriter, a_link_longer_than_excel_takes_is_left_out_and_its_cell_named)
{
    const QString file = quilltest::MakeTempDir(QStringLiteral("xlsxlonglink")) + QStringLiteral("link.xlsx");
    TXlsBook book;
    TXlsSheet &sheet = book.AddSheet(QStringLiteral("S"));
    sheet.Cell(1, 2) = Text(QStringLiteral("图片:b0_0.PNG"));
    // 8 + 2100 + 9 = 2117 characters, more than the library takes for a link.
    sheet.Links[{1, 2}] = QStringLiteral("file:///") + QString(2100, u'a') + QStringLiteral("/b0_0.PNG");
    sheet.Cell(2, 2) = Text(QStringLiteral("图片:b0_1.PNG"));
    sheet.Links[{2, 2}] = QStringLiteral("file:///tmp/b0_1.PNG");

    const QStringList lost = TXlsxWriter::Save(book, file);

    // Only the link that was dropped is reported; the one in C3 is not.
    EXPECT_EQ(lost, QStringList{QStringLiteral("S!C2")});
    const QJsonObject cells = BridgeCellsOf(file);
    EXPECT_EQ(cells["C2"]["value"].toString(), QStringLiteral("图片:b0_0.PNG"));
    EXPECT_TRUE(cells["C2"]["link"].isNull());
    // Leaving out one link does not keep a later one from being written.
    EXPECT_EQ(cells["C3"]["link"].toString(), QStringLiteral("file:///tmp/b0_1.PNG"));
}
