/*
 * Checks the RTF reader and writer against each other, against hand-written RTF and against the
 * unrtf program. A document that was read is reduced to plain text, with a bar between paragraphs,
 * or to a digest that has a line per paragraph followed by an indented line for each run or
 * picture. Tests of the reader compare these with fixed expectations, while tests of the writer
 * start from one rich document and compare it with what comes back. The last test keeps a set of
 * such documents on disk as fuzz seeds.
 */
#include "OrviRtfReader.h"
#include "OrviRtfWriter.h"

#include "OrviRtfPicture.h"
#include "QuillTest.h"
#include "RtfDigest.h"

#include <Screen.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QTextCursor>

#include <gtest/gtest.h>

namespace {

using rtftest::Digest;
using rtftest::PlainText;

// The buffer writes straight into bytes, so the result is the complete encoded file. Its hash can
// later show whether a picture's own bytes were kept.
QByteArray Encoded(const QImage &AImage, const char *AFormat)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, AFormat);
    return bytes;
}

// The yellow pixels run down a diagonal that starts again at the top when the height is used up:
// at 30 by 20, column 20 is back in row 0. A mirrored or shifted copy therefore differs. AHeight
// must not be 0, as it is the divisor.
QImage Sample(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(qRgb(30, 144, 255));
    for (int x = 0; x < AWidth; ++x)
        image.setPixel(x, x % AHeight, qRgb(255, 255, 0));
    return image;
}

// RTF keeps picture data as hexadecimal text, two digits for each byte.
QString Hex(const QByteArray &ABytes)
{
    return QString::fromLatin1(ABytes.toHex());
}

QStringList Read(const QString &ARtf)
{
    QTextDocument document;
    ReadRtf(ARtf, document);
    return Digest(document);
}

// Paragraphs are joined by a bar. A last \par ends its paragraph without opening another, so
// "a\par b\par" gives "a|b".
QString ReadText(const QString &ARtf)
{
    QTextDocument document;
    ReadRtf(ARtf, document);
    return PlainText(document);
}

// The screen's resolution the tests' twips are counted at.
class TOrviRtf : public ::testing::Test
{
protected:
    // At 96 pixels per inch and 1440 twips per inch, 15 twips make one pixel. All pixel figures
    // below rest on this, for example \li600 as 40.
    void SetUp() override { plat::PinPixelsPerInch(96); }
};

// A document with every look the tool bar makes, built without the reader.
void FillRichDocument(QTextDocument &ADocument)
{
    QTextCursor cursor(&ADocument);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(40);
    // A new document already has one block, so the first paragraph is formatted in place;
    // insertBlock would leave an empty one before it.
    cursor.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontFamilies({"Arial"});
    bold.setFontPointSize(10.5);
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(255, 0, 0));
    // Braces and the backslash are RTF's own signs, so the writer has to escape them for the text
    // to survive.
    cursor.insertText("Bold red {x} \\ ", bold);
    QTextCharFormat chinese;
    chinese.setFontFamilies({QStringLiteral("宋体")});
    chinese.setFontPointSize(14);
    chinese.setFontItalic(true);
    chinese.setFontUnderline(true);
    chinese.setBackground(QColor(0, 255, 0));
    // This run mixes what needs special care in RTF: characters outside ASCII, a tab, an emoji
    // that takes two UTF-16 units, a no-break space and a line break inside the paragraph.
    cursor.insertText(QStringLiteral("中文\t表 😀") + QChar::Nbsp + QChar::LineSeparator + "x", chinese);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setLeftMargin(200);
    cursor.insertBlock(right);
    // The shown size of 60 by 40 is twice the image's own, so a round trip that lost it would show
    // in the digest.
    TOrviRtfPicture png{TOrviRtfPictureKind::Png, Encoded(Sample(30, 20), "png"), QSize(60, 40), "a.png",
                        Sample(30, 20)};
    InsertRtfPicture(cursor, png);
    cursor.insertText(" plain ", QTextCharFormat());
    // JPEG loses detail, so the picture is decoded from its encoded bytes rather than taken from
    // the sample. The empty QSize means that no shown size is set.
    const QImage photo = Sample(16, 8);
    TOrviRtfPicture jpeg{TOrviRtfPictureKind::Jpeg, Encoded(photo, "jpeg"), QSize(), "b.jpg",
                         DecodeRtfPicture({TOrviRtfPictureKind::Jpeg, Encoded(photo, "jpeg"), {}, {}, {}})};
    InsertRtfPicture(cursor, jpeg);
    // A picture that keeps no bytes of its own goes over as PNG.
    cursor.insertImage(Sample(5, 5), QStringLiteral("plain-image"));
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    cursor.insertBlock(justified);
    // The justified paragraph stays empty on purpose of the digest, which must keep it. The plain
    // format is passed explicitly because insertBlock without one would carry the justification
    // on.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("end", QTextCharFormat());
}

} // namespace

TEST_F(TOrviRtf, bold_red_centred_text_with_a_left_indent_reads_with_those_looks)
{
    // The empty first entry of the colour table is number 0, so \cf1 picks red. No \fs is given,
    // and the size is then RTF's default of 24 half points, which is 12pt.
    const QStringList digest = Read(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                                                   "{\\colortbl ;\\red255\\green0\\blue0;}"
                                                   "\\pard\\qc\\li600\\b\\cf1 Hello\\par}"));

    EXPECT_EQ(digest, (QStringList{"centre 40", "  [Hello] Arial 12pt b #ff0000/-"}));
}

TEST_F(TOrviRtf, text_reads_from_characters_code_pages_unicode_and_symbols)
{
    const struct
    {
        // Bytes written as \'xx are decoded by the font's charset or by \ansicpg, so \'d6\'d0 is
        // one Chinese character. A raw line break is dropped, but a backslash before it makes a
        // paragraph. Input without an RTF header is taken as plain text.
        const char *Rtf;
        QString Text;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0 \\'d6\\'d0\\'ce\\'c4}", "中文"},
        {"{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0}", "中"},
        {"{\\rtf1\\ansi caf\\'e9}", "café"},
        {"{\\rtf1\\uc1\\u20013?\\u25991?}", "中文"},
        {"{\\rtf1\\uc2\\u20013\\'d6\\'d0x}", "中x"},
        {"{\\rtf1\\uc0\\u20013 x}", "中x"},
        {"{\\rtf1\\u-3856?}", QString(QChar(0xF0F0))},
        {"{\\rtf1 {\\uc2 \\u20013??}\\u25991??}", "中文?"},
        {"{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
        {"{\\rtf1 a\\tab b\\line c\\emdash\\~d\\_e}",
         QStringLiteral("a\tb") + QChar::LineSeparator + "c—" + QChar::Nbsp + "d" + QChar(0x2011) + "e"},
        {"{\\rtf1 a\\par b\\par}", "a|b"},
        {"{\\rtf1 a\\par\\par b}", "a||b"},
        {"{\\rtf1 \\par}", ""},
        {"{\\rtf1 a\\\n b}", "a| b"},
        {"{\\rtf1 line\r\nbreaks\n are ignored}", "linebreaks are ignored"},
        {"{\\rtf1{\\*\\generator Riched20;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}{\\*\\unknown x}"
         "{\\header h}{\\footer f}\\unknownword a}",
         "a"},
        {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
        {"plain text", "plain text"},
        {"{\\rtf1 a}after", "a"},
        {"{\\rtf1 \\'00a\\'0d\\u65532?b}", "ab"},
        {"{\\rtf1 直接}", "直接"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Rtf);

        EXPECT_EQ(ReadText(QString::fromUtf8(entry.Rtf)), entry.Text);
    }
    // RTF bytes taken one character each.
    EXPECT_EQ(ReadText(QString::fromLatin1("{\\rtf1\\ansi\\ansicpg936 \xd6\xd0\\uc1\\u25991\xce}")), "中文");
    // Without \ansicpg the single character 0xe9 is read by the western code page.
    EXPECT_EQ(ReadText(QString::fromLatin1("{\\rtf1\\ansi caf\xe9}")), "café");
}

TEST_F(TOrviRtf, character_and_paragraph_formatting_follows_the_groups)
{
    const QStringList digest = Read(QStringLiteral(
        "{\\rtf1\\ansi\\deff1{\\fonttbl\\f0\\fnil Courier;\\f1\\fnil Arial;}"
        "{\\colortbl;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
        "\\pard\\qr\\li300 plain {\\b\\i\\ul\\fs20\\f0 styled}{\\highlight2 marked}{\\cb2\\cf1 both} "
        "{\\b bold\\b0  not}{\\ul u\\ulnone  no}{\\uldb d}\\plain\\par"
        "\\pard\\qj\\li-99999999 j\\par\\ql\\fs0 x}"));

    // The indent is limited to -31680 twips, which gives -2112 pixels. The last paragraph has no
    // \pard, so it keeps that indent and changes only its alignment; \fs0 leaves the size at 12pt.
    EXPECT_EQ(digest, (QStringList{
                          "right 20",
                          "  [plain ] Arial 12pt -/-",
                          "  [styled] Courier 10pt b i u -/-",
                          "  [marked] Arial 12pt -/#ffff00",
                          "  [both] Arial 12pt #0000ff/#ffff00",
                          "  [ ] Arial 12pt -/-",
                          "  [bold] Arial 12pt b -/-",
                          "  [ not] Arial 12pt -/-",
                          "  [u] Arial 12pt u -/-",
                          "  [ no] Arial 12pt -/-",
                          "  [d] Arial 12pt u -/-",
                          "justify -2112",
                          "  [j] Arial 12pt -/-",
                          "left -2112",
                          "  [x] Arial 12pt -/-",
                      }));
}

TEST_F(TOrviRtf, pictures_read_at_their_shown_size_and_others_are_left_out)
{
    const QByteArray png = Encoded(Sample(30, 20), "png");
    const QByteArray jpeg = Encoded(Sample(16, 8), "jpeg");
    // Goals are in twips: 900 by 600 gives 60 by 40 pixels. The JPEG's 240 by 120 is 16 by 8,
    // which the scales of 50 and 200 percent turn into 8 by 16. The \bin picture has no goal and
    // keeps its own 30 by 20. Its raw bytes go in with the last arg, since they may hold a percent
    // sign and a digit that a later arg would replace.
    const QString rtf = QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\picw30\\pich20\\picwgoal900\\pichgoal600 %1}"
                                       "{\\*\\shppict{\\pict{\\*\\picprop x}\\jpegblip\\picscalex50\\picscaley200"
                                       "\\picwgoal240\\pichgoal120\n%2}}{\\nonshppict{\\pict\\wmetafile8 00}}"
                                       "{\\pict\\wmetafile8\\picwgoal100\\pichgoal100 0102}"
                                       "{\\pict\\pngblip 0102}{\\pict\\pngblip\\bin%3 %4}b}")
                            .arg(Hex(png), Hex(jpeg))
                            .arg(png.size())
                            .arg(QString::fromLatin1(png));

    QTextDocument document;
    ReadRtf(rtf, document);

    // The hash is taken over the encoded bytes, so a picture that was decoded and encoded anew
    // would not match.
    const auto digestOf = [](const QByteArray &ABytes) {
        return QString::fromLatin1(QCryptographicHash::hash(ABytes, QCryptographicHash::Sha1).toHex().left(8));
    };
    const QString pngDigest = digestOf(png), jpegDigest = digestOf(jpeg);
    // This RTF has no font table, so the runs take the document's default family. That depends on
    // the machine and replaces the name in the expected lines.
    EXPECT_EQ(Digest(document), (QStringList{"left 0", "  [a] Helvetica 12pt -/-", "  {png " + pngDigest + " 60x40}",
                                             "  {jpeg " + jpegDigest + " 8x16}", "  {png " + pngDigest + " 30x20}",
                                             "  [b] Helvetica 12pt -/-"})
                                    .replaceInStrings("Helvetica", document.defaultFont().family()));
}

TEST_F(TOrviRtf, a_picture_over_32_mib_is_left_out_and_the_text_after_it_stays)
{
    // 33554433 is 32 * 1024 * 1024 + 1, one byte over the limit. The reader still has to skip
    // exactly that many characters, or the b after the picture would be lost.
    const QString big = QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\bin33554433 ") + QString(33554433, u'x')
                        + QStringLiteral("}b}");

    EXPECT_EQ(ReadText(big), QStringLiteral("ab"));
}

TEST_F(TOrviRtf, damaged_input_keeps_what_was_read_and_never_raises)
{
    // A broken \' escape gives up only the escape: "\'4" leaves the 4 as text. A \bin count beyond
    // the end takes all that is left. Groups nested 251 deep are read, while at 301 the inner text
    // is dropped, yet the braces are still counted, so the c after them is kept.
    const struct
    {
        QString Rtf;
        QString Text;
    } cases[] = {
        {"{\\rtf1 abc", "abc"},
        {"{\\rtf1 ab\\", "ab"},
        {"{\\rtf1 ab\\'4", "ab4"},
        {"{\\rtf1 ab\\'zz c", "abzz c"},
        {"{\\rtf1 a\\u", "a"},
        {"{\\rtf1 {\\pict\\pngblip 8950", ""},
        {"{\\rtf1 x\\bin99999999 yz", "x"},
        {"{\\rtf1 x{\\*", "x"},
        {"}}}{\\rtf1 a}", "a"},
        {"{\\rtf1 {\\fonttbl{\\f0 A", ""},
        {"{\\rtf1 \\fs99999999999999999999 a\\li99999999999999 b}", "ab"},
        {QStringLiteral("{\\rtf1 a") + QString(300, u'{') + "b" + QString(300, u'}') + "c}", "ac"},
        {QStringLiteral("{\\rtf1 ") + QString(250, u'{') + "b" + QString(250, u'}') + "}", "b"},
        {QStringLiteral("{\\rtf1 ") + QString(100000, u'{'), ""},
        {"", ""},
    };
    for (const auto &entry : cases) {
        // Cut to 40 characters, as some of these inputs run to thousands of braces.
        SCOPED_TRACE(entry.Rtf.left(40).toStdString());

        EXPECT_EQ(ReadText(entry.Rtf), entry.Text);
    }
}

TEST_F(TOrviRtf, what_the_writer_writes_reads_back_the_same)
{
    QTextDocument document;
    FillRichDocument(document);

    const QString rtf = WriteRtf(document);
    QTextDocument back;
    ReadRtf(rtf, back);

    EXPECT_EQ(Digest(back), Digest(document));
    // Four paragraphs, four text runs and three pictures make 11 lines. The fixed count keeps two
    // equally empty digests from passing as equal.
    EXPECT_EQ(Digest(back).size(), 11);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0"));
    // The output is pure ASCII, which is why toLatin1 loses nothing when other tests store it.
    EXPECT_FALSE(std::any_of(rtf.begin(), rtf.end(), [](QChar AChar) { return AChar.unicode() >= 0x80; }));
}

TEST_F(TOrviRtf, an_empty_document_writes_one_empty_paragraph)
{
    QTextDocument document;

    QTextDocument back;
    ReadRtf(WriteRtf(document), back);

    // A QTextDocument has one block even when empty, so the count must not grow to 2 by the
    // paragraph the writer puts out.
    EXPECT_EQ(back.blockCount(), 1);
    EXPECT_EQ(PlainText(back), QString());
}

// unrtf shares no code with ours: what it makes of our RTF shows that the
// writer speaks RTF and not only a dialect of its own reader.
TEST_F(TOrviRtf, unrtf_reads_the_writers_text_and_looks)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    // The program is optional: without it the test is skipped rather than failed.
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTextDocument document;
    FillRichDocument(document);
    const QString folder = quilltest::MakeTempDir(QStringLiteral("unrtf"));
    const QString file = folder + "doc.rtf";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(WriteRtf(document).toLatin1());
    // Closing flushes the file before the other process opens it.
    out.close();

    QProcess process;
    // unrtf writes the document's pictures into its working folder.
    process.setWorkingDirectory(folder);
    process.start(unrtf, {QStringLiteral("--html"), file});
    // The answer is also false when the program could not be started, so this check covers that
    // case too.
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());

    // Only fragments are compared, as the rest of the page is up to unrtf. The two numeric
    // entities are the Chinese characters of the second run, 20013 and 25991 in decimal.
    for (const char *expected : {"<center>", "<b><font color=\"#ff0000\">Bold red {x} \\ </font></b>",
                                 "face=\"Arial\"", "background:#00ff00", "&#20013;&#25991;", "<u>", "<i>",
                                 "end"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(html.contains(QString::fromUtf8(expected))) << html.toStdString();
    }
}

// The fuzz target's seeds are documents of these tests.
TEST_F(TOrviRtf, the_test_documents_are_the_fuzz_seeds)
{
    QTextDocument rich;
    FillRichDocument(rich);
    const struct
    {
        const char *Name;
        QString Rtf;
    } seeds[] = {
        {"rich.rtf", WriteRtf(rich)},
        {"looks.rtf", "{\\rtf1\\ansi\\deff1{\\fonttbl\\f0\\fnil Courier;\\f1\\fnil\\fcharset134 \\'cb\\'ce;}"
                      "{\\colortbl;\\red0\\green0\\blue255;}\\pard\\qr\\li300 a{\\b\\i\\ul\\fs20\\f0 b}"
                      "{\\highlight1\\cb1\\cf1 c}\\uc2\\u20013\\'d6\\'d0\\par\\pard\\qj d\\tab\\line e}"},
        {"skipped.rtf", "{\\rtf1{\\*\\generator x;}{\\info{\\title T}}{\\stylesheet{\\s0 N;}}"
                        "{\\field{\\*\\fldinst H}{\\fldrslt l}}{\\nonshppict{\\pict\\wmetafile8 00}}\\bin3 abc}"},
        {"broken.rtf", "{\\rtf1 {\\pict\\pngblip 89504e{\\b x\\'4"},
    };
    // The seeds live in the source tree, not in a temporary folder, so they stay after the run.
    const QString folder = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/fuzz/OrviRtfReader/");
    QDir().mkpath(folder);
    for (const auto &seed : seeds) {
        SCOPED_TRACE(seed.Name);
        // Latin-1 maps each character to one byte and back, so the stored file and the string hold
        // the same RTF.
        const QByteArray bytes = seed.Rtf.toLatin1();
        QFile stored(folder + QLatin1StringView(seed.Name));
        // A missing seed is written; one that exists is never overwritten but must read as the
        // same text. Looks and picture bytes are not compared here. After a seed's text is changed
        // above, its stored file has to be deleted so that the next run writes it anew.
        if (!stored.exists()) {
            ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
            stored.write(bytes);
        } else {
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
            EXPECT_EQ(ReadText(QString::fromLatin1(stored.readAll())), ReadText(seed.Rtf));
        }
    }
}
