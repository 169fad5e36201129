/*
 * Checks the workbook helper from three sides: saving and loading its book, looking up sheets, and
 * telling picture kinds by their first bytes. FillBook and StyledFormat give the book that is
 * saved, and the tests compare it after loading, or let Python read it, so that a mistake shared
 * by our writer and reader would show. Python also writes the workbook whose dates count from
 * 1904. The tests need /usr/bin/python3 with xlrd and openpyxl. Refused input is recognised by the
 * message of the Exception.
 */
#include "OrviExcelXlsxHelper.h"

#include "Exception.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "XlsBook.h"
#include "XlsxWriter.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>

namespace {

// Gives the format's name or the message of the exception, so that one table can hold both
// outcomes.
QString PicFormatOf(const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    // Starting in the middle shows that GetPicFormat looks at the beginning wherever the stream
    // stands. It must leave the position at 0 even when it raises.
    buffer.seek(ABytes.size() / 2);
    QString format;
    try {
        format = TOrviExcelXlsxHelper::GetPicFormat(&buffer);
    } catch (const Exception &E) {
        format = E.Message();
    }
    EXPECT_EQ(buffer.pos(), 0);
    return format;
}

TOrviGraphicClass ClassOf(const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    const TOrviGraphicClass kind = TOrviExcelXlsxHelper::GetGraphicClass(&buffer);
    EXPECT_EQ(buffer.pos(), 0);
    return kind;
}

QByteArray Emf()
{
    QByteArray header(88, '\0');
    header[0] = 1;
    // Replaces four bytes by four, so the header keeps its 88 bytes.
    header.replace(40, 4, " EMF");
    return header;
}

// A format that sets something of every kind a cell format holds.
plat::TXlsFormat StyledFormat()
{
    plat::TXlsFormat format;
    format.NumberFormat = QStringLiteral("0.00%");
    format.FontName = QStringLiteral("宋体");
    format.FontSize = 12;
    format.Bold = true;
    format.Italic = true;
    format.Underline = true;
    // Workbook colours are 0xRRGGBB, so this is red; in the grid's byte order it would be blue.
    format.FontColor = 0xFF0000;
    format.FillColor = 0xFFFF00;
    format.HorzAlign = plat::TXlsHorzAlign::Center;
    format.VertAlign = plat::TXlsVertAlign::Top;
    format.WrapText = true;
    // Two sides have a line and two have none. The sides with style 0 carry NoColor in the next
    // list, so the two lists agree entry by entry.
    format.BorderStyle = {1, 0, 2, 0};
    format.BorderColor = {0x0000FF, plat::TXlsFormat::NoColor, 0x008000, plat::TXlsFormat::NoColor};
    format.Diagonal = plat::TXlsDiagonal::Both;
    format.DiagonalStyle = 1;
    format.DiagonalColor = 0xFF0000;
    return format;
}

// Two sheets with a number, a styled text and a merge.
void FillBook(plat::TXlsBook &ABook)
{
    plat::TXlsSheet &first = ABook.AddSheet(QStringLiteral("数据"));
    first.Cell(0, 0).Kind = plat::TXlsCellKind::Float;
    first.Cell(0, 0).Value = 42;
    first.Cell(1, 1).Kind = plat::TXlsCellKind::String;
    first.Cell(1, 1).Text = QStringLiteral("文本");
    // A cell holds no format itself but the index that AddFormat returns, valid in the format list
    // of this book.
    first.Cell(1, 1).Format = ABook.AddFormat(StyledFormat());
    first.Merges.push_back({2, 0, 3, 1});
    ABook.AddSheet(QStringLiteral("Second"));
}

QString PythonOutput(const QStringList &AArgs)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), AArgs);
    python.waitForFinished(60000);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that has a result. The error text appears only on failure.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // print ends its output with a line feed, which trimmed() removes before the comparison.
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(TOrviExcelXlsxHelper, every_format_round_trips_whatever_the_name)
{
    const QString folder = quilltest::MakeTempDir("bridge");
    TOrviExcelXlsxHelper helper;
    FillBook(helper.Book());
    // The names cover an extension in capitals, one that is unknown, and the XORed form.
    for (const QString name : {"a.XLS", "b.xlm", "c.xlsx", "d.data", "e.xlsq"}) {
        SCOPED_TRACE(name.toStdString());
        helper.SaveToFile(folder + name);
        const QString renamed = folder + name + ".any";
        // Under the name ".any" the loader has only the content to go by. The .xlsq file keeps its
        // name, since it begins with a word that changes from save to save and no fixed bytes mark
        // it.
        if (!name.endsWith("xlsq"))
            QFile::rename(folder + name, renamed);
        TOrviExcelXlsxHelper loaded;

        loaded.LoadFromFile(name.endsWith("xlsq") ? folder + name : renamed);

        ASSERT_EQ(loaded.SheetCount(), 2);
        const plat::TXlsSheet &sheet = loaded.Book().Sheets[0];
        EXPECT_EQ(sheet.Name, QStringLiteral("数据"));
        EXPECT_EQ(sheet.FindCell(0, 0)->Value, 42);
        EXPECT_EQ(sheet.FindCell(1, 1)->Text, QStringLiteral("文本"));
        // The format is looked up through the loaded book's own list, so the test does not depend
        // on the index staying the same.
        EXPECT_TRUE(loaded.Book().Formats.at(std::size_t(sheet.FindCell(1, 1)->Format)) == StyledFormat());
        EXPECT_EQ(sheet.Merges, (std::vector<plat::TXlsRange>{{2, 0, 3, 1}}));
    }
    // The compound file signature shows that ".XLS" in capitals is still written as the old
    // format; the zip signature below shows that an unknown extension gives .xlsx.
    EXPECT_TRUE(quilltest::ReadFileBytes(folder + "a.XLS.any").startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_TRUE(quilltest::ReadFileBytes(folder + "d.data.any").startsWith("PK"));
}

TEST(TOrviExcelXlsxHelper, xlrd_reads_the_xls_we_write)
{
    const QString name = quilltest::MakeTempDir("xlrd") + "book.xls";
    TOrviExcelXlsxHelper helper;
    FillBook(helper.Book());

    helper.SaveToFile(name);

    // xlrd returns numbers as floating point, so the 42 of FillBook is printed as 42.0.
    EXPECT_EQ(PythonOutput({"-c",
                            "import sys, xlrd; b = xlrd.open_workbook(sys.argv[1]); s = b.sheet_by_index(0); "
                            "print(b.sheet_names(), s.cell_value(0, 0), s.cell_value(1, 1))",
                            name}),
              QStringLiteral("['数据', 'Second'] 42.0 文本"));
}

TEST(TOrviExcelXlsxHelper, sheets_by_name_and_index)
{
    TOrviExcelXlsxHelper helper;
    helper.Book().AddSheet("Sheet1");
    helper.Book().AddSheet("sheet1");
    QString name;
    int count = 0;

    // Both names match when case is ignored, and the expected 1 shows that the later sheet wins.
    EXPECT_EQ(helper.IndexOfSheet("SHEET1"), 1);
    EXPECT_EQ(helper.IndexOfSheet("missing"), -1);
    // Only the indexes 0 and 1 exist. The helper answers a bad index with a code other than 0 and
    // does not raise; its callers must check the code.
    EXPECT_NE(helper.GetSheetName(5, name), 0);
    EXPECT_EQ(helper.GetSheetName(1, name), 0);
    EXPECT_EQ(name, QStringLiteral("sheet1"));
    EXPECT_EQ(helper.GetSheetCount(count), 0);
    EXPECT_EQ(count, 2);
}

TEST(TOrviExcelXlsxHelper, empty_and_refused_workbooks)
{
    const QString folder = quilltest::MakeTempDir("refused");
    TOrviExcelXlsxHelper empty;
    empty.SaveToFile(folder + "empty.xlsq");
    EXPECT_TRUE(quilltest::ReadFileBytes(folder + "empty.xlsq").isEmpty());
    QFile four(folder + "four.xlsq");
    ASSERT_TRUE(four.open(QIODevice::WriteOnly));
    four.write("abcd");
    four.close();
    TOrviExcelXlsxHelper helper;
    // The sheet is there to be lost: loading a file of four bytes, a word with no content, must
    // leave a book without sheets and not the former one.
    helper.Book().AddSheet("x");

    helper.LoadFromFile(folder + "four.xlsq");

    EXPECT_EQ(helper.SheetCount(), 0);
    try {
        helper.LoadFromStream("plain text");
        // Reached only if nothing was raised; without it the test would pass when the text is
        // accepted.
        FAIL();
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Excel文件无效或已损坏"));
    }
}

TEST(TOrviExcelXlsxHelper, a_date1904_book_moves_its_dates_only)
{
    const QString name = quilltest::MakeTempDir("d1904") + "d.xlsx";
    // The script prints nothing, so any output stops the test before the file is loaded.
    ASSERT_EQ(PythonOutput({"-c",
                            "import sys, openpyxl; b = openpyxl.Workbook(); b.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904; "
                            "s = b.active; s['A1'] = 35430; s['A1'].number_format = 'yyyy-mm-dd'; "
                            "s['A2'] = 0.5; s['A2'].number_format = 'h:mm'; b.save(sys.argv[1])",
                            name}),
              QString());
    TOrviExcelXlsxHelper helper;

    helper.LoadFromFile(name);

    // The 1904 calendar starts 1462 days after the 1900 one, and the helper moves the date to the
    // latter: 35430 + 1462 = 36892, which is 2001-01-01 in both.
    EXPECT_EQ(helper.Book().Sheets[0].FindCell(0, 0)->Value, 36892);
    // Row 1, column 0 is A2. Its format shows a time of day, which belongs to no calendar, so 0.5
    // must not be moved by the 1462 days.
    EXPECT_EQ(helper.Book().Sheets[0].FindCell(1, 0)->Value, 0.5);
}

TEST(TOrviExcelXlsxHelper, picture_formats_by_their_first_bytes)
{
    // The lengths are given because some of the bytes are zero, where a plain literal would end.
    // Of the two TIFF byte orders only "II" is accepted. The single byte 0x89 shows that a
    // beginning of the PNG signature is not enough, and an empty stream has a message of its own.
    const struct
    {
        QByteArray Bytes;
        QString Format;
    } cases[] = {
        {QByteArray("\x89PNG\r\n", 6), "PNG"},
        {QByteArray("\xFF\xD8\xFF\xE0", 4), "JPEG"},
        {QByteArray("GIF89a", 6), "GIF"},
        {QByteArray("II*\0", 4), "TIFF"},
        {QByteArray("BM", 2), "BMP"},
        {QByteArray("MM\0*", 4), QStringLiteral("读取图片流信息时出错:图片类型无法识别，请检查!")},
        {QByteArray(), QStringLiteral("读取图片流信息时出错:图片流大小为0，请检查!")},
        {QByteArray("\x89", 1), QStringLiteral("读取图片流信息时出错:图片类型无法识别，请检查!")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Format.toStdString());

        EXPECT_EQ(PicFormatOf(c.Bytes), c.Format);
    }
    try {
        // A null stream raises an Exception with its own text and is not read.
        TOrviExcelXlsxHelper::GetPicFormat(nullptr);
        FAIL();
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("读取图片流信息时出错:Stream Obj is null"));
    }
}

TEST(TOrviExcelXlsxHelper, graphic_classes_tell_metafiles_from_icons)
{
    // Three different openings count as a metafile: the header of Emf() and the two byte strings
    // after it.
    EXPECT_EQ(ClassOf(QByteArray("\0\0\1\0\1\0", 6)), TOrviGraphicClass::Icon);
    EXPECT_EQ(ClassOf(Emf()), TOrviGraphicClass::Metafile);
    EXPECT_EQ(ClassOf(QByteArray("\xD7\xCD\xC6\x9A\0\0", 6)), TOrviGraphicClass::Metafile);
    EXPECT_EQ(ClassOf(QByteArray("\1\0\x09\0\0\3", 6)), TOrviGraphicClass::Metafile);
    EXPECT_EQ(ClassOf(QByteArray("\x89PNG\r\n", 6)), TOrviGraphicClass::Png);
    EXPECT_EQ(ClassOf(QByteArray("\xFF\xD8\xFF\xE0", 4)), TOrviGraphicClass::Jpeg);
    EXPECT_EQ(ClassOf(QByteArray("BM\0\0", 4)), TOrviGraphicClass::Bitmap);
    EXPECT_EQ(ClassOf(QByteArray("II*\0", 4)), TOrviGraphicClass::Tiff);
    EXPECT_EQ(ClassOf(QByteArray("GIF89a", 6)), TOrviGraphicClass::Gif);
    // Three letters without the version are no GIF. GetGraphicClass answers None here, where
    // GetPicFormat raises for bytes it does not know.
    EXPECT_EQ(ClassOf(QByteArray("GIF", 3)), TOrviGraphicClass::None);
}
